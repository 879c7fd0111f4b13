// What one run wrote into a user's folder: each file it made where none stood and each folder it
// made, in the order made. A run that is stopped or fails takes back exactly these, and nothing that
// the user or another program put beside them meanwhile: a file goes by its name in the record, a
// folder only when it is empty once the run's files are gone. A file the run wrote over is not in the
// record: it was there before, and stays.
#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <mutex>

namespace dt::fs {

class MadeRecord
{
public:
    MadeRecord() = default;
    MadeRecord(const MadeRecord &) = delete;
    MadeRecord &operator=(const MadeRecord &) = delete;

    // A file the run made where none stood (native path). Callable from several threads at once;
    // a path noted twice is one entry.
    void NoteFile(const QString &nativePath);
    // A folder the run made (native path).
    void NoteFolder(const QString &nativePath);
    // A folder made for the run before it began (a wizard's target page made it when the user
    // agreed): the run's when it is the run's target and nothing is in it as the run begins. A folder
    // the user has put anything into since is theirs.
    void NoteMadeBefore(const QString &madeFolder, const QString &target);
    // Makes a native folder with every missing level above it; each level this call made is noted,
    // not one another thread or program made at the same time. False when the folder is not there
    // afterwards.
    bool MakeFolder(const QString &nativePath);
    // Removes a file of the run before the run ends, and forgets it: a file the user saves under that
    // name later is theirs.
    void RemoveFile(const QString &nativePath);

    bool IsEmpty() const;
    // The files noted, in the order made.
    QStringList Files() const;

    // Removes what was noted: the files, the last first, then the folders, the deepest first, each
    // only when nothing is in it any more. `progress` is told after each step. The record is empty
    // afterwards; the folders that stay (they hold what is not the run's) are returned.
    QStringList TakeBack(const std::function<void(int done, int total)> &progress = {});
    // The run finished: what it made is the user's now.
    void Keep();

private:
    bool note(QStringList &list, const QString &path);
    QStringList filesLeft() const;

    mutable std::mutex mutex_;
    // A file removed by the run leaves an empty entry in `files_`, so that removing each of thousands
    // costs no walk of the list; `fileAt_` holds where each file still noted stands in it.
    QStringList files_, folders_;
    QHash<QString, qsizetype> fileAt_;
    QSet<QString> noted_;
};

} // namespace dt::fs
