// The photo import wizard's rules without its window, and its window once: the options by the open
// project, the delivered source taken as its PHOTO folder, the checks of a Lumenark data file (the
// Windows program's format refused by its header), the proposed target, the space needed, and what a
// finished or stopped reading shows and names, and what a stopped reading into a new project leaves.
#include "xmlxc/wizard/PhotoImportWizardModel.h"
#include "xmlxc/wizard/frmImportPHOTO.h"

#include "xmlxc/import/ImportScripts.h"
#include "xmlxc/import/ImportTestProject.h"
#include "xmlxc/photo/BuildingPhotoFolder.h"
#include "xmlxc/photo/LumenarkFile.h"
#include "xmlxc/photo/LumenarkImport.h"
#include "platform/ui/MessageSeam.h"
#include "support/Screenshots.h"
#include "support/WidgetChecks.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>

using namespace dt;
using namespace dt::test;

namespace DT_FILE_LOCAL {

class PhotoWizard : public ImportProject
{
protected:
    void SetUp() override
    {
        ImportProject::SetUp();
        deliver(QStringLiteral("PHOTO/PHOTO.XML"),
                Xml03(QStringLiteral("photodata"),
                      QStringLiteral("<基礎情報><媒体情報予備>予備</媒体情報予備></基礎情報>\r\n"
                                     "<写真情報><写真ファイル情報><シリアル番号>3</シリアル番号><写真ファイル名>IMG.JPG</写真ファイル名>"
                                     "<メディア番号>1</メディア番号></写真ファイル情報></写真情報>\r\n"),
                      QStringLiteral("04")));
        deliverBytes(QStringLiteral("PHOTO/PIC/IMG.JPG"), QByteArray(100, 'j'));
        deliverBytes(QStringLiteral("PHOTO/DRA/D.JPG"), QByteArray(10, 'd'));
        lumenark = medium + QStringLiteral("/lk/Photo.lkg");
        QDir().mkpath(medium + QStringLiteral("/lk"));
        ASSERT_TRUE(MakeLumenarkFile(lumenark));
    }

    ui::ScriptedAnswerer answers;
    ScriptedPrompts prompts;
    PhotoImportWizardModel model;
    QString lumenark;
};

TEST_F(PhotoWizard, TheOptionsFollowTheOpenProject)
{
    model.setCurrentKojiFile(QString());
    EXPECT_FALSE(model.optionEnabled(PhotoImportWizardModel::ReplacePhotos));
    EXPECT_FALSE(model.optionEnabled(PhotoImportWizardModel::AddPhotos));
    EXPECT_EQ(model.option(), PhotoImportWizardModel::NewProject);
    model.setOption(PhotoImportWizardModel::AddPhotos);
    EXPECT_EQ(model.option(), PhotoImportWizardModel::NewProject);

    model.setCurrentKojiFile(database);
    EXPECT_EQ(model.option(), PhotoImportWizardModel::ReplacePhotos);
    EXPECT_FALSE(model.saveToEnabled());
    EXPECT_FALSE(model.openThisFileEnabled());
    EXPECT_TRUE(model.openThisFileChecked());
}

TEST_F(PhotoWizard, ADeliveredSourceIsTakenAsItsPhotoFolderAndReplacesTheOpenProjectsPhotos)
{
    model.setCurrentKojiFile(database);
    WriteAppSetting(QStringLiteral("Recentc"), QStringLiteral("Folder1"), medium);
    ASSERT_EQ(model.next(), PhotoImportWizardModel::Page::Source);
    EXPECT_FALSE(model.nextEnabled());
    model.chooseDeliveredSource(medium);
    EXPECT_EQ(model.source(), QDir::toNativeSeparators(medium + QStringLiteral("/PHOTO")));
    EXPECT_EQ(model.values[3], QStringLiteral("予備"));
    EXPECT_FALSE(model.importKojiVisible());
    // 100 + 4096 and 10 + 4096 bytes.
    EXPECT_EQ(model.SpaceNeeded(), 8302);

    QDir().mkpath(medium + QStringLiteral("/工事"));
    ASSERT_EQ(model.next(), PhotoImportWizardModel::Page::SaveTo);
    EXPECT_EQ(model.saveTo(), QDir::toNativeSeparators(medium + QStringLiteral("/工事1")));
    ASSERT_EQ(model.next(), PhotoImportWizardModel::Page::Confirm);
    EXPECT_TRUE(model.ConfirmText().endsWith(QStringLiteral("保存先 : ") + QDir::toNativeSeparators(project) + u'\n'));
    ASSERT_EQ(model.next(), PhotoImportWizardModel::Page::Progress);
    model.RunImport(prompts);
    EXPECT_EQ(model.page(), PhotoImportWizardModel::Page::Finish);
    EXPECT_TRUE(model.finishText().startsWith(QStringLiteral("データの読み込みは正常に終了しました。"))) << model.finishText().toStdString();
    EXPECT_EQ(model.ThisFile(), QDir::toNativeSeparators(project));
    EXPECT_TRUE(QFileInfo(project + QStringLiteral("/PHOTO/PIC/P0000003.JPG")).isFile());
}

// Folders typed with backslashes are named on the confirm page as the system writes them.
TEST_F(PhotoWizard, TheConfirmPageNamesTheTypedFoldersAsTheSystemWritesThem)
{
    model.setSource(u' ' + medium + QStringLiteral("\\PHOTO"));
    model.setSaveTo(medium + QStringLiteral("\\新しい工事 "));
    const QString text = model.ConfirmText();
    EXPECT_TRUE(text.contains(QStringLiteral("読込元 : ") + QDir::toNativeSeparators(medium + QStringLiteral("/PHOTO")) + u'\n'))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("保存先 : ") + QDir::toNativeSeparators(medium + QStringLiteral("/新しい工事")) + u'\n'))
        << text.toStdString();
    EXPECT_FALSE(text.contains(u'\\')) << text.toStdString();
}

TEST_F(PhotoWizard, ALumenarkDataFileIsCheckedByNameHeaderAndMaker)
{
    model.setReadType(1);
    EXPECT_FALSE(model.ValidateLumenarkFile(medium + QStringLiteral("/lk/none.lkg")));
    WriteFile(medium + QStringLiteral("/lk/Other.lkg"), "x");
    EXPECT_FALSE(model.ValidateLumenarkFile(medium + QStringLiteral("/lk/Other.lkg")));
    QByteArray jet(2048, '\0');
    jet.replace(0, 19, QByteArray("\x00\x01\x00\x00Standard Jet DB", 19));
    const QString old = WriteFile(medium + QStringLiteral("/old/photo.LKG"), jet);
    EXPECT_FALSE(model.ValidateLumenarkFile(old));
    ASSERT_EQ(answers.messages.size(), 3);
    EXPECT_EQ(answers.messages[0].text, QStringLiteral("ファイルが見つかりません。"));
    EXPECT_EQ(answers.messages[1].text, QStringLiteral("ファイルは Photo.lkg ではありません。\nPhoto.lkgを選択してください。"));
    EXPECT_EQ(answers.messages[2].text, OldJetDatabaseMessage(old));
    EXPECT_EQ(answers.messages[2].title, QStringLiteral("Lumenark データ読み込みウィザード"));

    // The data file is first sought on the computer's drives, then beside the one chosen.
    EXPECT_EQ(model.dialogFolder(), ui::kComputerFolder);
    model.chooseLumenarkFile(lumenark);
    ASSERT_EQ(answers.messages.size(), 3) << answers.messages.last().text.toStdString();
    EXPECT_EQ(QDir(model.dialogFolder()), QFileInfo(lumenark).dir());
    EXPECT_EQ(model.source(), lumenark);
    EXPECT_EQ(model.values[1], QStringLiteral("写真工事"));
    EXPECT_EQ(model.values[2], QStringLiteral("2024年04月01日"));
    EXPECT_TRUE(model.importKojiVisible() && model.importKojiEnabled());
}

TEST_F(PhotoWizard, AStopConfirmedDuringALumenarkReadingIsLoggedUnderTheErrorHeadAndNamesNoProject)
{
    model.setReadType(1);
    model.setCurrentKojiFile(database);
    model.chooseLumenarkFile(lumenark);
    model.setOption(PhotoImportWizardModel::AddPhotos);
    model.requestCancel();
    answers.answer(ui::Answer::Yes);
    model.RunImport(prompts);
    EXPECT_EQ(model.finishText(), QStringLiteral("データの読み込み中にエラーが発生しました。\n\nユーザーによりLumenarkデータの読み込みが中断されました。"));
    EXPECT_TRUE(model.ThisFile().isEmpty());
}

// A stop confirmed while a building photo folder is read into a new project takes back the project
// folder too when the target page made it for the reading, so that the next wizard proposes the same
// name again; a folder the user chose that was there before stays, empty as it was.
TEST_F(PhotoWizard, AStoppedReadingIntoANewProjectLeavesNoFolderItMadeAndItsNameIsProposedAgain)
{
    const QString root = medium + QStringLiteral("/新庁舎写真");
    MakeBuildingPhotoFolder(root);
    const QString projects = NewScratchFolder(QStringLiteral("projects"));
    WriteAppSetting(QStringLiteral("Recentc"), QStringLiteral("Folder1"), projects);
    const QString chosenBefore = QDir::toNativeSeparators(NewScratchFolder(QStringLiteral("chosen")));
    const QString proposal = QDir::toNativeSeparators(projects + u'/' + QString::fromUtf16(kBuildingKojiName));

    const auto proposed = [&](PhotoImportWizardModel &wizard) {
        wizard.setCurrentKojiFile(QString());
        wizard.next();
        wizard.chooseDeliveredSource(root);
        wizard.next();
        return wizard.saveTo();
    };
    struct Case
    {
        const char *label;
        QString target;
        bool folderStays;
    };
    for (const Case &c : {Case{"the proposed folder, made by the target page", QString(), false},
                          Case{"an empty folder that was there before", chosenBefore, true}}) {
        PhotoImportWizardModel wizard;
        ASSERT_EQ(proposed(wizard), proposal) << c.label;
        if (!c.target.isEmpty())
            wizard.setSaveTo(c.target);
        const QString target = QDir::fromNativeSeparators(wizard.saveTo());
        if (!QFileInfo::exists(target))
            answers.answer(ui::Answer::Yes); // the missing folder is made
        ASSERT_EQ(wizard.next(), PhotoImportWizardModel::Page::Confirm) << c.label;
        ASSERT_TRUE(QFileInfo(target).isDir()) << c.label;
        ASSERT_EQ(wizard.next(), PhotoImportWizardModel::Page::Progress) << c.label;
        // The user clicks キャンセル once the first photo has been copied, and answers はい.
        bool stopped = false;
        QObject::connect(&wizard, &ImportWizardFlow::progressChanged, &wizard, [&] {
            if (!stopped && wizard.progress() > 10) {
                stopped = true;
                wizard.requestCancel();
                answers.answer(ui::Answer::Yes);
            }
        });
        wizard.RunImport(prompts);
        ASSERT_TRUE(stopped) << c.label;
        EXPECT_TRUE(wizard.finishText().endsWith(QStringLiteral("ユーザーにより写真提出データの読み込みが中断されました。")))
            << c.label << wizard.finishText().toStdString();
        EXPECT_EQ(QFileInfo(target).isDir(), c.folderStays) << c.label;
        if (c.folderStays) {
            EXPECT_TRUE(QDir(target).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) << c.label;
        }
        EXPECT_TRUE(QDir(projects).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) << c.label;
        PhotoImportWizardModel next;
        EXPECT_EQ(proposed(next), proposal) << c.label;
    }
}

TEST_F(PhotoWizard, TheWindowShowsTheReadingTypeAndTheOptions)
{
    frmImportPHOTO window;
    window.setCurrentKojiFile(QString());
    window.setReadType(1);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Lumenark データ読み込みウィザード"));
    EXPECT_EQ(test::LabelsShowingAmpersands(&window), QStringList());
    EXPECT_FALSE(window.optionButton(0)->isEnabled());
    EXPECT_TRUE(window.optionButton(2)->isChecked());
    window.nextButton()->click();
    EXPECT_EQ(window.model().page(), PhotoImportWizardModel::Page::Source);
    EXPECT_FALSE(window.nextButton()->isEnabled());
}

// With DT_SCREENSHOT_DIR set (under a display server with the Japanese fonts) the first two pages
// are saved as the user sees them, to be looked at by eye.
TEST_F(PhotoWizard, TheWindowCanBePhotographed)
{
    DT_SKIP_UNLESS_PHOTOGRAPHING();
    frmImportPHOTO window;
    window.setCurrentKojiFile(QString());
    window.setReadType(0);
    Photograph(&window, QStringLiteral("photo-import-options"));
    window.nextButton()->click();
    Photograph(&window, QStringLiteral("photo-import-source"));
}

} // namespace
