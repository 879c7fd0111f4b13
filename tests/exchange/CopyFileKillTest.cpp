// The single copy of the export and the photo import killed at random moments: a program copies two
// files of a megabyte in turn over one target until it is killed. The target is always one of them
// whole, never missing, and the export's tidying of its folder leaves nothing else beside it.
#include "exchange/mdlCopyFile.h"

#include "platform/fs/FileOps.h"
#include "support/KillCampaign.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

using namespace dt;

namespace DT_FILE_LOCAL {

QByteArray contentOf(char c) { return QByteArray(1 << 20, c); }

TEST(CopyFileKill, Child)
{
    const QString folder = test::CampaignChildFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "runs only as the program a kill campaign kills";
    const QString sources[] = {test::WriteFile(folder + QStringLiteral("/from/a.jpg"), contentOf('a')),
                               test::WriteFile(folder + QStringLiteral("/from/b.jpg"), contentOf('b'))};
    test::CampaignChildReady();
    for (int turn = 1;; ++turn)
        CopyFileWithShell(sources[turn % 2], folder + QStringLiteral("/PHOTO/P0000001.JPG"));
}

TEST(CopyFileKill, ACopyKilledAnywhereLeavesTheTargetWholeAndTheNextTidyingNothingElse)
{
    const QString folder = test::NewScratchFolder(QStringLiteral("copies"));
    const QString target = test::WriteFile(folder + QStringLiteral("/PHOTO/P0000001.JPG"), contentOf('a'));
    int leftBehind = 0;
    test::RunKillCampaign({QStringLiteral("CopyFileKill.Child"), folder, 60}, [&](const test::CampaignKill &kill) {
        const QByteArray bytes = test::ReadFile(target);
        EXPECT_TRUE(bytes == contentOf('a') || bytes == contentOf('b')) << "kill " << kill.number << ": " << bytes.size() << " bytes";
        leftBehind += test::EntriesBesides(folder + QStringLiteral("/PHOTO"), {QStringLiteral("P0000001.JPG")}).size();
        fs::RemoveAbandonedCopies(folder + QStringLiteral("/PHOTO"));
        EXPECT_EQ(test::EntriesBesides(folder + QStringLiteral("/PHOTO"), {QStringLiteral("P0000001.JPG")}), QStringList())
            << "kill " << kill.number;
    });
    std::printf("%d files of killed copies removed\n", leftBehind);
}

} // namespace
