// The run's shared services; the temporary files are deleted by the run's end, so a cancelled or
// failed run leaves none behind, and the folders of runs that were killed go as a run begins.
#include "xmlxc/export/ExportRun.h"

#include "common/basFileIO.h"
#include "platform/fs/FileOps.h"
#include "platform/fs/RunFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace dt {

int ExportDrive::DriveType(const QString &folder) const { return GetDriveTypeCode(folder); }
bool ExportDrive::IsReady(const QString &folder) const { return IsDriveReady(folder); }
std::int64_t ExportDrive::FreeBytes(const QString &folder) const { return GetDiskFreeBytes(folder); }
int ExportDrive::BytesPerSector(const QString &folder) const { return GetBytesPerSector(folder); }

ExportRun::ExportRun(IExportOwner *owner, ui::Feedback &feedback, CErrorLogs &errors, const ExportDrive &drive,
                     ConfirmDialog confirm)
    : owner_(owner), feedback_(feedback), errors_(errors), drive_(drive), confirm_(std::move(confirm))
{
    fs::RemoveAbandonedRunFolders();
}

ExportRun::~ExportRun() = default;

bool ExportRun::ask()
{
    return owner_ && owner_->QuestionCancel();
}

void ExportRun::status(const QString &status1, const QString &status2)
{
    if (owner_)
        owner_->UpdateStatus(status1, status2);
}

void ExportRun::progress(float percentage)
{
    if (owner_)
        owner_->UpdateProgress(percentage);
}

bool ExportRun::declined()
{
    if (!owner_)
        return true;
    owner_->setCanceled(true);
    return owner_->QuestionCancel();
}

int ExportRun::confirm(int buttonType, const QString &message) const
{
    if (confirm_)
        return confirm_(buttonType, message);
    const ui::Answer answer = feedback_.message(message, QStringLiteral("ファイルの確認"), ui::Icon::Warning, ui::Buttons::OkCancel, 1);
    return answer == ui::Answer::Ok ? 0 : 1;
}

QString ExportRun::newTempFile()
{
    if (!folder_)
        folder_ = fs::RunFolder::Make(QStringLiteral("export"));
    return folder_ ? CreateTempFileNameIn(folder_->Path(), 1024, QStringLiteral("~tm"), 0) : QString();
}

void ExportRun::removeTempFile(const QString &path)
{
    QFile::remove(NativePath(path));
}

void ExportRun::tellCopyFailed(const QString &target)
{
    // The run made the target's path itself, so it is shown as made: looked up on the disk, it would
    // cost a listing of a folder that the copies beside it are still filling, for each file told.
    errors_.AddMessage(QStringLiteral("ファイル") + NativeSeparators(target) + QStringLiteral("のコピーに失敗しました。"));
}

bool ExportRun::copyFailed(const QString &target)
{
    tellCopyFailed(target);
    errors_.AddMessage(QStringLiteral("提出データのコピーが完了していないため、作成を中断しました。保存先の空き容量と元のファイルを確認して、もう一度作成して下さい。"));
    return false;
}

bool ExportRun::makeTargetFolder(const QString &folder)
{
    return made_.MakeFolder(NativePath(folder));
}

void ExportRun::madeInTarget(const QString &path)
{
    made_.NoteFile(NativePath(path));
}

void ExportRun::noteCopiesIn(fs::CopyBatch &batch)
{
    batch.setRecord(&made_);
}

void ExportRun::takeBackTarget()
{
    made_.TakeBack();
}

void ExportRun::keepTarget()
{
    made_.Keep();
}

void ExportRun::takeMessages(const CErrorLogs &writerLogs)
{
    int &taken = taken_[&writerLogs];
    for (int i = taken + 1; i <= writerLogs.Count(); ++i) {
        const CErrorLog *record = writerLogs.Item(i);
        const QString text = record->DisplayText();
        CErrorLog &copy = errors_.AddErrorLog(0, 0, 0, record->ErrType(), text);
        if (record->ErrType() != kMessageLine)
            copy.setErrMessage(text);
    }
    taken = writerLogs.Count();
}

QString WithoutTrailingSeparators(const QString &folder)
{
    QString text = folder;
    while (text.size() > 1 && (text.endsWith(u'\\') || text.endsWith(u'/')))
        text.chop(1);
    return text;
}

} // namespace dt
