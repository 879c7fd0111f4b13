// The print job's window, and the print command around it.
#include "label/forms/frmPrtStatus.h"

#include "common/PointerGuard.h"
#include "common/basMoveForm.h"
#include "label/forms/DesignerMessages.h"
#include "label/model/DesignerState.h"
#include "label/print/LabelPrintRun.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace dt::label {

// Runs a print job inside a modal window and carries the print command around it.
// PrintCurrentSheet asks the printer dialog for a page range and opens the window; its first show
// queues RunPrintJob, which draws the pages on the same thread and closes the window at the end.
// Cancel and Esc only set cancel_, which the job learns of through a callback.
// ApplySheetPaperToPrinter stands apart and sets the sheet's paper on the printer.
frmPrtStatus::frmPrtStatus(PrintDlg &printer, const DesignerState &state, const QString &sheetName,
                           const PrintRequest &request, QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), printer_(printer), state_(state),
      sheetName_(sheetName), request_(request)
{
    setObjectName(QStringLiteral("frmPrtStatus"));
    setWindowTitle(QStringLiteral("印刷しています..."));
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    lblSheetName_ = new QLabel(this);
    lblSheetName_->setObjectName(QStringLiteral("lblSheetName"));
    lblSheetName_->setTextFormat(Qt::PlainText);
    lblSheetName_->setAlignment(Qt::AlignCenter);
    const auto sheet = state.LayoutSheets.Item(sheetName);
    lblSheetName_->setText(sheet ? sheet->Name() : sheetName);
    lblMsg_ = new QLabel(this);
    lblMsg_->setObjectName(QStringLiteral("lblMsg"));
    lblMsg_->setAlignment(Qt::AlignCenter);
    cmdCancel_ = new QPushButton(QStringLiteral("キャンセル"), this);
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel_->setDefault(true);
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { cancel_ = true; });
    layout->addWidget(lblSheetName_);
    layout->addWidget(lblMsg_);
    layout->addWidget(cmdCancel_, 0, Qt::AlignCenter);
    setMinimumWidth(320);
    CenterFormInWorkArea(this, 2, 2.8);
}

// The job is queued with a zero timer so that it starts from the event loop once the show is
// handled; started_ keeps a later show from starting it again.
void frmPrtStatus::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!started_) {
        started_ = true;
        QTimer::singleShot(0, this, &frmPrtStatus::RunPrintJob);
    }
}

// The base reject is not called: it would hide the window while RunPrintJob is still running under
// processEvents.
void frmPrtStatus::reject()
{
    // Esc is Cancel: the job ends after the page in progress, and closes the window itself.
    cancel_ = true;
}

void frmPrtStatus::RunPrintJob()
{
    {
        // The inner block ends the hourglass before the warning box can open.
        PointerHourglass hourglass;
        // Name and paper source are set before drawing begins, as a printer takes its job settings
        // at the start.
        printer_.Printer().setDocName(lblSheetName_->text());
        printer_.ApplyPaperSourceToJob();
        const PrintRange range{request_.FromPage, request_.ToPage, request_.Copies, request_.Collate};
        drawn_ = PrintSheetPages(
            printer_.Printer(), state_.LayoutSheets, state_.LabelData, sheetName_, range,
            [this](std::int32_t) {
                // The job blocks the event loop, so clicks on Cancel and repaints of the page text
                // get through here.
                QCoreApplication::processEvents();
                return !cancel_;
            },
            [this](std::int32_t k) {
                lblMsg_->setText(QString::number(k) + QStringLiteral("ページ目を印刷中..."));
                emit pageStarted(k);
            });
    }
    if (drawn_ == 0)
        DesignerWarning(QStringLiteral("印刷開始に失敗しました。"), this);
    done(QDialog::Accepted);
}

// No current sheet, or a sheet without a paper request, leaves the printer as it is.
void ApplySheetPaperToPrinter(PrintDlg &printer, const DesignerState &state, QWidget *owner)
{
    const auto sheet = state.LayoutSheets.Item(state.CurrentSheetName);
    if (!sheet)
        return;
    const auto request = SheetPaperRequest(*sheet);
    if (!request)
        return;
    if (!printer.ApplyPaper(*request))
        DesignerWarning(request->PaperNo == kPrinterUserPaper ? QStringLiteral("ユーザー設定にすることができませんでした")
                                                               : QStringLiteral("用紙を設定できませんでした"),
                        owner);
}

int PrintCurrentSheet(PrintDlg &printer, const DesignerState &state, QWidget *owner)
{
    const auto sheet = state.LayoutSheets.Item(state.CurrentSheetName);
    if (state.LayoutSheets.Count() == 0 || !sheet)
        return 0;
    const std::int32_t outputPages = OutputPageCount(GetLabelPageCount(state.LabelData), sheet->PrtMode());
    PrintRequest request;
    const int result = printer.ShowPrintDialog(owner, outputPages, sheet->Name(), request);
    if (result != 1)
        return result;
    if (request.FromPage > request.ToPage) { // a range that begins past the label's last page
        DesignerWarning(QStringLiteral("印刷するページがありません。ページの範囲を確認してください。"), owner);
        return 0;
    }
    // PrintSheetPages receives the copies with the page range, so the printer's own count is reset
    // first.
    printer.ResetCopies();
    frmPrtStatus status(printer, state, state.CurrentSheetName, request, owner);
    status.exec();
    // This is 1 also when the job was cancelled in its window.
    return result;
}

} // namespace dt::label
