// The original files of the civil records (meetings 18, plans 24, other documents 35, facility
// documents 39): copied into the category's ORG folder under free names, listed in the file list,
// deleted to the trash, renumbered, and their information edited through the information dialog.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace dt {

class CString;
namespace dao {
class Recordset;
}

// What the original-file information dialog shows and gives back. The dialog itself belongs to the
// record editing dialogs; it returns true when the user saved.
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
using OrgFileInfoDialog = std::function<bool(OrgFileInfo &info, QWidget *owner)>;
void SetOrgFileInfoDialog(OrgFileInfoDialog dialog);

// The building works refresh their own file rows (node key, row key, list).
using BuildOrgFileRefresh = std::function<void(const QString &kindKey, const QString &rowKey, QTreeWidget *list)>;
void SetBuildOrgFileRefresh(BuildOrgFileRefresh refresh);

// Table facts of the four original-file tables (and none for any other code).
struct OrgFileTable
{
    int code;
    const char16_t *recordField;
    const char16_t *prefix;
    int softwareList, contentsList, titleList;
};
const OrgFileTable *FindOrgFileTable(int tableCode);
QString GetOrgFolder(int tableCode);

void SetOrgFileListColumns(QTreeWidget *list);
void FillOrgFileList(int tableCode, std::int32_t recordId, QTreeWidget *list);
void FillOrgFileListItem(QTreeWidgetItem *row, QTreeWidget *list, const dao::Recordset &record, const QString &path,
                         int width);
void PadOrgFileListColumns(QTreeWidget *list);
void RefreshOrgFileListItem(int tableCode, std::int32_t id, QTreeWidget *list);
std::int32_t AddOrgFiles(int tableCode, std::int32_t recordId, const CString &paths, QTreeWidget *list);
bool DeleteOrgFiles(int tableCode, std::int32_t fileId, QTreeWidget *list);
void RenumberOrgFiles(int tableCode, std::int32_t recordId, std::vector<std::int32_t> newIds, QTreeWidget *list);
std::int32_t EditOrgFileInfo(int tableCode, std::int32_t fileId);
void DispatchOrgFileAction(QTreeWidget *tree, QTreeWidget *list);

} // namespace dt
