// Paths, files and disks for the whole system: path texts, attribute tests, file times, temporary
// names, special folders, disk figures and size texts, and the shared file-system object. Paths
// stay in the form callers store (backslashes); NativePath is the one place where one meets the disk.
#pragma once

#include "platform/fs/PathText.h"

#include <QDateTime>
#include <QFileInfo>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

namespace dt {

// ---- Where a stored path meets the file system ------------------------------------------------

// The native form of a stored path: backslashes become '/', and every level that does not exist
// as written is looked up once more without regard to letter case (delivered media are written
// on Windows in upper case, and a disc read on Linux may show every name in lower case), in the
// listing kept of a folder that has not changed, so that the cost of a name does not grow with its
// folder. Levels found neither way are kept as written.
QString NativePath(const QString &path);
// The entry at a path as written or, when nothing is there, where NativePath finds it: one look
// at the disk in the usual case, for code that visits many files.
QFileInfo NativeFileInfo(const QString &path);
// A path as the user reads it in a dialog, a message or a list: NativePath with the system's own
// separators. Stored data keeps its form; only what is shown goes through here.
QString DisplayPath(const QString &path);
// A file or folder that was looked for (named by delivered data, a list or a record) as a message
// names it: as the disk spells it where the whole path is found, in any case, and wholly as written
// where it is not. DisplayPath's mix of the disk's folders and a name missing from them would name
// a place that exists nowhere.
QString DisplaySoughtPath(const QString &path);
// The native form of a path whose folder exists as stored and whose file name is taken as written:
// probing files a program makes itself (free names, companions, temporary copies) this way spares
// a case-blind search of a folder that may hold thousands of files.
QString DiskPath(const QString &path);

// True when a name taken from outside input (delivered XML, list files, records) stays inside the
// folder it is joined to: not empty, no "..", no level made only of dots and blanks, no absolute
// path, no drive, no NUL. With allowSubfolders false the name may hold no separator at all.
bool IsNameInsideFolder(const QString &name, bool allowSubfolders = false);
// The name a file from outside takes in a project folder: its own where IsNameInsideFolder takes
// it and a folder on Windows could hold it too (project folders travel between the systems), else
// the same with "_" for each character neither takes (separators, ":", "<>\"|?*", control
// characters) and, for a name made only of dots and blanks, for every one of them.
QString MakeNameInsideFolder(const QString &name);
// A file the user chose (a dialog's or a drop's native path): the path as written first, so that a
// name holding "\" on Linux is found, then as NativeFileInfo finds it.
QFileInfo SourceFileInfo(const QString &path);

// ---- Path texts (no disk access); both '\' and '/' separate levels ----------------------------

QString GetFileNamePart(const QString &path);
QString GetParentPath(const QString &path);
QString GetExtensionPart(const QString &fileName);
QString StripExtension(const QString &path);
QString GetBaseName(const QString &path);
QString AddTrailingBackslash(const QString &text);
QString RemoveTrailingBackslash(const QString &text);
QString StripQuotes(const QString &text);
bool IsRootPath(const QString &path);
QString GetRootPath(const QString &path);
QString MakeFileTypeName(const QString &extension);
// A path in the form stored data keeps it (database fields, list files): every separator a
// backslash, also in the folder of a path this system wrote with slashes; NativePath turns it back.
QString StoredPath(const QString &path);
// A path with the separators this system writes, from the text alone: for a long list shown to the
// user, where DisplayPath's look at each level on the disk would cost.
using fs::NativeSeparators;

// ---- System path services ---------------------------------------------------------------------

// There are no 8.3 names here: the path itself.
QString GetShortPath(const QString &path);
// A free path in the same folder: the path itself when neither it nor the path without its
// extension exists, else the first free "name-i.ext" for i = 1..10000 (the path when all are taken).
// `alsoTaken` refuses further candidates by their path.
QString GetUniqueFileName(const QString &path, const std::function<bool(const QString &)> &alsoTaken = {});
// ".\sub\file" or "..\other\file" from the folder to the file; empty when none can be built.
QString GetRelativePath(const QString &fromFolder, const QString &toFile);
// The temporary folder with its trailing separator; empty when it does not fit bufferLength.
QString GetTempFolder(int bufferLength = 1024);
// prefix (3 characters at most) + hexadecimal number + ".tmp". Unique number 0: a free number is
// found and the empty file is created; any other number is used as given and nothing is created.
QString CreateTempFileName(int bufferLength, const QString &prefix, unsigned uniqueNumber);
// As CreateTempFileName, in folder when its trimmed text names an existing folder.
QString CreateTempFileNameIn(const QString &folder, int bufferLength, const QString &prefix, unsigned uniqueNumber);

// Shell folder ids (CSIDL) the system asks for.
namespace csidl {
inline constexpr int Desktop = 0x00;
inline constexpr int Personal = 0x05;
inline constexpr int MyMusic = 0x0d;
inline constexpr int MyVideo = 0x0e;
inline constexpr int DesktopDirectory = 0x10;
inline constexpr int Fonts = 0x14;
inline constexpr int AppData = 0x1a;
inline constexpr int LocalAppData = 0x1c;
inline constexpr int InternetCache = 0x20;
inline constexpr int Windows = 0x24;
inline constexpr int System = 0x25;
inline constexpr int ProgramFiles = 0x26;
inline constexpr int MyPictures = 0x27;
inline constexpr int Profile = 0x28;
inline constexpr int ProgramFilesCommon = 0x2b;
} // namespace csidl

// The folder's path (never created); empty when this system has no such folder.
QString GetSpecialFolderPath(int folderId);

// ---- Attribute tests: false for an empty path and for one that cannot be read -----------------

bool PathExists(const QString &path);
bool PathOrFileExists(const QString &path);
bool FileExists(const QString &path);
bool IsExistingFolder(const QString &path);
// The owner may not write the entry.
bool IsReadOnlyFile(const QString &path);
// The name begins with a point.
bool IsHiddenFile(const QString &path);
// A device, socket or pipe: an entry that is neither file nor folder.
bool IsSystemFile(const QString &path);

// ---- Folders and files ------------------------------------------------------------------------

// Creates every missing level of an absolute path; true when every level is a folder afterwards.
bool CreateFolderPath(const QString &path);
bool IsFolderWritable(const QString &folder);

// File times in local time with whole seconds. There is no creation time here: "created" is the
// last-write time, and setting it changes nothing. An invalid date stands for the zero date.
bool GetFileTimes(const QString &path, QDateTime &created, QDateTime &lastAccessed, QDateTime &lastWritten);
bool SetFileTimes(const QString &path, const QDateTime &created, const QDateTime &lastAccessed,
                  const QDateTime &lastWritten);

QString GetFileTypeName(const QString &path);
// The type name of an existing file with the extension, without touching the disk: the system's
// own name for the formats it knows (OwnFileTypeName), else the desktop's name in the program's
// language, else MakeFileTypeName.
QString FileTypeNameOfExtension(const QString &extension);
// The type name the system gives without asking the desktop: its own name for the drawing formats
// and the other formats of its software list, MakeFileTypeName for any other extension.
QString OwnFileTypeName(const QString &extension);

// The key code, or 0 for a character a file name cannot hold.
int FilterFileNameKey(int keyCode, bool strict);

// ---- Disks and sizes --------------------------------------------------------------------------

qint64 GetDiskFreeBytes(const QString &path);
std::optional<qint64> GetDiskFreeBytesForUser(const QString &path);
std::optional<qint64> GetDiskTotalBytes(const QString &path);
int GetBytesPerSector(const QString &rootPath);
qint64 MeasureClusterSize(const QString &folder);
qint64 RoundUpToUnit(qint64 count, qint64 unit);

namespace drive {
inline constexpr int Unknown = 0;
inline constexpr int Removable = 1;
inline constexpr int Fixed = 2;
inline constexpr int Network = 3;
inline constexpr int CdRom = 4;
inline constexpr int RamDisk = 5;
} // namespace drive

bool IsDriveReady(const QString &path);
int GetDriveTypeCode(const QString &path);
QString GetDriveTypeName(const QString &path);

// A size text with a unit ("1.00 KB"); a value that is not an integer comes back as its text.
QString FormatByteSize(const QVariant &byteCount);
// A size text in whole KB ("3 KB").
QString FormatSizeKB(const QVariant &byteCount);

// ---- The shared file-system object ------------------------------------------------------------

struct FsoFile
{
    QString Name;
    QString Path;             // native form
    qint64 Size = 0;
    QString Type;             // GetFileTypeName
    QDateTime DateLastModified;
};

struct FsoFolder
{
    QString Name;
    QString Path;             // native form
    // Plain files and sub-folders (hidden ones included), ordered by name without regard to case.
    QList<FsoFile> Files() const;
    QList<FsoFolder> SubFolders() const;
};

struct FsoDrive
{
    QString Path;             // the mount point that holds the asked path
    int DriveType = drive::Unknown;
    bool IsReady = false;
    qint64 FreeSpace = 0;
    qint64 AvailableSpace = 0;
    qint64 TotalSize = 0;
};

class FileSystemObject
{
public:
    bool FileExists(const QString &path) const { return dt::FileExists(path); }
    bool FolderExists(const QString &path) const { return IsExistingFolder(path); }
    std::optional<FsoFile> GetFile(const QString &path) const;
    std::optional<FsoFolder> GetFolder(const QString &path) const;
    // The drive (mount) that holds the path; nothing for a path without a root or on no drive.
    std::optional<FsoDrive> GetDrive(const QString &path) const;
};

FileSystemObject &GetFileSystemObject();
void ReleaseFileSystemObject();

} // namespace dt
