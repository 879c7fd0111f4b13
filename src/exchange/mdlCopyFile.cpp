// The copy writes "~tm" + a free number beside the target, then replaces the target by a rename;
// a failed or short copy removes its temporary file.
#include "exchange/mdlCopyFile.h"

#include "common/basFileIO.h"
#include "platform/fs/FileOps.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

namespace dt {

bool CopyFileWithShell(const QString &source, const QString &target, bool failIfExists)
{
    const QString from = NativePath(source);
    if (!QFileInfo(from).isFile())
        return false;
    // The target's folder is looked up as the file system spells it, its name taken as written: no
    // case-blind search through a folder that fills with thousands of copies.
    const QString to = DiskPath(target);
    if (failIfExists && QFileInfo::exists(to))
        return false;
    const QFileInfo targetInfo(to);
    if (targetInfo.isDir())
        return false;

    // A free name in the target's folder, so that the rename stays on one file system.
    QString temporary;
    {
        QTemporaryFile probe(targetInfo.absolutePath() + QStringLiteral("/~tmXXXXXX"));
        probe.setAutoRemove(false);
        if (!probe.open())
            return false;
        temporary = probe.fileName();
        probe.close();
        QFile::remove(temporary);
    }
    if (!fs::CopyFileKeepingDate(from, temporary))
        return false;
    if (QFileInfo::exists(to) && !QFile::remove(to)) {
        QFile::remove(temporary);
        return false;
    }
    if (!fs::MoveFileNoReplace(temporary, to)) {
        QFile::remove(temporary);
        return false;
    }
    return true;
}

QString GetDrawingKindText(std::int32_t drawingStandard, bool completion)
{
    const bool earlier = drawingStandard >= 1 && drawingStandard <= 3;
    if (completion)
        return earlier ? QStringLiteral("完成図面") : QStringLiteral("完成図");
    return earlier ? QStringLiteral("発注図面") : QStringLiteral("発注図");
}

} // namespace dt
