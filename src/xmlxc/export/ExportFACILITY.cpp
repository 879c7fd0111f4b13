// The two formats of FACILITY.XML as tables; the older one carries DTD version "01".
#include "xmlxc/export/ExportFACILITY.h"

namespace dt {

namespace {

// These tables turn the shared plan and facility writer into a writer of FACILITY.XML: each
// constructor hands its row to the PlanFacilityWriter base and adds nothing else. The rows agree
// in tables, columns and file name, and differ in DTD version, number entries and header lines.
// Code 2 gets the FCL01 DOCTYPE alone, while 7 and 11 get FCL03 and a style-sheet instruction.
// Entries are matched by position, so their order must stay.
const PlanFamilyFormat kFacility02 = {
    u"設備図書", u"tFACILITY", u"tFACILITY_ORGFILES", u"tFACILITY_RESERVE", u"FacilityID", u"FacilityName", u"FACILITY",
    u"FCL", 7,
    u"facilitydata", u"FACILITY.XML", u"01",
    28001, 28002, 0,
    28021, 28022, 28023, 28024,
    28041, 0, 28042, 28043,
    28061, 28062, 28063,
    {{{2}, u"<!DOCTYPE facilitydata SYSTEM \"FCL01.DTD\" >", nullptr}},
};

const PlanFamilyFormat kFacility03 = {
    u"設備図書", u"tFACILITY", u"tFACILITY_ORGFILES", u"tFACILITY_RESERVE", u"FacilityID", u"FacilityName", u"FACILITY",
    u"FCL", 7,
    u"facilitydata", u"FACILITY.XML", u"03",
    0, 38001, 38002,
    38011, 38012, 38013, 38014,
    38021, 38022, 38023, 38024,
    38031, 38032, 38033,
    {{{7, 11}, u"<!DOCTYPE facilitydata SYSTEM \"FCL03.DTD\" >", u"<?xml-stylesheet type=\"text/xsl\" href=\"FACILITY.XSL\"?>"}},
};

} // namespace

ExportFACILITY02::ExportFACILITY02() : PlanFacilityWriter(kFacility02) {}

ExportFACILITY03::ExportFACILITY03() : PlanFacilityWriter(kFacility03) {}

} // namespace dt
