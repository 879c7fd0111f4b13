// Copying one file for the export and the imports, and the words for ordering and completion
// drawings in the wording of the drawing standard's family. A copy goes through the file layer
// only: it is written under a temporary name beside the target and renamed into place, so that a
// target name never holds half a file.
#pragma once

#include <QString>
#include <cstdint>

namespace dt {

// Copies the source onto the target (stored or native paths); the target's folder must exist.
// With failIfExists an existing target is left alone and the answer is false. True when the
// target holds a whole copy afterwards; on failure nothing of the copy is left behind.
bool CopyFileWithShell(const QString &source, const QString &target, bool failIfExists = false);

// "発注図面" / "完成図面" for the drawing standard codes 1 to 3, "発注図" / "完成図" for any other.
QString GetDrawingKindText(std::int32_t drawingStandard, bool completion);

} // namespace dt
