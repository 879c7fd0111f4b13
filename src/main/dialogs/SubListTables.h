// Where the table-backed lists keep their rows: one table per list whose rows name their owner in
// LinkID (the layers and points of a drawing), read in display order and rewritten as a whole in one
// project transaction, every row with a new id and vno 1..n. A failed rewrite leaves the stored rows
// as they were and has told the user why.
#pragma once

#include "categories/mdlSubListDB.h"
#include "dialogs/SubListModel.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

namespace dt {

// The owner's rows ordered by vno, then id: the value fields as columns, the id as tag. Raises when
// the table cannot be read.
std::vector<SubListRow> LoadLinkedRows(const LinkedListTable &table, std::int32_t linkId,
                                       const std::function<QString(int column, const QString &stored)> &shown = {});

// Deletes the owner's rows and adds one per list row in list order: id = the largest id of the
// table + 1, LinkID, the values `stored` gives (the columns as shown when empty), vno = position.
// False when nothing was written (rolled back, the user told). `confirm` runs first inside the
// transaction and raises when the owner is no longer the one the list was opened for.
bool SaveLinkedRows(const LinkedListTable &table, std::int32_t linkId, const std::vector<SubListRow> &rows,
                    const std::function<QString(int column, const QString &shown)> &stored = {},
                    const std::function<void()> &confirm = {});

// Runs the work in one project transaction, with the main window's database watch off meanwhile;
// false when it failed (rolled back, the user told in the common error box, or before by the failed
// commit).
bool WriteInOneTransaction(const std::function<void()> &work);

} // namespace dt
