// The candidate lists of the construction-information forms: the names a combo box offers, read from
// a table of the candidate master (KojiInfo.dat) or the CORINS code master (Corins.dat) in display
// order, and a name the user typed appended to its candidate table after a successful save. Table
// names come from the forms' own tables, never from input; every name goes in as a bound value.
#pragma once

#include "platform/dao/Dao.h"

#include <QString>
#include <QStringList>

namespace dt {

// The Name of every row of the table by viewno; rows whose Name is Null are left out when
// `skipNull`, else read as empty texts. Raises the engine's fault.
QStringList ReadCandidateNames(const dao::DatabasePtr &db, const QString &table, bool skipNull);

// Appends the name as the table's last row: ID the next free one, ViewNo one above the last row's
// (1 for an empty table, 0 when the last row's cannot be read). Raises the engine's fault.
void AppendCandidateName(const dao::DatabasePtr &db, const QString &table, const QString &name);

// After a save: the name the user typed (trimmed) appended to the table when it is not empty and the
// list did not offer it (compared without regard to letter case). Nothing without a master; failures
// pass silently.
void AppendTypedCandidate(const dao::DatabasePtr &db, const QString &table, const QString &typed, const QStringList &offered);

} // namespace dt
