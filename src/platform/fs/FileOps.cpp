// Copies, renames and device figures: on Linux straight through the kernel (the copy never passes
// through this process, the rename itself refuses a taken name), elsewhere through QFile with the
// same promises, checked by this module rather than by the system. QFile cannot flush a file to the
// disk, so the portable path asks the system itself for that one step.
#include "platform/fs/FileOps.h"

#include "platform/fs/FsInternal.h"
#include "platform/fs/MadeRecord.h"
#include "platform/fs/SaveFile.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QRandomGenerator>
#include <algorithm>
#include <atomic>
#include <filesystem>

#ifdef DT_FS_SYSTEM_PATH
#include <sys/sendfile.h>
#include <sys/sysmacros.h>
#endif
#if defined(Q_OS_UNIX)
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#elif defined(Q_OS_WIN)
#include <QDir>
#include <qt_windows.h>
#endif

namespace dt::fs {

namespace detail {

namespace {
std::atomic<bool> g_forcePortable{false};
}

bool SystemPathBuilt()
{
#ifdef DT_FS_SYSTEM_PATH
    return true;
#else
    return false;
#endif
}

bool UseSystemPath() { return SystemPathBuilt() && !g_forcePortable.load(std::memory_order_relaxed); }
void ForcePortable(bool on) { g_forcePortable.store(on, std::memory_order_relaxed); }

} // namespace detail

namespace {

QString folderOf(const QString &nativePath)
{
    const int slash = nativePath.lastIndexOf(QLatin1Char('/'));
    return slash > 0 ? nativePath.left(slash) : (slash == 0 ? QStringLiteral("/") : QStringLiteral("."));
}

// Tells the kept folder listings, as a write into the folders of the files named leaves, that their
// names may have changed.
class WritesInto
{
public:
    explicit WritesInto(std::initializer_list<QString> nativeFiles) : files_(nativeFiles) {}
    ~WritesInto()
    {
        for (const QString &file : files_)
            detail::FolderWritten(folderOf(file));
    }

private:
    QStringList files_;
};

#ifdef Q_OS_WIN
// Windows flushes a file through any handle that may write it.
bool flushByName(const QString &nativePath)
{
    const HANDLE h = ::CreateFileW(reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(nativePath).utf16()),
                                   GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    const bool ok = ::FlushFileBuffers(h) != 0;
    ::CloseHandle(h);
    return ok;
}
#endif

#ifdef DT_FS_SYSTEM_PATH
// A source opened for a copy: a regular file, with its length, mode and times.
int openSource(const QString &nativeSource, struct stat &st)
{
    const int in = ::open(QFile::encodeName(nativeSource).constData(), O_RDONLY | O_CLOEXEC);
    if (in >= 0 && (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode))) {
        ::close(in);
        return -1;
    }
    return in;
}

void keepDate(int out, const struct stat &source)
{
    const struct timespec times[2] = {{0, UTIME_OMIT}, source.st_mtim};
    ::futimens(out, times);
}

// The permissions a fresh copy is made with: the source's, with the owner's reading and writing
// added where asked.
mode_t copyMode(const struct stat &source, bool ownerWritable)
{
    return (source.st_mode & 0777) | (ownerWritable ? S_IRUSR | S_IWUSR : 0);
}

bool systemCopy(const QString &nativeSource, const QString &nativeTarget, bool fresh, bool flush, bool ownerWritable)
{
    struct stat st;
    const int in = openSource(nativeSource, st);
    if (in < 0)
        return false;
    const QByteArray target = QFile::encodeName(nativeTarget);
    const int out = ::open(target.constData(), O_WRONLY | O_CREAT | (fresh ? O_EXCL : O_TRUNC) | O_CLOEXEC, copyMode(st, ownerWritable));
    if (out < 0) {
        ::close(in);
        return false;
    }
    bool ok = detail::KernelCopy(in, out, st.st_size);
    if (ok)
        keepDate(out, st);
    if (flush)
        ok = ok && ::fsync(out) == 0;
    ok = (::close(out) == 0) && ok;
    ::close(in);
    if (!ok && fresh)
        ::unlink(target.constData());
    return ok;
}

enum class UnnamedCopy { Copied, Failed, Unsupported };

// A copy made as a file without a name in the target's folder, named only once it is whole: a
// copy that fails, is cancelled or is killed leaves nothing in the folder, and the folder changes
// once per file instead of twice (a temporary name, then the rename). File systems without such
// files (FAT media, network shares) take the temporary name instead.
UnnamedCopy unnamedCopy(const QString &nativeSource, const QString &nativeTarget, const QString &folder, bool replace,
                        bool writeAtOnce, bool ownerWritable)
{
    struct stat st;
    const int in = openSource(nativeSource, st);
    if (in < 0)
        return UnnamedCopy::Failed;
    const int out = ::open(QFile::encodeName(folder).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, copyMode(st, ownerWritable));
    if (out < 0) {
        const bool unsupported = errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL;
        ::close(in);
        return unsupported ? UnnamedCopy::Unsupported : UnnamedCopy::Failed;
    }
    bool ok = detail::KernelCopy(in, out, st.st_size);
    ::close(in);
    if (!ok) {
        ::close(out);
        return UnnamedCopy::Failed;
    }
    keepDate(out, st);
    // The disk begins to write the copy now rather than at the batch's flush, which then finds
    // little left to wait for.
    if (writeAtOnce)
        ::sync_file_range(out, 0, 0, SYNC_FILE_RANGE_WRITE);
    // The name is given through the process's view of its open files: linking the descriptor
    // itself would need a privilege a desktop program does not hold.
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(out);
    const QByteArray target = QFile::encodeName(nativeTarget);
    auto link = [&] { return ::linkat(AT_FDCWD, self.constData(), AT_FDCWD, target.constData(), AT_SYMLINK_FOLLOW) == 0; };
    UnnamedCopy result = UnnamedCopy::Copied;
    if (!link()) {
        struct stat there;
        if (errno != EEXIST)
            result = UnnamedCopy::Unsupported; // no /proc: the temporary name does without it
        else if (!replace || ::lstat(target.constData(), &there) != 0 || !S_ISREG(there.st_mode) ||
                 ::unlink(target.constData()) != 0 || !link())
            result = UnnamedCopy::Failed;
    }
    if (::close(out) != 0 && result == UnnamedCopy::Copied) {
        ::unlink(target.constData());
        result = UnnamedCopy::Failed;
    }
    return result;
}
#endif

// The bytes pass through this process in pieces of at most a megabyte.
bool portableCopy(const QString &nativeSource, const QString &nativeTarget, bool fresh, bool flush, bool ownerWritable)
{
    QFile in(nativeSource);
    if (!QFileInfo(nativeSource).isFile() || !in.open(QIODevice::ReadOnly))
        return false;
    QFile out(nativeTarget);
    // The source's mode, without what this process may do with it (Qt would make its "user" bits
    // the owner's).
    const QFileDevice::Permissions user = QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;
    const QFileDevice::Permissions permissions =
        (in.permissions() & ~user) | (ownerWritable ? QFileDevice::ReadOwner | QFileDevice::WriteOwner : QFileDevice::Permissions());
    if (!out.open(QIODevice::WriteOnly | (fresh ? QIODevice::NewOnly : QIODevice::Truncate), permissions))
        return false;
    bool ok = true;
    qint64 left = in.size();
    QByteArray piece(int(std::clamp<qint64>(left, 1, 1 << 20)), Qt::Uninitialized);
    while (left > 0 && ok) {
        const qint64 n = in.read(piece.data(), std::min<qint64>(left, piece.size()));
        ok = n > 0 && out.write(piece.constData(), n) == n; // nothing read: a fault, or the source ended early
        left -= n;
    }
    // The date goes on last: writing what is still buffered would move it again.
    ok = ok && (flush ? detail::SyncOpenFile(out) : out.flush());
    if (ok)
        out.setFileTime(in.fileTime(QFileDevice::FileModificationTime), QFileDevice::FileModificationTime);
    out.close();
    ok = ok && out.error() == QFileDevice::NoError;
    if (!ok && fresh)
        out.remove();
    return ok;
}

// A nothing-but-whole copy takes the source's last-write time; a fresh target must not exist yet
// and is removed again when the copy is not whole, so that nothing but a whole copy ever stands
// under its name.
bool copyFile(const QString &nativeSource, const QString &nativeTarget, bool fresh, bool flush = true,
              bool ownerWritable = false)
{
    const WritesInto writes{nativeTarget};
    bool copied = false;
#ifdef DT_FS_SYSTEM_PATH
    if (detail::UseSystemPath())
        copied = systemCopy(nativeSource, nativeTarget, fresh, flush, ownerWritable);
    else
#endif
        copied = portableCopy(nativeSource, nativeTarget, fresh, flush, ownerWritable);
    // A fresh copy made a name in its folder, which must last as long as the bytes.
    if (copied && fresh && flush)
        SyncFolder(folderOf(nativeTarget));
    return copied;
}

// A file's bytes on the disk, through a handle of its own.
bool flushFile(const QString &nativePath)
{
#if defined(Q_OS_UNIX)
    const int fd = ::open(QFile::encodeName(nativePath).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
#elif defined(Q_OS_WIN)
    return flushByName(nativePath);
#else
    return QFileInfo(nativePath).isFile();
#endif
}

} // namespace

namespace detail {

namespace {
std::function<void()> g_batchFlushSeam;
} // namespace

void SetBatchFlushSeam(std::function<void()> seam) { g_batchFlushSeam = std::move(seam); }

bool SyncOpenFile(QFile &file)
{
    if (!file.flush())
        return false;
#if defined(Q_OS_UNIX)
    return ::fsync(file.handle()) == 0;
#elif defined(Q_OS_WIN)
    return flushByName(file.fileName());
#else
    return true;
#endif
}

#ifdef DT_FS_SYSTEM_PATH
// The kernel copies between the files itself; sendfile where it cannot copy a range.
bool KernelCopy(int in, int out, qint64 length)
{
    bool ranges = true;
    for (off_t left = off_t(length); left > 0;) {
        const ssize_t n = ranges ? ::copy_file_range(in, nullptr, out, nullptr, size_t(left), 0) : ::sendfile(out, in, nullptr, size_t(left));
        if (n < 0 && ranges && (errno == EXDEV || errno == ENOSYS || errno == EOPNOTSUPP || errno == EINVAL)) {
            ranges = false;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false; // a fault, or the source ended early
        left -= n;
    }
    return true;
}
#endif

} // namespace detail

bool ExistsAsWritten(const QString &nativePath, bool folders)
{
    const QFileInfo info(nativePath);
    return folders ? info.exists() : info.isFile();
}

bool CopyFileOver(const QString &nativeSource, const QString &nativeTarget)
{
    return copyFile(nativeSource, nativeTarget, false);
}

bool CopyFileKeepingDate(const QString &nativeSource, const QString &nativeTarget)
{
    return copyFile(nativeSource, nativeTarget, true);
}

bool MoveFileNoReplace(const QString &nativeSource, const QString &nativeTarget)
{
    const WritesInto writes{nativeSource, nativeTarget};
#ifdef DT_FS_SYSTEM_PATH
    if (detail::UseSystemPath()) {
        const QByteArray from = QFile::encodeName(nativeSource), to = QFile::encodeName(nativeTarget);
        if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
            return true;
        if (errno != EINVAL && errno != ENOSYS)
            return false;
        // A file system that cannot refuse an existing target in the rename itself: as below.
    }
#endif
    // Between the look and the rename another program could take the name; QFile::rename refuses
    // a name it finds taken once more.
    return QFileInfo(nativeSource).isFile() && !QFileInfo::exists(nativeTarget) && QFile::rename(nativeSource, nativeTarget);
}

bool LinkFile(const QString &nativeFile, const QString &nativeSecondName)
{
    const WritesInto writes{nativeSecondName};
#ifdef DT_FS_SYSTEM_PATH
    if (detail::UseSystemPath())
        return ::link(QFile::encodeName(nativeFile).constData(), QFile::encodeName(nativeSecondName).constData()) == 0;
#endif
    Q_UNUSED(nativeFile);
    Q_UNUSED(nativeSecondName);
    return false;
}

bool ReplaceFileByRename(const QString &nativeSource, const QString &nativeTarget, QString *failure)
{
    const WritesInto writes{nativeSource, nativeTarget};
#ifdef DT_FS_SYSTEM_PATH
    if (detail::UseSystemPath()) {
        if (::rename(QFile::encodeName(nativeSource).constData(), QFile::encodeName(nativeTarget).constData()) == 0)
            return true;
        if (failure)
            *failure = qt_error_string(errno);
        return false;
    }
#endif
    // QFile::rename replaces no file; the standard library's rename does, on Windows too.
    std::error_code failed;
    std::filesystem::rename(QFileInfo(nativeSource).filesystemAbsoluteFilePath(),
                            QFileInfo(nativeTarget).filesystemAbsoluteFilePath(), failed);
    if (failed && failure)
        *failure = QString::fromLocal8Bit(failed.message());
    return !failed;
}

bool SyncFolder(const QString &nativeFolder)
{
#if defined(Q_OS_UNIX)
    // The same call on both paths: QFile opens no folder.
    const int fd = ::open(QFile::encodeName(nativeFolder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL; // a file system without folder flushes
    ::close(fd);
    return ok;
#else
    // NTFS keeps the entries of a folder in its own journal.
    return QFileInfo(nativeFolder).isDir();
#endif
}

bool IsCopyInProgressName(const QString &fileName)
{
    static const QRegularExpression kName(QStringLiteral("^~tm(?:[0-9A-Za-z]{6}|[0-9a-z]{1,7}-[0-9a-z]{1,13})$"));
    return kName.match(fileName).hasMatch();
}

int RemoveAbandonedCopies(const QString &nativeFolder)
{
    int removed = RemoveAbandonedSaves(nativeFolder, true);
    QDirIterator it(nativeFolder, QStringList{QStringLiteral("~tm*")}, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo file = it.nextFileInfo();
        if (IsCopyInProgressName(file.fileName()) && QFile::remove(file.filePath()))
            ++removed;
    }
    return removed;
}

CopyBatch::CopyBatch(Existing existing, WriteBack writeBack, Permissions permissions)
    : prefix_(QStringLiteral("~tm") + QString::number(QRandomGenerator::global()->generate(), 36) + u'-'),
      existing_(existing), writeBack_(writeBack), permissions_(permissions)
{
}

bool CopyBatch::Copy(const QString &nativeSource, const QString &nativeTarget)
{
    const WritesInto writes{nativeTarget};
    const QString folder = folderOf(nativeTarget);
    const bool replacing = record_ && existing_ == Existing::Replace && ExistsAsWritten(nativeTarget);
    bool copied = false;
#ifdef DT_FS_SYSTEM_PATH
    if (detail::UseSystemPath()) {
        const UnnamedCopy unnamed = unnamedCopy(nativeSource, nativeTarget, folder, existing_ == Existing::Replace,
                                                writeBack_ == WriteBack::AtOnce, permissions_ == Permissions::OwnerWritable);
        if (unnamed == UnnamedCopy::Failed)
            return false;
        copied = unnamed == UnnamedCopy::Copied;
    }
#endif
    if (!copied && !copyThroughTemporaryName(nativeSource, nativeTarget, folder))
        return false;
    if (record_ && !replacing)
        record_->NoteFile(nativeTarget);
    const std::lock_guard<std::mutex> lock(mutex_);
    if (!detail::UseSystemPath())
        files_.push_back(nativeTarget);
    // Thousands of copies land in a few folders, in turns when they run on several threads: each
    // folder is kept once, so that the flush opens it once.
    folders_.insert(folder);
    return true;
}

bool CopyBatch::copyThroughTemporaryName(const QString &nativeSource, const QString &nativeTarget, const QString &folder)
{
    // A free temporary name: the copy creates it only where nothing stands.
    QString temporary;
    bool copied = false;
    for (int attempt = 0; attempt < 16 && !copied; ++attempt) {
        temporary = folder + u'/' + prefix_ + QString::number(++serial_, 36);
        copied = copyFile(nativeSource, temporary, true, false, permissions_ == Permissions::OwnerWritable);
        if (!copied && !ExistsAsWritten(temporary, true))
            return false; // the copy itself failed (and removed what it began)
    }
    if (!copied)
        return false;
    if (!MoveFileNoReplace(temporary, nativeTarget)) {
        const bool replaced = existing_ == Existing::Replace && ExistsAsWritten(nativeTarget) && QFile::remove(nativeTarget)
                              && MoveFileNoReplace(temporary, nativeTarget);
        if (!replaced) {
            QFile::remove(temporary);
            return false;
        }
    }
    return true;
}

bool CopyBatch::Flush()
{
    return FlushTogether({this});
}

bool CopyBatch::FlushTogether(std::initializer_list<CopyBatch *> batches)
{
    if (detail::g_batchFlushSeam)
        detail::g_batchFlushSeam();
    std::vector<QString> files;
    QSet<QString> folders;
    for (CopyBatch *batch : batches) {
        const std::lock_guard<std::mutex> lock(batch->mutex_);
        files.insert(files.end(), batch->files_.begin(), batch->files_.end());
        folders.unite(batch->folders_);
        batch->files_.clear();
        batch->folders_.clear();
    }
    bool ok = true;
#ifdef DT_FS_SYSTEM_PATH
    if (detail::UseSystemPath()) {
        // One flush of each file system the copies went to: their bytes and their names at once.
        std::vector<dev_t> flushed;
        for (const QString &folder : folders) {
            const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            struct stat st;
            if (fd < 0 || ::fstat(fd, &st) != 0) {
                ok = false;
            } else if (std::find(flushed.begin(), flushed.end(), st.st_dev) == flushed.end()) {
                flushed.push_back(st.st_dev);
                ok = ::syncfs(fd) == 0 && ok;
            }
            if (fd >= 0)
                ::close(fd);
        }
        return ok;
    }
#endif
    for (const QString &file : files)
        ok = flushFile(file) && ok;
    for (const QString &folder : folders)
        ok = SyncFolder(folder) && ok;
    return ok;
}

std::optional<int> LogicalSectorSize(const QString &nativePath)
{
#ifdef DT_FS_SYSTEM_PATH
    if (detail::UseSystemPath()) {
        // The device's logical block size; a partition keeps it in its disk's queue.
        struct stat st;
        if (::stat(QFile::encodeName(nativePath).constData(), &st) != 0)
            return std::nullopt;
        const QString dev = QStringLiteral("/sys/dev/block/%1:%2").arg(major(st.st_dev)).arg(minor(st.st_dev));
        for (const QString &file : {dev + QStringLiteral("/queue/logical_block_size"),
                                    dev + QStringLiteral("/../queue/logical_block_size")}) {
            QFile f(file);
            if (f.open(QIODevice::ReadOnly)) {
                bool ok = false;
                const int n = f.readAll().trimmed().toInt(&ok);
                if (ok && n > 0)
                    return n;
            }
        }
    }
#else
    Q_UNUSED(nativePath);
#endif
    return std::nullopt;
}

} // namespace dt::fs
