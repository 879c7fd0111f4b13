// DTBACKUP3 as a component library: the class "Backup" with the three operations the main window
// calls by name. The copy runs on a thread of its own while run waits for it with the events still
// delivered, so that stop and busy are answered while a copy is in progress.
#include "backup/ProjectBackup.h"
#include "platform/components/ComponentPlugin.h"

#include <QCoreApplication>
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
        if (backup_.Busy())
            return;
        QThread *thread = QThread::create([this, projectFolder, backupFolder] { backup_.Run(projectFolder, backupFolder); });
        QEventLoop wait;
        connect(thread, &QThread::finished, &wait, &QEventLoop::quit);
        thread->start();
        wait.exec(QEventLoop::ExcludeUserInputEvents);
        thread->wait();
        delete thread;
    }
    Q_INVOKABLE void stop() { backup_.Stop(); }
    Q_INVOKABLE bool busy() const { return backup_.Busy(); }
    Q_INVOKABLE QString lastError() const { return backup_.Error(); }

private:
    ProjectBackup backup_;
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
