// The versions table is data. Registry values are read through the registry stand-in, so on this
// platform the photo application is found where its folder has been set in the per-user key of its
// version (or its App Paths entry); the Windows install paths of the table never exist here. The file
// version is read from the program's fixed version information, found by its signature, as the
// version resource of a Windows program holds it.
#include "photoapp/launcher/mdlPhotoApps.h"

#include "common/basFileIO.h"
#include "common/basRegCtrl2.h"
#include "platform/registry/Registry.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QtEndian>

namespace dt::photoapp {

namespace {

// Locates the installed versions, reads a program's version and prepares what the launcher passes
// or shows. The table drives the search, the display names and the not-found message, so a new
// version is mostly a new row. Its order matters: FindPhotoApplications lists results in row order
// after the suite's path, and the message takes its example key from the first row. The functions
// keep no state between calls; registry and files are read afresh each time.
constexpr PhotoAppVersion kVersions[] = {
    {"lk90.exe", "SOFTWARE\\Pelvorn Corporation\\Lumenark\\9.0\\Common",
     "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\lk90.exe", "C:\\Program Files\\Tiverlo\\Lumenark9\\lk90.exe",
     "Lumenark 9.0"},
    {"lk80.exe", "SOFTWARE\\Pelvorn Corporation\\Lumenark\\8.0\\Common",
     "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\lk80.exe", "C:\\Program Files\\Tiverlo\\Lumenark8\\lk80.exe",
     "Lumenark 8.0"},
    {"lk70.exe", "SOFTWARE\\Pelvorn Corporation\\Lumenark\\7.0\\Common",
     "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\lk70.exe", "C:\\Program Files\\Tiverlo\\Lumenark7\\lk70.exe",
     "Lumenark 7.0"},
    {"lk60.exe", "SOFTWARE\\Pelvorn Corporation\\Lumenark\\6.0\\Common",
     "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\lk60.exe", "C:\\Program Files\\Tiverlo\\Lumenark6\\lk60.exe",
     "Lumenark 6.0"},
    {"lk50.exe", "SOFTWARE\\Pelvorn Corporation\\Lumenark\\5.0\\Common",
     "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\lk50.exe", "C:\\Program Files\\Tiverlo\\Lumenark5\\lk50.exe",
     "Lumenark 5.0"},
    {"lk40.exe", "SOFTWARE\\Pelvorn Corporation\\Lumenark\\4.0\\Common",
     "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\lk40.exe", "C:\\Program Files\\Tiverlo\\Lumenark4\\lk40.exe",
     "Lumenark 4.0"},
};

// A missing value and an empty one both come back as empty text, so callers need only one test.
QString readText(Hive hive, const QString &key, const QString &value)
{
    const QVariant v = ReadRegistryValue(hive, key, value);
    return v.isValid() ? v.toString() : QString();
}

// Accepts both separators and drops the last one: C:\Apps\lk90.exe gives C:\Apps. A bare file name
// gives an empty text.
QString folderPart(const QString &path)
{
    const qsizetype cut = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    return cut < 0 ? QString() : path.left(cut);
}

// The signature of the fixed version information, and where the file version follows it.
constexpr std::uint32_t kFixedInfoSignature = 0xFEEF04BD;
// Four little-endian 32-bit fields: the signature, the structure's own version, then the high and
// low halves of the file version at offsets 8 and 12.
constexpr int kFixedInfoBytes = 16;

} // namespace

// The table is static, so the pointer stays valid and must not be freed.
const PhotoAppVersion *PhotoAppVersions(int &count)
{
    count = int(std::size(kVersions));
    return kVersions;
}

QString PhotoSuiteKey() { return QStringLiteral("SOFTWARE\\Pelvorn Corporation\\Tiverlo Lumenark"); }

QString GetPhotoSuiteAppPath()
{
    const QString path = readText(HKEY_LOCAL_MACHINE, PhotoSuiteKey(), QStringLiteral("AppPath"));
    return !path.isEmpty() && FileExists(path) ? path : QString();
}

// Tries three places in turn, the user's own setting first. An entry whose file is gone does not
// end the search; it falls through to the next place.
QString FindPhotoAppVersion(const PhotoAppVersion &version)
{
    const QString exe = QString::fromLatin1(version.executable);
    const QString folder = readText(HKEY_CURRENT_USER, QString::fromLatin1(version.userKey), QStringLiteral("Path"));
    if (!folder.isEmpty()) {
        // The value names a folder, so the row's program name is added: D:\LK gives
        // D:\LK\lk90.exe.
        const QString candidate = RemoveTrailingBackslash(folder) + u'\\' + exe;
        if (FileExists(candidate))
            return candidate;
    }
    const QString registered = readText(HKEY_LOCAL_MACHINE, QString::fromLatin1(version.appPathsKey), QString());
    if (!registered.isEmpty()) {
        // This entry holds a full path, but only its folder is used; the file name comes from the
        // row, so an entry naming another program cannot stand in for this version.
        const QString candidate = folderPart(registered) + u'\\' + exe;
        if (FileExists(candidate))
            return candidate;
    }
    const QString fixed = QString::fromLatin1(version.fixedPath);
    return FileExists(fixed) ? fixed : QString();
}

QStringList FindPhotoApplications()
{
    QStringList found;
    QSet<QString> seen;
    // The first entry may be empty, as may those of versions not found; the loop below drops them.
    QStringList candidates{GetPhotoSuiteAppPath()};
    for (const PhotoAppVersion &version : kVersions)
        candidates << FindPhotoAppVersion(version);
    for (const QString &path : candidates) {
        if (path.isEmpty() || !FileExists(path))
            continue;
        // The same program written two ways is one program.
        QString key = QFileInfo(NativePath(path)).canonicalFilePath();
        // canonicalFilePath is empty when the path cannot be resolved; the upper-case text then
        // serves as the key, so spellings that differ only in case still match.
        if (key.isEmpty())
            key = path.toUpper();
        if (seen.contains(key))
            continue;
        seen.insert(key);
        // The path is kept as it was found, not in its canonical form. Duplicates matter because
        // chooseApplication skips its dialog when exactly one path is left.
        found << path;
    }
    return found;
}

QString PhotoAppDisplayName(const QString &path)
{
    // Both sides are put in upper case, so lk80.EXE still gives Lumenark 8.0.
    const QString name = GetFileNamePart(path).toUpper();
    for (const PhotoAppVersion &version : kVersions)
        if (name == QString::fromLatin1(version.executable).toUpper())
            return QString::fromLatin1(version.displayName);
    return name;
}

std::optional<FileVersion> GetFileVersionParts(const QString &path)
{
    QFile file(NativePath(path));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Reading a megabyte at a time keeps memory small for large programs.
    constexpr qint64 kChunk = 1 << 20;
    QByteArray carry;
    while (!file.atEnd()) {
        const QByteArray data = carry + file.read(kChunk);
        // The record may start at any byte; qFromLittleEndian reads unaligned addresses. The bound
        // ensures that all 16 bytes are present, so a shorter file yields nothing.
        for (qsizetype i = 0; i + kFixedInfoBytes <= data.size(); ++i) {
            const auto *at = reinterpret_cast<const uchar *>(data.constData() + i);
            if (qFromLittleEndian<std::uint32_t>(at) != kFixedInfoSignature)
                continue;
            // Each half packs two numbers, the upper 16 bits first: 0x00040000 and 0x00000078 give
            // 4.0.0.120.
            const std::uint32_t high = qFromLittleEndian<std::uint32_t>(at + 8);
            const std::uint32_t low = qFromLittleEndian<std::uint32_t>(at + 12);
            return FileVersion{std::uint16_t(high >> 16), std::uint16_t(high & 0xFFFF), std::uint16_t(low >> 16),
                               std::uint16_t(low & 0xFFFF)};
        }
        // The last 15 bytes go in front of the next chunk, so a record cut by the boundary is
        // still found: one starting 5 bytes before the end is met at index 10. One byte fewer than
        // a record means that nothing complete is scanned twice.
        carry = data.right(kFixedInfoBytes - 1);
    }
    return std::nullopt;
}

std::optional<VersionWarning> CheckPhotoAppVersion(const FileVersion &v)
{
    // Each part by itself: 4.0.0.0 to 4.0.0.145 are caught, and so is 3.0.0.100; 3.5.0.0 is not.
    if (!(v.major <= 4 && v.minor == 0 && v.build == 0 && v.revision <= 145))
        return std::nullopt;
    if (v.revision <= 120)
        return VersionWarning{QStringLiteral("現在使用されている Lumenark では Gantrel とデータ連動しません。"), true};
    return VersionWarning{QStringLiteral("現在使用されている Lumenark では Gantrel と十分な連携が取れません。"), false};
}

QString StartSwitch(std::int32_t startType) { return startType == 0 ? QStringLiteral("/CLC") : QStringLiteral("/CLD"); }

QStringList StartArguments(const QString &filePhotoPath, std::int32_t startType)
{
    QStringList arguments;
    // QProcess hands over each list entry as one argument, so a path with blanks needs no quotes;
    // adding them would make them part of the path.
    if (!filePhotoPath.isEmpty())
        arguments << NativePath(filePhotoPath);
    arguments << StartSwitch(startType);
    return arguments;
}

QString NotFoundMessage()
{
    QStringList programs;
    for (const PhotoAppVersion &version : kVersions)
        programs << QString::fromLatin1(version.executable);
    // The four texts go into one arg call, which replaces them in a single pass, so a percent sign
    // in the settings path is not taken for a placeholder. The version range is typed by hand and
    // must be changed along with the table.
    return QStringLiteral("Lumenark が見つかりませんでした。最新の Lumenark をインストールして下さい。\r\n\r\n"
                          "探したプログラム: %1\r\n"
                          "プログラムのあるフォルダは、設定ファイル %2 のキー %3 の値 Path で指定できます"
                          "(%4 の版ごとにキーがあります)。")
        .arg(programs.join(QStringLiteral(", ")), registry::HiveFile(HKEY_CURRENT_USER),
             QString::fromLatin1(kVersions[0].userKey), QStringLiteral("9.0 ～ 4.0"));
}

} // namespace dt::photoapp
