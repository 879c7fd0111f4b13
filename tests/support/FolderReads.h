// How often each of some folders was opened for reading its entries, as the kernel saw it: for the
// tests that bound the listings a walk over many files takes, whatever layer of ours or of Qt does
// the listing. Linux only (inotify); elsewhere `watching()` is false and the tests skip.
#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <string>

#ifdef Q_OS_LINUX
#include <QFile>
#include <sys/inotify.h>
#include <unistd.h>
#endif

namespace dt::test {

class FolderReads
{
public:
    // What take() counts: every open of a folder, or only the opens that read its entries (a
    // listing), which leaves out a folder opened to flush it to the disk after a copy into it.
    enum class Count { Opens, Listings };

    // Watches each folder (native paths) from now on. The kernel folds an event into the one before
    // it when the two are alike and the first is not read yet: a folder opened twice in a row would
    // count once. Its closes are watched too, so that no two opens come one after the other.
    explicit FolderReads(const QStringList &folders, Count what = Count::Opens) : what_(what)
    {
#ifdef Q_OS_LINUX
        fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        const uint32_t mask = IN_OPEN | IN_CLOSE_NOWRITE | IN_ONLYDIR | (what == Count::Listings ? IN_ACCESS : 0);
        for (const QString &folder : folders) {
            const int wd = fd_ < 0 ? -1 : inotify_add_watch(fd_, QFile::encodeName(folder).constData(), mask);
            if (wd < 0) {
                close();
                return;
            }
            folders_.insert(wd, folder);
        }
#else
        Q_UNUSED(folders);
#endif
    }
    ~FolderReads() { close(); }
    FolderReads(const FolderReads &) = delete;
    FolderReads &operator=(const FolderReads &) = delete;

    bool watching() const { return fd_ >= 0; }

    // The opens (or listings) of each watched folder (by its path in UTF-8, which a failure prints) since the last
    // call or since watching began. The kernel has queued the events of every call that returned, so
    // nothing is waited for. Its queue holds a few thousand opens (two events each, see
    // /proc/sys/fs/inotify/max_queued_events) and drops the rest: a walk that opened more than that
    // fails the test, and each folder's count is then kOverflowed, above any bound a test sets.
    static constexpr int kOverflowed = std::numeric_limits<int>::max();
    std::map<std::string, int> take()
    {
        std::map<std::string, int> opens;
        for (const QString &folder : std::as_const(folders_))
            opens[folder.toStdString()] = 0;
#ifdef Q_OS_LINUX
        bool overflowed = false;
        alignas(inotify_event) char buffer[64 * 1024];
        for (ssize_t n; fd_ >= 0 && (n = ::read(fd_, buffer, sizeof buffer)) > 0;) {
            for (char *p = buffer; p < buffer + n;) {
                const auto *event = reinterpret_cast<const inotify_event *>(p);
                // A watched folder's own open comes without a name; an entry opened inside it comes
                // with its name, and is counted at its own watch when that is a watched folder.
                // A listing is an open whose entries are read (an access) before its close.
                if (event->mask & IN_Q_OVERFLOW) {
                    overflowed = true;
                } else if (event->len == 0 && folders_.contains(event->wd)) {
                    if (event->mask & IN_OPEN) {
                        unread_.insert(event->wd);
                        if (what_ == Count::Opens)
                            ++opens[folders_.value(event->wd).toStdString()];
                    } else if ((event->mask & IN_ACCESS) && unread_.remove(event->wd)) {
                        ++opens[folders_.value(event->wd).toStdString()];
                    } else if (event->mask & IN_CLOSE_NOWRITE) {
                        unread_.remove(event->wd);
                    }
                }
                p += sizeof(inotify_event) + event->len;
            }
        }
        if (overflowed) {
            ADD_FAILURE() << "the kernel's queue of folder events overflowed: more opens of the watched folders came "
                             "than it holds, and the rest were not counted";
            for (auto &[folder, count] : opens)
                count = kOverflowed;
        }
#endif
        return opens;
    }

private:
    void close()
    {
#ifdef Q_OS_LINUX
        if (fd_ >= 0)
            ::close(fd_);
#endif
        fd_ = -1;
    }

    Count what_;
    int fd_ = -1;
    QHash<int, QString> folders_;
    QSet<int> unread_; // the folders opened and not read since
};

} // namespace dt::test
