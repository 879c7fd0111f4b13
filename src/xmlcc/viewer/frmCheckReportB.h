// The building-works result window: the management area and the ten building kinds in the tree,
// and on the right the summary, the error list or the record grid of the selected node. It saves
// and copies the lists and asks the main window, through its Jump signal, to show the record a
// finding concerns. Its rules live in BuildResultModel; the frame it shares with the civil window
// does the rest.
#pragma once

#include "xmlcc/view/BuildResultModel.h"
#include "xmlcc/viewer/ResultWindowFrame.h"

#include <array>
#include <functional>

namespace dt::xmlcc::viewer {

class frmSetColsB;

class frmCheckReportB : public ResultWindowFrame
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

    // The commands of the tools.
    void RaiseBuildJump() { RaiseJump(); }
    void SaveBuildResults() { SaveResults(); }
    void CopyBuildSelection() { CopySelection(); }
    void ColumnSettings() override;

    // Shows the column settings window modally (exec unless a test replaces it).
    std::function<void(frmSetColsB &)> runColumnSettings;

protected:
    const view::ReportTree &tree() const override { return model_; }
    view::ListContent createLog(const QString &key) const override { return model_.CreateLog(key); }
    view::JumpRequest jump(const QString &key, const QString &rowValue, bool fromRecordGrid) const override
    {
        return model_.Jump(key, rowValue, fromRecordGrid);
    }
    QString resultText(int saveType) const override;
    QString copyText(int first, int last) const override { return view::BuildResultModel::CopyText(shown_, first, last); }
    void showSummary(const view::ReportNode *node) override;
    void nodeShown(const view::ReportNode *node) override;

private:
    void storeColumnWidths(QTableWidget *grid);

    view::BuildResultModel model_;
    std::array<std::int32_t, 8> standardTypes_{};
};

} // namespace dt::xmlcc::viewer
