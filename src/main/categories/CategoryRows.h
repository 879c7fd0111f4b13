// What the category modules share about the rows they answer: right-aligned numbers and field texts,
// stored file names kept inside their folder, and the size of a grid block.
#pragma once

#include "categories/CategoryData.h"
#include "platform/ui/Feedback.h"

#include <QString>
#include <optional>

namespace dt {

namespace dao {
class Recordset;
}

// Right-aligned in `width` characters: spaces in front, the last `width` characters kept.
QString RightAlign(const QString &text, int width);
// The `vno` width a caller passes, held between 1 and 9 (above 8 it becomes 9).
int ClampNumberWidth(int width);
// The stored text of the record's field by that key; nothing when the record has no such field.
std::optional<QString> RecordFieldText(const dao::Recordset &record, const QString &key);

// The stored file of a record as the folder and the stored name, when the name stays inside the
// folder; none for an empty name and for a refused one (a separator, "..", a drive), which is told
// through `reportRefusalTo` when one is given. CategoryFilePath gives its path (folder + "\" + name).
RowFile CategoryRowFile(const QString &folder, const QString &storedName, ui::Feedback *reportRefusalTo = nullptr);
QString CategoryFilePath(const QString &folder, const QString &storedName, ui::Feedback *reportRefusalTo);
void ReportRefusedFileName(ui::Feedback &feedback, const QString &storedName);

// The number of rows of a block of the grid's row definitions (GridRowDefs.h); 0 for no block.
int GridBlockRowCount(int base);

} // namespace dt
