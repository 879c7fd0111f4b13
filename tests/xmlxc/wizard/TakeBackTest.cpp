// What a stopped run leaves, over every run that writes into a user's folder: the delivery import,
// the photo readings (a building photo folder, delivered photos, a Lumenark data file), the export
// and the backup. Each is stopped once it has written a file into a folder it made; while its stop
// question stands the user saves a file there and one in that folder, or saves nothing. Afterwards
// the user's files are in place with the folders that hold them, a target that was there before keeps
// its own files, and nothing else of the run is left: a target the run or its target page made goes
// when nothing of the user's is in it.
#include "backup/ProjectBackup.h"
#include "xmlxc/wizard/ExportWizardModel.h"
#include "xmlxc/wizard/ImportWizardModel.h"
#include "xmlxc/wizard/PhotoImportWizardModel.h"

#include "common/basFileIO.h"
#include "platform/ui/MessageSeam.h"
#include "support/ExportDriverTestSupport.h"
#include "support/FolderTree.h"
#include "xmlxc/export/ExportTestProject.h"
#include "xmlxc/import/ImportScripts.h"
#include "xmlxc/import/ImportTestProject.h"
#include "xmlxc/photo/BuildingPhotoFolder.h"
#include "xmlxc/photo/LumenarkFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <utility>

using namespace dt;
using namespace dt::test;

namespace DT_FILE_LOCAL {

class TakeBack : public ExportProject
{
protected:
    // One run into `target`, through its pages as the user goes, stopped when stopNow() first says
    // so, and taken back as its window does once it has ended.
    using Run = std::function<void(const QString &target, const std::function<bool()> &stopNow)>;

    void SetUp() override
    {
        ExportProject::SetUp();
        // A delivery with one photo, the same photos on their own, a building photo folder and a
        // Lumenark data file.
        const QString photoXml = Xml03(QStringLiteral("photodata"),
                                       QStringLiteral("<写真情報><写真ファイル情報><シリアル番号>3</シリアル番号><写真ファイル名>IMG.JPG</写真ファイル名>"
                                                      "<メディア番号>1</メディア番号></写真ファイル情報></写真情報>\r\n"),
                                       QStringLiteral("04"));
        delivery = NewScratchFolder(QStringLiteral("delivery"));
        WriteFile(delivery + QStringLiteral("/INDEX_C.XML"),
                  codepage::ToCP932(Xml03(QStringLiteral("constdata"),
                                          QStringLiteral("<基礎情報><メディア番号>1</メディア番号><メディア総枚数>1</メディア総枚数></基礎情報>\r\n"
                                                         "<工事件名等><工事番号>K-7</工事番号><工事名称>河川改修</工事名称></工事件名等>\r\n"))));
        photos = NewScratchFolder(QStringLiteral("photos"));
        for (const QString &medium : {delivery, photos}) {
            WriteFile(medium + QStringLiteral("/PHOTO/PHOTO.XML"), codepage::ToCP932(photoXml));
            WriteFile(medium + QStringLiteral("/PHOTO/PIC/IMG.JPG"), QByteArray(100, 'j'));
        }
        building = NewScratchFolder(QStringLiteral("building")) + QStringLiteral("/新庁舎写真");
        MakeBuildingPhotoFolder(building);
        lumenark = NewScratchFolder(QStringLiteral("lk")) + QStringLiteral("/Photo.lkg");
        WriteFile(QFileInfo(lumenark).path() + QStringLiteral("/PHOTO/PIC/P0000001.JPG"), QByteArray(100, 'l'));
        ASSERT_TRUE(MakeLumenarkFile(lumenark));
        // The open project, to export and to back up: a plan with two files in its own folder.
        StandardTypes codes{};
        codes[standard::IndexC] = 6;
        codes[standard::Photo] = 5;
        codes[standard::DrawingS] = codes[standard::DrawingF] = 6;
        WriteStandardTypes(GetProjectDB(), codes);
        exec(QStringLiteral("INSERT INTO tKOJI (ID, KojiName, KojiRosen, KojiBegin, KojiEnd) VALUES (1, '改良工事', '国道1号', '20070401', '20080301')"));
        exec(QStringLiteral("INSERT INTO tPLAN (PlanID, SerialNo, PlanName, vno) VALUES (1, '5', '仮設計画', 1)"));
        for (int n = 1; n <= 2; ++n) {
            const QString name = QStringLiteral("本文%1.pdf").arg(n);
            exec(QStringLiteral("INSERT INTO tPLAN_ORGFILES (ID, PlanID, FileName, vno) VALUES (?, 1, ?, ?)"), {n, name, n});
            orgFile(QStringLiteral("PLAN"), name, QByteArray(5121, 'x'), QDateTime(QDate(2023, 5, 1), QTime(9, 0)));
        }
    }

    // The wizard's stop, asked at the run's next check once stopNow() says so.
    template <typename Wizard>
    void stopWhen(Wizard &wizard, const std::function<bool()> &stopNow)
    {
        QObject::connect(&wizard, &ImportWizardFlow::progressChanged, &wizard, [&wizard, stopNow, this] {
            if (!wizard.Canceled() && !stopAsked && stopNow()) {
                stopAsked = true;
                wizard.requestCancel();
                answers.answer(ui::Answer::Yes);
            }
        });
    }

    // Through a photo wizard's pages into a new project in `target`.
    void readPhotos(PhotoImportWizardModel &wizard, const QString &target, const std::function<void()> &chooseSource)
    {
        wizard.setCurrentKojiFile(QString());
        ASSERT_EQ(wizard.next(), PhotoImportWizardModel::Page::Source);
        chooseSource();
        ASSERT_EQ(wizard.next(), PhotoImportWizardModel::Page::SaveTo);
        wizard.setSaveTo(QDir::toNativeSeparators(target));
        if (!QFileInfo::exists(target))
            answers.answer(ui::Answer::Yes); // the missing folder is made
        ASSERT_EQ(wizard.next(), PhotoImportWizardModel::Page::Confirm);
        ASSERT_EQ(wizard.next(), PhotoImportWizardModel::Page::Progress);
        wizard.RunImport(prompts);
    }

    ui::ScriptedAnswerer answers;
    ScriptedPrompts prompts;
    TestDrive drive;
    bool stopAsked = false;
    QString delivery, photos, building, lumenark;
};

TEST_F(TakeBack, AStoppedRunTakesBackOnlyWhatItMade)
{
    const Run deliveryImport = [&](const QString &target, const std::function<bool()> &stopNow) {
        ImportWizardModel wizard;
        ASSERT_EQ(wizard.next(), ImportWizardModel::Page::IndexFile);
        ASSERT_TRUE(wizard.chooseIndexFile(delivery + QStringLiteral("/INDEX_C.XML")));
        ASSERT_EQ(wizard.next(), ImportWizardModel::Page::SaveTo);
        wizard.setSaveTo(QDir::toNativeSeparators(target));
        if (!QFileInfo::exists(target))
            answers.answer(ui::Answer::Yes);
        ASSERT_EQ(wizard.next(), ImportWizardModel::Page::Confirm);
        ASSERT_EQ(wizard.next(), ImportWizardModel::Page::Progress);
        stopWhen(wizard, stopNow);
        wizard.RunImport(prompts);
        EXPECT_TRUE(wizard.failed());
        wizard.DiscardFailedImport();
    };
    const Run buildingPhotos = [&](const QString &target, const std::function<bool()> &stopNow) {
        PhotoImportWizardModel wizard;
        stopWhen(wizard, stopNow);
        readPhotos(wizard, target, [&] { wizard.chooseDeliveredSource(building); });
    };
    const Run deliveredPhotos = [&](const QString &target, const std::function<bool()> &stopNow) {
        PhotoImportWizardModel wizard;
        stopWhen(wizard, stopNow);
        readPhotos(wizard, target, [&] { wizard.chooseDeliveredSource(photos); });
    };
    const Run lumenarkData = [&](const QString &target, const std::function<bool()> &stopNow) {
        PhotoImportWizardModel wizard;
        wizard.setReadType(1);
        stopWhen(wizard, stopNow);
        readPhotos(wizard, target, [&] { wizard.chooseLumenarkFile(lumenark); });
    };
    const Run exportRun = [&](const QString &target, const std::function<bool()> &stopNow) {
        ExportWizardModel wizard;
        wizard.CurrentEditDTFile = GetProjectDBPath();
        ASSERT_TRUE(wizard.Initialize());
        wizard.includeAll(false);
        wizard.setKind(ExportWizardModel::Plan, true);
        wizard.drive = &drive;
        ASSERT_EQ(wizard.next(), ExportWizardModel::Page::SelData);
        ASSERT_EQ(wizard.next(), ExportWizardModel::Page::IncludeC);
        ASSERT_EQ(wizard.next(), ExportWizardModel::Page::SaveTo);
        wizard.saveToText = QDir::toNativeSeparators(target);
        if (!QFileInfo::exists(target))
            answers.answer(ui::Answer::Yes);
        ASSERT_EQ(wizard.next(), ExportWizardModel::Page::Divide);
        wizard.divideOption = 0;
        ASSERT_EQ(wizard.next(), ExportWizardModel::Page::Confirm);
        ASSERT_EQ(wizard.next(), ExportWizardModel::Page::Progress);
        wizard.showProgress = [&](int) {
            if (!stopAsked && stopNow()) {
                stopAsked = true;
                wizard.setCanceled(true);
                answers.answer(ui::Answer::Yes);
            }
        };
        wizard.RunExport();
        EXPECT_NE(wizard.finishText(), QStringLiteral("提出データの作成は正常に終了しました。"));
    };
    // The backup has no question: the user's files are saved as it stops.
    const Run backupRun = [&](const QString &target, const std::function<bool()> &stopNow) {
        backup::ProjectBackup copy;
        copy.fileCopied = [&](const QString &) {
            if (!stopAsked && stopNow()) {
                stopAsked = true;
                answers.whileAsked({QStringLiteral("バックアップを中断しますか?"), QString()});
                copy.Stop();
            }
        };
        EXPECT_FALSE(copy.Run(project, target));
    };
    // Where each run writes: its target, or for the backup the work folder beside the project's
    // backup in it.
    const auto intoTarget = [](const QString &target) { return target; };
    const auto intoBackupWork = [&](const QString &target) {
        const QString name = QFileInfo(project).fileName();
        const QStringList work = QDir(target).entryList({name + QStringLiteral(".~dtpartial-*")}, QDir::Dirs | QDir::Hidden);
        return work.isEmpty() ? QString() : target + u'/' + work.first();
    };
    const QString projectName = QFileInfo(project).fileName();

    struct Case
    {
        const char *label;
        Run run;
        std::function<QString(const QString &)> writesInto;
        QString ownFile; // what a target that was there before holds of its own
    };
    const Case runs[] = {
        {"提出データ", deliveryImport, intoTarget, QStringLiteral("PHOTO/mine.jpg")},
        {"building photos", buildingPhotos, intoTarget, QStringLiteral("PHOTO/mine.jpg")},
        {"delivered photos", deliveredPhotos, intoTarget, QStringLiteral("PHOTO/mine.jpg")},
        {"Lumenark", lumenarkData, intoTarget, QStringLiteral("PHOTO/mine.jpg")},
        {"export", exportRun, intoTarget, QStringLiteral("notes/mine.txt")},
        {"backup", backupRun, intoBackupWork, projectName + QStringLiteral("/PLAN/ORG/old.pdf")},
    };
    int n = 0;
    for (const Case &c : runs) {
        for (const auto &[thereBefore, userSaves] : {std::pair{false, true}, {true, true}, {false, false}, {true, false}}) {
            const std::string label = std::string(c.label) + (thereBefore ? ", a target there before" : ", a new target") +
                                      (userSaves ? "" : ", nothing of the user's");
            const QString root = NewScratchFolder(QStringLiteral("case%1").arg(++n));
            const QString target = root + QStringLiteral("/target");
            if (thereBefore)
                WriteFile(target + u'/' + c.ownFile, "the user's own");
            const QStringList before = EntriesBelow(root);
            // A folder the run made inside where it writes, once it has written a file into it.
            const auto madeFolder = [&]() -> QString {
                const QString into = c.writesInto(target);
                for (const QString &entry : EntriesBelow(root)) {
                    const QString path = root + u'/' + entry, folder = QFileInfo(path).path();
                    if (!into.isEmpty() && !before.contains(entry) && QFileInfo(path).isFile() && folder.startsWith(into + u'/')
                        && !before.contains(QDir(root).relativeFilePath(folder)))
                        return folder;
                }
                return QString();
            };
            QStringList expected = before;
            bool acted = false;
            answers.whileAsked = [&](const ui::MessageRequest &request) {
                if (acted || !request.text.contains(QStringLiteral("中断")))
                    return;
                acted = true;
                if (!userSaves)
                    return;
                const QString folder = madeFolder();
                ASSERT_FALSE(folder.isEmpty()) << label;
                for (const QString &file : {c.writesInto(target) + QStringLiteral("/memo.txt"), folder + QStringLiteral("/memo.txt")}) {
                    WriteFile(file, "saved while the question stood");
                    // The file and every folder above it, up to the case's root.
                    for (QString entry = QDir(root).relativeFilePath(file); entry != QStringLiteral("."); entry = QFileInfo(entry).path())
                        if (!expected.contains(entry))
                            expected << entry;
                }
            };
            stopAsked = false;
            c.run(target, [&] { return !madeFolder().isEmpty(); });
            answers.whileAsked = nullptr;
            ASSERT_TRUE(acted) << label;
            expected.sort();
            EXPECT_EQ(EntriesBelow(root), expected) << label;
            if (thereBefore) {
                EXPECT_EQ(ReadFile(target + u'/' + c.ownFile), QByteArray("the user's own")) << label;
            }
        }
    }
}

} // namespace DT_FILE_LOCAL
