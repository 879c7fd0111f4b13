// The names in a folder from one listing, kept while the folder stays as it was: for code that looks
// for many names in one folder, nearly all in vain (a drawing file's companions are looked for under
// fourteen names each, and drawings mostly come one after another from one folder).
#pragma once

#include <QSet>
#include <QString>
#include <optional>

namespace dt::fs {

// The names in a native folder that has not changed for a while, from the one listing kept (read
// again once the folder has changed); none for a folder still changing or not there, whose names
// are then best looked at one by one.
std::optional<QSet<QString>> SettledNames(const QString &nativeFolder);

} // namespace dt::fs
