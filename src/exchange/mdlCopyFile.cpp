// The copy is a whole save of the target (platform/fs/SaveFile.h): it writes beside the target under a
// save's name and renames over it, so a failed, short or stopped copy never leaves part of a file.
#include "exchange/mdlCopyFile.h"

#include "common/basFileIO.h"
#include "platform/fs/SaveFile.h"

#include <QFileInfo>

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

    // Made whole beside the target and put in its place, or under a free name only.
    return fs::SaveCopyOf(from, to, !failIfExists);
}

QString GetDrawingKindText(std::int32_t drawingStandard, bool completion)
{
    const bool earlier = drawingStandard >= 1 && drawingStandard <= 3;
    if (completion)
        return earlier ? QStringLiteral("完成図面") : QStringLiteral("完成図");
    return earlier ? QStringLiteral("発注図面") : QStringLiteral("発注図");
}

} // namespace dt
