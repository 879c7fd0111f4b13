// Paths as the user reads them, from their text alone: stored data writes levels with backslashes,
// the system shows its own separator. The lowest layer that names files, so that the database and
// XML layers name a file in a message as the rest of the program does.
#pragma once

#include <QString>

namespace dt::fs {

// The path with the separators this system writes; a backslash and a slash each separate levels.
// No look at the disk: for a long list, and for a path no disk holds yet.
QString NativeSeparators(const QString &path);

} // namespace dt::fs
