// A work folder a program keeps inside a user's folder while it prepares items that then take the
// place of the folder's own in a few renames (the photo import reads the new photos there). The
// folder's name carries a mark of its kind (MarkedName), and the program holds a lock on the folder
// for as long as it works in it. A program that is killed leaves the folder without its lock; the
// next look at the user's folder (RemoveAbandonedStages) puts things right by the folder alone: a
// swap killed half-way is undone, one that was complete is finished, and the folder goes.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace dt::fs {

class FolderLock;

class StageFolder
{
public:
    // Hands an old item (a file or folder) to where it goes after a complete swap (the trash); false
    // when it stays.
    using PutAway = std::function<bool(const QString &nativePath)>;

    // A new folder ".~<kind>-" and twelve letters or digits in the native folder `parent`, its lock
    // held; none when it cannot be made. `kind` is a word of lower-case letters ("photoimport").
    static std::unique_ptr<StageFolder> Make(const QString &nativeParent, const QString &kind);
    // Gives up the lock; the folder stays as it is unless it was removed.
    ~StageFolder();
    StageFolder(const StageFolder &) = delete;
    StageFolder &operator=(const StageFolder &) = delete;

    // The folder, a native path.
    QString Path() const { return path_; }
    // Where a swap puts the parent's old items, inside the folder.
    QString OldFolder() const;

    // The parent's items named in `aside` that exist step into the folder's "old" folder, then the
    // folder's items named in `in` take their places in the parent, in order. A step that fails
    // undoes the steps done, and false.
    bool Swap(const QStringList &aside, const QStringList &in);
    // Undoes a swap: the new items come back into the folder and the old ones take their places.
    void Unswap();
    // After a swap: every old item is put away, and the folder goes with the rest in it. False, with
    // the items not put away left in the folder's "old" folder, when one stays.
    bool Finish(const PutAway &putAway);
    // Undoes a swap and removes the folder with everything in it.
    void Remove();
    // Undoes a swap and gives up the folder, removing it when nothing is left in it (the run took
    // back what it made there by its own record): what anyone else put there stays, in the folder.
    void RemoveEmpty();

private:
    StageFolder() = default;

    QString path_;
    std::unique_ptr<FolderLock> lock_;
};

// Whether a name is one StageFolder gives its folders.
bool IsStageFolderName(const QString &name);
// Settles every stage folder in the native folder `parent` that no program holds: a swap it holds
// half done is undone, a complete one finished with `putAway`, and the folder removed (kept, with
// what it could not put away, when an item stays). The number removed.
int RemoveAbandonedStages(const QString &nativeParent, const StageFolder::PutAway &putAway);

} // namespace dt::fs
