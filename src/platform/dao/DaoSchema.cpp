// Table definitions, fields and indexes read from and written to the file's catalogue. The engine's
// field kinds live in the declared column types (VARCHAR(n), LONGTEXT, INTEGER, ...), an AutoNumber
// that is not the key is numbered by a trigger, and index names carry their table's name because
// SQLite shares index names across the file. Properties the file cannot change in place rebuild the table.
#include "platform/dao/DaoInternal.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace dt::dao {

using namespace detail;

namespace {

// SQL NULL comes back as a null QString, the same as an unset string, so callers need no check of
// their own.
QString text(sqlite3_stmt *st, int col)
{
    const auto *s = reinterpret_cast<const char *>(sqlite3_column_text(st, col));
    return s ? QString::fromUtf8(s) : QString();
}

// GetTableDef takes this name apart again to learn which field is numbered, so both places must
// agree on the table prefix and the ".number" ending.
QString triggerName(const QString &table, const QString &field)
{
    return table + QLatin1Char('.') + field + QStringLiteral(".number");
}

// The text is written by columnSql and searched for word by word in GetTableDef, so a changed
// spelling would make existing tables read as allowing empty texts. A NULL still passes, because a
// CHECK fails only on a false result.
QString zeroLengthCheck(const QString &field)
{
    return QStringLiteral("CHECK (") + quoteId(field) + QStringLiteral(" <> '')");
}

bool isFixedKind(DataType t)
{
    return !(IsTextKind(t) || t == DataType::Binary || t == DataType::LongBinary);
}

QString autoNumberTrigger(const QString &table, const QString &field)
{
    // The new row is already in the table but holds NULL, which MAX ignores: an empty table gives
    // 1, a highest value of 7 gives 8. A value supplied by the caller is kept. Unlike
    // AUTOINCREMENT, deleting the highest row lets its number be given out again. The names go in
    // through one arg call, so a percent sign inside a name is not taken for a placeholder.
    return QStringLiteral("CREATE TRIGGER %1 AFTER INSERT ON %2 WHEN NEW.%3 IS NULL BEGIN "
                          "UPDATE %2 SET %3 = (SELECT IFNULL(MAX(%3), 0) + 1 FROM %2) WHERE rowid = NEW.rowid; END")
        .arg(quoteId(triggerName(table, field)), quoteId(table), quoteId(field));
}

// Runs `work` inside a savepoint of its own, so a schema change is whole or not at all.
template <typename F>
void atomically(sqlite3 *db, F work)
{
    // A savepoint, unlike BEGIN, also works inside a transaction that is already open, and then
    // its release does not commit the outer one.
    if (sqlite3_exec(db, "SAVEPOINT dt_schema", nullptr, nullptr, nullptr) != SQLITE_OK)
        raiseSqlite(db, sqlite3_errcode(db), QStringLiteral("SAVEPOINT"));
    try {
        work();
    } catch (...) {
        // ROLLBACK TO undoes the work but leaves the savepoint open, so the RELEASE is needed to
        // take it off the stack. The results are ignored so that the first error is the one
        // rethrown.
        sqlite3_exec(db, "ROLLBACK TO dt_schema; RELEASE dt_schema", nullptr, nullptr, nullptr);
        throw;
    }
    if (sqlite3_exec(db, "RELEASE dt_schema", nullptr, nullptr, nullptr) != SQLITE_OK)
        raiseSqlite(db, sqlite3_errcode(db), QStringLiteral("RELEASE"));
}

} // namespace

// The column definition of one field.
static QString columnSql(const Field &f, bool autoKey, bool notNull)
{
    // The order of the parts is fixed here for CREATE TABLE, ADD COLUMN and rebuilds alike. The
    // key form returns early because SQLite numbers that column itself, and NOT NULL, default and
    // collation do not apply to it.
    QString sql = quoteId(f.Name()) + QLatin1Char(' ') + DeclFromKind(f.Type(), f.Size());
    if (autoKey)
        return sql + QStringLiteral(" PRIMARY KEY AUTOINCREMENT");
    if (notNull || f.Required())
        sql += QStringLiteral(" NOT NULL");
    // An AutoNumber gets no default: the trigger fires only when the inserted value is NULL, and a
    // default would fill it first.
    if (!(f.Attributes() & dbAutoIncrField)) {
        const QString def = SqliteDefault(f.DefaultValue());
        if (!def.isEmpty())
            sql += QStringLiteral(" DEFAULT ") + def;
    }
    if (IsTextKind(f.Type())) {
        // Texts compare without regard to letter case, as the engine the files were made for did.
        sql += QStringLiteral(" COLLATE NOCASE");
        if (!f.AllowZeroLength())
            sql += QLatin1Char(' ') + zeroLengthCheck(f.Name());
    }
    return sql;
}

// ---------------------------------------------------------------- catalogue

QStringList Database::TableNames()
{
    QStringList names;
    // The underscore is a wildcard in LIKE, so it is escaped with '!'; otherwise a user table
    // called "sqlitedata" would be hidden along with SQLite's own tables.
    Stmt st(db_, QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite!_%' ESCAPE '!' "
                                "AND name <> ? ORDER BY name"));
    st.bind(1, QLatin1String(kPendingTable));
    while (st.step() == SQLITE_ROW)
        names << text(st.get(), 0);
    return names;
}

QList<TableDefPtr> Database::TableDefs()
{
    QList<TableDefPtr> out;
    for (const QString &n : TableNames())
        out << GetTableDef(n);
    return out;
}

// Unlike TableNames, this does not leave out the internal tables, so their names count as taken
// when a table is created.
bool Database::TableExists(const QString &name)
{
    Stmt st(db_, QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='table' AND name = ? COLLATE NOCASE"));
    st.bind(1, name);
    return st.step() == SQLITE_ROW;
}

bool Database::IndexExists(const QString &table, const QString &index)
{
    Stmt st(this, QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='index' AND name = ? COLLATE NOCASE "
                                 "AND tbl_name = ? COLLATE NOCASE"));
    st.bind(1, SqliteIndexName(table, index));
    st.bind(2, table);
    return st.step() == SQLITE_ROW;
}

// Rebuilds the definition from the catalogue on each call and returns null when the table is
// missing. Two calls give separate objects, so a change made through one is not seen in the other.
TableDefPtr Database::GetTableDef(const QString &name)
{
    QString tableName, tableSql;
    {
        Stmt st(db_, QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type='table' AND name = ? COLLATE NOCASE"));
        st.bind(1, name);
        if (st.step() != SQLITE_ROW)
            return nullptr;
        // The catalogue's spelling replaces the caller's, since the name is used below as a prefix
        // for triggers and indexes.
        tableName = text(st.get(), 0);
        tableSql = text(st.get(), 1);
    }
    QStringList numbered; // fields numbered by a trigger
    {
        Stmt st(db_, QStringLiteral("SELECT name FROM sqlite_master WHERE type='trigger' AND tbl_name = ? COLLATE NOCASE"));
        st.bind(1, tableName);
        const QString prefix = tableName + QLatin1Char('.');
        while (st.step() == SQLITE_ROW) {
            const QString t = text(st.get(), 0);
            // The 7 is the length of ".number". For table "Orders" the trigger "Orders.No.number"
            // has 16 characters and a prefix of 7, so mid(7, 2) gives "No".
            if (t.startsWith(prefix, Qt::CaseInsensitive) && t.endsWith(QLatin1String(".number"), Qt::CaseInsensitive))
                numbered << t.mid(prefix.size(), t.size() - prefix.size() - 7);
        }
    }
    // The word is looked for in the whole CREATE TABLE text, so the loop below also asks for a key
    // column of kind Long before it takes a field for the AutoNumber.
    const bool hasAutoIncrement = tableSql.contains(QLatin1String("AUTOINCREMENT"), Qt::CaseInsensitive);

    TableDefPtr td(new TableDef());
    td->name_ = tableName;
    // Needs the Database to be held by a shared pointer. The table keeps only a weak link to it,
    // and fields keep a weak link to the table, so neither keeps its owner alive.
    td->db_ = shared_from_this();
    QHash<QString, bool> notNullOf;
    {
        Stmt st(db_, QStringLiteral("PRAGMA table_info(") + quoteId(tableName) + QLatin1Char(')'));
        while (st.step() == SQLITE_ROW) {
            FieldPtr f(new Field());
            f->ordinal_ = sqlite3_column_int(st.get(), 0);
            f->name_ = text(st.get(), 1);
            const KindInfo k = KindFromDecl(text(st.get(), 2));
            // A declared type that is not recognised is treated as Text rather than refused, so
            // such a table can still be opened.
            f->type_ = k.known ? k.type : DataType::Text;
            f->size_ = k.size;
            f->required_ = sqlite3_column_int(st.get(), 3) != 0;
            f->defaultValue_ = JetDefault(text(st.get(), 4));
            const bool pk = sqlite3_column_int(st.get(), 5) > 0;
            const bool autoNumber = (pk && hasAutoIncrement && f->type_ == DataType::Long)
                                    || numbered.contains(f->name_, Qt::CaseInsensitive);
            f->attributes_ = autoNumber ? (dbAutoIncrField | dbFixedField) : (isFixedKind(f->type_) ? dbFixedField : dbVariableField);
            // An AutoNumber is filled after the insert, so it must not count as required: a
            // rebuild would then write NOT NULL and SQLite would refuse the row before the trigger
            // runs.
            if (autoNumber)
                f->required_ = false;
            f->allowZeroLength_ = IsTextKind(f->type_) && !tableSql.contains(zeroLengthCheck(f->name_), Qt::CaseInsensitive);
            f->table_ = td;
            // Takes the value after the AutoNumber correction above, so an index that holds an
            // AutoNumber reads back as not required.
            notNullOf.insert(f->name_.toLower(), f->required_);
            td->fields_ << f;
        }
    }
    QList<QPair<QString, bool>> indexNames;
    {
        Stmt st(db_, QStringLiteral("PRAGMA index_list(") + quoteId(tableName) + QLatin1Char(')'));
        while (st.step() == SQLITE_ROW) {
            const QString n = text(st.get(), 1);
            // SQLite creates these indexes itself for constraints; they have no definition of
            // their own to show or recreate.
            if (!n.startsWith(QLatin1String("sqlite_autoindex")))
                indexNames.append({n, sqlite3_column_int(st.get(), 2) != 0});
        }
    }
    const QString prefix = tableName + QLatin1Char('.');
    for (const auto &[sqliteName, unique] : indexNames) {
        IndexPtr ix(new Index());
        // Removes the table's name again, so "Orders.PrimaryKey" shows as "PrimaryKey". An index
        // without the prefix keeps its full name.
        ix->name_ = sqliteName.startsWith(prefix, Qt::CaseInsensitive) ? sqliteName.mid(prefix.size()) : sqliteName;
        ix->unique_ = unique;
        ix->primary_ = unique && ix->name_.compare(QLatin1String("PrimaryKey"), Qt::CaseInsensitive) == 0;
        ix->appended_ = true;
        bool allNotNull = true;
        // index_xinfo is used because index_info does not tell the sort direction. Column 2 is the
        // name, 3 the descending flag, and 5 is zero for columns that are not part of the key.
        Stmt st(db_, QStringLiteral("PRAGMA index_xinfo(") + quoteId(sqliteName) + QLatin1Char(')'));
        while (st.step() == SQLITE_ROW) {
            if (sqlite3_column_int(st.get(), 5) == 0)
                continue; // the row key that every index entry carries
            const QString col = text(st.get(), 2);
            ix->fields_ << (sqlite3_column_int(st.get(), 3) ? QStringLiteral("-") : QStringLiteral("+")) + col;
            allNotNull = allNotNull && notNullOf.value(col.toLower(), false);
        }
        // The flag starts as true, so the test for fields keeps an index without any from counting
        // as required.
        ix->required_ = allNotNull && !ix->fields_.isEmpty();
        td->indexes_ << ix;
    }
    return td;
}

// The table exists in memory only. Its db_ stays empty, so AppendField and AppendIndex merely
// collect their parts until AppendTableDef writes them all.
TableDefPtr Database::CreateTableDef(const QString &name)
{
    TableDefPtr td(new TableDef());
    td->name_ = name;
    return td;
}

void Database::AppendTableDef(const TableDefPtr &table)
{
    if (!table)
        raise(errc::InvalidOperation, QStringLiteral("テーブルの定義がありません。"));
    if (table->IsAppended() || TableExists(table->Name()))
        raise(errc::TableExists, QStringLiteral("テーブル「%1」はすでにあります。").arg(table->Name()));
    if (table->fields_.isEmpty())
        raise(errc::InvalidOperation, QStringLiteral("項目のないテーブル「%1」は作成できません。").arg(table->Name()));

    // An AutoNumber that alone makes the primary key is the row key; other AutoNumbers get a trigger.
    QString autoKey;
    // SQLite has no required property for an index, so it is stored as NOT NULL on each of its
    // fields, and GetTableDef derives it from there. Lower case makes the lookup ignore letter
    // case.
    QSet<QString> keyFields;
    for (const IndexPtr &ix : table->indexes_) {
        const QStringList names = ix->FieldNames();
        if (ix->Required()) {
            for (const QString &n : names)
                keyFields.insert(n.toLower());
        }
        // In a key over two fields, such as an order number and a line number, the AutoNumber
        // cannot be the row key and is numbered by a trigger instead.
        if (ix->Primary() && names.size() == 1) {
            const FieldPtr f = table->GetField(names.first());
            if (f && (f->Attributes() & dbAutoIncrField))
                autoKey = f->Name();
        }
    }
    QStringList columns, after;
    for (const FieldPtr &f : table->fields_) {
        const bool isKey = !autoKey.isEmpty() && f->Name() == autoKey;
        columns << columnSql(*f, isKey, keyFields.contains(f->Name().toLower()));
        if ((f->Attributes() & dbAutoIncrField) && !isKey)
            after << autoNumberTrigger(table->Name(), f->Name());
    }
    // The index is created even for an AUTOINCREMENT key, because SQLite lists no index for a row
    // key and GetTableDef finds the primary key by its named index.
    for (const IndexPtr &ix : table->indexes_) {
        QStringList cols;
        // Each entry starts with its direction sign: "-Date" becomes "Date" DESC, and "+Date"
        // becomes plain "Date".
        for (const QString &c : ix->fields_)
            cols << quoteId(c.mid(1)) + (c.startsWith(QLatin1Char('-')) ? QStringLiteral(" DESC") : QString());
        after.prepend(QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                          .arg(ix->Unique() ? QStringLiteral("UNIQUE ") : QString(),
                               quoteId(SqliteIndexName(table->Name(), ix->Name())), quoteId(table->Name()),
                               cols.join(QLatin1Char(','))));
    }
    joinWorkspace();
    atomically(db_, [&] {
        exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(quoteId(table->Name()), columns.join(QStringLiteral(", "))));
        for (const QString &s : after)
            exec(s);
    });
    // Done only after the savepoint has succeeded, so a failed creation leaves the definition
    // unattached and it can be corrected and appended again.
    table->db_ = shared_from_this();
    int ordinal = 0;
    for (const FieldPtr &f : table->fields_)
        f->ordinal_ = ordinal++;
    for (const IndexPtr &ix : table->indexes_)
        ix->appended_ = true;
}

void Database::DeleteTableDef(const QString &name)
{
    if (!TableExists(name))
        raise(errc::TableNotFound, QStringLiteral("テーブル「%1」が見つかりません。").arg(name));
    // SQLite drops the table's indexes and triggers together with it.
    exec(QStringLiteral("DROP TABLE ") + quoteId(name));
}

// Creates a second table with the new column definitions, copies the rows, and puts it in the old
// one's place. The fields must have the same names as the existing columns, because the copy
// selects them by name from the old table.
void Database::rebuildTable(const QString &table, const QList<FieldPtr> &fields)
{
    QStringList keep; // indexes and triggers, recreated on the new table
    QString tableSql;
    {
        // Must be read before the drop, which removes these entries. Indexes that SQLite made
        // itself have a NULL sql and are skipped, since they cannot be created by statement.
        Stmt st(db_, QStringLiteral("SELECT type, sql FROM sqlite_master WHERE tbl_name = ? COLLATE NOCASE AND sql IS NOT NULL"));
        st.bind(1, table);
        while (st.step() == SQLITE_ROW) {
            if (text(st.get(), 0) == QLatin1String("table"))
                tableSql = text(st.get(), 1);
            else
                keep << text(st.get(), 1);
        }
    }
    QString autoKey;
    {
        Stmt st(db_, QStringLiteral("PRAGMA table_info(") + quoteId(table) + QLatin1Char(')'));
        while (st.step() == SQLITE_ROW) {
            if (sqlite3_column_int(st.get(), 5) > 0 && tableSql.contains(QLatin1String("AUTOINCREMENT"), Qt::CaseInsensitive))
                autoKey = text(st.get(), 1);
        }
    }
    QStringList columns, names;
    for (const FieldPtr &f : fields) {
        columns << columnSql(*f, f->Name() == autoKey, false);
        names << quoteId(f->Name());
    }
    const QString tmp = QStringLiteral("dt_rebuild_") + table;
    // Stored queries that name the table must not be checked while it is briefly missing.
    exec(QStringLiteral("PRAGMA legacy_alter_table=ON"));
    // Declared before the work so that the setting is switched back on success and on an exception
    // alike. It calls sqlite3_exec directly because a destructor must not throw.
    struct Restore { Database *db; ~Restore() { sqlite3_exec(db->db_, "PRAGMA legacy_alter_table=OFF", nullptr, nullptr, nullptr); } } restore{this};
    atomically(db_, [&] {
        exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(quoteId(tmp), columns.join(QStringLiteral(", "))));
        // The rowid is copied explicitly; otherwise tables without a row key would have their rows
        // numbered anew. A row that breaks a new rule, such as NULL in a field now required, makes
        // this step fail, and the savepoint restores the old table.
        exec(QStringLiteral("INSERT INTO %1 (rowid, %2) SELECT rowid, %2 FROM %3")
                 .arg(quoteId(tmp), names.join(QLatin1Char(',')), quoteId(table)));
        exec(QStringLiteral("DROP TABLE ") + quoteId(table));
        exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(quoteId(tmp), quoteId(table)));
        // These statements name the original table, so they can run only after the rename. Coming
        // last also means that no trigger fires during the copy.
        for (const QString &s : keep)
            exec(s);
    });
}

// ---------------------------------------------------------------- TableDef

DatabasePtr TableDef::database() const
{
    return db_.lock();
}

FieldPtr TableDef::GetField(const QString &name) const
{
    for (const FieldPtr &f : fields_) {
        if (f->Name().compare(name, Qt::CaseInsensitive) == 0)
            return f;
    }
    return nullptr;
}

// The field is not part of the table until AppendField. A Text without a positive size gets 255;
// other kinds keep the size as given.
FieldPtr TableDef::CreateField(const QString &name, DataType type, int size)
{
    FieldPtr f(new Field());
    f->name_ = name;
    f->type_ = type;
    f->size_ = type == DataType::Text ? (size > 0 ? size : 255) : size;
    f->attributes_ = isFixedKind(type) ? dbFixedField : dbVariableField;
    f->table_ = weak_from_this();
    return f;
}

void TableDef::AppendField(const FieldPtr &field)
{
    if (!field)
        raise(errc::InvalidOperation, QStringLiteral("項目の定義がありません。"));
    if (GetField(field->Name()))
        raise(errc::FieldExists, QStringLiteral("項目「%1」はテーブル「%2」にすでにあります。").arg(field->Name(), name_));
    field->table_ = weak_from_this();
    // Without a database the field only joins the list, and AppendTableDef writes it later.
    if (DatabasePtr db = database()) {
        const bool numbered = field->Attributes() & dbAutoIncrField;
        db->joinWorkspace();
        atomically(db->db_, [&] {
            // The column is never made the row key, as ADD COLUMN cannot add a primary key. An
            // AutoNumber added to an existing table therefore always uses the trigger.
            db->exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(quoteId(name_), columnSql(*field, false, false)));
            // SQLite shows the default in rows that were there before; the engine leaves them empty
            // and applies the default to new rows only, which the data migrations rely on.
            if (!field->DefaultValue().isEmpty() && !field->Required())
                db->exec(QStringLiteral("UPDATE %1 SET %2 = NULL").arg(quoteId(name_), quoteId(field->Name())));
            if (numbered) {
                db->exec(autoNumberTrigger(name_, field->Name()));
                // Rows already there are numbered in their order, as the engine numbers a new AutoNumber.
                db->exec(QStringLiteral("UPDATE %1 SET %2 = (SELECT COUNT(*) FROM %1 AS o WHERE o.rowid <= %1.rowid)")
                             .arg(quoteId(name_), quoteId(field->Name())));
            }
        });
        // The list does not hold the new field yet, so its size is the next position counted from
        // 0. An exception above skips both this and the append, which keeps the list in step with
        // the file.
        field->ordinal_ = int(fields_.size());
    }
    fields_ << field;
}

IndexPtr TableDef::GetIndex(const QString &name) const
{
    for (const IndexPtr &ix : indexes_) {
        if (ix->Name().compare(name, Qt::CaseInsensitive) == 0)
            return ix;
    }
    return nullptr;
}

IndexPtr TableDef::CreateIndex(const QString &name)
{
    IndexPtr ix(new Index());
    ix->name_ = name;
    return ix;
}

void TableDef::AppendIndex(const IndexPtr &index)
{
    if (!index)
        raise(errc::InvalidOperation, QStringLiteral("インデックスの定義がありません。"));
    if (GetIndex(index->Name()))
        raise(errc::IndexExists, QStringLiteral("インデックス「%1」はテーブル「%2」にすでにあります。").arg(index->Name(), name_));
    if (index->fields_.isEmpty())
        raise(errc::InvalidOperation, QStringLiteral("インデックス「%1」に項目が指定されていません。").arg(index->Name()));
    // Checked here even for a table not yet created, so that a misspelt field is reported with its
    // name instead of failing later in SQLite.
    for (const QString &f : index->FieldNames()) {
        if (!GetField(f))
            raise(errc::ItemNotFound, QStringLiteral("インデックス「%1」の項目「%2」はテーブル「%3」にありません。").arg(index->Name(), f, name_));
    }
    if (index->Primary()) {
        // The file tells a primary key by its name.
        if (index->Name().compare(QLatin1String("PrimaryKey"), Qt::CaseInsensitive) != 0)
            raise(errc::InvalidOperation, QStringLiteral("主キーのインデックス名は PrimaryKey にしてください。"));
    }
    if (DatabasePtr db = database()) {
        QStringList cols;
        for (const QString &c : index->fields_)
            cols << quoteId(c.mid(1)) + (c.startsWith(QLatin1Char('-')) ? QStringLiteral(" DESC") : QString());
        // A single statement is whole by itself, so no savepoint is opened. A unique index fails
        // here if the rows already hold duplicates.
        db->exec(QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                     .arg(index->Unique() ? QStringLiteral("UNIQUE ") : QString(), quoteId(SqliteIndexName(name_, index->Name())),
                          quoteId(name_), cols.join(QLatin1Char(','))));
    }
    // Set for a table still in memory too, so from here on the index's setters refuse changes.
    index->appended_ = true;
    indexes_ << index;
}

// ---------------------------------------------------------------- Field

void Field::changed()
{
    auto table = table_.lock();
    if (!table || !table->IsAppended() || !table->fields_.contains(table->GetField(name_)) || table->GetField(name_).get() != this)
        return;
    table->database()->rebuildTable(table->Name(), table->fields_);
}

void Field::setAttributes(int attributes)
{
    if (attributes == attributes_)
        return;
    // An AutoNumber is part of the key definition or has a trigger, which a rebuild carries over
    // as they are, so attributes are fixed once the table exists.
    auto table = table_.lock();
    if (table && table->IsAppended() && table->GetField(name_).get() == this)
        raise(errc::InvalidOperation, QStringLiteral("作成済みの項目「%1」の属性は変更できません。").arg(name_));
    attributes_ = attributes;
}

void Field::setAllowZeroLength(bool allow)
{
    // Setting false on another kind is accepted without effect, as these fields never allow empty
    // texts; only true is an error.
    if (!IsTextKind(type_)) {
        if (allow)
            raise(errc::InvalidOperation, QStringLiteral("項目「%1」は文字列の項目ではありません。").arg(name_));
        return;
    }
    if (allow == allowZeroLength_)
        return;
    allowZeroLength_ = allow;
    try {
        changed();
    } catch (...) {
        // The rebuild fails if, say, a row holds '' when empty texts are being forbidden. The old
        // value is then put back so that the object still matches the file.
        allowZeroLength_ = !allow;
        throw;
    }
}

void Field::setRequired(bool required)
{
    // An unchanged value returns early, which spares copying the whole table.
    if (required == required_)
        return;
    required_ = required;
    try {
        changed();
    } catch (...) {
        required_ = !required;
        throw;
    }
}

void Field::setDefaultValue(const QString &expression)
{
    if (expression == defaultValue_)
        return;
    // Called for its check alone; the result is dropped. It runs before the value is stored, so a
    // refused expression changes nothing.
    SqliteDefault(expression); // refuses an expression the file cannot hold
    const QString old = defaultValue_;
    defaultValue_ = expression;
    try {
        changed();
    } catch (...) {
        defaultValue_ = old;
        throw;
    }
}

// ---------------------------------------------------------------- Index

QString Index::Fields() const
{
    return fields_.join(QLatin1Char(';'));
}

QStringList Index::FieldNames() const
{
    QStringList out;
    for (const QString &f : fields_)
        out << f.mid(1);
    return out;
}

void Index::requireUnappended() const
{
    if (appended_)
        raise(errc::InvalidOperation, QStringLiteral("作成済みのインデックス「%1」は変更できません。").arg(name_));
}

// Replaces the whole list and gives each entry a sign, which FieldNames and the CREATE INDEX code
// cut off without looking. " Name ; -Date;;+ No" becomes "+Name", "-Date" and "+No". A leading
// plus or minus is read as the direction, not as part of the name.
void Index::setFields(const QString &fields)
{
    requireUnappended();
    fields_.clear();
    for (QString f : fields.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        f = f.trimmed();
        if (f.isEmpty())
            continue;
        if (f.startsWith(QLatin1Char('+')) || f.startsWith(QLatin1Char('-')))
            fields_ << f.left(1) + f.mid(1).trimmed();
        else
            fields_ << QLatin1Char('+') + f;
    }
}

// Sets this flag alone. An index is read back as primary only if it is also unique, so the caller
// has to set both.
void Index::setPrimary(bool primary)
{
    requireUnappended();
    primary_ = primary;
}

void Index::setUnique(bool unique)
{
    requireUnappended();
    unique_ = unique;
}

// Takes effect when AppendTableDef creates the table and makes the index's fields NOT NULL.
void Index::setRequired(bool required)
{
    requireUnappended();
    required_ = required;
}

} // namespace dt::dao
