// Selection keys of the main window's views, read the same way by every view rule.
#include "views/MainViews.h"

#include "categories/CategoryModule.h"
#include "common/basMSComctlLib.h"
#include "views/CategoryContentView.h"

#include <QTreeWidget>

namespace dt {

// Turns the selection in the tree and the two lists first into keys, then into typed items.
// CurrentKeys reads the keys, and CurrentSelection builds node, row, record and file in that order
// because later items rest on earlier ones. Nothing is cached, so a result holds only until the
// selection changes.
QTreeWidgetItem *SelectedNode(const QTreeWidget *tree)
{
    if (!tree)
        return nullptr;
    QTreeWidgetItem *current = tree->currentItem();
    // Qt can keep a current item that is not selected, so being current is not enough.
    if (current && current->isSelected())
        return current;
    const auto selected = tree->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

QTreeWidgetItem *SelectedRow(const QTreeWidget *list) { return SelectedNode(list); }

SelectionKeys CurrentKeys(const MainViews &views)
{
    SelectionKeys keys;
    if (QTreeWidgetItem *node = SelectedNode(views.tree)) {
        keys.K = ItemKey(node);
        keys.P = ItemKey(node->parent());
    }
    keys.D = ItemKey(SelectedRow(views.docList));
    keys.F = ItemKey(SelectedRow(views.fileList));
    return keys;
}

ViewSelection CurrentSelection(const MainViews &views)
{
    ViewSelection s;
    s.keys = CurrentKeys(views);
    QTreeWidgetItem *node = SelectedNode(views.tree);
    s.node = CategoryItemOf(node);
    // A node without a category item of its own gets one made from its key and its parent's.
    if (!s.node.IsCategory() && node)
        s.node = NodeItem(s.keys.K, s.keys.P);
    if (!s.keys.D.isEmpty()) {
        s.row = CategoryItemOf(SelectedRow(views.docList));
        if (!s.row.IsCategory())
            s.row = RowItem(s.node, s.keys.D);
    }
    // A record node wins over the list row; the file item below is built on this choice.
    s.record = s.node.kind == ItemKind::Record ? s.node : s.row;
    if (!s.keys.F.isEmpty()) {
        s.file = CategoryItemOf(SelectedRow(views.fileList));
        if (!s.file.IsCategory())
            s.file = FileItem(s.record, s.keys.F);
    }
    return s;
}

std::int32_t GetDrawingFolderType(const MainViews &views)
{
    return ItemKey(SelectedNode(views.tree)) == u"drawingf" ? -1 : 0;
}

// Under "drawings" a row key "docdrws12" gives 12.
std::int32_t GetSelectedDrawingID(const MainViews &views)
{
    const SelectionKeys keys = CurrentKeys(views);
    if (keys.K == u"drawings")
        return KeyToID(keys.D, QStringLiteral("docdrws"));
    if (keys.K == u"drawingf")
        return KeyToID(keys.D, QStringLiteral("docdrwf"));
    return 0;
}

} // namespace dt
