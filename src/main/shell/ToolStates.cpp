// The availability rules of the main window's commands, kept as data-driven routines so that the
// window, its tests and the context menus all see the same answer.
#include "shell/ToolStates.h"

#include "common/Guideline.h"
#include "shell/ToolTable.h"

#include <initializer_list>

namespace dt {

namespace {

// Turns the window's state into patches of tool states and keeps the result for lookup by tool
// key. Each routine fills a ToolStatePatch with just the fields it decides, so that unnamed tools
// and fields stay as they were. ToolStatesFor puts these patches together in the order of the
// window's events, and ToolStateTable::apply writes a patch over the states that began from the
// tool table. The keys here have to match those of the tool table, because apply skips a key it
// does not find there.
constexpr const char *kProjectTools[] = {
    "FILE_CLOSE", "TOOL_LABELPRINT", "DATA_STANDARD", "FILE_SENDMAIL", "SHOW_KOJIINFO", "EDIT_CUT",
    "EDIT_COPY", "EDIT_PASTE", "EDIT_DELETE", "EDIT_SELALL", "DATA_DOCADD", "DATA_DOCEDIT",
    "DATA_FILEADD", "DATA_TEMPLATE", "DATA_FILEINFO", "SHELL_OPEN", "SHELL_PROPERTIES", "VIEW_EXPAND",
    "VIEW_COLLAPSE", "MOVE_UP", "MOVE_DOWN", "COMMIT_SORT_ORDER", "TOOL_PHOTO", "TOOL_STATEMENT",
    "TOOL_EXPFILELIST", "TOOL_DATACHK", "TOOL_DATACHKSET", "TOOL_CHKLIST"};

// Sub-folder and target-work-type editors exist only for the 03 family's drawing and other folders.
constexpr const char *kFamily03Tools[] = {
    "DATA_DRAWS_KOSYU", "DATA_DRAWF_KOSYU", "DATA_DRAWS_FOLDERS", "DATA_DRAWF_FOLDERS",
    "DATA_OTHRS_FOLDERS"};

constexpr const char *kSearchTools[] = {"DATA_SEARCH", "DATA_SEARCHNEXT", "DATA_LINKSEARCH"};

// The codes are those ShortcutFromCode reads, for example 11 for Ctrl+K and 77 for Delete. They
// repeat the shortcuts stored in the tool table, so a shortcut changed there has to be changed
// here too, or switching the shortcuts on again brings the old one back.
struct EditShortcut
{
    const char *key;
    int code;
};
constexpr EditShortcut kEditShortcuts[] = {
    {"SHOW_KOJIINFO", 11}, {"EDIT_CUT", 24}, {"EDIT_COPY", 3},
    {"EDIT_PASTE", 22},    {"EDIT_DELETE", 77}, {"EDIT_SELALL", 1}};

// Editor codes of the pop-ups and of the meeting serial number dialog, which take typed text too.
constexpr std::int32_t kTypeablePopupCodes[] = {
    std::int32_t(0x80000001u), std::int32_t(0x80000002u), std::int32_t(0x80000003u),
    std::int32_t(0x80000004u), std::int32_t(0x80000005u), std::int32_t(0x80002001u)};

// Sets the one field and leaves visible and shortcut unset, which apply takes as no change.
void SetEnabled(ToolStatePatch &patch, const char *key, bool enabled)
{
    patch.tools[QString::fromLatin1(key)].enabled = enabled;
}

void SetEnabledVisible(ToolStatePatch &patch, const char *key, bool enabled, bool visible)
{
    ToolStateChange &change = patch.tools[QString::fromLatin1(key)];
    change.enabled = enabled;
    change.visible = visible;
}

} // namespace

// Visibility of the family tools follows the standard alone, while enabling them also needs an
// open project. With open 0 and a standard of the 03 family they are therefore shown but disabled.
ToolStatePatch UpdateToolStates(int open, int indexRule)
{
    ToolStatePatch patch;
    if (open != 0 && open != 1)
        return patch;
    const bool isOpen = open == 1;
    for (const char *key : kProjectTools)
        SetEnabled(patch, key, isOpen);
    const bool family03 = Guideline::OfIndexC(indexRule).IsFamily03();
    for (const char *key : kFamily03Tools)
        SetEnabledVisible(patch, key, isOpen && family03, family03);
    const bool building = Guideline::OfIndexC(indexRule).IsBuildingWorks();
    SetEnabledVisible(patch, "DATA_LAYERLIST", isOpen && building, building);
    for (const char *key : kSearchTools)
        SetEnabled(patch, key, isOpen);
    return patch;
}

// Applies the same family rules for a change of standard. It is not told whether a project is
// open, so it enables the matching tools in either case.
ToolStatePatch UpdateFamilyToolStates(int indexRule)
{
    ToolStatePatch patch;
    const bool family03 = Guideline::OfIndexC(indexRule).IsFamily03();
    for (const char *key : kFamily03Tools)
        SetEnabledVisible(patch, key, family03, family03);
    const bool building = Guideline::OfIndexC(indexRule).IsBuildingWorks();
    SetEnabledVisible(patch, "DATA_LAYERLIST", building, building);
    return patch;
}

// Node "spec" takes files but no new document, "root" and "photo" take neither, and a node not
// named here takes both.
ToolStatePatch UpdateAddToolStates(const QString &nodeKey, int indexRule)
{
    const bool isRoot = nodeKey == QLatin1String("root");
    const bool isPhoto = nodeKey == QLatin1String("photo");
    bool addDocument = !isRoot && !isPhoto && nodeKey != QLatin1String("spec");
    bool addFile = !isRoot && !isPhoto;
    // The other-documents node of the 03 family and of building works holds only sub-folders.
    if (!Guideline::OfIndexC(indexRule).IsFamily02() && nodeKey == QLatin1String("othrs")) {
        addDocument = false;
        addFile = false;
    }
    ToolStatePatch patch;
    SetEnabled(patch, "DATA_DOCADD", addDocument);
    patch.fileRibbonEnabled[0] = addDocument;
    SetEnabled(patch, "DATA_FILEADD", addFile);
    SetEnabled(patch, "DATA_TEMPLATE", addFile);
    // These are positions in the file ribbon table: 1 is DATA_FILEADD, 2 DATA_TEMPLATE and 12
    // DATA_LAYERLIST. Inserting a ribbon there shifts them.
    for (int ribbon : {1, 2, 12})
        patch.fileRibbonEnabled[ribbon] = addFile;
    return patch;
}

ToolStatePatch UpdateMailToolState(const QString &nodeKey)
{
    ToolStatePatch patch;
    SetEnabled(patch, "FILE_SENDMAIL",
               nodeKey != QLatin1String("root") && nodeKey != QLatin1String("photo"));
    return patch;
}

ToolStatePatch UpdateClipboardToolStates(const GridFocus &focus)
{
    bool cut = false;
    bool copy = false;
    bool paste = false;
    // The position must lie inside the grid as it is now: row 5 of a grid with 5 rows no longer
    // exists, and then all three commands are off.
    const bool cellExists = focus.gridIsActiveControl && focus.row >= 0 && focus.column >= 0
                            && focus.row < focus.rowCount && focus.column < focus.columnCount;
    if (cellExists) {
        const std::int32_t code = focus.editorCode.value_or(0);
        // The pop-up codes are negative once cast to int32, so the test for zero or more misses
        // them and they are compared one by one. A cell with any other negative code can be copied
        // from but neither cut nor pasted into.
        bool typeable = code >= 0;
        for (std::int32_t popup : kTypeablePopupCodes)
            typeable = typeable || code == popup;
        const bool hasText = !focus.text.isEmpty();
        cut = hasText && typeable;
        copy = hasText;
        paste = focus.clipboardHasText && typeable;
    }
    ToolStatePatch patch;
    SetEnabled(patch, "EDIT_CUT", cut);
    SetEnabled(patch, "EDIT_COPY", copy);
    SetEnabled(patch, "EDIT_PASTE", paste);
    return patch;
}

// Off is written as code 0, which ShortcutFromCode turns into an empty key sequence; whether the
// tools are enabled does not change.
ToolStatePatch SetEditShortcuts(bool on)
{
    ToolStatePatch patch;
    for (const EditShortcut &s : kEditShortcuts)
        patch.tools[QString::fromLatin1(s.key)].shortcut = on ? s.code : 0;
    return patch;
}

ToolStatePatch ToolStatesFor(const CommandState &state)
{
    const int indexRule = state.projectOpen ? state.indexRule : 0;
    ToolStatePatch patch = UpdateToolStates(state.projectOpen ? 1 : 0, indexRule);
    if (state.projectOpen) {
        // The node and cell patches come after the general one because they name some of the same
        // tools, such as DATA_DOCADD and EDIT_CUT, with a narrower answer.
        patch.merge(UpdateAddToolStates(state.selectedNodeKey, indexRule));
        patch.merge(UpdateMailToolState(state.selectedNodeKey));
        patch.merge(UpdateClipboardToolStates(state.grid));
    }
    patch.merge(SetEditShortcuts(state.editShortcutsOn));
    return patch;
}

ToolStateTable::ToolStateTable()
{
    for (const ToolDef &tool : ToolTable())
        states_.insert(QString::fromLatin1(tool.key), State{true, true, tool.shortcut});
}

void ToolStateTable::apply(const ToolStatePatch &patch)
{
    for (auto it = patch.tools.cbegin(); it != patch.tools.cend(); ++it) {
        auto state = states_.find(it.key());
        if (state == states_.end())
            continue; // a key the table does not know has no tool to change
        if (it->enabled)
            state->enabled = *it->enabled;
        if (it->visible)
            state->visible = *it->visible;
        if (it->shortcut)
            state->shortcut = *it->shortcut;
    }
    for (auto it = patch.fileRibbonEnabled.cbegin(); it != patch.fileRibbonEnabled.cend(); ++it)
        fileRibbons_[it.key()] = it.value();
}

bool ToolStateTable::isEnabled(const QString &key) const
{
    // An unknown key reads as disabled, hidden and without shortcut, the opposite of the State
    // defaults.
    return states_.value(key, State{false, false, 0}).enabled;
}

bool ToolStateTable::isVisible(const QString &key) const
{
    return states_.value(key, State{false, false, 0}).visible;
}

int ToolStateTable::shortcut(const QString &key) const
{
    return states_.value(key, State{false, false, 0}).shortcut;
}

bool ToolStateTable::isFileRibbonEnabled(int index) const
{
    // A ribbon button that no patch has named yet counts as enabled.
    return fileRibbons_.value(index, true);
}

} // namespace dt
