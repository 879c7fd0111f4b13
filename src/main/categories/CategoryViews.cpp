// The shared helpers of the main window's lists and property grid, row texts and stored file names.
#include "CategoryViews.h"

#include "common/basFileIO.h"
#include "common/basScreen.h"
#include "database/mdlDTDB.h"
#include "platform/dao/Dao.h"
#include "platform/ui/MessageSeam.h"
#include "views/DetailGrid.h"
#include "views/GridRowDefs.h"

#include <QHeaderView>
#include <QPointer>
#include <QTreeWidget>
#include <cmath>

namespace dt {

namespace {

// Keeps two settings for the whole program, the owner window and the database watch hook, and
// otherwise works only on the widgets it is handed. A list column is known by the key stored on
// its header item, and texts are looked up from key to logical column, so the order on screen does
// not matter. The property grid is laid out from a block's row definitions. Filling and emptying
// it both begin with beginGridLayout, which stops repainting, so each caller has to switch updates
// on again at its end.
QPointer<QWidget> g_owner;
std::function<void(bool)> g_dbWatch;

// With 15 twips to a pixel, 270 twips give 18 pixels; with 12 they give 22.5, rounded to 23. A
// factor of zero or less falls back to 15 twips per pixel, the 96 dpi value, so there is no
// division by zero.
int twipsToPixels(int twips)
{
    const double factor = TwipsPerPixelX();
    return factor > 0 ? int(std::lround(twips / factor)) : twips / 15;
}

} // namespace

void SetCategoryOwnerWindow(QWidget *owner) { g_owner = owner; }
// Null before a window is registered and again once that window is destroyed, because the QPointer
// clears itself.
QWidget *CategoryOwnerWindow() { return g_owner.data(); }
void SetDBWatchHook(std::function<void(bool)> hook) { g_dbWatch = std::move(hook); }
void SetDBWatchEnabled(bool enabled)
{
    if (g_dbWatch)
        g_dbWatch(enabled);
}

// ---- Lists ----------------------------------------------------------------------------------------

void SetListColumns(QTreeWidget *list, std::span<const ListColumnDef> columns, const QString &firstKey)
{
    if (!list)
        return;
    list->setColumnCount(0);
    list->setColumnCount(int(columns.size()));
    auto *header = list->headerItem();
    int first = -1;
    for (int i = 0; i < int(columns.size()); ++i) {
        const ListColumnDef &c = columns[i];
        const QString key = QString::fromUtf16(c.key);
        header->setText(i, QString::fromUtf16(c.caption));
        header->setData(i, kColumnKeyRole, key);
        header->setTextAlignment(i, c.rightAligned ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
        list->setColumnWidth(i, twipsToPixels(c.widthTwips));
        if (key == firstKey)
            first = i;
    }
    // Going upwards, each section moves into its place without disturbing those already set:
    // display order 2, 0, 1 becomes 0, 2, 1 and then 0, 1, 2.
    QHeaderView *view = list->header();
    // A column moved by an earlier fill goes back to its own place before the new order is set.
    for (int i = 0; i < int(columns.size()); ++i)
        view->moveSection(view->visualIndex(i), i);
    // Only the display place changes. With columns A, B, C and C first, the user sees C, A, B
    // while row->text(2) is still C. An unknown key (-1) or a first column already in front needs
    // no move.
    if (first > 0)
        view->moveSection(view->visualIndex(first), 0);
}

// The result is the logical column, valid for row->text() however the columns are arranged on
// screen. Keys are compared with case.
int ListColumnIndex(const QTreeWidget *list, const QString &key)
{
    if (!list)
        return -1;
    const auto *header = list->headerItem();
    for (int i = 0; i < list->columnCount(); ++i)
        if (header->data(i, kColumnKeyRole).toString() == key)
            return i;
    return -1;
}

QString ListColumnKey(const QTreeWidget *list, int column)
{
    return list ? list->headerItem()->data(column, kColumnKeyRole).toString() : QString();
}

QString ListRowIcon(const QTreeWidgetItem *row) { return row ? row->data(0, kRowIconRole).toString() : QString(); }

void SetListRowIcon(QTreeWidgetItem *row, const QString &iconKey)
{
    row->setData(0, kRowIconRole, iconKey);
}

// Looks at top-level rows only and returns the first match, so of two rows with the same key the
// later one is never found.
QTreeWidgetItem *FindListRow(const QTreeWidget *list, const QString &key)
{
    if (!list || key.isEmpty())
        return nullptr;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = list->topLevelItem(i);
        if (ItemKey(row) == key)
            return row;
    }
    return nullptr;
}

// Constructing the item with the list appends it and gives the list ownership. The key is not
// checked for duplicates.
QTreeWidgetItem *AddListRow(QTreeWidget *list, const QString &key, const QString &iconKey)
{
    auto *row = new QTreeWidgetItem(list);
    SetItemKey(row, key);
    SetListRowIcon(row, iconKey);
    return row;
}

void SelectListRow(QTreeWidget *list, QTreeWidgetItem *row)
{
    if (!list || !row)
        return;
    // selectedItems() returns a list of its own, so deselecting does not disturb the loop.
    for (QTreeWidgetItem *selected : list->selectedItems())
        selected->setSelected(false);
    list->setCurrentItem(row);
    // Set after the current item, so that the row ends up selected whatever the selection mode
    // made of that call.
    row->setSelected(true);
    list->scrollToItem(row);
}

QString ListRowText(const QTreeWidgetItem *row, const QTreeWidget *list, const QString &columnKey)
{
    const int column = ListColumnIndex(list, columnKey);
    return row && column >= 0 ? row->text(column) : QString();
}

// In width 4, "7" becomes three spaces and "7", while "12345" loses its front and becomes "2345".
QString RightAlign(const QString &text, int width)
{
    return (QString(width, QLatin1Char(' ')) + text).right(width);
}

int ClampNumberWidth(int width)
{
    if (width < 1)
        return 1;
    return width > 8 ? 9 : width;
}

// A missing field gives nullopt and an existing field without text an empty string, so a caller
// can tell the two apart.
std::optional<QString> RecordFieldText(const dao::Recordset &record, const QString &key)
{
    if (!record.HasField(key))
        return std::nullopt;
    return DBText(record.Value(key));
}

// ---- Stored file names ----------------------------------------------------------------------------

QString CategoryFilePath(const QString &folder, const QString &storedName, bool reportRefusal)
{
    // An empty name is not a refusal, so it returns before the check and without a message.
    if (storedName.isEmpty() || folder.isEmpty())
        return QString();
    if (!IsNameInsideFolder(storedName, false)) {
        if (reportRefusal)
            ReportRefusedFileName(storedName);
        return QString();
    }
    return folder + QLatin1Char('\\') + storedName;
}

void ReportRefusedFileName(const QString &storedName)
{
    ui::MsgBox(QStringLiteral("登録されているファイル名 '%1' はフォルダーの外を指しているため、このファイルは扱えません。\r\n"
                              "属性表のファイル名を確認し、ファイルを登録し直してください。")
                   .arg(storedName),
               QStringLiteral("ファイル名の確認"), ui::Icon::Warning, ui::Buttons::Ok, 0, CategoryOwnerWindow());
}

// ---- Property grid --------------------------------------------------------------------------------

int GridBlockRowCount(int base)
{
    const GridBlock *block = FindGridBlock(base);
    return block ? block->count : 0;
}

namespace {

void beginGridLayout(DetailGrid *grid)
{
    grid->setUpdatesEnabled(false);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grid->verticalHeader()->setMinimumSectionSize(std::max(1, twipsToPixels(270)));
    grid->verticalHeader()->setMaximumSectionSize(std::max(1, twipsToPixels(270) * 8));
    grid->setComboList(QString());
}

void emptyGrid(DetailGrid *grid)
{
    // The current row is kept in the tag before the rows are removed, since it cannot be read from
    // the grid afterwards.
    grid->setTag(QString::number(grid->Row()));
    grid->setFixedCols(0);
    grid->setRows(0);
    grid->setCols(0);
}

} // namespace

void FillPropertyGrid(DetailGrid *grid, int base, const QStringList &values, bool exists)
{
    if (!grid)
        return;
    beginGridLayout(grid);
    const GridBlock *block = FindGridBlock(base);
    const int n = block ? block->count : 0;
    if (exists && n > 0) {
        // Read before setRows changes it; the comparison below needs the earlier count.
        const int before = grid->Rows();
        grid->setCols(3);
        grid->setFixedCols(2);
        grid->setRows(n);
        for (int i = 1; i <= n; ++i) {
            const GridRowDef &f = block->rows[i - 1];
            const int row = i - 1;
            grid->setTextMatrix(row, 0, QString::fromUtf8(f.mark));
            grid->setTextMatrix(row, 1, QString::fromUtf8(f.item));
            grid->setTextMatrix(row, 2, row < values.size() ? values.at(row) : QString());
            // The block counts its rows from 1 and the grid from 0: with base 4000, grid row 2
            // carries 4030. GridRowRuleAt finds a row's definition by the same sum.
            grid->setRowData(row, base + 10 * i);
            grid->setCellData(row, 0, GridRowHint(*block, f));
            grid->setCellData(row, 1, f.help);
            grid->setCellData(row, 2, std::int32_t(f.editor));
            grid->setRowHeightTwips(row, 270);
        }
        // Cursor and scroll position go to the top only when the number of rows changes, so
        // refilling with an equally long block leaves the user's place alone.
        if (before != n) {
            grid->setCurrentCell(0, 2);
            grid->scrollToTop();
            grid->setTag(QStringLiteral("-1"));
        }
        grid->resizeRowsToContents();
    } else {
        emptyGrid(grid);
    }
    grid->setUpdatesEnabled(true);
}

void ResetPropertyGrid(DetailGrid *grid)
{
    if (!grid)
        return;
    beginGridLayout(grid);
    emptyGrid(grid);
    grid->setUpdatesEnabled(true);
}

QString GridValue(const DetailGrid *grid, int row)
{
    return grid && grid->Cols() > 2 ? grid->TextMatrix(row, 2) : QString();
}

// A row outside the grid, or a grid emptied to no columns, is passed over silently.
void SetGridValue(DetailGrid *grid, int row, const QString &text)
{
    if (!grid || row < 0 || row >= grid->Rows() || grid->Cols() < 3)
        return;
    grid->setTextMatrix(row, 2, text);
}

} // namespace dt
