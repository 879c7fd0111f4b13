// The schema upgrade of a project database (index.dt): every time a project is opened it creates the
// tables and adds the fields an older layout lacks and moves older data into the new tables. The
// layout itself is the version, so running it again on an upgraded database changes nothing.
#pragma once

#include "database/SchemaCatalogue.h"
#include "platform/dao/Dao.h"
#include "platform/ui/Feedback.h"

#include <QList>
#include <QString>

namespace dt {

// Brings the open project database to the current layout. The workspace may be absent; the steps
// then run without transactions. True when every step reported success; a failed step has shown
// its fault in the common error box through `feedback`, and the steps after it did not run.
bool UpgradeProjectDB(const dao::DatabasePtr &db, const dao::WorkspacePtr &ws, ui::Feedback &feedback);

// True when at least one flag is false (an expected field or table is missing); false for none.
bool AnyFlagMissing(const QList<bool> &flags);

// Every step is given the file's catalogue as UpgradeProjectDB read it before the first step: what
// it lists is taken as there, and only what it lacks is looked up on the file itself (an earlier
// step may have made it since) and added. An up-to-date file is so checked without a statement.

// First phase: each runs with faults ignored statement by statement and reports success.
// The four facility tables, and the older reserve table (keyed by the facility record) converted.
bool UpgradeFacilitySchema(const dao::DatabasePtr &db, const SchemaCatalogue &known);
// Civil child tables, fields added to the civil tables, and the older data moved into them.
bool UpgradeOthrsDrawingSchema(const dao::DatabasePtr &db, const SchemaCatalogue &known);

// Second phase: each adds what its table lacks inside a transaction of its own; a fault of its own
// is rolled back, shown in the common error box and reported as failure.
bool UpgradeKojiOrderFields(const dao::DatabasePtr &db, const dao::WorkspacePtr &ws, const SchemaCatalogue &known, ui::Feedback &feedback);
bool UpgradeShisetsuInfoSchema(const dao::DatabasePtr &db, const dao::WorkspacePtr &ws, const SchemaCatalogue &known, ui::Feedback &feedback);
bool UpgradeBuildingInfoSchema(const dao::DatabasePtr &db, const dao::WorkspacePtr &ws, const SchemaCatalogue &known, ui::Feedback &feedback);
// Adds nothing when tOTHRS_SUBFOLDER itself is missing.
bool UpgradeSubFolderExportFields(const dao::DatabasePtr &db, const dao::WorkspacePtr &ws, const SchemaCatalogue &known, ui::Feedback &feedback);
// The building-works layouts; the name chooses which table of that layout.
bool UpgradeBuildDataTable(const QString &table, const dao::DatabasePtr &db, const dao::WorkspacePtr &ws,
                           const SchemaCatalogue &known, ui::Feedback &feedback);
bool UpgradeBuildDrawfTable(const QString &table, const dao::DatabasePtr &db, const dao::WorkspacePtr &ws,
                            const SchemaCatalogue &known, ui::Feedback &feedback);
bool UpgradeBuildOrgFilesTable(const QString &table, const dao::DatabasePtr &db, const dao::WorkspacePtr &ws,
                               const SchemaCatalogue &known, ui::Feedback &feedback);
bool UpgradeBuildReserveTable(const QString &table, const dao::DatabasePtr &db, const dao::WorkspacePtr &ws,
                              const SchemaCatalogue &known, ui::Feedback &feedback);

// Last: the indexes on the keys that deleting, renumbering and looking up records filter by, which
// files of earlier releases lack, added where the table and its field are there. A file opened
// read-only is left as it is: nothing in it can change, so nothing needs them.
bool UpgradeKeyIndexes(const dao::DatabasePtr &db, const dao::WorkspacePtr &ws, const SchemaCatalogue &known, ui::Feedback &feedback);

} // namespace dt
