// The rules both design-work windows stand on: what reaches the text converter for a field of either
// version, where SetFocusPos puts the cursor, the help wording by family, the boundary values as
// shown, stored (refused when they do not fit, never cut) and checked before a save, and the model
// over a design-work data file made from the shipped template: load and save of both versions, the
// address, code and route lists, and a refused save that leaves the file as it was.
#include "info/construction/record/KojiRecordFixture.h"

#include "common/mdlStringConv.h"
#include "info/design/gyomuform/GyomuInfoModel.h"
#include "info/design/record/mdlGyomuDB.h"
#include "support/StubStringConverter.h"

using namespace dt;
using namespace dt::test;

namespace DT_FILE_LOCAL {

struct Call
{
    ConvertTypeOption type;
    int bytes;
};

// Echoes the source text and reports 0, so a text comes back unchanged whatever type was asked
// for. The tests judge the request, not a converted result.
class RecordingConverter : public StubStringConverter
{
public:
    // Static because the maker gives the converter away and the tests keep no pointer to it. The
    // list outlives the converter, so it has to be cleared before a count is taken.
    static inline std::vector<Call> calls;
    int ConvertString(QString &NewText, const QString &SrcText, ConvertTypeOption ConvertType, int MaxLength,
                      ConvertStringFlags) override
    {
        calls.push_back({ConvertType, MaxLength});
        NewText = SrcText;
        return 0;
    }
};

class GyomuFormRulesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The maker and the auto-convert test go in before OpenStringConverter, so that the
        // recording converter is the one opened.
        RecordingConverter::calls.clear();
        SetStringConverterMaker([] { return std::make_unique<RecordingConverter>(); });
        SetAutoConvertTest([] { return true; });
        OpenStringConverter();
    }
    void TearDown() override
    {
        CloseStringConverter();
        SetStringConverterMaker({});
        SetAutoConvertTest({});
    }
};

constexpr auto V2 = GyomuVersion::V2;
constexpr auto V3 = GyomuVersion::V3;

TEST_F(GyomuFormRulesTest, EachFieldIsConvertedWithItsTypeAndLimit)
{
    const struct
    {
        GyomuVersion version;
        int field;
        ConvertTypeOption type;
        int bytes;
    } cases[] = {
        {V3, 11, ConvertTypeOption::AlphabetNumber, 11},         {V3, 14, ConvertTypeOption::NumberOnly, 5},
        {V3, 24, ConvertTypeOption::NumberOnly, 2},              {V3, 36, ConvertTypeOption::NumberOnly, 4},
        {V3, 37, ConvertTypeOption::NumberOnly, 2},              {V3, 61, ConvertTypeOption::WideCharAlphabetNumber, 20},
        {V3, 62, ConvertTypeOption::WideCharAlphabetNumber, 600}, {V2, 16, ConvertTypeOption::WideCharWideAlphabetNumber, 90},
        {V2, 20, ConvertTypeOption::WideCharWideAlphabetNumber, 40}, {V2, 31, ConvertTypeOption::AlphabetNumber, 3},
        {V2, 55, ConvertTypeOption::NumberOnly, 7},              {V2, 58, ConvertTypeOption::WideCharAlphabetNumber, 254},
    };
    for (const auto &c : cases) {
        RecordingConverter::calls.clear();
        ConvertFieldText(c.version, QStringLiteral("x"), c.field);
        ASSERT_EQ(RecordingConverter::calls.size(), 1u) << c.field;
        EXPECT_EQ(RecordingConverter::calls[0].type, c.type) << c.field;
        EXPECT_EQ(RecordingConverter::calls[0].bytes, c.bytes) << c.field;
    }
    // No conversion: the version, the dates, a whole boundary row, a number the window lacks.
    RecordingConverter::calls.clear();
    // The text mixes a half-width digit with a full-width letter. As the recorder echoes its
    // input, equal text alone would not show that conversion was skipped; the empty call list
    // after the loop does.
    for (const auto &[version, field] : {std::pair{V3, 10}, {V3, 16}, {V3, 39}, {V3, 19}, {V2, 34}, {V2, 21}, {V2, 63}})
        EXPECT_EQ(ConvertFieldText(version, QStringLiteral("1ａ"), field), QStringLiteral("1ａ")) << field;
    EXPECT_TRUE(RecordingConverter::calls.empty());
}

// Page 0 with an empty control name means there is nowhere to put the cursor. A number has to be
// read with its version: field 19 is passed over in version 3 but is vfaGyomuRosen on page 2 in
// version 2, and txtPlaceDWDo is field 39 on page 2 in version 3 but field 34 on page 3 in version
// 2.
TEST_F(GyomuFormRulesTest, SetFocusPosFindsThePageAndControlOrPassesOver)
{
    const struct
    {
        GyomuVersion version;
        int field;
        int tab;
        const char *control;
    } cases[] = {
        {V3, 10, 1, "cboTecrisVer"},     {V3, 15, 1, "vfaGyomuAddress"}, {V3, 18, 2, "cboLand"},
        {V3, 27, 3, "vfaPlaceSokuten"},  {V3, 39, 2, "txtPlaceDWDo"},    {V3, 51, 2, "txtPlaceDSDo"},
        {V3, 53, 4, "txtOrderCodeKKD"},  {V3, 63, 6, "txtGyomuReserve"}, {V3, 19, 0, ""},
        {V3, 25, 0, ""},                 {V3, 30, 0, ""},                {V3, 35, 0, ""},
        {V3, 55, 0, ""},                 {V3, 56, 0, ""},                {V2, 34, 3, "txtPlaceDWDo"},
        {V2, 21, 2, "dtpGyomuBegin"},    {V2, 19, 2, "vfaGyomuRosen"},   {V2, 58, 6, "txtGyomuReserve"},
        {V2, 50, 0, ""},                 {V2, 32, 0, ""},                {V2, 35, 0, ""},
    };
    for (const auto &c : cases) {
        const GyomuFocusTarget t = FindGyomuFocus(c.version, c.field);
        EXPECT_EQ(t.tab, c.tab) << c.field;
        EXPECT_EQ(t.control, QLatin1String(c.control)) << c.field;
    }
    EXPECT_EQ(FindGyomuFocus(V3, 53).altControl, QStringLiteral("txtOrderCodeNN"));
}

// The second argument is the RuleType, the third the help item. In version 3, RuleTypes 4 and 10
// give TECRIS and AGRIS wording for item 1, while 0 has no help. An item without a text gives an
// empty string, not an error.
TEST_F(GyomuFormRulesTest, HelpLinesSpeakTheFamilysWording)
{
    EXPECT_TRUE(GyomuFieldHelp(V3, 4, 1).contains(QStringLiteral("TECRIS")));
    EXPECT_TRUE(GyomuFieldHelp(V3, 10, 1).contains(QStringLiteral("AGRIS")));
    EXPECT_EQ(GyomuFieldHelp(V3, 5, 4), GyomuFieldHelp(V3, 11, 4)); // the same text in both families
    EXPECT_EQ(GyomuFieldHelp(V3, 4, 2),
              QStringLiteral("TECRISセンターが発行する受領書に記載されている番号を記入します。\nTECRIS登録番号がない業務は、「0」を記入します。"));
    EXPECT_TRUE(GyomuFieldHelp(V3, 4, 12).contains(QStringLiteral("最東端の外側境界の東経(度)")));
    EXPECT_TRUE(GyomuFieldHelp(V3, 4, 40).startsWith(QStringLiteral("業務内容等に関する予備欄")));
    // Another RuleType leaves the line alone; version 2 speaks whatever its RuleType.
    EXPECT_FALSE(HasGyomuFieldHelp(V3, 0));
    EXPECT_TRUE(GyomuFieldHelp(V3, 0, 1).isEmpty());
    EXPECT_EQ(GyomuFieldHelp(V2, 0, 36), QStringLiteral("業務分野コードをTECRISコード表より選択し記入します。\n（ 1つ以上 3つ以内）"));
    EXPECT_TRUE(GyomuFieldHelp(V2, 0, 40).isEmpty());
    EXPECT_TRUE(GyomuFieldHelp(V3, 4, 41).isEmpty());
}

// The stored value is degrees, minutes and seconds joined without separators, with missing minutes
// and seconds written as 00. Version 3 pads the digits to three and puts the sign in front, so
// -13, 5, 30 becomes -0130530. Version 2 counts the sign within three characters, so -5, 1, 2
// becomes -050102. Four digits of degrees are refused except in the version 3 value 9999, 99, 99.
TEST_F(GyomuFormRulesTest, BoundaryValuesArePaddedAndRefusedWhenTheyDoNotFit)
{
    const struct
    {
        GyomuVersion version;
        CoordinateParts parts;
        const char *stored; // nullptr: refused
    } cases[] = {
        {V3, {"135", "4", ""}, "1350400"},
        {V3, {"-13", "5", "30"}, "-0130530"},
        {V3, {"9999", "99", "99"}, "99999999"},
        {V3, {"", "", ""}, ""},
        {V3, {"5", "", ""}, "0050000"},
        {V3, {"1234", "5", "6"}, nullptr}, // was cut to 234
        {V3, {"9999", "12", "00"}, nullptr},
        {V3, {"12", "345", "6"}, nullptr},
        {V2, {"135", "4", ""}, "1350400"},
        {V2, {"-5", "1", "2"}, "-050102"}, // was "0-5"
        {V2, {"-12", "0", "0"}, "-120000"},
        {V2, {"9999", "99", "99"}, nullptr}, // no no-area value in version 2
    };
    // Two kinds of nothing are kept apart: three empty boxes give a present but empty string,
    // which may be stored, while a value that does not fit gives no string at all.
    for (const auto &c : cases) {
        const std::optional<QString> stored = GyomuBoundaryStored(c.version, c.parts);
        if (!c.stored) {
            EXPECT_FALSE(stored.has_value()) << c.parts.degrees.toStdString();
            continue;
        }
        ASSERT_TRUE(stored.has_value()) << c.parts.degrees.toStdString();
        EXPECT_EQ(*stored, QLatin1String(c.stored));
    }
    // Shown again as typed: signed degrees and the no-area value in version 3, three characters in 2.
    EXPECT_EQ(GyomuBoundaryShown(V3, "-0130530"), (CoordinateParts{"-013", "05", "30"}));
    // Seven nines are also read as the no-area value, although storing it writes eight. A plain
    // split into three, two and two characters would have shown 999 degrees.
    EXPECT_EQ(GyomuBoundaryShown(V3, "9999999"), (CoordinateParts{"9999", "99", "99"}));
    EXPECT_EQ(GyomuBoundaryShown(V2, "-050102"), (CoordinateParts{"-05", "01", "02"}));
    // The single character left after the degrees is too short for minutes, so minutes and seconds
    // are shown empty instead of a lone 0.
    EXPECT_EQ(GyomuBoundaryShown(V2, "1350"), (CoordinateParts{"135", "", ""}));
    EXPECT_TRUE(BoundaryRefusedText(BoundaryBoxSide::East, {"1234", "05", "06"}).startsWith(QStringLiteral("東側経度「1234 度")));
}

// The lambda same takes the place of the text conversion, so the padding alone is compared. A
// value too long for its box, such as 1234, passes through whole and is left for the save to
// refuse, and an empty box stays empty instead of turning into 00.
TEST_F(GyomuFormRulesTest, LeavingABoundaryBoxPadsWithoutCutting)
{
    const auto same = [](const QString &t) { return t; };
    using P = BoundaryBoxPart;
    EXPECT_EQ(GyomuBoundaryLeaveText(V3, P::Degrees, "5", same), QStringLiteral("005"));
    EXPECT_EQ(GyomuBoundaryLeaveText(V3, P::Degrees, "-5", same), QStringLiteral("-005"));
    EXPECT_EQ(GyomuBoundaryLeaveText(V3, P::Degrees, "9999", same), QStringLiteral("9999"));
    EXPECT_EQ(GyomuBoundaryLeaveText(V3, P::Degrees, "1234", same), QStringLiteral("1234"));
    EXPECT_EQ(GyomuBoundaryLeaveText(V3, P::Minutes, "7", same), QStringLiteral("07"));
    EXPECT_EQ(GyomuBoundaryLeaveText(V2, P::Degrees, "7", same), QStringLiteral("007"));
    EXPECT_EQ(GyomuBoundaryLeaveText(V2, P::Degrees, "-5", same), QStringLiteral("-05"));
    EXPECT_EQ(GyomuBoundaryLeaveText(V2, P::Degrees, "-12", same), QStringLiteral("-12"));
    EXPECT_EQ(GyomuBoundaryLeaveText(V2, P::Seconds, "", same), QString());
}

// The boxes lie in threes per side, degrees first: west from 0, east from 3, north from 6. Boxes
// left empty add no line to the question.
TEST_F(GyomuFormRulesTest, RangeQuestionOfEachVersion)
{
    BoundaryTexts boxes;
    boxes[0] = "-12"; // west degrees
    boxes[1] = "61";
    boxes[3] = "181";
    boxes[6] = "9999";
    // One line per value out of range, in box order, then a blank line and the question. Here 61
    // is over 60 minutes, 181 over 180 degrees and 9999 over 90, and version 2 also objects to the
    // negative -12, which version 3 takes as signed degrees.
    const QString v2 = GyomuBoundaryRanges(V2, boxes);
    EXPECT_EQ(v2, QStringLiteral("・西経(度)が 0 度を下回っています。\r\n・西経(分)が 60 分を超えています。\r\n"
                                 "・東経(度)が 180 度を超えています。\r\n・北緯(度)が 90 度を超えています。\r\n"
                                 "\r\nこのまま保存してよろしいですか?\r\n"));
    const QString v3 = GyomuBoundaryRanges(V3, boxes);
    EXPECT_FALSE(v3.contains(QStringLiteral("下回って")));
    EXPECT_FALSE(v3.contains(QStringLiteral("北緯"))); // 9999 is the no-area value in version 3
    EXPECT_TRUE(v3.contains(QStringLiteral("・東経(度)が 180 度を超えています。")));
    EXPECT_TRUE(GyomuBoundaryRanges(V2, BoundaryTexts{}).isEmpty());
}

// ---- The model over a design-work data file ------------------------------------------------------

class GyomuInfoModelTest : public InfoTestBase
{
protected:
    // The test works on its own copy, so a save never touches the shipped template. QFile::copy
    // takes over the permissions too, so the copy is made writable in case the template is
    // read-only.
    void SetUp() override
    {
        InfoTestBase::SetUp();
        path = NewScratchFolder(QStringLiteral("gyomu")) + QStringLiteral("/design.dt");
        ASSERT_TRUE(QFile::copy(QStringLiteral(DT_APP_DIR) + QStringLiteral("/design.tpl"), path));
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        ws = dao::DBEngine::CreateWorkspace(QString(), QString(), QString());
        db = OpenGyomuFile(ws, path, feedback);
        ASSERT_TRUE(db);
    }
    void TearDown() override
    {
        db->Close();
        ws->Close();
        InfoTestBase::TearDown();
    }
    bool save(GyomuInfoModel &m) { return m.Save(ws, db, feedback, QStringLiteral("業務情報")); }
    QString path;
    dao::WorkspacePtr ws;
    dao::DatabasePtr db;
    RecordingFeedback feedback;
    const QDate today{2026, 4, 1};
};

TEST_F(GyomuInfoModelTest, AnEmptyFileOpensWithItsStartValuesAndKeepsWhatWasEntered)
{
    GyomuInfoModel m(V3);
    ASSERT_TRUE(m.Load(db, feedback, 4, today));
    EXPECT_EQ(m.record().GyomuNo, QStringLiteral("0"));
    EXPECT_EQ(m.BeginDate(), today);
    EXPECT_EQ(m.WorkContentIndex(), 0);
    EXPECT_EQ(m.AddressRows().size(), 2);
    EXPECT_EQ(m.Codes(GyomuInfoModel::CodeGrid::Bunya).size(), 3);
    EXPECT_EQ(m.Codes(GyomuInfoModel::CodeGrid::Keyword).size(), 5);
    EXPECT_EQ(m.Routes().RouteCount(), 0);

    // The apostrophe would end a text literal in SQL if the name were joined into a statement as
    // it is, so reading it back intact shows that the save copes with it.
    m.record().GyomuName = QStringLiteral("国道'1号 詳細設計");
    m.setBeginDate({2026, 5, 1});
    m.setEndDate({2027, 3, 31});
    m.setWorkContentIndex(2);
    m.setBoundary(BoundaryBoxSide::West, {"-13", "05", "30"});
    m.setBoundary(BoundaryBoxSide::North, {"9999", "99", "99"});
    // Three codes go into a grid of two rows, so a third row is added; the 2 returned matches the
    // index of the last one filled. The name goes with the first code, and the row of 13103 comes
    // back with an empty name.
    EXPECT_EQ(m.AddPickedAddress(QStringLiteral("13101,13102,13103"), QStringLiteral("東京都")), 2);
    EXPECT_EQ(m.AddCode(GyomuInfoModel::CodeGrid::Bunya, QStringLiteral("1234567")), 0);
    EXPECT_EQ(m.AddCode(GyomuInfoModel::CodeGrid::Bunya, QStringLiteral("1234567")), -1);
    // AddRoute has to come first: it makes the new route the current one, and the calls after it
    // work on that route. The cell text 0012+005 is split at the plus sign into 0012 and 005, and
    // the LR code 1 is read back as 01.
    m.Routes().AddRoute();
    m.Routes().Current()->RosenCode = QStringLiteral("85030");
    m.Routes().Codes(RouteEditor::CodeList::LR)[0] = QStringLiteral("1");
    m.Routes().StoreRangeCell(RangeKind::Station, 0, true, QStringLiteral("0012+005"));
    // The blank line in the middle counts as a line, but the line end after b does not open a
    // fourth one.
    m.setReserveText(QStringLiteral("a\r\n\r\nb\r\n"));
    ASSERT_TRUE(save(m));

    GyomuInfoModel again(V3);
    ASSERT_TRUE(again.Load(db, feedback, 4, today));
    EXPECT_EQ(again.record().GyomuName, QStringLiteral("国道'1号 詳細設計"));
    EXPECT_EQ(again.BeginDate(), QDate(2026, 5, 1));
    EXPECT_EQ(again.WorkContentIndex(), 2);
    EXPECT_EQ(again.Boundary(BoundaryBoxSide::West), (CoordinateParts{"-013", "05", "30"}));
    EXPECT_EQ(again.Boundary(BoundaryBoxSide::North), (CoordinateParts{"9999", "99", "99"}));
    EXPECT_EQ(again.AddressRows()[0], (AddressRow{"13101", "東京都"}));
    EXPECT_EQ(again.AddressRows()[2], (AddressRow{"13103", ""}));
    EXPECT_EQ(again.Codes(GyomuInfoModel::CodeGrid::Bunya)[0], QStringLiteral("1234567"));
    ASSERT_EQ(again.Routes().RouteCount(), 1);
    EXPECT_EQ(again.Routes().Route(0).RosenCode, QStringLiteral("85030"));
    EXPECT_EQ(again.Routes().Route(0).lrCodes, QStringList{"01"});
    EXPECT_EQ(again.Routes().Route(0).stations[0].startNumber, QStringLiteral("0012"));
    dao::RecordsetPtr copy = db->OpenRecordset(QStringLiteral("SELECT PlacePSn, PlacePSm FROM tGYOMU"));
    EXPECT_EQ(copy->Value(0).toString(), QStringLiteral("0012")); // the first route's copy in tGYOMU
    EXPECT_EQ(copy->Value(1).toString(), QStringLiteral("005"));
    copy->Close();
    EXPECT_EQ(again.record().reserveLines, (QStringList{"a", "", "b"})); // every line kept
    EXPECT_TRUE(feedback.requests.empty());
}

TEST_F(GyomuInfoModelTest, ABoundaryValueThatDoesNotFitIsRefusedAndNothingIsWritten)
{
    GyomuInfoModel m(V3);
    ASSERT_TRUE(m.Load(db, feedback, 4, today));
    m.record().GyomuName = QStringLiteral("first");
    ASSERT_TRUE(save(m));
    const QStringList before = contents(path);

    // The new name is valid by itself. It must not reach the file either, which shows that one
    // refused boundary holds back the whole record.
    m.record().GyomuName = QStringLiteral("second");
    m.setBoundary(BoundaryBoxSide::East, {"1234", "05", "06"});
    EXPECT_FALSE(save(m));
    ASSERT_EQ(feedback.requests.size(), 1u);
    EXPECT_TRUE(feedback.requests[0].text.startsWith(QStringLiteral("東側経度「1234 度")));
    EXPECT_EQ(feedback.requests[0].title, QStringLiteral("業務情報"));
    EXPECT_EQ(contents(path), before);
}

TEST_F(GyomuInfoModelTest, VersionTwoKeepsItsRouteRowsAndFixedCodeRows)
{
    GyomuInfoModel m(V2);
    ASSERT_TRUE(m.Load(db, feedback, 0, today));
    EXPECT_EQ(m.WorkContentIndex(), -1); // no list: nothing chosen, stored as 0
    EXPECT_EQ(m.RouteRows().size(), 5);
    // AddRouteRow returns the row it used, or -1 when the same code and name are already there.
    // With rows 0 to 4 taken, the sixth route gets row 5.
    EXPECT_EQ(m.AddRouteRow(QStringLiteral("85030"), QStringLiteral("利根川")), 0);
    EXPECT_EQ(m.AddRouteRow(QStringLiteral("85030"), QStringLiteral("利根川")), -1);
    for (int i = 1; i < 5; ++i)
        m.AddRouteRow(QString::number(i), QStringLiteral("川"));
    EXPECT_EQ(m.AddRouteRow(QStringLiteral("9"), QStringLiteral("六番目")), 5); // a sixth route appends a row
    // Deleting moves the later rows up, so the sixth route goes from row 5 to row 4, where the
    // reloaded model finds it.
    m.DeleteRouteRow(0);
    EXPECT_EQ(m.RouteRows().size(), 5);
    for (int i = 0; i < 3; ++i)
        m.setCode(GyomuInfoModel::CodeGrid::Bunya, i, QString::number(i + 1));
    // The three rows were filled by index, and the grid does not grow for a fourth. A duplicate
    // also gets -1, so the return value does not tell the two cases apart.
    EXPECT_EQ(m.AddCode(GyomuInfoModel::CodeGrid::Bunya, QStringLiteral("4")), -1); // no free row
    m.setBoundary(BoundaryBoxSide::South, {"-5", "1", "2"});
    // Version 2 sets this value on the record itself, and 7 comes back padded to four digits as
    // 0007. In version 3 the column is a copy from the first route.
    m.record().PlacePSn = QStringLiteral("7");
    ASSERT_TRUE(save(m));

    GyomuInfoModel again(V2);
    ASSERT_TRUE(again.Load(db, feedback, 0, today));
    EXPECT_EQ(again.RouteRows()[4].Rosen, QStringLiteral("六番目"));
    EXPECT_EQ(again.Boundary(BoundaryBoxSide::South), (CoordinateParts{"-05", "01", "02"}));
    EXPECT_EQ(again.record().PlacePSn, QStringLiteral("0007"));
    EXPECT_EQ(again.Codes(GyomuInfoModel::CodeGrid::Bunya), (QStringList{"1", "2", "3"}));
}

TEST_F(GyomuInfoModelTest, AFileThatCannotBeReadToItsEndIsNeverSaved)
{
    // Load needs the keyword table too, so dropping it makes the load fail. LoadComplete then
    // stays false and Save refuses, since writing a half-read record could replace stored data
    // with blanks.
    db->Execute(QStringLiteral("DROP TABLE tGYOMU_KEYWORD"));
    GyomuInfoModel m(V3);
    EXPECT_FALSE(m.Load(db, feedback, 4, today));
    EXPECT_FALSE(m.LoadComplete());
    EXPECT_FALSE(feedback.requests.empty());
    // Taken after the table was dropped, so the comparison covers the save alone.
    const QStringList before = contents(path);
    EXPECT_FALSE(save(m));
    EXPECT_EQ(contents(path), before);
}

} // namespace
