// Makes a database file from a table definition (data/schema) and its seed rows (data/seed): the
// build uses it for the templates and masters of the install folder. The mapping of the engine's
// field kinds onto SQLite columns is in one function, JetColumnSql, so every table we create reads alike.
#pragma once

#include "database/schema/SchemaSource.h"

#include <QString>
#include <QStringList>

namespace dt::schema {

// Which part of a definition file becomes tables: a template holds the layout before the project
// upgrade runs; the full layout is what the upgrade brings a database to.
enum class Layout { Template, Full };

// The column definition of one field in SQLite: declared type (its affinity matches the kind, the
// declared name lets the catalogue tell the kinds apart), default, NOT NULL and text collation.
QString JetColumnSql(const FieldDef &field, bool isAutoKey);

// The statements that create one table with its indexes (and, for an AutoNumber that is not the key,
// the trigger that numbers it).
QStringList CreateTableSql(const TableDef &table, Layout layout);

// The name an index of a table gets in SQLite, where index names are shared by the whole file.
QString SqliteIndexName(const QString &table, const QString &index);

struct SeedTable {
    QString table;
    QStringList columns;
    QList<QStringList> rows;          // texts as written; an empty cell of a number field is Null
    QString sourcePath;
};

// Reads a seed file: UTF-8 CSV, first line the field names, "" doubled inside quoted cells.
bool ReadSeedFile(const QString &path, SeedTable &seed, QString &error);

// Creates `outPath` anew (written beside it and renamed, so a failed run leaves no half file) with the
// tables of `schema` in `layout` and the rows of every "<table>.csv" in `seedFolder`.
bool WriteDatabase(const SchemaDef &schema, Layout layout, const QString &seedFolder,
                   const QString &outPath, QString &error);

} // namespace dt::schema
