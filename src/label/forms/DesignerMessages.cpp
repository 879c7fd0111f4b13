// The designer's error box and warnings.
#include "label/forms/DesignerMessages.h"

#include "label/model/DesignerState.h"
#include "label/model/LayoutFile.h"
#include "label/model/PrintPositions.h"
#include "platform/ui/MessageSeam.h"

namespace dt::label {

// Turns the outcomes of layout file and print position work into warning boxes over the owner
// window. Successful and silent outcomes show nothing. A fault's text is first looked up from its
// number and description, and no box appears when the lookup yields none.
void ShowTrappedError(long number, const QString &source, const QString &description, QWidget *owner)
{
    if (const auto text = TrappedErrorText(number, description))
        ui::MsgBox(*text, source, ui::Icon::Warning, ui::Buttons::Ok, 0, owner);
}

void ShowLayoutFileResult(const LayoutFileResult &result, QWidget *owner)
{
    switch (result.kind) {
    case LayoutFileResult::Ok:
    case LayoutFileResult::Silent:
        return;
    case LayoutFileResult::Warning:
        DesignerWarning(result.Text, owner);
        return;
    case LayoutFileResult::Fault:
        ShowTrappedError(result.Number, result.Source, result.Text, owner);
        return;
    }
}

void ShowPrintPositionsResult(const PrintPositionsResult &result, QWidget *owner)
{
    if (!result.ok)
        ShowTrappedError(result.Number, QStringLiteral("DTLABEL3"), result.Text, owner);
}

void DesignerWarning(const QString &text, QWidget *owner, const QString &title)
{
    // An empty title selects the designer's own, so a caller passes one only to differ, as the
    // import command does when loading fails.
    ui::MsgBox(text, title.isEmpty() ? kDesignerTitle : title, ui::Icon::Warning, ui::Buttons::Ok, 0, owner);
}

} // namespace dt::label
