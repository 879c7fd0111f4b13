// The category module of the selected node answers the list, the grid and the file list; a module
// that raises leaves its view as it stopped.
#include "views/SelectionController.h"

#include "categories/CategoryModule.h"
#include "categories/CategoryRows.h"
#include "categories/GridRowDefs.h"
#include "common/basErrTrap.h"
#include "common/basMSComctlLib.h"
#include "views/CategoryContentView.h"
#include "views/SelectionRules.h"
#include "views/ViewEnvironment.h"

#include <QTreeWidget>

namespace dt {

// Carries a tree selection through to the views: the panes, the document list, the record's grid
// and files, the command states, the layout and the hint. NodeClick stores a node and starts the
// timer, and HandleTreeClick does the work in a fixed order. The clicked node supplies the keys K
// and P, while the list and the record are read back from the current selection, so the tree must
// already have selected the node. A hook that is not set is skipped.
SelectionController::SelectionController(const MainViews &views, SelectionHooks hooks, QObject *parent)
    : QObject(parent), views_(views), hooks_(std::move(hooks))
{
    tmrTreeClick_.setSingleShot(true);
    tmrTreeClick_.setInterval(1);
    connect(&tmrTreeClick_, &QTimer::timeout, this, &SelectionController::HandleTreeClick);
}

bool SelectionController::holdsFocus(QWidget *view) const
{
    if (!view)
        return false;
    return hooks_.holdsFocus ? hooks_.holdsFocus(view) : view->hasFocus();
}

void SelectionController::NodeClick(QTreeWidgetItem *node)
{
    // A null node or one of another tree is stored as an invalid index; the timer still starts,
    // and HandleTreeClick then returns at its key check.
    pendingNode_ = node && views_.tree && node->treeWidget() == views_.tree
                       ? QPersistentModelIndex(views_.tree->indexFromItem(node))
                       : QPersistentModelIndex();
    // Starting a running timer restarts it, so of two clicks within the interval the later node is
    // handled.
    tmrTreeClick_.start();
}

void SelectionController::FillDocumentList(const QString &K)
{
    QTreeWidget *list = views_.docList;
    const CategoryItem node = CurrentSelection(views_).node;
    // A folder is listed by its category module, root and photo empty the list, and any other node
    // leaves the rows as they are.
    if (node.kind == ItemKind::Folder) {
        CategoryModule &module = CategoryModuleOf(node.category);
        Ignoring([&] { ShowListRows(list, node, [&](ListSink &sink) { module.List(node.scope, sink); }); });
    } else if (K == u"root" || K == u"photo") {
        ClearListContent(list);
    }
}

void SelectionController::HandleTreeClick()
{
    // A direct call cancels the pending timeout, so the same click is not handled a second time.
    tmrTreeClick_.stop();
    QTreeWidgetItem *node = pendingNode_.isValid() && views_.tree ? views_.tree->itemFromIndex(pendingNode_) : nullptr;
    pendingNode_ = QPersistentModelIndex();
    const QString K = ItemKey(node);
    if (!node || K.isEmpty())
        return;
    const QString P = ItemKey(node->parent());
    if (const auto panes = VisiblePanesForNode(K, P))
        visiblePanes_ = *panes;
    FillDocumentList(K);
    // Comes after the list is filled, because the record is looked up in the selection as it
    // stands then.
    ShowSelectedRecord();
    if (hooks_.refreshGridRowMarker)
        hooks_.refreshGridRowMarker();
    if (hooks_.photoNotice)
        hooks_.photoNotice(K == u"photo");
    if (hooks_.refreshCommandStates)
        hooks_.refreshCommandStates();
    if (hooks_.layOut)
        hooks_.layOut(visiblePanes_);
    // The hint belongs to the focused view, so it stays when another view has the focus.
    if (holdsFocus(views_.tree))
        ShowTreeNodeHint();
    if (hooks_.searchRestart)
        hooks_.searchRestart();
}

void SelectionController::ShowSelectedRecord()
{
    const ViewSelection selection = CurrentSelection(views_);
    if (!selection.node.IsCategory()) {
        ResetPropertyGrid(views_.grid);
        ClearListContent(views_.fileList);
        return;
    }
    CategoryModule &module = CategoryModuleOf(selection.node.category);
    const CategoryItem record = selection.gridRecord();
    // Each step is guarded separately: a failure while preparing or in the grid does not keep the
    // file list from being filled.
    Ignoring([&] { module.PrepareRecord(); });
    Ignoring([&] { ShowGridContent(views_.grid, module.Grid(record.recordId, record.scope)); });
    Ignoring([&] {
        CategoryItem shown = record;
        shown.kind = ItemKind::Record;
        ShowListContent(views_.fileList, module.FileList(record.recordId, record.scope), shown);
    });
}

void SelectionController::ShowHint(const QString &text)
{
    if (hooks_.showHint)
        hooks_.showHint(text);
}

namespace {

QString LoadHint(int id, const QString &K, const QString &P, int rule)
{
    // Id 0 stands for the empty hint and loads no string.
    return id == 0 ? QString() : AdjustHintText(LoadResString(id), K, P, rule);
}

} // namespace

void SelectionController::ShowTreeNodeHint()
{
    const SelectionKeys s = CurrentKeys(views_);
    const int rule = ViewIndexRule();
    ShowHint(LoadHint(TreeNodeHintId(s.K, s.P, rule), s.K, s.P, rule));
}

void SelectionController::ShowListHint()
{
    const SelectionKeys s = CurrentKeys(views_);
    const int rule = ViewIndexRule();
    ShowHint(LoadHint(ListHintId(s.K, s.P, rule), s.K, s.P, rule));
}

void SelectionController::ShowFileListHint()
{
    const SelectionKeys s = CurrentKeys(views_);
    const int rule = ViewIndexRule();
    ShowHint(LoadHint(FileListHintId(s.K, s.P, rule), s.K, s.P, rule));
}

} // namespace dt
