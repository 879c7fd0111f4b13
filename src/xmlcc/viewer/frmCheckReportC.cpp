// Column widths of this window are stored when its node is left, the list closes or the window
// goes; placement and splitter are shared with the building-works window.
#include "xmlcc/viewer/frmCheckReportC.h"

#include "xmlcc/viewer/frmSetColsC.h"

#include <QStackedWidget>
#include <QTableWidget>

namespace dt::xmlcc::viewer {

frmCheckReportC::frmCheckReportC(QWidget *owner) : ResultWindowFrame(owner)
{
    // The folders open down to the lists; the records under them stay as they are.
    expandDepth_ = 2;
    saveDialogTitle_ = QStringLiteral("表示されているチェックリストの保存");
    runColumnSettings = [](frmSetColsC &dialog) { dialog.exec(); };
}

frmCheckReportC::~frmCheckReportC()
{
    if (recordGridShown_)
        saveColumnLayout();
}

void frmCheckReportC::SetCivilReportStandardTypes(const view::StandardCodes &codes)
{
    model_.SetCivilReportStandardTypes(codes);
}

void frmCheckReportC::setRecords(const view::CivilRecords &records) { model_.setRecords(records); }

void frmCheckReportC::setKojiName(const QString &name)
{
    model_.setKojiName(name);
    kojiName_ = name;
}

void frmCheckReportC::setErrorLogs(std::shared_ptr<const CErrorLogs> logs)
{
    model_.setErrorLogs(std::move(logs));
    buildTree();
}

void frmCheckReportC::leavingNode()
{
    if (recordGridShown_)
        saveColumnLayout();
    recordGridShown_ = false;
}

void frmCheckReportC::nodeShown(const view::ReportNode *node)
{
    recordGridShown_ = node && node->kind == view::NodeKind::Record;
}

void frmCheckReportC::showSummary(const view::ReportNode *node)
{
    // The photo block keeps the colour of a button, whichever node is selected.
    showSummaryRows(model_.SummaryRows(), {18, 800, 320, QColor(204, 255, 255)}, model_.SummaryBlock(node ? node->category : 0),
                    model_.SummaryBlock(6));
}

void frmCheckReportC::saveColumnLayout()
{
    if (recordGridShown_ && shown_.recordGrid) {
        QStringList entries = view::ReadColumnEntries(shown_.recordCategory, shown_.version);
        for (QString &text : entries) {
            view::ColumnEntry entry = view::ParseColumnEntry(text);
            for (int c = 0; c < int(shown_.columns.size()); ++c)
                if (shown_.columns[std::size_t(c)].id == entry.id)
                    entry.widthText = QString::number(faReport2->columnWidth(c));
            text = entry.text();
        }
        view::WriteColumnEntries(shown_.recordCategory, shown_.version, entries);
    } else if (stack_->currentWidget() == faReport1 && faReport1->columnCount() == 2) {
        view::SetErrorListWidth(1, faReport1->columnWidth(0));
        view::SetErrorListWidth(2, faReport1->columnWidth(1));
    }
}

void frmCheckReportC::ColumnSettings()
{
    QString caption;
    if (!ListNode(caption))
        return;
    saveColumnLayout();
    frmSetColsC dialog(this);
    const bool record = shown_.recordGrid;
    if (record)
        dialog.InitRecordList(shown_.recordCategory, model_.Codes(),
                              view::ReadColumnEntries(shown_.recordCategory, shown_.version), caption);
    else
        dialog.InitWidthList({QString::number(view::ErrorListWidth(1)), QString::number(view::ErrorListWidth(2))},
                             caption);
    if (runColumnSettings)
        runColumnSettings(dialog);
    if (!dialog.Edit())
        return;
    const QStringList data = dialog.ListData();
    if (record) {
        view::WriteColumnEntries(shown_.recordCategory, shown_.version, data);
        // The grid is rebuilt from what was just stored, not from its old widths.
        recordGridShown_ = false;
        CreateLog();
        recordGridShown_ = true;
    } else {
        view::SetErrorListWidth(1, data.value(0).toInt());
        view::SetErrorListWidth(2, data.value(1).toInt());
        faReport1->setColumnWidth(0, data.value(0).toInt());
        faReport1->setColumnWidth(1, data.value(1).toInt());
    }
}

} // namespace dt::xmlcc::viewer
