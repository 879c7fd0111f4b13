// The item table of the civil information forms: what reaches the text converter for an item (type,
// byte limit, the kilometre width, automatic conversion off), where the cursor goes for an item, and
// the two edit modes.
#include "info/construction/record/KojiFieldItems.h"

#include "common/mdlStringConv.h"
#include "support/StubStringConverter.h"

#include <gtest/gtest.h>

using namespace dt;

namespace DT_FILE_LOCAL {

// One request as it reached the converter: the type and byte limit chosen for an item.
struct Call
{
    ConvertTypeOption type;
    int bytes;
};

class RecordingConverter : public test::StubStringConverter
{
public:
    // The list is static because the converter is created by the maker and the tests hold no
    // pointer to it. It therefore outlives each instance and has to be cleared before a case
    // counts its calls.
    static inline std::vector<Call> calls;
    int ConvertString(QString &NewText, const QString &SrcText, ConvertTypeOption ConvertType, int MaxLength,
                      ConvertStringFlags) override
    {
        calls.push_back({ConvertType, MaxLength});
        // The angle brackets mark text that went through the converter, so "t" comes back as "<t>"
        // and an unconverted item can be told from a converted one.
        NewText = QLatin1Char('<') + SrcText + QLatin1Char('>');
        return 0;
    }
};

class KojiFieldItemsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RecordingConverter::calls.clear();
        // The maker is registered before OpenStringConverter, so that the converter opened is the
        // recording one.
        SetStringConverterMaker([] { return std::make_unique<RecordingConverter>(); });
        // The lambda keeps a pointer to this fixture and reads autoConvert at each query, which
        // lets a test switch it halfway. TearDown must unregister it before the fixture is
        // destroyed.
        SetAutoConvertTest([this] { return autoConvert; });
        OpenStringConverter();
    }
    void TearDown() override
    {
        // The converter is closed first, then both hooks are emptied so that nothing of this test
        // carries over into the next.
        CloseStringConverter();
        SetStringConverterMaker({});
        SetAutoConvertTest({});
    }
    bool autoConvert = true;
};

TEST_F(KojiFieldItemsTest, EachItemIsConvertedWithItsTypeAndLimit)
{
    const struct
    {
        KojiForm form;
        int item;
        // The width is passed in by the caller and can become the limit itself: item 37 of C2 is
        // given 2 here and must be converted with a limit of 2 bytes.
        int markerWidth;
        int type; // -1: unchanged, no call
        // The value is not compared in rows whose type is -1.
        int bytes;
    } cases[] = {
        {KojiForm::C3, 17, 3, 1, 4},     {KojiForm::C3, 19, 3, 6, 254},   {KojiForm::C3, 25, 3, 1, 5},
        {KojiForm::C3, 42, 3, 1, 3},     {KojiForm::C3, 66, 3, 6, 60},    {KojiForm::C3, 67, 3, 3, 8},
        {KojiForm::C3, 70, 3, 6, 254},   {KojiForm::C3, 50, 3, -1, 0},    {KojiForm::C3, 31, 3, -1, 0},
        {KojiForm::C3, -1, 3, -1, 0},    {KojiForm::C3, 71, 3, -1, 0},    {KojiForm::C2, 22, 3, 6, 128},
        {KojiForm::C2, 28, 3, 3, 5},     {KojiForm::C2, 37, 2, 3, 2},     {KojiForm::C2, 60, 3, 6, 32},
        {KojiForm::C2, 44, 3, -1, 0},    {KojiForm::C2, 65, 3, -1, 0},
    };
    for (const auto &c : cases) {
        // Clearing for each row makes the count of one below mean this row's call alone.
        RecordingConverter::calls.clear();
        const QString out = ConvertKojiField(c.form, QStringLiteral("t"), c.item, c.markerWidth);
        const std::string where = (c.form == KojiForm::C3 ? "C3 item " : "C2 item ") + std::to_string(c.item);
        // Numbers outside the table, such as -1 and 71, and items inside the range without
        // conversion, such as 31 and 50, must hand the text back as it came and leave the
        // converter alone.
        if (c.type < 0) {
            EXPECT_EQ(out, "t") << where;
            EXPECT_TRUE(RecordingConverter::calls.empty()) << where;
            continue;
        }
        EXPECT_EQ(out, "<t>") << where;
        // The assertion stops the test before calls[0] would be read from an empty list.
        ASSERT_EQ(RecordingConverter::calls.size(), 1u) << where;
        EXPECT_EQ(int(RecordingConverter::calls[0].type), c.type) << where;
        EXPECT_EQ(RecordingConverter::calls[0].bytes, c.bytes) << where;
    }
    // The building-works form converts by its own field numbers, not by its items.
    const struct
    {
        int field;
        int type;
        int bytes;
    } building[] = {{1, 3, 127}, {2, 20, 254}, {11, 3, 8}, {14, 20, 60}, {16, 3, 127}, {23, 17, 10}, {24, 17, 11},
                    {29, 17, 11}, {5, -1, 0}, {6, -1, 0}, {10, -1, 0}, {19, -1, 0}, {30, -1, 0}, {31, -1, 0}};
    for (const auto &c : building) {
        RecordingConverter::calls.clear();
        // Field 14, for example, must reach the converter as type 20 with 60 bytes, while field 31
        // returns "t" without a call.
        const QString out = ConvertKojiFieldB1(QStringLiteral("t"), c.field);
        if (c.type < 0) {
            EXPECT_EQ(out, "t") << "B1 field " << c.field;
            EXPECT_TRUE(RecordingConverter::calls.empty()) << "B1 field " << c.field;
            continue;
        }
        ASSERT_EQ(RecordingConverter::calls.size(), 1u) << "B1 field " << c.field;
        EXPECT_EQ(int(RecordingConverter::calls[0].type), c.type) << "B1 field " << c.field;
        EXPECT_EQ(RecordingConverter::calls[0].bytes, c.bytes) << "B1 field " << c.field;
    }
    RecordingConverter::calls.clear();
    // Item 31 is a real item of this form, with a page and a control in the focus test below, yet
    // the shared function must not convert it. Callers with this form have to use
    // ConvertKojiFieldB1 and a field number.
    EXPECT_EQ(ConvertKojiField(KojiForm::B1, QStringLiteral("t"), 31), "t") << "an item number converts nothing";
    EXPECT_TRUE(RecordingConverter::calls.empty());

    // Automatic conversion off: the original-string type with the item's limit.
    autoConvert = false;
    RecordingConverter::calls.clear();
    // Item 19 was converted as type 6 with 254 bytes above. With automatic conversion off the text
    // still goes through the converter; the type changes and the limit stays.
    ConvertKojiFieldC3(QStringLiteral("t"), 19);
    ASSERT_EQ(RecordingConverter::calls.size(), 1u);
    EXPECT_EQ(RecordingConverter::calls[0].type, ConvertTypeOption::OriginalString);
    EXPECT_EQ(RecordingConverter::calls[0].bytes, 254);
}

TEST_F(KojiFieldItemsTest, AnItemFindsItsPageAndControl)
{
    const struct
    {
        KojiForm form;
        int item;
        // Pages count from 1, and 0 stands for an item that has no place on the form; its control
        // names are then empty as well.
        int tab;
        const char *control;
        // A second control is named just for the order code items, 67 of C3 and 40 of B1; the
        // other rows expect an empty string.
        const char *alt;
    } cases[] = {
        {KojiForm::C3, 19, 1, "txtKojiName", ""},     {KojiForm::C3, 50, 3, "txtPlaceDWDo", ""},
        {KojiForm::C3, 62, 3, "txtPlaceDSDo", ""},    {KojiForm::C3, 35, 4, "vfaLRCode", ""},
        {KojiForm::C3, 67, 5, "txtOrderCodeKKC", "txtOrderCodeNN"},
        {KojiForm::C3, 70, 6, "txtKojiReserve", ""},  {KojiForm::C2, 23, 1, "txtKojiName", ""},
        {KojiForm::C2, 64, 5, "txtKojiReserve", ""},  {KojiForm::C3, 0, 0, "", ""},
        {KojiForm::C3, 31, 0, "", ""},                {KojiForm::C2, 65, 0, "", ""},
        {KojiForm::B1, 31, 1, "txtKojiName", ""},     {KojiForm::B1, 36, 2, "txtContractPrice", ""},
        {KojiForm::B1, 40, 3, "txtOrderCodeKKC", "txtOrderCodeNN"},
        {KojiForm::B1, 52, 4, "txtBuildingLon", ""},  {KojiForm::B1, 53, 5, "txtKojiReserve", ""},
        {KojiForm::B1, 0, 0, "", ""},                 {KojiForm::B1, 29, 0, "", ""},
        {KojiForm::B1, 54, 0, "", ""},
    };
    for (const auto &c : cases) {
        const KojiFocusTarget t = FindKojiFocus(c.form, c.item);
        EXPECT_EQ(t.tab, c.tab) << c.item;
        EXPECT_EQ(t.control, QLatin1String(c.control)) << c.item;
        EXPECT_EQ(t.altControl, QLatin1String(c.alt)) << c.item;
        // Validity must agree with the page number, so a caller can test isValid() before moving
        // the cursor.
        EXPECT_EQ(t.isValid(), c.tab > 0) << c.item;
    }
    // Every item of the civil 03 form from 17 to 70 but 31, 36, 41 and 46 is on a page of the form.
    for (int item = 17; item <= 70; ++item) {
        const bool listed = item != 31 && item != 36 && item != 41 && item != 46;
        EXPECT_EQ(FindKojiFocus(KojiForm::C3, item).isValid(), listed) << item;
        // The form's last page is 6, where item 70 lies. The bound is checked for the four
        // unlisted items too.
        EXPECT_LE(FindKojiFocus(KojiForm::C3, item).tab, 6) << item;
    }
}

// The modes are tested on separate objects because a mode leaves traces behind after it is turned
// off.
TEST(KojiEditModes, EachModeLocksItsControlsAndTurningItOffGivesBackOnlyTheColours)
{
    KojiEditModes none;
    EXPECT_TRUE(none.FieldsEnabled());
    EXPECT_TRUE(none.RectButtonsEnabled());
    EXPECT_TRUE(none.OkEnabled());
    EXPECT_FALSE(none.LockedColours());
    EXPECT_FALSE(none.TakePortalNotice());

    KojiEditModes readOnly;
    readOnly.setReadOnly(true);
    EXPECT_FALSE(readOnly.FieldsEnabled());
    // Read only locks the fields and OK but leaves the rectangle buttons usable; the portal mode
    // below does the reverse for the buttons and OK.
    EXPECT_TRUE(readOnly.RectButtonsEnabled());
    EXPECT_FALSE(readOnly.OkEnabled());
    EXPECT_FALSE(readOnly.TakePortalNotice());
    readOnly.setReadOnly(false);
    // Turning the mode off does not restore the starting state: the colours are no longer locked,
    // but the fields and OK stay disabled. Code that needs them enabled again cannot rely on
    // setReadOnly(false).
    EXPECT_FALSE(readOnly.LockedColours());
    EXPECT_FALSE(readOnly.FieldsEnabled());
    EXPECT_FALSE(readOnly.OkEnabled());

    KojiEditModes portal;
    portal.setIsPortal(true);
    EXPECT_FALSE(portal.FieldsEnabled());
    EXPECT_FALSE(portal.RectButtonsEnabled());
    EXPECT_TRUE(portal.OkEnabled());
    EXPECT_TRUE(portal.LockedColours());
    // Taking the notice uses it up: the first call answers true and the second false, so the
    // message appears once. The order of these two lines matters, and an extra call before them
    // would break the test.
    EXPECT_TRUE(portal.TakePortalNotice());
    EXPECT_FALSE(portal.TakePortalNotice());
    EXPECT_EQ(KojiPortalNoticeText(),
              "システム連携中は工事情報を編集できません。\r\n工事情報の編集は Lumenark の呼び出し元でおこなってください。");

    // A record read only in part keeps OK locked whatever the modes.
    KojiEditModes partial;
    partial.setLoadComplete(false);
    // An incomplete load blocks OK alone; the fields remain editable.
    EXPECT_FALSE(partial.OkEnabled());
    EXPECT_TRUE(partial.FieldsEnabled());
}

} // namespace
