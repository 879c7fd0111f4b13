// Copies that are whole or leave nothing under a fresh name, renames that never replace a file, and
// file stamps, each over the system calls and over the portable path.
#include "FsPaths.h"

#include "platform/fs/FileOps.h"
#include "platform/fs/FileStamp.h"
#include "support/TestEnv.h"
#include "support/Waits.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/resource.h>
#endif

using namespace dt;

namespace DT_FILE_LOCAL {

// Runs copies, batches, renames and stamps in scratch folders and checks what is left on the disk
// as well as what the calls return. Sources get a fixed old date from datedFile, so a date that
// was kept cannot be mistaken for the time of copying. A batch is filled by Copy and ended by
// Flush or FlushTogether, and its targets are read after that. Folder listings then show whether a
// temporary file was left behind. The last test needs no fixture: it checks which names count as
// left by a killed copy and that a clean-up removes just those.
class FileOps : public test::OnBothPaths
{
};
DT_ON_BOTH_FS_PATHS(FileOps);

// A whole second, so that a file system with coarse times gives it back exactly.
const QDateTime kSaved(QDate(2006, 4, 1), QTime(10, 0));

QString datedFile(const QString &path, const QByteArray &bytes)
{
    test::WriteFile(path, bytes);
    QFile f(path);
    // The date is set after the content because writing would move it. ReadWrite rather than
    // WriteOnly, since WriteOnly alone truncates the file. An EXPECT is used because an ASSERT
    // cannot return from a function that has a result.
    EXPECT_TRUE(f.open(QIODevice::ReadWrite) && f.setFileTime(kSaved, QFileDevice::FileModificationTime));
    return path;
}

TEST_P(FileOps, ACopyIsWholeKeepsTheSourcesDateAndAFreshOneTakesNoFileThere)
{
    const QString dir = test::NewScratchFolder(QStringLiteral("copy"));
    const QString small = datedFile(dir + QStringLiteral("/図面 1.p21"), "drawing");
    // Larger than one piece of the portable copy and than one range the kernel may copy at once.
    QByteArray bytes(3 * 1024 * 1024 + 5, 'x');
    // One differing byte at offset 1048576 shows a piece written to the wrong place, which a run
    // of equal bytes would hide.
    bytes[1024 * 1024] = 'y';
    const QString large = datedFile(dir + QStringLiteral("/large.p21"), bytes);
    test::WriteFile(dir + QStringLiteral("/taken1.p21"), "a longer file that was there first");
    test::WriteFile(dir + QStringLiteral("/taken2.p21"), "a longer file that was there first");
    QDir().mkpath(dir + QStringLiteral("/folder"));

    const struct
    {
        const char *what;
        // Chooses the function under test: true for CopyFileKeepingDate, which refuses a taken
        // name, false for CopyFileOver, which writes over it.
        bool fresh;
        QString from, to;
        bool copied;
        QByteArray after; // at the target; null: nothing there
    } cases[] = {
        {"to a free name", true, small, dir + QStringLiteral("/写し.p21"), true, "drawing"},
        {"a large file to a free name", true, large, dir + QStringLiteral("/large copy.p21"), true, bytes},
        {"never onto a file", true, small, dir + QStringLiteral("/taken1.p21"), false, "a longer file that was there first"},
        {"over a longer file, which ends with the copy", false, small, dir + QStringLiteral("/taken2.p21"), true, "drawing"},
        {"nothing from a missing source", true, dir + QStringLiteral("/none.p21"), dir + QStringLiteral("/none copy.p21"), false, {}},
        {"nothing from a folder", false, dir + QStringLiteral("/folder"), dir + QStringLiteral("/folder copy"), false, {}},
        {"nothing into a missing folder", false, small, dir + QStringLiteral("/missing/x.p21"), false, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.fresh ? fs::CopyFileKeepingDate(c.from, c.to) : fs::CopyFileOver(c.from, c.to), c.copied);
        // The {} of a case makes a null array, while a text literal makes one that is not null, so
        // a missing target and an expected content cannot be confused.
        if (c.after.isNull()) {
            EXPECT_FALSE(QFileInfo::exists(c.to));
            continue;
        }
        EXPECT_EQ(test::ReadFile(c.to), c.after);
        // A refused copy leaves the target with its own date, so the date is compared after a
        // success only. The case over a longer file passes here too: CopyFileOver keeps the date
        // as well.
        if (c.copied) {
            EXPECT_EQ(QFileInfo(c.to).lastModified(), kSaved);
        }
    }
}

TEST_P(FileOps, ABatchOfCopiesReplacesItsTargetsKeepsTheDatesAndLeavesNoTemporaryFile)
{
    const QString dir = test::NewScratchFolder(QStringLiteral("batch"));
    const QString small = datedFile(dir + QStringLiteral("/写真.JPG"), "photo");
    const QString other = datedFile(dir + QStringLiteral("/図面.P21"), "drawing");
    QDir().mkpath(dir + QStringLiteral("/out/PIC"));
    test::WriteFile(dir + QStringLiteral("/out/PIC/P0000001.JPG"), "an older and longer photo");
    // A folder that bears the name of a target: a file cannot take its place, and the copy to it
    // below must fail without harming it.
    QDir().mkpath(dir + QStringLiteral("/out/PIC/FOLDER.JPG"));

    fs::CopyBatch batch;
    EXPECT_TRUE(batch.Copy(small, dir + QStringLiteral("/out/PIC/P0000001.JPG")));
    EXPECT_TRUE(batch.Copy(other, dir + QStringLiteral("/out/D0PL001Z.P21")));
    EXPECT_FALSE(batch.Copy(dir + QStringLiteral("/none.JPG"), dir + QStringLiteral("/out/PIC/P0000002.JPG")));
    EXPECT_FALSE(batch.Copy(small, dir + QStringLiteral("/out/PIC/FOLDER.JPG")));
    EXPECT_FALSE(batch.Copy(small, dir + QStringLiteral("/out/missing/P0000003.JPG")));
    // The three refusals were already reported by Copy and do not count again: the flush answers
    // for the two copies that were accepted.
    EXPECT_TRUE(batch.Flush());

    // The old content was longer than "photo", so a target written over without being cut would
    // show its tail here.
    EXPECT_EQ(test::ReadFile(dir + QStringLiteral("/out/PIC/P0000001.JPG")), QByteArray("photo"));
    EXPECT_EQ(QFileInfo(dir + QStringLiteral("/out/PIC/P0000001.JPG")).lastModified(), kSaved);
    EXPECT_EQ(test::ReadFile(dir + QStringLiteral("/out/D0PL001Z.P21")), QByteArray("drawing"));
    EXPECT_TRUE(QFileInfo(dir + QStringLiteral("/out/PIC/FOLDER.JPG")).isDir());
    QStringList left;
    // Hidden entries and subfolders are included so that a temporary file cannot escape the check,
    // wherever in the tree it was made.
    for (QDirIterator it(dir + QStringLiteral("/out"), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
         it.hasNext();)
        left << QDir(dir + QStringLiteral("/out")).relativeFilePath(it.next());
    // QDirIterator promises no order, so the names are sorted before they are compared with a
    // fixed list.
    left.sort();
    EXPECT_EQ(left, (QStringList{QStringLiteral("D0PL001Z.P21"), QStringLiteral("PIC"), QStringLiteral("PIC/FOLDER.JPG"),
                                 QStringLiteral("PIC/P0000001.JPG")}));
}

TEST_P(FileOps, ABatchThatKeepsExistingFilesRefusesATakenNameAndLeavesItAsItWas)
{
    const QString dir = test::NewScratchFolder(QStringLiteral("keep"));
    const QString photo = datedFile(dir + QStringLiteral("/写真.JPG"), "photo");
    QDir().mkpath(dir + QStringLiteral("/out"));
    test::WriteFile(dir + QStringLiteral("/out/P0000001.JPG"), "the project's own photo");

    fs::CopyBatch batch(fs::CopyBatch::Existing::Keep);
    // The refusal concerns this one name: the same batch goes on to accept the next copy and
    // flushes without a failure.
    EXPECT_FALSE(batch.Copy(photo, dir + QStringLiteral("/out/P0000001.JPG")));
    EXPECT_TRUE(batch.Copy(photo, dir + QStringLiteral("/out/P0000002.JPG")));
    EXPECT_TRUE(batch.Flush());

    EXPECT_EQ(test::ReadFile(dir + QStringLiteral("/out/P0000001.JPG")), QByteArray("the project's own photo"));
    EXPECT_EQ(test::ReadFile(dir + QStringLiteral("/out/P0000002.JPG")), QByteArray("photo"));
    EXPECT_EQ(QFileInfo(dir + QStringLiteral("/out/P0000002.JPG")).lastModified(), kSaved);
    EXPECT_EQ(QDir(dir + QStringLiteral("/out")).entryList(QDir::Files | QDir::Hidden), (QStringList{QStringLiteral("P0000001.JPG"), QStringLiteral("P0000002.JPG")}));
}

TEST_P(FileOps, ABatchCopyTakesTheSourcesPermissionsOrMakesTheCopyTheOwnersToChange)
{
    const QString dir = test::NewScratchFolder(QStringLiteral("mode"));
    const QString photo = datedFile(dir + QStringLiteral("/写真.JPG"), "photo");
    const QFile::Permissions readOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    // The source loses its write permission only now, after datedFile has written and dated it.
    ASSERT_TRUE(QFile::setPermissions(photo, readOnly));
    const struct
    {
        fs::CopyBatch::Permissions asked;
        QFile::Permissions copy;
    } kCases[] = {
        {fs::CopyBatch::Permissions::AsSource, readOnly},
        {fs::CopyBatch::Permissions::OwnerWritable, readOnly | QFile::WriteOwner},
    };
    int n = 0;
    for (const auto &c : kCases) {
        // The permissions asked for are fixed when a batch is made, so each case has a batch and a
        // target of its own. With a source of mode 0444, AsSource must give 0444 and OwnerWritable
        // 0644.
        fs::CopyBatch batch(fs::CopyBatch::Existing::Keep, fs::CopyBatch::WriteBack::AtFlush, c.asked);
        const QString target = dir + QStringLiteral("/P%1.JPG").arg(++n);
        ASSERT_TRUE(batch.Copy(photo, target)) << n;
        EXPECT_TRUE(batch.Flush());
        // Qt may also report the rights of the user running the test as separate User bits. The
        // mask drops them and compares the rights of owner, group and others.
        const QFile::Permissions owner = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
        const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
        EXPECT_EQ(QFileInfo(target).permissions() & (owner | others), c.copy) << n;
        EXPECT_EQ(test::ReadFile(target), QByteArray("photo")) << n;
    }
}

// An import flushes its copies and its new databases together: the one flush answers for the copies
// of every batch handed to it (a copy whose folder is gone fails it, whichever batch made it) and
// leaves none of them anything to flush afterwards.
TEST_P(FileOps, BatchesFlushedTogetherAnswerForEveryCopyOfEachOnce)
{
    const QString dir = test::NewScratchFolder(QStringLiteral("together"));
    const QString photo = datedFile(dir + QStringLiteral("/写真.JPG"), "photo");
    for (const char *folder : {"/out/PIC", "/out/DRA", "/gone"})
        QDir().mkpath(dir + QLatin1String(folder));

    // The two batches are set up differently, one keeping existing files and writing back at the
    // flush, the other with the defaults, and one call must still serve both.
    fs::CopyBatch copies(fs::CopyBatch::Existing::Keep, fs::CopyBatch::WriteBack::AtFlush);
    fs::CopyBatch databases;
    for (int n = 1; n <= 3; ++n) {
        EXPECT_TRUE(copies.Copy(photo, dir + QStringLiteral("/out/PIC/P%1.JPG").arg(n)));
        EXPECT_TRUE(copies.Copy(photo, dir + QStringLiteral("/out/DRA/D%1.JPG").arg(n)));
    }
    EXPECT_TRUE(databases.Copy(photo, dir + QStringLiteral("/out/index.dt")));
    EXPECT_TRUE(fs::CopyBatch::FlushTogether({&copies, &databases}));

    EXPECT_TRUE(copies.Copy(photo, dir + QStringLiteral("/out/PIC/P4.JPG")));
    // The folder still exists at this point, so the copy itself succeeds. It is removed between
    // copy and flush so that the failure can come from the flush alone.
    EXPECT_TRUE(databases.Copy(photo, dir + QStringLiteral("/gone/photo.dt")));
    ASSERT_TRUE(QDir(dir + QStringLiteral("/gone")).removeRecursively());
    EXPECT_FALSE(fs::CopyBatch::FlushTogether({&copies, &databases}));
    // The failure was reported once by the joint flush. Both batches are empty afterwards, the one
    // that caused it included, so flushing each alone succeeds.
    EXPECT_TRUE(copies.Flush());
    EXPECT_TRUE(databases.Flush());
    // P4.JPG is in place although the flush it belonged to failed: a failure in one batch does not
    // take back the copies of the other.
    EXPECT_EQ(QDir(dir + QStringLiteral("/out/PIC")).entryList(QDir::Files), (QStringList{QStringLiteral("P1.JPG"), QStringLiteral("P2.JPG"),
                                                                                         QStringLiteral("P3.JPG"), QStringLiteral("P4.JPG")}));
}

TEST_P(FileOps, ACopyThatFailsOnTheWayLeavesNothingUnderAFreshName)
{
#ifdef Q_OS_LINUX
    const QString dir = test::NewScratchFolder(QStringLiteral("cut"));
    // Made before the limit is set, because writing these 256 KiB would itself fail under it.
    const QString source = test::WriteFile(dir + QStringLiteral("/a.p21"), QByteArray(256 * 1024, 'a'));
    const QString over = test::WriteFile(dir + QStringLiteral("/over.p21"), "before");
    test::WriteFile(dir + QStringLiteral("/kept.p21"), "kept");
    // Files of this process may grow to 64 KiB only: the target is made, then its writing fails.
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    // Passing the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets the
    // write return an error that the copy has to handle.
    const auto signalBefore = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered. The hard one stays as it was, so that the process may raise
    // the soft limit again without privileges.
    const rlimit small{64 * 1024, before.rlim_max};
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // The results are kept and checked after the limit is lifted, so that nothing the test
    // framework writes is subject to it.
    const bool fresh = fs::CopyFileKeepingDate(source, dir + QStringLiteral("/fresh.p21"));
    const bool replaced = fs::CopyFileOver(source, over);
    fs::CopyBatch batch;
    const bool batchFresh = batch.Copy(source, dir + QStringLiteral("/batch.p21"));
    const bool batchOver = batch.Copy(source, dir + QStringLiteral("/kept.p21"));
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, signalBefore);

    EXPECT_FALSE(fresh);
    EXPECT_FALSE(replaced);
    EXPECT_FALSE(batchFresh);
    EXPECT_FALSE(batchOver);
    // Both copies failed before they became part of the batch, so it has nothing to answer for.
    EXPECT_TRUE(batch.Flush());
    // No temporary file either, and the file a failed batch copy would have replaced stays whole.
    EXPECT_EQ(test::FilesIn(dir), (QStringList{QStringLiteral("a.p21"), QStringLiteral("kept.p21"), QStringLiteral("over.p21")}));
    // The content of kept.p21 is checked, while over.p21 is merely listed above: the test settles
    // nothing about what a failed CopyFileOver leaves in its target.
    EXPECT_EQ(test::ReadFile(dir + QStringLiteral("/kept.p21")), QByteArray("kept"));
#else
    GTEST_SKIP() << "needs a limit on the size of files";
#endif
}

TEST_P(FileOps, AMoveNeverReplacesAFile)
{
    const QString dir = test::NewScratchFolder(QStringLiteral("move"));
    const QString a = test::WriteFile(dir + QStringLiteral("/a.p21"), "a");
    const QString b = test::WriteFile(dir + QStringLiteral("/b.p21"), "b");

    // Three reasons to refuse, one a line: the name is taken, the target's folder is missing, the
    // source is missing. The listing below shows that the source survives each refusal.
    EXPECT_FALSE(fs::MoveFileNoReplace(a, b));
    EXPECT_FALSE(fs::MoveFileNoReplace(a, dir + QStringLiteral("/missing/a.p21")));
    EXPECT_FALSE(fs::MoveFileNoReplace(dir + QStringLiteral("/none.p21"), dir + QStringLiteral("/none2.p21")));
    EXPECT_EQ(test::FilesIn(dir), (QStringList{QStringLiteral("a.p21"), QStringLiteral("b.p21")}));
    EXPECT_EQ(test::ReadFile(b), QByteArray("b"));

    EXPECT_TRUE(fs::MoveFileNoReplace(a, dir + QStringLiteral("/図面.p21")));
    EXPECT_EQ(test::FilesIn(dir), (QStringList{QStringLiteral("b.p21"), QStringLiteral("図面.p21")}));
    EXPECT_EQ(test::ReadFile(dir + QStringLiteral("/図面.p21")), QByteArray("a"));
}

TEST_P(FileOps, AReplacingRenameTakesTheTargetsPlaceOrSaysWhyNot)
{
    const QString dir = test::NewScratchFolder(QStringLiteral("replace"));
    const QString a = test::WriteFile(dir + QStringLiteral("/a.dt"), "new");
    const QString b = test::WriteFile(dir + QStringLiteral("/工事.dt"), "old");

    // Called without the third argument: the text of a failure is optional.
    EXPECT_TRUE(fs::ReplaceFileByRename(a, b));
    EXPECT_EQ(test::FilesIn(dir), QStringList{QStringLiteral("工事.dt")});
    EXPECT_EQ(test::ReadFile(b), QByteArray("new"));

    QString failure;
    EXPECT_FALSE(fs::ReplaceFileByRename(dir + QStringLiteral("/none.dt"), b, &failure));
    EXPECT_FALSE(failure.isEmpty());
    // A replacement that fails for want of a source must leave the target as the earlier one made
    // it.
    EXPECT_EQ(test::ReadFile(b), QByteArray("new"));
}

class FileStamps : public test::OnBothPaths
{
};
DT_ON_BOTH_FS_PATHS(FileStamps);

TEST_P(FileStamps, AStampTellsAChangeAndIsTrustedOnlyOnceOlderThanTheFileClocksTick)
{
    const QString dir = test::NewScratchFolder(QStringLiteral("stamp"));
    const fs::FileStamp missing = fs::FileStamp::Of(dir + QStringLiteral("/none.ini"));
    EXPECT_FALSE(missing.present);
    // A missing file's stamp does not hold even against itself, so absence cannot be taken for an
    // unchanged file.
    EXPECT_FALSE(missing.StillHolds(missing, fs::FileStamp::Now()));

    const QString file = test::WriteFile(dir + QStringLiteral("/a.ini"), "one");
    const fs::FileStamp first = fs::FileStamp::Of(file);
    EXPECT_TRUE(first.present);
    EXPECT_EQ(first.size, 3);
    // Just written: it may change again within the same tick without its stamp showing it.
    EXPECT_FALSE(first.StillHolds(fs::FileStamp::Of(file), fs::FileStamp::Now()));

    ASSERT_TRUE(test::WaitUntilSettled({file}));
    // Taken after the wait, so that the file's time lies far enough behind it. The stamp "first"
    // is the one from before the wait and must still match.
    const qint64 readAt = fs::FileStamp::Now();
    EXPECT_TRUE(first.StillHolds(fs::FileStamp::Of(file), readAt));
    // Replaced by a file of the same size and content, as a save through a temporary file does.
    QSaveFile save(file);
    ASSERT_TRUE(save.open(QIODevice::WriteOnly) && save.write("one") == 3 && save.commit());
    // The time is the same readAt that was accepted above, and size and content are equal too, so
    // the refusal must come from what else the stamp records of the file.
    EXPECT_FALSE(first.StillHolds(fs::FileStamp::Of(file), readAt));
}

} // namespace

// What a killed copy leaves beside its target bears a name of our copies or saves, and only such
// names are taken for one: a delivery's own files and a user's notes stay.
TEST(AbandonedCopies, OnlyTheNamesOfCopiesInProgressAreRemovedAtAnyDepth)
{
    const struct
    {
        const char *name;
        bool ours;
    } cases[] = {
        {"~tmAb12Cd", true},   // a single copy's temporary file
        {"~tm1x2y3z-3", true}, // a batch's
        {"~tm0-a", true},
        {"~tmAb12C", false}, // five letters
        {"~tmnotes.txt", false},
        {"~tm1x2y3z-", false},
        {"PLAN001.PDF", false},
        {"INDEX_C.XML", false},
    };
    // The table fixes two shapes after "~tm": six letters or digits, or a part followed by a
    // hyphen and at least one more character. "~tm1x2y3z-" fails because nothing follows its
    // hyphen.
    for (const auto &c : cases)
        EXPECT_EQ(fs::IsCopyInProgressName(QString::fromLatin1(c.name)), c.ours) << c.name;

    const QString folder = test::NewScratchFolder(QStringLiteral("abandoned"));
    for (const auto &c : cases) {
        test::WriteFile(folder + u'/' + QString::fromLatin1(c.name), "x");
        test::WriteFile(folder + QStringLiteral("/DISK1/PLAN/ORG/") + QString::fromLatin1(c.name), "x");
    }
    // A single copy made through a save, killed half-way.
    const QString stopped = test::WriteFile(folder + QStringLiteral("/DISK1/PLAN/") + fs::detail::NewSaveName(), "x");
    // Three names of the table are ours and each lies in two folders, which makes 6, and the
    // stopped save makes 7.
    EXPECT_EQ(fs::RemoveAbandonedCopies(folder), 7);
    EXPECT_FALSE(QFileInfo::exists(stopped));
    for (const auto &c : cases) {
        // Not equal is meant: a name that is ours must be gone, any other must still exist.
        EXPECT_NE(QFileInfo::exists(folder + u'/' + QString::fromLatin1(c.name)), c.ours) << c.name;
        EXPECT_NE(QFileInfo::exists(folder + QStringLiteral("/DISK1/PLAN/ORG/") + QString::fromLatin1(c.name)), c.ours) << c.name;
    }
    // A folder that does not exist counts as one with nothing to remove.
    EXPECT_EQ(fs::RemoveAbandonedCopies(folder + QStringLiteral("/missing")), 0);
}
