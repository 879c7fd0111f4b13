// The boxes are changed only after the user's OK, and only those for which the copied text held a
// part: a text that names the east side alone leaves the other nine boxes as they were.
#include "info/construction/inputs/mdlFunctions.h"

#include "common/basShell.h"
#include "info/construction/inputs/BoundaryCoordinateRules.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QWidget>

namespace dt {

void OpenBoundaryService(QWidget *owner, ui::Feedback &feedback)
{
    if (feedback.message(BoundaryServicePrompt(), BoundaryServiceTitle(), ui::Icon::Information, ui::Buttons::OkCancel) !=
        ui::Answer::Ok)
        return;
    OpenUrl(BoundaryServiceUrl(), owner, true);
}

bool PasteBoundaryCoordinates(QWidget *form, ui::Feedback &feedback)
{
    const QClipboard *clipboard = QGuiApplication::clipboard();
    return PasteBoundaryText(form, clipboard ? clipboard->text() : QString(), feedback);
}

bool PasteBoundaryText(QWidget *form, const QString &text, ui::Feedback &feedback)
{
    if (text.isEmpty()) {
        feedback.message(BoundaryPasteEmptyText(), BoundaryPasteTitle(), ui::Icon::Warning);
        return false;
    }
    const BoundaryPaste paste = ParseBoundaryText(text);
    if (!paste.any()) {
        feedback.message(BoundaryPasteFormatText(), BoundaryPasteTitle(), ui::Icon::Warning);
        return false;
    }
    if (feedback.message(BoundaryPasteConfirmText(), BoundaryPasteTitle(), ui::Icon::Information, ui::Buttons::OkCancel) !=
        ui::Answer::Ok)
        return false;
    for (const BoundarySide side : kBoundarySides) {
        const BoundaryValues &v = paste.side(side);
        const std::array<QString, 3> names = BoundaryBoxNames(side);
        const std::optional<QString> parts[] = {v.degrees, v.minutes, v.seconds};
        for (std::size_t i = 0; i < names.size(); ++i) {
            QLineEdit *box = form ? form->findChild<QLineEdit *>(names[i]) : nullptr;
            if (box && parts[i])
                box->setText(*parts[i]);
        }
    }
    return true;
}

} // namespace dt
