// The photo import driver: delivered photo data (a civil PHOTO folder with PHOTO.XML, or a
// building-works photo folder) read into a project, replacing its photos, added to them, or as a new
// project. The reading happens in one transaction and, when replacing, in a work folder: a reading
// that fails or is stopped leaves the project exactly as it was.
#pragma once

#include "database/mdlDTDB.h"
#include "exchange/CErrorLog.h"
#include "exchange/CFiles.h"
#include "platform/dao/Dao.h"
#include "platform/ui/Feedback.h"
#include "xmlxc/import/IImportOwner.h"

#include <QString>
#include <memory>

namespace dt {

class ImportFileCopy;
class PhotoImportTarget;

class ImportUnitP
{
public:
    // The import's own messages (a target it cannot prepare, a delivery it cannot read) go to `feedback`.
    ImportUnitP(IImportOwner &owner, IImportPrompts &prompts, ui::Feedback &feedback);
    ~ImportUnitP();

    const CErrorLogs &ErrorLogs() const { return log_; }
    QString MessageTitle() const { return messageTitle_; }
    void setMessageTitle(const QString &title) { messageTitle_ = title; }
    CFiles &Files() { return files_; }
    QString MediaDir() const { return mediaDir_; }
    // Every trailing backslash is removed.
    void setMediaDir(const QString &folder);
    QString SaveFolder() const { return saveFolder_; }
    void setSaveFolder(const QString &folder) { saveFolder_ = folder; }
    bool CutString() const { return cutString_; }
    void setReadKoji(bool read) { readKoji_ = read; }
    // 0 replace the open project's photos, 1 add to them, 2 a new project.
    void setReadType(int type) { readType_ = type; }
    StandardTypes ImportStandardTypes() const { return standards_; }
    void setImportStandardTypes(const StandardTypes &standards) { standards_ = standards; }

    // The whole reading. True only when it was read and copied whole and the project took it.
    bool Import();

private:
    bool run();
    bool PrepareTargetFolder();
    bool OpenTargetPhotoDatabase();
    bool ImportBuildingPhotoFolder(const QString &databaseFile);
    // A new project made from a building photo folder is a building-works project with the project
    // information the folder carries: the folder is the project's whole photo delivery, and a new
    // project has nothing of its own to keep. Faults are raised.
    void MakeBuildingProject();
    bool ImportCivilPhotoData();
    bool settle();
    bool cancelled(float percent);
    void fail(const QString &text, bool messageBox);

    IImportOwner &owner_;
    IImportPrompts &prompts_;
    ui::Feedback &feedback_;
    CErrorLogs log_;
    CFiles files_;
    QString messageTitle_, mediaDir_, saveFolder_;
    bool cutString_ = false;
    bool readKoji_ = false;
    int readType_ = 2;
    StandardTypes standards_{};
    std::unique_ptr<PhotoImportTarget> target_;
    dao::WorkspacePtr workspace_;
    dao::DatabasePtr photoDb_, indexDb_;
};

} // namespace dt
