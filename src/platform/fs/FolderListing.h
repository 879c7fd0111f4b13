// The names in a folder from one listing, kept while the folder stays as it was: for code that looks
// for many names in a few folders, nearly all in vain or in another letter case (a drawing file's
// companions are looked for under fourteen names each; delivered media read on Linux may show every
// name in lower case while their lists name them in upper case).
#pragma once

#include <QSet>
#include <QString>
#include <optional>

namespace dt::fs {

// The names in a native folder that has not changed for a while, from its kept listing (read again
// once the folder has changed); none for a folder still changing or not there, whose names are then
// best looked at one by one.
std::optional<QSet<QString>> SettledNames(const QString &nativeFolder);

// The names in a native folder as they are now, from a listing of its own; none for a folder not
// there or not readable. For a walk that fills a folder itself and keeps count of the names it adds.
std::optional<QSet<QString>> FolderNames(const QString &nativeFolder);

// The name under which a native folder holds `name` without regard to letter case (as
// QString::compare without case sensitivity tells it); of several, the first in code-unit order.
// None when the folder holds no such name or cannot be read. A folder that has not changed for a
// while answers from its kept listing, one still changing from a listing of its own.
std::optional<QString> NameInAnyCase(const QString &nativeFolder, const QString &name);

} // namespace dt::fs
