// The building-works export driver: one run turns a building-works project into delivery media. It
// runs the index writer and the writer of each chosen kind, checks the file sizes, places every
// kind's files on media (a kind's management files go with it onto each medium it reaches), writes
// one index per medium and copies everything, then writes the file list. It shows no window of
// its own but the disc prompts: progress, status and the cancel question go to its owner.
#pragma once

#include "exchange/CErrorLog.h"
#include "exchange/CFiles.h"
#include "xmlxc/api/IExportOwner.h"
#include "xmlxc/export/ExportRun.h"

#include <QString>
#include <array>
#include <cstdint>

namespace dt {

class ExportUnitB
{
public:
    // What the run has to ask or tell the user (the discs, the free space) goes to `feedback`.
    explicit ExportUnitB(ui::Feedback &feedback);
    ~ExportUnitB();

    IExportOwner *Owner() const { return owner_; }
    void setOwner(IExportOwner *owner) { owner_ = owner; }
    // Check mode: indexes, DTDs, XML files and folders only, nothing written into the project.
    bool DataCheck() const { return dataCheck_; }
    void setDataCheck(bool on) { dataCheck_ = on; }
    CErrorLogs &ErrorLogs() { return errorLogs_; }
    QString SaveFolder() const { return saveFolder_; }
    void setSaveFolder(const QString &folder) { saveFolder_ = folder; }
    // The project folder, which holds index.dt.
    QString KojiFolder() const { return kojiFolder_; }
    void setKojiFolder(const QString &folder) { kojiFolder_ = folder; }

    // The ten kinds, 1 plan … 10 others (the building-kind numbers).
    bool ExportBPlan() const { return kinds_[0]; }
    void setExportBPlan(bool on) { kinds_[0] = on; }
    bool ExportBSchedule() const { return kinds_[1]; }
    void setExportBSchedule(bool on) { kinds_[1] = on; }
    bool ExportBMeet() const { return kinds_[2]; }
    void setExportBMeet(bool on) { kinds_[2] = on; }
    bool ExportBMaterial() const { return kinds_[3]; }
    void setExportBMaterial(bool on) { kinds_[3] = on; }
    bool ExportBProcess() const { return kinds_[4]; }
    void setExportBProcess(bool on) { kinds_[4] = on; }
    bool ExportBInspect() const { return kinds_[5]; }
    void setExportBInspect(bool on) { kinds_[5] = on; }
    bool ExportBSalvage() const { return kinds_[6]; }
    void setExportBSalvage(bool on) { kinds_[6] = on; }
    bool ExportBDrawF() const { return kinds_[7]; }
    void setExportBDrawF(bool on) { kinds_[7] = on; }
    bool ExportBMaint() const { return kinds_[8]; }
    void setExportBMaint(bool on) { kinds_[8] = on; }
    bool ExportBOthrs() const { return kinds_[9]; }
    void setExportBOthrs(bool on) { kinds_[9] = on; }
    // Kind 1 to 10 by number (the wizard's boxes).
    void setExportKind(int kind, bool on);
    // Stored only: a building-works index names no style sheet.
    bool ExportStyleSheet() const { return styleSheet_; }
    void setExportStyleSheet(bool on) { styleSheet_ = on; }
    bool ExportStyleSheetEx() const { return styleSheetEx_; }
    void setExportStyleSheetEx(bool on) { styleSheetEx_ = on; }

    // Where the run meets the machine: the target drive and the confirmation dialog (each has a
    // default; tests and the wizard set their own).
    void setDrive(const ExportDrive *drive) { drive_ = drive; }
    void setConfirmDialog(ConfirmDialog confirm) { confirm_ = std::move(confirm); }

    // Runs the export: true when every medium has been written whole; false when the run stopped or
    // a file could not be copied (the reasons are in ErrorLogs, or the user cancelled).
    bool ExportXML_B();
    // Whether the last run wrote every medium and the file list: also when it returned false for
    // files the user chose to leave out; never when it stopped.
    bool MediaWritten() const { return mediaWritten_; }

    // The files of the last run on their media, and the number of media.
    const CFiles &FileList() const { return fileList_; }
    int MediaCount() const { return mediaCount_; }

private:
    class Run;

    ui::Feedback &feedback_;
    IExportOwner *owner_ = nullptr;
    bool dataCheck_ = false;
    CErrorLogs errorLogs_;
    QString saveFolder_, kojiFolder_;
    std::array<bool, 10> kinds_{};
    bool styleSheet_ = false, styleSheetEx_ = false;
    const ExportDrive *drive_ = nullptr;
    ConfirmDialog confirm_;
    CFiles fileList_;
    int mediaCount_ = 0;
    bool mediaWritten_ = false;
};

} // namespace dt
