// The building-works result window: the management area and the ten building kinds in the tree,
// and on the right the summary, the error list or the record grid of the selected node. It saves
// and copies the lists and asks the main window, through its Jump signal, to show the record a
// finding concerns. Its rules live in BuildResultModel; this class wires widgets to it.
#pragma once

#include "xmlcc/view/BuildResultModel.h"

#include <QMainWindow>
#include <array>
#include <functional>
#include <optional>

class QAction;
class QSplitter;
class QStackedWidget;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace dt::xmlcc::viewer {

class frmSetColsB;

class frmCheckReportB : public QMainWindow
{
    Q_OBJECT

public:
    explicit frmCheckReportB(QWidget *owner = nullptr);
    ~frmCheckReportB() override;

    // Kept as handed over; nothing the window does depends on it.
    void SetReportStandardTypes(const std::array<std::int32_t, 8> &codes) { standardTypes_ = codes; }
    // The records of a kind in display order (0 to 9).
    void setRecords(int kind, view::BuildRecordRows rows);
    void setKojiName(const QString &name);
    // Counts the findings, builds the tree and shows the summary of the root.
    void setErrorLogs(std::shared_ptr<const CErrorLogs> logs);
    const view::BuildResultModel &Model() const { return model_; }

    // Fills the error list or the record grid of the selected node.
    void CreateLog();
    // Selects the node of the key as a click would.
    void SelectNode(const QString &key);
    QString SelectedKey() const;

    // The commands of the tools.
    void RaiseBuildJump();
    void SaveBuildResults();
    void CopyBuildSelection();
    void ExpandAll();
    void Collapse();
    void CloseList();
    void ColumnSettings();

    // Asks what to save (0 shown, 1 all); nullopt when cancelled. The save choice dialog unless a
    // test replaces it.
    std::function<std::optional<int>()> askSaveType;
    // Shows the column settings window modally (exec unless a test replaces it).
    std::function<void(frmSetColsB &)> runColumnSettings;

    QTreeWidget *tvwMain = nullptr;
    QTableWidget *faReport0 = nullptr, *faReport1 = nullptr, *faReport2 = nullptr;
    QAction *IDM_CLOSE = nullptr, *IDM_JUMP = nullptr, *IDM_SAVEDATA = nullptr, *IDM_COPYDATA = nullptr,
            *IDM_EXPAND = nullptr, *IDM_COLLAPSE = nullptr, *IDM_OPTION = nullptr, *IDM_PopCopy = nullptr;

signals:
    void ListHide();
    void Jump(const QString &Palam1, const QString &Palam2, const QString &Palam3, const QString &Palam4,
              const QString &Palam5);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildTree();
    void nodeSelected(QTreeWidgetItem *item);
    void showSummary(const QString &nodeKey);
    void fillList(QTableWidget *grid, const view::ListContent &content);
    void storeColumnWidths(QTableWidget *grid);
    void setListFocus(QTableWidget *grid);
    QTableWidget *shownList() const;

    view::BuildResultModel model_;
    view::ListContent shown_;
    std::array<std::int32_t, 8> standardTypes_{};
    QSplitter *splitter_ = nullptr;
    QStackedWidget *stack_ = nullptr;
    QTableWidget *focusList_ = nullptr;
    bool filling_ = false;
    bool placementRestored_ = false;
};

} // namespace dt::xmlcc::viewer
