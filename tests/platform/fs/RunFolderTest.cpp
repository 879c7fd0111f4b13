// Run folders in the temporary folder: a killed run's folder goes at the next clean-up, while the
// folders of live runs (in this program and in others) and every other program's files stay.
#include "platform/fs/RunFolder.h"
#include "support/TestEnv.h"
#include "support/Waits.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <cstdio>
#include <gtest/gtest.h>

#ifdef Q_OS_UNIX
#include <sys/time.h>
#endif

using namespace dt;
using fs::RunFolder;

namespace DT_FILE_LOCAL {

// Run as a child of this test program: makes a run folder in the folder it is given, puts a file
// into it and lives until killed.
TEST(RunFolders, RunChild)
{
    const QString parent = qEnvironmentVariable("DT_RUN_FOLDER_PARENT");
    if (parent.isEmpty())
        GTEST_SKIP() << "runs only as a run of the next test";
    auto run = RunFolder::Make(QStringLiteral("export"), parent);
    ASSERT_TRUE(run);
    test::WriteFile(run->Path() + QStringLiteral("/~tm1A2B.tmp"), "half a delivery");
    std::fputs(qPrintable(QStringLiteral("folder=%1\n").arg(run->Path())), stdout);
    std::fflush(stdout);
    QThread::sleep(60);
}

class RunChild
{
public:
    explicit RunChild(const QString &parent)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DT_RUN_FOLDER_PARENT"), parent);
        test::StartChildTest(process_, QStringLiteral("RunFolders.RunChild"), env);
        QByteArray out;
        while (!out.contains("folder=") || !out.mid(out.indexOf("folder=")).contains('\n')) {
            if (!process_.waitForReadyRead(test::kStateWaitMs))
                break;
            out += process_.readAllStandardOutput();
        }
        const int at = out.indexOf("folder=");
        if (at >= 0)
            folder_ = QString::fromLocal8Bit(out.mid(at + 7).split('\n').value(0));
    }
    ~RunChild() { kill(); }
    QString Folder() const { return folder_; }
    void kill()
    {
        process_.kill();
        process_.waitForFinished();
    }

private:
    QProcess process_;
    QString folder_;
};

TEST(RunFolders, AKilledRunsFolderGoesWhileLiveRunsAndOtherProgramsKeepTheirs)
{
    const QString parent = test::NewScratchFolder(QStringLiteral("runs"));
    RunChild first(parent), second(parent);
    ASSERT_TRUE(fs::IsRunFolderName(QFileInfo(first.Folder()).fileName())) << first.Folder().toStdString();
    ASSERT_TRUE(QFileInfo::exists(second.Folder() + QStringLiteral("/~tm1A2B.tmp")));
    auto own = RunFolder::Make(QStringLiteral("export"), parent);
    ASSERT_TRUE(own);
    test::WriteFile(own->Path() + QStringLiteral("/~tm0001.tmp"), "mine");
    // Names near ours that no run of ours makes, each holding a file.
    const QStringList others{QStringLiteral("Dovetrace3-export"), QStringLiteral("Dovetrace3-Export-abc123"),
                             QStringLiteral("Dovetrace3-export-abc123x"), QStringLiteral("tmp-abc123")};
    for (const QString &name : others)
        test::WriteFile(parent + u'/' + name + QStringLiteral("/~dtrun.lock"), "another program's");
    test::WriteFile(parent + QStringLiteral("/Dovetrace3-export-abc123.tmp"), "a file, not a folder");

    EXPECT_EQ(fs::RemoveAbandonedRunFolders(parent), 0);
    first.kill();
    EXPECT_EQ(fs::RemoveAbandonedRunFolders(parent), 1);
    EXPECT_FALSE(QFileInfo::exists(first.Folder()));
    EXPECT_TRUE(QFileInfo::exists(second.Folder() + QStringLiteral("/~tm1A2B.tmp")));
    EXPECT_TRUE(QFileInfo::exists(own->Path() + QStringLiteral("/~tm0001.tmp")));
    for (const QString &name : others)
        EXPECT_TRUE(QFileInfo::exists(parent + u'/' + name + QStringLiteral("/~dtrun.lock"))) << name.toStdString();
    EXPECT_TRUE(QFileInfo::exists(parent + QStringLiteral("/Dovetrace3-export-abc123.tmp")));

    second.kill();
    EXPECT_EQ(fs::RemoveAbandonedRunFolders(parent), 1);
    EXPECT_FALSE(QFileInfo::exists(second.Folder()));
    const QString ownPath = own->Path();
    own.reset();
    EXPECT_FALSE(QFileInfo::exists(ownPath));
}

#ifdef Q_OS_UNIX
// A run killed before it had its lock left a folder without one: it goes once it has stood a
// minute, as no run takes that long to take its lock.
TEST(RunFolders, AFolderWithoutALockGoesOnlyOnceItHasStoodAMinute)
{
    const QString parent = test::NewScratchFolder(QStringLiteral("runs"));
    const QString folder = parent + QStringLiteral("/Dovetrace3-export-Ab12Cd");
    test::WriteFile(folder + QStringLiteral("/~dtrun.new"), "");
    EXPECT_EQ(fs::RemoveAbandonedRunFolders(parent), 0);
    EXPECT_TRUE(QFileInfo::exists(folder));
    const timeval past[2] = {{time(nullptr) - 120, 0}, {time(nullptr) - 120, 0}};
    ASSERT_EQ(::utimes(QFile::encodeName(folder).constData(), past), 0);
    EXPECT_EQ(fs::RemoveAbandonedRunFolders(parent), 1);
    EXPECT_FALSE(QFileInfo::exists(folder));
}
#endif

} // namespace
