// The drawing folders of a civil delivery: ordering drawings (DRAWINGS, tDRAWING_S, code 27) and
// completion drawings (DRAWINGF, tDRAWING_F, code 31). Lists, new drawings, the one file of each
// drawing with its image companions, renumbering, deletion, the property grid and its texts,
// answered as rows, grids and the changes made.
#pragma once

#include "categories/CategoryData.h"
#include "categories/CategoryRecords.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace dt {

namespace dao {
class Recordset;
}

// One sub-folder entry of a drawing folder (key: the kind's sub-folder prefix and its id).
struct DrawingSubFolder
{
    QString Key;
    QString Text;
    std::int32_t ID = 0;
};

// ---- Lists, counts and new drawings ------------------------------------------------------------
std::int32_t CountDrawings(int tableCode);
// The columns of a drawing folder's list, "vno" shown first, "vno" and "FileSize" padded.
ListLayout DrawingListLayout();
// Every drawing of the kind in id order, handed to the sink as it is read; the drop-down caches
// are loaded with it.
void ReadDrawingList(int tableCode, ListSink &sink);
ListContent FillDrawingList(int tableCode);
// One drawing's row as the list shows it; nothing when the drawing is not there.
std::optional<ListRow> RefreshDrawingListItem(std::int32_t id, int tableCode);
// The row of the open drawing record: "vno" right-aligned in `width` (held between 1 and 9), the
// drawing's file as the row's file, every other column the record's field of that name.
ListRow FillDrawingListRow(const dao::Recordset &record, int tableCode, int width);
void LoadDrawingCandidateLists();
std::vector<DrawingSubFolder> GetDrawingSubFolders(int folderType);
// Creates a drawing (an empty name: "新しい図面" and its id): the Added change, announced; nothing
// when no drawing was made.
RecordChange NewDrawing(ui::Feedback &feedback, const QString &name, const QString &softwareName, int tableCode);
QString GetCurrentZumenNo();
QString GetCurrentDrawingExt();

// The cached drop-down texts: candidate list `code` (0-5, 16-21) and the sub-folder list of a kind.
QString DrawingCandidateCache(int code);
QString DrawingSubFolderCache(int folderType);

// ---- The drawing's file ------------------------------------------------------------------------
QString MakeDrawingOutputName(const QString &previousName, const QString &extension, const QString &drawingNumber);
// A drawing's file and its image companions are one set under one base name that no other drawing's
// file of the kind has; a set replaced or deleted goes to the trash once the change is committed.
// Registers a file with the drawing, asking first when it replaces the drawing's file: the Edited
// change (the drawing's row, its grid to be shown again), announced; nothing when the file was not
// registered or the drawing is no longer the one asked about (told to the user): `target` as it
// stood when the file was chosen, when the caller took note of it, and naming the file asked about.
RecordChange ReplaceDrawingFile(ui::Feedback &feedback, std::int32_t id, const QString &sourcePath, int tableCode,
                                const std::optional<ConfirmedRecord> &target = std::nullopt);
// Creates a drawing for a file (none: without a file), with the file's software, and registers the
// file with it, as adding a file to a drawing folder does: the Added change, announced once the
// file is registered (or its copy has failed); nothing when no drawing was made.
RecordChange NewDrawingWithFile(ui::Feedback &feedback, const QString &sourcePath, const QString &name, int tableCode);
// The drawing no longer names a file (asked first when the file is there): its new delivery name;
// nothing when refused or failed. Not announced: the grid save that empties the file row is.
std::optional<QString> RemoveDrawingFile(ui::Feedback &feedback, std::int32_t id, int tableCode);
// Files added with a drawing folder selected: in the node case a new drawing from the first file,
// in the row case the first file replaces the selected drawing's file; announced.
RecordChange AddDrawingFiles(ui::Feedback &feedback, const AddFilesRequest &request);
// The drawing whose file the request's first file would replace, as it stands now (its name and
// file); none where the file makes a new drawing.
std::optional<ConfirmedRecord> DrawingFilesTarget(const AddFilesRequest &request);

// ---- Renumbering and deletion ------------------------------------------------------------------
// newIds: index = current id, value = new id (0 or equal: keeps its id). The Renumbered change,
// announced; nothing when no drawing moved or the drawings are no longer the ones the list showed
// (told to the user).
RecordChange RenumberDrawings(ui::Feedback &feedback, std::vector<std::int32_t> newIds, int tableCode, const ShownRows &shown = {});
// Asks, deletes the drawing with every row that refers to it and closes the gap: the Deleted
// change, announced; nothing when refused or failed.
RecordChange DeleteDrawing(ui::Feedback &feedback, std::int32_t id, int tableCode);

// ---- Property grid -----------------------------------------------------------------------------
GridContent FillDrawingGrid(std::int32_t id, int tableCode);
// The drop-down of a grid data row: "" typing, "..." the editor button, "|a|b" a list.
QString SetDrawingGridComboList(int row, int tableCode);
// Stores one grid data row's value; when stored, announces the drawing's row.
GridSave SaveDrawingGrid(ui::Feedback &feedback, std::int32_t id, int row, const QString &text, int tableCode, const ConfirmStep &confirm = {});
// The block of the property grid for an applied drawing standard; 0 when it has none.
int DrawingGridBase(std::int32_t standardCode);

// ---- Kinds of work and sub-list texts ------------------------------------------------------------
// The target kinds of work a drawing standard defines, as number and name ("001", "道路"); none for a
// standard without a list.
std::vector<std::pair<QString, QString>> GetStandardKoshuList(std::int32_t standardCode);
QString GetCivilKoshuText(int folderType, const QString &number);
QString GetElectricKoshuText(int folderType, const QString &number);
QString GetAgriKoshuText(int folderType, const QString &number);
QString GetAgriElectricKoshuText(int folderType, const QString &number);
QString GetDrawingCoordinateBLText(int folderType, std::int32_t id);
QString GetDrawingCoordinateXYText(int folderType, std::int32_t id);
QString GetDrawingLayerText(int folderType, std::int32_t id);

namespace drawing {
// What a table code or folder type selects (27 / 0 ordering, anything else completion).
struct Kind
{
    int table, reserve, coordBL, coordXY, layer;
    const char16_t *kosyuTable, *folderTable;
    const char16_t *listPrefix, *subFolderPrefix;
    int candidateBase; // 0 or 16
    int linkType;      // tMEET_REFERRER_DRAW.ZumenType
    int folderType;
};
const Kind &KindOf(int tableCode);
const Kind &KindOfFolder(int folderType);
QString Folder(const Kind &kind);
std::int32_t StandardCode(const Kind &kind);
// A drawing of the kind as the tree and the lists know it (id 0: the kind's folder).
CategoryItem Item(const Kind &kind, std::int32_t id);
// A change of one drawing with its row as the list shows it now (no row when it cannot be read).
RecordChange Change(RecordChange::Kind what, const Kind &kind, std::int32_t id);
// The drawing as it stands now, by what the user knows it by (its name and file); none when it is
// not there or cannot be read.
std::optional<ConfirmedRecord> Seen(const Kind &kind, std::int32_t id);
// Raises, with the message that another program changed the data, when the drawing is no longer
// `seen`.
void CheckSeen(const Kind &kind, const ConfirmedRecord &seen);
// Module state the grid and the file operations share.
void SetCurrentDrawing(const QString &number, const QString &extension);
void SetCurrentDrawingExt(const QString &extension);
void SetCurrentZumenNo(const QString &number);
// A name the master list has just taken joins the list kept for the grid's drop-downs.
void KeepAddedCandidate(int code, const QString &name);
} // namespace drawing

} // namespace dt
