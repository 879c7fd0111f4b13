// A folder's entries and their kinds: with readdir and its d_type on Linux, looking at an entry
// itself only where the folder's file system does not say what it is or the entry is a link; with
// QDirIterator elsewhere.
#include "platform/fs/FolderEntries.h"

#include "platform/fs/FsInternal.h"

#include <QDirIterator>
#include <QFileInfo>
#include <algorithm>

#ifdef DT_FS_SYSTEM_PATH
#include <QFile>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace dt::fs {

namespace {

FolderEntry::Kind kindOf(const QFileInfo &entry)
{
    return entry.isDir() ? FolderEntry::Kind::Folder : entry.isFile() ? FolderEntry::Kind::File : FolderEntry::Kind::Other;
}

std::optional<std::vector<FolderEntry>> portableEntries(const QString &nativeFolder)
{
    const QFileInfo folder(nativeFolder);
    if (!folder.isDir() || !folder.isReadable())
        return std::nullopt; // an iterator would show it empty
    std::vector<FolderEntry> entries;
    QDirIterator it(nativeFolder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        const QFileInfo entry = it.nextFileInfo();
        entries.push_back({entry.fileName(), kindOf(entry), entry.isSymLink()});
    }
    return entries;
}

#ifdef DT_FS_SYSTEM_PATH
FolderEntry::Kind kindOf(mode_t mode)
{
    return S_ISDIR(mode) ? FolderEntry::Kind::Folder : S_ISREG(mode) ? FolderEntry::Kind::File : FolderEntry::Kind::Other;
}

std::optional<std::vector<FolderEntry>> systemEntries(const QString &nativeFolder)
{
    DIR *dir = ::opendir(QFile::encodeName(nativeFolder).constData());
    if (!dir)
        return std::nullopt;
    const int fd = ::dirfd(dir);
    std::vector<FolderEntry> entries;
    while (const dirent *entry = ::readdir(dir)) {
        const char *name = entry->d_name;
        if (detail::IsDotEntry(name))
            continue;
        FolderEntry listed{QFile::decodeName(name)};
        struct stat st;
        switch (entry->d_type) {
        case DT_DIR:
            listed.kind = FolderEntry::Kind::Folder;
            break;
        case DT_REG:
            listed.kind = FolderEntry::Kind::File;
            break;
        case DT_LNK:
        case DT_UNKNOWN:
            // The file system did not say, or the entry leads elsewhere: look at it, then where it leads.
            listed.link = entry->d_type == DT_LNK ||
                          (::fstatat(fd, name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode));
            if (::fstatat(fd, name, &st, 0) == 0)
                listed.kind = kindOf(st.st_mode);
            break;
        default:
            break; // a pipe, a socket or a device
        }
        entries.push_back(std::move(listed));
    }
    ::closedir(dir);
    return entries;
}
#endif

} // namespace

std::optional<std::vector<FolderEntry>> FolderEntries(const QString &nativeFolder)
{
#ifdef DT_FS_SYSTEM_PATH
    auto entries = detail::UseSystemPath() ? systemEntries(nativeFolder) : portableEntries(nativeFolder);
#else
    auto entries = portableEntries(nativeFolder);
#endif
    if (entries)
        std::sort(entries->begin(), entries->end(), [](const FolderEntry &a, const FolderEntry &b) { return a.name < b.name; });
    return entries;
}

QString EntryPath(const QString &nativeFolder, const QString &name)
{
    return nativeFolder.endsWith(u'/') ? nativeFolder + name : nativeFolder + u'/' + name;
}

} // namespace dt::fs
