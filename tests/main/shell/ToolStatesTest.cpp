// Command availability: which tools the project state, the index standard, the selected tree node
// and the focused grid cell allow, and the edit shortcuts that the views borrow.
#include <gtest/gtest.h>

#include "shell/ToolStates.h"

using namespace dt;

namespace DT_FILE_LOCAL {

// These five are checked as one block. The first test's table expects them visible under rules 6,
// 7, 10 and 11, and hidden under 0, 1, 2 and 14.
constexpr const char *kFamily03[] = {"DATA_DRAWS_KOSYU", "DATA_DRAWF_KOSYU", "DATA_DRAWS_FOLDERS",
                                     "DATA_DRAWF_FOLDERS", "DATA_OTHRS_FOLDERS"};

// Applies the patches in argument order to a fresh table, so a later patch overrides an earlier
// one on the keys both set. Keys that no patch names keep the table's starting state.
ToolStateTable After(std::initializer_list<ToolStatePatch> patches)
{
    ToolStateTable table;
    for (const ToolStatePatch &patch : patches)
        table.apply(patch);
    return table;
}

TEST(Availability, ProjectOpenAndCloseByIndexStandard)
{
    // Visibility follows the rule and enabling also needs the project. Row {0, 6} separates the
    // two: the family tools are visible, but enabled is false && true = false. In row {1, 14}
    // DATA_LAYERLIST is both visible and enabled while the family tools are hidden.
    const struct
    {
        int open;
        int indexRule;
        bool project;   // FILE_CLOSE and the other project tools
        bool family03;  // visible (enabled = project and visible)
        bool building;
    } cases[] = {
        {0, 0, false, false, false},  {0, 6, false, true, false}, {1, 1, true, false, false},
        {1, 2, true, false, false},   {1, 6, true, true, false},  {1, 7, true, true, false},
        {1, 10, true, true, false},   {1, 11, true, true, false}, {1, 14, true, false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "open " << c.open << " rule " << c.indexRule);
        const ToolStateTable t = After({UpdateToolStates(c.open, c.indexRule)});
        for (const char *key : {"FILE_CLOSE", "DATA_STANDARD", "EDIT_PASTE", "DATA_DOCEDIT", "TOOL_PHOTO",
                                "TOOL_CHKLIST", "DATA_SEARCH", "DATA_SEARCHNEXT", "DATA_LINKSEARCH"})
            EXPECT_EQ(t.isEnabled(key), c.project) << key;
        for (const char *key : kFamily03) {
            EXPECT_EQ(t.isVisible(key), c.family03) << key;
            EXPECT_EQ(t.isEnabled(key), c.project && c.family03) << key;
        }
        EXPECT_EQ(t.isVisible("DATA_LAYERLIST"), c.building);
        EXPECT_EQ(t.isEnabled("DATA_LAYERLIST"), c.project && c.building);
        // Commands that cope with a missing project stay available.
        for (const char *key : {"FILE_NEW", "FILE_OPEN", "FILE_XMLIMPORT", "TOOL_COMPACT", "HELP_VERSION"})
            EXPECT_TRUE(t.isEnabled(key)) << key;
    }
}

TEST(Availability, OnlyOpenValuesZeroAndOneAct)
{
    // An open value other than 0 or 1 gives an empty patch, even with rule 6, which would
    // otherwise show the family tools. Zero still gives a filled patch, because closing has to
    // switch tools off.
    EXPECT_TRUE(UpdateToolStates(2, 6).isEmpty());
    EXPECT_TRUE(UpdateToolStates(-1, 6).isEmpty());
    EXPECT_FALSE(UpdateToolStates(0, 0).isEmpty());
}

TEST(Availability, StandardsChangeSetsFamilyToolsWithoutTheProjectFlag)
{
    // The first patch leaves DATA_LAYERLIST hidden, since rule 1 is not a building rule. The
    // second takes no open flag, so it sets visible and enabled together and its result depends on
    // the rule alone.
    const ToolStateTable t = After({UpdateToolStates(1, 1), UpdateFamilyToolStates(14)});
    EXPECT_TRUE(t.isVisible("DATA_LAYERLIST"));
    EXPECT_TRUE(t.isEnabled("DATA_LAYERLIST"));
    for (const char *key : kFamily03)
        EXPECT_FALSE(t.isVisible(key)) << key;

    // The same change in the other direction: going from 14 to 6 must hide the building tool as
    // well as show the family tools.
    const ToolStateTable u = After({UpdateToolStates(1, 14), UpdateFamilyToolStates(6)});
    for (const char *key : kFamily03)
        EXPECT_TRUE(u.isEnabled(key) && u.isVisible(key)) << key;
    EXPECT_FALSE(u.isVisible("DATA_LAYERLIST"));
}

TEST(Availability, AddingDocumentsAndFilesByTreeNode)
{
    // Documents and files are judged separately: "spec" takes files but no documents. "othrs"
    // depends on the rule, taking both under 1 and 2 and neither under 6 or 14, while its
    // subfolder "othrs_folder3" takes both under 6. An empty node key also allows both.
    const struct
    {
        const char *node;
        int indexRule;
        bool document;
        bool file;
    } cases[] = {
        {"root", 1, false, false},  {"photo", 6, false, false}, {"spec", 6, false, true},
        {"othrs", 1, true, true},   {"othrs", 2, true, true},   {"othrs", 6, false, false},
        {"othrs", 14, false, false}, {"othrs_folder3", 6, true, true}, {"drawings", 11, true, true},
        {"b_meet", 14, true, true}, {"", 6, true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.node << " rule " << c.indexRule);
        const ToolStateTable t = After({UpdateToolStates(1, c.indexRule), UpdateAddToolStates(c.node, c.indexRule)});
        EXPECT_EQ(t.isEnabled("DATA_DOCADD"), c.document);
        // The ribbon buttons must agree with the menu tools: button 0 follows the document flag,
        // and buttons 1, 2 and 12 follow the file flag.
        EXPECT_EQ(t.isFileRibbonEnabled(0), c.document);
        EXPECT_EQ(t.isEnabled("DATA_FILEADD"), c.file);
        EXPECT_EQ(t.isEnabled("DATA_TEMPLATE"), c.file);
        for (int ribbon : {1, 2, 12})
            EXPECT_EQ(t.isFileRibbonEnabled(ribbon), c.file) << ribbon;
    }
}

TEST(Availability, MailNeedsANodeOtherThanRootOrPhoto)
{
    EXPECT_FALSE(After({UpdateMailToolState("root")}).isEnabled("FILE_SENDMAIL"));
    EXPECT_FALSE(After({UpdateMailToolState("photo")}).isEnabled("FILE_SENDMAIL"));
    // The mail patch looks at the node alone, so it enables the tool even after a closed-project
    // patch. Holding mail back without a project is left to ToolStatesFor, which the window test
    // below checks with node "meet".
    EXPECT_TRUE(After({UpdateToolStates(0, 0), UpdateMailToolState("meet_kyogi")}).isEnabled("FILE_SENDMAIL"));
}

TEST(Availability, ClipboardByFocusedGridCell)
{
    // The literals have the top bit set, so as 32-bit signed values they are negative; 0x80000009
    // becomes -2147483639. Read-only is -1, yet the calendar, file name and serial codes are
    // expected to allow cutting and pasting, so the sign alone cannot decide.
    const std::int32_t listDialog = std::int32_t(0x80000009u);
    const std::int32_t calendar = std::int32_t(0x80000001u);
    const std::int32_t fileName = std::int32_t(0x80000005u);
    const std::int32_t meetingSerial = std::int32_t(0x80002001u);
    const std::int32_t meetingLinks = std::int32_t(0x80002002u);
    // Cut and copy need text in the cell, and paste needs text on the clipboard. Cells that cannot
    // be typed into (-1 and the two dialog codes) still allow copy.
    const struct
    {
        const char *what;
        bool active;
        int row;
        int column;
        std::optional<std::int32_t> code;
        const char *text;
        bool clipboard;
        bool cut, copy, paste;
    } cases[] = {
        {"grid not active", false, 1, 1, 0, "abc", true, false, false, false},
        {"no current row", true, -1, 1, 0, "abc", true, false, false, false},
        {"row past the end", true, 5, 1, 0, "abc", true, false, false, false},
        {"column past the end", true, 1, 2, 0, "abc", true, false, false, false},
        {"typed cell with text", true, 1, 1, 0, "abc", false, true, true, false},
        {"typed cell, input method on", true, 1, 1, 1, "abc", true, true, true, true},
        {"empty typed cell, clipboard text", true, 1, 1, 2, "", true, false, false, true},
        {"empty typed cell, empty clipboard", true, 1, 1, 0, "", false, false, false, false},
        {"read-only cell", true, 1, 1, -1, "abc", true, false, true, false},
        {"list dialog cell", true, 1, 1, listDialog, "abc", true, false, true, false},
        {"calendar pop-up", true, 1, 1, calendar, "2024/01/01", true, true, true, true},
        {"drawing file name", true, 1, 1, fileName, "A.P21", true, true, true, true},
        {"meeting serial number", true, 1, 1, meetingSerial, "3", true, true, true, true},
        {"meeting links dialog", true, 0, 0, meetingLinks, "3", true, false, true, false},
        {"unreadable code counts as 0", true, 1, 1, std::nullopt, "abc", true, true, true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        GridFocus focus;
        focus.gridIsActiveControl = c.active;
        focus.row = c.row;
        focus.column = c.column;
        // Positions count from 0, so with 5 rows and 2 columns the cases with row 5 and column 2
        // are the first ones outside the grid.
        focus.rowCount = 5;
        focus.columnCount = 2;
        focus.editorCode = c.code;
        focus.text = QString::fromUtf8(c.text);
        focus.clipboardHasText = c.clipboard;
        const ToolStateTable t = After({UpdateClipboardToolStates(focus)});
        EXPECT_EQ(t.isEnabled("EDIT_CUT"), c.cut);
        EXPECT_EQ(t.isEnabled("EDIT_COPY"), c.copy);
        EXPECT_EQ(t.isEnabled("EDIT_PASTE"), c.paste);
    }
}

TEST(Availability, EditShortcutsAreRemovedAndRestored)
{
    ToolStateTable t;
    // Code 0 means no shortcut. Just the six borrowed edit keys are cleared; DATA_SEARCH must keep
    // its 6, which is Ctrl+F.
    t.apply(SetEditShortcuts(false));
    for (const char *key : {"SHOW_KOJIINFO", "EDIT_CUT", "EDIT_COPY", "EDIT_PASTE", "EDIT_DELETE", "EDIT_SELALL"})
        EXPECT_EQ(t.shortcut(key), 0) << key;
    EXPECT_EQ(t.shortcut("DATA_SEARCH"), 6);
    t.apply(SetEditShortcuts(true));
    // Codes 1 to 26 stand for Ctrl+A to Ctrl+Z, so 11 is Ctrl+K, 24 Ctrl+X, 3 Ctrl+C, 22 Ctrl+V
    // and 1 Ctrl+A; 77 is the Delete key.
    const struct
    {
        const char *key;
        int code;
    } on[] = {{"SHOW_KOJIINFO", 11}, {"EDIT_CUT", 24}, {"EDIT_COPY", 3},
              {"EDIT_PASTE", 22},    {"EDIT_DELETE", 77}, {"EDIT_SELALL", 1}};
    for (const auto &c : on)
        EXPECT_EQ(t.shortcut(c.key), c.code) << c.key;
}

TEST(Availability, WholeStateOfTheWindow)
{
    // projectOpen is not set, so this half relies on its default being false. UpdateToolStates(0,
    // 6) on its own does show the family tools, so ToolStatesFor has to drop the old rule itself
    // when nothing is open.
    CommandState closed;
    closed.indexRule = 14; // a stale rule must not show building tools without a project
    closed.selectedNodeKey = "meet";
    closed.editShortcutsOn = false;
    const ToolStateTable none = After({ToolStatesFor(closed)});
    EXPECT_FALSE(none.isEnabled("FILE_SENDMAIL"));
    EXPECT_FALSE(none.isVisible("DATA_LAYERLIST"));
    for (const char *key : kFamily03)
        EXPECT_FALSE(none.isVisible(key)) << key;
    EXPECT_EQ(none.shortcut("EDIT_COPY"), 0);
    EXPECT_TRUE(none.isEnabled("FILE_OPEN"));

    // editShortcutsOn and clipboardHasText keep their defaults here; the last two checks depend on
    // shortcuts being on and the clipboard counting as empty.
    CommandState open;
    open.projectOpen = true;
    open.indexRule = 6;
    open.selectedNodeKey = "root";
    open.grid.gridIsActiveControl = true;
    open.grid.row = 0;
    open.grid.column = 1;
    open.grid.rowCount = 3;
    open.grid.columnCount = 2;
    open.grid.text = "x";
    const ToolStateTable t = After({ToolStatesFor(open)});
    EXPECT_TRUE(t.isEnabled("FILE_CLOSE"));
    EXPECT_TRUE(t.isEnabled("DATA_OTHRS_FOLDERS"));
    EXPECT_FALSE(t.isEnabled("DATA_DOCADD"));  // the root node takes no documents
    EXPECT_FALSE(t.isEnabled("FILE_SENDMAIL"));
    EXPECT_TRUE(t.isEnabled("EDIT_COPY"));
    // An open project by itself enables EDIT_PASTE, as the first test shows. The focused cell's
    // answer must therefore win over the project's when the states are combined.
    EXPECT_FALSE(t.isEnabled("EDIT_PASTE"));
    EXPECT_EQ(t.shortcut("EDIT_COPY"), 3);
}

TEST(Availability, UnknownKeysAreNeitherEnabledNorVisible)
{
    // No patch is applied: known tools start enabled, while a key outside the table reads as false
    // instead of failing. A patch must therefore switch off explicitly whatever is to be
    // unavailable.
    ToolStateTable t;
    EXPECT_FALSE(t.isEnabled("NO_SUCH_TOOL"));
    EXPECT_FALSE(t.isVisible("NO_SUCH_TOOL"));
    EXPECT_TRUE(t.isEnabled("DATA_DOCADD"));
}

} // namespace
