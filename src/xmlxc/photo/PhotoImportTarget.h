// Where a photo import writes, and how the project looks when it has failed: exactly as before.
// Replacing the photos reads into a work folder inside the project and swaps the new PHOTO folder
// and photo.dt in only after the reading succeeded (the old ones then go to the trash); adding and a
// new project write in place, and every file or folder the import made is removed again on failure.
#pragma once

#include "platform/fs/MadeRecord.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace dt {

namespace fs {
class StageFolder;
}

class PhotoImportTarget
{
public:
    // As the photo wizard numbers its options.
    enum class Mode { Replace = 0, Add = 1, New = 2 };

    PhotoImportTarget(const QString &projectFolder, Mode mode);
    // A target neither finished nor discarded is discarded.
    ~PhotoImportTarget();
    PhotoImportTarget(const PhotoImportTarget &) = delete;
    PhotoImportTarget &operator=(const PhotoImportTarget &) = delete;

    Mode mode() const { return mode_; }
    QString ProjectFolder() const { return project_; }

    // Makes the place the import writes to: the project folder (made with every missing level for a
    // new project) with index.dt from the template when it has none, and the work folder with its
    // PHOTO, PHOTO\PIC, PHOTO\DRA and PHOTO\FIG folders. photoSource becomes the work photo.dt: in
    // replace mode always, otherwise when replacePhotoDatabase is set or the project has none.
    // What an import killed in the project left is settled first (RemoveAbandonedProjectWork).
    // False, with the user's text in *failure, when a folder or file cannot be made.
    bool Prepare(const QString &photoSource, bool replacePhotoDatabase, QString *failure);

    // The folder holding the photo.dt and PHOTO folder the import writes (native path).
    QString WorkFolder() const;
    QString WorkPhotoDatabase() const { return WorkFolder() + QStringLiteral("/photo.dt"); }
    QString ProjectDatabase() const { return project_ + QStringLiteral("/index.dt"); }

    // A file the import made (native path): removed again when the import fails.
    void NoteMadeFile(const QString &path) { made_.NoteFile(path); }
    // The folder made (with its missing parents) and noted; false when it cannot be made.
    bool MakeFolder(const QString &path) { return made_.MakeFolder(path); }
    // The record of what the import made, for a copy that notes its files itself.
    fs::MadeRecord &Made() { return made_; }

    // Replace mode: the old PHOTO folder and photo.dt (with its journal files) are put aside and the
    // new ones moved in. The databases of the work folder must be closed. False, with the text in
    // *failure and everything where it was, when a move fails. Other modes: true.
    bool Swap(QString *failure);
    // Undoes a swap after a later step failed.
    void Unswap();
    // The import succeeded: the old photos go to the trash and the work folder goes. When the trash
    // cannot take them they stay in the work folder, and *note tells where.
    void Finish(QString *note);
    // The import failed: every file and folder it made goes, the project stays as it was; a folder it
    // made stays when the user or another program put something into it meanwhile. With thousands
    // of photos that takes a while: `progress` is told after each file or folder removed.
    void Discard(const std::function<void(int done, int total)> &progress = {});

private:
    QString project_;
    Mode mode_;
    std::unique_ptr<fs::StageFolder> stage_;
    QString stagePath_;
    bool projectMade_ = false;
    bool done_ = false;
    fs::MadeRecord made_;
};

} // namespace dt
