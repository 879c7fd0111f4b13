// The index file check of both families: a sound index gives no finding and hands on the period;
// each rule's finding by a table of small changes to it; the exports' own index files; files that
// do not parse; the orderer codes looked up in the shipped master.
#include "xmlcc/XmlccTestSupport.h"
#include "xmlcc/engine/CheckFindings.h"
#include "platform/codepage/CodePage932.h"
#include "xmlcc/engine/CheckINDEX_C.h"
#include "xmlcc/engine/mdlCheckLibrary.h"

#include <QFile>
#include <map>

namespace dt::test {
namespace DT_FILE_LOCAL {

using namespace dt::xmlcc;


// The corners keep both order rules: west 1390000 is below east 1400000, south 0350000 below north
// 0360000. Tests make faulty boundaries by replacing "1390000" or removing the whole south element
// as exact text, so a change to the digits or tags here must be made there too, or the edit finds
// nothing and the index stays sound.
const QString kBoundary = QStringLiteral(
    "<境界座標情報><西側境界座標経度>1390000</西側境界座標経度><東側境界座標経度>1400000</東側境界座標経度>"
    "<北側境界座標緯度>0360000</北側境界座標緯度><南側境界座標緯度>0350000</南側境界座標緯度></境界座標情報>");

// A sound 03 index; each part can be replaced by a test.
std::map<QString, QString> SoundParts()
{
    // Each key is a %KEY% marker of Index03. BASIC, NUMBER, PLACE and ROOT hold whole elements,
    // the others only the text inside an element that the template already has. An empty NUMBER
    // therefore takes the element away, while an empty NAME leaves an empty element behind.
    return {{QStringLiteral("BASIC"), QStringLiteral("<発注図フォルダ名>DRAWINGS</発注図フォルダ名>")},
            {QStringLiteral("NUMBER"), QStringLiteral("<工事番号>K-123</工事番号>")},
            {QStringLiteral("NAME"), QStringLiteral("道路改良工事")},
            {QStringLiteral("START"), QStringLiteral("2004-04-01")},
            {QStringLiteral("END"), QStringLiteral("2005-03-31")},
            {QStringLiteral("PLACE"), QStringLiteral("<測地系>00</測地系>") + kBoundary},
            {QStringLiteral("ORDER"), QStringLiteral("12345678")},
            {QStringLiteral("ROOT"), QString()}};
}

// Builds the index by putting each part in place of its marker. A key missing from `parts` leaves
// its marker standing in the XML as text, which is why callers start from SoundParts and change
// single entries.
QString Index03(const std::map<QString, QString> &parts)
{
    // %BASIC% follows an applied guideline that is already written out, so one more such element
    // in BASIC makes two. The declared encoding is Shift_JIS, hence callers pass the result
    // through ToCP932 before it goes to disk.
    QString text = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n<!DOCTYPE constdata SYSTEM \"INDE_C03.DTD\">\r\n"
        "<constdata DTD_version=\"03\"><基礎情報><メディア番号>1</メディア番号><メディア総枚数>2</メディア総枚数>"
        "<適用要領基準>土木200406-01</適用要領基準>%BASIC%</基礎情報>"
        "<工事件名等><発注年度>2004</発注年度>%NUMBER%<工事名称>%NAME%</工事名称>"
        "<工事実績システムバージョン番号>5.0</工事実績システムバージョン番号><工事分野>道路</工事分野>"
        "<工事業種>土木一式工事</工事業種><工種-工法型式><工種>道路改良</工種><工法型式>改良工</工法型式></工種-工法型式>"
        "<住所情報><住所コード>14100</住所コード><住所>横浜市</住所></住所情報>"
        "<工期開始日>%START%</工期開始日><工期終了日>%END%</工期終了日><工事内容>改良</工事内容></工事件名等>"
        "<場所情報>%PLACE%</場所情報>"
        "<発注者情報><発注者-大分類>国</発注者-大分類><発注者-中分類>国土交通省</発注者-中分類>"
        "<発注者-小分類>関東地方整備局</発注者-小分類><発注者コード>%ORDER%</発注者コード></発注者情報>"
        "<請負者情報><請負者名>株式会社テスト建設</請負者名></請負者情報>%ROOT%</constdata>\r\n");
    // Values go in unescaped, which lets a part bring its own elements. The map runs in key order,
    // so a value that itself held a later key's marker, such as %END% inside BASIC, would be
    // expanded as well.
    for (const auto &[key, value] : parts)
        text.replace(QLatin1Char('%') + key + QLatin1Char('%'), value);
    // The text is still Unicode here; nothing has been encoded.
    return text;
}

// Runs an index checker on a file written to the test's folder and turns its log into a list that
// can be compared whole. The construction name that a check hands on is read through
// CheckedKojiName rather than from the checker, so it outlives the checker and has to be cleared
// between tests.
class IndexCheckTest : public XmlccTest
{
protected:
    // Clears the name before the base class tears down, so that one test's construction name can't
    // be taken for the result of the next.
    void TearDown() override
    {
        SetCheckedKojiName(QString());
        XmlccTest::TearDown();
    }

    QString writeIndex(const QByteArray &bytes)
    {
        return WriteFile(folder + QStringLiteral("/INDEX_C.XML"), bytes);
    }
    // The file name and the standard code must be set before Check runs. The checker belongs to
    // the caller, who can still ask it for the period or the media count afterwards; `result` may
    // be left null when only the findings matter.
    std::vector<CheckFinding> check(IndexChecker &checker, const QByteArray &bytes, std::int32_t code, bool *result = nullptr)
    {
        checker.setFileName(writeIndex(bytes));
        checker.setStandardType(code);
        const bool ok = checker.Check();
        if (result)
            *result = ok;
        // The log is copied whether or not Check succeeded, since a run that stops early has
        // findings too. Order is kept, and expected lists must follow it.
        std::vector<CheckFinding> out;
        for (const CErrorLog &log : *checker.ErrorLogs())
            out.push_back({log.ErrCustomMessage(), log.ErrTagID(), log.ErrSubTagID()});
        return out;
    }
    // Lays `changes` over the sound parts and checks the outcome with a fresh 03 checker. That
    // checker is gone on return, so a test that needs its period or log objects has to call check
    // itself.
    std::vector<CheckFinding> check03(const std::map<QString, QString> &changes, std::int32_t code = 6)
    {
        auto parts = SoundParts();
        // A key that Index03 doesn't know is added without complaint and matches no marker, so a
        // misspelt key leaves the index sound.
        for (const auto &[k, v] : changes)
            parts[k] = v;
        CheckINDEX_C03 checker;
        return check(checker, codepage::ToCP932(Index03(parts)), code);
    }
};

TEST_F(IndexCheckTest, ASoundIndexGivesNoFindingAndHandsOnItsPeriod)
{
    CheckINDEX_C03 checker;
    bool ok = false;
    EXPECT_TRUE(check(checker, codepage::ToCP932(Index03(SoundParts())), 6, &ok).empty());
    EXPECT_TRUE(ok);
    // The period is handed on as a number made of year, month and day: "2004-04-01" becomes 2004 *
    // 10000 + 4 * 100 + 1 = 20040401.
    EXPECT_EQ(checker.DateMin(), 20040401);
    EXPECT_EQ(checker.DateMax(), 20050331);
    // The 2 is the total number of media; the medium's own number in the same block is 1, so
    // mixing up the two would show.
    EXPECT_EQ(checker.MediaMax(), 2);
    EXPECT_EQ(checker.StandardTypeName(), QStringLiteral("土木200406-01"));
    EXPECT_EQ(CheckedKojiName(), QStringLiteral("道路改良工事"));
}

TEST_F(IndexCheckTest, EachRuleOfThe03FamilyGivesItsFinding)
{
    const QString forbidden = QStringLiteral("使用禁止文字が使用されています。");
    // One row per rule. In the expected ids the first number goes with the block: 9 for the basic
    // information, 11 for the construction, 12 for the place, 14 for the orderer and 1 for the
    // root; the second picks the element in it. A wrong value can give two findings on one
    // element: "2004/06/01" has both a forbidden character and the wrong form.
    const struct
    {
        const char *what;
        // Holds just the parts that differ, so a finding in the row comes from that change and not
        // from the rest of the index.
        std::map<QString, QString> changes;
        // The same text can pass or fail by this code alone: the facility folder "F" is passed
        // over under 6 and refused under 7, and orderer code 01Z00004 is accepted under 10 and
        // refused under 6.
        std::int32_t code;
        std::vector<CheckFinding> expected;
    } cases[] = {
        {"folder name in lower case",
         {{QStringLiteral("BASIC"), QStringLiteral("<発注図フォルダ名>drawings</発注図フォルダ名>")}},
         6,
         {{forbidden, 9, 4}, {QStringLiteral("発注図フォルダ名には 'DRAWINGS'(固定) を記入します。"), 9, 4}}},
        {"facility folder outside the electric edition is not tested",
         {{QStringLiteral("BASIC"), QStringLiteral("<設備図書フォルダ名>F</設備図書フォルダ名>")}},
         6,
         {}},
        {"facility folder of the electric edition",
         {{QStringLiteral("BASIC"), QStringLiteral("<設備図書フォルダ名>F</設備図書フォルダ名>")}},
         7,
         {{QStringLiteral("設備図書フォルダ名には 'FACILITY'(固定) を記入します。"), 9, 14}}},
        {"two applied guidelines",
         {{QStringLiteral("BASIC"), QStringLiteral("<適用要領基準>x</適用要領基準>")}},
         6,
         {{QStringLiteral("適用要領基準が複数記入されています。"), 9, 3}}},
        {"date in another spelling",
         {{QStringLiteral("START"), QStringLiteral("2004/06/01")}},
         6,
         {{forbidden, 11, 11}, {QStringLiteral("'2004/06/01' は工期開始日の命名規則に従っていません。"), 11, 11}}},
        {"period in the wrong order",
         {{QStringLiteral("START"), QStringLiteral("2005-04-01")}, {QStringLiteral("END"), QStringLiteral("2004-03-31")}},
         6,
         {{QStringLiteral("工期開始日が工期終了日より後になっています。"), 11, 11}}},
        {"no construction name", {{QStringLiteral("NAME"), QString()}}, 6, {{QStringLiteral("工事名称を記入して下さい。"), 11, 4}}},
        {"number named as a case number in the ministry's editions",
         {{QStringLiteral("NUMBER"), QString()}},
         10,
         {{QStringLiteral("工事番号(案件番号)を記入して下さい。"), 11, 2}}},
        {"datum without boundary",
         {{QStringLiteral("PLACE"), QStringLiteral("<測地系>00</測地系>")}},
         6,
         {{QStringLiteral("境界座標情報を記入して下さい。"), 12, 15}}},
        {"west beyond east",
         {{QStringLiteral("PLACE"),
           QStringLiteral("<測地系>00</測地系>") + QString(kBoundary).replace(QStringLiteral("1390000"), QStringLiteral("1410000"))}},
         6,
         {{QStringLiteral("西側境界座標経度が東側境界座標経度よりも大きく記入されています。"), 12, 16}}},
        {"south of a boundary left out whatever the switches",
         {{QStringLiteral("PLACE"), QStringLiteral("<測地系>00</測地系>")
                                        + QString(kBoundary).remove(QStringLiteral("<南側境界座標緯度>0350000</南側境界座標緯度>"))}},
         6,
         {{QStringLiteral("南側境界座標緯度を記入して下さい。"), 12, 19}}},
        {"ministry orderer code held by the master", {{QStringLiteral("ORDER"), QStringLiteral("01Z00004")}}, 10, {}},
        {"ministry orderer code unknown to the master",
         {{QStringLiteral("ORDER"), QStringLiteral("01Z99999")}},
         10,
         {{forbidden, 14, 4}}},
        {"ministry code under another edition", {{QStringLiteral("ORDER"), QStringLiteral("01Z00004")}}, 6, {{forbidden, 14, 4}}},
        {"unknown element and maker tag at the root",
         {{QStringLiteral("ROOT"), QStringLiteral("<謎>1</謎><ソフトメーカ用TAG>ｱ</ソフトメーカ用TAG>")}},
         6,
         {{QStringLiteral("'謎' は不明なタグ名です。"), 1, 0}, {QStringLiteral("半角カタカナが使用されています。"), 1, 0}}},
    };
    // Lists are compared in full and in order, so an extra finding or a changed sequence fails the
    // row too. An empty list states that the change must pass unnoticed.
    for (const auto &c : cases)
        EXPECT_EQ(check03(c.changes, c.code), c.expected) << c.what;
}

TEST_F(IndexCheckTest, StationsNeedAllFourOnceTheUserAsksForThem)
{
    // Turns guideline mode off; with it on, a stored required switch such as the next one would
    // not be read.
    StoreText(QStringLiteral("xmlchk"), QStringLiteral("ICDataCheck"), QStringLiteral("0"));
    StoreText(QStringLiteral("xmlchk\\INDEX_C03"), QStringLiteral("ICBasyoSE"), QStringLiteral("1"));
    // Only the start side's n is given. The two missing end-side elements are each reported, then
    // the block as a whole; the missing start-side m gets no finding of its own here.
    const auto found = check03({{QStringLiteral("PLACE"),
                                 QStringLiteral("<測地系>00</測地系><水系-路線情報><測点情報><起点側測点-n>1</起点側測点-n>"
                                                "</測点情報></水系-路線情報>")
                                     + kBoundary}});
    const std::vector<CheckFinding> expected = {
        {QStringLiteral("終点側測点-nを記入して下さい。"), 12, 28},
        {QStringLiteral("終点側測点-mを記入して下さい。"), 12, 29},
        {QStringLiteral("測点情報を記入する場合は「起点側測点-n」,「起点側測点-m」,「終点側測点-n」,「終点側測点-m」の４項目すべて記入して下さい。"),
         12, 24}};
    EXPECT_EQ(found, expected);
}

TEST_F(IndexCheckTest, InGuidelineModeTheStoredRequiredSwitchesAreNotRead)
{
    // The name is stored as not required, but ICDataCheck has not been stored yet, so the check
    // still follows the guideline and reports the empty name.
    StoreText(QStringLiteral("xmlchk\\INDEX_C03"), QStringLiteral("ICKojiName"), QStringLiteral("0"));
    EXPECT_EQ(check03({{QStringLiteral("NAME"), QString()}}).size(), 1u);
    StoreText(QStringLiteral("xmlchk"), QStringLiteral("ICDataCheck"), QStringLiteral("0"));
    // With guideline mode off the stored "0" counts and the name may be missing. Three blanks are
    // treated as no name, so the placeholder is handed on instead of the blanks.
    EXPECT_TRUE(check03({{QStringLiteral("NAME"), QStringLiteral("   ")}}).empty());
    EXPECT_EQ(CheckedKojiName(), QStringLiteral("(工事名称なし)"));
}

TEST_F(IndexCheckTest, AShiftJisIndexWithNecRow13CharactersIsParsedAndFlagged)
{
    // "①" is 0x8740 in code page 932 (NEC row 13), which the parser's own Shift_JIS table lacks.
    QByteArray bytes = codepage::ToCP932(Index03(SoundParts()));
    const QByteArray name = codepage::ToCP932(QStringLiteral("道路改良工事"));
    // The two bytes are inserted after encoding, straight behind the name's own bytes, so the file
    // holds exactly 0x87 0x40 whatever ToCP932 would make of the character.
    bytes.replace(name, name + QByteArray("\x87\x40", 2));
    CheckINDEX_C03 checker;
    const auto found = check(checker, bytes, 6);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].tag, 11);
    EXPECT_EQ(found[0].subTag, 4);
    // Item counts from 1, so this is the same log entry as found[0]; the type is read here because
    // CheckFinding does not carry it.
    EXPECT_EQ(checker.ErrorLogs()->Item(1)->ErrType(), 20);
    EXPECT_TRUE(found[0].text.startsWith(QStringLiteral("機種依存文字が使用されています。")));
    // The flagged character is reported but stays in the name that is handed on.
    EXPECT_EQ(CheckedKojiName(), QStringLiteral("道路改良工事①"));
}

TEST_F(IndexCheckTest, AnIndexThatDoesNotParseIsListedAndStopsTheRun)
{
    // Both families must stop in the same way, so each gets the same text with an end tag that
    // doesn't match.
    for (int family : {2, 3}) {
        std::unique_ptr<IndexChecker> checker;
        if (family == 2)
            checker = std::make_unique<CheckINDEX_C02>();
        else
            checker = std::make_unique<CheckINDEX_C03>();
        // Starts as true so that the false below can only come from Check.
        bool ok = true;
        const auto found = check(*checker, "<?xml version=\"1.0\"?>\r\n<constdata>\r\n<a></b></constdata>", 6, &ok);
        EXPECT_FALSE(ok);
        ASSERT_EQ(found.size(), 2u);
        // The first finding carries a message whose wording is left open; only the closing entry,
        // which says that the check was interrupted, is compared in full.
        EXPECT_FALSE(found[0].text.isEmpty());
        EXPECT_EQ(found[0].tag, 1);
        EXPECT_EQ(found[0].subTag, 3);
        EXPECT_EQ(found[1], (CheckFinding{kCheckInterrupted, 1, 0}));
    }
}

TEST_F(IndexCheckTest, TheExportsIndexFilesAreCheckedByTheirFamily)
{
    const auto golden = [](const char *name) {
        QFile file(QStringLiteral(DT_SOURCE_DIR "/tests/xmlxc/export/golden/") + QLatin1String(name));
        // A fatal assertion can't be used in a lambda that returns a value. If the file doesn't
        // open, the failure is noted and the test goes on with empty bytes, so look at this
        // message before the later ones.
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    };
    CheckINDEX_C03 c03;
    // The sample project writes station numbers and a road division as words ("No.10", "現道"),
    // which the guideline's digit fields refuse; the four stations occur (one empty), so all four count.
    const QString tooLong = QStringLiteral("入力文字数が最大数を超えています。"), forbidden = QStringLiteral("使用禁止文字が使用されています。");
    // The order is the one in which the check reports: sub tags 26 and 28 come before 21. Each of
    // these three station fields is both too long and of the wrong characters, hence the pairs.
    const std::vector<CheckFinding> expected03 = {
        {QStringLiteral("工種が複数記入されています。"), 11, 15},
        {tooLong, 12, 26}, {forbidden, 12, 26}, {tooLong, 12, 28}, {forbidden, 12, 28},
        {tooLong, 12, 21}, {forbidden, 12, 21},
    };
    EXPECT_EQ(check(c03, golden("INDEX_C03.XML"), 6), expected03);
    // The period is handed on even though the index has findings.
    EXPECT_EQ(c03.DateMin(), 20230401);
    EXPECT_EQ(c03.DateMax(), 20240301);

    CheckINDEX_C02 c02;
    // The 02 guideline's construction number is digits only; its station texts are at most 3 bytes.
    const std::vector<CheckFinding> expected02 = {{forbidden, 11, 2}, {tooLong, 12, 2}};
    EXPECT_EQ(check(c02, golden("INDEX_C02.XML"), 1), expected02);
}

TEST_F(IndexCheckTest, The02FamilyRequiresEveryFolderNameOfItsEdition)
{
    const auto golden = [] {
        QFile file(QStringLiteral(DT_SOURCE_DIR "/tests/xmlxc/export/golden/INDEX_C02.XML"));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        // Decoded to text so that an element can be cut out by name below; check needs bytes, so
        // each use encodes it again.
        return codepage::FromCP932(file.readAll());
    }();
    // What the sample project's texts give in every 02 check (see the test above).
    const CheckFinding sampleNumber{QStringLiteral("使用禁止文字が使用されています。"), 11, 2};
    const CheckFinding sampleStation{QStringLiteral("入力文字数が最大数を超えています。"), 12, 2};
    QString withoutFolder = golden;
    // Relies on the golden file holding this exact element. Should the export write it
    // differently, nothing is removed and the folder finding below fails to appear.
    withoutFolder.remove(QStringLiteral("<発注図面フォルダ名>DRAWINGS</発注図面フォルダ名>"));
    CheckINDEX_C02 edition1;
    EXPECT_EQ(check(edition1, codepage::ToCP932(withoutFolder), 1),
              (std::vector<CheckFinding>{{QStringLiteral("発注図面フォルダ名を記入して下さい。"), 9, 4}, sampleNumber, sampleStation}));

    // The electric edition needs the facility folders too, and another DTD version.
    CheckINDEX_C02 edition2;
    // The file is unchanged; only the code goes from 1 to 2. That alone brings the version finding
    // and the two facility folders, ahead of the two that the sample's texts give anyway.
    EXPECT_EQ(check(edition2, codepage::ToCP932(golden), 2),
              (std::vector<CheckFinding>{{QStringLiteral("DTD バージョンが不明です。"), 1, 0},
                                    {QStringLiteral("設備図書フォルダ名を記入して下さい。"), 9, 14},
                                    {QStringLiteral("設備図書オリジナルファイルフォルダ名を記入して下さい。"), 9, 15},
                                    sampleNumber, sampleStation}));
}

} // namespace
} // namespace dt::test
