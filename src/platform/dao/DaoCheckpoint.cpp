// Copying the write-ahead log back into the database file on a thread beside the connection that
// writes it. The engine's own rule is kept (a log of a thousand pages is copied back), only the
// copy moves off the commit; a log the thread cannot keep up with is copied by the commit again.
#include "platform/dao/DaoInternal.h"

#include <cstring>
#include <system_error>
#include <utility>

namespace dt::dao::detail {

namespace {

constexpr int kLogPages = 1000; // the engine's own point for copying the log back
// A log this many times that long means the thread is not getting through (commits coming faster
// than the disk takes the copies): the commit then copies it whole, as the engine would.
constexpr int kLogPagesBehind = 4;
// Pages come in while the thread copies; it copies again at once while more than these came.
constexpr int kFewPages = 200;

} // namespace

Checkpointer::Checkpointer(QByteArray fileName, int openFlags)
    : fileName_(std::move(fileName)), openFlags_((openFlags & ~SQLITE_OPEN_CREATE) | SQLITE_OPEN_NOMUTEX)
{
}

Checkpointer::~Checkpointer()
{
    stop();
}

void Checkpointer::Attach(sqlite3 *db)
{
    sqlite3_wal_hook(db, &Checkpointer::committed, this);
}

void Checkpointer::Detach(sqlite3 *db)
{
    sqlite3_wal_autocheckpoint(db, kLogPages);
    stop();
}

int Checkpointer::committed(void *self, sqlite3 *db, const char *schema, int pages)
{
    auto *checkpointer = static_cast<Checkpointer *>(self);
    if (pages < checkpointer->logPages_)
        checkpointer->copied_ = -1; // the log was started again: what was copied was of the old one
    checkpointer->logPages_ = pages;
    if (pages < kLogPages)
        return SQLITE_OK;
    if (std::strcmp(schema, "main") != 0 || checkpointer->failed_.load()) {
        // As the engine would; what cannot be copied now (a reader) waits for the next commit.
        sqlite3_wal_checkpoint_v2(db, schema, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        return SQLITE_OK;
    }
    // The log starts again only once it is copied whole, and the commits made while the thread
    // copies are not in its copy: the pages left are copied here, which takes far less than
    // copying the whole log, unless the thread is copying again. A log the thread has not got
    // through for a while is copied here in any case, after the thread's copy under way.
    if (pages >= kLogPages * kLogPagesBehind) {
        std::lock_guard copying(checkpointer->copying_);
        sqlite3_wal_checkpoint_v2(db, schema, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        checkpointer->copied_ = -1;
        return SQLITE_OK;
    }
    const int copied = checkpointer->copied_.load();
    if (copied >= 0 && pages - copied < kLogPages) {
        std::unique_lock copying(checkpointer->copying_, std::try_to_lock);
        if (copying.owns_lock()) {
            sqlite3_wal_checkpoint_v2(db, schema, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
            checkpointer->copied_ = -1;
            return SQLITE_OK;
        }
    }
    checkpointer->request(); // nothing while a copy is under way
    return SQLITE_OK;
}

void Checkpointer::request()
{
    if (pending_.exchange(true))
        return; // one is asked for or under way; a log still full after it asks again
    {
        std::lock_guard lock(mutex_);
        requested_ = true;
    }
    if (!thread_.joinable()) {
        try {
            thread_ = std::thread(&Checkpointer::run, this);
        } catch (const std::system_error &) {
            failed_ = true;
            pending_ = false;
            return;
        }
    }
    wake_.notify_one();
}

// The thread's own connection, with the log found: a connection sees the file is in write-ahead
// mode, and opens its log, only when it first reads it.
bool Checkpointer::open(sqlite3 *&db)
{
    if (sqlite3_open_v2(fileName_.constData(), &db, openFlags_, nullptr) == SQLITE_OK
        && sqlite3_exec(db, "PRAGMA schema_version", nullptr, nullptr, nullptr) == SQLITE_OK)
        return true;
    sqlite3_close_v2(db);
    db = nullptr;
    return false;
}

// Copies the log back, passively: the owner's readers and writers go on meanwhile. What the
// owner commits while a copy runs is not in it; while that is much, it is copied at once again,
// so that little is left for the owner's next commit to copy itself.
void Checkpointer::copyLog(sqlite3 *db)
{
    int before = 0;
    while (!stopping_.load()) {
        int logged = 0, copied = 0;
        int rc;
        {
            std::lock_guard copying(copying_);
            rc = sqlite3_wal_checkpoint_v2(db, "main", SQLITE_CHECKPOINT_PASSIVE, &logged, &copied);
        }
        if (rc != SQLITE_OK) {
            if (rc != SQLITE_BUSY && rc != SQLITE_LOCKED)
                failed_ = true;
            return;
        }
        copied_ = copied;
        if (copied - before <= kFewPages)
            return; // little came in meanwhile (or the log was started again)
        before = copied;
    }
}

void Checkpointer::run()
{
    sqlite3 *db = nullptr;
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return requested_ || stopping_; });
        if (stopping_)
            break;
        requested_ = false;
        lock.unlock();
        if (!db && !open(db))
            failed_ = true;
        else
            copyLog(db);
        pending_ = false;
        lock.lock();
    }
    lock.unlock();
    sqlite3_close_v2(db);
}

void Checkpointer::stop()
{
    if (!thread_.joinable())
        return;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

} // namespace dt::dao::detail
