// The delivered-file rules shared by the copies of every document and of the photos.
#include "xmlxc/import/mdlDeliveredFile.h"

#include "common/basFileIO.h"
#include "platform/fs/FileOps.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace dt {

namespace {

bool IsBelow(const QString &folder, const QString &path)
{
    const QString root = QDir::cleanPath(folder);
    const QString p = QDir::cleanPath(path);
    return p.startsWith(root + u'/') && p.size() > root.size() + 1;
}

} // namespace

QString MediumFolders::RealPath(const QString &folder)
{
    auto known = real_.constFind(folder);
    if (known == real_.cend())
        known = real_.insert(folder, NativeFileInfo(folder).canonicalFilePath());
    return *known;
}

QString FindDeliveredFile(const QString &mediumFolder, const QString &srcFileName, bool *refused, MediumFolders *folders)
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
    const QString root = folders ? folders->RealPath(mediumFolder) : NativeFileInfo(mediumFolder).canonicalFilePath();
    if (root.isEmpty())
        return QString();
    const QFileInfo found = NativeFileInfo(root + u'\\' + relative);
    if (!found.exists() || !found.isFile())
        return QString();
    // A symbolic link, or a level of one, may lead off the medium: what it points to must lie below it.
    const QString real = folders && !found.isSymLink() ? folders->RealPath(found.absolutePath()) + u'/' + found.fileName()
                                                       : found.canonicalFilePath();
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

bool CopyIntoPlace(const QString &source, const QString &destination, fs::CopyBatch &batch)
{
    const QString target = QString(destination).replace(u'\\', u'/');
    const QString folder = QFileInfo(target).path();
    if (!fs::ExistsAsWritten(folder, true) && !CreateFolderPath(folder))
        return false;
    if (!batch.Copy(source, target))
        return false;
    // A file from a write-protected medium comes read-only; the project's copy is the user's to change.
    const QFile::Permissions permissions = QFile::permissions(target);
    if (!(permissions & QFile::WriteOwner))
        QFile::setPermissions(target, permissions | QFile::WriteOwner | QFile::ReadOwner);
    return true;
}

} // namespace dt
