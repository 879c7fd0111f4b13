// The special-specification files of the ordering drawings: plain files in DRAWINGS\SPEC, one row
// each in tDRAWING_S_SPECFILES (code 28), listed under the "spec" node with the keys "docspec" + id.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

namespace dt {

class CString;
namespace dao {
class Recordset;
}

std::int32_t CountSpecFiles();
void SetSpecListColumns(QTreeWidget *list);
void FillSpecFileList(QTreeWidget *list);
void FillSpecListRow(QTreeWidgetItem *row, QTreeWidget *list, const dao::Recordset &record, const QString &path);
void AlignSpecFileSizeColumn(QTreeWidget *list);
// Copies the files into the folder under free names; the number of files added.
std::int32_t AddSpecFiles(const CString &paths, QTreeWidget *list);
// Asks, deletes the rows, closes the gaps and sends the files to the trash; true when deleted.
bool DeleteSpecFiles(const CString *ids, QTreeWidget *list);
void RenumberSpecFiles(std::vector<std::int32_t> newIds, QTreeWidget *list);

} // namespace dt
