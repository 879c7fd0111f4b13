// The entries are held by value in display order, with a set of their keys beside them that is made
// only once a key is asked for: a list read whole costs one string pair per entry, and a list that is
// only looked at never makes the set. Moving an entry swaps captions in place, leaving every key
// where it was. Keys compare as written (the window's keys are all "K" and a number).
#include "master/model/CCaptions.h"

#include <algorithm>

namespace dt::master {

void CCaptions::AppendRows(const QList<CandidateRow> &rows)
{
    entries_.reserve(entries_.size() + std::size_t(rows.size()));
    for (const CandidateRow &row : rows)
        entries_.emplace_back(row.key, row.caption);
    keysStale_ = true;
}

const QSet<QString> &CCaptions::keys() const
{
    if (keysStale_) {
        keys_.clear();
        keys_.reserve(Count());
        for (const CCaption &entry : entries_)
            keys_.insert(entry.Key());
        keysStale_ = false;
    }
    return keys_;
}

CCaption *CCaptions::Add(const QString &caption, const QString &key)
{
    if (key.isEmpty() || keys().contains(key))
        return nullptr;
    keys_.insert(key);
    return &entries_.emplace_back(key, caption);
}

qsizetype CCaptions::indexOf(const ItemRef &ref) const
{
    switch (ref.kind()) {
    case ItemRef::Kind::Position:
        return ref.position() >= 1 && ref.position() <= Count() ? ref.position() - 1 : -1;
    case ItemRef::Kind::Key:
        if (keys().contains(ref.key())) {
            for (std::size_t i = 0; i < entries_.size(); ++i)
                if (entries_[i].Key() == ref.key())
                    return qsizetype(i);
        }
        break;
    case ItemRef::Kind::None:
    case ItemRef::Kind::Other:
        break;
    }
    return -1;
}

CCaption *CCaptions::Item(const ItemRef &positionOrKey)
{
    const qsizetype i = indexOf(positionOrKey);
    return i < 0 ? nullptr : &entries_[std::size_t(i)];
}

const CCaption *CCaptions::Item(const ItemRef &positionOrKey) const
{
    const qsizetype i = indexOf(positionOrKey);
    return i < 0 ? nullptr : &entries_[std::size_t(i)];
}

void CCaptions::Remove(const ItemRef &positionOrKey)
{
    const qsizetype i = indexOf(positionOrKey);
    if (i < 0)
        return;
    const QString key = entries_[std::size_t(i)].Key();
    entries_.erase(entries_.begin() + i);
    // A key that two rows of a table shared stays in use while one of them is left.
    if (std::none_of(entries_.begin(), entries_.end(), [&](const CCaption &e) { return e.Key() == key; }))
        keys_.remove(key);
}

void CCaptions::Clear()
{
    entries_.clear();
    keys_.clear();
    keysStale_ = false;
}

QStringList CCaptions::Captions() const
{
    QStringList captions;
    captions.reserve(Count());
    for (const CCaption &entry : entries_)
        captions << entry.Caption();
    return captions;
}

QString CCaptions::NewEntryKey() const
{
    int n = Count() + 1;
    while (keys().contains(QStringLiteral("K%1").arg(n)))
        ++n;
    return QStringLiteral("K%1").arg(n);
}

} // namespace dt::master
