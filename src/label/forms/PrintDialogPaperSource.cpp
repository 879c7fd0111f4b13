// The paper source of Qt's print dialog's printer properties, found by what it offers: the list
// whose entries are the printer's sources by name, each carrying its place among the description's
// choices as its data (as Qt fills it). Where no list is found the dialog is left as Qt shows it.
#include "label/forms/PrintDialogPaperSource.h"

#include <QChildEvent>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QPrintDialog>
#include <QPrinter>
#include <utility>

namespace dt::label {

PrintDialogPaperSource::PrintDialogPaperSource(QPrintDialog &dialog, SourcesOf sourcesOf)
    : dialog_(dialog), sourcesOf_(std::move(sourcesOf))
{
    dialog.installEventFilter(this);
}

QString PrintDialogPaperSource::Confirmed(const QString &printer) const
{
    return confirmed_.value(printer);
}

bool PrintDialogPaperSource::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &dialog_) {
        // The properties are made when the user first asks for them, or only as the dialog is
        // accepted; a window is polished just before it is first shown.
        if (event->type() == QEvent::ChildPolished) {
            if (auto *properties = qobject_cast<QDialog *>(static_cast<QChildEvent *>(event)->child())) {
                properties->installEventFilter(this);
                connect(properties, &QDialog::accepted, this, [this, properties] { keepSource(*properties); });
            }
        }
    } else if (event->type() == QEvent::Show) {
        // Every time, since Cancel takes the list back to what it showed when it was made.
        if (auto *properties = qobject_cast<QDialog *>(watched))
            showSource(*properties);
    }
    return QObject::eventFilter(watched, event);
}

QString PrintDialogPaperSource::chosenPrinter() const
{
    const QPrinter *printer = dialog_.printer();
    return printer && printer->outputFormat() == QPrinter::NativeFormat ? printer->printerName() : QString();
}

QComboBox *PrintDialogPaperSource::SourceBox(const QDialog &properties, const print::PaperSourceList &list)
{
    // Only a printer's description gives its sources to the properties; those asked over IPP are not there.
    if (list.Option != QLatin1String("InputSlot") || list.Sources.size() < 2)
        return nullptr;
    for (QComboBox *box : properties.findChildren<QComboBox *>()) {
        bool offersSources = box->count() >= 2;
        for (int i = 0; offersSources && i < box->count(); ++i) {
            bool isIndex = false;
            const int k = box->itemData(i).toInt(&isIndex);
            offersSources = isIndex && k >= 0 && k < list.Sources.size() && box->itemText(i) == list.Sources[k].Name;
        }
        if (offersSources)
            return box;
    }
    return nullptr;
}

void PrintDialogPaperSource::showSource(QDialog &properties)
{
    const QString printer = chosenPrinter();
    if (printer.isEmpty())
        return;
    const print::PaperSourceList list = sourcesOf_(printer);
    QComboBox *box = SourceBox(properties, list);
    if (!box)
        return;
    const QString wanted = confirmed_.value(printer, list.Current);
    for (qsizetype k = 0; k < list.Sources.size(); ++k) {
        if (list.Sources[k].Key != wanted)
            continue;
        if (const int at = box->findData(int(k)); at >= 0)
            box->setCurrentIndex(at);
        return;
    }
}

void PrintDialogPaperSource::keepSource(const QDialog &properties)
{
    const QString printer = chosenPrinter();
    if (printer.isEmpty())
        return;
    const print::PaperSourceList list = sourcesOf_(printer);
    if (const QComboBox *box = SourceBox(properties, list); box && box->currentIndex() >= 0)
        confirmed_.insert(printer, list.Sources[box->currentData().toInt()].Key);
}

} // namespace dt::label
