// The designer's printer over Qt's print support.
#include "label/forms/PrintDlg.h"

#include "common/basFileIO.h"
#include "label/forms/PrintDialogPaperSource.h"

#include <QDir>
#include <QFileInfo>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <algorithm>

namespace dt::label {

namespace {

// The printer dialog takes any page number up to this.
constexpr int kHighestPrintPage = 10000;

// Twips per point.
constexpr double kTwipsPerPoint = 20.0;

// The paper numbers Qt knows as Windows numbers, for a printer that lists none of its own.
QList<PrinterChoice> StandardPaperSizes()
{
    QList<PrinterChoice> list;
    for (int no = 1; no <= 41; ++no) {
        const QPageSize::PageSizeId id = QPageSize::id(no);
        if (id != QPageSize::Custom)
            list.append({no, QPageSize::name(id)});
    }
    return list;
}

} // namespace

PrintDlg::PrintDlg() : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    if (!HasInstalledPrinter())
        printer_->setOutputFormat(QPrinter::PdfFormat);
    printer_->setFullPage(false);
    printer_->setCopyCount(1);
}

PrintDlg::~PrintDlg() = default;

bool PrintDlg::HasInstalledPrinter()
{
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

bool PrintDlg::ApplyPaper(const PaperRequest &request)
{
    const auto layout = PageLayoutOfRequest(request);
    if (!layout)
        return false;
    QPageLayout wanted = printer_->pageLayout();
    wanted.setPageSize(layout->pageSize(), wanted.margins());
    wanted.setOrientation(layout->orientation());
    return printer_->setPageLayout(wanted);
}

QList<PrinterChoice> PrintDlg::PaperSizes() const
{
    if (PrintsToFile())
        return StandardPaperSizes();
    QList<PrinterChoice> list;
    for (const QPageSize &size : QPrinterInfo(*printer_).supportedPageSizes()) {
        const int no = size.windowsId();
        list.append({no > 0 ? no : kPrinterUserPaper, size.name()});
    }
    return list.isEmpty() ? StandardPaperSizes() : list;
}

int PrintDlg::PaperCode() const
{
    const int no = printer_->pageLayout().pageSize().windowsId();
    return no > 0 ? no : kPrinterUserPaper;
}

bool PrintDlg::setPaperCode(int code)
{
    const QPageSize::PageSizeId id = QPageSize::id(code);
    if (id == QPageSize::Custom)
        return false;
    return printer_->setPageSize(QPageSize(id));
}

int PrintDlg::Orientation() const
{
    return printer_->pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
}

void PrintDlg::setOrientation(int orientation)
{
    printer_->setPageOrientation(orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
}

QString PrintDlg::PrinterName() const
{
    return PrintsToFile() ? QString() : printer_->printerName();
}

const print::PaperSourceList &PrintDlg::SourcesOf(const QString &printer) const
{
    if (!sourcesRead_ || sourcesPrinter_ != printer) {
        sources_ = printer.isEmpty() ? print::PaperSourceList{} : print::PaperSourcesOf(printer);
        sourcesPrinter_ = printer;
        sourcesRead_ = true;
    }
    return sources_;
}

print::PaperSourceList PrintDlg::SourcesWithChoiceOf(const QString &printer) const
{
    print::PaperSourceList list = SourcesOf(printer);
    if (!chosenSource_.isEmpty() && chosenFor_ == printer)
        list.Current = chosenSource_;
    return list;
}

QList<print::PaperSource> PrintDlg::PaperSources()
{
    sourcesRead_ = false;
    return SourcesOf(PrinterName()).Sources;
}

QString PrintDlg::PaperSource() const
{
    const QString printer = PrinterName();
    return printer.isEmpty() ? QString() : SourcesWithChoiceOf(printer).Current;
}

void PrintDlg::setPaperSource(const QString &key)
{
    const QString printer = PrinterName();
    const print::PaperSourceList &sources = SourcesOf(printer);
    if (printer.isEmpty() || sources.Option.isEmpty())
        return;
    chosenSource_ = key;
    chosenFor_ = printer;
    chosenOption_ = sources.Option;
}

void PrintDlg::ApplyPaperSourceToJob()
{
    if (PrintsToFile() || chosenSource_.isEmpty() || chosenFor_ != printer_->printerName())
        return;
    // Qt's CUPS print engine takes the job's options as this engine property, a list of option names
    // each followed by its value (its own print dialog fills it so, and clears it when accepted).
    const auto cupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);
    QPrintEngine *engine = printer_->printEngine();
    QStringList options = engine->property(cupsOptions).toStringList();
    // One source only: the one chosen last, which a source the dialog sets was read back into.
    for (qsizetype i = 0; i + 1 < options.size();) {
        if (options[i] == QLatin1String("InputSlot") || options[i] == QLatin1String("media-source"))
            options.remove(i, 2);
        else
            i += 2;
    }
    options << chosenOption_ << chosenSource_;
    engine->setProperty(cupsOptions, options);
}

QSizeF PrintDlg::PaperSizeTwips() const
{
    const QRectF full = printer_->pageLayout().fullRect(QPageLayout::Point);
    return full.size() * kTwipsPerPoint;
}

int PrintDlg::ShowPrintDialog(QWidget *owner, int toPage, const QString &documentName, PrintRequest &request)
{
    toPage = std::max(1, toPage);
    printer_->setCopyCount(1);
    printer_->setDocName(documentName);
    if (PrintsToFile() && printer_->outputFileName().isEmpty()) {
        // The documents folder where the home has one; a home without it gets the file itself, since
        // a file offered in a folder that is not there cannot be written.
        QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (folder.isEmpty() || !QFileInfo(folder).isDir())
            folder = QDir::homePath();
        printer_->setOutputFileName(QDir(folder).filePath(MakeNameInsideFolder(documentName) + QStringLiteral(".pdf")));
    }
    QPrintDialog dialog(printer_.get(), owner);
    PrintDialogPaperSource sources(dialog, [this](const QString &printer) { return SourcesWithChoiceOf(printer); });
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    // The job prints only the pages the label has, whatever page number is typed.
    dialog.setMinMax(1, kHighestPrintPage);
    printer_->setFromTo(1, toPage);
    printer_->setPrintRange(QPrinter::AllPages);
    // Copies come each page in a row unless the user asks for collated sets.
    printer_->setCollateCopies(false);
    if (dialog.exec() != QDialog::Accepted)
        return 0;
    // The user's last word on the source of the printer printed on, kept as the page set-up's is.
    if (const QString confirmed = sources.Confirmed(PrinterName()); !confirmed.isEmpty())
        setPaperSource(confirmed);
    if (printer_->printRange() == QPrinter::PageRange && printer_->fromPage() > 0) {
        request.FromPage = printer_->fromPage();
        request.ToPage = std::max(printer_->fromPage(), printer_->toPage());
    } else {
        request.FromPage = 1;
        request.ToPage = toPage;
    }
    request.ToPage = std::min(request.ToPage, toPage);
    request.Copies = std::max(1, printer_->copyCount());
    request.Collate = printer_->collateCopies();
    printer_->setCopyCount(1);
    // Each page is drawn as many times as asked: the printer itself makes no further copies.
    printer_->setFromTo(0, 0);
    return 1;
}

} // namespace dt::label
