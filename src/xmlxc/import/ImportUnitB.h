// The building-works import driver: a delivered building-works data set (index code 14; one folder,
// DISK1..n folders side by side, or discs inserted one after another) becomes a new project. It
// makes index.dt and photo.dt from the templates, writes the applied standards the wizard detected,
// has the index reader and then the reader of each of the ten kinds take in its management file,
// and copies the files each kind lists into the project's building folders. Everything the readers
// write is one transaction of the import: a failed import leaves no half-filled tables.
#pragma once

#include "database/mdlDTDB.h"
#include "exchange/CErrorLog.h"
#include "exchange/CFiles.h"
#include "platform/dao/Dao.h"
#include "xmlxc/import/IImportOwner.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace dt {

class ImportBuildReader;
class ImportFileCopy;

class ImportUnitB
{
public:
    ImportUnitB(IImportOwner &owner, IImportPrompts &prompts);
    ~ImportUnitB();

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
    // The applied standards detected on the delivery, written into both new databases.
    void SetImportStandardTypes(const StandardTypes &standards) { standards_ = standards; }

    // Runs the whole import. True only when every management file that is there was read whole
    // and no copy was stopped; on false, nothing of the delivery stays in the databases.
    bool Import();

private:
    bool run();
    // The database made from its template, brought up to date and given the standards record.
    dao::DatabasePtr makeDatabase(const QString &templateName, const QString &fileName, bool photo);
    bool readIndex();
    bool readKind(int kind);
    // Runs a reader with the driver's workspace; its log and cut mark join the driver's.
    bool runReader(ImportBuildReader &reader);
    void failWithBox(const QString &line);
    QString databasePath(const QString &name) const;

    IImportOwner &owner_;
    std::unique_ptr<ImportFileCopy> copy_;
    CErrorLogs log_;
    CFiles files_;
    QString messageTitle_;
    QString indexFileTitle_ = QStringLiteral("INDEX_C.XML");
    QString saveFolder_;
    bool cutString_ = false;
    StandardTypes standards_{};
    dao::WorkspacePtr workspace_;
    dao::DatabasePtr indexDb_, photoDb_;
};

} // namespace dt
