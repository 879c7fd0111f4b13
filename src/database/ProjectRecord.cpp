// Both records are read whole, each column by its name, so that a database of an older layout is
// read as far as it goes.
#include "database/ProjectRecord.h"

#include "database/mdlDTDB.h"

namespace dt {

namespace {

// Reads the construction and program records of a database as plain texts, and fills in the
// construction record of a new project. Both readers take the first row of their table and fetch
// each column through one helper, which asks whether the field exists before reading it. Errors
// raised by the database are not caught here and reach the caller.
QString column(const dao::Recordset &rs, const char *name)
{
    const QString field = QLatin1String(name);
    return rs.HasField(field) ? DBText(rs.Value(field)) : QString();
}

} // namespace

std::optional<ProjectRecord> ReadProjectRecord(const dao::DatabasePtr &db)
{
    dao::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT * FROM tKOJI"));
    if (rs->Eof())
        return std::nullopt;
    rs->MoveFirst();
    ProjectRecord r;
    r.name = column(*rs, "KojiName");
    r.year = column(*rs, "KojiNendo");
    r.number = column(*rs, "KojiNo");
    r.place = column(*rs, "KojiRosen");
    r.begin = column(*rs, "KojiBegin");
    r.end = column(*rs, "KojiEnd");
    r.contractor = column(*rs, "CompName");
    r.orderChargeName = column(*rs, "OrderChargeName");
    r.orderChargeEmail = column(*rs, "OrderChargeEmail");
    return r;
}

std::optional<ProjectRecord> ReadOpenProjectRecord()
{
    const dao::DatabasePtr db = GetProjectDB();
    // ReadProjectRecord uses the pointer at once, so the case of no open project has to be caught
    // before the call.
    if (!db)
        return std::nullopt;
    return ReadProjectRecord(db);
}

void WriteNewProjectNameAndDates(const dao::DatabasePtr &db, const QString &name, const QDate &today)
{
    dao::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("tKOJI"));
    // The row must be in add or edit mode before the first SetValue, and the values are stored
    // only by Update.
    if (rs->Eof()) {
        rs->AddNew();
    } else {
        rs->MoveFirst();
        rs->Edit();
    }
    // A row that was already there gets a new id too, not only an added one.
    rs->SetValue(QStringLiteral("ID"), GetNextID(db, QStringLiteral("tKOJI"), QStringLiteral("[ID]")));
    // For 2006-04-01 the year is "2006" and both begin and end are "20060401".
    rs->SetValue(QStringLiteral("KojiNendo"), today.toString(QStringLiteral("yyyy")));
    rs->SetValue(QStringLiteral("KojiBegin"), today.toString(QStringLiteral("yyyyMMdd")));
    rs->SetValue(QStringLiteral("KojiEnd"), today.toString(QStringLiteral("yyyyMMdd")));
    rs->SetValue(QStringLiteral("KojiName"), name);
    rs->Update();
    rs->Close();
}

std::optional<ProgramRecord> ReadProgramRecord(const dao::DatabasePtr &db)
{
    dao::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT * FROM tSYSINFO"));
    if (rs->Eof())
        return std::nullopt;
    ProgramRecord r;
    r.appName = column(*rs, "UseAppName");
    r.major = column(*rs, "Major");
    r.minor = column(*rs, "Minor");
    return r;
}

} // namespace dt
