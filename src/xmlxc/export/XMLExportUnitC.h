// The civil export driver: one run turns a civil-works project into delivery data. It reads the
// project's guideline codes, runs the writer of each chosen document kind, checks the file sizes,
// assigns every file to a medium, writes the media and the file list. It shows no window: progress,
// status and the cancel question go to its owner, its prompts (the discs, the free space) to the
// feedback it is made with, messages to ErrorLogs.
#pragma once

#include "exchange/CErrorLog.h"
#include "exchange/CFiles.h"
#include "platform/dao/Dao.h"
#include "xmlxc/api/IExportOwner.h"
#include "xmlxc/export/ExportRun.h"
#include "xmlxc/export/XMLExportWriters.h"

#include <QString>
#include <QStringList>
#include <cstdint>

namespace dt {

class ExportUnitC
{
public:
    explicit ExportUnitC(ui::Feedback &feedback);
    ~ExportUnitC();

    IExportOwner *Owner() const { return owner_; }
    void setOwner(IExportOwner *owner) { owner_ = owner; }
    // Check mode: the export for the data check (every writer reads only; no data files, no file list).
    bool DataCheck() const { return dataCheck_; }
    void setDataCheck(bool on) { dataCheck_ = on; }
    CErrorLogs &ErrorLogs() { return errorLogs_; }
    QString SaveFolder() const { return saveFolder_; }
    void setSaveFolder(const QString &folder) { saveFolder_ = folder; }
    // The project folder, which holds index.dt and photo.dt.
    QString KojiFolder() const { return kojiFolder_; }
    void setKojiFolder(const QString &folder) { kojiFolder_ = folder; }

    bool ExportMeet() const { return meet_; }
    void setExportMeet(bool on) { meet_ = on; }
    bool ExportPlan() const { return plan_; }
    void setExportPlan(bool on) { plan_ = on; }
    bool ExportOthrs() const { return othrs_; }
    void setExportOthrs(bool on) { othrs_ = on; }
    bool ExportFacility() const { return facility_; }
    void setExportFacility(bool on) { facility_ = on; }
    bool ExportDrawingS() const { return drawingS_; }
    void setExportDrawingS(bool on) { drawingS_ = on; }
    bool ExportSpec() const { return spec_; }
    void setExportSpec(bool on) { spec_ = on; }
    bool ExportDrawingF() const { return drawingF_; }
    void setExportDrawingF(bool on) { drawingF_ = on; }
    bool ExportPhoto() const { return photo_; }
    void setExportPhoto(bool on) { photo_ = on; }
    bool ExportStyleSheet() const { return styleSheet_; }
    void setExportStyleSheet(bool on) { styleSheet_ = on; }
    bool ExportStyleSheetEx() const { return styleSheetEx_; }
    void setExportStyleSheetEx(bool on) { styleSheetEx_ = on; }
    // Handed to the earlier family's photo writer.
    QString MediaInfo() const { return mediaInfo_; }
    void setMediaInfo(const QString &text) { mediaInfo_ = text; }
    // Non-zero: photo code 9 is delivered with the PHOTO04 DTD and style sheet.
    std::int32_t ExportPhoto04DTD() const { return photo04_; }
    void setExportPhoto04DTD(std::int32_t flag) { photo04_ = flag; }
    // A workspace of the caller's through which the writers give delivery names back to the project.
    dao::WorkspacePtr ReferWorkspace() const { return referWorkspace_; }
    void setReferWorkspace(const dao::WorkspacePtr &ws) { referWorkspace_ = ws; }

    // Where the run meets the machine: the target drive, the confirmation dialog and the writers
    // (each has a default; tests and the wizard set their own).
    void setDrive(const ExportDrive *drive) { drive_ = drive; }
    void setConfirmDialog(ConfirmDialog confirm) { confirm_ = std::move(confirm); }
    void setWriterFactory(KindWriterFactory factory) { factory_ = std::move(factory); }

    // Source files the user was told are missing (the wizard's data check) and chose to go on
    // without: a copy of one of them that is still missing is told in ErrorLogs and passed over.
    // Any other copy that fails ends the run.
    void setMissingFilesIgnored(const QStringList &sources) { missingIgnored_ = sources; }

    // Runs the export: true when every medium has been written (without the files passed over as
    // above, each told in ErrorLogs); false when the run stopped (the reasons are in ErrorLogs, or
    // the user cancelled).
    bool ExportXML();

    // The files of the last run on their media, and the number of media.
    const CFiles &FileList() const { return fileList_; }
    int MediaCount() const { return mediaCount_; }

private:
    bool run(ExportRun &run);

    ui::Feedback &feedback_;
    IExportOwner *owner_ = nullptr;
    bool dataCheck_ = false;
    CErrorLogs errorLogs_;
    QString saveFolder_, kojiFolder_;
    bool meet_ = false, plan_ = false, othrs_ = false, facility_ = false;
    bool drawingS_ = false, spec_ = false, drawingF_ = false, photo_ = false;
    bool styleSheet_ = false, styleSheetEx_ = false;
    QString mediaInfo_;
    QStringList missingIgnored_;
    std::int32_t photo04_ = 0;
    dao::WorkspacePtr referWorkspace_;
    const ExportDrive *drive_ = nullptr;
    ConfirmDialog confirm_;
    KindWriterFactory factory_;
    CFiles fileList_;
    int mediaCount_ = 0;
};

} // namespace dt
