// What a database's catalogue held when it was read: every table with its field names, its index
// names and the key fields of its primary key, read in three statements. The upgrades check an
// up-to-date file here instead of reading each table's definition (several statements a table,
// hundreds for a project file).
#pragma once

#include "platform/dao/Dao.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <span>

namespace dt {

class SchemaCatalogue
{
public:
    // Knows nothing: every question answers "not known to be there".
    SchemaCatalogue() = default;
    // Reads the file's catalogue as it is now; a catalogue that cannot be read is left unknown.
    explicit SchemaCatalogue(const dao::DatabasePtr &db);

    // The answers are as of the reading and say only what was surely there then: the upgrades add
    // tables, fields and indexes, so "there" stays true, while "not there" is to be checked on the
    // file itself before anything is changed. Names compare without regard to letter case.
    bool HasTable(const QString &table) const;
    bool HasField(const QString &table, const QString &field) const;
    // Whether the table was there with every one of the fields (each field anything with a `name`).
    template <typename Field>
    bool HasAllFields(const QString &table, std::span<const Field> fields) const
    {
        if (!HasTable(table))
            return false;
        for (const Field &f : fields) {
            if (!HasField(table, QLatin1String(f.name)))
                return false;
        }
        return true;
    }
    // An index by its name within the table ("PrimaryKey", "vno").
    bool HasIndex(const QString &table, const QString &index) const;
    // The key fields of the table's primary key (the index named PrimaryKey) as an index definition
    // gives them ("+facilityid;-vno"); empty when the table had none.
    QString PrimaryKeyFields(const QString &table) const;

private:
    struct Table
    {
        QSet<QString> fields;  // lower-case names
        QSet<QString> indexes; // lower-case names within the table
        QString primaryKey;
    };
    QHash<QString, Table> tables_; // by lower-case name
};

} // namespace dt
