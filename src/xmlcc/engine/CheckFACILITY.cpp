// The facility-document checkers: the plan checkers' codes under the facility tags, its own words,
// switches and file-name rule. The 02 family's facility documents are written against FCL01.DTD.
#include "xmlcc/engine/CheckFACILITY.h"

#include "xmlcc/engine/CheckPLAN.h"
#include "xmlcc/engine/mdlFileNameRules.h"

#include <algorithm>

namespace dt::xmlcc {

namespace {

// Describes the two guideline families of facility documents as data and leaves the checking to
// SerialRecordChecker. Each constructor passes on a document profile and a record profile built
// for its family, and ItemPlaces supplies the matching item table. During the check NewRecord
// opens a record and KeepRecordTexts fills in its texts, so the two have to be called in that
// order for each document.
DocumentProfile facilityProfile(bool family03)
{
    DocumentProfile p;
    p.word = QStringLiteral("設備図書");
    p.rootName = QStringLiteral("facilitydata");
    p.settingsKey = family03 ? QStringLiteral("xmlchk\\FACILITY03") : QStringLiteral("xmlchk\\FACILITY02");
    p.prefix = QStringLiteral("FC");
    p.documentTag = 8;
    p.fileTag = 42;
    p.contentMessage = family03 ? ContentMessage::VendorCharactersSpaced : ContentMessage::ForbiddenCharacters;
    p.dtdEditions = family03 ? &Guideline::IsElectricEdition03 : &Guideline::IsElectricEdition02;
    p.dtdVersion = family03 ? QStringLiteral("03") : QStringLiteral("01");
    p.fileNameRule = IsFacilityFileName;
    p.family03 = family03;
    // The lengths 3 and 4 are repeated in the copies below; a longer or shorter row needs its
    // count changed there and room in the profile's array.
    const std::int32_t notes03[] = {27, 28, 29}, files03[] = {20, 21, 22, 23};
    const std::int32_t notes02[] = {17, 18, 19}, files02[] = {11, 0, 12, 13};
    std::copy_n(family03 ? notes03 : notes02, 3, p.noteItems);
    std::copy_n(family03 ? files03 : files02, 4, p.orgFileItems);
    if (!family03)
        p.recordElement = QStringLiteral("設備図書情報");
    return p;
}

SerialRecordProfile facilityRecords(bool family03)
{
    SerialRecordProfile r;
    r.recordElement = QStringLiteral("設備図書情報");
    r.nameElement = QStringLiteral("設備図書名称");
    r.nameSwitch = QStringLiteral("FacilityName");
    // The 03 family keeps the defaults of SerialRecordProfile for these fields, so changing a
    // default there changes the 03 check.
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

COrgFileInfo2s *CheckFACILITY::NewRecord(std::int32_t number)
{
    // The caller gets a pointer into the stored record and fills the original files in place; null
    // means that the number was refused.
    CFacilityInfo *facility = facilities_.Add(number);
    return facility ? &facility->OrgFileInfo : nullptr;
}

void CheckFACILITY::KeepRecordTexts(const QString &serial, const QString &name)
{
    // No number is passed in, so the texts go to the last record added; items count from 1, which
    // makes Count() its position.
    if (CFacilityInfo *facility = facilities_.Item(facilities_.Count())) {
        facility->SerialNo = serial;
        facility->FacilityName = name;
    }
}

CheckFACILITY03::CheckFACILITY03() : CheckFACILITY(facilityProfile(true), facilityRecords(true)) {}

const std::vector<ItemPlace> &CheckFACILITY03::ItemPlaces() const
{
    // Built on the first call and then kept, so the returned reference stays valid after the call.
    static const std::vector<ItemPlace> places = SerialRecordPlaces03(42, 43);
    return places;
}

CheckFACILITY02::CheckFACILITY02() : CheckFACILITY(facilityProfile(false), facilityRecords(false)) {}

const std::vector<ItemPlace> &CheckFACILITY02::ItemPlaces() const
{
    static const std::vector<ItemPlace> places = SerialRecordPlaces02(41, 42);
    return places;
}

} // namespace dt::xmlcc
