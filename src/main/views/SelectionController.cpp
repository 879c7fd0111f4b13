// The fill tables are written in the order the checks run (the first that fits decides), with the
// category modules doing the filling; a module that raises leaves its view as it stopped.
#include "views/SelectionController.h"

#include "categories/CategoryModule.h"
#include "categories/CategoryViews.h"
#include "categories/mdlRuleCommon.h"
#include "common/basErrTrap.h"
#include "common/basMSComctlLib.h"
#include "views/CategoryContentView.h"
#include "views/DetailGrid.h"
#include "views/GridRowDefs.h"
#include "views/SelectionRules.h"
#include "views/ViewEnvironment.h"

#include <QTreeWidget>

namespace dt {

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
    pendingNode_ = node && views_.tree && node->treeWidget() == views_.tree
                       ? QPersistentModelIndex(views_.tree->indexFromItem(node))
                       : QPersistentModelIndex();
    tmrTreeClick_.start();
}

void SelectionController::FillDocumentList(const QString &K, const QString &P)
{
    QTreeWidget *list = views_.docList;
    const CategoryItem node = CurrentSelection(views_).node;
    if (node.kind == ItemKind::Folder) {
        CategoryModule &module = CategoryModuleOf(node.category);
        if (module.IsHeadless()) {
            Ignoring([&] { ShowListContent(list, module.List(node.scope), node); });
            return;
        }
    }
    Ignoring([&] {
        if (K == u"drawings" || K == u"drawingf")
            CategoryModuleOf(category::Drawings).FillList(list, CategoryScope{K == u"drawings" ? 27 : 31, 0, {}});
        else if (K == u"spec")
            CategoryModuleOf(category::Spec).FillList(list, {});
        else if (K == u"root" || K == u"photo")
            ClearListContent(list);
    });
    Q_UNUSED(P);
}

void SelectionController::HandleTreeClick()
{
    tmrTreeClick_.stop();
    QTreeWidgetItem *node = pendingNode_.isValid() && views_.tree ? views_.tree->itemFromIndex(pendingNode_) : nullptr;
    pendingNode_ = QPersistentModelIndex();
    const QString K = ItemKey(node);
    if (!node || K.isEmpty())
        return;
    const QString P = ItemKey(node->parent());
    if (const auto panes = VisiblePanesForNode(K, P))
        visiblePanes_ = *panes;
    FillDocumentList(K, P);
    ShowSelectedRecord();
    if (hooks_.refreshGridRowMarker)
        hooks_.refreshGridRowMarker();
    if (hooks_.photoNotice)
        hooks_.photoNotice(K == u"photo");
    if (hooks_.refreshCommandStates)
        hooks_.refreshCommandStates();
    if (hooks_.layOut)
        hooks_.layOut(visiblePanes_);
    if (holdsFocus(views_.tree))
        ShowTreeNodeHint();
    if (hooks_.searchRestart)
        hooks_.searchRestart();
}

void SelectionController::ShowSelectedRecord()
{
    const ViewSelection selection = CurrentSelection(views_);
    if (selection.node.IsCategory()) {
        CategoryModule &module = CategoryModuleOf(selection.node.category);
        if (module.IsHeadless()) {
            const CategoryItem record = selection.record.IsCategory() ? selection.record : selection.node;
            Ignoring([&] { module.PrepareRecord(); });
            Ignoring([&] { ShowGridContent(views_.grid, module.Grid(record.recordId, record.scope)); });
            Ignoring([&] {
                CategoryItem shown = record;
                shown.kind = ItemKind::Record;
                ShowListContent(views_.fileList, module.FileList(record.recordId, record.scope), shown);
            });
            return;
        }
    }
    const SelectionKeys s = CurrentKeys(views_);
    const QString &K = s.K, &D = s.D;
    DetailGrid *grid = views_.grid;
    QTreeWidget *files = views_.fileList;
    if (K == u"drawings" || K == u"drawingf") {
        const bool s27 = K == u"drawings";
        const std::int32_t id = KeyToID(D, s27 ? QStringLiteral("docdrws") : QStringLiteral("docdrwf"));
        Ignoring([&] { CategoryModuleOf(category::Drawings).FillGrid(grid, id, CategoryScope{s27 ? 27 : 31, 0, {}}); });
    } else {
        ResetPropertyGrid(grid);
        ClearListContent(files);
    }
}

void SelectionController::ShowHint(const QString &text)
{
    if (hooks_.showHint)
        hooks_.showHint(text);
}

namespace {

QString LoadHint(int id, const QString &K, const QString &P, int rule)
{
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
