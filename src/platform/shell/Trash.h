// The recycle bin of this desktop: the user's trash folder, from which a file sent there can be
// restored. Deletions that "allow undo" go through here.
#pragma once

#include <QString>

namespace dt::shell {

// Moves a file or folder (native path) into the trash; true when it went there. pathInTrash
// receives where it now lies.
bool MoveToTrash(const QString &nativePath, QString *pathInTrash = nullptr);

} // namespace dt::shell
