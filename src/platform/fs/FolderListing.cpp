// Kept folder listings: read with readdir on Linux (no sorting, no file details), with QDirIterator
// elsewhere, and trusted by the folder's stamp. A walk goes back and forth between a few folders (a
// list's folder and its sub-folders, a source and a target), so the listings of the folders used
// last are kept, each with its names folded for case once a name is looked up in any case.
#include "platform/fs/FolderListing.h"

#include "platform/fs/FileStamp.h"
#include "platform/fs/FsInternal.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <algorithm>
#include <atomic>
#include <vector>

#ifdef DT_FS_SYSTEM_PATH
#include <QFile>
#include <dirent.h>
#endif

namespace dt::fs {

namespace {

constexpr std::size_t kKeptFolders = 8;

struct Listing
{
    QString folder;
    FileStamp stamp;
    qint64 readAt = 0;
    QSet<QString> names;
    // made on the first look-up in any case
    std::optional<QHash<QString, QString>> byFold;
};

struct KeptListings
{
    QMutex lock;
    std::vector<Listing> recent; // the one used last at the back
};

KeptListings &kept()
{
    static KeptListings k;
    return k;
}

std::atomic<quint64> g_listingsRead{0};

std::optional<QSet<QString>> listNames(const QString &nativeFolder)
{
    g_listingsRead.fetch_add(1, std::memory_order_relaxed);
    QSet<QString> names;
#ifdef DT_FS_SYSTEM_PATH
    if (detail::UseSystemPath()) {
        DIR *dir = ::opendir(QFile::encodeName(nativeFolder).constData());
        if (!dir)
            return std::nullopt;
        while (const dirent *entry = ::readdir(dir)) {
            const char *name = entry->d_name;
            if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0')))
                continue;
            names.insert(QFile::decodeName(name));
        }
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

// Each name folded for case, with the name a look-up in any case answers for it: of the names that
// fold alike, the first in code-unit order, as a listing sorted by name gives it first.
QHash<QString, QString> foldedNames(const QSet<QString> &names)
{
    QHash<QString, QString> byFold;
    byFold.reserve(names.size());
    for (const QString &name : names) {
        const QString key = name.toCaseFolded();
        if (const auto it = byFold.find(key); it == byFold.end())
            byFold.insert(key, name);
        else if (name < *it)
            *it = name;
    }
    return byFold;
}

// The kept listing of a native folder, read now when the one kept no longer holds; none for a
// folder still changing, not readable, or changed while it was read. Called with the lock held,
// which it lets go while it reads, so that a slow folder holds up no look-up in another.
Listing *settledListing(QMutexLocker<QMutex> &locker, const QString &nativeFolder)
{
    std::vector<Listing> &recent = kept().recent;
    const auto keptFor = [&] {
        return std::find_if(recent.begin(), recent.end(), [&](const Listing &l) { return l.folder == nativeFolder; });
    };
    const FileStamp now = FileStamp::Of(nativeFolder);
    if (auto it = keptFor(); it != recent.end()) {
        if (it->stamp.StillHolds(now, it->readAt)) {
            std::rotate(it, it + 1, recent.end());
            return &recent.back();
        }
        recent.erase(it);
    }
    // A folder still changing leaves the listings of the others kept.
    const qint64 readAt = FileStamp::Now();
    if (!now.StillHolds(now, readAt))
        return nullptr;
    locker.unlock();
    std::optional<QSet<QString>> names = listNames(nativeFolder);
    const bool whole = names && FileStamp::Of(nativeFolder) == now;
    locker.relock();
    if (!whole)
        return nullptr;
    if (auto it = keptFor(); it != recent.end())
        recent.erase(it); // kept by another thread meanwhile
    if (recent.size() >= kKeptFolders)
        recent.erase(recent.begin());
    recent.push_back({nativeFolder, now, readAt, std::move(*names), std::nullopt});
    return &recent.back();
}

} // namespace

namespace detail {

quint64 FolderListingsRead() { return g_listingsRead.load(std::memory_order_relaxed); }

} // namespace detail

std::optional<QSet<QString>> SettledNames(const QString &nativeFolder)
{
    QMutexLocker locker(&kept().lock);
    if (const Listing *listing = settledListing(locker, nativeFolder))
        return listing->names;
    return std::nullopt;
}

std::optional<QSet<QString>> FolderNames(const QString &nativeFolder)
{
    return listNames(nativeFolder);
}

std::optional<QString> NameInAnyCase(const QString &nativeFolder, const QString &name)
{
    {
        QMutexLocker locker(&kept().lock);
        if (Listing *listing = settledListing(locker, nativeFolder)) {
            if (!listing->byFold)
                listing->byFold = foldedNames(listing->names);
            const auto found = listing->byFold->constFind(name.toCaseFolded());
            return found == listing->byFold->cend() ? std::nullopt : std::optional(*found);
        }
    }
    const std::optional<QSet<QString>> names = listNames(nativeFolder);
    if (!names)
        return std::nullopt;
    std::optional<QString> first;
    for (const QString &n : *names)
        if (n.compare(name, Qt::CaseInsensitive) == 0 && (!first || n < *first))
            first = n;
    return first;
}

} // namespace dt::fs
