// The work folder of a replacing import lies inside the project folder, so that the swap is a few
// renames on one file system and a failed import never touched the project's own PHOTO folder. It is
// a stage folder: an import that is killed leaves it to the next import or the project's next open,
// which undo a swap it left half done (or finish a complete one) and remove it.
// Everything the import makes, in the work folder or beside it, is noted as it is made and taken
// back by that record on failure.
#include "xmlxc/photo/PhotoImportTarget.h"

#include "common/basFileIO.h"
#include "common/mdlAppCommon.h"
#include "database/mdlDTDB.h"
#include "exchange/mdlCopyFile.h"
#include "platform/dao/Dao.h"
#include "platform/dao/DaoFiles.h"
#include "platform/fs/StageFolder.h"
#include "platform/shell/Trash.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace dt {

namespace {

// photo.dt and the files SQLite may keep beside it: moved as one.
const QStringList kPhotoSet = {QStringLiteral("PHOTO"), QStringLiteral("photo.dt"), QStringLiteral("photo.dt-wal"),
                               QStringLiteral("photo.dt-shm"), QStringLiteral("photo.dt-journal")};
// What the work folder gives the project.
const QStringList kPhotoReplacement = {QStringLiteral("PHOTO"), QStringLiteral("photo.dt")};

QString Native(const QString &path) { return QDir::cleanPath(NativePath(RemoveTrailingBackslash(path))); }

// A database is copied as it stands with what its write-ahead log still holds; any other file
// byte for byte (a file that is no database is then told when it is opened).
bool CopyWritable(const QString &source, const QString &target)
{
    if (dao::IsSqliteFile(source)) {
        try {
            dao::BackupDatabase(source, target);
        } catch (const RuntimeError &) {
            QFile::remove(target);
            return false;
        }
    } else if (!CopyFileWithShell(source, target, false)) {
        return false;
    }
    QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    return true;
}

} // namespace

PhotoImportTarget::PhotoImportTarget(const QString &projectFolder, Mode mode) : project_(Native(projectFolder)), mode_(mode) {}

PhotoImportTarget::~PhotoImportTarget()
{
    if (!done_)
        Discard();
}

QString PhotoImportTarget::WorkFolder() const { return mode_ == Mode::Replace ? stagePath_ : project_; }

bool PhotoImportTarget::Prepare(const QString &photoSource, bool replacePhotoDatabase, QString *failure)
{
    const auto fail = [&](const QString &text) {
        *failure = text;
        return false;
    };
    if (project_.isEmpty() || !MakeFolder(project_))
        return fail(QStringLiteral("作業フォルダの作成に失敗しました。"));
    if (!QFileInfo(ProjectDatabase()).isFile()) {
        if (!CopyWritable(NativePath(GetAppPath() + QStringLiteral("\\index.tpl")), ProjectDatabase()))
            return fail(QStringLiteral("工事データベース 'index.dt' を作成できませんでした。"));
        NoteMadeFile(ProjectDatabase());
    }
    // What an import killed in this project left is settled first.
    RemoveAbandonedProjectWork(project_);
    if (mode_ == Mode::Replace) {
        stage_ = fs::StageFolder::Make(project_, QStringLiteral("photoimport"));
        if (!stage_)
            return fail(QStringLiteral("作業フォルダの作成に失敗しました。"));
        stagePath_ = stage_->Path();
    }
    for (const char *sub : {"/PHOTO", "/PHOTO/PIC", "/PHOTO/DRA", "/PHOTO/FIG"}) {
        const QString existing = NativePath(WorkFolder() + QLatin1String(sub));
        if (!QFileInfo(existing).isDir() && !MakeFolder(WorkFolder() + QLatin1String(sub)))
            return fail(QStringLiteral("作業フォルダの作成に失敗しました。"));
    }
    const QString photoDb = WorkPhotoDatabase();
    const bool exists = QFileInfo(photoDb).exists();
    if (mode_ == Mode::Replace || replacePhotoDatabase || !exists) {
        // A new project's folder was found empty; a file there now is one this import may replace.
        if (exists && mode_ == Mode::New && !QFile::remove(photoDb))
            return fail(QStringLiteral("既存ファイルの削除に失敗しました。"));
        if (!CopyWritable(photoSource, photoDb))
            return fail(QStringLiteral("写真データベース 'photo.dt' を作成できませんでした。"));
        NoteMadeFile(photoDb);
    }
    return true;
}

bool PhotoImportTarget::Swap(QString *failure)
{
    if (mode_ != Mode::Replace)
        return true;
    if (stage_ && stage_->Swap(kPhotoSet, kPhotoReplacement))
        return true;
    *failure = QStringLiteral("写真データを入れ替えられませんでした。フォルダ '%1' がほかのプログラムで使われていないか確認してください。")
                   .arg(DisplayPath(project_));
    return false;
}

void PhotoImportTarget::Unswap()
{
    if (stage_)
        stage_->Unswap();
}

void PhotoImportTarget::Finish(QString *note)
{
    done_ = true;
    made_.Keep();
    if (mode_ != Mode::Replace || !stage_)
        return;
    if (!stage_->Finish([](const QString &item) { return shell::MoveToTrash(item); }))
        *note = QStringLiteral("以前の写真データをごみ箱に移せなかったため、フォルダ '%1' に残しています。")
                    .arg(DisplayPath(stage_->OldFolder()));
    stage_.reset();
}

void PhotoImportTarget::Discard(const std::function<void(int done, int total)> &progress)
{
    done_ = true;
    // The old photos first come back from a swap; then the files one by one, so that the progress
    // follows them, and the folders made; last the work folder, when nothing else is in it.
    if (stage_)
        stage_->Unswap();
    made_.TakeBack(progress);
    if (stage_)
        stage_->RemoveEmpty();
    stage_.reset();
}

} // namespace dt
