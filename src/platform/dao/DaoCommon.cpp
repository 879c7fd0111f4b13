// Statement handles, numbered faults with messages that say what to do, value conversion between
// QVariant and SQLite columns, the store that keeps a recordset's rows as the file gave them, and
// the column kinds the files declare.
#include "platform/dao/DaoInternal.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QStringEncoder>
#include <cstring>

namespace dt::dao {

namespace detail {

namespace {

QString fileOf(sqlite3 *db)
{
    const char *f = db ? sqlite3_db_filename(db, "main") : nullptr;
    return f ? QDir::toNativeSeparators(QString::fromUtf8(f)) : QString();
}

} // namespace

Stmt::Stmt(sqlite3 *db, const QString &sql) : db_(db), sql_(sql)
{
    if (!db)
        raise(errc::ObjectClosed, QStringLiteral("データベースが閉じられているため操作できません。"));
    const QByteArray utf8 = sql.toUtf8();
    const int rc = sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &stmt_, nullptr);
    if (rc != SQLITE_OK)
        raiseSqlite(db, rc, sql);
}

Stmt::Stmt(Database *home, const QString &sql) : db_(home ? home->db_ : nullptr), sql_(sql)
{
    if (!db_)
        raise(errc::ObjectClosed, QStringLiteral("データベースが閉じられているため操作できません。"));
    home->joinWorkspace();
    stmt_ = home->takeCached(sql);
    kept_ = stmt_ != nullptr;
    if (!stmt_) {
        const quint64 epoch = home->schemaEpoch_;
        const QByteArray utf8 = sql.toUtf8();
        const int rc = sqlite3_prepare_v2(db_, utf8.constData(), int(utf8.size()), &stmt_, nullptr);
        if (rc != SQLITE_OK)
            raiseSqlite(db_, rc, sql);
        if (home->schemaEpoch_ != epoch)
            return; // one that changes tables is not kept: run again it would not be seen
    }
    home_ = home;
}

Stmt::~Stmt()
{
    // A database closed meanwhile has dropped its statements; this one goes with its connection.
    if (home_ && home_->db_ == db_)
        home_->giveBack(sql_, stmt_);
    else
        sqlite3_finalize(stmt_);
}

void Stmt::bindAll(const QVariantList &values)
{
    for (int i = 0; i < values.size(); ++i)
        bind(i + 1, values.at(i));
}

void Stmt::bind(int oneBased, const QVariant &value)
{
    int rc = SQLITE_OK;
    // The kinds an edit buffer holds after its checks are bound straight from the value, without
    // Qt's conversions: adding thousands of rows binds each of their fields.
    const int type = value.typeId();
    if (type == QMetaType::QString && !value.isNull()) {
        rc = bindText(oneBased, *static_cast<const QString *>(value.constData()));
    } else if (type == QMetaType::Int && !value.isNull()) {
        rc = sqlite3_bind_int(stmt_, oneBased, *static_cast<const int *>(value.constData()));
    } else if (type == QMetaType::Double && !value.isNull()) {
        rc = sqlite3_bind_double(stmt_, oneBased, *static_cast<const double *>(value.constData()));
    } else if (!value.isValid() || value.isNull()) {
        rc = sqlite3_bind_null(stmt_, oneBased);
    } else {
        switch (type) {
        case QMetaType::Bool:
            // The engine's True is -1.
            rc = sqlite3_bind_int(stmt_, oneBased, value.toBool() ? -1 : 0);
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Char:
        case QMetaType::UChar:
        case QMetaType::ULong:
        case QMetaType::ULongLong:
            rc = sqlite3_bind_int64(stmt_, oneBased, value.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(stmt_, oneBased, value.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray b = value.toByteArray();
            rc = sqlite3_bind_blob64(stmt_, oneBased, b.constData(), sqlite3_uint64(b.size()), SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QDateTime:
            rc = sqlite3_bind_text16(stmt_, oneBased, DateText(value.toDateTime()).utf16(), -1, SQLITE_TRANSIENT);
            break;
        case QMetaType::QDate:
            rc = sqlite3_bind_text16(stmt_, oneBased, DateText(QDateTime(value.toDate(), QTime(0, 0))).utf16(), -1,
                                     SQLITE_TRANSIENT);
            break;
        case QMetaType::QString:
            rc = bindText(oneBased, *static_cast<const QString *>(value.constData()));
            break;
        default:
            rc = bindText(oneBased, value.toString());
            break;
        }
    }
    if (rc != SQLITE_OK)
        raiseSqlite(db_, rc, sql_);
}

int Stmt::bindText(int oneBased, QStringView text)
{
    // Handed over in the file's encoding and kept here until the parameter is bound again, so that
    // the engine neither converts nor copies it.
    if (texts_.size() < size_t(oneBased))
        texts_.resize(size_t(oneBased));
    std::vector<char> &utf8 = texts_[size_t(oneBased - 1)];
    utf8.resize(size_t(text.size()) * 3 + 1);
    QStringEncoder encoder(QStringEncoder::Utf8);
    const char *end = encoder.appendToBuffer(utf8.data(), text);
    return sqlite3_bind_text(stmt_, oneBased, utf8.data(), int(end - utf8.data()), SQLITE_STATIC);
}

int Stmt::step()
{
    const int rc = sqlite3_step(stmt_);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        sqlite3_reset(stmt_);
        raiseSqlite(db_, rc, sql_);
    }
    return rc;
}

void Stmt::reset()
{
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

void raise(long number, const QString &description)
{
    throw RuntimeError(number, QStringLiteral("DAO.Database"), description);
}

void raiseSqlite(sqlite3 *db, int code, const QString &what)
{
    const int ext = db ? sqlite3_extended_errcode(db) : code;
    const QString detail = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(code));
    const QString file = fileOf(db);
    switch (ext) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
        raise(errc::DuplicateKey, QStringLiteral("同じ値がすでに登録されているため保存できません。値を変えてからもう一度保存してください。(%1)").arg(detail));
    case SQLITE_CONSTRAINT_NOTNULL:
        raise(errc::RequiredNull, QStringLiteral("必ず値を入れる項目が空のため保存できません。値を入力してからもう一度保存してください。(%1)").arg(detail));
    case SQLITE_CONSTRAINT_CHECK:
        raise(errc::ZeroLength, QStringLiteral("空の文字列を入れられない項目です。値を入力してからもう一度保存してください。(%1)").arg(detail));
    default:
        break;
    }
    switch (code & 0xff) {
    case SQLITE_AUTH: // a write to a database held read-only
    case SQLITE_READONLY:
        raise(errc::ReadOnlyDatabase, QStringLiteral("データベース「%1」は読み取り専用のため変更できません。ファイルの読み取り専用属性を外してから、もう一度操作してください。").arg(file));
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        raise(errc::Locked, QStringLiteral("データベース「%1」はほかの処理が使用中のため操作できません。ほかの処理が終わってから、もう一度操作してください。").arg(file));
    case SQLITE_FULL:
        raise(errc::DiskFull, QStringLiteral("ディスクの空き容量が足りないため、データベース「%1」に書き込めません。空き容量を確保してから、もう一度操作してください。").arg(file));
    case SQLITE_IOERR:
        raise(errc::DiskIO, QStringLiteral("データベース「%1」の読み書きに失敗しました。ディスクやネットワークの接続を確認してから、もう一度操作してください。(%2)").arg(file, detail));
    case SQLITE_CORRUPT:
        raise(errc::Corrupt, QStringLiteral("データベース「%1」は壊れています。バックアップから復元してください。").arg(file));
    case SQLITE_NOTADB:
        raise(errc::NotADatabase, QStringLiteral("「%1」はデータベースとして開けないファイルです。正しい工事データのフォルダーを指定してください。").arg(file));
    case SQLITE_CANTOPEN:
        raise(errc::FileNotFound, QStringLiteral("データベース「%1」を開けません。ファイルとフォルダーがあることを確認してください。").arg(file));
    case SQLITE_CONSTRAINT:
        raise(errc::DuplicateKey, QStringLiteral("データの制約に合わないため保存できません。入力した値を確認してください。(%1)").arg(detail));
    default:
        break;
    }
    static const QRegularExpression noTable(QStringLiteral("no such table: (?:\\w+\\.)?(.+)$"));
    static const QRegularExpression noColumn(QStringLiteral("no such column: (.+)$"));
    if (const auto m = noTable.match(detail); m.hasMatch())
        raise(errc::TableNotFound, QStringLiteral("テーブルまたはクエリ「%1」が見つかりません。工事データが正しいか確認してください。").arg(m.captured(1)));
    if (const auto m = noColumn.match(detail); m.hasMatch())
        raise(errc::UnknownName, QStringLiteral("項目「%1」が見つかりません。工事データが正しいか確認してください。(%2)").arg(m.captured(1), what));
    raise(errc::SyntaxError, QStringLiteral("データベースの命令を実行できません。(%1)\n%2").arg(detail, what));
}

QString quoteId(const QString &name)
{
    QString s = name;
    s.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

QString quoteText(const QString &text)
{
    QString s = text;
    s.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + s + QLatin1Char('\'');
}

bool IsTextKind(DataType type)
{
    return type == DataType::Text || type == DataType::Memo;
}

namespace {

KindInfo kindFromDecl(const QString &declaredType)
{
    const QString d = declaredType.trimmed().toUpper();
    KindInfo k;
    if (d.isEmpty())
        return k;
    k.known = true;
    static const QRegularExpression sized(QStringLiteral("\\(\\s*(\\d+)\\s*\\)"));
    const auto m = sized.match(d);
    const int size = m.hasMatch() ? m.captured(1).toInt() : 0;
    auto starts = [&](const char *p) { return d.startsWith(QLatin1String(p)); };
    if (starts("BOOL") || starts("BIT") || starts("YESNO"))
        k.type = DataType::Boolean;
    else if (starts("TINYINT") || starts("BYTE"))
        k.type = DataType::Byte;
    else if (starts("SMALLINT") || starts("SHORT"))
        k.type = DataType::Integer;
    else if (starts("INT") || starts("LONG ") || d == QLatin1String("LONG") || starts("COUNTER") || starts("BIGINT"))
        k.type = DataType::Long;
    else if (starts("CURRENCY") || starts("MONEY"))
        k.type = DataType::Currency;
    else if (starts("SINGLE") || starts("FLOAT") || starts("REAL"))
        k.type = DataType::Single;
    else if (starts("DOUBLE") || starts("NUMERIC") || starts("DECIMAL"))
        k.type = DataType::Double;
    else if (starts("DATE") || starts("TIME"))
        k.type = DataType::Date;
    else if (starts("LONGTEXT") || starts("MEMO") || starts("CLOB") || (d == QLatin1String("TEXT")))
        k.type = DataType::Memo;
    else if (starts("VARCHAR") || starts("TEXT") || starts("CHAR") || starts("NVARCHAR"))
        k.type = DataType::Text, k.size = size > 0 ? size : 255;
    else if (starts("VARBINARY") || starts("BINARY"))
        k.type = DataType::Binary, k.size = size > 0 ? size : 510;
    else if (starts("LONGBLOB") || starts("BLOB") || starts("LONGBINARY") || starts("IMAGE") || starts("OLE"))
        k.type = DataType::LongBinary;
    else
        k.known = false;
    return k;
}

} // namespace

KindInfo KindFromDecl(const QString &declaredType)
{
    // Every row read asks for the kinds of its columns; a file declares only a handful of types.
    thread_local QHash<QString, KindInfo> known;
    const auto it = known.constFind(declaredType);
    if (it != known.constEnd())
        return *it;
    const KindInfo k = kindFromDecl(declaredType);
    if (known.size() < 1024)
        known.insert(declaredType, k);
    return k;
}

QString DeclFromKind(DataType type, int size)
{
    // The same declared names as the files the build makes, so the catalogue reads them alike.
    switch (type) {
    case DataType::Boolean: return QStringLiteral("BOOLEAN");
    case DataType::Byte: return QStringLiteral("TINYINT");
    case DataType::Integer: return QStringLiteral("SMALLINT");
    case DataType::Long: return QStringLiteral("INTEGER");
    case DataType::Currency: return QStringLiteral("CURRENCY");
    case DataType::Single: return QStringLiteral("FLOAT");
    case DataType::Double: return QStringLiteral("DOUBLE");
    case DataType::Date: return QStringLiteral("DATETIME");
    case DataType::Binary: return QStringLiteral("VARBINARY(%1)").arg(size > 0 ? size : 510);
    case DataType::Text: return QStringLiteral("VARCHAR(%1)").arg(size > 0 ? size : 255);
    case DataType::LongBinary: return QStringLiteral("LONGBLOB");
    case DataType::Memo: return QStringLiteral("LONGTEXT");
    }
    return QStringLiteral("TEXT");
}

QString DateText(const QDateTime &dt)
{
    return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

namespace {

QDateTime parseDate(const QString &s)
{
    static const char *const formats[] = {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm",
                                          "yyyy-MM-dd", "yyyy/MM/dd HH:mm:ss", "yyyy/MM/dd"};
    for (const char *f : formats) {
        QDateTime dt = QDateTime::fromString(s, QLatin1String(f));
        if (dt.isValid())
            return dt;
    }
    return QDateTime();
}

} // namespace

size_t qHash(const FieldName &key, size_t seed)
{
    // Over the case-folded characters, so that names equal without regard to case hash alike.
    size_t h = seed;
    for (const QChar c : key.name) {
        const char16_t u = c.unicode();
        h = h * 31 + (u < 0x80 ? (u >= 'A' && u <= 'Z' ? u + 32 : u) : c.toCaseFolded().unicode());
    }
    return h;
}

std::vector<std::unique_ptr<RowStore::Block>> &RowStore::pool()
{
    thread_local std::vector<std::unique_ptr<Block>> blocks;
    return blocks;
}

std::unique_ptr<RowStore::Block> RowStore::takeBlock()
{
    auto &kept = pool();
    if (kept.empty())
        return std::make_unique_for_overwrite<Block>();
    std::unique_ptr<Block> block = std::move(kept.back());
    kept.pop_back();
    return block;
}

void RowStore::giveBack(std::vector<std::unique_ptr<Block>> &blocks)
{
    constexpr size_t kKept = 128; // 8 MB
    auto &kept = pool();
    for (auto &block : blocks) {
        if (kept.size() < kKept)
            kept.push_back(std::move(block));
    }
    blocks.clear();
}

RowStore::RowStore(int columns)
    : columns_(size_t(std::max(columns, 1))), slotsPerBlock_(std::max<size_t>(1, kBlockBytes / sizeof(Cell) / columns_))
{
}

RowStore::~RowStore()
{
    Clear();
}

RowStore::Cell *RowStore::slot(quint32 at) const
{
    const quint32 perBlock = quint32(slotsPerBlock_); // a 32-bit division: this runs for every value read
    return reinterpret_cast<Cell *>(cellBlocks_[at / perBlock]->bytes) + size_t(at % perBlock) * columns_;
}

const char *RowStore::keep(const void *data, size_t size)
{
    if (size - 1 < room_) { // 0 < size <= room_: the common case, kept short for every text read
        char *to = free_;
        free_ += size;
        room_ -= size;
        std::memcpy(to, data, size);
        return to;
    }
    if (size == 0)
        return ""; // an empty text stays a text, not a Null
    char *to;
    if (size > kBlockBytes / 4) {
        // A long value gets memory of its own; the block being filled goes on being filled.
        longValues_.emplace_back(new char[size]);
        to = longValues_.back().get();
    } else {
        byteBlocks_.push_back(takeBlock());
        to = reinterpret_cast<char *>(byteBlocks_.back()->bytes);
        free_ = to + size;
        room_ = kBlockBytes - size;
    }
    std::memcpy(to, data, size);
    return to;
}

// How a column is kept: numbers as numbers, everything shown as text as its bytes. The forms are
// those the kind reads (a Yes/No field as the engine's number, a date kept as a day number as a
// double), so that reading a value back needs no statement.
void RowStore::take(Cell &cell, sqlite3_stmt *stmt, int column, const KindInfo &kind)
{
    // The column's value is read directly, without the statement's checks around each column
    // call; the connection is used by one thread at a time, which is all that asks of us.
    sqlite3_value *value = sqlite3_column_value(stmt, column);
    auto keepBytes = [&](int as, const void *data) {
        // The size is asked after the bytes, once the engine has them in the form asked for.
        const quint32 size = quint32(sqlite3_value_bytes(value));
        cell.bytes = keep(data, size);
        cell.size = size;
        cell.storage = as;
    };
    if (kind.known && IsTextKind(kind.type)) {
        // Most columns: whatever is stored is read as text, and only Null has none.
        if (const unsigned char *text = sqlite3_value_text(value))
            return keepBytes(SQLITE_TEXT, text);
    }
    const int storage = sqlite3_value_type(value);
    auto keepInteger = [&](qint64 v) {
        cell.integer = v;
        cell.size = 0;
        cell.storage = SQLITE_INTEGER;
    };
    auto keepDouble = [&](double d) {
        cell.real = d;
        cell.size = 0;
        cell.storage = SQLITE_FLOAT;
    };
    if (storage == SQLITE_NULL) {
        cell.integer = 0;
        cell.size = 0;
        cell.storage = SQLITE_NULL;
        return;
    }
    const bool asText = storage == SQLITE_TEXT || storage == SQLITE_BLOB;
    switch (kind.known ? kind.type : DataType::Memo) {
    case DataType::Boolean:
        return keepInteger(sqlite3_value_int64(value));
    case DataType::Byte:
    case DataType::Integer:
    case DataType::Long:
        if (asText)
            return keepBytes(SQLITE_TEXT, sqlite3_value_text(value));
        if (storage == SQLITE_FLOAT)
            return keepDouble(sqlite3_value_double(value));
        return keepInteger(sqlite3_value_int64(value));
    case DataType::Currency:
    case DataType::Single:
    case DataType::Double:
        if (storage == SQLITE_TEXT)
            return keepBytes(SQLITE_TEXT, sqlite3_value_text(value));
        return keepDouble(sqlite3_value_double(value));
    case DataType::Date:
        if (asText)
            return keepBytes(SQLITE_TEXT, sqlite3_value_text(value));
        return keepDouble(sqlite3_value_double(value));
    case DataType::Binary:
    case DataType::LongBinary:
        if (storage == SQLITE_BLOB)
            return keepBytes(SQLITE_BLOB, sqlite3_value_blob(value));
        return keepBytes(SQLITE_BLOB, sqlite3_value_text(value));
    case DataType::Text:
    case DataType::Memo:
        if (kind.known || storage == SQLITE_TEXT)
            return keepBytes(SQLITE_TEXT, sqlite3_value_text(value));
        // A column of no declared kind (an expression) keeps what the value is.
        if (storage == SQLITE_BLOB)
            return keepBytes(SQLITE_BLOB, sqlite3_value_blob(value));
        if (storage == SQLITE_FLOAT)
            return keepDouble(sqlite3_value_double(value));
        return keepInteger(sqlite3_value_int64(value));
    }
}

quint32 RowStore::Append(sqlite3_stmt *stmt, int first, const std::vector<KindInfo> &kinds)
{
    if (slots_ == cellBlocks_.size() * slotsPerBlock_)
        cellBlocks_.push_back(takeBlock());
    const quint32 at = quint32(slots_++);
    Replace(at, stmt, first, kinds);
    return at;
}

void RowStore::Replace(quint32 at, sqlite3_stmt *stmt, int first, const std::vector<KindInfo> &kinds)
{
    Cell *cells = slot(at);
    const size_t n = std::min(kinds.size(), columns_);
    for (size_t i = 0; i < n; ++i)
        take(cells[i], stmt, first + int(i), kinds[i]);
}

QVariant RowStore::Value(quint32 at, int column, const KindInfo &kind) const
{
    const Cell &cell = slot(at)[column];
    switch (cell.storage) {
    case SQLITE_INTEGER:
        if (kind.known && kind.type == DataType::Boolean)
            return cell.integer != 0;
        return cell.integer >= INT_MIN && cell.integer <= INT_MAX ? QVariant(int(cell.integer)) : QVariant(cell.integer);
    case SQLITE_FLOAT:
        if (kind.known && kind.type == DataType::Date) {
            // A serial day number counted from 30 December 1899, as the old files kept dates.
            const QDateTime base(QDate(1899, 12, 30), QTime(0, 0));
            return base.addMSecs(qint64(cell.real * 86400000.0 + (cell.real >= 0 ? 0.5 : -0.5)));
        }
        return cell.real;
    case SQLITE_TEXT: {
        const QString s = QString::fromUtf8(cell.bytes, qsizetype(cell.size));
        if (kind.known && kind.type == DataType::Date) {
            const QDateTime dt = parseDate(s);
            return dt.isValid() ? QVariant(dt) : QVariant(s);
        }
        return s;
    }
    case SQLITE_BLOB:
        return cell.size ? QByteArray(cell.bytes, qsizetype(cell.size)) : QByteArray();
    default:
        return QVariant();
    }
}

void RowStore::Clear()
{
    giveBack(cellBlocks_);
    giveBack(byteBlocks_);
    longValues_.clear();
    slots_ = 0;
    free_ = nullptr;
    room_ = 0;
}

QString SqliteDefault(const QString &jetExpression)
{
    const QString e = jetExpression.trimmed();
    if (e.isEmpty())
        return QString();
    if (e.size() >= 2 && ((e.startsWith(QLatin1Char('"')) && e.endsWith(QLatin1Char('"')))
                          || (e.startsWith(QLatin1Char('\'')) && e.endsWith(QLatin1Char('\''))))) {
        QString inner = e.mid(1, e.size() - 2);
        inner.replace(QString(2, e.at(0)), QString(e.at(0)));
        return quoteText(inner);
    }
    bool ok = false;
    e.toDouble(&ok);
    if (ok)
        return e;
    if (e.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || e.compare(QLatin1String("Yes"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("-1");
    if (e.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0 || e.compare(QLatin1String("No"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("0");
    if (e.compare(QLatin1String("Now()"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("(strftime('%Y-%m-%d %H:%M:%S','now','localtime'))");
    if (e.compare(QLatin1String("Date()"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("(strftime('%Y-%m-%d 00:00:00','now','localtime'))");
    raise(errc::BadDefault, QStringLiteral("既定値「%1」は使えない式です。値か文字列を指定してください。").arg(jetExpression));
}

QString JetDefault(const QString &sqliteExpression)
{
    const QString e = sqliteExpression.trimmed();
    if (e.isEmpty() || e.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0)
        return QString();
    if (e.contains(QLatin1String("'now'"))) {
        return e.contains(QLatin1String("00:00:00")) ? QStringLiteral("Date()") : QStringLiteral("Now()");
    }
    if (e.size() >= 2 && e.startsWith(QLatin1Char('\'')) && e.endsWith(QLatin1Char('\''))) {
        QString inner = e.mid(1, e.size() - 2);
        inner.replace(QStringLiteral("''"), QStringLiteral("'"));
        inner.replace(QStringLiteral("\""), QStringLiteral("\"\""));
        return QLatin1Char('"') + inner + QLatin1Char('"');
    }
    return e;
}

} // namespace detail

QString SqliteIndexName(const QString &table, const QString &index)
{
    return table + QLatin1Char('.') + index;
}

bool IsSqliteFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    return f.read(16) == QByteArray("SQLite format 3\0", 16);
}

bool IsReadOnlyFile(const QString &path)
{
    const QFileInfo fi(path);
    // WriteUser is left out: for an administrator it says writable whatever the bits are.
    const auto writeBits = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    // Permission bits first: for an administrator the file would still be writable, but the
    // read-only attribute is what the user set and what must be honoured.
    if (!(fi.permissions() & writeBits))
        return true;
    return !fi.isWritable();
}

} // namespace dt::dao
