// The copy behind the backup commands: a project folder copied into a folder of the same name under
// the backup folder. Databases are copied through the engine's online backup, so a copy taken while
// the program writes holds every committed row and nothing half-written; other files are copied as
// they are. Every file keeps its last-write time; what the programs keep there only while they work
// (the work folder with its lock, side files of an open database) is left out. The copy is made in
// a temporary folder and put in place only when it is complete, so the previous backup stays until
// the new one can replace it, and a stopped copy leaves nothing.
// While it copies, no program changes the project's files (it holds the project's work lock alone),
// so that the databases and the files of the copy name each other.
#pragma once

#include <QString>
#include <atomic>
#include <chrono>
#include <functional>

namespace dt::fs {
class MadeRecord;
}

namespace dt::backup {

class ProjectBackup
{
public:
    // Where a project folder's backup lies under the backup folder.
    static QString TargetFolder(const QString &projectFolder, const QString &backupFolder);

    // Copies the project folder (native paths). True when the backup is in place; false when it
    // was stopped or failed, with the reason in Error() (empty when stopped). What a copy that was
    // killed half-way left beside the target is tidied first: its partial folder goes, and a
    // previous backup it had set aside takes its name again. Those work folders are named by the
    // target's name, ".~dtpartial-" or ".~dtold-" and letters of their own (fs::NewMarkedName):
    // no other folder is ever taken for one. A target whose name leaves them no room within a name's
    // bytes lends them its beginning with letters that follow from the whole (fs::WorkName).
    bool Run(const QString &projectFolder, const QString &backupFolder);
    // Asks a running copy to end; it removes its partial copy. May be called from any thread.
    void Stop() { stop_ = true; }
    bool Busy() const { return busy_; }
    QString Error() const { return error_; }

    // Called after each file copied (the file's path relative to the project folder); a test stops
    // a copy midway through it.
    std::function<void(const QString &relativePath)> fileCopied;
    // How long a copy waits for the programs at work on the project's files to finish a change.
    std::chrono::milliseconds changeWait{10000};

private:
    bool copyTree(const QString &from, const QString &to, fs::MadeRecord &made);

    std::atomic_bool stop_{false};
    std::atomic_bool busy_{false};
    QString error_;
};

} // namespace dt::backup
