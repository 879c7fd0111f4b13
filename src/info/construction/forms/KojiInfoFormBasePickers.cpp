// The buttons beside the shared fields that open a picker, and the work-type and address grids they
// fill. The address and orderer pickers open as the design-work windows' do (InfoPickers); the
// work-type picker is the construction windows' own.
#include "info/construction/forms/KojiInfoFormBase.h"

#include "info/construction/db/mdlDT1DB.h"
#include "info/construction/forms/InfoPickers.h"
#include "info/construction/pickerforms/frmSelectKosyu.h"
#include "info/construction/pickerforms/frmSelectOrder.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTableWidget>

namespace dt {

// ---- Work-type and address grids ----------------------------------------------------------------------

void KojiInfoFormBase::showKosyuGrid(int current)
{
    // The form's fillingGrid_ flag goes along with the rows, the same flag gridCellEdited tests
    // before it treats a change as the user's.
    ShowInfoPairGrid(vfaKojiKosyu, model_.KosyuRows(), &KosyuRow::Kosyu, &KosyuRow::Koho, fillingGrid_, current);
}

void KojiInfoFormBase::showAddressGrid(int current)
{
    ShowInfoPairGrid(vfaKojiAddress, model_.AddressRows(), &AddressRow::AddrCode, &AddressRow::Addr, fillingGrid_, current);
}

// Takes an edited cell of the two shared grids into the model: the text is converted by the rule
// of its column, put back into the cell if the conversion changed it, and stored in the model row
// with the same index. Column 0 is the first field of the pair; any other column counts as the
// second.
void KojiInfoFormBase::gridCellEdited(QTableWidget *grid, int row, int column)
{
    // While the flag is up the form itself is writing cells, and those texts must not be converted
    // and stored again.
    if (fillingGrid_)
        return;
    // Any other grid belongs to the particular form, which deals with the edit in its own hook.
    if (grid != vfaKojiKosyu && grid != vfaKojiAddress) {
        formGridEdited(grid, row, column);
        return;
    }
    using Shared = KojiInfoModel::Shared;
    const Shared field = grid == vfaKojiKosyu ? (column == 0 ? Shared::Kosyu : Shared::Koho)
                                              : (column == 0 ? Shared::AddrCode : Shared::Addr);
    const QString text = InfoCellText(grid, row, column);
    const QString converted = model_.ConvertShared(field, text);
    if (converted != text) {
        // Writing the converted text changes the cell once more; the flag makes a nested call
        // return at once.
        fillingGrid_ = true;
        SetInfoCell(grid, row, column, converted);
        fillingGrid_ = false;
    }
    // Reported after every conversion, even when the text stayed the same.
    convertedWithNotes();
    if (grid == vfaKojiKosyu)
        model_.setKosyuCell(row, column, converted);
    else
        model_.setAddressCell(row, column, converted);
}

// Returns the picker ready to run, or null when its database does not open, so callers must test
// the result. One picker serves both adding and editing; the mode and both presets are therefore
// set at every opening, or those of the previous one would remain.
frmSelectKosyu *KojiInfoFormBase::openKosyuPicker(bool succession, const KosyuRow &preset)
{
    if (!kosyuPicker_)
        kosyuPicker_ = new frmSelectKosyu(GetInfoWorkspace(), this);
    if (!kosyuPicker_->OpenDatabaseFor(this, GetCorinsCodePath()))
        return nullptr;
    PlaceInfoPicker(kosyuPicker_, vfaKojiKosyu);
    kosyuPicker_->setSuccession(succession);
    kosyuPicker_->setSelectKosyu1(preset.Kosyu);
    kosyuPicker_->setSelectKosyu2(preset.Koho);
    return kosyuPicker_;
}

// Rows are added while the dialog is still running: each Selected signal adds its own row, so one
// opening can add several.
void KojiInfoFormBase::cmdAddKosyu_Click()
{
    showPendingNotice();
    frmSelectKosyu *picker = openKosyuPicker(true, KosyuRow());
    if (!picker)
        return;
    const QMetaObject::Connection added =
        connect(picker, qOverload<const QString &, const QString &>(&frmSelectKosyu::Selected), this, [this](const QString &kosyu, const QString &koho) {
            // A pick counts as empty only if both texts are; one of them alone still makes a row.
            if (kosyu.isEmpty() && koho.isEmpty())
                return;
            const int row = model_.AddKosyuRow(model_.ConvertShared(KojiInfoModel::Shared::Kosyu, kosyu), model_.ConvertShared(KojiInfoModel::Shared::Koho, koho));
            // A negative index leaves the grid as it is; otherwise the grid is filled again with
            // the new row as the current one.
            if (row >= 0)
                showKosyuGrid(row);
        });
    picker->exec();
    // The picker outlives this call. Left connected, the handler would run twice per pick at the
    // next adding, and would add rows during an edit.
    disconnect(added);
}

void KojiInfoFormBase::cmdEditKosyu_Click()
{
    showPendingNotice();
    const int row = vfaKojiKosyu->currentRow();
    // currentRow() is -1 when no cell is current, so the row has to be checked before it indexes
    // KosyuRows().
    if (!InfoRowChosen(this, model_.IsKosyuRow(row), InfoRowCommand::Edit))
        return;
    frmSelectKosyu *picker = openKosyuPicker(false, model_.KosyuRows()[row]);
    if (!picker)
        return;
    picker->exec();
    // Unlike adding, editing reads the choice once, after the dialog has closed; without a choice
    // the row keeps its texts.
    if (picker->Selected()) {
        model_.setKosyuCell(row, 0, model_.ConvertShared(KojiInfoModel::Shared::Kosyu, picker->SelectKosyu1()));
        model_.setKosyuCell(row, 1, model_.ConvertShared(KojiInfoModel::Shared::Koho, picker->SelectKosyu2()));
        showKosyuGrid(row);
    }
}

void KojiInfoFormBase::cmdDelKosyu_Click()
{
    showPendingNotice();
    const int row = vfaKojiKosyu->currentRow();
    if (!InfoRowChosen(this, model_.IsKosyuRow(row), InfoRowCommand::Delete))
        return;
    model_.DeleteKosyuRow(row);
    showKosyuGrid();
}

void KojiInfoFormBase::cmdAddAddress_Click()
{
    showPendingNotice();
    // A picked address goes into the model first, and the index that comes back tells the grid
    // which row to make current.
    pickers_.AddAddresses(vfaKojiAddress, model_.AddressPickerPreset(),
                          [this](const QString &code, const QString &name) { showAddressGrid(model_.AddPickedAddress(code, name)); });
}

void KojiInfoFormBase::cmdEditAddress_Click()
{
    showPendingNotice();
    const int row = vfaKojiAddress->currentRow();
    if (!InfoRowChosen(this, model_.IsAddressRow(row), InfoRowCommand::Edit))
        return;
    // An empty result means nothing was picked, and the model and grid stay untouched.
    if (const std::optional<AddressRow> picked = pickers_.EditAddress(vfaKojiAddress, model_.AddressRows()[row])) {
        model_.setAddressCell(row, 0, model_.ConvertShared(KojiInfoModel::Shared::AddrCode, picked->AddrCode));
        model_.setAddressCell(row, 1, model_.ConvertShared(KojiInfoModel::Shared::Addr, picked->Addr));
        showAddressGrid(row);
    }
}

void KojiInfoFormBase::cmdDelAddress_Click()
{
    showPendingNotice();
    const int row = vfaKojiAddress->currentRow();
    if (!InfoRowChosen(this, model_.IsAddressRow(row), InfoRowCommand::Delete))
        return;
    model_.DeleteAddressRow(row);
    showAddressGrid();
}

// ---- Orderer and case number ------------------------------------------------------------------------

void KojiInfoFormBase::cmdOrder_Click()
{
    showPendingNotice();
    // The check box overrides the record: with it ticked the picker opens in the ordinary way even
    // for an agricultural record.
    const bool agricultural = model_.IsAgricultural() && !chkUseKKOrderCode->isChecked();
    const std::optional<InfoOrderChoice> chosen = pickers_.ChooseOrder(
        agricultural,
        [this](frmSelectOrder &picker) {
            picker.setSelectOrder3(txtOrderS->text());
            picker.setSelectCodeKKC(txtOrderCodeKKC->text());
        },
        txtOrderCodeNN->text());
    // Without a choice none of the seven boxes changes; with one, all of them are replaced
    // together, so codes and names stay those of one orderer.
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
