// New-project rules. The record is written inside one counted transaction of the program's
// workspace, so a failure leaves the template's tKOJI as it was.
#include "shell/frmCreateNewCModel.h"

#include "common/RuntimeError.h"
#include "common/basErrTrap.h"
#include "common/basFileIO.h"
#include "common/mdlStringConv.h"
#include "database/ProjectRecord.h"
#include "database/mdlDTDB.h"
#include "platform/codepage/CodePage932.h"

#include <algorithm>

namespace dt {

int FolderNameLimit(const QString &creationPlace)
{
    return std::max(8, 200 - codepage::ByteLength(creationPlace));
}

QString DeriveFolderName(const QString &name, int limit)
{
    const bool pending = IsConversionPending();
    const QString folder = ConvertFolderName(codepage::CutToBytes(name, limit));
    SetConversionPending(pending);
    return folder;
}

QString ConvertProjectName(const QString &name)
{
    return ConvertText(name, ConvertTypeOption::WideCharAlphabetNumber, 254, ConvertStringFlags::rsNormal, false);
}

QString ConvertFolderName(const QString &folder)
{
    return ConvertText(folder, ConvertTypeOption::WindowsFileNameString, 255, ConvertStringFlags::rsNormal, true);
}

bool WriteNewProjectRecord(const QString &folder, const QString &name, const QDate &today)
{
    const dao::WorkspacePtr ws = GetWorkspace();
    if (!ws)
        return false;
    dao::DatabasePtr db;
    try {
        const QString path = GetShortPath(RemoveTrailingBackslash(folder) + QStringLiteral("\\index.dt"));
        // The file goes as the name, not inside the connect string, where a ';' of a folder
        // name would end it early.
        db = ws->OpenDatabase(NativePath(path), true, false, QStringLiteral("MS Access;pwd="));
    } catch (const RuntimeError &e) {
        ReportRuntimeError(e);
        return false;
    }
    if (!db)
        return false;
    bool written = false;
    BeginProjectTrans();
    try {
        WriteNewProjectNameAndDates(db, name, today);
        written = CommitProjectTrans();
    } catch (const RuntimeError &e) {
        RollbackProjectTrans();
        ReportRuntimeError(e);
    }
    db->Close();
    return written;
}

} // namespace dt
