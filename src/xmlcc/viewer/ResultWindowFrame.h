// What the civil and the building-works result windows share: the tree beside the summary, error
// list and record grid, the tools and their states, saving, copying, the jump, the folders, and the
// placement both keep under "xmlchk", so that either window opens where the other was last closed.
// Each window adds its model and what its own rules do differently.
#pragma once

#include "xmlcc/view/CivilResultModel.h"

#include <QColor>
#include <QMainWindow>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QAction;
class QSplitter;
class QStackedWidget;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace dt::xmlcc::viewer {

// The role of a list row's first cell that holds the row's value for the jump.
inline constexpr int kRowValueRole = 0x0100 + 10;

// Read-only rows of 400 to 3000 twips that wrap their text, whole rows selected: every record and
// finding grid of both result windows.
void PrepareResultGrid(QTableWidget *grid);

class ResultWindowFrame : public QMainWindow
{
    Q_OBJECT

public:
    ~ResultWindowFrame() override;

    // Fills the error list or the record grid of the selected node.
    void CreateLog();
    // Selects the node of the key as a click would.
    void SelectNode(const QString &key);
    QString SelectedKey() const;

    // The commands of the tools.
    void ExpandAll();
    void Collapse();
    void CloseList();
    virtual void ColumnSettings() = 0;

    // Asks what to save (0 shown, 1 all); nullopt when cancelled. The save choice dialog unless a
    // test replaces it.
    std::function<std::optional<int>()> askSaveType;

    QTreeWidget *tvwMain = nullptr;
    QTableWidget *faReport0 = nullptr, *faReport1 = nullptr, *faReport2 = nullptr;
    QAction *IDM_CLOSE = nullptr, *IDM_JUMP = nullptr, *IDM_SAVEDATA = nullptr, *IDM_COPYDATA = nullptr,
            *IDM_EXPAND = nullptr, *IDM_COLLAPSE = nullptr, *IDM_OPTION = nullptr, *IDM_PopCopy = nullptr;

signals:
    void ListHide();
    void Jump(const QString &Palam1, const QString &Palam2, const QString &Palam3, const QString &Palam4,
              const QString &Palam5);

protected:
    explicit ResultWindowFrame(QWidget *owner);

    // How a window draws its summary table: the title's size, the rows' heights in twips and the
    // colour of the selected node's block.
    struct SummaryLook
    {
        int titlePointSize = 16;
        int titleRowTwips = 795, rowTwips = 315;
        QColor blockColor;
    };
    // Draws the summary rows with the block of the selected node marked; the rows of `plainBlock`
    // take the button colour. The table scrolls to the block's last row, then to `scrollBackRow`.
    void showSummaryRows(const std::vector<view::SummaryRow> &rows, const SummaryLook &look,
                         std::pair<int, int> block, std::pair<int, int> plainBlock = {-1, -1},
                         int scrollBackRow = -1);

    // What the window's model answers.
    virtual const view::ReportTree &tree() const = 0;
    virtual view::ListContent createLog(const QString &key) const = 0;
    virtual view::JumpRequest jump(const QString &key, const QString &rowValue, bool fromRecordGrid) const = 0;
    // The text to save: 0 the shown list, 1 every list.
    virtual QString resultText(int saveType) const = 0;
    virtual QString copyText(int first, int last) const = 0;
    // Draws the summary of the root or of a category node (null: the root).
    virtual void showSummary(const view::ReportNode *node) = 0;

    // Before another node shows, after it showed, and when the list closes: where a window keeps
    // its column widths.
    virtual void leavingNode() {}
    virtual void nodeShown(const view::ReportNode *) {}
    virtual void closingList() {}

    void buildTree();
    // The selected node when it shows a list, with the column settings' caption "[category - list]";
    // null when no list is shown.
    const view::ReportNode *ListNode(QString &caption) const;
    void RaiseJump();
    void SaveResults();
    void CopySelection();
    QTableWidget *shownList() const;
    void closeEvent(QCloseEvent *event) override;

    view::ListContent shown_;
    QSplitter *splitter_ = nullptr;
    QStackedWidget *stack_ = nullptr;
    // A list being filled, so that its resized sections are not taken for the user's.
    bool filling_ = false;
    // How deep ExpandAll opens the tree (the root's depth is 0).
    int expandDepth_ = 1 << 30;
    QString saveDialogTitle_;
    // The project's name: the saved list is proposed under it.
    QString kojiName_;

private:
    void nodeSelected(QTreeWidgetItem *item);
    void fillList(QTableWidget *grid, const view::ListContent &content);
    // Enables the jump and the copy while the shown list has a current row.
    void updateRowTools();

    bool placementRestored_ = false;
};

} // namespace dt::xmlcc::viewer
