// What the desktop does with a file, a folder or an address: opens it with the program the user
// chose, or starts a program on its own. Tests install RecordingDesktop, so that nothing is
// ever opened or started on the machine that runs them.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace dt::shell {

// Result codes as the callers test them: above 32 means the desktop took the request.
namespace code {
inline constexpr int Opened = 42;
inline constexpr int FileNotFound = 2;
inline constexpr int PathNotFound = 3;
inline constexpr int AccessDenied = 5;
inline constexpr int NoAssociation = 31;
} // namespace code

class Desktop
{
public:
    virtual ~Desktop() = default;
    // Opens an address, or a local file or folder (a file URL), with its associated program.
    // code::NoAssociation is the one answer for "no program opens this": the caller tells the user.
    virtual int open(const QUrl &target) = 0;
    // Starts a program with an argument list (never through a shell); its process id, 0 on failure.
    virtual qint64 startDetached(const QString &program, const QStringList &arguments, const QString &workingFolder) = 0;
};

// The desktop in force: the Qt desktop unless one was installed.
Desktop &desktop();
// Installs a desktop (nullptr restores the Qt desktop). The caller keeps ownership.
void setDesktop(Desktop *d);

class QtDesktop : public Desktop
{
public:
    int open(const QUrl &target) override;
    qint64 startDetached(const QString &program, const QStringList &arguments, const QString &workingFolder) override;
};

// Test double: records every request and answers from queues (Opened / process id 4242 when a
// queue is empty). Installs itself for its lifetime.
class RecordingDesktop : public Desktop
{
public:
    struct Start
    {
        QString program;
        QStringList arguments;
        QString workingFolder;
    };

    RecordingDesktop();
    ~RecordingDesktop() override;

    int open(const QUrl &target) override;
    qint64 startDetached(const QString &program, const QStringList &arguments, const QString &workingFolder) override;

    QList<int> openResults;
    QList<qint64> startResults;
    QList<QUrl> opened;
    QList<Start> started;

private:
    Desktop *previous_ = nullptr;
};

} // namespace dt::shell
