// What tells one state of a file from another without reading it, for the few things kept in
// memory from files other programs may write (settings, the software list, a source folder's
// names). A write replaces the file (new inode, new change time) or at least changes its
// modification time or size. File times move in coarse ticks, so a file changed shortly before it
// was read may change again within the same tick, size and all: its stamp is trusted only once it
// is older than that.
#pragma once

#include <QString>
#include <QtGlobal>

namespace dt::fs {

struct FileStamp
{
    bool present = false;
    qint64 inode = 0, size = 0, modified = 0, changed = 0; // times in nanoseconds since 1970
    bool operator==(const FileStamp &) const = default;

    // The stamp of a file or folder; not present when nothing is there.
    static FileStamp Of(const QString &path);
    // The wall clock in the unit of the stamps' times.
    static qint64 Now();

    // Whether what was read at `readAt` (taken before the read) under this stamp still holds for a
    // file that now has `current`.
    bool StillHolds(const FileStamp &current, qint64 readAt) const;
};

} // namespace dt::fs
