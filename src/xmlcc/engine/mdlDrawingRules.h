// The drawing rules that come from the drawing standards rather than from the list's structure:
// which target work types a standard allows, which drawing kinds Drawing.dat defines for a work
// type, which file extensions a setting permits and how a new layer's name is formed.
#pragma once

#include <QString>
#include <cstdint>

namespace dt::xmlcc {

// The work types a standard defines itself (base) and those a delivery may add (added, up to 999).
struct WorkTypeRanges
{
    std::int32_t baseLow, baseHigh, addedLow;
    bool inBase(std::int32_t t) const { return t >= baseLow && t <= baseHigh; }
    bool inAdded(std::int32_t t) const { return t >= addedLow && t <= 999; }
};
WorkTypeRanges WorkTypeRangesOf(std::int32_t standardType);

// Results of LookUpDrawingKind.
namespace drawing_kind {
inline constexpr int NotLookedUp = 0;
inline constexpr int Defined = 1;
inline constexpr int NotDefined = 2; // also when the master or its query cannot be read
} // namespace drawing_kind

// Whether Drawing.dat of the install folder defines the kind abbreviation for the target work type
// under the standard; the kind's name goes to *kindName when it does.
int LookUpDrawingKind(std::int32_t standardType, const QString &workType, const QString &kindMark,
                      QString *kindName = nullptr);

// True when the name ends in "." and one of the "|"-separated extensions, with at least one
// character before the dot; letter case does not count.
bool IsAllowedFileType(const QString &fileName, const QString &extensions);

// A new layer's name: S, D, C or M, then letters, digits and one or two hyphens.
bool IsLayerName(const QString &name);

} // namespace dt::xmlcc
