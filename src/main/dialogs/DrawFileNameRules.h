// A drawing's delivery file name: life cycle, reference character, two-letter drawing type,
// three-digit drawing number and revision, then the data file's extension. These are the rules of
// the file-name pop-up apart from its window: reading a name into its parts, composing one, the
// drawing types of a standard, which keys each box takes, and the standard's row in Drawing.dat.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

namespace dt {

struct DrawFileNameParts
{
    QString lifeCycle, reference, type, revision;
    bool operator==(const DrawFileNameParts &) const = default;
};

// Exactly eight characters, optionally followed by a dot and anything.
bool IsDrawingFileName(const QString &name);
// The parts of a drawing file name (characters 1, 2, 3-4 and 8); "C", "1", "" and "0" for any other.
DrawFileNameParts ParseDrawFileName(const QString &name);
// The name as the preview shows it: empty parts as blanks, the number's last three digits, and "."
// with the extension when there is one.
QString ComposeDrawFileName(const DrawFileNameParts &parts, const QString &number, const QString &extension);

QStringList DrawFileLifeCycles();
// 0-9, then A-Z.
QStringList DrawFileReferenceCharacters();
// The drawing types of a drawing standard: the five of the electric-communication standards (3, 6,
// 8), else the 68 common ones.
QStringList DrawingTypeCodes(std::int32_t drawingStandard);
// The row of Drawing.dat's standards (Code1) for a project's drawing standard; 0 for none.
std::int32_t DrawingStandardCode1(std::int32_t drawingStandard);

enum class DrawFileNameBox { LifeCycle, Reference, Type, Revision };
// The character a typed key enters (upper case), or 0 when the box refuses it: the life cycle takes
// S, D, C and M, the type letters, the others letters and digits; a full box (1 character, 2 for the
// type) refuses unless the selection makes room.
char16_t AcceptDrawFileNameKey(DrawFileNameBox box, char16_t key, int textLength, int selectedLength);
// A box left: the life cycle half-width, upper case and one of S, D, C, M (else empty); the others
// through the converter (reference and revision one character, the type two letters).
QString DrawFileNameBoxOnLeave(DrawFileNameBox box, const QString &text);

} // namespace dt
