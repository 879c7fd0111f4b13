// A change of the main window's command states: per tool, whether it is enabled, visible, and its
// menu shortcut, as far as a routine decides them. The view rules answer such patches for the
// selection, and the window applies them; tools a patch does not name keep their state.
#pragma once

#include <QMap>
#include <QString>
#include <optional>

namespace dt {

struct ToolStateChange
{
    std::optional<bool> enabled;
    std::optional<bool> visible;
    std::optional<int> shortcut; // menu shortcut code, 0 removes the shortcut
};

struct ToolStatePatch
{
    QMap<QString, ToolStateChange> tools;   // by tool key
    QMap<int, bool> fileRibbonEnabled;      // by rbnFile index
    QMap<int, bool> fileRibbonShown;        // by rbnFile index, for the buttons a rule shows or hides

    bool isEmpty() const { return tools.isEmpty() && fileRibbonEnabled.isEmpty() && fileRibbonShown.isEmpty(); }
    // Adds the later changes over these (the later one wins per field).
    ToolStatePatch &merge(const ToolStatePatch &later);
};

} // namespace dt
