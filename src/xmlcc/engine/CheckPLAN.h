// The check of a civil delivery's construction plans (PLAN\PLAN.XML), one checker per guideline
// family; the plans it accepts are kept as records for the result window.
#pragma once

#include "xmlcc/engine/SerialRecordChecker.h"

namespace dt::xmlcc {

class CheckPLAN : public SerialRecordChecker
{
public:
    const CPlanInfos &PlanInfoDt() const { return plans_; }

protected:
    using SerialRecordChecker::SerialRecordChecker;
    COrgFileInfo2s *NewRecord(std::int32_t number) override;
    void KeepRecordTexts(const QString &serial, const QString &name) override;

private:
    CPlanInfos plans_;
};

class CheckPLAN03 : public CheckPLAN
{
public:
    CheckPLAN03();

protected:
    const std::vector<ItemPlace> &ItemPlaces() const override;
};

class CheckPLAN02 : public CheckPLAN
{
public:
    CheckPLAN02();

protected:
    const std::vector<ItemPlace> &ItemPlaces() const override;
};

// The item-code tables of the plan-like documents, with the document's record, maker-tag (03) and
// software (02) tags.
std::vector<ItemPlace> SerialRecordPlaces03(std::int32_t recordTag, std::int32_t makerTag);
std::vector<ItemPlace> SerialRecordPlaces02(std::int32_t softwareTag, std::int32_t recordTag);

} // namespace dt::xmlcc
