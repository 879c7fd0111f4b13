// The main window's tools: the table is complete and consistent, the menus and toolbars built from
// it carry the users' texts, and every click runs its command once, after the click has returned.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QToolBar>
#include <QToolButton>
#include <stdexcept>

#include "platform/ui/MessageSeam.h"
#include "shell/CommandDispatcher.h"
#include "shell/MainCommandBar.h"
#include "shell/ToolTable.h"

using namespace dt;

namespace DT_FILE_LOCAL {

// Reads a menu back as tool keys, which the actions carry in their data, with a dash for a
// separator. Comparing keys checks order and grouping without depending on the captions.
QStringList Keys(const QMenu *menu)
{
    QStringList keys;
    for (QAction *action : menu->actions())
        keys << (action->isSeparator() ? QStringLiteral("—") : action->data().toString());
    return keys;
}

// Delivers the events queued so far. The dispatcher runs commands from the event queue, so a test
// sees no effect of a click until it calls this.
void Pump()
{
    QCoreApplication::processEvents();
}

TEST(ToolTable, EveryPlacedKeyIsAToolAndEveryToolIsReachable)
{
    QSet<QString> keys;
    for (const ToolDef &tool : ToolTable()) {
        EXPECT_FALSE(keys.contains(tool.key)) << "twice: " << tool.key;
        keys.insert(tool.key);
    }

    QSet<QString> placed;
    for (const MenuDef &menu : MenuTable()) {
        EXPECT_TRUE(keys.contains(menu.key)) << menu.key;
        const ToolDef *tool = FindTool(menu.key);
        // Stops the test here on a missing tool, because the next line dereferences the pointer.
        ASSERT_TRUE(tool);
        EXPECT_EQ(tool->kind, ToolKind::Menu) << menu.key;
        for (const char *item : menu.items) {
            // A null entry carries no key, so it must be skipped before the lookup.
            if (item) {
                EXPECT_TRUE(keys.contains(item)) << item;
                placed.insert(item);
            }
        }
    }
    for (const ToolbarDef &toolbar : ToolbarTable()) {
        for (const ToolbarItem &item : toolbar.items) {
            if (item.key) {
                EXPECT_TRUE(keys.contains(item.key)) << item.key;
                placed.insert(item.key);
            }
        }
    }
    // The top-level menus are items of no other menu, so their place on the bar has to be counted
    // separately.
    for (const QString &key : MenuBarKeys())
        placed.insert(key);
    // Ribbon keys must be tools but are not added to the placed set. A tool reachable from a
    // ribbon alone would thus fail the last check unless it is listed as unplaced.
    for (int i = 0; i < 13; ++i)
        EXPECT_TRUE(keys.contains(FileRibbonToolKey(i))) << i;

    // EXPECT_NE on two booleans works as an exclusive or: a tool must be placed or listed here,
    // but not both. Giving HELP_DEPENDENT a menu item, for example, fails until its key is removed
    // from this list.
    const QSet<QString> unplaced{"HELP_DEPENDENT", "PRINT_PAGESET", "DATA_DOCEDIT", "MENU_MOVE"};
    for (const QString &key : keys)
        EXPECT_NE(placed.contains(key), unplaced.contains(key)) << key.toStdString();
}

TEST(ToolTable, ShortcutCodesFollowTheMenuNumbering)
{
    // Letters come first, then function keys: 14 is the 14th letter, N, and 29 - 26 = 3 gives F3.
    // The run ends at 38 (F12), 77 is a lone entry for Delete, and 0, 39 and -1 give an empty
    // sequence.
    const struct
    {
        int code;
        QKeySequence expected;
    } cases[] = {
        {1, QKeySequence(Qt::CTRL | Qt::Key_A)}, {14, QKeySequence(Qt::CTRL | Qt::Key_N)},
        {26, QKeySequence(Qt::CTRL | Qt::Key_Z)}, {27, QKeySequence(Qt::Key_F1)},
        {29, QKeySequence(Qt::Key_F3)},           {38, QKeySequence(Qt::Key_F12)},
        {77, QKeySequence(Qt::Key_Delete)},       {0, QKeySequence()},
        {39, QKeySequence()},                     {-1, QKeySequence()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ShortcutFromCode(c.code), c.expected) << c.code;

    EXPECT_EQ(ShortcutFromCode(FindTool("DATA_SEARCHNEXT")->shortcut), QKeySequence(Qt::Key_F3));
    EXPECT_EQ(ShortcutFromCode(FindTool("HELP_DEPENDENT")->shortcut), QKeySequence(Qt::Key_F1));
    EXPECT_EQ(ShortcutFromCode(FindTool("EDIT_DELETE")->shortcut), QKeySequence(Qt::Key_Delete));
}

TEST(ToolTable, TooltipsAreCaptionsWithoutAccessKeyAndDotsUnlessGiven)
{
    // Without a text of its own, a tool's tooltip is its caption stripped down: "ソフトウェア登録(&S)..."
    // loses "(&S)" and the dots. TOOL_CANDIDATE has a given text, and the two last rows must stay
    // empty.
    const struct
    {
        const char *key;
        const char *tooltip;
    } cases[] = {
        {"FILE_NEW", "新規作成"},
        {"SHOW_KOJIINFO", "工事情報"},
        {"DATA_FILEADD", "ファイル追加"},
        {"TOOL_LABELPRINT", "CD ラベル作成"},
        {"VIEW_EXPAND", "フォルダ展開"},
        {"TOOL_COMPACT", "データの最適化/修復"},
        {"TOOL_SOFTINFO", "ソフトウェア登録"},
        {"TOOL_CANDIDATE", "マスター編集を表示します"},
        {"DATA_DRAWF_KOSYU", "完成図の追加対象工種の編集"},
        {"WEB_DOWNLOAD", ""},
        {"IDM_QUESTIONMAIL", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ToolTipOf(*FindTool(c.key)), QString::fromUtf8(c.tooltip)) << c.key;
    // A doubled ampersand is an escaped one and survives as a single "&"; the lone one marks an
    // access key and goes, as do the closing dots.
    EXPECT_EQ(CaptionWithoutAccessKey("A&&B &Save..."), "A&B Save");
}

TEST(ToolTable, PicturesCategoriesAndRibbons)
{
    // Two web tools share one picture, while FILE_NEW shows the usual case where the picture is
    // named after the key.
    EXPECT_EQ(IconNameOf(*FindTool("WEB_SUPPORT")), "WEB_PELVORN");
    EXPECT_EQ(IconNameOf(*FindTool("WEB_DOWNLOAD")), "WEB_PELVORN");
    EXPECT_EQ(IconNameOf(*FindTool("FILE_NEW")), "FILE_NEW");
    // The category is the top-level menu, not the nearest one: SORT_DOC_UP gives MENU_VIEW, the
    // menu in which the SORT_DOC submenu hangs. A tool on no menu gives an empty string.
    EXPECT_EQ(CategoryOf("SORT_DOC_UP"), "MENU_VIEW");
    EXPECT_EQ(CategoryOf("DATA_DOCADD"), "MENU_EDIT");
    EXPECT_EQ(CategoryOf("HELP_DEPENDENT"), "");
    EXPECT_EQ(FileRibbonToolKey(7), "MOVE_UP");
    EXPECT_EQ(FileRibbonToolKey(9), "COMMIT_SORT_ORDER");
    EXPECT_EQ(FileRibbonToolKey(12), "DATA_LAYERLIST");
    // File ribbon indexes run from 0 to 12 and folder ribbon indexes from 0 to 1. The first index
    // past the end must give an empty key, not read beyond the table.
    EXPECT_EQ(FileRibbonToolKey(13), "");
    EXPECT_EQ(FolderRibbonToolKey(1), "VIEW_COLLAPSE");
    EXPECT_EQ(FolderRibbonToolKey(2), "");
}

// GoogleTest builds a new fixture for each test, so handlers, patches and pressed states set in
// one test cannot reach the next.
class CommandBarTest : public ::testing::Test
{
protected:
    QMainWindow window;
    CommandDispatcher dispatcher;
    // Keep this member last: it takes pointers to the two above, and members are built in
    // declaration order and destroyed in reverse.
    MainCommandBar bar{&window, &dispatcher};
};

TEST_F(CommandBarTest, MenuBarHoldsTheMenusInOrderWithContextMenusHidden)
{
    const QList<QAction *> top = window.menuBar()->actions();
    // Six visible menus and four hidden context menus. The assertion stops the test before the
    // loops index a shorter list.
    ASSERT_EQ(top.size(), 10);
    QStringList titles;
    for (int i = 0; i < 6; ++i)
        titles << top[i]->text();
    EXPECT_EQ(titles, QStringList({"ファイル(&F)", "編集(&E)", "表示(&V)", "データ(&D)", "ツール(&T)", "ヘルプ(&H)"}));
    for (int i = 6; i < 10; ++i)
        EXPECT_FALSE(top[i]->isVisible()) << top[i]->data().toString().toStdString();
    // Context menus also sit on the bar, merely hidden, so their position is fixed too: POPUP_GRID
    // is the third of the four.
    EXPECT_EQ(bar.menu("POPUP_GRID")->menuAction(), top[8]);

    EXPECT_EQ(Keys(bar.menu("MENU_EDIT")),
              QStringList({"DATA_DOCADD", "DATA_FILEADD", "DATA_TEMPLATE", "—", "DATA_LAYERLIST", "—", "EDIT_CUT",
                           "EDIT_COPY", "EDIT_PASTE", "EDIT_DELETE", "—", "EDIT_SELALL"}));
    EXPECT_EQ(Keys(bar.menu("SORT_FILE")), QStringList({"SORT_FILE_UP", "SORT_FILE_DOWN", "SORT_FILE_COMMIT"}));
    // A submenu appears in its parent as its menuAction, so that is the object to compare.
    // Separators are actions as well and count towards position 10.
    EXPECT_EQ(bar.menu("MENU_VIEW")->actions().at(10), bar.menu("SORT_DOC")->menuAction());
    EXPECT_TRUE(bar.menu("WEB_LINK")->actions().isEmpty());
    EXPECT_EQ(bar.action("FILE_SENDMAIL")->text(), "メール送信(&M)...");
    EXPECT_EQ(bar.action("TOOL_SOFTINFO")->text(), "ソフトウェア登録(&S)...");
    EXPECT_EQ(bar.action("EDIT_COPY")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_C));
    EXPECT_TRUE(bar.action("TOOL_CHKLIST")->isCheckable());
    // F1 is on no menu and must still reach the window.
    EXPECT_TRUE(window.actions().contains(bar.action("HELP_DEPENDENT")));
}

TEST_F(CommandBarTest, ToolbarsShowTheirOwnButtonTexts)
{
    ASSERT_EQ(bar.toolbars().size(), 2);
    QToolBar *standard = bar.toolbars()[0];
    QToolBar *view = bar.toolbars()[1];
    EXPECT_EQ(standard->windowTitle(), "標準");
    EXPECT_EQ(view->windowTitle(), "ビュー");
    // Toolbar buttons take iconText, a separate text from the menu caption, so one action can read
    // differently in the two places.
    QStringList texts;
    for (QAction *action : standard->actions())
        texts << (action->isSeparator() ? QStringLiteral("—") : action->iconText());
    EXPECT_EQ(texts, QStringList({"新規作成", "工事一覧", "—", "エクスプローラ", "—", "目次", "—", "お問合せ"}));
    // The toolbar holds the very action that the command bar hands out, not a copy, so its enabled
    // and checked states apply in both places.
    EXPECT_EQ(view->actions().last(), bar.action("TOOL_CHKLIST"));
    // A toolbar button shows its word alone: no access key, no dots.
    for (QToolBar *toolbar : bar.toolbars()) {
        for (QAction *action : toolbar->actions()) {
            // The widget of a separator is not a QToolButton, so the cast gives null and the
            // separator is skipped.
            const auto *button = qobject_cast<QToolButton *>(toolbar->widgetForAction(action));
            if (!button)
                continue;
            // The captions write the access key as "(&S)", so a leftover parenthesis betrays a
            // caption that was not stripped as surely as an ampersand does.
            EXPECT_FALSE(button->text().contains(u'&') || button->text().contains(u'(') || button->text().endsWith(u'.'))
                << button->text().toStdString();
        }
    }
    EXPECT_EQ(bar.action("TOOL_LABELPRINT")->iconText(), "CD ラベル作成");
    EXPECT_EQ(bar.action("TOOL_CHKLIST")->iconText(), "結果一覧");
}

TEST_F(CommandBarTest, ClickRunsTheCommandOnceAfterTheClickHasReturned)
{
    int runs = 0;
    dispatcher.setHandler("DATA_SEARCH", [&] { ++runs; });
    // trigger() calls its slots before it returns, so a count of 0 right after it proves that the
    // command was queued. The key stays pending until the run, and the second Pump shows that
    // nothing is left to run again.
    bar.action("DATA_SEARCH")->trigger();
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(dispatcher.pendingToolKey(), "DATA_SEARCH");
    Pump();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(dispatcher.pendingToolKey(), "");
    Pump();
    EXPECT_EQ(runs, 1);
}

// The dispatcher remembers one pending key, not a queue of them, so the later click overwrites the
// earlier. The second Pump would bring out a run left over from the first click.
TEST_F(CommandBarTest, SecondClickBeforeTheRunReplacesTheFirst)
{
    QStringList ran;
    // key is captured by value because the handlers run long after the loop variable is gone.
    for (const char *key : {"DATA_SEARCH", "DATA_LINKSEARCH"})
        dispatcher.setHandler(key, [&ran, key] { ran << key; });
    dispatcher.ToolClick("DATA_SEARCH");
    dispatcher.ToolClick("DATA_LINKSEARCH");
    Pump();
    Pump();
    EXPECT_EQ(ran, QStringList({"DATA_LINKSEARCH"}));
}

TEST_F(CommandBarTest, KeysWithoutActionDoNothingAndMissingHandlersAreReported)
{
    QStringList unhandled;
    dispatcher.setUnhandledCallback([&](const QString &key) { unhandled << key; });
    // Menus, tools without a command and unknown keys are ignored without a report. "data_search"
    // checks that keys are case-sensitive: DATA_SEARCH has no handler here, so a match regardless
    // of case would be reported.
    for (const char *key : {"DATA_DOCEDIT", "MENU_FILE", "WEB_LINK", "NO_SUCH_TOOL", "data_search"}) {
        dispatcher.ToolClick(key);
        // Pumped inside the loop because a click replaces the one still pending; with a single
        // Pump at the end, the last key alone would be tested.
        Pump();
    }
    EXPECT_TRUE(unhandled.isEmpty()) << unhandled.join(',').toStdString();
    // A command of a menu that has no handler is reported, also the template lists of the tools menu.
    for (const char *key : {"TOOL_VIRUSCHK", "TOOL_STATEMENT_LIST", "TOOL_LABELPRINT_LIST"}) {
        dispatcher.ToolClick(key);
        Pump();
    }
    EXPECT_EQ(unhandled, QStringList({"TOOL_VIRUSCHK", "TOOL_STATEMENT_LIST", "TOOL_LABELPRINT_LIST"}));
}

TEST_F(CommandBarTest, AFailingCommandLeavesTheDispatcherWorking)
{
    int runs = 0;
    // The exception must be stopped inside the dispatcher, since one that escapes would pass
    // through Qt's event handling. The next command then has to run, which shows that the failed
    // one left nothing pending.
    dispatcher.setHandler("TOOL_COMPACT", [] { throw std::runtime_error("disk"); });
    dispatcher.setHandler("TOOL_OPTION", [&] { ++runs; });
    dispatcher.ToolClick("TOOL_COMPACT");
    Pump();
    dispatcher.ToolClick("TOOL_OPTION");
    Pump();
    EXPECT_EQ(runs, 1);
}

TEST_F(CommandBarTest, RibbonButtonsRunTheirToolOncePerClick)
{
    // These buttons are destroyed at the end of the test body, before the fixture's bar, so the
    // bar must cope with a connected button going away first.
    QToolButton down, other;
    bar.connectFileRibbon(&down, 8);
    QStringList ran;
    dispatcher.setHandler("MOVE_DOWN", [&] { ran << "MOVE_DOWN"; });
    // Writes to the same list as the handler, so VIEW_EXPAND, which has no handler here, still
    // shows up as a click that was delivered.
    dispatcher.setUnhandledCallback([&](const QString &key) { ran << key; });
    down.click();
    Pump();
    EXPECT_EQ(ran, QStringList({"MOVE_DOWN"}));
    EXPECT_FALSE(down.isDown());
    EXPECT_EQ(down.toolTip(), "下へ移動");

    // Both clicks come before one Pump. Index 13 has no tool, so it must be ignored without
    // displacing the VIEW_EXPAND still pending from folder button 0.
    dispatcher.FolderRibbonClick(0);
    dispatcher.FileRibbonClick(13);
    Pump();
    EXPECT_EQ(ran, QStringList({"MOVE_DOWN", "VIEW_EXPAND"}));
}

TEST_F(CommandBarTest, StateButtonKeepsItsPressedStateUntilItsCommandSetsIt)
{
    QAction *list = bar.action("TOOL_CHKLIST");
    dispatcher.setHandler("TOOL_CHKLIST", [] {});
    // Qt toggles a checkable action as soon as it is triggered, so the bar has to undo that. No
    // events are pumped, which means the checks concern the click itself; setPressed is what
    // changes the state.
    list->trigger();
    EXPECT_FALSE(list->isChecked());
    bar.setPressed("TOOL_CHKLIST", true);
    list->trigger();
    EXPECT_TRUE(list->isChecked());
}

TEST_F(CommandBarTest, AppliedStatesReachActionsAndRibbons)
{
    QToolButton add;
    bar.connectFileRibbon(&add, 0);
    // Only the fields set here may change anything: EDIT_CUT is absent from the patch and must
    // stay enabled. Shortcut code 0 has to clear the key sequence on the action.
    ToolStatePatch patch;
    patch.tools["DATA_LAYERLIST"].visible = false;
    patch.tools["DATA_LAYERLIST"].enabled = false;
    patch.tools["EDIT_COPY"].shortcut = 0;
    patch.fileRibbonEnabled[0] = false;
    bar.apply(patch);
    EXPECT_FALSE(bar.action("DATA_LAYERLIST")->isVisible());
    EXPECT_FALSE(bar.action("DATA_LAYERLIST")->isEnabled());
    EXPECT_TRUE(bar.action("EDIT_COPY")->shortcut().isEmpty());
    EXPECT_TRUE(bar.action("EDIT_CUT")->isEnabled());
    EXPECT_FALSE(add.isEnabled());
    // If applying a patch suspends repainting, it must be switched on again afterwards, or the
    // window would stop drawing.
    EXPECT_TRUE(window.updatesEnabled());
}

TEST_F(CommandBarTest, ContextMenusSwitchEditShortcutsOffAndTheEditMenuOn)
{
    // Registers the frame's own handlers, among them those that run when a menu opens; the fixture
    // itself installs none.
    InstallFrameCommands(dispatcher, bar, &window);
    dispatcher.ToolClick("POPUP_TREE");
    Pump();
    for (const char *key : {"SHOW_KOJIINFO", "EDIT_CUT", "EDIT_COPY", "EDIT_PASTE", "EDIT_DELETE", "EDIT_SELALL"})
        EXPECT_TRUE(bar.action(key)->shortcut().isEmpty()) << key;
    EXPECT_EQ(bar.action("FILE_NEW")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));

    // Opening the edit menu must bring back the shortcuts that the context menu removed, so the
    // two handlers work as a pair.
    dispatcher.ToolClick("MENU_EDIT");
    Pump();
    EXPECT_EQ(bar.action("EDIT_COPY")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_C));
    EXPECT_EQ(bar.action("EDIT_DELETE")->shortcut(), QKeySequence(Qt::Key_Delete));
}

TEST_F(CommandBarTest, PageSetupShowsItsNotice)
{
    InstallFrameCommands(dispatcher, bar, &window);
    // Must exist before the command runs: it records the message in place of a box that would wait
    // for a user.
    ui::ScriptedAnswerer answers;
    dispatcher.ToolClick("PRINT_PAGESET");
    Pump();
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].title, "ページ設定");
    EXPECT_EQ(answers.messages[0].icon, ui::Icon::Information);
    EXPECT_EQ(answers.messages[0].text, "ページ設定ダイアログを表示します。\n電子納品ソフト自身は印刷機能に重点が"
                                        "置かれないため、ダイアログの内容は大したものにはなりません。");
}

TEST_F(CommandBarTest, QuitClosesTheWindow)
{
    InstallFrameCommands(dispatcher, bar, &window);
    // Without this the window would be invisible from the start and the last check would pass even
    // if quitting did nothing.
    window.show();
    dispatcher.ToolClick("FILE_QUIT");
    Pump();
    EXPECT_FALSE(window.isVisible());
}

} // namespace
