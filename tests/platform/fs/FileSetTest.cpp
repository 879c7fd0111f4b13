// A file and its companions as one set: found in either letter case, through a folder's kept listing
// as well as name by name, moved only to a free name, removed whole, and copied in the background.
#include "FsPaths.h"

#include "platform/fs/FileSet.h"
#include "platform/fs/FolderListing.h"
#include "support/TestEnv.h"
#include "support/Waits.h"

#include <QFile>
#include <QFileInfo>

using namespace dt;
using fs::FileSet;
using fs::FileSetCopy;

namespace DT_FILE_LOCAL {

class FileSets : public test::OnBothPaths
{
};
DT_ON_BOTH_FS_PATHS(FileSets);

const QStringList kExts{QStringLiteral(".TIF"), QStringLiteral(".JPG"), QStringLiteral(".PNG"), QStringLiteral(".GIF")};

// Each companion as "<extension as listed>=<file name>".
QStringList companionsOf(const FileSet &set)
{
    QStringList found;
    for (const FileSet::Companion &c : set.Companions())
        found << c.ext + QLatin1Char('=') + QFileInfo(c.path).fileName();
    return found;
}

TEST_P(FileSets, CompanionsAreFoundInEitherCaseAndSoIsOneAddedToAFolderWhoseListingIsKept)
{
    const fs::ListingWalk walk; // as the export that asks for the companions
    const QString dir = test::NewScratchFolder(QStringLiteral("beside"));
    for (const char *name : {"plan.P21", "plan.TIF", "plan.jpg", "plan.Png", "planb.GIF", "other.PNG"})
        test::WriteFile(dir + QLatin1Char('/') + QLatin1String(name), name);
    const QString plan = dir + QStringLiteral("/plan.P21");
    const QStringList expected{QStringLiteral(".TIF=plan.TIF"), QStringLiteral(".JPG=plan.jpg")};

    // A folder just written is looked at name by name, one older than the coarsest tick of file
    // clocks through its listing: both find the same.
    EXPECT_EQ(companionsOf(FileSet::Beside(plan, kExts)), expected);
    ASSERT_TRUE(test::WaitUntilSettled({dir}));
    ASSERT_TRUE(fs::SettledNames(dir).has_value());
    EXPECT_EQ(companionsOf(FileSet::Beside(plan, kExts)), expected);
    EXPECT_EQ(FileSet::Beside(plan, kExts).Files(), (QStringList{plan, dir + QStringLiteral("/plan.TIF"), dir + QStringLiteral("/plan.jpg")}));

    // A companion added later is found: the kept listing no longer holds.
    test::WriteFile(dir + QStringLiteral("/plan.gif"), "gif");
    EXPECT_EQ(companionsOf(FileSet::Beside(plan, kExts)), expected + QStringList{QStringLiteral(".GIF=plan.gif")});
    EXPECT_TRUE(FileSet::Beside(dir + QStringLiteral("/none.P21"), kExts).Companions().empty());

    // An image drawing is not its own companion, in either case of its extension; another image
    // beside it still is.
    for (const char *name : {"scan.tif", "scan.JPG", "photo.TIF"})
        test::WriteFile(dir + QLatin1Char('/') + QLatin1String(name), name);
    EXPECT_EQ(companionsOf(FileSet::Beside(dir + QStringLiteral("/scan.tif"), kExts)), QStringList{QStringLiteral(".JPG=scan.JPG")});
    EXPECT_TRUE(FileSet::Beside(dir + QStringLiteral("/photo.TIF"), kExts).Companions().empty());
}

TEST_P(FileSets, ASetMovesWholeOnlyToNamesAllFreeAndIsRemovedWhole)
{
    const QString dir = test::NewScratchFolder(QStringLiteral("set"));
    for (const char *name : {"a.P21", "a.tif", "a.JPG", "b.P21", "c.JPG", "other.TIF"})
        test::WriteFile(dir + QLatin1Char('/') + QLatin1String(name), name);
    const FileSet set = FileSet::Beside(dir + QStringLiteral("/a.P21"), kExts);
    const QStringList before = test::FilesIn(dir);

    // The file's name is taken, or a companion's: nothing moves, and the name is the reason.
    for (const char *target : {"/b.P21", "/c.P21"}) {
        SCOPED_TRACE(target);
        bool taken = false;
        EXPECT_FALSE(set.MoveTo(dir + QLatin1String(target), &taken).has_value());
        EXPECT_TRUE(taken);
        EXPECT_EQ(test::FilesIn(dir), before);
    }

    // Companions take the extension as listed.
    bool taken = true;
    const std::optional<FileSet> moved = set.MoveTo(dir + QStringLiteral("/d.P21"), &taken);
    ASSERT_TRUE(moved.has_value());
    EXPECT_FALSE(taken);
    EXPECT_EQ(moved->Files(), (QStringList{dir + QStringLiteral("/d.P21"), dir + QStringLiteral("/d.TIF"), dir + QStringLiteral("/d.JPG")}));
    EXPECT_EQ(test::ReadFile(dir + QStringLiteral("/d.TIF")), QByteArray("a.tif"));

    // A set whose file has gone meanwhile moves nothing, and no name is to blame.
    QFile::remove(dir + QStringLiteral("/d.P21"));
    EXPECT_FALSE(moved->MoveTo(dir + QStringLiteral("/e.P21"), &taken).has_value());
    EXPECT_FALSE(taken);

    moved->Remove();
    EXPECT_EQ(test::FilesIn(dir), (QStringList{QStringLiteral("b.P21"), QStringLiteral("c.JPG"), QStringLiteral("other.TIF")}));
}

TEST_P(FileSets, ABackgroundCopyIsTakenWholeOrLeavesNothingBehind)
{
    const QString from = test::NewScratchFolder(QStringLiteral("from")), to = test::NewScratchFolder(QStringLiteral("to"));
    const QByteArray drawing(2 * 1024 * 1024 + 3, 'd');
    const QString source = test::WriteFile(from + QStringLiteral("/d.P21"), drawing);
    test::WriteFile(from + QStringLiteral("/d.tif"), "image");
    const QString temp = to + QStringLiteral("/~tm1.TMP");
    test::WriteFile(temp, QByteArray(3 * 1024 * 1024, 'o')); // left by an earlier copy, and longer

    {
        FileSetCopy copy(source, temp, kExts);
        EXPECT_TRUE(copy.Copies(source, temp));
        EXPECT_FALSE(copy.Copies(source, to + QStringLiteral("/~tm2.TMP")));
        const std::optional<FileSet> copied = copy.Take();
        ASSERT_TRUE(copied.has_value());
        EXPECT_FALSE(copy.Copies(source, temp));
        EXPECT_EQ(copied->Files(), (QStringList{temp, to + QStringLiteral("/~tm1.TIF")}));
        EXPECT_EQ(test::ReadFile(temp), drawing);
        EXPECT_EQ(test::ReadFile(to + QStringLiteral("/~tm1.TIF")), QByteArray("image"));
    }
    // Taken, the files are the caller's and stay; dropped, the copy is waited for and removed.
    EXPECT_EQ(test::FilesIn(to), (QStringList{QStringLiteral("~tm1.TIF"), QStringLiteral("~tm1.TMP")}));
    {
        FileSetCopy dropped(source, to + QStringLiteral("/~tm2.TMP"), kExts);
    }
    {
        FileSetCopy dropped(source, to + QStringLiteral("/~tm3.TMP"), kExts);
        dropped.Drop();
        EXPECT_FALSE(dropped.Copies(source, to + QStringLiteral("/~tm3.TMP")));
        EXPECT_FALSE(dropped.Take().has_value());
    }
    EXPECT_EQ(test::FilesIn(to), (QStringList{QStringLiteral("~tm1.TIF"), QStringLiteral("~tm1.TMP")}));

    // Nothing to take from a missing source or into a missing folder.
    for (const auto &[src, target] : {std::pair{from + QStringLiteral("/none.P21"), to + QStringLiteral("/~tm4.TMP")},
                                      std::pair{source, to + QStringLiteral("/missing/~tm5.TMP")}}) {
        FileSetCopy failed(src, target, kExts);
        EXPECT_FALSE(failed.Take().has_value());
    }
    EXPECT_EQ(test::FilesIn(to), (QStringList{QStringLiteral("~tm1.TIF"), QStringLiteral("~tm1.TMP")}));
}

} // namespace
