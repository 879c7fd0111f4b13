// The drawing readers: the golden completion-drawing file with its work types, sub-folders,
// coordinates and reserve lines; drawing files listed from their sub-folder with their image
// companions; the meetings' links completed by file name; hostile names and the other family told.
#include "xmlxc/import/ImportDRAWING.h"
#include "xmlxc/import/ImportMEET.h"

#include "ImportTestProject.h"

using namespace dt;

namespace DT_FILE_LOCAL {

// Gives management files for drawings to the 02 and 03 readers and checks what comes out of them:
// rows in the database, the list of files to copy, and the log. A test delivers the XML to the
// medium, hands its path to run, and then queries the tables or the reader itself. Readers used in
// one test share one database, so what an earlier reading wrote is there for the next. The
// meetings test depends on this and on its order: first the meetings, then the two drawing
// deliveries.
class DrawingReaderTest : public test::ImportProject
{
protected:
    // Everything is set before ImportXML, which does the reading and returns whether it succeeded.
    // finish chooses the family of tables: true fills tDRAWING_F, false tDRAWING_S. The reader
    // belongs to the caller, who can still ask it for its files and log afterwards.
    bool run(ImportDrawingReader &reader, const QString &file, bool finish = true)
    {
        reader.setTypeFinish(finish);
        reader.setDrawFile(file);
        reader.setDatabaseFile(database);
        reader.setFeedback(ui::Seam());
        return reader.ImportXML();
    }
};

TEST_F(DrawingReaderTest, The03GoldenFileGivesDrawingsWithTheirRowsAndFilesFromTheirSubFolder)
{
    // The image companion of D0001.P21, in small letters and in the drawing's sub-folder. It must
    // turn up in the file list below as D0001.TIF.
    test::WriteFile(medium + QStringLiteral("/DRAWINGF/SUB1/d0001.tif"), "image");
    ImportDRAWING03 reader;
    ASSERT_TRUE(run(reader, deliverBytes(QStringLiteral("DRAWINGF/DRAWINGF.XML"), test::ReadFile(golden(QStringLiteral("DRAWINGF03.XML"))))));
    EXPECT_EQ(reader.ErrorLogs().Count(), 0);
    const QStringList drawings = rows(QStringLiteral("SELECT zumenID, vno, ZumenName, ZumenFileName, OutputFileName, ZumenSyakudo, "
                                                     "TargetKosyu, SubFolder, Land FROM tDRAWING_F ORDER BY zumenID"));
    // Fatal because the next two lines index the list. Columns are joined with a bar, so the || in
    // the first row is its empty SubFolder.
    ASSERT_GE(drawings.size(), 2);
    EXPECT_EQ(drawings[0], QStringLiteral("1|1|縦断図|D0002.PDF|D0002.PDF|1:1000|002||00"));
    EXPECT_EQ(drawings[1], QStringLiteral("2|2|一般平面図 <1>|D0001.P21|D0001.P21|1:500|<001>|SUB1|01"));
    EXPECT_EQ(rows(QStringLiteral("SELECT AddKosyuID, AddKosyuValue, AddKosyuNote FROM tDRAWING_F_KOSYU")), QStringList{QStringLiteral("1|101|仮設工<1>")});
    EXPECT_EQ(rows(QStringLiteral("SELECT SubFolderID, SubFolderName FROM tDRAWING_F_FOLDER")), QStringList{QStringLiteral("1|SUB1")});
    // Only the first two rows are compared. The second ends in a bar because its longitude is
    // empty: a coordinate with one half missing is still kept.
    EXPECT_EQ(rows(QStringLiteral("SELECT LinkID, vno, Latitude, Longitude FROM tDRAWING_F_COORDINATEBL ORDER BY CoordinateBLID")).mid(0, 2),
              (QStringList{QStringLiteral("2|1|0353045|1394530"), QStringLiteral("2|2|0353100|")}));
    EXPECT_EQ(rows(QStringLiteral("SELECT LinkID, vno, ZoneNo, x, y FROM tDRAWING_F_COORDINATEXY")), QStringList{QStringLiteral("2|1|09|-1234.5|<5>")});
    EXPECT_EQ(rows(QStringLiteral("SELECT LinkID, vno, LayerName, LayerNote FROM tDRAWING_F_LAYER")), QStringList{QStringLiteral("2|1|C-BMK-<A>|レイヤ&1")});
    EXPECT_EQ(rows(QStringLiteral("SELECT zumenID, Reserve, vno FROM tDRAWING_F_RESERVE ORDER BY ID")).mid(0, 2),
              (QStringList{QStringLiteral("1|予備1|1"), QStringLiteral("1|予備2|2")}));
    EXPECT_EQ(sources(reader).mid(0, 3), (QStringList{QStringLiteral("\\DRAWINGF\\D0002.PDF"), QStringLiteral("\\DRAWINGF\\SUB1\\D0001.P21"),
                                                      QStringLiteral("\\DRAWINGF\\SUB1\\D0001.TIF")}));
    // Item counts from 1, so Item(3) is the image at index 2 of the sources above. It is read from
    // DRAWINGF\SUB1 but goes straight into the project's DRAWINGF; the sub-folder lives on only in
    // the SubFolder column.
    EXPECT_EQ(reader.Files().Item(3)->FileName, project + QStringLiteral("\\DRAWINGF\\D0001.TIF"));
}

TEST_F(DrawingReaderTest, MeetingLinksAreCompletedByFileNameAndTheCompletionDrawingWins)
{
    ImportMEET03 meet;
    // The meetings are read first so that their link rows exist when the drawings arrive. One
    // names A.SFC, the other a file that no delivery contains.
    meet.setMeetFile(deliver(QStringLiteral("MEET/MEET.XML"),
                             test::Xml03(QStringLiteral("meetdata"), QStringLiteral("<打合せ簿情報><関連資料><図面ファイル名>A.SFC</図面ファイル名>"
                                                                                     "<図面ファイル名>NONE.SFC</図面ファイル名></関連資料></打合せ簿情報>"))));
    meet.setDatabaseFile(database);
    meet.setFeedback(ui::Seam());
    ASSERT_TRUE(meet.ImportXML());
    // A.SFC comes second on purpose: its link must then show drawing 2, which could not be
    // mistaken for simply taking the first drawing.
    const QString drawing = QStringLiteral("<図面情報><図面ファイル名>B.SFC</図面ファイル名></図面情報><図面情報><図面ファイル名>A.SFC</図面ファイル名></図面情報>");
    ImportDRAWING03 ordering, completion;
    ASSERT_TRUE(run(ordering, deliver(QStringLiteral("DRAWINGS/DRAWINGS.XML"), test::Xml03(QStringLiteral("drawingdata"), drawing)), false));
    // Type 1 is the link to a drawing read with finish off. value(0) gives an empty string if
    // there is no row, so the comparison fails without an index out of range.
    EXPECT_EQ(rows(QStringLiteral("SELECT ZumenType, ZumenID FROM tMEET_REFERRER_DRAW ORDER BY ReferrerID")).value(0), QStringLiteral("1|2"));
    ASSERT_TRUE(run(completion, deliver(QStringLiteral("DRAWINGF/DRAWINGF.XML"),
                                        test::Xml03(QStringLiteral("drawingdata"), QStringLiteral("<図面情報><図面ファイル名>A.SFC</図面ファイル名></図面情報>")))));
    const QStringList links = rows(QStringLiteral("SELECT ZumenType, ZumenID FROM tMEET_REFERRER_DRAW ORDER BY ReferrerID"));
    // The same link moves from 1|2 to 2|1, as A.SFC is the first drawing of the completion
    // delivery. A later match there replaces the one already made.
    EXPECT_EQ(links.value(0), QStringLiteral("2|1"));
    EXPECT_NE(links.value(1), QStringLiteral("2|1"));
    // Reading the completion drawings leaves the two rows of the other family in place.
    EXPECT_EQ(rows(QStringLiteral("SELECT zumenID FROM tDRAWING_S ORDER BY zumenID")), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
}

TEST_F(DrawingReaderTest, HostileNamesAreToldAndTheOtherFamilyIsAFailure)
{
    // The first drawing leaves the folder by its file name, the second by its sub-folder while its
    // file name is harmless in itself.
    const QString body = QStringLiteral("<図面情報><図面ファイル名>..\\X.P21</図面ファイル名></図面情報>"
                                        "<図面情報><図面ファイル名>Y.P21</図面ファイル名><格納サブフォルダ>..</格納サブフォルダ></図面情報>");
    ImportDRAWING03 reader;
    // Refused: the reading ends as a failure, and the drawings are kept without the names.
    EXPECT_FALSE(run(reader, deliver(QStringLiteral("DRAWINGF/DRAWINGF.XML"), test::Xml03(QStringLiteral("drawingdata"), body))));
    EXPECT_EQ(reader.Files().Count(), 0);
    ASSERT_EQ(reader.ErrorLogs().Count(), 2);
    // Each named as this system writes paths, the sub-folder with its file.
    EXPECT_TRUE(reader.ErrorLogs().Item(1)->ErrCustomMessage().contains(QDir::toNativeSeparators(QStringLiteral("「../X.P21」"))));
    EXPECT_TRUE(reader.ErrorLogs().Item(2)->ErrCustomMessage().contains(QDir::toNativeSeparators(QStringLiteral("「../Y.P21」"))));
    // Both columns are empty in both rows, so a refused sub-folder also costs the second drawing
    // its good name Y.P21.
    EXPECT_EQ(rows(QStringLiteral("SELECT ZumenFileName, SubFolder FROM tDRAWING_F ORDER BY zumenID")),
              (QStringList{QStringLiteral("|"), QStringLiteral("|")}));

    // The 02 reader is given a delivery in the 03 form without any drawing, so its one log line
    // can only concern the delivery itself.
    ImportDRAWING02 older;
    EXPECT_FALSE(run(older, deliver(QStringLiteral("DRAWINGF/DRAWINGF.XML"), test::Xml03(QStringLiteral("drawingdata"), QString()))));
    EXPECT_EQ(older.ErrorLogs().Count(), 1);
}

} // namespace

namespace DT_FILE_LOCAL {

TEST_F(DrawingReaderTest, The02GoldenFileGivesDrawingsWithTheirDatumInTheRowAndNoCoordinateRows)
{
    ImportDRAWING02 reader;
    ASSERT_TRUE(run(reader, deliverBytes(QStringLiteral("DRAWINGF/DRAWINGF.XML"), test::ReadFile(golden(QStringLiteral("DRAWINGF02.XML"))))));
    EXPECT_EQ(reader.ErrorLogs().Count(), 0);
    EXPECT_FALSE(rows(QStringLiteral("SELECT zumenID FROM tDRAWING_F")).isEmpty());
    // The 02 form keeps its coordinates in the drawing's own row, so the separate table must stay
    // empty.
    EXPECT_TRUE(rows(QStringLiteral("SELECT * FROM tDRAWING_F_COORDINATEBL")).isEmpty());
    EXPECT_EQ(rows(QStringLiteral("SELECT count(*) FROM tDRAWING_F_SOFT")), QStringList{QStringLiteral("1")});
    // Exactly two backslashes mean a file directly in DRAWINGF: \DRAWINGF\X has two, while a path
    // through a sub-folder would have three.
    for (const QString &source : sources(reader))
        EXPECT_TRUE(source.startsWith(QStringLiteral("\\DRAWINGF\\")) && source.count(u'\\') == 2) << source.toStdString();
}

} // namespace
