// A print scheduler of the test's own: cupsd with its configuration, spool, logs and socket in a
// temporary folder, so that nothing of the machine's own print system is read or changed. Its queues
// are stopped: a job sent to one stays queued, and the test reads what the scheduler received. While
// it runs, this thread's print calls (libcups, and Qt's print support through it) go to it.
#pragma once

#include <QList>
#include <QMap>
#include <QProcess>
#include <QString>
#include <memory>

class QTemporaryDir;

namespace dt::test {

class PrivateScheduler
{
public:
    struct Queue
    {
        QString Name;
        // The queue's printer description; its contents are copied.
        QByteArray Ppd;
    };
    enum class Started { Running, NotInstalled, Failed };

    PrivateScheduler();
    ~PrivateScheduler();

    // Starts cupsd with the queues, the first of them the default, and waits until it answers.
    // NotInstalled where this machine has no cupsd (the test skips); Failed with Log() to tell why.
    Started Start(const QList<Queue> &queues);

    // The jobs the scheduler holds, oldest first: each attribute's name with its value as text.
    QList<QMap<QString, QString>> Jobs() const;

    // The scheduler's error log and output, for a failure's message.
    QString Log();

private:
    std::unique_ptr<QTemporaryDir> folder_;
    QProcess cupsd_;
    bool pointedAt_ = false;
};

} // namespace dt::test
