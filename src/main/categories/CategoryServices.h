// What the window layer hands the category modules when it registers them: the feedback through
// which a module asks the user before a change and tells of a fault, the dialogs in which the user
// edits an original file's information (one for the civil categories, one for building works), and
// the switch of the window's database watch, off while a module writes. The categories know no
// window: each dialog and the switch are functions of the window layer's, owned by it.
#pragma once

#include "platform/ui/Feedback.h"

#include <functional>

namespace dt {

struct OrgFileInfo;

// Shows the information of one original file for editing; true when the user saved it.
using OrgFileInfoDialog = std::function<bool(OrgFileInfo &info)>;
// Switches the window's watch of the project database: off before a module writes, so that its own
// change is not taken for another program's, and on again afterwards. Empty: there is no watch.
using DBWatchSwitch = std::function<void(bool enabled)>;

inline void SwitchDBWatch(const DBWatchSwitch &dbWatch, bool enabled)
{
    if (dbWatch)
        dbWatch(enabled);
}

struct CategoryServices
{
    ui::Feedback &feedback;
    OrgFileInfoDialog editOrgFileInfo;      // meetings, plans, facility and other documents
    OrgFileInfoDialog editBuildOrgFileInfo; // building works
    DBWatchSwitch dbWatch = {};
};

} // namespace dt
