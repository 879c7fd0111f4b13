// The building document checks: the nine 資料情報 kinds and the completion drawings. Each has a table
// of seeded faults with the exact finding each gives; besides it the records kept for the result
// window, documents that cannot be read, file paths that would leave the delivery and the project,
// and the layer lists named by FileList.log.
#include "xmlcc/engine/BuildingDelivery.h"
#include "xmlcc/engine/CheckBUILD01.h"
#include "xmlcc/engine/CheckDRAWINGB1.h"
#include "xmlcc/settings/mdlCheckSettings.h"

#include <optional>
#include <utility>

namespace dt::test {
namespace DT_FILE_LOCAL {

using namespace dt::xmlcc;

using Settings = std::vector<std::pair<const char *, const char *>>;

// Runs the two document checkers against documents that differ from a clean one by a small seeded
// change, and compares the complete list of findings. SetUp creates the files a clean record
// names; a test then stores its switches, edits the record text and passes it to checkKind or
// checkDrawings. Those helpers write the document into the delivery folder, configure the checker,
// run it and turn its log into Finding values. Settings and layer lists must be in place before a
// helper is called, because the check runs inside it.
class BuildingDocumentCheckTest : public BuildingTest
{
protected:
    void SetUp() override
    {
        // Has to come first: it sets the project path that projectFile builds on and gives the
        // test a registry of its own.
        BuildingTest::SetUp();
        // The files really exist on disk, so a clean record gives no "not found" finding when a
        // file check is switched on. The tests also put the two B_PLAN paths into records of other
        // kinds, which brings no finding by itself.
        data = projectFile(QStringLiteral("B_PLAN/DOC0001.PDF"));
        org = projectFile(QStringLiteral("B_PLAN/ORG/DOC0001.DOC"));
        drawing = projectFile(QStringLiteral("B_DRAWF/D0001.P21"));
        drawingOrg = projectFile(QStringLiteral("B_DRAWF/ORG/D0001.JWW"));
    }
    // The user's own settings for the kind's key, with its guideline switch off; none: guideline.
    void store(const char *guideline, const QString &key, const Settings &settings)
    {
        // An empty list leaves the guideline switch untouched. Writing "0" here as well would turn
        // every case without settings into a test of the user's settings.
        if (settings.empty())
            return;
        StoreText(kCheckSection, QLatin1String(guideline), QStringLiteral("0"));
        for (const auto &[name, value] : settings)
            StoreText(key, QLatin1String(name), QLatin1String(value));
    }
    std::vector<Finding> checkKind(CheckBUILD01 &checker, int kind, const QString &text, std::int32_t code = 14)
    {
        // The empty first entry lets kinds 1 to 10 index the list directly: kind 3 gives MEET, and
        // the document is written to MEET/MEET.XML under the delivery folder. DRAWINGF keeps its
        // place so that the later kinds do not shift.
        const QString f = QStringList{"", "PLAN", "SCHEDULE", "MEET", "MATERIAL", "PROCESS", "INSPECT", "SALVAGE",
                                       "DRAWINGF", "MAINT", "OTHRS"}[kind];
        checker.setBuildType(kind);
        checker.setFileName(WriteXml(media + u'/' + f + u'/' + f + QStringLiteral(".XML"), text));
        checker.setStandardType(code);
        // Both roots are needed, since the document lies in the delivery while the source paths in
        // its comments lead into the project. A file outside both is reported as not found even
        // when it exists.
        checker.setAllowedRoots({media, project});
        // Check is expected to return true for unusable documents too, such as one that is not
        // well formed; the trouble shows in the findings. Being an EXPECT, a failure here still
        // lets the findings be returned and compared.
        EXPECT_TRUE(checker.Check());
        return Findings(*checker.ErrorLogs());
    }
    std::vector<Finding> checkDrawings(CheckDRAWINGB1 &checker, const QString &text, std::int32_t code = 9)
    {
        // The document goes into the same DRAWINGF folder under which writeFileList puts
        // LAYERL/FileList.log. Without that log the check adds two layer-list findings, so tests
        // of other faults call writeLayerLists first.
        checker.setFileName(WriteXml(media + QStringLiteral("/DRAWINGF/DRAWINGF.XML"), text));
        checker.setStandardType(code);
        checker.setAllowedRoots({media, project});
        EXPECT_TRUE(checker.Check());
        return Findings(*checker.ErrorLogs());
    }
    QString data, org, drawing, drawingOrg;
};

TEST_F(BuildingDocumentCheckTest, EachSeededFaultOfADocumentRecordGivesItsFinding)
{
    // The file is really created, beside the delivery and project folders. The "not found" finding
    // of its case therefore comes from the limit on folders and not from a missing file.
    const QString outside = WriteFile(folder + QStringLiteral("/elsewhere/SECRET.PDF"), "x");
    const QString soft = QStringLiteral("<資料オリジナルファイル作成ソフトウェア名>文書作成ソフト</資料オリジナルファイル作成ソフトウェア名>");
    // Must equal the block BuildRecord writes, character for character, because one case searches
    // for it in the record and removes it.
    const QString orgBlock = QStringLiteral("<資料オリジナルファイル情報>")
                             + FileElement(QStringLiteral("資料オリジナルファイル名"), QStringLiteral("DOC0001.DOC"), org) + soft
                             + QStringLiteral("</資料オリジナルファイル情報>");
    // The path lies inside the project but no such file is created, so here the finding does come
    // from the file's absence. The block is added behind the sound one, which shows that original
    // files after the first are looked up as well.
    const QString missingOrg = QStringLiteral("<資料オリジナルファイル情報>")
                               + FileElement(QStringLiteral("資料オリジナルファイル名"), QStringLiteral("DOC0002.DOC"),
                                             project + QStringLiteral("/B_PLAN/ORG/DOC0002.DOC"))
                               + soft + QStringLiteral("</資料オリジナルファイル情報>");
    const QString dataFile = FileElement(QStringLiteral("資料ファイル名"), QStringLiteral("DOC0001.PDF"), data);
    // Holds a note but no 予備. Placed twice it gives the duplicate-block finding; placed once with
    // Reserve on, it shows that a note does not stand in for the reserve text.
    const QString note = QStringLiteral("<その他><受注者説明文>説明</受注者説明文></その他>");
    struct Case
    {
        const char *what;
        Settings settings;
        // An empty from leaves the record clean, for cases that depend on settings or dates alone.
        // Otherwise every occurrence is replaced: 資料情報> matches both the opening and the closing
        // tag, so the renamed element stays well formed. The angle brackets in >DOC0001.PDF< limit
        // the change to the element's text, and the path comment goes on naming the real file.
        QString from, to;
        // The numbers are tag, sub tag, record number and type; a type left out is 99. So 11, 6,
        // 1, 4 is a type 4 finding on sub tag 6 of the first record, while 0, 0 marks findings of
        // this table that belong to no record.
        std::vector<Finding> expected;
        // Dates are numbers in year, month, day order, and the default lies beyond any real date.
        // With 20111231 the creation date 2012/05/01 falls outside the period; with 20000101 a
        // file written during the test run is too late.
        std::int32_t dateMax = 99999999;
    } cases[] = {
        {"data file name in lower case", {}, QStringLiteral(">DOC0001.PDF<"), QStringLiteral(">doc0001.pdf<"),
         {{QStringLiteral("使用禁止文字が使用されています。"), 11, 6, 1, 4}}},
        {"data file name longer than 8.3", {}, QStringLiteral(">DOC0001.PDF<"), QStringLiteral(">DOCUMENT0001.PDF<"),
         {{QStringLiteral("入力文字数が最大数を超えています。"), 11, 6, 1, 2}}},
        {"creation date with slashes outside the period",
         {{"CreateDateChk", "1"}},
         QStringLiteral("2010-05-01"),
         QStringLiteral("2012/05/01"),
         {{QStringLiteral("使用禁止文字が使用されています。"), 11, 4, 1, 4},
          {QStringLiteral("'2012/05/01' は資料作成日の命名規則に従っていません。"), 11, 4, 1},
          {QStringLiteral("資料作成日が工期内に収まっていません。"), 11, 4, 1}},
         20111231},
        {"no creation date while it is not required", {{"CreateDate", "0"}, {"CreateDateChk", "1"}},
         QStringLiteral("<資料作成日>2010-05-01</資料作成日>"), QString(), {}},
        {"data file written after the period", {{"DataFileDateChk", "1"}}, QString(), QString(),
         {{QStringLiteral("施工計画書ファイル [DOC0001.PDF] の最終更新日が工期内に収まっていません。"), 11, 6, 1}}, 20000101},
        {"second original file missing", {{"OrgFileDateChk", "1"}}, QStringLiteral("</資料情報>"),
         missingOrg + QStringLiteral("</資料情報>"),
         {{QStringLiteral("施工計画書オリジナルファイル [DOC0002.DOC] が見つかりません。"), 11, 10, 1}}},
        {"data file path leading out of the delivery and the project", {{"DataFileCharChk", "1"}}, dataFile,
         FileElement(QStringLiteral("資料ファイル名"), QStringLiteral("SECRET.PDF"), outside),
         {{QStringLiteral("施工計画書ファイル [SECRET.PDF] が見つかりません。"), 11, 6, 1}}},
        {"data file without its path comment", {{"DataFileDateChk", "1"}}, dataFile,
         QStringLiteral("<資料ファイル名>DOC0001.PDF</資料ファイル名>"),
         {{QStringLiteral("施工計画書ファイル [] が見つかりません。"), 11, 6, 1}}},
        {"element the record does not know", {}, QStringLiteral("<資料名称>"), QStringLiteral("<資料番号>1</資料番号><資料名称>"),
         {{QStringLiteral("'資料番号' は不明なタグ名です。"), 9, 0, 0}}},
        {"two その他 blocks", {}, QStringLiteral("</資料情報>"), note + note + QStringLiteral("</資料情報>"),
         {{QStringLiteral("その他が複数記入されています。"), 11, 9, 1}}},
        {"required original-file block missing", {{"OrgFileName", "1"}}, orgBlock, QString(),
         {{QStringLiteral("資料オリジナルファイル情報を記入して下さい。"), 11, 8, 1}}},
        {"reserve required but only a note", {{"Reserve", "1"}}, QStringLiteral("</資料情報>"), note + QStringLiteral("</資料情報>"),
         {{QStringLiteral("予備を記入して下さい。"), 11, 13, 1}}},
        {"no record at all", {}, QStringLiteral("資料情報>"), QStringLiteral("資料情報外>"),
         {{QStringLiteral("'資料情報外' は不明なタグ名です。"), 9, 0, 0}, {QStringLiteral("資料情報を記入して下さい。"), 11, 0, 0}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Must precede store: the switches of the case before would otherwise still be in the
        // registry and could add findings to this one.
        freshSettings();
        store("DataCheckBPL", QStringLiteral("xmlchk\\B_PLAN01"), c.settings);
        QString record = BuildRecord(data, org);
        if (!c.from.isEmpty()) {
            // Guards the table against changes to the clean text. If the pattern were gone, the
            // replacement would do nothing and the case would quietly test an unchanged record.
            ASSERT_TRUE(record.contains(c.from));
            record.replace(c.from, c.to);
        }
        // A new checker for each case, so that neither findings nor records carry over.
        CheckBUILD01 checker;
        checker.setDateMin(20100401);
        checker.setDateMax(c.dateMax);
        EXPECT_EQ(checkKind(checker, 1, BuildDocument(1, record)), c.expected);
    }
}

TEST_F(BuildingDocumentCheckTest, TwoRecordsNamingOneFileEachKeepTheirFinding)
{
    StoreText(kCheckSection, QStringLiteral("DataCheckBOT"), QStringLiteral("0"));
    // The date switch is what makes the check look for the original file here; a file that cannot
    // be found is then reported in place of a date.
    StoreText(QStringLiteral("xmlchk\\B_OTHRS01"), QStringLiteral("OrgFileDateChk"), QStringLiteral("1"));
    const QString gone = project + QStringLiteral("/B_OTHRS/ORG/GONE.DOC");
    CheckBUILD01 checker;
    // The two findings agree in text, tag and sub tag and differ only in the record number, 1 and
    // 2. Dropping findings by their text alone would lose the second.
    EXPECT_EQ(checkKind(checker, 10, BuildDocument(10, BuildRecord(data, gone) + BuildRecord(data, gone))),
              (std::vector<Finding>{{QStringLiteral("その他資料オリジナルファイル [GONE.DOC] が見つかりません。"), 38, 10, 1},
                                    {QStringLiteral("その他資料オリジナルファイル [GONE.DOC] が見つかりません。"), 38, 10, 2}}));
}

TEST_F(BuildingDocumentCheckTest, OnlyTheFilesWhoseContentCheckIsOnAreRead)
{
    StoreText(kCheckSection, QStringLiteral("DataCheckBME"), QStringLiteral("0"));
    StoreText(QStringLiteral("xmlchk\\B_MEET01"), QStringLiteral("OrgFileCharChk"), QStringLiteral("1"));
    // Both files get the same flagged character, but only the switch for original files is on. A
    // finding for the data file would mean that it was read without being asked for.
    const QByteArray flagged = codepage::ToCP932(QStringLiteral("議事録①"));
    const QString text = projectFile(QStringLiteral("B_MEET/MEET0001.TXT"), flagged);
    const QString orgText = projectFile(QStringLiteral("B_MEET/ORG/MEET0001.TXT"), flagged);
    CheckBUILD01 checker;
    // The two files also share their name, so it is the word オリジナル in the text and sub tag 10 that
    // show which one was reported.
    EXPECT_EQ(checkKind(checker, 3, BuildDocument(3, BuildRecord(text, orgText))),
              (std::vector<Finding>{{QStringLiteral("打合せ簿オリジナルファイル [MEET0001.TXT] 内で利用禁止文字「①」が使用されています。"
                                                    "ファイル内でも可能であれば利用禁止文字は使用しないで下さい。"),
                                     17, 10, 1}}));
}

TEST_F(BuildingDocumentCheckTest, RecordsAreKeptInDocumentOrderWithTheirTexts)
{
    // The text ends with the record's closing tag because it replaces that tag. Its original-file
    // block has no software name and no path comment, which the expected empty list shows to be
    // accepted when no settings are stored.
    const QString extra = QStringLiteral("<資料オリジナルファイル情報><資料オリジナルファイル名>DOC0002.XLS</資料オリジナルファイル名>"
                                         "</資料オリジナルファイル情報><その他><受注者説明文>補足</受注者説明文><予備>一</予備><予備>二</予備></その他>"
                                         "</資料情報>");
    QString second = BuildRecord(data, org);
    second.replace(QStringLiteral("</資料情報>"), extra);
    CheckBUILD01 checker;
    EXPECT_EQ(checkKind(checker, 5, BuildDocument(5, BuildRecord(data, org) + second + BuildRecord(data, org))),
              std::vector<Finding>{});
    const CBuildInfos &infos = checker.BuildInfos();
    ASSERT_EQ(infos.Count(), 3);
    // Items are numbered from 1, and the key is K followed by the same number, so the second
    // record can be fetched as K2.
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(infos.Item(i)->DataID, i);
        EXPECT_EQ(infos.Item(i)->Key, QStringLiteral("K") + QString::number(i));
    }
    const CBuildInfo *r = infos.Item(QStringLiteral("K2"));
    EXPECT_EQ(r->CreateDate, QStringLiteral("2010-05-01"));
    EXPECT_EQ(r->CompNote, QStringLiteral("補足"));
    // Repeated 予備 elements end up in one text, in document order and joined by a line break.
    EXPECT_EQ(r->Reserve, QStringLiteral("一\r\n二"));
    ASSERT_EQ(r->OrgFiles.Count(), 2);
    EXPECT_EQ(r->OrgFiles.Item(QStringLiteral("2"))->FileName, QStringLiteral("DOC0002.XLS"));
    // A software name that is absent from the block reads as empty text; in Qt a null and an empty
    // QString compare equal.
    EXPECT_EQ(r->OrgFiles.Item(QStringLiteral("2"))->SoftwareName, QString());
}

TEST_F(BuildingDocumentCheckTest, DocumentsThatCannotBeCheckedAsAWhole)
{
    {
        SCOPED_TRACE("another root: nothing at all");
        CheckBUILD01 checker;
        // The document has the root of kind 2 but is checked as kind 1. It is passed over without
        // a finding, and its record is not kept either.
        EXPECT_EQ(checkKind(checker, 1, BuildDocument(2, BuildRecord(data, org))), std::vector<Finding>{});
        EXPECT_EQ(checker.BuildInfos().Count(), 0);
    }
    {
        SCOPED_TRACE("not well formed: the reason and the notice");
        CheckBUILD01 checker;
        const std::vector<Finding> found = checkKind(checker, 1, kXmlHead + QStringLiteral("<plandata><資料情報>"));
        // An ASSERT, because the lines below index both findings and must not run on a shorter
        // list.
        ASSERT_EQ(found.size(), 2u);
        EXPECT_EQ(found[0].tag, 9);
        // The reason is not compared with a fixed wording, only with the message of the first log
        // entry. Item counts from 1 here while the vector counts from 0.
        EXPECT_EQ(checker.ErrorLogs()->Item(1)->ErrMessage(), found[0].text);
        EXPECT_EQ(found[1], (Finding{QStringLiteral("チェックが中断されました。検出されていないエラーが残っている可能性があります。"), 9, 0, 0}));
    }
    {
        SCOPED_TRACE("two software blocks in a schedule, both checked");
        CheckBUILD01 checker;
        // One block is enough, as BuildDocument already writes a sound one in front of the
        // records. The tab stands in the second block, so its finding proves that a surplus block
        // is still checked before the repetition is reported.
        const QString twice = QStringLiteral("<ソフトウェア情報><ソフトウェア名>A\tB</ソフトウェア名></ソフトウェア情報>");
        EXPECT_EQ(checkKind(checker, 2, BuildDocument(2, twice + BuildRecord(data, org))),
                  (std::vector<Finding>{{QStringLiteral("タブコードが使用されています。"), 13, 1, 0, 12},
                                        {QStringLiteral("ソフトウェア情報が複数記入されています。"), 13, 0, 1}}));
    }
    {
        SCOPED_TRACE("DTD version 02 under the building code and under another");
        CheckBUILD01 building, other;
        // The quotes in the pattern confine the change to DTD_version. The same text is then run
        // under code 14, the helper's default, which reports the version, and under code 6, which
        // does not.
        const QString text = BuildDocument(9, BuildRecord(data, org)).replace(QStringLiteral("\"01\""), QStringLiteral("\"02\""));
        EXPECT_EQ(checkKind(building, 9, text), (std::vector<Finding>{{QStringLiteral("DTD バージョンが不明です。"), 33, 0, 0}}));
        EXPECT_EQ(checkKind(other, 9, text, 6), std::vector<Finding>{});
    }
}

TEST_F(BuildingDocumentCheckTest, EachSeededFaultOfADrawingRecordGivesItsFinding)
{
    // The part of the message that follows the code, so the case can put its own code in front of
    // it.
    const QString digitsNote = QStringLiteral(" ｣ が8桁で記入されていません。官庁営繕事業では通常、半角数字8文字で記入します。\r\n"
                                              "※ただし、発注者から提示されたコードの場合は8桁でなくても構いません。");
    struct Case
    {
        const char *what;
        Settings settings;
        // The facility codes the index is said to list. With none given, nothing is compared and
        // 87654321 passes. A listed code of seven digits, 1234567, gives the length finding but no
        // mismatch.
        QStringList indexCodes;
        // The closing bracket in >12345678< matters: the building code 12345678901 starts with the
        // same digits and must stay as it is.
        QString from, to;
        std::vector<Finding> expected;
        std::int32_t dateMax = 99999999;
        bool guideline = false; // the settings are stored but the guideline switch stays on
    } cases[] = {
        {"facility code of seven digits the index lists", {}, {QStringLiteral("1234567")},
         QStringLiteral(">12345678<"), QStringLiteral(">1234567<"),
         {{QStringLiteral("施設識別コード ｢ 1234567") + digitsNote, 32, 7, 1}}},
        {"facility code the index does not list", {}, {QStringLiteral("12345678")},
         QStringLiteral(">12345678<"), QStringLiteral(">87654321<"),
         {{QStringLiteral("施設識別コード ｢ 87654321 ｣ は工事情報の施設情報に記入されたコードと一致していません。"), 32, 7, 1}}},
        {"facility code with no index codes", {}, {}, QStringLiteral(">12345678<"), QStringLiteral(">87654321<"), {}},
        {"two drawing names", {}, {}, QStringLiteral("<図面種類>"), QStringLiteral("<図面名称>X</図面名称><図面種類>"),
         {{QStringLiteral("図面名称が複数記入されています。"), 32, 1, 1}}},
        {"every floor empty", {}, {}, QStringLiteral("<階数>1F</階数>"), QStringLiteral("<階数></階数><階数/>"),
         {{QStringLiteral("階数を記入して下さい。"), 32, 3, 1}}},
        {"not delivered as a file and no file name", {}, {}, QStringLiteral("<電子成果物の有無>1<"),
         QStringLiteral("<電子成果物の有無>0<"), {}},
        {"delivered as a file without a file name", {}, {}, QStringLiteral(">D0001.P21<"), QStringLiteral("><"),
         {{QStringLiteral("図面ファイル名を記入して下さい。"), 32, 11, 1}}},
        {"a file type the list does not allow", {}, {}, QStringLiteral(">D0001.P21<"), QStringLiteral(">D0001.SFC<"),
         {{QStringLiteral("完成図ファイル [D0001.SFC] は許可されたファイル種類ではありません。"), 32, 11, 1}}},
        {"the user's list allows SFC, in any case", {{"DataFileTypeDefault", "p21|Sfc"}}, {}, QStringLiteral(">D0001.P21<"),
         QStringLiteral(">D0001.SFC<"), {}},
        {"original software missing", {}, {}, QStringLiteral("<図面オリジナルファイル作成ソフトウェア名>CAD</図面オリジナルファイル作成ソフトウェア名>"),
         QString(), {{QStringLiteral("図面オリジナルファイル作成ソフトウェア名を記入して下さい。"), 32, 15, 1}}},
        {"no original-file block", {}, {}, QStringLiteral("図面オリジナルファイル情報>"), QStringLiteral("図面オリジナルファイル情報外>"),
         {{QStringLiteral("'図面オリジナルファイル情報外' は不明なタグ名です。"), 30, 0, 0},
          {QStringLiteral("図面オリジナルファイル情報を記入して下さい。"), 32, 12, 1}}},
        {"the guideline sets the stored notes switch aside", {{"CompNote", "1"}}, {}, QString(), QString(), {}, 99999999, true},
        {"the user's notes switch asks for その他", {{"CompNote", "1"}}, {}, QString(), QString(),
         {{QStringLiteral("その他を記入して下さい。"), 32, 13, 1}}},
        {"drawing file after the period", {{"DataFileDateChk", "1"}}, {}, QString(), QString(),
         {{QStringLiteral("完成図ファイル [D0001.P21] の最終更新日が工期内に収まっていません。"), 32, 11, 1}}, 20000101},
    };
    // Once is enough, since freshSettings replaces the registry and leaves the delivery folder
    // alone. Without the lists every case would gain the two layer-list findings.
    writeLayerLists();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        freshSettings();
        store("DataCheckBDF", QStringLiteral("xmlchk\\B_DRAWF01"), c.settings);
        // Has to follow store, which has just written "0" to this switch. Set back to "1", it
        // makes the check ignore the stored CompNote, so the missing その他 is not reported; the next
        // case in the table leaves the switch off and gets the finding.
        if (c.guideline)
            StoreText(kCheckSection, QStringLiteral("DataCheckBDF"), QStringLiteral("1"));
        QString record = DrawingRecord(drawing, drawingOrg);
        if (!c.from.isEmpty()) {
            ASSERT_TRUE(record.contains(c.from));
            record.replace(c.from, c.to);
        }
        CheckDRAWINGB1 checker;
        // Used here as a collection of texts, filled one by one. It is handed over even when
        // empty, which is how the case without index codes is set up.
        CString codes;
        for (const QString &code : c.indexCodes)
            codes.Add(code);
        checker.setIndexShisetsuCodes(codes);
        checker.setDateMin(20100401);
        checker.setDateMax(c.dateMax);
        EXPECT_EQ(checkDrawings(checker, BuildDocument(8, record)), c.expected);
    }
}

TEST_F(BuildingDocumentCheckTest, DrawingRecordsKeepTheirFloorsWorkTypesAndFiles)
{
    writeLayerLists();
    QString second = DrawingRecord(drawing, drawingOrg);
    // Floors and work types may repeat within a record, unlike the drawing name, whose repetition
    // is a finding in the table above. The values are kept as one text joined by commas, such as
    // 1F,2F.
    second.replace(QStringLiteral("<階数>1F</階数>"), QStringLiteral("<階数>1F</階数><階数>2F</階数>"))
        .replace(QStringLiteral("<工事種別>建築</工事種別>"), QStringLiteral("<工事種別>建築</工事種別><工事種別>電気</工事種別>"));
    CheckDRAWINGB1 checker;
    EXPECT_EQ(checkDrawings(checker, BuildDocument(8, DrawingRecord(drawing, drawingOrg) + second)), std::vector<Finding>{});
    ASSERT_EQ(checker.DrawBInfos().Count(), 2);
    const CDrawBInfo *r = checker.DrawBInfos().Item(QStringLiteral("K2"));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->DataID, 2);
    EXPECT_EQ(r->Floor, QStringLiteral("1F,2F"));
    EXPECT_EQ(r->KojiType, QStringLiteral("建築,電気"));
    EXPECT_EQ(r->ZumenSyakudo, QStringLiteral("1/100"));
    EXPECT_EQ(r->MediaType, QStringLiteral("1"));
    EXPECT_EQ(r->OrgFiles.Item(QStringLiteral("1"))->FileName, QStringLiteral("D0001.JWW"));
    // checkDrawings sets no kind, so the 8 comes from the checker itself.
    EXPECT_EQ(checker.BuildType(), 8);
}

TEST_F(BuildingDocumentCheckTest, TheLayerListsAreThoseFileListLogNamesInsideTheProject)
{
    const QString s = QStringLiteral("図面ファイルのレイヤリストが見つかりません。");
    const QString o = QStringLiteral("オリジナルファイルのレイヤリストが見つかりません。");
    const QString listS = projectFile(QStringLiteral("B_DRAWF/LAYERL/LAYERL_S.PDF"));
    // An existing file with the expected name, so only its place outside both roots can make the
    // list count as missing.
    const QString outside = WriteFile(folder + QStringLiteral("/elsewhere/LAYERL_O.PDF"), "x");
    // A line holds a path, a tab and the list's name; spaces around either part and the case of
    // the name make no difference. The first line for a name decides: in the third case
    // LAYERL_O.PDF is taken by a line with an empty path, so the later line with a real file does
    // not help.
    struct Case
    {
        const char *what;
        // No value means that the log is not written at all, which an empty text could not
        // express: that would create an empty log.
        std::optional<QString> lines;
        std::vector<Finding> expected;
    } cases[] = {
        {"no FileList.log", std::nullopt, {{s, 30, 0, 0}, {o, 30, 0, 0}}},
        {"drawing list named in lower case, no original list", QStringLiteral(" ") + listS + QStringLiteral(" \t layerl_s.pdf \r\n"),
         {{o, 30, 0, 0}}},
        {"a later line for a name already taken is passed over",
         listS + QStringLiteral("\tLAYERL_S.PDF\n") + QStringLiteral("\tLAYERL_O.PDF\n") + listS + QStringLiteral("\tLAYERL_O.PDF\n"),
         {{o, 30, 0, 0}}},
        {"a list outside the delivery and the project",
         listS + QStringLiteral("\tLAYERL_S.PDF\n") + outside + QStringLiteral("\tLAYERL_O.PDF\n"), {{o, 30, 0, 0}}},
        {"lines without a tab are no entries", listS + QStringLiteral(" LAYERL_S.PDF\n"), {{s, 30, 0, 0}, {o, 30, 0, 0}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A new delivery folder for each case, so that a FileList.log from the case before cannot
        // be found. The project folder stays, and with it the file listS names; checkDrawings
        // takes the new folder as an allowed root.
        media = NewScratchFolder(QStringLiteral("m"));
        if (c.lines)
            writeFileList(*c.lines);
        CheckDRAWINGB1 checker;
        EXPECT_EQ(checkDrawings(checker, BuildDocument(8, DrawingRecord(drawing, drawingOrg))), c.expected);
    }
}

} // namespace
} // namespace dt::test
