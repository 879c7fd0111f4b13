// The automatic and the manual backup of the open project. The copying is the backup component's
// ("DTBACKUP3.Backup": run, stop, busy); here is when it is called and what the window does around
// it: the minute count of the backup timer, the project database closed while the component copies
// and opened again after, the window disabled meanwhile and a status text for the automatic run.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace dt {

// What the backup asks of the main window.
struct BackupHost
{
    QWidget *owner = nullptr;
    std::function<bool()> projectOpen;
    // The backup timer on or off (a timer switched on while on keeps running).
    std::function<void(bool on)> setTimer;
    std::function<bool()> timerOn;
    // The first panel of the status bar.
    std::function<QString()> statusText;
    std::function<void(const QString &)> setStatusText;
    // The project's database could not be opened again after the copy: the window shows no
    // project from now on.
    std::function<void()> projectLost;
    // Makes the component; the component factory's unless replaced.
    std::function<std::unique_ptr<QObject>()> create;
};

class AutoBackup
{
public:
    explicit AutoBackup(BackupHost host);
    ~AutoBackup();

    // One tick of the backup timer (one minute).
    void Tick();
    // After a project was opened and after the options closed.
    void ArmAutoBackup();
    // When a project is opened, closed or failed to open, and when the options open.
    void StopAutoBackup();
    void RunAutoBackup(bool manual);
    // The options' StartBackup: asks, then runs a manual backup.
    void StartBackupFromOptions();

    int minutes() const { return minutes_; }
    QObject *component() const { return backup_.get(); }

private:
    bool ensureComponent();
    bool busy() const;
    void stop();
    void runOnce(const QString &projectFolder, const QString &backupFolder, int mode, bool withOwner);
    // Tells the user where the manual backup was written, or why it was not.
    void reportManualBackup();

    BackupHost host_;
    std::unique_ptr<QObject> backup_;
    int minutes_ = 0;
};

} // namespace dt
