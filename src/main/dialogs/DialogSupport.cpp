// The modal runner exists so that a test can act in a dialog the way a user would while the dialog's
// own code runs unchanged; the program never sets it.
#include "dialogs/DialogSupport.h"

#include "common/basFileIO.h"
#include "common/basShell.h"
#include "platform/ui/MessageSeam.h"

#include <QDialog>
#include <QLayout>

namespace dt {

namespace {

ModalRunner &runner()
{
    static ModalRunner r;
    return r;
}

FileOpener &opener()
{
    static FileOpener o;
    return o;
}

} // namespace

void SetModalRunner(ModalRunner r) { runner() = std::move(r); }

void RunModal(QDialog *dialog)
{
    if (!dialog)
        return;
    if (runner()) {
        // Shown for the runner as exec() would show it, so that focus and visibility hold.
        dialog->setWindowModality(Qt::ApplicationModal);
        dialog->show();
        runner()(dialog);
        if (dialog->isVisible())
            dialog->hide();
        return;
    }
    dialog->exec();
}

void WarnInDialog(QWidget *dialog, const QString &text)
{
    ui::MsgBox(text, dialog ? dialog->windowTitle() : QString(), ui::Icon::Warning, ui::Buttons::Ok, 0, dialog);
}

void SetDialogFileOpener(FileOpener o) { opener() = std::move(o); }

void OpenDialogFile(const QString &path, QWidget *owner)
{
    if (opener())
        opener()(path, owner);
    else
        ShellOpenFile(NativePath(path), owner, {}, {}, true);
}

} // namespace dt
