// Our stand-in for the database engine the project files were written for: workspaces, databases,
// recordsets and table definitions with the members the program uses, on SQLite files. Faults are
// raised as dt::RuntimeError with the engine's error number and a Japanese description.
#pragma once

#include "common/RuntimeError.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace dt::fs {
class RunFolder;
}

namespace dt::dao {

// Field kinds, numbered as the engine numbers them.
enum class DataType {
    Boolean = 1, Byte = 2, Integer = 3, Long = 4, Currency = 5, Single = 6, Double = 7,
    Date = 8, Binary = 9, Text = 10, LongBinary = 11, Memo = 12
};

// Field attributes (bit flags).
inline constexpr int dbFixedField = 0x1;
inline constexpr int dbVariableField = 0x2;
inline constexpr int dbAutoIncrField = 0x10;

// Edit modes of a recordset.
inline constexpr int dbEditNone = 0;
inline constexpr int dbEditInProgress = 1;
inline constexpr int dbEditAdd = 2;

// Error numbers raised by this layer (the engine's own numbers, so handlers can tell them apart).
namespace errc {
inline constexpr long SyntaxError = 3075;
inline constexpr long UpdateWithoutEdit = 3020;
inline constexpr long NoCurrentRecord = 3021;
inline constexpr long DuplicateKey = 3022;
inline constexpr long FileNotFound = 3024;
inline constexpr long ReadOnlyDatabase = 3027;
inline constexpr long CommitWithoutBegin = 3034;
inline constexpr long DiskFull = 3035;
inline constexpr long DiskIO = 3043;
inline constexpr long Corrupt = 3049;
inline constexpr long CannotOpenWritable = 3051;
inline constexpr long TableNotFound = 3078;
inline constexpr long UnknownName = 3061;
inline constexpr long TableExists = 3010;
inline constexpr long FieldTooSmall = 3163;
inline constexpr long RecordDeleted = 3167;
inline constexpr long FieldExists = 3191;
inline constexpr long InvalidOperation = 3219;
inline constexpr long Locked = 3260;
inline constexpr long IndexExists = 3284;
inline constexpr long RequiredNull = 3314;
inline constexpr long ZeroLength = 3315;
inline constexpr long NotUpdatable = 3326;
inline constexpr long NotADatabase = 3343;
inline constexpr long ObjectClosed = 3420;
inline constexpr long TypeMismatch = 3421;
inline constexpr long ItemNotFound = 3265;
inline constexpr long BadDefault = 3320;
inline constexpr long InvalidBookmark = 3159;
} // namespace errc

namespace detail {
class Stmt;
struct RecordShape;
class RowStore;
class Checkpointer;
struct LevelWrites;

// The engine remembers, for the rest of the run, each file system that refused the write-ahead log's
// shared index. A test that makes a folder refuse it forgets that again when it is done, so that the
// tests after it in the same process use the log where they are.
void ForgetFileSystemsWithoutLog();
}

class Workspace;
class Database;
class Recordset;
class TableDef;
class Field;
class Index;
class QueryDef;
using WorkspacePtr = std::shared_ptr<Workspace>;
using DatabasePtr = std::shared_ptr<Database>;
using RecordsetPtr = std::unique_ptr<Recordset>;
using TableDefPtr = std::shared_ptr<TableDef>;
using FieldPtr = std::shared_ptr<Field>;
using IndexPtr = std::shared_ptr<Index>;
using QueryDefPtr = std::shared_ptr<QueryDef>;
using Bookmark = qint64;

// The engine itself: makes workspaces and empty database files.
class DBEngine
{
public:
    static WorkspacePtr CreateWorkspace(const QString &name, const QString &user, const QString &password);
    // The engine's first workspace, made on first use and kept for the process.
    static WorkspacePtr DefaultWorkspace();
    // How long a statement waits for another connection's lock before it fails (milliseconds);
    // the open databases wait as long as it says at the time, copies and backups begun afterwards too.
    static void setBusyTimeout(int milliseconds);
    static int BusyTimeout();
    // Told true when a change starts waiting for another connection's write lock and false when
    // the wait ends (the program shows its progress pointer meanwhile); none by default.
    static void setBusyWaitHook(std::function<void(bool waiting)> hook);
};

// Transactions belong to the workspace: a level begun here covers every database open in it (also
// those opened afterwards) and is committed or rolled back on all of them together.
class Workspace : public std::enable_shared_from_this<Workspace>
{
public:
    ~Workspace();
    QString Name() const { return name_; }
    QString UserName() const { return user_; }

    // `name` is the file, whatever characters its path holds. `connect` carries only the options of
    // the open ("MS Access;pwd="), never the file: a "DATABASE=" in it is not read, since a ';' or
    // '=' of a folder name would end or change the path there. A file that is read-only on disk
    // must be opened read-only.
    // The file's table definitions are read at the open, so that a damaged file is found there;
    // `readDefinitionsNow` false leaves them to the first statement (a file opened at every start
    // that nothing reads then).
    DatabasePtr OpenDatabase(const QString &name, bool exclusive = false, bool readOnly = false,
                             const QString &connect = QString(), bool readDefinitionsNow = true);
    // Makes a new empty database file (fails when it exists) and opens it.
    DatabasePtr CreateDatabase(const QString &path);
    QList<DatabasePtr> Databases() const;

    void BeginTrans();
    // Ends the innermost level, also when it raises: a refused or failed outermost commit rolls the
    // whole transaction back in every database (depth 0), and a fault inside a level makes the
    // outermost commit roll back and raise. Changes to several files are committed together: the
    // others' changes are recorded in the file committed first and put in place again from there
    // should their own commit fail or the program stop in between.
    void CommitTrans();
    void Rollback();
    int TransactionDepth() const { return depth_; }
    // Whether the open levels have written to any database of the workspace.
    bool HoldsChanges() const;

    // Closes every database of the workspace; open levels are rolled back.
    void Close();

private:
    friend class DBEngine;
    friend class Database;
    Workspace(QString name, QString user) : name_(std::move(name)), user_(std::move(user)) {}
    void forget(Database *db);
    void commitOuter();
    void commitTogether(const std::vector<DatabasePtr> &writers, const std::vector<DatabasePtr> &joined);
    [[noreturn]] void abandon(const std::vector<DatabasePtr> &joined, RuntimeError error);
    void recover();
    static void dropTransaction(Database &db);

    QString name_, user_;
    int depth_ = 0;
    std::vector<std::weak_ptr<Database>> databases_;
    // The first fault that doomed the open transaction (an inner level that could not be ended);
    // the outermost commit rolls back and raises it.
    std::unique_ptr<RuntimeError> doomed_;
    // A change committed in one file whose record for another file is still to be put in place.
    bool redoPending_ = false;
};

// One open database file.
class Database : public std::enable_shared_from_this<Database>
{
public:
    ~Database();
    QString Name() const { return path_; }
    bool ReadOnly() const { return readOnly_; }
    bool IsOpen() const { return db_ != nullptr; }
    WorkspacePtr GetWorkspace() const { return workspace_.lock(); }
    // Closes the file; the object stays and every later use raises ObjectClosed.
    void Close();
    // A database opened for writing can be held read-only (every write refused as on a read-only
    // file) and released again, without closing the file. One opened read-only cannot be released
    // (CannotOpenWritable).
    void HoldReadOnly(bool hold);
    bool OpenedForWriting() const { return db_ && !openedReadOnly_; }
    // In a transaction that changes several files of the workspace, the file committed first: its
    // commit decides the change, and it carries the record from which the others' part is put in
    // place when their own commit fails. Without one, the file with the most changed rows.
    void SetCommittedFirst(bool first) { committedFirst_ = first; }
    // Takes the file's write lock for the workspace's open levels now, at the start of a change,
    // rather than at its first write: a change that read first and then found another program's
    // commit in between could only fail. Waits as long as the busy timeout for another connection
    // that holds the lock (telling the busy-wait hook) and raises Locked when it holds it longer.
    // Nothing happens outside a level, on a file opened read-only, or once the file is in a level.
    void BeginWriting();
    // For a file this program has just made, writes alone and throws away when its work fails (an
    // import's new project): its commits keep the rollback journal, so that a program stopped in the
    // middle of one leaves the file as the commit before left it, but no longer wait for the disk;
    // the caller puts the file on the disk once, when its work is done. Outside any transaction level.
    void LeaveFlushToCaller();
    // Commits a change that leaves every row as it is (the file's header written again as it
    // stands): whether the file takes a change where it lies (its folder, its journal or log, its
    // disk), found before work that depends on it begins. Outside any transaction level; a file
    // opened or held read-only raises ReadOnlyDatabase, every other fault is raised as it comes.
    void ConfirmWritable();

    // Runs an action statement written in the engine's dialect; every fault is raised (there is
    // no mode that goes on after one). The engine's option flags have no counterpart here.
    void Execute(const QString &sql);
    // The same with the values of its "?" placeholders bound in order (never spliced into the text).
    void Execute(const QString &sql, const QVariantList &params);
    int RecordsAffected() const { return recordsAffected_; }

    // `source` is a table name or a SELECT. Rows changed by others are seen at the next open; an
    // edit writes the row as this recordset holds it.
    RecordsetPtr OpenRecordset(const QString &source);
    RecordsetPtr OpenRecordset(const QString &sql, const QVariantList &params);

    // A query with parameters; with a name it is also stored in the file (as a view).
    QueryDefPtr CreateQueryDef(const QString &name = QString(), const QString &sql = QString());
    QStringList QueryDefNames();

    // Catalogue. Names compare without regard to case.
    QList<TableDefPtr> TableDefs();
    // The tables' names alone, without reading their definitions.
    QStringList TableNames();
    TableDefPtr GetTableDef(const QString &name); // none when the table does not exist
    bool TableExists(const QString &name);
    // Whether the table has an index of that name, without reading the table's definition.
    bool IndexExists(const QString &table, const QString &index);
    TableDefPtr CreateTableDef(const QString &name);
    void AppendTableDef(const TableDefPtr &table);
    void DeleteTableDef(const QString &name);

    // A number that moves whenever a write transaction on the file ends, this connection's or
    // another's: what was read under the same number is still what the file holds, apart from this
    // connection's own writes of an open transaction.
    quint32 DataVersion();
    // DataVersion as this connection last saw the file, without reading it again; right after a
    // commit of this connection it is the number of the file as that commit left it.
    quint32 LastDataVersion() const;
    // A number that moves only when another connection commits to the file (noticed when this one
    // next reads it).
    qint64 OthersDataVersion();
    // Rows this connection has inserted, changed or deleted since it opened (rolled back or not).
    qint64 TotalChanges() const;

    // The SQLite connection, for this layer's own parts.
    sqlite3 *handle() const;

private:
    friend class Workspace;
    friend class Recordset;
    friend class TableDef;
    friend class Field;
    friend class QueryDef;
    friend class detail::Stmt;
    Database() = default;
    void exec(const QString &sqliteSql, const QVariantList &params = {});
    RecordsetPtr open(const QString &sqliteSql, const QVariantList &params, const QString &named, bool reopened = false);
    QString rowidAlias(const QString &table);
    void joinTransactions(int depth);
    // Enters the workspace's open transaction levels this connection has not entered yet; every
    // statement does so before it runs, so a level spans exactly the databases it touched.
    void joinWorkspace();
    void noteFault();
    QString journalMode();
    void rebuildTable(const QString &table, const QList<FieldPtr> &fields);
    void settleCache();
    sqlite3_stmt *takeCached(const QString &sql);
    void giveBack(const QString &sql, sqlite3_stmt *stmt);
    void dropCache();
    void stopCheckpoints();

    sqlite3 *db_ = nullptr;
    // Copies the write-ahead log back into the file away from the commits (a file open for writing
    // in write-ahead mode only); stopped before the connection closes.
    std::unique_ptr<detail::Checkpointer> checkpointer_;
    // Statements prepared before and reset, most recently used last: adding a drawing runs the same
    // few statements each time, and preparing them is most of what a small statement costs.
    std::vector<std::pair<QString, sqlite3_stmt *>> cache_;
    // What is known of the rows of a query text before it runs (its columns, whether and how its
    // rows can be written back), kept and dropped with the prepared statements.
    QHash<QString, std::shared_ptr<const detail::RecordShape>> shapes_;
    // Counts the changes of tables, indexes and views this connection has prepared (seen by the
    // engine's authorizer) or found (a statement re-prepared by the engine when another connection
    // changed them). A kept statement reports the columns it was prepared with until it runs, so
    // the kept statements and what is known of tables go when it moves.
    static int authorize(void *self, int action, const char *, const char *, const char *, const char *);
    // Waits for another connection's lock up to the busy timeout in force, as the engine's own
    // handler would, and tells the busy-wait hook of a wait of BeginWriting.
    static int waitWhileBusy(void *self, int tries);
    void waitWhenBusy();
    bool tellingWait_ = false; // BeginWriting is taking the write lock
    bool waitTold_ = false;    // the hook was told of its wait
    void noteSchemaChange() { ++schemaEpoch_; }
    bool heldReadOnly_ = false; // writes refused by the authorizer (HoldReadOnly)
    quint64 schemaEpoch_ = 0;
    quint64 cacheEpoch_ = 0;
    // The column that is the row key of a table (INTEGER PRIMARY KEY), or empty; by table name in
    // lower case.
    QHash<QString, QString> rowidAliases_;
    QString path_;
    bool readOnly_ = false;
    bool openedReadOnly_ = false;
    bool exclusive_ = false; // holds the file alone (its journal mode left as the file has it)
    int recordsAffected_ = 0;
    int levels_ = 0; // transaction levels of the workspace this connection has joined
    bool joining_ = false; // entering levels, or being set up: statements run outside them
    bool lost_ = false; // SQLite dropped the transaction after a fault (disk full, I/O)
    std::weak_ptr<Workspace> workspace_;
    // What the outermost open level has written here, for committing it together with other files.
    std::unique_ptr<detail::LevelWrites> writes_;
    // A private copy read in place of the file, in a folder of this run (it goes when the database
    // closes, or at the next start after a run that was killed).
    std::unique_ptr<fs::RunFolder> privateCopy_;
    bool committedFirst_ = false;
};

// Description of one column of a recordset.
struct ColumnInfo
{
    QString name;
    DataType type = DataType::Text;
    int size = 0;
};

// Rows of a query. An updatable recordset (every column a plain column of one table) keeps the keys
// of its rows when it opens, so a walk is not disturbed by changes of the values it sorts by; a row
// it writes is read again when its values are next asked for.
class Recordset
{
public:
    ~Recordset();
    bool Bof() const;
    bool Eof() const;
    int RecordCount() const;
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    int AbsolutePosition() const; // -1 without a current row

    Bookmark GetBookmark() const;
    void SetBookmark(Bookmark mark);
    Bookmark LastModified() const { return lastModified_; }

    // Criteria are a condition in the engine's dialect over the recordset's columns.
    void FindFirst(const QString &criteria);
    void FindLast(const QString &criteria);
    void FindNext(const QString &criteria);
    void FindPrevious(const QString &criteria);
    bool NoMatch() const { return noMatch_; }

    bool Updatable() const { return updatable_; }
    int EditMode() const { return editMode_; }
    void AddNew();
    void Edit();
    void Update();
    void CancelUpdate();
    void Delete();

    int FieldCount() const;
    const ColumnInfo &Column(int index) const;
    // -1 when there is none. Names compare without regard to case; "table.column" names the column.
    int FieldIndex(const QString &name) const;
    bool HasField(const QString &name) const { return FieldIndex(name) >= 0; }
    // Null is an invalid QVariant. An unknown name raises ItemNotFound.
    QVariant Value(const QString &name) const;
    QVariant Value(int index) const;
    void SetValue(const QString &name, const QVariant &value);
    void SetValue(int index, const QVariant &value);

    void Close();

private:
    friend class Database;
    struct Row
    {
        qint64 rowid = 0;
        quint32 cells = kNoCells; // its values in the row store
        bool deleted = false;
        bool written = false; // values to be read again from the table
    };
    static constexpr quint32 kNoCells = 0xffffffffu;
    Recordset();
    const Row &requireCurrent() const; // the current row, read again if this recordset wrote it
    const Row &freshRow(int i) const;
    void requireOpen() const;
    void settle(int from, int step);
    void refetch(Row &row) const;
    QVariant cellValue(const Row &row, int index) const;
    QVariantList rowValues(const Row &row) const;
    void write(bool insert);
    void find(const QString &criteria, int start, int step);
    QVariant convertIn(int index, const QVariant &value) const;

    std::shared_ptr<Database> db_;
    // Columns, kinds and the statements that write rows back, shared by the recordsets of one query.
    std::shared_ptr<const detail::RecordShape> shape_;
    bool updatable_ = false;
    bool closed_ = false;
    // Written rows are read again on demand, also by the const readers. In blocks: a list of
    // thousands of rows grows without copying itself.
    mutable std::deque<Row> rows_;
    std::unique_ptr<detail::RowStore> store_;
    mutable int live_ = 0; // rows not deleted
    int pos_ = -1; // -1 before the first row, rows_.size() after the last
    int editMode_ = dbEditNone;
    QVariantList buffer_;
    std::vector<bool> dirty_;
    bool noMatch_ = false;
    Bookmark lastModified_ = -1;
    // The names last looked up as they were written: a walk asks for the same few names on every
    // row, and comparing them as written is cheaper than any case-blind lookup.
    mutable std::vector<std::pair<QString, int>> recentNames_;
    mutable size_t nextRecent_ = 0;
    // Statements kept prepared across rows: adding thousands of rows is one statement reused, for as
    // long as each row writes the same columns.
    mutable std::unique_ptr<detail::Stmt> refetchStmt_;
    std::unique_ptr<detail::Stmt> writeStmt_;
    bool writeInsert_ = false;
    std::vector<bool> writeColumns_;
};

// A statement with parameters: "?", "?NNN", ":name" or "@name" in its text. Its text is translated
// once and its prepared statement kept by the database, so that one query run for thousands of rows
// costs little more than binding and running each.
class QueryDef
{
public:
    QString Name() const { return name_; }
    QString SQL() const { return sql_; }
    void setSQL(const QString &sql)
    {
        sql_ = sql;
        sqlite_.clear();
    }
    void setParameter(int index, const QVariant &value);           // 0-based, in order
    void setParameter(const QString &name, const QVariant &value); // ":name", "@name" or bare name
    RecordsetPtr OpenRecordset();
    void Execute();
    int RecordsAffected() const { return recordsAffected_; }

private:
    friend class Database;
    QueryDef() = default;
    QVariantList bound() const;
    // The SQLite text of the statement, translated at its first use.
    const QString &sqliteSql() const;

    std::shared_ptr<Database> db_;
    QString name_, sql_;
    mutable QString sqlite_;
    QVariantList byIndex_;
    QList<QPair<QString, QVariant>> byName_;
    int recordsAffected_ = 0;
};

// A field of a table definition. Before its table is appended, every property may be set; on a
// table in a file, setting the zero-length rule, Required or DefaultValue changes the file.
class Field
{
public:
    QString Name() const { return name_; }
    DataType Type() const { return type_; }
    int Size() const { return size_; }
    int Attributes() const { return attributes_; }
    bool AllowZeroLength() const { return allowZeroLength_; }
    bool Required() const { return required_; }
    // As the engine writes it: "\"\"" for an empty text, "0", "1", "True", "Now()"; empty for none.
    QString DefaultValue() const { return defaultValue_; }
    int OrdinalPosition() const { return ordinal_; }

    void setAttributes(int attributes);
    void setAllowZeroLength(bool allow);
    void setRequired(bool required);
    void setDefaultValue(const QString &expression);

private:
    friend class TableDef;
    friend class Database;
    Field() = default;
    void changed();

    QString name_;
    DataType type_ = DataType::Text;
    int size_ = 0;
    int attributes_ = 0;
    bool allowZeroLength_ = false;
    bool required_ = false;
    QString defaultValue_;
    int ordinal_ = 0;
    std::weak_ptr<TableDef> table_;
};

// An index of a table definition. Its properties are set before it is appended.
class Index
{
public:
    QString Name() const { return name_; }
    // "+field" or "-field", several joined with ";".
    QString Fields() const;
    QStringList FieldNames() const;
    bool Primary() const { return primary_; }
    bool Unique() const { return unique_ || primary_; }
    bool Required() const { return required_ || primary_; }
    bool IgnoreNulls() const { return false; }

    void setFields(const QString &fields); // "+a;-b" or "a;b"
    void setPrimary(bool primary);
    void setUnique(bool unique);
    void setRequired(bool required);

private:
    friend class TableDef;
    friend class Database;
    Index() = default;
    void requireUnappended() const;

    QString name_;
    QStringList fields_; // each with its "+" or "-"
    bool primary_ = false;
    bool unique_ = false;
    bool required_ = false;
    bool appended_ = false;
};

// A table definition: new (not yet appended) or read from a database.
class TableDef : public std::enable_shared_from_this<TableDef>
{
public:
    QString Name() const { return name_; }
    bool IsAppended() const { return !db_.expired(); }

    QList<FieldPtr> Fields() const { return fields_; }
    FieldPtr GetField(const QString &name) const; // none when missing
    FieldPtr CreateField(const QString &name, DataType type, int size = 0);
    // Adds the field; on a table in a file the column is added at once. A name already there raises FieldExists.
    void AppendField(const FieldPtr &field);

    QList<IndexPtr> Indexes() const { return indexes_; }
    IndexPtr GetIndex(const QString &name) const;
    IndexPtr CreateIndex(const QString &name);
    void AppendIndex(const IndexPtr &index);

private:
    friend class Database;
    friend class Field;
    TableDef() = default;
    DatabasePtr database() const;

    QString name_;
    QList<FieldPtr> fields_;
    QList<IndexPtr> indexes_;
    std::weak_ptr<Database> db_;
};

// The SQLite text of a statement in the engine's dialect. The one place where the dialect is
// translated: [names], "texts", #dates#, TOP n, DELETE *, DISTINCTROW, True/False and "&".
QString TranslateJetSql(const QString &jetSql);

// The engine's LIKE: "*", "?", "#", "[a-z]" and "[!a]", without regard to letter case.
bool JetLike(const QString &value, const QString &pattern);

// Name of a table's index inside the file, where index names are shared by every table.
QString SqliteIndexName(const QString &table, const QString &index);

// Whether the file begins as an SQLite database does (checked before anything opens it).
bool IsSqliteFile(const QString &path);

// Whether the file carries the read-only attribute: no write permission at all, or none for us.
bool IsReadOnlyFile(const QString &path);
// The same for a folder: no file (nor a database's journal) can be made in it.
bool IsReadOnlyFolder(const QString &path);

} // namespace dt::dao
