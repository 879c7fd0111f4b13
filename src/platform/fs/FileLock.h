// A lock on a file that any number of programs may hold together (shared) or one alone (exclusive),
// for work of several programs on one project folder. The system gives the lock up when its holder
// ends in any way, killed included, so a lock had exclusively proves that no holder is at work.
#pragma once

#include <QString>
#include <chrono>
#include <memory>

namespace dt::fs {

class FileLock
{
public:
    enum class Mode
    {
        Shared,
        Exclusive,
    };

    // The lock on a native path (the file made when missing), waited for up to `wait`; none when it
    // was not had in time or the file cannot be opened.
    static std::unique_ptr<FileLock> Take(const QString &nativePath, Mode mode,
                                          std::chrono::milliseconds wait = std::chrono::milliseconds(0));
    ~FileLock();
    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;

private:
    FileLock() = default;
#ifdef Q_OS_WIN
    void *handle_ = nullptr;
#else
    int fd_ = -1;
#endif
};

} // namespace dt::fs
