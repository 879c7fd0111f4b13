// Whole saves over both paths of the file layer, the names a save in progress bears, the cleaner
// that takes them from stopped saves only, and a save killed at random moments.
#include "FsPaths.h"

#include "platform/fs/SaveFile.h"
#include "support/KillCampaign.h"
#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <iostream>
#include <string>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/resource.h>
#endif

using namespace dt;

namespace DT_FILE_LOCAL {

// Adds nothing to the fixture; the class is there to give these tests a suite name of their own.
// The TEST_P cases below each run once per path, with OnBothPaths switching the path before the
// body and back after it. The SaveFileHolder and SaveFileKill tests are plain TESTs and run over
// whichever path the build takes by default.
class SaveFiles : public test::OnBothPaths
{
};
DT_ON_BOTH_FS_PATHS(SaveFiles);

// The steps are chained so that a failed open or a short write never reaches commit(); the
// SaveFile is then destroyed uncommitted, which must leave the target as it was.
bool save(const QString &path, const QByteArray &bytes)
{
    fs::SaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

TEST_P(SaveFiles, ACommitReplacesTheWholeFileKeepsItsPermissionsAndLeavesNothingBeside)
{
    const QString dir = test::NewScratchFolder(QStringLiteral("save"));
    // The old content is longer than the new, so a save that wrote over the file in place without
    // cutting it would leave a tail of 'o' and fail the comparison.
    const QString path = test::WriteFile(dir + QStringLiteral("/印刷位置.dat"), QByteArray(4096, 'o'));
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);

    ASSERT_TRUE(save(path, "new"));
    EXPECT_EQ(test::ReadFile(path), QByteArray("new"));
    // Qt reports what the current user may do in these bits beside the owner's and the group's;
    // they depend on who runs the test, so they are masked out before comparing.
    const QFileDevice::Permissions user = QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;
    EXPECT_EQ(QFile::permissions(path) & ~user, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
    ASSERT_TRUE(save(dir + QStringLiteral("/fresh.tvd"), "fresh"));
    // FilesIn lists hidden files too, so a leftover work file whose name starts with a dot would
    // show here. Code-unit order puts "f" (0x66) before "印" (0x5370).
    EXPECT_EQ(test::FilesIn(dir), (QStringList{QStringLiteral("fresh.tvd"), QStringLiteral("印刷位置.dat")}));
}

TEST_P(SaveFiles, ASaveCancelledDroppedOrRefusedLeavesTheTargetAsItWasAndNothingBeside)
{
    const QString dir = test::NewScratchFolder(QStringLiteral("unsaved"));
    const QString path = test::WriteFile(dir + QStringLiteral("/a.tvd"), "before");
    {
        fs::SaveFile cancelled(path);
        ASSERT_TRUE(cancelled.open(QIODevice::WriteOnly));
        cancelled.write("after");
        cancelled.cancelWriting();
        EXPECT_FALSE(cancelled.commit());
    }
    {
        // Goes out of scope with neither commit() nor cancelWriting(): the destructor alone has to
        // discard what was written.
        fs::SaveFile dropped(path);
        ASSERT_TRUE(dropped.open(QIODevice::WriteOnly));
        dropped.write("after");
    }
    {
        // Both modes are turned down at open(): a save writes a whole new content, and neither
        // reading back nor adding to the old one fits that.
        fs::SaveFile reading(path);
        EXPECT_FALSE(reading.open(QIODevice::ReadWrite));
        fs::SaveFile appending(path);
        EXPECT_FALSE(appending.open(QIODevice::WriteOnly | QIODevice::Append));
    }
    QFile::setPermissions(path, QFileDevice::ReadOwner);
    {
        // A file the user protected is not replaced behind the protection.
        fs::SaveFile protectedFile(path);
        EXPECT_FALSE(protectedFile.open(QIODevice::WriteOnly));
        EXPECT_EQ(protectedFile.error(), QFileDevice::WriteError);
    }
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // The folder does not exist and a save is not expected to make it, so the helper returns
    // false.
    EXPECT_FALSE(save(dir + QStringLiteral("/missing/a.tvd"), "after"));
    EXPECT_EQ(test::ReadFile(path), QByteArray("before"));
    EXPECT_EQ(test::FilesIn(dir), QStringList{QStringLiteral("a.tvd")});
}

TEST_P(SaveFiles, AWriteThatFailsOnTheWayFailsTheCommitAndSaysTheDiskIsFull)
{
#ifdef Q_OS_LINUX
    const QString dir = test::NewScratchFolder(QStringLiteral("full"));
    const QString path = test::WriteFile(dir + QStringLiteral("/a.tvd"), "before");
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    // Going past the size limit raises SIGXFSZ, which by default ends the process. Ignored, it
    // lets the write fail with an error the save can report.
    const auto signalBefore = std::signal(SIGXFSZ, SIG_IGN);
    // Just the soft limit is lowered; keeping the hard one lets the test raise the soft limit
    // again afterwards without privileges.
    const rlimit small{64 * 1024, before.rlim_max};
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    fs::SaveFile file(path);
    const bool opened = file.open(QIODevice::WriteOnly);
    // 256 KiB against a limit of 64 KiB. The result is left unchecked on purpose: a caller that
    // overlooks it must still learn of the failure from commit().
    file.write(QByteArray(256 * 1024, 'x'));
    const bool committed = file.commit();
    // The limit and the signal handler belong to the whole process, so both are put back before
    // the expectations, where a failure may have to write output.
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, signalBefore);

    EXPECT_TRUE(opened);
    EXPECT_FALSE(committed);
    EXPECT_NE(file.error(), QFileDevice::NoError);
    EXPECT_FALSE(file.errorString().isEmpty());
    EXPECT_EQ(test::ReadFile(path), QByteArray("before"));
    EXPECT_EQ(test::FilesIn(dir), QStringList{QStringLiteral("a.tvd")});
#else
    GTEST_SKIP() << "needs a limit on the size of files";
#endif
}

TEST_P(SaveFiles, ALinkIsSavedThroughAndStaysALink)
{
#ifdef Q_OS_UNIX
    const QString dir = test::NewScratchFolder(QStringLiteral("link"));
    // The real file lies in a folder apart from its link, so the last check can tell whether the
    // save left a work file beside the real one.
    const QString real = test::WriteFile(dir + QStringLiteral("/real/a.tvd"), "before");
    ASSERT_TRUE(QFile::link(real, dir + QStringLiteral("/a.tvd")));
    ASSERT_TRUE(save(dir + QStringLiteral("/a.tvd"), "after"));
    EXPECT_TRUE(QFileInfo(dir + QStringLiteral("/a.tvd")).isSymLink());
    EXPECT_EQ(test::ReadFile(real), QByteArray("after"));
    EXPECT_EQ(test::FilesIn(dir + QStringLiteral("/real")), QStringList{QStringLiteral("a.tvd")});
#else
    GTEST_SKIP() << "links need a privilege here";
#endif
}

TEST_P(SaveFiles, TheCleanerTakesTheFilesOfStoppedSavesOnlyNeverOneStillWritingNorALookalike)
{
    const QString dir = test::NewScratchFolder(QStringLiteral("clean"));
    // A name of the right form with no process holding the file, as a stopped save leaves it.
    const QString stopped = fs::detail::NewSaveName();
    test::WriteFile(dir + u'/' + stopped, "half");
    QDir().mkpath(dir + u'/' + fs::detail::NewSaveName()); // a folder of that name is nobody's save
    // Names of the same form whose last four letters do not follow from the first eight, and
    // names of other programs' temporary files.
    const QStringList lookalikes{QStringLiteral(".~dtabcdefgh0000.tmp"), QStringLiteral(".~dtABCDEFGH0000.tmp"),
                                 stopped.mid(1), stopped + QStringLiteral(".tmp"), QStringLiteral("施工計画書テンプレート.docx.XpCSMc")};
    for (const QString &name : lookalikes)
        test::WriteFile(dir + u'/' + name, "user's");
    const QString target = test::WriteFile(dir + QStringLiteral("/a.tvd"), "before");

    fs::SaveFile writing(target);
    ASSERT_TRUE(writing.open(QIODevice::WriteOnly));
    writing.write("after");
    // The save under way has its name when it is written under one (else only at the commit).
    QStringList beforeClean = test::FilesIn(dir);
    // One is the stopped save's file: the folder, the lookalikes and the save still open in this
    // process must not be counted.
    EXPECT_EQ(fs::RemoveAbandonedSaves(dir), 1);
    // Expected is whatever was listed before, less the stopped file, so the check holds whether or
    // not the open save shows under a name on the path being tested.
    QStringList expected = beforeClean;
    expected.removeAll(stopped);
    EXPECT_EQ(test::FilesIn(dir), expected);
    // The commit succeeds only if the cleaner left the open save's data alone.
    EXPECT_TRUE(writing.commit());
    EXPECT_EQ(test::ReadFile(target), QByteArray("after"));
    for (const QString &name : lookalikes) {
        EXPECT_FALSE(fs::IsSaveInProgressName(name)) << name.toStdString();
        EXPECT_TRUE(QFileInfo::exists(dir + u'/' + name)) << name.toStdString();
    }
    EXPECT_TRUE(fs::IsSaveInProgressName(stopped));
    EXPECT_EQ(fs::RemoveAbandonedSaves(dir + QStringLiteral("/missing")), 0);
}

// Another program in the middle of a save: holds its file under a save's name until its input ends.
TEST(SaveFileHolder, Child)
{
    const QString folder = qEnvironmentVariable("DT_SAVE_HOLD");
    if (folder.isEmpty())
        GTEST_SKIP() << "runs only as the second program of the test below";
    fs::SaveFile save(folder + QStringLiteral("/a.tvd"));
    // Opened by name, so that the file is visible in the folder on any path; the parent test
    // counts on finding exactly one.
    ASSERT_FALSE(save.openByName().isEmpty());
    save.write("half");
    std::fputs("ready\n", stdout);
    // Output to a pipe is buffered, so without the flush the parent would wait for a "ready" still
    // held here.
    std::fflush(stdout);
    std::string line;
    // The parent sends nothing, so this blocks with the save open until the process is killed, or
    // until its input closes because the parent ended.
    std::getline(std::cin, line);
}

TEST(SaveFileHolder, TheCleanerKeepsTheFileOfAnotherProgramsSaveUntilThatProgramIsGone)
{
    const QString folder = test::NewScratchFolder(QStringLiteral("held"));
    QProcess holder;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DT_SAVE_HOLD"), folder);
    test::StartChildTest(holder, QStringLiteral("SaveFileHolder.Child"), env);
    QByteArray out;
    // The test framework prints lines of its own first and output may come in pieces, hence the
    // gathering. The 30 seconds bound each wait, not the whole loop.
    while (!out.contains("ready") && holder.waitForReadyRead(30000))
        out += holder.readAllStandardOutput();
    ASSERT_TRUE(out.contains("ready")) << out.constData();
    ASSERT_EQ(test::FilesIn(folder).size(), 1);
    EXPECT_EQ(fs::RemoveAbandonedSaves(folder), 0);
    EXPECT_EQ(test::FilesIn(folder).size(), 1);
    // A killed process runs no destructors, so its file stays behind; waiting for its end makes
    // sure that nothing holds the file when the cleaner runs next.
    holder.kill();
    holder.waitForFinished();
    EXPECT_EQ(fs::RemoveAbandonedSaves(folder), 1);
    EXPECT_EQ(test::FilesIn(folder), QStringList());
}

// The program the campaign kills: saves two contents of a megabyte in turn.
TEST(SaveFileKill, Child)
{
    const QString folder = test::CampaignChildFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "runs only as the program a kill campaign kills";
    test::CampaignChildReady();
    // Runs until killed. Even turns write 'a' and odd turns 'b', so successive saves differ and a
    // mixture of two would be noticed.
    for (int turn = 0;; ++turn)
        save(folder + QStringLiteral("/target.dat"), QByteArray(1 << 20, turn % 2 ? 'b' : 'a'));
}

TEST(SaveFileKill, EverySaveKilledLeavesOneContentWholeAndTheNextOpenOfTheFolderLeavesNothingElse)
{
    const QString folder = test::NewScratchFolder(QStringLiteral("kills"));
    // The target starts as a whole 'a' content, so a kill before the child's first commit passes
    // the same check as a later one.
    const QString target = test::WriteFile(folder + QStringLiteral("/target.dat"), QByteArray(1 << 20, 'a'));
    int leftBehind = 0;
    test::RunKillCampaign({QStringLiteral("SaveFileKill.Child"), folder, 60}, [&](const test::CampaignKill &kill) {
        const QByteArray bytes = test::ReadFile(target);
        EXPECT_TRUE(bytes == QByteArray(1 << 20, 'a') || bytes == QByteArray(1 << 20, 'b'))
            << "kill " << kill.number << ": " << bytes.size() << " bytes";
        // Counted before the cleaner runs, as it removes these files.
        leftBehind += test::EntriesBesides(folder, {QStringLiteral("target.dat")}).size();
        fs::RemoveAbandonedSaves(folder);
        EXPECT_EQ(test::EntriesBesides(folder, {QStringLiteral("target.dat")}), QStringList()) << "kill " << kill.number;
    });
    // Printed and not checked: how many files are left depends on where in a save the kills happen
    // to fall.
    std::printf("%d files of killed saves removed\n", leftBehind);
}

} // namespace
