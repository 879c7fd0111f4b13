// CString: the keyed text set; the ordering and key rules live in KeyedCollection.
#include "common/CString.h"

namespace dt {

bool CString::Add(const QString &key, const ItemRef &before, const ItemRef &after)
{
    return items_.add(key, key, before, after);
}

bool CString::FindKey(const QString &key) const { return items_.containsKey(key); }

QString CString::Item(const ItemRef &indexOrKey) const
{
    const qsizetype i = items_.indexOf(indexOrKey);
    return i < 0 ? QString() : items_.at(i);
}

int CString::Count() const { return static_cast<int>(items_.count()); }

void CString::Remove(const ItemRef &indexOrKey) { items_.remove(indexOrKey); }

void CString::Clear() { items_.clear(); }

} // namespace dt
