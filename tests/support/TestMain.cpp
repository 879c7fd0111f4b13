// main() of every test program: moves HOME and the XDG folders into a temporary folder before Qt
// starts, runs offscreen, answers every message box from a script unless a test installs its own,
// fails the running test on a warning of Qt's item views and on a modal window that nothing closes,
// and names the test and its stack on a crash.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/ui/MessageSeam.h"
#include "support/ModalAnswers.h"

#if defined(__GLIBC__)
#include <csignal>
#include <cstdio>
#include <cstring>
#include <execinfo.h>
#include <unistd.h>
#endif

namespace {

QtMessageHandler g_printWarning = nullptr;

// Qt's item views warn, and carry on, where a view is handed an editor it does not own (a value
// committed or an editor closed a second time, by another path than the view's own): a fault that
// shows nowhere else. It fails the test that caused it.
void failOnItemViewWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("QAbstractItemView::")))
        ADD_FAILURE() << "Qt warned: " << message.toStdString();
    if (g_printWarning)
        g_printWarning(type, context, message);
}

#if defined(__GLIBC__)
// A program that crashes in a run that names only failures (ctest's, with --gtest_brief) would leave
// no trace of where: the test that was running and the stack go to the error output first, and the
// program then ends by the signal as it would have (a core file included).
//
// The handler runs in a program whose state is broken (a lock held, the heap torn), so it calls only
// what is safe there: write(2), backtrace_symbols_fd and raise. The running test's name is copied
// into a fixed buffer when the test starts, since asking GoogleTest for it in the handler takes a lock
// that the crashed thread may hold; the signal's name comes from a table of our own, not strsignal.
char g_runningTest[512] = "no test";

class RunningTestName : public ::testing::EmptyTestEventListener
{
    void OnTestStart(const ::testing::TestInfo &test) override
    {
        std::snprintf(g_runningTest, sizeof g_runningTest, "%s.%s", test.test_suite_name(), test.name());
    }
    void OnTestEnd(const ::testing::TestInfo &) override
    {
        std::snprintf(g_runningTest, sizeof g_runningTest, "no test");
    }
};

const char *SignalName(int signal)
{
    switch (signal) {
    case SIGSEGV: return "Segmentation fault";
    case SIGBUS: return "Bus error";
    case SIGFPE: return "Floating point exception";
    case SIGILL: return "Illegal instruction";
    case SIGABRT: return "Aborted";
    case SIGTRAP: return "Trace/breakpoint trap";
    default: return "Signal";
    }
}

void Say(const char *text)
{
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, text, std::strlen(text));
}

void TellCrash(int signal)
{
    Say("\n*** ");
    Say(SignalName(signal));
    Say(" in ");
    Say(g_runningTest);
    Say(", at:\n");
    void *frames[64];
    backtrace_symbols_fd(frames, backtrace(frames, 64), STDERR_FILENO);
    // The handler was reset on entry (SA_RESETHAND): the signal raised again ends the program.
    ::raise(signal);
}

void TellCrashes()
{
    // backtrace() loads its unwinder on first use, which allocates: done here, not in the handler.
    void *frame[1];
    backtrace(frame, 1);
    ::testing::UnitTest::GetInstance()->listeners().Append(new RunningTestName);
    struct sigaction action = {};
    action.sa_handler = TellCrash;
    action.sa_flags = SA_RESETHAND | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP})
        ::sigaction(signal, &action, nullptr);
}
#endif

} // namespace

int main(int argc, char **argv)
{
    g_printWarning = qInstallMessageHandler(failOnItemViewWarnings);
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/dt-test-XXXXXX"));
    const QByteArray h = home.path().toLocal8Bit();
    qputenv("HOME", h);
    qputenv("XDG_CONFIG_HOME", h + "/.config");
    qputenv("XDG_DATA_HOME", h + "/.local/share");
    qputenv("XDG_CACHE_HOME", h + "/.cache");
    qputenv("TMPDIR", h + "/tmp");
    qputenv("XDG_RUNTIME_DIR", h + "/run");
    QDir().mkpath(home.path() + QStringLiteral("/tmp"));
    QDir().mkpath(home.path() + QStringLiteral("/run"));
    QFile::setPermissions(home.path() + QStringLiteral("/run"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Dovetrace"));
    QApplication::setOrganizationName(QStringLiteral("Pelvorn Corporation"));

    // A message box that a test did not script must never wait for a person, nor a modal window
    // that no answer closed wait for ever.
    dt::ui::ScriptedAnswerer fallback;
    dt::test::WatchModalWindows();

    ::testing::InitGoogleTest(&argc, argv);
#if defined(__GLIBC__)
    TellCrashes();
#endif
    return RUN_ALL_TESTS();
}
