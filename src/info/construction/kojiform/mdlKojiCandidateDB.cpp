// Plain statements on one table at a time; the master is opened and closed by the database layer.
#include "info/construction/kojiform/mdlKojiCandidateDB.h"

#include "common/basErrTrap.h"
#include "database/mdlDTDB.h"

namespace dt {

QStringList ReadCandidateNames(const dao::DatabasePtr &db, const QString &table, bool skipNull)
{
    // Names are collected in viewno order, and a repeated Name is kept each time it occurs.
    QStringList names;
    dao::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT [Name] FROM [%1] ORDER BY [viewno];").arg(table));
    for (; !rs->Eof(); rs->MoveNext()) {
        const QVariant name = rs->Value(0);
        if (name.isNull() && skipNull)
            continue;
        names << DBText(name);
    }
    return names;
}

void AppendCandidateName(const dao::DatabasePtr &db, const QString &table, const QString &name)
{
    // Stays 1 when the query finds no row. A last ViewNo of 7 gives 8; a Null or non-numeric one
    // leaves ok false and gives 0, so the name is still inserted.
    std::int32_t viewNo = 1;
    {
        // The inner block ends this recordset's scope before the next ID is fetched and the row is
        // inserted into the same table.
        dao::RecordsetPtr last = db->OpenRecordset(QStringLiteral("SELECT TOP 1 [ViewNo] FROM [%1] ORDER BY [viewno] DESC;").arg(table));
        if (!last->Eof()) {
            const QVariant value = last->Value(0);
            bool ok = false;
            const std::int32_t stored = value.isNull() ? 0 : value.toInt(&ok);
            viewNo = ok ? stored + 1 : 0;
        }
    }
    const std::int32_t id = GetNextID(db, table, QStringLiteral("[ID]"));
    db->Execute(QStringLiteral("INSERT INTO [%1] ([ID], [ViewNo], [Name]) VALUES (?, ?, ?);").arg(table), {id, viewNo, name});
}

void AppendTypedCandidate(const dao::DatabasePtr &db, const QString &table, const QString &typed, const QStringList &offered)
{
    const QString name = typed.trimmed();
    if (!db || name.isEmpty())
        return;
    // Only the list handed in is searched, not the table. Its entries are compared as they stand,
    // so just the typed side has been trimmed.
    for (const QString &entry : offered)
        if (QString::compare(entry, name, Qt::CaseInsensitive) == 0)
            return;
    Ignoring([&] { AppendCandidateName(db, table, name); });
}

} // namespace dt
