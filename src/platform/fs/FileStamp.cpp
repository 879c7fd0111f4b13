// File stamps: on Linux one stat with the inode and nanosecond times; elsewhere what QFileInfo
// tells (no inode, times in milliseconds), which the tick below still covers.
#include "platform/fs/FileStamp.h"

#include "platform/fs/FsInternal.h"

#include <QDateTime>
#include <QFileInfo>
#include <algorithm>
#include <chrono>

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
    return {true, 0, info.size(), info.lastModified().toMSecsSinceEpoch() * kNsPerMs,
            info.metadataChangeTime().toMSecsSinceEpoch() * kNsPerMs};
}

} // namespace

FileStamp FileStamp::Of(const QString &path)
{
    if (path.isEmpty())
        return {};
#ifdef DT_FS_SYSTEM_PATH
    if (detail::UseSystemPath()) {
        struct stat st;
        if (::stat(QFile::encodeName(path).constData(), &st) != 0)
            return {};
        return {true, qint64(st.st_ino), qint64(st.st_size), qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
                qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec};
    }
#endif
    return portableStamp(path);
}

qint64 FileStamp::Now()
{
    // The system clock is the one file times are written in.
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

bool FileStamp::StillHolds(const FileStamp &current, qint64 readAt) const
{
    constexpr qint64 kTickNs = 50'000'000;
    return present && current == *this && std::max(modified, changed) < readAt - kTickNs;
}

} // namespace dt::fs
