// The folder one run of ours keeps in the system's temporary folder for the files it makes there,
// with a lock the run holds for as long as it lives. A run that is killed cannot remove its folder;
// the next run, or the next start, removes every folder of ours whose lock nobody holds any more, and
// never anything else: not another program's files, not the folder of a run still at work.
#pragma once

#include <QString>
#include <memory>

namespace dt::fs {

class FileLock;

class RunFolder
{
public:
    // A new folder "Dovetrace3-<kind>-" and six letters or digits in `parent` (the system's
    // temporary folder when empty), its lock held; none when it cannot be made. `kind` is a word of
    // lower-case letters saying whose run it is ("export").
    static std::unique_ptr<RunFolder> Make(const QString &kind, const QString &parent = QString());
    // Removes the folder with everything in it, then gives up the lock.
    ~RunFolder();
    RunFolder(const RunFolder &) = delete;
    RunFolder &operator=(const RunFolder &) = delete;

    // The folder, a native path.
    QString Path() const { return path_; }

private:
    RunFolder() = default;

    QString path_;
    std::unique_ptr<FileLock> lock_;
};

// Whether a folder name is one that RunFolder makes.
bool IsRunFolderName(const QString &name);
// Removes from `parent` (the system's temporary folder when empty) every run folder whose lock no
// live run holds, with everything in it; the number removed.
int RemoveAbandonedRunFolders(const QString &parent = QString());

} // namespace dt::fs
