// CLong: an ordered list of 32-bit values under text keys. A value added without a key is kept
// under "K" and its decimal text, so the same keyless value cannot be added twice; searches use
// that to keep each record id once.
#pragma once

#include "common/KeyedCollection.h"

namespace dt {

class CLong
{
public:
    // Adds the value under the key (empty: "K" + value) before (or after) the item named; false for
    // a key already present in any letter case or a before/after key that is not present.
    bool Add(qint32 value, const QString &key = {}, const ItemRef &before = {}, const ItemRef &after = {});
    bool FindKey(const QString &key) const;
    bool FindValue(qint32 value) const;
    // The value under a key or at a 1-based position; 0 when there is none.
    qint32 ItemValue(const ItemRef &keyOrIndex) const;
    int Count() const;
    // Removes one value; nothing happens when there is none.
    void Remove(const ItemRef &indexOrKey);
    void Clear();

    QList<qint32>::const_iterator begin() const { return items_.values().cbegin(); }
    QList<qint32>::const_iterator end() const { return items_.values().cend(); }

private:
    KeyedCollection<qint32> items_;
};

} // namespace dt
