// Finding the photo-management application Lumenark: the photo suite's path, then versions 9 to 4, each
// from its per-user "Path" folder, its App Paths entry or its fixed install path; the same executable
// found twice is listed once. Also the executable's file version and what the version gate says about
// it, and the argument list the application is started with. No window here: the launcher asks.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace dt::photoapp {

// One row of the versions table, newest first.
struct PhotoAppVersion
{
    const char *executable;   // "lk90.exe"
    const char *userKey;      // per-user key with the value "Path" (the program's folder)
    const char *appPathsKey;  // App Paths key of the machine hive (its default value: the full path)
    const char *fixedPath;    // where the installer puts it
    const char *displayName;  // "Lumenark 9.0"
};
const PhotoAppVersion *PhotoAppVersions(int &count);

// The machine-hive key and value of the photo suite's executable path.
QString PhotoSuiteKey();

// The settings of the choice, under the product key's Common section.
inline constexpr char kLKAppExe[] = "LKAppExe";
inline constexpr char kLKSelectAppExe[] = "LKSelectAppExe";

// The suite's path when it names an existing file, else empty.
QString GetPhotoSuiteAppPath();
// One version's executable as its row finds it, or empty.
QString FindPhotoAppVersion(const PhotoAppVersion &version);
// Every candidate: the suite first, then newest version first, each executable once.
QStringList FindPhotoApplications();

// The name the choice list shows for an executable: "Lumenark 9.0" for LK90.EXE and so on, else the
// file name in upper case.
QString PhotoAppDisplayName(const QString &path);

// The file version of a program (major, minor, build, revision), read from its version resource;
// nothing when the file has none.
struct FileVersion
{
    std::uint16_t major = 0, minor = 0, build = 0, revision = 0;
};
std::optional<FileVersion> GetFileVersionParts(const QString &path);

// What the version gate says: nothing for a version that exchanges data, else the first line of its
// question and whether it is a warning (no data exchange at all) or a notice (limited exchange).
struct VersionWarning
{
    QString firstLine;
    bool warning = false;
};
std::optional<VersionWarning> CheckPhotoAppVersion(const FileVersion &version);

// The start switch: "/CLC" for start type 0, "/CLD" for any other.
QString StartSwitch(std::int32_t startType);
// The arguments the application is started with: the photo database path as one argument (blanks and
// all), then the switch. An empty path is left out.
QStringList StartArguments(const QString &filePhotoPath, std::int32_t startType);

// The message when no photo application is found: the install notice, which programs were looked
// for and where their folder can be set.
QString NotFoundMessage();

} // namespace dt::photoapp
