// How the schema upgrade describes the tables and fields it creates: one layout per table kind, and
// the few operations that turn a layout into fields and table definitions. Only the upgrade's own
// sources include this.
#pragma once

#include "platform/dao/Dao.h"

#include <QList>
#include <QString>
#include <span>

namespace dt::upgrade {

// The notations of the upgraded layouts: Long (default 0), Long (1), AutoNumber, Text 255, Memo, Date.
enum class Kind { Long, Long1, AutoNumber, Text, Memo, Date };

struct FieldSpec
{
    const char *name;
    Kind kind;
};

// "index F" or, with primary set, "primary key F" (the index named PrimaryKey).
struct IndexSpec
{
    const char *field;
    bool primary = false;
};

struct TableLayout
{
    std::span<const FieldSpec> fields;
    std::span<const IndexSpec> indexes;
};

// Appends one field with the attributes and default of its notation; a field that cannot be added
// (for instance on a read-only file) is skipped silently and is missing afterwards.
void AddSpecField(const dao::TableDefPtr &table, const FieldSpec &field);

// A new, not yet appended definition of `name` with every field and index of the layout. Raises
// when the engine refuses the definition (no database).
dao::TableDefPtr BuildTableDef(const dao::DatabasePtr &db, const QString &name, const TableLayout &layout);

// One flag per expected field: whether the table has a field of that name (any letter case).
QList<bool> FieldFlags(const dao::TableDefPtr &table, std::span<const FieldSpec> fields);

// Runs one statement of a step that ignores its faults; false when it raised.
template <typename F>
bool Try(F statement)
{
    try {
        statement();
        return true;
    } catch (const RuntimeError &) {
        return false;
    }
}

} // namespace dt::upgrade
