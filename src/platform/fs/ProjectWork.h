// The work folder a project folder holds for the programs that change it, and the lock in it: every
// program at work on the project's files holds the lock shared, and whoever must see the files
// standing still (the settling of stopped changes, a backup) takes it alone. Beside them the database
// engine keeps side files next to a project's database while it is open.
#pragma once

namespace dt {

inline constexpr char kProjectWorkFolder[] = "~dtwork";
inline constexpr char kProjectWorkLock[] = "lock";

// What the database engine appends to a database's name for its log, its shared index and its
// rollback journal ("index.dt-wal").
inline constexpr const char *kDatabaseSideSuffixes[] = {"-wal", "-shm", "-journal"};

} // namespace dt
