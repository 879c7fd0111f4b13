// Helpers shared by the parts of the database layer and by nothing else: statement handles, the
// translation of SQLite faults into the engine's numbered errors, and values in and out of columns.
#pragma once

#include "platform/dao/Dao.h"

#include <sqlite3.h>

#include <QByteArray>
#include <QByteArrayList>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace dt::dao::detail {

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
    sqlite3 *db_;
    sqlite3_stmt *stmt_ = nullptr;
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

// What is known of a query's rows before it runs, worked out once per query text.
struct RecordShape
{
    QString runSql; // with the row key in front when the rows can be written back
    bool updatable = false;
    QString table, rowidAlias;
    std::vector<ColumnInfo> columns;
    std::vector<KindInfo> kinds;
    std::vector<QString> origins; // the table's column behind each column (updatable only)
    QString refetchSql; // reads one row again by its key (updatable only)
};

// A column value read as the kind of its field (declared kind unknown: by its storage class).
QVariant ReadColumn(sqlite3_stmt *stmt, int column, const KindInfo &kind);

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
// and whether it changed tables themselves, which a change record cannot carry.
struct LevelWrites
{
    QByteArrayList tables;
    qint64 changesAtStart = 0;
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

} // namespace dt::dao::detail
