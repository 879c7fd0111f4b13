// Which main-window commands can be chosen. Each routine reads only the state it is given and
// returns the changes it makes; tools it does not name keep their last state, because the window
// recomputes only at fixed moments (project open and close, standards change, tree click, grid
// cell change, focus changes). ToolStateTable holds the result for anyone who needs to ask.
#pragma once

#include "views/ToolStatePatch.h"

#include <QHash>
#include <QMap>
#include <QString>
#include <cstdint>
#include <optional>

namespace dt {

// The grid cell that has the focus, as far as cut, copy and paste depend on it.
struct GridFocus
{
    bool gridIsActiveControl = false;
    int row = -1;
    int column = -1;
    int rowCount = 0;
    int columnCount = 0;
    std::optional<std::int32_t> editorCode; // nullopt when the cell's code cannot be read (counts as 0)
    QString text;
    bool clipboardHasText = false;
};

// indexRule: the applied index standard (GetIndexRule), 0 while no project is open.
// open: 1 a project was opened, 0 it was closed; any other value changes nothing.
ToolStatePatch UpdateToolStates(int open, int indexRule);
ToolStatePatch UpdateFamilyToolStates(int indexRule);
ToolStatePatch UpdateAddToolStates(const QString &nodeKey, int indexRule);
ToolStatePatch UpdateMailToolState(const QString &nodeKey);
ToolStatePatch UpdateClipboardToolStates(const GridFocus &focus);
ToolStatePatch SetEditShortcuts(bool on);

// The window's state as the availability rules read it.
struct CommandState
{
    bool projectOpen = false;
    int indexRule = 0;          // ignored while no project is open
    QString selectedNodeKey;    // folder-tree node, empty when none
    GridFocus grid;
    bool editShortcutsOn = true;
};

// The states left by the fixed moments for this window state: the project open or close, and when
// a project is open the node click and cell change that follow it, then the edit shortcuts.
ToolStatePatch ToolStatesFor(const CommandState &state);

// Enabled, visible and shortcut of every tool, starting from the tool table (all enabled and
// visible with their stored shortcuts); patches change what they name.
class ToolStateTable
{
public:
    ToolStateTable();

    void apply(const ToolStatePatch &patch);
    bool isEnabled(const QString &key) const;
    bool isVisible(const QString &key) const;
    int shortcut(const QString &key) const;
    bool isFileRibbonEnabled(int index) const;

private:
    struct State
    {
        bool enabled = true;
        bool visible = true;
        int shortcut = 0;
    };
    QHash<QString, State> states_;
    QHash<int, bool> fileRibbons_;
};

} // namespace dt
