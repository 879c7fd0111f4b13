// The drawing folders of a civil delivery: ordering drawings (DRAWINGS, tDRAWING_S, code 27) and
// completion drawings (DRAWINGF, tDRAWING_F, code 31). Lists, new drawings, the one file of each
// drawing with its image companions, renumbering, deletion, the property grid and its texts.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

class QObject;
class QTreeWidget;
class QTreeWidgetItem;

namespace dt {

class DetailGrid;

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
void SetDrawingListColumns(QTreeWidget *list);
void FillDrawingList(QTreeWidget *list, int tableCode);
void RefreshDrawingListItem(std::int32_t id, QTreeWidget *list, int tableCode);
void FillDrawingListRow(QTreeWidgetItem *row, QTreeWidget *list, const dao::Recordset &record, const QString &path,
                        int width);
void AlignDrawingListColumns(QTreeWidget *list);
void LoadDrawingCandidateLists();
std::vector<DrawingSubFolder> GetDrawingSubFolders(int folderType);
// Creates a drawing; its id, 0 on failure. `ignored` is the tree the other categories take.
std::int32_t NewDrawing(QObject *ignored, QTreeWidget *list, const QString &name, const QString &softwareName,
                        int tableCode);
QString GetCurrentZumenNo();
QString GetCurrentDrawingExt();

// The cached drop-down texts: candidate list `code` (0-5, 16-21) and the sub-folder list of a kind.
QString DrawingCandidateCache(int code);
QString DrawingSubFolderCache(int folderType);

// ---- The drawing's file ------------------------------------------------------------------------
QString MakeDrawingOutputName(const QString &previousName, const QString &extension, const QString &drawingNumber);
void RecycleDrawingFileSet(const QString &path);
bool ReplaceDrawingFile(std::int32_t id, const QString &sourcePath, QTreeWidget *list, DetailGrid *grid,
                        int tableCode);
// Creates a drawing for a file (none: without a file), with the file's software, and registers the
// file with it, as adding a file to a drawing folder does; the new id, 0 when no drawing was made.
std::int32_t NewDrawingWithFile(QTreeWidget *list, DetailGrid *grid, const QString &sourcePath, const QString &name,
                                int tableCode);
bool RemoveDrawingFile(std::int32_t id, DetailGrid *grid, int tableCode);

// ---- Renumbering and deletion ------------------------------------------------------------------
// newIds: index = current id, value = new id (0 or equal: keeps its id).
void RenumberDrawings(std::vector<std::int32_t> newIds, QTreeWidget *list, int tableCode);
bool DeleteDrawing(std::int32_t id, QTreeWidget *list, int tableCode);

// ---- Property grid -----------------------------------------------------------------------------
void FillDrawingGrid(std::int32_t id, DetailGrid *grid, int tableCode);
void SetDrawingGridComboList(DetailGrid *grid, int tableCode);
void SaveDrawingGrid(DetailGrid *grid, std::int32_t id, int row, QString &text, bool &cancel, int tableCode);
// The block of the property grid for an applied drawing standard; 0 when it has none.
int DrawingGridBase(std::int32_t standardCode);

// ---- Kinds of work and sub-list texts ------------------------------------------------------------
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
// Module state the grid and the file operations share.
void SetCurrentDrawing(const QString &number, const QString &extension);
void SetCurrentDrawingExt(const QString &extension);
void SetCurrentZumenNo(const QString &number);
// A name the master list has just taken joins the list kept for the grid's drop-downs.
void KeepAddedCandidate(int code, const QString &name);
} // namespace drawing

} // namespace dt
