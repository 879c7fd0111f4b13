// What a piece of work costs, for the tests that bound it: its thread's processor time at the fastest
// of a few runs against a yardstick measured beside it, so that a loaded machine holding one run up
// decides nothing. A test bounds the ratio, never a duration, beside a generous ceiling on the clock
// for what costs no processor time (a sleep, a wait, a blocked read).
#pragma once

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdio>
#include <limits>
#include <string>
#include <utility>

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

// What the fastest of a few runs cost: the least processor time of a run, and the least time that
// passed on the clock over a run, in nanoseconds (each at least one).
struct Cost
{
    qint64 ns = 1;
    qint64 wallNs = 1;
};

// The least costs of `runs` runs of `work`.
template <class Work>
Cost FastestCost(Work &&work, int runs = 3)
{
    Cost best{std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::max()};
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer clock;
        clock.start();
        const qint64 began = ThreadTimeNs();
        work();
        best.ns = std::min(best.ns, ThreadTimeNs() - began);
        best.wallNs = std::min(best.wallNs, clock.nsecsElapsed());
    }
    return {std::max<qint64>(best.ns, 1), std::max<qint64>(best.wallNs, 1)};
}

// The least processor time of `runs` runs of `work`, in nanoseconds (at least one).
template <class Work>
qint64 FastestNs(Work &&work, int runs = 3)
{
    return FastestCost(std::forward<Work>(work), runs).ns;
}

// How many times the yardstick's cost the work's is.
inline double CostRatio(qint64 workNs, qint64 yardstickNs)
{
    return double(workNs) / double(std::max<qint64>(yardstickNs, 1));
}

// Whether `work` cost less than `bound` times the yardstick's processor time, and its fastest run
// passed in less than `ceilingMs` on the clock. A bound is twice the largest ratio seen or more, with
// the tests at high parallelism beside a clean build of the project. A yardstick shares no code with
// the work, so that no fault of the work can make it dearer, except where the bound is on growth: the
// same work at a smaller size. Each check prints a line of its own,
//   cost: <suite.test> <check> ratio <ratio> bound <bound> wall <ms> ceiling <ms>
// whether it holds or not, so that the figures can be gathered over many runs on a loaded machine
// and the bounds set from them (tests/support/cost-ratios does). `check` names what is bounded, one
// word, the same in every run; `detail` says which case, in a failure's message only.
[[nodiscard]] inline ::testing::AssertionResult CostWithin(const char *check, const Cost &work, qint64 yardstickNs, double bound,
                                                            qint64 ceilingMs, const std::string &detail = {})
{
    const double ratio = CostRatio(work.ns, yardstickNs);
    const double wallMs = double(work.wallNs) / 1e6;
    const ::testing::TestInfo *test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::printf("cost: %s.%s %s ratio %.3f bound %g wall %.1f ceiling %lld\n", test ? test->test_suite_name() : "-",
                test ? test->name() : "-", check, ratio, bound, wallMs, static_cast<long long>(ceilingMs));
    std::fflush(stdout);
    if (ratio < bound && wallMs < double(ceilingMs))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << check << (detail.empty() ? "" : " (") << detail << (detail.empty() ? "" : ")") << ": "
                                         << work.ns / 1000 << " us against " << yardstickNs / 1000 << " us, " << ratio
                                         << " times (bound " << bound << "); its fastest run took " << wallMs << " ms (ceiling "
                                         << ceilingMs << " ms)";
}

// The least any reader of a file must spend on it: its bytes read whole and its line ends counted,
// at the fastest of a few runs, in nanoseconds. Nothing for what is no regular file (a folder, a
// pipe, nothing there). It shares no code with a reader under test, so that no fault of the reader
// can make it dearer.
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
