// What tells one state of a file from another without reading it, for the few things kept in
// memory from files other programs may write (settings, the software list, a source folder's
// names). A write replaces the file (new inode, new change time) or at least changes its
// modification time or size. File times move in coarse ticks, so a file changed shortly before it
// was read may change again within the same tick, size and all: its stamp is trusted only once it
// is older than that.
#pragma once

#include <QFile>
#include <QString>
#include <algorithm>
#include <ctime>
#include <sys/stat.h>

namespace dt {

struct FileStamp
{
    bool present = false;
    qint64 inode = 0, size = 0, modified = 0, changed = 0;
    bool operator==(const FileStamp &) const = default;

    static FileStamp Of(const QString &path)
    {
        struct stat st;
        if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0)
            return {};
        return {true, qint64(st.st_ino), qint64(st.st_size), qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
                qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec};
    }

    static qint64 Now()
    {
        timespec now;
        clock_gettime(CLOCK_REALTIME, &now);
        return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
    }

    // Whether what was read at `readAt` (taken before the read) under this stamp still holds for a
    // file that now has `current`.
    bool StillHolds(const FileStamp &current, qint64 readAt) const
    {
        constexpr qint64 kTickNs = 50'000'000;
        return present && current == *this && std::max(modified, changed) < readAt - kTickNs;
    }
};

} // namespace dt
