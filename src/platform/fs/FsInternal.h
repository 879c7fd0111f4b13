// Which way the file layer takes, shared by its parts and by its tests: on Linux the kernel's own
// calls where they copy, rename or list faster than Qt does; beside them, plain Qt, which every
// platform builds and which a Linux build takes throughout when configured with DT_PORTABLE_FS.
#pragma once

#include <QString>
#include <QtGlobal>

class QFile;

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

#if defined(DT_FS_SYSTEM_PATH)
// Copies `length` bytes between two open files inside the kernel; false when the source ends early.
bool KernelCopy(int in, int out, qint64 length);
#endif

// How many folder listings the kept listings and the look-ups in any case have read, for the tests
// that bound the listings of a walk.
quint64 FolderListingsRead();

// A fresh name of the kind a save's temporary file takes (for tests that leave one behind).
QString NewSaveName();

} // namespace dt::fs::detail
