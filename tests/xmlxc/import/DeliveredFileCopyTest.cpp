// Copying delivered files into the new project: found exactly or without regard to case, taken
// from a sibling medium folder without a prompt, never over a file the project holds, and names or
// links that leave the medium or the project refused with a log line and nothing written outside.
#include "xmlxc/import/ImportFileCopy.h"
#include "xmlxc/import/mdlDeliveredFile.h"

#include "HostileMedia.h"
#include "ImportScripts.h"

#include "platform/fs/FileStamp.h"
#include "platform/fs/FolderListing.h"
#include "platform/fs/FsInternal.h"
#include "support/FolderNames.h"
#include "support/QtPrinters.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <gtest/gtest.h>
#include <latch>
#include <thread>
#include <vector>

using namespace dt;
using dt::test::ScriptedOwner;
using dt::test::ScriptedPrompts;

namespace DT_FILE_LOCAL {

// Drives the copying of delivered files with real files in a scratch folder, where DISK1 and DISK2
// stand for media and project is the folder copied into. A test writes files on a medium, queues
// source and destination pairs with list, runs CopyDeliveredFiles over them, and then judges the
// result by the project's files, the log and the prompts that were asked. Two tests go beneath
// that path: one claims destination names directly, the other calls CopyIntoPlace from several
// threads. The prompts are scripted, so a test that expects a question must load its answer before
// the copying starts.
class DeliveredFileCopyTest : public ::testing::Test
{
protected:
    // Only the project folder is made here. DISK1 and DISK2 are just paths until a test writes a
    // file below them, so a test that writes nothing to DISK1 starts with a current medium that
    // holds no files.
    void SetUp() override
    {
        root = test::NewScratchFolder(QStringLiteral("copy"));
        disk1 = root + QStringLiteral("/DISK1");
        disk2 = root + QStringLiteral("/DISK2");
        project = root + QStringLiteral("/project");
        QDir().mkpath(project);
        copy.setProjectFolder(project);
        copy.setMediaDir(disk1);
    }

    // Both names are written as a management file gives them, with backslashes and a leading one.
    // src stays relative to the medium, while destination is appended to the project folder, so
    // FileName mixes slashes and backslashes.
    CFile &list(const QString &src, const QString &destination)
    {
        CFile &f = files.Add();
        f.SrcFileName = src;
        f.FileName = project + destination;
        return f;
    }

    QString root, disk1, disk2, project;
    ScriptedOwner owner;
    ScriptedPrompts prompts;
    CErrorLogs log;
    // Must stay declared after owner, prompts and log: members are initialised in declaration
    // order, and the constructor is given all three.
    ImportFileCopy copy{owner, prompts, log};
    CFiles files;
};

TEST_F(DeliveredFileCopyTest, FilesAreFoundWithoutRegardToCaseAndFromASiblingMediumWithoutAPrompt)
{
    test::WriteFile(disk1 + QStringLiteral("/MEET/ORG/MEE01.PDF"), "one");
    test::WriteFile(disk2 + QStringLiteral("/MEET/ORG/MEE02.PDF"), "two");
    test::WriteFile(disk1 + QStringLiteral("/INDEX_C.XML"), "<constdata/>");
    // DISK1 is the current medium when the copying starts, so MEE02.PDF, which only DISK2 holds,
    // has to be found outside the current medium.
    copy.setMediaDir(disk2);
    copy.setMediaDir(disk1);
    // The medium spells this name in capitals, so on a case-sensitive file system the exact path
    // fails and only the search without regard to case can find it. The copy takes the spelling of
    // the destination.
    list(QStringLiteral("\\meet\\org\\mee01.pdf"), QStringLiteral("\\MEET\\ORG\\MEE01.PDF"));
    list(QStringLiteral("\\MEET\\ORG\\MEE02.PDF"), QStringLiteral("\\MEET\\ORG\\MEE02.PDF"));
    ASSERT_TRUE(copy.CopyDeliveredFiles(files, 10, 20));
    EXPECT_TRUE(prompts.asked.isEmpty());
    EXPECT_EQ(test::ReadFile(project + QStringLiteral("/MEET/ORG/MEE01.PDF")), QByteArray("one"));
    EXPECT_EQ(test::ReadFile(project + QStringLiteral("/MEET/ORG/MEE02.PDF")), QByteArray("two"));
    // The status shows the last part of the listed source name in the list's own case: mee01.pdf
    // here, although the medium and the destination both have MEE01.PDF.
    EXPECT_EQ(owner.statuses, (QStringList{QStringLiteral("mee01.pdf"), QStringLiteral("MEE02.PDF")}));
    // No temporary file is left beside the copies.
    EXPECT_EQ(QDir(project + QStringLiteral("/MEET/ORG")).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

TEST_F(DeliveredFileCopyTest, ACopyNeverReplacesAFileTheProjectHolds)
{
    test::WriteFile(disk1 + QStringLiteral("/PLAN/ORG/A.PDF"), "new");
    test::WriteFile(project + QStringLiteral("/PLAN/ORG/A.PDF"), "old");
    list(QStringLiteral("\\PLAN\\ORG\\A.PDF"), QStringLiteral("\\PLAN\\ORG\\A.PDF"));
    // A destination already taken is no failure: the call still succeeds, A.PDF keeps "old", and
    // the delivered content lands beside it as A-1.PDF.
    ASSERT_TRUE(copy.CopyDeliveredFiles(files, 0, 100));
    EXPECT_EQ(test::ReadFile(project + QStringLiteral("/PLAN/ORG/A.PDF")), QByteArray("old"));
    EXPECT_EQ(test::ReadFile(project + QStringLiteral("/PLAN/ORG/A-1.PDF")), QByteArray("new"));
}

// A file the management file lists twice (in any case) is copied once, and the second entry is told.
TEST_F(DeliveredFileCopyTest, AFileListedTwiceIsCopiedOnceAndTheSecondEntryIsLogged)
{
    test::WriteFile(disk1 + QStringLiteral("/PLAN/ORG/A.PDF"), "a");
    list(QStringLiteral("\\PLAN\\ORG\\A.PDF"), QStringLiteral("\\PLAN\\ORG\\A.PDF"));
    list(QStringLiteral("\\PLAN\\ORG\\a.pdf"), QStringLiteral("\\PLAN\\ORG\\a.pdf"));
    ASSERT_TRUE(copy.CopyDeliveredFiles(files, 0, 100));
    // Comparing the whole listing catches both ways a second copy could show: as a.pdf on a
    // case-sensitive file system, or under a free name such as A-1.PDF.
    EXPECT_EQ(QDir(project + QStringLiteral("/PLAN/ORG")).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("A.PDF")});
    // Item counts from 1, so the count is asserted first and Item(1) is then the only line.
    ASSERT_EQ(log.Count(), 1);
    EXPECT_TRUE(log.Item(1)->ErrCustomMessage().contains(QStringLiteral("重複"))) << log.Item(1)->ErrCustomMessage().toStdString();
    EXPECT_TRUE(prompts.asked.isEmpty());
}

// The free name beside a file the project holds stays in the project's folder whatever that folder
// is called.
TEST(DestinationNamesTest, TheFreeNameStaysInAFolderOfAnyName)
{
    const QString scratch = test::NewScratchFolder(QStringLiteral("names"));
    for (const QString &name : test::TrickyFolderNames()) {
        SCOPED_TRACE(name.toStdString());
        const QString folder = scratch + u'/' + name + QStringLiteral("/OTHRS");
        test::WriteFile(folder + QStringLiteral("/A.PDF"), "old");
        DestinationNames names;
        EXPECT_EQ(names.Claim(folder + QStringLiteral("/A.PDF")), folder + QStringLiteral("/A-1.PDF"));
        // Nothing was written as A-1.PDF in between, so the answer A-2.PDF shows that
        // DestinationNames remembers the names it has given out and does not look at the disk
        // alone.
        EXPECT_EQ(names.Claim(folder + QStringLiteral("/A.PDF")), folder + QStringLiteral("/A-2.PDF"));
    }
}

TEST_F(DeliveredFileCopyTest, FilesSharingANameTakeTheFreeNamesInListOrderWhileCopiedAtOnce)
{
    // More files than copy threads, so that later copies may end before earlier ones.
    test::WriteFile(project + QStringLiteral("/OTHRS/A.PDF"), "old");
    for (int i = 1; i <= 9; ++i) {
        // The sources lie in different folders, so these are nine separate files and not one
        // listed nine times; that is why no duplicate is logged below. With A.PDF taken by the
        // project, the file from ORG3, whose content is "3", must become A-3.PDF.
        const QString source = QStringLiteral("\\OTHRS\\ORG%1\\A.PDF").arg(i);
        // replace changes the string it is called on, so it works on a copy; list still needs the
        // form with backslashes.
        test::WriteFile(disk1 + QString(source).replace(u'\\', u'/'), QByteArray::number(i));
        list(source, QStringLiteral("\\OTHRS\\A.PDF"));
    }
    ASSERT_TRUE(copy.CopyDeliveredFiles(files, 0, 100));
    EXPECT_EQ(test::ReadFile(project + QStringLiteral("/OTHRS/A.PDF")), QByteArray("old"));
    for (int i = 1; i <= 9; ++i)
        EXPECT_EQ(test::ReadFile(project + QStringLiteral("/OTHRS/A-%1.PDF").arg(i)), QByteArray::number(i)) << i;
    // Ten files are the old A.PDF and the nine copies, which also proves that no temporary file,
    // hidden ones included, was left.
    EXPECT_EQ(QDir(project + QStringLiteral("/OTHRS")).entryList(QDir::Files | QDir::Hidden).size(), 10);
    EXPECT_EQ(log.Count(), 0);
}

TEST_F(DeliveredFileCopyTest, CopiesStartingTogetherIntoAMissingFolderAllLand)
{
    // The copy threads often begin a folder's first files at the same moment: each finds the folder
    // missing, and all but one find it made by another when they go to make it.
    const QString source = test::WriteFile(disk1 + QStringLiteral("/PHOTO/PIC/P.JPG"), "p");
    // One batch serves all threads and all rounds, so the test also exercises its use from several
    // threads at once.
    fs::CopyBatch batch(fs::CopyBatch::Existing::Keep, fs::CopyBatch::WriteBack::AtFlush);
    constexpr int kThreads = 8;
    // The threads only count their failures here; the check is made on the test's own thread once
    // they have ended.
    std::atomic<int> failed = 0;
    for (int round = 0; round < 20; ++round) {
        // A new folder for each round makes the threads meet a missing folder 20 times; with one
        // shared name only the first round would.
        const QString folder = project + QStringLiteral("/R%1/PHOTO/PIC").arg(round);
        // A latch can be used only once, so each round has its own. It holds the threads until all
        // eight have arrived, which brings their attempts to make the folder close together.
        std::latch start(kThreads);
        std::vector<std::thread> threads;
        for (int i = 0; i < kThreads; ++i)
            threads.emplace_back([&, i] {
                start.arrive_and_wait();
                if (!CopyIntoPlace(source, folder + QStringLiteral("/P%1.JPG").arg(i), batch))
                    ++failed;
            });
        // Joining comes before the listing and before the round ends: the threads use start and
        // folder by reference, and destroying a std::thread that is still joinable ends the
        // program.
        for (std::thread &t : threads)
            t.join();
        EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), kThreads) << round;
    }
    EXPECT_EQ(failed, 0);
}

TEST_F(DeliveredFileCopyTest, AFileFromAWriteProtectedMediumBecomesTheUsersToChange)
{
    const QString source = test::WriteFile(disk1 + QStringLiteral("/MEET/ORG/MEE01.PDF"), "one");
    // With no write permission left on the source, a copy that took over its permissions would
    // leave the user a file that cannot be changed.
    ASSERT_TRUE(QFile::setPermissions(source, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    list(QStringLiteral("\\MEET\\ORG\\MEE01.PDF"), QStringLiteral("\\MEET\\ORG\\MEE01.PDF"));
    ASSERT_TRUE(copy.CopyDeliveredFiles(files, 0, 100));
    const QFileInfo copied(project + QStringLiteral("/MEET/ORG/MEE01.PDF"));
    EXPECT_TRUE(copied.permission(QFile::WriteOwner));
    EXPECT_TRUE(copied.permission(QFile::ReadOwner));
    EXPECT_EQ(test::ReadFile(copied.filePath()), QByteArray("one"));
}

TEST_F(DeliveredFileCopyTest, NamesAndLinksLeavingTheMediumOrTheProjectAreRefusedAndLogged)
{
    test::WriteFile(root + QStringLiteral("/secret.txt"), "secret");
    test::WriteFile(disk1 + QStringLiteral("/OTHRS/ORG001/OK.TXT"), "ok");
    // QFile::link makes no folders, so the link's folder has to exist first.
    QDir().mkpath(disk1 + QStringLiteral("/OTHRS/ORG002"));
    ASSERT_TRUE(QFile::link(root + QStringLiteral("/secret.txt"), disk1 + QStringLiteral("/OTHRS/ORG002/LINK.TXT")));
    list(QStringLiteral("\\..\\secret.txt"), QStringLiteral("\\OTHRS\\A.TXT"));
    // Seen from DISK1, the first .. undoes OTHRS and the second leaves the medium, which ends at
    // the secret.txt written above. The target exists, so the refusal cannot come from a missing
    // file.
    list(QStringLiteral("\\OTHRS\\..\\..\\secret.txt"), QStringLiteral("\\OTHRS\\B.TXT"));
    list(QStringLiteral("\\OTHRS\\ORG002\\LINK.TXT"), QStringLiteral("\\OTHRS\\C.TXT"));
    // Here the source is good and the destination leaves the project: it would resolve to
    // escaped.txt beside the project folder.
    list(QStringLiteral("\\OTHRS\\ORG001\\OK.TXT"), QStringLiteral("\\..\\escaped.txt"));
    list(QStringLiteral("\\OTHRS\\ORG001\\OK.TXT"), QStringLiteral("\\OTHRS\\ORG001\\OK.TXT"));
    list(QStringLiteral("\\..\\evil\nname\u202E.txt"), QStringLiteral("\\OTHRS\\D.TXT"));
    ASSERT_TRUE(copy.CopyDeliveredFiles(files, 0, 100));
    // Six entries were listed and only OK.TXT to its own place is accepted, which leaves five log
    // lines. The refusals do not make the call fail.
    EXPECT_EQ(log.Count(), 5);
    QStringList lines;
    for (const CErrorLog &line : log)
        lines << line.DisplayText();
    EXPECT_TRUE(test::ShowsNamesPlainly(lines));
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/escaped.txt")));
    EXPECT_FALSE(QFileInfo::exists(project + QStringLiteral("/OTHRS/C.TXT")));
    EXPECT_EQ(test::ReadFile(project + QStringLiteral("/OTHRS/ORG001/OK.TXT")), QByteArray("ok"));
    // A refused name must not be treated as a missing file, which would ask the user for another
    // medium.
    EXPECT_TRUE(prompts.asked.isEmpty());
}

TEST_F(DeliveredFileCopyTest, AMissingFileAsksForAMediumAndIgnoringItIsLogged)
{
    test::WriteFile(disk2 + QStringLiteral("/INDEX_C.XML"),
                    "<?xml version=\"1.0\"?><constdata DTD_version=\"03\"><基礎情報><メディア番号>2</メディア番号></基礎情報></constdata>");
    test::WriteFile(disk2 + QStringLiteral("/DRAWINGS/D1.P21"), "drawing");
    // Nothing is written to DISK1 in this test, so this file cannot be copied before the prompt
    // has been answered with DISK2.
    list(QStringLiteral("\\DRAWINGS\\D1.P21"), QStringLiteral("\\DRAWINGS\\D1.P21"));
    list(QStringLiteral("\\DRAWINGS\\NONE.P21"), QStringLiteral("\\DRAWINGS\\NONE.P21"));
    // The location given points into the file's own folder: it stands for the medium's root.
    prompts.media = {{DiskPromptAnswer::Continue, disk2 + QStringLiteral("/DRAWINGS")}};
    ASSERT_TRUE(copy.CopyDeliveredFiles(files, 0, 100));
    EXPECT_EQ(test::ReadFile(project + QStringLiteral("/DRAWINGS/D1.P21")), QByteArray("drawing"));
    // The answer was DISK2/DRAWINGS, but the medium taken over is DISK2 itself. Joined to the
    // answer as given, the listed path would look for DRAWINGS/DRAWINGS/D1.P21.
    EXPECT_EQ(copy.MediaDir(), disk2);
    ASSERT_EQ(log.Count(), 1);
    EXPECT_TRUE(log.Item(1)->DisplayText().contains(QStringLiteral("NONE.P21")));
}

// A disc changed in the drive shows at the same path, and where no watch of the kernel's sees its
// folders (a network drive), with the same stamps: once the user was asked for it, its names are
// read anew.
TEST_F(DeliveredFileCopyTest, TheDiscPutInWhenAskedIsReadAnewThoughItsFoldersShowTheSameStamps)
{
    // The names on both discs are in small letters and the listed ones in capitals, so finding
    // them on a case-sensitive file system depends on the folder's listing, the very thing that
    // could be out of date.
    test::WriteFile(disk1 + QStringLiteral("/drawings/d1.p21"), "one");
    test::WriteFile(root + QStringLiteral("/second/INDEX_C.XML"),
                    "<?xml version=\"1.0\"?><constdata DTD_version=\"03\"><基礎情報><メディア番号>2</メディア番号></基礎情報></constdata>");
    test::WriteFile(root + QStringLiteral("/second/drawings/d1.p21"), "one"); // in whichever order they are copied
    test::WriteFile(root + QStringLiteral("/second/drawings/d2.p21"), "two");
    const qint64 old = fs::FileStamp::Now() - 600 * fs::FileStamp::kCoarsestTickNs;
    const QString drive = QDir::cleanPath(disk1);
    // Without a watch, the renaming of the folders below cannot be noticed that way, as on a
    // network drive.
    fs::detail::ForceUnwatched(true);
    // Each stamp below the drive is built from the path relative to it and from constants, so
    // /drawings gets the same stamp before and after the discs are changed. The slash in the
    // prefix test keeps out neighbours such as DISK10.
    fs::detail::SetStampSeam([&](const QString &path, fs::FileStamp &stamp) {
        const QString clean = QDir::cleanPath(path);
        if (clean == drive || clean.startsWith(drive + u'/'))
            stamp = {true, 1, qint64(qHash(clean.mid(drive.size()))), 4096, old, old};
    });
    // Runs when the medium is asked for and swaps the discs. DISK1 has to be moved away first,
    // because QDir::rename does not replace an existing folder.
    prompts.onMedium = [&] {
        ASSERT_TRUE(QDir().rename(disk1, root + QStringLiteral("/first")));
        ASSERT_TRUE(QDir().rename(root + QStringLiteral("/second"), disk1));
    };
    // The answer is the path already in use, so a changed path cannot be what causes the new
    // reading.
    prompts.media = {{DiskPromptAnswer::Continue, disk1}};
    list(QStringLiteral("\\DRAWINGS\\D1.P21"), QStringLiteral("\\DRAWINGS\\D1.P21"));
    list(QStringLiteral("\\DRAWINGS\\D2.P21"), QStringLiteral("\\DRAWINGS\\D2.P21"));
    {
        const fs::ListingWalk walk; // as the import's
        // EXPECT and not ASSERT: a fatal failure would leave the test before the two resets below.
        // The seam would then stay set and refer to drive and old after they are gone.
        EXPECT_TRUE(copy.CopyDeliveredFiles(files, 0, 100));
    }
    fs::detail::SetStampSeam({});
    fs::detail::ForceUnwatched(false);
    // The first disc holds d1.p21, so only D2.P21 raises the question, and it does so once.
    EXPECT_EQ(prompts.asked.size(), 1);
    EXPECT_EQ(test::ReadFile(project + QStringLiteral("/DRAWINGS/D1.P21")), QByteArray("one"));
    EXPECT_EQ(test::ReadFile(project + QStringLiteral("/DRAWINGS/D2.P21")), QByteArray("two"));
    EXPECT_EQ(log.Count(), 0);
}

} // namespace
