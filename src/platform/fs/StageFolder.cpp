// The lock is on the folder itself (flock on the folder on Unix; on Windows a handle that lets
// nobody else remove or rename it), so a folder exists without its lock only for the moment between
// its making and the lock: a cleaner that takes it then removes it, and the maker, finding its
// folder gone once it has the lock, makes another. A swap first writes the names it moves in to a
// file "swap" in the folder and only then makes "old": so a folder with "old" in it always tells
// which of the parent's items are new, and whether all of them were moved in.
#include "platform/fs/StageFolder.h"

#include "platform/fs/MarkedName.h"
#include "platform/fs/SaveFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace dt::fs {

namespace {

constexpr char kOldFolder[] = "old";
constexpr char kSwapList[] = "swap";

QString markOf(const QString &kind)
{
    return QStringLiteral(".~") + kind + u'-';
}

bool present(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

bool move(const QString &from, const QString &to)
{
    return !present(to) && QDir().rename(from, to);
}

QStringList readSwapList(const QString &stage, bool *found)
{
    QFile file(stage + u'/' + QLatin1String(kSwapList));
    *found = file.open(QIODevice::ReadOnly);
    if (!*found)
        return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

QStringList oldItems(const QString &stage)
{
    return QDir(stage + u'/' + QLatin1String(kOldFolder))
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Puts the parent back as it was before the swap: the new items it took come back into the stage,
// the old ones take their places. False when an item cannot move (it then stays where it is).
bool undoSwap(const QString &stage, const QString &parent)
{
    const QString old = stage + u'/' + QLatin1String(kOldFolder);
    if (!QFileInfo(old).isDir())
        return true;
    bool found = false;
    const QStringList in = readSwapList(stage, &found);
    if (!found && !oldItems(stage).isEmpty())
        return false; // which items are new is not known: nothing is touched
    bool ok = true;
    for (const QString &name : in) {
        const QString there = parent + u'/' + name, here = stage + u'/' + name;
        if (!present(here) && present(there) && !move(there, here))
            ok = false;
    }
    for (const QString &name : oldItems(stage)) {
        if (!move(old + u'/' + name, parent + u'/' + name))
            ok = false;
    }
    if (ok) {
        QDir().rmdir(old);
        QFile::remove(stage + u'/' + QLatin1String(kSwapList));
    }
    return ok;
}

// Whether every item the swap moves in has left the stage.
bool swapComplete(const QString &stage)
{
    bool found = false;
    const QStringList in = readSwapList(stage, &found);
    if (!found)
        return false;
    for (const QString &name : in)
        if (present(stage + u'/' + name))
            return false;
    return true;
}

bool putOldAway(const QString &stage, const StageFolder::PutAway &putAway)
{
    bool all = true;
    for (const QString &name : oldItems(stage))
        if (!putAway(stage + u'/' + QLatin1String(kOldFolder) + u'/' + name))
            all = false;
    return all;
}

} // namespace

class FolderLock
{
public:
#ifdef Q_OS_WIN
    HANDLE handle = INVALID_HANDLE_VALUE;
    ~FolderLock()
    {
        if (handle != INVALID_HANDLE_VALUE)
            ::CloseHandle(handle);
    }
#else
    int fd = -1;
    ~FolderLock()
    {
        if (fd >= 0)
            ::close(fd); // the lock goes with it
    }
#endif

    // The lock on a folder that still stands under its path; none when another program holds it
    // or the folder is gone. A maker waits for a cleaner that looks at its folder at that moment,
    // and goes on without a lock where the file system has none; a cleaner takes only a lock it can
    // have at once.
    static std::unique_ptr<FolderLock> Take(const QString &path, bool maker)
    {
        auto lock = std::make_unique<FolderLock>();
#ifdef Q_OS_WIN
        const DWORD access = maker ? GENERIC_READ : GENERIC_READ | DELETE;
        const DWORD share = maker ? FILE_SHARE_READ | FILE_SHARE_WRITE : FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
        lock->handle = ::CreateFileW(reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(path).utf16()), access, share,
                                     nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        if (lock->handle == INVALID_HANDLE_VALUE || !QFileInfo(path).isDir())
            return nullptr;
#else
        const QByteArray name = QFile::encodeName(path);
        lock->fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (lock->fd < 0)
            return nullptr;
        int rc;
        do
            rc = ::flock(lock->fd, maker ? LOCK_EX : LOCK_EX | LOCK_NB);
        while (rc != 0 && errno == EINTR);
        if (rc != 0 && (!maker || errno == EWOULDBLOCK))
            return nullptr;
        struct stat open, named;
        if (::fstat(lock->fd, &open) != 0 || ::lstat(name.constData(), &named) != 0 || open.st_ino != named.st_ino
            || open.st_dev != named.st_dev)
            return nullptr;
#endif
        return lock;
    }
};

namespace {

// Removes the folder with everything in it; where the system keeps a held folder until its holder
// lets go, the folder itself goes after the lock.
void removeFolder(const QString &path, std::unique_ptr<FolderLock> &lock)
{
    QDir(path).removeRecursively();
    lock.reset();
    if (QFileInfo::exists(path))
        QDir(path).removeRecursively();
}

} // namespace

std::unique_ptr<StageFolder> StageFolder::Make(const QString &nativeParent, const QString &kind)
{
    Q_ASSERT(QRegularExpression(QStringLiteral("^[a-z]+$")).match(kind).hasMatch());
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QString path = MakeMarkedFolder(nativeParent, markOf(kind));
        if (path.isEmpty())
            return nullptr;
        std::unique_ptr<FolderLock> lock = FolderLock::Take(path, true);
        if (!lock)
            continue; // taken away by a cleaner before it was locked: another name
        std::unique_ptr<StageFolder> stage(new StageFolder);
        stage->path_ = path;
        stage->lock_ = std::move(lock);
        return stage;
    }
    return nullptr;
}

StageFolder::~StageFolder() = default;

QString StageFolder::OldFolder() const
{
    return path_ + u'/' + QLatin1String(kOldFolder);
}

bool StageFolder::Swap(const QStringList &aside, const QStringList &in)
{
    const QString parent = QFileInfo(path_).path();
    QStringList moving;
    for (const QString &name : in)
        if (present(path_ + u'/' + name))
            moving << name;
    {
        SaveFile list(path_ + u'/' + QLatin1String(kSwapList));
        if (!list.open(QIODevice::WriteOnly) || list.write(moving.join(u'\n').toUtf8()) < 0 || !list.commit())
            return false;
    }
    const QString old = OldFolder();
    bool ok = QDir().mkdir(old);
    for (const QString &name : aside) {
        if (ok && present(parent + u'/' + name))
            ok = move(parent + u'/' + name, old + u'/' + name);
    }
    for (const QString &name : moving) {
        if (ok)
            ok = move(path_ + u'/' + name, parent + u'/' + name);
    }
    if (!ok)
        Unswap();
    return ok;
}

void StageFolder::Unswap()
{
    undoSwap(path_, QFileInfo(path_).path());
}

bool StageFolder::Finish(const PutAway &putAway)
{
    if (!putOldAway(path_, putAway))
        return false;
    removeFolder(path_, lock_);
    return true;
}

void StageFolder::Remove()
{
    if (!undoSwap(path_, QFileInfo(path_).path()))
        return; // what could not go back stays in the folder rather than be lost
    removeFolder(path_, lock_);
}

void StageFolder::RemoveEmpty()
{
    if (!undoSwap(path_, QFileInfo(path_).path()))
        return;
    // Where the system keeps a held folder until its holder lets go, the lock goes first.
    lock_.reset();
    QDir().rmdir(path_);
}

bool IsStageFolderName(const QString &name)
{
    static const QRegularExpression pattern(QStringLiteral("^\\.~([a-z]+)-[0-9a-z]{12}$"));
    const QRegularExpressionMatch m = pattern.match(name);
    return m.hasMatch() && IsMarkedName(name, markOf(m.captured(1)));
}

int RemoveAbandonedStages(const QString &nativeParent, const StageFolder::PutAway &putAway)
{
    if (nativeParent.isEmpty())
        return 0;
    const QStringList names = QDir(nativeParent).entryList({QStringLiteral(".~*")},
                                                           QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    int removed = 0;
    for (const QString &name : names) {
        if (!IsStageFolderName(name))
            continue;
        const QString path = nativeParent + u'/' + name;
        std::unique_ptr<FolderLock> lock = FolderLock::Take(path, false);
        if (!lock)
            continue; // its program is at work
        // A swap that had moved every new item in is finished; any other is undone.
        const bool settled = QFileInfo(path + u'/' + QLatin1String(kOldFolder)).isDir() && swapComplete(path)
                                 ? putOldAway(path, putAway)
                                 : undoSwap(path, nativeParent);
        if (!settled)
            continue;
        removeFolder(path, lock);
        removed += present(path) ? 0 : 1;
    }
    return removed;
}

} // namespace dt::fs
