// The delivered-file rules shared by the copies of every document and of the photos.
#include "xmlxc/import/mdlDeliveredFile.h"

#include "common/basFileIO.h"
#include "platform/fs/FileOps.h"
#include "platform/fs/MadeRecord.h"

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
    std::unique_lock<std::mutex> lock(mutex_);
    if (const auto known = real_.constFind(folder); known != real_.cend())
        return *known;
    lock.unlock(); // two threads may ask the system for the same folder: both get one answer
    const QString real = NativeFileInfo(folder).canonicalFilePath();
    lock.lock();
    real_.insert(folder, real);
    return real;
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
    // Asked first whether the name is a link, the system is looked at once for a plain file: that
    // answer tells everything else about a file that is no link.
    QFileInfo found(QString(root + u'/' + relative).replace(u'\\', u'/'));
    if (!found.isSymLink() && !found.isFile())
        found = NativeFileInfo(root + u'\\' + relative);
    if (!found.isFile())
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

QString DestinationNames::Claim(const QString &destination)
{
    const QString path = QString(destination).replace(u'\\', u'/');
    const QFileInfo info(path);
    const QString suffix = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    QString name = path;
    for (int n = 1; claimed_.contains(name) || QFileInfo::exists(name); ++n)
        // All parts in one step: a "%1" of a folder's name must stay as it is.
        name = QStringLiteral("%1/%2-%3%4").arg(info.path(), info.completeBaseName(), QString::number(n), suffix);
    claimed_.insert(name);
    return name;
}

bool CopyIntoPlace(const QString &source, const QString &destination, fs::CopyBatch &batch)
{
    const QString target = QString(destination).replace(u'\\', u'/');
    // Thousands of files land in a few folders: a folder is made when the first copy into it finds
    // it missing, not looked for before every copy.
    if (batch.Copy(source, target))
        return true;
    // Copies running side by side may find the same folder missing at once: whichever makes it, every
    // one of them tries again once the folder stands.
    const QString folder = QFileInfo(target).path();
    const bool made = batch.record() ? batch.record()->MakeFolder(folder) : CreateFolderPath(folder);
    return made && batch.Copy(source, target);
}

} // namespace dt
