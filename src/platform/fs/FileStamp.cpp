// File stamps: on Linux one stat with the inode and nanosecond times (a statx that the file system
// answers itself, for a synced stamp); elsewhere what QFileInfo tells (no inode, times in
// milliseconds), which the tick below still covers.
#include "platform/fs/FileStamp.h"

#include "platform/fs/FsInternal.h"

#include <QDateTime>
#include <QFileInfo>
#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>

#ifdef DT_FS_SYSTEM_PATH
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#endif

namespace dt::fs {

namespace {

constexpr qint64 kNsPerMs = 1'000'000;

FileStamp portableStamp(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    // A time the file system does not keep reads as invalid, which stays zero here.
    const QDateTime modified = info.lastModified(), changed = info.metadataChangeTime();
    return {true, 0, 0, info.size(), modified.isValid() ? modified.toMSecsSinceEpoch() * kNsPerMs : 0,
            changed.isValid() ? changed.toMSecsSinceEpoch() * kNsPerMs : 0};
}

#ifdef DT_FS_SYSTEM_PATH
constexpr qint64 kNsPerS = 1'000'000'000;

// One statx that the file system answers itself: NFS, SMB and FUSE then ask the server or the
// daemon, where a stat answers from the kernel's cache of their attributes; a local file system
// answers both alike.
std::optional<FileStamp> syncedStamp(const QString &path)
{
    struct statx sx;
    if (::statx(AT_FDCWD, QFile::encodeName(path).constData(), AT_STATX_FORCE_SYNC,
                STATX_TYPE | STATX_INO | STATX_SIZE | STATX_MTIME | STATX_CTIME, &sx) != 0)
        return errno == ENOSYS ? std::nullopt : std::optional(FileStamp{});
    // The device as stat gives it, so that the two compare.
    return FileStamp{true, qint64(makedev(sx.stx_dev_major, sx.stx_dev_minor)), qint64(sx.stx_ino), qint64(sx.stx_size),
                     qint64(sx.stx_mtime.tv_sec) * kNsPerS + sx.stx_mtime.tv_nsec,
                     qint64(sx.stx_ctime.tv_sec) * kNsPerS + sx.stx_ctime.tv_nsec};
}
#endif

FileStamp actualStamp(const QString &path, bool synced)
{
#ifdef DT_FS_SYSTEM_PATH
    if (detail::UseSystemPath()) {
        if (synced)
            if (const std::optional<FileStamp> stamp = syncedStamp(path))
                return *stamp;
        struct stat st;
        if (::stat(QFile::encodeName(path).constData(), &st) != 0)
            return {};
        return {true, qint64(st.st_dev), qint64(st.st_ino), qint64(st.st_size),
                qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
                qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec};
    }
#else
    Q_UNUSED(synced);
#endif
    return portableStamp(path);
}

std::function<void(const QString &, FileStamp &)> g_stampSeam;
std::function<qint64()> g_clockSeam;

} // namespace

namespace detail {

void SetStampSeam(std::function<void(const QString &, FileStamp &)> seam) { g_stampSeam = std::move(seam); }
void SetClockSeam(std::function<qint64()> clock) { g_clockSeam = std::move(clock); }

} // namespace detail

namespace {

FileStamp stampOf(const QString &path, bool synced)
{
    if (path.isEmpty())
        return {};
    FileStamp stamp = actualStamp(path, synced);
    if (g_stampSeam && stamp.present)
        g_stampSeam(path, stamp);
    return stamp;
}

} // namespace

FileStamp FileStamp::Of(const QString &path) { return stampOf(path, false); }
FileStamp FileStamp::Synced(const QString &path) { return stampOf(path, true); }

qint64 FileStamp::Now()
{
    if (g_clockSeam)
        return g_clockSeam();
    // The system clock is the one file times are written in.
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

bool FileStamp::SettledAt(qint64 readAt) const
{
    // A change after readAt falls in a later tick than the file's times, and so shows in them where
    // the file system moves them at all.
    return present && modified > 0 && changed > 0 && std::max(modified, changed) < readAt - kCoarsestTickNs;
}

bool FileStamp::StillHolds(const FileStamp &current, qint64 readAt) const
{
    return current == *this && SettledAt(readAt);
}

} // namespace dt::fs
