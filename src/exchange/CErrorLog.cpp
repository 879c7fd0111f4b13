// The collection of findings: appending and reading by position.
#include "exchange/CErrorLog.h"

namespace dt {

// ErrSubInfoID and ErrMessage keep their initial 0 and empty text; a caller needing them sets them
// through the returned reference.
CErrorLog &CErrorLogs::AddErrorLog(std::int32_t tagId, std::int32_t subTagId, std::int32_t infoId, std::int32_t type,
                                   const QString &message)
{
    auto record = std::make_unique<CErrorLog>();
    record->setErrTagID(tagId);
    record->setErrSubTagID(subTagId);
    record->setErrInfoID(infoId);
    record->setErrType(type);
    record->setErrCustomMessage(message);
    records_.push_back(std::move(record));
    return *records_.back();
}

void CErrorLogs::AppendFrom(const CErrorLogs &other)
{
    // Appending to the vector while iterating over it would invalidate the iterators, so a
    // collection is not appended to itself.
    if (&other == this)
        return;
    for (const CErrorLog &record : other)
        records_.push_back(std::make_unique<CErrorLog>(record));
}

// Position 1 is index 0.
CErrorLog *CErrorLogs::Item(int position) const
{
    return position >= 1 && position <= Count() ? records_[size_t(position - 1)].get() : nullptr;
}

} // namespace dt
