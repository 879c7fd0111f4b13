// The photo application's data copy on a small Photo.lkg with its PHOTO folder: replacing and a new
// project take it whole (but the PICM and PICS folders), adding merges folders and photos under new
// ids and names; a data file of the Windows program's format is refused by its header, and a reading
// that fails or is stopped leaves the project as it was.
#include "xmlxc/photo/LumenarkImport.h"

#include "PhotoTestProject.h"
#include "common/basRegCtrl2.h"
#include "platform/fs/FsInternal.h"
#include "platform/ui/MessageSeam.h"
#include "support/Waits.h"
#include "xmlxc/import/mdlPhotoDBUpgrade.h"

#include <QFile>
#include <QFileInfo>

using namespace dt;
using namespace dt::test;

namespace DT_FILE_LOCAL {

// Fixture for a reading from a delivered data file. SetUp builds the file and its PHOTO folder on
// the medium beside the project of PhotoProject; a test then arranges either side with execIn and
// WriteFile, calls run() once or more, and compares rows and bytes in the project.
class Lumenark : public PhotoProject
{
protected:
    void SetUp() override
    {
        // The base set-up has to run first: it gives the project its own photo 1 with the file
        // P0000001.JPG, which decides the ids and names that added photos get.
        PhotoProject::SetUp();
        data = medium + QStringLiteral("/Photo.lkg");
        ASSERT_TRUE(QFile::copy(QStringLiteral(DT_APP_DIR "/photo.tpl"), data));
        QFile(data).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        const auto ws = dao::DBEngine::DefaultWorkspace();
        auto lkg = ws->OpenDatabase(data);
        ASSERT_TRUE(UpgradePhotoDatabase(lkg, ws, ui::Seam()));
        // One chain of rows: folder 2 lies in folder 1, photo 5 lies in folder 2, and the drawing
        // and the note hang on photo 5 by PicInfoID. An import that renumbers has to carry every
        // one of these links along.
        for (const char *sql : {"INSERT INTO tSYSINFO (UseAppName, Major) VALUES ('Lumenark', 4)",
                                "INSERT INTO tManageInfo (ID, KojiName) VALUES (1, 'ルメナーク工事')",
                                "INSERT INTO tPicInfoFolder (FolderID, Namae, ParentID, Level, ViewNo) VALUES (1, '工事', 0, 1, 1)",
                                "INSERT INTO tPicInfoFolder (FolderID, Namae, ParentID, Level, ViewNo) VALUES (2, '施工状況', 1, 2, 1)",
                                "INSERT INTO tPicInfo (PicInfoID, SerialNo, PicFileName, FigFileName, PicFileTitle, FolderID, ViewNo, ManagedTableID) "
                                "VALUES (5, '5', 'P0000005.JPG', 'F0000001.JPG', '床掘', 2, 1, 9)",
                                "INSERT INTO tPicInfoDra (ID, PicInfoID, ViewNo, DraFileName, DraFileTitle) VALUES (1, 5, 1, 'D0000001.JPG', '参考図')",
                                "INSERT INTO tPicInfoNote (ID, PicInfoID, ViewNo, Note) VALUES (1, 5, 1, '備考')"})
            lkg->Execute(QString::fromUtf8(sql));
        StandardTypes standards{};
        standards[standard::IndexC] = 4;
        standards[standard::Photo] = 1;
        WriteStandardTypes(lkg, standards);
        // Drops the fixture's own handle, so the data file is not still held open here when a test
        // changes or reads it.
        lkg.reset();
        // Each file holds "lumenark " and its own source path, so its bytes tell where a copy came
        // from even after it was renamed. P0000005.TIF is named by no row, only by sharing its
        // base name with the picture.
        for (const char *file : {"PHOTO/PIC/P0000005.JPG", "PHOTO/PIC/P0000005.TIF", "PHOTO/FIG/F0000001.JPG", "PHOTO/DRA/D0000001.JPG",
                                 "PHOTO/PICM/P0000005.JPG", "PHOTO/.cache/x"})
            WriteFile(medium + u'/' + QLatin1String(file), QByteArray("lumenark ") + file);
    }

    // Reads the data file into `folder`, or into the fixture's project when it is empty. Each call
    // makes a new import, so the failure lines seen afterwards are those of the last run alone.
    bool run(PhotoImportTarget::Mode mode, const QString &folder = QString())
    {
        reading = std::make_unique<LumenarkImport>(owner, ui::Seam());
        reading->setSourceFile(data);
        reading->setMode(mode);
        reading->setProjectFolder(folder.isEmpty() ? project : folder);
        reading->setImportKoji(true);
        return reading->Run();
    }
    // Only valid after run(), since `reading` is null until then.
    QString log() const { return reading->FailureLines().join(u'\n'); }

    QString data;
    // Declared before `reading`, so it is destroyed after the import that was constructed with it.
    // Tests set a stop request on it before run() and read its question count afterwards.
    ScriptedOwner owner;
    std::unique_ptr<LumenarkImport> reading;
};

TEST_F(Lumenark, ReplacingTakesTheDataFileAndItsPhotoFolderButNotItsWorkFolders)
{
    ASSERT_TRUE(run(PhotoImportTarget::Mode::Replace)) << log().toStdString();
    // The whole list is compared: photo 5 keeps its id and file name, and the project's photo 1
    // has no row left.
    EXPECT_EQ(rowsIn(photoDb, QStringLiteral("SELECT PicInfoID, PicFileName FROM tPicInfo")), QStringList{QStringLiteral("5|P0000005.JPG")});
    // No row names the TIF, so its arrival shows that the files are taken by folder and not by the
    // table.
    EXPECT_EQ(ReadFile(project + QStringLiteral("/PHOTO/PIC/P0000005.TIF")), QByteArray("lumenark PHOTO/PIC/P0000005.TIF"));
    EXPECT_FALSE(QFileInfo::exists(project + QStringLiteral("/PHOTO/PIC/P0000001.JPG")));
    EXPECT_FALSE(QFileInfo::exists(project + QStringLiteral("/PHOTO/PICM")));
    EXPECT_FALSE(QFileInfo::exists(project + QStringLiteral("/PHOTO/.cache")));
    // The project name comes over from tManageInfo because run() asks for it with
    // setImportKoji(true).
    EXPECT_EQ(rowsIn(indexDb, QStringLiteral("SELECT KojiName FROM tKOJI")), QStringList{QStringLiteral("ルメナーク工事")});
}

TEST_F(Lumenark, ANewProjectGetsTheStandardsDerivedFromTheDataFile)
{
    // Only the scratch folder exists at this point; the project folder 工事 below it is left for the
    // import to make.
    const QString target = NewScratchFolder(QStringLiteral("new")) + QStringLiteral("/工事");
    ASSERT_TRUE(run(PhotoImportTarget::Mode::New, target)) << log().toStdString();
    const StandardTypes s = ReadStandardTypes(dao::DBEngine::DefaultWorkspace()->OpenDatabase(target + QStringLiteral("/index.dt")));
    EXPECT_EQ(s[standard::IndexC], 6); // 4 is none of ours: the default rule
    EXPECT_EQ(s[standard::Photo], 2);  // 1 becomes 2
    // SetUp assigns no value to either drawing standard, so both results come from the import's
    // defaults.
    EXPECT_EQ(s[standard::DrawingS], 5);
    EXPECT_EQ(s[standard::DrawingF], 5);
    EXPECT_TRUE(QFileInfo(target + QStringLiteral("/PHOTO/FIG/F0000001.JPG")).isFile());
}

TEST_F(Lumenark, AddingMergesFoldersAndPhotosUnderNewIdsAndFreeNames)
{
    // Same name, parent and level as the data file's folder 1, so the two merge: 1 becomes 7.
    // Folder 2 has no counterpart and becomes 8, the next free id, with its parent 1 rewritten to
    // 7.
    execIn(photoDb, QStringLiteral("INSERT INTO tPicInfoFolder (FolderID, Namae, ParentID, Level, ViewNo) VALUES (7, '工事', 0, 1, 1)"));
    execIn(photoDb, QStringLiteral("UPDATE tPicInfo SET FolderID = 7 WHERE PicInfoID = 1"));
    // Takes the name D0000001.JPG on disk only, without a row in tPicInfoDra. The added drawing
    // must still move on to D0000002.JPG.
    WriteFile(project + QStringLiteral("/PHOTO/DRA/D0000001.JPG"), "the project's drawing");

    ASSERT_TRUE(run(PhotoImportTarget::Mode::Add)) << log().toStdString();
    EXPECT_EQ(rowsIn(photoDb, QStringLiteral("SELECT FolderID, Namae, ParentID, Level FROM tPicInfoFolder ORDER BY 1")),
              (QStringList{QStringLiteral("7|工事|0|1"), QStringLiteral("8|施工状況|7|2")}));
    // Photo 5 becomes 2, with serial number and picture name to match. The figure keeps
    // F0000001.JPG because the project has no figure yet, so each kind of file is numbered by
    // itself. Folder1 and Folder2 hold the names on the path from the top folder down.
    EXPECT_EQ(rowsIn(photoDb, QStringLiteral("SELECT PicInfoID, SerialNo, PicFileName, FigFileName, PicFileTitle, Folder1, Folder2, FolderID, ViewNo "
                                             "FROM tPicInfo ORDER BY 1")),
              (QStringList{QStringLiteral("1|1|P0000001.JPG|||||7|0"), QStringLiteral("2|2|P0000002.JPG|F0000001.JPG|床掘|工事|施工状況|8|1")}));
    EXPECT_EQ(rowsIn(photoDb, QStringLiteral("SELECT PicInfoID, DraFileName, DraFileTitle FROM tPicInfoDra")), QStringList{QStringLiteral("2|D0000002.JPG|参考図")});
    EXPECT_EQ(rowsIn(photoDb, QStringLiteral("SELECT PicInfoID, Note FROM tPicInfoNote")), QStringList{QStringLiteral("2|備考")});
    EXPECT_TRUE(rowsIn(photoDb, QStringLiteral("SELECT Folder1RTF FROM tPicInfo WHERE PicInfoID = 2"))[0].startsWith(QStringLiteral("{\\rtf1")));
    // The table id names no row of the data file: a new table with the print fonts and no rows.
    EXPECT_EQ(rowsIn(photoDb, QStringLiteral("SELECT t.kmFontName FROM tPicInfo p JOIN tPicInfoTable t ON t.ID = p.ManagedTableID WHERE p.PicInfoID = 2")),
              QStringList{QStringLiteral("ＭＳ ゴシック")});
    EXPECT_EQ(ReadFile(project + QStringLiteral("/PHOTO/DRA/D0000001.JPG")), QByteArray("the project's drawing"));
    // The TIF beside the picture follows it to the new base name: P0000005.TIF arrives as
    // P0000002.TIF.
    EXPECT_EQ(ReadFile(project + QStringLiteral("/PHOTO/PIC/P0000002.TIF")), QByteArray("lumenark PHOTO/PIC/P0000005.TIF"));
    EXPECT_EQ(ReadFile(project + QStringLiteral("/PHOTO/PIC/P0000001.JPG")), QByteArray("the project's own photo"));
}

// The folder texts are written in the user's print fonts: a font named with "%2" and "%9" is named
// so, and the colour, size and weight that follow it stay theirs.
TEST_F(Lumenark, AFolderTextIsWrittenInThePrintFontAsItIsNamed)
{
    // The percent signs matter where text is put together with QString::arg: a font name inserted
    // early would have its "%2" replaced by a later argument.
    SetRegistryValue(QStringLiteral("Lumenark\\4.0"), QStringLiteral("Print"), QStringLiteral("PrtFontB8"),
                     QStringLiteral("Gothic %2 %9,12,1,0,0,255"));
    ASSERT_TRUE(run(PhotoImportTarget::Mode::Add)) << log().toStdString();
    const QStringList rich = rowsIn(photoDb, QStringLiteral("SELECT Folder2RTF FROM tPicInfo WHERE PicInfoID = 2"));
    ASSERT_EQ(rich.size(), 1);
    // The last number of the setting, 255, is a colour with red in its low byte, hence red 255,
    // green 0 and blue 0.
    EXPECT_TRUE(rich[0].contains(QStringLiteral("{\\fonttbl{\\f0\\fnil\\fcharset128 Gothic %2 %9;}}{\\colortbl ;\\red255\\green0\\blue0;}")))
        << rich[0].toStdString();
    // RTF counts font sizes in half points, so size 12 is written as \fs24, and the 1 after it
    // gives \b. The two bytes are 施, the first character of the folder name, in Shift-JIS, which
    // charset 128 stands for.
    EXPECT_TRUE(rich[0].contains(QStringLiteral("\\f0\\fs24\\b \\'8e\\'7b")))
        << rich[0].toStdString();
}

// Many photos added, each with its figure and reference drawing: every set gets the first name free
// in any case, and the folders the reading fills are not listed for every name it gives.
TEST_F(Lumenark, ManyPhotosAddedTakeTheFirstFreeNamesWithoutListingTheirFoldersForEach)
{
    // Counts photo 5 of SetUp as well: the loop adds 6 to 28, which makes 23 more.
    constexpr int kPhotos = 24;
    for (int i = 6; i < 6 + kPhotos - 1; ++i) {
        const QString n = QStringLiteral("%1").arg(i, 7, 10, QLatin1Char('0'));
        execIn(data, QStringLiteral("INSERT INTO tPicInfo (PicInfoID, SerialNo, PicFileName, FigFileName, PicFileTitle, FolderID, ViewNo) "
                                    "VALUES (%1, '%1', 'P%2.JPG', 'F%2.JPG', '床掘', 2, %1)")
                         .arg(i)
                         .arg(n));
        execIn(data, QStringLiteral("INSERT INTO tPicInfoDra (ID, PicInfoID, ViewNo, DraFileName, DraFileTitle) VALUES (%1, %1, 1, 'D%2.JPG', '参考図')")
                         .arg(i)
                         .arg(n));
        for (const QString &file : {QStringLiteral("PIC/P"), QStringLiteral("FIG/F"), QStringLiteral("DRA/D")})
            WriteFile(medium + QStringLiteral("/PHOTO/") + file + n + QStringLiteral(".JPG"), file.toUtf8() + n.toUtf8());
    }
    // The project's own drawings, one named in lower case, and a figure without its picture.
    WriteFile(project + QStringLiteral("/PHOTO/DRA/D0000001.JPG"), "the project's drawing");
    // Blocks D0000002.JPG although the case differs. A lookup by exact name on a case-sensitive
    // file system would miss it and leave two names differing only in case.
    WriteFile(project + QStringLiteral("/PHOTO/DRA/d0000002.jpg"), "the project's drawing in lower case");
    WriteFile(project + QStringLiteral("/PHOTO/FIG/F0000002.TIF"), "the project's figure");

    // The delivered folders stand still while they are read, as on a disc.
    ASSERT_TRUE(WaitUntilSettled({medium + QStringLiteral("/PHOTO/PIC"), medium + QStringLiteral("/PHOTO/FIG"), medium + QStringLiteral("/PHOTO/DRA")}));
    // The counter is a running total, so only its growth during the run is compared. One listing
    // for each photo would already reach 24, and one for each name given would reach 72.
    const quint64 listed = fs::detail::FolderListingsRead();
    ASSERT_TRUE(run(PhotoImportTarget::Mode::Add)) << log().toStdString();
    EXPECT_LT(fs::detail::FolderListingsRead() - listed, quint64(kPhotos));

    QStringList pictures, figures, drawings;
    for (int i = 0; i < kPhotos; ++i) {
        // P0000001 is the project's own, so the pictures run from P0000002 to P0000025.
        pictures << QStringLiteral("P%1.JPG").arg(i + 2, 7, 10, QLatin1Char('0'));
        // F0000001 is free, but F0000002.TIF blocks number 2 whatever the extension. The first
        // photo gets 1, the second 3 and the last 25.
        figures << QStringLiteral("F%1.JPG").arg(i < 1 ? 1 : i + 2, 7, 10, QLatin1Char('0'));
        // Numbers 1 and 2 are both taken, so the drawings run from D0000003 to D0000026.
        drawings << QStringLiteral("D%1.JPG").arg(i + 3, 7, 10, QLatin1Char('0'));
    }
    EXPECT_EQ(rowsIn(photoDb, QStringLiteral("SELECT PicFileName FROM tPicInfo WHERE PicInfoID > 1 ORDER BY PicInfoID")), pictures);
    EXPECT_EQ(rowsIn(photoDb, QStringLiteral("SELECT FigFileName FROM tPicInfo WHERE PicInfoID > 1 ORDER BY PicInfoID")), figures);
    // Needs no filter on the id: the project's own drawings are files without rows.
    EXPECT_EQ(rowsIn(photoDb, QStringLiteral("SELECT DraFileName FROM tPicInfoDra ORDER BY PicInfoID")), drawings);
    EXPECT_EQ(ReadFile(project + QStringLiteral("/PHOTO/DRA/d0000002.jpg")), QByteArray("the project's drawing in lower case"));
    // The last photo, 28 in the data file, has index 23 here and gets 23 + 3 = 26, so the bytes of
    // D0000028 are expected under that name.
    EXPECT_EQ(ReadFile(project + QStringLiteral("/PHOTO/DRA/D0000026.JPG")), QByteArray("DRA/D0000028"));
}

TEST_F(Lumenark, TheWizardReadsTheProjectAndTheSizeOfTheMarkedPhotosBeforeTheReading)
{
    // The data file as Lumenark writes it: its own program record alone.
    execIn(data, QStringLiteral("DELETE FROM tSYSINFO WHERE UseAppName <> 'Lumenark'"));
    execIn(data, QStringLiteral("UPDATE tManageInfo SET KojiNo = 'L-7', KojiName = '読込前の工事', KojiBegin = '20240401'"));
    const LumenarkSummary summary = ReadLumenarkSummary(data);
    EXPECT_TRUE(summary.lumenark);
    EXPECT_EQ(summary.number, QStringLiteral("L-7"));
    EXPECT_EQ(summary.name, QStringLiteral("読込前の工事"));
    EXPECT_EQ(summary.begin, QStringLiteral("20240401"));

    execIn(data, QStringLiteral("UPDATE tPicInfo SET FlagsXMLExport = 0"));
    EXPECT_EQ(LumenarkExportedFileBytes(data), 0); // no photo marked for the delivery
    execIn(data, QStringLiteral("UPDATE tPicInfo SET FlagsXMLExport = 1"));
    // Only the picture and the reference drawing count; the figure and the TIF on the medium are
    // left out of the sum.
    const qint64 marked = QFileInfo(medium + QStringLiteral("/PHOTO/PIC/P0000005.JPG")).size() +
                          QFileInfo(medium + QStringLiteral("/PHOTO/DRA/D0000001.JPG")).size();
    EXPECT_EQ(LumenarkExportedFileBytes(data), marked);
    QFile::remove(medium + QStringLiteral("/PHOTO/PIC/P0000005.JPG"));
    EXPECT_EQ(LumenarkExportedFileBytes(data), 0); // a missing picture counts neither itself nor its drawings

    execIn(data, QStringLiteral("UPDATE tSYSINFO SET UseAppName = 'Other'"));
    EXPECT_FALSE(ReadLumenarkSummary(data).lumenark);
}

TEST_F(Lumenark, ADataFileOfTheWindowsProgramIsRefusedByItsHeader)
{
    QByteArray jet(4096, '\0');
    // The length 19 is given because the text begins with a zero byte, at which a plain C string
    // would end: 4 bytes and the 15 characters of the name. As many bytes are replaced as are put
    // in, so the size stays 4096.
    jet.replace(0, 19, QByteArray("\x00\x01\x00\x00Standard Jet DB", 19));
    WriteFile(data, jet);
    const QStringList before = fingerprint(project);
    EXPECT_FALSE(run(PhotoImportTarget::Mode::Replace));
    EXPECT_TRUE(log().contains(QDir::toNativeSeparators(data))) << log().toStdString();
    // The refusal is shown to the user exactly once, besides its line in the log.
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].text, OldJetDatabaseMessage(data));
    EXPECT_EQ(fingerprint(project), before);
}

TEST_F(Lumenark, AFailedOrStoppedReadingLeavesTheProjectAsItWas)
{
    // The names cover a path out of the folder, a line feed, the line separator U+2028 and the
    // right-to-left override U+202E. With the last one, 'x' and 'GPJ.EXE' would be displayed as
    // xEXE.JPG.
    const struct
    {
        const char *label;
        PhotoImportTarget::Mode mode;
        const char *arrange;
        bool cancel;
    } cases[] = {
        {"a photo name leading out of the PHOTO folder", PhotoImportTarget::Mode::Add, "UPDATE tPicInfo SET PicFileName = '..\\..\\x.JPG'", false},
        {"a photo name that breaks its line", PhotoImportTarget::Mode::Add, "UPDATE tPicInfo SET PicFileName = 'x' || char(10) || '.JPG'", false},
        {"a photo name with a line separator", PhotoImportTarget::Mode::Add, "UPDATE tPicInfo SET PicFileName = 'x' || char(8232) || '.JPG'", false},
        {"a photo name turned around", PhotoImportTarget::Mode::Add, "UPDATE tPicInfo SET PicFileName = 'x' || char(8238) || 'GPJ.EXE'", false},
        {"stopped while adding", PhotoImportTarget::Mode::Add, nullptr, true},
        {"stopped while replacing", PhotoImportTarget::Mode::Replace, nullptr, true},
    };
    for (const auto &c : cases) {
        // The data file is not rebuilt between cases; each UPDATE overwrites the name that the
        // case before it left.
        if (c.arrange)
            execIn(data, QString::fromUtf8(c.arrange));
        owner.cancelRequested = c.cancel;
        // Taken anew for each case and before the run, so a difference is blamed on the case that
        // made it.
        const QStringList before = fingerprint(project);
        EXPECT_FALSE(run(c.mode)) << c.label;
        EXPECT_EQ(fingerprint(project), before) << c.label << "\n" << log().toStdString();
        // A name the reading refused is quoted in the form of this system, with no control character.
        EXPECT_TRUE(ShowsNamesPlainly(reading->FailureLines())) << c.label;
        // Works both ways: a stopped run must have asked the owner, and a run that fails over a
        // name must not have.
        EXPECT_EQ(owner.cancelQuestions > 0, c.cancel) << c.label;
        // Clears the stop request and the question count, which would otherwise carry over into
        // the next case.
        owner = ScriptedOwner();
    }
}

} // namespace
