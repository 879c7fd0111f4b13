// Single files on the disk, by native path: whether one is there, copies that never leave half a
// file under a fresh name and are on the disk when they return, renames that never replace another
// file, and what the device holding a path tells of itself. The only place outside the database
// layer that calls the system for them.
#pragma once

#include <QSet>
#include <QString>
#include <atomic>
#include <initializer_list>
#include <mutex>
#include <optional>
#include <vector>

namespace dt::fs {

class MadeRecord;

// Whether a file (or, with folders true, any entry) is at exactly this native path.
bool ExistsAsWritten(const QString &nativePath, bool folders = false);

// A copy returns once its bytes are on the disk (flushed through the system's cache), so that a
// record committed after it never names a file that a power cut leaves empty.

// Every copy gives the target the source's last-write time, as a copy on Windows does: the date of a
// delivered document is the day its author saved it, whichever folder it is copied into.

// Copies a file onto a target path, replacing a file there, without the hidden temporary file a
// Qt copy makes; false when the copy is not whole.
bool CopyFileOver(const QString &nativeSource, const QString &nativeTarget);
// Copies a file to a target path that must not exist yet. False, with nothing left at the target,
// when the copy is not whole. The new name is on the disk with the bytes.
bool CopyFileKeepingDate(const QString &nativeSource, const QString &nativeTarget);
// Renames a file to a target path that must not exist yet (checked by the rename itself where the
// system can, so no other file is ever replaced); false when nothing was moved.
bool MoveFileNoReplace(const QString &nativeSource, const QString &nativeTarget);
// Gives a file a second name in its folder (a hard link), where the file system can; false when it
// cannot or the name is taken.
bool LinkFile(const QString &nativeFile, const QString &nativeSecondName);
// Renames a file onto a target path, replacing a file there in one step; false when nothing was
// moved, with the system's words in `failure` when given.
bool ReplaceFileByRename(const QString &nativeSource, const QString &nativeTarget, QString *failure = nullptr);
// Makes a native folder's entries (names made, renamed or removed in it) last through a power cut;
// false where the system could not. Nothing to do where the file system keeps them by itself.
bool SyncFolder(const QString &nativeFolder);

// Whether a file name is one a copy in progress bears beside its target: "~tm" and six letters or
// digits (a single copy's), or "~tm", a batch's mark, "-" and a serial (a batch's). A copy that was
// killed leaves such a file; nothing else in a delivery is named so.
bool IsCopyInProgressName(const QString &fileName);
// Removes, below a native folder, every file such a name marks, and the files of stopped saves
// (SaveFile.h: a single copy goes through one); the number removed.
int RemoveAbandonedCopies(const QString &nativeFolder);

// Many files copied into one place (a delivery medium) and put on the disk together rather than
// one by one. Each copy is made whole before it takes its target's name: on Linux as a file without
// a name in the target's folder, elsewhere (and on file systems without such files) under a
// temporary name beside its target ("~tm" and a suffix taken by the creation itself, so that no
// other program holds it), then renamed over the target; a copy that fails leaves neither. Flush puts every copy made since on the disk with its name: until
// then a power cut may lose them, so the caller writes what vouches for them only afterwards.
// Copy may run on several threads at once; Flush comes after the last of them has returned.
class CopyBatch
{
public:
    // Whether a copy may replace a file that stands under its target name.
    enum class Existing { Replace, Keep };
    // When the disk begins to write a copy: at once, so that a flush long after the copies finds
    // little left (a copy made while other work runs), or only at the flush, which writes the
    // copies of many files together (a copy the run waits on, where a write begun for every file
    // costs more than the one flush saves).
    enum class WriteBack { AtOnce, AtFlush };
    // The permissions a copy is made with: the source's, or the source's with reading and writing
    // for the owner added (a file from a write-protected medium that becomes the user's to change).
    enum class Permissions { AsSource, OwnerWritable };

    explicit CopyBatch(Existing existing = Existing::Replace, WriteBack writeBack = WriteBack::AtOnce,
                       Permissions permissions = Permissions::AsSource);
    CopyBatch(const CopyBatch &) = delete;
    CopyBatch &operator=(const CopyBatch &) = delete;

    // Copies a file over a target path (replacing a file there, unless the batch keeps existing
    // files: then a taken name fails the copy) and gives it the source's last-write time; false when
    // the copy is not whole, with nothing left beside the target.
    bool Copy(const QString &nativeSource, const QString &nativeTarget);
    // Every copy that lands where no file stood is noted in `record` from now on, so that the run
    // that made it can take it back; a file it replaced stays out of the record.
    void setRecord(MadeRecord *record) { record_ = record; }
    MadeRecord *record() const { return record_; }
    // Every copy since the last flush on the disk; false where the system could not.
    bool Flush();
    // The same for several batches at once: a file system that copies of more than one of them
    // went to is flushed once, not once per batch.
    static bool FlushTogether(std::initializer_list<CopyBatch *> batches);

private:
    bool copyThroughTemporaryName(const QString &nativeSource, const QString &nativeTarget, const QString &folder);

    QString prefix_;
    Existing existing_;
    WriteBack writeBack_;
    Permissions permissions_;
    MadeRecord *record_ = nullptr;
    std::atomic<unsigned> serial_{0};
    std::mutex mutex_;             // guards the two lists, which copies on several threads fill
    std::vector<QString> files_;   // copied since the last flush (the portable path flushes each)
    QSet<QString> folders_;        // their folders
};

// The logical sector size of the device holding an existing native path; none where the system
// does not tell it.
std::optional<int> LogicalSectorSize(const QString &nativePath);

} // namespace dt::fs
