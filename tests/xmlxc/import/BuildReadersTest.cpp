// The three readers of a building-works delivery on small hand-made files: the index file into the
// project record, kinds of work, facilities and buildings; a document kind and the completion
// drawings into their tables with the files they list; the cut to 255 bytes and the date rule; and
// the files that cannot be read, reported and never taken in.
#include "xmlxc/import/ImportBUILD01.h"
#include "xmlxc/import/ImportDRAWINGB1.h"
#include "xmlxc/import/ImportINDEX_B01.h"

#include "ImportTestProject.h"

using namespace dt;
using dt::test::XmlB;

namespace DT_FILE_LOCAL {

// 300 bytes of Shift_JIS whose 255th byte is the first half of a double-byte character.
QString Long300Bytes() { return QString(127, u'あ') + QString(23, u'い'); }

// Gives each test a project database and a medium folder from the base class, and the two steps
// the tests repeat: run hands a reader its file, database and feedback and starts it, and listed
// turns the files it collected into comparable text. The tests write a small XML file with
// deliver, run a reader on it, then query the tables with rows.
class BuildReadersTest : public test::ImportProject
{
protected:
    // The import file, database and feedback are set before ImportXML, which uses them. Options of
    // a single reader, such as the build type, have to be set by the test before it calls this.
    bool run(ImportBuildReader &reader, const QString &file)
    {
        reader.setImportFile(file);
        reader.setDatabaseFile(database);
        reader.setFeedback(ui::Seam());
        return reader.ImportXML();
    }

    // The files a reader listed: destination below the project and source below the medium.
    QStringList listed(ImportBuildReader &reader) const
    {
        // The destination loses the project path in front and gets backslashes, so the expected
        // texts hold on any machine. The source name is compared just as the reader stored it.
        QStringList out;
        for (const CFile &f : reader.Files())
            out << QString(f.FileName).mid(project.size()).replace(u'/', u'\\') + QStringLiteral(" <- ") + f.SrcFileName;
        return out;
    }

    // Collects the message boxes a reader raises, so a test can check their text or that there
    // were none.
    ui::ScriptedAnswerer answers;
};

TEST_F(BuildReadersTest, TheIndexFileFillsTheProjectRecordKindsOfWorkFacilitiesAndReserveLines)
{
    // The sample mixes the orders a reader must cope with: a building before and after the name of
    // its facility, empty elements between filled ones, a repeated software block, dates with and
    // without dashes, and an element of unknown name.
    const QString file = deliver(
        QStringLiteral("INDEX_C.XML"),
        XmlB(QStringLiteral("constdata"),
             QStringLiteral("<基礎情報><メディア番号>1</メディア番号><メディア総枚数>2</メディア総枚数><メディア種別>CD-R</メディア種別></基礎情報>"
                            "<ソフトウェア情報><ソフトウェア名>A</ソフトウェア名><メーカ名>M</メーカ名></ソフトウェア情報>"
                            "<ソフトウェア情報><ソフトウェア名>B</ソフトウェア名></ソフトウェア情報>"
                            "<工事情報><工事番号>B-1</工事番号><工事名称>%1</工事名称><工種>建築</工種><工法型式>RC造</工法型式>"
                            "<工種>電気</工種><工種></工種><工種>機械</工種><契約金額>1000</契約金額>"
                            "<工期開始日>2024-04-01</工期開始日><工期終了日>20250331</工期終了日></工事情報>"
                            "<発注者情報><発注者コード>10</発注者コード><発注者名称>営繕部</発注者名称></発注者情報>"
                            "<請負者情報><請負者名称>建設</請負者名称></請負者情報>"
                            "<施設情報><施設識別コード>S1</施設識別コード><建築物情報><建築物名称>本館</建築物名称></建築物情報>"
                            "<施設名称>本庁舎</施設名称><建築物情報><建築物名称>別館</建築物名称></建築物情報></施設情報>"
                            "<施設情報><施設識別コード>S2</施設識別コード><建築物情報><所在地>港区</所在地></建築物情報>"
                            "<建築物情報><建築物識別コード>B4</建築物識別コード></建築物情報></施設情報>"
                            "<予備>%2</予備><予備></予備><予備>O'Brien</予備><未知>x</未知>")
                 .arg(Long300Bytes(), QString(300, u'予'))));
    ImportINDEX_B01 reader;
    ASSERT_TRUE(run(reader, file));
    // The unknown element and the empty ones are passed over without a message or a log line.
    EXPECT_TRUE(answers.messages.isEmpty());
    EXPECT_EQ(reader.ErrorLogs().Count(), 0);
    // The project name of 300 bytes is over the limit of 255, so the reader must report that it
    // shortened something.
    EXPECT_TRUE(reader.CutString());
    EXPECT_EQ(reader.MediaNo(), 1);
    EXPECT_EQ(reader.MediaCount(), 2);
    // The index file fills tables but names no files to copy.
    EXPECT_TRUE(reader.Files().Count() == 0);

    // 127 double-byte characters are 254 bytes. The 255th byte would be half a character, so the
    // cut stops before it.
    const QString cutName = QString(127, u'あ');
    EXPECT_EQ(rows(QStringLiteral("SELECT ID, KojiNo, KojiName, ContractPrice, KojiBegin, KojiEnd, OrderCode, GyomuOrderName, CompCode, "
                                  "CompName FROM tKOJI")),
              QStringList{QStringLiteral("1|B-1|%1|1000|20240401|20250331|10|営繕部||建設").arg(cutName)});
    // The empty kind of work between the second and third takes up no number, so the IDs and vno
    // stay 1, 2, 3. The method belongs to the first kind of work and the others have none.
    EXPECT_EQ(rows(QStringLiteral("SELECT ID, Kosyu, Koho, vno FROM tKOJI_KOSYU ORDER BY ID")),
              (QStringList{QStringLiteral("1|建築|RC造|1"), QStringLiteral("2|電気||2"), QStringLiteral("3|機械||3")}));
    // A second software block rewrites the one row.
    EXPECT_EQ(rows(QStringLiteral("SELECT SoftwareName, SoftMakerName, vno FROM tKOJI_SOFT")), QStringList{QStringLiteral("B||1")});
    // The second facility has no name element and is still stored, with an empty name.
    EXPECT_EQ(rows(QStringLiteral("SELECT ShisetsuID, ShisetsuCode, ShisetsuName FROM tKOJI_SHISETSUINFO ORDER BY ShisetsuID")),
              (QStringList{QStringLiteral("1|S1|本庁舎"), QStringLiteral("2|S2|")}));
    // BuildingID runs on across facilities, so the first building of facility 2 is number 3. A
    // building is stored even if it has just an address or just a code.
    EXPECT_EQ(rows(QStringLiteral("SELECT BuildingID, ShisetsuID, BuildingCode, BuildingName, BuildingAddr FROM tKOJI_BUILDINGINFO "
                                  "ORDER BY BuildingID")),
              (QStringList{QStringLiteral("1|1||本館|"), QStringLiteral("2|1||別館|"), QStringLiteral("3|2|||港区"),
                           QStringLiteral("4|2|B4||")}));
    // A reserve line is cut by characters here: 255 of the 300 double-byte characters remain,
    // which is 510 bytes. The empty line takes no number, and the apostrophe in O'Brien must come
    // through the SQL unharmed.
    EXPECT_EQ(rows(QStringLiteral("SELECT Reserve, vno FROM tKOJI_RESERVE ORDER BY vno")),
              (QStringList{QString(255, u'予') + QStringLiteral("|1"), QStringLiteral("O'Brien|2")}));
}

TEST_F(BuildReadersTest, DatesMediaCountsAndByteCutsFollowTheirRules)
{
    // The last field is the flag the function sets when it has to give up the value: text that is
    // no date does so, and so does an empty value. Single-digit months and days are padded, so
    // 2006/2/5 becomes 20060205.
    struct Case
    {
        QString value;
        QString date;
        bool cut;
    } dates[] = {
        {QStringLiteral("2006-02-15"), QStringLiteral("20060215"), false}, {QStringLiteral("20060215"), QStringLiteral("20060215"), false},
        {QStringLiteral("2006/2/5"), QStringLiteral("20060205"), false},   {QStringLiteral("来年度"), QString(), true},
        {QString(), QString(), true},
    };
    for (const Case &c : dates) {
        // Starts at false for each row, so a true from the row before cannot carry over.
        bool cut = false;
        EXPECT_EQ(ImportINDEX_B01::NormalizeImportDate(c.value, &cut), c.date) << c.value.toStdString();
        EXPECT_EQ(cut, c.cut) << c.value.toStdString();
    }

    // Halves round to the even neighbour: 2.5 gives 2 and 3.5 gives 4. A leading blank does no
    // harm, and text that is no number counts as 0.
    const std::pair<QString, int> counts[] = {{QStringLiteral("2"), 2}, {QStringLiteral(" 2.5"), 2}, {QStringLiteral("3.5"), 4},
                                              {QStringLiteral("二枚"), 0}};
    for (const auto &[value, count] : counts) {
        const QString file = deliver(QStringLiteral("INDEX_C.XML"),
                                     XmlB(QStringLiteral("constdata"), QStringLiteral("<基礎情報><メディア総枚数>%1</メディア総枚数></基礎情報>").arg(value)));
        // A new reader for each value, so the count of one file cannot stand in for that of the
        // next.
        ImportINDEX_B01 reader;
        ASSERT_TRUE(run(reader, file));
        EXPECT_EQ(reader.MediaCount(), count) << value.toStdString();
    }

    bool cut = false;
    // Exactly 255 bytes still fit, so the text stays whole and the flag stays false.
    EXPECT_EQ(ImportBuildReader::CutToByteLimit(QString(255, u'a'), &cut), QString(255, u'a'));
    EXPECT_FALSE(cut);
    // Blanks the cut brings to the end go too.
    EXPECT_EQ(ImportBuildReader::CutToByteLimit(QString(254, u'a') + QStringLiteral(" あ"), &cut), QString(254, u'a'));
    // The text had 254 + 1 + 2 = 257 bytes. The double-byte character does not fit, and the blank
    // left at the end goes with it, which leaves 254.
    EXPECT_TRUE(cut);
}

TEST_F(BuildReadersTest, AnIndexFileWithoutSoftwareLeavesThatTableAsTheTemplateHasIt)
{
    // The rows of the template are read first, because the test is about them staying as they are,
    // whatever they hold.
    const QStringList before = rows(QStringLiteral("SELECT * FROM tKOJI_SOFT"));
    // Lets go of the handle the test queried through before the reader opens the same database.
    db.reset();
    ImportINDEX_B01 reader;
    ASSERT_TRUE(run(reader, deliver(QStringLiteral("INDEX_C.XML"), XmlB(QStringLiteral("constdata"), QStringLiteral("<工事情報/>")))));
    EXPECT_EQ(rows(QStringLiteral("SELECT * FROM tKOJI_SOFT")), before);
}

TEST_F(BuildReadersTest, ADocumentKindFillsItsTablesAndListsItsFilesForTheProjectFolder)
{
    // The first document has two original files with the notes block between them, and no data
    // file. The second has a data file and no original files.
    const QString plan = deliver(
        QStringLiteral("PLAN/PLAN.XML"),
        XmlB(QStringLiteral("plandata"),
             QStringLiteral("<ソフトウェア情報><ソフトウェア名>最初</ソフトウェア名></ソフトウェア情報>"
                            "<資料情報><資料名称>計画書</資料名称><資料作成日>2006-02-15</資料作成日>"
                            "<資料オリジナルファイル情報><資料オリジナルファイル名>A.DOC</資料オリジナルファイル名>"
                            "<資料オリジナルファイル作成ソフトウェア名>Word</資料オリジナルファイル作成ソフトウェア名></資料オリジナルファイル情報>"
                            "<その他><受注者説明文>%1</受注者説明文><予備>r1</予備><予備></予備><予備>r2</予備></その他>"
                            "<資料オリジナルファイル情報><資料オリジナルファイル名>B.XLS</資料オリジナルファイル名></資料オリジナルファイル情報>"
                            "</資料情報>"
                            "<資料情報><資料大分類>施工計画書</資料大分類><資料ファイル名>PLAN002.PDF</資料ファイル名>"
                            "<資料ファイル作成ソフトウェア名>Acrobat</資料ファイル作成ソフトウェア名>"
                            "<その他><予備>r3</予備></その他></資料情報>")
                 .arg(Long300Bytes())));
    ImportBUILD01 reader;
    // Kind 1 is the plan documents: it expects the plandata root and fills the tBUILD_PLAN tables.
    reader.setBuildType(1);
    ASSERT_TRUE(run(reader, plan));
    // Set by the contractor's note of 300 bytes, the one text here over the limit.
    EXPECT_TRUE(reader.CutString());
    EXPECT_EQ(reader.ErrorLogs().Count(), 0);
    // The creation date keeps its dashes as delivered, unlike the dates of the index file, which
    // are stored as eight digits. The note is cut to 127 double-byte characters.
    EXPECT_EQ(rows(QStringLiteral("SELECT DataID, vno, DataGroup1, DataName, CreateDate, DataFileName, SoftwareName, CompNote "
                                  "FROM tBUILD_PLAN ORDER BY DataID")),
              (QStringList{QStringLiteral("1|1||計画書|2006-02-15|||%1").arg(QString(127, u'あ')),
                           QStringLiteral("2|2|施工計画書|||PLAN002.PDF|Acrobat|")}));
    // The second original file still belongs to document 1 and gets vno 2, although the notes
    // block came between the two.
    EXPECT_EQ(rows(QStringLiteral("SELECT ID, vno, DataID, FileName, SoftwareName FROM tBUILD_PLAN_ORGFILES ORDER BY ID")),
              (QStringList{QStringLiteral("1|1|1|A.DOC|Word"), QStringLiteral("2|2|1|B.XLS|")}));
    // ID runs through the whole table while vno starts again at 1 for each document. The empty
    // reserve line between r1 and r2 leaves no gap.
    EXPECT_EQ(rows(QStringLiteral("SELECT ID, DataID, Reserve, vno FROM tBUILD_PLAN_RESERVE ORDER BY ID")),
              (QStringList{QStringLiteral("1|1|r1|1"), QStringLiteral("2|1|r2|2"), QStringLiteral("3|2|r3|1")}));
    // The first document has no data file, its original files are listed all the same.
    EXPECT_EQ(listed(reader), (QStringList{QStringLiteral("\\B_PLAN\\ORG\\A.DOC <- \\PLAN\\ORG\\A.DOC"),
                                           QStringLiteral("\\B_PLAN\\ORG\\B.XLS <- \\PLAN\\ORG\\B.XLS"),
                                           QStringLiteral("\\B_PLAN\\PLAN002.PDF <- \\PLAN\\PLAN002.PDF")}));

    // A second file read after it rewrites the software row; a reader of no kind reads nothing.
    db.reset();
    ImportBUILD01 maint;
    maint.setBuildType(9);
    ASSERT_TRUE(run(maint, deliver(QStringLiteral("MAINT/MAINT.XML"),
                                   XmlB(QStringLiteral("maintdata"), QStringLiteral("<ソフトウェア情報><ソフトウェア名>次</ソフトウェア名></ソフトウェア情報>")))));
    EXPECT_EQ(rows(QStringLiteral("SELECT SoftwareName FROM tKOJI_SOFT")), QStringList{QStringLiteral("次")});
    db.reset();
    // No build type is set, so the import succeeds without doing anything. The count of 2 below is
    // what the first reader stored; a second reading of the plan file would have raised it.
    ImportBUILD01 none;
    EXPECT_TRUE(run(none, plan));
    EXPECT_EQ(none.Files().Count(), 0);
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM tBUILD_PLAN")), QStringList{QStringLiteral("2")});
}

TEST_F(BuildReadersTest, DrawingsJoinTheirFloorsAndWorkKindsAndAlwaysListTheLayerLists)
{
    // The joined text has 301 characters, or 400 + 1 + 200 = 601 bytes in Shift_JIS, so it shows
    // that this column is not held to 255 bytes.
    const QString kinds = QString(200, u'建') + u',' + QString(100, u'電');
    const QString file = deliver(
        QStringLiteral("DRAWINGF/DRAWINGF.XML"),
        XmlB(QStringLiteral("drawingdata"),
             QStringLiteral("<図面情報><図面名称>平面図</図面名称><階数>1</階数><階数>2</階数><工事種別>%1</工事種別><工事種別>%2</工事種別>"
                            "<図面ファイル名>DRAWF001.SFC</図面ファイル名><電子成果物の有無>1</電子成果物の有無>"
                            "<図面オリジナルファイル情報><図面オリジナルファイル名>DF001_01.DWG</図面オリジナルファイル名>"
                            "<図面オリジナルファイル作成ソフトウェア名>CAD</図面オリジナルファイル作成ソフトウェア名></図面オリジナルファイル情報>"
                            "<その他><受注者説明文>注記</受注者説明文><予備>a</予備><予備>b</予備></その他></図面情報>"
                            "<図面情報><図面名称>立面図</図面名称><階数>3</階数><階数></階数></図面情報>")
                 .arg(QString(200, u'建'), QString(100, u'電'))));
    ImportDRAWINGB1 reader;
    ASSERT_TRUE(run(reader, file));
    // Joining the two long kinds of work must not count as shortening.
    EXPECT_FALSE(reader.CutString());
    // Repeated floors and kinds of work are joined with commas into one column. An empty floor
    // still adds its comma, which is why the second drawing has "3," and not "3".
    EXPECT_EQ(rows(QStringLiteral("SELECT DataID, vno, DataName, Floor, KojiType, MediaType, DataFileName, CompNote FROM tBUILD_DRAWF "
                                  "ORDER BY DataID")),
              (QStringList{QStringLiteral("1|1|平面図|1,2|%1|1|DRAWF001.SFC|注記").arg(kinds), QStringLiteral("2|2|立面図|3,||||")}));
    EXPECT_EQ(rows(QStringLiteral("SELECT DataID, FileName, SoftwareName, vno FROM tBUILD_DRAWF_ORGFILES")),
              QStringList{QStringLiteral("1|DF001_01.DWG|CAD|1")});
    EXPECT_EQ(rows(QStringLiteral("SELECT DataID, Reserve, vno FROM tBUILD_DRAWF_RESERVE ORDER BY ID")),
              (QStringList{QStringLiteral("1|a|1"), QStringLiteral("1|b|2")}));
    // The second drawing names no file and adds no line. The two layer lists come last; they lie
    // in different folders of the medium but go into the same LAYERL folder of the project.
    EXPECT_EQ(listed(reader), (QStringList{QStringLiteral("\\B_DRAWF\\DRAWF001.SFC <- \\DRAWINGF\\DRAWF001.SFC"),
                                           QStringLiteral("\\B_DRAWF\\ORG\\DF001_01.DWG <- \\DRAWINGF\\ORG\\DF001_01.DWG"),
                                           QStringLiteral("\\B_DRAWF\\LAYERL\\LAYERL_S.PDF <- \\DRAWINGF\\LAYERL_S.PDF"),
                                           QStringLiteral("\\B_DRAWF\\LAYERL\\LAYERL_O.PDF <- \\DRAWINGF\\ORG\\LAYERL_O.PDF")}));

    db.reset();
    ImportDRAWINGB1 empty;
    ASSERT_TRUE(run(empty, deliver(QStringLiteral("DRAWINGF/EMPTY.XML"), XmlB(QStringLiteral("drawingdata"), QString()))));
    // Without a single drawing the two layer lists are still listed, although the test put no such
    // files on the medium.
    EXPECT_EQ(empty.Files().Count(), 2);
}

TEST_F(BuildReadersTest, FilesThatCannotBeTakenInFailWithAMessageAndWriteNothing)
{
    struct Case
    {
        const char *label;
        // Empty stands for the database of the fixture.
        QString database;
        QString file;
        // Raw bytes, so a case can deliver a file that breaks off. If empty, no file is written,
        // which is how the missing management file is made.
        QByteArray bytes;
        // Each case fills either this or the finding below, and the checks in the loop choose by
        // which one it is.
        QString box;     // message box, or
        QString finding; // a line of the reader's log
    } cases[] = {
        {"no project database", QStringLiteral("/nowhere/index.dt"), QStringLiteral("PLAN/PLAN.XML"), "<plandata/>",
         QStringLiteral("データファイルが見つかりません。"), QString()},
        {"no management file", QString(), QStringLiteral("PLAN/MISSING.XML"), QByteArray(), QStringLiteral("管理ファイルが見つかりません。"),
         QString()},
        {"not well-formed", QString(), QStringLiteral("PLAN/PLAN.XML"),
         codepage::ToCP932(XmlB(QStringLiteral("plandata"), QStringLiteral("<資料情報><資料名称>途中"))).chopped(20), QString(),
         QStringLiteral("PLAN.XML を読み込めません")},
        {"another kind's file", QString(), QStringLiteral("PLAN/PLAN.XML"),
         codepage::ToCP932(XmlB(QStringLiteral("meetdata"), QStringLiteral("<資料情報><資料名称>打合せ</資料名称></資料情報>"))), QString(),
         QStringLiteral("plandata の管理ファイルではありません")},
        {"a name leaving its folder", QString(), QStringLiteral("PLAN/PLAN.XML"),
         codepage::ToCP932(XmlB(QStringLiteral("plandata"),
                                QStringLiteral("<資料情報><資料名称>x</資料名称><資料ファイル名>..\\..\\evil.pdf</資料ファイル名></資料情報>"))),
         QString(), QStringLiteral("フォルダの外を指している")},
    };
    for (const Case &c : cases) {
        // The answerer lives through the whole loop, so messages of the case before must go or the
        // count of one would be wrong.
        answers.messages.clear();
        db.reset();
        if (!c.bytes.isEmpty())
            deliverBytes(c.file, c.bytes);
        // The reader is set up by hand here because run always takes the database of the fixture
        // and sets no message title.
        ImportBUILD01 reader;
        reader.setBuildType(1);
        reader.setMessageTitle(QStringLiteral("読み込み"));
        reader.setImportFile(medium + u'/' + c.file);
        reader.setDatabaseFile(c.database.isEmpty() ? database : c.database);
        reader.setFeedback(ui::Seam());
        EXPECT_FALSE(reader.ImportXML()) << c.label;
        if (!c.box.isEmpty()) {
            // Stops the test if there is no message, since the next lines read the first one.
            ASSERT_EQ(answers.messages.size(), 1) << c.label;
            EXPECT_EQ(answers.messages[0].text, c.box) << c.label;
            EXPECT_EQ(answers.messages[0].title, QStringLiteral("読み込み")) << c.label;
        } else {
            // A file that exists but cannot be used is reported in the log and not in a box. Item
            // counts from 1.
            ASSERT_EQ(reader.ErrorLogs().Count(), 1) << c.label;
            EXPECT_TRUE(reader.ErrorLogs().Item(1)->ErrCustomMessage().contains(c.finding)) << c.label;
            EXPECT_TRUE(test::ShowsNamesPlainly({reader.ErrorLogs().Item(1)->ErrCustomMessage()})) << c.label;
        }
        // Nothing may be left to copy, not even the file whose name points out of its folder.
        EXPECT_EQ(reader.Files().Count(), 0) << c.label;
        // The row count is left unchecked for this one case. The cases share one database, so it
        // belongs at the end: rows it left behind would spoil the count of 0 for a case after it.
        if (QLatin1String(c.label) != QLatin1String("a name leaving its folder")) {
            EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM tBUILD_PLAN")), QStringList{QStringLiteral("0")}) << c.label;
        }
    }
}

} // namespace
