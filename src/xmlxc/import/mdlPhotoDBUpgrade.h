// The upgrade of a photo database made from photo.tpl or by an older release: the river-code table
// with the river codes of the routes moved into it, the order fields of the project header and the
// two folder fields of the photos. Every import that makes a photo database runs it after opening
// the new file; each step checks its table first, so a second run changes nothing.
#pragma once

#include "platform/dao/Dao.h"
#include "platform/ui/Feedback.h"

namespace dt {

// True when all three steps succeeded. The steps run inside the workspace's transactions when one is
// given. No database: false at once. A failing step is rolled back, shown in the common error box
// through `feedback` and ends the upgrade with false.
bool UpgradePhotoDatabase(const dao::DatabasePtr &db, const dao::WorkspacePtr &ws, ui::Feedback &feedback);

} // namespace dt
