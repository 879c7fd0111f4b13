// One kept folder listing: read with readdir on Linux (no sorting, no file details), with
// QDirIterator elsewhere, and trusted by the folder's stamp.
#include "platform/fs/FolderListing.h"

#include "platform/fs/FileStamp.h"
#include "platform/fs/FsInternal.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QMutex>

#ifdef DT_FS_SYSTEM_PATH
#include <QFile>
#include <dirent.h>
#endif

namespace dt::fs {

namespace {

struct KeptListing
{
    QMutex lock;
    QString folder;
    FileStamp stamp;
    qint64 readAt = 0;
    QSet<QString> names;
};

KeptListing &kept()
{
    static KeptListing k;
    return k;
}

std::optional<QSet<QString>> listNames(const QString &nativeFolder)
{
    QSet<QString> names;
#ifdef DT_FS_SYSTEM_PATH
    if (detail::UseSystemPath()) {
        DIR *dir = ::opendir(QFile::encodeName(nativeFolder).constData());
        if (!dir)
            return std::nullopt;
        while (const dirent *entry = ::readdir(dir))
            names.insert(QFile::decodeName(entry->d_name));
        ::closedir(dir);
        return names;
    }
#endif
    const QFileInfo folder(nativeFolder);
    if (!folder.isDir() || !folder.isReadable())
        return std::nullopt; // an iterator would show it empty
    QDirIterator it(nativeFolder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        names.insert(it.fileName());
    }
    return names;
}

} // namespace

std::optional<QSet<QString>> SettledNames(const QString &nativeFolder)
{
    KeptListing &k = kept();
    QMutexLocker locker(&k.lock);
    const FileStamp now = FileStamp::Of(nativeFolder);
    if (k.folder == nativeFolder) {
        if (k.stamp.StillHolds(now, k.readAt))
            return k.names;
        k.folder.clear();
    }
    // A folder still changing leaves the listing of another one kept.
    const qint64 readAt = FileStamp::Now();
    if (!now.StillHolds(now, readAt))
        return std::nullopt;
    std::optional<QSet<QString>> names = listNames(nativeFolder);
    if (!names || !(FileStamp::Of(nativeFolder) == now))
        return std::nullopt; // not readable, or changed while it was read
    k.folder = nativeFolder;
    k.stamp = now;
    k.readAt = readAt;
    k.names = *names;
    return names;
}

} // namespace dt::fs
