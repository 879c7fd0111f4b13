// The result window is made from the held run, civil or building works: its findings, the
// standard codes, the records its checkers kept and the construction name the index check read.
// Its events are passed on as the component's own.
#include "xmlcc/viewer/CheckViewerWindows.h"

#include "xmlcc/engine/CheckDRAWING.h"
#include "xmlcc/engine/CheckUnitB.h"
#include "xmlcc/engine/CheckFACILITY.h"
#include "xmlcc/engine/CheckMEET.h"
#include "xmlcc/engine/CheckOTHRS02.h"
#include "xmlcc/engine/CheckOTHRS03.h"
#include "xmlcc/engine/CheckPLAN.h"
#include "xmlcc/engine/DataCheckComponent.h"
#include "xmlcc/engine/mdlCheckLibrary.h"
#include "xmlcc/viewer/frmCheckOption.h"
#include "xmlcc/viewer/frmCheckReportB.h"
#include "xmlcc/viewer/frmCheckReportC.h"

#include <memory>

namespace dt::xmlcc::viewer {

namespace {

// Copies the eight codes field by field. When the unit has no StandardVersion, the zero defaults
// of StandardCodes stay, so the window still gets a complete record.
view::StandardCodes CodesOf(const CheckUnitC &unit)
{
    view::StandardCodes codes;
    if (const dt::StandardVersion *v = unit.StandardVersion()) {
        codes.IndexC = v->IndexC();
        codes.IndexD = v->IndexD();
        codes.Photo = v->Photo();
        codes.Drawing = v->Drawing();
        codes.DrawingS = v->DrawingS();
        codes.DrawingF = v->DrawingF();
        codes.Survey = v->Survey();
        codes.Boring = v->Boring();
    }
    return codes;
}

// The cast gives null both when the run has no checker for the document and when the checker is of
// another class. Callers can therefore try a type and skip the record if it does not fit.
template <typename T>
const T *CheckerOf(const CheckUnitC &unit, CheckDocument document)
{
    return dynamic_cast<const T *>(unit.DocumentChecker(document));
}

} // namespace

// A QPointer does not delete what it points to, so the windows are deleted explicitly here. One
// that its owner widget has already destroyed reads as null and is skipped.
CheckViewerWindows::~CheckViewerWindows() { ReleaseWindows(); }

frmCheckReportC *CheckViewerWindows::CivilWindow() const { return civil_.data(); }

frmCheckReportB *CheckViewerWindows::BuildingWindow() const { return building_.data(); }

// The round carries values both ways: its codes preselect the dialog, and the user's choice is
// written back only when the dialog asks for a restart. Otherwise the codes and the position in
// the round stay as they were.
void CheckViewerWindows::ShowOptionWindow(DataCheckComponent &check, bool building, OptionRound &round,
                                          QObject *ownerObject)
{
    QWidget *owner = qobject_cast<QWidget *>(ownerObject);
    std::unique_ptr<frmCheckOption> dialog;
    if (building)
        dialog = std::make_unique<frmCheckOptionB>(owner);
    else
        dialog = std::make_unique<frmCheckOptionC>(owner);
    dialog->setStandardTypeIndexC(round.indexC);
    dialog->setStandardTypePhoto(round.photo);
    dialog->setStandardTypeDrawingS(round.drawingS);
    dialog->setStandardTypeDrawingF(round.drawingF);
    // A zero in either coordinate leaves the placement to Qt.
    if (round.left != 0 && round.top != 0)
        dialog->move(round.left, round.top);
    // Connected before the dialog runs, because exec blocks until it is closed and the signal may
    // come in between.
    QObject::connect(dialog.get(), &frmCheckOption::SelectStandard, &check, &DataCheckComponent::SelectStandard);
    if (runOption)
        runOption(*dialog);
    else
        dialog->exec();
    round.restart = dialog->Restart();
    if (round.restart) {
        round.indexC = dialog->StandardTypeIndexC();
        round.photo = dialog->StandardTypePhoto();
        round.drawingS = dialog->StandardTypeDrawingS();
        round.drawingF = dialog->StandardTypeDrawingF();
        round.left = dialog->x();
        round.top = dialog->y();
    }
}

// A building run is looked for first, then a civil one; false means that neither is held. The
// window is made and filled only on the first call. Later calls just show it again until
// ReleaseWindows drops it.
bool CheckViewerWindows::ShowResultWindow(DataCheckComponent &check, QObject *ownerObject)
{
    QWidget *owner = qobject_cast<QWidget *>(ownerObject);
    if (const CheckUnitB *building = check.BuildingUnit()) {
        if (!building_) {
            building_ = new frmCheckReportB(owner);
            const CheckStandardTypes t = building->GetCheckStandardTypes();
            // The values go in by position, so this order must match the receiving type.
            building_->SetReportStandardTypes(
                {t.IndexC, t.IndexD, t.Photo, t.Drawing, t.DrawingS, t.DrawingF, t.Survey, t.Boring});
            // The run numbers its kinds from 1 in display order; the window from 0.
            for (int kind = 1; kind <= view::kBuildKindCount; ++kind) {
                // The completion drawings have a record type and an accessor of their own. A kind
                // without records is left unset in the window.
                if (kind == build_kind::BDRAWF) {
                    if (const CDrawBInfos *drawings = building->ChkDataBDRAWF())
                        building_->setRecords(kind - 1, view::BuildRecordRowsOf(*drawings));
                } else if (const CBuildInfos *documents = building->ChkDataB(kind)) {
                    building_->setRecords(kind - 1, view::BuildRecordRowsOf(*documents));
                }
            }
            building_->setKojiName(CheckedKojiName());
            building_->setErrorLogs(building->ErrorLogs());
            // Connected only where the window is made. Connecting on each showing would deliver
            // one jump several times.
            QObject::connect(building_, &frmCheckReportB::Jump, &check, &DataCheckComponent::Jump);
            QObject::connect(building_, &frmCheckReportB::ListHide, &check, &DataCheckComponent::ListHide);
        }
        showWindow(building_);
        return true;
    }
    const CheckUnitC *unit = check.CivilUnit();
    if (!unit)
        return false;
    if (!civil_) {
        civil_ = new frmCheckReportC(owner);
        civil_->SetCivilReportStandardTypes(CodesOf(*unit));
        view::CivilRecords records;
        // Both drawing documents use the same checker class, so the document code alone tells them
        // apart. The records hold pointers into the checkers' data, which is not copied here.
        if (const auto *drawings = CheckerOf<CheckDRAWING>(*unit, CheckDocument::DrawingS))
            records.DrawingSInfoDt = drawings->DrawingInfoDt().get();
        if (const auto *meets = CheckerOf<CheckMEET>(*unit, CheckDocument::Meet))
            records.MeetInfoDt = &meets->MeetInfoDt();
        if (const auto *plans = CheckerOf<CheckPLAN>(*unit, CheckDocument::Plan))
            records.PlanInfoDt = &plans->PlanInfoDt();
        if (const auto *drawings = CheckerOf<CheckDRAWING>(*unit, CheckDocument::DrawingF))
            records.DrawingFInfoDt = drawings->DrawingInfoDt().get();
        // The same document is tried as two checker classes, and each match fills its own field of
        // the records.
        if (const auto *othrs = CheckerOf<CheckOTHRS02>(*unit, CheckDocument::Othrs))
            records.OthrsInfoDt = &othrs->OthrsInfoDt();
        if (const auto *othrs = CheckerOf<CheckOTHRS03>(*unit, CheckDocument::Othrs))
            records.SubFolderInfoDt = &othrs->OthrsInfoDt();
        if (const auto *facility = CheckerOf<CheckFACILITY>(*unit, CheckDocument::Facility))
            records.FacilityInfoDt = &facility->FacilityInfoDt();
        civil_->setRecords(records);
        civil_->setKojiName(CheckedKojiName());
        civil_->setErrorLogs(unit->ErrorLogs());
        QObject::connect(civil_, &frmCheckReportC::Jump, &check, &DataCheckComponent::Jump);
        QObject::connect(civil_, &frmCheckReportC::ListHide, &check, &DataCheckComponent::ListHide);
    }
    showWindow(civil_);
    return true;
}

// show() leaves a minimized window minimized, so that state is undone separately before the window
// is raised above the others.
void CheckViewerWindows::showWindow(QWidget *window)
{
    window->show();
    if (window->isMinimized())
        window->showNormal();
    window->raise();
}

// Hiding keeps the filled windows, so the next ShowResultWindow brings back the same list.
void CheckViewerWindows::HideResultWindows()
{
    if (civil_)
        civil_->hide();
    if (building_)
        building_->hide();
}

// Deletes at once, and deleting null is harmless. With both pointers empty, the next
// ShowResultWindow builds its window from the run held then.
void CheckViewerWindows::ReleaseWindows()
{
    delete civil_.data();
    civil_ = nullptr;
    delete building_.data();
    building_ = nullptr;
}

// Made on the first call; every caller shares this one object and so the same held windows.
CheckViewerWindows &ProcessCheckWindows()
{
    static CheckViewerWindows windows;
    return windows;
}

} // namespace dt::xmlcc::viewer
