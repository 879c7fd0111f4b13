// Opening, closing and creating projects: the new-project dialog end to end, the caption, the
// recent lists, the wait for the photo application and the refusals of the dialog.
#include "ProjectTestSupport.h"

#include "common/basFileIO.h"
#include "platform/ui/MessageSeam.h"
#include "shell/frmCreateNewC.h"
#include "shell/frmCreateNewCModel.h"
#include "shell/frmSelectStandardC.h"
#include "shell/frmSelectTask.h"
#include "shell/mdlRecent.h"
#include "support/FolderNames.h"
#include "support/RefusedWrites.h"

#include <QDate>
#include <QFile>
#include <QLineEdit>
#include <QTreeWidget>
#include <functional>
#include <optional>

using namespace dt;
using namespace dt::test;

namespace DT_FILE_LOCAL {

// The photo application launcher's stand-in: busy for a number of questions.
class FakeLauncher : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool Busy READ Busy)
public:
    // busyAnswers < 0: busy for ever.
    explicit FakeLauncher(int busyAnswers) : busyAnswers_(busyAnswers) {}
    bool Busy()
    {
        ++asked;
        return busyAnswers_ < 0 || asked <= busyAnswers_;
    }
    int asked = 0;

private:
    int busyAnswers_;
};

class ProjectControllerTest : public ProjectEnv
{
protected:
    RecordingWindow window;
    ProjectController controller{window};

    // The new-project dialog filled and its creation step run; the standards dialog cancelled.
    // The task menu opened on `page` (1 the folder's list, 2 the recent list) chooses the project
    // listed as `name`; `beforeOpen` runs with it chosen, just before 開く.
    void chooseInTaskMenu(int page, const QString &name, const std::function<void(frmSelectTask &)> &beforeOpen = {})
    {
        controller.setModalRunner([page, name, beforeOpen](QDialog *d) {
            auto *menu = qobject_cast<frmSelectTask *>(d);
            ASSERT_NE(menu, nullptr);
            ASSERT_EQ(menu->ViewIndex(), page);
            QTreeWidget *list = page == 1 ? menu->lvwList() : menu->lvwRecent();
            for (int i = 0; i < list->topLevelItemCount(); ++i)
                if (list->topLevelItem(i)->text(0) == name)
                    list->setCurrentItem(list->topLevelItem(i));
            ASSERT_NE(list->currentItem(), nullptr) << "not listed on page " << page;
            ASSERT_EQ(list->currentItem()->text(0), name);
            if (beforeOpen)
                beforeOpen(*menu);
            menu->scmdOpen_Click();
        });
    }
    void createThroughDialog(const QString &name, const QString &folder = QString())
    {
        controller.setModalRunner([&](QDialog *d) {
            if (auto *f = qobject_cast<frmCreateNewC *>(d)) {
                f->txtName()->setText(name);
                if (!folder.isEmpty())
                    f->txtFolder()->setText(folder);
                f->tmrCreate_Timer();
            }
        });
        controller.CreateNewProject();
    }

    static QVariantList kojiRow(const QString &folder)
    {
        auto ws = dao::DBEngine::CreateWorkspace(QString(), QStringLiteral("admin"), QString());
        auto db = ws->OpenDatabase(folder + QStringLiteral("/index.dt"), false, true);
        auto rs = db->OpenRecordset(QStringLiteral("SELECT ID, KojiNendo, KojiBegin, KojiEnd, KojiName FROM tKOJI"));
        EXPECT_EQ(rs->RecordCount(), 1);
        QVariantList row;
        for (int i = 0; i < 5; ++i)
            row << rs->Value(i);
        return row;
    }
};

TEST_F(ProjectControllerTest, CreatingMakesTheFolderWithBothDatabasesAndATodayRecordAndOpensIt)
{
    ui::ScriptedAnswerer answers;
    createThroughDialog(QStringLiteral("国道1号線改良工事"));

    const QString folder = root + QStringLiteral("/国道1号線改良工事");
    ASSERT_TRUE(QFile::exists(folder + QStringLiteral("/index.dt")));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/photo.dt")));
    const QDate today = QDate::currentDate();
    // The template's row is taken over: one row, its ID one above the template's largest.
    EXPECT_EQ(kojiRow(folder), (QVariantList{5, today.toString(QStringLiteral("yyyy")), today.toString(QStringLiteral("yyyyMMdd")),
                                             today.toString(QStringLiteral("yyyyMMdd")), QStringLiteral("国道1号線改良工事")}));

    EXPECT_TRUE(controller.projectOpen());
    EXPECT_EQ(window.widget.windowTitle(), GetAppTitle() + QStringLiteral(" - 国道1号線改良工事"));
    EXPECT_EQ(LoadRecentFiles().value(0), root + QStringLiteral("\\国道1号線改良工事"));
    EXPECT_EQ(LoadRecentFolders().value(0), root);
    // The standards dialog was cancelled, yet the new project's empty record got the default.
    EXPECT_EQ(GetIndexRule(), 6);
    EXPECT_TRUE(window.steps.contains(QStringLiteral("project info 0")));
    EXPECT_TRUE(answers.messages.isEmpty()) << answers.messages.value(0).text.toStdString();
}

// The standards dialog fills a new project's empty record as it opens. Cancelled, the window still
// follows that record as after OK; a complete record that the dialog leaves as it was asks nothing.
TEST_F(ProjectControllerTest, TheWindowFollowsTheStandardsWheneverTheDialogWroteThem)
{
    WriteAppSetting(QStringLiteral("Common"), QStringLiteral("DefRuleIndexC"), 14);
    controller.setModalRunner([&](QDialog *d) {
        if (auto *f = qobject_cast<frmCreateNewC *>(d)) {
            f->txtName()->setText(QStringLiteral("営繕工事"));
            f->tmrCreate_Timer();
        } else if (auto *standards = qobject_cast<frmSelectStandardC *>(d)) {
            standards->cmdCancel_Click();
        }
    });
    ui::ScriptedAnswerer answers;
    controller.CreateNewProject();
    ASSERT_TRUE(controller.projectOpen());
    EXPECT_EQ(GetIndexRule(), 14);
    EXPECT_EQ(window.steps, (QStringList{QStringLiteral("release check"), QStringLiteral("present no project"),
                                         QStringLiteral("present project"), QStringLiteral("present standards"),
                                         QStringLiteral("reset check"), QStringLiteral("project info 0")}));

    window.steps.clear();
    controller.SelectStandards();
    EXPECT_EQ(window.steps, QStringList());
    EXPECT_TRUE(answers.messages.isEmpty()) << answers.messages.value(0).text.toStdString();
}

TEST_F(ProjectControllerTest, AnEmptyTemplateRecordGetsIdOne)
{
    QFile::remove(app + QStringLiteral("/index.tpl"));
    makeIndexTemplate(app + QStringLiteral("/index.tpl"), 0);
    ui::ScriptedAnswerer answers;
    createThroughDialog(QStringLiteral("工事A"));
    EXPECT_EQ(kojiRow(root + QStringLiteral("/工事A")).value(0), 1);
}

TEST_F(ProjectControllerTest, TheDialogRefusesWhatCannotBeCreatedAndStaysOpen)
{
    QDir().mkpath(root + QStringLiteral("/既存"));
    const struct
    {
        QString name, folder, message;
    } cases[] = {
        {QString(), QStringLiteral("x"), QStringLiteral("工事名を入力してください。")},
        {QStringLiteral("工事"), QStringLiteral("   "), QStringLiteral("フォルダ名を入力してください。")},
        {QStringLiteral("工事"), QStringLiteral("既存"), QStringLiteral("フォルダ名は既に使用されています。別の名前に変更してください。")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        ui::ScriptedAnswerer answers;
        frmCreateNewC dialog;
        dialog.txtName()->setText(c.name);
        dialog.txtFolder()->setText(c.folder);
        dialog.tmrCreate_Timer();
        EXPECT_FALSE(dialog.Create());
        ASSERT_EQ(answers.messages.size(), 1);
        EXPECT_EQ(answers.messages[0].text, c.message);
        EXPECT_EQ(answers.messages[0].title, QStringLiteral("新規作成"));
        EXPECT_EQ(answers.messages[0].icon, ui::Icon::Warning);
    }
    EXPECT_EQ(QDir(root).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("既存")});
}

TEST_F(ProjectControllerTest, TheFolderFollowsTheNameUntilTheUserTypesOne)
{
    ui::ScriptedAnswerer answers;
    frmCreateNewC dialog;
    dialog.txtName()->setText(QStringLiteral("A:B"));
    EXPECT_EQ(dialog.txtFolder()->text(), QStringLiteral("AB"));
    dialog.txtName()->setText(QStringLiteral("A:BC"));
    EXPECT_EQ(dialog.txtFolder()->text(), QStringLiteral("ABC"));
    // Shown as the system writes paths, though the place is kept in the stored form.
    EXPECT_EQ(dialog.txtSaveTo()->text(), root + QStringLiteral("/ABC"));
    dialog.txtFolder()->setText(QStringLiteral("own"));
    dialog.txtName()->setText(QStringLiteral("A:BCD"));
    EXPECT_EQ(dialog.txtFolder()->text(), QStringLiteral("own"));
}

TEST_F(ProjectControllerTest, TheDerivedFolderNameIsCutByTheCreationPlacesLength)
{
    EXPECT_EQ(FolderNameLimit(QString(195, u'a')), 8);
    EXPECT_EQ(FolderNameLimit(QString(20, u'工')), 160);
    // A double-byte character that would straddle the limit is left out whole.
    EXPECT_EQ(DeriveFolderName(QStringLiteral("abcdefg工事"), 8), QStringLiteral("abcdefg"));
}

TEST_F(ProjectControllerTest, ClosingWaitsForThePhotoApplicationAndIsRefusedWhileItRuns)
{
    controller.setPhotoWaitStep(1);
    const QString folder = makeProject(root, QStringLiteral("p"), QStringLiteral("工事P"));
    controller.OpenProject(folder);
    ASSERT_TRUE(controller.projectOpen());

    {
        ui::ScriptedAnswerer answers;
        auto launcher = std::make_unique<FakeLauncher>(-1);
        FakeLauncher *l = launcher.get();
        SetPhotoLauncher(std::move(launcher));
        EXPECT_FALSE(controller.CloseProject());
        EXPECT_EQ(l->asked, 32); // 31 questions while waiting and the last one
        ASSERT_EQ(answers.messages.size(), 1);
        EXPECT_EQ(answers.messages[0].text, QStringLiteral("Lumenark が実行中です。先に Lumenark を終了して下さい。"));
        EXPECT_TRUE(controller.projectOpen());
        EXPECT_FALSE(GetProjectFolder().isEmpty());
    }
    {
        ui::ScriptedAnswerer answers;
        SetPhotoLauncher(std::make_unique<FakeLauncher>(3));
        EXPECT_TRUE(controller.CloseProject());
        EXPECT_TRUE(answers.messages.isEmpty()) << answers.messages.value(0).text.toStdString();
        EXPECT_FALSE(controller.projectOpen());
        EXPECT_TRUE(GetProjectFolder().isEmpty());
        EXPECT_EQ(window.widget.windowTitle(), GetAppTitle());
        EXPECT_TRUE(window.steps.contains(QStringLiteral("release check")));
    }
    // Without a launcher object the application counts as not running.
    SetPhotoLauncher(nullptr);
    EXPECT_FALSE(controller.WaitForPhotoApplication());
}

TEST_F(ProjectControllerTest, OpeningFailuresLeaveNoProjectOpen)
{
    window.widget.setWindowTitle(QStringLiteral("いまの表題"));
    {
        ui::ScriptedAnswerer answers;
        controller.OpenProject(root + QStringLiteral("/ない"));
        ASSERT_EQ(answers.messages.size(), 1);
        EXPECT_EQ(answers.messages[0].text, QStringLiteral("ファイルが見つかりません。\n") + DisplayPath(root + QStringLiteral("/ない")));
        EXPECT_EQ(answers.messages[0].title, QStringLiteral("いまの表題"));
    }
    {
        ui::ScriptedAnswerer answers;
        const QString empty = NewScratchFolder(QStringLiteral("noindex"));
        controller.OpenProject(empty);
        ASSERT_EQ(answers.messages.size(), 1);
        EXPECT_EQ(answers.messages[0].text, QStringLiteral("ファイルの読み込みに失敗しました。"));
        EXPECT_EQ(answers.messages[0].title, GetAppTitle());
    }
    EXPECT_FALSE(controller.projectOpen());
    EXPECT_TRUE(LoadRecentFiles().isEmpty());
}

TEST_F(ProjectControllerTest, ChoosingAnotherProjectInTheTaskMenuClosesTheOpenOneFirst)
{
    const QString first = makeProject(root, QStringLiteral("a"), QStringLiteral("工事A"));
    makeProject(root, QStringLiteral("b"), QStringLiteral("工事B"));
    controller.OpenProject(first);
    window.steps.clear();

    controller.setModalRunner([&](QDialog *d) {
        auto *menu = qobject_cast<frmSelectTask *>(d);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->ViewIndex(), 1);
        QTreeWidget *list = menu->lvwList();
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->text(0) == QStringLiteral("工事B"))
                list->setCurrentItem(list->topLevelItem(i));
        menu->scmdOpen_Click();
    });
    controller.ShowTaskMenu(1);

    EXPECT_EQ(window.steps.mid(0, 3),
              (QStringList{QStringLiteral("release check"), QStringLiteral("present no project"), QStringLiteral("present project")}));
    EXPECT_EQ(GetProjectFolder(), root + QStringLiteral("\\b"));
    EXPECT_EQ(window.widget.windowTitle(), GetAppTitle() + QStringLiteral(" - 工事B"));
    EXPECT_TRUE(window.widget.isEnabled());
}

// A project chosen in the task menu whose folder went away after the menu listed it, from the
// project list and from the recent list: the user is told which folder is missing, and the open
// project stays open as it was.
TEST_F(ProjectControllerTest, AChosenProjectThatHasGoneLeavesTheOpenOneOpen)
{
    const QString first = makeProject(root, QStringLiteral("a"), QStringLiteral("工事A"));
    for (const int page : {1, 2}) {
        const QString gone = makeProject(root, QStringLiteral("gone"), QStringLiteral("工事B"));
        controller.OpenProject(gone);
        controller.OpenProject(first);
        window.steps.clear();
        WriteAppSetting(QStringLiteral("Common"), QStringLiteral("RecentTask"), page + 1);
        const QString caption = window.widget.windowTitle();

        chooseInTaskMenu(page, QStringLiteral("工事B"), [&](frmSelectTask &) { ASSERT_TRUE(QDir(gone).removeRecursively()); });
        ui::ScriptedAnswerer answers;
        controller.ShowTaskMenu(page);

        ASSERT_EQ(answers.messages.size(), 1) << page;
        EXPECT_EQ(answers.messages[0].text, QStringLiteral("ファイルが見つかりません。\n") + DisplayPath(gone)) << page;
        EXPECT_EQ(answers.messages[0].title, caption) << page;
        EXPECT_TRUE(controller.projectOpen()) << page;
        EXPECT_EQ(NativePath(GetProjectFolder()), first) << page;
        EXPECT_NE(GetProjectDB(), nullptr) << page;
        EXPECT_EQ(window.steps, QStringList()) << page;
        EXPECT_EQ(window.widget.windowTitle(), caption) << page;
        EXPECT_TRUE(window.widget.isEnabled()) << page;
    }
}

// A project in a folder named with any character the folder box lets through is made as a new user
// makes it, and opened again from both lists of the task menu.
TEST_F(ProjectControllerTest, AProjectInAFolderOfAnyAllowedNameIsMadeAndOpenedAgainFromTheTaskMenu)
{
    for (const QString &name : TrickyFolderNames()) {
        SCOPED_TRACE(name.toStdString());
        const QString folder = root + u'/' + name;
        ui::ScriptedAnswerer answers;
        createThroughDialog(name, name);
        ASSERT_TRUE(controller.projectOpen());
        EXPECT_EQ(NativePath(GetProjectFolder()), folder);
        EXPECT_EQ(kojiRow(folder).value(4), name);
        EXPECT_EQ(window.widget.windowTitle(), GetAppTitle() + QStringLiteral(" - ") + name);
        EXPECT_EQ(NativePath(LoadRecentFiles().value(0)), folder);

        for (const int page : {1, 2}) {
            ASSERT_TRUE(controller.CloseProject());
            WriteAppSetting(QStringLiteral("Common"), QStringLiteral("RecentTask"), page + 1);
            chooseInTaskMenu(page, name, [&](frmSelectTask &menu) {
                QTreeWidget *list = page == 1 ? menu.lvwList() : menu.lvwRecent();
                EXPECT_EQ(list->currentItem()->text(1), name);
            });
            controller.ShowTaskMenu(page);
            EXPECT_TRUE(controller.projectOpen()) << page;
            EXPECT_EQ(NativePath(GetProjectFolder()), folder) << page;
        }
        EXPECT_TRUE(answers.messages.isEmpty()) << answers.messages.value(0).text.toStdString();
    }
}

// A new project that does not serve as it will be used: its file spoiled between its making and its
// opening, its disk refusing the first write, or the write refused only once the open project was
// closed. The user reads one message naming the new project's folder and the fault, and goes on in
// the project that was open (none, when none was); the new project is never presented, nor its
// standards or information asked for.
TEST_F(ProjectControllerTest, ANewProjectThatDoesNotServeLeavesTheOpenProjectOpenWithOneMessage)
{
    enum Fault { Spoiled, FirstWriteRefused, RefusedAfterTheClose };
    const struct
    {
        Fault fault;
        bool priorOpen;
        const char *reason; // a part of the fault's text
    } cases[] = {
        {Spoiled, true, "(#3343)"},
        {FirstWriteRefused, true, "(#3043)"},
        {FirstWriteRefused, false, "(#3043)"},
        {RefusedAfterTheClose, true, "(#3043)"},
    };
    const QString first = makeProject(root, QStringLiteral("a"), QStringLiteral("工事A"));
    int made = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.fault) << " prior open " << c.priorOpen);
        if (c.priorOpen)
            controller.OpenProject(first);
        ASSERT_EQ(controller.projectOpen(), c.priorOpen);
        const QString caption = window.widget.windowTitle();
        const QStringList recent = LoadRecentFiles();
        window.steps.clear();
        const QString name = QStringLiteral("工事B%1").arg(++made);
        const QString folder = root + u'/' + name;
        std::optional<test::RefusedWrites> disk;
        QStringList shown, opened;
        const QMetaObject::Connection onOpen =
            QObject::connect(&controller, &ProjectController::projectOpened, [&](const QString &f) { opened << NativePath(f); });
        const QMetaObject::Connection onClose = QObject::connect(&controller, &ProjectController::projectClosed, [&] {
            if (c.fault == RefusedAfterTheClose)
                disk.emplace(folder);
        });
        controller.setModalRunner([&](QDialog *d) {
            shown << QString::fromLatin1(d->metaObject()->className());
            if (auto *f = qobject_cast<frmCreateNewC *>(d)) {
                f->txtName()->setText(name);
                f->tmrCreate_Timer();
                ASSERT_TRUE(f->Create());
                if (c.fault == Spoiled) {
                    QFile::remove(folder + QStringLiteral("/index.dt"));
                    WriteFile(folder + QStringLiteral("/index.dt"), QByteArrayLiteral("not a database"));
                } else if (c.fault == FirstWriteRefused) {
                    disk.emplace(folder);
                }
            }
        });
        ui::ScriptedAnswerer answers;
        controller.CreateNewProject();
        QObject::disconnect(onOpen);
        QObject::disconnect(onClose);

        ASSERT_EQ(answers.messages.size(), 1) << answers.messages.value(1).text.toStdString();
        const QString told = answers.messages[0].text;
        EXPECT_TRUE(told.contains(DisplayPath(folder))) << told.toStdString();
        EXPECT_TRUE(told.contains(QLatin1String(c.reason))) << told.toStdString();
        EXPECT_EQ(answers.messages[0].title, GetAppTitle());
        if (disk) {
            EXPECT_GT(disk->refused(), 0);
        }
        EXPECT_EQ(shown, QStringList{QStringLiteral("dt::frmCreateNewC")});
        EXPECT_FALSE(opened.contains(folder)) << opened.join(u' ').toStdString();
        EXPECT_FALSE(window.steps.contains(QStringLiteral("project info 0")));
        EXPECT_EQ(controller.projectOpen(), c.priorOpen);
        EXPECT_EQ(window.widget.windowTitle(), caption);
        EXPECT_EQ(LoadRecentFiles().value(0), recent.value(0));
        EXPECT_FALSE(LoadRecentFiles().contains(root + u'\\' + name));
        if (c.priorOpen) {
            EXPECT_EQ(NativePath(GetProjectFolder()), first);
            EXPECT_NE(GetProjectDB(), nullptr);
            EXPECT_EQ(window.widget.windowTitle(), GetAppTitle() + QStringLiteral(" - 工事A"));
        } else {
            EXPECT_EQ(GetProjectDB(), nullptr);
        }
        disk.reset();
        ASSERT_TRUE(controller.CloseProject());
    }
}

// A new project made with another project open on a FAT stick read through a user-space driver is
// opened, written, closed and opened again. Such a stick takes writes but not the write-ahead log's
// shared index. The driver at hand (fusefat) spoils any file that grows past a few clusters, whoever
// writes it, so the stick is stood in for by a folder whose disk refuses that index alone.
TEST_F(ProjectControllerTest, ANewProjectOnAStickWithoutTheWriteAheadLogIsMadeWrittenAndOpenedAgain)
{
    const QString stickRoot = root + QStringLiteral("/stick");
    ASSERT_TRUE(QDir().mkpath(stickRoot));
    test::RefusedWrites stick(stickRoot, 0, test::RefusedWrites::Refused::LogIndex);
    controller.OpenProject(makeProject(root, QStringLiteral("a"), QStringLiteral("工事A")));
    WriteAppSetting(QStringLiteral("Common"), QStringLiteral("DataPath"), stickRoot);
    ui::ScriptedAnswerer answers;
    createThroughDialog(QStringLiteral("工事B"), QStringLiteral("NEWPROJ"));

    const QString folder = stickRoot + QStringLiteral("/NEWPROJ");
    ASSERT_TRUE(controller.projectOpen()) << answers.messages.value(0).text.toStdString();
    EXPECT_EQ(NativePath(GetProjectFolder()), folder);
    EXPECT_EQ(window.widget.windowTitle(), GetAppTitle() + QStringLiteral(" - 工事B"));
    EXPECT_EQ(GetIndexRule(), 6); // the standards record the new project was given on opening
    ASSERT_TRUE(BeginProjectTrans());
    GetProjectDB()->Execute(QStringLiteral("UPDATE tKOJI SET KojiRosen = '国道1号'"));
    ASSERT_TRUE(CommitProjectTrans());
    ASSERT_TRUE(controller.CloseProject());

    controller.OpenProject(folder);
    ASSERT_TRUE(controller.projectOpen()) << answers.messages.value(0).text.toStdString();
    EXPECT_EQ(GetIndexRule(), 6);
    EXPECT_EQ(kojiRow(folder).value(4), QStringLiteral("工事B"));
    auto db = GetProjectDB();
    EXPECT_EQ(db->OpenRecordset(QStringLiteral("SELECT KojiRosen FROM tKOJI"))->Value(0), QStringLiteral("国道1号"));
    ASSERT_TRUE(controller.CloseProject());
    EXPECT_TRUE(answers.messages.isEmpty()) << answers.messages.value(0).text.toStdString();
    // Nothing of the log is left beside the files at rest.
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/index.dt-wal")));
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/index.dt-shm")));
    EXPECT_GT(stick.refused(), 0) << "the stick's refusal was never met";
}

TEST_F(ProjectControllerTest, TheCaptionNamesAProjectWithoutNameAsSuch)
{
    controller.OpenProject(makeProject(root, QStringLiteral("n"), QString()));
    EXPECT_EQ(controller.Caption(), GetAppTitle() + QStringLiteral(" - (工事名称なし)"));
}

} // namespace

#include "ProjectControllerTest.moc"
