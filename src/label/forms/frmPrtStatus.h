// The small modal window of a print job: it names the sheet, shows which page is being printed and
// offers Cancel, which stops the job once the page in progress is done (with its copies when they
// are not collated). The job
// runs when the window first shows, and the window closes itself at its end.
#pragma once

#include "label/forms/PrintDlg.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace dt::label {

struct DesignerState;

class frmPrtStatus : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(bool pbCollateFlg READ pbCollateFlg WRITE setPbCollateFlg)

public:
    frmPrtStatus(PrintDlg &printer, const DesignerState &state, const QString &sheetName, const PrintRequest &request,
                 QWidget *owner);

    // Collated copies (the whole range once per copy) instead of each page's copies in a row; the
    // printer dialog's collation choice, as the request brings it.
    bool pbCollateFlg() const { return request_.Collate; }
    void setPbCollateFlg(bool on) { request_.Collate = on; }
    // Device pages the job drew.
    int PagesDrawn() const { return drawn_; }
    QLabel *lblMsg() const { return lblMsg_; }
    QPushButton *cmdCancel() const { return cmdCancel_; }

signals:
    // An output page is about to be printed.
    void pageStarted(int outputPage);

protected:
    void showEvent(QShowEvent *event) override;
    void reject() override;

private:
    void RunPrintJob();

    PrintDlg &printer_;
    const DesignerState &state_;
    QString sheetName_;
    PrintRequest request_;
    QLabel *lblSheetName_ = nullptr;
    QLabel *lblMsg_ = nullptr;
    QPushButton *cmdCancel_ = nullptr;
    bool started_ = false, cancel_ = false;
    int drawn_ = 0;
};

// The paper and orientation of the current sheet set on the printer, with the warnings when the
// printer refuses them.
void ApplySheetPaperToPrinter(PrintDlg &printer, const DesignerState &state, QWidget *owner);

// Prints the current sheet after the printer dialog; the dialog's result (0 cancelled, 1 printed).
int PrintCurrentSheet(PrintDlg &printer, const DesignerState &state, QWidget *owner);

} // namespace dt::label
