// Which way the file layer takes, shared by its parts and by its tests: on Linux the kernel's own
// calls where they copy, rename or list faster than Qt does; beside them, plain Qt, which every
// platform builds and which a Linux build takes throughout when configured with DT_PORTABLE_FS.
#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>

class QFile;

namespace dt::fs {
struct FileStamp;
}

#if defined(Q_OS_LINUX) && !defined(DT_PORTABLE_FS)
#define DT_FS_SYSTEM_PATH 1
#endif

namespace dt::fs::detail {

// Whether this build holds the system calls at all.
bool SystemPathBuilt();
// Whether the system calls are taken now: always where they are built, unless a test asks for the
// portable path, so that one build runs its tests over both.
bool UseSystemPath();
void ForcePortable(bool on);

// An open file's bytes written out of QFile's buffer and flushed to the disk by the system.
bool SyncOpenFile(QFile &file);
// For tests: called as a batch of copies begins its flush to the disk, on the flushing thread, so that
// a test sees what a run shows while it waits for the disk.
void SetBatchFlushSeam(std::function<void()> seam);

#if defined(DT_FS_SYSTEM_PATH)
// Whether readdir's entry name is "." or "..", which no listing shows.
inline bool IsDotEntry(const char *name) { return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0')); }

// Copies `length` bytes between two open files inside the kernel; false when the source ends early.
bool KernelCopy(int in, int out, qint64 length);
#endif

// How many folder listings the kept listings and the look-ups in any case have read, for the tests
// that bound the listings of a walk.
quint64 FolderListingsRead();

// A folder the file layer itself wrote into (a file made, replaced, renamed or removed there): its
// kept listing goes, where the kernel might not tell.
void FolderWritten(const QString &nativeFolder);
// For tests: the kept listings trust no watch of the kernel's, as on a network share, where other
// machines' changes reach no watch.
void ForceUnwatched(bool on);
// For tests: what a file system with coarse or missing times shows, and the clock beside it. The
// stamp seam is handed every stamp read (never one of nothing there) to change as it likes.
void SetStampSeam(std::function<void(const QString &path, FileStamp &stamp)> seam);
void SetClockSeam(std::function<qint64()> clock);
// For tests: called with a folder's path once it is opened to be listed, before its watch is set,
// where another program may change it.
void SetListingOpenedSeam(std::function<void(const QString &nativeFolder)> seam);

// A fresh name of the kind a save's temporary file takes (for tests that leave one behind).
QString NewSaveName();

} // namespace dt::fs::detail
