// The shell stand-ins: the trash of the temporary home, outside programs with argument lists,
// working folders and time limits, special folders, and the desktop's answer when nothing opens a file.
#include "platform/shell/Desktop.h"
#include "platform/shell/Process.h"
#include "platform/shell/SpecialFolders.h"
#include "platform/shell/Trash.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>
#include <gtest/gtest.h>

using namespace dt;

namespace DT_FILE_LOCAL {

TEST(ShellTrash, AFileSentToTheTrashIsFoundThere)
{
    const QString file = test::WriteFile(test::NewScratchFolder(QStringLiteral("trash")) + QStringLiteral("/図面 1.p21"), "data");
    QString where;
    ASSERT_TRUE(shell::MoveToTrash(file, &where));
    EXPECT_FALSE(QFileInfo::exists(file));
    const QString trash = qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/Trash");
    EXPECT_TRUE(where.startsWith(trash + QStringLiteral("/files/"))) << where.toStdString();
    EXPECT_EQ(test::ReadFile(where), QByteArray("data"));
    EXPECT_EQ(QDir(trash + QStringLiteral("/info")).entryList(QDir::Files).filter(QStringLiteral(".trashinfo")).size(),
              QDir(trash + QStringLiteral("/files")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size());

    EXPECT_FALSE(shell::MoveToTrash(file));
    EXPECT_FALSE(shell::MoveToTrash(QString()));
}

TEST(ShellProcess, ArgumentsReachTheProgramUntouched)
{
    const QString folder = test::NewScratchFolder(QStringLiteral("proc"));
    const auto run = shell::RunProgram(QStringLiteral("/bin/sh"),
                                       {QStringLiteral("-c"), QStringLiteral("pwd; printf '%s|' \"$1\""), QStringLiteral("sh"),
                                        QStringLiteral("a b; rm -rf x & $(echo)")},
                                       folder, 10000);
    ASSERT_TRUE(run.started);
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(QString::fromLocal8Bit(run.output), QFileInfo(folder).canonicalFilePath() + QStringLiteral("\na b; rm -rf x & $(echo)|"));
}

TEST(ShellProcess, ExitCodesMissingProgramsAndTimeLimits)
{
    auto failed = shell::RunProgram(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("exit 3")}, QString(), 10000);
    EXPECT_TRUE(failed.started);
    EXPECT_EQ(failed.exitCode, 3);

    EXPECT_FALSE(shell::RunProgram(QStringLiteral("/no/such/program"), {}, QString(), 1000).started);

    // The limit ends the program: not before it, and within a few seconds after it (on a loaded
    // machine), far from the time the program would take.
    constexpr int kSleepMs = 30000, kLimitMs = 200, kLateMs = 5000;
    QElapsedTimer clock;
    clock.start();
    const auto slow = shell::RunProgram(QStringLiteral("/bin/sleep"), {QString::number(kSleepMs / 1000)}, QString(), kLimitMs);
    const qint64 took = clock.elapsed();
    EXPECT_TRUE(slow.started);
    EXPECT_TRUE(slow.timedOut);
    EXPECT_GE(took, kLimitMs);
    EXPECT_LT(took, kLimitMs + kLateMs);
}

TEST(ShellSpecialFolders, DesktopFoldersAndWindowsFolders)
{
    EXPECT_EQ(shell::SpecialFolderPath(0x05), QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    EXPECT_TRUE(shell::SpecialFolderPath(0x05).startsWith(test::Home()));
    EXPECT_TRUE(shell::SpecialFolderPath(0x28).startsWith(test::Home()));
    EXPECT_TRUE(shell::SpecialFolderPath(-1).isEmpty());

    qunsetenv("SystemRoot");
    qunsetenv("ProgramFiles");
    EXPECT_TRUE(shell::SpecialFolderPath(0x24).isEmpty());
    EXPECT_TRUE(shell::SpecialFolderPath(0x26).isEmpty());
    qputenv("SystemRoot", "C:\\WINDOWS");
    EXPECT_EQ(shell::SpecialFolderPath(0x25), QStringLiteral("C:/WINDOWS/System32"));
    EXPECT_EQ(shell::SpecialFolderPath(0x26), QStringLiteral("C:/Program Files"));
    qunsetenv("SystemRoot");
}

TEST(ShellDesktop, AFileNoProgramOpensIsAnsweredSoAndAMissingOneAsMissing)
{
    // A desktop without a program that opens documents (here: none to be found at all, so that nothing
    // is ever started on the machine running the test; on an X display this is the desktop's own answer).
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(test::NewScratchFolder(QStringLiteral("nobin"))));
    const QString folder = test::NewScratchFolder(QStringLiteral("open"));
    const QString file = test::WriteFile(folder + QStringLiteral("/一覧.xlsx"), "PK");
    shell::QtDesktop desktop;
    EXPECT_EQ(desktop.open(QUrl::fromLocalFile(file)), shell::code::NoAssociation);
    EXPECT_EQ(desktop.open(QUrl::fromLocalFile(folder)), shell::code::NoAssociation);
    EXPECT_EQ(desktop.open(QUrl::fromLocalFile(folder + QStringLiteral("/none.xlsx"))), shell::code::FileNotFound);
    EXPECT_EQ(desktop.open(QUrl::fromLocalFile(folder + QStringLiteral("/none/a.xlsx"))), shell::code::PathNotFound);
    qputenv("PATH", path);
}

} // namespace
