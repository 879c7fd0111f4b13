// The photo import step by step. The photo database is upgraded, stamped with the detected
// standards and filled inside one transaction of the driver's workspace; the project takes the
// result only at the end: a commit when adding or making a project, the swap of the work folder's
// PHOTO folder and photo.dt when replacing. Any failure rolls back and removes what was made.
#include "xmlxc/photo/ImportUnitP.h"
#include "platform/fs/FolderListing.h"

#include "common/Guideline.h"
#include "common/basErrTrap.h"
#include "common/basFileIO.h"
#include "common/mdlAppCommon.h"
#include "database/StandardPresets.h"
#include "exchange/OwnerEventPump.h"
#include "exchange/mdlExchangeDB.h"
#include "xmlxc/import/ImportFileCopy.h"
#include "xmlxc/import/ImportPHOTO.h"
#include "xmlxc/import/mdlPhotoDBUpgrade.h"
#include "xmlxc/photo/ImportPHOTOB1.h"
#include "xmlxc/photo/PhotoImportTarget.h"
#include "xmlxc/photo/mdlManageTables.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace dt {

ImportUnitP::ImportUnitP(IImportOwner &owner, IImportPrompts &prompts, ui::Feedback &feedback)
    : owner_(owner), prompts_(prompts), feedback_(feedback)
{
}

ImportUnitP::~ImportUnitP() = default;

// Later paths are made by appending a backslash and a name, so the folder is kept without its
// ending separator. "D:\PHOTO\\" becomes "D:\PHOTO" and "D:/PHOTO/" becomes "D:/PHOTO", while a
// lone "/" stays, since cutting it would leave no path.
void ImportUnitP::setMediaDir(const QString &folder)
{
    QString f = folder;
    while (f.endsWith(u'\\') || (f.size() > 1 && f.endsWith(u'/')))
        f.chop(1);
    mediaDir_ = f;
}

// The text is logged in either case and the message box only comes on top. Nothing is undone here:
// the caller returns false, and Import cleans up.
void ImportUnitP::fail(const QString &text, bool messageBox)
{
    if (messageBox)
        feedback_.message(text, QString(), ui::Icon::Warning);
    log_.AddMessage(text);
}

// True means stop. The events run before the question, so that a click on the stop button still
// waiting in the queue is counted in this answer and not in the next.
bool ImportUnitP::cancelled(float percent)
{
    owner_.UpdateProgress(percent);
    QCoreApplication::processEvents();
    return owner_.QuestionCancel();
}

bool ImportUnitP::PrepareTargetFolder()
{
    // Any read type other than 0 and 1 makes a new project.
    const auto mode = readType_ == 0 ? PhotoImportTarget::Mode::Replace
                      : readType_ == 1 ? PhotoImportTarget::Mode::Add
                                       : PhotoImportTarget::Mode::New;
    target_ = std::make_unique<PhotoImportTarget>(saveFolder_, mode);
    QString failure;
    if (target_->Prepare(NativePath(GetAppPath() + QStringLiteral("\\photo.tpl")), false, &failure))
        return true;
    fail(failure, true);
    return false;
}

// On success the transaction is left open on purpose: the readers add their rows to it and settle
// commits it. On failure it may be open too, and Import rolls it back.
bool ImportUnitP::OpenTargetPhotoDatabase()
{
    workspace_ = CreateExchangeWorkspace();
    try {
        // Thrown inside the try, so that a missing workspace is logged in the same way as a
        // database that does not open.
        if (!workspace_)
            throw RuntimeError(429, QStringLiteral("ImportUnitP"), QStringLiteral("ワークスペースを作成できません"));
        const QString path = target_->WorkPhotoDatabase();
        photoDb_ = workspace_->OpenDatabase(path, false, false, JetConnectString());
        workspace_->BeginTrans();
        if (!UpgradePhotoDatabase(photoDb_, workspace_, feedback_))
            throw RuntimeError(3043, QStringLiteral("ImportUnitP"), QStringLiteral("写真データベースを更新できません"));
        // Written after the upgrade, so that the standards go into tables already in their current
        // form.
        WriteStandardTypes(photoDb_, standards_);
        return true;
    } catch (const RuntimeError &error) {
        log_.AddMessage(QStringLiteral("写真データベース 'photo.dt' を準備できません（%1）。読み込みを中止しました。").arg(error.Description));
        return false;
    }
}

bool ImportUnitP::ImportBuildingPhotoFolder(const QString &databaseFile)
{
    if (!QFileInfo(NativePath(mediaDir_)).isDir()) {
        log_.AddMessage(QStringLiteral("読み込み元フォルダ '%1' が見つかりません。").arg(DisplaySoughtPath(mediaDir_)));
        return false;
    }
    owner_.UpdateStatus(QStringLiteral("提出データを読み込んでいます..."), QStringLiteral("写真フォルダの内容を読み込んでいます..."));
    ImportPHOTOB1 reader(feedback_);
    reader.setWorkspace(workspace_);
    reader.setImportOwner(&owner_);
    reader.setProgressMin(10);
    reader.setProgressMax(90);
    reader.setMessageTitle(messageTitle_);
    reader.setDatabaseFile(databaseFile);
    reader.setImportFolder(mediaDir_);
    const bool ok = reader.ImportStructrue();
    // The files and the log are taken over before the result is looked at. A reading that failed
    // halfway has also written photos, and Discard can only take back what the target was told of.
    for (const QString &file : reader.MadeFiles())
        target_->NoteMadeFile(file);
    log_.AppendFrom(reader.ErrorLogs());
    // A reading the user stopped counts as failed, whatever the reader returned.
    if (!ok || reader.AbortFlag())
        return false;
    if (target_->mode() == PhotoImportTarget::Mode::New)
        MakeBuildingProject();
    return true;
}

// The project database is opened in the same workspace as photo.dt, so that settle commits both
// together. Errors are not caught here but pass up to Import, which logs them and rolls back.
void ImportUnitP::MakeBuildingProject()
{
    indexDb_ = workspace_->OpenDatabase(target_->ProjectDatabase(), false, false, JetConnectString());
    CopyKojiFromManageTables(indexDb_, photoDb_);
    // The standards dialog's building preset for the photo standard the folder was detected as.
    WriteStandardTypes(indexDb_, WithBuildingPreset(standards_));
}

// Reads PHOTO.XML into rows first (progress 10 to 40), then copies the files those rows name (40
// to 90). The rows stay uncommitted throughout, so that a failed or stopped copy takes them back
// as well.
bool ImportUnitP::ImportCivilPhotoData()
{
    try {
        indexDb_ = workspace_->OpenDatabase(target_->ProjectDatabase(), false, false, JetConnectString());
    } catch (const RuntimeError &) {
        fail(QStringLiteral("作業データベースが開けません(1)。読み込みを中止します。"), true);
        return false;
    }
    owner_.UpdateStatus(QStringLiteral("提出データを読み込んでいます..."), QStringLiteral(" "));
    owner_.UpdateProgress(10);
    owner_.UpdateStatus(QString(), QStringLiteral("写真属性情報ファイルの内容を読み込んでいます..."));
    const QString photoXml = NativePath(mediaDir_ + QStringLiteral("\\PHOTO.XML"));
    if (!QFileInfo(photoXml).isFile()) {
        log_.AddMessage(QStringLiteral("写真属性情報ファイル 'PHOTO.XML' は見つかりませんでした。読み込みを中止しました。"));
        return false;
    }
    std::unique_ptr<ImportPHOTO> reader;
    // The photo standard's number picks the reader: 1 takes the first, 2 to 4 the second, and
    // every other number, 0 included, the third.
    switch (standards_[standard::Photo]) {
    case 1:
        reader = std::make_unique<ImportPHOTO01>();
        break;
    case 2:
    case 3:
    case 4:
        reader = std::make_unique<ImportPHOTO02>();
        break;
    default:
        reader = std::make_unique<ImportPHOTO03>();
        break;
    }
    reader->setWorkspace(workspace_);
    reader->setImportOwner(&owner_);
    reader->setFeedback(feedback_);
    reader->setPhotoFile(photoXml);
    reader->setDatabaseFile(target_->WorkPhotoDatabase());
    reader->setReadType(readType_);
    reader->setProgressMin(10);
    reader->setProgressMax(40);
    const bool read = reader->ImportXML();
    log_.AppendFrom(reader->ErrorLogs());
    if (!read)
        return false;
    cutString_ = cutString_ || reader->CutString();
    // With both media numbers 0 the whole copying step is passed over. One of them being set is
    // enough to start it.
    if (reader->StartMediaNo() != 0 || reader->EndMediaNo() != 0) {
        ImportFileCopy copy(owner_, prompts_, log_);
        copy.setMadeRecord(&target_->Made());
        copy.setProjectFolder(target_->WorkFolder());
        copy.setMediaDir(NativePath(GetParentPath(mediaDir_)));
        copy.setPhotoFolder(NativePath(mediaDir_));
        copy.setStopLogText(QStringLiteral("ユーザーにより提出データの読み込みが中断されました。"));
        const bool copied = copy.CopyPhotoFiles(reader->Files(), reader->StartMediaNo(), reader->EndMediaNo(), 40, 90);
        if (!copied || copy.Refused())
            return false;
        // The records that name the photos are committed only once the photos are on the disk: a
        // power cut before then would leave rows for files that were never written.
        if (!copy.Flush()) {
            fail(QStringLiteral("読み込んだファイルをディスクに書き込めませんでした。保存先のディスクを確認してください。"), true);
            return false;
        }
        // Done after the copy, when it is known which photos did not arrive, and before the
        // commit, so that this correction is part of the same transaction.
        ImportPHOTO::ForgetFilesNotCopied(photoDb_, copy.PhotosNotCopied(), log_);
    }
    if (cancelled(90))
        return false;
    // When replacing, the project information waits for settle, which writes it only after the new
    // photos are in place.
    if (readKoji_ && target_->mode() != PhotoImportTarget::Mode::Replace)
        CopyKojiFromManageTables(indexDb_, photoDb_);
    return !cancelled(100);
}

// Makes the result final. The question below is the last point at which the user can stop; from
// the commit on, only an error ends the import.
bool ImportUnitP::settle()
{
    if (cancelled(100))
        return false;
    owner_.UpdateStatus(QStringLiteral("　"), QStringLiteral("終了処理中です..."));
    const bool replace = target_->mode() == PhotoImportTarget::Mode::Replace;
    ManageSnapshot koji;
    // Read into memory now, because photo.dt is closed before the swap and the values are written
    // after it.
    if (replace && readKoji_)
        koji = ReadManageTables(photoDb_);
    workspace_->CommitTrans();
    // Both databases and the workspace are let go before Swap, which has to move photo.dt: Windows
    // does not let a file be moved while it is held open.
    photoDb_.reset();
    indexDb_.reset();
    workspace_->Close();
    workspace_.reset();
    if (replace) {
        QString failure;
        if (!target_->Swap(&failure)) {
            fail(failure, true);
            return false;
        }
        if (readKoji_) {
            // The first workspace is closed by now, so this write has a transaction of its own. If
            // it fails, that is rolled back first and the swap is then reversed.
            const dao::WorkspacePtr ws = CreateExchangeWorkspace();
            try {
                const auto index = ws->OpenDatabase(target_->ProjectDatabase(), false, false, JetConnectString());
                ws->BeginTrans();
                WriteKojiTables(index, koji);
                ws->CommitTrans();
            } catch (const RuntimeError &error) {
                while (ws && ws->TransactionDepth() > 0)
                    ws->Rollback();
                target_->Unswap();
                log_.AddMessage(QStringLiteral("工事情報を書き込めません（%1）。読み込みを中止しました。").arg(error.Description));
                return false;
            }
        }
    }
    QString note;
    // A note from Finish is logged but does not turn the import into a failure: the project
    // already has its photos.
    target_->Finish(&note);
    if (!note.isEmpty())
        log_.AddMessage(note);
    return true;
}

// The steps build on each other: the target gives the path of the database, and the open database
// takes the rows. The detected photo standard alone decides between the two readers.
bool ImportUnitP::run()
{
    owner_.UpdateStatus(QStringLiteral("提出データ読み込みの準備をしています..."), QStringLiteral(" "));
    owner_.UpdateProgress(0);
    if (!PrepareTargetFolder() || !OpenTargetPhotoDatabase())
        return false;
    QCoreApplication::processEvents();
    const std::int32_t photo = standards_[standard::Photo];
    const bool read = Guideline::IsBuildingPhoto(photo) ? ImportBuildingPhotoFolder(target_->WorkPhotoDatabase()) : ImportCivilPhotoData();
    return read && settle();
}

// Every failure, returned or thrown as a RuntimeError, ends in the one cleanup below, so the steps
// themselves can simply return false.
bool ImportUnitP::Import()
{
    const fs::ListingWalk listings;
    bool ok = false;
    try {
        ok = run();
    } catch (const RuntimeError &error) {
        ReportRuntimeError(feedback_, error);
        log_.AddMessage(QStringLiteral("写真データを読み込めません（%1）。").arg(error.Description));
    }
    if (!ok) {
        // Taking back thousands of copied photos takes seconds: the window shows it as it goes, and
        // first repaints what a stop question that closed a moment ago covered.
        owner_.UpdateProgress(0);
        owner_.UpdateStatus(QStringLiteral("取り消しています…"), QStringLiteral(" "));
        QCoreApplication::processEvents();
        try {
            // Rolls back level by level until no transaction is open. After a failed swap there is
            // nothing to do here, because settle has already committed and dropped the workspace.
            while (workspace_ && workspace_->TransactionDepth() > 0)
                workspace_->Rollback();
        } catch (const RuntimeError &) {
            // The workspace is dropped below: what a failed rollback leaves is never committed.
        }
        // The databases are closed before Discard, which could not remove a file still held open.
        photoDb_.reset();
        indexDb_.reset();
        if (workspace_)
            workspace_->Close();
        workspace_.reset();
        if (target_) {
            OwnerEventPump pumpEvents;
            target_->Discard([&](int done, int total) {
                // Shows the share already taken back: 250 of 1000 gives 25.
                owner_.UpdateProgress(100.f * float(done) / float(total));
                pumpEvents();
            });
        }
    }
    return ok;
}

} // namespace dt
