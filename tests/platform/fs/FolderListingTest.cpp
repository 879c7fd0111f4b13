// Kept folder listings: a name looked up in any case answers as a folder listing sorted by name
// does, a folder that has not changed is listed once for any number of look-ups, and a change to it
// is seen at once.
#include "FsPaths.h"

#include "platform/fs/FolderListing.h"
#include "support/TestEnv.h"
#include "support/Waits.h"

#include <QDir>
#include <QFile>
#include <chrono>
#include <filesystem>

using namespace dt;

namespace DT_FILE_LOCAL {

class FolderListings : public test::OnBothPaths
{
};
DT_ON_BOTH_FS_PATHS(FolderListings);

// How a folder listing sorted by name answers a look-up in any case: its first name that compares
// equal without regard to case.
std::optional<QString> firstSortedInAnyCase(const QString &folder, const QString &name)
{
    for (const QString &entry : QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name))
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    return std::nullopt;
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

TEST_P(FolderListings, ANameInAnyCaseIsTheFirstThatASortedListingGivesWhetherTheFolderIsKeptOrStillChanging)
{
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
    EXPECT_FALSE(fs::SettledNames(changing).has_value());
    EXPECT_EQ(fs::NameInAnyCase(kept + QStringLiteral("/none"), QStringLiteral("a.txt")), std::nullopt);
}

TEST_P(FolderListings, ASettledFolderIsListedOnceForAnyNumberOfLookUpsInAFewFolders)
{
    const QStringList folders{test::NewScratchFolder(QStringLiteral("a")), test::NewScratchFolder(QStringLiteral("b")),
                              test::NewScratchFolder(QStringLiteral("c"))};
    constexpr int kFiles = 40;
    for (const QString &folder : folders)
        for (int i = 0; i < kFiles; ++i)
            write(folder, QStringLiteral("d%1.p21").arg(i, 4, 10, QLatin1Char('0')));
    ASSERT_TRUE(test::WaitUntilSettled(folders));

    // A walk that goes from folder to folder for each file, asking for names as its lists spell them
    // and for companions that mostly are not there.
    const quint64 before = fs::detail::FolderListingsRead();
    for (int i = 0; i < kFiles; ++i) {
        for (const QString &folder : folders) {
            const QString name = QStringLiteral("D%1.P21").arg(i, 4, 10, QLatin1Char('0'));
            EXPECT_EQ(fs::NameInAnyCase(folder, name), name.toLower());
            EXPECT_EQ(fs::NameInAnyCase(folder, QStringLiteral("D%1.TIF").arg(i)), std::nullopt);
            ASSERT_TRUE(fs::SettledNames(folder).has_value());
        }
    }
    EXPECT_EQ(fs::detail::FolderListingsRead() - before, quint64(folders.size()));

    // A folder that does not settle is listed for every look-up.
    keepChanging(folders[0]);
    const quint64 changing = fs::detail::FolderListingsRead();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(fs::NameInAnyCase(folders[0], QStringLiteral("D0001.P21")), QStringLiteral("d0001.p21"));
    EXPECT_EQ(fs::detail::FolderListingsRead() - changing, 3u);
}

TEST_P(FolderListings, ANameAddedRemovedOrRenamedAfterAFolderWasListedIsSeenAtOnce)
{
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

    // Settled again, the folder is listed once more and the new listing answers the same.
    ASSERT_TRUE(test::WaitUntilSettled({folder}));
    const quint64 before = fs::detail::FolderListingsRead();
    EXPECT_EQ(fs::NameInAnyCase(folder, QStringLiteral("NEW.TXT")), QStringLiteral("new.txt"));
    EXPECT_EQ(fs::NameInAnyCase(folder, QStringLiteral("A.TXT")), std::nullopt);
    EXPECT_EQ(fs::NameInAnyCase(folder, QStringLiteral("B.TXT")), std::nullopt);
    EXPECT_EQ(fs::NameInAnyCase(folder, QStringLiteral("B2.TXT")), QStringLiteral("B2.txt"));
    EXPECT_EQ(fs::SettledNames(folder), (QSet<QString>{QStringLiteral("new.txt"), QStringLiteral("B2.txt"), QStringLiteral("c.txt")}));
    EXPECT_EQ(fs::detail::FolderListingsRead() - before, 1u);
}

} // namespace
