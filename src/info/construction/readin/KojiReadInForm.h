// What a construction information form lets the CORINS and TECRIS read-in commands do to it: the
// narrow set of changes a ticked item of the check list makes (a text, a date, a work kind row, an
// address row, a named route). The values arrive converted as typed input in their field; the form
// only puts them in place, the way its own buttons and pickers do.
#pragma once

#include "info/construction/readers/ReadCheckList.h"

#include <QDate>
#include <QString>

class QWidget;

namespace dt {

class KojiReadInForm
{
public:
    virtual ~KojiReadInForm() = default;

    // Which form's targets the ticked items go to.
    virtual CheckListForm ReadInTargets() const = 0;
    // The window that owns the file dialog, the check list and the messages.
    virtual QWidget *ReadInWindow() = 0;
    // A conversion notice still waiting is shown before the command starts.
    virtual void ShowPendingNotice() = 0;

    // The text of the text box or combo box named `control`, replacing what was there.
    virtual void PutReadInText(const QString &control, const QString &text) = 0;
    // The date of the date picker named `control`.
    virtual void PutReadInDate(const QString &control, const QDate &date) = 0;
    // A work kind and method into the work kind grid, unless the same pair is listed already.
    virtual void AddReadInWorkKind(const QString &kind, const QString &method) = 0;
    // An address code and name into the address grid.
    virtual void AddReadInAddress(const QString &code, const QString &name) = 0;
    // A new route as the add-route button makes it, named `name` (the civil 03 form).
    virtual void AddReadInRoute(const QString &name) = 0;
};

} // namespace dt
