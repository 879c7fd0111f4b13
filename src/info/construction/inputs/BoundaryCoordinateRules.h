// The boundary coordinates the user copies from the survey authority's boundary-coordinate service,
// read from the copied text: the lines that begin with 東, 西, 北 or 南 give the degrees, minutes and
// seconds of that side, each the number in front of its mark (°, ′, ″). The texts of the messages of
// the service's two commands are here too, so that the commands and their tests share them.
#pragma once

#include <QString>
#include <array>
#include <optional>

namespace dt {

enum class BoundarySide { East, West, North, South };
inline constexpr std::array<BoundarySide, 4> kBoundarySides{BoundarySide::East, BoundarySide::West, BoundarySide::North,
                                                            BoundarySide::South};

// One side as found: each part present only when the text held it.
struct BoundaryValues
{
    std::optional<QString> degrees, minutes, seconds;
    bool any() const { return degrees || minutes || seconds; }
    friend bool operator==(const BoundaryValues &, const BoundaryValues &) = default;
};

struct BoundaryPaste
{
    std::array<BoundaryValues, 4> sides; // by BoundarySide
    const BoundaryValues &side(BoundarySide s) const { return sides[std::size_t(s)]; }
    bool any() const;
};

// The copied text read line by line (CR LF or LF). A line counts when, without blanks around it
// (half- or full-width), it begins with a direction character; a later line of the same side
// replaces the parts it holds. Degrees come three digits wide, minutes and seconds two, zero-filled
// in front; seconds with a decimal part ("39.5″") give their whole seconds.
BoundaryPaste ParseBoundaryText(const QString &text);
// The number in front of `mark` in the line: the run of digits directly before it (its whole part
// when a decimal point and digits stand between), nothing when the mark is missing or no digit
// stands in front of it.
std::optional<QString> BoundaryPartBefore(const QString &line, QChar mark);

// The names of the twelve boxes of a form: degrees, minutes, seconds of the side.
std::array<QString, 3> BoundaryBoxNames(BoundarySide side);

QString BoundaryServiceUrl();
QString BoundaryServiceTitle();
QString BoundaryServicePrompt();
QString BoundaryPasteTitle();
QString BoundaryPasteEmptyText();
QString BoundaryPasteFormatText();
QString BoundaryPasteConfirmText();

} // namespace dt
