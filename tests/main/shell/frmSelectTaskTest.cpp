// The task menu: the recent lists, which projects a folder lists and what their summaries say,
// the whole name of a project cut in the list, the page the menu opens on, its links and topic
// pages, and deleting a project into the trash.
#include "ProjectTestSupport.h"

#include "common/basFileIO.h"
#include "common/basScreen.h"
#include "platform/fs/Mounts.h"
#include "platform/ui/MessageSeam.h"
#include "shell/frmSelectTask.h"
#include "shell/frmSelectTaskModel.h"
#include "shell/mdlRecent.h"
#include "support/RealInput.h"
#include "support/WidgetChecks.h"
#include "support/Waits.h"

#include <QApplication>
#include <QComboBox>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QFile>
#include <QScreen>
#include <QLabel>
#include <QStandardPaths>
#include <QToolTip>
#include <QTreeWidget>

using namespace dt;
using namespace dt::test;

namespace DT_FILE_LOCAL {

using TaskMenuTest = ProjectEnv;

TEST_F(TaskMenuTest, RecentListsPutTheNewestFirstDropGoneFoldersAndKeepNine)
{
    QStringList folders;
    for (int i = 0; i < 10; ++i)
        folders << NewScratchFolder(QStringLiteral("recent"));
    for (const QString &f : folders)
        AddRecentFile(f);
    QStringList expected;
    for (int i = 9; i >= 1; --i)
        expected << folders[i];
    // The tenth project pushed the oldest out.
    EXPECT_EQ(LoadRecentFiles(), expected);

    // Opening one again moves it up; a removed one is skipped.
    AddRecentFile(folders[5]);
    QDir(folders[8]).removeRecursively();
    const QStringList now = LoadRecentFiles();
    EXPECT_EQ(now.value(0), folders[5]);
    EXPECT_EQ(now.count(folders[5]), 1);
    EXPECT_FALSE(now.contains(folders[8]));
    EXPECT_EQ(now.size(), 8);

    // The folder list is a list of its own.
    AddRecentFolder(root);
    EXPECT_EQ(LoadRecentFolders(), QStringList{root});
}

TEST_F(TaskMenuTest, SummariesReadTheProjectRecordAndRefuseForeignFiles)
{
    const QString folder = makeProject(root, QStringLiteral("p"), QStringLiteral("河川改修"));
    ProjectSummary s;
    ASSERT_TRUE(ReadProjectSummary(folder + QStringLiteral("\\index.dt"), s));
    EXPECT_EQ(s.Name, QStringLiteral("河川改修"));
    EXPECT_EQ(s.Place, QStringLiteral("一級河川"));
    EXPECT_EQ(s.Begin, QStringLiteral("2024/04/01"));
    EXPECT_EQ(s.End, QStringLiteral("2025/03/31"));

    const QString unnamed = makeProject(root, QStringLiteral("u"), QString());
    ASSERT_TRUE(ReadProjectSummary(unnamed + QStringLiteral("\\index.dt"), s));
    EXPECT_EQ(s.Name, QStringLiteral("(工事名称なし)"));

    ui::ScriptedAnswerer answers;
    // Not made by this program (no tSYSINFO row) and missing: false without a word.
    const QString foreign = root + QStringLiteral("/foreign.dt");
    makeDatabase(foreign, {QStringLiteral("CREATE TABLE tSYSINFO (UseAppName VARCHAR(255))")});
    EXPECT_FALSE(ReadProjectSummary(foreign, s));
    EXPECT_FALSE(ReadProjectSummary(root + QStringLiteral("/none.dt"), s));
    EXPECT_TRUE(answers.messages.isEmpty());
    // A damaged file is reported.
    WriteFile(root + QStringLiteral("/broken.dt"), QByteArray("not a database at all"));
    EXPECT_FALSE(ReadProjectSummary(root + QStringLiteral("/broken.dt"), s));
    EXPECT_EQ(answers.messages.size(), 1);
}

TEST_F(TaskMenuTest, AFolderWithoutProjectsListsItsParentsProjects)
{
    const QString a = makeProject(root, QStringLiteral("a"), QStringLiteral("A"));
    makeProject(root, QStringLiteral("b"), QStringLiteral("B"));
    QDir().mkpath(root + QStringLiteral("/plain"));

    EXPECT_EQ(FindProjectFolders(root).projects.size(), 2);
    // A project folder itself lists its neighbours and the parent becomes the listed folder.
    const ProjectListing fromProject = FindProjectFolders(a);
    EXPECT_EQ(fromProject.folder, GetParentPath(a));
    EXPECT_EQ(fromProject.projects, (QStringList{root + QStringLiteral("\\a"), root + QStringLiteral("\\b")}));
    // A folder with nothing around keeps itself, empty.
    const QString lonely = NewScratchFolder(QStringLiteral("lonely")) + QStringLiteral("/x");
    QDir().mkpath(lonely);
    EXPECT_EQ(FindProjectFolders(lonely).projects, QStringList());
}

TEST_F(TaskMenuTest, PagesLinksAndTopics)
{
    const struct { int requested, restored, shown; } pages[] = {
        {1, 2, 2}, {1, 1, 1}, {1, 3, 1}, {2, 1, 1}, {1, -1, 1}, {0, 2, 0},
    };
    for (const auto &c : pages)
        EXPECT_EQ(InitialTaskPage(c.requested, c.restored), c.shown) << c.requested << " " << c.restored;

    const struct { int page, link, task; } links[] = {
        {0, 0, seltask::CreateProject}, {3, 0, seltask::ImportDelivered}, {3, 1, seltask::ImportDeliveredPhoto},
        {3, 2, seltask::ImportPhotoApplication}, {4, 0, seltask::Export}, {6, 0, seltask::None},
    };
    for (const auto &c : links)
        EXPECT_EQ(LinkTask(c.page, c.link), c.task) << c.page << " " << c.link;
    EXPECT_TRUE(LinkDescription(3, 2).contains(GetAppTitle()));

    const QSet<int> existing{3, 17, 9999};
    const auto exists = [&](int n) { return existing.contains(n); };
    EXPECT_EQ(NextTopicPage(-1, 1, exists), 3);
    EXPECT_EQ(NextTopicPage(17, 1, exists), 9999);
    EXPECT_EQ(NextTopicPage(9999, 1, exists), 3);   // wraps up
    EXPECT_EQ(NextTopicPage(3, -1, exists), 9999);  // wraps down
    EXPECT_EQ(NextTopicPage(3, 1, [](int) { return false; }), -1);
    EXPECT_EQ(TopicNumberFromAddress(QStringLiteral("/app/doc/id0042.htm")), 42);
}

TEST_F(TaskMenuTest, TheMenuListsTheProjectsPreselectsTheRecentOneAndReopensOnTheLastListPage)
{
    makeProject(root, QStringLiteral("a"), QStringLiteral("工事A"));
    const QString b = makeProject(root, QStringLiteral("b"), QStringLiteral("工事B"));
    AddRecentFile(root + QStringLiteral("\\b"));
    {
        frmSelectTask menu;
        QTreeWidget *list = menu.lvwList();
        ASSERT_EQ(list->topLevelItemCount(), 3);
        EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("< 新規作成 >"));
        EXPECT_EQ(list->currentItem()->text(0), QStringLiteral("工事B"));
        EXPECT_EQ(menu.summaryLabel(0)->text(), QStringLiteral("工事B"));
        EXPECT_EQ(menu.summaryLabel(2)->text(), QStringLiteral("2024/04/01"));
        ASSERT_EQ(menu.lvwRecent()->topLevelItemCount(), 1);

        // The new-project row asks for a new project; a project row for that folder.
        list->setCurrentItem(list->topLevelItem(0));
        menu.setViewIndex(1);
        menu.scmdOpen_Click();
        EXPECT_EQ(menu.SelTask(), seltask::CreateProject);
        menu.setViewIndex(2);
        menu.scmdOpen_Click();
        EXPECT_EQ(menu.SelTask(), seltask::OpenProject);
        EXPECT_EQ(RemoveTrailingBackslash(menu.SelPathName()), root + QStringLiteral("\\b"));
    }
    EXPECT_EQ(ReadAppSettingLong(QStringLiteral("Common"), QStringLiteral("RecentTask")), 3);
    {
        frmSelectTask menu;
        EXPECT_EQ(InitialTaskPage(1, menu.ViewIndex()), 2);
        menu.setViewIndex(3);
    }
    frmSelectTask menu;
    EXPECT_EQ(InitialTaskPage(1, menu.ViewIndex()), 1);
    (void)b;
}

TEST_F(TaskMenuTest, AnEmptyRootListsOnlyTheNewRowAndAMissingPathIsReported)
{
    ui::ScriptedAnswerer answers;
    frmSelectTask menu;
    EXPECT_EQ(menu.lvwList()->topLevelItemCount(), 1);
    menu.cboPath()->setEditText(root + QStringLiteral("/ない"));
    menu.cboPath_Enter();
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].text, QStringLiteral("フォルダが見つかりません。"));
    EXPECT_EQ(answers.messages[0].title, QStringLiteral("メニュー"));
}

TEST_F(TaskMenuTest, LinksChooseTheirTaskAndDeletingFromTheMenuRefillsBothLists)
{
    {
        frmSelectTask menu;
        menu.setViewIndex(3);
        emit menu.link(3, 1)->hovered(true);
        EXPECT_TRUE(menu.description()->text().startsWith(QStringLiteral("写真提出データ読み込みウィザード")));
        emit menu.link(3, 1)->clicked();
        EXPECT_EQ(menu.SelTask(), seltask::ImportDeliveredPhoto);
        EXPECT_TRUE(menu.SelPathName().isEmpty());
    }

    makeProject(root, QStringLiteral("a"), QStringLiteral("工事A"));
    makeProject(root, QStringLiteral("b"), QStringLiteral("工事B"));
    AddRecentFile(root + QStringLiteral("\\a"));
    frmSelectTask menu;
    menu.setViewIndex(1);
    QTreeWidget *list = menu.lvwList();
    ASSERT_EQ(list->currentItem()->text(0), QStringLiteral("工事A"));
    ui::ScriptedAnswerer answers;
    answers.answer(ui::Answer::Yes);
    menu.scmdDelete_Click();
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->topLevelItem(1)->text(0), QStringLiteral("工事B"));
    EXPECT_EQ(menu.lvwRecent()->topLevelItemCount(), 0);
    EXPECT_FALSE(QFile::exists(root + QStringLiteral("/a")));
}

// ---- The path box ------------------------------------------------------------------------------

// The menu as the user meets it: shown, with the path box focused, keys sent to the focused widget.
class TaskMenuWindowTest : public ProjectEnv
{
protected:
    void SetUp() override
    {
        ProjectEnv::SetUp();
        first = NewScratchFolder(QStringLiteral("first"));
        second = NewScratchFolder(QStringLiteral("second"));
        makeProject(first, QStringLiteral("a"), QStringLiteral("工事A"));
        makeProject(second, QStringLiteral("b"), QStringLiteral("工事B"));
        AddRecentFolder(first);
    }

    // Shown and active: on an X server the window becomes active some time after it asked to, and
    // keys go to the focused control of the active window only.
    static void show(frmSelectTask &menu)
    {
        menu.setViewIndex(1);
        ASSERT_TRUE(test::FocusForRealInput(menu.cboPath()));
    }
    static void typeFolder(frmSelectTask &menu, const QString &folder)
    {
        menu.cboPath()->lineEdit()->setFocus();
        ASSERT_TRUE(test::FocusComesTo(menu.cboPath()));
        menu.cboPath()->setEditText(folder);
    }
    // `key` pressed and released at the control with the focus in the menu (the release where the
    // press moved it).
    static void press(frmSelectTask &menu, Qt::Key key)
    {
        QWidget *focused = test::WaitForFocusWidget(&menu);
        ASSERT_NE(focused, nullptr) << "no control of the menu has the keyboard focus to press the key at";
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(focused, &down);
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
        // A key that closed the menu has no control left to release at.
        if (menu.isVisible())
            if (QWidget *after = test::WaitForFocusWidget(&menu))
                QApplication::sendEvent(after, &up);
        QCoreApplication::processEvents();
    }
    static QStringList listed(frmSelectTask &menu)
    {
        QStringList names;
        for (int i = 1; i < menu.lvwList()->topLevelItemCount(); ++i)
            names << menu.lvwList()->topLevelItem(i)->text(0);
        return names;
    }

    QString first;
    QString second;
};

TEST_F(TaskMenuWindowTest, LeavingThePathBoxWithTabListsTheTypedFolderAndOpenTakesItsProject)
{
    frmSelectTask menu;
    show(menu);
    ASSERT_EQ(listed(menu), QStringList{QStringLiteral("工事A")});
    typeFolder(menu, second);
    press(menu, Qt::Key_Tab);
    EXPECT_EQ(listed(menu), QStringList{QStringLiteral("工事B")});

    menu.scmdOpen_Click();
    EXPECT_EQ(menu.SelTask(), seltask::OpenProject);
    EXPECT_EQ(ComparablePath(menu.SelPathName()), ComparablePath(second + QStringLiteral("/b")));
}

TEST_F(TaskMenuWindowTest, OpenNeverTakesAProjectOfAFolderNoLongerInTheBox)
{
    frmSelectTask menu;
    show(menu);
    typeFolder(menu, second);
    // 開く while the list still shows the folder before: the typed folder is listed and nothing
    // is opened until the user has seen it.
    menu.scmdOpen_Click();
    EXPECT_EQ(menu.SelTask(), seltask::None);
    EXPECT_EQ(listed(menu), QStringList{QStringLiteral("工事B")});
    menu.scmdOpen_Click();
    EXPECT_EQ(menu.SelTask(), seltask::OpenProject);
    EXPECT_EQ(ComparablePath(menu.SelPathName()), ComparablePath(second + QStringLiteral("/b")));

    // A folder that does not exist is reported and nothing is chosen.
    ui::ScriptedAnswerer answers;
    frmSelectTask again;
    show(again);
    typeFolder(again, second + QStringLiteral("/ない"));
    again.scmdOpen_Click();
    EXPECT_EQ(again.SelTask(), seltask::None);
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].text, QStringLiteral("フォルダが見つかりません。"));
}

TEST_F(TaskMenuWindowTest, EnterInThePathBoxListsTheFolderAndOpensNothing)
{
    frmSelectTask menu;
    show(menu);
    typeFolder(menu, second);
    press(menu, Qt::Key_Return);
    EXPECT_EQ(listed(menu), QStringList{QStringLiteral("工事B")});
    EXPECT_EQ(menu.SelTask(), seltask::None);
    EXPECT_TRUE(menu.isVisible());
    EXPECT_EQ(menu.result(), 0);
    // The list has the focus now: the next Enter opens the selected project.
    press(menu, Qt::Key_Return);
    EXPECT_EQ(menu.SelTask(), seltask::OpenProject);
}

// A folder of a user-space mount where the user made projects (so it is among the path box's items,
// though not the one shown), typed into the box and Enter pressed, with real keys on an X server:
// once it is listed, the whole menu takes input again, and Esc closes it.
using TaskMenuMountWindow = TaskMenuWindowTest;

TEST_F(TaskMenuMountWindow, AFolderTypedAndEnteredOnABindfsMountLeavesTheMenuEnabled)
{
    test::FuseMount bind(QStringLiteral("bindfs"), QStringLiteral("bindfs"), {NewScratchFolder(QStringLiteral("behind"))});
    if (!bind.usable())
        GTEST_SKIP() << bind.why().toStdString();
    const QString mounted = bind.root();
    makeProject(mounted, QStringLiteral("c"), QStringLiteral("工事C"));
    makeProject(mounted, QStringLiteral("d"), QStringLiteral("工事D"));
    AddRecentFolder(mounted);
    AddRecentFolder(first);

    frmSelectTask menu;
    show(menu);
    ASSERT_EQ(listed(menu), QStringList{QStringLiteral("工事A")});
    const auto disabled = [&menu] {
        QStringList names;
        for (QWidget *control : menu.findChildren<QWidget *>())
            if (!control->isEnabled())
                names << QString::fromStdString(test::nameOf(control));
        return names;
    };
    const QStringList disabledBefore = disabled();
    const bool realKeys = test::RealInputAvailable();
    if (realKeys) {
        test::RealKeys({QStringLiteral("ctrl+a")});
        test::RealType(mounted);
        test::RealKeys({QStringLiteral("Return")});
        test::SettleRealInput();
    } else {
        typeFolder(menu, mounted);
        press(menu, Qt::Key_Return);
    }
    ASSERT_EQ(listed(menu), (QStringList{QStringLiteral("工事C"), QStringLiteral("工事D")}));
    EXPECT_TRUE(menu.isEnabled());
    EXPECT_EQ(disabled(), disabledBefore) << "controls stayed disabled after the folder was listed";
    EXPECT_TRUE(menu.lvwList()->hasFocus());

    if (realKeys)
        test::RealKeys({QStringLiteral("Escape")});
    else
        press(menu, Qt::Key_Escape);
    EXPECT_TRUE(test::WaitFor([&] { return !menu.isVisible(); })) << "Esc did not close the menu";
    EXPECT_EQ(menu.SelTask(), seltask::None);
}

TEST_F(TaskMenuWindowTest, ThePathBoxShowsNativePaths)
{
    // Stored folders keep the backslash form they were written with.
    AddRecentFolder(second + QStringLiteral("\\b"));
    AddRecentFolder(first + QStringLiteral("\\a"));
    frmSelectTask menu;
    ASSERT_EQ(menu.cboPath()->count(), 3);
    EXPECT_EQ(menu.cboPath()->itemText(1), second + QStringLiteral("/b"));
    for (int i = 0; i < menu.cboPath()->count(); ++i)
        EXPECT_FALSE(menu.cboPath()->itemText(i).contains(u'\\')) << menu.cboPath()->itemText(i).toStdString();
    EXPECT_FALSE(menu.cboPath()->currentText().contains(u'\\'));
    EXPECT_FALSE(menu.cboPath()->toolTip().contains(u'\\'));
    EXPECT_EQ(menu.cboPath()->currentText(), first);
}

TEST_F(TaskMenuWindowTest, ProjectNamesCutAlikeInTheListShowWholeUnderThePointer)
{
    const QStringList names = {
        QStringLiteral("令和8年度 一級河川鳴瀬川水系吉田川 堤防強化及び河道掘削工事 第1工区"),
        QStringLiteral("令和8年度 一級河川鳴瀬川水系吉田川 堤防強化及び河道掘削工事 第2工区"),
        QStringLiteral("令和8年度 一級河川鳴瀬川水系吉田川 堤防強化及び河道掘削工事 第3工区"),
    };
    const QString folder = NewScratchFolder(QStringLiteral("alike"));
    for (int i = 0; i < names.size(); ++i)
        makeProject(folder, QStringLiteral("p%1").arg(i), names[i]);
    AddRecentFolder(folder);
    AddRecentFile(folder + QStringLiteral("\\p0"));

    frmSelectTask menu;
    show(menu);
    const auto pointAt = [](QTreeWidget *list, QTreeWidgetItem *row) {
        const QRect cell = list->visualItemRect(row);
        const QPoint at(list->columnViewportPosition(0) + list->columnWidth(0) / 2, cell.center().y());
        QHelpEvent help(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
        QApplication::sendEvent(list->viewport(), &help);
        return QToolTip::text();
    };
    for (QTreeWidget *list : {menu.lvwList(), menu.lvwRecent()}) {
        menu.setViewIndex(list == menu.lvwList() ? 1 : 2);
        // The columns keep their shares of the list; the names no longer fit in the first.
        const int inner = TwipsToPixelsX(9060 - 2000);
        EXPECT_EQ(list->columnWidth(0), inner * 2 / 5);
        int rows = 0;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QTreeWidgetItem *row = list->topLevelItem(i);
            if (!names.contains(row->text(0)))
                continue;
            ++rows;
            ASSERT_GT(list->fontMetrics().horizontalAdvance(row->text(0)), list->columnWidth(0));
            EXPECT_EQ(pointAt(list, row), row->text(0));
        }
        EXPECT_EQ(rows, list == menu.lvwList() ? 3 : 1);
        QToolTip::hideText();
    }
}

// A name under the pointer is as wide as it needs, on one line while the screen holds it, a name that
// looks like markup too; one wider than the screen breaks where a message box would, no wider than the
// screen, its last line more than a character or two.
TEST_F(TaskMenuWindowTest, ANameUnderThePointerTakesTheWidthItNeedsUpToTheScreens)
{
    const QString markup = QStringLiteral("A<img src=x>B 桜川線 試行工事 第三版");
    const QString wide = test::NameWiderThanTheScreen(QGuiApplication::primaryScreen()->geometry().width());
    const QString folder = NewScratchFolder(QStringLiteral("wide"));
    makeProject(folder, QStringLiteral("m"), markup);
    makeProject(folder, QStringLiteral("w"), wide);
    AddRecentFolder(folder);

    frmSelectTask menu;
    show(menu);
    QTreeWidget *list = menu.lvwList();
    int rows = 0;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = list->topLevelItem(i);
        const QString name = row->text(0);
        if (name != markup && name != wide)
            continue;
        ++rows;
        // The tip shown for the name, as the pointer resting on it asks for it.
        const QPoint at(list->columnViewportPosition(0) + list->columnWidth(0) / 2, list->visualItemRect(row).center().y());
        const QStringList faults = test::ToolTipFaults(test::ToolTipOver(list->viewport(), at), name);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
        QToolTip::hideText();
    }
    EXPECT_EQ(rows, 2);
}

// ---- Unreadable projects -----------------------------------------------------------------------

TEST_F(TaskMenuTest, AnUnreadableProjectIsShownAsSuchAndTheOthersStay)
{
    const QString a = makeProject(root, QStringLiteral("a"), QStringLiteral("工事A"));
    const QString broken = root + QStringLiteral("/broken");
    WriteFile(broken + QStringLiteral("/index.dt"), QByteArray("not a database at all"));
    const QString c = makeProject(root, QStringLiteral("c"), QStringLiteral("工事C"));
    AddRecentFile(c);
    AddRecentFile(broken);
    AddRecentFile(a);

    ui::ScriptedAnswerer answers;
    frmSelectTask menu;
    const auto texts = [](QTreeWidget *list) {
        QStringList names;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            names << list->topLevelItem(i)->text(0) + u'|' + list->topLevelItem(i)->text(1);
        return names;
    };
    const QString unreadable = QStringLiteral("(読み込めない工事データ)|broken");
    EXPECT_EQ(texts(menu.lvwRecent()), (QStringList{QStringLiteral("工事A|a"), unreadable, QStringLiteral("工事C|c")}));
    EXPECT_EQ(texts(menu.lvwList()),
              (QStringList{QStringLiteral("< 新規作成 >|"), QStringLiteral("工事A|a"), unreadable, QStringLiteral("工事C|c")}));
    // Said in the list, not in a box that comes up at every opening.
    EXPECT_TRUE(answers.messages.isEmpty());

    // The unreadable project can still be deleted; the question names its folder.
    menu.setViewIndex(2);
    menu.lvwRecent()->setCurrentItem(menu.lvwRecent()->topLevelItem(1));
    answers.answer(ui::Answer::No);
    menu.scmdDelete_Click();
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_TRUE(answers.messages[0].text.startsWith(QStringLiteral("'broken' を削除してもよろしいですか?")));
}

// ---- Deleting ----------------------------------------------------------------------------------

class ProjectDeletionTest : public ProjectEnv
{
protected:
    static QString trashFiles()
    {
        return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Trash/files");
    }
};

TEST_F(ProjectDeletionTest, APlainProjectFolderGoesToTheTrashWholeAUsersFileKeepsItsFolder)
{
    const QString plain = makeProject(root, QStringLiteral("plain"), QStringLiteral("P"));
    QDir().mkpath(plain + QStringLiteral("/MEET/ORG"));
    // The program's work folder is a part of the project too.
    WriteFile(plain + QStringLiteral("/~dtwork/lock"), "");
    EXPECT_TRUE(PlanProjectDeletion(plain).wholeFolder);

    const QString mixed = makeProject(root, QStringLiteral("mixed"), QStringLiteral("M"));
    QDir().mkpath(mixed + QStringLiteral("/drawings"));
    WriteFile(mixed + QStringLiteral("/メモ.txt"), "mine");
    const ProjectDeletionPlan plan = PlanProjectDeletion(mixed);
    EXPECT_FALSE(plan.wholeFolder);
    EXPECT_EQ(plan.items, (QStringList{mixed + QStringLiteral("\\drawings"), mixed + QStringLiteral("\\index.dt")}));

    ui::ScriptedAnswerer answers;
    answers.answer(ui::Answer::Yes).answer(ui::Answer::Yes);
    EXPECT_TRUE(DeleteProject(plain, QStringLiteral("P"), nullptr));
    EXPECT_FALSE(QFile::exists(plain));
    EXPECT_TRUE(QFile::exists(trashFiles() + QStringLiteral("/plain/index.dt")));

    EXPECT_TRUE(DeleteProject(mixed, QStringLiteral("M"), nullptr));
    EXPECT_TRUE(QFile::exists(mixed + QStringLiteral("/メモ.txt")));
    EXPECT_FALSE(QFile::exists(mixed + QStringLiteral("/index.dt")));
    EXPECT_FALSE(QFile::exists(mixed + QStringLiteral("/drawings")));

    ASSERT_GE(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].title, QStringLiteral("工事の削除"));
    EXPECT_EQ(answers.messages[0].defaultButton, 1);
    EXPECT_EQ(answers.messages[0].text, QStringLiteral("'P' を削除してもよろしいですか?\r\n(削除された工事データは 'ごみ箱' へ移動されます)"));
}

TEST_F(ProjectDeletionTest, RefusalsDeleteNothing)
{
    const QString open = makeProject(root, QStringLiteral("open"), QStringLiteral("O"));
    ASSERT_TRUE(OpenProjectDB(open));
    const QString other = makeProject(root, QStringLiteral("other"), QStringLiteral("X"));
    const QString userOnly = NewScratchFolder(QStringLiteral("user"));
    WriteFile(userOnly + QStringLiteral("/mine.txt"), "mine");

    const struct
    {
        QString folder;
        ui::Answer answer;
        QString message; // empty: no message after the question
    } cases[] = {
        {other, ui::Answer::No, QString()},
        {root + QStringLiteral("\\OPEN\\"), ui::Answer::Yes, QStringLiteral("開いている工事を削除することはできません。")},
        {root + QStringLiteral("/gone"), ui::Answer::Yes, QStringLiteral("削除するフォルダが見つかりません。")},
        {userOnly, ui::Answer::Yes, QStringLiteral("削除するファイルが見つかりません。")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.folder.toStdString());
        ui::ScriptedAnswerer answers;
        answers.answer(c.answer);
        EXPECT_FALSE(DeleteProject(c.folder, QStringLiteral("X"), nullptr));
        EXPECT_EQ(answers.messages.size(), c.message.isEmpty() ? 1 : 2);
        if (!c.message.isEmpty() && answers.messages.size() == 2) {
            EXPECT_EQ(answers.messages[1].text, c.message);
        }
    }
    EXPECT_TRUE(QFile::exists(open + QStringLiteral("/index.dt")));
    EXPECT_TRUE(QFile::exists(other + QStringLiteral("/index.dt")));
    EXPECT_TRUE(QFile::exists(userOnly + QStringLiteral("/mine.txt")));
    CloseProjectDB();
}

TEST_F(ProjectDeletionTest, WhenTheTrashCannotTakeTheProjectNothingIsDeleted)
{
    const QString mixed = makeProject(root, QStringLiteral("mixed"), QStringLiteral("M"));
    QDir().mkpath(mixed + QStringLiteral("/PHOTO"));
    WriteFile(mixed + QStringLiteral("/photo.dt"), "x");
    WriteFile(mixed + QStringLiteral("/mine.txt"), "mine");
    // A plain file where the trash folder would be: nothing can be moved there.
    const QString trash = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Trash");
    const QString kept = trash + QStringLiteral(".kept");
    QDir().rename(trash, kept);
    WriteFile(trash, "blocked");

    ui::ScriptedAnswerer answers;
    answers.answer(ui::Answer::Yes);
    EXPECT_FALSE(DeleteProject(mixed, QStringLiteral("M"), nullptr));
    ASSERT_EQ(answers.messages.size(), 2);
    EXPECT_TRUE(answers.messages[1].text.contains(QStringLiteral("ごみ箱に移動できなかった")));
    for (const char *name : {"/index.dt", "/photo.dt", "/PHOTO", "/mine.txt"})
        EXPECT_TRUE(QFile::exists(mixed + QLatin1String(name))) << name;

    QFile::remove(trash);
    QDir().rename(kept, trash);
}

} // namespace
