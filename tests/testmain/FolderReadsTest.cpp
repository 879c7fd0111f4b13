// The watch on a folder's opens that the listing bounds of walks stand on: each open counted, and a
// walk that opens a folder more often than the kernel queues events for never counted as fewer.
#include "support/FolderReads.h"

#include <QDirIterator>
#include <QTemporaryDir>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace dt::test {
namespace DT_FILE_LOCAL {

void openFolder(const QString &folder, int times)
{
    for (int i = 0; i < times; ++i)
        QDirIterator(folder).hasNext();
}

TEST(FolderReads, OpensBeyondTheKernelsQueueFailTheTestRatherThanCountFewer)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString folder = root.path();
    const std::string key = folder.toStdString();
    FolderReads reads({folder});
    if (!reads.watching())
        GTEST_SKIP() << "folder reads cannot be watched here";
    openFolder(folder, 3);
    EXPECT_EQ(reads.take()[key], 3);

    // Twice the default queue's room, more than a machine's raised limit is likely to hold.
    constexpr int kOpens = 20000;
    openFolder(folder, kOpens);
    std::map<std::string, int> counted;
    ::testing::TestPartResultArray failures;
    {
        const ::testing::ScopedFakeTestPartResultReporter intercept(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        counted = reads.take();
    }
    if (counted[key] != kOpens) {
        EXPECT_GT(counted[key], kOpens) << "the opens beyond the kernel's queue went uncounted";
        ASSERT_EQ(failures.size(), 1);
        EXPECT_NE(std::string(failures.GetTestPartResult(0).message()).find("queue of folder events overflowed"), std::string::npos)
            << failures.GetTestPartResult(0).message();
    } else {
        EXPECT_EQ(failures.size(), 0); // a queue that held them all
    }

    // The watch goes on counting once the overflow is told.
    openFolder(folder, 2);
    EXPECT_EQ(reads.take()[key], 2);
}

// A folder opened only to flush a copy into it to the disk is no listing of it.
TEST(FolderReads, ListingsAreTheOpensThatReadTheEntries)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString folder = root.path();
    FolderReads reads({folder}, FolderReads::Count::Listings);
    if (!reads.watching())
        GTEST_SKIP() << "folder reads cannot be watched here";
#ifdef Q_OS_LINUX
    for (int i = 0; i < 3; ++i) {
        const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        ::fsync(fd);
        ::close(fd);
        openFolder(folder, 1);
    }
#endif
    EXPECT_EQ(reads.take()[folder.toStdString()], 3);
}

} // namespace DT_FILE_LOCAL
} // namespace dt::test
