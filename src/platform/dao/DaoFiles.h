// Whole database files: a compacted copy and a consistent copy taken while others write. Both work
// on files by path, outside any workspace, so that a closed project can be compacted and an open
// one copied.
#pragma once

#include <QString>

namespace dt::dao {

// Compacts a database file into a new file (which must not exist): every table, index and row
// written afresh, free pages dropped. The source is read at one moment and left unchanged.
void CompactDatabase(const QString &source, const QString &destination);
// Copies a database file as it stands at one moment, also while other connections write it (only
// committed rows); the destination file is made or replaced.
void BackupDatabase(const QString &source, const QString &destination);

} // namespace dt::dao
