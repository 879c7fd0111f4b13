// The keyed photo list. Keys compare without regard to letter case, as every keyed list of the
// system does, so "k7" finds the photo added as K7.
#include "exchange/CPicInfo2.h"

#include <algorithm>

namespace dt {

QString CPicInfo2s::KeyOf(std::int32_t picid) { return QStringLiteral("K") + QString::number(picid); }

CPicInfo2s::Ptr CPicInfo2s::Add(std::int32_t picid)
{
    const QString key = KeyOf(picid);
    if (keys_.contains(key.toCaseFolded()))
        return nullptr;
    auto record = std::make_shared<CPicInfo2>();
    record->Key = key;
    record->picid = picid;
    records_.push_back(record);
    keys_.insert(key.toCaseFolded(), record);
    return record;
}

CPicInfo2s::Ptr CPicInfo2s::Item(int position) const
{
    return position >= 1 && position <= Count() ? records_[size_t(position - 1)] : nullptr;
}

CPicInfo2s::Ptr CPicInfo2s::Item(const QString &key) const
{
    return key.isEmpty() ? nullptr : keys_.value(key.toCaseFolded(), nullptr);
}

void CPicInfo2s::Remove(int position) { removeRecord(Item(position)); }

void CPicInfo2s::Remove(const QString &key) { removeRecord(Item(key)); }

// By the record, not its Key: the owner may have written Key since.
void CPicInfo2s::removeRecord(const Ptr &record)
{
    if (!record)
        return;
    for (auto it = keys_.begin(); it != keys_.end(); ++it)
        if (it.value() == record) {
            keys_.erase(it);
            break;
        }
    records_.erase(std::find(records_.begin(), records_.end(), record));
}

void CPicInfo2s::Clear()
{
    records_.clear();
    keys_.clear();
}

} // namespace dt
