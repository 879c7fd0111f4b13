// Where DTMAIN3 starts: one instance per user (a second start brings the first one's window to the
// front and ends), the install folder recorded for every deliverable, the splash while the engine
// and the converter come up, then the main window. Also the two window references of the program.
#pragma once

#include <QObject>
#include <QString>

class QLocalServer;
class QTranslator;
class QWidget;

namespace dt {

class frmMain;
class frmSplash;

// The program's version as the splash and the version window show it.
inline constexpr int kProgramVersionMajor = 3;
inline constexpr int kProgramVersionMinor = 0;
inline constexpr int kProgramVersionRevision = 0;

// The start-up steps in order; returns once the main window is shown, or at once when another
// instance runs. The caller runs the event loop while GetMainForm() is set.
void Main();

frmMain *GetMainForm();
frmSplash *GetSplashForm();

// Qt's own dialogs and buttons in Japanese: installs Qt's translation qtbase_ja.qm from the folder
// (Qt's translations folder when none is given), and after it the program's own Japanese for the texts
// that file lacks (the print dialog's). Qt's translator, which owns the program's own (deleting it
// removes both), or nullptr when the file is missing or unreadable; the program then starts in Qt's
// own words.
QTranslator *InstallQtTranslation(const QString &folder = QString());
// The program's locale is Japanese whatever the system's is, so that the names the desktop gives
// (file types) and Qt's formatted dates and numbers are Japanese.
void UseJapaneseLocale();

// The name under which the running instance of this user answers (a local socket, private to the
// user): a second start finds the first through it.
QString InstanceServerName();

// The earlier instance's answering name when one runs and answers within the wait, else empty.
QString FindPreviousInstance(const QString &serverName = InstanceServerName(), int waitMs = 3000);
// Asks the earlier instance to bring its active window to the front; true when it reports that it did.
bool ActivatePreviousInstance(const QString &instance, int waitMs = 3000);

// Brings this program's window that the user works in to the front, restored from minimised: an
// open modal dialog first, else the active window, else the main window. False when there is none.
bool ActivateApplicationWindow();

// The first instance's listener. Listen() fails while another live instance answers under the name
// (a socket left behind by a crashed instance is taken over). Each request it receives is answered
// on the spot: "find" with the application title, "activate" with whether activation succeeded.
class InstanceListener : public QObject
{
    Q_OBJECT

public:
    explicit InstanceListener(const QString &serverName = InstanceServerName(), QObject *parent = nullptr);
    ~InstanceListener() override;

    bool Listen();
    bool isListening() const;
    QString serverName() const { return serverName_; }

signals:
    // Raised for each activation request, before the answer goes back.
    void activationRequested();

private:
    void onNewConnection();

    QString serverName_;
    QLocalServer *server_ = nullptr;
};

namespace detail {
// Releases the two window references and the listener (tests that run Main more than once).
void ResetMainState();
} // namespace detail

} // namespace dt
