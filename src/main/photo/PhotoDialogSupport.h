// What the photo and meeting-link dialogs share with the rest of the program: how they are shown
// modally (tests drive them through the same call), the services of the main window they use (is
// the photo application running, open a file with its registered program), and their warnings.
#pragma once

#include <QString>
#include <functional>

class QDialog;
class QWidget;

namespace dt::photo {

// Shows the dialog modally over its parent; the dialog ends the showing by hiding itself. A runner
// set here shows it instead (tests drive the dialog through its members); empty: exec().
using ModalRunner = std::function<void(QDialog *dialog)>;
void SetModalRunner(ModalRunner runner);
void RunModal(QDialog *dialog);

// Set by the main window when it installs the dialogs. Without them the photo application counts
// as not running and files open through the desktop.
struct DialogServices
{
    std::function<bool()> photoApplicationBusy;
    std::function<void(const QString &nativePath, QWidget *owner)> openFile;
};
void SetDialogServices(DialogServices services);
bool PhotoApplicationBusy();
void OpenWithProgram(const QString &nativePath, QWidget *owner);

// A warning box with OK, titled with the dialog's caption.
void WarnInDialog(QWidget *dialog, const QString &text);

// The message when the viewer is refused because the photo application holds photo.dt.
inline const QString kPhotoAppBusyMessage = QStringLiteral("Lumenark が起動中のため写真情報を表示できません。");

} // namespace dt::photo
