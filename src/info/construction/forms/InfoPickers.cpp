// The steps both kinds of information window take to open a picker: made on first use over the
// information library's workspace, its master opened (a master that does not open ends the command),
// placed under its grid, preset, shown modally, and what was picked read back.
#include "info/construction/forms/InfoPickers.h"

#include "common/PointerGuard.h"
#include "common/basMoveForm.h"
#include "common/basScreen.h"
#include "common/mdlAppCommon.h"
#include "info/construction/db/mdlDT1DB.h"
#include "info/construction/pickerforms/frmSelectAddress.h"
#include "info/construction/pickerforms/frmSelectAnkenNo.h"
#include "info/construction/pickerforms/frmSelectBunya.h"
#include "info/construction/pickerforms/frmSelectOrder.h"
#include "platform/ui/MessageSeam.h"

#include <QTableWidget>
#include <memory>

namespace dt {

namespace {

// A template serves both order pickers, which need only share these getters. The values fill
// InfoOrderChoice by position, so their order must match its fields.
template <class Picker>
InfoOrderChoice OrderChoiceOf(const Picker &p)
{
    return {p.SelectCodeKKC(), p.SelectCodeKKD(), p.SelectCodeNN(), p.SelectOrder1(), p.SelectOrder2(), p.SelectOrder3(), p.SelectOrderName()};
}

} // namespace

// Returning `isRow` unchanged lets a caller warn and stop in a single condition.
bool InfoRowChosen(QWidget *window, bool isRow, InfoRowCommand command)
{
    if (!isRow)
        ui::MsgBox(command == InfoRowCommand::Edit ? QStringLiteral("編集したい行を選択してください。") : QStringLiteral("削除したい行を選択してください。"),
                   GetAppTitle(), ui::Icon::Warning, ui::Buttons::Ok, 0, window);
    return isRow;
}

// The picker's top goes to the lower edge of `under`: a grid at screen y 100 and 200 high gives
// 300, converted to twips. A hidden grid has no useful position, and without a positive twips
// ratio the conversion means nothing, so both cases centre the picker instead.
void PlaceInfoPicker(QWidget *picker, QWidget *under)
{
    const QPoint topLeft = under->mapToGlobal(QPoint(0, 0));
    if (!under->isVisible() || TwipsPerPixelX() <= 0) {
        CenterFormInWorkArea(picker, 2, 2.8);
        return;
    }
    MoveFormIntoWorkArea(picker, PixelsToTwipsX(topLeft.x()), PixelsToTwipsY(topLeft.y() + under->height()),
                         PixelsToTwipsX(picker->width()), PixelsToTwipsY(picker->height()));
}

std::optional<QString> AskInfoCaseNumber(QWidget *window, const QString &current)
{
    // This dialog is built anew for each question, unlike the pickers below, and is destroyed on
    // return. The inner block limits the hourglass to building and presetting, so it is gone
    // before the user has to work in the dialog.
    std::unique_ptr<frmSelectAnkenNo> dialog;
    {
        PointerHourglass hourglass;
        dialog = std::make_unique<frmSelectAnkenNo>(window);
        dialog->setAnkenNo(current);
    }
    dialog->exec();
    window->update();
    if (!dialog->Edit())
        return std::nullopt;
    return dialog->AnkenNo();
}

// The caller owns the variable behind `picker` and must start it as null; the picker made here is
// stored in it and used again on the next call. The master is opened on every call, not only the
// first, so a changed path takes effect.
std::optional<InfoRoute> ChooseInfoRoute(frmSelectRosen *&picker, QWidget *window, const QString &master, const InfoRoute &route)
{
    if (!picker)
        picker = new frmSelectRosen(GetInfoWorkspace(), window);
    if (!picker->OpenDatabaseFor(window, master))
        return std::nullopt;
    // The picker outlives each call, so an earlier choice has to be cleared here; otherwise
    // closing it without choosing would return the old route as a new one.
    picker->setSelected(false);
    picker->setSelectRosenCode(route.code);
    picker->setSelectRosen(route.name);
    picker->exec();
    if (!picker->Selected())
        return std::nullopt;
    return InfoRoute{picker->SelectRosenCode(), picker->SelectRosen()};
}

// Null means the master did not open, and both callers then end without showing anything. The
// presets are set on each call because the picker still holds the values of its last use.
frmSelectAddress *InfoPickers::openAddress(QTableWidget *grid, bool succession, const AddressRow &preset)
{
    if (!address_)
        address_ = new frmSelectAddress(GetInfoWorkspace(), window_);
    if (!address_->OpenDatabaseFor(window_, GetAddressMasterPath()))
        return nullptr;
    PlaceInfoPicker(address_, grid);
    address_->setSuccession(succession);
    address_->setSelectCode(preset.AddrCode);
    address_->setSelectName(preset.Addr);
    return address_;
}

// In succession mode the picks arrive through the signal while exec is still running, so `picked`
// may run many times or not at all, and nothing is read back afterwards.
void InfoPickers::AddAddresses(QTableWidget *grid, const AddressRow &preset, const std::function<void(const QString &, const QString &)> &picked)
{
    frmSelectAddress *picker = openAddress(grid, true, preset);
    if (!picker)
        return;
    const QMetaObject::Connection added = QObject::connect(picker, qOverload<const QString &, const QString &>(&frmSelectAddress::Selected), window_, picked);
    picker->exec();
    // The picker is kept for the next call, so the connection must go: left in place, a second
    // call would report each address twice, once to the old callback and once to the new.
    QObject::disconnect(added);
}

// Here a single address is read back after the dialog closes. An empty result tells the caller to
// leave the row as it was.
std::optional<AddressRow> InfoPickers::EditAddress(QTableWidget *grid, const AddressRow &row)
{
    frmSelectAddress *picker = openAddress(grid, false, row);
    if (!picker)
        return std::nullopt;
    picker->exec();
    if (!picker->Selected())
        return std::nullopt;
    return AddressRow{picker->SelectCode(), picker->SelectName()};
}

// Each kind of order has its own picker and master, both made only when first needed. The
// agricultural branch uses `nnCode` and ignores `preset`; the other does the reverse, so `preset`
// must be callable there.
std::optional<InfoOrderChoice> InfoPickers::ChooseOrder(bool agricultural, const std::function<void(frmSelectOrder &)> &preset,
                                                        const QString &nnCode)
{
    if (agricultural) {
        if (!nnOrder_)
            nnOrder_ = new frmSelectNNOrder(GetInfoWorkspace(), window_);
        if (!nnOrder_->OpenDatabaseFor(window_, GetCurrentNNOrderMasterPath()))
            return std::nullopt;
        nnOrder_->setSelectCodeNN(nnCode);
        nnOrder_->exec();
        return nnOrder_->Selected() ? std::optional(OrderChoiceOf(*nnOrder_)) : std::nullopt;
    }
    if (!order_)
        order_ = new frmSelectOrder(GetInfoWorkspace(), window_);
    if (!order_->OpenDatabaseFor(window_, GetCurrentOrderMasterPath()))
        return std::nullopt;
    // The preset runs after the master has opened, so the callback works on a picker with its data
    // at hand and is not called at all when opening fails.
    preset(*order_);
    order_->exec();
    return order_->Selected() ? std::optional(OrderChoiceOf(*order_)) : std::nullopt;
}

} // namespace dt
