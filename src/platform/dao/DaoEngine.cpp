// Workspaces and databases on SQLite connections: opening a file in the journal mode its folder
// allows, and entering the workspace's transaction levels (DaoTransactions.cpp ends them). A file that
// is not an SQLite database is refused before SQLite sees it, so nothing is ever written into it.
#include "platform/dao/DaoInternal.h"
#include "platform/dao/DaoFiles.h"
#include "platform/fs/PathText.h"
#include "platform/fs/RunFolder.h"
#include "platform/fs/SaveFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStorageInfo>
#include <QUrl>
#include <algorithm>
#include <cstring>
#include <iterator>
#include <mutex>
#include <unordered_map>
#include <utility>

namespace dt::dao {

using namespace detail;

namespace {

int g_busyTimeout = 5000;
std::function<void(bool)> g_busyWaitHook;

// The write-ahead log needs shared memory between the processes, which network file systems do
// not give reliably; there the rollback journal is used.
bool onNetworkFileSystem(const QString &path)
{
    if (QDir::fromNativeSeparators(path).startsWith(QLatin1String("//")))
        return true; // a share named by server (\\server\share)
    const QString fs = QString::fromLatin1(QStorageInfo(QFileInfo(path).absolutePath()).fileSystemType()).toLower();
    static const char *const remote[] = {"nfs", "nfs4", "cifs", "smbfs", "smb3", "smb2", "9p", "afs",
                                         "ncpfs", "davfs", "fuse.sshfs", "fuse.rclone", "fuse.smbnetfs"};
    for (const char *r : remote) {
        if (fs == QLatin1String(r))
            return true;
    }
    return fs.startsWith(QLatin1String("fuse.s")) || fs.startsWith(QLatin1String("smb"));
}

// File systems found unable to share the write-ahead log's index between connections (a FAT stick
// read through a user-space driver): the first read in that mode fails there. They are known by
// their mount and device, so each costs one failed attempt per run of the program.
std::mutex g_withoutLogMutex;
QSet<QString> g_withoutLog;

QString fileSystemKey(const QString &path)
{
    const QStorageInfo volume(QFileInfo(path).absolutePath());
    return volume.rootPath() + QLatin1Char('|') + QString::fromLatin1(volume.device());
}

bool takesWriteAheadLog(const QString &path)
{
    if (onNetworkFileSystem(path))
        return false;
    const std::lock_guard lock(g_withoutLogMutex);
    return !g_withoutLog.contains(fileSystemKey(path));
}

// Whether the connection's last fault was the log's shared index that the file system refused.
bool sharedIndexRefused(sqlite3 *db)
{
    if (!db)
        return false;
    const int code = sqlite3_extended_errcode(db);
    return code == SQLITE_IOERR_SHMOPEN || code == SQLITE_IOERR_SHMSIZE || code == SQLITE_IOERR_SHMMAP;
}

// Takes a file whose folder refused the log's shared index back to the rollback journal. A
// connection that holds the file alone keeps that index in its own memory, so it can read the file
// and change its mode there. False when that did not succeed (another program holds the file).
bool leaveWriteAheadLog(const QString &path, const QByteArray &target)
{
    {
        const std::lock_guard lock(g_withoutLogMutex);
        g_withoutLog.insert(fileSystemKey(path));
    }
    sqlite3 *db = nullptr;
    bool left = sqlite3_open_v2(target.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK &&
                sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK &&
                sqlite3_exec(db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (left) {
        sqlite3_stmt *st = nullptr;
        left = sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW &&
               qstricmp(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)), "delete") == 0;
        sqlite3_finalize(st);
    }
    sqlite3_close_v2(db);
    // The index file the refused attempt made is empty and serves no connection.
    if (left && QFileInfo(path + QStringLiteral("-shm")).size() == 0)
        QFile::remove(path + QStringLiteral("-shm"));
    return left;
}

// Whether a folder may be written, judged like a file's read-only attribute (permission bits
// first, which an administrator's rights do not override).
bool isWritableFolder(const QString &folder)
{
    const QFileInfo fi(folder);
    const auto writeBits = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    return (fi.permissions() & writeBits) && fi.isWritable();
}

// A file in write-ahead mode (header bytes 18 and 19 are 2) that no connection holds (no
// shared-memory file beside it) and whose reading must not make one: its folder cannot take it, or
// there is no log to read either (a file left so by a program that closed it in that mode, as a
// shipped master may be), where a reader would leave a log and a shared-memory file behind in a
// folder that only reading should never change.
bool readWithoutSharedMemory(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray header = f.read(20);
    if (header.size() < 20 || header.at(18) != 2)
        return false;
    if (QFile::exists(path + QStringLiteral("-shm")))
        return false;
    return !isWritableFolder(QFileInfo(path).absolutePath()) || !QFile::exists(path + QStringLiteral("-wal"));
}

// Committed changes still in the log, not yet copied into the file (a log is more than its header).
bool logHoldsChanges(const QString &path)
{
    return QFileInfo(path + QStringLiteral("-wal")).size() > 32;
}

// The file and its log as they lie, to tell whether another program changed them while they were
// copied: sizes, times and the log's header (which changes when the log starts again).
QByteArray pairStamp(const QString &path)
{
    QByteArray stamp;
    for (const QString &f : {path, path + QStringLiteral("-wal")}) {
        const QFileInfo fi(f);
        stamp += QByteArray::number(fi.size()) + ':' + QByteArray::number(fi.lastModified().toMSecsSinceEpoch()) + ';';
    }
    QFile log(path + QStringLiteral("-wal"));
    if (log.open(QIODevice::ReadOnly))
        stamp += log.read(32);
    return stamp;
}

// Copies the file and its log into a private folder of this run, where the engine can make the
// shared-memory file that reading the log needs; empty when that cannot be done. `folder` gets the
// folder.
QString copyWithLog(const QString &path, std::unique_ptr<fs::RunFolder> &folder)
{
    std::unique_ptr<fs::RunFolder> dir = fs::RunFolder::Make(QStringLiteral("read"));
    if (!dir)
        return QString();
    const QString copy = dir->Path() + QLatin1Char('/') + QFileInfo(path).fileName();
    const auto own = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    for (int attempt = 0; attempt < 3; ++attempt) {
        const QByteArray before = pairStamp(path);
        QFile::remove(copy);
        QFile::remove(copy + QStringLiteral("-wal"));
        if (!QFile::copy(path, copy) || !QFile::copy(path + QStringLiteral("-wal"), copy + QStringLiteral("-wal")))
            return QString();
        QFile::setPermissions(copy, own);
        QFile::setPermissions(copy + QStringLiteral("-wal"), own);
        if (pairStamp(path) == before) {
            folder = std::move(dir);
            return copy;
        }
    }
    return QString();
}

// SQLite takes file names in UTF-8 on Windows and as the file system's bytes elsewhere.
QByteArray sqliteFileName(const QString &path)
{
#ifdef Q_OS_WIN
    return QDir::toNativeSeparators(path).toUtf8();
#else
    return QFile::encodeName(path);
#endif
}

QString savepointName(int level)
{
    return QStringLiteral("dt_level_%1").arg(level);
}

// A file held alone keeps the journal of a change that a stopped program left, once its opening has
// rolled the change back: the engine zeroes the journal's first bytes instead of deleting it, and
// deletes it only after a change of its own. Nothing reads such a journal again (a journal whose
// first byte is zero is no change to roll back), so it goes before the file is let go, while no
// other program can begin a change of its own.
void removeSpentJournal(const QString &path)
{
    const QString journal = path + QStringLiteral("-journal");
    QFile file(journal);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray first = file.read(1);
    file.close();
    if (first.isEmpty() || first.at(0) == 0)
        QFile::remove(journal);
}

} // namespace

// ---------------------------------------------------------------- DBEngine

WorkspacePtr DBEngine::CreateWorkspace(const QString &name, const QString &user, const QString &password)
{
    Q_UNUSED(password); // the files carry no password
    return WorkspacePtr(new Workspace(name, user.isEmpty() ? QStringLiteral("admin") : user));
}

WorkspacePtr DBEngine::DefaultWorkspace()
{
    static WorkspacePtr first = CreateWorkspace(QStringLiteral("#Default Workspace#"), QStringLiteral("admin"), QString());
    return first;
}

void DBEngine::setBusyTimeout(int milliseconds)
{
    g_busyTimeout = std::max(0, milliseconds);
}

int DBEngine::BusyTimeout()
{
    return g_busyTimeout;
}

void DBEngine::setBusyWaitHook(std::function<void(bool waiting)> hook)
{
    g_busyWaitHook = std::move(hook);
}

namespace {

// The source of a compaction or a backup, opened for reading only what is committed (a file in
// write-ahead mode needs a connection that may write its shared index).
sqlite3 *openSource(const QString &path)
{
    const QString p = QDir::fromNativeSeparators(path);
    if (p.isEmpty() || !QFileInfo(p).isFile())
        raise(errc::FileNotFound, QStringLiteral("データベース「%1」が見つかりません。ファイルがあることを確認してください。").arg(fs::NativeSeparators(p)));
    if (!IsSqliteFile(p))
        raise(errc::NotADatabase,
              QStringLiteral("「%1」はこのプログラムで開けるデータベースではありません。古い形式のファイルか、壊れたファイルです。"
                             "このプログラムで作成したファイルを指定してください。")
                  .arg(fs::NativeSeparators(p)));
    sqlite3 *db = nullptr;
    const int rc = sqlite3_open_v2(sqliteFileName(p).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        try {
            raiseSqlite(db, rc, p);
        } catch (...) {
            sqlite3_close_v2(db);
            throw;
        }
    }
    sqlite3_busy_timeout(db, g_busyTimeout);
    sqlite3_extended_result_codes(db, 1);
    return db;
}

// A fault of writing a new file (it cannot be made, the disk or the system refuses its bytes), not of
// reading the one it is made from.
bool isWriteFault(int extended)
{
    switch (extended & 0xff) {
    case SQLITE_CANTOPEN:
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_FULL:
        return true;
    case SQLITE_IOERR:
        return extended != SQLITE_IOERR_READ && extended != SQLITE_IOERR_SHORT_READ;
    default:
        return false;
    }
}

struct CloseOnExit
{
    sqlite3 *db;
    ~CloseOnExit() { sqlite3_close_v2(db); }
};

} // namespace

void CompactDatabase(const QString &source, const QString &destination)
{
    const QString target = QDir::fromNativeSeparators(destination);
    if (QFileInfo::exists(target))
        raise(errc::TableExists, QStringLiteral("データベース「%1」はすでにあります。").arg(fs::NativeSeparators(target)));
    sqlite3 *db = openSource(source);
    CloseOnExit closer{db};
    sqlite3_stmt *stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, "VACUUM INTO ?", -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        const QByteArray name = sqliteFileName(target);
        sqlite3_bind_text(stmt, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_DONE)
            rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_OK) {
        // What a failed compaction wrote is no database to keep, nor is its journal.
        QFile::remove(target);
        for (const char *suffix : {"-journal", "-wal", "-shm"})
            QFile::remove(target + QLatin1String(suffix));
        if (isWriteFault(sqlite3_extended_errcode(db)))
            raise(errc::CannotOpenWritable,
                  QStringLiteral("データベース「%1」を書き込めません。フォルダーに書き込みできるか、ディスクの空き容量が足りているか"
                                 "確認してから、もう一度操作してください。")
                      .arg(fs::NativeSeparators(target)));
        raiseSqlite(db, rc, fs::NativeSeparators(source));
    }
}

bool ReplaceDatabaseFile(const QString &nativeSource, const QString &nativeTarget, bool keepDate)
{
    QFile in(nativeSource);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    fs::SaveFile copy(nativeTarget);
    const QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError || !copy.open(QIODevice::WriteOnly) || copy.write(bytes) != bytes.size())
        return false;
    if (keepDate)
        copy.setModificationTime(in.fileTime(QFileDevice::FileModificationTime));
    for (const char *suffix : {"-wal", "-shm", "-journal"})
        QFile::remove(nativeTarget + QLatin1String(suffix));
    return copy.commit();
}

void BackupDatabase(const QString &source, const QString &destination)
{
    sqlite3 *from = openSource(source);
    CloseOnExit closeFrom{from};
    const QString target = QDir::fromNativeSeparators(destination);
    sqlite3 *to = nullptr;
    int rc = sqlite3_open_v2(sqliteFileName(target).constData(), &to,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    CloseOnExit closeTo{to};
    if (rc != SQLITE_OK)
        raiseSqlite(to, rc, fs::NativeSeparators(target));
    sqlite3_busy_timeout(to, g_busyTimeout);
    sqlite3_backup *backup = sqlite3_backup_init(to, "main", from, "main");
    if (!backup)
        raiseSqlite(to, sqlite3_errcode(to), fs::NativeSeparators(target));
    // All pages in one step: the copy is of one moment, whatever others commit meanwhile.
    do {
        rc = sqlite3_backup_step(backup, -1);
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
            sqlite3_sleep(20);
    } while (rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE)
        raiseSqlite(to, rc, fs::NativeSeparators(source));
}

// ---------------------------------------------------------------- Workspace

Workspace::~Workspace()
{
    Close();
}

DatabasePtr Workspace::OpenDatabase(const QString &name, bool exclusive, bool readOnly, const QString &connect,
                                     bool readDefinitionsNow)
{
    // The connect text's options (the password) mean nothing to the files this engine keeps.
    Q_UNUSED(connect);
    const QString path = QDir::fromNativeSeparators(name);
    if (path.isEmpty() || !QFileInfo(path).isFile())
        raise(errc::FileNotFound, QStringLiteral("データベース「%1」が見つかりません。ファイルがあることを確認してください。").arg(fs::NativeSeparators(path)));
    if (!IsSqliteFile(path))
        raise(errc::NotADatabase,
              QStringLiteral("「%1」はこのプログラムで開けるデータベースではありません。古い形式のファイルか、壊れたファイルです。"
                             "このプログラムで作成したファイルを指定してください。")
                  .arg(fs::NativeSeparators(path)));
    if (!readOnly && IsReadOnlyFile(path))
        raise(errc::CannotOpenWritable,
              QStringLiteral("データベース「%1」は読み取り専用のため、書き込みできる状態では開けません。ファイルの読み取り専用属性を外してください。")
                  .arg(fs::NativeSeparators(path)));

    DatabasePtr result(new Database());
    result->path_ = path;
    result->readOnly_ = readOnly;
    result->openedReadOnly_ = readOnly;
    result->exclusive_ = exclusive;
    result->workspace_ = weak_from_this();
    result->writes_ = std::make_unique<LevelWrites>();
    int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
    QByteArray target = sqliteFileName(path);
    if (readOnly && readWithoutSharedMemory(path)) {
        // A file kept in write-ahead mode in a folder we may not write (read-only media, a folder
        // shared read-only), or one without a log: SQLite would make its shared-memory file (and a
        // log) beside it. Read as it lies, the file would lack what a log holds, so a log with
        // changes is read from a private copy.
        if (logHoldsChanges(path)) {
            const QString copy = copyWithLog(path, result->privateCopy_);
            if (copy.isEmpty())
                raise(errc::CannotOpenWritable,
                      QStringLiteral("データベース「%1」は書き込みできないフォルダーにあり、まだファイルに書き込まれていない変更があるため、"
                                     "読み込めません。フォルダーごと書き込みできる場所にコピーしてから開いてください。")
                          .arg(fs::NativeSeparators(path)));
            target = sqliteFileName(copy);
        } else {
            flags |= SQLITE_OPEN_URI;
            target = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toEncoded() + "?immutable=1";
        }
    }
    const int rc = sqlite3_open_v2(target.constData(), &result->db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3 *db = result->db_;
        result->db_ = nullptr;
        try {
            raiseSqlite(db, rc, path);
        } catch (...) {
            sqlite3_close_v2(db);
            throw;
        }
    }
    result->waitWhenBusy();
    sqlite3_extended_result_codes(result->db_, 1);
    sqlite3_set_authorizer(result->db_, &Database::authorize, result.get());
    sqlite3_update_hook(result->db_, &LevelWrites::RowWritten, result->writes_.get());
    RegisterFunctions(result->db_);
    // The file is set up outside any transaction level of the workspace (its mode cannot change
    // inside one); the connection enters the open levels with its first statement after.
    result->joining_ = true;
    try {
        // Reading the catalogue finds a damaged file now rather than at the first statement.
        if (readDefinitionsNow || exclusive)
            result->exec(QStringLiteral("SELECT count(*) FROM sqlite_master"));
        if (exclusive) {
            // The file is locked now, not at the first write: an open that another connection
            // holds (reading or writing) fails here, and once it succeeds nobody else reads or
            // writes the file until it is closed.
            result->exec(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE"));
            if (readOnly) {
                result->exec(QStringLiteral("SELECT count(*) FROM sqlite_master"));
            } else {
                result->exec(QStringLiteral("BEGIN EXCLUSIVE"));
                result->exec(QStringLiteral("COMMIT"));
            }
        }
        // A file held by this connection alone keeps its journal mode: the write-ahead log serves
        // readers beside a writer, which an exclusive open has none of, and switching modes would
        // change the file even when nothing is written to it.
        if (!readOnly && !exclusive) {
            const QString mode = takesWriteAheadLog(path) ? QStringLiteral("WAL") : QStringLiteral("DELETE");
            // Another connection that holds the file keeps it in its mode, which works too; the
            // change is tried without waiting for it.
            sqlite3_busy_timeout(result->db_, 0);
            try {
                result->exec(QStringLiteral("PRAGMA journal_mode=") + mode);
            } catch (const RuntimeError &) {
                // The file stays in the mode another connection holds it in, which works as well.
            }
            // The log's shared index is made at the first read, which is where a file system that
            // cannot share it fails; that is found now, not at the user's first change.
            if (result->journalMode() == QLatin1String("wal"))
                result->exec(QStringLiteral("SELECT count(*) FROM sqlite_master"));
            // A commit is on the disk when it returns, in either journal mode. Right after a commit
            // the program sends the files the old rows named to the trash and the user is told the
            // change is registered; were a power cut to take the commit back (as it may in
            // write-ahead mode without a sync per commit), rows would name files already gone.
            result->exec(QStringLiteral("PRAGMA synchronous=FULL"));
            if (result->journalMode() == QLatin1String("wal")) {
                result->checkpointer_ = std::make_unique<Checkpointer>(target, flags);
                result->checkpointer_->Attach(result->db_);
            }
            result->waitWhenBusy();
        } else if (!readOnly) {
            result->exec(QStringLiteral("PRAGMA synchronous=FULL"));
        }
        result->joining_ = false;
    } catch (...) {
        // A file in write-ahead mode where the file system cannot share the log's index, whether
        // this open put it there or a program before left it so: it goes back to the rollback
        // journal, and the open is made again in that mode.
        const bool logRefused = !readOnly && sharedIndexRefused(result->db_);
        result->Close();
        if (logRefused && leaveWriteAheadLog(path, target))
            return OpenDatabase(name, exclusive, readOnly, connect, readDefinitionsNow);
        throw;
    }
    databases_.push_back(result);
    // Changes another file committed for this one (or this one for another) and could not put in
    // place before the program stopped.
    if (depth_ == 0)
        recover();
    return result;
}

DatabasePtr Workspace::CreateDatabase(const QString &path)
{
    const QString p = QDir::fromNativeSeparators(path);
    if (QFileInfo::exists(p))
        raise(errc::TableExists, QStringLiteral("データベース「%1」はすでにあります。").arg(fs::NativeSeparators(p)));
    sqlite3 *db = nullptr;
    const int rc = sqlite3_open_v2(sqliteFileName(p).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        // The header is written with the first table; an empty file is not yet a database.
        sqlite3_exec(db, "PRAGMA user_version=0; CREATE TABLE dt_init(x); DROP TABLE dt_init;", nullptr, nullptr, nullptr);
    }
    if (rc != SQLITE_OK) {
        try {
            raiseSqlite(db, rc, p);
        } catch (...) {
            sqlite3_close_v2(db);
            throw;
        }
    }
    sqlite3_close_v2(db);
    return OpenDatabase(p);
}

QList<DatabasePtr> Workspace::Databases() const
{
    QList<DatabasePtr> out;
    for (const auto &w : databases_) {
        if (auto db = w.lock(); db && db->IsOpen())
            out.append(db);
    }
    return out;
}

void Workspace::Close()
{
    // Each database forgets itself here as it closes, so the list is taken over first.
    std::vector<std::weak_ptr<Database>> open;
    open.swap(databases_);
    for (const auto &w : open) {
        if (auto db = w.lock())
            db->Close();
    }
    depth_ = 0;
    doomed_.reset();
    redoPending_ = false; // the records stay in their files, put in place at the next open
}

void Workspace::forget(Database *db)
{
    databases_.erase(std::remove_if(databases_.begin(), databases_.end(),
                                    [db](const std::weak_ptr<Database> &w) {
                                        auto p = w.lock();
                                        return !p || p.get() == db;
                                    }),
                     databases_.end());
}

// ---------------------------------------------------------------- Database

Database::~Database()
{
    dropCache();
    stopCheckpoints();
    if (db_)
        sqlite3_close_v2(db_);
    privateCopy_.reset();
}

void Database::stopCheckpoints()
{
    if (!checkpointer_)
        return;
    if (db_)
        checkpointer_->Detach(db_);
    checkpointer_.reset();
}

namespace {
constexpr size_t kCachedStatements = 48;

bool isTemporaryObject(int action)
{
    switch (action) {
    case SQLITE_CREATE_TEMP_INDEX: case SQLITE_CREATE_TEMP_TABLE: case SQLITE_CREATE_TEMP_TRIGGER:
    case SQLITE_CREATE_TEMP_VIEW: case SQLITE_DROP_TEMP_INDEX: case SQLITE_DROP_TEMP_TABLE:
    case SQLITE_DROP_TEMP_TRIGGER: case SQLITE_DROP_TEMP_VIEW:
        return true;
    default:
        return false;
    }
}
}

int Database::authorize(void *self, int action, const char *name, const char *, const char *, const char *)
{
    switch (action) {
    case SQLITE_CREATE_INDEX: case SQLITE_CREATE_TABLE: case SQLITE_CREATE_TEMP_INDEX:
    case SQLITE_CREATE_TEMP_TABLE: case SQLITE_CREATE_TEMP_TRIGGER: case SQLITE_CREATE_TEMP_VIEW:
    case SQLITE_CREATE_TRIGGER: case SQLITE_CREATE_VIEW: case SQLITE_DROP_INDEX: case SQLITE_DROP_TABLE:
    case SQLITE_DROP_TEMP_INDEX: case SQLITE_DROP_TEMP_TABLE: case SQLITE_DROP_TEMP_TRIGGER:
    case SQLITE_DROP_TEMP_VIEW: case SQLITE_DROP_TRIGGER: case SQLITE_DROP_VIEW: case SQLITE_ALTER_TABLE:
    case SQLITE_ATTACH: case SQLITE_DETACH: case SQLITE_CREATE_VTABLE: case SQLITE_DROP_VTABLE:
        if (static_cast<Database *>(self)->heldReadOnly_)
            return SQLITE_DENY;
        static_cast<Database *>(self)->noteSchemaChange();
        if (action == SQLITE_DROP_TABLE || action == SQLITE_DROP_TEMP_TABLE || action == SQLITE_DROP_VIEW
            || action == SQLITE_DROP_TEMP_VIEW)
            static_cast<Database *>(self)->writes_->dropping = name;
        // Statements that change tables are prepared anew each time, so this sees every one a
        // level runs: its changes cannot be recorded for a commit across files (see LevelWrites).
        // The connection's temporary objects are none of the file's.
        if (static_cast<Database *>(self)->levels_ > 0 && !isTemporaryObject(action))
            static_cast<Database *>(self)->writes_->schemaChanged = true;
        break;
    case SQLITE_INSERT: case SQLITE_UPDATE:
        if (static_cast<Database *>(self)->heldReadOnly_)
            return SQLITE_DENY;
        break;
    case SQLITE_DELETE:
        if (static_cast<Database *>(self)->heldReadOnly_)
            return SQLITE_DENY;
        // A table emptied at once would not be told row by row, and its rows would be missing from
        // a record of what the level wrote: rows go one by one. A DROP asks about the engine's own
        // table and the dropped one too; answered so, it would leave the table in place.
        if (name && std::strncmp(name, "sqlite_", 7) != 0) {
            QByteArray &dropping = static_cast<Database *>(self)->writes_->dropping;
            if (dropping == name) {
                dropping.clear();
                break;
            }
            return SQLITE_IGNORE;
        }
        break;
    default:
        break;
    }
    return SQLITE_OK;
}

void Database::settleCache()
{
    if (cacheEpoch_ != schemaEpoch_) {
        dropCache();
        cacheEpoch_ = schemaEpoch_;
    }
}

sqlite3_stmt *Database::takeCached(const QString &sql)
{
    settleCache();
    for (auto it = cache_.rbegin(); it != cache_.rend(); ++it) {
        if (it->first == sql) {
            sqlite3_stmt *stmt = it->second;
            cache_.erase(std::next(it).base());
            if (heldReadOnly_ && !sqlite3_stmt_readonly(stmt)) {
                // Prepared before the hold: prepared again, the authorizer refuses it.
                sqlite3_finalize(stmt);
                return nullptr;
            }
            return stmt;
        }
    }
    return nullptr;
}

void Database::giveBack(const QString &sql, sqlite3_stmt *stmt)
{
    if (!stmt)
        return;
    // Reset, a kept statement holds no lock and no values of its last use.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    cache_.emplace_back(sql, stmt);
    if (cache_.size() > kCachedStatements) {
        sqlite3_finalize(cache_.front().second);
        cache_.erase(cache_.begin());
    }
}

void Database::dropCache()
{
    for (const auto &entry : cache_)
        sqlite3_finalize(entry.second);
    cache_.clear();
    shapes_.clear();
    rowidAliases_.clear();
}

void Database::Close()
{
    if (!db_)
        return;
    dropCache();
    stopCheckpoints(); // its connection would keep the file in write-ahead mode
    // A file at rest is left with the rollback journal, so that it can be copied as one file and
    // read where its folder cannot be written. Another connection still open keeps it as it is.
    // A file held alone that nothing was written to is left exactly as it was (a shipped master's
    // copy keeps its date); the journal a stopped program left beside it, which the opening rolled
    // back, goes as it does after a change.
    if (!openedReadOnly_ && levels_ == 0) {
        if (!exclusive_ || sqlite3_total_changes64(db_) > 0) {
            sqlite3_busy_timeout(db_, 0);
            sqlite3_exec(db_, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
        }
        if (exclusive_)
            removeSpentJournal(path_);
    }
    // Levels still open are dropped with the connection (the engine's rollback on close). What
    // this file wrote in them goes, so the rest of the change may not be committed on its own.
    if (levels_ > 0 && sqlite3_txn_state(db_, nullptr) == SQLITE_TXN_WRITE) {
        if (auto ws = workspace_.lock(); ws && !ws->doomed_)
            ws->doomed_ = std::make_unique<RuntimeError>(
                errc::ObjectClosed, QStringLiteral("DAO.Database"),
                QStringLiteral("データベース「%1」が変更の途中で閉じられたため、この操作の変更は保存されていません。もう一度操作してください。")
                    .arg(fs::NativeSeparators(path_)));
    }
    sqlite3_close_v2(db_);
    db_ = nullptr;
    levels_ = 0;
    privateCopy_.reset();
    if (auto ws = workspace_.lock())
        ws->forget(this);
}

void Database::LeaveFlushToCaller()
{
    if (!db_ || openedReadOnly_)
        raise(errc::ObjectClosed, QStringLiteral("データベースが書き込みできる状態で開かれていないため操作できません。"));
    if (levels_ > 0)
        raise(errc::InvalidOperation, QStringLiteral("トランザクションの途中では書き込み方法を変更できません。"));
    stopCheckpoints();
    // A write-ahead log would be copied back into the file at the close; the rollback journal
    // writes the pages once. The commits stop waiting for the disk first, so that leaving the log
    // (which rewrites the file's header in a commit of its own) does not wait for it either.
    for (const char *pragma : {"PRAGMA synchronous=OFF", "PRAGMA journal_mode=DELETE"}) {
        const int rc = sqlite3_exec(db_, pragma, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            raiseSqlite(db_, rc, path_);
    }
    if (journalMode() != QLatin1String("delete"))
        raise(errc::Locked, QStringLiteral("データベース「%1」はほかのプログラムが開いているため、書き込み方法を変更できません。").arg(fs::NativeSeparators(path_)));
}

void Database::ConfirmWritable()
{
    if (!db_)
        raise(errc::ObjectClosed, QStringLiteral("データベースが閉じられているため操作できません。"));
    if (readOnly_)
        raiseSqlite(db_, SQLITE_READONLY, path_);
    const WorkspacePtr ws = workspace_.lock();
    if (levels_ > 0 || (ws && ws->depth_ > 0) || !sqlite3_get_autocommit(db_))
        raise(errc::InvalidOperation, QStringLiteral("トランザクションの途中では書き込みを確かめられません。"));
    // The header's user number is written back as it is: the page goes through the journal (or
    // the log) and into the file as any change's pages do.
    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    QByteArray version;
    if (rc == SQLITE_OK) {
        sqlite3_stmt *st = nullptr;
        rc = sqlite3_prepare_v2(db_, "PRAGMA user_version", -1, &st, nullptr);
        if (rc == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            version = QByteArray::number(sqlite3_column_int(st, 0));
        if (rc == SQLITE_OK)
            rc = sqlite3_finalize(st);
    }
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db_, ("PRAGMA user_version=" + version).constData(), nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        return;
    try {
        raiseSqlite(db_, rc, path_);
    } catch (...) {
        if (!sqlite3_get_autocommit(db_))
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

void Database::HoldReadOnly(bool hold)
{
    if (!db_)
        raise(errc::ObjectClosed, QStringLiteral("データベースが閉じられているため操作できません。"));
    if (!hold && openedReadOnly_)
        raise(errc::CannotOpenWritable,
              QStringLiteral("データベース「%1」は読み取り専用で開かれているため、書き込みできる状態にできません。開き直してください。")
                  .arg(fs::NativeSeparators(path_)));
    // Refused by the engine's authorizer when prepared; changing the engine's own read-only flag
    // instead would make it prepare every kept statement again at each change.
    heldReadOnly_ = hold;
    readOnly_ = hold || openedReadOnly_;
}

sqlite3 *Database::handle() const
{
    return db_;
}

quint32 Database::DataVersion()
{
    if (!db_)
        return 0;
    // The engine notices another connection's commit when it next reads the file.
    Stmt look(this, QStringLiteral("SELECT 1 FROM sqlite_master LIMIT 1"));
    look.step();
    return LastDataVersion();
}

quint32 Database::LastDataVersion() const
{
    unsigned int version = 0;
    if (db_)
        sqlite3_file_control(db_, "main", SQLITE_FCNTL_DATA_VERSION, &version);
    return version;
}

qint64 Database::OthersDataVersion()
{
    if (!db_)
        return 0;
    Stmt st(this, QStringLiteral("PRAGMA data_version"));
    return st.step() == SQLITE_ROW ? sqlite3_column_int64(st.get(), 0) : 0;
}

qint64 Database::TotalChanges() const
{
    return db_ ? qint64(sqlite3_total_changes64(db_)) - writes_->ownRows : 0;
}

QString Database::journalMode()
{
    Stmt st(db_, QStringLiteral("PRAGMA journal_mode"));
    if (st.step() != SQLITE_ROW)
        return QString();
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st.get(), 0))).toLower();
}

void Database::exec(const QString &sqliteSql, const QVariantList &params)
{
    try {
        Stmt st(this, sqliteSql);
        st.bindAll(params);
        while (st.step() == SQLITE_ROW) {
        }
    } catch (const RuntimeError &) {
        noteFault();
        throw;
    }
    recordsAffected_ = sqlite3_changes(db_);
}

void Database::noteFault()
{
    // A full disk or an I/O fault makes SQLite drop the whole transaction. The levels are begun
    // again, so that what follows stays inside them, and the outermost commit reports the loss.
    if (db_ && levels_ > 0 && sqlite3_get_autocommit(db_)) {
        const int depth = levels_;
        levels_ = 0;
        lost_ = true;
        try {
            joinTransactions(depth);
        } catch (const RuntimeError &) {
            // The lost flag is set: the outermost commit reports the loss, whatever the levels do now.
        }
    }
}

void Database::Execute(const QString &sql)
{
    exec(TranslateJetSql(sql));
}

void Database::Execute(const QString &sql, const QVariantList &params)
{
    exec(TranslateJetSql(sql), params);
}

namespace detail {

void ForgetFileSystemsWithoutLog()
{
    const std::lock_guard lock(g_withoutLogMutex);
    g_withoutLog.clear();
}

namespace {

std::mutex g_writeLocksMutex;
std::unordered_map<sqlite3 *, sqlite3_int64> g_writeLocks;

} // namespace

void NoteWriteLockTaken(sqlite3 *db)
{
    const std::lock_guard lock(g_writeLocksMutex);
    g_writeLocks[db] = sqlite3_total_changes64(db);
}

void ForgetWriteLock(sqlite3 *db)
{
    const std::lock_guard lock(g_writeLocksMutex);
    g_writeLocks.erase(db);
}

bool ChangedSinceWriteLock(sqlite3 *db)
{
    const std::lock_guard lock(g_writeLocksMutex);
    const auto taken = g_writeLocks.find(db);
    return taken == g_writeLocks.end() || sqlite3_total_changes64(db) != taken->second;
}

} // namespace detail

void Database::waitWhenBusy()
{
    sqlite3_busy_handler(db_, &Database::waitWhileBusy, this);
}

int Database::waitWhileBusy(void *self, int tries)
{
    // The engine's own steps: short sleeps first, then a tenth of a second each, up to the busy
    // timeout in force at the time.
    static constexpr int kDelays[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
    static constexpr int kTotals[] = {0, 1, 3, 8, 18, 33, 53, 78, 103, 128, 178, 228};
    constexpr int kSteps = int(std::size(kDelays));
    int delay = kDelays[std::min(tries, kSteps - 1)];
    const int prior = tries < kSteps ? kTotals[tries] : kTotals[kSteps - 1] + delay * (tries - (kSteps - 1));
    if (prior + delay > g_busyTimeout) {
        delay = g_busyTimeout - prior;
        if (delay <= 0)
            return 0;
    }
    auto *db = static_cast<Database *>(self);
    if (db->tellingWait_ && !db->waitTold_ && g_busyWaitHook) {
        db->waitTold_ = true;
        g_busyWaitHook(true);
    }
    sqlite3_sleep(delay);
    return 1;
}

void Database::BeginWriting()
{
    const auto ws = workspace_.lock();
    if (!db_ || openedReadOnly_ || heldReadOnly_ || levels_ > 0 || !ws || ws->depth_ == 0 || !sqlite3_get_autocommit(db_))
        return;
    // The connection's busy handler waits, and tells the hook once the wait is a real one; the
    // handler itself is left as it is (whoever set another one keeps it).
    tellingWait_ = true;
    const int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    tellingWait_ = false;
    if (std::exchange(waitTold_, false) && g_busyWaitHook)
        g_busyWaitHook(false);
    if (rc != SQLITE_OK)
        raiseSqlite(db_, rc, path_);
    NoteWriteLockTaken(db_);
    // The levels are savepoints inside the transaction just begun; the outermost commit ends both.
    try {
        joinTransactions(ws->depth_);
    } catch (...) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        ForgetWriteLock(db_);
        levels_ = 0;
        throw;
    }
}

void Database::joinTransactions(int depth)
{
    const bool outer = joining_;
    joining_ = true;
    if (levels_ == 0 && depth > 0)
        writes_->Start(db_);
    try {
        for (int level = levels_ + 1; level <= depth; ++level) {
            exec(QStringLiteral("SAVEPOINT ") + savepointName(level));
            levels_ = level;
        }
    } catch (...) {
        joining_ = outer;
        throw;
    }
    joining_ = outer;
}

void Database::joinWorkspace()
{
    if (joining_)
        return;
    if (const auto ws = workspace_.lock(); ws && levels_ < ws->depth_)
        joinTransactions(ws->depth_);
}

namespace {

// A bare name (a table or a stored query) rather than a statement.
bool isBareName(const QString &source)
{
    const QString s = source.trimmed();
    if (s.startsWith(QLatin1Char('[')) && s.endsWith(QLatin1Char(']')))
        return true;
    for (QChar c : s) {
        if (c.isSpace() || c == QLatin1Char(';') || c == QLatin1Char('('))
            return false;
    }
    return !s.isEmpty();
}

} // namespace

RecordsetPtr Database::OpenRecordset(const QString &source)
{
    if (isBareName(source)) {
        QString name = source.trimmed();
        if (name.startsWith(QLatin1Char('[')))
            name = name.mid(1, name.size() - 2);
        return open(QStringLiteral("SELECT * FROM ") + quoteId(name), {}, name);
    }
    return open(TranslateJetSql(source), {}, QString());
}

RecordsetPtr Database::OpenRecordset(const QString &sql, const QVariantList &params)
{
    return open(TranslateJetSql(sql), params, QString());
}

QueryDefPtr Database::CreateQueryDef(const QString &name, const QString &sql)
{
    if (!db_)
        raise(errc::ObjectClosed, QStringLiteral("データベースが閉じられているため操作できません。"));
    if (!name.isEmpty())
        exec(QStringLiteral("CREATE VIEW ") + quoteId(name) + QStringLiteral(" AS ") + TranslateJetSql(sql));
    QueryDefPtr q(new QueryDef());
    q->db_ = shared_from_this();
    q->name_ = name;
    q->sql_ = sql;
    return q;
}

QStringList Database::QueryDefNames()
{
    QStringList out;
    Stmt st(db_, QStringLiteral("SELECT name FROM sqlite_master WHERE type='view' ORDER BY name"));
    while (st.step() == SQLITE_ROW)
        out << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st.get(), 0)));
    return out;
}

// ---------------------------------------------------------------- QueryDef

void QueryDef::setParameter(int index, const QVariant &value)
{
    while (byIndex_.size() <= index)
        byIndex_.append(QVariant());
    byIndex_[index] = value;
}

void QueryDef::setParameter(const QString &name, const QVariant &value)
{
    for (auto &p : byName_) {
        if (p.first == name) {
            p.second = value;
            return;
        }
    }
    byName_.append({name, value});
}

const QString &QueryDef::sqliteSql() const
{
    if (sqlite_.isEmpty())
        sqlite_ = TranslateJetSql(sql_);
    return sqlite_;
}

QVariantList QueryDef::bound() const
{
    QVariantList values = byIndex_;
    if (byName_.isEmpty())
        return values;
    // Named parameters are looked up in the prepared statement to find their positions.
    Stmt st(db_->db_, sqliteSql());
    const int count = sqlite3_bind_parameter_count(st.get());
    while (values.size() < count)
        values.append(QVariant());
    for (const auto &p : byName_) {
        int at = 0;
        for (const char *prefix : {"", ":", "@", "$"}) {
            at = sqlite3_bind_parameter_index(st.get(), (QByteArray(prefix) + p.first.toUtf8()).constData());
            if (at > 0)
                break;
        }
        if (at <= 0)
            raise(errc::ItemNotFound, QStringLiteral("パラメーター「%1」はこのクエリにありません。").arg(p.first));
        values[at - 1] = p.second;
    }
    return values;
}

RecordsetPtr QueryDef::OpenRecordset()
{
    return db_->open(sqliteSql(), bound(), QString());
}

void QueryDef::Execute()
{
    db_->exec(sqliteSql(), bound());
    recordsAffected_ = db_->recordsAffected_;
}

bool IsReadOnlyFolder(const QString &path)
{
    return !isWritableFolder(path);
}

} // namespace dt::dao
