// Whole saves: on Linux the content is a file without a name (O_TMPFILE) until the commit links it
// under a save's name for the rename; elsewhere it is written under that name from the start.
// Where the system has file locks, the save locks its file for as long as it lives, and the cleaner
// removes only files it can lock itself: so it never takes a file from a save still at work, not
// even from one that made its file a moment ago and has not locked it yet (that save sees its name
// gone and makes another).
#include "platform/fs/SaveFile.h"

#include "platform/fs/FileOps.h"
#include "platform/fs/FsInternal.h"
#include "platform/fs/MarkedName.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <mutex>
#include <system_error>

#if defined(Q_OS_UNIX)
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace dt::fs {

namespace {

constexpr char kNamePrefix[] = ".~dt";
constexpr char kNameSuffix[] = ".tmp";

// A save's name carries the four letters that follow from a fixed word and its eight drawn ones.
QString checkLetters(QStringView drawn)
{
    return detail::CheckLetters("Dovetrace whole save ", drawn);
}

QString newSaveName()
{
    const QString drawn = detail::DrawnLetters();
    return QLatin1String(kNamePrefix) + drawn + checkLetters(drawn) + QLatin1String(kNameSuffix);
}

QString folderOf(const QString &nativePath)
{
    const int slash = nativePath.lastIndexOf(QLatin1Char('/'));
    return slash > 0 ? nativePath.left(slash) : (slash == 0 ? QStringLiteral("/") : QStringLiteral("."));
}

#ifdef DT_FS_SYSTEM_PATH
QString systemText(int error) { return qt_error_string(error); }
#endif

#if defined(Q_OS_UNIX)
// Waits for the lock: only a cleaner looking at the file can hold it, and only for a moment. A file
// system without locks refuses it; the save goes on without, and no cleaner takes its file there
// either, as none can lock it.
void lockForSave(int fd)
{
    int rc;
    do
        rc = ::flock(fd, LOCK_EX);
    while (rc != 0 && errno == EINTR);
}

// Whether the open file still stands under the name: a cleaner may have removed it between its
// creation and the lock.
bool stillNamed(int fd, const QString &path)
{
    struct stat open, named;
    return ::fstat(fd, &open) == 0 && open.st_nlink > 0 && ::lstat(QFile::encodeName(path).constData(), &named) == 0
           && named.st_ino == open.st_ino && named.st_dev == open.st_dev;
}
#endif

#ifdef DT_FS_SYSTEM_PATH
// A file without a name is named through the process's own view of its open files: linking the
// descriptor itself would need a privilege a desktop program does not hold.
bool canNameUnnamedFiles()
{
    static const bool can = ::access("/proc/self/fd", X_OK) == 0;
    return can;
}
#endif

// The names the saves of this process are writing under. A file system that locks for whole
// processes only (a network share that emulates the locks) would give this process's cleaner the
// lock of its own save, and closing the file again would release the save's lock: such names are
// never looked at.
struct OwnSaves
{
    std::mutex guard;
    QSet<QString> paths;
};
OwnSaves &ownSaves()
{
    static OwnSaves own;
    return own;
}

bool isOwnSave(const QString &path)
{
    OwnSaves &own = ownSaves();
    const std::lock_guard<std::mutex> lock(own.guard);
    return own.paths.contains(path);
}

// Removes one file of a save's name unless its save is still at work.
bool removeIfAbandoned(const QString &path)
{
    if (isOwnSave(path))
        return false;
#if defined(Q_OS_UNIX)
    const QByteArray name = QFile::encodeName(path);
    // Written access first: a network file system locks only files opened for writing.
    int fd = ::open(name.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st;
    bool removed = false;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 && stillNamed(fd, path))
        removed = ::unlink(name.constData()) == 0;
    ::close(fd); // the lock goes with it
    return removed;
#else
    // Windows refuses to remove a file that a save holds open.
    return QFileInfo(path).isFile() && !QFileInfo(path).isSymLink() && QFile::remove(path);
#endif
}

} // namespace

QString detail::NewSaveName()
{
    return newSaveName();
}

SaveFile::SaveFile(const QString &nativeTarget) : target_(nativeTarget)
{
    // A link is saved through: the link stays and the file it names is replaced.
    const QFileInfo info(nativeTarget);
    if (info.isSymLink() && !info.canonicalFilePath().isEmpty())
        target_ = info.canonicalFilePath();
    folder_ = folderOf(target_);
}

SaveFile::~SaveFile()
{
    drop();
}

void SaveFile::holdName(const QString &name)
{
    OwnSaves &own = ownSaves();
    const std::lock_guard<std::mutex> lock(own.guard);
    if (!temporary_.isEmpty())
        own.paths.remove(temporary_);
    temporary_ = name;
    if (!name.isEmpty())
        own.paths.insert(name);
}

void SaveFile::fail(QFileDevice::FileError error, const QString &text)
{
    if (error_ != QFileDevice::NoError)
        return; // the first fault tells what went wrong
    error_ = error == QFileDevice::NoError ? QFileDevice::WriteError : error;
    setErrorString(text);
}

bool SaveFile::open(OpenMode mode)
{
    return openAs(mode, true);
}

QString SaveFile::openByName()
{
    return openAs(WriteOnly, false) ? temporary_ : QString();
}

bool SaveFile::openAs(OpenMode mode, bool unnamedAllowed)
{
    Q_UNUSED(unnamedAllowed); // where no file without a name is built
    if (isOpen())
        return false;
    error_ = QFileDevice::NoError;
    cancelled_ = false;
    holdName(QString());
    setErrorString(QString());
    if (!(mode & WriteOnly) || (mode & (ReadOnly | Append))) {
        fail(QFileDevice::OpenError, QStringLiteral("保存は書き込みだけで開けます。"));
        return false;
    }
    const QFileInfo existing(target_);
    if (existing.exists() && !existing.isFile()) {
        fail(QFileDevice::OpenError, QStringLiteral("同じ名前のフォルダーがあります。"));
        return false;
    }
    // Write-protected as the user sees it: by its permission bits, which an administrator's rights
    // do not override.
    const auto writeBits = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    if (existing.exists() && (!(existing.permissions() & writeBits) || !existing.isWritable()) && !copy_) {
        fail(QFileDevice::WriteError, QStringLiteral("ファイルが書き込み禁止になっています。"));
        return false;
    }
    // The new file takes over the permissions of the file it replaces.
    const int permissions = existing.exists() && !copy_ ? int(existing.permissions()) : -1;
    auto *file = new QFile;
    file_ = file;
#ifdef DT_FS_SYSTEM_PATH
    if (unnamedAllowed && detail::UseSystemPath() && canNameUnnamedFiles()) {
        const int fd = ::open(QFile::encodeName(folder_).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (fd >= 0) {
            lockForSave(fd);
            struct stat st;
            if (permissions >= 0 && ::stat(QFile::encodeName(target_).constData(), &st) == 0)
                ::fchmod(fd, st.st_mode & 07777);
            file->open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle);
            return QIODevice::open(mode | Unbuffered);
        }
        // File systems without such files (FAT media, network shares) take the temporary name.
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
            fail(errno == ENOSPC ? QFileDevice::ResourceError : QFileDevice::OpenError, systemText(errno));
            drop();
            return false;
        }
    }
#endif
    if (!openNamed(permissions)) {
        drop();
        return false;
    }
    return QIODevice::open(mode | Unbuffered);
}

bool SaveFile::openNamed(int permissions)
{
    QFile *file = file_;
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QString name = folder_ + QLatin1Char('/') + newSaveName();
        file->setFileName(name);
        if (!file->open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            if (QFileInfo::exists(name))
                continue; // drawn twice: another name
            fail(file->error() == QFileDevice::ResourceError ? QFileDevice::ResourceError : QFileDevice::OpenError,
                 file->errorString());
            return false;
        }
#if defined(Q_OS_UNIX)
        lockForSave(file->handle());
        if (!stillNamed(file->handle(), name)) {
            file->close(); // taken away by a cleaner before it was locked: another name
            continue;
        }
#endif
        holdName(name);
        if (permissions >= 0)
            file->setPermissions(QFileDevice::Permissions(permissions));
        return true;
    }
    fail(QFileDevice::OpenError, QStringLiteral("一時ファイルを作成できません。"));
    return false;
}

bool SaveFile::nameUnnamed(bool replace)
{
#ifdef DT_FS_SYSTEM_PATH
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(file_->handle());
    const auto link = [&](const QString &name) {
        return ::linkat(AT_FDCWD, self.constData(), AT_FDCWD, QFile::encodeName(name).constData(), AT_SYMLINK_FOLLOW) == 0;
    };
    // A new file is linked under its own name at once: the link itself refuses a taken name.
    if (!replace) {
        if (link(target_))
            return true;
        fail(errno == ENOSPC ? QFileDevice::ResourceError : QFileDevice::RenameError,
             errno == EEXIST ? QStringLiteral("同じ名前のファイルがすでにあります。") : systemText(errno));
        return false;
    }
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QString name = folder_ + QLatin1Char('/') + newSaveName();
        if (link(name)) {
            holdName(name);
            return true;
        }
        if (errno != EEXIST) {
            fail(errno == ENOSPC ? QFileDevice::ResourceError : QFileDevice::RenameError, systemText(errno));
            return false;
        }
    }
#else
    Q_UNUSED(replace);
#endif
    fail(QFileDevice::RenameError, QStringLiteral("一時ファイルに名前を付けられません。"));
    return false;
}

qint64 SaveFile::readData(char *, qint64)
{
    return -1;
}

qint64 SaveFile::writeData(const char *data, qint64 size)
{
    if (error_ != QFileDevice::NoError)
        return -1;
    const qint64 written = file_->write(data, size);
    if (written != size) {
        fail(file_->error(), file_->errorString());
        return -1;
    }
    return written;
}

void SaveFile::cancelWriting()
{
    if (isOpen())
        cancelled_ = true;
}

bool SaveFile::commit()
{
    return finish(true);
}

bool SaveFile::commitAsNew()
{
    return finish(false);
}

bool SaveFile::finish(bool replace)
{
    if (!isOpen() || !file_)
        return false;
    const auto ok = [this] { return error_ == QFileDevice::NoError; };
    if (cancelled_)
        fail(QFileDevice::WriteError, QStringLiteral("保存は取り消されました。"));
    if (ok() && !file_->flush())
        fail(file_->error(), file_->errorString());
    if (ok() && modified_.isValid() && !file_->setFileTime(modified_, QFileDevice::FileModificationTime))
        fail(QFileDevice::WriteError, file_->errorString());
    if (ok() && !detail::SyncOpenFile(*file_))
        fail(QFileDevice::WriteError, QStringLiteral("ファイルをディスクに書き込めません。"));
    bool placed = false;
    if (ok() && temporary_.isEmpty()) {
        // Without a name yet: a new file takes its own at once, one that replaces a save's first.
        placed = nameUnnamed(replace) && !replace;
    }
    if (ok() && !placed) {
#ifdef Q_OS_WIN
        file_->close(); // Windows renames no file that is open
#endif
        if (!replace) {
            placed = MoveFileNoReplace(temporary_, target_);
            if (!placed)
                fail(QFileDevice::RenameError, QFileInfo::exists(target_) ? QStringLiteral("同じ名前のファイルがすでにあります。")
                                                                          : QStringLiteral("ファイルの名前を変更できません。"));
        } else {
            QString failure;
            placed = ReplaceFileByRename(temporary_, target_, &failure);
            if (!placed)
                fail(QFileDevice::RenameError, failure);
        }
        if (placed)
            holdName(QString()); // the content is the target's now
    }
    if (placed)
        SyncFolder(folder_);
    drop();
    return placed;
}

void SaveFile::close()
{
    drop();
}

void SaveFile::drop()
{
    if (file_) {
        file_->close();
        if (!temporary_.isEmpty())
            QFile::remove(temporary_);
        delete file_;
        file_ = nullptr;
    }
    holdName(QString());
    if (isOpen())
        QIODevice::close();
}

bool SaveCopyOf(const QString &nativeSource, const QString &nativeTarget, bool replace)
{
    QFile in(nativeSource);
    if (!QFileInfo(nativeSource).isFile() || !in.open(QIODevice::ReadOnly))
        return false;
    SaveFile out(nativeTarget);
    out.copy_ = true;
    if (!out.open(QIODevice::WriteOnly))
        return false;
    // The source's mode, without what this process may do with it (Qt would make its "user" bits
    // the owner's).
    const QFileDevice::Permissions user = QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;
    out.file_->setPermissions((in.permissions() & ~user) | QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    bool copied = false;
#ifdef DT_FS_SYSTEM_PATH
    // The kernel copies the bytes without passing them through this process.
    if (detail::UseSystemPath()) {
        if (!detail::KernelCopy(in.handle(), out.file_->handle(), in.size()))
            return false;
        copied = true;
    }
#endif
    QByteArray piece(copied ? 0 : int(std::clamp<qint64>(in.size(), 1, 1 << 20)), Qt::Uninitialized);
    for (qint64 n; !copied && (n = in.read(piece.data(), piece.size())) != 0;) {
        if (n < 0 || out.write(piece.constData(), n) != n)
            return false;
    }
    out.setModificationTime(in.fileTime(QFileDevice::FileModificationTime));
    return replace ? out.commit() : out.commitAsNew();
}

bool IsSaveInProgressName(const QString &fileName)
{
    static const QRegularExpression kName(QStringLiteral("^\\.~dt([0-9a-z]{8})([0-9a-z]{4})\\.tmp$"));
    const QRegularExpressionMatch m = kName.match(fileName);
    return m.hasMatch() && m.capturedView(2) == checkLetters(m.capturedView(1));
}

int RemoveAbandonedSaves(const QString &nativeFolder, bool below)
{
    if (nativeFolder.isEmpty())
        return 0;
    int removed = 0;
    QDirIterator it(nativeFolder, {QLatin1String(kNamePrefix) + QLatin1Char('*')}, QDir::Files | QDir::Hidden | QDir::System,
                    below ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
    while (it.hasNext()) {
        const QString path = it.next();
        if (IsSaveInProgressName(it.fileName()) && removeIfAbandoned(path))
            ++removed;
    }
    return removed;
}

} // namespace dt::fs
