// Workspaces and shared opens for the exchange library.
#include "exchange/mdlExchangeDB.h"

#include "common/basFileIO.h"
#include "common/mdlAppCommon.h"

#include <QDir>
#include <QFileInfo>

namespace dt {

QString JetConnectString()
{
    return QStringLiteral("MS Access;pwd=");
}

dao::WorkspacePtr CreateExchangeWorkspace()
{
    // Both a null workspace and a thrown fault lead to the second round, which differs from the
    // first only by the folder change at the end of the body.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            if (dao::WorkspacePtr ws = dao::DBEngine::CreateWorkspace(QString(), QStringLiteral("admin"), QString()))
                return ws;
        } catch (const RuntimeError &) {
            // Tried once more from the install folder below; the caller reports a workspace that stays missing.
        }
        // The current folder belongs to the whole process and is not put back, so later relative
        // paths resolve against the install folder.
        QDir::setCurrent(NativePath(GetAppPath()));
    }
    return nullptr;
}

dao::DatabasePtr OpenExchangeDatabase(const dao::WorkspacePtr &workspace, const QString &path, bool readOnly,
                                      QString *failure)
{
    if (!workspace)
        return nullptr;
    // This is empty when the file does not exist; no open database then matches, and the open
    // below gives the engine's description.
    const QString wanted = QFileInfo(NativePath(path)).canonicalFilePath();
    for (const dao::DatabasePtr &db : workspace->Databases()) {
        if (!db || !db->IsOpen() || wanted.isEmpty())
            continue;
        // A reading request takes a database opened either way; a writing one passes over a
        // read-only one.
        if (QFileInfo(db->Name()).canonicalFilePath() == wanted && (readOnly || db->OpenedForWriting()))
            return db;
    }
    try {
        return workspace->OpenDatabase(NativePath(GetShortPath(path)), false, readOnly, JetConnectString());
    } catch (const RuntimeError &e) {
        // Only a failed open fills this; a null workspace leaves it untouched.
        if (failure)
            *failure = e.Description;
        return nullptr;
    }
}

bool IsLockFault(const RuntimeError &error)
{
    return error.Number == dao::errc::Locked || error.Number == dao::errc::CannotOpenWritable ||
           error.Number == dao::errc::ReadOnlyDatabase;
}

} // namespace dt
