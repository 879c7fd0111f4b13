// The work folder a project folder holds for the programs that change it, and the lock in it: every
// program at work on the project's files holds the lock shared, and whoever must see the files
// standing still (the settling of stopped changes, a backup) takes it alone.
#pragma once

namespace dt {

inline constexpr char kProjectWorkFolder[] = "~dtwork";
inline constexpr char kProjectWorkLock[] = "lock";

} // namespace dt
