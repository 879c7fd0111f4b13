// What the window layer hands the category modules when it registers them: the feedback through
// which a module asks the user before a change and tells of a fault, and the dialogs in which the
// user edits an original file's information (one for the civil categories, one for building works).
// The categories know no window: each dialog is a function of the window layer's, owned by it.
#pragma once

#include "platform/ui/Feedback.h"

#include <functional>

namespace dt {

struct OrgFileInfo;

// Shows the information of one original file for editing; true when the user saved it.
using OrgFileInfoDialog = std::function<bool(OrgFileInfo &info)>;

struct CategoryServices
{
    ui::Feedback &feedback;
    OrgFileInfoDialog editOrgFileInfo;      // meetings, plans, facility and other documents
    OrgFileInfoDialog editBuildOrgFileInfo; // building works
};

} // namespace dt
