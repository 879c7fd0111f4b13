// The catalogue read through the engine's catalogue functions, joined to the list of tables, so
// that the whole file is read in one pass however many tables it has.
#include "database/SchemaCatalogue.h"

#include "common/RuntimeError.h"

namespace dt {

namespace {

// An index's name without the "table." the file puts before it.
QString withinTable(const QString &table, const QString &index)
{
    const QString prefix = table + QLatin1Char('.');
    return index.startsWith(prefix, Qt::CaseInsensitive) ? index.mid(prefix.size()) : index;
}

} // namespace

SchemaCatalogue::SchemaCatalogue(const dao::DatabasePtr &db)
{
    if (!db)
        return;
    QHash<QString, Table> read;
    try {
        dao::RecordsetPtr fields = db->OpenRecordset(QStringLiteral(
            "SELECT m.name, f.name FROM sqlite_master AS m JOIN pragma_table_info(m.name) AS f WHERE m.type = 'table'"));
        for (; !fields->Eof(); fields->MoveNext())
            read[fields->Value(0).toString().toLower()].fields.insert(fields->Value(1).toString().toLower());
        // Index names in the file carry their table's name (index names are shared by the whole file).
        // (Read as computed columns: rows that could be written back would cost a look at the table.)
        dao::RecordsetPtr indexes =
            db->OpenRecordset(QStringLiteral("SELECT lower(tbl_name), lower(name) FROM sqlite_master WHERE type = 'index'"));
        for (; !indexes->Eof(); indexes->MoveNext()) {
            const QString table = indexes->Value(0).toString();
            read[table].indexes.insert(withinTable(table, indexes->Value(1).toString()));
        }
        // The keys of the primary keys alone: reading every index's keys would cost a statement per index.
        dao::RecordsetPtr keys = db->OpenRecordset(QStringLiteral(
            "SELECT m.tbl_name, k.name, k.[desc] FROM sqlite_master AS m JOIN pragma_index_xinfo(m.name) AS k "
            "WHERE m.type = 'index' AND lower(m.name) = lower(m.tbl_name) || '.primarykey' AND k.key = 1 "
            "ORDER BY m.name, k.seqno"));
        for (; !keys->Eof(); keys->MoveNext()) {
            QString &key = read[keys->Value(0).toString().toLower()].primaryKey;
            if (!key.isEmpty())
                key += QLatin1Char(';');
            key += (keys->Value(2).toInt() ? QLatin1Char('-') : QLatin1Char('+')) + keys->Value(1).toString();
        }
    } catch (const RuntimeError &) {
        return; // unknown: the callers read the file itself
    }
    tables_ = std::move(read);
}

bool SchemaCatalogue::HasTable(const QString &table) const
{
    return tables_.contains(table.toLower());
}

bool SchemaCatalogue::HasField(const QString &table, const QString &field) const
{
    const auto t = tables_.constFind(table.toLower());
    return t != tables_.cend() && t->fields.contains(field.toLower());
}

bool SchemaCatalogue::HasIndex(const QString &table, const QString &index) const
{
    const auto t = tables_.constFind(table.toLower());
    return t != tables_.cend() && t->indexes.contains(index.toLower());
}

QString SchemaCatalogue::PrimaryKeyFields(const QString &table) const
{
    const auto t = tables_.constFind(table.toLower());
    return t != tables_.cend() ? t->primaryKey : QString();
}

} // namespace dt
