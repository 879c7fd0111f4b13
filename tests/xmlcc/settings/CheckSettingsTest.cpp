// The check settings store: how missing, empty and malformed values read, where each document keeps
// its values, the guideline overlay that a run puts in force (and lifts, leaving the user's stored
// values exactly as they were), and the one-time carry-over of the older flat settings.
#include "xmlcc/XmlccTestSupport.h"
#include "xmlcc/settings/mdlCheckSettings.h"
#include "xmlcc/settings/mdlConvertCheckSettings.h"
#include "xmlcc/settings/mdlStandardCheckSettings.h"

#include <QDir>

namespace dt::test {
namespace DT_FILE_LOCAL {

using namespace dt::xmlcc;

// Checks how a setting is resolved: an overlay value wins over the stored text, and the caller's
// default is used when neither exists. CheckSettingsKey maps a document and code to a registry
// key, ApplyStandardCheckSettings lays guideline values over that key in memory, and
// RestoreCheckSettings lifts them again. The overlay lives outside the registry and is shared by
// the whole process, so it has to be cleared between tests. The conversion tests add an entry for
// the older program, then follow flat values under xmlchk into the keys of the 02 family.
const QString kMeet03 = QStringLiteral("xmlchk\\MEET03");

class CheckSettingsTest : public XmlccTest
{
protected:
    void TearDown() override
    {
        // Some tests apply an overlay and do not restore it. Left in place, its values would hide
        // what the next test stores under the same key.
        ClearOverlay();
        XmlccTest::TearDown();
    }
};

TEST_F(CheckSettingsTest, ValuesReadAsNumbersByTheLeadingNumberRoundedHalfToEven)
{
    const struct
    {
        // The missing case has to stay first: the loop does not delete the value between rows, so
        // later in the table it would read the text of the row before.
        const char *stored; // nullptr: missing
        std::int32_t expected;
    } cases[] = {{nullptr, 1}, {"", 0}, {"1", 1}, {"2.5", 2}, {"3.5", 4}, {"12abc", 12}, {"abc", 0}, {" 7", 7}};
    // The default passed is 1, so the 0 for an empty or wordy text comes from reading it, not from
    // the default. Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    for (const auto &c : cases) {
        if (c.stored)
            StoreText(kMeet03, QStringLiteral("MESerialNo"), QString::fromLatin1(c.stored));
        EXPECT_EQ(GetCheckSettingLong(kMeet03, QStringLiteral("MESerialNo"), 1), c.expected)
            << (c.stored ? c.stored : "(missing)");
    }
    registry::WriteValue(HKEY_CURRENT_USER, kProductPath + kMeet03, QStringLiteral("MEMeetName"),
                         registry::Value::DWord(1));
    // A value stored as a number is accepted as well as text. The default is false, so true can
    // come only from the stored value.
    EXPECT_TRUE(GetCheckSwitch(kMeet03, QStringLiteral("MEMeetName"), false));
    // The flag starts as true so that the false below must have been set by the call. 99999999999
    // is beyond the 32-bit limit of 2147483647.
    bool ok = true;
    StoreText(kMeet03, QStringLiteral("MEMaker"), QStringLiteral("99999999999"));
    GetCheckSettingLong(kMeet03, QStringLiteral("MEMaker"), 1, &ok);
    EXPECT_FALSE(ok);
}

TEST_F(CheckSettingsTest, MissingReadsTheDefaultAndEmptyReadsEmpty)
{
    const QString key = QStringLiteral("xmlchk\\DRAWINGS03");
    EXPECT_EQ(GetCheckSetting(key, QStringLiteral("DRFileTypeDefault"), QStringLiteral("P21")).toString(),
              QStringLiteral("P21"));
    StoreText(key, QStringLiteral("DRFileTypeDefault"), QString());
    // An empty text is a real setting, meaning an empty list of file types, so it has to come back
    // as a valid QVariant. Falling back to P21 here would undo the user's choice.
    const QVariant empty = GetCheckSetting(key, QStringLiteral("DRFileTypeDefault"), QStringLiteral("P21"));
    EXPECT_TRUE(empty.isValid());
    EXPECT_EQ(empty.toString(), QString());
}

TEST_F(CheckSettingsTest, SaveCreatesTheKeyAndWritesText)
{
    SaveCheckSetting(kMeet03, QStringLiteral("MEReserve"), 1);
    const auto stored = StoredValue(kMeet03, QStringLiteral("MEReserve"));
    // The checks below read through the optional, so the test has to stop here if nothing was
    // stored.
    ASSERT_TRUE(stored.has_value());
    EXPECT_TRUE(stored->isText());
    EXPECT_EQ(stored->text, QStringLiteral("1"));
}

// The code where a family begins depends on the document: code 3 still belongs to 02 for the
// drawings, while code 6 is 03 for the index. Photo has no key of its own and uses the parent key
// xmlchk.
TEST_F(CheckSettingsTest, EachDocumentKeepsItsValuesInTheKeyOfItsFamily)
{
    const struct
    {
        CheckDocument document;
        std::int32_t code;
        const char *key;
    } cases[] = {
        {CheckDocument::IndexC, 1, "xmlchk\\INDEX_C02"},   {CheckDocument::IndexC, 2, "xmlchk\\INDEX_C02"},
        {CheckDocument::IndexC, 6, "xmlchk\\INDEX_C03"},   {CheckDocument::IndexC, 7, "xmlchk\\INDEX_C03"},
        {CheckDocument::IndexC, 10, "xmlchk\\INDEX_C03"},  {CheckDocument::IndexC, 11, "xmlchk\\INDEX_C03"},
        {CheckDocument::Meet, 2, "xmlchk\\MEET02"},        {CheckDocument::Facility, 11, "xmlchk\\FACILITY03"},
        {CheckDocument::DrawingS, 3, "xmlchk\\DRAWINGS02"}, {CheckDocument::DrawingS, 5, "xmlchk\\DRAWINGS03"},
        {CheckDocument::DrawingF, 1, "xmlchk\\DRAWINGF02"}, {CheckDocument::DrawingF, 8, "xmlchk\\DRAWINGF03"},
        // Codes the system never assigns follow the checker the driver makes for them (03).
        {CheckDocument::IndexC, 0, "xmlchk\\INDEX_C03"},   {CheckDocument::DrawingS, 4, "xmlchk\\DRAWINGS03"},
        {CheckDocument::Photo, 5, "xmlchk"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CheckSettingsKey(c.document, c.code), QString::fromLatin1(c.key)) << c.key << " " << c.code;
}

TEST_F(CheckSettingsTest, GuidelineListsHoldEveryNameOfEachFamily)
{
    const struct
    {
        CheckDocument document;
        // A list can be one longer than what the window saves: Meet has 23 and 27 names here,
        // while its window writes 22 and 26. The extra name is the rule value that a run sets
        // under the key itself.
        std::size_t family02, family03;
    } cases[] = {
        {CheckDocument::IndexC, 30, 35}, {CheckDocument::DrawingS, 35, 27}, {CheckDocument::Meet, 23, 27},
        {CheckDocument::Plan, 12, 13},   {CheckDocument::DrawingF, 33, 25}, {CheckDocument::Photo, 29, 29},
        {CheckDocument::Othrs, 14, 15},  {CheckDocument::Facility, 12, 13},
    };
    for (const auto &c : cases) {
        // Both codes chosen here lie in the 02 family of their document, and code 6 lies in 03 for
        // the documents that have families. Photo gives 29 names either way.
        const std::int32_t code02 = c.document == CheckDocument::DrawingS || c.document == CheckDocument::DrawingF ? 2 : 1;
        EXPECT_EQ(GuidelineValuesFor(c.document, code02).size(), c.family02) << int(c.document);
        EXPECT_EQ(GuidelineValuesFor(c.document, 6).size(), c.family03) << int(c.document);
    }
}

TEST_F(CheckSettingsTest, GuidelineOverlayStandsInDuringARunAndLeavesTheStoredValuesAlone)
{
    // The seeds are the opposite of the guideline values, or empty, so a change in what is read
    // must come from the overlay. MEMaker is left unseeded to show that a run does not create
    // values.
    StoreText(kMeet03, QStringLiteral("MESerialNo"), QStringLiteral("0"));
    StoreText(kMeet03, QStringLiteral("MEFileCharacterCheck"), QStringLiteral("1"));
    StoreText(kMeet03, QStringLiteral("MEMeetName"), QString());

    ApplyStandardCheckSettings(CheckDocument::Meet, 6);
    // The default passed is the opposite of the expected value here and in the next two checks, so
    // falling through to the default would fail.
    EXPECT_EQ(GetCheckSettingLong(kMeet03, QStringLiteral("MESerialNo"), 0), 1);
    EXPECT_EQ(GetCheckSettingLong(kMeet03, QStringLiteral("MEFileCharacterCheck"), 1), 0);
    EXPECT_EQ(GetCheckSettingLong(kMeet03, QStringLiteral("MEMeetName"), 0), 1);
    EXPECT_EQ(StoredValue(kMeet03, QStringLiteral("MESerialNo"))->text, QStringLiteral("0"));
    EXPECT_FALSE(StoredValue(kMeet03, QStringLiteral("MEMaker")).has_value());
    // The other family's key is not touched.
    EXPECT_EQ(GetCheckSettingLong(QStringLiteral("xmlchk\\MEET02"), QStringLiteral("MESerialNo"), 7), 7);

    // Restoring takes the same document and code as the apply, since together they name the key to
    // lift.
    RestoreCheckSettings(CheckDocument::Meet, 6);
    EXPECT_EQ(GetCheckSettingLong(kMeet03, QStringLiteral("MESerialNo"), 1), 0);
    EXPECT_EQ(GetCheckSettingLong(kMeet03, QStringLiteral("MEFileCharacterCheck"), 0), 1);
    // The user's empty text is back as empty, not replaced by the default of 1.
    EXPECT_EQ(GetCheckSetting(kMeet03, QStringLiteral("MEMeetName"), 1).toString(), QString());
    EXPECT_FALSE(StoredValue(kMeet03, QStringLiteral("MEMaker")).has_value());
    EXPECT_FALSE(HasOverlayValue(kMeet03, QStringLiteral("MEMaker")));
}

TEST_F(CheckSettingsTest, GuidelineValuesDifferByFamilyAndLeaveUnlistedValuesAlone)
{
    StoreText(QStringLiteral("xmlchk\\DRAWINGS02"), QStringLiteral("DRFileTypeDefault"), QStringLiteral("SFC"));
    // Four overlays can stand at once because they lie on different keys. The two for IndexC
    // differ by family, which is why the same name reads 1 under one key and 3 under the other
    // below.
    ApplyStandardCheckSettings(CheckDocument::IndexC, 2);
    ApplyStandardCheckSettings(CheckDocument::IndexC, 7);
    ApplyStandardCheckSettings(CheckDocument::Photo, 3);
    ApplyStandardCheckSettings(CheckDocument::DrawingS, 3);
    EXPECT_EQ(GetCheckSettingLong(QStringLiteral("xmlchk\\INDEX_C02"), QStringLiteral("ICKojiNumberType"), 0), 1);
    EXPECT_EQ(GetCheckSettingLong(QStringLiteral("xmlchk\\INDEX_C03"), QStringLiteral("ICKojiNumberType"), 0), 3);
    EXPECT_EQ(GetCheckSettingLong(QStringLiteral("xmlchk"), QStringLiteral("PHPhotoPixelsData"), 0), 80);
    EXPECT_EQ(GetCheckSettingLong(QStringLiteral("xmlchk"), QStringLiteral("PHKojiNumberType"), 0), 3);
    EXPECT_EQ(GetCheckSettingLong(QStringLiteral("xmlchk\\DRAWINGS02"), QStringLiteral("DRSpecCharacterCheck"), 1), 0);
    // DRFileTypeDefault is not in the guideline list, so the stored SFC shows through although the
    // overlay covers other names of this key.
    EXPECT_EQ(GetCheckSetting(QStringLiteral("xmlchk\\DRAWINGS02"), QStringLiteral("DRFileTypeDefault"), QString())
                  .toString(),
              QStringLiteral("SFC"));
}

// A switch is on for a leading number other than 0. Unlike the 32-bit read, a number too large for
// that range still counts as on here.
TEST_F(CheckSettingsTest, RunSwitchesReadTheirLeadingNumber)
{
    const struct
    {
        QVariant value;
        bool on;
    } cases[] = {{QStringLiteral("0"), false}, {QStringLiteral("abc"), false}, {QStringLiteral(""), false},
                 {QStringLiteral("1"), true},  {QStringLiteral("2"), true},     {QStringLiteral("99999999999"), true},
                 {1, true}};
    for (const auto &c : cases)
        EXPECT_EQ(ReadCheckFlag(c.value), c.on) << c.value.toString().toStdString();

    // The checkers read their guideline switch as a Boolean instead.
    const struct
    {
        QVariant value;
        bool on;
    } booleans[] = {{QStringLiteral("0"), false}, {QStringLiteral("abc"), false}, {QStringLiteral(""), false},
                    {QStringLiteral("1"), true},  {QStringLiteral("-1"), true},   {QStringLiteral("True"), true},
                    {QStringLiteral("False"), false}, {1, true}};
    // This reading also takes the words True and False, and -1 counts as on because it is not
    // zero.
    for (const auto &c : booleans)
        EXPECT_EQ(ReadCheckBoolean(c.value), c.on) << c.value.toString().toStdString();
}

// Adds the one condition that conversion depends on, an installed older program, and inherits the
// clearing of the overlay. Tests that want the program absent simply do not call
// InstallOlderProgram.
class ConvertCheckSettingsTest : public CheckSettingsTest
{
protected:
    const QString appPaths = QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\DTMAIN1.EXE");

    void InstallOlderProgram()
    {
        const QString dir = NewScratchFolder(QStringLiteral("dt1"));
        // The program is looked for on disk, so the folder needs a file of this name; the registry
        // entry alone is not enough, as the last test shows.
        WriteFile(dir + QStringLiteral("/DTMAIN1.EXE"), "MZ");
        // The entry goes under the local machine root, where Windows keeps App Paths, and not
        // under the user's settings. Its path ends in two backslashes, so the lookup has to cope
        // with trailing separators.
        registry::detail::SeedValue(HKEY_LOCAL_MACHINE, appPaths, QStringLiteral("Path"),
                                    registry::Value::Text(dir + QStringLiteral("\\\\")));
    }
};

TEST_F(ConvertCheckSettingsTest, OlderFlatValuesMoveToTheFamily02KeysOnce)
{
    InstallOlderProgram();
    StoreText(QStringLiteral("xmlchk"), QStringLiteral("ICContensCheck"), QStringLiteral("0"));
    // The older flat names carried the drawing set in their prefix. After the move the key tells
    // the sets apart, so DSZumenName becomes DRZumenName under DRAWINGS02, and the DF name goes to
    // DRAWINGF02.
    StoreText(QStringLiteral("xmlchk"), QStringLiteral("DSZumenName"), QStringLiteral("0"));
    StoreText(QStringLiteral("xmlchk"), QStringLiteral("DFContensCheck"), QStringLiteral("0"));
    StoreText(QStringLiteral("xmlchk"), QStringLiteral("FCContentsCheck"), QStringLiteral("0"));
    StoreText(QStringLiteral("xmlchk"), QStringLiteral("MESerialNo"), QString());
    // The older MESerialNo is empty while the new key already holds 1; the conversion must leave
    // that 1 standing.
    StoreText(QStringLiteral("xmlchk\\MEET02"), QStringLiteral("MESerialNo"), QStringLiteral("1"));
    EXPECT_FALSE(GetOldMainProgramPath().isEmpty());

    ConvertCheckSettingsOnce();
    EXPECT_EQ(StoredValue(QStringLiteral("xmlchk\\INDEX_C02"), QStringLiteral("ICContentsCheck"))->text, QStringLiteral("0"));
    EXPECT_EQ(StoredValue(QStringLiteral("xmlchk\\DRAWINGS02"), QStringLiteral("DRZumenName"))->text, QStringLiteral("0"));
    EXPECT_EQ(StoredValue(QStringLiteral("xmlchk\\DRAWINGF02"), QStringLiteral("DRContentsCheck"))->text, QStringLiteral("0"));
    EXPECT_EQ(StoredValue(QStringLiteral("xmlchk\\FACILITY02"), QStringLiteral("FCContentsCheck"))->text, QStringLiteral("0"));
    EXPECT_EQ(StoredValue(QStringLiteral("xmlchk\\MEET02"), QStringLiteral("MESerialNo"))->text, QStringLiteral("1"));
    // Values are copied, not moved: the older one is still in place afterwards.
    EXPECT_EQ(StoredValue(QStringLiteral("xmlchk"), QStringLiteral("ICContensCheck"))->text, QStringLiteral("0"));
    EXPECT_EQ(StoredValue(QStringLiteral("xmlchk"), QStringLiteral("Convert_H1606"))->text, QStringLiteral("1"));

    // Once done, a later change of an older value is not carried over.
    StoreText(QStringLiteral("xmlchk"), QStringLiteral("ICKojiName"), QStringLiteral("0"));
    // The Convert_H1606 mark makes this second call do nothing, so settings made since the first
    // conversion cannot be overwritten by older ones.
    ConvertCheckSettingsOnce();
    EXPECT_FALSE(StoredValue(QStringLiteral("xmlchk\\INDEX_C02"), QStringLiteral("ICKojiName")).has_value());
}

TEST_F(ConvertCheckSettingsTest, WithoutTheOlderProgramNothingIsConvertedNorFlagged)
{
    StoreText(QStringLiteral("xmlchk"), QStringLiteral("ICContensCheck"), QStringLiteral("0"));
    // With no App Paths entry seeded, the call must also leave the mark unset; setting it would
    // use up the one conversion before there was anything to convert from.
    ConvertCheckSettingsOnce();
    EXPECT_FALSE(StoredValue(QStringLiteral("xmlchk\\INDEX_C02"), QStringLiteral("ICContentsCheck")).has_value());
    EXPECT_FALSE(StoredValue(QStringLiteral("xmlchk"), QStringLiteral("Convert_H1606")).has_value());
    // An entry whose folder lacks the program counts as none.
    registry::detail::SeedValue(HKEY_LOCAL_MACHINE, appPaths, QStringLiteral("Path"),
                                registry::Value::Text(NewScratchFolder(QStringLiteral("empty"))));
    EXPECT_TRUE(GetOldMainProgramPath().isEmpty());
}

} // namespace
} // namespace dt::test
