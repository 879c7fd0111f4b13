// The construction-plan checkers: their words, switches and item codes; the walk and the record
// rules are those of every serial-record document.
#include "xmlcc/engine/CheckPLAN.h"

#include "xmlcc/engine/mdlFileNameRules.h"

#include <algorithm>

namespace dt::xmlcc {

// Supplies what sets the plan checkers apart from other serial-record documents: a profile, a
// record profile and an item table per family, handed to the base by the constructors or
// ItemPlaces. For each accepted plan NewRecord must come before KeepRecordTexts, which writes to
// the plan added last. The two table builders take their tags as arguments so that similar
// documents can share them; several codes may point to one place, as 19, 24 and 25 do here.
std::vector<ItemPlace> SerialRecordPlaces03(std::int32_t recordTag, std::int32_t makerTag)
{
    const std::pair<int, int> rows[] = {{1, 0},  {2, 1},  {6, 2},  {19, 3}, {24, 3}, {25, 3},  {26, 4}, {20, 5},
                                        {22, 6}, {23, 7}, {27, 8}, {28, 9}, {29, 10}, {21, 11}};
    std::vector<ItemPlace> places;
    for (auto [code, sub] : rows)
        places.push_back({code, recordTag, sub});
    places.push_back({31, makerTag, 0});
    return places;
}

// Codes 1 to 6 fall on places 0 to 5 of the software tag, the rest on the record tag. The software
// tag comes first here, while SerialRecordPlaces03 starts with the record tag.
std::vector<ItemPlace> SerialRecordPlaces02(std::int32_t softwareTag, std::int32_t recordTag)
{
    std::vector<ItemPlace> places;
    for (int i = 0; i < 6; ++i)
        places.push_back({1 + i, softwareTag, i});
    const std::pair<int, int> rows[] = {{7, 0},  {8, 1},  {9, 2},  {10, 3}, {14, 3}, {15, 3},
                                        {16, 4}, {11, 5}, {12, 6}, {13, 7}, {17, 8}, {18, 9}, {19, 10}};
    for (auto [code, sub] : rows)
        places.push_back({code, recordTag, sub});
    return places;
}

namespace {

DocumentProfile planProfile(bool family03)
{
    DocumentProfile p;
    p.word = QStringLiteral("施工計画書");
    p.rootName = QStringLiteral("plandata");
    p.settingsKey = family03 ? QStringLiteral("xmlchk\\PLAN03") : QStringLiteral("xmlchk\\PLAN02");
    p.prefix = QStringLiteral("PL");
    p.documentTag = 4;
    p.fileTag = 26;
    p.contentMessage = family03 ? ContentMessage::VendorCharacters : ContentMessage::ForbiddenCharacters;
    p.dtdEditions = family03 ? &Guideline::IsFamily03 : &Guideline::IsFamily02;
    p.dtdVersion = family03 ? QStringLiteral("03") : QStringLiteral("02");
    p.fileNameRule = IsPlanFileName;
    p.family03 = family03;
    const std::int32_t notes03[] = {27, 28, 29}, files03[] = {20, 21, 22, 23};
    const std::int32_t notes02[] = {17, 18, 19}, files02[] = {11, 0, 12, 13};
    // The counts 3 and 4 must match the arrays of both families; a shorter array would be read
    // past its end.
    std::copy_n(family03 ? notes03 : notes02, 3, p.noteItems);
    std::copy_n(family03 ? files03 : files02, 4, p.orgFileItems);
    if (!family03)
        p.recordElement = QStringLiteral("施工計画書情報");
    return p;
}

SerialRecordProfile planRecords(bool family03)
{
    SerialRecordProfile r;
    r.recordElement = QStringLiteral("施工計画書情報");
    r.nameElement = QStringLiteral("施工計画書名称");
    r.nameSwitch = QStringLiteral("PlanName");
    // The 03 family keeps the defaults of SerialRecordProfile, so a change to those defaults
    // reaches it too.
    if (!family03) {
        r.nameLength = 80;
        r.recordItem = 7;
        r.serialItem = 8;
        r.nameItem = 9;
        r.orgFileItem = 10;
        r.otherItem = 16;
        r.makerTagItem = 0;
    }
    return r;
}

} // namespace

COrgFileInfo2s *CheckPLAN::NewRecord(std::int32_t number)
{
    // The list holds its plans by pointer, so the address returned stays valid while more plans
    // are added.
    CPlanInfo *plan = plans_.Add(number);
    return plan ? &plan->OrgFileInfo : nullptr;
}

void CheckPLAN::KeepRecordTexts(const QString &serial, const QString &name)
{
    // Positions count from 1, so Count() is the last plan; with an empty list Item(0) is nullptr
    // and nothing is stored.
    if (CPlanInfo *plan = plans_.Item(plans_.Count())) {
        plan->SerialNo = serial;
        plan->PlanName = name;
    }
}

CheckPLAN03::CheckPLAN03() : CheckPLAN(planProfile(true), planRecords(true)) {}

const std::vector<ItemPlace> &CheckPLAN03::ItemPlaces() const
{
    static const std::vector<ItemPlace> places = SerialRecordPlaces03(26, 27);
    return places;
}

CheckPLAN02::CheckPLAN02() : CheckPLAN(planProfile(false), planRecords(false)) {}

const std::vector<ItemPlace> &CheckPLAN02::ItemPlaces() const
{
    static const std::vector<ItemPlace> places = SerialRecordPlaces02(25, 26);
    return places;
}

} // namespace dt::xmlcc
