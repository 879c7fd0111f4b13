// Kept folder listings: read with readdir on Linux (no sorting, no file details), with QDirIterator
// elsewhere. On Linux a listing of a local file system is kept under an inotify watch set on the
// folder it opened, and its names are read from the start once the watch stands: the watch's
// events, read at each look-up, drop it. Others are kept by the stamp the file system itself gives
// for the length of a walk, and where a folder's times may stay when a name goes (user-space file
// systems, SMB), each name such a listing answers is looked for on the disk first. A walk goes back
// and forth between any number of folders (a list's folder and its sub-folders, a source and a
// target), so every listing it reads is kept, the least used going first only past a bound on
// folders and names far beyond a walk's.
#include "platform/fs/FolderListing.h"

#include "platform/fs/FileStamp.h"
#include "platform/fs/FsInternal.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QHash>
#include <QMultiHash>
#include <QMutex>
#include <QStorageInfo>
#include <atomic>
#include <list>

#ifdef DT_FS_SYSTEM_PATH
#include <QFile>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>
#endif

namespace dt::fs {

namespace {

// Far beyond a walk's folders and names (10,000 files of a delivery, 20,000 photos), and within the
// watches a user may set (8,192 on old kernels).
constexpr qsizetype kKeptFolders = 4096;
constexpr qsizetype kKeptNames = 1'000'000;

struct Listing
{
    FileStamp stamp; // the folder's, as it was read
    QSet<QString> names;
    // made on the first look-up in any case
    std::optional<QHash<QString, QString>> byFold;
    int watch = -1; // the kernel's watch; none for a listing kept for the walk only
    // Kept on a file system whose folder times may stay when a name goes: each name it answers is
    // looked for first, and it gives no settled names.
    bool confirmHits = false;
    std::list<QString>::iterator use;
};

struct WatchUse
{
    int users = 0;       // kept listings and listings being read under it
    quint64 events = 0;  // changes it told of
};

struct KeptListings
{
    QMutex lock;
    QHash<QString, Listing> byFolder;
    std::list<QString> used; // the one used last at the back
    qsizetype names = 0;
    int walks = 0;
    std::atomic<int> watchFd{-2}; // not opened yet; opened once and kept
    QHash<int, WatchUse> watches;
    QMultiHash<int, QString> foldersOfWatch;
};

KeptListings &kept()
{
    static KeptListings k;
    return k;
}

std::atomic<quint64> g_listingsRead{0};
// Moved, under the lock, by every drop of kept listings for a question or a medium: a read begun
// before it may have seen the folder as it was before the user changed it.
std::atomic<quint64> g_forgets{0};
std::atomic<int> g_unwatchedKept{0};
std::atomic<bool> g_forceUnwatched{false};
std::function<void(const QString &)> g_openedSeam;

// ---- The kernel's watches ------------------------------------------------------------------------

#ifdef DT_FS_SYSTEM_PATH
// What the kind of file system an open folder lies on lets a kept listing trust.
struct FolderKind
{
    bool watchSeesEveryChange = false;
    bool timesMayStay = false;
};

FolderKind folderKind(int fd)
{
    struct statfs sf;
    if (::fstatfs(fd, &sf) != 0)
        return {false, true};
    switch (static_cast<unsigned long>(sf.f_type)) {
    // Local file systems, whose every change to a folder's names passes through this kernel and so
    // reaches a watch.
    case 0xEF53UL:     // ext2, ext3, ext4
    case 0x58465342UL: // xfs
    case 0x9123683EUL: // btrfs
    case 0x01021994UL: // tmpfs
    case 0x858458F6UL: // ramfs
    case 0x4D44UL:     // vfat, msdos
    case 0x2011BAB0UL: // exFAT
    case 0x5346544EUL: // ntfs3
    case 0x9660UL:     // ISO 9660
    case 0x15013346UL: // UDF
    case 0xF2F52010UL: // f2fs
    case 0x794C7630UL: // overlay
    case 0xCA451A4EUL: // bcachefs
    case 0x2FC12FC1UL: // zfs
        return {true, false};
    // A user-space file system's folder times are what its daemon makes of them (a FAT volume read
    // by one leaves them as they were when a name is removed); an SMB share's are those of the
    // server's own disk, as often a FAT or exFAT volume of a NAS or a Windows machine.
    case 0x65735546UL: // FUSE (fuseblk and virtiofs alike)
    case 0xFF534D42UL: // CIFS
    case 0xFE534D42UL: // SMB2 and 3
    case 0x517BUL:     // SMB
        return {false, true};
    // Others (NFS among them) keep a folder's times as POSIX asks: every name made or removed moves
    // them. Another machine's change reaches no watch here, but shows in the times the server gives.
    default:
        return {false, false};
    }
}

int watchFd(KeptListings &k)
{
    if (k.watchFd == -2)
        k.watchFd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    return k.watchFd;
}
#endif

void eraseListing(KeptListings &k, QHash<QString, Listing>::iterator it);

// Whether the watches have told anything not read yet; asked before the lock, so that look-ups in
// folders nothing changes do not queue behind each other's question to the kernel. A change whose
// news is not there yet was not done yet when asked.
bool watchNewsPending(const KeptListings &k)
{
#ifdef DT_FS_SYSTEM_PATH
    const int fd = k.watchFd.load(std::memory_order_acquire);
    if (fd < 0)
        return false;
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, 0) != 0; // an error reads as news: the events are read under the lock
#else
    Q_UNUSED(k);
    return false;
#endif
}

void releaseWatch(KeptListings &k, int watch)
{
    const auto use = k.watches.find(watch);
    if (use == k.watches.end() || --use->users > 0)
        return;
    k.watches.erase(use);
#ifdef DT_FS_SYSTEM_PATH
    ::inotify_rm_watch(k.watchFd, watch); // gone already where the folder went
#endif
}

void dropListingsOf(KeptListings &k, int watch)
{
    const QStringList folders = k.foldersOfWatch.values(watch);
    for (const QString &folder : folders)
        if (const auto it = k.byFolder.find(folder); it != k.byFolder.end() && it->watch == watch)
            eraseListing(k, it);
}

// Reads what the watches told since the last look-up and drops the listings they concern.
void readWatchEvents(KeptListings &k)
{
#ifdef DT_FS_SYSTEM_PATH
    if (k.watchFd < 0)
        return;
    alignas(inotify_event) char buffer[16 * 1024];
    for (;;) {
        const ssize_t n = ::read(k.watchFd, buffer, sizeof buffer);
        if (n <= 0)
            return; // nothing more (EAGAIN)
        for (const char *p = buffer; p < buffer + n;) {
            const auto *event = reinterpret_cast<const inotify_event *>(p);
            p += sizeof(inotify_event) + event->len;
            if (event->mask & IN_Q_OVERFLOW) {
                // Events were lost: no watched listing can be trusted.
                for (auto it = k.watches.begin(); it != k.watches.end(); ++it)
                    ++it->events;
                for (const int watch : k.watches.keys())
                    dropListingsOf(k, watch);
                continue;
            }
            if (const auto use = k.watches.find(event->wd); use != k.watches.end()) {
                ++use->events;
                dropListingsOf(k, event->wd);
            }
        }
    }
#else
    Q_UNUSED(k);
#endif
}

// ---- Listings -------------------------------------------------------------------------------------

void eraseListing(KeptListings &k, QHash<QString, Listing>::iterator it)
{
    k.names -= it->names.size();
    k.used.erase(it->use);
    if (it->watch >= 0) {
        k.foldersOfWatch.remove(it->watch, it.key());
        releaseWatch(k, it->watch);
    } else {
        g_unwatchedKept.fetch_sub(1, std::memory_order_relaxed);
    }
    k.byFolder.erase(it);
}

void dropAll(KeptListings &k, bool unwatchedOnly)
{
    QStringList folders;
    for (auto it = k.byFolder.cbegin(); it != k.byFolder.cend(); ++it)
        if (!unwatchedOnly || it->watch < 0)
            folders << it.key();
    for (const QString &folder : folders)
        eraseListing(k, k.byFolder.find(folder));
}

void keep(KeptListings &k, const QString &folder, Listing listing)
{
    if (const auto old = k.byFolder.find(folder); old != k.byFolder.end())
        eraseListing(k, old); // read by another thread meanwhile
    while (!k.used.empty() && (k.byFolder.size() >= kKeptFolders || k.names + listing.names.size() > kKeptNames))
        eraseListing(k, k.byFolder.find(k.used.front()));
    k.names += listing.names.size();
    listing.use = k.used.insert(k.used.end(), folder);
    if (listing.watch >= 0)
        k.foldersOfWatch.insert(listing.watch, folder);
    else
        g_unwatchedKept.fetch_add(1, std::memory_order_relaxed);
    k.byFolder.insert(folder, std::move(listing));
}

// The kept listing of a folder now stamped `now`, after the watches' news (`news`: whether any was
// pending before the lock); none when it no longer holds (and then it goes).
Listing *keptListing(KeptListings &k, const QString &folder, const FileStamp &now, bool news)
{
    if (news)
        readWatchEvents(k);
    const auto it = k.byFolder.find(folder);
    if (it == k.byFolder.end())
        return nullptr;
    // A watched listing holds until its watch tells of a change, an unwatched one until the walk
    // ends; either only while the path still leads to the folder as it was read.
    if (it->stamp != now) {
        eraseListing(k, it);
        return nullptr;
    }
    k.used.splice(k.used.end(), k.used, it->use);
    return &*it;
}

std::optional<QSet<QString>> portableNames(const QString &nativeFolder)
{
    const QFileInfo folder(nativeFolder);
    if (!folder.isDir() || !folder.isReadable())
        return std::nullopt; // an iterator would show it empty
    QSet<QString> names;
    QDirIterator it(nativeFolder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        names.insert(it.fileName());
    }
    return names;
}

#ifdef DT_FS_SYSTEM_PATH
QSet<QString> namesOf(DIR *dir)
{
    QSet<QString> names;
    while (const dirent *entry = ::readdir(dir)) {
        const char *name = entry->d_name;
        if (detail::IsDotEntry(name))
            continue;
        names.insert(QFile::decodeName(name));
    }
    return names;
}
#endif

// Whether Qt's stamps of a folder tell each change to its names, for the portable path, which has no
// stamp the file system answers itself: not on a network share or a user-space file system, whose
// attributes the system caches and whose times may stay when a name goes.
bool stampsTellChanges(const QString &folder)
{
    const QByteArray type = QStorageInfo(folder).fileSystemType().toLower();
    for (const char *remote : {"fuse", "nfs", "cifs", "smb", "9p", "ceph", "afs", "sshfs", "davfs"})
        if (type.startsWith(remote))
            return false;
    return true;
}

// Whether a name is still in a folder, as the file system itself tells now (a link counts as a
// name, whatever it leads to).
bool stillThere(const QString &folder, const QString &name)
{
    const QString path = folder + QLatin1Char('/') + name;
#ifdef DT_FS_SYSTEM_PATH
    if (detail::UseSystemPath()) {
        struct statx sx;
        return ::statx(AT_FDCWD, QFile::encodeName(path).constData(), AT_SYMLINK_NOFOLLOW | AT_STATX_FORCE_SYNC, STATX_TYPE, &sx) == 0;
    }
#endif
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// A folder's names read now, kept where that is sure to hold. `before` is the folder's stamp taken
// before; called with the lock held, which it lets go while it reads, so that a slow folder holds up
// no look-up in another.
std::optional<QSet<QString>> readListing(QMutexLocker<QMutex> &locker, const QString &folder, const FileStamp &before)
{
    KeptListings &k = kept();
    const qint64 readAt = FileStamp::Now();
    const quint64 forgetsBefore = g_forgets.load();
    g_listingsRead.fetch_add(1, std::memory_order_relaxed);
#ifdef DT_FS_SYSTEM_PATH
    if (detail::UseSystemPath()) {
        locker.unlock();
        const QByteArray encoded = QFile::encodeName(folder);
        const int fd = ::open(encoded.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) {
            locker.relock();
            return std::nullopt;
        }
        if (g_openedSeam)
            g_openedSeam(folder);
        struct stat opened;
        const FolderKind kind = folderKind(fd);
        const bool watchable = !g_forceUnwatched.load(std::memory_order_relaxed) && ::fstat(fd, &opened) == 0 &&
                               kind.watchSeesEveryChange;
        // The watch is set on the very folder opened, and its names are read from the start once it
        // stands: a change after it is told, one before it shows in the names.
        int watch = -1;
        quint64 eventsBefore = 0;
        if (watchable) {
            locker.relock();
            readWatchEvents(k);
            if (watchFd(k) >= 0) {
                const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
                watch = ::inotify_add_watch(k.watchFd, self.constData(),
                                            IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF |
                                                IN_MOVE_SELF | IN_ONLYDIR);
                if (watch >= 0) {
                    WatchUse &use = k.watches[watch];
                    ++use.users;
                    eventsBefore = use.events;
                }
            }
            locker.unlock();
        }
        // A folder read from where it was opened may show only the names it held then (btrfs since
        // Linux 6.5 stops at the last entry present at the open); a rewind shows what it holds now.
        ::lseek(fd, 0, SEEK_SET);
        DIR *dir = ::fdopendir(fd);
        std::optional<QSet<QString>> names;
        if (dir) {
            names = namesOf(dir);
            ::closedir(dir);
        } else {
            ::close(fd);
        }
        const FileStamp after = FileStamp::Synced(folder);
        struct stat now;
        const bool sameFolder = watch >= 0 && ::stat(encoded.constData(), &now) == 0 && now.st_dev == opened.st_dev &&
                                now.st_ino == opened.st_ino;
        locker.relock();
        if (watch >= 0) {
            readWatchEvents(k);
            const auto use = k.watches.constFind(watch);
            const bool untold = use != k.watches.cend() && use->events == eventsBefore;
            if (names && sameFolder && after.present && untold && g_forgets.load() == forgetsBefore)
                keep(k, folder, {after, *names, std::nullopt, watch, false, {}});
            else
                releaseWatch(k, watch);
            return names;
        }
        if (names && k.walks > 0 && before.SettledAt(readAt) && after == before && g_forgets.load() == forgetsBefore)
            keep(k, folder, {before, *names, std::nullopt, -1, kind.timesMayStay, {}});
        return names;
    }
#endif
    locker.unlock();
    std::optional<QSet<QString>> names = portableNames(folder);
    const FileStamp after = FileStamp::Synced(folder);
    const bool keepable = names && k.walks > 0 && before.SettledAt(readAt) && after == before && stampsTellChanges(folder);
    locker.relock();
    if (keepable && g_forgets.load() == forgetsBefore)
        keep(k, folder, {before, *names, std::nullopt, -1, false, {}});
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

// The name a kept listing answers for `name` in any case.
std::optional<QString> foundIn(Listing &listing, const QString &name)
{
    if (!listing.byFold)
        listing.byFold = foldedNames(listing.names);
    const auto found = listing.byFold->constFind(name.toCaseFolded());
    return found == listing.byFold->cend() ? std::nullopt : std::optional(*found);
}

} // namespace

namespace detail {

quint64 FolderListingsRead() { return g_listingsRead.load(std::memory_order_relaxed); }

void FolderWritten(const QString &nativeFolder)
{
    if (g_unwatchedKept.load(std::memory_order_relaxed) == 0)
        return; // a watch tells of the rest
    KeptListings &k = kept();
    QMutexLocker locker(&k.lock);
    for (const QString &folder : {nativeFolder, QDir::cleanPath(nativeFolder)})
        if (const auto it = k.byFolder.find(folder); it != k.byFolder.end() && it->watch < 0)
            eraseListing(k, it);
}

void ForceUnwatched(bool on)
{
    g_forceUnwatched.store(on, std::memory_order_relaxed);
    ForgetKeptListings();
}

void SetListingOpenedSeam(std::function<void(const QString &nativeFolder)> seam) { g_openedSeam = std::move(seam); }

} // namespace detail

ListingWalk::ListingWalk()
{
    QMutexLocker locker(&kept().lock);
    ++kept().walks;
}

ListingWalk::~ListingWalk()
{
    KeptListings &k = kept();
    QMutexLocker locker(&k.lock);
    if (--k.walks == 0)
        dropAll(k, true);
}

void ForgetKeptListings()
{
    KeptListings &k = kept();
    QMutexLocker locker(&k.lock);
    g_forgets.fetch_add(1);
    readWatchEvents(k);
    dropAll(k, false);
}

void ForgetUnwatchedListings()
{
    KeptListings &k = kept();
    QMutexLocker locker(&k.lock);
    g_forgets.fetch_add(1);
    if (g_unwatchedKept.load(std::memory_order_relaxed) > 0)
        dropAll(k, true);
}

quint64 ListingsForgotten() { return g_forgets.load(); }

std::optional<QSet<QString>> SettledNames(const QString &nativeFolder)
{
    // The stamp is taken before the lock: threads copying into other folders do not queue behind
    // each other's look at the disk.
    const FileStamp now = FileStamp::Synced(nativeFolder);
    if (!now.present)
        return std::nullopt;
    KeptListings &k = kept();
    const bool news = watchNewsPending(k);
    QMutexLocker locker(&k.lock);
    if (const Listing *listing = keptListing(k, nativeFolder, now, news))
        return listing->confirmHits ? std::nullopt : std::optional(listing->names);
    // A folder still changing is best looked at name by name rather than listed again for each.
    if (!now.SettledAt(FileStamp::Now()))
        return std::nullopt;
    std::optional<QSet<QString>> names = readListing(locker, nativeFolder, now);
    // Only a listing that is kept answers for the names that are not there: one that could not be
    // kept may be stale by the time the caller looks, and so may one whose folder's times may stay.
    const auto it = k.byFolder.constFind(nativeFolder);
    return it != k.byFolder.cend() && !it->confirmHits ? names : std::nullopt;
}

std::optional<QSet<QString>> FolderNames(const QString &nativeFolder)
{
    g_listingsRead.fetch_add(1, std::memory_order_relaxed);
#ifdef DT_FS_SYSTEM_PATH
    if (detail::UseSystemPath()) {
        DIR *dir = ::opendir(QFile::encodeName(nativeFolder).constData());
        if (!dir)
            return std::nullopt;
        QSet<QString> names = namesOf(dir);
        ::closedir(dir);
        return names;
    }
#endif
    return portableNames(nativeFolder);
}

std::optional<QString> NameInAnyCase(const QString &nativeFolder, const QString &name)
{
    const FileStamp now = FileStamp::Synced(nativeFolder);
    if (!now.present)
        return std::nullopt;
    KeptListings &k = kept();
    const bool news = watchNewsPending(k);
    QMutexLocker locker(&k.lock);
    if (Listing *listing = keptListing(k, nativeFolder, now, news)) {
        const std::optional<QString> found = foundIn(*listing, name);
        if (!found || !listing->confirmHits)
            return found;
        // Looked for outside the lock: the daemon or the server may be slow to answer.
        locker.unlock();
        if (stillThere(nativeFolder, *found))
            return found;
        locker.relock();
        // The folder's times did not tell of the name's removal: the listing goes, and the folder is
        // read anew.
        if (const auto it = k.byFolder.find(nativeFolder); it != k.byFolder.end() && it->confirmHits)
            eraseListing(k, it);
    }
    const std::optional<QSet<QString>> names = readListing(locker, nativeFolder, now);
    if (!names)
        return std::nullopt;
    if (const auto it = k.byFolder.find(nativeFolder); it != k.byFolder.end())
        return foundIn(*it, name);
    std::optional<QString> first;
    for (const QString &n : *names)
        if (n.compare(name, Qt::CaseInsensitive) == 0 && (!first || n < *first))
            first = n;
    return first;
}

} // namespace dt::fs
