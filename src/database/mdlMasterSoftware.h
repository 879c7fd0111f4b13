// Which software made or shows a file of a given type, from the software table of SoftInfo.dat:
// the texts written into the software fields of the records and the viewer program the main window
// starts. The file is opened read-only on the first look-up and kept open until released.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace dt {

// Parts of the software text (bits of `parts`; -1 asks for all).
namespace softinfo {
inline constexpr std::int32_t Maker = 1;
inline constexpr std::int32_t Name = 2;
inline constexpr std::int32_t Version = 4;
} // namespace softinfo

// Maker, name and version of the first enabled row for the extension (without the dot, any case),
// joined by SoftInfo\Separator, spaces replaced when SoftInfo\ReplaceSpace asks; empty when there is
// none or the software database cannot be read.
QString GetSoftwareInfoText(const QString &extension, std::int32_t parts);
// GetSoftwareInfoText of the text after the path's last "."; when that gives nothing, the type
// name the system itself gives the extension (OwnFileTypeName). Empty for an empty path.
QString GetSoftwareNameOfFile(const QString &path, std::int32_t parts);
// The first program file registered for the extension that exists; empty when none does.
QString GetViewerFileName(const QString &extension);
// Releases SoftInfo.dat, so that the next look-up reads the file as it is then.
void CloseSoftInfoDB();

// ---- The software table as the software settings edit it ----------------------------------------

struct SoftwareRow
{
    bool enabled = true;
    QString fileExt;
    QString maker;
    QString name;
    QString version;
    QString fileName; // the program that shows such files (may be empty)
    friend bool operator==(const SoftwareRow &, const SoftwareRow &) = default;
};
// The rows of the user's SoftInfo.dat in id order, read on a workspace of its own; nothing when the
// file is missing or cannot be read.
std::optional<std::vector<SoftwareRow>> ReadSoftwareRows();
// Rewrites the table with the rows in their order, numbered from 1, in one transaction of a
// workspace of its own: a failure leaves the table as it was. The look-ups above read the new rows
// afterwards. False when nothing was written.
bool WriteSoftwareRows(const std::vector<SoftwareRow> &rows);

} // namespace dt
