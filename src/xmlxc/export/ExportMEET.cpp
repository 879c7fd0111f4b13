// The two formats of MEET.XML as tables: element numbers and header lines.
#include "xmlxc/export/ExportMEET.h"

namespace dt {

namespace {

// Values are matched to MeetFormat's members by position alone, so a number dropped or added
// mid-list shifts those after it and can still compile; the zeros hold their places.
const MeetFormat kMeet02 = {
    u"02",
    22001, 22002, 0,
    22021, 0, 0, 22022, 22023, 22024, 0, 22025, 22026, 22027,
    22028, 22029, 22030, 22031, 22032,
    0, 0,
    22051, 0, 22052, 22053,
    22071, 22072, 22073,
    {{{1, 2}, u"<!DOCTYPE meetdata SYSTEM \"MEET02.DTD\" >", nullptr}},
};

// Both header entries share one DOCTYPE and differ in the style sheet named: 6 and 10 take
// MEET_03.XSL, 7 and 11 take MEET.XSL.
const MeetFormat kMeet03 = {
    u"03",
    0, 32001, 32002,
    32011, 32031, 32032, 32012, 32013, 32014, 32015, 0, 32016, 32017,
    32018, 32019, 32020, 32021, 32022,
    32041, 32042,
    32051, 32052, 32053, 32054,
    32061, 32062, 32063,
    {{{6, 10}, u"<!DOCTYPE meetdata SYSTEM \"MEET03.DTD\" >", u"<?xml-stylesheet type=\"text/xsl\" href=\"MEET_03.XSL\"?>"},
     {{7, 11}, u"<!DOCTYPE meetdata SYSTEM \"MEET03.DTD\" >", u"<?xml-stylesheet type=\"text/xsl\" href=\"MEET.XSL\"?>"}},
};

} // namespace

// The table has static storage, so it outlives the writer built on it.
ExportMEET02::ExportMEET02() : MeetWriter(kMeet02) {}

ExportMEET03::ExportMEET03() : MeetWriter(kMeet03) {}

} // namespace dt
