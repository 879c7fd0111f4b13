// The project database layer: the program's one workspace, the open project (index.dt) and its
// folders, table access by table code, the counted nested transactions and the settings records
// kept in tSYSOPTION. Everything that reads or writes the open project goes through here.
#pragma once

#include "common/Guideline.h"
#include "platform/dao/Dao.h"
#include "platform/ui/Feedback.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace dt {

// ---- Services of neighbouring modules, registered by them at start-up ---------------------------

// The master-list module and the outside services register what they provide;
// until one registers, its step is skipped (no master database or its upgrade, no update window).
struct DatabaseHooks
{
    std::function<void(bool readOnly)> openMasterDB;  // OpenMasterDB, also runs the master upgrade
    std::function<void()> closeMasterDB;              // CloseMasterDB
    std::function<void()> closeSoftInfoDB;            // releases SoftInfo.dat
    // Put in place of UpgradeProjectDB when set (tests); opening runs UpgradeProjectDB itself otherwise.
    std::function<bool(const dao::DatabasePtr &, const dao::WorkspacePtr &, ui::Feedback &)> upgradeProjectDB;
    std::function<QObject *()> createInetUpdate;      // makes frmInet hidden and returns inetUpdate
    // Called when the outermost transaction level has ended, with whether every level of it was
    // committed (the master module puts a master opened for an append inside a level back to
    // read-only and settles what it keeps of the lists).
    std::function<void(bool allCommitted)> transactionsEnded;
};
void SetDatabaseHooks(const DatabaseHooks &hooks);

// ---- Engine and project lifecycle ---------------------------------------------------------------

// Starts the layer's workspace (and the master database through its hook). What the layer has to
// tell the user later (a project file missing, a change that could not be saved) goes to
// `feedback`, which must outlive the layer's use.
void InitDatabaseEngine(ui::Feedback &feedback);
void ShutdownDatabase();
// That feedback (the program's log before the layer was started): code that finishes the open
// project's work after the command that began it has returned tells the user there.
ui::Feedback &DatabaseFeedback();
dao::WorkspacePtr GetWorkspace();
dao::DatabasePtr GetProjectDB();
QString GetProjectFolder();
QString GetProjectShortFolder();
bool IsProjectReadOnly();

bool OpenProjectDB(const QString &folder);
// A project that is written at once (a new one) opened as OpenProjectDB opens it, and its database
// must take a change as well; a failure is handed back in `fault` rather than told, and leaves no
// project open.
bool OpenProjectDB(const QString &folder, std::optional<RuntimeError> &fault);
// Whether the project of a folder serves as it will be used, tried beside the open project in a
// workspace of its own: its database opened for writing, its project record read and a change
// committed that leaves every row as it is. The fault when it does not; nothing is told.
std::optional<RuntimeError> TryProjectDB(const QString &folder);
// Settles what programs stopped half-way left in a project folder (native path), as the project's
// open does: the temporary files of saves go, and so do the photo import's work folders, after a
// replacement of the photos they hold half done is undone (a complete one is finished: the old
// photos go to the trash). Folders and files of programs still at work are left alone.
void RemoveAbandonedProjectWork(const QString &nativeFolder);
void CloseProjectDB();
bool CreateProjectDB(const QString &folder);
// The design-work data file design.dt of the project folder, made from the install folder's template
// design.tpl when the folder has none; an existing file is kept as it stands. False, with the fault
// told in the common error box, when the file cannot be made.
bool CreateDesignWorkFile(const QString &folder);
// A design-work project (its applied standards name a design-work standard and no construction one)
// keeps its design-work record in design.dt beside index.dt: made here when missing and given the
// project's applied standards, which the information editor and the label designer read from the
// file they open. Opening a project and choosing its standards call it; nothing happens for another
// project or a read-only one. False, with the fault told in the common error box, when the file cannot
// be made or its standards cannot be written.
bool EnsureDesignWorkFile();
// The data file the information editor edits for the open project: design.dt of a design-work project,
// else index.dt; empty without a project folder.
QString GetInfoDataFile();

// Project folder + "\index.dt" / "\photo.dt"; empty without a project folder or when it is gone.
QString GetProjectDBPath();
QString GetPhotoDBPath();

// Project folder + "\" + the category folder; empty without a project folder.
QString GetDrawingSFolder();
QString GetSpecFolder();
QString GetMeetFolder();
QString GetMeetOrgFolder();
QString GetPlanFolder();
QString GetPlanOrgFolder();
QString GetDrawingFFolder();
QString GetPhotoFolder();
QString GetPhotoPicFolder();
QString GetPhotoDraFolder();
QString GetPhotoFigFolder();
QString GetOthrsFolder();
QString GetOthrsOrgFolder();
QString GetFacilityFolder();
QString GetFacilityOrgFolder();
QString GetBuildPlanFolder();
QString GetBuildPlanOrgFolder();
QString GetBuildScheduleFolder();
QString GetBuildScheduleOrgFolder();
QString GetBuildMeetFolder();
QString GetBuildMeetOrgFolder();
QString GetBuildMaterialFolder();
QString GetBuildMaterialOrgFolder();
QString GetBuildProcessFolder();
QString GetBuildProcessOrgFolder();
QString GetBuildInspectFolder();
QString GetBuildInspectOrgFolder();
QString GetBuildSalvageFolder();
QString GetBuildSalvageOrgFolder();
QString GetBuildMaintFolder();
QString GetBuildMaintOrgFolder();
QString GetBuildOthrsFolder();
QString GetBuildOthrsOrgFolder();
QString GetBuildDrawfFolder();
QString GetBuildDrawfOrgFolder();

// Hooks around a batch of writes of the main window; both do nothing and return false.
bool BeginDBWrite();
bool EndDBWrite();

// The update window's transfer control, made hidden on first use; none when it cannot be made.
QObject *GetInetUpdate();

// The exchange library's start of its own shared workspace, and the release of the shared state.
void CreateDaoWorkspace(ui::Feedback &feedback);
void ResetDatabaseGlobals();

// ---- Table access by table code -----------------------------------------------------------------

// The table a code names ("" for none); codes 101 to 114 name tables of photo.dt.
QString GetTableNameByCode(int code);
bool IsPhotoTableCode(int code);
// The statement OpenTableByCode runs; empty when the code names no project table.
QString BuildSelectByCode(int code, const QString &fields, const QString &where, const QString &order);
QString BuildDeleteByCode(int code, const QString &fields, const QString &where);

// None for codes that name no project table. Engine faults (also: no project open) are raised.
// The engine's see-changes flag, which every caller passed as 0, has no counterpart here.
dao::RecordsetPtr OpenTableByCode(int code, const QString &fields, const QString &where, const QString &order);
// The same with values for the "?" marks of `where`: conditions on text typed by users, read from
// files or delivered data are written this way, never by splicing the text into the condition.
dao::RecordsetPtr OpenTableByCode(int code, const QString &fields, const QString &where, const QString &order,
                                  const QVariantList &whereValues);
void DeleteByCode(int code, const QString &fields, const QString &where);
void DeleteByCode(int code, const QString &fields, const QString &where, const QVariantList &whereValues);

// Rows of a table (not a code) in any database; 0 also when the count cannot be made.
std::int32_t CountRecords(const dao::DatabasePtr &db, const QString &table, const QString &where,
                          const QString &order, const QVariantList &whereValues = {});
// The largest value of the field plus 1 (1 for an empty table); rows of open levels count.
std::int32_t GetNextID(const dao::DatabasePtr &db, const QString &table, const QString &field);
QString StripBrackets(const QString &text);
QString DBText(const QVariant &value);
std::int32_t DBLong(const QVariant &value);

bool BeginProjectTrans();
bool CommitProjectTrans();
bool RollbackProjectTrans();
std::int32_t GetTransDepth();
// Rolls back every level still open in the workspace (nobody committed them, so nothing of them is
// kept); true when they held changes, which their owner then never saw saved.
bool RollbackWorkspaceLevels(const dao::WorkspacePtr &workspace);

// Table-definition operations; each ignores its own faults (an existing field keeps its kind and
// gets the properties set again).
dao::TableDefPtr GetTableDef(const dao::DatabasePtr &db, const QString &table);
void AddLongField(const dao::TableDefPtr &table, const QString &name, const QString &defaultValue);
void AddAutoNumberField(const dao::TableDefPtr &table, const QString &name, const QString &defaultValue);
void AddDateField(const dao::TableDefPtr &table, const QString &name, const QString &defaultValue);
void AddBooleanField(const dao::TableDefPtr &table, const QString &name, const QString &defaultValue);
void AddLongBinaryField(const dao::TableDefPtr &table, const QString &name);
void AddTextField(const dao::TableDefPtr &table, const QString &name, int size, bool allowZeroLength);
void AddMemoField(const dao::TableDefPtr &table, const QString &name, bool allowZeroLength);
void AddFieldIndex(const dao::TableDefPtr &table, const QString &field);
void AddPrimaryKeyIndex(const dao::TableDefPtr &table, const QString &field);

// ---- Settings records in tSYSOPTION -------------------------------------------------------------

// The applied-standards record is StandardTypes (common/Guideline.h). The option record and the
// work record: two words, 8 bytes.
using OptionRecord = std::array<std::int32_t, 2>;
QByteArray RecordBytes(const StandardTypes &record);
QByteArray RecordBytes(const OptionRecord &record);

// The copies older program versions read (DataType 4, and from that DataType 2). A library that writes
// the record with rules of its own hands its pair to WriteStandardTypes.
void DowngradeStandardTypes4(StandardTypes &record);
void DowngradeStandardTypes2(StandardTypes &record);
using StandardTypesDowngrade = void (*)(StandardTypes &record);

StandardTypes ReadStandardTypes(const dao::DatabasePtr &db);
// Rewrites the rows of DataType 9, 4 and 2 when the record differs from ReadStandardTypes; true when it wrote.
bool WriteStandardTypes(const dao::DatabasePtr &db, const StandardTypes &record,
                        StandardTypesDowngrade to4 = DowngradeStandardTypes4,
                        StandardTypesDowngrade to2 = DowngradeStandardTypes2);
StandardTypes ReadProjectStandardTypes(const QString &folder, ui::Feedback &feedback);
void NormalizeStandardTypes();

// These six raise error 60001 when no project is open.
StandardTypes GetStandardTypes();
void SetStandardTypes(const StandardTypes &record);
OptionRecord GetOptionRecord();
void SetOptionRecord(const OptionRecord &record);
OptionRecord GetWorkRecord();
void SetWorkRecord(const OptionRecord &record);

std::int32_t GetIndexRule();
// The open project's guidelines (its applied-standards record); every code 0 while no project is open.
Guideline ProjectGuideline();
std::int32_t GetPhotoRule();
std::int32_t GetDrawingSRule();
std::int32_t GetDrawingFRule();
// The drawing standard that goes with an index standard, for the ordering (standard::DrawingS) or the
// completion drawings (standard::DrawingF): 1 → 2, 2 → 3, 6 → 5, 7 → 6, 10 → 7, 11 → 8, building
// works (14) none and 9; 5 for any other index.
std::int32_t DefaultDrawingRule(std::int32_t indexRule, int word);
bool IsAgricultureIndexRule();

void ReadOptionRecord();
void WriteOptionRecord();
// The option record (DataType 1) of any database: all zero when the row is missing or unreadable; the
// rewrite happens only when the stored record differs, in one level of the database's workspace (a
// read-only or locked database keeps its row).
OptionRecord ReadOptionRecord(const dao::DatabasePtr &db);
void WriteOptionRecord(const dao::DatabasePtr &db, const OptionRecord &record);
OptionRecord ReadWorkRecord();
void WriteWorkRecord();
bool IsAutoConvert();

} // namespace dt
