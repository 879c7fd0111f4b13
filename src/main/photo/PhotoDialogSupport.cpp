// The services are plain function slots: the dialogs live below the shell and must not include it.
#include "photo/PhotoDialogSupport.h"

#include "platform/ui/MessageSeam.h"

#include <QDesktopServices>
#include <QDialog>
#include <QUrl>

namespace dt::photo {

namespace {

// The slot is made at its first use, so it can be set or read at any time without depending on the
// order in which static objects are built.
ModalRunner &runnerSlot()
{
    static ModalRunner runner;
    return runner;
}

DialogServices &servicesSlot()
{
    static DialogServices services;
    return services;
}

} // namespace

void SetModalRunner(ModalRunner runner) { runnerSlot() = std::move(runner); }

void RunModal(QDialog *dialog)
{
    // An empty std::function tests false; calling it would throw, hence the test here and in the
    // service calls below.
    if (runnerSlot())
        runnerSlot()(dialog);
    else
        dialog->exec();
}

void SetDialogServices(DialogServices services) { servicesSlot() = std::move(services); }

bool PhotoApplicationBusy()
{
    const auto &busy = servicesSlot().photoApplicationBusy;
    return busy && busy();
}

void OpenWithProgram(const QString &nativePath, QWidget *owner)
{
    if (const auto &open = servicesSlot().openFile)
        open(nativePath, owner);
    else
        QDesktopServices::openUrl(QUrl::fromLocalFile(nativePath));
}

void WarnInDialog(QWidget *dialog, const QString &text)
{
    // Without a dialog the box has an empty title and no owner.
    ui::MsgBox(text, dialog ? dialog->windowTitle() : QString(), ui::Icon::Warning, ui::Buttons::Ok, 0, dialog);
}

} // namespace dt::photo
