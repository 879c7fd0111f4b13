// The other documents (その他資料, OTHRS) and their sub-folders: under index standards 1 and 2 the
// three fixed sub-folders told apart by the document's kind, under the others the rows of
// tOTHRS_SUBFOLDER named by the document's SubFolderID.
#pragma once

#include "categories/CategoryData.h"
#include "categories/CategoryModule.h"
#include "categories/CivilRecordCategory.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace dt {

const CivilCategoryDef &OthrsCategory();
// The other documents under the applied standard: the list's columns, the sub-folder texts of the
// newer standards, each document listed under its sub-folder.
CivilRecords OthrsRecords();

// The sub-folders of the applied standard (Key "othrs_folder" + id, Text, ID).
Documents GetOthrsSubFolderNodes();
Documents GetOthrsNodes(std::int32_t subFolderId);
// The selection of a sub-folder; an empty condition for all documents.
RecordFilter GetOthrsSubFolderFilter(std::int32_t subFolderId);
std::int32_t CountOthrsItems(std::int32_t subFolderId);
std::int32_t CountOthrsOrgFiles(std::int32_t othrsid);
// The document list's columns: with serial number, kind and storage under index standards 1 and 2,
// with the sub-folder under the others.
ListLayout OthrsListLayout();
// The list of a subfolder of "others", row by row; FillOthrsList holds it whole.
void ReadOthrsList(std::int32_t subFolderId, ListSink &sink);
ListContent FillOthrsList(std::int32_t subFolderId);
std::optional<ListRow> RefreshOthrsListItem(std::int32_t othrsid);
void LoadOthrsCandidates();
QString SetOthrsGridComboList(int row);
GridContent FillOthrsGrid(std::int32_t othrsid);
// Stores one grid data row; when stored, announces the record's row and node (a changed kind or
// sub-folder moves the node to the sub-folder it names now).
GridSave SaveOthrsGrid(ui::Feedback &feedback, std::int32_t othrsid, int row, const QString &value, const ConfirmStep &confirm = {});
// The FolderID of the sub-folder whose FolderName stands in the text's last "<…>"; 0 for none.
std::int32_t GetOthrsSubFolderIDFromText(const QString &text);
// The first document of the sub-folder (by FolderID) with exactly that name; 0 for none. Raises when
// the documents cannot be read.
std::int32_t ReadOthrsIdBySubFolderAndName(std::int32_t subFolderId, const QString &name);
// The kind a document of the sub-folder gets from the sub-folder's Japanese name.
QString GetOthrsSubFolderKind(std::int32_t folderId);
// A new document in the sub-folder; announced, nothing when refused or failed.
RecordChange NewOthrs(ui::Feedback &feedback, std::int32_t subFolderId, const QString &name);
RecordChange DeleteOthrs(ui::Feedback &feedback, std::int32_t othrsid);
RecordChange RenumberOthrs(ui::Feedback &feedback, const RenumberMap &newIds, const ShownRows &shown = {});

void RegisterOthrsModule(const CategoryServices &services);

} // namespace dt
