// The ten document kinds of a building-works (営繕) project in one module: every operation takes the
// kind key of the folder node ("b_plan" … "b_drawf") and derives the tables, folders, keys and
// candidate lists from it. Items, their data file, original files, property grid, delete and renumber.
#pragma once

#include "categories/CategoryModule.h"
#include "categories/mdlRuleFiles.h"

#include <QString>
#include <cstdint>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

namespace dt {

class CString;
class DetailGrid;
namespace dao {
class Recordset;
}

// ---- Mappings of a kind key (exact, case matters; unknown keys give "" or 0) ---------------------
bool IsBuildDrawfKind(const QString &kind);
int GetBuildDataTableCode(const QString &kind);
int GetBuildOrgTableCode(const QString &kind);
int GetBuildReserveTableCode(const QString &kind);
QString GetBuildDataTableName(const QString &kind);
QString GetBuildOrgTableName(const QString &kind);
QString GetBuildReserveTableName(const QString &kind);
// Full paths in the open project; empty without a project folder.
QString GetBuildDataFolder(const QString &kind);
QString GetBuildOrgFolder(const QString &kind);
QString GetBuildNodeKeyPrefix(const QString &kind);
QString GetBuildRowKeyPrefix(const QString &kind);
QString GetBuildFileKeyPrefix(const QString &kind);
int GetBuildGroup1ListCode(const QString &kind);
int GetBuildGroup2ListCode(const QString &kind);
int GetBuildNameListCode(const QString &kind);
int GetBuildSubNameListCode(const QString &kind);
int GetBuildSoftwareListCode(const QString &kind);
int GetBuildOrgSoftwareListCode(const QString &kind);
int GetBuildScaleListCode(const QString &kind);
QString GetBuildKindInitialGroup(const QString &kind);
// BuildDataNodeKeyToID, BuildDataRowKeyToID and BuildDataFileKeyToID are in CategoryModule.h.

// ---- Counts, tree and document list ---------------------------------------------------------------
std::int32_t CountBuildDataItems(const QString &kind);
std::int32_t CountBuildOrgFiles(const QString &kind, std::int32_t dataId);
Documents GetBuildDataNodes(const QString &kind);
void RefreshBuildDataTreeNode(QTreeWidget *tree, const QString &kind, std::int32_t dataId);
void SetBuildDataListColumns(QTreeWidget *list);
void SetBuildDrawfListColumns(QTreeWidget *list);
void FillBuildDataList(QTreeWidget *list, const QString &kind);
void FillBuildDataListItem(QTreeWidgetItem *row, QTreeWidget *list, const dao::Recordset &record, const QString &path,
                           const QString &kind);
void RefreshBuildDataListItem(QTreeWidget *list, const QString &kind, std::int32_t dataId);
void PadBuildSizeColumn(QTreeWidget *list);

// ---- Candidate caches (each "|name|name…", shared by every kind; see LoadBuildCandidateLists) ----
enum class BuildCache { Group1, Group2, Name, SubName, Software, Scale };
void LoadBuildCandidateLists(const QString &kind);
QString BuildCandidateCache(BuildCache cache);

// ---- New items and the 図面総数 of the completion drawings ------------------------------------------
// The new item's DataID, 0 on failure. Tree and list may be absent.
std::int32_t NewBuildData(QTreeWidget *tree, QTreeWidget *list, const QString &kind, const QString &name,
                          const QString &softwareName);
void IncreaseDrawfZumenCount(const QString &kind, std::int32_t n);
void DecreaseDrawfZumenCount(const QString &kind, std::int32_t n);

// ---- Property grid ----------------------------------------------------------------------------
void FillBuildDataGrid(DetailGrid *grid, const QString &kind, std::int32_t dataId);
void SetBuildDataGridComboList(const QString &kind, DetailGrid *grid);
// value comes back converted; cancel is set when the write failed or the file removal was declined.
void SaveBuildDataGrid(DetailGrid *grid, const QString &kind, std::int32_t dataId, int row, QString &value,
                       bool &cancel);
// The drop-down text of a grid row (the list of SetBuildDataGridComboList) for a photo standard.
QString BuildGridComboText(const QString &kind, int row, std::int32_t photoRule);

// ---- The item's data file ---------------------------------------------------------------------
// True when the item now has the chosen file. The list is not used (the caller refreshes its row).
bool ReplaceBuildDataFile(const QString &kind, std::int32_t dataId, const QString &sourcePath, QTreeWidget *list,
                          DetailGrid *grid);
bool ClearBuildDataFile(const QString &kind, std::int32_t dataId, DetailGrid *grid);

// ---- Original files of an item ----------------------------------------------------------------
void SetBuildOrgFileColumns(QTreeWidget *list);
void FillBuildOrgFileList(std::int32_t dataId, QTreeWidget *list, const QString &kind);
void FillBuildOrgFileListItem(QTreeWidgetItem *row, QTreeWidget *list, const dao::Recordset &record,
                              const QString &path, int width);
void PadBuildOrgFileColumns(QTreeWidget *list);
void RefreshBuildOrgFileListItem(QTreeWidget *list, const QString &kind, std::int32_t id);
// The number of files added; 0 without a list.
std::int32_t AddBuildOrgFiles(std::int32_t dataId, const CString &files, QTreeWidget *list, const QString &kind);
bool DeleteBuildOrgFiles(QTreeWidget *list, const QString &kind, std::int32_t id);
// newIds: index = current original-file ID, value = new ID (0: not moved).
void RenumberBuildOrgFiles(const QString &kind, std::int32_t dataId, std::vector<std::int32_t> newIds,
                           QTreeWidget *list);
// The ID when the information was saved, else 0.
std::int32_t EditBuildOrgFileInfo(const QString &kind, std::int32_t id);
// The original-file information dialog (frmEditOrgFileInfoReport1) is the record editing dialogs';
// until it is registered EditBuildOrgFileInfo shows nothing and saves nothing.
void SetBuildOrgFileInfoDialog(OrgFileInfoDialog dialog);

// ---- Deleting and renumbering items -----------------------------------------------------------
bool DeleteBuildData(QTreeWidget *tree, QTreeWidget *list, const QString &kind, std::int32_t dataId);
// newIds: index = current DataID, value = new DataID (0 or its own index: keeps its id).
void RenumberBuildData(QTreeWidget *list, QTreeWidget *tree, const QString &kind, std::vector<std::int32_t> newIds);

// Registers the module under category::Build and its file-row refresh with the original-file
// dispatcher; the main program calls it once at start-up.
void RegisterBuildCategory();

} // namespace dt
