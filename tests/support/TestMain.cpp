// main() of every test program: moves HOME and the XDG folders into a temporary folder before Qt
// starts, runs offscreen, and answers every message box from a script unless a test installs its own.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/ui/MessageSeam.h"

int main(int argc, char **argv)
{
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
