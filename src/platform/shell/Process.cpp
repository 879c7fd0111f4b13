// Running an outside program to its end under a time limit.
#include "platform/shell/Process.h"

#include <QProcess>
#include <algorithm>

namespace dt::shell {

// Runs a program in two waits, one for its start and one for its end, then gathers output, which
// is kept even after a timeout.
ProgramRun RunProgram(const QString &program, const QStringList &arguments, const QString &workingFolder,
                      int timeoutMs)
{
    ProgramRun run;
    QProcess process;
    if (!workingFolder.isEmpty())
        process.setWorkingDirectory(workingFolder);
    process.start(program, arguments, QIODevice::ReadOnly);
    // The start gets at least a second: a limit of 200 waits up to 1000 ms here, then 200 for the
    // end.
    if (!process.waitForStarted(timeoutMs < 0 ? -1 : std::max(timeoutMs, 1000)))
        return run;
    run.started = true;
    if (!process.waitForFinished(timeoutMs < 0 ? -1 : timeoutMs)) {
        // waitForFinished is also false for a process that has already ended, so the state
        // decides.
        run.timedOut = process.state() != QProcess::NotRunning;
        if (run.timedOut) {
            process.kill();
            process.waitForFinished(5000);
        }
    }
    run.output = process.readAllStandardOutput();
    run.errors = process.readAllStandardError();
    run.crashed = !run.timedOut && process.exitStatus() == QProcess::CrashExit;
    if (!run.timedOut && !run.crashed)
        run.exitCode = process.exitCode();
    return run;
}

} // namespace dt::shell
