// Special folders by shell folder number over QStandardPaths; the folders of Windows itself come
// from the variables Windows sets, so they are empty wherever Windows is not.
#include "platform/shell/SpecialFolders.h"

#include <QDir>
#include <QStandardPaths>

namespace dt::shell {

namespace {
QString fromEnv(const char *name) { return qEnvironmentVariable(name).replace(u'\\', u'/'); }

struct Location
{
    int csidl;
    QStandardPaths::StandardLocation where;
};

constexpr Location kLocations[] = {
    {0x00, QStandardPaths::DesktopLocation},      // desktop
    {0x05, QStandardPaths::DocumentsLocation},    // personal (documents)
    {0x0d, QStandardPaths::MusicLocation},
    {0x0e, QStandardPaths::MoviesLocation},
    {0x10, QStandardPaths::DesktopLocation},      // desktop folder
    {0x14, QStandardPaths::FontsLocation},
    {0x1a, QStandardPaths::GenericDataLocation},  // application data
    {0x1c, QStandardPaths::GenericDataLocation},  // local application data
    {0x20, QStandardPaths::GenericCacheLocation}, // internet cache
    {0x27, QStandardPaths::PicturesLocation},
    {0x28, QStandardPaths::HomeLocation},         // profile
};
} // namespace

QString SpecialFolderPath(int csidl)
{
    switch (csidl) {
    case 0x24: return fromEnv("SystemRoot"); // Windows folder
    case 0x25: {                             // System folder
        const QString windows = fromEnv("SystemRoot");
        return windows.isEmpty() ? QString() : windows + QStringLiteral("/System32");
    }
    case 0x26: {                             // Program Files
        const QString programFiles = fromEnv("ProgramFiles");
        if (!programFiles.isEmpty())
            return programFiles;
        const QString windows = fromEnv("SystemRoot");
        return windows.size() >= 2 ? windows.left(2) + QStringLiteral("/Program Files") : QString();
    }
    case 0x2b: return fromEnv("CommonProgramFiles");
    default: break;
    }
    for (const Location &l : kLocations)
        if (l.csidl == csidl)
            return QStandardPaths::writableLocation(l.where);
    return {};
}

} // namespace dt::shell
