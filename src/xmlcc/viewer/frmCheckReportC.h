// The civil result window: the category tree on the left, and on the right the summary, the error
// list or the record grid of the selected node. It saves and copies the lists and asks the main
// window, through its Jump signal, to show the record a finding concerns. Its rules live in
// CivilResultModel; the frame it shares with the building-works window does the rest.
#pragma once

#include "xmlcc/view/CivilResultModel.h"
#include "xmlcc/viewer/ResultWindowFrame.h"

#include <functional>

namespace dt::xmlcc::viewer {

class frmSetColsC;

class frmCheckReportC : public ResultWindowFrame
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

    // The commands of the tools.
    void RaiseCivilJump() { RaiseJump(); }
    void SaveCivilResults() { SaveResults(); }
    void CopyCivilSelection() { CopySelection(); }
    void ColumnSettings() override;

    // Shows the column settings window modally (exec unless a test replaces it).
    std::function<void(frmSetColsC &)> runColumnSettings;

signals:
    void StartDataCheck();

protected:
    const view::ReportTree &tree() const override { return model_; }
    view::ListContent createLog(const QString &key) const override { return model_.CreateLog(key); }
    view::JumpRequest jump(const QString &key, const QString &rowValue, bool fromRecordGrid) const override
    {
        return model_.Jump(key, rowValue, fromRecordGrid);
    }
    QString resultText(int saveType) const override
    {
        return saveType == 0 ? model_.ShownText(SelectedKey(), shown_) : model_.AllText();
    }
    QString copyText(int first, int last) const override { return model_.CopyText(SelectedKey(), shown_, first, last); }
    void showSummary(const view::ReportNode *node) override;
    // Column widths are stored when the node is left or the list closes.
    void leavingNode() override;
    void nodeShown(const view::ReportNode *node) override;
    void closingList() override { saveColumnLayout(); }

private:
    void saveColumnLayout();

    view::CivilResultModel model_;
    bool recordGridShown_ = false;
};

} // namespace dt::xmlcc::viewer
