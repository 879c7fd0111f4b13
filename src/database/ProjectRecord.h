// The records every project database opens with, as the windows, services and wizards show them:
// the construction record (the first row of tKOJI) and the program record (tSYSINFO) that tells a
// database of this system from any other. Read from the open project or from a database the caller
// opened itself (a project listed, a project chosen for the export).
#pragma once

#include "platform/dao/Dao.h"

#include <QDate>
#include <QString>
#include <optional>

namespace dt {

struct ProjectRecord
{
    QString name;             // KojiName
    QString year;             // KojiNendo
    QString number;           // KojiNo
    QString place;            // KojiRosen: the river or road
    QString begin, end;       // KojiBegin, KojiEnd: "yyyymmdd"
    QString contractor;       // CompName
    QString orderChargeName;  // OrderChargeName: the orderer's person in charge
    QString orderChargeEmail; // OrderChargeEmail
};

// The first row of tKOJI; nothing when the table has no row. A column the table lacks reads as
// empty. Raises when the table cannot be read.
std::optional<ProjectRecord> ReadProjectRecord(const dao::DatabasePtr &db);
// The same for the open project; nothing also while no project is open.
std::optional<ProjectRecord> ReadOpenProjectRecord();
// A new project's construction record: the name, the year of `today` and `today` as begin and end,
// in the template's row (made when it has none) under the next free id. Raises on a fault.
void WriteNewProjectNameAndDates(const dao::DatabasePtr &db, const QString &name, const QDate &today);

struct ProgramRecord
{
    QString appName;      // UseAppName
    QString major, minor; // Major, Minor
};
// The first row of tSYSINFO; nothing when the table has no row. Raises when it cannot be read.
std::optional<ProgramRecord> ReadProgramRecord(const dao::DatabasePtr &db);

} // namespace dt
