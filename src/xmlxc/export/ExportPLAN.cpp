// The two formats of PLAN.XML as tables: element numbers, header lines and naming.
#include "xmlxc/export/ExportPLAN.h"

namespace dt {

namespace {

// The values go in by position, so one left out would shift those after it; a 0 therefore holds
// the place of a number this format does not have. The nullptr does the same for the style sheet
// line.
const PlanFamilyFormat kPlan02 = {
    u"施工計画書", u"tPLAN", u"tPLAN_ORGFILES", u"tPLAN_RESERVE", u"PlanID", u"Planname", u"PLAN", u"PLA", 3,
    u"plandata", u"PLAN.XML", u"02",
    23001, 23002, 0,
    23021, 23022, 23023, 23024,
    23041, 0, 23042, 23043,
    23061, 23062, 23063,
    {{{1, 2}, u"<!DOCTYPE plandata SYSTEM \"PLAN02.DTD\" >", nullptr}},
};

// Both header entries name the same DTD; only the style sheet differs: PLAN_03.XSL for codes 6 and
// 10, PLAN.XSL for 7 and 11.
const PlanFamilyFormat kPlan03 = {
    u"施工計画書", u"tPLAN", u"tPLAN_ORGFILES", u"tPLAN_RESERVE", u"PlanID", u"Planname", u"PLAN", u"PLA", 3,
    u"plandata", u"PLAN.XML", u"03",
    0, 33001, 33002,
    33011, 33012, 33013, 33014,
    33021, 33022, 33023, 33024,
    33031, 33032, 33033,
    {{{6, 10}, u"<!DOCTYPE plandata SYSTEM \"PLAN03.DTD\" >", u"<?xml-stylesheet type=\"text/xsl\" href=\"PLAN_03.XSL\"?>"},
     {{7, 11}, u"<!DOCTYPE plandata SYSTEM \"PLAN03.DTD\" >", u"<?xml-stylesheet type=\"text/xsl\" href=\"PLAN.XSL\"?>"}},
};

} // namespace

ExportPLAN02::ExportPLAN02() : PlanFacilityWriter(kPlan02) {}

ExportPLAN03::ExportPLAN03() : PlanFacilityWriter(kPlan03) {}

} // namespace dt
