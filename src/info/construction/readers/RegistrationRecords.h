// The records a registration-file reader holds: a list in the order added, each record reachable by
// its 1-based position or, when it was added under one, by its key (keys compare without regard to
// letter case). Asking for a record that is not there answers nothing, never a crash.
#pragma once

#include <QList>
#include <QString>
#include <memory>
#include <variant>

namespace dt {

template <typename Record>
class RegistrationRecords
{
public:
    using Ref = std::variant<qsizetype, QString>;

    // A new empty record, under `key` when it is not empty and not yet used; answers the record.
    Record &Add(const QString &key = QString())
    {
        Entry e{key.isEmpty() || find(key) >= 0 ? QString() : key, std::make_shared<Record>()};
        entries_.append(e);
        return *entries_.last().record;
    }
    // The record at a 1-based position or under a key; nullptr when there is none.
    Record *Item(const Ref &ref) const
    {
        const qsizetype i = indexOf(ref);
        return i < 0 ? nullptr : entries_[i].record.get();
    }
    qsizetype Count() const { return entries_.size(); }
    bool Remove(const Ref &ref)
    {
        const qsizetype i = indexOf(ref);
        if (i < 0)
            return false;
        entries_.removeAt(i);
        return true;
    }
    void Clear() { entries_.clear(); }

    // Enumeration in the order added.
    template <typename F>
    void ForEach(F f) const
    {
        for (const Entry &e : entries_)
            f(*e.record);
    }

private:
    struct Entry
    {
        QString key;
        std::shared_ptr<Record> record;
    };
    qsizetype find(const QString &key) const
    {
        for (qsizetype i = 0; i < entries_.size(); ++i)
            if (!entries_[i].key.isEmpty() && entries_[i].key.compare(key, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
    qsizetype indexOf(const Ref &ref) const
    {
        if (const qsizetype *p = std::get_if<qsizetype>(&ref))
            return *p >= 1 && *p <= entries_.size() ? *p - 1 : -1;
        const QString &key = std::get<QString>(ref);
        return key.isEmpty() ? -1 : find(key);
    }

    QList<Entry> entries_;
};

} // namespace dt
