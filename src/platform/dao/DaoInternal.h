// Helpers shared by the parts of the database layer and by nothing else: statement handles, the
// translation of SQLite faults into the engine's numbered errors, and values in and out of columns.
#pragma once

#include "platform/dao/Dao.h"

#include <sqlite3.h>

#include <QByteArray>
#include <QByteArrayList>
#include <QHash>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace dt::dao::detail {

// The table in which a file keeps the changes another file of its transaction still has to take:
// the engine's own, never one of the schema's tables.
inline constexpr char kPendingTable[] = "dt_pending";

// One prepared statement, finalised when it goes out of scope.
class Stmt
{
public:
    Stmt(sqlite3 *db, const QString &sql);
    // Taken from the database's prepared statements when it has this one, and given back after.
    Stmt(Database *home, const QString &sql);
    ~Stmt();
    Stmt(const Stmt &) = delete;
    Stmt &operator=(const Stmt &) = delete;
    sqlite3_stmt *get() const { return stmt_; }
    // Taken prepared from the database's kept statements (not prepared just now).
    bool kept() const { return kept_; }
    void bindAll(const QVariantList &values);
    void bind(int oneBased, const QVariant &value);
    // SQLITE_ROW or SQLITE_DONE; anything else raises.
    int step();
    void reset();

private:
    int bindText(int oneBased, QStringView text);

    sqlite3 *db_;
    sqlite3_stmt *stmt_ = nullptr;
    std::vector<std::vector<char>> texts_; // bound texts, by parameter
    QString sql_;
    Database *home_ = nullptr;
    bool kept_ = false;
};

[[noreturn]] void raise(long number, const QString &description);
// Raises the engine error matching the connection's last fault; `what` names the statement or file.
[[noreturn]] void raiseSqlite(sqlite3 *db, int code, const QString &what);

QString quoteId(const QString &name);
QString quoteText(const QString &text);

// Engine kinds from a declared column type, and back.
struct KindInfo
{
    DataType type = DataType::Text;
    int size = 0;
    bool known = false;
};
KindInfo KindFromDecl(const QString &declaredType);
QString DeclFromKind(DataType type, int size);
bool IsTextKind(DataType type);

// A column name looked up without regard to letter case, as the engine names fields.
struct FieldName
{
    QString name;
};
inline bool operator==(const FieldName &a, const FieldName &b)
{
    return a.name == b.name || a.name.compare(b.name, Qt::CaseInsensitive) == 0;
}
size_t qHash(const FieldName &key, size_t seed = 0);

// What is known of a query's rows before it runs, worked out once per query text, with the
// statements that write its rows back made once for each set of columns an edit writes.
struct RecordShape
{
    QString runSql; // with the row key in front when the rows can be written back
    bool updatable = false;
    QString table, rowidAlias;
    int rowidColumn = -1; // the column that is the row key itself: writing it moves the row
    std::vector<ColumnInfo> columns;
    std::vector<KindInfo> kinds;
    std::vector<QString> origins; // the table's column behind each column (updatable only)
    QHash<FieldName, int> fieldIndex; // the first column of each name
    QString refetchSql; // reads one row again by its key (updatable only)
    QString deleteSql;

    // INSERT (or UPDATE by row key) of the columns marked in `written`, in column order.
    const QString &WriteSql(bool insert, const std::vector<bool> &written) const;

private:
    mutable std::map<std::vector<bool>, QString> inserts_, updates_;
};

// The values of a recordset's rows as the file gave them, each column kept in the form its field's
// kind reads (a number, or the bytes of a text or binary) and made a QVariant only when asked for:
// a list of thousands of rows is walked for a few of its columns. Kept in blocks that never move,
// so that a growing list copies nothing.
class RowStore
{
public:
    explicit RowStore(int columns);
    ~RowStore();
    RowStore(const RowStore &) = delete;
    RowStore &operator=(const RowStore &) = delete;
    // Takes the columns from `first` on of the row `stmt` stands on into a new slot; returns it.
    quint32 Append(sqlite3_stmt *stmt, int first, const std::vector<KindInfo> &kinds);
    // Takes them over the slot `at` made by Append with the same kinds.
    void Replace(quint32 at, sqlite3_stmt *stmt, int first, const std::vector<KindInfo> &kinds);
    // Null is an invalid QVariant.
    QVariant Value(quint32 at, int column, const KindInfo &kind) const;
    void Clear();

private:
    // Trivial, so that a block of bytes holds cells as they are.
    struct Cell
    {
        union {
            qint64 integer;
            double real;
            const char *bytes; // a text's or binary's, in one of the byte blocks
        };
        quint32 size; // of the bytes
        int storage; // SQLITE_NULL, SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT or SQLITE_BLOB
    };
    static constexpr size_t kBlockBytes = 64 * 1024;
    struct alignas(16) Block
    {
        std::byte bytes[kBlockBytes];
    };
    // Blocks of closed recordsets, taken again by the next: memory given back to the system and
    // asked for again costs a fault per page, more than reading the rows into it.
    static std::vector<std::unique_ptr<Block>> &pool();
    static std::unique_ptr<Block> takeBlock();
    static void giveBack(std::vector<std::unique_ptr<Block>> &blocks);
    Cell *slot(quint32 at) const;
    const char *keep(const void *data, size_t size);
    void take(Cell &cell, sqlite3_stmt *stmt, int column, const KindInfo &kind);

    const size_t columns_;
    const size_t slotsPerBlock_;
    size_t slots_ = 0;
    std::vector<std::unique_ptr<Block>> cellBlocks_, byteBlocks_;
    std::vector<std::unique_ptr<char[]>> longValues_; // each longer than a quarter block
    char *free_ = nullptr; // room left in the last byte block
    size_t room_ = 0;
};

// Values stored for dates.
QString DateText(const QDateTime &dt);

// Default expression between the engine's notation and SQLite's.
QString SqliteDefault(const QString &jetExpression); // empty: none; raises BadDefault
QString JetDefault(const QString &sqliteExpression);

void RegisterFunctions(sqlite3 *db);

// Copies the write-ahead log of one connection back into its file on a thread of its own. Left to
// the engine, the commit that fills the log does it, waiting for the disk to take the whole log,
// and whatever that commit belongs to stalls for milliseconds. The thread works through a
// connection of its own and holds up the owner's only when the commits outrun it; it is started at
// the first full log and stopped, after the copy under way, when this object goes, which must be
// before the owner's connection closes.
class Checkpointer
{
public:
    // The file name and open flags of the owner's connection.
    Checkpointer(QByteArray fileName, int openFlags);
    ~Checkpointer();
    Checkpointer(const Checkpointer &) = delete;
    Checkpointer &operator=(const Checkpointer &) = delete;
    // Takes over the log of `db` from the engine's own checkpoints.
    void Attach(sqlite3 *db);
    // Hands the log back to the engine, after the copy under way.
    void Detach(sqlite3 *db);

private:
    // The engine's write-ahead hook: runs on the owner's thread after each of its commits.
    static int committed(void *self, sqlite3 *db, const char *schema, int pages);
    void request();
    bool open(sqlite3 *&db);
    void copyLog(sqlite3 *db);
    void run();
    void stop();

    const QByteArray fileName_;
    const int openFlags_;
    std::mutex mutex_; // guards requested_
    std::mutex copying_; // held by whichever thread is copying the log
    std::condition_variable wake_;
    bool requested_ = false;
    std::atomic<bool> stopping_{false};
    std::atomic<bool> pending_{false}; // asked for and not yet done
    std::atomic<int> copied_{-1}; // pages of the log the thread's last copy reached, until used
    int logPages_ = 0; // the pages of the log at the owner's last commit
    std::atomic<bool> failed_{false}; // the thread cannot work: the commits copy as the engine would
    std::thread thread_;
};

// What the outermost open level of one connection has written: the tables whose rows changed (told
// by the engine row by row, so statements kept prepared are seen too), its changes when it began,
// and whether it changed tables themselves, which a change record cannot carry. Also, over the
// connection's life, the rows this layer wrote for itself (the change records other files still
// have to take), which are none of the program's changes.
struct LevelWrites
{
    QByteArrayList tables;
    qint64 changesAtStart = 0;
    qint64 ownRows = 0;
    bool schemaChanged = false;
    QByteArray dropping; // the table a DROP being prepared removes (asked about as a delete too)
    void Start(sqlite3 *db);
    static void RowWritten(void *self, int op, const char *schema, const char *table, sqlite3_int64 rowid);
};

// The change an open write transaction of `db` makes to the tables it wrote, as a record that puts
// every changed row in place again (rows as they are in the transaction, removed rows removed). The
// rows as committed are read through a connection of its own. Raises when the file cannot be read.
QByteArray RecordChanges(sqlite3 *db, const QByteArrayList &tables);
// Puts a record in place in a transaction of its own; true when committed. Applying a record twice
// leaves the same rows.
bool ApplyChanges(sqlite3 *db, const QByteArray &record);

// A connection whose write lock a change took as it began (Database::BeginWriting) is in a write
// transaction before it writes anything: it holds a change of its own only once it has changed more
// rows than it had then. Noted when the lock is taken, forgotten when its transaction ends.
void NoteWriteLockTaken(sqlite3 *db);
void ForgetWriteLock(sqlite3 *db);
bool ChangedSinceWriteLock(sqlite3 *db);

} // namespace dt::dao::detail
