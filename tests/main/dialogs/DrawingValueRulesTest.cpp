// The value rules of the drawing dialogs as tables: layer names in three parts, reference points in
// degrees, minutes and seconds, plane coordinates and zones, when typing moves on, the added drawing
// type's mark, the building lists and the drawing file name.
#include "dialogs/BuildListRules.h"
#include "dialogs/DrawFileNameRules.h"
#include "dialogs/DrawingValueRules.h"

#include <gtest/gtest.h>

using namespace dt;

// The stored name and the joined-back name are separate columns because a name need not survive
// the round trip. D-STRUCT has one hyphen, so what follows it is cut by place into STRU and CT,
// and joining gives D-STRU-CT.
TEST(LayerName, SplitsAtHyphensOrByPlaceAndJoinsBack)
{
    struct Case
    {
        QString stored;
        LayerNameParts parts;
        QString joined;
    };
    // The three parts hold at most one, four and four characters. Without hyphens the cut is
    // purely by place, so DSTRTXT1 becomes D, STRT, XT1. With two hyphens each part is shortened
    // on its own, so CC-OBJECTS-CONSTITUENT becomes C, OBJE, CONS.
    for (const Case &c : {
             Case{"D-STR-TXT1", {"D", "STR", "TXT1"}, "D-STR-TXT1"},
             Case{"D-STRUCT", {"D", "STRU", "CT"}, "D-STRU-CT"},
             Case{"DSTRTXT1", {"D", "STRT", "XT1"}, "D-STRT-XT1"},
             Case{"--TXT1", {"", "", "TXT1"}, "--TXT1"},
             Case{"D-STR", {"D", "STR", ""}, "D-STR"},
             Case{"CC-OBJECTS-CONSTITUENT", {"C", "OBJE", "CONS"}, "C-OBJE-CONS"},
             Case{"", {"", "", ""}, ""},
         }) {
        EXPECT_EQ(SplitLayerName(c.stored), c.parts) << c.stored.toStdString();
        EXPECT_EQ(JoinLayerName(SplitLayerName(c.stored)), c.joined) << c.stored.toStdString();
    }
    // Parts of blanks count as empty.
    EXPECT_EQ(JoinLayerName({"D", "   ", "TXT1"}), "D--TXT1");
    // An empty middle part keeps both hyphens so that the last part stays in third place, but a
    // name of three blank parts joins to an empty string and not to two bare hyphens.
    EXPECT_EQ(JoinLayerName({" ", " ", " "}), "");
}

TEST(LayerName, ObjectListFollowsTheDrawingStandard)
{
    // The argument picks the list: 3, 6 and 8 give the thirteen objects, 5 gives seven. The
    // numbers 0 and 12 get the same count as 5 and not an empty list.
    EXPECT_EQ(LayerObjects(6).size(), 13);
    EXPECT_EQ(LayerObjects(3).size(), 13);
    EXPECT_EQ(LayerObjects(8).size(), 13);
    EXPECT_EQ(LayerObjects(5).size(), 7);
    EXPECT_EQ(LayerObjects(0).size(), 7);
    EXPECT_EQ(LayerObjects(12).size(), 7);
    EXPECT_EQ(LayerConstituents().size(), 41);
    // The comparison covers the order too, so sorting the life cycles would fail here.
    EXPECT_EQ(LayerLifeCycles(), (QStringList{"S", "D", "C", "M"}));
}

TEST(DegreesMinutesSeconds, BoxesBecomeTheStoredFormPulledIntoRange)
{
    struct Case
    {
        DmsParts boxes;
        QString stored;
    };
    // Degrees are padded to three digits, minutes and seconds to two, so 35, 0, 12 is stored as
    // 0350012. Values past a bound are pulled back to it without a carry: 75 minutes and 61
    // seconds both become 60, and 400 degrees becomes 360. One empty box counts as zero, but three
    // empty boxes store an empty string.
    for (const Case &c : {
             Case{{"35", "0", "12"}, "0350012"},
             Case{{"135", "30", "45"}, "1353045"},
             Case{{"-35", "00", "12"}, "-0350012"},
             Case{{"35", "", ""}, "0350000"},
             Case{{"", "5", ""}, "0000500"},
             Case{{"35", "75", "61"}, "0356060"},
             Case{{"400", "0", "0"}, "3600000"},
             Case{{"-400", "0", "0"}, "-3600000"},
             Case{{"91", "0", "0"}, "0910000"},
             Case{{"", "", ""}, ""},
         }) {
        EXPECT_EQ(DmsValue(c.boxes), c.stored) << c.stored.toStdString();
    }
    // Splitting takes the padding off the degrees but leaves two digits in the other boxes, and a
    // minus sign goes with the degrees.
    EXPECT_EQ(SplitDmsValue("0350012"), (DmsParts{"35", "00", "12"}));
    EXPECT_EQ(SplitDmsValue("-0350012"), (DmsParts{"-35", "00", "12"}));
    // A stored zero angle fills the boxes with 0, 00 and 00, while an empty value leaves all three
    // empty, so the two stay distinct.
    EXPECT_EQ(SplitDmsValue("0000000"), (DmsParts{"0", "00", "00"}));
    EXPECT_EQ(SplitDmsValue(""), DmsParts{});
}

TEST(DegreesMinutesSeconds, TypingMovesOnAtTheBoundOrWhenTheBoxIsFull)
{
    struct Case
    {
        DmsBox box;
        QString text;
        bool movesOn;
    };
    // A box moves on early when its digit is already high enough: 7 minutes cannot begin a
    // two-digit value within 60, while 5 can still become 50. Otherwise it waits until it is full.
    // A minus sign adds one place to longitude degrees, so -17 waits and -017 moves on.
    for (const Case &c : {
             Case{DmsBox::LatitudeDegrees, "3", false},
             Case{DmsBox::LatitudeDegrees, "35", true},
             Case{DmsBox::LatitudeDegrees, "9", true},
             Case{DmsBox::LatitudeDegrees, "-", false},
             Case{DmsBox::LatitudeDegrees, "-9", true},
             Case{DmsBox::LongitudeDegrees, "1", false},
             Case{DmsBox::LongitudeDegrees, "13", false},
             Case{DmsBox::LongitudeDegrees, "135", true},
             Case{DmsBox::LongitudeDegrees, "-17", false},
             Case{DmsBox::LongitudeDegrees, "-017", true},
             Case{DmsBox::LatitudeMinutes, "7", true},
             Case{DmsBox::LatitudeMinutes, "0", false},
             Case{DmsBox::LatitudeMinutes, "03", true},
             Case{DmsBox::LongitudeSeconds, "5", false},
         }) {
        // The third argument is the length of the selection and the last one the caret position,
        // so this call describes a caret standing at the end with nothing selected, as it is just
        // after a key.
        EXPECT_EQ(DmsBoxMovesOn(c.box, c.text, 0, int(c.text.size())), c.movesOn) << c.text.toStdString();
    }
    // A full box with the caret before its end, or with text selected, stays.
    EXPECT_FALSE(DmsBoxMovesOn(DmsBox::LatitudeMinutes, "03", 0, 1));
    EXPECT_FALSE(DmsBoxMovesOn(DmsBox::LatitudeMinutes, "03", 1, 2));
}

TEST(PlaneCoordinates, CoordinatesAndZonesAreNormalised)
{
    // Coordinates are rounded to three decimals and lose their trailing zeros: 1234.56789 becomes
    // 1234.568 and 100.500 becomes 100.5. A tiny negative value rounds to a plain 0 without its
    // sign, and text that is no number becomes 0 as well.
    for (const auto &[typed, stored] : std::initializer_list<std::pair<QString, QString>>{
             {"12.5", "12.5"}, {"100", "100"}, {"100.500", "100.5"}, {"1234.56789", "1234.568"},
             {"12345.6789", "12345.679"}, {"-50.10", "-50.1"}, {"-0.0001", "0"}, {"abc", "0"}, {"0.0005", "0.001"}}) {
        EXPECT_EQ(CnvCoordinate(typed), stored) << typed.toStdString();
    }
    // Leaving the box pads one digit to two and empties a zero. It does not check the zone against
    // the list, so 25 stays although the list ends after nineteen numbers.
    for (const auto &[typed, left] : std::initializer_list<std::pair<QString, QString>>{
             {"7", "07"}, {"13", "13"}, {"07", "07"}, {"25", "25"}, {"0", ""}, {"00", ""}, {"", ""}}) {
        EXPECT_EQ(ZoneOnLeave(typed), left) << typed.toStdString();
    }
    EXPECT_EQ(ZoneNoValue("7"), "07");
    EXPECT_EQ(ZoneNoValue(""), "");
    EXPECT_EQ(ZoneNumbers().size(), 19);
    EXPECT_EQ(ZoneNumbers().front(), "01");
    // A 1 waits because 10 to 19 may still follow, while a 7 moves on at once since no listed zone
    // has two digits beginning with 7.
    EXPECT_FALSE(ZoneMovesOn("1", 0, 1));
    EXPECT_TRUE(ZoneMovesOn("13", 0, 2));
    EXPECT_TRUE(ZoneMovesOn("7", 0, 1));
    // The coordinate box counts characters and not the value: ten stay, the eleventh moves on.
    EXPECT_FALSE(CoordinateMovesOn("1234567890", 0, 10));
    EXPECT_TRUE(CoordinateMovesOn("12345678901", 0, 11));
}

TEST(AddedDrawingType, MarkIsTwoCharactersAndTheGridShowsThePair)
{
    // The blanks around the mark are taken off first, and only then is it padded or cut to two
    // characters. An empty mark therefore becomes two blanks.
    EXPECT_EQ(AddedZumenTypeMark(" PL "), "PL");
    EXPECT_EQ(AddedZumenTypeMark("A"), "A ");
    EXPECT_EQ(AddedZumenTypeMark("ABC"), "AB");
    EXPECT_EQ(AddedZumenTypeMark(""), "  ");
    // Two blanks separate the mark from its description. The padded A brings one of its own, which
    // makes three, and without a description the separator is left out.
    EXPECT_EQ(AddedZumenTypeText("A ", "説明"), "A   説明");
    EXPECT_EQ(AddedZumenTypeText("PL", ""), "PL");
}

TEST(BuildingLists, FloorsAndWorkTypesAsTextAndBack)
{
    using K = BuildListKind;
    // For floors a stored 0 means that there are none, while for work types 0 is an ordinary
    // entry. That is why splitting and joining both need the kind.
    EXPECT_EQ(SplitBuildList(K::Floors, "0"), QStringList{});
    EXPECT_EQ(SplitBuildList(K::KojiTypes, "0"), QStringList{"0"});
    EXPECT_EQ(SplitBuildList(K::Floors, ""), QStringList{});
    EXPECT_EQ(SplitBuildList(K::Floors, "1,2, B1"), (QStringList{"1", "2", "B1"}));
    // The way back mirrors this: an empty floor list is written as 0, an empty work type list as
    // an empty string.
    EXPECT_EQ(JoinBuildList(K::Floors, {}), "0");
    EXPECT_EQ(JoinBuildList(K::KojiTypes, {}), "");
    EXPECT_EQ(JoinBuildList(K::Floors, {"1", "2", "B1"}), "1, 2, B1");
    // Empty entries are dropped before joining, so no stray comma is left at the front.
    EXPECT_EQ(JoinBuildList(K::KojiTypes, {"", "意匠"}), "意匠");
    // Basements count towards the ground and skip zero: B3 is followed by B2, and B1 by 1. Other
    // floors count up, with P and F kept in front of the number. Where no rule fits, as with RF,
    // M2, 0 or B0, the suggestion is empty.
    for (const auto &[last, next] : std::initializer_list<std::pair<QString, QString>>{
             {"B3", "B2"}, {"b2", "B1"}, {"B1", "1"}, {"3", "4"}, {"P2", "P3"}, {"F1", "F2"}, {"RF", ""},
             {"M2", ""}, {"", ""}, {"0", ""}, {"B0", ""}, {"BX", ""}}) {
        EXPECT_EQ(SuggestNextFloor(last), next) << last.toStdString();
    }
}

TEST(DrawingFileName, PartsOfANameAndTheComposedPreview)
{
    // The name is read by position once the extension is off: one character each for life cycle
    // and reference, two for the type, three for the number, which is not kept, and one for the
    // revision. A stem of another length, such as SHORT, gives the defaults.
    EXPECT_EQ(ParseDrawFileName("C1PL0010.P21"), (DrawFileNameParts{"C", "1", "PL", "0"}));
    EXPECT_EQ(ParseDrawFileName("D0PL001Z"), (DrawFileNameParts{"D", "0", "PL", "Z"}));
    EXPECT_EQ(ParseDrawFileName("SHORT.P21"), (DrawFileNameParts{"C", "1", "", "0"}));
    EXPECT_EQ(ParseDrawFileName(""), (DrawFileNameParts{"C", "1", "", "0"}));
    // The number fills three places before the revision, so 12 becomes 012 and the stem ends in
    // 0120.
    EXPECT_EQ(ComposeDrawFileName({"C", "1", "PL", "0"}, "12", "SFC"), "C1PL0120.SFC");
    // Of a number that is too long the last three digits stay: 1234 gives 234, followed by
    // revision 0. The missing type is held open by two blanks so that the later positions do not
    // shift.
    EXPECT_EQ(ComposeDrawFileName({"C", "1", "", "0"}, "1234", ""), "C1  2340");
    EXPECT_EQ(ComposeDrawFileName({"C", "1", "PL", "0"}, "", "P21"), "C1PL0000.P21");
    EXPECT_EQ(DrawingTypeCodes(6).size(), 5);
    EXPECT_EQ(DrawingTypeCodes(5).size(), 68);
    EXPECT_EQ(DrawingStandardCode1(5), 6);
    EXPECT_EQ(DrawingStandardCode1(8), 10);
    EXPECT_EQ(DrawingStandardCode1(9), 0);
    EXPECT_EQ(DrawFileReferenceCharacters().size(), 36);
}

TEST(DrawingFileName, KeysEachBoxTakes)
{
    using B = DrawFileNameBox;
    // The result is the character to insert, or zero to refuse the key. The last two arguments are
    // the number of characters in the box and how many of them are selected.
    EXPECT_EQ(AcceptDrawFileNameKey(B::LifeCycle, u'd', 0, 0), u'D');
    EXPECT_EQ(AcceptDrawFileNameKey(B::LifeCycle, u'x', 0, 0), 0);
    EXPECT_EQ(AcceptDrawFileNameKey(B::LifeCycle, u'S', 1, 0), 0);
    // The box is full with one character, but that character is selected and will be replaced, so
    // the key is let through.
    EXPECT_EQ(AcceptDrawFileNameKey(B::LifeCycle, u'S', 1, 1), u'S');
    EXPECT_EQ(AcceptDrawFileNameKey(B::Type, u'p', 1, 0), u'P');
    EXPECT_EQ(AcceptDrawFileNameKey(B::Type, u'1', 0, 0), 0);
    EXPECT_EQ(AcceptDrawFileNameKey(B::Reference, u'7', 0, 0), u'7');
    EXPECT_EQ(AcceptDrawFileNameKey(B::Revision, u'z', 0, 0), u'Z');
    EXPECT_EQ(AcceptDrawFileNameKey(B::Revision, u'-', 0, 0), 0);
    EXPECT_EQ(DrawFileNameBoxOnLeave(B::LifeCycle, "x"), "");
    // On leaving, a full-width letter is turned into its half-width capital before it is checked
    // against the life cycles. Text that fits none of them empties the box.
    EXPECT_EQ(DrawFileNameBoxOnLeave(B::LifeCycle, "ｃ"), "C");
    EXPECT_EQ(DrawFileNameBoxOnLeave(B::LifeCycle, ""), "");
}
