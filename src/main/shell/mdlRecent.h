// The two recent lists of the task menu, kept in section Recentc of the settings: the project
// folders the user opened last ("File1" to "File9", the newest first) and the folders that hold
// them ("Folder1" to "Folder9"). Only opening a project adds to them.
#pragma once

#include <QString>
#include <QStringList>

namespace dt {

inline constexpr int kRecentListSize = 9;

// The entries that still exist (as file or folder), in stored order, each path once (compared
// without regard to letter case).
QStringList LoadRecentFiles();
QStringList LoadRecentFolders();

// Puts the folder first in its list (an earlier entry of the same path moves up) and writes the
// list back from position 1; the list keeps at most nine entries.
void AddRecentFile(const QString &folder);
void AddRecentFolder(const QString &folder);

// The form in which two stored paths are compared: the native path of the folder without a
// trailing separator, the real path where it exists, in upper case (older installs compared the
// short upper-case forms, so letter case never told two projects apart).
QString ComparablePath(const QString &path);

} // namespace dt
