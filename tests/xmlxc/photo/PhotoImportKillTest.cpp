// The replacing photo import killed at random moments: a program replaces a project's photos with
// one delivery and then another, in turn, until it is killed. The project's next open finds the
// photos of one delivery whole (or the project's own, before the first replacement ended), their
// rows and files together, and nothing else in the project folder: the import's work folder is
// gone, and a replacement it left half done is undone.
#include "xmlxc/photo/ImportUnitP.h"

#include "PhotoTestProject.h"
#include "support/KillCampaign.h"

#include <memory>

using namespace dt;
using namespace dt::test;

namespace DT_FILE_LOCAL {

// The deliveries: 'A' gives photo 3, 'B' photo 4; the project's own photo 1 stands for 'O'.
QString serialOf(char content) { return content == 'A' ? QStringLiteral("3") : content == 'B' ? QStringLiteral("4") : QStringLiteral("1"); }
QByteArray photoOf(char content) { return content == 'O' ? QByteArray("the project's own photo") : QByteArray(200000, content); }
QString fileOf(char content) { return QStringLiteral("P000000%1.JPG").arg(serialOf(content)); }

// One replacing import of the delivery's photos into the project.
bool replace(const QString &projectFolder, const QString &delivery)
{
    ScriptedOwner owner;
    ScriptedPrompts prompts;
    ImportUnitP driver(owner, prompts, ui::Seam());
    StandardTypes standards{};
    standards[standard::Photo] = 9;
    driver.setImportStandardTypes(standards);
    driver.setMediaDir(delivery + QStringLiteral("/PHOTO"));
    driver.setSaveFolder(projectFolder);
    driver.setReadType(0);
    return driver.Import();
}

class PhotoImportKill : public PhotoProject
{
public:
    // Writes the two deliveries into `folder`.
    void deliverBoth(const QString &folder)
    {
        for (const char c : {'A', 'B'}) {
            medium = folder + u'/' + QLatin1Char(c);
            deliver(QStringLiteral("PHOTO/PHOTO.XML"), CivilPhotoXml(serialOf(c)));
            deliverBytes(QStringLiteral("PHOTO/PIC/IMG.JPG"), photoOf(c));
        }
    }

    // The photos as the project shows them: 'O', 'A' or 'B', or '?' with what is wrong.
    QString photosOf(const QString &projectFolder)
    {
        const QStringList rows = rowsIn(projectFolder + QStringLiteral("/photo.dt"), QStringLiteral("SELECT PicInfoID, PicFileName FROM tPicInfo"));
        const QStringList files = QDir(projectFolder + QStringLiteral("/PHOTO/PIC")).entryList(QDir::Files | QDir::Hidden);
        for (const char c : {'O', 'A', 'B'}) {
            if (rows == QStringList{serialOf(c) + u'|' + fileOf(c)} && files == QStringList{fileOf(c)}
                && ReadFile(projectFolder + QStringLiteral("/PHOTO/PIC/") + fileOf(c)) == photoOf(c))
                return QString(QLatin1Char(c));
        }
        return QStringLiteral("? rows %1, files %2").arg(rows.join(u','), files.join(u','));
    }
};

// The program a campaign kills: set up as the import's program is, without a project of its own.
TEST(PhotoImportKillChild, Run)
{
    const QString folder = CampaignChildFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "runs only as the program a kill campaign kills";
    registry::SetFolder(NewScratchFolder(QStringLiteral("reg")));
    WriteAppSetting(QStringLiteral("Common"), QStringLiteral("Path"), QStringLiteral(DT_APP_DIR));
    detail::ResetAppIdentityCaches();
    InitDatabaseEngine(ui::Seam());
    const QString projectFolder = qEnvironmentVariable("DT_PHOTO_PROJECT");
    CampaignChildReady();
    for (int turn = 1;; ++turn)
        replace(projectFolder, folder + u'/' + QLatin1Char(turn % 2 ? 'B' : 'A'));
}

TEST_F(PhotoImportKill, AReplacementKilledAnywhereLeavesOnePhotoSetWholeAndTheNextOpenNothingElse)
{
    const QString deliveries = NewScratchFolder(QStringLiteral("deliveries"));
    deliverBoth(deliveries);
    ASSERT_TRUE(OpenProjectDB(project));
    CloseProjectDB();
    const QStringList entries = EntriesBesides(project, {});
    ASSERT_EQ(photosOf(project), QStringLiteral("O"));
    qputenv("DT_PHOTO_PROJECT", project.toLocal8Bit());
    int leftBehind = 0;
    RunKillCampaign({QStringLiteral("PhotoImportKillChild.Run"), deliveries, 160}, [&](const CampaignKill &kill) {
        leftBehind += EntriesBesides(project, entries).size();
        ASSERT_TRUE(OpenProjectDB(project)) << "kill " << kill.number;
        CloseProjectDB();
        const QString photos = photosOf(project);
        EXPECT_TRUE(photos == u"O" || photos == u"A" || photos == u"B") << "kill " << kill.number << ": " << photos.toStdString();
        EXPECT_EQ(EntriesBesides(project, entries), QStringList()) << "kill " << kill.number;
    });
    std::printf("%d work folders of killed imports settled by the next open\n", leftBehind);
    // The project takes a replacement again.
    ASSERT_TRUE(replace(project, deliveries + QStringLiteral("/A")));
    EXPECT_EQ(photosOf(project), QStringLiteral("A"));
}

} // namespace
