// The databases of the project an import makes: index.dt and photo.dt copied from the templates of
// the install folder into the new project folder and opened for writing in the import's workspace.
// Both import drivers make them this way.
#pragma once

#include "platform/dao/Dao.h"
#include "platform/fs/FileOps.h"

#include <QString>

namespace dt {

// The template (a file name in the install folder, "index.tpl") copied over the target through the
// batch and opened in the workspace, not exclusive: the readers reach the file again by path. nullptr
// when there is no workspace, the template is missing, the copy fails or the copy does not open. The
// template comes already upgraded where the install folder holds its upgraded form: the caller runs
// the upgrade on the new file all the same, which then changes nothing. The new file is the import's
// alone and a failed import discards it, so its commits keep the rollback journal but do not wait
// for the disk: the file, with everything committed to it, is on the disk once the batch is flushed,
// which the caller does when the import is done.
dao::DatabasePtr CreateFromTemplate(const dao::WorkspacePtr &workspace, const QString &templateName, const QString &target,
                                    fs::CopyBatch &copies);

} // namespace dt
