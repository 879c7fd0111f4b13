// The recent lists over the application settings. Entries whose folder has gone are dropped when
// the list is read, so a removed project never comes back into the task menu.
#include "shell/mdlRecent.h"

#include "common/basFileIO.h"
#include "common/mdlRegConst.h"

#include <QDir>
#include <QFileInfo>

namespace dt {

namespace {

const QString kSection = QStringLiteral("Recentc");


QStringList loadList(const QString &prefix)
{
    QStringList entries;
    QStringList seen;
    for (int i = 1; i <= kRecentListSize; ++i) {
        const QString entry = ReadAppSetting(kSection, prefix + QString::number(i)).toString();
        if (entry.isEmpty() || !PathOrFileExists(NativePath(entry)))
            continue;
        const QString key = ComparablePath(entry);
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
    const QString key = ComparablePath(folder);
    entries.removeIf([&](const QString &entry) { return ComparablePath(entry) == key; });
    entries.prepend(folder);
    // Positions past the new count keep what they held: the next load drops them when their
    // folder has gone or when they repeat an earlier entry.
    for (int i = 0; i < entries.size() && i < kRecentListSize; ++i)
        WriteAppSetting(kSection, prefix + QString::number(i + 1), entries.at(i));
}

} // namespace

QString ComparablePath(const QString &path)
{
    const QString native = QDir::cleanPath(NativePath(GetShortPath(RemoveTrailingBackslash(path))));
    const QString real = QFileInfo(native).canonicalFilePath();
    return (real.isEmpty() ? native : real).toUpper();
}

QStringList LoadRecentFiles() { return loadList(QStringLiteral("File")); }
QStringList LoadRecentFolders() { return loadList(QStringLiteral("Folder")); }
void AddRecentFile(const QString &folder) { addToList(QStringLiteral("File"), folder); }
void AddRecentFolder(const QString &folder) { addToList(QStringLiteral("Folder"), folder); }

} // namespace dt
