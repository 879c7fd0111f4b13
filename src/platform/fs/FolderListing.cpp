// Kept folder listings: read with readdir on Linux (no sorting, no file details), with QDirIterator
// elsewhere. On Linux a listing of a local file system is kept under an inotify watch set on the
// folder it reads before it reads it: the watch's events, read at each look-up, drop it. Others are
// kept by their stamp for the length of a walk. A walk goes back and forth between any number of
// folders (a list's folder and its sub-folders, a source and a target), so every listing it reads
// is kept, the least used going first only past a bound on folders and names far beyond a walk's.
#include "platform/fs/FolderListing.h"

#include "platform/fs/FileStamp.h"
#include "platform/fs/FsInternal.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QHash>
#include <QMultiHash>
#include <QMutex>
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
std::atomic<int> g_unwatchedKept{0};
std::atomic<bool> g_forceUnwatched{false};

// ---- The kernel's watches ------------------------------------------------------------------------

#ifdef DT_FS_SYSTEM_PATH
// Local file systems, whose every change to a folder's names passes through this kernel and so
// reaches a watch. Network shares and user-space file systems (NFS, SMB, sshfs, ntfs-3g) are not
// among them: another machine or the daemon may change them unseen.
bool watchSeesEveryChange(int fd)
{
    struct statfs sf;
    if (::fstatfs(fd, &sf) != 0)
        return false;
    switch (static_cast<unsigned long>(sf.f_type)) {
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
        return true;
    default:
        return false;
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

// A folder's names read now, kept where that is sure to hold. `before` is the folder's stamp taken
// before; called with the lock held, which it lets go while it reads, so that a slow folder holds up
// no look-up in another.
std::optional<QSet<QString>> readListing(QMutexLocker<QMutex> &locker, const QString &folder, const FileStamp &before)
{
    KeptListings &k = kept();
    const qint64 readAt = FileStamp::Now();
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
        struct stat opened;
        const bool watchable = !g_forceUnwatched.load(std::memory_order_relaxed) && ::fstat(fd, &opened) == 0 &&
                               watchSeesEveryChange(fd);
        // The watch is set on the very folder opened, before its names are read: a change after it
        // is told, one before it shows in the names.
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
        DIR *dir = ::fdopendir(fd);
        std::optional<QSet<QString>> names;
        if (dir) {
            names = namesOf(dir);
            ::closedir(dir);
        } else {
            ::close(fd);
        }
        const FileStamp after = FileStamp::Of(folder);
        struct stat now;
        const bool sameFolder = watch >= 0 && ::stat(encoded.constData(), &now) == 0 && now.st_dev == opened.st_dev &&
                                now.st_ino == opened.st_ino;
        locker.relock();
        if (watch >= 0) {
            readWatchEvents(k);
            const auto use = k.watches.constFind(watch);
            const bool untold = use != k.watches.cend() && use->events == eventsBefore;
            if (names && sameFolder && after.present && untold)
                keep(k, folder, {after, *names, std::nullopt, watch, {}});
            else
                releaseWatch(k, watch);
            return names;
        }
        if (names && k.walks > 0 && before.SettledAt(readAt) && after == before)
            keep(k, folder, {before, *names, std::nullopt, -1, {}});
        return names;
    }
#endif
    locker.unlock();
    std::optional<QSet<QString>> names = portableNames(folder);
    const FileStamp after = FileStamp::Of(folder);
    locker.relock();
    if (names && k.walks > 0 && before.SettledAt(readAt) && after == before)
        keep(k, folder, {before, *names, std::nullopt, -1, {}});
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
    readWatchEvents(k);
    dropAll(k, false);
}

std::optional<QSet<QString>> SettledNames(const QString &nativeFolder)
{
    // The stamp is taken before the lock: threads copying into other folders do not queue behind
    // each other's look at the disk.
    const FileStamp now = FileStamp::Of(nativeFolder);
    if (!now.present)
        return std::nullopt;
    KeptListings &k = kept();
    const bool news = watchNewsPending(k);
    QMutexLocker locker(&k.lock);
    if (const Listing *listing = keptListing(k, nativeFolder, now, news))
        return listing->names;
    // A folder still changing is best looked at name by name rather than listed again for each.
    if (!now.SettledAt(FileStamp::Now()))
        return std::nullopt;
    std::optional<QSet<QString>> names = readListing(locker, nativeFolder, now);
    // Only a listing that is kept answers for the names that are not there: one that could not be
    // kept may be stale by the time the caller looks.
    return k.byFolder.contains(nativeFolder) ? names : std::nullopt;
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
    const FileStamp now = FileStamp::Of(nativeFolder);
    if (!now.present)
        return std::nullopt;
    KeptListings &k = kept();
    const bool news = watchNewsPending(k);
    QMutexLocker locker(&k.lock);
    Listing *listing = keptListing(k, nativeFolder, now, news);
    if (!listing) {
        const std::optional<QSet<QString>> names = readListing(locker, nativeFolder, now);
        if (!names)
            return std::nullopt;
        const auto it = k.byFolder.find(nativeFolder);
        if (it == k.byFolder.end()) {
            std::optional<QString> first;
            for (const QString &n : *names)
                if (n.compare(name, Qt::CaseInsensitive) == 0 && (!first || n < *first))
                    first = n;
            return first;
        }
        listing = &*it;
    }
    if (!listing->byFold)
        listing->byFold = foldedNames(listing->names);
    const auto found = listing->byFold->constFind(name.toCaseFolded());
    return found == listing->byFold->cend() ? std::nullopt : std::optional(*found);
}

} // namespace dt::fs
