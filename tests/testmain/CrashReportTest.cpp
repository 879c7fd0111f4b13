// The test programs' main() names the test that crashed and its stack, and ends by the signal, also
// where the crash leaves a lock held that a careless report would wait on for ever.
#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>

namespace DT_FILE_LOCAL {

const char kCrashVariable[] = "DT_TEST_CRASH_NOW";

// Run only as the child of the test below, which names the way to crash in the variable.
TEST(CrashReportChild, DISABLED_Crashes)
{
    const QByteArray how = qgetenv(kCrashVariable);
    if (how.isEmpty())
        GTEST_SKIP() << "runs only as a child of CrashReport";
    if (how == "stdio-locked") {
        // A report through stdio would wait here on the lock this thread holds.
        flockfile(stderr);
        flockfile(stdout);
    }
    if (how == "break-on-failure") {
        // Run with --gtest_break_on_failure, GoogleTest crashes on this failure while it holds the
        // lock its question for the running test takes.
        ADD_FAILURE() << "a failure that breaks";
    } else if (how == "abort") {
        std::abort();
    } else {
        volatile int *nowhere = nullptr;
        *nowhere = 1;
    }
}

struct CrashCase
{
    const char *how;
    const char *flag;
    int signal;
    const char *named;
};

TEST(CrashReport, ACrashingTestIsNamedWithItsStackAndEndsTheProgramBySignal)
{
    const CrashCase cases[] = {
        {"segv", nullptr, SIGSEGV, "*** Segmentation fault in CrashReportChild.DISABLED_Crashes, at:"},
        {"stdio-locked", nullptr, SIGSEGV, "*** Segmentation fault in CrashReportChild.DISABLED_Crashes, at:"},
        {"break-on-failure", "--gtest_break_on_failure", SIGTRAP,
         "*** Trace/breakpoint trap in CrashReportChild.DISABLED_Crashes, at:"},
        {"abort", nullptr, SIGABRT, "*** Aborted in CrashReportChild.DISABLED_Crashes, at:"},
    };
    for (const CrashCase &c : cases) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kCrashVariable), QString::fromLatin1(c.how));
        child.setProcessEnvironment(env);
        // No core file from the child's crash.
        child.setChildProcessModifier([] {
            const rlimit none = {0, 0};
            setrlimit(RLIMIT_CORE, &none);
        });
        QStringList arguments = {QStringLiteral("--gtest_filter=CrashReportChild.DISABLED_Crashes"),
                                 QStringLiteral("--gtest_also_run_disabled_tests")};
        if (c.flag)
            arguments << QString::fromLatin1(c.flag);
        child.start(QCoreApplication::applicationFilePath(), arguments);
        ASSERT_TRUE(child.waitForStarted()) << c.how;
        // A report that waits on a lock never ends: the limit only keeps this test from waiting with it.
        ASSERT_TRUE(child.waitForFinished(120000)) << c.how << ": the crashed program did not end";
        const QString said = QString::fromLocal8Bit(child.readAllStandardError());
        EXPECT_EQ(child.exitStatus(), QProcess::CrashExit) << c.how << ": " << said.toStdString();
        EXPECT_EQ(child.exitCode(), c.signal) << c.how;
        EXPECT_TRUE(said.contains(QString::fromLatin1(c.named))) << c.how << ": " << said.toStdString();
        // backtrace_symbols_fd writes one line per frame, each naming the program or a library.
        const QString stack = said.mid(said.indexOf(QStringLiteral(", at:\n")) + 6);
        EXPECT_GE(stack.count(QLatin1Char('\n')), 3) << c.how << ": " << said.toStdString();
    }
}

} // namespace
