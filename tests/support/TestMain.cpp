// main() of every test program: moves HOME and the XDG folders into a temporary folder before Qt
// starts, runs offscreen, answers every message box from a script unless a test installs its own, and
// fails the running test on a warning of Qt's item views.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/ui/MessageSeam.h"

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
    return RUN_ALL_TESTS();
}
