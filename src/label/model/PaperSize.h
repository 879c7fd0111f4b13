// The paper the label designer names and measures by the Windows paper numbers: 1 to 41, and 42 for a
// size of the user's own. A new sheet takes its size from here, the property window lists the names,
// and printing hands the numbers to the printer.
#pragma once

#include "label/model/LayoutGeometry.h"

#include <QString>
#include <cstdint>

namespace dt::label {

// The paper number of a size the user sets himself; its size lives in the sheet, not in the table.
inline constexpr std::int32_t kUserPaperSize = 42;
// Paper numbers with a name, 1 to kUserPaperSize.
inline constexpr std::int32_t kPaperNameCount = 42;

// The name the property window lists for a paper number 1 to 42; empty for any other number.
QString PaperName(std::int32_t paperNo);

// Sets cx and cy of `size` to the paper's width and height in twips for the orientation: portrait
// (0) gives the smaller side as cx, landscape (any other value) the larger. Numbers outside 1 to 41
// (the user size 42 included) give 0 x 0.
void GetPaperSizeTwips(CSize &size, std::int32_t paperNo, std::int32_t orientation);
CSize PaperSizeTwips(std::int32_t paperNo, std::int32_t orientation);

} // namespace dt::label
