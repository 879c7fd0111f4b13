// The four views of the main window as the view rules see them, and the keys of their selection:
// K the selected tree node's key, P its parent's key, D the document list's selected row key, F the
// file list's. Each key is empty when nothing is selected.
#pragma once

#include "categories/CategoryData.h"

#include <QString>
#include <cstdint>

class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace dt {

class DetailGrid;

struct MainViews
{
    QTreeWidget *tree = nullptr;
    QTreeWidget *docList = nullptr;
    QTreeWidget *fileList = nullptr;
    DetailGrid *grid = nullptr;
    QWidget *mainWindow = nullptr;
};

struct SelectionKeys
{
    QString K, P, D, F;
};

// The selected node of the tree (its current item when that is selected), or nullptr.
QTreeWidgetItem *SelectedNode(const QTreeWidget *tree);
// The selected row of a list (the current row when selected, else the first selected), or nullptr.
QTreeWidgetItem *SelectedRow(const QTreeWidget *list);
SelectionKeys CurrentKeys(const MainViews &views);

// The selection as typed items: the selected node, the selected row of the document list, the
// record shown (the node when it is a record node, else the row) and the selected file row.
struct ViewSelection
{
    SelectionKeys keys;
    CategoryItem node, row, record, file;

    // What the detail grid shows and saves to: the record, or the node itself without one.
    const CategoryItem &gridRecord() const { return record.IsCategory() ? record : node; }
};
ViewSelection CurrentSelection(const MainViews &views);

// The drawing folder of the selection for the drawing editors: True (-1) for `drawingf`, else 0.
std::int32_t GetDrawingFolderType(const MainViews &views);
// The drawing shown: the number after "docdrws" (under `drawings`) or "docdrwf" (under `drawingf`)
// in the selected document-list row; 0 otherwise.
std::int32_t GetSelectedDrawingID(const MainViews &views);

} // namespace dt
