// The opening steps of every read-in command of the information windows, construction and design-work
// alike: the registration file chosen in the Open dialog (asked through the message seam), read with
// the masters (the information library's unless the command was handed its own), and a warning when it
// gives no record. The pointer shows the hourglass until the command is over.
#pragma once

#include "common/PointerGuard.h"
#include "info/construction/readers/RegistrationMasters.h"
#include "platform/ui/MessageSeam.h"

namespace dt {

// `use(file, feedback)` with the chosen file read by a `File` (CorinsFile, TecrisFile) when it gave a
// record; `failedText` under `failedTitle` when it gave none; nothing when no file was chosen.
template <class File, class Use>
void ReadRegistrationFile(QWidget *window, const QString &filter, const RegistrationMasters &masters, const QString &failedText,
                          const QString &failedTitle, Use use)
{
    ui::SeamFeedback feedback(window);
    PointerHourglass hourglass;
    ui::FileRequest request;
    request.kind = ui::FileRequest::Open;
    request.filter = filter;
    ui::FileAnswer chosen;
    {
        PointerDefault pointer;
        chosen = ui::answerer().file(window, request);
    }
    if (chosen.isEmpty() || chosen.first().isEmpty())
        return;
    File file(masters.workspace ? masters : InfoRegistrationMasters());
    if (!file.ReadFile(chosen.first(), feedback) || file.Kartes().Count() == 0) {
        feedback.message(failedText, failedTitle, ui::Icon::Warning);
        return;
    }
    use(static_cast<const File &>(file), static_cast<ui::Feedback &>(feedback));
}

} // namespace dt
