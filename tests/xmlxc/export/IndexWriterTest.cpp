// INDEX_C.XML of the 03 and 02 families written from a fixture project and compared with their golden
// files, the medium number and count rewritten between prints, the groups left out on their own,
// and a project whose photo database is missing told so instead of delivering an empty index.
#include "xmlxc/export/ExportINDEX_C02.h"
#include "xmlxc/export/ExportINDEX_C03.h"

#include "xmlxc/export/ExportTestProject.h"

#include <QFileInfo>

using namespace dt;

namespace DT_FILE_LOCAL {

// Fills a fixture project with SQL, runs the 02 and 03 index writers on it and checks the XML they
// save, as whole golden files or as the fragments a rule depends on. fill() supplies the rows,
// build() configures a writer and calls CreateXMLDoc(), and SaveXMLDoc() or saved() then writes
// the document. Building and saving can fail separately: a bad date or a missing photo database
// stops CreateXMLDoc(), while a character the encoding lacks shows up only at the save. Tests that
// expect the build to fail set up their writer by hand, because build() expects success.
class IndexWriterTest : public test::ExportProject
{
protected:
    // The construction information of a road project with routes, work types, addresses and
    // sub-folders of the other documents, and one record of most document kinds.
    void fill()
    {
        // Several values are chosen for their edge cases. The name carries <, > and & so that
        // escaping is exercised, KojiEnd is 30 February, and ShisetsuName and CompCode are empty.
        // The two order codes differ, so the output shows which of them was taken.
        exec(QStringLiteral(
                 "INSERT INTO tKOJI (ID, KojiNendo, KojiNo, KojiName, CorinsVersion, KojiBunya, KojiGyoshu, KojiBegin, KojiEnd, "
                 "KojiNaiyo, Land, PlaceDW, PlaceDE, PlaceDN, PlaceDS, ShisetsuName, OrderName1, OrderName2, OrderName3, "
                 "UseKKOrderCode, OrderCode, NNOrderCode, CompName, CompCode, KojiRosen, PlacePSn, PlacePSm, PlaceMEn) "
                 "VALUES (1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {QStringLiteral("2023"), QStringLiteral("K-0001"), QStringLiteral("一般国道1号 <改良> 工事 & 付帯"),
              QStringLiteral("5.0"), QStringLiteral("道路"), QStringLiteral("土木一式工事"), QStringLiteral("20230401"),
              QStringLiteral("20240230"), QStringLiteral("改良工事一式"), QStringLiteral("01"), QStringLiteral("1350000"),
              QStringLiteral("1350100"), QStringLiteral("0350000"), QStringLiteral("0345900"), QString(),
              QStringLiteral("国土交通省"), QStringLiteral("関東地方整備局"), QStringLiteral("横浜国道事務所"), 0,
              QStringLiteral("12345678"), QStringLiteral("87654321"), QStringLiteral("株式会社テスト建設"), QString(),
              QStringLiteral("国道1号"), QStringLiteral("No.1"), QStringLiteral("10.5"), QStringLiteral("12")});
        // Only the first work type has a Koho; the other two leave it empty, so the golden files
        // cover both forms.
        const QString kosyu = QStringLiteral("INSERT INTO tKOJI_KOSYU (ID, Kosyu, Koho, vno) VALUES (?, ?, ?, ?)");
        exec(kosyu, {1, QStringLiteral("道路改良"), QStringLiteral("改良工"), 1});
        exec(kosyu, {2, QStringLiteral("舗装工"), QString(), 2});
        exec(kosyu, {3, QStringLiteral("付帯工"), QString(), 3});
        const QString addr = QStringLiteral("INSERT INTO tKOJI_ADDR (ID, AddrCode, Addr, vno) VALUES (?, ?, ?, ?)");
        exec(addr, {1, QStringLiteral("14100"), QStringLiteral("横浜市"), 1});
        exec(addr, {2, QStringLiteral("14130"), QStringLiteral("川崎市"), 2});

        // The three routes differ on purpose: the first is a road with codes and stations, the
        // second holds only empty texts, and the third gets a river code and a distance mark. The
        // rows below refer to them through RosenID, so these ids must stay in step.
        const QString route = QStringLiteral("INSERT INTO tKOJI_ROSENINFO (id, Rosen, RoadDivision, vno) VALUES (?, ?, ?, ?)");
        exec(route, {1, QStringLiteral("国道1号"), QStringLiteral("現道"), 1});
        exec(route, {2, QString(), QString(), 2});
        exec(route, {3, QStringLiteral("多摩川"), QString(), 3});
        exec(QStringLiteral("INSERT INTO tKOJI_ROSENINFO_KASENCODE (KasenCodeID, RosenID, KasenCode, vno) VALUES (1, 3, '8303000001', 1)"));
        exec(QStringLiteral("INSERT INTO tKOJI_ROSENINFO_LRCODE (LRCodeID, RosenID, LRCode, vno) VALUES (1, 1, '01', 1), (2, 1, '02', 2)"));
        // The first station has an empty PlacePEm and the second has nothing but empty texts,
        // which covers a partly filled and a blank row under the same route.
        exec(QStringLiteral("INSERT INTO tKOJI_ROSENINFO_SOKUTEN (PlacePID, RosenID, PlacePSn, PlacePSm, PlacePEn, PlacePEm, vno) "
                            "VALUES (1, 1, 'No.10', '5.0', 'No.20', '', 1), (2, 1, '', '', '', '', 2)"));
        exec(QStringLiteral("INSERT INTO tKOJI_ROSENINFO_KYORIHYO (PlaceMID, RosenID, PlaceMSn, PlaceMSm, PlaceMEn, PlaceMEm, vno) "
                            "VALUES (1, 3, '', '', '12', '300', 1)"));

        // tDRAWING_F gets no row here, although allKinds() also switches on the completion
        // drawings.
        exec(QStringLiteral("INSERT INTO tDRAWING_S (ZumenID) VALUES (1)"));
        exec(QStringLiteral("INSERT INTO tMEET (MeetID) VALUES (1)"));
        exec(QStringLiteral("INSERT INTO tPLAN (PlanID) VALUES (1)"));
        exec(QStringLiteral("INSERT INTO tPLAN_ORGFILES (ID, PlanID, FileName) VALUES (1, 1, 'a.pdf')"));
        exec(QStringLiteral("INSERT INTO tOTHRS (OthrsID) VALUES (1)"));
        exec(QStringLiteral("INSERT INTO tFACILITY (facilityid) VALUES (1)"));
        // A new project comes with sub-folders of its own. They are removed first so that the
        // index lists just the two below, the second of them without a Japanese name.
        exec(QStringLiteral("DELETE FROM tOTHRS_SUBFOLDER"));
        exec(QStringLiteral("INSERT INTO tOTHRS_SUBFOLDER (FolderID, FolderName, FolderNameJP, vno) VALUES "
                            "(1, 'ORG001', '協議資料', 1), (2, 'ORG002', '', 2)"));
        photo(QStringLiteral("INSERT INTO tPicInfo (PicInfoID) VALUES (1)"));
    }

    // Photo records live in a database of their own, which exec() does not write to, so this opens
    // that file in a separate workspace and runs the one statement there.
    void photo(const QString &sql)
    {
        auto ws = dao::DBEngine::CreateWorkspace(QString(), QStringLiteral("admin"), QString());
        ws->OpenDatabase(NativePath(GetPhotoDBPath()))->Execute(sql);
    }

    static void allKinds(ExportINDEX_C03 &w, bool on)
    {
        w.setExportMeet(on);
        w.setExportPlan(on);
        w.setExportOthrs(on);
        w.setExportFacility(on);
        w.setExportDrawingS(on);
        w.setExportSpec(on);
        w.setExportDrawingF(on);
        w.setExportPhoto(on);
    }

    // Builds the document but does not save it. Both flags apply to ExportINDEX_C03 alone and are
    // ignored for the 02 writer. A failed CreateXMLDoc() is recorded as a test failure, yet the
    // writer is still returned.
    template <typename Writer>
    std::unique_ptr<Writer> build(std::int32_t code, bool kinds = true, bool styleSheet = false)
    {
        auto writer = std::make_unique<Writer>();
        if constexpr (std::is_same_v<Writer, ExportINDEX_C03>) {
            allKinds(*writer, kinds);
            writer->setExportStyleSheet(styleSheet);
        }
        writer->setStandardType(code);
        writer->setDatabaseFile(GetProjectDBPath());
        EXPECT_TRUE(writer->CreateXMLDoc());
        return writer;
    }

    // Decodes the saved bytes from CP932 so that they can be compared with Japanese literals. Each
    // call uses the same path, so a later save replaces the earlier one.
    QString saved(ExportWriter &writer)
    {
        const QString path = out + QStringLiteral("/INDEX_C.XML");
        EXPECT_TRUE(writer.SaveXMLDoc(path));
        return codepage::FromCP932(test::ReadFile(path));
    }

    // The names of the root's children, in order.
    static QStringList Groups(const ExportWriter &writer)
    {
        QStringList names;
        for (const xml::Node *n : writer.Document()->documentElement()->childNodes())
            names << n->nodeName();
        return names;
    }
};

TEST_F(IndexWriterTest, The03IndexIsWrittenAsItsGoldenFiles)
{
    fill();
    auto civil = build<ExportINDEX_C03>(6);
    const QString path = out + QStringLiteral("/INDEX_C.XML");
    ASSERT_TRUE(civil->SaveXMLDoc(path));
    expectGolden(path, QStringLiteral("INDEX_C03.XML"));
    // The end date 20240230 from fill() leaves no record: a day past the end of its month is
    // rolled over, not reported as an error.
    EXPECT_EQ(civil->ErrorLogs().Count(), 0);

    // The telecommunication guideline of the agriculture ministry: facility folders, the ministry's
    // orderer code, INDEX_EC's document type and style sheet.
    auto telecom = build<ExportINDEX_C03>(11, true, true);
    const QString ec = out + QStringLiteral("/INDEX_EC.XML");
    ASSERT_TRUE(telecom->SaveXMLDoc(ec));
    expectGolden(ec, QStringLiteral("INDEX_EC03.XML"));
}

TEST_F(IndexWriterTest, The02IndexIsWrittenAsItsGoldenFiles)
{
    fill();
    auto civil = build<ExportINDEX_C02>(1);
    const QString path = out + QStringLiteral("/INDEX_C.XML");
    ASSERT_TRUE(civil->SaveXMLDoc(path));
    expectGolden(path, QStringLiteral("INDEX_C02.XML"));

    // The same writer class with code 2 must match a different golden file. It saves over the
    // first document, so the comparison above has to come before this save.
    auto telecom = build<ExportINDEX_C02>(2);
    ASSERT_TRUE(telecom->SaveXMLDoc(path));
    expectGolden(path, QStringLiteral("INDEX_C01.XML"));
}

TEST_F(IndexWriterTest, TheMediumNumberAndCountAreRewrittenBetweenPrints)
{
    fill();
    auto writer = build<ExportINDEX_C03>(6);
    // The document already exists at this point, as build() has created it. Both setters must
    // therefore reach into the finished tree, or the saved text would not show 2 of 3.
    writer->setNeedMediaCount(3);
    writer->setMediaNo(2);
    QString text = saved(*writer);
    EXPECT_TRUE(text.contains(QStringLiteral("  <メディア番号>2</メディア番号>\r\n  <メディア総枚数>3</メディア総枚数>\r\n")));
    // Only the number changes; the count of 3 must survive from the first print.
    writer->setMediaNo(3);
    text = saved(*writer);
    EXPECT_TRUE(text.contains(QStringLiteral("  <メディア番号>3</メディア番号>\r\n  <メディア総枚数>3</メディア総枚数>\r\n")));

    // Without "基礎情報" (a code outside the family) the numbers are only kept.
    auto none = build<ExportINDEX_C03>(0);
    none->setMediaNo(5);
    EXPECT_EQ(none->MediaNo(), 5);
    text = saved(*none);
    // The root follows the XML declaration directly: with a code outside the family there is no
    // DOCTYPE line between them.
    EXPECT_TRUE(text.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"shift_jis\" ?>\r\n<constdata DTD_version=\"03\">\r\n")))
        << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("基礎情報")));
}

TEST_F(IndexWriterTest, GroupsAreWrittenOrLeftOutOnTheirOwn)
{
    // A new project: no construction information.
    auto empty = build<ExportINDEX_C03>(6, false);
    EXPECT_EQ(Groups(*empty), (QStringList{QStringLiteral("基礎情報"), QStringLiteral("予備")}));
    EXPECT_EQ(empty->Document()->documentElement()->firstChild()->childCount(), 3); // number, count, guideline
    auto older = build<ExportINDEX_C02>(1);
    EXPECT_EQ(Groups(*older), (QStringList{QStringLiteral("基礎情報"), QStringLiteral("ソフトウェア情報"), QStringLiteral("予備")}));

    fill();
    // A begin date of eight characters that is no date: the other groups are still built, but an
    // index without its construction group is not delivered; the record says which value is wrong.
    exec(QStringLiteral("UPDATE tKOJI SET KojiBegin = '2004AB01'"));
    // Set up without build(), since CreateXMLDoc() is expected to return false here.
    ExportINDEX_C03 broken;
    allKinds(broken, true);
    broken.setStandardType(6);
    broken.setDatabaseFile(GetProjectDBPath());
    EXPECT_FALSE(broken.CreateXMLDoc());
    ASSERT_EQ(broken.ErrorLogs().Count(), 1);
    EXPECT_TRUE(broken.ErrorLogs().Item(1)->DisplayText().contains(QStringLiteral("2004AB01")));

    // A date of another length is written as it is; a date that rolls over is written rolled over.
    exec(QStringLiteral("UPDATE tKOJI SET KojiBegin = '2004-06-01', KojiEnd = '20040230', UseKKOrderCode = 1"));
    // The begin date has ten characters, so it is not read as a year, month and day and passes
    // through unchanged. The end date has eight: February 2004 has 29 days, so day 30 becomes 1
    // March. With UseKKOrderCode at 1 the code comes from OrderCode, 12345678, and not from
    // NNOrderCode.
    const QString text = saved(*build<ExportINDEX_C03>(10));
    EXPECT_TRUE(text.contains(QStringLiteral("<工期開始日>2004-06-01</工期開始日>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<工期終了日>2004-03-01</工期終了日>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<発注者コード>12345678</発注者コード>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<適用要領基準>農村振興土木200504-01</適用要領基準>")));
}

TEST_F(IndexWriterTest, AProjectWithoutItsPhotoDatabaseGetsNoIndexButAMessage)
{
    fill();
    // The project is closed before its photo database is deleted, and the path of index.dt is
    // spelled out below instead of being asked from the open project.
    CloseProjectDB();
    ASSERT_TRUE(QFile::remove(NativePath(project + QStringLiteral("\\photo.dt"))));
    ExportINDEX_C03 writer;
    writer.setStandardType(6);
    writer.setDatabaseFile(project + QStringLiteral("\\index.dt"));
    EXPECT_FALSE(writer.CreateXMLDoc());
    ASSERT_EQ(writer.ErrorLogs().Count(), 1);
    EXPECT_TRUE(writer.ErrorLogs().Item(1)->DisplayText().contains(QStringLiteral("INDEX_C.XML を作成できませんでした")));
    // A writer whose CreateXMLDoc() failed must also refuse to save, so that a caller who ignores
    // the first result still gets no file.
    EXPECT_FALSE(writer.SaveXMLDoc(out + QStringLiteral("/INDEX_C.XML")));
    EXPECT_FALSE(QFileInfo::exists(out + QStringLiteral("/INDEX_C.XML")));

    // The 02 index reads index.dt alone.
    ExportINDEX_C02 older;
    older.setStandardType(1);
    older.setDatabaseFile(project + QStringLiteral("\\index.dt"));
    EXPECT_TRUE(older.CreateXMLDoc());
}

TEST_F(IndexWriterTest, APlainTextShiftJisCannotWriteRefusesTheFileWithAReason)
{
    fill();
    // Route names are written as stored, without the string engine: no replacement is made for them.
    exec(QStringLiteral("UPDATE tKOJI_ROSENINFO SET Rosen = '𠮷川' WHERE id = 3"));
    // The build succeeds although the route name cannot be encoded; the text is only turned into
    // Shift_JIS at the save, which is where the refusal is expected.
    auto writer = build<ExportINDEX_C03>(6);
    const QString path = out + QStringLiteral("/INDEX_C.XML");
    EXPECT_FALSE(writer->SaveXMLDoc(path));
    // The refusal must leave nothing behind, not even a partly written file.
    EXPECT_FALSE(QFileInfo::exists(path));
    ASSERT_EQ(writer->ErrorLogs().Count(), 1);
    // The message has to name the element and quote the character. 𠮷 lies outside the Basic
    // Multilingual Plane and takes two UTF-16 units in a QString, so both must be quoted together.
    EXPECT_EQ(writer->ErrorLogs().Item(1)->DisplayText(),
              QStringLiteral("「対象水系路線名」の内容に Shift_JIS で書けない文字「𠮷」があるため、INDEX_C.XML を作成できませんでした。"
                             "この文字を使わない内容に直してから、もう一度作成して下さい。"));
}

} // namespace
