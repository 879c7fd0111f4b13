// The project information a photo reading leaves in the photo database's tManage tables, taken over
// into the project tables of index.dt (tManageInfo into tKOJI and so on), and the field-by-field
// copy of a row between tables whose fields agree by name, which the photo application's data copy
// uses as well. A project table is only replaced by what its source table holds: an empty source
// leaves the project's rows alone.
#pragma once

#include "platform/dao/Dao.h"

#include <QString>
#include <QVariantList>
#include <vector>

namespace dt {

// The rows of one source table, read so that they can be written after the photo database closed.
struct ManageTableRows
{
    QString projectTable;
    QString sourceTable;
    QStringList fields;
    std::vector<bool> counters; // the field numbers itself in its table (auto-increment)
    std::vector<QVariantList> rows;
};
using ManageSnapshot = std::vector<ManageTableRows>;

// The ten tManage tables of the photo database that have a project table, in copy order; a table
// that cannot be read is left out.
ManageSnapshot ReadManageTables(const dao::DatabasePtr &photoDb);
// Writes them into index.dt: tKOJI's first row is edited (added when it has none), every other
// project table with source rows has its rows replaced by them. A field the project table lacks is
// passed over; a counter field takes the table's next free number. Faults are raised.
void WriteKojiTables(const dao::DatabasePtr &indexDb, const ManageSnapshot &snapshot);
// Both in one step, through the open databases.
void CopyKojiFromManageTables(const dao::DatabasePtr &indexDb, const dao::DatabasePtr &photoDb);

// Sets the fields of the recordset's row being edited or added from the source row where the
// names agree: a counter field of the source is left for the target to number, a Long integer
// takes the source's value as a whole number, anything else unchanged.
void CopyMatchingFields(const dao::Recordset &source, const dao::TableDefPtr &sourceDef, dao::Recordset &target);

} // namespace dt
