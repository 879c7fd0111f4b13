// The check of one document file of a building-works delivery for the nine kinds that list
// 資料情報 records (plans, schedules, meetings, materials, process, inspection, salvage, maintenance
// and other documents): each record's leaves, its data file and original files, kept as CBuildInfo
// records for the result window.
#pragma once

#include "xmlcc/engine/BuildChecker.h"
#include "xmlcc/engine/BuildRecords.h"

namespace dt::xmlcc {

class CheckBUILD01 : public BuildChecker
{
public:
    CheckBUILD01() : BuildChecker(0) {}
    // The kind (1 to 10, not 8); set before Check, since every tag and name follows it.
    void setBuildType(std::int32_t kind) { setKind(kind); }
    const CBuildInfos &BuildInfos() const { return infos_; }

protected:
    QString RecordElement() const override { return QStringLiteral("資料情報"); }
    std::int32_t DtdStandardCode() const override { return 14; }
    void CheckRecord(const xml::Node *record) override;
    std::int32_t DataFileSubTag() const override { return 6; }
    std::int32_t OrgFileSubTag() const override { return 10; }
    std::int32_t CompNoteSubTag() const override { return 12; }
    std::int32_t ReserveSubTag() const override { return 13; }

private:
    void CheckCreateDate(const Tally &date);
    void CheckOrgFileInfo(const xml::Node *element, CBuildInfo &info, int ordinal);

    CBuildInfos infos_;
};

} // namespace dt::xmlcc
