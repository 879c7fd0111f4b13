// The ten document kinds of a building-works (営繕) project in one module: every operation takes the
// kind key of the folder node ("b_plan" … "b_drawf") and derives the tables, folders, keys and
// candidate lists from it. Items, their data file, original files, property grid, delete and renumber
// answer plain data; every change is announced once through RecordEvents when it is committed.
#pragma once

#include "categories/CategoryModule.h"
#include "categories/CategoryRecords.h"
#include "categories/mdlRuleFiles.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace dt {

class CString;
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
// BuildDataNodeKeyToID, BuildDataRowKeyToID and BuildDataFileKeyToID are in CategoryData.h.
// What an item of the kind stands for in the tree and the lists.
CategoryItem BuildItemRef(const QString &kind, std::int32_t dataId);

// ---- Counts, tree and document list ---------------------------------------------------------------
std::int32_t CountBuildDataItems(const QString &kind);
std::int32_t CountBuildOrgFiles(const QString &kind, std::int32_t dataId);
Documents GetBuildDataNodes(const QString &kind);
// The text of the item's tree node (its name); nothing when the item is not there.
std::optional<QString> RefreshBuildDataTreeNode(const QString &kind, std::int32_t dataId);
// The document list's columns: with the subtitle for the nine document kinds, without it for b_drawf.
ListLayout BuildDataListLayout(const QString &kind);
void ReadBuildDataList(const QString &kind, ListSink &sink); // handed to the sink as read
ListContent FillBuildDataList(const QString &kind);
ListRow FillBuildDataListItem(const ListLayout &layout, const dao::Recordset &record, const QString &kind);
// The item's row as the list shows it now; nothing when the item is not there.
std::optional<ListRow> RefreshBuildDataListItem(const QString &kind, std::int32_t dataId);

// ---- Candidate caches (each "|name|name…", shared by every kind; see LoadBuildCandidateLists) ----
enum class BuildCache { Group1, Group2, Name, SubName, Software, Scale };
void LoadBuildCandidateLists(const QString &kind);
QString BuildCandidateCache(BuildCache cache);

// ---- New items and the 図面総数 of the completion drawings ------------------------------------------
// Added with the new item's row, node text and folder; nothing on failure.
RecordChange NewBuildData(ui::Feedback &feedback, const QString &kind, const QString &name, const QString &softwareName);
void IncreaseDrawfZumenCount(const QString &kind, std::int32_t n);
void DecreaseDrawfZumenCount(const QString &kind, std::int32_t n);

// ---- Property grid ----------------------------------------------------------------------------
GridContent FillBuildDataGrid(const QString &kind, std::int32_t dataId);
// The drop-down text of a grid data row for the applied photo standard.
QString SetBuildDataGridComboList(const QString &kind, int row);
QString BuildGridComboText(const QString &kind, int row, std::int32_t photoRule);
// Refused when the write failed or the file removal was declined; else the value as stored (a file
// row typed into is handed back but names no file). A stored name, subtitle or file is announced.
GridSave SaveBuildDataGrid(ui::Feedback &feedback, const QString &kind, std::int32_t dataId, int row, const QString &value,
                           const ConfirmStep &confirm = {});

// ---- The item's data file ---------------------------------------------------------------------
// Edited (the grid shows stale file rows) when the item now has the chosen file; nothing otherwise,
// also when the item is no longer `target`, the item the file was chosen for, or no longer names the
// file the user was asked about (the user is told).
RecordChange ReplaceBuildDataFile(ui::Feedback &feedback, const QString &kind, std::int32_t dataId, const QString &sourcePath,
                                  const std::optional<ConfirmedRecord> &target = std::nullopt);
// True when the item no longer has a data file; the grid save that empties the file row announces it.
bool ClearBuildDataFile(ui::Feedback &feedback, const QString &kind, std::int32_t dataId);

// ---- Original files of an item ----------------------------------------------------------------
ListLayout BuildOrgFileListLayout();
ListContent FillBuildOrgFileList(std::int32_t dataId, const QString &kind);
std::optional<ListRow> RefreshBuildOrgFileListItem(const QString &kind, std::int32_t id);
// FilesChanged with the item's row (its file count) when at least one file was added; nothing when
// the item is no longer `target`, the item the files were chosen for (the user is told).
RecordChange AddBuildOrgFiles(ui::Feedback &feedback, std::int32_t dataId, const CString &files, const QString &kind,
                              const std::optional<ConfirmedRecord> &target = std::nullopt);
// FilesChanged with the files that took new ids (old → new).
RecordChange DeleteBuildOrgFiles(ui::Feedback &feedback, const QString &kind, std::int32_t id);
// newIds: index = current original-file ID, value = new ID (0: not moved). Nothing when the files
// are no longer the ones the list showed (told to the user).
RecordChange RenumberBuildOrgFiles(ui::Feedback &feedback, const QString &kind, std::int32_t dataId, std::vector<std::int32_t> newIds,
                                   const ShownRows &shown = {});
// Shows the information dialog (frmEditOrgFileInfoReport1, the record editing dialogs' own, handed
// over with the category services) and saves it, with the database watch off while it writes:
// FilesChanged selecting the file when saved, else nothing (also without a dialog).
RecordChange EditBuildOrgFileInfo(ui::Feedback &feedback, const OrgFileInfoDialog &dialog, const QString &kind, std::int32_t id,
                                  const DBWatchSwitch &dbWatch = {});

// ---- Deleting and renumbering items -----------------------------------------------------------
RecordChange DeleteBuildData(ui::Feedback &feedback, const QString &kind, std::int32_t dataId);
// newIds: index = current DataID, value = new DataID (0 or its own index: keeps its id). Nothing
// when the items are no longer the ones the list showed (told to the user).
RecordChange RenumberBuildData(ui::Feedback &feedback, const QString &kind, std::vector<std::int32_t> newIds, const ShownRows &shown = {});

// ---- Files the user adds --------------------------------------------------------------------------
// Under the building-works standard the grid row that names the item's data file (10 for b_drawf,
// 5 for the other kinds); under the other standards no row is.
bool IsBuildDataFileRow(const QString &kind, int gridRow);
// True where only the first file is used: a new item made from it, or the item's data file replaced.
bool BuildAddTakesOneFile(const AddFilesRequest &request);
// The item the request's files would join or replace, as it stands now (its name and data file);
// none where they make a new item.
std::optional<ConfirmedRecord> BuildFilesTarget(const AddFilesRequest &request);
// An item with its name and data file as stored now; none when it is not there.
std::optional<ConfirmedRecord> BuildItemSeen(const QString &kind, std::int32_t id);
// Registers the files as the selection asks: a new item of the kind from the first file (its data
// file), the selected item's data file replaced from the file row, or original files of the item.
RecordChange AddBuildDataFiles(ui::Feedback &feedback, const AddFilesRequest &request);

// Registers the module under category::Build; the main program calls it once at start-up.
void RegisterBuildCategory(const CategoryServices &services);

} // namespace dt
