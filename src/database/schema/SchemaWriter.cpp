// Creation of the shipped databases on the SQLite C API. Seed rows are bound as parameters and
// checked against the layout, so a misspelt column in a seed file stops the build.
#include "database/schema/SchemaWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

namespace dt::schema {

namespace {

QString quoted(const QString &name)
{
    QString s = name;
    s.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

bool isAutoKey(const TableDef &table, const FieldDef &field)
{
    if (field.type != FieldType::AutoNumber)
        return false;
    for (const IndexDef &ix : table.indexes) {
        if (ix.primary && ix.fields.size() == 1 && ix.fields.first().compare(field.name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool inPrimaryKey(const TableDef &table, const FieldDef &field)
{
    for (const IndexDef &ix : table.indexes) {
        if (ix.primary && ix.fields.contains(field.name, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

bool isNumberField(FieldType t)
{
    return t != FieldType::Text && t != FieldType::Memo && t != FieldType::Date && t != FieldType::LongBinary;
}

class Db {
public:
    ~Db() { sqlite3_close(db); }
    sqlite3 *db = nullptr;
    QString lastError() const { return QString::fromUtf8(sqlite3_errmsg(db)); }
    bool exec(const QString &sql, QString &error)
    {
        char *msg = nullptr;
        if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &msg) != SQLITE_OK) {
            error = QStringLiteral("%1 (%2)").arg(QString::fromUtf8(msg ? msg : "?"), sql);
            sqlite3_free(msg);
            return false;
        }
        return true;
    }
};

// Splits CSV text into rows of cells.
bool splitCsv(const QString &text, QList<QStringList> &rows, QString &error)
{
    QStringList row;
    QString cell;
    bool inQuotes = false, cellStarted = false;
    int line = 1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (inQuotes) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                    cell += c;
                    ++i;
                } else {
                    inQuotes = false;
                }
            } else {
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
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            row << cell;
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
    if (cellStarted || !row.isEmpty()) {
        row << cell;
        rows << row;
    }
    return true;
}

bool insertSeed(Db &db, const TableDef &table, Layout layout, const SeedTable &seed, QString &error)
{
    QList<const FieldDef *> fields;
    for (const QString &column : seed.columns) {
        const FieldDef *f = table.field(column);
        if (!f || (layout == Layout::Template && f->byUpgrade)) {
            error = QStringLiteral("%1: %2 has no field %3").arg(seed.sourcePath, table.name, column);
            return false;
        }
        fields << f;
    }
    QStringList names, marks;
    for (const FieldDef *f : fields) {
        names << quoted(f->name);
        marks << QStringLiteral("?");
    }
    const QByteArray sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(quoted(table.name), names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')))
                               .toUtf8();
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db.db, sql.constData(), -1, &stmt, nullptr) != SQLITE_OK) {
        error = QStringLiteral("%1: %2").arg(seed.sourcePath, db.lastError());
        return false;
    }
    bool ok = true;
    for (qsizetype r = 0; ok && r < seed.rows.size(); ++r) {
        const QStringList &row = seed.rows.at(r);
        if (row.size() != fields.size()) {
            error = QStringLiteral("%1: row %2 has %3 cells, the header %4").arg(seed.sourcePath).arg(r + 2).arg(row.size()).arg(fields.size());
            ok = false;
            break;
        }
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        for (qsizetype c = 0; ok && c < row.size(); ++c) {
            const FieldDef &f = *fields.at(c);
            const QString &cell = row.at(c);
            const int at = int(c) + 1;
            if (isNumberField(f.type)) {
                bool isNumber = false;
                const qint64 n = cell.toLongLong(&isNumber);
                if (cell.isEmpty()) {
                    sqlite3_bind_null(stmt, at);
                } else if (isNumber) {
                    sqlite3_bind_int64(stmt, at, n);
                } else if (f.type == FieldType::Double && (cell.toDouble(&isNumber), isNumber)) {
                    sqlite3_bind_double(stmt, at, cell.toDouble());
                } else {
                    error = QStringLiteral("%1: row %2: '%3' is not a number for %4").arg(seed.sourcePath).arg(r + 2).arg(cell, f.name);
                    ok = false;
                }
            } else {
                const QByteArray bytes = cell.toUtf8();
                sqlite3_bind_text(stmt, at, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
            }
        }
        if (ok && sqlite3_step(stmt) != SQLITE_DONE) {
            error = QStringLiteral("%1: row %2: %3").arg(seed.sourcePath).arg(r + 2).arg(db.lastError());
            ok = false;
        }
    }
    sqlite3_finalize(stmt);
    return ok;
}

} // namespace

QString JetColumnSql(const FieldDef &field, bool autoKey)
{
    // Declared types keep the engine's kind readable from the catalogue and give SQLite the
    // affinity that stores it: INTEGER for whole numbers, TEXT for texts, REAL for Double.
    const qint64 number = field.defaultNumber.value_or(0);
    QString sql = quoted(field.name) + QLatin1Char(' ');
    switch (field.type) {
    case FieldType::Long: sql += QStringLiteral("INTEGER DEFAULT %1").arg(number); break;
    case FieldType::AutoNumber: sql += autoKey ? QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT") : QStringLiteral("INTEGER"); break;
    case FieldType::Integer: sql += QStringLiteral("SMALLINT DEFAULT %1").arg(number); break;
    case FieldType::Byte: sql += QStringLiteral("TINYINT DEFAULT %1").arg(number); break;
    case FieldType::Boolean: sql += QStringLiteral("BOOLEAN DEFAULT %1").arg(number); break;
    case FieldType::Double: sql += QStringLiteral("DOUBLE DEFAULT %1").arg(number); break;
    case FieldType::Date: sql += QStringLiteral("DATETIME"); break;
    // Texts compare without regard to letter case, as the engine the files were made for did.
    case FieldType::Text: sql += QStringLiteral("VARCHAR(%1) DEFAULT '' COLLATE NOCASE").arg(field.size); break;
    case FieldType::Memo: sql += QStringLiteral("LONGTEXT DEFAULT '' COLLATE NOCASE"); break;
    case FieldType::LongBinary: sql += QStringLiteral("LONGBLOB"); break;
    }
    if (field.required && !autoKey)
        sql += QStringLiteral(" NOT NULL");
    return sql;
}

QString SqliteIndexName(const QString &table, const QString &index)
{
    return table + QLatin1Char('.') + index;
}

QStringList CreateTableSql(const TableDef &table, Layout layout)
{
    QStringList columns, statements, triggers;
    for (const FieldDef &f : table.fields) {
        if (layout == Layout::Template && f.byUpgrade)
            continue;
        const bool autoKey = isAutoKey(table, f);
        QString column = JetColumnSql(f, autoKey);
        // A primary key is required: no row may leave it empty.
        if (!autoKey && !f.required && inPrimaryKey(table, f))
            column += QStringLiteral(" NOT NULL");
        columns << column;
        if (f.type == FieldType::AutoNumber && !autoKey) {
            triggers << QStringLiteral("CREATE TRIGGER %1 AFTER INSERT ON %2 WHEN NEW.%3 IS NULL BEGIN "
                                       "UPDATE %2 SET %3 = (SELECT IFNULL(MAX(%3), 0) + 1 FROM %2) WHERE rowid = NEW.rowid; END")
                            .arg(quoted(table.name + QStringLiteral(".") + f.name + QStringLiteral(".number")),
                                 quoted(table.name), quoted(f.name));
        }
    }
    statements << QStringLiteral("CREATE TABLE %1 (%2)").arg(quoted(table.name), columns.join(QStringLiteral(", ")));
    for (const IndexDef &ix : table.indexes) {
        QStringList cols;
        for (const QString &f : ix.fields)
            cols << quoted(f);
        statements << QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                          .arg(ix.unique ? QStringLiteral("UNIQUE ") : QString(),
                               quoted(SqliteIndexName(table.name, ix.name)), quoted(table.name), cols.join(QLatin1Char(',')));
    }
    return statements + triggers;
}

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
    seed.table = QFileInfo(path).completeBaseName();
    seed.columns.clear();
    for (const QString &c : rows.takeFirst())
        seed.columns << c.trimmed();
    seed.rows = rows;
    return true;
}

bool WriteDatabase(const SchemaDef &schema, Layout layout, const QString &seedFolder,
                   const QString &outPath, QString &error)
{
    const QString tmpPath = outPath + QStringLiteral(".part");
    QFile::remove(tmpPath);
    QDir().mkpath(QFileInfo(outPath).absolutePath());
    bool ok = false;
    {
        Db db;
        if (sqlite3_open_v2(QFile::encodeName(tmpPath).constData(), &db.db,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
            error = QStringLiteral("%1: %2").arg(tmpPath, db.lastError());
        } else {
            ok = db.exec(QStringLiteral("BEGIN"), error);
            for (const TableDef &t : schema.tables) {
                if (!ok || (layout == Layout::Template && t.byUpgrade))
                    continue;
                for (const QString &sql : CreateTableSql(t, layout))
                    ok = ok && db.exec(sql, error);
            }
            for (const ViewDef &v : schema.views) {
                if (ok)
                    ok = db.exec(QStringLiteral("CREATE VIEW %1 AS %2").arg(quoted(v.name), v.sql), error);
            }
            if (ok && !seedFolder.isEmpty()) {
                const QStringList files = QDir(seedFolder).entryList({QStringLiteral("*.csv")}, QDir::Files, QDir::Name);
                for (const QString &name : files) {
                    SeedTable seed;
                    if (!(ok = ReadSeedFile(QDir(seedFolder).filePath(name), seed, error)))
                        break;
                    const TableDef *t = schema.table(seed.table);
                    if (!t || (layout == Layout::Template && t->byUpgrade)) {
                        error = QStringLiteral("%1: no table %2 in %3").arg(seed.sourcePath, seed.table, schema.fileName);
                        ok = false;
                        break;
                    }
                    if (!(ok = insertSeed(db, *t, layout, seed, error)))
                        break;
                }
            }
            ok = ok && db.exec(QStringLiteral("COMMIT"), error);
        }
    }
    if (ok) {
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
