// CLong: the keyed list of 32-bit values; the ordering and key rules live in KeyedCollection.
#include "common/CLong.h"

namespace dt {

bool CLong::Add(qint32 value, const QString &key, const ItemRef &before, const ItemRef &after)
{
    const QString k = key.isEmpty() ? QStringLiteral("K") + QString::number(value) : key;
    return items_.add(value, k, before, after);
}

bool CLong::FindKey(const QString &key) const { return items_.containsKey(key); }

bool CLong::FindValue(qint32 value) const { return items_.values().contains(value); }

qint32 CLong::ItemValue(const ItemRef &keyOrIndex) const
{
    const qsizetype i = items_.indexOf(keyOrIndex);
    return i < 0 ? 0 : items_.at(i);
}

int CLong::Count() const { return static_cast<int>(items_.count()); }

void CLong::Remove(const ItemRef &indexOrKey) { items_.remove(indexOrKey); }

void CLong::Clear() { items_.clear(); }

} // namespace dt
