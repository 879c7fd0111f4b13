// A workspace's transactions: nested levels as savepoints on every connection that entered them, an
// outermost commit that keeps a change in every file or in none, and the records with which the part
// of a change that belongs to another file is put in place there after a fault or a stop in between.
#include "platform/dao/DaoInternal.h"
#include "platform/fs/PathText.h"

#include <QDataStream>
#include <QDir>
#include <QHash>
#include <QScopeGuard>

#include <algorithm>
#include <cstring>
#include <tuple>

namespace dt::dao {

using namespace detail;

namespace {

QString savepointName(int level)
{
    return QStringLiteral("dt_level_%1").arg(level);
}

// Runs a statement that steers the transaction itself: outside the kept statements and the levels.
void control(sqlite3 *db, const QString &sql)
{
    char *message = nullptr;
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message);
    sqlite3_free(message);
    if (rc != SQLITE_OK)
        raiseSqlite(db, rc, sql);
}

bool writing(const Database &db)
{
    return db.handle() && sqlite3_txn_state(db.handle(), nullptr) == SQLITE_TXN_WRITE && ChangedSinceWriteLock(db.handle());
}

QByteArray fileName(sqlite3 *db)
{
    const char *name = sqlite3_db_filename(db, "main");
    return name ? QByteArray(name) : QByteArray();
}

// What a commit that could not be made tells the user; the cause says what to do about it.
RuntimeError notSaved(const RuntimeError &cause)
{
    return RuntimeError(cause.Number, cause.Source,
                        QStringLiteral("変更を保存できなかったため、この操作の変更はすべて取り消しました。") + cause.Description);
}

RuntimeError lostInLevel(const Database &db)
{
    return RuntimeError(errc::DiskIO, QStringLiteral("DAO.Database"),
                        QStringLiteral("データベース「%1」への書き込みが途中で失敗したため、この操作の変更は保存されていません。"
                                       "ディスクの空き容量と接続を確認してから、もう一度操作してください。")
                            .arg(fs::NativeSeparators(db.Name())));
}

// The records of changes another file still has to take, kept in the file committed first.
constexpr const char *kMakePending =
    "CREATE TABLE IF NOT EXISTS dt_pending (id INTEGER PRIMARY KEY, target TEXT NOT NULL, record BLOB NOT NULL)";

qint64 addPending(sqlite3 *db, const QByteArray &target, const QByteArray &record)
{
    control(db, QString::fromLatin1(kMakePending));
    sqlite3_stmt *st = nullptr;
    int rc = sqlite3_prepare_v2(db, "INSERT INTO dt_pending (target, record) VALUES (?, ?)", -1, &st, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_bind_text(st, 1, target.constData(), int(target.size()), SQLITE_TRANSIENT);
        sqlite3_bind_blob(st, 2, record.constData(), int(record.size()), SQLITE_TRANSIENT);
        rc = sqlite3_step(st);
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE)
        raiseSqlite(db, rc, QStringLiteral("dt_pending"));
    return sqlite3_last_insert_rowid(db);
}

bool dropPending(sqlite3 *db, qint64 id)
{
    sqlite3_stmt *st = nullptr;
    int rc = sqlite3_prepare_v2(db, "DELETE FROM dt_pending WHERE id = ?", -1, &st, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_bind_int64(st, 1, id);
        rc = sqlite3_step(st);
    }
    sqlite3_finalize(st);
    return rc == SQLITE_DONE;
}

// Runs one write of this layer's own records on `db`, whose rows are then not counted among the
// program's changes (Database::TotalChanges).
template <class F>
auto ownWrite(detail::LevelWrites &writes, sqlite3 *db, F write)
{
    const qint64 before = sqlite3_total_changes64(db);
    const auto counted = qScopeGuard([&] { writes.ownRows += qint64(sqlite3_total_changes64(db)) - before; });
    return write();
}

// Releases the outermost level, which commits it; a transaction the file's write lock was taken
// for at the start of a change (Database::BeginWriting) holds the levels inside it and ends here too.
int releaseOuter(sqlite3 *db)
{
    int rc = sqlite3_exec(db, ("RELEASE " + savepointName(1).toLatin1()).constData(), nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK && !sqlite3_get_autocommit(db))
        rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    if (sqlite3_get_autocommit(db))
        ForgetWriteLock(db);
    return rc;
}

void commitOuterLevel(sqlite3 *db)
{
    if (const int rc = releaseOuter(db); rc != SQLITE_OK)
        raiseSqlite(db, rc, QStringLiteral("RELEASE ") + savepointName(1));
}

} // namespace

// ---------------------------------------------------------------- levels

void Workspace::BeginTrans()
{
    // A database enters the level with its first statement in it (see Database::joinWorkspace):
    // one that the level never touches has nothing to commit or roll back.
    ++depth_;
}

bool Workspace::HoldsChanges() const
{
    for (const DatabasePtr &db : Databases()) {
        if (db->levels_ > 0 && writing(*db))
            return true;
    }
    return false;
}

void Workspace::dropTransaction(Database &db)
{
    if (db.db_ && !sqlite3_get_autocommit(db.db_))
        sqlite3_exec(db.db_, "ROLLBACK", nullptr, nullptr, nullptr);
    if (db.db_)
        ForgetWriteLock(db.db_);
    db.levels_ = 0;
    db.lost_ = false;
    // A connection that keeps a transaction it cannot end is closed, which drops it: no later
    // statement may be taken into it and committed with it.
    if (db.db_ && !sqlite3_get_autocommit(db.db_))
        db.Close();
}

void Workspace::abandon(const std::vector<DatabasePtr> &joined, RuntimeError error)
{
    for (const DatabasePtr &db : joined)
        dropTransaction(*db);
    depth_ = 0;
    doomed_.reset();
    throw error;
}

void Workspace::CommitTrans()
{
    if (depth_ <= 0)
        raise(errc::CommitWithoutBegin, QStringLiteral("開始されていないトランザクションは確定できません。"));
    if (depth_ == 1) {
        commitOuter();
        return;
    }
    // An inner level only merges into the level around it. One that cannot do so is rolled back
    // and dooms the transaction: the outermost commit will roll back and raise.
    std::unique_ptr<RuntimeError> failed;
    for (const DatabasePtr &db : Databases()) {
        if (db->levels_ != depth_)
            continue;
        try {
            control(db->db_, QStringLiteral("RELEASE ") + savepointName(depth_));
        } catch (const RuntimeError &e) {
            sqlite3_exec(db->db_, ("ROLLBACK TO " + savepointName(depth_).toLatin1()).constData(), nullptr, nullptr, nullptr);
            if (!failed)
                failed = std::make_unique<RuntimeError>(notSaved(e));
        }
        db->levels_ = depth_ - 1;
    }
    --depth_;
    if (failed) {
        if (!doomed_)
            doomed_ = std::make_unique<RuntimeError>(*failed);
        throw *failed;
    }
}

void Workspace::Rollback()
{
    if (depth_ <= 0)
        raise(errc::CommitWithoutBegin, QStringLiteral("開始されていないトランザクションは取り消せません。"));
    for (const DatabasePtr &db : Databases()) {
        if (db->levels_ != depth_)
            continue;
        if (depth_ == 1) {
            dropTransaction(*db);
            continue;
        }
        try {
            control(db->db_, QStringLiteral("ROLLBACK TO ") + savepointName(depth_));
            control(db->db_, QStringLiteral("RELEASE ") + savepointName(depth_));
        } catch (const RuntimeError &e) {
            if (!doomed_)
                doomed_ = std::make_unique<RuntimeError>(notSaved(e));
        }
        db->levels_ = depth_ - 1;
    }
    --depth_;
    if (depth_ == 0)
        doomed_.reset();
}

void Workspace::commitOuter()
{
    std::vector<DatabasePtr> joined, writers, readers;
    for (const DatabasePtr &db : Databases()) {
        if (db->levels_ > 0)
            joined.push_back(db);
    }
    // Whatever happens below, the level ends here: nothing later is taken into it.
    if (doomed_)
        abandon(joined, *doomed_);
    for (const DatabasePtr &db : joined) {
        // What came after a transaction SQLite dropped is discarded with it, in every file; so is
        // a change whose transaction is gone without a fault being noticed (writes, yet no
        // transaction left to commit them).
        const bool dropped = sqlite3_get_autocommit(db->db_)
                             && qint64(sqlite3_total_changes64(db->db_)) != db->writes_->changesAtStart;
        if (db->lost_ || dropped)
            abandon(joined, lostInLevel(*db));
    }
    for (const DatabasePtr &db : joined)
        (writing(*db) ? writers : readers).push_back(db);

    if (writers.size() > 1) {
        commitTogether(writers, joined);
    } else if (writers.size() == 1) {
        try {
            commitOuterLevel(writers.front()->db_);
        } catch (const RuntimeError &e) {
            // Refused (another program reads the file) or failed (disk full, I/O): a transaction
            // the engine keeps open after a refused commit is rolled back, never left for later.
            abandon(joined, notSaved(e));
        }
        writers.front()->levels_ = 0;
    }
    for (const DatabasePtr &db : readers) {
        if (releaseOuter(db->db_) != SQLITE_OK)
            dropTransaction(*db);
        db->levels_ = 0;
    }
    depth_ = 0;
    if (redoPending_)
        recover();
}

// Several files changed. The one committed first decides: before it commits, the others' changes
// are recorded in it (rows as this transaction leaves them); once it has committed, they commit,
// and one whose commit fails gets its change from the record at once or at the next chance
// (recover). A stop of the program in between leaves the record with the committed change.
void Workspace::commitTogether(const std::vector<DatabasePtr> &writers, const std::vector<DatabasePtr> &joined)
{
    const auto changes = [](const DatabasePtr &db) {
        return qint64(sqlite3_total_changes64(db->db_)) - db->writes_->changesAtStart;
    };
    // The named file first; else one whose tables changed (that cannot be recorded); else the one
    // with most changed rows, so that the least is recorded.
    DatabasePtr first = writers.front();
    const auto rank = [&](const DatabasePtr &db) {
        return std::make_tuple(db->committedFirst_, db->writes_->schemaChanged, changes(db));
    };
    for (const DatabasePtr &db : writers) {
        if (rank(db) > rank(first))
            first = db;
    }

    struct Follower
    {
        DatabasePtr db;
        QByteArray record;
        qint64 pending = 0;
    };
    std::vector<Follower> followers;
    try {
        for (const DatabasePtr &db : writers) {
            if (db == first)
                continue;
            Follower f{db, {}, 0};
            // A file whose tables changed too commits after the first one unrecorded.
            if (!db->writes_->schemaChanged)
                f.record = RecordChanges(db->db_, db->writes_->tables);
            if (!f.record.isEmpty())
                f.pending = ownWrite(*first->writes_, first->db_, [&] { return addPending(first->db_, fileName(db->db_), f.record); });
            followers.push_back(std::move(f));
        }
        commitOuterLevel(first->db_);
    } catch (const RuntimeError &e) {
        abandon(joined, notSaved(e));
    }
    first->levels_ = 0;

    // Decided: from here on nothing is raised, the change is the committed one.
    for (Follower &f : followers) {
        const int rc = releaseOuter(f.db->db_);
        bool kept = rc == SQLITE_OK;
        if (!kept) {
            dropTransaction(*f.db);
            // A fault may pass; another program's lock, just waited for, will not have.
            if ((rc & 0xff) != SQLITE_BUSY)
                kept = f.db->db_ && !f.record.isEmpty() && ApplyChanges(f.db->db_, f.record);
        }
        f.db->levels_ = 0;
        if (f.pending && (!kept || !ownWrite(*first->writes_, first->db_, [&] { return dropPending(first->db_, f.pending); })))
            redoPending_ = true;
    }
}

// Puts in place the recorded changes that files of this workspace still have to take. Only files
// open in this workspace are written: a record names its file by path, and a project folder may
// come from another machine.
void Workspace::recover()
{
    if (depth_ > 0)
        return;
    redoPending_ = false;
    const QList<DatabasePtr> open = Databases();
    for (const DatabasePtr &home : open) {
        if (!home->OpenedForWriting() || home->heldReadOnly_)
            continue;
        struct Pending
        {
            qint64 id;
            QByteArray target, record;
        };
        std::vector<Pending> rows;
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(home->db_, "SELECT id, target, record FROM dt_pending ORDER BY id", -1, &st, nullptr) == SQLITE_OK) {
            while (sqlite3_step(st) == SQLITE_ROW) {
                rows.push_back({sqlite3_column_int64(st, 0),
                                QByteArray(static_cast<const char *>(sqlite3_column_blob(st, 1)), sqlite3_column_bytes(st, 1)),
                                QByteArray(static_cast<const char *>(sqlite3_column_blob(st, 2)), sqlite3_column_bytes(st, 2))});
            }
        }
        sqlite3_finalize(st); // no such table: nothing was ever recorded here
        for (const Pending &p : rows) {
            const bool known = std::any_of(open.begin(), open.end(), [&](const DatabasePtr &db) {
                return db != home && db->IsOpen() && fileName(db->db_) == p.target;
            });
            if (!known)
                continue; // left for when that file is open here
            sqlite3 *target = nullptr;
            bool done = sqlite3_open_v2(p.target.constData(), &target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK;
            // Another program writing the file now: tried again at the next commit, not waited for.
            sqlite3_busy_timeout(target, 0);
            done = done && ApplyChanges(target, p.record);
            sqlite3_close_v2(target);
            if (!done || !ownWrite(*home->writes_, home->db_, [&] { return dropPending(home->db_, p.id); }))
                redoPending_ = true;
        }
    }
}

// ---------------------------------------------------------------- change records

namespace detail {

void LevelWrites::Start(sqlite3 *db)
{
    tables.clear();
    changesAtStart = qint64(sqlite3_total_changes64(db));
    schemaChanged = false;
}

void LevelWrites::RowWritten(void *self, int, const char *schema, const char *table, sqlite3_int64)
{
    auto *w = static_cast<LevelWrites *>(self);
    if (std::strcmp(schema, "main") != 0)
        return;
    const QByteArray name = QByteArray::fromRawData(table, qsizetype(std::strlen(table)));
    if (!w->tables.contains(name))
        w->tables.append(QByteArray(table));
}

namespace {

constexpr quint32 kRecordVersion = 1;

// One stored value exactly as the file holds it.
struct Cell
{
    int type = SQLITE_NULL;
    qint64 integer = 0;
    double real = 0;
    QByteArray bytes;
    bool operator==(const Cell &o) const
    {
        return type == o.type && integer == o.integer && real == o.real && bytes == o.bytes;
    }
};

Cell readCell(sqlite3_stmt *st, int column)
{
    Cell c;
    c.type = sqlite3_column_type(st, column);
    switch (c.type) {
    case SQLITE_INTEGER:
        c.integer = sqlite3_column_int64(st, column);
        break;
    case SQLITE_FLOAT:
        c.real = sqlite3_column_double(st, column);
        break;
    case SQLITE_TEXT:
        c.bytes = QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(st, column)), sqlite3_column_bytes(st, column));
        break;
    case SQLITE_BLOB:
        c.bytes = QByteArray(static_cast<const char *>(sqlite3_column_blob(st, column)), sqlite3_column_bytes(st, column));
        break;
    default:
        break;
    }
    return c;
}

void bindCell(sqlite3_stmt *st, int at, const Cell &c)
{
    switch (c.type) {
    case SQLITE_INTEGER:
        sqlite3_bind_int64(st, at, c.integer);
        break;
    case SQLITE_FLOAT:
        sqlite3_bind_double(st, at, c.real);
        break;
    case SQLITE_TEXT:
        sqlite3_bind_text(st, at, c.bytes.constData(), int(c.bytes.size()), SQLITE_TRANSIENT);
        break;
    case SQLITE_BLOB:
        sqlite3_bind_blob(st, at, c.bytes.constData(), int(c.bytes.size()), SQLITE_TRANSIENT);
        break;
    default:
        sqlite3_bind_null(st, at);
        break;
    }
}

QDataStream &operator<<(QDataStream &out, const Cell &c)
{
    out << qint32(c.type);
    if (c.type == SQLITE_INTEGER)
        out << c.integer;
    else if (c.type == SQLITE_FLOAT)
        out << c.real;
    else if (c.type != SQLITE_NULL)
        out << c.bytes;
    return out;
}

QDataStream &operator>>(QDataStream &in, Cell &c)
{
    qint32 type = SQLITE_NULL;
    in >> type;
    c = Cell();
    c.type = type;
    if (c.type == SQLITE_INTEGER)
        in >> c.integer;
    else if (c.type == SQLITE_FLOAT)
        in >> c.real;
    else if (c.type != SQLITE_NULL)
        in >> c.bytes;
    return in;
}

QByteArray quotedName(const QByteArray &name)
{
    QByteArray q = name;
    q.replace('"', "\"\"");
    return '"' + q + '"';
}

// The columns of a table, and whether one of them is the row key itself (INTEGER PRIMARY KEY).
struct TableShape
{
    QByteArrayList columns;
    bool keyIsColumn = false;
};

TableShape shapeOf(sqlite3 *db, const QByteArray &table)
{
    TableShape shape;
    sqlite3_stmt *st = nullptr;
    const QByteArray sql = "PRAGMA table_info(" + quotedName(table) + ")";
    int keys = 0;
    bool integerKey = false;
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW) {
            shape.columns.append(QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(st, 1))));
            if (sqlite3_column_int(st, 5) > 0) {
                ++keys;
                integerKey = QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(st, 2))).toUpper() == "INTEGER";
            }
        }
    }
    sqlite3_finalize(st);
    shape.keyIsColumn = keys == 1 && integerKey;
    return shape;
}

using Rows = QHash<qint64, QList<Cell>>;

// Every row of the table by its row key; a table missing there has no rows.
Rows readRows(sqlite3 *db, const QByteArray &table, const TableShape &shape)
{
    QByteArray sql = "SELECT rowid";
    for (const QByteArray &c : shape.columns)
        sql += ", " + quotedName(c);
    sql += " FROM " + quotedName(table);
    Rows rows;
    sqlite3_stmt *st = nullptr;
    int rc = sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(st);
        if (QByteArray(sqlite3_errmsg(db)).startsWith("no such table"))
            return rows;
        raiseSqlite(db, rc, QString::fromUtf8(sql));
    }
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        QList<Cell> values;
        values.reserve(shape.columns.size());
        for (int i = 0; i < int(shape.columns.size()); ++i)
            values.append(readCell(st, i + 1));
        rows.insert(sqlite3_column_int64(st, 0), values);
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE)
        raiseSqlite(db, rc, QString::fromUtf8(sql));
    return rows;
}

} // namespace

QByteArray RecordChanges(sqlite3 *db, const QByteArrayList &tables)
{
    if (tables.isEmpty())
        return {};
    // The rows as committed, read beside the open transaction (a reader does not hold it up).
    sqlite3 *committed = nullptr;
    int rc = sqlite3_open_v2(sqlite3_db_filename(db, "main"), &committed, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        try {
            raiseSqlite(committed, rc, QString::fromUtf8(sqlite3_db_filename(db, "main")));
        } catch (...) {
            sqlite3_close_v2(committed);
            throw;
        }
    }
    sqlite3_busy_timeout(committed, DBEngine::BusyTimeout());
    QByteArray record;
    QDataStream out(&record, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out << kRecordVersion << qint32(tables.size());
    int changed = 0;
    try {
        for (const QByteArray &table : tables) {
            const TableShape shape = shapeOf(db, table);
            const Rows now = readRows(db, table, shape);
            const Rows before = readRows(committed, table, shape);
            out << table << shape.columns << shape.keyIsColumn;
            QList<qint64> removed;
            QList<qint64> written;
            for (auto it = now.begin(); it != now.end(); ++it) {
                const auto old = before.constFind(it.key());
                if (old == before.end() || *old != it.value())
                    written.append(it.key());
            }
            for (auto it = before.begin(); it != before.end(); ++it) {
                if (!now.contains(it.key()))
                    removed.append(it.key());
            }
            out << removed << qint32(written.size());
            for (qint64 key : written) {
                out << key;
                for (const Cell &c : now.value(key))
                    out << c;
            }
            changed += int(removed.size() + written.size());
        }
    } catch (...) {
        sqlite3_close_v2(committed);
        throw;
    }
    sqlite3_close_v2(committed);
    return changed ? record : QByteArray();
}

bool ApplyChanges(sqlite3 *db, const QByteArray &record)
{
    QDataStream in(record);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 version = 0;
    qint32 tableCount = 0;
    in >> version >> tableCount;
    if (version != kRecordVersion || in.status() != QDataStream::Ok)
        return false;
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        return false;
    bool ok = true;
    for (qint32 t = 0; ok && t < tableCount; ++t) {
        QByteArray table;
        QByteArrayList columns;
        bool keyIsColumn = false;
        QList<qint64> removed;
        qint32 writtenCount = 0;
        in >> table >> columns >> keyIsColumn >> removed >> writtenCount;
        if (in.status() != QDataStream::Ok)
            break;
        sqlite3_stmt *del = nullptr;
        const QByteArray delSql = "DELETE FROM " + quotedName(table) + " WHERE rowid = ?";
        ok = sqlite3_prepare_v2(db, delSql.constData(), -1, &del, nullptr) == SQLITE_OK;
        for (qint64 key : removed) {
            if (!ok)
                break;
            sqlite3_bind_int64(del, 1, key);
            ok = sqlite3_step(del) == SQLITE_DONE;
            sqlite3_reset(del);
        }
        sqlite3_finalize(del);
        // The row key is given as the key column where the table has one, else as rowid.
        QByteArray names = keyIsColumn ? QByteArray() : QByteArray("rowid");
        QByteArray marks = keyIsColumn ? QByteArray() : QByteArray("?");
        for (const QByteArray &c : columns) {
            names += (names.isEmpty() ? "" : ", ") + quotedName(c);
            marks += marks.isEmpty() ? "?" : ", ?";
        }
        sqlite3_stmt *put = nullptr;
        const QByteArray putSql = "INSERT OR REPLACE INTO " + quotedName(table) + " (" + names + ") VALUES (" + marks + ")";
        ok = ok && sqlite3_prepare_v2(db, putSql.constData(), -1, &put, nullptr) == SQLITE_OK;
        for (qint32 r = 0; ok && r < writtenCount; ++r) {
            qint64 key = 0;
            in >> key;
            int at = 1;
            if (!keyIsColumn)
                sqlite3_bind_int64(put, at++, key);
            for (qsizetype c = 0; c < columns.size(); ++c) {
                Cell cell;
                in >> cell;
                bindCell(put, at++, cell);
            }
            ok = in.status() == QDataStream::Ok && sqlite3_step(put) == SQLITE_DONE;
            sqlite3_reset(put);
            sqlite3_clear_bindings(put);
        }
        sqlite3_finalize(put);
    }
    ok = ok && in.status() == QDataStream::Ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok && !sqlite3_get_autocommit(db))
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return ok;
}

} // namespace detail

} // namespace dt::dao
