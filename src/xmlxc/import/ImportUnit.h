// What the civil and the building-works import drivers share: the properties the wizard sets, the
// media the copy searches, the two new databases in the import's own workspace, and the end of an
// import: committed whole after its files are on the disk, or rolled back whole.
#pragma once

#include "database/mdlDTDB.h"
#include "exchange/CErrorLog.h"
#include "exchange/CFiles.h"
#include "platform/dao/Dao.h"
#include "platform/fs/FileOps.h"
#include "platform/fs/MadeRecord.h"
#include "platform/ui/Feedback.h"
#include "xmlxc/import/IImportOwner.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace dt {

class ImportFileCopy;

class ImportUnit
{
public:
    // What the import tells the user in a message of its own (a folder it cannot make, a database it
    // cannot open) goes to `feedback`; the owner and the prompts answer the rest.
    ImportUnit(IImportOwner &owner, IImportPrompts &prompts, ui::Feedback &feedback);
    virtual ~ImportUnit();

    const CErrorLogs &ErrorLogs() const { return log_; }
    QString MessageTitle() const { return messageTitle_; }
    void setMessageTitle(const QString &title) { messageTitle_ = title; }
    CFiles &Files() { return files_; }
    QString IndexFileTitle() const { return indexFileTitle_; }
    void setIndexFileTitle(const QString &title) { indexFileTitle_ = title; }
    QString SaveFolder() const { return saveFolder_; }
    void setSaveFolder(const QString &folder) { saveFolder_ = folder; }
    bool CutString() const { return cutString_; }
    QString MediaDir() const;
    // Trailing backslashes are removed and the folder joins the known medium folders.
    void setMediaDir(const QString &folder);
    const QStringList &MediaFolders() const;
    // Where the import notes every file and folder it makes in the save folder, so that its owner
    // can take back a run that failed; the driver's own record when none is given.
    void setMadeRecord(fs::MadeRecord *record);

    // Runs the whole import. True only when every management file that is there was read whole
    // and no copy was stopped; on false, nothing of the delivery stays in the databases, which keep
    // their working names (the folder is no project, and is recognised as an unfinished import).
    bool Import();

protected:
    // The driver's own steps, inside Import's rollback.
    virtual bool run() = 0;
    // Makes the save folder with its missing levels, each noted as made; false when it cannot be made.
    bool makeSaveFolder();
    // The standards record written into both databases, the transaction committed, then the copied
    // files and the new databases put on the disk in one flush; false when the commit raised nothing
    // but the flush failed, which fails the import (its new project is discarded as any failed one).
    bool commitImport();
    // Where the new database of that name ("index.dt") is built: under its working name in the save
    // folder, which it leaves for its own name only once the import is done.
    QString databasePath(const QString &name) const;

    IImportOwner &owner_;
    ui::Feedback &feedback_;
    CErrorLogs log_;
    std::unique_ptr<ImportFileCopy> copy_;
    CFiles files_;
    QString messageTitle_;
    QString indexFileTitle_ = QStringLiteral("INDEX_C.XML");
    QString saveFolder_;
    bool cutString_ = false;
    StandardTypes standards_{};
    dao::WorkspacePtr workspace_;
    dao::DatabasePtr indexDb_, photoDb_;
    // The new databases' copies of their templates, put on the disk with the delivered files; their
    // writing begins at once, while the import goes on.
    fs::CopyBatch newDatabases_{fs::CopyBatch::Existing::Replace, fs::CopyBatch::WriteBack::AtOnce};

private:
    fs::MadeRecord ownRecord_;
    fs::MadeRecord *made_ = &ownRecord_;
};

} // namespace dt
