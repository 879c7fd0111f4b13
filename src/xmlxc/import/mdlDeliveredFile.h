// Where a delivered file is on a medium and where it lands in the new project: a name from the
// delivery stays inside the medium (also through symbolic links) and inside the project folder, is
// found exactly or without regard to letter case, and is copied under a temporary name that is
// renamed into place, never over a file the project already holds.
#pragma once

#include "platform/fs/FileOps.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <mutex>

namespace dt {

// The real paths (every symbolic link resolved) of the folders a copy looks in, each asked of the
// system once: thousands of delivered files lie in a few folders. Kept for one pass over a medium
// that stays in place; a new one is taken after the user may have changed the medium. The copies
// of one pass may ask it from several threads.
class MediumFolders
{
public:
    // Empty when there is no such folder.
    QString RealPath(const QString &folder);

private:
    std::mutex mutex_;
    QHash<QString, QString> real_;
};

// The native path of the file below the medium (SrcFileName: "\MEET\ORG\A.PDF"), looked up as
// written and then without regard to case. Empty when there is no such file; with *refused set when
// the name leaves the medium or the file found lies outside it. Folders, when given, answers the
// real paths of the medium and of the file's folder.
QString FindDeliveredFile(const QString &mediumFolder, const QString &srcFileName, bool *refused = nullptr,
                          MediumFolders *folders = nullptr);

// Whether the destination path lies inside the project folder.
bool IsInsideProject(const QString &projectFolder, const QString &destination);

// The names the copies of one list land under, given in list order as copies made one by one
// would find them: the destination itself when neither the disk nor an earlier file of the list
// holds it, else the first free "name-1.ext", "name-2.ext", ... beside it. Given out before the
// copies begin, so that copies running at once never reach for one name.
class DestinationNames
{
public:
    QString Claim(const QString &destination);

private:
    QSet<QString> claimed_;
};

// Copies the source to the destination (which must be free) as one copy of the batch: through a
// temporary file in the destination's folder renamed into place, on the disk once the batch is
// flushed. The batch keeps existing files and makes its copies writable by their owner (a file from
// a write-protected medium is the user's to change in the project); the folders are made. False,
// with nothing left behind, when the copy is not whole or the name was taken meanwhile.
bool CopyIntoPlace(const QString &source, const QString &destination, fs::CopyBatch &batch);

} // namespace dt
