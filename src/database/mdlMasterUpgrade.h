// Keeping the master databases usable across program versions: the master upgrade adds the list
// tables an older KojiInfo.dat lacks, with their default entries, and the migration at start-up takes
// the masters and file templates of an older installation over while ours are still as shipped.
#pragma once

#include "common/CString.h"
#include "common/basFileIO.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace dt {

// The 75 list tables this version needs, in the order they are tested and created.
const QStringList &ExpectedMasterTables();

// Adds the missing list tables to the open master (reopened for writing only when one is missing,
// read-only again afterwards). Reports nothing; a table that cannot be made is left for a later open.
void UpgradeMasterDB();

namespace detail {
// Where the master whose tables were last found complete is noted, with its stamp.
QString MasterTablesNoteFile();
// Notes the master as found complete with these tables, as the upgrade does.
void NoteMasterTablesComplete(const QString &masterPath, const QStringList &tables);
} // namespace detail

// Appends one default entry at the end of a master list; faults end it silently.
void AddSeedName(const QString &table, const QString &name);

// Carries the older installation's masters and templates into this user's copies, when this user's
// masters are still as shipped. Runs once at start-up, before any database is open.
void MigrateMasterFiles();
// The folder of the older main program registered under HKEY_LOCAL_MACHINE (App Paths of DTMAIN2.EXE
// or DTMAIN1.EXE); empty when the registration is missing or names no existing file.
QString FindOlderInstallFolderV2();
QString FindOlderInstallFolderV1();
// True when the file exists, has exactly the shipped size, and was modified less than one day away
// from the shipped time (also when its time cannot be read).
bool IsShippedMasterFile(const QString &path, const QDateTime &shippedTime, qint64 shippedSize);
// Adds "\" for the folder itself and "\sub\", "\sub\deeper\", ... for every folder below it.
void CollectTemplateFolders(const FileSystemObject &fso, CString &folders, const QString &folder);
// The last `count` levels of the path, each preceded by a backslash; empty for 0 or too few levels.
QString GetPathTail(const QString &path, int count);

} // namespace dt
