// The one description of every table, field, index and stored query of our databases, read from the
// table-definition files in data/schema. The build makes the shipped databases from it, and the
// project database layer and its tests read the expected layouts from the same files.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace dt::schema {

// Field kinds in the database engine's own terms, as the definition files spell them.
enum class FieldType { Long, AutoNumber, Integer, Byte, Boolean, Double, Date, Text, Memo, LongBinary };

struct FieldDef {
    QString name;
    FieldType type = FieldType::Long;
    int size = 0;                     // Text only: the most characters it holds
    std::optional<qint64> defaultNumber;  // numeric kinds: "Long (1)" gives 1; none = the kind's default
    bool required = false;
    bool byUpgrade = false;           // added to an existing table by the project upgrade, not in the template
    QString note;                     // what uses the field
    int line = 0;
};

struct IndexDef {
    QString name;                     // "PrimaryKey" for a primary key, else the field's name
    QStringList fields;
    bool primary = false;
    bool unique = false;
    bool byUpgrade = false;           // made by the project upgrade, not in the template
    int line = 0;
};

struct ViewDef {
    QString name;
    QString sql;                      // SELECT in the SQL that both engines read
    int line = 0;
};

struct TableDef {
    QString name;
    bool byUpgrade = false;           // created by the project upgrade when missing, not in the template
    QString note;
    QList<FieldDef> fields;
    QList<IndexDef> indexes;
    int line = 0;

    const FieldDef *field(const QString &fieldName) const;   // without regard to case
};

struct SchemaDef {
    QString fileName;                 // the shipped file it describes ("index.tpl", "Data/KojiInfo.dat")
    QString sourcePath;
    QList<TableDef> tables;
    QList<ViewDef> views;

    const TableDef *table(const QString &tableName) const;   // without regard to case
};

struct ParseResult {
    SchemaDef schema;
    QStringList errors;               // "path:line: what is wrong"
    bool ok() const { return errors.isEmpty(); }
};

// Reads one definition file. Every fault is collected with its line; the schema holds what could be read.
ParseResult ParseSchemaText(const QString &text, const QString &sourcePath = QString());
ParseResult ParseSchemaFile(const QString &path);

// The notation a field is written in ("Long (1)", "Text 255"), for messages and listings.
QString FieldNotation(const FieldDef &field);

} // namespace dt::schema
