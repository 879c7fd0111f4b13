// The import wizard's rules without its window: the index file and target folder checks, the
// proposed folder, the way through the pages, and what a finished or a failed run leaves: only a
// finished import names its project, and a failed one takes back what it made.
#include "xmlxc/wizard/ImportWizardModel.h"

#include "xmlxc/import/ImportScripts.h"
#include "xmlxc/import/ImportTestProject.h"

#include <QDir>
#include <QFileInfo>

using namespace dt;
using namespace dt::test;

namespace DT_FILE_LOCAL {

// Each case drives an ImportWizardModel as the wizard's pages would: choose an index file,
// validate a target folder, run the import, then look at the disk and at the texts meant for the
// user. The fixture puts a small valid delivery on the medium, with project number K-7, so a case
// need only add what makes it special. Replies to the model's questions are scripted through
// answers before the call that asks, and the messages shown are read back from the same object.
class ImportWizard : public ImportProject
{
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because the lines below build on its deliver and
        // medium.
        ImportProject::SetUp();
        deliver(QStringLiteral("INDEX_C.XML"),
                Xml03(QStringLiteral("constdata"),
                      QStringLiteral("<基礎情報><メディア番号>1</メディア番号><メディア総枚数>1</メディア総枚数></基礎情報>\r\n"
                                     "<工事件名等><工事番号>K-7</工事番号><工事名称>河川改修</工事名称>"
                                     "<工期開始日>2024-04-01</工期開始日></工事件名等>\r\n")));
        index = medium + QStringLiteral("/INDEX_C.XML");
    }

    // Through the pages to the progress page with the index file and the target.
    void walkTo(const QString &target)
    {
        // The asserts in this helper end only the helper, not the calling case. If the target does
        // not exist yet, the caller must script a Yes beforehand, since leaving the SaveTo page
        // asks whether to create it.
        ASSERT_EQ(model.next(), ImportWizardModel::Page::IndexFile);
        // The page cannot be left until an index file has been accepted, so this is checked before
        // chooseIndexFile.
        EXPECT_FALSE(model.nextEnabled());
        ASSERT_TRUE(model.chooseIndexFile(index));
        ASSERT_EQ(model.next(), ImportWizardModel::Page::SaveTo);
        model.setSaveTo(target);
        ASSERT_EQ(model.next(), ImportWizardModel::Page::Confirm);
        ASSERT_EQ(model.next(), ImportWizardModel::Page::Progress);
    }

    // It is not passed to the models here, yet it serves every one of them, including those a case
    // creates itself.
    ui::ScriptedAnswerer answers;
    ScriptedPrompts prompts;
    ImportWizardModel model;
    QString index;
};

TEST_F(ImportWizard, ChecksTheIndexFileAndShowsWhatItNames)
{
    // Well-formed XML with a foreign root element, so it is refused for its content, whereas
    // MISSING.XML is refused because it does not exist.
    WriteFile(medium + QStringLiteral("/OTHER.XML"), "<a/>");
    EXPECT_FALSE(model.ValidateIndexFile(medium + QStringLiteral("/MISSING.XML")));
    EXPECT_FALSE(model.ValidateIndexFile(medium + QStringLiteral("/OTHER.XML")));
    ASSERT_EQ(answers.messages.size(), 2);
    EXPECT_EQ(answers.messages[0].text, QStringLiteral("ファイルが見つかりません。"));
    EXPECT_TRUE(answers.messages[1].text.startsWith(QStringLiteral("選択されたファイルは工事管理ファイルではありません。")));

    ASSERT_TRUE(model.ValidateIndexFile(index));
    EXPECT_EQ(model.kojiNumber, QStringLiteral("K-7"));
    EXPECT_EQ(model.kojiName, QStringLiteral("河川改修"));
    // The date is rewritten for display without leading zeros: 2024-04-01 in the index file
    // becomes 2024年4月1日.
    EXPECT_EQ(model.beginDate, QStringLiteral("2024年4月1日"));
}

TEST_F(ImportWizard, RefusesTargetsThatHoldFilesOrOtherFoldersAndCreatesNewOnes)
{
    const QString root = NewScratchFolder(QStringLiteral("targets"));
    WriteFile(root + QStringLiteral("/files/a.txt"), "x");
    QDir().mkpath(root + QStringLiteral("/folders/MEET"));
    // A subfolder as such is not the obstacle: one named photo is accepted, while MEET in the
    // folder above leads to refusal.
    QDir().mkpath(root + QStringLiteral("/photo/photo"));
    // The message is matched as a part of the text shown, and it stays empty for the accepted
    // target, where no text is compared.
    struct Case
    {
        QString path;
        bool ok;
        QString message;
    } cases[] = {
        {QStringLiteral("  "), false, QStringLiteral("フォルダ名が入力されていません。")},
        {root + QStringLiteral("/a|b"), false, QStringLiteral("フォルダ名には次の文字は使えません。")},
        {QStringLiteral("relative"), false, QStringLiteral("relative は有効なフォルダではありません。")},
        {root + QStringLiteral("/files"), false, QStringLiteral("にはファイルが存在しています。")},
        // A path typed with backslashes is named as the system writes it.
        {root + QStringLiteral("\\files"), false, QDir::toNativeSeparators(root + QStringLiteral("/files")) + QStringLiteral(" にはファイルが存在しています。")},
        {root + QStringLiteral("/folders"), false, QStringLiteral("にはフォルダが存在しています。")},
        {root + QStringLiteral("/photo"), true, QString()},
    };
    for (const Case &c : cases) {
        // Cleared on each pass so that the count of one below belongs to this path alone.
        answers.messages.clear();
        EXPECT_EQ(model.ValidateSaveFolder(c.path), c.ok) << c.path.toStdString();
        if (!c.ok) {
            ASSERT_EQ(answers.messages.size(), 1) << c.path.toStdString();
            EXPECT_TRUE(answers.messages[0].text.contains(c.message)) << answers.messages[0].text.toStdString();
        }
    }
    answers.messages.clear();
    // A target that does not exist is created only after a Yes, and missing parents are made with
    // it: here both new and deeper.
    answers.answer(ui::Answer::Yes);
    EXPECT_TRUE(model.ValidateSaveFolder(root + QStringLiteral("/new/deeper")));
    EXPECT_TRUE(QFileInfo(root + QStringLiteral("/new/deeper")).isDir());
}

TEST_F(ImportWizard, ProposesAFreeFolderNamedAfterTheProject)
{
    const QString recent = NewScratchFolder(QStringLiteral("recent"));
    WriteAppSetting(QStringLiteral("Recentc"), QStringLiteral("Folder1"), recent);
    // The folder is empty, yet its name counts as taken, so the proposal gets a number: 河川改修
    // becomes 河川改修1.
    QDir().mkpath(recent + QStringLiteral("/河川改修"));
    // The proposal is built from the project name, which the model knows only after the index file
    // has been validated.
    ASSERT_TRUE(model.ValidateIndexFile(index));
    EXPECT_EQ(QDir::fromNativeSeparators(model.ProposeSaveFolder()), recent + QStringLiteral("/河川改修1"));
}

TEST_F(ImportWizard, AFinishedImportNamesItsProjectAndIsOpenedWhenTheUserWants)
{
    const QString target = NewScratchFolder(QStringLiteral("target")) + QStringLiteral("/new");
    answers.answer(ui::Answer::Yes); // create the folder
    walkTo(target);
    model.RunImport(prompts);
    EXPECT_EQ(model.page(), ImportWizardModel::Page::Finish);
    EXPECT_FALSE(model.failed());
    EXPECT_TRUE(model.finishText().startsWith(QStringLiteral("提出データの読み込みは正常に終了しました。\n")));
    // ThisFile holds the project's folder, not the path of the index.dt inside it.
    EXPECT_EQ(model.ThisFile(), target);
    model.finish(false);
    // The fallback passed is true, so a false result must come from what finish(false) stored.
    EXPECT_FALSE(ReadAppSetting(QStringLiteral("Import"), QStringLiteral("OpenFile"), true).toBool());
    // Discarding after a successful run must do nothing, and the finished index.dt has to survive
    // it.
    model.DiscardFailedImport();
    EXPECT_TRUE(QFileInfo(target + QStringLiteral("/index.dt")).isFile());
}

TEST_F(ImportWizard, AFailedImportNamesNoProjectAndTakesBackWhatItMade)
{
    const QString target = NewScratchFolder(QStringLiteral("target"));
    // No reply is scripted for this target: a folder holding only PHOTO passes the target page
    // without a question, even with a file inside it.
    QDir().mkpath(target + QStringLiteral("/PHOTO"));
    WriteFile(target + QStringLiteral("/PHOTO/mine.jpg"), "the user's own");
    // The root element is never closed, so reading this file fails. The index file is still valid,
    // which lets the wizard reach the progress page and the error arise during the run.
    deliver(QStringLiteral("MEET/MEET.XML"), QStringLiteral("<?xml version=\"1.0\"?><meetdata DTD_version=\"03\">"));
    walkTo(target);
    model.RunImport(prompts);
    EXPECT_TRUE(model.failed());
    EXPECT_TRUE(model.finishText().startsWith(QStringLiteral("提出データの読み込み中にエラーが発生しました。\n\n")));
    EXPECT_TRUE(model.finishText().contains(QStringLiteral("MEET.XML")));
    // One empty line under the head, and the driver's lines at once below it.
    EXPECT_EQ(model.finishText().split(u'\n').mid(1).indexOf(QString()), 0) << model.finishText().toStdString();
    // With a text such as "head\n\nline", the split gives head, an empty entry and line. From
    // entry 1 the first empty one is at 0, and from entry 2 there is none, which also rules out a
    // trailing line break.
    EXPECT_EQ(model.finishText().split(u'\n').mid(2).indexOf(QString()), -1) << model.finishText().toStdString();
    EXPECT_TRUE(model.ThisFile().isEmpty());
    model.DiscardFailedImport();
    // The databases made by the run go, while the photo that lay in the same target beforehand
    // keeps its content.
    EXPECT_FALSE(QFileInfo::exists(target + QStringLiteral("/index.dt")));
    EXPECT_FALSE(QFileInfo::exists(target + QStringLiteral("/photo.dt")));
    EXPECT_EQ(ReadFile(target + QStringLiteral("/PHOTO/mine.jpg")), QByteArray("the user's own"));
}

TEST_F(ImportWizard, ACancelDuringTheRunIsAskedAndEndsWithoutAProject)
{
    const QString target = NewScratchFolder(QStringLiteral("target"));
    walkTo(target);
    model.requestCancel();
    // Scripted for the question that comes once RunImport acts on the request made above.
    answers.answer(ui::Answer::Yes);
    model.RunImport(prompts);
    // A run stopped by the user counts as failed, just like one stopped by an error, so it names
    // no project either.
    EXPECT_TRUE(model.failed());
    EXPECT_TRUE(model.LogText().contains(QStringLiteral("ユーザーにより提出データの読み込みが中断されました。")));
    EXPECT_TRUE(model.ThisFile().isEmpty());
}

// A stopped import takes back the project folder its target page made for it, once what the import
// wrote there has gone; a folder that was there before stays as it was, and so does one the page made
// that held anything when the import began.
TEST_F(ImportWizard, AStoppedImportTakesBackOnlyTheEmptyFolderItsTargetPageMade)
{
    const QString projects = NewScratchFolder(QStringLiteral("projects"));
    const QString mine = QStringLiteral("/PHOTO/mine.jpg");
    struct Case
    {
        const char *label;
        QString folder;
        // The rows below fill these flags by position. The last one, stays, is the expected
        // result: the folder remains if it was there before or if it held something when the run
        // began.
        bool thereBefore, userFileBefore, userFileAfterTargetPage, stopAtStart, stays;
    };
    const Case cases[] = {
        {"made by the target page, stopped while reading", projects + QStringLiteral("/made"), false, false, false, false, false},
        {"made by the target page, stopped as the run began", projects + QStringLiteral("/made-at-start"), false, false, false, true, false},
        {"empty, there before", projects + QStringLiteral("/empty"), true, false, false, false, true},
        {"there before with the user's photos", projects + QStringLiteral("/photos"), true, true, false, false, true},
        {"made by the target page, then given the user's photos", projects + QStringLiteral("/given"), false, false, true, false, true},
    };
    for (const Case &c : cases) {
        if (c.thereBefore) {
            ASSERT_TRUE(QDir().mkpath(c.folder)) << c.label;
        }
        if (c.userFileBefore)
            WriteFile(c.folder + mine, "the user's own");
        // A fresh model for each row, because a model keeps its page and the outcome of its run,
        // and the walk has to start at the first page.
        ImportWizardModel wizard;
        ASSERT_EQ(wizard.next(), ImportWizardModel::Page::IndexFile) << c.label;
        ASSERT_TRUE(wizard.chooseIndexFile(index)) << c.label;
        ASSERT_EQ(wizard.next(), ImportWizardModel::Page::SaveTo) << c.label;
        wizard.setSaveTo(QDir::toNativeSeparators(c.folder));
        if (!c.thereBefore)
            answers.answer(ui::Answer::Yes); // the missing folder is made
        ASSERT_EQ(wizard.next(), ImportWizardModel::Page::Confirm) << c.label;
        // The folder is made on leaving the target page, before any import runs, so the model has
        // to remember that it made it.
        ASSERT_TRUE(QFileInfo(c.folder).isDir()) << c.label;
        // The photo arrives between the making of the folder and the start of the run, so the
        // folder is no longer empty when the import begins and must stay.
        if (c.userFileAfterTargetPage)
            WriteFile(c.folder + mine, "the user's own");
        ASSERT_EQ(wizard.next(), ImportWizardModel::Page::Progress) << c.label;
        bool stopped = false;
        if (c.stopAtStart) {
            stopped = true;
            wizard.requestCancel();
            answers.answer(ui::Answer::Yes);
        }
        // Stops the run partway: the first change to a progress other than 0 requests the cancel,
        // and the stopped flag keeps later changes from requesting it again. In the stopAtStart
        // row the flag is already set, so this does nothing.
        QObject::connect(&wizard, &ImportWizardFlow::progressChanged, &wizard, [&] {
            if (stopped || wizard.progress() == 0)
                return;
            stopped = true;
            wizard.requestCancel();
            answers.answer(ui::Answer::Yes);
        });
        wizard.RunImport(prompts);
        // Guards the rows that stop while reading: had progress never moved, the import would have
        // run to its end and the checks below would say nothing about a stop.
        ASSERT_TRUE(stopped) << c.label;
        EXPECT_TRUE(wizard.failed()) << c.label;
        wizard.DiscardFailedImport();
        EXPECT_EQ(QFileInfo(c.folder).isDir(), c.stays) << c.label;
        // Hidden and system entries are listed too, so no leftover goes unnoticed. A folder that
        // has been removed gives an empty list, so the same comparison serves both outcomes.
        const QStringList left = QDir(c.folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        EXPECT_EQ(left, c.userFileBefore || c.userFileAfterTargetPage ? QStringList{QStringLiteral("PHOTO")} : QStringList()) << c.label;
        if (c.userFileBefore || c.userFileAfterTargetPage) {
            EXPECT_EQ(ReadFile(c.folder + mine), QByteArray("the user's own")) << c.label;
        }
    }
}

TEST_F(ImportWizard, ABuildingWorksDeliveryIsImportedByItsOwnDriverWithTheDetectedStandards)
{
    const QString building = NewScratchFolder(QStringLiteral("building"));
    // Replaces the fixture's index file, so walkTo chooses the building delivery and the folder
    // beside it is imported.
    index = WriteFile(building + QStringLiteral("/INDEX_C.XML"), ReadFile(golden(QStringLiteral("INDEX_C_B01.XML"))));
    WriteFile(building + QStringLiteral("/PLAN/PLAN.XML"), ReadFile(golden(QStringLiteral("PLAN_B01.XML"))));
    WriteFile(building + QStringLiteral("/PLAN/PLAN001.README"), "readme");
    const QString target = NewScratchFolder(QStringLiteral("target"));
    walkTo(target);
    model.RunImport(prompts);
    // Missing kinds and missing plan files are reported in the finish text but do not make the run
    // a failure.
    EXPECT_FALSE(model.failed()) << model.finishText().toStdString();
    EXPECT_EQ(model.ThisFile(), target);
    // The kinds the delivery lacks are told; the plan's files that are missing too.
    EXPECT_TRUE(model.finishText().contains(QStringLiteral("工程表管理ファイル '%1' が見つかりません。").arg(QDir::toNativeSeparators(QStringLiteral("SCHEDULE/SCHEDULE.XML")))));
    EXPECT_EQ(ReadFile(target + QStringLiteral("/B_PLAN/PLAN001.README")), QByteArray("readme"));

    // The base's database is dropped and its path changed before the queries, so that they read
    // the project just imported.
    db.reset();
    database = target + QStringLiteral("/index.dt");
    EXPECT_EQ(rows(QStringLiteral("SELECT KojiName FROM tKOJI")), QStringList{QStringLiteral("合同庁舎 <新営> 工事")});
    // This has to follow the rows query, which comes between the reset of db and its use here.
    EXPECT_EQ(ReadStandardTypes(db)[standard::IndexC], 14);
}

// What an import that never finished left in a folder (databases under their working names, copied
// files) is no project: the wizard proposes that folder again and offers to remove what is in it.
TEST_F(ImportWizard, TheFolderOfAnUnfinishedImportIsProposedAgainAndItsFilesOfferedForRemoval)
{
    const QString recent = NewScratchFolder(QStringLiteral("recent"));
    WriteAppSetting(QStringLiteral("Recentc"), QStringLiteral("Folder1"), recent);
    const QString left = recent + QStringLiteral("/河川改修");
    // Only the working name exists and no index.dt, which is what marks the folder as left by an
    // unfinished import.
    WriteFile(left + QStringLiteral("/index.dt.importing"), "cut short");
    WriteFile(left + QStringLiteral("/MEET/ORG/A.PDF"), "copied");
    ASSERT_TRUE(model.ValidateIndexFile(index));
    // The name is proposed without a number although the folder exists, unlike an ordinary folder
    // of that name.
    EXPECT_EQ(QDir::fromNativeSeparators(model.ProposeSaveFolder()), left);

    answers.messages.clear();
    // A No refuses the target and leaves the leftovers untouched.
    answers.answer(ui::Answer::No);
    EXPECT_FALSE(model.ValidateSaveFolder(left));
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_TRUE(answers.messages[0].text.contains(QStringLiteral("中断された提出データの読み込み"))) << answers.messages[0].text.toStdString();
    EXPECT_TRUE(QFileInfo::exists(left + QStringLiteral("/MEET/ORG/A.PDF")));

    answers.answer(ui::Answer::Yes);
    EXPECT_TRUE(model.ValidateSaveFolder(left));
    // The copied files must go along with the working databases, hidden ones included.
    EXPECT_TRUE(QDir(left).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));

    // A project that was finished is never offered for removal.
    WriteFile(left + QStringLiteral("/index.dt"), "a project");
    // With both names present, the finished index.dt decides: the folder is refused and nothing in
    // it is offered for removal, despite the working file beside it.
    WriteFile(left + QStringLiteral("/photo.dt.importing"), "?");
    answers.messages.clear();
    EXPECT_FALSE(model.ValidateSaveFolder(left));
    EXPECT_TRUE(QFileInfo::exists(left + QStringLiteral("/index.dt")));
}

} // namespace
