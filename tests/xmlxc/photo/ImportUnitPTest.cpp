// The photo import driver in its three modes on a small civil photo delivery and a building photo
// folder: what the project holds afterwards, that adding never reuses an id or a file name, and that
// a failure at any step (preparing, opening, reading, converting, copying, a stop) leaves the project
// exactly as it was, the old photos included.
#include "xmlxc/photo/ImportUnitP.h"

#include "PhotoTestProject.h"
#include "platform/fs/FsInternal.h"
#include "platform/ui/MessageSeam.h"

#include <QFile>
#include <memory>

using namespace dt;
using namespace dt::test;

namespace DT_FILE_LOCAL {

// Copy failures answered as the script says.
struct CopyPrompts : ScriptedPrompts
{
    CopyFailureAnswer CopyFailed(const QString &message) override
    {
        asked << message;
        return answer;
    }
    CopyFailureAnswer answer = CopyFailureAnswer::Ignore;
};

class PhotoDriver : public PhotoProject
{
public:
    void SetUp() override
    {
        PhotoProject::SetUp();
        deliver(QStringLiteral("PHOTO/PHOTO.XML"), CivilPhotoXml());
        deliverBytes(QStringLiteral("PHOTO/PIC/IMG.JPG"), "delivered photo");
    }

    bool import(int readType, std::int32_t photoCode = 9, const QString &source = QString())
    {
        StandardTypes standards{};
        standards[standard::Photo] = photoCode;
        return import(readType, standards, source);
    }
    bool import(int readType, const StandardTypes &standards, const QString &source)
    {
        driver = std::make_unique<ImportUnitP>(owner, prompts, ui::Seam());
        driver->setImportStandardTypes(standards);
        driver->setMediaDir(source.isEmpty() ? medium + QStringLiteral("/PHOTO") : source);
        driver->setSaveFolder(readType == 2 ? newProject : project);
        driver->setReadType(readType);
        return driver->Import();
    }
    QString log() const
    {
        QStringList lines;
        for (const CErrorLog &line : driver->ErrorLogs())
            lines << line.ErrCustomMessage();
        return lines.join(u'\n');
    }
    QStringList trash() const { return QDir(Home() + QStringLiteral("/.local/share/Trash/files")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot); }
    bool workFolderLeft() const
    {
        return !QDir(project).entryList({QStringLiteral(".~photoimport*")}, QDir::AllEntries | QDir::Hidden).isEmpty();
    }

    // A building photo folder: one photo with its information and reference drawing.
    QString buildingDelivery()
    {
        const QString root = medium + QStringLiteral("/営繕写真");
        WriteFile(root + QStringLiteral("/外観/A.JPG"), ImageBytes("JPG"));
        WriteFile(root + QStringLiteral("/外観/A.BMP"), ImageBytes("BMP", Qt::blue));
        WriteFile(root + QStringLiteral("/外観/A.TXT"), codepage::ToCP932(QStringLiteral("写真タイトル\t北面\r\n")));
        return root;
    }

    QString newProject = NewScratchFolder(QStringLiteral("new")) + QStringLiteral("/工事");
    ScriptedOwner owner;
    CopyPrompts prompts;
    std::unique_ptr<ImportUnitP> driver;
};

TEST_F(PhotoDriver, ReplacingSwapsInTheNewPhotosAndSendsTheOldOnesToTheTrash)
{
    const QStringList kojiBefore = rowsIn(indexDb, QStringLiteral("SELECT * FROM tKOJI"));
    ASSERT_TRUE(import(0)) << log().toStdString();
    EXPECT_EQ(rowsIn(photoDb, QStringLiteral("SELECT PicInfoID, PicFileName FROM tPicInfo")), QStringList{QStringLiteral("3|P0000003.JPG")});
    EXPECT_EQ(ReadFile(project + QStringLiteral("/PHOTO/PIC/P0000003.JPG")), QByteArray("delivered photo"));
    EXPECT_FALSE(QFileInfo::exists(project + QStringLiteral("/PHOTO/PIC/P0000001.JPG")));
    EXPECT_TRUE(trash().contains(QStringLiteral("PHOTO")) && trash().contains(QStringLiteral("photo.dt"))) << trash().join(u' ').toStdString();
    EXPECT_FALSE(workFolderLeft());
    EXPECT_EQ(ReadStandardTypes(dao::DBEngine::DefaultWorkspace()->OpenDatabase(photoDb))[standard::Photo], 9);
    EXPECT_EQ(rowsIn(indexDb, QStringLiteral("SELECT * FROM tKOJI")), kojiBefore);
}

TEST_F(PhotoDriver, AddingGivesNewIdsAndNamesAndNeverOverwritesAFile)
{
    // A file left in the folder without a row holds the name the new id would give.
    WriteFile(project + QStringLiteral("/PHOTO/PIC/P0000002.JPG"), "left behind");
    const QStringList trashed = trash();
    ASSERT_TRUE(import(1)) << log().toStdString();
    EXPECT_EQ(rowsIn(photoDb, QStringLiteral("SELECT PicInfoID, SerialNo, PicFileName FROM tPicInfo ORDER BY 1")),
              (QStringList{QStringLiteral("1|1|P0000001.JPG"), QStringLiteral("2|2|P0000002-1.JPG")}));
    EXPECT_EQ(ReadFile(project + QStringLiteral("/PHOTO/PIC/P0000001.JPG")), QByteArray("the project's own photo"));
    EXPECT_EQ(ReadFile(project + QStringLiteral("/PHOTO/PIC/P0000002.JPG")), QByteArray("left behind"));
    EXPECT_EQ(ReadFile(project + QStringLiteral("/PHOTO/PIC/P0000002-1.JPG")), QByteArray("delivered photo"));
    EXPECT_EQ(trash(), trashed);
}

TEST_F(PhotoDriver, ANewProjectGetsBothDatabasesAndThePhotos)
{
    ASSERT_TRUE(import(2)) << log().toStdString();
    EXPECT_TRUE(QFileInfo(newProject + QStringLiteral("/index.dt")).isFile());
    EXPECT_EQ(rowsIn(newProject + QStringLiteral("/photo.dt"), QStringLiteral("SELECT PicInfoID, PicFileName FROM tPicInfo")),
              QStringList{QStringLiteral("3|P0000003.JPG")});
    EXPECT_EQ(ReadFile(newProject + QStringLiteral("/PHOTO/PIC/P0000003.JPG")), QByteArray("delivered photo"));
}

TEST_F(PhotoDriver, TheCopiedPhotosAreOnTheDiskBeforeTheRecordsNamingThemAreCommitted)
{
    // At the flush the photo is in place and the project does not yet name it; without a flush a
    // power cut after the commit could leave a record of a photo never written.
    int flushes = 0;
    QStringList rowsAtFlush;
    bool photoAtFlush = false;
    fs::detail::SetBatchFlushSeam([&] {
        ++flushes;
        photoAtFlush = QFileInfo::exists(project + QStringLiteral("/PHOTO/PIC/P0000002.JPG"));
        rowsAtFlush = rowsIn(photoDb, QStringLiteral("SELECT PicFileName FROM tPicInfo ORDER BY 1"));
    });
    const bool imported = import(1);
    fs::detail::SetBatchFlushSeam({});
    ASSERT_TRUE(imported) << log().toStdString();
    EXPECT_GE(flushes, 1);
    EXPECT_TRUE(photoAtFlush);
    EXPECT_EQ(rowsAtFlush, QStringList{QStringLiteral("P0000001.JPG")});
    EXPECT_EQ(rowsIn(photoDb, QStringLiteral("SELECT PicFileName FROM tPicInfo ORDER BY 1")),
              (QStringList{QStringLiteral("P0000001.JPG"), QStringLiteral("P0000002.JPG")}));
}

TEST_F(PhotoDriver, BuildingPhotoCodesGoToTheFolderReaderAndItsDrawingsFollowTheProjectsOwn)
{
    WriteFile(project + QStringLiteral("/PHOTO/DRA/D0000001.JPG"), "an earlier drawing");
    deliver(QStringLiteral("営繕写真/PHOTO.XML"), CivilPhotoXml()); // passed over: the code decides
    const QStringList kojiBefore = rowsIn(indexDb, QStringLiteral("SELECT * FROM tKOJI"));
    const QStringList standardsBefore = rowsIn(indexDb, QStringLiteral("SELECT * FROM tSYSOPTION"));
    ASSERT_TRUE(import(1, 7, buildingDelivery())) << log().toStdString();
    // Adding to a project leaves its own information and standards alone.
    EXPECT_EQ(rowsIn(indexDb, QStringLiteral("SELECT * FROM tKOJI")), kojiBefore);
    EXPECT_EQ(rowsIn(indexDb, QStringLiteral("SELECT * FROM tSYSOPTION")), standardsBefore);
    EXPECT_EQ(rowsIn(photoDb, QStringLiteral("SELECT PicInfoID, PicFileName, PicFileTitle, Folder1 FROM tPicInfo ORDER BY 1")),
              (QStringList{QStringLiteral("1|P0000001.JPG||"), QStringLiteral("2|P0000002.JPG|北面|外観")}));
    EXPECT_EQ(rowsIn(photoDb, QStringLiteral("SELECT PicInfoID, DraFileName FROM tPicInfoDra")), QStringList{QStringLiteral("2|D0000002.JPG")});
    EXPECT_EQ(ReadFile(project + QStringLiteral("/PHOTO/DRA/D0000001.JPG")), QByteArray("an earlier drawing"));
    EXPECT_EQ(ReadFile(project + QStringLiteral("/PHOTO/PIC/P0000002.JPG")), ImageBytes("JPG"));
    EXPECT_EQ(QImage(project + QStringLiteral("/PHOTO/DRA/D0000002.JPG")).width(), 8);
}

// A building photo folder read into a new project makes a building-works project: the standards
// dialog's building preset for the detected photo standard, over the codes detected on the folder.
TEST_F(PhotoDriver, ANewBuildingProjectTakesTheBuildingPresetOverTheDetectedCodes)
{
    const QString delivery = buildingDelivery();
    const struct
    {
        StandardTypes detected, project;
    } cases[] = {
        {{12, 0, 7, 0, 0, 0, 0, 0}, {14, 0, 7, 0, 0, 9, 0, 0}},
        {{13, 0, 8, 0, 0, 0, 0, 0}, {14, 0, 8, 0, 0, 9, 0, 0}},
        {{13, 2, 8, 3, 5, 0, 1, 1}, {14, 2, 8, 3, 0, 9, 1, 1}},
    };
    int n = 0;
    for (const auto &c : cases) {
        newProject = NewScratchFolder(QStringLiteral("new-%1").arg(++n)) + QStringLiteral("/工事");
        ASSERT_TRUE(import(2, c.detected, delivery)) << log().toStdString();
        EXPECT_EQ(ReadStandardTypes(dao::DBEngine::DefaultWorkspace()->OpenDatabase(newProject + QStringLiteral("/index.dt"))), c.project) << n;
        EXPECT_EQ(ReadStandardTypes(dao::DBEngine::DefaultWorkspace()->OpenDatabase(newProject + QStringLiteral("/photo.dt"))), c.detected) << n;
    }
}

TEST_F(PhotoDriver, AFailureAtAnyStepLeavesTheProjectAsItWas)
{
    struct Case
    {
        const char *label;
        int readType;
        std::function<void(PhotoDriver &)> arrange;
        std::int32_t photoCode = 9;
        bool building = false;
    };
    const Case cases[] = {
        {"preparing: a file where a photo folder belongs", 1, [](PhotoDriver &t) { WriteFile(t.project + QStringLiteral("/PHOTO/DRA"), "x"); }},
        {"opening: photo.dt is no database", 1, [](PhotoDriver &t) { WriteFile(t.photoDb, QByteArray(4096, 'x')); }},
        {"reading: PHOTO.XML cut off", 0,
         [](PhotoDriver &t) { t.deliverBytes(QStringLiteral("PHOTO/PHOTO.XML"), codepage::ToCP932(CivilPhotoXml()).left(150)); }},
        {"reading: PHOTO.XML cut off", 1,
         [](PhotoDriver &t) { t.deliverBytes(QStringLiteral("PHOTO/PHOTO.XML"), codepage::ToCP932(CivilPhotoXml()).left(150)); }},
        {"reading: no PHOTO.XML", 0, [](PhotoDriver &t) { QFile::remove(t.medium + QStringLiteral("/PHOTO/PHOTO.XML")); }},
        {"copying: the user cancels the medium prompt", 0,
         [](PhotoDriver &t) {
             QFile::remove(t.medium + QStringLiteral("/PHOTO/PIC/IMG.JPG"));
             t.prompts.media = {{DiskPromptAnswer::Cancel, QString()}};
         }},
        {"copying: the user stops", 1,
         [](PhotoDriver &t) {
             t.deliver(QStringLiteral("PHOTO/PHOTO.XML"),
                       Xml03(QStringLiteral("photodata"),
                             QStringLiteral("<写真情報><写真ファイル情報><シリアル番号>3</シリアル番号><写真ファイル名>IMG.JPG</写真ファイル名>"
                                            "<メディア番号>1</メディア番号></写真ファイル情報></写真情報>\r\n"
                                            "<写真情報><写真ファイル情報><シリアル番号>4</シリアル番号><写真ファイル名>GONE.JPG</写真ファイル名>"
                                            "<メディア番号>1</メディア番号></写真ファイル情報></写真情報>\r\n"),
                             QStringLiteral("04")));
             t.prompts.answer = CopyFailureAnswer::Stop;
         }},
        {"finishing: the user cancels", 0, [](PhotoDriver &t) { t.owner.cancelRequested = true; }},
        {"finishing: the user cancels", 1, [](PhotoDriver &t) { t.owner.cancelRequested = true; }},
        {"converting: a drawing that is no image", 0,
         [](PhotoDriver &t) { WriteFile(t.medium + QStringLiteral("/営繕写真/外観/A.BMP"), "no bitmap"); }, 8, true},
        {"converting: a drawing that is no image", 1,
         [](PhotoDriver &t) { WriteFile(t.medium + QStringLiteral("/営繕写真/外観/A.BMP"), "no bitmap"); }, 8, true},
    };
    for (const Case &c : cases) {
        const std::string label = std::string(c.label) + (c.readType == 0 ? " (replace)" : " (add)");
        const QString building = buildingDelivery();
        c.arrange(*this);
        const QStringList before = fingerprint(project), trashed = trash();
        EXPECT_FALSE(import(c.readType, c.photoCode, c.building ? building : QString())) << label;
        // Told in the log, or stopped by the user (the stop line goes to the wizard's log).
        EXPECT_TRUE(!log().isEmpty() || owner.cancelQuestions > 0 || owner.canceled) << label;
        EXPECT_EQ(fingerprint(project), before) << label << "\n" << log().toStdString();
        EXPECT_FALSE(workFolderLeft()) << label;
        EXPECT_EQ(trash(), trashed) << label;

        // The next case starts from the project as the fixture made it.
        TearDown();
        SetUp();
        owner = ScriptedOwner();
        prompts.answer = CopyFailureAnswer::Ignore;
        prompts.media.clear();
    }
}

// Reading a building photo folder, the progress moves with the photos read, and a stop the user
// confirms ends the reading there, not after every photo has been copied; the project stays as it was.
TEST_F(PhotoDriver, ABuildingReadingShowsItsProgressAndStopsWhereTheUserStopsIt)
{
    // The user clicks キャンセル as soon as the progress has moved past the reading's start. What was
    // read is then taken back, with a progress of its own.
    struct StoppingOwner : ScriptedOwner
    {
        void UpdateProgress(float percent) override
        {
            (takingBack ? takingBackProgress : progress) << percent;
            cancelRequested = cancelRequested || (percent > 10 && cancelQuestions == 0);
        }
        void UpdateStatus(const QString &status1, const QString &status2) override
        {
            ScriptedOwner::UpdateStatus(status1, status2);
            takingBack = takingBack || status1 == QStringLiteral("取り消しています…");
        }
        bool takingBack = false;
        QList<float> takingBackProgress;
    };
    const QString root = buildingDelivery();
    for (const char *name : {"B", "C", "D"})
        WriteFile(root + QStringLiteral("/外観/%1.JPG").arg(QLatin1String(name)), ImageBytes("JPG"));
    const QStringList before = fingerprint(project);

    StoppingOwner stopping;
    ImportUnitP unit(stopping, prompts, ui::Seam());
    StandardTypes standards{};
    standards[standard::Photo] = 7;
    unit.setImportStandardTypes(standards);
    unit.setMediaDir(root);
    unit.setSaveFolder(project);
    unit.setReadType(1);
    EXPECT_FALSE(unit.Import());
    EXPECT_EQ(stopping.cancelQuestions, 1);
    // Stopped after the first of the four photos: the progress went no further than a quarter of the way.
    ASSERT_FALSE(stopping.progress.isEmpty());
    EXPECT_TRUE(std::any_of(stopping.progress.begin(), stopping.progress.end(), [](float p) { return p > 10 && p < 90; }))
        << "the progress did not move while the photos were read";
    EXPECT_LE(*std::max_element(stopping.progress.begin(), stopping.progress.end()), 30.f);
    // The taking back starts the bar anew and moves it to the end with the files it removes.
    ASSERT_TRUE(stopping.takingBack);
    EXPECT_EQ(stopping.progress.last(), 0.f);
    ASSERT_GE(stopping.takingBackProgress.size(), 2);
    EXPECT_TRUE(std::is_sorted(stopping.takingBackProgress.begin(), stopping.takingBackProgress.end()));
    EXPECT_LT(stopping.takingBackProgress.first(), 100.f);
    EXPECT_EQ(stopping.takingBackProgress.last(), 100.f);
    EXPECT_EQ(fingerprint(project), before);
    EXPECT_FALSE(workFolderLeft());
}

} // namespace
