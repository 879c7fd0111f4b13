// Locks many programs hold together or one alone, given up when the holder ends, killed included.
#include "platform/fs/FileLock.h"
#include "support/TestEnv.h"
#include "support/Waits.h"

#include <QCoreApplication>
#include <QProcess>
#include <QThread>
#include <cstdio>
#include <gtest/gtest.h>

using namespace dt;
using fs::FileLock;
using namespace std::chrono_literals;

namespace DT_FILE_LOCAL {

// Judges a lock by what Take returns: nothing means refused, a holder keeps the lock until it is
// reset or destroyed. The first test plays each holder within one process. The last one runs this
// program again as a child limited to HolderChild, hands it the path in an environment variable,
// waits for its line of output and then kills it.
TEST(FileLocks, SharedLocksGoTogetherAndAnExclusiveOneWaitsForAllOfThemToGo)
{
    const QString path = test::NewScratchFolder(QStringLiteral("lock")) + QStringLiteral("/lock");
    auto first = FileLock::Take(path, FileLock::Mode::Shared);
    auto second = FileLock::Take(path, FileLock::Mode::Shared);
    ASSERT_TRUE(first && second);
    EXPECT_FALSE(FileLock::Take(path, FileLock::Mode::Exclusive, 30ms));
    first.reset();
    // One shared holder is left, so the first release must not have freed the file for an
    // exclusive lock.
    EXPECT_FALSE(FileLock::Take(path, FileLock::Mode::Exclusive));
    second.reset();
    auto alone = FileLock::Take(path, FileLock::Mode::Exclusive);
    ASSERT_TRUE(alone);
    EXPECT_FALSE(FileLock::Take(path, FileLock::Mode::Shared));
    EXPECT_FALSE(FileLock::Take(test::Home() + QStringLiteral("/missing/folder/lock"), FileLock::Mode::Shared));
}

// Run as a child of this test program: holds a shared lock on the path it is given until killed.
TEST(FileLocks, HolderChild)
{
    const QString path = qEnvironmentVariable("DT_LOCK_HOLDER");
    if (path.isEmpty())
        GTEST_SKIP() << "runs only as the holder of the next test";
    auto held = FileLock::Take(path, FileLock::Mode::Shared);
    ASSERT_TRUE(held);
    std::fputs("held\n", stdout);
    // Standard output is a pipe here and so buffered: unflushed, the line would stay in the child
    // while it sleeps and the parent would wait in vain.
    std::fflush(stdout);
    QThread::sleep(60);
}

TEST(FileLocks, AKilledHoldersLockIsGone)
{
    const QString path = test::NewScratchFolder(QStringLiteral("lock")) + QStringLiteral("/lock");
    QProcess holder;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DT_LOCK_HOLDER"), path);
    test::StartChildTest(holder, QStringLiteral("FileLocks.HolderChild"), env);
    ASSERT_TRUE(holder.waitForStarted(test::kStateWaitMs));
    QByteArray out;
    while (!out.contains("held") && holder.waitForReadyRead(test::kStateWaitMs))
        out += holder.readAllStandardOutput();
    ASSERT_TRUE(out.contains("held"));
    EXPECT_FALSE(FileLock::Take(path, FileLock::Mode::Exclusive));
    // This lock is a temporary that ends with the statement, so it does not stand in the way of
    // the exclusive one below.
    EXPECT_TRUE(FileLock::Take(path, FileLock::Mode::Shared));
    holder.kill();
    holder.waitForFinished();
    EXPECT_TRUE(FileLock::Take(path, FileLock::Mode::Exclusive, 5s));
}

} // namespace
