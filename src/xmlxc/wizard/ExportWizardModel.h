// The rules of the export wizard, without a window: the project it exports and its guideline, the
// pages and the way between them, the document kinds, the save target, the division over media,
// the run of the export driver as its owner, the finish text and the log of export targets. The
// form frmExportXML only shows this model and hands it the user's input.
#pragma once

#include "database/mdlDTDB.h"
#include "xmlxc/api/IExportOwner.h"
#include "xmlxc/export/ExportRun.h"
#include "xmlxc/wizard/PreDataCheck.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>

namespace dt {

class ExportWizardModel : public IExportOwner
{
public:
    enum class Page { Introduction, SelData, IncludeC, IncludeB, SaveTo, Divide, Confirm, Progress, Finish };

    // The civil kind boxes by index: 0 INDEX_C (always), 1 MEET, 2 PLAN, 3 OTHRS, 4 FACILITY,
    // 5 DRAWINGS, 6 the special-provision files (DRAWINGS\SPEC), 7 DRAWINGF, 8 PHOTO.
    enum Kind { Index = 0, Meet, Plan, Othrs, Facility, DrawingS, Spec, DrawingF, Photo, KindCount };
    struct Box
    {
        bool checked = true;
        bool enabled = true;
    };

    struct Preset
    {
        const char16_t *name;
        int size;       // units of 1,000,000 bytes; 0: keep
        int sectorSize; // bytes; 0: keep
    };
    static const std::array<Preset, 10> &Presets();

    // A box of the division dialog with its up-down: the range, the up-down's step and the length
    // limit of the text, the digits of the maximum, so that a number beyond the range can be typed
    // whole and then brought back into it.
    struct DivideField
    {
        int minimum, maximum, step, maxLength;
    };
    static constexpr DivideField DivideSizeField{1, 2048, 1, 4};        // MB of 1,000,000 bytes
    static constexpr DivideField SectorSizeField{512, 262144, 128, 6}; // bytes
    // The number a box's text stands for: the number the text begins with (0 when there is none),
    // rounded to a whole number and brought into the field's range.
    static int DivideFieldValue(const QString &text, const DivideField &field);

    ExportWizardModel();

    // ---- What the component hands over, and the project ------------------------------------
    QString CurrentEditDTFile, CurrentEditLKFile;
    std::int32_t Portal = 0;
    bool Initialize();
    bool LoadProjectInfo(const QString &path);
    // The project option: the project being edited (0) or one the user chose (1).
    int projectOption() const { return projectOption_; }
    bool projectOptionEnabled(int option) const { return option == 0 ? currentEnabled_ : chosenEnabled_; }
    // Applies the option; true when its project is loaded (the way on is open).
    bool selectProjectOption(int option);
    // A project file the user picked; false (and the message) when it cannot be read.
    bool chooseProjectFile(const QString &path);
    QString selectedProjectFile() const { return selectedFile_; }
    QString projectFolder() const;
    const StandardTypes &standards() const { return standards_; }
    QString projectName, placeText, beginText, endText, placeLabel = QStringLiteral("路線水系名:");
    bool IsBuildingProject() const { return Guideline(standards_).IsBuildingWorks(); }
    bool HasFacilityKind() const;
    bool StyleSheetsAllowed() const;
    bool MediaInfoUsed() const;
    QString SpecKindName() const;
    QString FacilityKindName() const;
    static QString FormatProjectDate(const QString &stored);

    // ---- Pages -----------------------------------------------------------------------------
    Page page() const { return page_; }
    // The next page, or the same page when a check keeps the user here.
    Page next();
    Page back();
    void enterPage(Page page);
    bool nextEnabled() const;

    // ---- Kinds -----------------------------------------------------------------------------
    std::array<Box, KindCount> kinds;
    // The building kind boxes by building kind number: 0 INDEX_C (always), 1 to 10 the kinds, 11
    // the photo box, which is never shown.
    std::array<Box, 12> buildingKinds;
    Box styleSheet, styleSheetEx;
    bool styleSheetNoteVisible = false;
    void setKind(int index, bool checked);
    void setStyleSheet(bool checked);
    void includeAll(bool checked);
    QString kindCaption(int index) const;
    void setBuildingKind(int index, bool checked);
    void includeAllBuilding(bool checked);
    static QString buildingKindCaption(int index);
    // The data checks of the kinds page: every problem is asked through `confirm` (button type 2:
    // 0 ignore all, 1 ignore, 2 stay); false keeps the wizard on the page. The files found missing
    // when the user goes on are left out of the run, each told on the finish page.
    bool CheckCivilData(const ConfirmDialog &confirm);
    // The same for the building kinds page, asked through `ask` (0 stay, 1 ignore, 2 ignore all).
    bool CheckBuildingData(const BuildingCheckDialog &ask) const;

    // ---- Save target, media and division ---------------------------------------------------
    QString saveToText;
    QString mediaInfoText;
    // The PHOTO04 option (its box and the notice panel beside it), shown for photo code 9 only.
    bool photo04Visible = false, photo04Checked = false;
    // What the notice panel tells when it is clicked.
    void ShowPhoto04Notice() const;
    QString mediaTypeText, freeSpaceText, neededSizeText;
    // The rules for a save target; quiet: no message and no question. A missing folder is made when
    // the user agrees, and goes again with a run that fails or is stopped while nothing else is in it.
    bool CheckSaveTarget(const QString &path, bool quiet);
    void ProposeSaveTarget();
    void ShowTargetDriveInfo(const QString &path);
    // The bytes the chosen files of a civil or a building-works project need, each file rounded up
    // to whole units of 5,120 bytes; the estimate of the project's own kind fills both "必要な容量:".
    std::int64_t EstimateCivilSize() const;
    std::int64_t EstimateBuildingSize() const;
    void ShowNeededSize();
    int divideOption = 1; // 0 do not divide, 1 divide
    bool divideEnabled = true;
    int presetIndex() const { return preset_; }
    void selectPreset(int index);
    int divisionSize = 640;
    std::int32_t sectorSize = 2048;
    QString confirmText() const;

    // ---- The run ---------------------------------------------------------------------------
    QString SaveFolder;
    bool userDivide = false;
    QString detailText;
    bool folderOpen = true;
    // Where the run shows itself (set by the form): progress 0 to 100 and the two status lines.
    std::function<void(int)> showProgress;
    std::function<void(const QString &, const QString &)> showStatus;
    ConfirmDialog confirmDialog;
    BuildingCheckDialog ignoreDialog;
    // The drive the driver asks (tests).
    const ExportDrive *drive = nullptr;
    void RunExport();
    QString finishText() const;
    // Whether the run wrote the delivery into the target (without the files the user chose to go on
    // without). A run that stopped took back what it wrote: its target is not offered.
    bool Delivered() const { return delivered_; }
    // The finish page's button: the choice to open the target stored, and the target opened when
    // the run delivered.
    void Finish(const std::function<void(const QString &)> &openFolder);
    // ExportLog.log in this user's data folder.
    static QString ExportLogPath();
    bool AppendExportLog() const;

    // IExportOwner.
    void UpdateProgress(float percentage) override;
    void UpdateStatus(const QString &status1, const QString &status2) override;
    bool QuestionCancel() override;
    std::int32_t UserDivide() const override { return userDivide ? -1 : 0; }
    std::int32_t DiskSize() const override;
    std::int32_t SectorSize() const override { return sectorSize; }
    bool Canceled() const override { return canceled_; }
    void setCanceled(bool canceled) override { canceled_ = canceled; }
    std::int64_t DiskSizeFix() const override { return std::int64_t(divisionSize) * 1000 * 1000; }

    static inline const QString Caption = QStringLiteral("提出データ作成ウィザード");

private:
    void clearProjectInfo();
    bool RunCivilExport();
    bool RunBuildingExport();
    // The folder a typed target names: without the separators it ends with, and the parent of a
    // PHOTO folder when the delivery is not divided.
    QString targetFolder(const QString &path) const;

    Page page_ = Page::Introduction;
    int projectOption_ = 0;
    bool currentEnabled_ = true, chosenEnabled_ = true;
    bool initialising_ = false;
    QString selectedFile_;
    StandardTypes standards_{};
    int preset_ = 0;
    bool canceled_ = false;
    QStringList missingIgnored_;
    bool delivered_ = false;
    QString madeSaveFolder_; // the target folder the target page made (native)
    OwnerEventPump pumpEvents_; // the window answers while a run asks its cancel question
    int progress_ = 0;
};

} // namespace dt
