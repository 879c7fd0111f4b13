// Joins the main window's four views to their rules: node clicks to the deferred tree-click
// handling, list clicks and focus changes to the record display, hints and command states, the grid
// to its editing cycle, and the order commands to the display-order commit. The window hands in its
// views and what it does for them (panes, hint labels, tool states); it keeps this one object.
#pragma once

#include "views/ToolStatePatch.h"
#include "views/DetailGridController.h"
#include "views/MainViews.h"
#include "views/RecordPresenter.h"
#include "views/RenumberFlow.h"
#include "views/SelectionController.h"
#include "views/ViewEvents.h"

#include <QObject>
#include <functional>
#include <memory>

class QLabel;
class QWidget;

namespace dt {

struct MainViewsHooks
{
    std::function<void(int visiblePanes)> layOut;                 // store the panes and lay out
    std::function<void(bool shown)> photoNotice;                   // pnlLK
    std::function<void(const ToolStatePatch &patch)> applyTools;   // ApplyToolStates
    std::function<void(bool on)> dbWatch;                          // DBWatchEnabled
    std::function<void()> conversionNotice;                        // tmrShowStrConvMessage
    std::function<void()> deleteSelection;                         // DeleteSelection
    std::function<void(const QStringList &files)> dropFiles;       // AddFilesToCategory for dropped files
    std::function<void(int rowIndex)> addFilesToRow;               // AddFilesToCategory from a grid row
    std::function<void()> openFile;                                // RunShellFileCommand (0, False)
    std::function<void(const QString &menuKey, const QPoint &globalPos)> popupMenu;
    std::function<bool()> projectOpen;                             // the project folder is known
    std::function<ToolStatePatch()> generalStates;                 // add, clipboard, mail states, from the window owning the tools
    std::function<void()> searchRestart;                           // the search window's FlagUpdate
    std::function<void()> gridDataChanged;                         // the search's data-changed flag
    std::function<void()> hintShown;                               // the labels below hold a new hint: fit it into its area
    QLabel *imgInfo = nullptr;
    QLabel *lblInfoTitle = nullptr;
    QLabel *lblInfoDetail = nullptr;
};

class MainViewsWiring : public QObject
{
    Q_OBJECT

public:
    MainViewsWiring(const MainViews &views, MainViewsHooks hooks, QObject *parent = nullptr);
    ~MainViewsWiring() override;

    SelectionController &selection() { return *selection_; }
    DetailGridController &grid() { return *grid_; }
    RenumberFlow &order() { return *order_; }

    // The document list's row click: the record of the selected row shown, hint and states.
    void RowClick() { onDocItemClick(); }

    // Commands of the window.
    void MoveSelectionUp();
    void MoveSelectionDown();
    void CommitSortOrder();
    void ExpandFolderTree();
    void CollapseFolderTree();
    void ShowHint(const QString &text);
    // The hint of one of the four views, as its getting the focus shows it (the grid: its current row's).
    void ShowHintOf(QWidget *view);

    // The states that depend on the selection and the focused view, applied through the hooks.
    void RefreshSelectionStates();

private:
    void onDocItemClick();
    void onFocusChanged(QWidget *old, QWidget *now);
    QWidget *focusedView() const;
    void showMove();

    MainViews views_;
    MainViewsHooks hooks_;
    std::unique_ptr<SelectionController> selection_;
    std::unique_ptr<DetailGridController> grid_;
    std::unique_ptr<RenumberFlow> order_;
    std::unique_ptr<RecordPresenter> records_;
    std::unique_ptr<FolderTreeEvents> treeEvents_;
    std::unique_ptr<ListEvents> docEvents_;
    std::unique_ptr<ListEvents> fileEvents_;
    QWidget *lastView_ = nullptr;
};

} // namespace dt
