// The designer's commands on the real window: which are enabled in each phase and after each
// selection change, where they stand, and the commands whose dialogs are not there yet.
#include "label/forms/CanvasFixture.h"
#include "label/forms/DesignerDialogs.h"

#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QToolBar>

using namespace dt;
using namespace dt::label;
using dt::label::test::CanvasWindow;

namespace DT_FILE_LOCAL {

// Checks the commands of the designer window: which are enabled in each phase, how menus, popup
// and toolbars are laid out, and how selecting, deleting and undoing switch the editing commands.
// The helper walks DesignCommands() and gathers the keys whose action is enabled, so comparing the
// whole set catches a command that is wrongly on as well as one that is missing. The other checks
// ask for single keys through the fixture and fire commands with trigger(). Each test prepares the
// state or the page first and creates or opens the window afterwards.
QSet<QString> EnabledCommands(const frmDesign &window)
{
    QSet<QString> on;
    for (const DesignCommand &c : DesignCommands())
        if (window.command(QString::fromLatin1(c.Key))->isEnabled())
            on.insert(QString::fromLatin1(c.Key));
    return on;
}

// The phases are applied to one window in turn, so a phase must also switch off what the one
// before left on. IDM_MNUVIEW shows it: on at start-up, off with StateLayoutOpen, on again with
// StatePreview.
TEST_F(CanvasWindow, EachPhaseEnablesItsCommands)
{
    window = std::make_unique<frmDesign>(state);
    // Right after the load: the file menu's exit, the view menu's toolbars, the tools, help and window menus.
    const QSet<QString> startup{"IDM_MNUFILE",     "IDM_MNUFILEEXIT",  "IDM_MNUVIEW",       "IDM_MNUVIEWTLB",
                                "IDM_MNUTLB0",     "IDM_MNUTLB1",      "IDM_MNUTLB2",       "IDM_MNUTLB3",
                                "IDM_MNUTLB4",     "IDM_MNUTLB5",      "IDM_MNUTLB6",       "IDM_MNUTLB7",
                                "IDM_MNUVIEWTLBC", "IDM_MNUTOOL",      "IDM_MNUTOOLKOJI",   "IDM_MNUTOOLOPT",
                                "IDM_MNUHELP",     "IDM_MNUHELPTOPIC", "IDM_MNUHELPVERSION", "IDM_MNUWINDOW",
                                "IDM_MNUWINTILEH", "IDM_MNUWINTILEV",  "IDM_MNUWINCASCADE"};
    EXPECT_EQ(EnabledCommands(*window), startup);

    struct Case
    {
        CommandState State;
        // A command named in neither list is not checked for that phase; only the start-up phase
        // is compared in full.
        std::vector<const char *> On, Off;
    };
    const Case cases[] = {
        {StateLayoutOpen,
         {"IDM_MNUFILENEW", "IDM_MNUFILEOPEN", "IDM_MNUFILEOVWRITE", "IDM_MNUFILEREFER", "IDM_MNUFILEEXIT",
          "IDM_MNUTOOLKOJI", "IDM_MNUTLB0"},
         {"IDM_MNUFILEPRTPOS", "IDM_MNUFILEPREV", "IDM_MNUFILEPRINT", "IDM_MNUEDIT", "IDM_MNUVIEW", "IDM_MNUINSERT",
          "IDM_MNUFORMAT"}},
        {StatePreview,
         {"IDM_MNUFILEPRINT", "IDM_MNUFILEPREV", "IDM_MNUEDIT", "IDM_MNUVIEW", "IDM_MNUINSERT", "IDM_MNUEDITDEL",
          "IDM_MNUEDITSHEET", "IDM_MNUVIEWTLB"},
         {"IDM_MNUFORMAT", "IDM_MNUINSCTRL0", "IDM_MNUEDITCUT", "IDM_MNUVIEWPRO", "IDM_FONT", "IDM_MNUFMTZOOM",
          "IDM_MNUCTRLX"}},
        {StateSheetOpen,
         {"IDM_MNUEDITCUT", "IDM_MNUEDITPASTE", "IDM_MNUALIGNL", "IDM_MNUORDERFRONT", "IDM_MNUINSCTRL8", "IDM_FONT",
          "IDM_MNUCTRLH", "IDM_MNUPOPUP1"},
         {"IDM_MNUEDITUNDO", "IDM_MNUFILESETPRI"}},
    };
    for (const Case &c : cases) {
        window->ApplyCommandState(c.State);
        for (const char *key : c.On)
            EXPECT_TRUE(enabled(key)) << c.State << " " << key;
        for (const char *key : c.Off)
            EXPECT_FALSE(enabled(key)) << c.State << " " << key;
    }
}

// Menu titles are compared by text, popup entries by object name, and both in order, so moving an
// entry fails the test.
TEST_F(CanvasWindow, MenusPopupAndToolbarsStandAsShipped)
{
    window = std::make_unique<frmDesign>(state);
    QStringList bar;
    for (QAction *a : window->menuBar()->actions())
        bar << a->text();
    // IDM_MNUWINDOW is enabled at start-up, yet the bar has no title for it.
    EXPECT_EQ(bar, (QStringList{"ファイル(&F)", "編集(&E)", "表示(&V)", "挿入(&I)", "書式(&O)", "ツール(&T)", "ヘルプ(&H)"}));
    QStringList popup;
    for (QAction *a : window->menu(QStringLiteral("IDM_MNUPOPUP1"))->actions())
        popup << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
    EXPECT_EQ(popup, (QStringList{"IDM_MNUPOPCUT", "IDM_MNUPOPCOPY", "IDM_MNUPOPPASTE", "IDM_MNUPOPDEL", "-",
                                  "IDM_MNUEDITFUKUSHA", "-", "IDM_MNUORDERFRONT", "IDM_MNUORDERBACK", "-",
                                  "IDM_MNUALIGNL", "IDM_MNUALIGNR", "IDM_MNUALIGNT", "IDM_MNUALIGNB", "-",
                                  "IDM_MNUVIEWPRO"}));
    // The position bar is hidden at first; its toggle follows it both ways.
    window->show();
    // A child widget counts as visible only while its window is shown. Without the show() above,
    // the first check would pass for the wrong reason and the later one would fail.
    QToolBar *position = window->toolbar(QStringLiteral("IDM_MNUTLB4"));
    ASSERT_NE(position, nullptr);
    EXPECT_FALSE(position->isVisible());
    // The insert tool triggered further down is not among the commands enabled at start-up, so the
    // sheet phase has to come first.
    window->ApplyCommandState(StateSheetOpen);
    trigger("IDM_MNUTLB4");
    EXPECT_TRUE(position->isVisible());
    // The bar is hidden directly and not through its command, which proves that the check mark
    // follows the bar.
    position->hide();
    EXPECT_FALSE(window->command(QStringLiteral("IDM_MNUTLB4"))->isChecked());
    // One insert tool of the group at a time.
    trigger("IDM_MNUINSCTRL1");
    EXPECT_FALSE(window->command(QStringLiteral("IDM_MNUINSCTRL0"))->isChecked());
    // The digit ending the key is the insert kind the canvas reports: IDM_MNUINSCTRL1 gives 1.
    EXPECT_EQ(window->canvas().InsertKind(), 1);
}

TEST_F(CanvasWindow, ADesignWorkProjectCallsItsInformationBusinessInformation)
{
    // ShowType has to be set before the window is built, because the texts are read straight after
    // construction.
    state.ShowType = kShowTypeDesignWork;
    window = std::make_unique<frmDesign>(state);
    EXPECT_EQ(window->command(QStringLiteral("IDM_MNUTOOLKOJI"))->text(), QStringLiteral("業務情報(&K)"));
    EXPECT_EQ(window->command(QStringLiteral("IDM_MNUTOOLKOJI"))->iconText(), QStringLiteral("業務情報"));
}

TEST_F(CanvasWindow, DialogCommandsOpenTheirDialogsAndACancelledPictureChangesNothing)
{
    addLabel(1000, 1000, 3000, 1500);
    open();
    // No answer is queued, so the file request made by IDM_MNUINSBACKGR ends as cancelled.
    ui::ScriptedAnswerer answers;
    trigger("IDM_MNUVIEWPRO");
    EXPECT_NE(PropertyWindowOf(*window), nullptr);
    // Cleared here so that the last check sees only what the picture command does.
    state.LayoutChanged = false;
    trigger("IDM_MNUINSBACKGR");
    EXPECT_EQ(answers.fileRequests.size(), 1);
    EXPECT_TRUE(answers.messages.isEmpty());
    EXPECT_TRUE(page->PicFilePath().isEmpty());
    EXPECT_FALSE(state.LayoutChanged);
}

TEST_F(CanvasWindow, SelectionChangesSwitchTheEditCommands)
{
    addLabel(1000, 1000, 3000, 1500);
    addBox(4000, 1000, 6000, 3000);
    open();
    // Right after opening every command of the sheet phase is on; undo waits for a record.
    EXPECT_TRUE(enabled("IDM_MNUEDITPASTE"));
    EXPECT_FALSE(enabled("IDM_MNUEDITUNDO"));

    // Steps run in order and each starts from what the one before left: the copy keeps paste
    // enabled after both elements are deleted, and the deletion gives undo its record.
    struct Step
    {
        const char *What;
        std::function<void()> Do;
        std::vector<std::pair<const char *, bool>> Expected;
    };
    const Step steps[] = {
        {"a click on empty canvas", [&] { click(8000, 6000); },
         {{"IDM_MNUEDITCUT", true}, {"IDM_MNUEDITDEL", true}, {"IDM_MNUALIGNL", true}, {"IDM_MNUEDITPASTE", true},
          {"IDM_MNUEDITALL", true}}},
        {"a label selected and copied", [&] { click(2000, 1200); trigger("IDM_MNUEDITCOPY"); },
         {{"IDM_MNUEDITPASTE", true}, {"IDM_MNUPOPPASTE", true}, {"IDM_MNUORDERFRONT", true}}},
        {"both deleted", [&] { trigger("IDM_MNUEDITALL"); trigger("IDM_MNUEDITDEL"); },
         {{"IDM_MNUEDITCUT", false}, {"IDM_MNUEDITCOPY", false}, {"IDM_MNUALIGNL", false},
          {"IDM_MNUEDITFUKUSHA", false}, {"IDM_MNUEDITALL", false}, {"IDM_MNUEDITPASTE", true},
          {"IDM_MNUEDITUNDO", true}}},
        {"the deletion undone", [&] { trigger("IDM_MNUEDITUNDO"); },
         {{"IDM_MNUEDITCUT", true}, {"IDM_MNUALIGNR", true}, {"IDM_MNUEDITUNDO", false}}},
    };
    for (const Step &s : steps) {
        s.Do();
        for (const auto &[k, on] : s.Expected)
            EXPECT_EQ(enabled(k), on) << s.What << ": " << k;
    }
    // One label and one box make 2. A single undo brought both back and then switched itself off,
    // so deleting several elements is one undo record.
    EXPECT_EQ(page->Labels().Count() + page->Squares().Count(), 2);

    // The right button opens the popup of the editing commands.
    press(2000, 1200, {}, Qt::RightButton);
    release(2000, 1200, {}, Qt::RightButton);
    QMenu *popup = window->menu(QStringLiteral("IDM_MNUPOPUP1"));
    // Visibility is read after the release has returned, so the popup has to open without waiting
    // for a choice.
    EXPECT_TRUE(popup->isVisible());
    popup->close();
}

} // namespace
