// Whole database files: a compacted copy, a consistent copy taken while others write, and a file put
// in place of a database. They work on files by path, outside any workspace, so that a closed
// project can be compacted and an open one copied.
#pragma once

#include <QString>

namespace dt::dao {

// Compacts a database file into a new file (which must not exist): every table, index and row
// written afresh, free pages dropped. The source is read at one moment and left unchanged.
void CompactDatabase(const QString &source, const QString &destination);
// Copies a database file as it stands at one moment, also while other connections write it (only
// committed rows); the destination file is made or replaced.
void BackupDatabase(const QString &source, const QString &destination);
// Puts a copy of a file (a template, an older master) in place of a database file, whole or not at
// all: the old file stays when the copy fails or is stopped, and what a stopped copy left beside it
// is a save's file (platform/fs/SaveFile.h). The old file's journal files go just before, as SQLite
// would otherwise replay them into the new one. With `keepDate` the copy takes the source's
// last-write time. False when the copy could not be put in place.
bool ReplaceDatabaseFile(const QString &nativeSource, const QString &nativeTarget, bool keepDate);

} // namespace dt::dao
