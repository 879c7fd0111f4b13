// How the category modules write into the main window's views: the report-style lists (a
// QTreeWidget with keyed columns and keyed rows carrying their file path as tag), the record nodes
// of the folder tree and the property grid (a DetailGrid laid out from an attribute-field block).
// The main window owns the widgets; these helpers keep no reference to them.
#pragma once

#include "categories/CategoryData.h"
#include "common/basMSComctlLib.h"

#include <QString>
#include <QStringList>
#include <Qt>
#include <functional>
#include <map>
#include <optional>
#include <span>

class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace dt {

class DetailGrid;
namespace dao {
class Recordset;
}

// ---- Roles under which the keys, tags and data live -----------------------------------------------
// Row keys and tags are the roles of basMSComctlLib; column keys live on the header item.
inline constexpr int kColumnKeyRole = kItemKeyRole;
inline constexpr int kRowKeyRole = kItemKeyRole;
inline constexpr int kRowTagRole = kItemTagRole;      // the row's full path, or empty
inline constexpr int kRowIconRole = Qt::UserRole + 3; // the row's small-icon key

// The window that owns the questions and trash operations of the modules (the main window once it
// registers itself), and the main window's database watch, switched off while a module writes.
void SetCategoryOwnerWindow(QWidget *owner);
QWidget *CategoryOwnerWindow();
void SetDBWatchHook(std::function<void(bool enabled)> hook);
void SetDBWatchEnabled(bool enabled);

// ---- Lists ----------------------------------------------------------------------------------------
// Clears the columns and adds these; the column keyed `firstKey` moves to the first display place.
void SetListColumns(QTreeWidget *list, std::span<const ListColumnDef> columns, const QString &firstKey);
int ListColumnIndex(const QTreeWidget *list, const QString &key); // -1 when there is none
QString ListColumnKey(const QTreeWidget *list, int column);

QString ListRowKey(const QTreeWidgetItem *row);
void SetListRowKey(QTreeWidgetItem *row, const QString &key);
QString ListRowTag(const QTreeWidgetItem *row);
void SetListRowTag(QTreeWidgetItem *row, const QString &path);
QString ListRowIcon(const QTreeWidgetItem *row);
void SetListRowIcon(QTreeWidgetItem *row, const QString &iconKey);

QTreeWidgetItem *FindListRow(const QTreeWidget *list, const QString &key);
QTreeWidgetItem *AddListRow(QTreeWidget *list, const QString &key, const QString &iconKey);
void RemoveListRow(QTreeWidget *list, const QString &key);
// Deselects every other row, makes the row current and selected and scrolls it into view.
void SelectListRow(QTreeWidget *list, QTreeWidgetItem *row);
// The selected row's key; empty when no row is selected.
QString SelectedListRowKey(const QTreeWidget *list);
QString ListRowText(const QTreeWidgetItem *row, const QTreeWidget *list, const QString &columnKey);
void SetListRowText(QTreeWidgetItem *row, const QTreeWidget *list, const QString &columnKey, const QString &text);

// Right-aligned in `width` characters: spaces in front, the last `width` characters kept.
QString RightAlign(const QString &text, int width);
// The `vno` width a caller passes, held between 1 and 9 (above 8 it becomes 9).
int ClampNumberWidth(int width);
// Pads the texts of the keyed columns of every row with spaces in front to the longest one.
void PadListColumns(QTreeWidget *list, const QStringList &columnKeys);

// Writes a row's texts by column key: "vno" right-aligned in `numberWidth` (0: as stored),
// "FileSize"/"FileType"/"Date" from the file at `path`, "filecount" from `fileCount`, any other key
// from `field` (nothing: empty). Sets the tag to the path when the file exists.
using FieldTextFn = std::function<std::optional<QString>(const QString &key)>;
// The stored text of the record's field by that key; nothing when the record has no such field.
std::optional<QString> RecordFieldText(const dao::Recordset &record, const QString &key);
void WriteListRowTexts(QTreeWidget *list, QTreeWidgetItem *row, const FieldTextFn &field, const QString &path,
                       int numberWidth, const std::function<QString()> &fileCount = {});

// Re-keys the rows of moved records (old id → new id), in ascending order of the old id. With an
// offset the keys pass through old + offset first, so no two keys meet. `numberText` (may be empty)
// gives the text of the "vno" column of a moved row.
void RekeyListRows(QTreeWidget *list, const QString &prefix, const std::map<int, int> &oldToNew, int offset,
                   const std::function<QString(int newId)> &numberText);

// After a file of a record was deleted: its row goes, the rows of the files that moved (old id →
// new id) take their new keys and every row of the record shows its new number (file id → number)
// as `numberText` writes it.
void ShowFilesAfterDelete(QTreeWidget *list, const QString &prefix, int deletedId, const std::map<int, int> &moved,
                          const std::map<int, int> &numbers, const std::function<QString(int number)> &numberText);

// The small-icon key of a file: its upper-case extension when the file exists and the desktop has
// an icon for its type, else "UNKNOWN" (AppendFileTypeIcon).
QString AppendFileTypeIcon(QTreeWidget *list, const QString &fileName);

// ---- Record nodes of the folder tree --------------------------------------------------------------
// Re-keys tree nodes "prefix" + old to "prefix" + new (through old + offset when offset > 0).
void RekeyTreeNodes(QTreeWidget *tree, const QString &prefix, const std::map<int, int> &oldToNew, int offset);
// Shows a record just made: its list row selected, with its tree node's folder opened and the node
// scrolled into view; without a row its tree node selected instead. Either may be missing.
void ShowNewRecord(QTreeWidget *tree, QTreeWidgetItem *node, QTreeWidget *list, QTreeWidgetItem *row);

// ---- Stored file names ----------------------------------------------------------------------------
// The folder + "\" + the stored name when the name stays inside the folder; empty for an empty name
// and for a refused one (a separator, "..", a drive), which is reported to the user when asked.
QString CategoryFilePath(const QString &folder, const QString &storedName, bool reportRefusal);
void ReportRefusedFileName(const QString &storedName);

// ---- Property grid --------------------------------------------------------------------------------
// The row definitions come from the program's string table (views/GridRowDefs.h): a block's base
// holds its row count, base + 10·i the texts of row i. Column 0 shows the mark (cell data: the
// hint text), column 1 the caption (the help topic), column 2 the value (the edit kind); the row
// data is base + 10·i.
int GridBlockRowCount(int base);

// Lays the grid out for a record: with `exists` the block's rows with `values` (one per field),
// else no rows and no columns.
void FillPropertyGrid(DetailGrid *grid, int base, const QStringList &values, bool exists);
void ResetPropertyGrid(DetailGrid *grid);
int GridRowResource(const DetailGrid *grid, int row);
QString GridValue(const DetailGrid *grid, int row);
void SetGridValue(DetailGrid *grid, int row, const QString &text);
// The drop-down setting of the current row: "" typing, "..." the editor button, "|a|b" a list.
void SetGridComboList(DetailGrid *grid, const QString &list);
QString GridComboList(const DetailGrid *grid);

} // namespace dt
