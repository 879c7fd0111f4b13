// File stamps: on Linux one stat with the inode and nanosecond times; elsewhere what QFileInfo
// tells (no inode, times in milliseconds), which the tick below still covers.
#include "platform/fs/FileStamp.h"

#include "platform/fs/FsInternal.h"

#include <QDateTime>
#include <QFileInfo>
#include <algorithm>
#include <chrono>
#include <functional>

#ifdef DT_FS_SYSTEM_PATH
#include <QFile>
#include <sys/stat.h>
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

FileStamp actualStamp(const QString &path)
{
#ifdef DT_FS_SYSTEM_PATH
    if (detail::UseSystemPath()) {
        struct stat st;
        if (::stat(QFile::encodeName(path).constData(), &st) != 0)
            return {};
        return {true, qint64(st.st_dev), qint64(st.st_ino), qint64(st.st_size),
                qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
                qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec};
    }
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

FileStamp FileStamp::Of(const QString &path)
{
    if (path.isEmpty())
        return {};
    FileStamp stamp = actualStamp(path);
    if (g_stampSeam && stamp.present)
        g_stampSeam(path, stamp);
    return stamp;
}

qint64 FileStamp::Now()
{
    if (g_clockSeam)
        return g_clockSeam();
    // The system clock is the one file times are written in.
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

bool FileStamp::SettledAt(qint64 readAt) const
{
    // A change after readAt falls in a later tick than the file's times, and so shows in them.
    return present && modified > 0 && changed > 0 && std::max(modified, changed) < readAt - kCoarsestTickNs;
}

bool FileStamp::StillHolds(const FileStamp &current, qint64 readAt) const
{
    return current == *this && SettledAt(readAt);
}

} // namespace dt::fs
