// main() of every test program: moves HOME and the XDG folders into a temporary folder before Qt
// starts, runs offscreen, answers every message box from a script unless a test installs its own,
// fails the running test on a warning of Qt's item views, and names the test and its stack on a crash.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/ui/MessageSeam.h"

#if defined(__GLIBC__)
#include <csignal>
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
void TellCrash(int signal)
{
    const auto say = [](const char *text) {
        if (text)
            [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, text, std::strlen(text));
    };
    say("\n*** ");
    say(strsignal(signal));
    say(" in ");
    if (const ::testing::TestInfo *test = ::testing::UnitTest::GetInstance()->current_test_info()) {
        say(test->test_suite_name());
        say(".");
        say(test->name());
    } else {
        say("no test");
    }
    say(", at:\n");
    void *frames[64];
    backtrace_symbols_fd(frames, backtrace(frames, 64), STDERR_FILENO);
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

void TellCrashes()
{
    for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
        ::signal(signal, TellCrash);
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

    // A message box that a test did not script must never wait for a person.
    dt::ui::ScriptedAnswerer fallback;

    ::testing::InitGoogleTest(&argc, argv);
#if defined(__GLIBC__)
    TellCrashes();
#endif
    return RUN_ALL_TESTS();
}
