// The other documents (その他資料, OTHRS) and their sub-folders: under index standards 1 and 2 the
// three fixed sub-folders told apart by the document's kind, under the others the rows of
// tOTHRS_SUBFOLDER named by the document's SubFolderID.
#pragma once

#include "categories/CategoryModule.h"
#include "categories/CivilRecordCategory.h"

#include <QString>
#include <cstdint>

class QTreeWidget;
class QTreeWidgetItem;

namespace dt {

class DetailGrid;

const CivilCategoryDef &OthrsCategory();

// The sub-folders of the applied standard (Key "othrs_folder" + id, Text, ID).
Documents GetOthrsSubFolderNodes();
Documents GetOthrsNodes(std::int32_t subFolderId);
// The selection of a sub-folder; an empty condition for all documents.
RecordFilter GetOthrsSubFolderFilter(std::int32_t subFolderId);
std::int32_t CountOthrsItems(std::int32_t subFolderId);
std::int32_t CountOthrsOrgFiles(std::int32_t othrsid);
void SetOthrsListColumns(QTreeWidget *list);
void FillOthrsListItem(QTreeWidgetItem *row, QTreeWidget *list, const dao::Recordset &record);
void FillOthrsList(QTreeWidget *list, std::int32_t subFolderId);
void RefreshOthrsListItem(std::int32_t othrsid, QTreeWidget *list);
void RefreshOthrsTreeNode(std::int32_t othrsid, QTreeWidget *tree, bool select);
void LoadOthrsCandidates();
void SetOthrsGridComboList(DetailGrid *grid);
void FillOthrsGrid(DetailGrid *grid, std::int32_t othrsid);
void SaveOthrsGrid(DetailGrid *grid, std::int32_t othrsid, int row, QString &value, bool &cancel);
// The FolderID of the sub-folder whose FolderName stands in the text's last "<…>"; 0 for none.
std::int32_t GetOthrsSubFolderIDFromText(const QString &text);
// The kind a document of the sub-folder gets from the sub-folder's Japanese name.
QString GetOthrsSubFolderKind(std::int32_t folderId);
std::int32_t NewOthrs(std::int32_t subFolderId, QTreeWidget *tree, QTreeWidget *list, const QString &name);
bool DeleteOthrs(std::int32_t othrsid, QTreeWidget *tree, QTreeWidget *list);
void RenumberOthrs(const RenumberMap &newIds, QTreeWidget *list, QTreeWidget *tree);

void RegisterOthrsModule();

} // namespace dt
