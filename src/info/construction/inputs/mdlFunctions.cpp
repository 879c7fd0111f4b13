// The boxes are changed only after the user's OK, and only those for which the copied text held a
// part: a text that names the east side alone leaves the other nine boxes as they were.
#include "info/construction/inputs/mdlFunctions.h"

#include "common/basShell.h"
#include "common/mdlDTHelp.h"
#include "info/construction/inputs/BoundaryCoordinateRules.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QWidget>

namespace dt {

namespace {

// The help topic of the service; its prompt and both refusals of the paste carry its ヘルプ button.
constexpr int kBoundaryServiceHelp = 206;

ui::Answer askWithServiceHelp(ui::Feedback &feedback, const QString &text, const QString &title, ui::Icon icon,
                              ui::Buttons buttons, QWidget *owner)
{
    return AskWithHelp(feedback, ui::MessageRequest{text, title, icon, buttons, 0, kBoundaryServiceHelp}, owner);
}

} // namespace

void OpenBoundaryService(QWidget *owner, ui::Feedback &feedback)
{
    if (askWithServiceHelp(feedback, BoundaryServicePrompt(), BoundaryServiceTitle(), ui::Icon::Information,
                           ui::Buttons::OkCancel, owner) != ui::Answer::Ok)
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
    QWidget *owner = form ? form->window() : nullptr;
    if (text.isEmpty()) {
        askWithServiceHelp(feedback, BoundaryPasteEmptyText(), BoundaryPasteTitle(), ui::Icon::Warning, ui::Buttons::Ok, owner);
        return false;
    }
    const BoundaryPaste paste = ParseBoundaryText(text);
    if (!paste.any()) {
        askWithServiceHelp(feedback, BoundaryPasteFormatText(), BoundaryPasteTitle(), ui::Icon::Warning, ui::Buttons::Ok, owner);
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
