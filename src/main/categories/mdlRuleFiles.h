// The original files of the civil records (meetings 18, plans 24, other documents 35, facility
// documents 39): copied into the category's ORG folder under free names, listed for the file list,
// deleted to the trash, renumbered, and their information edited through the information dialog.
// The changes are answered to the record's module, which adds the record's row and announces them.
#pragma once

#include "categories/CategoryData.h"
#include "categories/CategoryServices.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

namespace dt {

class CString;

// What the original-file information dialog shows and gives back. The dialog itself belongs to the
// record editing dialogs, which hand it over with the category services; it returns true when the
// user saved.
struct OrgFileInfo
{
    int tableCode = 0;
    int dialogKind = 0;         // 1: index standards 1 and 2; 2: the others; 3: other documents of the others
    QString path;
    QString fileNameJP;
    QString softwareName;
    QString contents;
    QString serialText;         // other documents: the display number
    QString reserveText;        // other documents: reserve lines joined with CR LF
    QString softwareCandidates; // candidate names joined with CR LF
    QString contentsCandidates;
};

// Table facts of the four original-file tables (and none for any other code).
struct OrgFileTable
{
    int code;
    const char *category;
    const char16_t *recordField;
    const char16_t *prefix;
    int softwareList, contentsList, titleList;
};
const OrgFileTable *FindOrgFileTable(int tableCode);
QString GetOrgFolder(int tableCode);

// The columns of the file list, "vno" shown first, "vno" and "FileSize" padded.
ListLayout OrgFileListLayout();
// The file list of one record: its files in display order (none for another table code).
ListContent FillOrgFileList(int tableCode, std::int32_t recordId);
// Copies and records the files for the record; the number added (0 on failure or for another table
// code), with the new files' ids in `added` when given. `confirm` runs first inside the change's
// level and raises when the record is no longer the one the files were chosen for (the user is told,
// nothing is added).
std::int32_t AddOrgFiles(ui::Feedback &feedback, int tableCode, std::int32_t recordId, const CString &paths,
                         std::vector<std::int32_t> *added = nullptr, const std::function<void()> &confirm = {});
// Asks, deletes one file record and its file: FilesChanged for the file's record (old → new of the
// files that took new ids), nothing when refused or failed.
RecordChange DeleteOrgFiles(ui::Feedback &feedback, int tableCode, std::int32_t fileId);
// Gives the record's files the ids of the map (new(old file id), 0 not shown): FilesChanged with
// old → new, nothing when nothing was renumbered or the files are no longer the ones the list
// showed (told to the user).
RecordChange RenumberOrgFiles(ui::Feedback &feedback, int tableCode, std::int32_t recordId, std::vector<std::int32_t> newIds,
                              const ShownRows &shown = {});
// Shows the information dialog and saves it, with the database watch off while it writes; the file
// id when saved, else 0 (also without a dialog).
std::int32_t EditOrgFileInfo(ui::Feedback &feedback, const OrgFileInfoDialog &dialog, int tableCode, std::int32_t fileId,
                             const DBWatchSwitch &dbWatch = {});
// The file of a row changed its properties on disk: the row is shown again (announced), an
// original file's in the file list of its record, a record's from its category's row; nothing for
// a row that stands for neither.
RecordChange DispatchOrgFileAction(const CategoryItem &row);

} // namespace dt
