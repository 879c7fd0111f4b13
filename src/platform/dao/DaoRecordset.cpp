// Recordsets: the rows of a query read when it opens, each kept with its row key when the query is
// plain columns of one table, so that edits, additions and deletions go back to that row and a walk
// goes on over the same rows whatever the edits change (renumbering sorts by the column it rewrites).
#include "platform/dao/DaoInternal.h"

#include <QDateTime>
#include <QRegularExpression>
#include <cmath>

namespace dt::dao {

using namespace detail;

namespace {

// Once this many query texts are kept, the next new one empties the whole cache before it is
// added. An open recordset shares ownership of its shape, so the emptying takes nothing from it.
constexpr qsizetype kKeptShapes = 256;

// Queries whose rows are not rows of one table, whatever their columns say.
bool groupsRows(const QString &sql)
{
    // The search is over the plain text, so one of these words inside a string literal or a
    // subquery also makes the recordset read-only. That errs on the careful side: SELECT name FROM
    // t GROUP BY name has a plain column of one table, yet its rows stand for several.
    static const QRegularExpression re(QStringLiteral("\\b(DISTINCT|GROUP\\s+BY|UNION|INTERSECT|EXCEPT)\\b"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(sql).hasMatch();
}

// The text after the leading SELECT keyword, or empty when the statement does not begin with it.
QString afterSelect(const QString &sql)
{
    // A statement that begins otherwise, for example with WITH, gives an empty rest, and open()
    // then leaves its rows read-only because it has no place to put the row key.
    static const QRegularExpression re(QStringLiteral("^\\s*SELECT\\s"), QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(sql);
    return m.hasMatch() ? sql.mid(m.capturedEnd()) : QString();
}

QString decl(sqlite3_stmt *st, int i)
{
    // SQLite gives a null type for a column that is an expression, not a table's column.
    const char *d = sqlite3_column_decltype(st, i);
    return d ? QString::fromUtf8(d) : QString();
}

// Banker's rounding to a 32-bit whole number, as the engine stores a number in a Long field.
bool toLong(double d, qint64 &out)
{
    // The range is tested after rounding: 2.5 gives 2 and 3.5 gives 4, 2147483647.4 still fits,
    // and 2147483647.5 rounds up to 2147483648 and is refused. On failure `out` keeps its value.
    const double r = std::nearbyint(d); // default rounding mode: halves to even
    if (!std::isfinite(r) || r < double(INT_MIN) || r > double(INT_MAX))
        return false;
    out = qint64(r);
    return true;
}

} // namespace

// Returns the name of the column that doubles as the row key, or an empty string. The answer is
// kept under the lower-cased table name, the empty one too, so a table without such a column is
// not asked about again at each call.
QString Database::rowidAlias(const QString &table)
{
    const QString key = table.toLower();
    auto it = rowidAliases_.constFind(key);
    if (it != rowidAliases_.constEnd())
        return *it;
    // A column declared INTEGER PRIMARY KEY is the row key itself.
    Stmt info(db_, QStringLiteral("PRAGMA table_info(") + quoteId(table) + QLatin1Char(')'));
    int pkCount = 0;
    QString pkName, pkType;
    while (info.step() == SQLITE_ROW) {
        // Field 5 of table_info is the column's place in the primary key, 0 when it has none;
        // fields 1 and 2 are its name and declared type.
        if (sqlite3_column_int(info.get(), 5) > 0) {
            ++pkCount;
            pkName = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(info.get(), 1)));
            pkType = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(info.get(), 2)));
        }
    }
    // SQLite makes a column the row key only when it is the whole primary key and its type is
    // exactly INTEGER. A key of two columns, or one declared INT, leaves the row key separate.
    const QString alias = pkCount == 1 && pkType.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0 ? pkName : QString();
    rowidAliases_.insert(key, alias);
    return alias;
}

// Finds or works out the query's shape, runs the statement and reads every row into the store
// before returning. `named` is the name of the stored query, if there is one, and `reopened` marks
// the second attempt after a schema change, so the call repeats itself at most once.
RecordsetPtr Database::open(const QString &sqliteSql, const QVariantList &params, const QString &named, bool reopened)
{
    if (!db_)
        raise(errc::ObjectClosed, QStringLiteral("データベースが閉じられているため操作できません。"));
    RecordsetPtr rs(new Recordset());
    rs->db_ = shared_from_this();

    joinWorkspace();
    settleCache();
    // The name is part of the key because the same text can be updatable without a name and
    // read-only under one. The null character keeps text and name from running into each other.
    const QString shapeKey = named.isEmpty() ? sqliteSql : sqliteSql + QChar(0) + named;
    std::shared_ptr<const RecordShape> shape = shapes_.value(shapeKey);
    std::unique_ptr<Stmt> st = std::make_unique<Stmt>(this, shape ? shape->runSql : sqliteSql);
    if (shape && !st->kept()) {
        // Prepared anew, the statement may see tables another connection has changed since the
        // shape was worked out: it is worked out again.
        st = std::make_unique<Stmt>(this, sqliteSql);
        shape.reset();
    }
    if (!shape) {
        auto made = std::make_shared<RecordShape>();
        made->runSql = sqliteSql;
        const int n = sqlite3_column_count(st->get());
        if (n == 0)
            raise(errc::SyntaxError, QStringLiteral("行を返さない命令はレコードセットとして開けません。\n%1").arg(sqliteSql));

        // Updatable when every column is a plain column of one and the same table.
        QString table;
        // A statement can return columns and still write, as one with RETURNING does, so having
        // columns is not enough to treat it as a plain query.
        bool oneTable = sqlite3_stmt_readonly(st->get()) && !groupsRows(sqliteSql);
        for (int i = 0; i < n && oneTable; ++i) {
            const char *t = sqlite3_column_table_name(st->get(), i);
            const char *o = sqlite3_column_origin_name(st->get(), i);
            const char *d = sqlite3_column_database_name(st->get(), i);
            // An expression has no table or origin name, and a table in a temporary or attached
            // database is not in "main"; one such column makes the whole recordset read-only.
            if (!t || !o || !d || qstrcmp(d, "main") != 0) {
                oneTable = false;
                break;
            }
            const QString tn = QString::fromUtf8(t);
            if (table.isEmpty())
                table = tn;
            else if (table.compare(tn, Qt::CaseInsensitive) != 0)
                oneTable = false;
        }
        if (oneTable && !named.isEmpty() && table.compare(named, Qt::CaseInsensitive) != 0)
            oneTable = false; // a stored query named like no table
        if (oneTable) {
            const QString rest = afterSelect(sqliteSql);
            if (!rest.isEmpty()) {
                try {
                    // SELECT name FROM t becomes SELECT t.rowid AS dt_rowid_, name FROM t, with
                    // the table name quoted. SQLite reports the real table even behind an alias,
                    // where t.rowid cannot be resolved, so preparing this text is the test.
                    const QString keyedSql = QStringLiteral("SELECT ") + quoteId(table) + QStringLiteral(".rowid AS dt_rowid_, ") + rest;
                    auto keyed = std::make_unique<Stmt>(this, keyedSql);
                    // The plain statement is replaced only once the keyed one has been prepared,
                    // so after a failure `st` and `runSql` still belong together.
                    st = std::move(keyed);
                    made->runSql = keyedSql;
                    made->updatable = true;
                } catch (const RuntimeError &) {
                    // An alias or a view in the FROM clause: the rows stay read-only.
                }
            }
        }
        // With the key in front, field 0 is the statement's column 1. `n` was counted before the
        // key was added, so the loop still covers just the query's own columns.
        const int firstColumn = made->updatable ? 1 : 0;
        for (int i = firstColumn; i < firstColumn + n; ++i) {
            const KindInfo k = KindFromDecl(decl(st->get(), i));
            ColumnInfo c;
            c.name = QString::fromUtf8(sqlite3_column_name(st->get(), i));
            // A column of unknown kind is reported as Text, while its entry in `kinds` keeps known
            // = false for reading its values.
            c.type = k.known ? k.type : DataType::Text;
            c.size = k.size;
            made->columns.push_back(std::move(c));
            made->kinds.push_back(k);
            if (made->updatable)
                made->origins.push_back(QString::fromUtf8(sqlite3_column_origin_name(st->get(), i)));
        }
        for (int i = 0; i < n; ++i) {
            const FieldName name{made->columns[size_t(i)].name};
            if (!made->fieldIndex.contains(name)) // the first column of a name answers for it
                made->fieldIndex.insert(name, i);
        }
        if (made->updatable) {
            made->table = table;
            made->rowidAlias = rowidAlias(table);
            QStringList cols;
            for (int i = 0; i < n; ++i) {
                const QString &origin = made->origins[size_t(i)];
                cols << quoteId(origin);
                if (made->rowidColumn < 0 && !made->rowidAlias.isEmpty()
                    && origin.compare(made->rowidAlias, Qt::CaseInsensitive) == 0)
                    made->rowidColumn = i;
            }
            // This reads the table's own columns, not the query's aliases, in field order and
            // without the key in front; refetch() therefore takes its values from column 0.
            made->refetchSql = QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(cols.join(QLatin1Char(',')), quoteId(table));
            made->deleteSql = QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(quoteId(table));
        }
        if (shapes_.size() >= kKeptShapes)
            shapes_.clear(); // texts made with values in them would otherwise pile up
        shapes_.insert(shapeKey, made);
        shape = std::move(made);
    }
    const int first = shape->updatable ? 1 : 0;
    rs->shape_ = shape;
    rs->updatable_ = shape->updatable;
    rs->store_ = std::make_unique<RowStore>(int(shape->kinds.size()));
    st->bindAll(params);

    // The columns above were read before the statement ran; had the engine to prepare it again
    // (another connection changed a table meanwhile), they may be those of before: every kept
    // statement goes and the recordset is opened again.
    const int prepared = sqlite3_stmt_status(st->get(), SQLITE_STMTSTATUS_REPREPARE, 0);
    int rc = st->step();
    if (sqlite3_stmt_status(st->get(), SQLITE_STMTSTATUS_REPREPARE, 0) != prepared && !reopened) {
        noteSchemaChange();
        st.reset();
        return open(sqliteSql, params, named, true);
    }
    RowStore &store = *rs->store_;
    // The first step was already made above, so the loop begins with its result. Rows of a
    // read-only query get no key from the statement.
    for (; rc == SQLITE_ROW; rc = st->step()) {
        Recordset::Row row;
        if (first)
            row.rowid = sqlite3_column_int64(st->get(), 0);
        row.cells = store.Append(st->get(), first, shape->kinds);
        rs->rows_.push_back(row);
    }
    rs->live_ = int(rs->rows_.size());
    rs->pos_ = rs->rows_.empty() ? -1 : 0;
    return rs;
}

// Builds the text once for each set of marked columns. The returned reference stays good while
// others are added, since a std::map does not move its entries. For an update at least one column
// must be marked, or the SET list would be empty; Update() sees to that.
const QString &RecordShape::WriteSql(bool insert, const std::vector<bool> &written) const
{
    auto &made = insert ? inserts_ : updates_;
    auto it = made.find(written);
    if (it != made.end())
        return it->second;
    QStringList names;
    for (size_t i = 0; i < written.size(); ++i) {
        if (written[i])
            names << quoteId(origins[i]);
    }
    QString sql;
    // SQLite does not accept an empty column list, so a new row in which nothing was set needs
    // this form and takes the table's defaults.
    if (insert && names.isEmpty()) {
        sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoteId(table));
    } else if (insert) {
        QStringList marks;
        for (int i = 0; i < names.size(); ++i)
            marks << QStringLiteral("?");
        sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(quoteId(table), names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    } else {
        // With columns a and c of a, b, c marked this gives UPDATE t SET a = ?, c = ? WHERE rowid
        // = ?, so the key is the last parameter, after the values.
        sql = QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?").arg(quoteId(table), names.join(QStringLiteral(" = ?, ")));
    }
    return made.emplace(written, std::move(sql)).first->second;
}

Recordset::Recordset() = default;

// RowStore and Stmt are defined only after Dao.h has been included, so the code that destroys them
// belongs here, where both types are complete.
Recordset::~Recordset() = default;

void Recordset::requireOpen() const
{
    if (closed_ || !db_ || !db_->IsOpen())
        raise(errc::ObjectClosed, QStringLiteral("レコードセットが閉じられているため操作できません。"));
}

// Besides checking the position this may read the row from the table again, so callers get its
// present values from this recordset's own writes. Position -1 is before the first row and
// rows_.size() is past the last.
const Recordset::Row &Recordset::requireCurrent() const
{
    requireOpen();
    if (pos_ < 0 || pos_ >= int(rows_.size()))
        raise(errc::NoCurrentRecord, QStringLiteral("カレント レコードがありません。"));
    const Row &row = freshRow(pos_);
    if (row.deleted)
        raise(errc::RecordDeleted, QStringLiteral("レコードは削除されています。"));
    return row;
}

// The row with the values its table holds now when this recordset has written it since they were
// read (a row gone meanwhile counts as deleted).
const Recordset::Row &Recordset::freshRow(int i) const
{
    Row &row = rows_[size_t(i)];
    // Update() only marks the row; the read happens when the row is next looked at. A walk that
    // changes each row and moves on reads none of them again.
    if (row.written && !row.deleted)
        refetch(row);
    return row;
}

bool Recordset::Bof() const
{
    // With no live row left, Bof and Eof are both true wherever the position stands, also after
    // the last remaining row was deleted.
    if (RecordCount() == 0)
        return true;
    return pos_ < 0;
}

bool Recordset::Eof() const
{
    if (RecordCount() == 0)
        return true;
    return pos_ >= int(rows_.size());
}

int Recordset::RecordCount() const
{
    return live_;
}

// Moves from `from` in direction `step` to the first row that is not deleted (or off either end).
void Recordset::settle(int from, int step)
{
    // Moving away throws an unfinished edit away without saving it.
    if (editMode_ != dbEditNone)
        CancelUpdate();
    // With rows 1 and 2 deleted, a step forward from row 0 starts at 1 and lands on 3. Only the
    // marks kept here are looked at; no row is read from the table.
    int i = from;
    while (i >= 0 && i < int(rows_.size()) && rows_[size_t(i)].deleted)
        i += step;
    pos_ = i < 0 ? -1 : std::min(i, int(rows_.size()));
}

void Recordset::MoveFirst()
{
    requireOpen();
    if (RecordCount() == 0)
        raise(errc::NoCurrentRecord, QStringLiteral("カレント レコードがありません。"));
    settle(0, 1);
}

void Recordset::MoveLast()
{
    requireOpen();
    if (RecordCount() == 0)
        raise(errc::NoCurrentRecord, QStringLiteral("カレント レコードがありません。"));
    settle(int(rows_.size()) - 1, -1);
}

void Recordset::MoveNext()
{
    requireOpen();
    if (Eof())
        raise(errc::NoCurrentRecord, QStringLiteral("カレント レコードがありません。"));
    // From before the first row (-1) this starts at row 0. Stepping off the last row is allowed
    // and makes Eof true; only a further call raises.
    settle(pos_ + 1, 1);
}

void Recordset::MovePrevious()
{
    requireOpen();
    if (Bof())
        raise(errc::NoCurrentRecord, QStringLiteral("カレント レコードがありません。"));
    settle(pos_ - 1, -1);
}

int Recordset::AbsolutePosition() const
{
    if (pos_ < 0 || pos_ >= int(rows_.size()) || rows_[size_t(pos_)].deleted)
        return -1;
    // Deleted rows keep their place in rows_ but are not counted: at index 5 with rows 1 and 3
    // deleted the position is 3.
    int at = 0;
    for (int i = 0; i < pos_; ++i)
        at += rows_[size_t(i)].deleted ? 0 : 1;
    return at;
}

Bookmark Recordset::GetBookmark() const
{
    requireCurrent();
    // The bookmark is the index in rows_. It keeps naming the same row until Close, because rows
    // are only appended or marked deleted, not taken out.
    return pos_;
}

void Recordset::SetBookmark(Bookmark mark)
{
    requireOpen();
    if (mark < 0 || mark >= Bookmark(rows_.size()) || rows_[size_t(mark)].deleted)
        raise(errc::InvalidBookmark, QStringLiteral("指定したレコードはありません。"));
    settle(int(mark), 1);
}

// Tests rows one by one from `start` and stops at the first hit. It compares stored values, not
// those of an unfinished edit. A start outside the rows tests nothing and counts as no match.
void Recordset::find(const QString &criteria, int start, int step)
{
    requireOpen();
    // The criteria are evaluated over each row's values under the recordset's column names.
    const std::vector<ColumnInfo> &columns = shape_->columns;
    QStringList cols;
    // Each field becomes a numbered parameter under its column name, so one prepared statement
    // serves all rows. NOCASE makes text comparisons ignore the case of ASCII letters.
    for (int i = 0; i < int(columns.size()); ++i)
        cols << QStringLiteral("?%1 COLLATE NOCASE AS %2").arg(i + 1).arg(quoteId(columns[size_t(i)].name));
    Stmt st(db_.get(), QStringLiteral("SELECT 1 FROM (SELECT ") + cols.join(QStringLiteral(", "))
                           + QStringLiteral(") WHERE ") + TranslateJetSql(criteria));
    for (int i = start; i >= 0 && i < int(rows_.size()); i += step) {
        const Row &row = freshRow(i);
        if (row.deleted)
            continue;
        st.bindAll(rowValues(row));
        // The inner SELECT has no table and so yields exactly one row: a row comes out when the
        // criteria are true, none when they are false or null.
        const bool hit = st.step() == SQLITE_ROW;
        st.reset();
        if (hit) {
            if (editMode_ != dbEditNone)
                CancelUpdate();
            pos_ = i;
            noMatch_ = false;
            return;
        }
    }
    // A miss leaves the position and any unfinished edit as they were; a hit cancels the edit.
    noMatch_ = true;
}

void Recordset::FindFirst(const QString &criteria)
{
    find(criteria, 0, 1);
}

void Recordset::FindLast(const QString &criteria)
{
    find(criteria, int(rows_.size()) - 1, -1);
}

void Recordset::FindNext(const QString &criteria)
{
    // The current row is left out, so repeated calls walk from match to match.
    find(criteria, std::max(pos_ + 1, 0), 1);
}

void Recordset::FindPrevious(const QString &criteria)
{
    // From past the end the search begins with the last row.
    find(criteria, std::min(pos_, int(rows_.size())) - 1, -1);
}

int Recordset::FieldCount() const
{
    return int(shape_->columns.size());
}

const ColumnInfo &Recordset::Column(int index) const
{
    return shape_->columns.at(size_t(index));
}

// Remembers up to eight names as spelled by the callers, then overwrites them in turn. Names not
// found are remembered as -1 too; the entries cannot go stale, as a recordset's shape does not
// change after opening.
int Recordset::FieldIndex(const QString &name) const
{
    for (const auto &[recent, index] : recentNames_) {
        if (QStringView(recent) == QStringView(name)) // an equality test, cheaper than an ordering compare
            return index;
    }
    int index = -1;
    const auto it = shape_->fieldIndex.constFind(FieldName{name});
    if (it != shape_->fieldIndex.constEnd()) {
        index = *it;
    } else {
        // "table.column" names the column of that table.
        const int dot = int(name.lastIndexOf(QLatin1Char('.')));
        // The full name was tried first, since a column's own name may contain a dot. Only the
        // part after the last dot is then looked up.
        if (dot > 0)
            index = FieldIndex(name.mid(dot + 1));
    }
    // A copy of its own: a name may lie in memory its caller writes again.
    std::pair<QString, int> entry{QString(name.constData(), name.size()), index};
    constexpr size_t kRecent = 8;
    if (recentNames_.size() < kRecent)
        recentNames_.push_back(std::move(entry));
    else
        recentNames_[nextRecent_++ % kRecent] = std::move(entry);
    return index;
}

QVariant Recordset::Value(const QString &name) const
{
    const int i = FieldIndex(name);
    if (i < 0)
        raise(errc::ItemNotFound, QStringLiteral("項目「%1」はこのレコードセットにありません。").arg(name));
    return Value(i);
}

QVariant Recordset::Value(int index) const
{
    if (index < 0 || index >= FieldCount())
        raise(errc::ItemNotFound, QStringLiteral("項目番号 %1 はこのレコードセットにありません。").arg(index));
    // During an edit the fields read back what was set so far. After AddNew this works without a
    // current row, and fields not yet set are null.
    if (editMode_ != dbEditNone) {
        requireOpen();
        return buffer_.at(index);
    }
    return cellValue(requireCurrent(), index);
}

// The row must have its values in the store. One just added has none until refetch() has read it,
// so callers pass rows that went through freshRow() first.
QVariant Recordset::cellValue(const Row &row, int index) const
{
    return store_->Value(row.cells, index, shape_->kinds[size_t(index)]);
}

QVariantList Recordset::rowValues(const Row &row) const
{
    QVariantList values;
    values.reserve(FieldCount());
    for (int i = 0; i < FieldCount(); ++i)
        values.append(cellValue(row, i));
    return values;
}

void Recordset::SetValue(const QString &name, const QVariant &value)
{
    const int i = FieldIndex(name);
    if (i < 0)
        raise(errc::ItemNotFound, QStringLiteral("項目「%1」はこのレコードセットにありません。").arg(name));
    SetValue(i, value);
}

void Recordset::SetValue(int index, const QVariant &value)
{
    requireOpen();
    if (index < 0 || index >= FieldCount())
        raise(errc::ItemNotFound, QStringLiteral("項目番号 %1 はこのレコードセットにありません。").arg(index));
    if (editMode_ == dbEditNone)
        raise(errc::UpdateWithoutEdit, QStringLiteral("編集を始めていないレコードには値を設定できません。"));
    // Conversion happens here, not in Update(), so a wrong value raises at the assignment and
    // leaves the buffer and its mark unchanged.
    buffer_[index] = convertIn(index, value);
    dirty_[size_t(index)] = true;
}

// Turns a value into the form its field stores, or raises. Null passes for every type, as an
// invalid QVariant; whether the column accepts it is left to the table.
QVariant Recordset::convertIn(int index, const QVariant &value) const
{
    if (!value.isValid() || value.isNull())
        return QVariant();
    const ColumnInfo &c = shape_->columns[size_t(index)];
    auto mismatch = [&]() {
        raise(errc::TypeMismatch, QStringLiteral("項目「%1」に値「%2」は入力できません。正しい種類の値を入力してください。")
                                      .arg(c.name, value.toString()));
    };
    const bool isText = value.typeId() == QMetaType::QString;
    switch (c.type) {
    case DataType::Text:
    case DataType::Memo: {
        // A Boolean is spelled out here because Qt's own conversion would give "true" and "false"
        // in small letters.
        const QString s = isText ? QString()
                          : value.typeId() == QMetaType::Bool ? (value.toBool() ? QStringLiteral("True") : QStringLiteral("False"))
                                                              : value.toString();
        const QString &text = isText ? *static_cast<const QString *>(value.constData()) : s;
        // The length counts UTF-16 units, so a character outside the basic plane counts as two.
        // Size 0 means no limit, and a Memo is not measured.
        if (c.type == DataType::Text && c.size > 0 && text.size() > c.size)
            raise(errc::FieldTooSmall, QStringLiteral("項目「%1」に入力できるのは %2 文字までです。文字数を減らしてください。")
                                           .arg(c.name, QString::number(c.size)));
        return isText ? value : QVariant(s);
    }
    case DataType::Boolean:
        if (isText) {
            const QString s = value.toString().trimmed();
            if (s.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
                return true;
            if (s.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
                return false;
            // Other text must be a number: "-1" gives true, "0" gives false, and "yes" is refused.
            bool ok = false;
            const double d = s.toDouble(&ok);
            if (!ok)
                mismatch();
            return d != 0;
        }
        return value.toDouble() != 0 || value.toBool();
    case DataType::Byte:
    case DataType::Integer:
    case DataType::Long: {
        // True is stored as -1 in a whole-number field, where Qt's conversion would give 1.
        if (value.typeId() == QMetaType::Bool)
            return value.toBool() ? -1 : 0;
        qint64 v = 0;
        if (value.typeId() == QMetaType::Int) {
            v = *static_cast<const int *>(value.constData()); // the common case, without a conversion
        } else {
            bool ok = false;
            const double d = isText ? value.toString().trimmed().toDouble(&ok) : value.toDouble(&ok);
            if (!ok || !toLong(d, v))
                mismatch();
        }
        // The narrower ranges apply to the rounded number: for an Integer field 32767.4 is stored
        // as 32767, while 32767.5 becomes 32768 and is refused.
        if ((c.type == DataType::Byte && (v < 0 || v > 255)) || (c.type == DataType::Integer && (v < -32768 || v > 32767)))
            mismatch();
        return int(v);
    }
    case DataType::Currency:
    case DataType::Single:
    case DataType::Double: {
        bool ok = false;
        const double d = isText ? value.toString().trimmed().toDouble(&ok) : value.toDouble(&ok);
        if (!ok)
            mismatch();
        return d;
    }
    case DataType::Date: {
        if (value.typeId() == QMetaType::QDateTime)
            return value;
        if (value.typeId() == QMetaType::QDate)
            return QDateTime(value.toDate(), QTime(0, 0));
        // The formats are tried in turn and must fit the whole text: "2024/3/5 7:05" fails the
        // first for want of seconds and fits the second. A date without a time becomes midnight.
        for (const char *f : {"yyyy/M/d H:m:s", "yyyy/M/d H:m", "yyyy/M/d", "yyyy-M-d H:m:s", "yyyy-M-d", "yyyy-MM-ddTHH:mm:ss"}) {
            const QDateTime dt = QDateTime::fromString(value.toString().trimmed(), QLatin1String(f));
            if (dt.isValid())
                return dt;
        }
        mismatch();
        return QVariant();
    }
    case DataType::Binary:
    case DataType::LongBinary:
        return value.toByteArray();
    }
    return value;
}

void Recordset::AddNew()
{
    requireOpen();
    if (db_->ReadOnly())
        raise(errc::ReadOnlyDatabase, QStringLiteral("データベース「%1」は読み取り専用のため追加できません。").arg(db_->Name()));
    if (!updatable_)
        raise(errc::NotUpdatable, QStringLiteral("このデータは更新できない形で開かれているため追加できません。"));
    // The buffer keeps its room from the row before.
    buffer_.clear();
    buffer_.resize(FieldCount());
    dirty_.assign(size_t(FieldCount()), false);
    // The position stays where it was, during the addition and after Update(); lastModified_ then
    // leads to the new row.
    editMode_ = dbEditAdd;
}

void Recordset::Edit()
{
    requireCurrent();
    if (db_->ReadOnly())
        raise(errc::ReadOnlyDatabase, QStringLiteral("データベース「%1」は読み取り専用のため変更できません。").arg(db_->Name()));
    if (!updatable_)
        raise(errc::NotUpdatable, QStringLiteral("このデータは更新できない形で開かれているため変更できません。"));
    // requireCurrent() above has already read the row again if this recordset wrote it, so the
    // buffer starts from those values.
    buffer_ = rowValues(rows_[size_t(pos_)]);
    dirty_.assign(size_t(FieldCount()), false);
    editMode_ = dbEditInProgress;
}

void Recordset::CancelUpdate()
{
    editMode_ = dbEditNone;
    buffer_.clear();
    dirty_.assign(dirty_.size(), false);
}

void Recordset::Update()
{
    requireOpen();
    if (editMode_ == dbEditNone)
        raise(errc::UpdateWithoutEdit, QStringLiteral("編集を始めていないレコードは保存できません。"));
    const int keyColumn = shape_->rowidColumn;
    // Writing the row-key column moves the row to another key, which has to be followed below.
    const bool keyChanged = keyColumn >= 0 && dirty_[size_t(keyColumn)] && buffer_.at(keyColumn).isValid();
    if (editMode_ == dbEditAdd) {
        write(true);
        Row row;
        // This has to be asked straight after the insert, before another insert on the connection
        // changes the answer.
        row.rowid = sqlite3_last_insert_rowid(db_->db_);
        // The new row has no values here yet; the mark makes the first look fetch them, including
        // defaults the table filled in. It stands at the end of rows_ whatever the query's order
        // or conditions.
        row.written = true;
        rows_.push_back(row);
        ++live_;
        lastModified_ = Bookmark(rows_.size() - 1);
    } else {
        Row &row = rows_[size_t(pos_)];
        row.written = true;
        if (std::find(dirty_.begin(), dirty_.end(), true) != dirty_.end()) {
            write(false);
            // SQLite counts the rows the UPDATE matched, even when their values stay the same, so
            // 0 means the key is gone.
            if (sqlite3_changes(db_->db_) == 0) {
                // Deleted meanwhile through another recordset or statement.
                row.deleted = true;
                --live_;
            } else if (keyChanged) {
                // If key 5 was changed to 9, later reads, updates and deletions of this row must
                // look for 9.
                row.rowid = buffer_.at(keyColumn).toLongLong();
            }
        }
        lastModified_ = pos_;
    }
    // Reached only when the write succeeded. If it raises, the edit stays open with its buffer, so
    // the caller can correct a value and call Update() again or cancel.
    CancelUpdate();
}

void Recordset::Delete()
{
    requireCurrent();
    if (db_->ReadOnly())
        raise(errc::ReadOnlyDatabase, QStringLiteral("データベース「%1」は読み取り専用のため削除できません。").arg(db_->Name()));
    if (!updatable_)
        raise(errc::NotUpdatable, QStringLiteral("このデータは更新できない形で開かれているため削除できません。"));
    if (editMode_ != dbEditNone)
        CancelUpdate();
    Row &row = rows_[size_t(pos_)];
    db_->exec(shape_->deleteSql, {row.rowid});
    // The position stays on the deleted row: reading it raises RecordDeleted until the caller
    // moves, and MoveNext goes on from there.
    row.deleted = true;
    --live_;
}

// Writes the edit buffer's changed columns: a new row, or the current one by its key. The statement
// stays prepared for the next row that changes the same columns.
void Recordset::write(bool insert)
{
    // The same kind of write to the same columns reuses the statement, so a loop that renumbers
    // one column prepares it once.
    if (!writeStmt_ || writeInsert_ != insert || writeColumns_ != dirty_) {
        writeStmt_.reset(); // given back before its successor is taken
        writeStmt_ = std::make_unique<Stmt>(db_.get(), shape_->WriteSql(insert, dirty_));
        writeInsert_ = insert;
        writeColumns_ = dirty_;
    } else {
        db_->joinWorkspace(); // a level begun since the statement was taken
    }
    Stmt &st = *writeStmt_;
    try {
        // Parameters are numbered over the changed columns only, in the column order WriteSql()
        // used, with the row key last for an update.
        int param = 0;
        for (size_t i = 0; i < dirty_.size(); ++i) {
            if (dirty_[i])
                st.bind(++param, buffer_.at(qsizetype(i)));
        }
        if (!insert)
            st.bind(++param, rows_[size_t(pos_)].rowid);
        st.step();
    } catch (const RuntimeError &) {
        st.reset();
        db_->noteFault();
        throw;
    }
    // SQLite refuses new bindings on a statement that has run and not been reset, so this readies
    // it for the next row.
    sqlite3_reset(st.get());
}

void Recordset::refetch(Row &row) const
{
    if (!refetchStmt_)
        refetchStmt_ = std::make_unique<Stmt>(db_.get(), shape_->refetchSql);
    Stmt &st = *refetchStmt_;
    st.reset();
    st.bind(1, row.rowid);
    const int rc = st.step();
    // The reset must wait until the values are copied out below, as they belong to the row the
    // statement stands on. Without it the finished read would stay open and hold its view of the
    // file.
    struct ResetAfter { Stmt &s; ~ResetAfter() { s.reset(); } } resetAfter{st};
    row.written = false; // a failed read above leaves the row to be read again
    if (rc != SQLITE_ROW) {
        // Deleted meanwhile through another recordset or statement.
        if (!row.deleted)
            --live_;
        row.deleted = true;
        return;
    }
    // A row added here gets its first slot; any other is overwritten in its own, so repeated edits
    // of a row do not take new slots.
    if (row.cells == kNoCells)
        row.cells = store_->Append(st.get(), 0, shape_->kinds);
    else
        store_->Replace(row.cells, st.get(), 0, shape_->kinds);
}

void Recordset::Close()
{
    // The statements go back to the database they came from, so they must be released before db_
    // is dropped below, which may be the last hold on it. The shape stays, so field names and
    // counts can still be asked for after closing.
    refetchStmt_.reset();
    writeStmt_.reset();
    closed_ = true;
    rows_.clear();
    store_->Clear();
    live_ = 0;
    db_.reset();
}

} // namespace dt::dao
