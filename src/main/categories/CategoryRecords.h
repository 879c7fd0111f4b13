// The record lifecycle every category repeats: one transaction level per change, ids kept 1..N
// without gaps after a delete, the two-phase renumbering with flags1 and an offset, the reserve lines
// of a multi-line field, counts, files copied into a category folder, the questions asked before a
// change, and files sent to the trash once the change is committed.
#pragma once

#include "categories/CategoryData.h"
#include "common/RuntimeError.h"
#include "platform/ui/Feedback.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace dt {

namespace dao {
class Recordset;
}
class FileJournal;

// A table whose rows refer to a record by its id (reserve lines, original files, coordinates).
struct LinkedTable
{
    int code = 0;          // table code, or 0 with `table` set
    QString table;         // table name when it has no code
    QString keyField;      // the column holding the record's id
};

struct RecordTableDef
{
    int code = 0;
    QString idField;       // zumenid, meetid, id ...
    QString serialField;   // written with the new id as text when not empty
    bool vnoFollowsId = true;
    std::vector<LinkedTable> children;
};

QString LinkedTableName(const LinkedTable &t);

// One nested level of the project workspace: committed by Commit(), rolled back otherwise. A
// commit that fails raises; the user has already been told why, and the change is rolled back.
class ProjectTransaction
{
public:
    ProjectTransaction();
    ~ProjectTransaction();
    void Commit();
    ProjectTransaction(const ProjectTransaction &) = delete;
    ProjectTransaction &operator=(const ProjectTransaction &) = delete;

private:
    std::int32_t level_ = 0; // its depth while it is open; 0 once ended
};

// Tables made by the project upgrade may be missing from a project it has not reached yet; the
// rows that would refer to a record cannot exist there either.
bool ProjectTableExists(const QString &table);

// COUNT(*) AS [filecount] on the table code with the condition; 0 when it cannot be read.
std::int32_t CountByCode(int code, const QString &where = {}, const QVariantList &values = {});
// The next record id: the largest id + 1, 1 for an empty table. Raises when the table cannot be read.
std::int32_t NextRecordId(int code, const QString &idField);
// (count \ 10000) × 10000 + 10000: above every id in use.
std::int32_t RenumberOffset(std::int32_t count);

// Closes the gaps left by deleted records: the rows with an id at or above `fromId`, in id order,
// get fromId, fromId + 1, ...; their children follow. Returns old → new of the rows that moved.
// Runs inside the caller's transaction level and raises on a fault.
std::map<int, int> CloseIdGap(const RecordTableDef &def, std::int32_t fromId);
// Moves the child rows of `table` whose key has an entry in the map to the mapped id.
void MoveLinkedRows(const LinkedTable &table, const std::map<int, int> &oldToNew);
// Runs the statement once for a whole map of moved ids: it reads the map as the table
// [moves]([oldId], [newId]). While a MovesTable holds the same map, that table is read; otherwise
// the map is bound as one value (before `params`) and read for this statement alone. Raises on a
// fault.
void ExecuteWithMoves(const QString &sql, const std::map<int, int> &moves, QVariantList params = {});

// A map of moved ids that several statements of one change read, filled once into the table
// [moves] of the connection's temporary database (keyed on the old id) and dropped when this ends;
// a level rolled back meanwhile takes it along. Only one map is held at a time: a MovesTable made
// while another lives holds nothing, and statements of its map read it as a bound value. The map
// must outlive this. A table that cannot be made (no room for the connection's temporary files)
// holds nothing either.
class MovesTable
{
public:
    explicit MovesTable(const std::map<int, int> &moves);
    ~MovesTable();
    MovesTable(const MovesTable &) = delete;
    MovesTable &operator=(const MovesTable &) = delete;

private:
    bool made_ = false;
};

// The renumbering table of the sort-order commit: index = current id, value = new id; entries equal
// to their index become 0 ("keeps its id"). Returns false when nothing moves.
bool NormalizeNewIds(std::vector<std::int32_t> &newIds);
std::map<int, int> NewIdMap(const std::vector<std::int32_t> &newIds);
// The two phases for the moves of NewIdMap: every moved row parks at id + offset with flags1 = 1,
// then takes its new id (and vno, serial number) with flags1 = 0, leftover marks cleared; the
// children take the new ids on their key in one statement (MoveLinkedRows).
void RenumberTwoPhase(const RecordTableDef &def, const std::map<int, int> &map, std::int32_t offset);

// ---- What the user confirmed -----------------------------------------------------------------------
// A question is answered while other programs may change the project: a change checks, first thing
// inside its transaction level, that the records are still the ones the user saw.

// Raises, with the message that another program changed the data, when a record of the table is
// gone or a field no longer holds what the user saw; of two records of one id the last counts.
void CheckConfirmedRecords(int code, const QString &idField, const std::vector<ConfirmedRecord> &records);
// The same for the files of one record as the question listed them: the stored names of every file
// row of the record, in their display order.
void CheckConfirmedFiles(int code, const QString &recordField, std::int32_t recordId, const QStringList &fileNames);
// The stored names of every file row of one record in display order, as CheckConfirmedFiles takes
// them. Raises when the table cannot be read.
QStringList RecordFileNames(int code, const QString &recordField, std::int32_t recordId);
// What those checks raise (the user is told what happened and what to do).
RuntimeError ChangedElsewhere();
// The records a list showed, each with the texts it showed in those of `fields` that were columns.
std::vector<ConfirmedRecord> ConfirmedFromShown(const ShownRows &shown, const QStringList &fields);
// CheckConfirmedRecords for the records a list showed, by those of `fields` that were its columns
// (rows without their texts by their ids alone); a long list is checked without a copy of its texts.
void CheckShownRecords(int code, const QString &idField, const ShownRows &shown, const QStringList &fields);
// The check a change runs first inside its level; none runs nothing.
using ConfirmStep = std::function<void()>;
// The check that one record of the table is still the one seen.
ConfirmStep ConfirmRecordStep(int code, const QString &idField, ConfirmedRecord seen);

// ---- Whole changes, one transaction level each ----------------------------------------------------
// A fault is reported in the common error box through the feedback given and answered with nothing.

// Deletes the records with their child rows (where the child's table exists) and closes the gap from
// the smallest id; `alsoInside` runs after that with old → new of the records that moved.
using MovedRecordsStep = std::function<void(const std::map<int, int> &moved)>;
std::optional<std::map<int, int>> DeleteRecords(ui::Feedback &feedback, const RecordTableDef &def, const std::vector<std::int32_t> &ids,
                                                const MovedRecordsStep &alsoInside = {}, const ConfirmStep &confirm = {});

// The sort-order commit (renumbering table as for NormalizeNewIds): the moved records pass through
// id + offset to their new ids with their child rows, then `alsoInside` runs. Nothing as well when
// the table is empty or no record moves.
struct RenumberedRecords
{
    std::map<int, int> oldToNew;
    std::int32_t offset = 0;
    std::int32_t count = 0; // the records of the table
};
using RenumberStep = std::function<void(const std::map<int, int> &oldToNew, std::int32_t offset)>;
std::optional<RenumberedRecords> RenumberRecords(ui::Feedback &feedback, const RecordTableDef &def, std::vector<std::int32_t> newIds,
                                                 const RenumberStep &alsoInside = {}, const ConfirmStep &confirm = {});

// The largest display number (vno) among the files of one record; 0 when it has none. Raises when
// the table cannot be read.
std::int32_t LastRecordFileNumber(int code, const QString &recordField, std::int32_t recordId);
// Gives the files of one record the display numbers 1..k in their present order (vno, then id) and
// returns file id → number. Runs inside the caller's transaction level and raises on a fault.
std::map<int, int> RenumberRecordFiles(int code, const QString &idField, const QString &recordField, std::int32_t recordId);

// The reserve lines of a record joined with CR LF, in stored order.
QString ReadReserveLines(int code, const QString &idField, std::int32_t id);
// Replaces the reserve lines of a record by the converted, non-empty lines of `text` (vno 1..n);
// `text` becomes the kept lines joined by CR LF. Raises on a fault.
void WriteReserveLines(int code, const QString &idField, std::int32_t id, QString &text, int type, int bytes);

// Takes the project for this program's writes at once, before the open level reads anything: what
// the change reads next (the next id, the free names) no other program can change before it ends,
// and a second program waits for its turn instead of failing at its first write. Raises when the
// project stays held by another program past the engine's wait.
void HoldProjectForWrites(int code);

// A whole copy of a source file in a category folder under a temporary name that no other program
// can hold, on the disk with the source's last-write time, going with the change unless placed.
struct FolderCopy
{
    QString temporary;  // native path
    QString sourceName; // the source file's own name
};
// Copies a source file into a category folder (made when missing); nothing when the source is
// missing or no whole copy arrived.
std::optional<FolderCopy> CopyToTemporary(const QString &folder, const QString &source, FileJournal &journal);
// Gives a temporary copy its name in the folder: the source's name as MakeNameInsideFolder gives it,
// else name-1 ..., one that neither a file there nor a row of `table` naming it in `field` holds.
// The rename itself refuses a name another program took first, which is left to that program, and
// the next free one is tried. The stored path (folder + "\\" + name), the new name on the disk;
// empty when no free name could be taken. Raises when the table cannot be read.
QString PlaceCopy(const QString &folder, const FolderCopy &copy, FileJournal &journal, const QString &table,
                  const QString &field = QStringLiteral("FileName"));
// Both in one step, with the journal of the change noting the copy as kept by a row of `table`
// naming it in `field`.
QString CopyIntoFolder(const QString &folder, const QString &source, FileJournal &journal, const QString &table,
                       const QString &field = QStringLiteral("FileName"));

// The original files of one record as a category keeps them: its table, the fields naming the row
// and its record, the folder the files are copied into, the byte limit of the software name, and the
// further fields of the category set on each new row (`source` is the file it was copied from).
struct OriginalFileTable
{
    int code = 0;
    QString idField;
    QString recordField;
    QString folder;
    int softwareBytes = 128;
    std::function<void(dao::Recordset &row, const QString &source)> moreFields;
};
struct AddedOriginalFiles
{
    std::vector<std::int32_t> ids;  // the new rows, in the order of the files
    QStringList softwareNames;      // the software of each, as stored
};
// Copies the files into the record's folder under free names and adds a row for each, numbered after
// the record's last file, in one transaction level that runs `confirm` first; a file that cannot be
// copied is passed over. Nothing when the level could not be committed or the record is no longer
// the one confirmed (reported in the common error box, the copies removed).
std::optional<AddedOriginalFiles> AddOriginalFiles(ui::Feedback &feedback, const OriginalFileTable &table, std::int32_t recordId,
                                                   const QStringList &sources, const ConfirmStep &confirm = {});

// Sends existing files to the trash in one silent, undoable operation; a file the trash cannot take
// is deleted for good only when the user agrees through `feedback`.
void RecycleFiles(ui::Feedback &feedback, const QStringList &paths);

// ---- Questions before a change --------------------------------------------------------------------
// Asked through the feedback given; true when the user lets the change go ahead. `noun` names the
// kind of record in the words of the question ("図面", "資料", "打合せ簿").

// Deleting a record: its name ("(名称なし)" when empty) and the files that go to the trash with it,
// one by name, several by count, as files "related to this <fileNoun>".
bool ConfirmRecordDelete(ui::Feedback &feedback, const QString &noun, const QString &fileNoun, const QString &name, const QStringList &files);
// Deleting files of a list: one by the name given, several by count.
bool ConfirmFileDelete(ui::Feedback &feedback, const QStringList &fileNames);
// Sending the file of a record to the trash ("(<noun>名なし)" for an empty record name).
bool ConfirmRecordFileRemoval(ui::Feedback &feedback, const QString &noun, const QString &name, const QString &file);
// Replacing the file of a record by another one; the replaced file goes to the trash.
bool ConfirmRecordFileReplace(ui::Feedback &feedback, const QString &noun, const QString &name, const QString &file);

// The common error box for a fault of a changing operation.
void ReportCategoryError(ui::Feedback &feedback, const RuntimeError &error);

} // namespace dt
