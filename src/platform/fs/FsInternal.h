// Which way the file layer takes, shared by its parts and by its tests: on Linux the kernel's own
// calls where they copy, rename or list faster than Qt does; beside them, plain Qt, which every
// platform builds and which a Linux build takes throughout when configured with DT_PORTABLE_FS.
#pragma once

#include <QtGlobal>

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

} // namespace dt::fs::detail
