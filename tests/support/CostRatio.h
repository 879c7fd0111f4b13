// What a piece of work costs, for the tests that bound it: always against a yardstick measured beside
// it, on the same machine at the same moment, as the processor time of the thread that does it, and
// each taken at its fastest of a few runs, so that a loaded machine holding one run up decides
// nothing. A test compares the ratio, never a duration.
#pragma once

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <algorithm>
#include <limits>

#if defined(Q_OS_UNIX)
#include <time.h>
#endif

namespace dt::test {

// The processor time this thread has spent, in nanoseconds: what a run costs whatever else the
// machine does meanwhile. Where the system keeps no such count, the monotonic clock.
inline qint64 ThreadTimeNs()
{
#if defined(Q_OS_UNIX) && defined(CLOCK_THREAD_CPUTIME_ID)
    timespec now{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now) == 0)
        return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
#endif
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return clock.nsecsElapsed();
}

// The least processor time of `runs` runs of `work`, in nanoseconds (at least one).
template <class Work>
qint64 FastestNs(Work &&work, int runs = 3)
{
    qint64 best = std::numeric_limits<qint64>::max();
    for (int run = 0; run < runs; ++run) {
        const qint64 began = ThreadTimeNs();
        work();
        best = std::min(best, ThreadTimeNs() - began);
    }
    return std::max<qint64>(best, 1);
}

// How many times the yardstick's cost the work's is.
inline double CostRatio(qint64 workNs, qint64 yardstickNs)
{
    return double(workNs) / double(std::max<qint64>(yardstickNs, 1));
}

// The least any reader of a file must spend on it: its bytes read whole and its line ends counted,
// at the fastest of a few runs, in nanoseconds. Nothing for what is no regular file (a folder, a
// pipe, nothing there).
inline qint64 PlainReadingNs(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return 0;
    return FastestNs([&] {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            [[maybe_unused]] const qsizetype lines = file.readAll().count('\n');
    });
}

} // namespace dt::test
