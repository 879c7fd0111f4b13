// Kept folder listings: a name looked up in any case answers as a folder listing sorted by name
// does, a walk lists each folder once however many folders it goes through, and a kept listing
// answers as one read now would: after a change in the same tick of a coarse file clock, in a
// folder whose times never move, and after another medium came to the same path.
#include "FsPaths.h"
#include "Mounts.h"

#include "platform/fs/FileStamp.h"
#include "platform/fs/FolderListing.h"
#include "support/TestEnv.h"
#include "support/Waits.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <future>
#include <thread>
#include <sys/stat.h>
#include <unistd.h>

using namespace dt;

namespace DT_FILE_LOCAL {

// How the kept listings learn of changes: the kernel's watch (local file systems on Linux), the
// folder's stamp alone with the Linux calls (a network share), or the portable path.
enum class Trust { Watch, Stamp, Portable };

class FolderListings : public ::testing::TestWithParam<Trust>
{
protected:
    void SetUp() override
    {
        if (GetParam() != Trust::Portable && !fs::detail::SystemPathBuilt())
            GTEST_SKIP() << "this build holds the portable path only";
        fs::detail::ForcePortable(GetParam() == Trust::Portable);
        fs::detail::ForceUnwatched(GetParam() == Trust::Stamp);
    }
    void TearDown() override
    {
        fs::detail::SetStampSeam({});
        fs::detail::SetClockSeam({});
        fs::detail::ForceUnwatched(false);
        fs::detail::ForcePortable(false);
    }
    bool watched() const { return GetParam() == Trust::Watch; }
};

INSTANTIATE_TEST_SUITE_P(Fs, FolderListings, ::testing::Values(Trust::Watch, Trust::Stamp, Trust::Portable),
                         [](const ::testing::TestParamInfo<Trust> &info) {
                             return info.param == Trust::Watch ? "Watch" : info.param == Trust::Stamp ? "Stamp" : "Portable";
                         });

// How a folder listing sorted by name answers a look-up in any case: its first name that compares
// equal without regard to case.
std::optional<QString> firstSortedInAnyCase(const QString &folder, const QString &name)
{
    for (const QString &entry : QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name))
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    return std::nullopt;
}

QSet<QString> namesIn(const QString &folder)
{
    const QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    return QSet<QString>(names.begin(), names.end());
}

QString write(const QString &folder, const QString &name)
{
    return test::WriteFile(folder + QLatin1Char('/') + name, name.toUtf8());
}

// Keeps a folder from settling: its modification time an hour ahead of the clock.
void keepChanging(const QString &folder)
{
    const std::filesystem::path path = QFile::encodeName(folder).toStdString();
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() + std::chrono::hours(1));
}

// Each name asked answers as a listing read now: found as the sorted listing finds it, and the
// settled names, where there are any, are the folder's. The answers are all taken before the listing
// that checks them is read, which might refresh what the system knows of the folder.
void expectFresh(const QString &folder, const QStringList &asked)
{
    QList<std::optional<QString>> answers;
    for (const QString &name : asked)
        answers << fs::NameInAnyCase(folder, name);
    const std::optional<QSet<QString>> settled = fs::SettledNames(folder);
    for (qsizetype i = 0; i < asked.size(); ++i) {
        SCOPED_TRACE(qPrintable(asked[i]));
        EXPECT_EQ(answers[i], firstSortedInAnyCase(folder, asked[i]));
    }
    if (settled) {
        EXPECT_EQ(*settled, namesIn(folder));
    }
}

TEST_P(FolderListings, ANameInAnyCaseIsTheFirstThatASortedListingGivesWhetherTheFolderIsKeptOrStillChanging)
{
    const fs::ListingWalk walk;
    const QString kept = test::NewScratchFolder(QStringLiteral("kept")), changing = test::NewScratchFolder(QStringLiteral("changing"));
    const QStringList names{QStringLiteral("d0001.p21"), QStringLiteral("Zumen.TIF"),   QStringLiteral("ZUMEN.tif"),
                            QStringLiteral("zumen.tif"), QStringLiteral("ｓａｍｐｌｅ.txt"), QStringLiteral("Straße.txt"),
                            QStringLiteral("key.txt"),   QStringLiteral("写真0001.JPG"), QStringLiteral("PIC")};
    for (const QString &folder : {kept, changing})
        for (const QString &name : names)
            write(folder, name);
    keepChanging(changing);
    ASSERT_TRUE(test::WaitUntilSettled({kept}));

    // Each name is folded as the comparison without case folds it: letter by letter, so "SS" is
    // no "ß", while the Kelvin sign is a "k".
    const struct
    {
        QString name;
        std::optional<QString> found;
    } cases[] = {
        {QStringLiteral("D0001.P21"), QStringLiteral("d0001.p21")},
        {QStringLiteral("d0001.p21"), QStringLiteral("d0001.p21")},
        {QStringLiteral("zumen.TIF"), QStringLiteral("ZUMEN.tif")},
        {QStringLiteral("ＳＡＭＰＬＥ.TXT"), QStringLiteral("ｓａｍｐｌｅ.txt")},
        {QStringLiteral("STRAßE.TXT"), QStringLiteral("Straße.txt")},
        {QStringLiteral("STRASSE.TXT"), std::nullopt},
        {QStringLiteral("\u212AEY.TXT"), QStringLiteral("key.txt")},
        {QStringLiteral("写真0001.jpg"), QStringLiteral("写真0001.JPG")},
        {QStringLiteral("pic"), QStringLiteral("PIC")},
        {QStringLiteral("D0002.P21"), std::nullopt},
        {QStringLiteral("."), std::nullopt},
    };
    for (const QString &folder : {kept, changing}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(qPrintable(folder + QLatin1Char(' ') + c.name));
            EXPECT_EQ(fs::NameInAnyCase(folder, c.name), c.found);
            EXPECT_EQ(fs::NameInAnyCase(folder, c.name), firstSortedInAnyCase(folder, c.name));
        }
    }
    EXPECT_TRUE(fs::SettledNames(kept).has_value());
    // Times ahead of the clock say nothing to a watch; without one such a folder is never kept.
    EXPECT_EQ(fs::SettledNames(changing).has_value(), watched());
    EXPECT_EQ(fs::NameInAnyCase(kept + QStringLiteral("/none"), QStringLiteral("a.txt")), std::nullopt);
}

TEST_P(FolderListings, AWalkListsEachFolderOnceHoweverManyFoldersItGoesThrough)
{
    // More folders than a walk was once allowed to keep, visited in turn for each file.
    QStringList folders;
    for (int f = 0; f < 24; ++f)
        folders << test::NewScratchFolder(QStringLiteral("sub%1").arg(f));
    constexpr int kFiles = 20;
    for (const QString &folder : folders)
        for (int i = 0; i < kFiles; ++i)
            write(folder, QStringLiteral("d%1.p21").arg(i, 4, 10, QLatin1Char('0')));
    ASSERT_TRUE(test::WaitUntilSettled(folders));

    const quint64 before = fs::detail::FolderListingsRead();
    {
        const fs::ListingWalk walk;
        for (int i = 0; i < kFiles; ++i) {
            for (const QString &folder : folders) {
                const QString name = QStringLiteral("D%1.P21").arg(i, 4, 10, QLatin1Char('0'));
                EXPECT_EQ(fs::NameInAnyCase(folder, name), name.toLower());
                EXPECT_EQ(fs::NameInAnyCase(folder, QStringLiteral("D%1.TIF").arg(i)), std::nullopt);
                ASSERT_TRUE(fs::SettledNames(folder).has_value());
            }
        }
    }
    EXPECT_EQ(fs::detail::FolderListingsRead() - before, quint64(folders.size()));

    // Without a watch, a listing is kept for the walk alone, and a folder whose times do not tell
    // its changes is listed for every look-up.
    const quint64 after = fs::detail::FolderListingsRead();
    EXPECT_EQ(fs::NameInAnyCase(folders[0], QStringLiteral("D0001.P21")), QStringLiteral("d0001.p21"));
    EXPECT_EQ(fs::detail::FolderListingsRead() - after, watched() ? 0u : 1u);
    const fs::ListingWalk walk;
    keepChanging(folders[1]);
    const quint64 changing = fs::detail::FolderListingsRead();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(fs::NameInAnyCase(folders[1], QStringLiteral("D0001.P21")), QStringLiteral("d0001.p21"));
    EXPECT_EQ(fs::detail::FolderListingsRead() - changing, watched() ? 1u : 3u);
}

TEST_P(FolderListings, ANameAddedRemovedOrRenamedAfterAFolderWasListedIsSeenAtOnce)
{
    const fs::ListingWalk walk;
    const QString folder = test::NewScratchFolder(QStringLiteral("changed"));
    for (const char *name : {"a.txt", "b.txt", "c.txt"})
        write(folder, QLatin1String(name));
    ASSERT_TRUE(test::WaitUntilSettled({folder}));
    ASSERT_EQ(fs::NameInAnyCase(folder, QStringLiteral("A.TXT")), QStringLiteral("a.txt"));
    ASSERT_EQ(fs::NameInAnyCase(folder, QStringLiteral("NEW.TXT")), std::nullopt);
    ASSERT_TRUE(fs::SettledNames(folder).has_value());

    write(folder, QStringLiteral("new.txt"));
    EXPECT_EQ(fs::NameInAnyCase(folder, QStringLiteral("NEW.TXT")), QStringLiteral("new.txt"));
    if (const std::optional<QSet<QString>> names = fs::SettledNames(folder)) { // none while it is still changing
        EXPECT_TRUE(names->contains(QStringLiteral("new.txt")));
    }
    ASSERT_TRUE(QFile::remove(folder + QStringLiteral("/a.txt")));
    EXPECT_EQ(fs::NameInAnyCase(folder, QStringLiteral("A.TXT")), std::nullopt);
    ASSERT_TRUE(QFile::rename(folder + QStringLiteral("/b.txt"), folder + QStringLiteral("/B2.txt")));
    EXPECT_EQ(fs::NameInAnyCase(folder, QStringLiteral("B.TXT")), std::nullopt);
    EXPECT_EQ(fs::NameInAnyCase(folder, QStringLiteral("b2.TXT")), QStringLiteral("B2.txt"));

    // Settled again, the folder is listed once more where no watch kept the last listing, and the
    // listing answers the same.
    ASSERT_TRUE(test::WaitUntilSettled({folder}));
    const quint64 before = fs::detail::FolderListingsRead();
    EXPECT_EQ(fs::NameInAnyCase(folder, QStringLiteral("NEW.TXT")), QStringLiteral("new.txt"));
    EXPECT_EQ(fs::NameInAnyCase(folder, QStringLiteral("A.TXT")), std::nullopt);
    EXPECT_EQ(fs::NameInAnyCase(folder, QStringLiteral("B.TXT")), std::nullopt);
    EXPECT_EQ(fs::NameInAnyCase(folder, QStringLiteral("B2.TXT")), QStringLiteral("B2.txt"));
    EXPECT_EQ(fs::SettledNames(folder), (QSet<QString>{QStringLiteral("new.txt"), QStringLiteral("B2.txt"), QStringLiteral("c.txt")}));
    EXPECT_EQ(fs::detail::FolderListingsRead() - before, watched() ? 0u : 1u);
}

// ---- File systems whose times do not tell every change ---------------------------------------------

constexpr qint64 kSecond = 1'000'000'000;

// A file clock the test moves: every stamp of the folder shows the times the test gives it, as a
// file system with coarse ticks would, and the clock reads what the test sets.
struct CoarseClock
{
    QString folder;
    qint64 now = 0, folderTime = 0;
    bool sameMedium = false; // device, inode and size held too, as a second disc at the path shows them

    void install()
    {
        fs::detail::SetClockSeam([this] { return now; });
        fs::detail::SetStampSeam([this](const QString &path, fs::FileStamp &stamp) {
            if (QDir::cleanPath(path) != folder)
                return;
            stamp.modified = stamp.changed = folderTime;
            if (sameMedium)
                stamp.device = 1, stamp.inode = 2, stamp.size = 4096;
        });
    }
};

// A change in the same tick as the one before it leaves the folder's times as they were; a folder
// with no times of its own never shows one. Each look-up still answers as a listing read now.
TEST_P(FolderListings, AChangeInTheSameTickOfACoarseFileClockIsSeenAsAListingReadNowWould)
{
    const struct
    {
        const char *fileSystem;
        qint64 tick;     // of the file times
        bool timesMove;  // false: a FAT volume's root folder
    } cases[] = {{"ext4 with 128-byte inodes", kSecond, true}, {"FAT", 2 * kSecond, true}, {"FAT root", 2 * kSecond, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fileSystem);
        const fs::ListingWalk walk;
        CoarseClock clock{QDir::cleanPath(test::NewScratchFolder(QStringLiteral("coarse")))};
        clock.install();
        const qint64 tick0 = 1'000'000 * kSecond;
        auto change = [&] { clock.folderTime = c.timesMove ? clock.now / c.tick * c.tick : 0; };
        const QStringList asked{QStringLiteral("A.TXT"), QStringLiteral("B.TXT"), QStringLiteral("C.TXT")};

        clock.now = tick0;
        write(clock.folder, QStringLiteral("a.txt"));
        change();
        clock.now += kSecond * 15 / 100; // the listing is read and kept
        expectFresh(clock.folder, asked);
        // Within the same tick: a second file made and the first removed.
        write(clock.folder, QStringLiteral("b.txt"));
        ASSERT_TRUE(QFile::remove(clock.folder + QStringLiteral("/a.txt")));
        change();
        clock.now += kSecond * 3 / 10;
        ASSERT_EQ(clock.folderTime, c.timesMove ? tick0 : 0);
        expectFresh(clock.folder, asked);
        clock.now += 3 * kSecond; // and still, once the times are old
        expectFresh(clock.folder, asked);
        // A listing read once the times are old, then a change a moment later.
        expectFresh(clock.folder, asked);
        write(clock.folder, QStringLiteral("c.txt"));
        change();
        clock.now += kSecond / 10;
        expectFresh(clock.folder, asked);
        EXPECT_EQ(fs::NameInAnyCase(clock.folder, QStringLiteral("C.TXT")), QStringLiteral("c.txt"));
        fs::detail::SetStampSeam({});
        fs::detail::SetClockSeam({});
    }
}

// Two discs changed in one drive (or two sticks mounted in turn at one path) whose folders show the
// same device, inode, size and times: once the user was asked for the other medium, or the walk
// that read the first one ended, the look-ups answer from the second.
TEST_P(FolderListings, AnotherMediumAtTheSamePathWithTheSameStampIsListedAnew)
{
    const QString base = test::NewScratchFolder(QStringLiteral("drive"));
    const QString path = QDir::cleanPath(base + QStringLiteral("/media")), other = base + QStringLiteral("/other");
    ASSERT_TRUE(QDir().mkpath(path) && QDir().mkpath(other));
    write(path, QStringLiteral("disc1.txt"));
    write(other, QStringLiteral("disc2.txt"));
    CoarseClock clock{path, 0, 1'000'000 * kSecond, true};
    clock.now = clock.folderTime + 10 * kSecond;
    clock.install();
    const QStringList asked{QStringLiteral("DISC1.TXT"), QStringLiteral("DISC2.TXT")};
    auto changeDisc = [&] {
        ASSERT_TRUE(QDir().rename(path, base + QStringLiteral("/out")));
        ASSERT_TRUE(QDir().rename(other, path));
        ASSERT_TRUE(QDir().rename(base + QStringLiteral("/out"), other));
    };

    // The walk that read the first disc ends before the second is read.
    {
        const fs::ListingWalk walk;
        expectFresh(path, asked);
        ASSERT_EQ(fs::NameInAnyCase(path, QStringLiteral("DISC1.TXT")), QStringLiteral("disc1.txt"));
    }
    changeDisc();
    {
        const fs::ListingWalk walk;
        expectFresh(path, asked);
        EXPECT_EQ(fs::NameInAnyCase(path, QStringLiteral("DISC2.TXT")), QStringLiteral("disc2.txt"));
        // Within one walk the user is asked for the other disc.
        changeDisc();
        fs::ForgetKeptListings();
        expectFresh(path, asked);
        EXPECT_EQ(fs::NameInAnyCase(path, QStringLiteral("DISC1.TXT")), QStringLiteral("disc1.txt"));
        // A watch tells of a change even where nobody asked.
        if (watched()) {
            changeDisc();
            expectFresh(path, asked);
        }
    }
}

// The program's own copy into a folder drops its kept listing, whatever its times show.
TEST_P(FolderListings, AFileTheFileLayerWritesIntoAKeptFolderIsSeenAtOnce)
{
    const fs::ListingWalk walk;
    const QString source = test::NewScratchFolder(QStringLiteral("source"));
    CoarseClock clock{QDir::cleanPath(test::NewScratchFolder(QStringLiteral("target"))), 0, 1'000'000 * kSecond, true};
    clock.now = clock.folderTime + 10 * kSecond;
    clock.install();
    write(clock.folder, QStringLiteral("old.tif"));
    ASSERT_EQ(fs::NameInAnyCase(clock.folder, QStringLiteral("ZUMEN.P21")), std::nullopt);
    ASSERT_TRUE(fs::CopyFileOver(write(source, QStringLiteral("zumen.p21")), clock.folder + QStringLiteral("/zumen.p21")));
    EXPECT_EQ(fs::NameInAnyCase(clock.folder, QStringLiteral("ZUMEN.P21")), QStringLiteral("zumen.p21"));
    expectFresh(clock.folder, {QStringLiteral("OLD.TIF"), QStringLiteral("ZUMEN.P21")});
}

// A folder read on another thread while the user answers a question (an import's copy thread during
// the copy-failure box): the read began before the answer and is not kept, so that a file the user
// made while the question stood is seen, though the folder shows the stamp it had before. The reader
// is held inside its stamp of the folder taken once the names are read.
TEST_P(FolderListings, AListingReadWhileAQuestionIsAnsweredIsNotKept)
{
    const fs::ListingWalk walk;
    CoarseClock clock{QDir::cleanPath(test::NewScratchFolder(QStringLiteral("asked"))), 0, 1'000'000 * kSecond, true};
    clock.now = clock.folderTime + 10 * kSecond;
    clock.install();
    write(clock.folder, QStringLiteral("zumen.p21"));
    const std::thread::id asking = std::this_thread::get_id();
    std::promise<void> namesRead, answered;
    std::shared_future<void> answer = answered.get_future().share();
    int readerStamps = 0;
    fs::detail::SetStampSeam([&](const QString &path, fs::FileStamp &stamp) {
        if (QDir::cleanPath(path) != clock.folder)
            return;
        stamp.modified = stamp.changed = clock.folderTime;
        stamp.device = 1, stamp.inode = 2, stamp.size = 4096;
        // The reader's first stamp comes before its read, the second after it.
        if (std::this_thread::get_id() != asking && ++readerStamps == 2) {
            namesRead.set_value();
            answer.wait();
        }
    });
    std::optional<QString> seenByReader = QStringLiteral("not read");
    std::thread reader([&] { seenByReader = fs::NameInAnyCase(clock.folder, QStringLiteral("ZUMEN.TIF")); });
    const bool held = namesRead.get_future().wait_for(std::chrono::milliseconds(test::kStateWaitMs)) == std::future_status::ready;
    if (held)
        write(clock.folder, QStringLiteral("zumen.tif"));
    fs::ForgetUnwatchedListings(); // the question answered
    answered.set_value();
    reader.join();
    ASSERT_TRUE(held) << "the reader never took the folder's stamp after its read";
    EXPECT_EQ(seenByReader, std::nullopt);
    EXPECT_EQ(fs::NameInAnyCase(clock.folder, QStringLiteral("ZUMEN.TIF")), QStringLiteral("zumen.tif"));
    expectFresh(clock.folder, {QStringLiteral("ZUMEN.P21"), QStringLiteral("ZUMEN.TIF")});
}

// ---- Real file systems ----------------------------------------------------------------------------

// How many listings a look-up in any case read.
quint64 listingsOfALookUp(const QString &folder, const QString &name)
{
    const quint64 before = fs::detail::FolderListingsRead();
    fs::NameInAnyCase(folder, name);
    return fs::detail::FolderListingsRead() - before;
}

TEST_P(FolderListings, OnAVolumeWithOneSecondTimesAChangeInTheSameSecondAndAnotherVolumeAreSeen)
{
    if (GetParam() == Trust::Portable)
        GTEST_SKIP() << "the volume is the system path's case; the portable path's is the clock above";
    test::LoopVolume volume(test::LoopVolume::Ext4WholeSeconds, 2);
    if (!volume.usable())
        GTEST_SKIP() << qPrintable(volume.why());
    const QString folder = volume.root() + QStringLiteral("/DRAWING");
    const QStringList asked{QStringLiteral("A.TXT"), QStringLiteral("B.TXT")};
    ASSERT_TRUE(QDir().mkpath(folder));
    write(folder, QStringLiteral("a.txt"));
    // A folder nobody touched for a while, whose listing is kept.
    ASSERT_TRUE(volume.settle({QStringLiteral("DRAWING")})) << qPrintable(volume.why());
    const fs::ListingWalk walk;
    expectFresh(folder, asked);
    ASSERT_EQ(listingsOfALookUp(folder, QStringLiteral("A.TXT")), 0u) << "the settled folder's listing was not kept";
    // A second file made and the first removed, in the same second of the folder's times where the
    // clock allows: each drops what was kept.
    const qint64 second = 1'000'000'000;
    write(folder, QStringLiteral("b.txt"));
    const qint64 made = fs::FileStamp::Of(folder).modified;
    EXPECT_EQ(listingsOfALookUp(folder, QStringLiteral("B.TXT")), 1u) << "the kept listing was not dropped";
    expectFresh(folder, asked);
    ASSERT_TRUE(QFile::remove(folder + QStringLiteral("/a.txt")));
    EXPECT_EQ(made % second, 0) << "the volume's times are not whole seconds";
    expectFresh(folder, asked);
    EXPECT_EQ(fs::NameInAnyCase(folder, QStringLiteral("A.TXT")), std::nullopt);
    EXPECT_EQ(fs::NameInAnyCase(folder, QStringLiteral("B.TXT")), QStringLiteral("b.txt"));
    EXPECT_EQ(fs::SettledNames(folder).value_or(QSet<QString>{QStringLiteral("b.txt")}), QSet<QString>{QStringLiteral("b.txt")});
    expectFresh(volume.root(), {QStringLiteral("drawing")});

    // Another volume at the same mount point, its root with the same inode, within the same walk:
    // a watch is told of the unmounting; without one, the user was asked for the other medium.
    ASSERT_TRUE(volume.unmount());
    ASSERT_TRUE(volume.mount(1)) << qPrintable(volume.why());
    if (!watched())
        fs::ForgetKeptListings();
    expectFresh(volume.root(), {QStringLiteral("DRAWING"), QStringLiteral("LOST+FOUND")});
    EXPECT_EQ(fs::NameInAnyCase(volume.root(), QStringLiteral("drawing")), std::nullopt);
    EXPECT_EQ(fs::NameInAnyCase(volume.root(), QStringLiteral("LOST+FOUND")), QStringLiteral("lost+found"));
}

// Another program makes a file in the instant between the folder's open and its watch: the listing
// holds it, then and for as long as it is kept. btrfs reads a folder only up to the last name it held
// when it was opened, unless the reading starts over.
void aFileMadeBetweenTheOpenAndTheWatchIsListed(const QString &folder, bool watched)
{
    write(folder, QStringLiteral("a.txt"));
    bool made = false;
    fs::detail::SetListingOpenedSeam([&](const QString &opened) {
        if (!made && QDir::cleanPath(opened) == QDir::cleanPath(folder))
            made = !write(folder, QStringLiteral("b.txt")).isEmpty();
    });
    const fs::ListingWalk walk;
    const QStringList asked{QStringLiteral("A.TXT"), QStringLiteral("B.TXT")};
    EXPECT_EQ(fs::NameInAnyCase(folder, QStringLiteral("B.TXT")), QStringLiteral("b.txt"));
    fs::detail::SetListingOpenedSeam({});
    ASSERT_TRUE(made);
    expectFresh(folder, asked);
    // Kept under the watch, the listing still answers so later on.
    if (watched) {
        EXPECT_EQ(listingsOfALookUp(folder, QStringLiteral("B.TXT")), 0u);
    }
    expectFresh(folder, asked);
    EXPECT_EQ(fs::SettledNames(folder).value_or(namesIn(folder)), namesIn(folder));
}

TEST_P(FolderListings, AFileMadeBetweenTheFoldersOpenAndItsWatchIsListed)
{
    if (GetParam() == Trust::Portable)
        GTEST_SKIP() << "the portable path has no open of its own to come between";
    aFileMadeBetweenTheOpenAndTheWatchIsListed(test::NewScratchFolder(QStringLiteral("opened")), watched());
}

TEST_P(FolderListings, OnABtrfsVolumeAFileMadeBetweenTheFoldersOpenAndItsWatchIsListed)
{
    if (GetParam() == Trust::Portable)
        GTEST_SKIP() << "the portable path has no open of its own to come between";
    test::LoopVolume volume(test::LoopVolume::Btrfs);
    if (!volume.usable())
        GTEST_SKIP() << qPrintable(volume.why());
    const QString folder = volume.root() + QStringLiteral("/DRAWING");
    ASSERT_TRUE(QDir().mkpath(folder));
    aFileMadeBetweenTheOpenAndTheWatchIsListed(folder, watched());
}

// Through a FAT image read by a user-space driver, whose folders keep their times when a name is
// removed: a file removed and another made inside a walk, through the mount (the image itself is the
// driver's alone while it is mounted).
TEST_P(FolderListings, ThroughAUserSpaceFatDriverAFileRemovedAndAnotherMadeAreSeenAtOnce)
{
    test::FatThroughFuse fat;
    if (!fat.usable())
        GTEST_SKIP() << qPrintable(fat.why());
    const QString folder = fat.root() + QStringLiteral("/DRAWING");
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const char *name : {"a.txt", "b.txt"})
        write(folder, QLatin1String(name));
    // A folder nobody touched for a while: FAT keeps one time, which the driver gives as both (and
    // sets only when it is given both times).
    const timespec yearAgo{::time(nullptr) - 365 * 24 * 3600, 0}, times[2] = {yearAgo, yearAgo};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(folder).constData(), times, 0), 0);
    const QStringList asked{QStringLiteral("A.TXT"), QStringLiteral("B.TXT"), QStringLiteral("C.TXT")};
    const fs::ListingWalk walk;
    expectFresh(folder, asked);
    if (GetParam() != Trust::Portable) { // which keeps nothing on a user-space file system
        ASSERT_EQ(listingsOfALookUp(folder, QStringLiteral("B.TXT")), 0u) << "the settled folder's listing was not kept";
    }
    const fs::FileStamp before = fs::FileStamp::Synced(folder);
    ASSERT_TRUE(QFile::remove(folder + QStringLiteral("/a.txt")));
    SCOPED_TRACE(fs::FileStamp::Synced(folder) == before ? "the folder's times stayed" : "the folder's times moved");
    expectFresh(folder, asked);
    EXPECT_EQ(fs::NameInAnyCase(folder, QStringLiteral("A.TXT")), std::nullopt);
    write(folder, QStringLiteral("c.txt"));
    expectFresh(folder, asked);
    EXPECT_EQ(fs::NameInAnyCase(folder, QStringLiteral("C.TXT")), firstSortedInAnyCase(folder, QStringLiteral("C.TXT")));
    ASSERT_TRUE(firstSortedInAnyCase(folder, QStringLiteral("C.TXT")).has_value());
}

// Through a bindfs mount over folders of a volume: a file made and another removed, through the mount
// and behind it (in the folder it shows), each in a folder whose listing was kept. A listing read now
// through the mount shows each change at once; the kernel's cache of the folder's attributes may not.
TEST_P(FolderListings, ThroughABindfsMountAChangeThroughItOrBehindItIsSeenAtOnce)
{
    test::LoopVolume volume(test::LoopVolume::Ext4WholeSeconds);
    if (!volume.usable())
        GTEST_SKIP() << qPrintable(volume.why());
    const struct
    {
        const char *folder;
        bool behind; // changed in the folder under the mount
        bool make;   // a file made, else one removed
    } cases[] = {{"BEHIND_MADE", true, true}, {"BEHIND_REMOVED", true, false}, {"THROUGH_MADE", false, true}, {"THROUGH_REMOVED", false, false}};
    QStringList folders;
    for (const auto &c : cases) {
        folders << QLatin1String(c.folder);
        for (const char *name : {"a.txt", "b.txt"})
            write(volume.root() + u'/' + QLatin1String(c.folder), QLatin1String(name));
    }
    ASSERT_TRUE(volume.settle(folders)) << qPrintable(volume.why());
    test::FuseMount bind(QStringLiteral("bindfs"), QStringLiteral("bindfs"), {volume.root()});
    if (!bind.usable())
        GTEST_SKIP() << qPrintable(bind.why());
    const QStringList asked{QStringLiteral("A.TXT"), QStringLiteral("B.TXT"), QStringLiteral("C.TXT")};
    const fs::ListingWalk walk;
    for (const auto &c : cases) {
        const QString through = bind.root() + u'/' + QLatin1String(c.folder);
        expectFresh(through, asked);
        if (GetParam() != Trust::Portable) {
            ASSERT_EQ(listingsOfALookUp(through, QStringLiteral("B.TXT")), 0u) << c.folder << ": the settled folder's listing was not kept";
        }
    }
    for (const auto &c : cases) {
        SCOPED_TRACE(c.folder);
        const QString through = bind.root() + u'/' + QLatin1String(c.folder);
        const QString changed = (c.behind ? volume.root() : bind.root()) + u'/' + QLatin1String(c.folder);
        if (c.make)
            write(changed, QStringLiteral("c.txt"));
        else
            ASSERT_TRUE(QFile::remove(changed + QStringLiteral("/a.txt")));
        expectFresh(through, asked);
        EXPECT_EQ(fs::NameInAnyCase(through, c.make ? QStringLiteral("C.TXT") : QStringLiteral("A.TXT")),
                  c.make ? std::optional(QStringLiteral("c.txt")) : std::nullopt);
        expectFresh(through, asked);
    }
}

} // namespace
