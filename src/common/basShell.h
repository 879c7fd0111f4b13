// Shell operations: hand files, folders, addresses and mail links to the desktop, show a file's
// properties, copy and delete through the file operation (deletions into the trash), and create
// the folder-selection component. Each opening operation can tell the user why it failed.
#pragma once

#include "platform/shell/FolderBrowser.h"

#include <QString>
#include <memory>

class QObject;
class QWidget;

namespace dt::ui {
class Feedback;
}

namespace dt {

// Flags of ShellCopyFiles and ShellDeleteFiles.
namespace fof {
inline constexpr int MultiDestFiles = 0x1;
inline constexpr int Silent = 0x4;
inline constexpr int NoConfirmation = 0x10;
inline constexpr int AllowUndo = 0x40;
inline constexpr int NoConfirmMkdir = 0x200;
} // namespace fof

// The owner when there is one; nullptr (the desktop) otherwise.
QWidget *GetValidOwnerWindow(QWidget *owner);
// The object a component was handed as its owner, when it is a window; nullptr for anything else.
QWidget *OwnerWindowOf(QObject *owner);
// Asks a component's owner window to repaint: its Refresh method when it has one, else a repaint.
void RefreshOwnerWindow(QWidget *owner);

// Opens an existing file or folder with its associated program. Returns the shell result code
// (above 32: success); 0 without trying when the path does not exist. Parameters and working
// folder are for programs, which start through the process layer here, so a document ignores them.
int ShellOpenFile(const QString &path, QWidget *owner = nullptr, const QString &parameters = {},
                  const QString &workingFolder = {}, bool showError = false);
// Hands a file or folder the program has made (a workbook, a delivery) to the desktop's program for
// it. When the desktop has no such program the user is told, under the title, that `what` has been
// made and where it lies, so that it can be opened by hand; any other refusal shows its shell
// message. The shell result code; 0 without trying when the path does not exist.
int OpenMadeFile(const QString &path, const QString &what, const QString &title, QWidget *owner = nullptr);
// The default action of an existing file: here the same as opening it.
int ShellExecuteDefault(const QString &path, QWidget *owner = nullptr, const QString &parameters = {},
                        const QString &workingFolder = {}, bool showError = false);
// Shows name, type, folder, size, time and attributes of an existing file; non-zero when shown.
int ShowFileProperties(const QString &path, QWidget *owner = nullptr);
// Opens a file manager window at the user's home folder; with showError, a desktop without a file
// manager is named as the cause.
void OpenExplorer(QWidget *owner = nullptr, bool showError = false);

// Hand a "mailto:" link to the desktop's mail program. With showError, a desktop without one is
// told as ShowMailProgramMissing tells it; any other refusal shows its shell message.
int OpenMailTo(const QString &address, QWidget *owner = nullptr, bool showError = false);
int SendMailTo(const QString &address, const QString &subject, const QString &body, QWidget *owner = nullptr,
               bool showError = false);
// What the user is told when no mail program took a mail: one wording for every command that mails.
QString MailProgramMissingMessage();
void ShowMailProgramMissing(const QString &title, QWidget *owner = nullptr);
// Line ends and blanks as %0d%0a, %0a and %20; also "%", "&", "?" and "#", so that no text can
// end its field early and add header fields of its own.
QString EncodeMailText(const QString &text);
// "mailto:" + address, "?subject=" + subject, "&body=" (or "?body=") + body, each part encoded.
QString ComposeMailLink(const QString &address, const QString &subject, const QString &body);

// Opens an address in the browser; the shell result code, or the process id of the fallback browser.
// With showError, a desktop without a browser is named as the cause, with the address to open by hand.
int OpenUrl(const QString &address, QWidget *owner = nullptr, bool showError = false);
// Shows the message of a known shell error code; nothing for any other code.
void ShowShellError(int resultCode);

// Name lists: paths each ended by a NUL character (a list of one path may lack the NUL).
// 0 on success; ShellDeleteFiles returns 1 at once for an empty list.
int ShellCopyFiles(const QString &sourceList, const QString &targetList, int flags, QWidget *owner = nullptr,
                   const QString &progressTitle = {});
int ShellDeleteFiles(const QString &nameList, int flags, QWidget *owner = nullptr, const QString &progressTitle = {});
// The same for code that opens no window: its questions (a file the trash cannot take) go to the
// feedback its caller gave it.
int ShellDeleteFiles(ui::Feedback &feedback, const QString &nameList, int flags, const QString &progressTitle = {});

// A new folder-selection component (always available here).
std::unique_ptr<shell::CSHBF> CreateFolderBrowser();

} // namespace dt
