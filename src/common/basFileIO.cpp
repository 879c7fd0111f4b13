// Paths, files and disks. Failures never raise: each gives the neutral result its caller tests
// (false, 0, empty, the input itself). Drive letters, 8.3 names and creation times do not exist
// on Linux; their nearest equivalents are chosen here once, so callers never ask.
#include "common/basFileIO.h"
#include "common/HiddenControls.h"

#include "platform/fs/DriveKind.h"
#include "platform/fs/FileOps.h"
#include "platform/fs/FolderListing.h"
#include "platform/shell/SpecialFolders.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QMimeDatabase>
#include <QStorageInfo>
#include <QTime>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>

namespace dt {

namespace {

bool isSep(QChar c) { return c == u'\\' || c == u'/'; }

// The delivery's file formats that the system names itself: the desktop knows some of them under
// unrelated meanings (".sfc" is a game cartridge there) and others not at all.
struct OwnFileType
{
    const char *extension;
    const char16_t *name;
};
constexpr OwnFileType kOwnFileTypes[] = {
    {"P21", u"SXF 図面ファイル (P21 形式)"},
    {"SFC", u"SXF 図面ファイル (SFC 形式)"},
    {"DWG", u"AutoCAD 図面ファイル"},
    {"JTD", u"一太郎文書"},
};

const char16_t *ownFileTypeName(const QString &upperExtension)
{
    for (const OwnFileType &t : kOwnFileTypes)
        if (upperExtension == QLatin1StringView(t.extension))
            return t.name;
    return nullptr;
}

int lastSep(const QString &s)
{
    for (int i = s.size() - 1; i >= 0; --i)
        if (isSep(s[i]))
            return i;
    return -1;
}

// Trims blanks only, as the stored texts were trimmed when written.
QString trimBlanks(const QString &s)
{
    int b = 0, e = s.size();
    while (b < e && s[b] == u' ')
        ++b;
    while (e > b && s[e - 1] == u' ')
        --e;
    return s.mid(b, e - b);
}

bool isAsciiLetter(QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

bool hasWildcard(const QString &s) { return s.contains(u'*') || s.contains(u'?'); }

bool isDriveForm(const QString &s) { return s.size() >= 2 && isAsciiLetter(s[0]) && s[1] == u':'; }

bool isUncForm(const QString &s) { return s.size() >= 2 && isSep(s[0]) && isSep(s[1]); }

// "\\server\share" of a network path: the text up to the separator after the share name.
QString stripUncToRoot(const QString &s)
{
    const int serverEnd = [&] {
        for (int i = 2; i < s.size(); ++i)
            if (isSep(s[i]))
                return i;
        return int(s.size());
    }();
    if (serverEnd >= s.size())
        return s;
    for (int i = serverEnd + 1; i < s.size(); ++i)
        if (isSep(s[i]))
            return s.left(i);
    return s;
}

// The info of an existing entry, or of none: wildcards never name an entry.
std::optional<QFileInfo> entryInfo(const QString &path)
{
    if (path.isEmpty() || hasWildcard(path))
        return std::nullopt;
    QFileInfo fi(NativePath(path));
    if (!fi.exists() && !fi.isSymLink())
        return std::nullopt;
    return fi;
}

// The storage that holds the path: that of its nearest existing level.
std::optional<QStorageInfo> storageOf(const QString &path)
{
    if (path.trimmed().isEmpty() || GetRootPath(path).isEmpty())
        return std::nullopt;
    QString p = QDir::cleanPath(NativePath(trimBlanks(path)));
    if (!QDir::isAbsolutePath(p))
        return std::nullopt; // a drive letter names no drive here
    while (!p.isEmpty() && !QFileInfo::exists(p)) {
        const QString parent = QFileInfo(p).path();
        if (parent == p)
            break;
        p = parent;
    }
    if (p.isEmpty() || !QFileInfo::exists(p))
        return std::nullopt;
    QStorageInfo info(p);
    if (!info.isValid())
        return std::nullopt;
    return info;
}

bool isZeroDate(const QDateTime &d)
{
    return !d.isValid() || d == QDateTime(QDate(1899, 12, 30), QTime(0, 0));
}

QDateTime wholeSeconds(const QDateTime &d)
{
    QDateTime r = d.toLocalTime();
    r.setTime(QTime(r.time().hour(), r.time().minute(), r.time().second()));
    return r;
}

// The integer behind a size value, when it is one of the integer kinds the callers pass.
std::optional<qint64> integerOf(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return v.toLongLong();
    default:
        return std::nullopt;
    }
}

QString groupThousands(qint64 n)
{
    QString digits = QString::number(n < 0 ? -n : n);
    for (int i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, u',');
    return n < 0 ? QStringLiteral("-") + digits : digits;
}

// "#,##0" of a fractional value: rounded half away from zero, as the size texts always were.
QString formatGrouped(double v) { return groupThousands(qint64(std::round(v))); }

// A free "<prefix><n>[ext]" in folder (a separator-ended native folder).
QString firstFreeName(const QString &folder, const QString &stem, const QString &ext)
{
    for (int n = 1; n < 1000000; ++n) {
        const QString candidate = folder + stem + QString::number(n) + ext;
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
    return {};
}

} // namespace

// ---- Where a stored path meets the file system ------------------------------------------------

QString NativePath(const QString &path)
{
    QString p = path;
    p.replace(u'\\', u'/');
#ifdef Q_OS_WIN
    return p; // the file system itself ignores letter case
#else
    if (p.isEmpty() || QFileInfo::exists(p))
        return p;
    const bool absolute = p.startsWith(u'/');
    const bool trailing = p.endsWith(u'/') && p.size() > 1;
    const QList<QStringView> levels = QStringView(p).split(u'/', Qt::SkipEmptyParts);
    auto join = [](const QString &folder, QStringView name) {
        QString joined = folder;
        if (!folder.isEmpty() && !folder.endsWith(u'/'))
            joined += u'/';
        return joined += name;
    };
    // The path with one separator between levels: its first k levels end at ends[k - 1].
    QString written = absolute ? QStringLiteral("/") : QString();
    QList<qsizetype> ends;
    for (const QStringView level : levels) {
        written = join(written, level);
        ends << written.size();
    }
    // A stored path mostly differs from the disk in its last levels only: the deepest level that
    // exists as written is looked for from the end, and only the levels below it are looked up.
    qsizetype known = written == p ? levels.size() - 1 : levels.size();
    while (known > 0 && !QFileInfo::exists(written.left(ends[known - 1])))
        --known;
    QString base = known > 0 ? written.left(ends[known - 1]) : written.left(absolute ? 1 : 0);
    for (qsizetype i = known; i < levels.size(); ++i) {
        const QStringView level = levels[i];
        const QString joined = join(base, level);
        QString found;
        // The first level below the known ones was just found missing as written.
        if (level == u"." || level == u".." || (i > known && QFileInfo::exists(joined))) {
            found = joined;
        } else if (const std::optional<QString> name = fs::NameInAnyCase(base.isEmpty() ? QStringLiteral(".") : base, level.toString())) {
            found = join(base, *name);
        }
        if (found.isEmpty()) {
            QString r = joined;
            for (qsizetype k = i + 1; k < levels.size(); ++k)
                (r += u'/') += levels[k];
            return trailing ? r + u'/' : r;
        }
        base = found;
    }
    return trailing ? base + u'/' : base;
#endif
}

QFileInfo NativeFileInfo(const QString &path)
{
    if (path.isEmpty())
        return QFileInfo();
    QFileInfo info(QString(path).replace(u'\\', u'/'));
    // Asking whether it is a file reads everything about it, whether it exists too, in one look;
    // asking first whether it exists would take a look of its own.
    if (!info.isFile() && !info.exists())
        info = QFileInfo(NativePath(path));
    return info;
}

QString DisplayPath(const QString &path)
{
    return path.isEmpty() ? QString() : QDir::toNativeSeparators(NativePath(path));
}

QString DisplaySoughtPath(const QString &path)
{
    if (path.isEmpty())
        return QString();
    const QFileInfo found = NativeFileInfo(path);
    return found.exists() ? QDir::toNativeSeparators(found.filePath()) : NativeSeparators(path);
}

QString DiskPath(const QString &path)
{
    const QString folder = GetParentPath(path);
    if (folder.isEmpty())
        return NativePath(path);
    return NativePath(folder) + QLatin1Char('/') + GetFileNamePart(path);
}

bool IsNameInsideFolder(const QString &name, bool allowSubfolders)
{
    // One walk over the characters, level by level, with nothing copied: lists check every row's
    // stored name this way.
    if (name.isEmpty() || isSep(name.front()))
        return false;
    // Windows drops trailing dots and blanks, so "..." and ".. " would climb like "..". An empty
    // level ("a\\b", a trailing separator) stays inside.
    bool levelEmpty = true, levelOnlyDotsAndBlanks = true;
    // A control character (a bidirectional one shows the name reversed, a line separator breaks the
    // line it is quoted in) is no part of a file's name.
    for (const QChar c : name) {
        if (c == u':' || IsControlInName(c))
            return false;
        if (isSep(c)) {
            if (!allowSubfolders || (!levelEmpty && levelOnlyDotsAndBlanks))
                return false;
            levelEmpty = levelOnlyDotsAndBlanks = true;
            continue;
        }
        levelEmpty = false;
        levelOnlyDotsAndBlanks = levelOnlyDotsAndBlanks && (c == u'.' || c == u' ');
    }
    return levelEmpty || !levelOnlyDotsAndBlanks;
}

QString MakeNameInsideFolder(const QString &name)
{
    static const QString refused = QStringLiteral("<>:\"/\\|?*");
    QString made;
    made.reserve(name.size());
    bool onlyDotsAndBlanks = true;
    for (const QChar c : name) {
        made += (IsControlInName(c) || refused.contains(c)) ? QLatin1Char('_') : c;
        onlyDotsAndBlanks = onlyDotsAndBlanks && (c == u'.' || c == u' ');
    }
    if (onlyDotsAndBlanks)
        made = QString(std::max<qsizetype>(1, name.size()), QLatin1Char('_'));
    return made;
}

QFileInfo SourceFileInfo(const QString &path)
{
    const QFileInfo asWritten(path);
    return asWritten.isFile() ? asWritten : NativeFileInfo(path);
}

// ---- Path texts -------------------------------------------------------------------------------

QString GetFileNamePart(const QString &path)
{
    const int i = lastSep(path);
    return i < 0 ? path : path.mid(i + 1);
}

QString GetParentPath(const QString &path)
{
    const int i = lastSep(path);
    return i < 0 ? path : path.left(i);
}

QString GetExtensionPart(const QString &fileName)
{
    const int i = fileName.lastIndexOf(u'.');
    return i < 0 ? fileName : fileName.mid(i + 1);
}

QString StripExtension(const QString &path)
{
    const int i = path.indexOf(u'.', lastSep(path) + 1);
    return i < 0 ? path : path.left(i);
}

QString GetBaseName(const QString &path)
{
    const QString name = GetFileNamePart(path);
    const int i = name.lastIndexOf(u'.');
    return i < 0 ? name : name.left(i);
}

QString AddTrailingBackslash(const QString &text)
{
    if (text.isEmpty() || isSep(text.back()))
        return text;
    return text + u'\\';
}

QString StoredPath(const QString &path) { return QString(path).replace(u'/', u'\\'); }

QString RemoveTrailingBackslash(const QString &text)
{
    int e = text.size();
    while (e > 0 && isSep(text[e - 1]))
        --e;
#ifndef Q_OS_WIN
    if (e == 0 && text.startsWith(u'/'))
        return QStringLiteral("/"); // the root of the file system stays a path
#endif
    return text.left(e);
}

QString StripQuotes(const QString &text)
{
    QString s = trimBlanks(text);
    while (s.size() > 1 && (s.front() == u'"' || s.front() == u'\'') && s.back() == s.front())
        s = trimBlanks(s.mid(1, s.size() - 2));
    return s;
}

bool IsRootPath(const QString &path)
{
    const QString s = trimBlanks(path);
    if (isDriveForm(s))
        return s.size() == 2 || (s.size() == 3 && isSep(s[2]));
    if (isUncForm(s)) {
        // "\\", "\\server" or "\\server\share": no further level.
        int seps = 0;
        for (int i = 2; i < s.size(); ++i)
            if (isSep(s[i]))
                ++seps;
        return seps == 0 || (seps == 1 && !isSep(s.back()) && !isSep(s[2]));
    }
    return s.size() == 1 && isSep(s[0]);
}

QString GetRootPath(const QString &path)
{
    const QString s = trimBlanks(path);
    if (s.isEmpty())
        return {};
    if (isUncForm(s)) {
        const QString stripped = stripUncToRoot(s);
        if (stripped.size() < s.size())
            return stripped;
        return IsRootPath(s) ? s : QString();
    }
#ifndef Q_OS_WIN
    if (isSep(s[0]))
        return s.left(1); // the one root of an absolute path here
#endif
    if (!isDriveForm(s))
        return {};
    if (s.size() == 2)
        return s;
    if (s.size() == 3)
        return isSep(s[2]) ? s : QString();
    return s.left(3);
}

QString MakeFileTypeName(const QString &extension) { return extension + QStringLiteral(" ファイル"); }

// ---- System path services ---------------------------------------------------------------------

QString GetShortPath(const QString &path) { return path; }

namespace {

bool PathOrBareNameExists(const QString &path)
{
    const QString folder = GetParentPath(path);
    if (folder.isEmpty())
        return fs::ExistsAsWritten(NativePath(path), true) || fs::ExistsAsWritten(NativePath(StripExtension(path)), true);
    // The folder is found on disk once for both names.
    const QString nativeFolder = NativePath(folder) + QLatin1Char('/');
    return fs::ExistsAsWritten(nativeFolder + GetFileNamePart(path), true) ||
           fs::ExistsAsWritten(nativeFolder + GetFileNamePart(StripExtension(path)), true);
}

} // namespace

QString GetUniqueFileName(const QString &path, const std::function<bool(const QString &)> &alsoTaken)
{
    auto taken = [&](const QString &candidate) {
        return PathOrBareNameExists(candidate) || (alsoTaken && alsoTaken(candidate));
    };
    if (!taken(path))
        return path;
    const QString folder = GetParentPath(path);
    const QString base = GetBaseName(path);
    const QString ext = GetExtensionPart(GetFileNamePart(path));
    for (int i = 1; i <= 10000; ++i) {
        QString candidate = folder + QLatin1Char('\\') + base + QLatin1Char('-') + QString::number(i);
        if (!ext.isEmpty())
            candidate += QLatin1Char('.') + ext;
        if (!taken(candidate))
            return candidate;
    }
    return path;
}

QString GetRelativePath(const QString &fromFolder, const QString &toFile)
{
    if (trimBlanks(fromFolder).isEmpty() || trimBlanks(toFile).isEmpty())
        return {};
    const QString from = QDir::cleanPath(NativePath(fromFolder));
    const QString to = QDir::cleanPath(NativePath(toFile));
    if (!QDir::isAbsolutePath(from) || !QDir::isAbsolutePath(to))
        return {};
    QString rel = QDir(from).relativeFilePath(to);
    if (QDir::isAbsolutePath(rel))
        return {}; // another drive
    rel.replace(u'/', u'\\');
    return rel.startsWith(QStringLiteral("..")) ? rel : QStringLiteral(".\\") + rel;
}

QString GetTempFolder(int bufferLength)
{
    const QString folder = QDir::tempPath();
    if (folder.isEmpty())
        return {};
    const QString result = folder.endsWith(u'/') ? folder : folder + u'/';
    return result.size() + 1 > bufferLength ? QString() : result;
}

QString CreateTempFileNameIn(const QString &folder, int bufferLength, const QString &prefix, unsigned uniqueNumber)
{
    QString dir = trimBlanks(folder);
    if (dir.isEmpty() || !IsExistingFolder(dir))
        dir = GetTempFolder(bufferLength);
    if (dir.isEmpty())
        return {};
    dir = NativePath(dir);
    if (!dir.endsWith(u'/'))
        dir += u'/';
    const QString stem = dir + prefix.left(3);
    auto nameFor = [&](unsigned n) { return stem + QString::number(n & 0xFFFF, 16).toUpper() + QStringLiteral(".tmp"); };

    QString result;
    if (uniqueNumber != 0) {
        result = nameFor(uniqueNumber);
    } else {
        // Start somewhere time-dependent, as the names of two runs should rarely meet.
        unsigned n = unsigned(QTime::currentTime().msecsSinceStartOfDay()) & 0xFFFF;
        for (int tries = 0; tries < 0x10000; ++tries, n = (n + 1) & 0xFFFF) {
            if (n == 0)
                continue;
            QFile f(nameFor(n));
            if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
                f.close();
                result = f.fileName();
                break;
            }
            if (!QFileInfo(dir).isWritable())
                break;
        }
    }
    return result.size() + 1 > bufferLength ? QString() : result;
}

QString CreateTempFileName(int bufferLength, const QString &prefix, unsigned uniqueNumber)
{
    return CreateTempFileNameIn(QString(), bufferLength, prefix, uniqueNumber);
}

QString GetSpecialFolderPath(int folderId) { return shell::SpecialFolderPath(folderId); }

// ---- Attribute tests --------------------------------------------------------------------------

bool PathExists(const QString &path) { return entryInfo(path).has_value(); }
bool PathOrFileExists(const QString &path) { return PathExists(path); }

bool FileExists(const QString &path)
{
    const auto fi = entryInfo(path);
    return fi && !fi->isDir();
}

bool IsExistingFolder(const QString &path)
{
    const auto fi = entryInfo(path);
    return fi && fi->isDir();
}

bool IsReadOnlyFile(const QString &path)
{
    const auto fi = entryInfo(path);
    return fi && !(fi->permissions() & QFileDevice::WriteOwner);
}

bool IsHiddenFile(const QString &path)
{
    const auto fi = entryInfo(path);
    return fi && fi->fileName().startsWith(u'.');
}

bool IsSystemFile(const QString &path)
{
    const auto fi = entryInfo(path);
    return fi && !fi->isDir() && !fi->isFile() && !fi->isSymLink();
}

// ---- Folders and files ------------------------------------------------------------------------

bool CreateFolderPath(const QString &path)
{
    if (path.isEmpty())
        return false;
    QString s = path;
    if (!isSep(s.back()))
        s += u'\\';
    int start; // index of the first separator after the root
#ifdef Q_OS_WIN
    if (isDriveForm(s) && s.size() >= 3 && isSep(s[2])) {
        start = 2;
    } else if (isUncForm(s)) {
        start = stripUncToRoot(s).size();
    } else {
        return false;
    }
#else
    // No drives or shares here: an absolute path from the one root.
    if (!isSep(s[0]) || isUncForm(s))
        return false;
    start = 0;
#endif
    for (int i = start + 1; i < s.size(); ++i) {
        if (!isSep(s[i]))
            continue;
        const QString level = s.left(i);
        if (isSep(level.back()))
            continue; // doubled separator
        const QFileInfo fi(NativePath(level));
        if (fi.isDir())
            continue;
        if (fi.exists())
            return false; // a file in the way
        // A folder made meanwhile by another (a copy running beside this one) is as good as our own.
        if (!QDir().mkdir(NativePath(level)) && !QFileInfo(NativePath(level)).isDir())
            return false; // no right to make the folder
    }
    return true;
}

bool IsFolderWritable(const QString &folder)
{
    const QString f = trimBlanks(folder);
    if (!IsExistingFolder(f))
        return false;
    QString dir = NativePath(f);
    if (!dir.endsWith(u'/'))
        dir += u'/';
    const QString probe = firstFreeName(dir, QStringLiteral("f"), QString());
    if (probe.isEmpty())
        return false;
    QFile file(probe);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    file.close();
    return file.remove();
}

bool GetFileTimes(const QString &path, QDateTime &created, QDateTime &lastAccessed, QDateTime &lastWritten)
{
    if (path.isEmpty())
        return false;
    QFile file(NativePath(path));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QDateTime written = file.fileTime(QFileDevice::FileModificationTime);
    const QDateTime accessed = file.fileTime(QFileDevice::FileAccessTime);
    file.close();
    lastWritten = wholeSeconds(written);
    created = lastWritten;
    lastAccessed = accessed.isValid() ? wholeSeconds(accessed) : lastWritten;
    return true;
}

bool SetFileTimes(const QString &path, const QDateTime &created, const QDateTime &lastAccessed,
                  const QDateTime &lastWritten)
{
    Q_UNUSED(created); // no creation time to set here
    if (path.isEmpty())
        return false;
    QFile file(NativePath(path));
    if (!file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
        return false;
    auto at = [](const QDateTime &d) {
        QDateTime local = d;
        local.setTime(QTime(d.time().hour(), d.time().minute(), d.time().second()));
        return local;
    };
    bool ok = true;
    if (!isZeroDate(lastAccessed))
        ok = file.setFileTime(at(lastAccessed), QFileDevice::FileAccessTime) && ok;
    if (!isZeroDate(lastWritten))
        ok = file.setFileTime(at(lastWritten), QFileDevice::FileModificationTime) && ok;
    file.close();
    return ok;
}

QString GetFileTypeName(const QString &path)
{
    const QString ext = GetExtensionPart(path);
    return FileExists(path) ? FileTypeNameOfExtension(ext) : MakeFileTypeName(ext);
}

QString FileTypeNameOfExtension(const QString &extension)
{
    const QString key = extension.toUpper();
    if (const char16_t *own = ownFileTypeName(key))
        return QString::fromUtf16(own);
    // The desktop's name belongs to the extension, as its associations do; it is looked up once per
    // extension and language because lists ask it for every row.
    static QHash<QString, QString> byExtension;
    const QString cacheKey = QLocale().name() + u'|' + key;
    auto it = byExtension.constFind(cacheKey);
    if (it == byExtension.constEnd()) {
        static const QMimeDatabase mimes;
        const QMimeType mime = key.isEmpty() ? QMimeType()
                                             : mimes.mimeTypeForFile(QStringLiteral("file.") + extension, QMimeDatabase::MatchExtension);
        const QString name = mime.isValid() && !mime.isDefault() ? mime.comment().trimmed() : QString();
        it = byExtension.insert(cacheKey, name);
    }
    return it->isEmpty() ? MakeFileTypeName(extension) : *it;
}

QString OwnFileTypeName(const QString &extension)
{
    const char16_t *own = ownFileTypeName(extension.toUpper());
    return own ? QString::fromUtf16(own) : MakeFileTypeName(extension);
}

int FilterFileNameKey(int keyCode, bool strict)
{
    static constexpr char16_t always[] = u"\\/:*?\"<>|";
    static constexpr char16_t strictOnly[] = u"+,;=[]";
    for (char16_t c : always)
        if (c && keyCode == c)
            return 0;
    if (strict)
        for (char16_t c : strictOnly)
            if (c && keyCode == c)
                return 0;
    return keyCode;
}

// ---- Disks and sizes --------------------------------------------------------------------------

qint64 GetDiskFreeBytes(const QString &path)
{
    const auto s = storageOf(path);
    return s && s->isReady() ? std::max<qint64>(0, s->bytesFree()) : 0;
}

std::optional<qint64> GetDiskFreeBytesForUser(const QString &path)
{
    const auto s = storageOf(path);
    if (!s || !s->isReady())
        return std::nullopt;
    return s->bytesAvailable();
}

std::optional<qint64> GetDiskTotalBytes(const QString &path)
{
    const auto s = storageOf(path);
    if (!s || !s->isReady())
        return std::nullopt;
    return s->bytesTotal();
}

int GetBytesPerSector(const QString &rootPath)
{
    constexpr int fallback = 512;
    const auto s = storageOf(rootPath);
    if (!s)
        return fallback;
    return fs::LogicalSectorSize(s->rootPath()).value_or(fallback);
}

qint64 MeasureClusterSize(const QString &folder)
{
    if (!IsExistingFolder(folder))
        return 0;
    QString dir = NativePath(trimBlanks(folder));
    if (!dir.endsWith(u'/'))
        dir += u'/';
    const QString probe = firstFreeName(dir, QStringLiteral("tmp"), QStringLiteral(".tmp"));
    if (probe.isEmpty())
        return 0;
    const qint64 before = GetDiskFreeBytes(folder);
    QFile file(probe);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return 0;
    const char zero[2] = {0, 0};
    const bool written = file.write(zero, 2) == 2 && file.flush();
    file.close();
    const qint64 after = GetDiskFreeBytes(folder);
    file.remove();
    const qint64 decrease = before - after;
    return written && decrease >= 1 && decrease <= 524288 ? decrease : 0;
}

qint64 RoundUpToUnit(qint64 count, qint64 unit)
{
    if (count <= 0)
        return unit;
    if (unit <= 0)
        return count;
    return ((count - 1) / unit + 1) * unit;
}

bool IsDriveReady(const QString &path)
{
    const auto s = storageOf(path);
    return s && s->isReady();
}

int GetDriveTypeCode(const QString &path)
{
    // A floppy has no reading here, nor a RAM disk: memory file systems count as fixed.
    const auto s = storageOf(path);
    if (!s)
        return drive::Unknown;
    switch (fs::DriveKindOf(s->rootPath()).value_or(fs::DriveKind::Fixed)) {
    case fs::DriveKind::Removable: return drive::Removable;
    case fs::DriveKind::Network: return drive::Network;
    case fs::DriveKind::Optical: return drive::CdRom;
    case fs::DriveKind::Fixed: break;
    }
    return drive::Fixed;
}

QString GetDriveTypeName(const QString &path)
{
    if (!storageOf(path))
        return {};
    switch (GetDriveTypeCode(path)) {
    case drive::Removable: {
        const QString head = path.left(2).toUpper();
        return head == u"A:" || head == u"B:" ? QStringLiteral("フロッピー ディスク") : QStringLiteral("リムーバブル ディスク");
    }
    case drive::Fixed: return QStringLiteral("ハード ディスク");
    case drive::Network: return QStringLiteral("ネットワーク ドライブ");
    case drive::CdRom: return QStringLiteral("CD-ROM");
    case drive::RamDisk: return QStringLiteral("RAM ディスク");
    default: return QStringLiteral("(不明)");
    }
}

QString FormatByteSize(const QVariant &byteCount)
{
    const auto value = integerOf(byteCount);
    if (!value)
        return byteCount.toString();
    static const char16_t *const units[] = {u" バイト", u" KB", u" MB", u" GB", u" TB", u" PB", u" EB", u" ZB", u" YB"};
    double v = double(*value);
    int n = 0;
    if (v >= 1024) {
        while (std::nearbyint(v) >= 1000) {
            v /= 1024;
            ++n;
        }
    }
    QString number;
    if (v == 0)
        number = QStringLiteral("0");
    else if (n > 0 && std::nearbyint(v) < 100)
        number = QString::number(v, 'f', 2);
    else
        number = formatGrouped(v);
    return n < int(std::size(units)) ? number + QString::fromUtf16(units[n]) : number;
}

QString FormatSizeKB(const QVariant &byteCount)
{
    const auto value = integerOf(byteCount);
    if (!value)
        return byteCount.toString();
    if (*value <= 0)
        return QStringLiteral("0 KB");
    // nearbyint rounds halves to the even neighbour under the default rounding mode.
    qint64 k = qint64(std::nearbyint(double(*value) / 1024.0 - 1.0)) + 1;
    if (k < 1)
        k = 1;
    return groupThousands(k) + QStringLiteral(" KB");
}

// ---- The shared file-system object ------------------------------------------------------------

namespace {
std::unique_ptr<FileSystemObject> g_fso;

FsoFile fileOf(const QFileInfo &fi)
{
    return FsoFile{fi.fileName(), fi.filePath(), fi.size(), GetFileTypeName(fi.filePath()), fi.lastModified()};
}

QFileInfoList entriesOf(const QString &folder, QDir::Filters kind)
{
    return QDir(folder).entryInfoList(kind | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                      QDir::Name | QDir::IgnoreCase);
}
} // namespace

QList<FsoFile> FsoFolder::Files() const
{
    QList<FsoFile> files;
    for (const QFileInfo &fi : entriesOf(Path, QDir::Files))
        files.append(fileOf(fi));
    return files;
}

QList<FsoFolder> FsoFolder::SubFolders() const
{
    QList<FsoFolder> folders;
    for (const QFileInfo &fi : entriesOf(Path, QDir::Dirs))
        folders.append(FsoFolder{fi.fileName(), fi.filePath()});
    return folders;
}

std::optional<FsoFile> FileSystemObject::GetFile(const QString &path) const
{
    if (!dt::FileExists(path))
        return std::nullopt;
    return fileOf(QFileInfo(NativePath(path)));
}

std::optional<FsoFolder> FileSystemObject::GetFolder(const QString &path) const
{
    if (!IsExistingFolder(path))
        return std::nullopt;
    const QFileInfo fi(QDir::cleanPath(NativePath(path)));
    return FsoFolder{fi.fileName(), fi.filePath()};
}

std::optional<FsoDrive> FileSystemObject::GetDrive(const QString &path) const
{
    const auto s = storageOf(path);
    if (!s)
        return std::nullopt;
    FsoDrive d;
    d.Path = s->rootPath();
    d.DriveType = GetDriveTypeCode(path);
    d.IsReady = s->isReady();
    if (d.IsReady) {
        d.FreeSpace = s->bytesFree();
        d.AvailableSpace = s->bytesAvailable();
        d.TotalSize = s->bytesTotal();
    }
    return d;
}

FileSystemObject &GetFileSystemObject()
{
    if (!g_fso)
        g_fso = std::make_unique<FileSystemObject>();
    return *g_fso;
}

void ReleaseFileSystemObject() { g_fso.reset(); }

} // namespace dt
