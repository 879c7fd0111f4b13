// A folder's entries with what each is, from one reading of the folder: for a walk that goes
// through thousands of files and needs only their names and kinds. On Linux the kinds come with the
// names from readdir, so a folder of 10,000 files costs one read of it and no look at each file.
#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace dt::fs {

struct FolderEntry
{
    // What the entry is after its links, as QFileInfo's isFile and isDir tell it: a pipe, a device
    // or a link that leads nowhere is neither.
    enum class Kind : unsigned char { File, Folder, Other };

    QString name;
    Kind kind = Kind::Other;
    bool link = false; // the entry itself is a symbolic link
};

// The entries of a native folder in name order (as QString compares them: code unit by code unit),
// without "." and "..", hidden and system ones included; none for a folder not there or not readable.
std::optional<std::vector<FolderEntry>> FolderEntries(const QString &nativeFolder);

// The native path of an entry of a folder.
QString EntryPath(const QString &nativeFolder, const QString &name);

} // namespace dt::fs
