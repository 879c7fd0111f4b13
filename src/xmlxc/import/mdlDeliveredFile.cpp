// The delivered-file rules shared by the copies of every document and of the photos.
#include "xmlxc/import/mdlDeliveredFile.h"

#include "common/basFileIO.h"
#include "platform/fs/FileOps.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

namespace dt {

namespace {

bool IsBelow(const QString &folder, const QString &path)
{
    const QString root = QDir::cleanPath(folder);
    const QString p = QDir::cleanPath(path);
    return p.startsWith(root + u'/') && p.size() > root.size() + 1;
}

} // namespace

QString FindDeliveredFile(const QString &mediumFolder, const QString &srcFileName, bool *refused)
{
    if (refused)
        *refused = false;
    QString relative = srcFileName;
    while (relative.startsWith(u'\\') || relative.startsWith(u'/'))
        relative.remove(0, 1);
    if (!IsNameInsideFolder(relative, true) || srcFileName.contains(QStringLiteral("\\\\"))) {
        if (refused)
            *refused = true;
        return QString();
    }
    const QString root = NativeFileInfo(mediumFolder).canonicalFilePath();
    if (root.isEmpty())
        return QString();
    const QFileInfo found = NativeFileInfo(root + u'\\' + relative);
    if (!found.exists() || !found.isFile())
        return QString();
    // A symbolic link, or a level of one, may lead off the medium: what it points to must lie below it.
    const QString real = found.canonicalFilePath();
    if (!IsBelow(root, real)) {
        if (refused)
            *refused = true;
        return QString();
    }
    return real;
}

bool IsInsideProject(const QString &projectFolder, const QString &destination)
{
    return IsBelow(QDir::fromNativeSeparators(projectFolder), QString(destination).replace(u'\\', u'/'));
}

QString FreeDestinationName(const QString &destination)
{
    const QString path = QString(destination).replace(u'\\', u'/');
    if (!QFileInfo::exists(path))
        return path;
    const QFileInfo info(path);
    const QString folder = info.path();
    const QString base = info.completeBaseName();
    const QString suffix = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    for (int n = 1;; ++n) {
        const QString candidate = QStringLiteral("%1/%2-%3%4").arg(folder, base).arg(n).arg(suffix);
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
}

bool CopyIntoPlace(const QString &source, const QString &destination)
{
    const QString target = QString(destination).replace(u'\\', u'/');
    const QString folder = QFileInfo(target).path();
    if (!CreateFolderPath(folder) || QFileInfo::exists(target))
        return false;
    QString temporary;
    {
        QTemporaryFile reserve(folder + QStringLiteral("/.dtimport-XXXXXX.tmp"));
        reserve.setAutoRemove(false);
        if (!reserve.open())
            return false;
        temporary = reserve.fileName();
    }
    QFile::remove(temporary);
    if (!fs::CopyFileKeepingDate(source, temporary)) {
        QFile::remove(temporary);
        return false;
    }
    if (!fs::MoveFileNoReplace(temporary, target)) {
        QFile::remove(temporary);
        return false;
    }
    QFile::setPermissions(target, QFile::permissions(target) | QFile::WriteOwner | QFile::ReadOwner);
    return true;
}

} // namespace dt
