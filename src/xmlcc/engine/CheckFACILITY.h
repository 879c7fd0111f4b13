// The check of a civil delivery's facility documents (FACILITY\FACILITY.XML), one checker per
// guideline family; the documents it accepts are kept as records for the result window.
#pragma once

#include "xmlcc/engine/SerialRecordChecker.h"

namespace dt::xmlcc {

class CheckFACILITY : public SerialRecordChecker
{
public:
    const CFacilityInfos &FacilityInfoDt() const { return facilities_; }

protected:
    using SerialRecordChecker::SerialRecordChecker;
    COrgFileInfo2s *NewRecord(std::int32_t number) override;
    void KeepRecordTexts(const QString &serial, const QString &name) override;

private:
    CFacilityInfos facilities_;
};

class CheckFACILITY03 : public CheckFACILITY
{
public:
    CheckFACILITY03();

protected:
    const std::vector<ItemPlace> &ItemPlaces() const override;
};

class CheckFACILITY02 : public CheckFACILITY
{
public:
    CheckFACILITY02();

protected:
    const std::vector<ItemPlace> &ItemPlaces() const override;
};

} // namespace dt::xmlcc
