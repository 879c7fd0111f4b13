// DRAWINGS.XML and DRAWINGF.XML of both families written from a fixture project and compared with
// their golden files, with the drawing files, their image companions and the sub-folders listed for
// the medium, the check mode that names each source, and the drawings that cannot be delivered.
#include "xmlxc/export/ExportDRAWING02.h"
#include "xmlxc/export/ExportDRAWING03.h"

#include "xmlxc/export/ExportTestProject.h"
#include "exchange/basDOMDocument.h"
#include "xmlxc/export/mdlXMLExport.h"

using namespace dt;

namespace DT_FILE_LOCAL {

class DrawingWriterTest : public test::ExportProject
{
protected:
    // Four drawings of one folder (S or F), written in display order:
    //  vno 1, id 2: a PDF without companions, no sub-folder, reserve lines only;
    //  vno 2, id 1: an SXF file with a TIF and a PNG beside it, in sub-folder SUB1, with reference
    //     points, layers, notes and markup characters in its codes;
    //  vno 3, id 3: no delivery name;
    //  vno 4, id 4: a second drawing of work kind 001 whose file is missing.
    void fillCurrent(const QString &s)
    {
        const QString t = QStringLiteral("tDRAWING_") + s;
        const QString insert =
            QStringLiteral("INSERT INTO %1 (ZumenID, vno, ZumenName, ZumenFileName, OutputFileName, Maker, SoftwareName, "
                           "ZumenSyakudo, ZumenNo, TargetKosyu, AddedZumenTypeMark, AddedZumenTypeNote, SubFolder, Land, "
                           "CompNote, ordernote) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                .arg(t);
        exec(insert, {1, 2, QStringLiteral("一般平面図 <1>"), QStringLiteral("A001.P21"), QStringLiteral("D0001.P21"),
                      QStringLiteral("設計&施工"), QStringLiteral("CAD 2023"), QStringLiteral("1:500"), QStringLiteral("1"),
                      QStringLiteral("<001>"), QStringLiteral("AB"), QStringLiteral("追加&図面"), QStringLiteral("SUB1"),
                      QStringLiteral("01"), QStringLiteral("受注者の説明"), QStringLiteral("発注者の説明")});
        exec(insert, {2, 1, QStringLiteral("縦断図"), QStringLiteral("B002.pdf"), QStringLiteral("D0002.PDF"),
                      QStringLiteral("設計者"), QStringLiteral("PDF"), QStringLiteral("1:1000"), QStringLiteral("2"),
                      QStringLiteral("002"), QString(), QString(), QString(), QStringLiteral("00"), QString(), QString()});
        exec(insert, {3, 3, QStringLiteral("横断図"), QStringLiteral("C003.P21"), QString(), QString(), QString(), QString(),
                      QStringLiteral("3"), QStringLiteral("<001>"), QString(), QString(), QString(), QString(), QString(), QString()});
        exec(insert, {4, 4, QStringLiteral("構造図"), QStringLiteral("D004.SFC"), QStringLiteral("D0004.SFC"), QString(),
                      QString(), QString(), QStringLiteral("4"), QStringLiteral("<001>"), QString(), QString(), QString(),
                      QString(), QString(), QString()});
        exec(QStringLiteral("INSERT INTO %1_RESERVE (ID, ZumenID, Reserve, vno) VALUES (1, 2, '予備2', 2), (2, 2, '予備1', 1), "
                            "(3, 2, '', 3), (4, 1, '予備&A', 1)")
                 .arg(t));
        exec(QStringLiteral("INSERT INTO %1_KOSYU (AddKosyuID, AddKosyuValue, AddKosyuNote, vno) VALUES (1, '101', '仮設工<1>', 2), "
                            "(2, '102', '', 1)")
                 .arg(t));
        exec(QStringLiteral("INSERT INTO %1_FOLDER (SubFolderID, SubFolderName, SubFolderNote, vno) VALUES (1, 'SUB1', 'サブ&1', 1), "
                            "(2, 'SUB2', '', 2)")
                 .arg(t));
        exec(QStringLiteral("INSERT INTO %1_COORDINATEBL (CoordinateBLID, LinkID, Latitude, Longitude, vno) VALUES "
                            "(1, 1, '0353045', '1394530', 2), (2, 1, '', '', 1), (3, 1, '0353100', '', 3)")
                 .arg(t));
        exec(QStringLiteral("INSERT INTO %1_COORDINATEXY (CoordinateXYID, LinkID, ZoneNo, X, Y, vno) VALUES (1, 1, '09', '-1234.5', '<5>', 1)")
                 .arg(t));
        exec(QStringLiteral("INSERT INTO %1_LAYER (LayerID, LinkID, LayerName, LayerNote, vno) VALUES (1, 1, 'C-BMK-<A>', 'レイヤ&1', 1), "
                            "(2, 1, '', '', 2)")
                 .arg(t));
        const QString folder = s == u"S" ? QStringLiteral("DRAWINGS") : QStringLiteral("DRAWINGF");
        test::WriteFile(project + u'/' + folder + QStringLiteral("/A001.P21"), "p21-data");
        test::WriteFile(project + u'/' + folder + QStringLiteral("/A001.tif"), "tif");
        test::WriteFile(project + u'/' + folder + QStringLiteral("/A001.PNG"), "png!");
        test::WriteFile(project + u'/' + folder + QStringLiteral("/B002.pdf"), "pdf-1");
    }

    // The 02 layout keeps location, reference point and notes in the drawing row.
    void fillEarlier(const QString &s)
    {
        const QString t = QStringLiteral("tDRAWING_") + s;
        exec(QStringLiteral("INSERT INTO %1 (ZumenID, vno, ZumenName, ZumenFileName, OutputFileName, Maker, SoftwareName, "
                            "ZumenSyakudo, ZumenNo, PlacePSn, PlacePSm, PlaceDW, PlaceF, PlaceAddr, DatumLatitude, DatumFY, "
                            "CompNote, Storage) VALUES (1, 1, '位置図', 'A001.P21', 'D0001.P21', '作成者', 'CAD', '1:2500', '1', "
                            "'No.1', '10.5', '1394530', '09', '横浜市<中区>', '0353045', '-200.5', '説明&1', '本社')")
                 .arg(t));
        // Reserve lines alone make no notes group; the file is registered without delivery name.
        exec(QStringLiteral("INSERT INTO %1 (ZumenID, vno, ZumenName, ZumenFileName, OutputFileName, ZumenNo, PlaceAddr) "
                            "VALUES (2, 2, '詳細図', '', 'D0002.PDF', '2', '川崎市')")
                 .arg(t));
        exec(QStringLiteral("INSERT INTO %1_RESERVE (ID, ZumenID, Reserve, vno) VALUES (1, 2, '予備のみ', 1)").arg(t));
        const QString folder = s == u"S" ? QStringLiteral("DRAWINGS") : QStringLiteral("DRAWINGF");
        test::WriteFile(project + u'/' + folder + QStringLiteral("/A001.P21"), "p21-data");
        test::WriteFile(project + u'/' + folder + QStringLiteral("/A001.JPG"), "jpg");
    }

    template <typename Writer>
    std::unique_ptr<Writer> run(std::int32_t code, bool finish, bool check = false, bool styleSheet = false)
    {
        auto writer = std::make_unique<Writer>();
        writer->setUpperStandardName(QStringLiteral("土木201603-01"));
        writer->setStandardType(code);
        writer->setDataCheck(check);
        writer->setDatabaseFile(GetProjectDBPath());
        writer->setTypeFinish(finish);
        if (auto *sheet = dynamic_cast<IStyleSheet *>(writer.get()))
            sheet->setExportStyleSheet(styleSheet);
        EXPECT_TRUE(writer->CreateXMLDoc());
        return writer;
    }
};

TEST_F(DrawingWriterTest, The03OrderingDrawingsAreWrittenWithTheirFilesCompanionsAndSubFolders)
{
    fillCurrent(QStringLiteral("S"));
    auto writer = run<ExportDRAWING03>(5, false);
    ASSERT_TRUE(writer->ExportXML());
    expectGoldenBytes(save(*writer, QStringLiteral("DRAWINGS.XML")), QStringLiteral("DRAWINGS03.XML"));

    EXPECT_EQ(Messages(*writer),
              QStringList{QStringLiteral("発注図の図面名 '横断図' の図面ファイル名が設定されていないため、提出データに含まれませんでした。")});
    // The sub-folder with a note is made on the medium; the drawing in it is read from the folder
    // itself; the SXF file brings its images in the listed order under its delivery name; the
    // missing file is listed with no size.
    EXPECT_EQ(FileRecords(*writer), (QStringList{
                                    QStringLiteral("\\DRAWINGS\\SUB1|2048|0|0|1"),
                                    QStringLiteral("\\DRAWINGS\\D0002.PDF|5|1|2|1"),
                                    QStringLiteral("\\DRAWINGS\\SUB1\\D0001.P21|8|1|1|1"),
                                    QStringLiteral("\\DRAWINGS\\SUB1\\D0001.TIF|3|1|1|1"),
                                    QStringLiteral("\\DRAWINGS\\SUB1\\D0001.PNG|4|1|1|1"),
                                    QStringLiteral("\\DRAWINGS\\D0004.SFC|0|1|4|1"),
                                }));
    EXPECT_EQ(writer->Files().Item(3)->SrcFileName, project + QStringLiteral("\\DRAWINGS\\A001.P21"));
    EXPECT_EQ(writer->Files().Item(4)->SrcFileName, project + QStringLiteral("\\DRAWINGS\\A001.tif"));
    // The companions travel with the drawing but the fit test counts the drawing files alone.
    EXPECT_EQ(writer->NeedSpace(), 5 + 8);

    // With the style sheet chosen, a third line names it.
    auto sheet = run<ExportDRAWING03>(7, false, false, true);
    EXPECT_TRUE(save(*sheet, QStringLiteral("DRAWINGS7.XML"))
                    .startsWith("<?xml version=\"1.0\" encoding=\"shift_jis\" ?>\r\n<!DOCTYPE drawingdata SYSTEM \"DRAW03.DTD\" >\r\n"
                                "<?xml-stylesheet type=\"text/xsl\" href=\"DRAW03.XSL\"?>\r\n<drawingdata DTD_version=\"03\">"));
}

TEST_F(DrawingWriterTest, The03TelecommunicationCompletionDrawingsHaveNoAddedDrawingKind)
{
    fillCurrent(QStringLiteral("F"));
    auto writer = run<ExportDRAWING03>(6, true, false, true);
    ASSERT_TRUE(writer->ExportXML());
    expectGoldenBytes(save(*writer, QStringLiteral("DRAWINGF.XML")), QStringLiteral("DRAWINGF03.XML"));
    EXPECT_EQ(Messages(*writer),
              QStringList{QStringLiteral("完成図の図面名 '横断図' の図面ファイル名が設定されていないため、提出データに含まれませんでした。")});
    EXPECT_EQ(writer->Files().Item(2)->FileName, QStringLiteral("\\DRAWINGF\\D0002.PDF"));
    EXPECT_EQ(writer->Files().Item(2)->Category, category::DrawingF);
}

TEST_F(DrawingWriterTest, TheCheckModeWritesEveryDrawingWithItsSourceKeptWellFormed)
{
    fillCurrent(QStringLiteral("S"));
    // A source name holding "--" must not end the comment that carries it.
    exec(QStringLiteral("UPDATE tDRAWING_S SET ZumenFileName = 'B--002.pdf' WHERE ZumenID = 2"));
    auto writer = run<ExportDRAWING03>(5, false, true);
    const QByteArray bytes = save(*writer, QStringLiteral("DRAWINGS.XML"));
    expectGoldenBytes(withoutProjectFolder(bytes), QStringLiteral("DRAWINGS03_CHECK.XML"));
    EXPECT_TRUE(Messages(*writer).isEmpty());
    xml::Document doc;
    ASSERT_TRUE(doc.loadBytes(bytes)) << doc.parseError().reason.toStdString();
    // The row without delivery name is listed too, its path ending in its folder.
    EXPECT_TRUE(FileRecords(*writer).contains(QStringLiteral("\\DRAWINGS\\|0|1|3|1")));
    EXPECT_EQ(PathFromSourceComment(SourcePathComment(project + QStringLiteral("\\DRAWINGS\\B--002.pdf"))),
              project + QStringLiteral("\\DRAWINGS\\B--002.pdf"));
}

TEST_F(DrawingWriterTest, The02DrawingsAreWrittenAsTheirGoldenFiles)
{
    fillEarlier(QStringLiteral("S"));
    auto writer = run<ExportDRAWING02>(2, false);
    ASSERT_TRUE(writer->ExportXML());
    expectGoldenBytes(save(*writer, QStringLiteral("DRAWINGS.XML")), QStringLiteral("DRAWINGS02.XML"));
    // Only a drawing with both its file and its delivery name lists a file.
    EXPECT_EQ(FileRecords(*writer), (QStringList{QStringLiteral("\\DRAWINGS\\D0001.P21|8|1|1|1"),
                                             QStringLiteral("\\DRAWINGS\\D0001.JPG|3|1|1|1")}));
    EXPECT_EQ(dynamic_cast<IStyleSheet *>(writer.get()), nullptr);

    fillEarlier(QStringLiteral("F"));
    exec(QStringLiteral("UPDATE tDRAWING_F SET OutputFileName = '' WHERE ZumenID = 2"));
    auto finish = run<ExportDRAWING02>(3, true);
    expectGoldenBytes(save(*finish, QStringLiteral("DRAWINGF.XML")), QStringLiteral("DRAWINGF02.XML"));
    EXPECT_EQ(Messages(*finish),
              QStringList{QStringLiteral("完成図面の図面名 '詳細図' の図面ファイル名が設定されていないため、提出データに含まれませんでした。")});
}

TEST_F(DrawingWriterTest, ACodeWithoutFormatOrAnEmptyFolderGivesNoDrawings)
{
    auto empty = run<ExportDRAWING03>(5, false);
    EXPECT_FALSE(empty->ExportXML());
    const QString written = codepage::FromCP932(save(*empty, QStringLiteral("E.XML")));
    EXPECT_TRUE(written.contains(QStringLiteral("<共通情報>\r\n  <適用要領基準>土木201603-01</適用要領基準>\r\n  <対象工種-数値></対象工種-数値>\r\n </共通情報>\r\n <ソフトメーカ用TAG>")))
        << written.toStdString();

    fillCurrent(QStringLiteral("S"));
    auto other = run<ExportDRAWING03>(9, false);
    EXPECT_FALSE(other->ExportXML());
    EXPECT_EQ(other->Files().Count(), 0);
    // No format for the code: the declaration alone, then the root with the revision only.
    EXPECT_EQ(codepage::FromCP932(save(*other, QStringLiteral("9.XML"))),
              QStringLiteral("<?xml version=\"1.0\" encoding=\"shift_jis\" ?>\r\n<drawingdata DTD_version=\"03\">\r\n"
                             " <ソフトメーカ用TAG>%1</ソフトメーカ用TAG>\r\n</drawingdata>\r\n")
                  .arg(GetLibraryRevisionText()));
}

TEST_F(DrawingWriterTest, ANameOutsideItsFolderOrTakenTwiceKeepsTheDrawingOffTheMedium)
{
    fillCurrent(QStringLiteral("S"));
    exec(QStringLiteral("UPDATE tDRAWING_S SET ZumenFileName = '..\\secret.pdf' WHERE ZumenID = 2"));
    exec(QStringLiteral("UPDATE tDRAWING_S SET OutputFileName = 'D0001.P21', SubFolder = 'SUB1' WHERE ZumenID = 4"));
    auto writer = run<ExportDRAWING03>(5, false);
    const QStringList told = Messages(*writer);
    EXPECT_TRUE(told.contains(QStringLiteral(
        "発注図の図面名 '縦断図' のファイル名またはサブフォルダ名 '../secret.pdf' はフォルダの外を指しているため、提出データに含まれませんでした。")))
        << told.join(u'\n').toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral(
        "発注図の図面名 '構造図' の図面ファイル名 D0001.P21 がほかの図面と重複するため、提出データに含まれませんでした。図面ファイル名を確認して下さい。")));
    for (const CFile &f : writer->Files())
        EXPECT_FALSE(f.SrcFileName.contains(QStringLiteral("secret")));
    EXPECT_EQ(writer->Files().Count(), 4); // the folder and the SXF file with its two images
}

} // namespace
