// What the category modules and the views share about the main window's views: the report-style
// lists (a QTreeWidget with keyed columns and keyed rows carrying their file path as tag), the
// property grid (a DetailGrid laid out from an attribute-field block), row texts, stored file names
// and the owner window of the modules' questions. These helpers keep no reference to the widgets.
#pragma once

#include "categories/CategoryData.h"
#include "common/basMSComctlLib.h"

#include <QString>
#include <QStringList>
#include <Qt>
#include <functional>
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

QString ListRowIcon(const QTreeWidgetItem *row);
void SetListRowIcon(QTreeWidgetItem *row, const QString &iconKey);

QTreeWidgetItem *FindListRow(const QTreeWidget *list, const QString &key);
QTreeWidgetItem *AddListRow(QTreeWidget *list, const QString &key, const QString &iconKey);
// Deselects every other row, makes the row current and selected and scrolls it into view.
void SelectListRow(QTreeWidget *list, QTreeWidgetItem *row);
QString ListRowText(const QTreeWidgetItem *row, const QTreeWidget *list, const QString &columnKey);

// Right-aligned in `width` characters: spaces in front, the last `width` characters kept.
QString RightAlign(const QString &text, int width);
// The `vno` width a caller passes, held between 1 and 9 (above 8 it becomes 9).
int ClampNumberWidth(int width);

// The stored text of the record's field by that key; nothing when the record has no such field.
std::optional<QString> RecordFieldText(const dao::Recordset &record, const QString &key);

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
QString GridValue(const DetailGrid *grid, int row);
void SetGridValue(DetailGrid *grid, int row, const QString &text);

} // namespace dt
