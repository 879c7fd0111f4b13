// Node walks work on QTreeWidgetItem's parent/child indexes, the top level standing in for the
// children of an invisible root, so that the walks need no tree to be handed in.
#include "common/basMSComctlLib.h"

#include "common/basScreen.h"

#include <QCursor>
#include <QHash>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QTreeWidget>
#include <cmath>
#include <utility>

namespace dt {

namespace {

// Steps by position among the siblings, under the parent or, for a top-level node, in the tree. An
// index out of range gives nullptr from Qt, so offset -1 on the first sibling asks for child -1
// and finds none. A node with neither parent nor tree also gives nullptr.
QTreeWidgetItem *siblingAt(const QTreeWidgetItem *node, int offset)
{
    if (QTreeWidgetItem *parent = node->parent())
        return parent->child(parent->indexOfChild(const_cast<QTreeWidgetItem *>(node)) + offset);
    QTreeWidget *tree = node->treeWidget();
    if (!tree)
        return nullptr;
    return tree->topLevelItem(tree->indexOfTopLevelItem(const_cast<QTreeWidgetItem *>(node)) + offset);
}

QTreeWidgetItem *itemUnderCursor(const QTreeWidget *view)
{
    if (!view)
        return nullptr;
    // itemAt counts from the viewport's corner, below the header, so the global cursor position is
    // mapped to the viewport and not to the widget.
    return view->itemAt(view->viewport()->mapFromGlobal(QCursor::pos()));
}

// Inserts the node into the parent (nullptr: the top level) at the index.
void insertAt(QTreeWidget *tree, QTreeWidgetItem *parent, int index, QTreeWidgetItem *node)
{
    if (parent)
        parent->insertChild(index, node);
    else
        tree->insertTopLevelItem(index, node);
}

} // namespace

// No item and an item without a key both give an empty string, which the key index treats as
// having no key.
QString ItemKey(const QTreeWidgetItem *item) { return item ? item->data(0, kItemKeyRole).toString() : QString(); }
void SetItemKey(QTreeWidgetItem *item, const QString &key)
{
    // For an item in a tree this makes the model emit dataChanged, through which KeyIndex moves
    // the node to its new key.
    if (item)
        item->setData(0, kItemKeyRole, key);
}
QString ItemTag(const QTreeWidgetItem *item) { return item ? item->data(0, kItemTagRole).toString() : QString(); }
void SetItemTag(QTreeWidgetItem *item, const QString &tag)
{
    if (item)
        item->setData(0, kItemTagRole, tag);
}

QTreeWidgetItem *AddNode(QTreeWidget *tree, QTreeWidgetItem *relative, NodeRelationship relationship,
                         const QString &key, const QString &text)
{
    // Checked before anything is allocated. A relative that is in no tree at all is refused too,
    // since its treeWidget() is nullptr.
    if (!tree || (relative && relative->treeWidget() != tree))
        return nullptr;
    auto *node = new QTreeWidgetItem;
    node->setText(0, text);
    // The key is set while the node is still outside the tree, so the rowsInserted handler of
    // KeyIndex already finds it when the node goes in.
    SetItemKey(node, key);
    if (!relative) {
        tree->addTopLevelItem(node);
        return node;
    }
    QTreeWidgetItem *parent = relative->parent();
    // Index and count are taken before the insertion shifts anything. With relative at index 2 of
    // 5 siblings, Previous inserts at 2 and pushes relative to 3, Next inserts at 3 and Last at 5.
    const int index = parent ? parent->indexOfChild(relative) : tree->indexOfTopLevelItem(relative);
    const int count = parent ? parent->childCount() : tree->topLevelItemCount();
    switch (relationship) {
    case NodeRelationship::Child: relative->addChild(node); break;
    case NodeRelationship::First: insertAt(tree, parent, 0, node); break;
    case NodeRelationship::Last: insertAt(tree, parent, count, node); break;
    case NodeRelationship::Next: insertAt(tree, parent, index + 1, node); break;
    case NodeRelationship::Previous: insertAt(tree, parent, index, node); break;
    }
    return node;
}

namespace {

// The nodes of one tree by key, kept with the tree and following its model: a node is indexed when
// it comes in or its key changes, and leaves the index before it leaves the tree, so no entry ever
// outlives its node.
class KeyIndex : public QObject
{
public:
    // The index is a child of the tree and is deleted with it; the object name is what of() finds
    // it by.
    explicit KeyIndex(QTreeWidget *tree) : QObject(tree), tree_(tree)
    {
        setObjectName(QStringLiteral("dtKeyIndex"));
        QAbstractItemModel *model = tree->model();
        connect(model, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex &parent, int first, int last) {
            if (stale_)
                return;
            // A node may come in with children already under it, and the signal names just the
            // inserted rows, so each row's whole branch is walked.
            for (int row = first; row <= last; ++row)
                addBranch(itemAt(parent, row));
        });
        // Handled before the removal, while the rows can still be turned into items. Afterwards
        // the model could no longer name the nodes whose entries must go.
        connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                [this](const QModelIndex &parent, int first, int last) {
                    // While stale, the maps may keep pointers to nodes that are gone. Nothing
                    // follows them, because find() rebuilds first and rebuild() clears both maps
                    // without looking at the nodes.
                    if (stale_)
                        return;
                    for (int row = first; row <= last; ++row)
                        removeBranch(itemAt(parent, row));
                });
        // Clearing the tree resets the model and deletes its items, so the pointers are dropped
        // before that happens and the index is filled again from what the tree holds after the
        // reset.
        connect(model, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
            byKey_.clear();
            keyOf_.clear();
        });
        connect(model, &QAbstractItemModel::modelReset, this, &KeyIndex::rebuild);
        connect(model, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &roles) {
                    // Keys live in column 0 alone, so a change that starts in another column is
                    // passed over. An empty role list means that any role may have changed, so the
                    // key is then checked as well.
                    if (stale_ || topLeft.column() != 0 || (!roles.isEmpty() && !roles.contains(kItemKeyRole)))
                        return;
                    for (int row = topLeft.row(); row <= bottomRight.row(); ++row)
                        add(tree_->itemFromIndex(topLeft.siblingAtRow(row)));
                });
        rebuild();
    }

    static KeyIndex &of(const QTreeWidget *tree)
    {
        // The first lookup in a tree creates its index, which reads all keys at once; later
        // lookups reuse it. The const_cast serves to make the index a child of the tree, whose
        // items stay as they are.
        auto *index = tree->findChild<KeyIndex *>(QStringLiteral("dtKeyIndex"), Qt::FindDirectChildrenOnly);
        return index ? *index : *new KeyIndex(const_cast<QTreeWidget *>(tree));
    }

    QTreeWidgetItem *find(const QString &key)
    {
        if (stale_)
            rebuild();
        return byKey_.value(key);
    }

    // The keys are read again at the next lookup, not now: a list whose rows all took new keys is
    // often filled anew before anything is looked up in it.
    void markStale() { stale_ = true; }

    void rebuild()
    {
        stale_ = false;
        byKey_.clear();
        keyOf_.clear();
        // Sized once for the rows at least: a long list indexed anew is not rehashed as it grows.
        byKey_.reserve(tree_->topLevelItemCount());
        keyOf_.reserve(tree_->topLevelItemCount());
        for (int i = 0; i < tree_->topLevelItemCount(); ++i)
            addBranch(tree_->topLevelItem(i));
    }

private:
    QTreeWidgetItem *itemAt(const QModelIndex &parent, int row) const
    {
        // An invalid parent index stands for the invisible root, so the same call serves top-level
        // rows and child rows.
        return tree_->itemFromIndex(tree_->model()->index(row, 0, parent));
    }

    void add(QTreeWidgetItem *item)
    {
        if (!item)
            return;
        const QString key = ItemKey(item);
        const auto was = keyOf_.constFind(item);
        if (was != keyOf_.constEnd()) {
            // Many data changes leave the key as it was; the entry then stays. Otherwise the old
            // entry has to go before the node is entered under its new key.
            if (was.value() == key)
                return;
            unindex(item);
        }
        if (key.isEmpty())
            return;
        // The first node in depth-first order keeps a key that two nodes share.
        QTreeWidgetItem *&slot = byKey_[key];
        if (slot && slot != item)
            return;
        slot = item;
        keyOf_.insert(item, key);
    }

    // When a key change is reported, the item already holds the new key; only keyOf_ still knows
    // the old one under which the entry in byKey_ must be found.
    void unindex(QTreeWidgetItem *item)
    {
        const auto was = keyOf_.find(item);
        if (was == keyOf_.end())
            return;
        const auto entry = byKey_.find(was.value());
        // The entry is erased only if it points to this item, so that another node's entry under
        // the same key is kept.
        if (entry != byKey_.end() && entry.value() == item)
            byKey_.erase(entry);
        keyOf_.erase(was);
    }

    void addBranch(QTreeWidgetItem *item)
    {
        if (!item)
            return;
        add(item);
        for (int i = 0; i < item->childCount(); ++i)
            addBranch(item->child(i));
    }

    void removeBranch(QTreeWidgetItem *item)
    {
        if (!item)
            return;
        // The removal signal names just the topmost rows, yet their descendants leave the tree
        // with them and must lose their entries too.
        for (int i = 0; i < item->childCount(); ++i)
            removeBranch(item->child(i));
        unindex(item);
    }

    QTreeWidget *tree_;
    // Until the next lookup the index follows nothing: the keys are all read again then.
    bool stale_ = false;
    QHash<QString, QTreeWidgetItem *> byKey_;
    QHash<QTreeWidgetItem *, QString> keyOf_; // the key each node is indexed under
};

} // namespace

QTreeWidgetItem *FindListItemByKey(const QTreeWidget *list, const QString &key)
{
    // Nodes without a key are not indexed, so an empty key can match nothing and is turned away
    // before an index is built.
    if (!list || key.isEmpty())
        return nullptr;
    QTreeWidgetItem *row = KeyIndex::of(list).find(key);
    // The index covers nodes at every depth, while a list's rows are its top-level items; a match
    // below another item is therefore no row.
    return row && !row->parent() ? row : nullptr;
}

QTreeWidgetItem *FindNodeByKey(const QTreeWidget *tree, const QString &key)
{
    if (!tree || key.isEmpty())
        return nullptr;
    return KeyIndex::of(tree).find(key);
}

void ReindexKeys(const QTreeWidget *tree)
{
    if (tree)
        KeyIndex::of(tree).markStale();
}

int GetNodeLevel(const QTreeWidgetItem *node)
{
    int level = 0;
    for (; node; node = node->parent())
        ++level;
    return level;
}

// With top-level nodes A and E, A holding B and C, and C holding D, repeated calls from A give B,
// C, D, E and then nullptr. From D the walk climbs past C, which has no next sibling, to A, whose
// next sibling is E.
QTreeWidgetItem *GetNextNode(const QTreeWidgetItem *node)
{
    if (!node)
        return nullptr;
    if (node->childCount() > 0)
        return node->child(0);
    if (QTreeWidgetItem *next = siblingAt(node, 1))
        return next;
    return GetNextAncestorSibling(node);
}

QTreeWidgetItem *GetNextAncestorSibling(const QTreeWidgetItem *node)
{
    // Starts at the parent: the node's own next sibling is not considered, so a walk can use this
    // to skip the rest of the node's level.
    for (const QTreeWidgetItem *ancestor = node ? node->parent() : nullptr; ancestor; ancestor = ancestor->parent())
        if (QTreeWidgetItem *next = siblingAt(ancestor, 1))
            return next;
    return nullptr;
}

// Runs the order of GetNextNode backwards: where A holds B and C, C holds D, and E follows A, E
// leads to D, the last descendant of A, and B, having no previous sibling, leads to A.
QTreeWidgetItem *GetPreviousNode(const QTreeWidgetItem *node)
{
    if (!node)
        return nullptr;
    if (QTreeWidgetItem *previous = siblingAt(node, -1))
        return GetLastDescendant(previous);
    return node->parent();
}

QTreeWidgetItem *GetLastDescendant(QTreeWidgetItem *node)
{
    while (node && node->childCount() > 0)
        node = node->child(node->childCount() - 1);
    return node;
}

QTreeWidgetItem *GetListItemUnderCursor(const QTreeWidget *list) { return itemUnderCursor(list); }
QTreeWidgetItem *GetNodeUnderCursor(const QTreeWidget *tree) { return itemUnderCursor(tree); }

double GetListViewInnerWidth(const QTreeWidget *list)
{
    if (!list)
        return 0;
    const int scrollBar = list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
    // The scroll bar's width is taken off whether or not one is showing, so the result stays the
    // same when the rows outgrow the view. A list 400 pixels wide with a frame of 1 and a scroll
    // bar of 17 leaves 400 - 2 - 17 = 381 pixels, then turned into twips.
    const int pixels = list->width() - 2 * list->frameWidth() - scrollBar;
    return std::round(PixelsToTwipsX(pixels));
}

bool MakeListViewHeaderFlat(QTreeWidget *list)
{
    if (!list || !list->header())
        return false;
    list->header()->setSectionsClickable(false);
    return true;
}

int CopyTreeBranch(QTreeWidget *target, QTreeWidgetItem *relative, NodeRelationship relationship,
                   const QTreeWidgetItem *source, int flags)
{
    if (!target || !source)
        return 0;
    // Only the text of column 0 and, if asked for, the key are taken over; tags, icons and further
    // columns are not. Keys are to be unique within a control, so the flag suits a target that
    // does not hold them yet.
    QTreeWidgetItem *copy = AddNode(target, relative, relationship,
                                    (flags & 1) ? ItemKey(source) : QString(), source->text(0));
    if (!copy)
        return 0;
    int count = 1;
    // Just the topmost copy follows the caller's relationship. Descendants are appended as
    // children of their parent's copy, which keeps their order. A node with two leaf children
    // returns 1 + 1 + 1 = 3.
    for (int i = 0; i < source->childCount(); ++i)
        count += CopyTreeBranch(target, copy, NodeRelationship::Child, source->child(i), flags);
    return count;
}

// The items keep their places and any children; only contents change hands, so a pointer to a
// afterwards shows what b showed.
bool SwapListItems(QTreeWidget *list, QTreeWidgetItem *a, QTreeWidgetItem *b)
{
    if (!list || !a || !b)
        return false;
    for (int column = 0; column < list->columnCount(); ++column) {
        const QString text = a->text(column);
        a->setText(column, b->text(column));
        b->setText(column, text);
    }
    // A role that was never set is read as an empty QVariant and written as one, so a row without
    // an icon passes on that lack too.
    const auto swapRole = [&](int role) {
        const QVariant value = a->data(0, role);
        a->setData(0, role, b->data(0, role));
        b->setData(0, role, value);
    };
    swapRole(Qt::DecorationRole);
    swapRole(Qt::CheckStateRole);
    swapRole(Qt::ForegroundRole);
    swapRole(Qt::ToolTipRole);
    swapRole(kItemTagRole);
    // Only the bold setting is exchanged; family, size and the rest of each font stay with their
    // row.
    QFont fontA = a->font(0), fontB = b->font(0);
    const bool boldA = fontA.bold();
    fontA.setBold(fontB.bold());
    fontB.setBold(boldA);
    a->setFont(0, fontA);
    b->setFont(0, fontB);
    // Read before either row changes: in a single-selection list, selecting one row deselects the
    // other.
    const bool selectedA = a->isSelected();
    a->setSelected(b->isSelected());
    b->setSelected(selectedA);
    // In three steps, so that no moment has one key on two rows.
    const QString keyA = ItemKey(a), keyB = ItemKey(b);
    // KeyIndex follows each step. If b took keyA while a still had it, the index would find the
    // key occupied and leave b out; a would then move on to keyB, and no entry for keyA would
    // remain.
    SetItemKey(a, QString());
    SetItemKey(b, keyA);
    SetItemKey(a, keyB);
    return true;
}

} // namespace dt
