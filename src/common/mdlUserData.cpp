// The user's copies of the shipped files. A copy is made beside its final name and renamed into
// place, so the main program and a component library asking at the same moment never see half a
// file; whichever comes first wins and the other copy is dropped.
#include "common/mdlUserData.h"

#include "common/basFileIO.h"
#include "common/mdlAppCommon.h"
#include "platform/fs/SaveFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSet>
#include <QStandardPaths>

namespace dt {

namespace {

QString relativeNative(const QString &relativePath)
{
    QString r = relativePath;
    r.replace(u'\\', u'/');
    while (r.startsWith(u'/'))
        r.remove(0, 1);
    return r;
}

// Copies the shipped file to `target` with its modification time and write permission for the user.
bool seedCopy(const QString &shipped, const QString &target)
{
    if (!QDir().mkpath(QFileInfo(target).absolutePath()))
        return false;
    return fs::SaveCopyOf(shipped, target, false) || QFileInfo::exists(target);
}

// What a stopped save or seed left in a folder of the user's files goes the first time this run
// asks for a file there.
void removeAbandonedSavesOnce(const QString &folder)
{
    static QSet<QString> cleaned;
    static QMutex guard;
    const QMutexLocker lock(&guard);
    if (!cleaned.contains(folder)) {
        cleaned.insert(folder);
        fs::RemoveAbandonedSaves(folder);
    }
}

} // namespace

QString GetUserDataFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    while (folder.size() > 1 && folder.endsWith(u'/'))
        folder.chop(1);
    return folder;
}

QString GetShippedFilePath(const QString &relativePath)
{
    QString r = relativePath;
    while (r.startsWith(u'\\') || r.startsWith(u'/'))
        r.remove(0, 1);
    return GetAppPath() + QLatin1Char('\\') + r;
}

QString GetUserDataFile(const QString &relativePath)
{
    const QString relative = relativeNative(relativePath);
    if (!IsNameInsideFolder(relative, true))
        return QString();
    const QString shipped = GetShippedFilePath(relativePath);
    const QString folder = GetUserDataFolder();
    if (folder.isEmpty())
        return shipped;
    const QString user = folder + QLatin1Char('/') + relative;
    removeAbandonedSavesOnce(QFileInfo(user).absolutePath());
    if (QFileInfo::exists(user))
        return user;
    const QString shippedNative = NativePath(shipped);
    if (!QFileInfo(shippedNative).isFile())
        return user;
    return seedCopy(shippedNative, user) ? user : shipped;
}

QString GetUserDataFileFor(const QString &path)
{
    const QString app = GetAppPath();
    if (path.isEmpty() || app.isEmpty())
        return path;
    const QString folder = QDir::cleanPath(NativePath(app));
    const QString file = QDir::cleanPath(NativePath(path));
    if (!file.startsWith(folder + QLatin1Char('/')))
        return path;
    return GetUserDataFile(file.mid(folder.size() + 1));
}

} // namespace dt
