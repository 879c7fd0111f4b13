// CString: an ordered set of texts in which each text is its own key, so no two texts differ only in
// letter case. Used as a set wherever the system must keep a name, number or code once.
#pragma once

#include "common/KeyedCollection.h"

namespace dt {

class CString
{
public:
    // Adds the text before (or after) the item named; false for an empty text, a text already
    // present in any letter case, or a before/after key that is not present.
    bool Add(const QString &key, const ItemRef &before = {}, const ItemRef &after = {});
    bool FindKey(const QString &key) const;
    // The text at a 1-based position or under a key; empty when there is none.
    QString Item(const ItemRef &indexOrKey) const;
    int Count() const;
    // Removes one text; nothing happens when there is none.
    void Remove(const ItemRef &indexOrKey);
    void Clear();

    QList<QString>::const_iterator begin() const { return items_.values().cbegin(); }
    QList<QString>::const_iterator end() const { return items_.values().cend(); }

private:
    KeyedCollection<QString> items_;
};

} // namespace dt
