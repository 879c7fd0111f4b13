// Files saved whole or not at all, and what a stopped save leaves behind. A save writes its content
// beside the target under a temporary name of its own and renames it over the target; a save that
// is killed half-way leaves at most a file of that name, which the next open or listing of the
// folder recognises by its name alone and removes, once no program is writing it any more.
#pragma once

#include <QDateTime>
#include <QFileDevice>
#include <QIODevice>
#include <QString>

class QFile;

namespace dt::fs {

// A file whose new content takes the place of the old at commit(), as a whole: until then the
// target stays as it was, and a save that fails, is cancelled, dropped or killed never touches it.
// The content is written on Linux into a file without a name in the target's folder, named only
// for the rename at the commit; elsewhere (and on file systems without such files: FAT media,
// network shares) under the temporary name from the start. Either way that name is a save's
// (IsSaveInProgressName) and the save holds a lock on it while it lives, so RemoveAbandonedSaves
// takes it only from a save that has stopped. The bytes and the name are on the disk when commit()
// returns. The new file keeps the permissions of the file it replaces; a target that is a symbolic
// link is saved through the link.
class SaveFile : public QIODevice
{
public:
    explicit SaveFile(const QString &nativeTarget);
    ~SaveFile() override;
    SaveFile(const SaveFile &) = delete;
    SaveFile &operator=(const SaveFile &) = delete;

    // Opens for writing (WriteOnly, with Text or Unbuffered if wanted); false when the folder takes
    // no new file or the target exists and may not be written.
    bool open(OpenMode mode) override;
    // Opens the save under its temporary name for a writer that makes its file by path itself (a
    // library that takes a file name) and returns that name, which the writer fills in place (it
    // must not replace the file by another); empty when no file can be made there.
    QString openByName();
    // Puts what was written in the target's place; false, with the target as it was, when any write
    // failed, the save was cancelled, or the rename failed. The device is closed afterwards.
    bool commit();
    // The same for a target that must not exist yet: false, and the file standing there untouched,
    // when one does (another program made it first).
    bool commitAsNew();
    // The last-write time the file takes at the commit (else the time of the commit).
    void setModificationTime(const QDateTime &time) { modified_ = time; }
    // The save will not be committed: commit() then fails and leaves the target as it was.
    void cancelWriting();
    // Drops an uncommitted save (as the destructor does).
    void close() override;

    // The first fault met (NoError while none), with errorString() telling it.
    QFileDevice::FileError error() const { return error_; }
    QString fileName() const { return target_; }

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 size) override;

private:
    friend bool SaveCopyOf(const QString &nativeSource, const QString &nativeTarget, bool replace);

    void holdName(const QString &name);
    void fail(QFileDevice::FileError error, const QString &text);
    void drop();
    bool openAs(OpenMode mode, bool unnamedAllowed);
    bool openNamed(int permissions);
    bool nameUnnamed(bool replace);
    bool finish(bool replace);

    QString target_;
    QString folder_;
    QString temporary_; // the temporary name, once the content has one
    QFile *file_ = nullptr;
    QFileDevice::FileError error_ = QFileDevice::NoError;
    bool cancelled_ = false;
    bool copy_ = false; // a copy, which replaces a write-protected file as a copy onto it does
    QDateTime modified_;
};

// Copies a file whole to a target through a save, with the source's last-write time and permissions
// (and the owner's reading and writing): a file standing at the target is replaced, even a
// write-protected one, or with `replace` false kept (and the copy fails). False, with the target as
// it was, when the copy is not whole.
bool SaveCopyOf(const QString &nativeSource, const QString &nativeTarget, bool replace);

// Whether a file name is one a save in progress bears beside its target: ".~dt", eight letters or
// digits, four more that follow from them by a fixed rule, and ".tmp". A user's file matches by
// chance about once in 1.7 million even when it copies the form.
bool IsSaveInProgressName(const QString &fileName);
// Removes from a native folder (with `below`, from its subfolders too) every file such a name marks
// whose save has stopped: a save still writing holds its lock and keeps its file. The number removed.
int RemoveAbandonedSaves(const QString &nativeFolder, bool below = false);

} // namespace dt::fs
