// The designer window's commands as data: key, caption, kind, the state mask that enables them and
// their tooltip, and the shipped arrangement of the menus, the canvas popup and the toolbars. The
// window builds its menus and toolbars from these tables, enables a command when its mask holds the
// bit of the phase it is in (ApplyCommandState; a mask of 0 is disabled in every phase) and runs a
// command by its key.
#pragma once

#include <QString>
#include <span>

namespace dt::label {

enum CommandState : int { StateStartup = 1, StatePreview = 2, StateSheetOpen = 4, StateLayoutOpen = 8 };

// Button, check button, one of the exclusive insert tools, combo box, text box, menu.
enum class CommandKind { Button, Check, Group, Combo, Text, Menu };

struct DesignCommand
{
    const char *Key;
    const char *Caption; // with its access key
    CommandKind Kind;
    int Mask;
    const char *Tip;
    bool CheckedAtFirst = false;
};

// Every command of the window, menus included.
std::span<const DesignCommand> DesignCommands();
const DesignCommand *FindDesignCommand(const QString &key);
inline bool CommandEnabledIn(const DesignCommand &command, CommandState state) { return (command.Mask & state) != 0; }

// An entry of a menu or toolbar: a command key, or nullptr for a separator.
using CommandEntry = const char *;

// A menu of the menu bar (or the canvas popup) and its entries, top to bottom.
struct CommandMenu
{
    const char *Key;
    std::span<const CommandEntry> Entries;
};
// The menu bar's menus from left to right; a menu entry that is itself a menu opens as a submenu.
std::span<const CommandMenu> DesignMenus();
// The submenus and the canvas popup (IDM_MNUPOPUP1), which stand in no menu bar.
std::span<const CommandMenu> DesignSubmenus();

// A toolbar, its toggle command in the toolbar menu and its tools left to right.
struct CommandToolbar
{
    const char *Name;
    const char *ToggleKey;
    bool VisibleAtFirst;
    std::span<const CommandEntry> Entries;
};
std::span<const CommandToolbar> DesignToolbars();

// The insert tool of a command (IDM_MNUINSCTRL0 to 8): 0 selection, 1 label, 2 data box, 3 line,
// 4 rectangle, 7 picture, 8 arc; -1 for any other key.
int InsertKindOfCommand(const QString &key);

// The lists of the font size and zoom boxes and the texts they show at first.
std::span<const char *const> FontSizeEntries();
std::span<const char *const> ZoomEntries();
inline constexpr const char *kFontSizeAtFirst = "14";
inline constexpr const char *kZoomAtFirst = "100%";

// The project information command's caption, tip and toolbar caption for a kind of project
// (design-work projects: 業務情報).
struct ProjectInfoTexts
{
    QString Caption, Tip, ToolbarCaption;
};
ProjectInfoTexts ProjectInfoCommandTexts(bool designWork);

} // namespace dt::label
