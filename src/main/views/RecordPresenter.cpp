// The presenter touches only the nodes and rows a change names, found through the views' key
// indexes; a list is filled again only where its record's file list is shown.
#include "views/RecordPresenter.h"

#include "categories/CategoryModule.h"
#include "categories/CategoryRows.h"
#include "common/basErrTrap.h"
#include "common/basMSComctlLib.h"
#include "views/CategoryContentView.h"
#include "views/SelectionController.h"
#include "views/mdlDTFolderView.h"

#include <QTreeWidget>

namespace dt {

RecordPresenter::RecordPresenter(const MainViews &views, SelectionController &selection,
                                 std::function<void()> refreshStates, QObject *parent)
    : QObject(parent), views_(views), selection_(selection), refreshStates_(std::move(refreshStates))
{
    connect(&RecordEvents::instance(), &RecordEvents::changed, this, &RecordPresenter::Apply);
}

bool RecordPresenter::listShows(const CategoryItem &record) const
{
    const CategoryItem node = CategoryItemOf(SelectedNode(views_.tree));
    const CategoryItem shown = ShownFolder(views_.docList);
    return node.kind == ItemKind::Folder && node == shown && FolderShows(shown, record);
}

bool RecordPresenter::recordShown(const CategoryItem &record) const
{
    const CategoryItem shown = CurrentSelection(views_).record;
    return shown.category == record.category && shown.recordId == record.recordId &&
           shown.scope.kindKey == record.scope.kindKey && shown.scope.tableCode == record.scope.tableCode;
}

void RecordPresenter::Apply(const RecordChange &change)
{
    switch (change.kind) {
    case RecordChange::Kind::None:
        return;
    case RecordChange::Kind::Added:
        added(change);
        break;
    case RecordChange::Kind::Edited:
        edited(change);
        break;
    case RecordChange::Kind::Deleted:
    case RecordChange::Kind::Renumbered:
        deleted(change);
        break;
    case RecordChange::Kind::FilesChanged:
        filesChanged(change);
        break;
    }
    RefreshCategoryFolderNodes(views_.tree, change.record);
    if (refreshStates_)
        refreshStates_();
}

void RecordPresenter::added(const RecordChange &change)
{
    QTreeWidget *tree = views_.tree;
    const QString nodePrefix = NodeKeyPrefix(change.record);
    QTreeWidgetItem *node = nullptr;
    if (change.nodeText && !nodePrefix.isEmpty() && tree) {
        if (QTreeWidgetItem *parent = FindNodeByKey(tree, change.folderKey))
            node = AddFolderNode(tree, parent, nodePrefix + QString::number(change.record.recordId), *change.nodeText,
                                 QStringLiteral("docclose"));
    }
    QTreeWidgetItem *row = nullptr;
    if (change.row && listShows(change.record)) {
        row = ShowListRow(views_.docList, *change.row, true);
        for (const ListRow &more : change.moreRows)
            ShowListRow(views_.docList, more, true);
    }
    if (row) {
        SelectListRow(views_.docList, row);
        if (node) {
            if (QTreeWidgetItem *parent = node->parent())
                parent->setExpanded(true);
            tree->scrollToItem(node);
        }
        selection_.ShowSelectedRecord();
    } else if (node) {
        SelectListRow(tree, node); // a node is selected the way a row is
        selection_.NodeClick(node);
        selection_.HandleTreeClick();
    }
}

void RecordPresenter::edited(const RecordChange &change)
{
    if (change.row)
        ShowListRow(views_.docList, *change.row, false);
    QTreeWidget *tree = views_.tree;
    const QString nodePrefix = NodeKeyPrefix(change.record);
    if (change.nodeText && !nodePrefix.isEmpty() && tree) {
        const QString key = nodePrefix + QString::number(change.record.recordId);
        if (QTreeWidgetItem *node = FindNodeByKey(tree, key)) {
            node->setText(0, *change.nodeText);
            const bool moves = !change.folderKey.isEmpty() && ItemKey(node->parent()) != change.folderKey;
            QTreeWidgetItem *parent = moves ? FindNodeByKey(tree, change.folderKey) : nullptr;
            if (moves && !parent) {
                // The record now stands in no folder the tree shows (an other document given a
                // sub-folder that does not exist): its node goes. A selection on it moves on, and the
                // node then selected is shown once the edit that changed the record is over.
                const bool wasSelected = SelectedNode(tree) == node;
                delete node;
                if (wasSelected)
                    selection_.NodeClick(SelectedNode(tree));
            } else if (parent) {
                // Made again as the last child of the folder of its new type, selected still when it was.
                const bool wasSelected = SelectedNode(tree) == node;
                const QString text = node->text(0);
                delete node;
                QTreeWidgetItem *moved = AddFolderNode(tree, parent, key, text, QStringLiteral("docclose"));
                if (moved && wasSelected) {
                    tree->setCurrentItem(moved);
                    moved->setSelected(true);
                    tree->scrollToItem(moved);
                }
            }
        }
    }
    if (change.refreshGrid && recordShown(change.record))
        selection_.ShowSelectedRecord();
}

void RecordPresenter::deleted(const RecordChange &change)
{
    QTreeWidget *tree = views_.tree;
    const QString nodePrefix = NodeKeyPrefix(change.record);
    const QString rowPrefix = RowKeyPrefix(change.record);
    bool nodeWasSelected = false;
    int selectedPlace = -1; // the place in the list of a deleted row that was selected
    if (change.kind == RecordChange::Kind::Deleted) {
        std::vector<std::int32_t> gone{change.record.recordId};
        gone.insert(gone.end(), change.moreDeleted.begin(), change.moreDeleted.end());
        QTreeWidgetItem *selectedRow = SelectedRow(views_.docList);
        for (const std::int32_t id : gone) {
            if (!nodePrefix.isEmpty() && tree) {
                if (QTreeWidgetItem *node = FindNodeByKey(tree, nodePrefix + QString::number(id))) {
                    nodeWasSelected = nodeWasSelected || SelectedNode(tree) == node;
                    delete node;
                }
            }
            const QString rowKey = rowPrefix + QString::number(id);
            if (selectedRow && ItemKey(selectedRow) == rowKey) {
                selectedPlace = views_.docList->indexOfTopLevelItem(selectedRow);
                selectedRow = nullptr;
            }
            RemoveRowByKey(views_.docList, rowKey);
        }
    }
    RekeyNodes(tree, nodePrefix, change.moved);
    RekeyRows(views_.docList, rowPrefix, change.moved, change.numberKey, change.numberWidth);
    if (change.kind != RecordChange::Kind::Deleted) {
        if (change.showRecord)
            selection_.ShowSelectedRecord();
        return;
    }
    if (nodeWasSelected) {
        selection_.NodeClick(SelectedNode(tree));
        selection_.HandleTreeClick();
    } else {
        // The row that took a selected deleted row's place (the next one, else the last) becomes
        // the selected row.
        QTreeWidgetItem *row = SelectedRow(views_.docList);
        if (!row && selectedPlace >= 0) {
            const int rows = views_.docList->topLevelItemCount();
            row = rows > 0 ? views_.docList->topLevelItem(std::min(selectedPlace, rows - 1)) : nullptr;
        }
        if (row)
            SelectListRow(views_.docList, row);
        selection_.ShowSelectedRecord();
    }
}

void RecordPresenter::filesChanged(const RecordChange &change)
{
    if (change.row)
        ShowListRow(views_.docList, *change.row, false);
    if (!recordShown(change.record))
        return;
    // The file selected before stays selected under its new id, unless the change names a file.
    std::int32_t fileId = CategoryItemOf(SelectedRow(views_.fileList)).fileId;
    if (const auto it = change.moved.find(fileId); it != change.moved.end() && it->second != 0)
        fileId = it->second;
    if (change.selectFileId > 0)
        fileId = change.selectFileId;
    selection_.ShowSelectedRecord();
    const QString key = FileKeyPrefix(change.record) + QString::number(fileId);
    if (QTreeWidgetItem *file = fileId > 0 ? FindListItemByKey(views_.fileList, key) : nullptr)
        SelectListRow(views_.fileList, file);
}

} // namespace dt
