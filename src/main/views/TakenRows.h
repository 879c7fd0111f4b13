// Rows leave a long list at once and are deleted afterwards, a batch at a time while the program is
// idle: deleting 20,000 rows (and the allocator tidying up after them) would otherwise hold up the
// list that replaces them. Used by the document and file lists (CategoryContentView.h).
#pragma once

class QTreeWidget;

namespace dt {

// Clears the selection and takes every row out of the list, which shows none from now on; the rows
// wait with the list to be deleted while the program is idle, and go with it when it closes first.
void TakeAllListRows(QTreeWidget *list);
// How many rows taken out of the list still wait to be deleted.
int RowsAwaitingDeletion(const QTreeWidget *list);

} // namespace dt
