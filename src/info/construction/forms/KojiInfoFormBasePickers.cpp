// The buttons beside the shared fields that open a picker, and the work-type and address grids they
// fill. Each picker is made at its first use and kept while the window lives, so it opens where the
// user left it.
#include "info/construction/forms/KojiInfoFormBase.h"

#include "common/basErrTrap.h"
#include "common/basMoveForm.h"
#include "common/basScreen.h"
#include "common/mdlAppCommon.h"
#include "common/mdlStringConv.h"
#include "info/construction/db/mdlDT1DB.h"
#include "info/construction/pickerforms/frmSelectAddress.h"
#include "info/construction/pickerforms/frmSelectKosyu.h"
#include "info/construction/pickerforms/frmSelectOrder.h"
#include "info/construction/record/KojiFieldItems.h"
#include "platform/ui/MessageSeam.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTableWidget>

namespace dt {

namespace {

void setCellText(QTableWidget *g, int row, int column, const QString &text)
{
    if (QTableWidgetItem *item = g->item(row, column))
        item->setText(text);
    else
        g->setItem(row, column, new QTableWidgetItem(text));
}

QString cellOf(const QTableWidget *g, int row, int column)
{
    const QTableWidgetItem *item = g->item(row, column);
    return item ? item->text() : QString();
}

} // namespace

// ---- Work-type and address grids ----------------------------------------------------------------------

void KojiInfoFormBase::showKosyuGrid(int current)
{
    fillingGrid_ = true;
    const QList<KosyuRow> &rows = model_.KosyuRows();
    vfaKojiKosyu->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        setCellText(vfaKojiKosyu, r, 0, rows[r].Kosyu);
        setCellText(vfaKojiKosyu, r, 1, rows[r].Koho);
    }
    fillingGrid_ = false;
    if (current >= 0) {
        vfaKojiKosyu->setCurrentCell(current, 0);
        vfaKojiKosyu->scrollToItem(vfaKojiKosyu->item(current, 0));
    }
}

void KojiInfoFormBase::showAddressGrid(int current)
{
    fillingGrid_ = true;
    const QList<AddressRow> &rows = model_.AddressRows();
    vfaKojiAddress->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        setCellText(vfaKojiAddress, r, 0, rows[r].AddrCode);
        setCellText(vfaKojiAddress, r, 1, rows[r].Addr);
    }
    fillingGrid_ = false;
    if (current >= 0) {
        vfaKojiAddress->setCurrentCell(current, 0);
        vfaKojiAddress->scrollToItem(vfaKojiAddress->item(current, 0));
    }
}

void KojiInfoFormBase::gridCellEdited(QTableWidget *grid, int row, int column)
{
    if (fillingGrid_)
        return;
    if (grid != vfaKojiKosyu && grid != vfaKojiAddress) {
        formGridEdited(grid, row, column);
        return;
    }
    using Shared = KojiInfoModel::Shared;
    const Shared field = grid == vfaKojiKosyu ? (column == 0 ? Shared::Kosyu : Shared::Koho)
                                              : (column == 0 ? Shared::AddrCode : Shared::Addr);
    const QString text = cellOf(grid, row, column);
    const QString converted = model_.ConvertShared(field, text);
    if (converted != text) {
        fillingGrid_ = true;
        setCellText(grid, row, column, converted);
        fillingGrid_ = false;
    }
    convertedWithNotes();
    if (grid == vfaKojiKosyu)
        model_.setKosyuCell(row, column, converted);
    else
        model_.setAddressCell(row, column, converted);
}

void KojiInfoFormBase::placePicker(QWidget *picker, QWidget *grid)
{
    const QPoint topLeft = grid->mapToGlobal(QPoint(0, 0));
    if (!grid->isVisible() || TwipsPerPixelX() <= 0) {
        CenterFormInWorkArea(picker, 2, 2.8);
        return;
    }
    MoveFormIntoWorkArea(picker, PixelsToTwipsX(topLeft.x()), PixelsToTwipsY(topLeft.y() + grid->height()),
                         PixelsToTwipsX(picker->width()), PixelsToTwipsY(picker->height()));
}

void KojiInfoFormBase::cmdAddKosyu_Click()
{
    showPendingNotice();
    if (!kosyuPicker_)
        kosyuPicker_ = new frmSelectKosyu(GetInfoWorkspace(), this);
    if (!kosyuPicker_->OpenDatabaseFor(this, GetCorinsCodePath()))
        return;
    placePicker(kosyuPicker_, vfaKojiKosyu);
    kosyuPicker_->setSuccession(true);
    kosyuPicker_->setSelectKosyu1(QString());
    kosyuPicker_->setSelectKosyu2(QString());
    const QMetaObject::Connection added =
        connect(kosyuPicker_, qOverload<const QString &, const QString &>(&frmSelectKosyu::Selected), this, [this](const QString &kosyu, const QString &koho) {
            if (kosyu.isEmpty() && koho.isEmpty())
                return;
            const int row = model_.AddKosyuRow(model_.ConvertShared(KojiInfoModel::Shared::Kosyu, kosyu), model_.ConvertShared(KojiInfoModel::Shared::Koho, koho));
            if (row >= 0)
                showKosyuGrid(row);
        });
    kosyuPicker_->exec();
    disconnect(added);
}

void KojiInfoFormBase::cmdEditKosyu_Click()
{
    showPendingNotice();
    const int row = vfaKojiKosyu->currentRow();
    if (!model_.IsKosyuRow(row)) {
        ui::MsgBox(QStringLiteral("編集したい行を選択してください。"), GetAppTitle(), ui::Icon::Warning, ui::Buttons::Ok, 0, this);
        return;
    }
    if (!kosyuPicker_)
        kosyuPicker_ = new frmSelectKosyu(GetInfoWorkspace(), this);
    if (!kosyuPicker_->OpenDatabaseFor(this, GetCorinsCodePath()))
        return;
    placePicker(kosyuPicker_, vfaKojiKosyu);
    kosyuPicker_->setSuccession(false);
    kosyuPicker_->setSelectKosyu1(model_.KosyuRows()[row].Kosyu);
    kosyuPicker_->setSelectKosyu2(model_.KosyuRows()[row].Koho);
    kosyuPicker_->exec();
    if (kosyuPicker_->Selected()) {
        model_.setKosyuCell(row, 0, model_.ConvertShared(KojiInfoModel::Shared::Kosyu, kosyuPicker_->SelectKosyu1()));
        model_.setKosyuCell(row, 1, model_.ConvertShared(KojiInfoModel::Shared::Koho, kosyuPicker_->SelectKosyu2()));
        showKosyuGrid(row);
    }
}

void KojiInfoFormBase::cmdDelKosyu_Click()
{
    showPendingNotice();
    const int row = vfaKojiKosyu->currentRow();
    if (!model_.IsKosyuRow(row)) {
        ui::MsgBox(QStringLiteral("削除したい行を選択してください。"), GetAppTitle(), ui::Icon::Warning, ui::Buttons::Ok, 0, this);
        return;
    }
    model_.DeleteKosyuRow(row);
    showKosyuGrid();
}

void KojiInfoFormBase::cmdAddAddress_Click()
{
    showPendingNotice();
    const AddressRow preset = model_.AddressPickerPreset();
    if (!addressPicker_)
        addressPicker_ = new frmSelectAddress(GetInfoWorkspace(), this);
    if (!addressPicker_->OpenDatabaseFor(this, GetAddressMasterPath()))
        return;
    placePicker(addressPicker_, vfaKojiAddress);
    addressPicker_->setSuccession(true);
    addressPicker_->setSelectCode(preset.AddrCode);
    addressPicker_->setSelectName(preset.Addr);
    const QMetaObject::Connection added =
        connect(addressPicker_, qOverload<const QString &, const QString &>(&frmSelectAddress::Selected), this, [this](const QString &code, const QString &name) {
            showAddressGrid(model_.AddPickedAddress(code, name));
        });
    addressPicker_->exec();
    disconnect(added);
}

void KojiInfoFormBase::cmdEditAddress_Click()
{
    showPendingNotice();
    const int row = vfaKojiAddress->currentRow();
    if (!model_.IsAddressRow(row)) {
        ui::MsgBox(QStringLiteral("編集したい行を選択してください。"), GetAppTitle(), ui::Icon::Warning, ui::Buttons::Ok, 0, this);
        return;
    }
    if (!addressPicker_)
        addressPicker_ = new frmSelectAddress(GetInfoWorkspace(), this);
    if (!addressPicker_->OpenDatabaseFor(this, GetAddressMasterPath()))
        return;
    placePicker(addressPicker_, vfaKojiAddress);
    addressPicker_->setSuccession(false);
    addressPicker_->setSelectCode(model_.AddressRows()[row].AddrCode);
    addressPicker_->setSelectName(model_.AddressRows()[row].Addr);
    addressPicker_->exec();
    if (addressPicker_->Selected()) {
        model_.setAddressCell(row, 0, model_.ConvertShared(KojiInfoModel::Shared::AddrCode, addressPicker_->SelectCode()));
        model_.setAddressCell(row, 1, model_.ConvertShared(KojiInfoModel::Shared::Addr, addressPicker_->SelectName()));
        showAddressGrid(row);
    }
}

void KojiInfoFormBase::cmdDelAddress_Click()
{
    showPendingNotice();
    const int row = vfaKojiAddress->currentRow();
    if (!model_.IsAddressRow(row)) {
        ui::MsgBox(QStringLiteral("削除したい行を選択してください。"), GetAppTitle(), ui::Icon::Warning, ui::Buttons::Ok, 0, this);
        return;
    }
    model_.DeleteAddressRow(row);
    showAddressGrid();
}

// ---- Orderer and case number ------------------------------------------------------------------------

void KojiInfoFormBase::cmdOrder_Click()
{
    showPendingNotice();
    const bool corins = !model_.IsAgricultural() || chkUseKKOrderCode->isChecked();
    struct Chosen
    {
        QString kkc, kkd, nn, order1, order2, order3, name;
    };
    std::optional<Chosen> chosen;
    if (corins) {
        if (!orderPicker_)
            orderPicker_ = new frmSelectOrder(GetInfoWorkspace(), this);
        if (!orderPicker_->OpenDatabaseFor(this, GetCurrentOrderMasterPath()))
            return;
        orderPicker_->setSelectOrder3(txtOrderS->text());
        orderPicker_->setSelectCodeKKC(txtOrderCodeKKC->text());
        orderPicker_->exec();
        if (orderPicker_->Selected())
            chosen = Chosen{orderPicker_->SelectCodeKKC(), orderPicker_->SelectCodeKKD(), orderPicker_->SelectCodeNN(),
                            orderPicker_->SelectOrder1(), orderPicker_->SelectOrder2(), orderPicker_->SelectOrder3(),
                            orderPicker_->SelectOrderName()};
    } else {
        if (!nnOrderPicker_)
            nnOrderPicker_ = new frmSelectNNOrder(GetInfoWorkspace(), this);
        if (!nnOrderPicker_->OpenDatabaseFor(this, GetCurrentNNOrderMasterPath()))
            return;
        nnOrderPicker_->setSelectCodeNN(txtOrderCodeNN->text());
        nnOrderPicker_->exec();
        if (nnOrderPicker_->Selected())
            chosen = Chosen{nnOrderPicker_->SelectCodeKKC(), nnOrderPicker_->SelectCodeKKD(), nnOrderPicker_->SelectCodeNN(),
                            nnOrderPicker_->SelectOrder1(), nnOrderPicker_->SelectOrder2(), nnOrderPicker_->SelectOrder3(),
                            nnOrderPicker_->SelectOrderName()};
    }
    if (!chosen)
        return;
    using Shared = KojiInfoModel::Shared;
    txtOrderCodeKKC->setText(model_.ConvertShared(Shared::OrderCode, chosen->kkc));
    txtOrderCodeKKD->setText(model_.ConvertShared(Shared::OrderCode, chosen->kkd));
    txtOrderCodeNN->setText(model_.ConvertShared(Shared::OrderCode, chosen->nn));
    txtOrderL->setText(model_.ConvertShared(Shared::OrderL, chosen->order1));
    txtOrderM->setText(model_.ConvertShared(Shared::OrderM, chosen->order2));
    txtOrderS->setText(model_.ConvertShared(Shared::OrderS, chosen->order3));
    txtOrderName->setText(model_.ConvertShared(Shared::OrderName, chosen->name));
}

} // namespace dt
