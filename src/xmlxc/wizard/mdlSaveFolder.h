// The target folder of an import wizard: the check that it can take a new project (empty but for a
// PHOTO folder, made when the user agrees), and what the wizard shows of its drive. The delivery
// import wizard and the photo import wizard ask the same, each under its own caption.
#pragma once

#include <QString>
#include <cstdint>

namespace dt {

// False, after the warning titled with the caption, when the folder cannot take the import; a
// folder that does not exist is made when the user answers Yes, and then *made is set to it (native).
bool ValidateImportSaveFolder(const QString &path, const QString &caption, QString *made = nullptr);

struct SaveFolderMedia
{
    bool known = false; // false when the path names no drive
    QString kind;       // "ハード ディスク", "CD-ROM", ...
    qint64 freeBytes = 0;
};
SaveFolderMedia GetSaveFolderMedia(const QString &path);

// The readable size and the exact count: "1.5 MB (1,572,864 バイト)", or only the count when both
// read the same.
QString FormatSpaceText(qint64 bytes);

} // namespace dt
