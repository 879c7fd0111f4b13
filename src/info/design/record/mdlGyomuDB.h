// The design-work record's data module: reads tGYOMU and its child tables of a design-work data file
// into a GyomuRecord and writes it back in one transaction, for either window version. The only place
// of the information library that holds the record's SQL; every value reaches a statement as a bound
// parameter. Faults are told through the feedback the caller hands in.
#pragma once

#include "info/design/record/GyomuRecord.h"
#include "platform/dao/Dao.h"
#include "platform/ui/Feedback.h"

#include <QDate>

namespace dt {

// Opens the design-work data file at `path` in `ws` (read-only when the file or its folder cannot be
// written). A file that is missing, is not a database or has no design-work record table is told
// through `feedback` in Japanese, and the result is null.
dao::DatabasePtr OpenGyomuFile(const dao::WorkspacePtr &ws, const QString &path, ui::Feedback &feedback);

// The record of the file as `version` reads it. Without a database the record is empty and complete.
// Without a tGYOMU row: GyomuNo and CompCode "0", both dates `today`. Version 3 reads its routes with
// their four lists (one empty element for a list without rows; bank codes two digits) and no station
// or marker field of tGYOMU; version 2 reads those fields, the routes' codes and names only, and at
// most the field codes and keywords its window shows. A fault (a missing table or column, a damaged
// date, a route without an id) stops the read where it happened: it is told through `feedback` and
// the record holds what was read so far with `complete` false.
GyomuRecord LoadGyomuRecord(const dao::DatabasePtr &db, GyomuVersion version, ui::Feedback &feedback,
                            const QDate &today = QDate::currentDate());

// Writes the record as `version` stores it, in one transaction of `ws`: the first tGYOMU row (added
// when there is none) with the version's columns (GyomuNo and CompCode "0" when empty; the station
// and marker fields copied from the first route in version 3, padded in version 2); then every child
// table the version writes emptied and written again, rows numbered 1..n (route lists numbered across
// the routes, vno within the route); empty grid rows left out, cells trimmed of half-width spaces;
// every reserve line kept but the empty ones at the end. On any fault nothing of the save remains:
// the fault is told through `feedback`, then "業務情報の保存に失敗しました。" under `title`, and the result
// is false. A record not read to its end is refused without a write. Without a database an empty
// transaction is committed.
bool SaveGyomuRecord(const dao::WorkspacePtr &ws, const dao::DatabasePtr &db, GyomuVersion version,
                     const GyomuRecord &record, ui::Feedback &feedback, const QString &title);

// The warning of a failed save.
QString GyomuSaveFailedText();

} // namespace dt
