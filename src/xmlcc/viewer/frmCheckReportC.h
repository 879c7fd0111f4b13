// The civil result window: the category tree on the left, and on the right the summary, the error
// list or the record grid of the selected node. It saves and copies the lists and asks the main
// window, through its Jump signal, to show the record a finding concerns. Its rules live in
// CivilResultModel; this class wires widgets to it.
#pragma once

#include "xmlcc/view/CivilResultModel.h"

#include <QMainWindow>
#include <functional>
#include <optional>

class QAction;
class QSplitter;
class QStackedWidget;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace dt::xmlcc::viewer {

class frmSetColsC;

class frmCheckReportC : public QMainWindow
{
    Q_OBJECT

public:
    explicit frmCheckReportC(QWidget *owner = nullptr);
    ~frmCheckReportC() override;

    // In this order, as the check component hands the run over.
    void SetCivilReportStandardTypes(const view::StandardCodes &codes);
    void setRecords(const view::CivilRecords &records);
    void setKojiName(const QString &name);
    // Builds the tree and shows the summary of the root.
    void setErrorLogs(std::shared_ptr<const CErrorLogs> logs);
    const std::shared_ptr<const CErrorLogs> &ErrorLogs() const { return model_.ErrorLogs(); }
    const view::CivilResultModel &Model() const { return model_; }

    // Fills the error list or the record grid of the selected node.
    void CreateLog();
    // Selects the node of the key as a click would.
    void SelectNode(const QString &key);
    QString SelectedKey() const;

    // The commands of the tools.
    void RaiseCivilJump();
    void SaveCivilResults();
    void CopyCivilSelection();
    void ExpandAll();
    void Collapse();
    void CloseList();
    void ColumnSettings();

    // Asks what to save (0 shown, 1 all); nullopt when cancelled. The save choice dialog unless a
    // test replaces it.
    std::function<std::optional<int>()> askSaveType;
    // Shows the column settings window modally (exec unless a test replaces it).
    std::function<void(frmSetColsC &)> runColumnSettings;

    QTreeWidget *tvwMain = nullptr;
    QTableWidget *faReport0 = nullptr, *faReport1 = nullptr, *faReport2 = nullptr;
    QAction *IDM_CLOSE = nullptr, *IDM_JUMP = nullptr, *IDM_SAVEDATA = nullptr, *IDM_COPYDATA = nullptr,
            *IDM_EXPAND = nullptr, *IDM_COLLAPSE = nullptr, *IDM_OPTION = nullptr, *IDM_PopCopy = nullptr;

signals:
    void ListHide();
    void StartDataCheck();
    void Jump(const QString &Palam1, const QString &Palam2, const QString &Palam3, const QString &Palam4,
              const QString &Palam5);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildTree();
    void nodeSelected(QTreeWidgetItem *item);
    void showSummary(int category);
    void fillList(QTableWidget *grid, const view::ListContent &content);
    void saveColumnLayout();
    void restorePlacement();
    void storePlacement();
    void setListFocus(QTableWidget *grid);
    QTableWidget *shownList() const;

    view::CivilResultModel model_;
    view::ListContent shown_;
    QSplitter *splitter_ = nullptr;
    QStackedWidget *stack_ = nullptr;
    QTableWidget *focusList_ = nullptr;
    bool recordGridShown_ = false;
    bool placementRestored_ = false;
};

} // namespace dt::xmlcc::viewer
