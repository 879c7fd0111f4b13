// How the views show what the category modules answer. A list shows the columns and rows a module
// answered, each row keeping its key, what it stands for, its icon and its file's path; a single row
// is found by its key through the list's index, written again or taken out as a change asks. The
// texts a row shows of its file (size, type, date) are read here, from the file itself, in a long
// list when the row is first shown or while the program is idle. The property
// grid shows a record's rows from its block of row definitions.
#pragma once

#include "categories/CategoryData.h"
#include "common/basMSComctlLib.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <span>

class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace dt {

class DetailGrid;

// ---- Roles under which the keys, tags and data live -----------------------------------------------
// Row keys and tags are the roles of basMSComctlLib; column keys live on the header item.
inline constexpr int kColumnKeyRole = kItemKeyRole;
inline constexpr int kRowKeyRole = kItemKeyRole;
inline constexpr int kRowTagRole = kItemTagRole;      // the row's full path, or empty
inline constexpr int kRowIconRole = Qt::UserRole + 3; // the row's small-icon key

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

// Lays the grid out for a record: with `exists` the block's rows with `values` (one per field),
// else no rows and no columns.
void FillPropertyGrid(DetailGrid *grid, int base, const QStringList &values, bool exists);
void ResetPropertyGrid(DetailGrid *grid);
QString GridValue(const DetailGrid *grid, int row);
void SetGridValue(DetailGrid *grid, int row, const QString &text);
// The row of the shown record's name (the row its node and list row show); -1 when no record is shown.
int GridNameRow(const DetailGrid *grid);


// The role under which a node or row keeps the CategoryItem it stands for.
inline constexpr int kCategoryItemRole = Qt::UserRole + 5;

CategoryItem CategoryItemOf(const QTreeWidgetItem *item);
void SetCategoryItem(QTreeWidgetItem *item, const CategoryItem &ref);

// Replaces the columns and rows of the list; `folder` is what the list now shows. The rows replaced
// leave the list at once and are deleted while the program is idle (TakenRows.h).
void ShowListContent(QTreeWidget *list, ListContent content, const CategoryItem &folder);
// The same with the rows `read` hands its sink, each made into a list row as it comes; the list is
// left as it was when `read` throws.
void ShowListRows(QTreeWidget *list, const CategoryItem &folder, const std::function<void(ListSink &)> &read);
// Clears the list's columns and rows (deleted as ShowListContent's); it shows nothing.
void ClearListContent(QTreeWidget *list);
// A long list reads its files' facts for its first screen at once and for the other rows as they
// come into view or while the program is idle; until then a row shows no facts and has no tag.
// These read them now: of one row (before its tag or texts are used), of every row (before sorting).
void ReadRowFacts(QTreeWidgetItem *row);
void ReadListFacts(QTreeWidget *list);
// What the list shows: the folder (or record, for the file list) last given to ShowListContent.
CategoryItem ShownFolder(const QTreeWidget *list);
// Whether a record of this scope belongs in a list showing `folder`: the same category, table and
// kind, and the folder shows all its category's records (selector 0) or those of the record's.
bool FolderShows(const CategoryItem &folder, const CategoryItem &record);

// Writes a row again from what the module answered (its columns are the list's); adds it at the
// end when the list does not have it and `add` is set. The row, or nullptr.
QTreeWidgetItem *ShowListRow(QTreeWidget *list, const ListRow &row, bool add);
// Takes the row out; false when the list does not have it.
bool RemoveRowByKey(QTreeWidget *list, const QString &key);
// Rows "prefix" + old take "prefix" + new; with a number column the moved rows show their new id
// there (right-aligned in `width` characters, plain for 0).
void RekeyRows(QTreeWidget *list, const QString &prefix, const std::map<int, int> &oldToNew, const QString &numberKey,
               int width);
// Re-keys tree nodes "prefix" + old to "prefix" + new.
void RekeyNodes(QTreeWidget *tree, const QString &prefix, const std::map<int, int> &oldToNew);

// Lays the grid out for a record (no rows and no columns when there is none to show).
void ShowGridContent(DetailGrid *grid, const GridContent &content);

} // namespace dt
