// Sending entries to the trash. The trash lives under the user's data folder; when that folder
// does not exist yet, Qt would fall back to a trash of its own choosing (even the current folder),
// so the home trash is made first.
#include "platform/shell/Trash.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace dt::shell {

bool MoveToTrash(const QString &nativePath, QString *pathInTrash)
{
    const QFileInfo fi(nativePath);
    if (nativePath.isEmpty() || (!fi.exists() && !fi.isSymLink()))
        return false;
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    const QString trash = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Trash");
    if (!QDir().mkpath(trash + QStringLiteral("/files")) || !QDir().mkpath(trash + QStringLiteral("/info")))
        return false;
#endif
    QString where;
    if (!QFile::moveToTrash(fi.absoluteFilePath(), &where))
        return false;
    if (pathInTrash)
        *pathInTrash = QFileInfo(where).absoluteFilePath();
    return true;
}

} // namespace dt::shell
