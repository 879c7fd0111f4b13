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

// An import builds the databases of its new project under working names and gives them their own
// names only once everything it read is committed and on the disk: a folder an import never
// finished (the program was killed, the import failed) holds no index.dt, so nothing takes it for a
// project, and the import wizard recognises it and offers to remove it.
QString ImportWorkingName(const QString &databaseFile);
// True when the native folder holds what an import left unfinished: a database under its working
// name and no index.dt.
bool IsUnfinishedImport(const QString &nativeFolder);
// Gives the working databases of the folder their own names, index.dt last, and puts the names on
// the disk. False when one could not be renamed. Each name given is noted in `made`, when there is
// one, so that the run takes back a database it had already renamed when a later step fails.
bool FinishImportedDatabases(const QString &nativeFolder, fs::MadeRecord *made = nullptr);
// Removes everything an unfinished import left in the native folder; the folder itself stays.
// False when something could not be removed (nothing is removed from a folder that is no such one).
bool RemoveUnfinishedImport(const QString &nativeFolder);

} // namespace dt
