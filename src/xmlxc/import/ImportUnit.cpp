// Both drivers end the same way: a failed run rolls back every level it opened, and the databases
// and the workspace are released whatever happened.
#include "xmlxc/import/ImportUnit.h"
#include "platform/fs/FolderListing.h"

#include "common/basErrTrap.h"
#include "common/basFileIO.h"
#include "xmlxc/import/ImportFileCopy.h"
#include "xmlxc/import/mdlNewProjectDB.h"

namespace dt {

ImportUnit::ImportUnit(IImportOwner &owner, IImportPrompts &prompts, ui::Feedback &feedback)
    : owner_(owner), feedback_(feedback), copy_(std::make_unique<ImportFileCopy>(owner, prompts, log_))
{
    setMadeRecord(&ownRecord_);
}

ImportUnit::~ImportUnit()
{
    indexDb_.reset();
    photoDb_.reset();
}

QString ImportUnit::MediaDir() const { return copy_->MediaDir(); }

void ImportUnit::setMediaDir(const QString &folder)
{
    if (!RemoveTrailingBackslash(folder).isEmpty())
        copy_->setMediaDir(NativePath(RemoveTrailingBackslash(folder)));
}

const QStringList &ImportUnit::MediaFolders() const { return copy_->MediaFolders(); }

void ImportUnit::setMadeRecord(fs::MadeRecord *record)
{
    made_ = record ? record : &ownRecord_;
    copy_->setMadeRecord(made_);
    newDatabases_.setRecord(made_);
}

bool ImportUnit::makeSaveFolder()
{
    return made_->MakeFolder(NativePath(saveFolder_));
}

QString ImportUnit::databasePath(const QString &name) const
{
    return ImportWorkingName(RemoveTrailingBackslash(saveFolder_) + u'\\' + name);
}

bool ImportUnit::commitImport()
{
    WriteStandardTypes(indexDb_, standards_);
    WriteStandardTypes(photoDb_, standards_);
    // The new databases commit without waiting for the disk; one flush then puts the files the
    // records name and the databases that hold them on the disk together, and the import is done
    // only once it has. An import stopped before that point is one the user reads in again.
    workspace_->CommitTrans();
    return copy_->Flush(newDatabases_);
}

bool ImportUnit::Import()
{
    const fs::ListingWalk listings;
    bool ok = false;
    try {
        ok = run();
    } catch (const RuntimeError &e) {
        ReportRuntimeError(feedback_, e);
        ok = false;
    }
    if (!ok && workspace_) {
        try {
            while (workspace_->TransactionDepth() > 0)
                workspace_->Rollback();
        } catch (const RuntimeError &) {
            // The workspace is dropped below: what a failed rollback leaves is never committed.
        }
    }
    indexDb_.reset();
    photoDb_.reset();
    workspace_.reset();
    // Only now, all of it committed and on the disk, does the folder become a project.
    if (ok && !FinishImportedDatabases(NativePath(RemoveTrailingBackslash(saveFolder_)), made_)) {
        const QString text = QStringLiteral("読み込んだデータベースを工事データとして保存できませんでした。保存先のフォルダを確認してください。");
        feedback_.message(text, QString(), ui::Icon::Warning);
        log_.AddMessage(text);
        ok = false;
    }
    return ok;
}

} // namespace dt
