// Timing `cp` beside our own copying, for the benchmarks that give their time as a ratio to it.
#include "support/BenchCp.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace dt::test {

// Times a `cp` process and sets a piece of work against it for Google Benchmark. RunAgainst runs
// the yardstick and then the work in each iteration, reports the work's time and adds the ratio of
// the totals; a negative time from either ends the run with an error. Disk flushes around the
// copies keep one iteration's pending writes out of the next.
void SettleOnDisk(const QString &folder)
{
#ifdef Q_OS_LINUX
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::syncfs(fd);
        ::close(fd);
    }
#else
    Q_UNUSED(folder);
#endif
}

namespace {

double timeCp(const QStringList &arguments, const QString &target, bool sync)
{
    QProcess cp;
    QElapsedTimer timer;
    // Started before the process, so launching cp counts towards its time.
    timer.start();
    cp.start(QStringLiteral("cp"), QStringList(arguments) << target);
    cp.waitForFinished(-1);
    if (sync)
        SettleOnDisk(QFileInfo(target).path());
    const double ms = timer.nsecsElapsed() / 1e6;
    // Done after the time is taken, also when cp failed, so that the next copy does not find an
    // old target.
    QDir(target).removeRecursively();
    // Flushes through the parent folder, as the target itself is gone by now.
    SettleOnDisk(QFileInfo(target).path());
    return cp.exitStatus() == QProcess::NormalExit && cp.exitCode() == 0 ? ms : -1;
}

} // namespace

double TimeCp(const QStringList &arguments, const QString &target) { return timeCp(arguments, target, false); }

double TimeCpAndSync(const QStringList &arguments, const QString &target) { return timeCp(arguments, target, true); }

double RunAgainst(benchmark::State &state, const char *yardstickName, const std::function<double(QString &error)> &yardstick,
                  const std::function<double(QString &error)> &work)
{
    double yardstickTotal = 0, workTotal = 0;
    for (auto _ : state) {
        QString error;
        const double before = yardstick(error);
        // The work is skipped after a failed yardstick, which keeps the yardstick's error text.
        const double ms = before < 0 ? -1 : work(error);
        if (before < 0 || ms < 0) {
            state.SkipWithError(error.toUtf8().constData());
            break;
        }
        yardstickTotal += before;
        workTotal += ms;
        // Google Benchmark expects seconds here.
        state.SetIterationTime(ms / 1000);
    }
    state.counters[yardstickName] = benchmark::Counter(yardstickTotal, benchmark::Counter::kAvgIterations);
    // 300 ms of work against 200 ms gives 1.5; the guard avoids a division by zero when no
    // iteration completed.
    state.counters["ratio"] = yardstickTotal > 0 ? workTotal / yardstickTotal : 0;
    return workTotal;
}

double RunAgainstCp(benchmark::State &state, const std::function<double()> &copy,
                    const std::function<double(QString &error)> &work)
{
    return RunAgainst(
        state, "cp_ms",
        [&](QString &error) {
            const double ms = copy();
            if (ms < 0)
                error = QStringLiteral("cp failed");
            return ms;
        },
        work);
}

} // namespace dt::test
