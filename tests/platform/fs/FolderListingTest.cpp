// Kept folder listings: a name looked up in any case answers as a folder listing sorted by name
// does, a walk lists each folder once however many folders it goes through, and a kept listing
// answers as one read now would: after a change in the same tick of a coarse file clock, in a
// folder whose times never move, and after another medium came to the same path.
#include "FsPaths.h"

#include "platform/fs/FileStamp.h"
#include "platform/fs/FolderListing.h"
#include "support/TestEnv.h"
#include "support/Waits.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <chrono>
#include <filesystem>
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
// settled names, where there are any, are the folder's.
void expectFresh(const QString &folder, const QStringList &asked)
{
    for (const QString &name : asked) {
        SCOPED_TRACE(qPrintable(name));
        EXPECT_EQ(fs::NameInAnyCase(folder, name), firstSortedInAnyCase(folder, name));
    }
    if (const std::optional<QSet<QString>> names = fs::SettledNames(folder)) {
        EXPECT_EQ(*names, namesIn(folder));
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

// ---- A real file system with one-second times -----------------------------------------------------

// An ext4 image made with 128-byte inodes (whole-second times), mounted on a loop device; needs root
// and a kernel that lets the test mount one.
class SecondTickVolume
{
public:
    SecondTickVolume()
    {
        if (::geteuid() != 0) {
            why_ = QStringLiteral("mounting a file system image needs root");
            return;
        }
        if (!dir_.isValid() || !make(QStringLiteral("a.img")) || !make(QStringLiteral("b.img")))
            return;
        mountPoint_ = dir_.filePath(QStringLiteral("mnt"));
        QDir().mkpath(mountPoint_);
        mount(QStringLiteral("a.img"));
    }
    ~SecondTickVolume() { unmount(); }

    bool usable() const { return mounted_; }
    QString why() const { return why_; }
    QString root() const { return mountPoint_; }

    bool mount(const QString &image)
    {
        mounted_ = run(QStringLiteral("mount"), {QStringLiteral("-o"), QStringLiteral("loop"), dir_.filePath(image), mountPoint_});
        return mounted_;
    }
    bool unmount()
    {
        if (mounted_)
            mounted_ = !run(QStringLiteral("umount"), {mountPoint_});
        return !mounted_;
    }

private:
    bool make(const QString &image)
    {
        const QString path = dir_.filePath(image);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || !file.resize(8 << 20))
            return false;
        file.close();
        return run(QStringLiteral("mkfs.ext4"), {QStringLiteral("-q"), QStringLiteral("-F"), QStringLiteral("-I"), QStringLiteral("128"), path});
    }
    bool run(const QString &program, const QStringList &arguments)
    {
        QProcess p;
        p.start(program, arguments);
        if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            why_ = QStringLiteral("%1 %2 did not succeed here: %3%4")
                       .arg(program, arguments.join(u' '), p.errorString(), QString::fromLocal8Bit(p.readAllStandardError()).trimmed());
            return false;
        }
        return true;
    }

    QTemporaryDir dir_;
    QString mountPoint_, why_;
    bool mounted_ = false;
};

TEST_P(FolderListings, OnAVolumeWithOneSecondTimesAChangeInTheSameSecondAndAnotherVolumeAreSeen)
{
    if (GetParam() == Trust::Portable)
        GTEST_SKIP() << "the volume is the system path's case; the portable path's is the clock above";
    SecondTickVolume volume;
    if (!volume.usable())
        GTEST_SKIP() << qPrintable(volume.why());
    const QString folder = volume.root() + QStringLiteral("/DRAWING");
    const QStringList asked{QStringLiteral("A.TXT"), QStringLiteral("B.TXT")};
    const fs::ListingWalk walk;
    ASSERT_TRUE(QDir().mkpath(folder));
    // A file made, a look-up, then a second file made and the first removed in the same second of
    // the folder's times; tried again where the second turned meanwhile.
    bool sameSecond = false;
    for (int attempt = 0; attempt < 20 && !sameSecond; ++attempt) {
        for (const QString &name : QDir(folder).entryList(QDir::Files))
            QFile::remove(folder + u'/' + name);
        write(folder, QStringLiteral("a.txt"));
        const qint64 first = fs::FileStamp::Of(folder).modified;
        expectFresh(folder, asked);
        write(folder, QStringLiteral("b.txt"));
        ASSERT_TRUE(QFile::remove(folder + QStringLiteral("/a.txt")));
        sameSecond = fs::FileStamp::Of(folder).modified == first;
        expectFresh(folder, asked);
    }
    ASSERT_TRUE(sameSecond) << "the folder's times changed second between every pair of changes";
    EXPECT_EQ(fs::NameInAnyCase(folder, QStringLiteral("A.TXT")), std::nullopt);
    EXPECT_EQ(fs::NameInAnyCase(folder, QStringLiteral("B.TXT")), QStringLiteral("b.txt"));
    EXPECT_EQ(fs::SettledNames(folder).value_or(QSet<QString>{QStringLiteral("b.txt")}), QSet<QString>{QStringLiteral("b.txt")});
    expectFresh(volume.root(), {QStringLiteral("drawing")});

    // Another volume at the same mount point, its root with the same inode, within the same walk:
    // a watch is told of the unmounting; without one, the user was asked for the other medium.
    ASSERT_TRUE(volume.unmount());
    ASSERT_TRUE(volume.mount(QStringLiteral("b.img"))) << qPrintable(volume.why());
    if (!watched())
        fs::ForgetKeptListings();
    expectFresh(volume.root(), {QStringLiteral("DRAWING"), QStringLiteral("LOST+FOUND")});
    EXPECT_EQ(fs::NameInAnyCase(volume.root(), QStringLiteral("drawing")), std::nullopt);
    EXPECT_EQ(fs::NameInAnyCase(volume.root(), QStringLiteral("LOST+FOUND")), QStringLiteral("lost+found"));
}

} // namespace
