// DTBACKUP3 as a component library: the class "Backup" with the three operations the main window
// calls by name. The copy runs on a thread of its own while run waits for it with the events still
// delivered, so that stop and busy are answered while a copy is in progress. What the last run came
// to (the backup written, or why there is none) stays for the caller to tell the user.
#include "backup/ProjectBackup.h"
#include "platform/components/ComponentPlugin.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QObject>
#include <QThread>

namespace dt::backup {

class BackupComponent : public QObject
{
    Q_OBJECT

public:
    // Mode 1 a backup asked for by the user, 2 an automatic one: both copy the project folder.
    // Mode 0 follows each automatic backup; the copy is complete by then, so it has nothing to do.
    Q_INVOKABLE void run(const QString &projectFolder, const QString &backupFolder, int mode, QObject *owner)
    {
        Q_UNUSED(owner);
        if (mode != 1 && mode != 2)
            return;
        written_.clear();
        error_.clear();
        if (backup_.Busy()) {
            error_ = QStringLiteral("ほかのバックアップを作成中です。作成が終わってから、もう一度バックアップして下さい。");
            return;
        }
        bool done = false;
        QThread *thread = QThread::create([this, projectFolder, backupFolder, &done] {
            done = backup_.Run(projectFolder, backupFolder);
        });
        QEventLoop wait;
        connect(thread, &QThread::finished, &wait, &QEventLoop::quit);
        thread->start();
        wait.exec(QEventLoop::ExcludeUserInputEvents);
        thread->wait();
        delete thread;
        if (done)
            written_ = QDir::toNativeSeparators(ProjectBackup::TargetFolder(projectFolder, backupFolder));
        else
            error_ = backup_.Error();
    }
    Q_INVOKABLE void stop() { backup_.Stop(); }
    Q_INVOKABLE bool busy() const { return backup_.Busy(); }
    // The folder the last run wrote (a native path), empty when it wrote none.
    Q_INVOKABLE QString lastBackup() const { return written_; }
    // Why the last run wrote no backup, empty when it did or was stopped.
    Q_INVOKABLE QString lastError() const { return error_; }

private:
    ProjectBackup backup_;
    QString written_;
    QString error_;
};

class BackupPlugin : public QObject, public dt::components::ComponentFactory
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID DT_COMPONENT_FACTORY_IID)
    Q_INTERFACES(dt::components::ComponentFactory)

public:
    QStringList classNames() const override { return {QStringLiteral("Backup")}; }

    QObject *create(const QString &className) override
    {
        if (className.compare(u"Backup", Qt::CaseInsensitive) == 0)
            return new BackupComponent;
        return nullptr;
    }
};

} // namespace dt::backup

#include "BackupPlugin.moc"
