// Programs start with an argument list, so a path with blanks reaches the viewer as one argument
// without any quoting of ours.
#include "shell/mdlOpenFile.h"

#include "common/basFileIO.h"
#include "common/basShell.h"
#include "database/mdlMasterSoftware.h"
#include "platform/shell/Desktop.h"

namespace dt {

long OpenFileWithProgram(const QString &path, QWidget *owner, const QString &parameters, const QString &workingFolder)
{
    if (!FileExists(path))
        return 0;
    const QString viewer = GetViewerFileName(GetExtensionPart(GetFileNamePart(path)));
    if (!viewer.isEmpty() && FileExists(viewer)) {
        const QString file = NativePath(path);
        const qint64 pid =
            shell::desktop().startDetached(NativePath(viewer), {file}, NativePath(GetParentPath(path)));
        if (pid != 0)
            return 1;
    }
    return ShellOpenFile(path, owner, parameters, workingFolder, true);
}

} // namespace dt
