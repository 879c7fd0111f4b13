// How the drawings of a guideline edition are named in messages: the editions of the drawing codes
// 1 to 3 say "図面" (発注図面, 完成図面), the later ones "図" (発注図, 完成図). The export and the check
// word their texts by it.
#pragma once

#include <QString>
#include <cstdint>

namespace dt {

// "発注図面" / "発注図" for ordering drawings, "完成図面" / "完成図" for completion drawings.
QString GetDrawingKindText(std::int32_t drawingCode, bool completion);

} // namespace dt
