// The special-provision files of the ordering drawings: plain files in DRAWINGS\SPEC, one row
// each in tDRAWING_S_SPECFILES (code 28), listed under the "spec" node with the keys "docspec" + id.
// Lists and rows come back as data; adding, deleting and renumbering announce what they changed.
#pragma once

#include "categories/CategoryData.h"
#include "platform/ui/Feedback.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace dt {

class CString;

std::int32_t CountSpecFiles();
// The columns of the list, "vno" shown first, "FileSize" padded.
ListLayout SpecListLayout();
void ReadSpecFileList(ListSink &sink); // handed to the sink as read
ListContent FillSpecFileList();
// One file's row; nothing when its record is not there.
std::optional<ListRow> RefreshSpecListItem(std::int32_t id);
// Copies the files into the folder under free names: the Added change (the first file's row, the
// others' after it), announced; nothing when no file was added.
RecordChange AddSpecFiles(ui::Feedback &feedback, const CString &paths);
// Asks, deletes the rows, closes the gaps and sends the files to the trash: the Deleted change (the
// first deleted, the others with it), announced; nothing when refused or failed.
RecordChange DeleteSpecFiles(ui::Feedback &feedback, const std::vector<std::int32_t> &ids);
// The Renumbered change, announced; nothing when no file moved or the files are no longer the
// ones the list showed (told to the user).
RecordChange RenumberSpecFiles(ui::Feedback &feedback, std::vector<std::int32_t> newIds, const ShownRows &shown = {});

} // namespace dt
