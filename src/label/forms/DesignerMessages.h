// The designer's two ways of telling the user: its error box for a fault (the text of the fault's
// number, titled with its source, warning icon, no number in the text) and its warnings. Both ask
// through the message seam, over the window given.
#pragma once

#include <QString>

class QWidget;

namespace dt::label {

struct LayoutFileResult;
struct PrintPositionsResult;

void ShowTrappedError(long number, const QString &source, const QString &description, QWidget *owner);
// A layout file's outcome: nothing for Ok and Silent, its warning, or the error box for a fault.
void ShowLayoutFileResult(const LayoutFileResult &result, QWidget *owner);
void ShowPrintPositionsResult(const PrintPositionsResult &result, QWidget *owner);
void DesignerWarning(const QString &text, QWidget *owner, const QString &title = QString());

} // namespace dt::label
