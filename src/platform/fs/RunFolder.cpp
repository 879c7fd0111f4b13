// A run's folder holds its lock in a file that bears the lock's name only once the lock is had: the
// run takes the lock on a file of another name and then renames it. So a folder whose lock file
// can be had alone is a dead run's, never one whose run is between making its lock file and taking
// the lock. A folder without a lock file is a run killed before it had one, or one a moment old:
// it goes only when it has stood for a minute.
#include "platform/fs/RunFolder.h"

#include "platform/fs/FileLock.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace dt::fs {

namespace {

constexpr char kPrefix[] = "Dovetrace3-";
constexpr char kLockName[] = "~dtrun.lock";
constexpr char kNewLockName[] = "~dtrun.new";
constexpr qint64 kUnlockedGraceSeconds = 60;

QString parentOrTemp(const QString &parent)
{
    return parent.isEmpty() ? QDir::tempPath() : parent;
}

// Everything below the folder and the folder; a file a write-protected medium gave us stays
// removable, as the folders it stands in are made writable first.
void removeFolder(const QString &path, std::unique_ptr<FileLock> lock)
{
    QDirIterator it(path, QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString folder = it.next();
        QFile::setPermissions(folder, QFile::permissions(folder) | QFile::WriteOwner | QFile::ReadOwner | QFile::ExeOwner);
    }
    QDir(path).removeRecursively();
    // Where the system keeps a locked file until its holder lets go, the rest goes after it.
    lock.reset();
    if (QFileInfo::exists(path))
        QDir(path).removeRecursively();
}

} // namespace

std::unique_ptr<RunFolder> RunFolder::Make(const QString &kind, const QString &parent)
{
    Q_ASSERT(QRegularExpression(QStringLiteral("^[a-z]+$")).match(kind).hasMatch());
    QTemporaryDir made(parentOrTemp(parent) + u'/' + QLatin1String(kPrefix) + kind + QStringLiteral("-XXXXXX"));
    if (!made.isValid())
        return nullptr;
    std::unique_ptr<RunFolder> folder(new RunFolder);
    folder->path_ = made.path();
    const QString held = folder->path_ + u'/' + QLatin1String(kNewLockName);
    folder->lock_ = FileLock::Take(held, FileLock::Mode::Exclusive);
    if (!folder->lock_ || !QFile::rename(held, folder->path_ + u'/' + QLatin1String(kLockName)))
        return nullptr; // the temporary folder removes itself
    made.setAutoRemove(false);
    return folder;
}

RunFolder::~RunFolder()
{
    removeFolder(path_, std::move(lock_));
}

bool IsRunFolderName(const QString &name)
{
    static const QRegularExpression pattern(QStringLiteral("^Dovetrace3-[a-z]+-[A-Za-z0-9]{6}$"));
    return pattern.match(name).hasMatch();
}

int RemoveAbandonedRunFolders(const QString &parent)
{
    const QDir folder(parentOrTemp(parent));
    const QStringList names = folder.entryList({QLatin1String(kPrefix) + u'*'},
                                               QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    int removed = 0;
    for (const QString &name : names) {
        if (!IsRunFolderName(name))
            continue;
        const QString path = folder.filePath(name);
        const QString lockPath = path + u'/' + QLatin1String(kLockName);
        std::unique_ptr<FileLock> lock;
        if (QFileInfo(lockPath).isFile()) {
            lock = FileLock::Take(lockPath, FileLock::Mode::Exclusive);
            if (!lock)
                continue; // its run is at work
        } else if (QFileInfo(path).lastModified().secsTo(QDateTime::currentDateTime()) < kUnlockedGraceSeconds) {
            continue;
        }
        removeFolder(path, std::move(lock));
        removed += QFileInfo::exists(path) ? 0 : 1;
    }
    return removed;
}

} // namespace dt::fs
