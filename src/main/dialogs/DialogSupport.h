// What every record editing dialog shares with the rest of the program: how a dialog is shown
// modally (tests drive it through the same call), the fixed dialog frame, its warnings titled with
// its caption, and opening a data file with the program registered for it (the main window's, set
// when it installs the dialogs).
#pragma once

#include "common/basOptimizeForm.h" // MakeFixedDialog

#include <QString>
#include <functional>

class QDialog;
class QWidget;

namespace dt {

// Shows the dialog modally over its parent; the dialog ends the showing by hiding itself. A runner
// set here shows it instead (tests drive the dialog through its own members); empty: exec().
using ModalRunner = std::function<void(QDialog *dialog)>;
void SetModalRunner(ModalRunner runner);
void RunModal(QDialog *dialog);

// A warning box with the warning icon and OK, titled with the dialog's caption.
void WarnInDialog(QWidget *dialog, const QString &text);

// Opens a data file with its registered program (the main window sets how; the shell's open
// otherwise).
using FileOpener = std::function<void(const QString &path, QWidget *owner)>;
void SetDialogFileOpener(FileOpener opener);
void OpenDialogFile(const QString &path, QWidget *owner);

} // namespace dt
