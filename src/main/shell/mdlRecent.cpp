// The recent lists over the application settings. Entries whose folder has gone are dropped when
// the list is read, so a removed project never comes back into the task menu.
#include "shell/mdlRecent.h"

#include "common/basFileIO.h"
#include "common/mdlRegConst.h"

namespace dt {

namespace {

const QString kSection = QStringLiteral("Recentc");

// Paths name the same entry when they agree without regard to letter case (the short-path form
// of older installs is the path itself here).
QString comparable(const QString &path)
{
    return GetShortPath(RemoveTrailingBackslash(path)).toUpper();
}

QStringList loadList(const QString &prefix)
{
    QStringList entries;
    QStringList seen;
    for (int i = 1; i <= kRecentListSize; ++i) {
        const QString entry = ReadAppSetting(kSection, prefix + QString::number(i)).toString();
        if (entry.isEmpty() || !PathOrFileExists(NativePath(entry)))
            continue;
        const QString key = comparable(entry);
        if (seen.contains(key))
            continue;
        seen.append(key);
        entries.append(entry);
    }
    return entries;
}

void addToList(const QString &prefix, const QString &folder)
{
    QStringList entries = loadList(prefix);
    const QString key = comparable(folder);
    entries.removeIf([&](const QString &entry) { return comparable(entry) == key; });
    entries.prepend(folder);
    // Positions past the new count keep what they held: the next load drops them when their
    // folder has gone or when they repeat an earlier entry.
    for (int i = 0; i < entries.size() && i < kRecentListSize; ++i)
        WriteAppSetting(kSection, prefix + QString::number(i + 1), entries.at(i));
}

} // namespace

QStringList LoadRecentFiles() { return loadList(QStringLiteral("File")); }
QStringList LoadRecentFolders() { return loadList(QStringLiteral("Folder")); }
void AddRecentFile(const QString &folder) { addToList(QStringLiteral("File"), folder); }
void AddRecentFolder(const QString &folder) { addToList(QStringLiteral("Folder"), folder); }

} // namespace dt
