// The keyed adds of the building record lists: each record is kept under "K" and its decimal id.
#include "xmlcc/engine/BuildRecords.h"

namespace dt::xmlcc {

CBuildInfo *CBuildInfos::Add(std::int32_t id)
{
    CBuildInfo *record = append(RecordKey(id));
    if (record) {
        record->Key = RecordKey(id);
        record->DataID = id;
    }
    return record;
}

CDrawBInfo *CDrawBInfos::Add(std::int32_t id)
{
    CDrawBInfo *record = append(RecordKey(id));
    if (record) {
        record->Key = RecordKey(id);
        record->DataID = id;
    }
    return record;
}

} // namespace dt::xmlcc
