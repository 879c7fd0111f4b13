// The keyed adds of the record lists: each record is kept under "K" and its decimal id.
#include "xmlcc/engine/CheckRecords.h"

namespace dt::xmlcc {

// Gives each record list its numbered Add: the number becomes a key, 12 giving K12, and the new
// record carries both the key and the number. When the key is taken, append returns nullptr and
// the list stays as it was, so callers must test the result.
QString RecordKey(std::int32_t id)
{
    return QStringLiteral("K") + QString::number(id);
}

COthrsInfo *COthrsInfos::Add(std::int32_t id)
{
    COthrsInfo *record = append(RecordKey(id));
    if (record) {
        record->Key = RecordKey(id);
        record->OthrsID = id;
    }
    return record;
}

CPlanInfo *CPlanInfos::Add(std::int32_t id)
{
    CPlanInfo *record = append(RecordKey(id));
    if (record) {
        record->Key = RecordKey(id);
        record->PlanID = id;
    }
    return record;
}

CFacilityInfo *CFacilityInfos::Add(std::int32_t id)
{
    CFacilityInfo *record = append(RecordKey(id));
    if (record) {
        record->Key = RecordKey(id);
        record->FacilityID = id;
    }
    return record;
}

CMeetInfo2 *CMeetInfo2s::Add(std::int32_t id)
{
    CMeetInfo2 *record = append(RecordKey(id));
    if (record) {
        record->Key = RecordKey(id);
        record->MeetID = id;
    }
    return record;
}

// The new sub-folder starts with an empty document list, which CheckOTHRS03 fills after finding
// the record by this key.
CSubFolderInfo *CSubFolderInfos::Add(std::int32_t id)
{
    CSubFolderInfo *record = append(RecordKey(id));
    if (record) {
        record->Key = RecordKey(id);
        record->SubFolderID = id;
    }
    return record;
}

} // namespace dt::xmlcc
