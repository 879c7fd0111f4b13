// Creation of the shipped databases through the database layer's catalogue (table definitions,
// fields, indexes, stored queries). Seed rows are bound as parameters and checked against the
// layout, so a misspelt column in a seed file stops the build.
#include "database/schema/SchemaWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace dt::schema {

namespace {

// Text, memo, date and binary are the exceptions, so Boolean and AutoNumber count as numbers. A
// Boolean seed cell must therefore be written as a number; insertSeed rejects a word such as
// "True".
bool isNumberField(FieldType t)
{
    return t != FieldType::Text && t != FieldType::Memo && t != FieldType::Date && t != FieldType::LongBinary;
}

// AutoNumber shares the Long type here; what sets it apart is the auto-increment attribute that
// MakeField adds. The switch has no default, so the last return is reached only by a value outside
// the enumeration.
dao::DataType daoType(FieldType t)
{
    switch (t) {
    case FieldType::Long:
    case FieldType::AutoNumber: return dao::DataType::Long;
    case FieldType::Integer: return dao::DataType::Integer;
    case FieldType::Byte: return dao::DataType::Byte;
    case FieldType::Boolean: return dao::DataType::Boolean;
    case FieldType::Double: return dao::DataType::Double;
    case FieldType::Date: return dao::DataType::Date;
    case FieldType::Text: return dao::DataType::Text;
    case FieldType::Memo: return dao::DataType::Memo;
    case FieldType::LongBinary: return dao::DataType::LongBinary;
    }
    return dao::DataType::Text;
}

// Encloses a table or field name so that spaces or reserved words in it do not break the INSERT
// statement.
QString bracketed(const QString &name)
{
    return QLatin1Char('[') + name + QLatin1Char(']');
}

// Splits CSV text into rows of cells.
bool splitCsv(const QString &text, QList<QStringList> &rows, QString &error)
{
    QStringList row;
    QString cell;
    // cellStarted tells an empty cell from one that was quoted or has text. It stays true after a
    // closing quote, so a quote is special only at the very start of a cell: a"b keeps its quote
    // as an ordinary character.
    bool inQuotes = false, cellStarted = false;
    int line = 1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (inQuotes) {
            if (c == QLatin1Char('"')) {
                // Two quotes inside a quoted cell stand for one. The second is skipped here, or
                // the next pass would take it for the closing quote.
                if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                    cell += c;
                    ++i;
                } else {
                    inQuotes = false;
                }
            } else {
                // Line breaks inside quotes belong to the cell, so they advance the line count
                // without ending the row.
                if (c == QLatin1Char('\n'))
                    ++line;
                cell += c;
            }
        } else if (c == QLatin1Char('"') && !cellStarted) {
            inQuotes = cellStarted = true;
        } else if (c == QLatin1Char(',')) {
            row << cell;
            cell.clear();
            cellStarted = false;
        } else if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            // CR LF is one line end. Without the skip, the LF would be counted as a further line.
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            row << cell;
            // A blank line gives one empty, unstarted cell and is dropped. A line holding only ""
            // has cellStarted set and is kept as a row with one empty cell.
            if (!(row.size() == 1 && row.first().isEmpty() && !cellStarted))
                rows << row;
            row.clear();
            cell.clear();
            cellStarted = false;
            ++line;
        } else {
            cell += c;
            cellStarted = true;
        }
    }
    if (inQuotes) {
        error = QStringLiteral("line %1: quote not closed").arg(line);
        return false;
    }
    // Takes in a last row that has no line end after it. Text ending in "a," has a non-empty row
    // here, so it yields two cells, "a" and an empty one.
    if (cellStarted || !row.isEmpty()) {
        row << cell;
        rows << row;
    }
    return true;
}

// Inserts the seed rows; false with `error` set on the first row that does not fit the layout.
bool insertSeed(const dao::DatabasePtr &db, const TableDef &table, Layout layout, const SeedTable &seed, QString &error)
{
    // These point into table.fields and run parallel to the seed columns, so position c in a row
    // is checked against fields[c]. The table definition must outlive the loop below.
    QList<const FieldDef *> fields;
    QStringList names, marks;
    for (const QString &column : seed.columns) {
        const FieldDef *f = table.field(column);
        // A field left to the upgrade does not exist in a template table, so seeding it is
        // reported the same way as an unknown name.
        if (!f || (layout == Layout::Template && f->byUpgrade)) {
            error = QStringLiteral("%1: %2 has no field %3").arg(seed.sourcePath, table.name, column);
            return false;
        }
        fields << f;
        // The definition's spelling goes into the statement, not the header's, because the lookup
        // ignores case.
        names << bracketed(f->name);
        marks << QStringLiteral("?");
    }
    // Two columns A and B of table T give INSERT INTO [T] ([A],[B]) VALUES (?,?). One statement
    // serves every row; only the bound values change.
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(bracketed(table.name), names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    for (qsizetype r = 0; r < seed.rows.size(); ++r) {
        const QStringList &row = seed.rows.at(r);
        // Row numbers in messages are r + 2 because r counts from 0 and the header is row 1. They
        // count the rows kept by splitCsv, in which blank lines have no part.
        if (row.size() != fields.size()) {
            error = QStringLiteral("%1: row %2 has %3 cells, the header %4")
                        .arg(seed.sourcePath, QString::number(r + 2), QString::number(row.size()), QString::number(fields.size()));
            return false;
        }
        QVariantList values;
        for (qsizetype c = 0; c < row.size(); ++c) {
            const FieldDef &f = *fields.at(c);
            const QString &cell = row.at(c);
            if (!isNumberField(f.type)) {
                values << cell;
                continue;
            }
            bool isNumber = false;
            const qint64 n = cell.toLongLong(&isNumber);
            // The empty cell is tested first because its conversion to a number fails, which would
            // otherwise end in the error branch.
            if (cell.isEmpty()) {
                values << QVariant();
            } else if (isNumber) {
                // Whole numbers are bound as integers, also for a Double field. "2.5" fails the
                // integer conversion and is then accepted for a Double field only; in a Long field
                // it stops the run.
                values << n;
            } else if (f.type == FieldType::Double && (cell.toDouble(&isNumber), isNumber)) {
                values << cell.toDouble();
            } else {
                error = QStringLiteral("%1: row %2: '%3' is not a number for %4").arg(seed.sourcePath, QString::number(r + 2), cell, f.name);
                return false;
            }
        }
        try {
            db->Execute(sql, values);
        } catch (const RuntimeError &e) {
            error = QStringLiteral("%1: row %2: %3").arg(seed.sourcePath, QString::number(r + 2), e.Description);
            return false;
        }
    }
    return true;
}

// Runs inside the transaction that WriteDatabase opens, so returning false at any step lets the
// caller roll back the tables and rows made so far. Tables come first because the stored queries
// and seed rows refer to them.
bool fillDatabase(const dao::DatabasePtr &db, const SchemaDef &schema, Layout layout, const QString &seedFolder, QString &error)
{
    for (const TableDef &t : schema.tables) {
        if (layout == Layout::Template && t.byUpgrade)
            continue;
        db->AppendTableDef(MakeTableDef(db, t, layout));
    }
    // Stored queries carry no upgrade mark and are created in both layouts.
    for (const ViewDef &v : schema.views)
        db->CreateQueryDef(v.name, v.sql);
    if (seedFolder.isEmpty())
        return true;
    // Sorting by name makes the insertion order the same from run to run, whatever order the file
    // system lists the files in.
    const QStringList files = QDir(seedFolder).entryList({QStringLiteral("*.csv")}, QDir::Files, QDir::Name);
    for (const QString &name : files) {
        SeedTable seed;
        if (!ReadSeedFile(QDir(seedFolder).filePath(name), seed, error))
            return false;
        const TableDef *t = schema.table(seed.table);
        // The file name has to name a table that this layout created; a table left to the upgrade
        // is refused in a template.
        if (!t || (layout == Layout::Template && t->byUpgrade)) {
            error = QStringLiteral("%1: no table %2 in %3").arg(seed.sourcePath, seed.table, schema.fileName);
            return false;
        }
        if (!insertSeed(db, *t, layout, seed, error))
            return false;
    }
    return true;
}

} // namespace

// Builds the field against its table but does not append it; MakeTableDef does that.
dao::FieldPtr MakeField(const dao::TableDefPtr &table, const FieldDef &field)
{
    dao::FieldPtr f = table->CreateField(field.name, daoType(field.type), field.type == FieldType::Text ? field.size : 0);
    // Used only by the plain numeric kinds in the default branch: "Long (1)" gives "1", a field
    // without a bracketed value gives "0".
    const QString number = QString::number(field.defaultNumber.value_or(0));
    switch (field.type) {
    case FieldType::AutoNumber:
        f->setAttributes(dao::dbFixedField | dao::dbAutoIncrField);
        break;
    case FieldType::Date:
        f->setAttributes(dao::dbFixedField);
        break;
    case FieldType::Text:
    case FieldType::Memo:
        // The default is a pair of quote characters, the engine's literal for an empty text. Zero
        // length must be allowed with it, or a row relying on that default would be rejected.
        f->setAllowZeroLength(true);
        f->setDefaultValue(QStringLiteral("\"\""));
        break;
    case FieldType::LongBinary:
        f->setAttributes(dao::dbVariableField);
        break;
    default:
        f->setAttributes(dao::dbFixedField);
        f->setDefaultValue(number);
        break;
    }
    f->setRequired(field.required);
    return f;
}

dao::TableDefPtr MakeTableDef(const dao::DatabasePtr &db, const TableDef &table, Layout layout)
{
    dao::TableDefPtr td = db->CreateTableDef(table.name);
    for (const FieldDef &f : table.fields) {
        if (layout == Layout::Full || !f.byUpgrade)
            td->AppendField(MakeField(td, f));
    }
    // Indexes name their fields, so they are added once the fields are in the definition.
    for (const IndexDef &ix : table.indexes) {
        if (layout == Layout::Template && ix.byUpgrade)
            continue;
        dao::IndexPtr index = td->CreateIndex(ix.name);
        QStringList fields;
        // A plus sign means ascending order: fields A and B are joined as "+A;+B".
        for (const QString &f : ix.fields)
            fields << QLatin1Char('+') + f;
        index->setFields(fields.join(QLatin1Char(';')));
        index->setPrimary(ix.primary);
        index->setUnique(ix.unique);
        // Key fields may not be Null, so a primary index is also a required one.
        index->setRequired(ix.primary);
        td->AppendIndex(index);
    }
    return td;
}

// Fills `seed` only after the file has been read and split without error; on failure the caller's
// structure is left as it was.
bool ReadSeedFile(const QString &path, SeedTable &seed, QString &error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    QList<QStringList> rows;
    QString csvError;
    if (!splitCsv(QString::fromUtf8(file.readAll()), rows, csvError)) {
        error = QStringLiteral("%1: %2").arg(path, csvError);
        return false;
    }
    if (rows.isEmpty()) {
        error = QStringLiteral("%1: no header line").arg(path);
        return false;
    }
    seed.sourcePath = path;
    // Only the last extension is cut off, so "A.B.csv" is for table "A.B".
    seed.table = QFileInfo(path).completeBaseName();
    seed.columns.clear();
    // takeFirst also removes the header, which leaves only data rows for the assignment after the
    // loop. Names are trimmed, while the data cells keep their spaces.
    for (const QString &c : rows.takeFirst())
        seed.columns << c.trimmed();
    seed.rows = rows;
    return true;
}

bool WriteDatabase(const SchemaDef &schema, Layout layout, const QString &seedFolder,
                   const QString &outPath, QString &error)
{
    const QString tmpPath = outPath + QStringLiteral(".part");
    // A part file left by an interrupted run would otherwise be in the way of creating the new
    // database.
    QFile::remove(tmpPath);
    QDir().mkpath(QFileInfo(outPath).absolutePath());
    bool ok = false;
    {
        // The inner block ends the life of the workspace and database objects before the file is
        // renamed, since an open file may not be movable.
        dao::WorkspacePtr ws;
        try {
            ws = dao::DBEngine::CreateWorkspace(QString(), QStringLiteral("admin"), QString());
            dao::DatabasePtr db = ws->CreateDatabase(tmpPath);
            ws->BeginTrans();
            ok = fillDatabase(db, schema, layout, seedFolder, error);
            if (ok)
                ws->CommitTrans();
            else
                ws->Rollback();
            // Closed, not only let go: closing leaves the file with the rollback journal, one file
            // at rest that is read where it is installed without a log beside it.
            db->Close();
        } catch (const RuntimeError &e) {
            error = QStringLiteral("%1 (%2)").arg(e.Description, QString::number(e.Number));
            // Needed because fillDatabase may already have set ok to true when the commit or the
            // close throws.
            ok = false;
        }
        // Null when creating the workspace itself failed.
        if (ws)
            ws->Close();
    }
    if (ok) {
        // A log or journal left beside the file it replaces belongs to that file, never to this one.
        for (const char *companion : {"-wal", "-shm", "-journal"})
            QFile::remove(outPath + QLatin1String(companion));
        // QFile::rename does not overwrite an existing file, so the old one has to go first. By
        // now the new database is committed and closed.
        QFile::remove(outPath);
        ok = QFile::rename(tmpPath, outPath);
        if (!ok)
            error = QStringLiteral("%1 cannot be replaced").arg(outPath);
    }
    if (!ok)
        QFile::remove(tmpPath);
    return ok;
}

} // namespace dt::schema
