// A copy is on the disk before it returns, and so is the name a copy or a move makes: every flush of
// this program is noted on its way to the system, and the copies' targets must be among them.
#include "FsPaths.h"

#include "platform/fs/FileOps.h"
#include "platform/fs/FileSet.h"
#include "support/TestEnv.h"

#include <QFileInfo>
#include <cstdio>
#include <mutex>
#include <utility>

#ifdef Q_OS_LINUX
#include <sys/syscall.h>
#include <unistd.h>

namespace DT_FILE_LOCAL {
std::mutex g_lock;
QStringList g_synced;

// Put in place of the C library's: notes the file, then flushes it as the library would.
extern "C" int fsync(int fd)
{
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[4096];
    const ssize_t n = ::readlink(link, target, sizeof target - 1);
    if (n > 0) {
        const std::lock_guard<std::mutex> hold(g_lock);
        g_synced << QString::fromLocal8Bit(target, int(n));
    }
    return int(::syscall(SYS_fsync, fd));
}
#endif

using namespace dt;

class FileSync : public test::OnBothPaths
{
protected:
    void SetUp() override
    {
        test::OnBothPaths::SetUp();
#ifndef Q_OS_LINUX
        GTEST_SKIP() << "the flushes are watched on Linux";
#endif
    }
#ifdef Q_OS_LINUX
    static QStringList synced()
    {
        const std::lock_guard<std::mutex> hold(g_lock);
        return std::exchange(g_synced, {});
    }
#endif
    static QString real(const QString &path) { return QFileInfo(path).canonicalFilePath(); }
};
DT_ON_BOTH_FS_PATHS(FileSync);

TEST_P(FileSync, CopiesAndTheNamesTheyAndMovesMakeAreFlushedBeforeTheyReturn)
{
#ifdef Q_OS_LINUX
    const QString dir = test::NewScratchFolder(QStringLiteral("sync"));
    const QString source = test::WriteFile(dir + QStringLiteral("/a.P21"), "drawing");
    test::WriteFile(dir + QStringLiteral("/a.TIF"), "image");
    QDir().mkpath(dir + QStringLiteral("/to"));
    synced();

    ASSERT_TRUE(fs::CopyFileOver(source, dir + QStringLiteral("/over.P21")));
    EXPECT_TRUE(synced().contains(real(dir + QStringLiteral("/over.P21"))));

    ASSERT_TRUE(fs::CopyFileKeepingDate(source, dir + QStringLiteral("/to/fresh.P21")));
    const QStringList fresh = synced();
    EXPECT_TRUE(fresh.contains(real(dir + QStringLiteral("/to/fresh.P21"))));
    EXPECT_TRUE(fresh.contains(real(dir + QStringLiteral("/to"))));

    ASSERT_TRUE(fs::FileSet::Beside(source, {QStringLiteral(".TIF")}).MoveTo(dir + QStringLiteral("/to/moved.P21")));
    EXPECT_TRUE(synced().contains(real(dir + QStringLiteral("/to"))));
#endif
}

} // namespace

