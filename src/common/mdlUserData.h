// Where this user's copy of a file the install folder ships lives. The install folder stays
// read-only while the program runs, so a file that changes at run time (the master databases, the
// file templates, logs and layouts kept beside them) is worked on in the user's data folder instead,
// made from the shipped file the first time anyone asks for it. Ask here; never build such a path by hand.
#pragma once

#include <QString>

namespace dt {

// The user's data folder (QStandardPaths::AppDataLocation), without a trailing separator; empty
// when the system gives none.
QString GetUserDataFolder();

// The shipped file: GetAppPath() + "\" + relativePath (relativePath in the stored form,
// "Data\KojiInfo.dat").
QString GetShippedFilePath(const QString &relativePath);

// This user's file for relativePath: the same relative path below GetUserDataFolder(). When it does
// not exist yet and the install folder ships the file, the shipped file is copied there first, made
// writable and given the shipped file's modification time, so that it still counts as the shipped
// one until something changes it. When no copy can be made there, the shipped path is returned
// (read-only use still works). A leading separator is allowed ("\Data\SoftInfo.dat"); a relative
// path that would leave the folder gives an empty text. The first time a run asks for a file of a
// folder, what a stopped save left in that folder is removed (platform/fs/SaveFile.h).
QString GetUserDataFile(const QString &relativePath);

// This user's file for a path a caller names: a file of the install folder gives GetUserDataFile of
// its place there (the copy made first as above); any other path is returned as it is.
QString GetUserDataFileFor(const QString &path);

} // namespace dt
