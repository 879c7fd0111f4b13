// The main window's frame: the rectangle and state kept in section Window across runs, the
// shut-down's settings, the first greeting, the database-watch switch, the backup tick's guard and
// the menus and views it is built with.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QFile>
#include <QScreen>
#include <QToolButton>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

#include "common/basMoveForm.h"
#include "common/mdlAppCommon.h"
#include "common/mdlRegConst.h"
#include "platform/components/ComponentRegistry.h"
#include "platform/registry/Registry.h"
#include "platform/shell/Desktop.h"
#include "platform/ui/MessageSeam.h"
#include "shell/CommandDispatcher.h"
#include "shell/ComponentLaunch.h"
#include "shell/MainCommandBar.h"
#include "shell/frmMain.h"
#include "support/Waits.h"
#include "shell/ProjectController.h"
#include "shell/ToolTable.h"
#include "views/DetailGrid.h"
#include "common/NodeCountDelegate.h"
#include "support/TestEnv.h"

using namespace dt;

namespace DT_FILE_LOCAL {

class MainWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registry::SetFolder(test::NewScratchFolder(QStringLiteral("main-reg")));
        detail::ResetAppIdentityCaches();
        // The task menu is a modal window: only the test of the greeting lets it come up.
        WriteAppSetting(QStringLiteral("Options"), QStringLiteral("ShowFirstOpen"), 0);
    }
    void TearDown() override
    {
        registry::SetFolder(QString());
        detail::ResetAppIdentityCaches();
    }

    static void SetWindow(int left, int top, int width, int height, int state)
    {
        const QString w = QStringLiteral("Window");
        WriteAppSetting(w, QStringLiteral("Left"), left);
        WriteAppSetting(w, QStringLiteral("Top"), top);
        WriteAppSetting(w, QStringLiteral("Width"), width);
        WriteAppSetting(w, QStringLiteral("Height"), height);
        WriteAppSetting(w, QStringLiteral("State"), state);
    }
    static std::int32_t Window(const char *name)
    {
        return ReadAppSettingLong(QStringLiteral("Window"), QString::fromLatin1(name), -1);
    }
    static TwipsRect Stored()
    {
        return {double(Window("Left")), double(Window("Top")), double(Window("Width")), double(Window("Height"))};
    }
};

TEST_F(MainWindowTest, FirstStartIsMaximisedAndANormalCloseIsRestoredNextTime)
{
    {
        frmMain window;
        window.Load();
        EXPECT_TRUE(window.windowState() & Qt::WindowMaximized);
        // The user restores the window. On X a shown window's state is changed by the window manager,
        // and the X server of the window tests runs none: there the window is restored before it is
        // first shown.
        window.setWindowState(Qt::WindowNoState);
        window.show();
        SetFormRectTwips(&window, {1500, 750, 10500, 8250});
        test::SettleWindowSystem();
        ASSERT_TRUE(window.close());
    }
    EXPECT_EQ(Window("State"), 0);
    EXPECT_EQ(Stored(), (TwipsRect{1500, 750, 10500, 8250}));

    frmMain next;
    next.Load();
    EXPECT_FALSE(next.windowState() & Qt::WindowMaximized);
    next.show();
    test::SettleWindowSystem();
    EXPECT_EQ(FormRectTwips(&next), (TwipsRect{1500, 750, 10500, 8250}));
}

TEST_F(MainWindowTest, MinimisedOrMaximisedAtCloseStoresTheRestoredRectangle)
{
    const struct
    {
        Qt::WindowState atClose;
        int state;
    } cases[] = {{Qt::WindowMinimized, 0}, {Qt::WindowMaximized, 2}};
    for (const auto &c : cases) {
        SetWindow(1500, 750, 10500, 8250, 0);
        frmMain window;
        window.Load();
        window.show();
        test::SettleWindowSystem();
        window.setWindowState(c.atClose);
        test::SettleWindowSystem();
        ASSERT_TRUE(window.close());
        EXPECT_EQ(Window("State"), c.state) << c.atClose;
        EXPECT_EQ(Stored(), (TwipsRect{1500, 750, 10500, 8250})) << c.atClose;
    }
}

TEST_F(MainWindowTest, OffScreenRectangleIsPulledIntoTheWorkArea)
{
    SetWindow(-90000, 500000, 6000, 4500, 0);
    frmMain window;
    window.Load();
    window.show();
    test::SettleWindowSystem();
    const QRect work = QApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(work.contains(window.frameGeometry())) << "window outside the work area";
}

TEST_F(MainWindowTest, ShutDownWritesRecentTaskAndEndsInTheNoProjectState)
{
    WriteAppSetting(QStringLiteral("Common"), QStringLiteral("RecentTask"), 5);
    frmMain window;
    window.Load();
    EXPECT_EQ(window.windowTitle(), GetAppTitle());
    EXPECT_FALSE(window.layoutActive());
    EXPECT_EQ(window.visiblePanes(), 0);
    EXPECT_EQ(window.paneSizes().folderPaneWidth, 5100);
    EXPECT_FALSE(window.toolStates().isEnabled(QStringLiteral("FILE_CLOSE")));
    int shutDowns = 0;
    QObject::connect(&window, &frmMain::shutDown, [&] { ++shutDowns; });
    window.show();
    ASSERT_TRUE(window.close());
    EXPECT_EQ(shutDowns, 1);
    EXPECT_EQ(ReadAppSettingLong(QStringLiteral("Common"), QStringLiteral("RecentTask"), 0), 2);
}

TEST_F(MainWindowTest, QuitCommandClosesTheWindowAfterTheClickHasReturned)
{
    frmMain window;
    window.Load();
    window.show();
    QAction *quit = window.atbMain()->action(QStringLiteral("FILE_QUIT"));
    ASSERT_NE(quit, nullptr);
    quit->trigger();
    EXPECT_TRUE(window.isVisible()) << "the command must not run inside the click";
    QCoreApplication::processEvents();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(Window("State"), 2);
}

TEST_F(MainWindowTest, MenusToolbarsAndViewsAreBuilt)
{
    frmMain window;
    window.Load();
    QStringList shown;
    for (QAction *action : window.menuBar()->actions()) {
        if (action->isVisible())
            shown << action->text();
    }
    EXPECT_EQ(shown, (QStringList{"ファイル(&F)", "編集(&E)", "表示(&V)", "データ(&D)", "ツール(&T)", "ヘルプ(&H)"}));
    EXPECT_EQ(window.findChildren<QToolBar *>().size(), 2);
    EXPECT_EQ(window.tvwFolderView()->objectName(), QStringLiteral("tvwFolderView"));
    EXPECT_EQ(window.lvwDocView()->objectName(), QStringLiteral("lvwDocView"));
    EXPECT_EQ(window.lvwFileView()->objectName(), QStringLiteral("lvwFileView"));
    EXPECT_EQ(window.vfaDetailView()->objectName(), QStringLiteral("vfaDetailView"));
    EXPECT_NE(qobject_cast<NodeCountDelegate *>(window.tvwFolderView()->itemDelegate()), nullptr);
    EXPECT_TRUE(window.rbnFile(12)->isHidden());
    EXPECT_EQ(window.rbnFile(13), nullptr);
    // Without a project no pane is laid out.
    window.show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(window.tvwFolderView()->isVisible());
    EXPECT_FALSE(window.vfaDetailView()->isVisible());
}

TEST_F(MainWindowTest, FirstActivationShowsTheTaskMenuOnceUnlessSwitchedOff)
{
    for (int showFirstOpen : {1, 0}) {
        WriteAppSetting(QStringLiteral("Options"), QStringLiteral("ShowFirstOpen"), showFirstOpen);
        frmMain window;
        QStringList shown;
        window.projects()->setModalRunner([&](QDialog *dialog) { shown << dialog->objectName(); });
        window.Load();
        ASSERT_TRUE(test::ShowActive(&window));
        QEvent again(QEvent::WindowActivate);
        QApplication::sendEvent(&window, &again);
        EXPECT_EQ(shown.size(), showFirstOpen ? 1 : 0) << showFirstOpen << shown.join(u',').toStdString();
    }
}

TEST_F(MainWindowTest, DatabaseWatchIsOffAndUnchangeableUntilAProjectMadeIt)
{
    frmMain window;
    window.Load();
    EXPECT_FALSE(window.DBWatchEnabled());
    window.setDBWatchEnabled(true);
    EXPECT_FALSE(window.DBWatchEnabled());

    window.CreateWatchTimer();
    window.setDBWatchEnabled(true);
    EXPECT_TRUE(window.DBWatchEnabled());
    window.CloseProject();
    EXPECT_FALSE(window.DBWatchEnabled());
}

TEST_F(MainWindowTest, ConversionNoticeWaitsOneShotOfAHundredMilliseconds)
{
    frmMain window;
    window.Load();
    EXPECT_FALSE(window.tmrShowStrConvMessage()->isActive());
    window.ShowConversionNoticeLater();
    EXPECT_TRUE(window.tmrShowStrConvMessage()->isActive());
    EXPECT_TRUE(window.tmrShowStrConvMessage()->isSingleShot());
    EXPECT_EQ(window.tmrShowStrConvMessage()->interval(), 100);
}

// The windows of these tests keep their settings in a scratch registry of their own, and their
// first activation never brings up the task menu that no one would close.
class BackupTick : public MainWindowTest
{
};

TEST_F(BackupTick, NeverInsideATransactionOrAModalWait)
{
    const struct
    {
        int depth;
        bool modal;
        int loopLevel;
        bool allowed;
    } cases[] = {
        {0, false, 1, true}, {0, false, 0, true}, {1, false, 1, false},
        {3, false, 1, false}, {0, true, 1, false}, {0, false, 2, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(frmMain::BackupTickAllowed(c.depth, c.modal, c.loopLevel), c.allowed)
            << c.depth << " " << c.modal << " " << c.loopLevel;
}

TEST_F(BackupTick, ATickDuringAModalDialogIsHandedOnAfterwards)
{
    frmMain window;
    int ticks = 0;
    QObject::connect(&window, &frmMain::BackupTick, [&] { ++ticks; });
    window.tmrBackup()->setInterval(5);
    QDialog modal(&window);
    QTimer::singleShot(0, &modal, [&] { window.tmrBackup()->start(); });
    // The dialog closes once the timer has gone off inside it (after the window's own handler).
    QObject::connect(window.tmrBackup(), &QTimer::timeout, &modal, [&] {
        window.tmrBackup()->setInterval(60000);
        modal.accept();
    });
    modal.exec();
    EXPECT_EQ(ticks, 0) << "a backup tick ran inside the modal dialog";
    EXPECT_TRUE(test::WaitFor([&] { return ticks > 0; }));
    EXPECT_EQ(ticks, 1);
    window.tmrBackup()->stop();
}

TEST_F(MainWindowTest, LaunchOfAMissingComponentSaysSoInTheUsersWords)
{
    frmMain window;
    window.Load();
    const QString reinstall = QStringLiteral("\nファイルが不正に削除されたかレジストリに登録されていません。"
                                             "\nアプリケーションを修復するためにインストールし直してください。");
    const struct
    {
        const char *key;
        QString text;
    } cases[] = {
        {"FILE_XMLEXPORT", QStringLiteral("提出データ作成ウィザードを開始できませんでした。") + reinstall},
        {"FILE_XMLIMPORT", QStringLiteral("提出データ読み込みウィザードを開始できませんでした。") + reinstall},
        {"FILE_PHOTOXMLIMPORT", QStringLiteral("写真提出データ読み込みウィザードを開始できませんでした。") + reinstall},
        {"FILE_LKIMPORT", QStringLiteral("Lumenark データ読み込みウィザードを開始できませんでした。") + reinstall},
        {"TOOL_PHOTO", QStringLiteral("写真管理機能がインストールされていません。")},
    };
    for (const auto &c : cases) {
        ui::ScriptedAnswerer answers;
        QAction *action = window.atbMain()->action(QString::fromLatin1(c.key));
        ASSERT_NE(action, nullptr) << c.key;
        action->setEnabled(true);
        action->trigger();
        QCoreApplication::processEvents();
        ASSERT_EQ(answers.messages.size(), 1) << c.key;
        EXPECT_EQ(answers.messages[0].text, c.text) << c.key;
        EXPECT_EQ(answers.messages[0].title, GetAppTitle()) << c.key;
    }
    EXPECT_FALSE(window.DBWatchEnabled());
}

TEST_F(MainWindowTest, NoCommandEndsInSilence)
{
    shell::RecordingDesktop desktop;
    frmMain window;
    window.Load();

    // Commands whose feature this version lacks say so once, in the component's own words where
    // the command starts a component.
    const auto run = [&](const QString &key) {
        QAction *action = window.atbMain()->action(key);
        EXPECT_NE(action, nullptr) << key.toStdString();
        if (!action)
            return QList<ui::MessageRequest>();
        ui::ScriptedAnswerer answers;
        action->setEnabled(true);
        action->trigger();
        QCoreApplication::processEvents();
        return answers.messages;
    };
    int unbuilt = 0;
    for (const ToolDef &tool : ToolTable()) {
        const QString key = QString::fromLatin1(tool.key);
        if (!tool.runsCommand || window.commands()->hasHandler(key))
            continue;
        ++unbuilt;
        const QList<ui::MessageRequest> messages = run(key);
        ASSERT_EQ(messages.size(), 1) << tool.key;
        EXPECT_EQ(messages[0].title, GetAppTitle()) << tool.key;
        EXPECT_FALSE(messages[0].text.isEmpty()) << tool.key;
    }
    EXPECT_GT(unbuilt, 0);

    const struct
    {
        const char *key;
        QString text;
    } said[] = {
        {"TOOL_CANDIDATE", QStringLiteral("マスター編集の開始に失敗しました。")},
        {"TOOL_LABELPRINT", QStringLiteral("CD ラベル作成機能がインストールされていません。")},
        // Without a project the data check has nothing to check.
        {"TOOL_DATACHK", QStringLiteral("データが開かれていません。")},
        {"SORT_FILE_UP", QStringLiteral("「ファイルの並び順 - 上へ移動」は、このバージョンでは使用できません。")},
        {"TOOL_STATEMENT_LIST", QStringLiteral("「納品書一覧」は、このバージョンでは使用できません。")},
        {"TOOL_LABELPRINT_LIST", QStringLiteral("「CD ラベル一覧」は、このバージョンでは使用できません。")},
    };
    for (const auto &c : said) {
        const QList<ui::MessageRequest> messages = run(QString::fromLatin1(c.key));
        ASSERT_EQ(messages.size(), 1) << c.key;
        EXPECT_EQ(messages[0].text, c.text) << c.key;
    }

    // What the desktop lacks is named: a file manager, a browser, the help file.
    desktop.openResults = {shell::code::NoAssociation, shell::code::NoAssociation};
    const struct
    {
        const char *key;
        const char *missing;
    } desktopCases[] = {{"SHELL_EXPLORER", "ファイル マネージャ"}, {"WEB_SUPPORT", "Web ブラウザ"}, {"HELP_CONTENTS", "DTMAIN3.CHM"}};
    for (const auto &c : desktopCases) {
        const QList<ui::MessageRequest> messages = run(QString::fromLatin1(c.key));
        ASSERT_EQ(messages.size(), 1) << c.key;
        EXPECT_TRUE(messages[0].text.contains(QString::fromUtf8(c.missing))) << messages[0].text.toStdString();
    }
}

// The README's list of what is not built names exactly what the program lacks: a command
// without a handler, or a component whose library the install folder does not hold. And the
// update check, which downloads the installer and hands it to the desktop, is told as it is.
TEST_F(MainWindowTest, TheReadmeNamesWhatIsNotBuilt)
{
    QFile file(QStringLiteral(DT_SOURCE_DIR) + QStringLiteral("/README.md"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString readme = QString::fromUtf8(file.readAll()).simplified();
    // The list of what is not built, when something is not: then every part it leaves out is built.
    const qsizetype start = readme.indexOf(QStringLiteral("Not built yet:"));
    const QString notBuilt =
        start < 0 ? QString() : readme.mid(start, readme.indexOf(QStringLiteral("Their commands say so"), start) - start);

    frmMain window;
    window.Load();
    const struct
    {
        const char *named;   // as the README names it
        const char *key;     // the command that reaches it
        const char *library; // its component library, or none for a command of the main program
    } parts[] = {
        {"the building layer list command", "DATA_LAYERLIST", nullptr},
        {"the label designer (DTLABEL3)", "TOOL_LABELPRINT", "DTLABEL3"},
        {"the file template manager (DTTMPL3)", "MASTER_TEMPLATE", "DTTMPL3"},
        {"the photo application launcher (DTPHOTO3)", "TOOL_PHOTO", "DTPHOTO3"},
    };
    for (const auto &part : parts) {
        const bool built = part.library ? QFile::exists(QStringLiteral(DT_APP_DIR) + u'/' +
                                                        components::LibraryFileName(QString::fromLatin1(part.library)))
                                        : window.commands()->hasHandler(QString::fromLatin1(part.key));
        const QString named = QString::fromLatin1(part.named);
        EXPECT_NE(notBuilt.contains(named.mid(named.startsWith(QStringLiteral("the ")) ? 4 : 0)), built) << part.named;
    }
    // A command that only says it is not available in this version is named where the README says so,
    // by its own caption or by its submenu's.
    const qsizetype sayStart = readme.indexOf(QStringLiteral("The items of the submenus"));
    const qsizetype sayEnd = readme.indexOf(QStringLiteral("not available in this version"), sayStart);
    const QString sayNotAvailable = sayStart < 0 ? QString() : readme.mid(sayStart, sayEnd - sayStart);
    const QString generic = QStringLiteral("」は、このバージョンでは使用できません。");
    for (const ToolDef &tool : ToolTable()) {
        const QString key = QString::fromLatin1(tool.key);
        const QString message = UnavailableCommandMessage(key);
        if (!tool.runsCommand || window.commands()->hasHandler(key) || !message.endsWith(generic))
            continue;
        const QString name = message.mid(1, message.size() - 1 - generic.size()).section(QStringLiteral(" - "), 0, 0);
        EXPECT_TRUE(sayNotAvailable.contains(u'"' + name + u'"')) << tool.key;
    }
    EXPECT_FALSE(readme.contains(QStringLiteral("left out on purpose")));
    EXPECT_TRUE(readme.contains(QStringLiteral("the main window shuts down and the installer is handed to the desktop's \"open\"")));
}

TEST_F(MainWindowTest, TheWindowKeepsASizeAtWhichEveryPaneIsUsable)
{
    SetWindow(0, 0, 12000, 8010, 0);
    frmMain window;
    window.Load();
    window.show();
    test::SettleWindowSystem();
    // The panes as a project with a record selected shows them.
    window.setLayoutActive(true);
    window.setVisiblePanes(DocumentListPane | DetailGridPane | FileListPane);

    for (const QSize asked : {QSize(400, 300), QSize(150, 100)}) {
        window.resize(asked);
        test::SettleWindowSystem();
        window.LayoutPanes();
        EXPECT_GT(window.width(), asked.width());
        EXPECT_GT(window.height(), asked.height());
        // Every pane keeps room for a few lines of its own.
        const int line = window.fontMetrics().height();
        for (QWidget *pane : {static_cast<QWidget *>(window.tvwFolderView()), static_cast<QWidget *>(window.lvwDocView()),
                              static_cast<QWidget *>(window.vfaDetailView()), static_cast<QWidget *>(window.lvwFileView())}) {
            EXPECT_TRUE(pane->isVisible()) << pane->objectName().toStdString();
            EXPECT_GE(pane->height(), 3 * line) << pane->objectName().toStdString() << " at " << asked.width();
            EXPECT_GE(pane->width(), 8 * line) << pane->objectName().toStdString() << " at " << asked.width();
        }
    }
}

} // namespace
