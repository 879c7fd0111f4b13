// The index readers of both families on the golden index files of our export and on small hand-made
// files: the project record and its child tables, the medium and folder members, the text cut, and a
// file that cannot be read or belongs to the other family reported as a failure with nothing written.
#include "xmlxc/import/ImportINDEX_C.h"

#include "ImportTestProject.h"

#include <QFile>

using namespace dt;

namespace DT_FILE_LOCAL {

// Each test runs a reader against the index.dt of the empty project that SetUp made, then compares
// the tables. No driver takes part, so the tests set the reader's file, database and feedback
// themselves.
class IndexReaderTest : public test::ImportProject
{
protected:
    // A template, so that it takes either concrete reader as well as a reference to their base,
    // which the failure table passes. The three settings must be in place before ImportXML.
    template <typename Reader>
    bool run(Reader &reader, const QString &file)
    {
        reader.setRootFile(file);
        reader.setDatabaseFile(database);
        reader.setFeedback(ui::Seam());
        return reader.ImportXML();
    }

    // The project record as one text, its values joined by "|". A second row would show up after a
    // "/", so comparing with a single record also checks that there is only one.
    QString koji(const QString &fields) { return rows(QStringLiteral("SELECT %1 FROM tKOJI").arg(fields)).join(u'/'); }
};

TEST_F(IndexReaderTest, The03GoldenFileFillsTheProjectRecordAndItsChildTables)
{
    ui::ScriptedAnswerer answers;
    // The golden file is copied byte for byte with deliverBytes; `deliver` would encode it a
    // second time.
    const QString file = deliverBytes(QStringLiteral("INDEX_C.XML"), test::ReadFile(golden(QStringLiteral("INDEX_C03.XML"))));
    ImportINDEX_C03 reader;
    ASSERT_TRUE(run(reader, file));
    EXPECT_TRUE(answers.messages.isEmpty());
    EXPECT_EQ(reader.ErrorLogs().Count(), 0);
    EXPECT_FALSE(reader.CutString());
    EXPECT_EQ(reader.MediaNo(), 1);
    EXPECT_EQ(reader.MediaCnt(), 1);
    EXPECT_EQ(reader.StandardTypeName(), QStringLiteral("土木200406-01"));
    EXPECT_EQ(reader.DirDrawingS(), QStringLiteral("DRAWINGS"));
    EXPECT_EQ(reader.DirPlanOrg(), QStringLiteral("PLAN/ORG"));
    EXPECT_EQ(reader.DirOthrs(), QStringLiteral("OTHRS"));
    // Items are counted from 1. In this family the original folders of OTHRS form a list, each
    // with a folder name and a Japanese name; the 02 reader gives a single path instead.
    ASSERT_EQ(reader.DirOthrsOrg().Count(), 1);
    EXPECT_EQ(reader.DirOthrsOrg().Item(1)->FolderName(), QStringLiteral("ORG001"));
    EXPECT_EQ(reader.DirOthrsOrg().Item(1)->FolderNameJP(), QStringLiteral("協議資料"));

    // Empty values keep their place between the bars: after No.20 comes an empty PlaceMEn, and
    // NNOrderCode is empty before the company name. The name holds < and &, which XML requires to
    // be escaped in the file, so this also checks that they are decoded.
    EXPECT_EQ(koji(QStringLiteral("KojiNendo, KojiNo, KojiName, KojiBegin, KojiEnd, KojiRosen, Land, PlacePSn, PlacePSm, "
                                  "PlacePEn, PlaceMEn, PlaceDW, OrderCode, NNOrderCode, CompName")),
              QStringLiteral("2023|K-0001|一般国道1号 <改良> 工事 & 付帯|20230401|20240301|国道1号|01|No.10|5.0|No.20||1350000|"
                             "12345678||株式会社テスト建設"));
    // Kosyu and Koho are paired by position. The file gives three of the first and one of the
    // second, so rows 2 and 3 have an empty Koho; vno counts the rows from 1.
    EXPECT_EQ(rows(QStringLiteral("SELECT Kosyu, Koho, vno FROM tKOJI_KOSYU ORDER BY ID")),
              (QStringList{QStringLiteral("道路改良|改良工|1"), QStringLiteral("舗装工||2"), QStringLiteral("付帯工||3")}));
    EXPECT_EQ(rows(QStringLiteral("SELECT AddrCode, Addr, vno FROM tKOJI_ADDR ORDER BY ID")),
              (QStringList{QStringLiteral("14100|横浜市|1"), QStringLiteral("14130|川崎市|2")}));
    // Both rows have vno 1, so vno does not identify a route here. The child tables below refer to
    // the id through RosenID: 1 is the road and 2 the river.
    EXPECT_EQ(rows(QStringLiteral("SELECT id, Rosen, RoadDivision, vno FROM tKOJI_ROSENINFO ORDER BY id")),
              (QStringList{QStringLiteral("1|国道1号|現道|1"), QStringLiteral("2|多摩川||1")}));
    EXPECT_EQ(rows(QStringLiteral("SELECT RosenID, LRCode, vno FROM tKOJI_ROSENINFO_LRCODE ORDER BY LRCodeID")),
              (QStringList{QStringLiteral("1|01|1"), QStringLiteral("1|02|2")}));
    EXPECT_EQ(rows(QStringLiteral("SELECT RosenID, KasenCode, vno FROM tKOJI_ROSENINFO_KASENCODE")),
              QStringList{QStringLiteral("2|8303000001|1")});
    // The values are start No.10 + 5.0 and end No.20 with its second part empty. The empty part
    // stays empty and the row is still written.
    EXPECT_EQ(rows(QStringLiteral("SELECT RosenID, PlacePSn, PlacePSm, PlacePEn, PlacePEm, vno FROM tKOJI_ROSENINFO_SOKUTEN")),
              QStringList{QStringLiteral("1|No.10|5.0|No.20||1")});
    // Markers keep only values: the two empty starts take no place.
    EXPECT_EQ(rows(QStringLiteral("SELECT RosenID, PlaceMSn, PlaceMSm, PlaceMEn, PlaceMEm, vno FROM tKOJI_ROSENINFO_KYORIHYO")),
              QStringList{QStringLiteral("2|||12|300|1")});
    EXPECT_TRUE(rows(QStringLiteral("SELECT Reserve FROM tKOJI_RESERVE")).isEmpty());
}

TEST_F(IndexReaderTest, The02GoldenFileFillsTheProjectRecordWithItsSoftwareAndCopiedStation)
{
    ui::ScriptedAnswerer answers;
    const QString file = deliverBytes(QStringLiteral("INDEX_C.XML"), test::ReadFile(golden(QStringLiteral("INDEX_C02.XML"))));
    ImportINDEX_C02 reader;
    ASSERT_TRUE(run(reader, file));
    EXPECT_EQ(reader.ErrorLogs().Count(), 0);
    EXPECT_EQ(reader.DirDrawingF(), QStringLiteral("DRAWINGF"));
    // A plain path here, where the 03 reader keeps a list of folders.
    EXPECT_EQ(reader.DirOthrsOrg(), QStringLiteral("OTHRS/ORG"));
    EXPECT_EQ(koji(QStringLiteral("KojiName, KojiRosen, KojiBegin, PlacePSn, PlacePSm, PlaceMEn, OrderCode")),
              QStringLiteral("一般国道1号 <改良> 工事 & 付帯|国道1号|20230401|No.1|10.5|12|12345678"));
    EXPECT_EQ(rows(QStringLiteral("SELECT SoftwareName, SoftwareVersion, SoftMakerName, SoftMakerTag, vno FROM tKOJI_SOFT")),
              QStringList{QStringLiteral("Tiverlo Dovetrace|Version 3.0|株式会社ペルヴォン|1|1")});
    // The one route row carries the same name as KojiRosen in the project record, and the station
    // and marker rows below hang on its id 1.
    EXPECT_EQ(rows(QStringLiteral("SELECT id, Rosen, vno FROM tKOJI_ROSENINFO")), QStringList{QStringLiteral("1|国道1号|1")});
    EXPECT_EQ(rows(QStringLiteral("SELECT Kosyu, Koho FROM tKOJI_KOSYU ORDER BY ID")),
              (QStringList{QStringLiteral("道路改良|改良工"), QStringLiteral("舗装工|"), QStringLiteral("付帯工|")}));
    EXPECT_EQ(rows(QStringLiteral("SELECT AddrCode, Addr FROM tKOJI_ADDR ORDER BY ID")),
              (QStringList{QStringLiteral("14100|横浜市"), QStringLiteral("14130|川崎市")}));
    // The same station as in the project record above, No.1 and 10.5, stored a second time under
    // route 1. The marker value 12 is repeated in the same way below.
    EXPECT_EQ(rows(QStringLiteral("SELECT RosenID, PlacePSn, PlacePSm, vno FROM tKOJI_ROSENINFO_SOKUTEN")),
              QStringList{QStringLiteral("1|No.1|10.5|1")});
    EXPECT_EQ(rows(QStringLiteral("SELECT RosenID, PlaceMEn, vno FROM tKOJI_ROSENINFO_KYORIHYO")), QStringList{QStringLiteral("1|12|1")});
}

TEST_F(IndexReaderTest, TextsAreCutTo255DatesCompactedAndOrderCodeFollowsTheStandard)
{
    // The two sides of the limit: 256 characters lose one and set CutString, 255 stay whole. The
    // limit counts characters, not bytes, since each of these takes two bytes in Shift_JIS.
    const QString long256(256, u'あ');
    const QString exact255(255, u'い');
    // The order of the elements matters. One 発注者コード stands before 適用要領基準 and one after it, and the
    // empty elements are there to show which lists keep a place for them.
    const QString file = deliver(
        QStringLiteral("INDEX_C.XML"),
        test::Xml03(QStringLiteral("constdata"),
                    QStringLiteral("<発注者情報><発注者コード>111</発注者コード></発注者情報>"
                                   "<基礎情報><メディア番号> 2.5</メディア番号><適用要領基準>農村振興局2004</適用要領基準></基礎情報>"
                                   "<工事件名等><工事名称>%1</工事名称><工事内容>%2</工事内容><工期開始日>2023-4-01</工期開始日>"
                                   "<工期終了日>20240301</工期終了日><住所情報><住所コード></住所コード><住所>X</住所></住所情報></工事件名等>"
                                   "<発注者情報><発注者コード>222</発注者コード></発注者情報>"
                                   "<予備>A</予備><予備></予備><予備>B</予備><ソフトメーカ用TAG>T</ソフトメーカ用TAG>"
                                   "<場所情報><水系-路線情報><対象水系路線名>R1</対象水系路線名><対象水系路線名>R2</対象水系路線名>"
                                   "<測点情報><起点側測点-n></起点側測点-n><起点側測点-m>1</起点側測点-m><起点側測点-n>5</起点側測点-n>"
                                   "<起点側測点-m>2</起点側測点-m></測点情報>"
                                   "<距離標情報><起点側距離標-n></起点側距離標-n><起点側距離標-m>1</起点側距離標-m><起点側距離標-n>5</起点側距離標-n>"
                                   "<起点側距離標-m>2</起点側距離標-m></距離標情報></水系-路線情報></場所情報>")
                        .arg(long256, exact255)));
    ImportINDEX_C03 reader;
    ASSERT_TRUE(run(reader, file));
    EXPECT_TRUE(reader.CutString());
    EXPECT_EQ(reader.MediaNo(), 2); // halves to even
    EXPECT_EQ(koji(QStringLiteral("KojiName")), long256.left(255));
    EXPECT_EQ(koji(QStringLiteral("KojiNaiyo")), exact255);
    // 111 was met before the standard was known and went to OrderCode; 222 came after 農村振興局2004
    // and went to NNOrderCode. The start date, with its one-digit month, is stored as written. Of
    // the two route names the first is kept.
    EXPECT_EQ(koji(QStringLiteral("KojiBegin, KojiEnd, OrderCode, NNOrderCode, KojiRosen")),
              QStringLiteral("2023-4-01|20240301|111|222|R1"));
    // The empty code still pairs with address X, so the row is written with an empty AddrCode.
    EXPECT_EQ(rows(QStringLiteral("SELECT AddrCode, Addr, vno FROM tKOJI_ADDR")), QStringList{QStringLiteral("|X|1")});
    // The empty 予備 between A and B gets no row and uses up no number, so B has vno 2.
    EXPECT_EQ(rows(QStringLiteral("SELECT Reserve, vno FROM tKOJI_RESERVE ORDER BY ID")),
              (QStringList{QStringLiteral("A|1"), QStringLiteral("B|2")}));
    // The tag alone is enough for a software row.
    EXPECT_EQ(rows(QStringLiteral("SELECT SoftMakerTag, vno FROM tKOJI_SOFT")), QStringList{QStringLiteral("T|1")});
    EXPECT_EQ(rows(QStringLiteral("SELECT Rosen FROM tKOJI_ROSENINFO")), QStringList{QStringLiteral("R1")});
    // For stations an empty start holds its place: the first parts are empty and 5, the second
    // parts 1 and 2, giving |1 and 5|2.
    EXPECT_EQ(rows(QStringLiteral("SELECT PlacePSn, PlacePSm FROM tKOJI_ROSENINFO_SOKUTEN ORDER BY PlacePID")),
              (QStringList{QStringLiteral("|1"), QStringLiteral("5|2")}));
    // For distance markers the same input pairs differently: the empty start is skipped, 5 moves
    // up to the first row beside 1, and 2 is left alone in the second.
    EXPECT_EQ(rows(QStringLiteral("SELECT PlaceMSn, PlaceMSm FROM tKOJI_ROSENINFO_KYORIHYO ORDER BY PlaceMID")),
              (QStringList{QStringLiteral("5|1"), QStringLiteral("|2")}));
}

TEST_F(IndexReaderTest, AFileThatCannotBeTakenInIsAFailureThatWritesNothing)
{
    // `reader03` picks the reader, and `finding` is UTF-8 text that the single error must contain.
    struct Case
    {
        const char *what;
        QByteArray bytes;
        bool reader03;
        const char *finding;
    };
    const QByteArray good = test::ReadFile(golden(QStringLiteral("INDEX_C03.XML")));
    // Besides the damaged files, each reader is given the other version's intact golden file: it
    // must refuse it by its DTD version and not read what it can.
    const QList<Case> cases = {
        {"truncated", good.left(good.size() / 2), true, "行目"},
        {"02 file to the 03 reader", test::ReadFile(golden(QStringLiteral("INDEX_C02.XML"))), true, "DTDバージョン「02」"},
        {"03 file to the 02 reader", good, false, "DTDバージョン「03」"},
        {"another root", codepage::ToCP932(test::Xml03(QStringLiteral("meetdata"), QString())), true, "constdata"},
        {"external entity", codepage::ToCP932(QStringLiteral("<?xml version=\"1.0\" encoding=\"shift_jis\"?>\r\n"
                                                             "<!DOCTYPE constdata [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>\r\n"
                                                             "<constdata DTD_version=\"03\"><工事件名等><工事名称>&x;</工事名称></工事件名等></constdata>")),
         true, "INDEX_C.XML"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ui::ScriptedAnswerer answers;
        // Each case overwrites the same file, but the database is not renewed, so a row written by
        // one case would also fail the cases after it.
        const QString file = deliverBytes(QStringLiteral("INDEX_C.XML"), c.bytes);
        // Held by the base class because the reader is chosen at run time.
        std::unique_ptr<ImportINDEX_C> reader;
        if (c.reader03)
            reader = std::make_unique<ImportINDEX_C03>();
        else
            reader = std::make_unique<ImportINDEX_C02>();
        EXPECT_FALSE(run(*reader, file));
        ASSERT_EQ(reader->ErrorLogs().Count(), 1);
        EXPECT_TRUE(reader->ErrorLogs().Item(1)->DisplayText().contains(QString::fromUtf8(c.finding)))
            << reader->ErrorLogs().Item(1)->DisplayText().toStdString();
        // Only a project record with a name counts as written; a row without one would pass.
        EXPECT_TRUE(rows(QStringLiteral("SELECT * FROM tKOJI WHERE KojiName IS NOT NULL")).isEmpty());
        EXPECT_TRUE(rows(QStringLiteral("SELECT * FROM tKOJI_KOSYU")).isEmpty());
    }
}

TEST_F(IndexReaderTest, AMissingFileWritesNothingAndAMissingDatabaseStopsWithItsMessage)
{
    ui::ScriptedAnswerer answers;
    ImportINDEX_C03 reader;
    // Must run before INDEX_C.XML is delivered further down. An absent file counts as success with
    // no error, unlike a file that is present but unreadable.
    EXPECT_TRUE(run(reader, medium + QStringLiteral("/INDEX_C.XML")));
    EXPECT_EQ(reader.ErrorLogs().Count(), 0);
    EXPECT_TRUE(rows(QStringLiteral("SELECT * FROM tKOJI_KOSYU")).isEmpty());

    ImportINDEX_C03 noDatabase;
    noDatabase.setRootFile(deliverBytes(QStringLiteral("INDEX_C.XML"), test::ReadFile(golden(QStringLiteral("INDEX_C03.XML")))));
    // The index is good this time, so the missing database is the only reason to fail.
    noDatabase.setDatabaseFile(project + QStringLiteral("/none.dt"));
    noDatabase.setFeedback(ui::Seam());
    EXPECT_FALSE(noDatabase.ImportXML());
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].text, QStringLiteral("データファイルが見つかりません。"));
    EXPECT_EQ(answers.messages[0].title, QStringLiteral("提出データ読み込みエラー"));
}

TEST_F(IndexReaderTest, MediaInfoReadsTheMediumAloneAndTellsAnUnreadableFile)
{
    const QString file = deliverBytes(QStringLiteral("INDEX_C.XML"), test::ReadFile(golden(QStringLiteral("INDEX_C03.XML"))));
    ImportINDEX_C03 reader;
    // No database or feedback is set: GetMediaInfo needs just the file.
    reader.setRootFile(file);
    ASSERT_TRUE(reader.GetMediaInfo());
    EXPECT_EQ(reader.MediaNo(), 1);
    EXPECT_EQ(reader.KojiName(), QStringLiteral("一般国道1号 <改良> 工事 & 付帯"));
    EXPECT_EQ(reader.DirPhoto(), QStringLiteral("PHOTO"));

    ImportINDEX_C03 broken;
    // The text breaks off inside a tag. The reader must return false, log one error and leave the
    // medium number at 0.
    broken.setRootFile(deliverBytes(QStringLiteral("BROKEN.XML"), "<constdata DTD_version=\"03\"><基礎"));
    EXPECT_FALSE(broken.GetMediaInfo());
    EXPECT_EQ(broken.MediaNo(), 0);
    EXPECT_EQ(broken.ErrorLogs().Count(), 1);
}

TEST(OrgFoldersTest, KeysAreUniqueAndTheJapaneseNameFollowsAFreshFolderName)
{
    OrgFolders list;
    // Add returns the new entry, or null when the key is taken. B is therefore not in the list,
    // and A, C and D make the count of 3. C and D have no key and do not clash with each other.
    EXPECT_NE(list.Add(QStringLiteral("A"), QString(), QStringLiteral("k")), nullptr);
    EXPECT_EQ(list.Add(QStringLiteral("B"), QString(), QStringLiteral("k")), nullptr);
    list.Add(QStringLiteral("C"), QStringLiteral("資料"));
    list.Add(QStringLiteral("D"), QString());
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Item(1)->FolderNameJP(), QString()); // Add leaves exactly the Japanese name passed
    // On a folder of its own, setFolderName also fills the Japanese name while that is unset, so
    // it reads X until setFolderNameJP replaces it. Entries made by Add differ: A keeps an empty
    // one.
    OrgFolder fresh;
    fresh.setFolderName(QStringLiteral("X"));
    EXPECT_EQ(fresh.FolderNameJP(), QStringLiteral("X"));
    fresh.setFolderNameJP(QStringLiteral("資料"));
    EXPECT_EQ(fresh.FolderNameJP(), QStringLiteral("資料"));
    EXPECT_EQ(list.Item(2)->FolderNameJP(), QStringLiteral("資料"));
    EXPECT_EQ(list.Item(QStringLiteral("k"))->FolderName(), QStringLiteral("A"));
    // Removing A by its key moves the others up, so C goes from position 2 to 1. A position kept
    // from before a removal no longer names the same entry.
    list.Remove(QStringLiteral("k"));
    EXPECT_EQ(list.Item(1)->FolderName(), QStringLiteral("C"));
}

} // namespace
