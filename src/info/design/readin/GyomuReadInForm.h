// What a design-work information window lets the CORINS and TECRIS read-in commands do to it: the
// narrow set of changes a ticked item of the check list makes (a text, a date, an address row, a
// route, the work content, a field code, a keyword), and the conversion of a value as typed into one
// of its fields. The window only puts the values in place, the way its own buttons and pickers do.
#pragma once

#include "info/design/record/GyomuRecord.h"

#include <QDate>
#include <QString>

class QWidget;

namespace dt {

class GyomuReadInForm
{
public:
    virtual ~GyomuReadInForm() = default;

    // Which window's field numbers and route steps the read-in uses.
    virtual GyomuVersion ReadInVersion() const = 0;
    // The window that owns the file dialog, the check list and the messages.
    virtual QWidget *ReadInWindow() = 0;
    // A conversion notice still waiting is shown before the command starts.
    virtual void ShowPendingNotice() = 0;
    // `text` converted as typed input of the window's field `field`; the notes of a change start the
    // window's conversion notice.
    virtual QString ConvertReadInField(const QString &text, int field) = 0;

    // The text of the text box or combo box named `control`, replacing what was there.
    virtual void PutReadInText(const QString &control, const QString &text) = 0;
    // The date of the date picker named `control`.
    virtual void PutReadInDate(const QString &control, const QDate &date) = 0;
    // An address code and name into the address list, as the address picker puts them.
    virtual void AddReadInAddress(const QString &code, const QString &name) = 0;
    // A route: version 3 a new route entry as the add-route button makes it; version 2 a row of the
    // route list (nothing when the same code and name are listed).
    virtual void AddReadInRoute(const QString &code, const QString &name) = 0;
    // Selects the work content of that name; false (the selection unchanged) when none has it.
    virtual bool SelectReadInWorkContent(const QString &name) = 0;
    // A field code and a keyword, each unless listed already (version 2: into an empty row only).
    virtual void AddReadInFieldCode(const QString &code) = 0;
    virtual void AddReadInKeyword(const QString &keyword) = 0;
};

} // namespace dt
