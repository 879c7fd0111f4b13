// The ordered keyed list under CString and CLong: items keep the order they were put in, positions
// count from 1, and every item has a key that is unique without regard to letter case. Nothing here
// throws: a refused insertion answers false, a missing item is simply not found.
#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <concepts>

namespace dt {

// Names an item of a keyed collection: nothing, a key, or a 1-based position. An empty text names
// nothing. A floating-point number is accepted but names no item, as in the collections callers
// were written against, where only whole numbers count as positions.
class ItemRef
{
public:
    enum class Kind { None, Key, Position, Other };

    ItemRef() = default;
    ItemRef(const QString &key) : kind_(key.isEmpty() ? Kind::None : Kind::Key), key_(key) {}
    ItemRef(const char *key) : ItemRef(QString::fromUtf8(key)) {}
    template <std::integral I>
        requires(!std::same_as<I, bool>)
    ItemRef(I position) : kind_(Kind::Position), position_(static_cast<qint64>(position))
    {
    }
    template <std::floating_point F>
    ItemRef(F) : kind_(Kind::Other)
    {
    }

    Kind kind() const { return kind_; }
    const QString &key() const { return key_; }
    qint64 position() const { return position_; }

private:
    Kind kind_ = Kind::None;
    QString key_;
    qint64 position_ = 0;
};

template <typename T>
class KeyedCollection
{
public:
    // Puts the value under the key before (or, when before names nothing, after) the item named;
    // appends when neither names anything or a position lies outside 1..count. A key already
    // present, an empty key or a before/after key that is not present refuses the insertion.
    bool add(const T &value, const QString &key, const ItemRef &before, const ItemRef &after)
    {
        if (key.isEmpty())
            return false;
        const QString folded = fold(key);
        if (keySet_.contains(folded))
            return false;
        qsizetype at = values_.size();
        if (before.kind() != ItemRef::Kind::None) {
            if (!placeFor(before, 0, at))
                return false;
        } else if (after.kind() != ItemRef::Kind::None) {
            if (!placeFor(after, 1, at))
                return false;
        }
        values_.insert(at, value);
        keys_.insert(at, folded);
        keySet_.insert(folded);
        return true;
    }

    bool containsKey(const QString &key) const { return !key.isEmpty() && keySet_.contains(fold(key)); }

    // 0-based index of the item named, -1 when there is none.
    qsizetype indexOf(const ItemRef &ref) const
    {
        switch (ref.kind()) {
        case ItemRef::Kind::Key:
            return containsKey(ref.key()) ? keys_.indexOf(fold(ref.key())) : -1;
        case ItemRef::Kind::Position:
            return ref.position() >= 1 && ref.position() <= values_.size() ? ref.position() - 1 : -1;
        case ItemRef::Kind::None:
        case ItemRef::Kind::Other:
            break;
        }
        return -1;
    }

    void remove(const ItemRef &ref)
    {
        const qsizetype i = indexOf(ref);
        if (i < 0)
            return;
        keySet_.remove(keys_.at(i));
        keys_.removeAt(i);
        values_.removeAt(i);
    }

    void clear()
    {
        values_.clear();
        keys_.clear();
        keySet_.clear();
    }

    qsizetype count() const { return values_.size(); }
    const T &at(qsizetype i) const { return values_.at(i); }
    const QList<T> &values() const { return values_; }

private:
    static QString fold(const QString &key) { return key.toCaseFolded(); }

    // Where an insertion relative to ref goes (offset 0 before, 1 after); false for a missing key.
    bool placeFor(const ItemRef &ref, qsizetype offset, qsizetype &at) const
    {
        if (ref.kind() == ItemRef::Kind::Key) {
            const qsizetype i = indexOf(ref);
            if (i < 0)
                return false;
            at = i + offset;
            return true;
        }
        const qsizetype i = indexOf(ref);
        at = i < 0 ? values_.size() : i + offset;
        return true;
    }

    QList<T> values_;
    QStringList keys_; // folded, parallel to values_
    QSet<QString> keySet_;
};

} // namespace dt
