// The information library's database layer: its one workspace, the project database that the
// information component opens by path, the two candidate masters and the two code masters the forms
// read, and the paths of the code masters the pickers open themselves. While a project is open the
// layer holds its option and applied-standards records. Everything of the library that reads or
// writes a database goes through here; the main program's own connection is never shared.
#pragma once

#include "common/mdlCodeMasterPaths.h"
#include "database/mdlDTDB.h"

#include <QString>
#include <QVariant>
#include <cstdint>
#include <functional>

namespace dt {

// ---- What the layer tells the user --------------------------------------------------------------

// The layer reports through what its component hands down (the component's owner window speaks);
// without a reporter, faults go to the common error box and warnings to the message seam under the
// application's title.
struct InfoDBReporter
{
    std::function<void(const RuntimeError &fault)> runtimeFault;
    std::function<void(const QString &text)> warning;
};
void SetInfoDBReporter(const InfoDBReporter &reporter);

// ---- Workspace and project ----------------------------------------------------------------------

// Closes everything, then makes the workspace (one more try from the install folder as current
// folder when the first fails).
void CreateInfoWorkspace();
// Closes the masters, the project database and the workspace without committing or writing a
// record; the project's folder is forgotten and the depth is 0.
void CloseInfoDatabases();

// Splits the full path into folder and file name for OpenInfoProjectIn.
bool OpenInfoProject(const QString &fullPath);
// Closes a project left open, then opens the first existing file of: the given name, "index.dt",
// "design.dt" in the folder; reads the option and applied-standards records. False when no file
// exists (nothing remembered) or it does not open (the folder and path stay remembered).
bool OpenInfoProjectIn(const QString &folder, const QString &fileName);
// Opens the remembered path; a failure is shown in the common error box (nothing when the file is
// simply gone) and gives false.
bool OpenInfoProjectFile();
// Rolls back transaction levels that nobody committed (and says so when they held changes), writes
// the option and applied-standards records back where they differ, and closes the project.
void CloseInfoProject();

dao::WorkspacePtr GetInfoWorkspace();
dao::DatabasePtr GetInfoProjectDB();
// The remembered full path (stored form); empty while no folder is remembered.
QString GetInfoProjectPath();
QString GetInfoProjectFolder();
// The project database file (or its folder) could not be written when it was opened.
bool IsInfoProjectReadOnly();

// Nested transaction levels of the library's workspace, counted by depth; commit and rollback do
// nothing and give false at depth 0. A failure is shown in the common error box and gives false.
bool BeginInfoProjectTrans();
bool CommitInfoProjectTrans();
bool RollbackInfoProjectTrans();
std::int32_t GetInfoTransDepth();

// ---- Masters ------------------------------------------------------------------------------------

// Stored-form paths: the candidate masters are this user's copies (seeded from the install folder's
// Data), the code masters lie in the install folder, which is never written (Address.dat and
// Order3.dat: common/mdlCodeMasterPaths).
QString GetKojiMasterPath();
QString GetDesignMasterPath();
QString GetCorinsCodePath();
QString GetTecrisCodePath();
QString GetNNCodePath();
QString GetOldOrderMasterPath();
QString GetCurrentOrderMasterPath();
QString GetNNOrderMasterPath();
QString GetCurrentNNOrderMasterPath();

// The four masters the layer keeps open. Open: a missing file leaves the master as it was; a
// writable open that fails is retried read-only (and then counts as read-only). Close: nothing when
// closed. Get: the open connection, opened read-only first when closed; none when it cannot be.
void OpenKojiMasterDB(bool readOnly);
void CloseKojiMasterDB();
dao::DatabasePtr GetKojiMasterDB();
void OpenDesignMasterDB(bool readOnly);
void CloseDesignMasterDB();
dao::DatabasePtr GetDesignMasterDB();
void OpenCorinsCodeDB(bool readOnly);
void CloseCorinsCodeDB();
dao::DatabasePtr GetCorinsCodeDB();
void OpenTecrisCodeDB(bool readOnly);
void CloseTecrisCodeDB();
dao::DatabasePtr GetTecrisCodeDB();

enum class InfoMaster { Koji, Design, CorinsCode, TecrisCode };
// The master's connection as it stands (none when closed; never opens) and its read-only flag.
dao::DatabasePtr InfoMasterConnection(InfoMaster master);
bool IsInfoMasterReadOnly(InfoMaster master);
// `work` with the master reopened for writing (a form's save adding the names typed into its candidate
// lists), then the master reopened read-only. Faults of the reopening pass silently.
void WithWritableInfoMaster(InfoMaster master, const std::function<void()> &work);

// ---- Records of the open project ----------------------------------------------------------------

// These three raise 60001 "データベースが初期化されていません。" when no project database is open.
StandardTypes GetInfoStandardTypes();
OptionRecord GetInfoOptionRecord();
// The name of the applied standard shown in the forms' header: by IndexC, else IndexD, else Photo.
QString GetRuleName();
// The name for a record, without needing an open project.
QString RuleNameOf(const StandardTypes &record);

// The stored option record (all zero without a project or row), and its rewrite from the record in
// memory when they differ.
OptionRecord ReadInfoOptionRecord();
void WriteInfoOptionRecord();

// Options\AutoConvert (default 1) is on and, with a project open, its option record does not switch
// conversion off. Any failure counts as off.
bool IsInfoAutoConvert();

// The copies of the applied-standards record that this library writes for older program versions.
void DowngradeInfoStandardTypes4(StandardTypes &record);
void DowngradeInfoStandardTypes2(StandardTypes &record);

// ---- Field values and counting ------------------------------------------------------------------

QString InfoDBText(const QVariant &value);
std::int32_t InfoDBLong(const QVariant &value);
// Rows of the table that meet the condition; every value the condition compares with is a "?"
// bound from `values`, never spliced into the text. 0 when the count cannot be made.
std::int32_t CountInfoRecords(const dao::DatabasePtr &db, const QString &table, const QString &condition,
                              const QVariantList &values = {});

} // namespace dt
