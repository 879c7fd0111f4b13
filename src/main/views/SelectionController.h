// The views follow the selection: a node click is remembered and handled 1 ms later (after the
// tree has finished its own click), which sets the visible panes and fills the document list; the
// record of the selected node or row is then shown in the grid and the file list, and the hint
// area explains the focused view.
#pragma once

#include "views/MainViews.h"

#include <QObject>
#include <QPersistentModelIndex>
#include <QTimer>
#include <functional>

class QTreeWidgetItem;

namespace dt {

struct SelectionHooks
{
    std::function<void(const QString &hint)> showHint;   // ShowHint: the hint area
    std::function<void(int visiblePanes)> layOut;         // the layout of the visible panes
    std::function<void(bool shown)> photoNotice;          // pnlLK
    std::function<void()> refreshGridRowMarker;
    std::function<void()> refreshCommandStates;           // add, file, clipboard, delete, mail states
    std::function<void()> searchRestart;                  // the search window's FlagUpdate
    std::function<bool(QWidget *view)> holdsFocus;        // default: the view has the keyboard focus
};

class SelectionController : public QObject
{
    Q_OBJECT

public:
    SelectionController(const MainViews &views, SelectionHooks hooks = {}, QObject *parent = nullptr);

    SelectionHooks &hooks() { return hooks_; }
    int visiblePanes() const { return visiblePanes_; }
    void setVisiblePanes(int panes) { visiblePanes_ = panes; }

    // Node click: remember the node and start tmrTreeClick.
    void NodeClick(QTreeWidgetItem *node);
    bool treeClickPending() const { return tmrTreeClick_.isActive(); }
    // The tree-click handling (the timer's event; called directly when the views are needed at once).
    void HandleTreeClick();
    void ShowSelectedRecord();

    void ShowTreeNodeHint();
    void ShowListHint();
    void ShowFileListHint();
    void ShowHint(const QString &text);

private:
    void FillDocumentList(const QString &K);
    bool holdsFocus(QWidget *view) const;

    MainViews views_;
    SelectionHooks hooks_;
    // The clicked node as a persistent index: a rebuild of the tree before the timer fires leaves
    // it invalid instead of dangling.
    QPersistentModelIndex pendingNode_;
    QTimer tmrTreeClick_;
    int visiblePanes_ = 0;
};

} // namespace dt
