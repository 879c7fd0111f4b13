// The tools of the main window as data: one entry per tool key with its caption, shortcut, tooltip
// and picture, and the layout of the menu bar, the two toolbars, the context menus and the header
// ribbons. MainCommandBar builds the Qt actions from it; the availability rules name the same keys.
#pragma once

#include <QKeySequence>
#include <QString>
#include <QStringList>
#include <span>

namespace dt {

enum class ToolKind { Button, Menu, StateButton };

struct ToolDef
{
    const char *key;
    const char *caption;    // menu text with its "&" access key
    ToolKind kind;
    int shortcut;           // menu shortcut code (ShortcutFromCode), 0 for none
    const char *tooltip;    // nullptr: the caption without access key and dots; "": no tooltip
    const char *icon;       // image name in the command image lists
    bool runsCommand;       // false: choosing it does nothing (menus opening, placeholders)
};

// Every tool of the main window, in the order of the menus.
std::span<const ToolDef> ToolTable();
// The tool of that key (exact, case-sensitive), nullptr when there is none.
const ToolDef *FindTool(const QString &key);

// A menu: its tool key and its items in order; nullptr marks a separator, a key of kind Menu a
// submenu (laid out by its own MenuDef).
struct MenuDef
{
    const char *key;
    std::span<const char *const> items;
};

// The menu bar's menus left to right (the four context menus last), then the submenus.
std::span<const MenuDef> MenuTable();
const MenuDef *FindMenuDef(const QString &key);
// Top-level menus of the menu bar in order (includes the four context menus, hidden at load).
QStringList MenuBarKeys();

struct ToolbarItem
{
    const char *key;   // nullptr: separator
    const char *text;  // button text as shown on the toolbar: the word alone, no access key, no dots
};

struct ToolbarDef
{
    const char *name;       // band caption
    const char *objectName; // stable name under which the window saves the toolbar's place
    std::span<const ToolbarItem> items;
};

std::span<const ToolbarDef> ToolbarTable();

// Header ribbon buttons: the tool each index runs; empty for an index that does nothing.
QString FileRibbonToolKey(int index);   // rbnFile(0..12)
QString FolderRibbonToolKey(int index); // rbnFolder(0..1)

// Menu-shortcut numbering: 1..26 Ctrl+A..Ctrl+Z, 27..38 F1..F12, 77 Del; anything else none.
QKeySequence ShortcutFromCode(int code);
// The caption without its access key ("(&N)" or "&") and without trailing dots.
QString CaptionWithoutAccessKey(const QString &caption);
// Tooltip text of a tool (empty when it has none).
QString ToolTipOf(const ToolDef &tool);
// Name of a tool's picture in the command image lists: its own key unless it borrows another's.
QString IconNameOf(const ToolDef &tool);
// The top-level menu a tool first appears in (its category for toolbar customising); empty if none.
QString CategoryOf(const QString &key);

} // namespace dt
