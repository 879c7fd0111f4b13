// The designer's print set-up (the window's `pdlg`): one printer for the designer's life, the
// system's default printer or, when none is installed, a PDF file, with the paper, source,
// orientation and copies the designer sets, the printer dialog, and the paper's measures the
// preview draws on. Everything printing asks of Qt's print support goes through here.
#pragma once

#include "label/print/PaperSetup.h"
#include "platform/print/PaperSources.h"

#include <QList>
#include <QPrinter>
#include <QSizeF>
#include <QString>
#include <memory>

class QWidget;

namespace dt::label {

// A paper size as the page set-up lists it: the printer's code and its name.
struct PrinterChoice
{
    int Code = 0;
    QString Name;
};

// What the printer dialog hands to the print job: output pages, copies (at least 1) and whether
// the copies are collated (the whole range once per copy).
struct PrintRequest
{
    int FromPage = 1, ToPage = 1, Copies = 1;
    bool Collate = false;
};

class PrintDlg
{
public:
    PrintDlg();
    ~PrintDlg();

    // Whether the system has a printer at all; without one the designer prints to a PDF file.
    static bool HasInstalledPrinter();
    bool PrintsToFile() const { return printer_->outputFormat() == QPrinter::PdfFormat; }

    QPrinter &Printer() { return *printer_; }

    // Sets paper and orientation; false when the printer does not take the paper.
    bool ApplyPaper(const PaperRequest &request);
    // The copies of the settings back to 1, outside the dialog.
    void ResetCopies() { printer_->setCopyCount(1); }

    // The paper sizes the printer offers, and the current ones (a Windows paper number, 256 for a
    // size of its own; 1 portrait, 2 landscape).
    QList<PrinterChoice> PaperSizes() const;
    int PaperCode() const;
    bool setPaperCode(int code);
    int Orientation() const;
    void setOrientation(int orientation);

    // The paper sources of the chosen printer, read anew from the print system (none for the file
    // printer or a printer that names none), and the current one: the source chosen last for this
    // printer (in the page set-up or the printer dialog), else the printer's own; empty when neither
    // is known. Each reads the printer's sources itself where they were not read for it yet.
    QList<print::PaperSource> PaperSources();
    QString PaperSource() const;
    void setPaperSource(const QString &key);
    // Hands the source chosen for the printer to the job about to start, as the print system's job
    // option; a job on another printer than the one it was chosen for takes that printer's own.
    void ApplyPaperSourceToJob();

    // The paper as it lies (landscape turned), in twips.
    QSizeF PaperSizeTwips() const;

    // The printer dialog over the owner with output pages 1 to `toPage` offered: 0 cancelled, 1
    // print (the request filled in, copies at least 1, the printer's copies back to 1). A file
    // printer is given a file name in the documents folder named after `documentName`. The dialog's
    // printer properties open on the chosen source, and a source confirmed there becomes the chosen one.
    int ShowPrintDialog(QWidget *owner, int toPage, const QString &documentName, PrintRequest &request);

private:
    // The printer the job goes to; empty for the file printer.
    QString PrinterName() const;
    // The sources of a printer, read from the print system unless they were the last read.
    const print::PaperSourceList &SourcesOf(const QString &printer) const;
    // The same with the source chosen for the printer as the current one.
    print::PaperSourceList SourcesWithChoiceOf(const QString &printer) const;

    std::unique_ptr<QPrinter> printer_;
    // The sources last read, of the printer named with them (read when `sourcesRead_`).
    mutable print::PaperSourceList sources_;
    mutable QString sourcesPrinter_;
    mutable bool sourcesRead_ = false;
    // The source chosen last (in the page set-up or the printer dialog), the printer it was chosen for
    // and the job option it goes to.
    QString chosenSource_, chosenFor_, chosenOption_;
};

} // namespace dt::label
