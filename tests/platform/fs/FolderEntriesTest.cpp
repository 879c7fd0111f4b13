// A folder's entries with their kinds: in name order, each told as QFileInfo tells it after its
// links, with the links themselves marked, and nothing for a folder that cannot be read.
#include "FsPaths.h"

#include "platform/fs/FolderEntries.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <sys/stat.h>

using namespace dt;

namespace DT_FILE_LOCAL {

// Checks the folder reader against Qt's own view of the same temporary folder, once with the
// System parameter and once with Portable, so both are held to the same expectations. One test
// fills a folder with files, a subfolder, links and a pipe; the other tells a failed read from an
// empty folder.
class FolderEntries : public test::OnBothPaths
{
};

INSTANTIATE_TEST_SUITE_P(Fs, FolderEntries, ::testing::Values(test::FsPath::System, test::FsPath::Portable), test::FsPathName);

TEST_P(FolderEntries, EachEntryIsToldInNameOrderAsQFileInfoTellsIt)
{
    QTemporaryDir dir;
    const QString root = dir.path();
    for (const char *name : {"b.JPG", "B.TXT", "写真.JPG", ".hidden", "a"})
        test::WriteFile(root + u'/' + QString::fromUtf8(name), "x");
    QDir(root).mkdir(QStringLiteral("フォルダ"));
    QFile::link(root + QStringLiteral("/a"), root + QStringLiteral("/link to file"));
    QFile::link(root + QStringLiteral("/フォルダ"), root + QStringLiteral("/link to folder"));
    // The target is never made, so isDir() and isFile() are both false: the expected kind is
    // Other, with link still true.
    QFile::link(root + QStringLiteral("/gone"), root + QStringLiteral("/broken link"));
    // A pipe is also Other, but with link false.
    ASSERT_EQ(::mkfifo(QFile::encodeName(root + QStringLiteral("/pipe")).constData(), 0600), 0);

    const auto entries = fs::FolderEntries(root);
    ASSERT_TRUE(entries);
    QStringList names, expected;
    for (const fs::FolderEntry &entry : *entries) {
        // isDir() and isFile() follow a link to its target, while isSymLink() tells of the entry
        // itself.
        const QFileInfo info(fs::EntryPath(root, entry.name));
        const auto kind = info.isDir() ? fs::FolderEntry::Kind::Folder
                          : info.isFile() ? fs::FolderEntry::Kind::File
                                          : fs::FolderEntry::Kind::Other;
        EXPECT_EQ(int(entry.kind), int(kind)) << entry.name.toStdString();
        EXPECT_EQ(entry.link, info.isSymLink()) << entry.name.toStdString();
        names << entry.name;
    }
    // Without QDir::System the pipe and the broken link would be missing here.
    expected = QDir(root).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    EXPECT_EQ(names, expected);
    // Five files, one folder, three links and one pipe; the fixed count catches an entry missing
    // from both lists.
    EXPECT_EQ(names.size(), 10);
}

TEST_P(FolderEntries, AFolderNotThereOrNotAFolderHasNoEntries)
{
    QTemporaryDir dir;
    test::WriteFile(dir.path() + QStringLiteral("/file"), "x");
    EXPECT_FALSE(fs::FolderEntries(dir.path() + QStringLiteral("/none")));
    EXPECT_FALSE(fs::FolderEntries(dir.path() + QStringLiteral("/file")));
    QDir(dir.path()).mkdir(QStringLiteral("empty"));
    // An empty folder was read, so the result holds a value: a list with no entries.
    const auto empty = fs::FolderEntries(dir.path() + QStringLiteral("/empty"));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());
}

} // namespace DT_FILE_LOCAL
