// Qt's print dialog keeps a printer's paper source among the options of its printer properties (the
// "Advanced" page: one list per option of the printer's description), opens that list on the
// printer's own default and tells nobody what the user picked there. This keeps the list to the
// designer's source: the properties open on it, and a source the user confirms there is read back.
#pragma once

#include "platform/print/PaperSources.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <functional>

class QComboBox;
class QDialog;
class QPrintDialog;

namespace dt::label {

class PrintDialogPaperSource : public QObject
{
public:
    // The sources of a printer ("name" or "name/instance"), with the one the designer holds for it
    // as the current one.
    using SourcesOf = std::function<print::PaperSourceList(const QString &printer)>;

    // Watches the dialog from here to its end; nothing is changed before its properties are shown.
    PrintDialogPaperSource(QPrintDialog &dialog, SourcesOf sourcesOf);

    // The source the user confirmed last (OK in the printer properties) for the printer; empty when
    // they confirmed none for it.
    QString Confirmed(const QString &printer) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The printer the dialog has chosen; empty while it writes a file.
    QString chosenPrinter() const;
    // The list of the properties that offers the sources of `list`; null when none does.
    static QComboBox *SourceBox(const QDialog &properties, const print::PaperSourceList &list);
    void showSource(QDialog &properties);
    void keepSource(const QDialog &properties);

    QPrintDialog &dialog_;
    SourcesOf sourcesOf_;
    // Each printer's source as the user confirmed it last, while the dialog is open.
    QHash<QString, QString> confirmed_;
};

} // namespace dt::label
