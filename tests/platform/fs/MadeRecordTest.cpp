// A run's record of what it made: taking it back removes the run's files and the folders it made
// that are empty then, and leaves what was there before, what a copy replaced, and whatever the
// user saved meanwhile, in the run's folders too.
#include "platform/fs/FileOps.h"
#include "platform/fs/MadeRecord.h"
#include "support/QtPrinters.h"
#include "support/FolderTree.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <algorithm>
#include <gtest/gtest.h>
#include <limits>

using namespace dt;
using fs::MadeRecord;
using test::EntriesBelow;

namespace DT_FILE_LOCAL {

TEST(MadeRecord, TakesBackTheRunsFilesAndTheFoldersItMadeThatNothingElseHolds)
{
    const QString root = test::NewScratchFolder(QStringLiteral("made"));
    test::WriteFile(root + QStringLiteral("/target/PHOTO/mine.jpg"), "there before");
    MadeRecord made;
    // Only the levels that were missing are the run's.
    ASSERT_TRUE(made.MakeFolder(root + QStringLiteral("/target/PHOTO/PIC/A")));
    ASSERT_TRUE(made.MakeFolder(root + QStringLiteral("/target/MEET/ORG")));
    ASSERT_TRUE(made.MakeFolder(root + QStringLiteral("/target/DRAWINGS")));
    for (const char *file : {"/target/PHOTO/PIC/A/P1.JPG", "/target/MEET/ORG/M1.PDF", "/target/DRAWINGS/D1.P21", "/target/index.dt"}) {
        test::WriteFile(root + QLatin1String(file), "the run's");
        made.NoteFile(root + QLatin1String(file));
    }
    // What the user saves while the run stands: beside its files and in a folder it made.
    test::WriteFile(root + QStringLiteral("/target/memo.txt"), "the user's");
    test::WriteFile(root + QStringLiteral("/target/MEET/ORG/memo.txt"), "the user's");

    const QStringList stay = made.TakeBack();
    EXPECT_EQ(EntriesBelow(root), QStringList({QStringLiteral("target"), QStringLiteral("target/MEET"), QStringLiteral("target/MEET/ORG"),
                                       QStringLiteral("target/MEET/ORG/memo.txt"), QStringLiteral("target/PHOTO"),
                                       QStringLiteral("target/PHOTO/mine.jpg"), QStringLiteral("target/memo.txt")}));
    EXPECT_EQ(stay, QStringList({root + QStringLiteral("/target/MEET/ORG"), root + QStringLiteral("/target/MEET")}));
    EXPECT_TRUE(made.IsEmpty());
}

TEST(MadeRecord, ACopyNotesTheFileItMadeButNotOneItReplaced)
{
    const QString root = test::NewScratchFolder(QStringLiteral("copies"));
    const QString source = test::WriteFile(root + QStringLiteral("/source.txt"), "copied");
    test::WriteFile(root + QStringLiteral("/target/old.txt"), "there before");
    MadeRecord made;
    fs::CopyBatch batch;
    batch.setRecord(&made);
    ASSERT_TRUE(batch.Copy(source, root + QStringLiteral("/target/old.txt")));
    ASSERT_TRUE(batch.Copy(source, root + QStringLiteral("/target/new.txt")));
    EXPECT_EQ(made.Files(), QStringList{root + QStringLiteral("/target/new.txt")});
    made.TakeBack();
    EXPECT_EQ(EntriesBelow(root + QStringLiteral("/target")), QStringList{QStringLiteral("old.txt")});
    EXPECT_EQ(test::ReadFile(root + QStringLiteral("/target/old.txt")), QByteArray("copied"));
}

// A file the run removed itself is forgotten: one the user saves under that name later stays.
TEST(MadeRecord, AFileTheRunRemovedItselfIsNoLongerItsToTakeBack)
{
    const QString root = test::NewScratchFolder(QStringLiteral("removed"));
    MadeRecord made;
    const QString file = test::WriteFile(root + QStringLiteral("/P1.JPG"), "the run's");
    made.NoteFile(file);
    made.RemoveFile(file);
    EXPECT_FALSE(QFileInfo::exists(file));
    test::WriteFile(file, "the user's");
    made.TakeBack();
    EXPECT_EQ(test::ReadFile(file), QByteArray("the user's"));

    // Made again by the run after it removed it: the run's once more, and listed once.
    const QString other = test::WriteFile(root + QStringLiteral("/P2.JPG"), "the run's");
    made.NoteFile(other);
    made.RemoveFile(other);
    EXPECT_TRUE(made.IsEmpty());
    test::WriteFile(other, "the run's again");
    made.NoteFile(other);
    EXPECT_EQ(made.Files(), QStringList{other});
    made.TakeBack();
    EXPECT_FALSE(QFileInfo::exists(other));
}

// Removing the files of a run one by one, as the export does with thousands of photos copied ahead
// that it did not use, costs in proportion to their number: eight times the files, under three times
// eight the time. The two counts are timed by turns, so that both see the same load of the machine,
// and the least of five pairs is taken.
TEST(MadeRecord, RemovingItsFilesOneByOneCostsInProportionToTheirNumber)
{
    const QString root = test::NewScratchFolder(QStringLiteral("many"));
    const auto removeAll = [&](int count) {
        MadeRecord made;
        for (int i = 0; i < count; ++i)
            made.NoteFile(root + QStringLiteral("/P%1.JPG").arg(i));
        QElapsedTimer timer;
        timer.start();
        for (int i = count - 1; i >= 0; --i) // the last noted first: the longest search in a list
            made.RemoveFile(root + QStringLiteral("/P%1.JPG").arg(i));
        const qint64 spent = timer.nsecsElapsed();
        EXPECT_TRUE(made.IsEmpty());
        return std::max<qint64>(spent, 1);
    };
    double least = std::numeric_limits<double>::max();
    qint64 few = 0, many = 0;
    for (int pair = 0; pair < 5; ++pair) {
        const qint64 f = removeAll(5000), m = removeAll(40000);
        if (double(m) / double(f) < least) {
            least = double(m) / double(f);
            few = f;
            many = m;
        }
    }
    EXPECT_LT(least, 24.0) << "5,000 files in " << few / 1000 << " µs, 40,000 in " << many / 1000 << " µs";
}

} // namespace DT_FILE_LOCAL
