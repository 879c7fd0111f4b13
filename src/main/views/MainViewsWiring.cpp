// The views report focus through the application's focus changes; the last of the four views that
// held the focus counts as the active control, so a command chosen from a menu still acts on it.
#include "views/MainViewsWiring.h"

#include "common/basMSComctlLib.h"
#include "views/CategoryContentView.h"
#include "views/DetailGrid.h"
#include "views/DocumentList.h"
#include "views/GridEditorRules.h"
#include "views/SelectionRules.h"
#include "views/mdlDTFolderView.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>

namespace dt {

// Builds the controllers behind the main window's views, hands them their callbacks and connects
// the signals that drive them. Clicks and focus changes go to the selection, grid and order
// controllers and lead to RefreshSelectionStates, which gathers the selection, the last focused
// view and the grid cell into one patch for the window's tools. onFocusChanged sets lastView_,
// which the delete state, the move commands and the row click then read. The callbacks reach
// controllers created further down, so none may run before construction is complete.
MainViewsWiring::MainViewsWiring(const MainViews &views, MainViewsHooks hooks, QObject *parent)
    : QObject(parent), views_(views), hooks_(std::move(hooks))
{
    SelectionHooks sel;
    sel.showHint = [this](const QString &h) { ShowHint(h); };
    // The parameter was moved into hooks_ by the initialiser list, so the body must read the
    // member.
    sel.layOut = hooks_.layOut;
    sel.photoNotice = hooks_.photoNotice;
    // grid_ is still null here; the lambda looks it up when it runs, which has to be after the
    // grid controller is made below.
    sel.refreshGridRowMarker = [this] { grid_->RefreshGridRowMarker(); };
    sel.refreshCommandStates = [this] { RefreshSelectionStates(); };
    sel.searchRestart = hooks_.searchRestart;
    selection_ = std::make_unique<SelectionController>(views_, sel);

    GridHooks gh;
    gh.showHint = [this](const QString &h) { ShowHint(h); };
    gh.dbWatch = hooks_.dbWatch;
    gh.conversionNotice = hooks_.conversionNotice;
    gh.deleteSelection = hooks_.deleteSelection;
    gh.addFiles = hooks_.addFilesToRow;
    gh.refreshCommandStates = [this] { RefreshSelectionStates(); };
    gh.dataChanged = hooks_.gridDataChanged;
    grid_ = std::make_unique<DetailGridController>(views_, gh);

    RenumberFlow::Hooks oh;
    oh.dbWatch = hooks_.dbWatch;
    oh.refreshStates = [this] { RefreshSelectionStates(); };
    order_ = std::make_unique<RenumberFlow>(views_, oh);

    // Every change a category module makes reaches the views through its announcement.
    records_ = std::make_unique<RecordPresenter>(views_, *selection_, [this] { RefreshSelectionStates(); });

    treeEvents_ = std::make_unique<FolderTreeEvents>(
        views_.tree, TreeEventHooks{[this](QTreeWidgetItem *n) { selection_->NodeClick(n); }, hooks_.deleteSelection,
                                    [this](const QPoint &p) {
                                        // Tested when the menu is asked for, since calling an
                                        // empty std::function throws.
                                        if (hooks_.popupMenu)
                                            hooks_.popupMenu(QStringLiteral("POPUP_TREE"), p);
                                    },
                                    hooks_.dropFiles});
    docEvents_ = std::make_unique<ListEvents>(views_.docList,
                                              ListEventHooks{hooks_.openFile, hooks_.deleteSelection, [this](const QPoint &p) {
                                                                 if (hooks_.popupMenu)
                                                                     hooks_.popupMenu(QStringLiteral("POPUP_LIST"), p);
                                                             }});
    fileEvents_ = std::make_unique<ListEvents>(views_.fileList,
                                               ListEventHooks{hooks_.openFile, hooks_.deleteSelection, [this](const QPoint &p) {
                                                                  if (hooks_.popupMenu)
                                                                      hooks_.popupMenu(QStringLiteral("POPUP_FILE"), p);
                                                              }});
    // Both lists: a click, a double click that opens the file, a header click that sorts.
    const auto wireList = [this](QTreeWidget *list, auto onClick) {
        // A window may hand in no such list; it then gets no connections.
        if (!list)
            return;
        connect(list, &QTreeWidget::itemClicked, this, onClick);
        connect(list, &QTreeWidget::itemDoubleClicked, this, [this] {
            if (hooks_.openFile)
                hooks_.openFile();
        });
        // The lambda keeps its own list, so the sort acts on the list whose header was clicked,
        // whichever view has the focus. The selected row may stand elsewhere afterwards, hence the
        // refresh through showMove.
        connect(list->header(), &QHeaderView::sectionClicked, this, [this, list](int column) {
            SortListByColumn(list, column);
            showMove();
        });
    };
    wireList(views_.docList, [this] { onDocItemClick(); });
    wireList(views_.fileList, [this] { RefreshSelectionStates(); });
    connect(qApp, &QApplication::focusChanged, this, &MainViewsWiring::onFocusChanged);
}

// Members are destroyed in reverse order of declaration, so records_, which holds a reference to
// the selection controller, goes before selection_. Keep that order in the header.
MainViewsWiring::~MainViewsWiring() = default;

QWidget *MainViewsWiring::focusedView() const { return lastView_; }

// Finds the view that is, or contains, the newly focused widget, so a child widget of the grid
// counts as the grid. Focus that goes elsewhere or nowhere leaves lastView_ and the command states
// as they were.
void MainViewsWiring::onFocusChanged(QWidget *, QWidget *now)
{
    QWidget *view = nullptr;
    for (QWidget *candidate : {static_cast<QWidget *>(views_.tree), static_cast<QWidget *>(views_.docList),
                               static_cast<QWidget *>(views_.fileList), static_cast<QWidget *>(views_.grid)})
        if (candidate && now && (now == candidate || candidate->isAncestorOf(now)))
            view = candidate;
    if (!view)
        return;
    // Must be read before lastView_ is overwritten; it tells entering or leaving the grid from
    // moving about inside it.
    const bool gridWasActive = lastView_ == views_.grid;
    lastView_ = view;
    // Has to precede the state refresh at the end, which asks order_ about its active list. Tree
    // and grid give None, which switches the order commands off.
    order_->setActiveList(view == views_.docList    ? OrderList::DocList
                          : view == views_.fileList ? OrderList::FileList
                                                    : OrderList::None);
    grid_->setGridActiveOverride(view == views_.grid ? 1 : 0);
    if (view == views_.tree) {
        selection_->ShowTreeNodeHint();
    } else if (view == views_.docList) {
        selection_->ShowListHint();
    } else if (view == views_.fileList) {
        grid_->RefreshGridRowMarker();
        selection_->ShowFileListHint();
    } else if (view == views_.grid && !gridWasActive) {
        grid_->RefreshGridRowMarker();
    }
    if (gridWasActive && view != views_.grid)
        grid_->RefreshGridRowMarker();
    RefreshSelectionStates();
}

// The record is shown whichever view is active, but hint and row marker follow only when the
// document list was focused last, so a call through RowClick does not replace another view's hint.
void MainViewsWiring::onDocItemClick()
{
    selection_->ShowSelectedRecord();
    if (lastView_ == views_.docList) {
        selection_->ShowListHint();
        grid_->RefreshGridRowMarker();
    }
    RefreshSelectionStates();
}

// An empty text hides the icon and still goes through SplitHint to the labels. hintShown runs last
// because it needs the labels to hold their new texts.
void MainViewsWiring::ShowHint(const QString &text)
{
    QString title, detail;
    SplitHint(text, &title, &detail);
    if (hooks_.imgInfo)
        hooks_.imgInfo->setVisible(!text.isEmpty());
    if (hooks_.lblInfoTitle)
        hooks_.lblInfoTitle->setText(title);
    if (hooks_.lblInfoDetail)
        hooks_.lblInfoDetail->setText(detail);
    if (hooks_.hintShown)
        hooks_.hintShown();
}

// For the grid the hint is the data of column 0 in the current row. Without a current row, or for
// a widget that is none of the four views, the old hint stays.
void MainViewsWiring::ShowHintOf(QWidget *view)
{
    if (view == views_.tree)
        selection_->ShowTreeNodeHint();
    else if (view == views_.docList)
        selection_->ShowListHint();
    else if (view == views_.fileList)
        selection_->ShowFileListHint();
    else if (DetailGrid *g = views_.grid; g && view == g && g->Row() >= 0)
        ShowHint(g->CellData(g->Row(), 0).toString());
}

// Collects everything before one applyTools call, so the window receives a single patch. Without
// that hook the work would have no receiver and is skipped.
void MainViewsWiring::RefreshSelectionStates()
{
    if (!hooks_.applyTools)
        return;
    const SelectionKeys keys = CurrentKeys(views_);
    ToolStatePatch patch = hooks_.generalStates ? hooks_.generalStates() : ToolStatePatch();

    DeleteStateInput del;
    del.K = keys.K;
    del.P = keys.P;
    del.D = keys.D;
    del.F = keys.F;
    QWidget *view = focusedView();
    // The null test comes first, or a view the window did not supply would match an unset
    // lastView_. onFocusChanged stores only the four views, so what remains at the end is the
    // grid.
    del.focus = view == nullptr              ? FocusedView::Other
                : view == views_.tree        ? FocusedView::Tree
                : view == views_.docList     ? FocusedView::DocList
                : view == views_.fileList    ? FocusedView::FileList
                                             : FocusedView::Grid;
    del.docRowShown = views_.docList && views_.docList->isVisible() && SelectedRow(views_.docList);
    if (DetailGrid *g = views_.grid) {
        // Fixed columns do not count as inside: with two of them, column 1 is outside and column 2
        // inside.
        del.cellInside = g->Row() >= 0 && g->Col() >= g->FixedCols() && g->Row() < g->Rows() && g->Col() < g->Cols();
        del.cellText = g->TextMatrix(g->Row(), g->Col());
        bool ok = false;
        const std::int32_t code = EditorCodeOf(g->CellData(g->Row(), g->Col()), &ok);
        // 0 is itself a valid code, so a failed reading must leave the field at its default rather
        // than store the 0 returned.
        if (ok)
            del.editorCode = code;
    }
    patch.merge(UpdateDeleteCommandState(del));

    FileStateInput files;
    files.K = keys.K;
    files.P = keys.P;
    files.D = keys.D;
    files.project = hooks_.projectOpen && hooks_.projectOpen();
    if (views_.fileList) {
        files.fileListVisible = views_.fileList->isVisible();
        QTreeWidgetItem *row = SelectedRow(views_.fileList);
        // Positions count from 1, so the first row gives 1 and 0 means no selected row.
        files.fileRowPosition = row ? views_.fileList->indexOfTopLevelItem(row) + 1 : 0;
    }
    if (views_.docList) {
        files.docListVisible = views_.docList->isVisible();
        QTreeWidgetItem *row = SelectedRow(views_.docList);
        files.docRowSelected = row != nullptr;
        // Comes before ItemTag, so the tag passed on is the one the row holds after this call.
        ReadRowFacts(row);
        files.docRowTag = ItemTag(row);
    }
    patch.merge(UpdateFileCommandStates(files));
    patch.merge(order_->UpdateOrderCommandStates());
    hooks_.applyTools(patch);
}

void MainViewsWiring::showMove()
{
    RefreshSelectionStates();
    order_->ShowDisplayOrderNote();
}

// The cast holds because lastView_ was just found equal to one of the two lists. Stored numbers
// are reassigned only by CommitSortOrder.
void MainViewsWiring::MoveSelectionUp()
{
    if (lastView_ == views_.docList || lastView_ == views_.fileList)
        MoveListItemUp(static_cast<QTreeWidget *>(lastView_));
    showMove();
}

void MainViewsWiring::MoveSelectionDown()
{
    if (lastView_ == views_.docList || lastView_ == views_.fileList)
        MoveListItemDown(static_cast<QTreeWidget *>(lastView_));
    showMove();
}

// Passing false asks the user and commits; true would only report whether anything is pending.
void MainViewsWiring::CommitSortOrder() { order_->CommitDisplayOrder(false); }

// The dt:: qualifier is needed, as the member of the same name hides the free function.
void MainViewsWiring::ExpandFolderTree() { dt::ExpandFolderTree(views_.tree, 2); }

void MainViewsWiring::CollapseFolderTree()
{
    // A returned node is treated as clicked. HandleTreeClick follows NodeClick directly, so the
    // views change now instead of waiting for the deferred handling.
    if (QTreeWidgetItem *reached = dt::CollapseFolderTree(views_.tree, 1)) {
        selection_->NodeClick(reached);
        selection_->HandleTreeClick();
    }
}

} // namespace dt
