// File locks: flock on Unix (released with the open file when the holder ends), LockFileEx on
// Windows (released by the system when the process ends). Neither blocks with a time limit, so a
// wait is tried again in growing steps.
#include "platform/fs/FileLock.h"

#include <QDeadlineTimer>
#include <QThread>
#include <algorithm>

#ifdef Q_OS_WIN
#include <QDir>
#include <qt_windows.h>
#else
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace dt::fs {

std::unique_ptr<FileLock> FileLock::Take(const QString &nativePath, Mode mode, std::chrono::milliseconds wait)
{
    std::unique_ptr<FileLock> lock(new FileLock);
#ifdef Q_OS_WIN
    const HANDLE h = ::CreateFileW(reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(nativePath).utf16()),
                                   GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                   nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return nullptr;
    lock->handle_ = h;
    auto tryOnce = [&] {
        OVERLAPPED at{};
        const DWORD flags = LOCKFILE_FAIL_IMMEDIATELY | (mode == Mode::Exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0);
        return ::LockFileEx(h, flags, 0, 1, 0, &at) != 0;
    };
#else
    const int fd = ::open(QFile::encodeName(nativePath).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        return nullptr;
    lock->fd_ = fd;
    auto tryOnce = [&] {
        int rc;
        do
            rc = ::flock(fd, (mode == Mode::Exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB);
        while (rc != 0 && errno == EINTR);
        return rc == 0;
    };
#endif
    const QDeadlineTimer deadline(wait);
    for (int step = 1; !tryOnce(); step = std::min(step * 2, 20)) {
        if (deadline.hasExpired())
            return nullptr;
        QThread::msleep(std::min<qint64>(step, std::max<qint64>(1, deadline.remainingTime())));
    }
    return lock;
}

FileLock::~FileLock()
{
#ifdef Q_OS_WIN
    if (handle_)
        ::CloseHandle(static_cast<HANDLE>(handle_)); // the lock goes with the handle
#else
    if (fd_ >= 0)
        ::close(fd_); // and with the last descriptor of the open file here
#endif
}

} // namespace dt::fs
