// What the grid does around each dialog: the inputs taken from the cells, and the result stored
// through the grid's own save (photo links, serial numbers) or shown after the dialog stored it
// (drawing links).
#include "photo/MeetLinkEditors.h"

#include "categories/mdlRuleMeet.h"
#include "common/PointerGuard.h"
#include "common/mdlValueRules.h"
#include "database/mdlDTDB.h"
#include "photo/frmMeetDrawLinkList.h"
#include "photo/frmMeetPhotoLinkList.h"
#include "photo/frmMeetSerialNo.h"
#include "views/DetailGrid.h"
#include "views/DetailGridController.h"
#include "views/GridDialogResults.h"

namespace dt::photo {

namespace {

constexpr std::int32_t kSerialNoEditor = std::int32_t(0x80002001u);
constexpr std::int32_t kDrawLinksEditor = std::int32_t(0x80002002u);
constexpr std::int32_t kPhotoLinksEditor = std::int32_t(0x80002003u);

// The record's own serial number: the first item row of the column.
QString ownSerialNo(DetailGrid *grid, int col) { return grid->TextMatrix(grid->FixedRows(), col); }

void editSerialNo(DetailGridController &controller, int row, int col)
{
    DetailGrid *grid = controller.grid();
    if (!grid)
        return;
    std::unique_ptr<frmMeetSerialNo> dialog;
    {
        PointerHourglass hourglass;
        dialog = std::make_unique<frmMeetSerialNo>(controller.views().mainWindow);
        // Offered under index standards 6, 7, 10 and 11 only; elsewhere it is made and let go.
        if (!MeetSerialNoDialogOffered(GetIndexRule()))
            return;
        dialog->setSerialNo(ownSerialNo(grid, col));
        dialog->setSelSerialNo(grid->TextMatrix(row, col));
    }
    RunModal(dialog.get());
    PointerHourglass hourglass;
    if (dialog->Edit())
        ApplyMeetSerialNoResult(controller, row, col, dialog->SelSerialNo());
}

void editDrawLinks(DetailGridController &controller, int row, int col)
{
    DetailGrid *grid = controller.grid();
    if (!grid)
        return;
    std::unique_ptr<frmMeetDrawLinkList> dialog;
    {
        PointerHourglass hourglass;
        dialog = std::make_unique<frmMeetDrawLinkList>(controller.views().mainWindow);
        dialog->setMeetID(ValLong(ownSerialNo(grid, col)));
    }
    RunModal(dialog.get());
    PointerHourglass hourglass;
    if (dialog->Edit())
        grid->setTextMatrix(row, col, GetMeetDrawLinkText(dialog->MeetID()));
}

void editPhotoLinks(DetailGridController &controller, int row, int col)
{
    DetailGrid *grid = controller.grid();
    if (!grid)
        return;
    std::unique_ptr<frmMeetPhotoLinkList> dialog;
    {
        PointerHourglass hourglass;
        dialog = std::make_unique<frmMeetPhotoLinkList>(controller.views().mainWindow);
        dialog->setSerialNoString(grid->TextMatrix(row, col));
    }
    RunModal(dialog.get());
    PointerHourglass hourglass;
    if (dialog->Edit())
        controller.ApplyDialogResult(row, col, dialog->SerialNoString(), false);
}

} // namespace

void InstallMeetLinkEditors(DialogServices services)
{
    SetDialogServices(std::move(services));
    DetailGridController::RegisterSpecialEditor(kSerialNoEditor, editSerialNo);
    DetailGridController::RegisterSpecialEditor(kDrawLinksEditor, editDrawLinks);
    DetailGridController::RegisterSpecialEditor(kPhotoLinksEditor, editPhotoLinks);
}

} // namespace dt::photo
