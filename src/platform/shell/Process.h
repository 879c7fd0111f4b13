// Outside programs: started with an argument list (never a command string or a shell), in a
// working folder, and waited for no longer than a time limit.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace dt::shell {

struct ProgramRun
{
    bool started = false;   // the program could be started
    bool timedOut = false;  // it ran past the limit and was stopped
    bool crashed = false;
    int exitCode = -1;      // valid when started, not timed out and not crashed
    QByteArray output;      // standard output
    QByteArray errors;      // standard error
};

// Runs the program and waits for it; timeoutMs < 0 waits without limit. A program that outlives
// the limit is killed.
ProgramRun RunProgram(const QString &program, const QStringList &arguments, const QString &workingFolder,
                      int timeoutMs);

} // namespace dt::shell
