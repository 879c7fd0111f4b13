// How the exchange and check code reaches the project and photo databases by path: a workspace of
// its own or the caller's, and a database opened shared through the connect string of the project
// layer. A database the caller's workspace already holds open is used as it is, so that what the
// export writes goes through the caller's connection and its locks are the caller's.
#pragma once

#include "platform/dao/Dao.h"

#include <QString>

namespace dt {

// The options of a shared open: the empty password. The file itself is handed to the engine as the
// name, never inside this text, where a ';' or '=' of a folder name would end or change it.
QString JetConnectString();

// A new workspace (empty name, user "admin", empty password); on a failure the install folder
// becomes the current folder and it is tried once more. nullptr when both fail.
dao::WorkspacePtr CreateExchangeWorkspace();

// The database at the path in the workspace: one it already holds open on that file (for writing
// when writing is asked), else the file opened shared. nullptr when it cannot be opened; the
// engine's description is then in *failure.
dao::DatabasePtr OpenExchangeDatabase(const dao::WorkspacePtr &workspace, const QString &path, bool readOnly,
                                      QString *failure = nullptr);

// Whether an engine fault is another program holding the file (as opposed to a missing table or a
// broken file): the export tells the user so instead of reporting no data.
bool IsLockFault(const RuntimeError &error);

} // namespace dt
