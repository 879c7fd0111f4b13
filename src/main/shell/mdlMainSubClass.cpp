// One hook at a time, as the window procedure it stands for could be replaced only once.
#include "shell/mdlMainSubClass.h"

#include "common/NodeCountDelegate.h"

#include <QPointer>
#include <QTreeView>

namespace dt {

namespace {

struct Hook
{
    QPointer<QTreeView> tree;
    QPointer<QAbstractItemDelegate> previous;
    QPointer<NodeCountDelegate> painter;
};

Hook &hook()
{
    static Hook h;
    return h;
}

} // namespace

void HookTreeNodeTags(QTreeView *tree)
{
    UnhookTreeNodeTags();
    if (!tree)
        return;
    Hook &h = hook();
    h.tree = tree;
    h.previous = tree->itemDelegate();
    h.painter = new NodeCountDelegate(tree);
    tree->setItemDelegate(h.painter);
    tree->viewport()->update();
}

void UnhookTreeNodeTags()
{
    Hook &h = hook();
    if (h.tree && h.tree->itemDelegate() == h.painter.data()) {
        h.tree->setItemDelegate(h.previous.data());
        h.tree->viewport()->update();
    }
    delete h.painter.data();
    h = Hook{};
}

QTreeView *HookedTree() { return hook().tree.data(); }

} // namespace dt
