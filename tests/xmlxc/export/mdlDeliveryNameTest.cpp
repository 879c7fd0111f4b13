// Delivery names over serials, sequences and extensions, and where the naming range ends.
#include "xmlxc/export/mdlDeliveryName.h"
#include "xmlxc/export/mdlXMLExport.h"

#include <gtest/gtest.h>

using namespace dt;

// Runs the naming functions over tables of numbers and stored names and compares the whole result.
// A number keeps its digits while they fit the width, then its first place turns into a letter, so
// two places run from 00 to 99 and on from A0 to Z9, which is 359. Past that, the functions whose
// tables hold a nullptr give no name, while FormatNumberCode and the folder naming fill the places
// with Z. The extension comes from the stored name in capitals, and the rest of that name is
// dropped. The tests share no state.
TEST(DeliveryNameTest, SerialsSequencesAndExtensionsMakeTheName)
{
    struct Case
    {
        const char16_t *stored;
        std::int64_t serial, sequence;
        const char16_t *prefix;
        const char16_t *name; // nullptr: no name can be made
    };
    // Serial 110 shows the sum: 110 - 100 = 10, and with ten numbers to a letter that is the
    // second letter and a 0, B0. Zero is a valid serial, a negative one is not. A stored name
    // without a dot serves whole as the extension, and of several dots the last one counts.
    const Case cases[] = {
        {u"施工計画.pdf", 5, 1, u"PLA", u"PLA05_01.PDF"},
        {u"盤図.xls", 12, 1, u"FCL", u"FCL12_01.XLS"},
        {u"a.pdf", 0, 1, u"PLA", u"PLA00_01.PDF"},
        {u"a.pdf", 7, 99, u"PLA", u"PLA07_99.PDF"},
        {u"a.pdf", 100, 1, u"PLA", u"PLAA0_01.PDF"},
        {u"a.pdf", 109, 1, u"PLA", u"PLAA9_01.PDF"},
        {u"a.pdf", 110, 1, u"PLA", u"PLAB0_01.PDF"},
        {u"a.pdf", 359, 1, u"PLA", u"PLAZ9_01.PDF"},
        {u"a.pdf", 360, 1, u"PLA", nullptr},
        {u"a.pdf", 5, 100, u"PLA", u"PLA05_A0.PDF"},
        {u"a.pdf", 5, 360, u"PLA", nullptr},
        {u"a.pdf", -1, 1, u"PLA", nullptr},
        {u"REPORT", 1, 1, u"PLA", u"PLA01_01.REPORT"},
        {u"plan.final.pdf", 1, 1, u"PLA", u"PLA01_01.PDF"},
        {u"図面.Jww", 1, 2, u"FCL", u"FCL01_02.JWW"},
    };
    for (const Case &c : cases) {
        const std::optional<QString> name =
            MakeDeliveryFileName(QString::fromUtf16(c.stored), c.serial, c.sequence, QString::fromUtf16(c.prefix), 2, 2);
        // The nullptr rows ask for an empty optional. In the others a missing name turns into the
        // text (none), so the row fails with its numbers beside it.
        if (!c.name)
            EXPECT_FALSE(name.has_value()) << c.serial << "/" << c.sequence;
        else
            EXPECT_EQ(name.value_or(QStringLiteral("(none)")), QString::fromUtf16(c.name)) << c.serial << "/" << c.sequence;
    }
    // At three places a letter stands for a hundred: 1000 is the first number past 999 and becomes
    // A00.
    EXPECT_EQ(MakeNumberCode(1000, 3).value_or(QString()), QStringLiteral("A00"));
    // 3599 - 1000 = 2599, which is 25 hundreds and 99: the last letter and the last two digits.
    EXPECT_EQ(MakeNumberCode(3599, 3).value_or(QString()), QStringLiteral("Z99"));
    EXPECT_FALSE(MakeNumberCode(3600, 3).has_value());
}

TEST(DeliveryNameTest, TheSoftwareTextsAndTheDivisionOfAnEmptyTarget)
{
    EXPECT_EQ(GetAppVersionText(), QStringLiteral("Version 3.0"));
    // An empty target gives false even with true as the first argument.
    EXPECT_FALSE(ResolveDivideMode(true, QString()));
}

TEST(DeliveryNameTest, SpecialProvisionFilesAreNumberedUpToZ9)
{
    struct Case
    {
        const char16_t *stored;
        std::int64_t sequence;
        const char16_t *name; // nullptr: no name can be made
    };
    // One two-place code follows SPEC, so the numbering ends at 359 (359 - 100 = 259, hence Z and
    // 9). The stored name "c" has no dot and becomes the extension itself.
    const Case cases[] = {
        {u"a.pdf", 1, u"SPEC01.PDF"}, {u"b.doc", 2, u"SPEC02.DOC"}, {u"c", 3, u"SPEC03.C"},
        {u"x.pdf", 99, u"SPEC99.PDF"}, {u"x.pdf", 100, u"SPECA0.PDF"}, {u"x.pdf", 359, u"SPECZ9.PDF"},
        {u"x.pdf", 360, nullptr},
    };
    for (const Case &c : cases) {
        const std::optional<QString> name = MakeSpecFileName(QString::fromUtf16(c.stored), c.sequence);
        if (!c.name)
            EXPECT_FALSE(name.has_value()) << c.sequence;
        else
            EXPECT_EQ(name.value_or(QStringLiteral("(none)")), QString::fromUtf16(c.name)) << c.sequence;
    }
}

TEST(DeliveryNameTest, SubFolderNamingCodesRunIntoLettersAndThenZs)
{
    struct Case
    {
        std::int64_t number;
        int width;
        const char16_t *code;
    };
    // 1234 at three places lies 234 past 1000: two hundreds make C and 34 stays. One place ends at
    // 35, so 36 and 37 both get the filler Z. A width of zero or less gives an empty text, and a
    // width beyond the digits of a 64-bit number is still padded with zeros.
    const Case cases[] = {
        {7, 2, u"07"}, {99, 2, u"99"}, {100, 2, u"A0"}, {359, 2, u"Z9"}, {360, 2, u"ZZ"}, {1234, 3, u"C34"},
        {10, 1, u"A"}, {36, 1, u"Z"}, {37, 1, u"Z"}, {5, 0, u""}, {5, -1, u""}, {3, 4, u"0003"},
        {7, 20, u"00000000000000000007"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormatNumberCode(c.number, c.width), QString::fromUtf16(c.code)) << c.number << "/" << c.width;

    // The digits right after ORG are the number: leading zeros fall away and reading stops at the
    // first other character, so ORG007X gives 7.
    EXPECT_EQ(OthrsFolderNumber(QStringLiteral("ORG001"), 5), 1);
    EXPECT_EQ(OthrsFolderNumber(QStringLiteral("ORG12"), 5), 12);
    EXPECT_EQ(OthrsFolderNumber(QStringLiteral("ORG007X"), 2), 7);
    // ORG without a digit behind it gives 0, not the second argument.
    EXPECT_EQ(OthrsFolderNumber(QStringLiteral("ORGABC"), 5), 0);
    // The second argument is the answer when the name does not start with ORG, and capitals matter
    // for that match.
    EXPECT_EQ(OthrsFolderNumber(QStringLiteral("org001"), 5), 5);
    EXPECT_EQ(OthrsFolderNumber(QStringLiteral("DOC"), 3), 3);

    // With 1 as the first argument the name is built from ORG and two-place codes; the X, the dash
    // and both fives leave no trace in it.
    const OthrsNaming automatic = OthrsNamingOf(1, QStringLiteral("X"), QStringLiteral("-"), 5, 5);
    EXPECT_EQ(MakeOthrsOrgFileName(automatic, QStringLiteral("a.pdf"), 1, 1), QStringLiteral("ORG01_01.PDF"));
    // With 2 the given text and separator are used. The width of 0 drops the 3, and the 1 at three
    // places becomes 001.
    const OthrsNaming own = OthrsNamingOf(2, QStringLiteral("DOC"), QStringLiteral("-"), 0, 3);
    EXPECT_EQ(MakeOthrsOrgFileName(own, QStringLiteral("report.xlsx"), 3, 1), QStringLiteral("DOC-001.XLSX"));
    EXPECT_EQ(MakeOthrsOrgFileName(automatic, QStringLiteral("a.pdf"), 1, 360), QStringLiteral("ORG01_ZZ.PDF"));
}

TEST(DeliveryNameTest, OlderOtherDocumentsAreNamedByTheirKind)
{
    struct Case
    {
        const char16_t *stored;
        const char16_t *prefix;
        std::int64_t document, sequence;
        const char16_t *name; // nullptr: no name can be made
    };
    // Document and sequence each end at 359 on their own. Blanks around the prefix are trimmed,
    // and an empty prefix gives no name. A stored name ending in a dot has an empty extension and
    // gives no name either, while README without the dot serves whole as the extension.
    const Case cases[] = {
        {u"a.pdf", u"CHK", 1, 1, u"CHK01_01.PDF"},
        {u"b.doc", u"PRG", 2, 1, u"PRG02_01.DOC"},
        {u"c.xls", u" PRG ", 2, 2, u"PRG02_02.XLS"},
        {u"d.pdf", u"PRG", 100, 1, u"PRGA0_01.PDF"},
        {u"d.pdf", u"PRG", 359, 359, u"PRGZ9_Z9.PDF"},
        {u"d.pdf", u"PRG", 360, 1, nullptr},
        {u"d.pdf", u"PRG", 1, 360, nullptr},
        {u"d.pdf", u"", 1, 1, nullptr},
        {u"README.", u"PRG", 1, 1, nullptr},
        {u"README", u"PRG", 1, 1, u"PRG01_01.README"},
    };
    for (const Case &c : cases) {
        const std::optional<QString> name =
            MakeOthrs02OrgFileName(QString::fromUtf16(c.stored), QString::fromUtf16(c.prefix), c.document, c.sequence);
        if (!c.name)
            EXPECT_FALSE(name.has_value()) << c.document << "/" << c.sequence;
        else
            EXPECT_EQ(name.value_or(QStringLiteral("(none)")), QString::fromUtf16(c.name)) << c.document << "/" << c.sequence;
    }
}

TEST(DeliveryNameTest, MeetingsTakeAFourPlaceSerialCode)
{
    struct Case
    {
        std::int64_t serial, sequence;
        const char16_t *name; // nullptr: no name can be made
    };
    // At four places a letter stands for a thousand: 12345 - 10000 = 2345, so C and 345, and 35999
    // is the last serial. The sequence keeps its two places and its own end at 359.
    const Case cases[] = {
        {12, 1, u"M0012_01.DOC"},   {9999, 1, u"M9999_01.DOC"},  {10000, 1, u"MA000_01.DOC"},
        {10500, 1, u"MA500_01.DOC"}, {12345, 1, u"MC345_01.DOC"}, {35999, 99, u"MZ999_99.DOC"},
        {36000, 1, nullptr},         {7, 100, u"M0007_A0.DOC"},   {7, 360, nullptr},
    };
    for (const Case &c : cases) {
        const std::optional<QString> name = MakeDeliveryFileName(QStringLiteral("plan.doc"), c.serial, c.sequence,
                                                                 QStringLiteral("M"), 4, 2);
        if (!c.name)
            EXPECT_FALSE(name.has_value()) << c.serial << "/" << c.sequence;
        else
            EXPECT_EQ(name.value_or(QStringLiteral("(none)")), QString::fromUtf16(c.name)) << c.serial << "/" << c.sequence;
    }
}
