// What tells one state of a file from another without reading it, for the few things kept in
// memory from files other programs may write (settings, the software list, a source folder's
// names). A write replaces the file (new inode, new change time) or at least changes its
// modification time or size, on the file systems that keep those times as they should. File times
// move in ticks as coarse as two seconds (FAT), so a file changed shortly before it was read may
// change again within the same tick, size and all: its stamp is trusted only once it is older than
// that, and never where the file system keeps no times (a FAT volume's root folder shows none). Not
// every file system moves a folder's times on every change to its names (a FAT volume read by a
// user-space driver leaves them when a name is removed), and the kernel may answer a stamp from
// what it cached of a network share or a user-space file system: `Synced` asks the file system
// itself. The device tells two media mounted in turn at one path apart where it can; a medium
// changed in the same drive may still show the same device, inode and times, which is why kept
// folder listings trust no stamp across a change of media (FolderListing.h).
#pragma once

#include <QString>
#include <QtGlobal>

namespace dt::fs {

struct FileStamp
{
    bool present = false;
    qint64 device = 0, inode = 0, size = 0, modified = 0, changed = 0; // times in nanoseconds since 1970
    bool operator==(const FileStamp &) const = default;

    // The coarsest tick of the file times of any file system the program meets (FAT's two seconds).
    static constexpr qint64 kCoarsestTickNs = 2'000'000'000;

    // The stamp of a file or folder; not present when nothing is there.
    static FileStamp Of(const QString &path);
    // The same, asked of the file system past the kernel's cache of its attributes (a network
    // share's server, a user-space file system's daemon), as a listing read now would see it; on a
    // local disk the same look as Of. Where Qt alone is built, the same as Of.
    static FileStamp Synced(const QString &path);
    // The wall clock in the unit of the stamps' times.
    static qint64 Now();

    // Whether this stamp's times are old enough at `readAt` that a later change to the file shows in
    // them where the file system moves them at all: both known and older than the coarsest tick.
    bool SettledAt(qint64 readAt) const;
    // Whether what was read at `readAt` (taken before the read) under this stamp still holds for a
    // file that now has `current`.
    bool StillHolds(const FileStamp &current, qint64 readAt) const;
};

} // namespace dt::fs
