// The civil import driver: a delivered civil data set (one folder, DISK1..n folders side by side, or
// discs inserted one after another) becomes a new project. It makes index.dt and photo.dt from the
// templates, has each reader take in its management file and copies the files they list. Everything
// the readers write is one transaction of the import: a failed import leaves no half-filled tables.
#pragma once

#include "exchange/CErrorLog.h"
#include "exchange/CFiles.h"
#include "exchange/StandardVersion.h"
#include "platform/dao/Dao.h"
#include "xmlxc/import/IImportOwner.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>

namespace dt {

class ImportFileCopy;
class ImportReader;
class OrgFolders;

class ImportUnitC
{
public:
    ImportUnitC(IImportOwner &owner, IImportPrompts &prompts);
    ~ImportUnitC();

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

    // Runs the whole import. True only when every management file that is there was read whole
    // and no copy was stopped; on false, nothing of the delivery stays in the databases.
    bool Import();

    // The DTD_version attribute of a file's root element (name compared without regard to case);
    // empty when the file is missing, cannot be read or has none.
    static QString DtdVersion(const QString &path);

private:
    struct DocumentStep;

    bool run();
    bool openDatabases();
    bool readIndex();
    bool readDocument(const DocumentStep &step);
    bool readSpecFiles();
    bool readPhotos();
    bool cancelCheck(float percent);
    // Runs a reader's ImportXML with the driver's workspace and takes its log and cut flag.
    bool runReader(ImportReader &reader);
    void fail(const QString &text, bool messageBox);
    const StandardVersion &detected();
    QString databasePath(const char *name) const;

    IImportOwner &owner_;
    std::unique_ptr<ImportFileCopy> copy_;
    CErrorLogs log_;
    CFiles files_;
    QString messageTitle_;
    QString indexFileTitle_ = QStringLiteral("INDEX_C.XML");
    QString saveFolder_;
    bool cutString_ = false;
    bool facility_ = false;
    StandardTypes standards_{};
    std::unique_ptr<OrgFolders> othrsOrgFolders_;
    dao::WorkspacePtr workspace_;
    dao::DatabasePtr indexDb_, photoDb_;
    // What the standard detection found, per medium folder.
    QHash<QString, std::shared_ptr<StandardVersion>> detections_;
};

} // namespace dt
