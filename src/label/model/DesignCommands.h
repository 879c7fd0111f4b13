// The designer window's commands as data: key, caption, the menu they stand in, tooltip and the
// state mask that enables them. The window enables a command when its mask holds the bit of the
// phase it is in (ApplyCommandState); a mask of 0 is disabled in every phase.
#pragma once

#include <QString>
#include <span>

namespace dt::label {

enum CommandState : int { StateStartup = 1, StatePreview = 2, StateSheetOpen = 4, StateLayoutOpen = 8 };

struct DesignCommand
{
    const char *Key;
    const char *Caption; // with its access key
    const char *Menu;    // the key of the menu it stands in; nullptr for a menu
    int Mask;
    const char *Tip;
    bool SeparatorBefore = false;
};

// The menus and commands in their menu order.
std::span<const DesignCommand> DesignCommands();
const DesignCommand *FindDesignCommand(const QString &key);
inline bool CommandEnabledIn(const DesignCommand &command, CommandState state) { return (command.Mask & state) != 0; }

} // namespace dt::label
