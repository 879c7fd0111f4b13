// Makes a database file from a table definition (data/schema) and its seed rows (data/seed): the
// build uses it for the templates and masters of the install folder. Tables are made through the
// database layer's own table definitions, so a shipped template and a table the upgrade creates at
// run time have the same columns, defaults and indexes.
#pragma once

#include "database/schema/SchemaSource.h"
#include "platform/dao/Dao.h"

#include <QString>
#include <QStringList>

namespace dt::schema {

// Which part of a definition file becomes tables: a template holds the layout before the project
// upgrade runs; the full layout is what the upgrade brings a database to.
enum class Layout { Template, Full };

// The database layer's field for one defined field, with the attributes, zero-length rule and
// default of its notation (texts "", numbers 0 or the bracketed value, dates and binaries none).
dao::FieldPtr MakeField(const dao::TableDefPtr &table, const FieldDef &field);

// A new, not yet appended table definition of `table` in `layout`, its fields in order and its
// indexes after them.
dao::TableDefPtr MakeTableDef(const dao::DatabasePtr &db, const TableDef &table, Layout layout);

struct SeedTable {
    QString table;
    QStringList columns;
    QList<QStringList> rows;          // texts as written; an empty cell of a number field is Null
    QString sourcePath;
};

// Reads a seed file: UTF-8 CSV, first line the field names, "" doubled inside quoted cells.
bool ReadSeedFile(const QString &path, SeedTable &seed, QString &error);

// Creates `outPath` anew (written beside it and renamed, so a failed run leaves no half file and an
// earlier file untouched) with the tables and stored queries of `schema` in `layout` and the rows of
// every "<table>.csv" in `seedFolder` (none when it is empty).
bool WriteDatabase(const SchemaDef &schema, Layout layout, const QString &seedFolder,
                   const QString &outPath, QString &error);

} // namespace dt::schema
