// The window passes its members on to the model and its event on to the caller.
#include "info/construction/pickerforms/frmSelectAddress.h"

#include "info/construction/pickers/frmSelectAddressModel.h"

namespace dt {

// Puts the address model behind the common picker window and relays its choices to the caller. The
// public constructor creates the model and delegates to the private one, so that one pointer
// reaches both the base class, which takes ownership, and the typed member used by the accessors.
frmSelectAddress::frmSelectAddress(dao::WorkspacePtr workspace, QWidget *owner)
    : frmSelectAddress(new frmSelectAddressModel(std::move(workspace)), owner)
{
}

frmSelectAddress::frmSelectAddress(frmSelectAddressModel *model, QWidget *owner)
    : CodePickerForm(model, {QStringLiteral("住所選択"), {}, {}, 230}, owner), model_(model)
{
    setObjectName(QStringLiteral("frmSelectAddress"));
    // Selected names both a getter and a signal, so qOverload picks the two-string signal on each
    // side.
    connect(model_, qOverload<const QString &, const QString &>(&CodePickerModel::Selected), this,
            qOverload<const QString &, const QString &>(&frmSelectAddress::Selected));
}

bool frmSelectAddress::Succession() const { return model_->Succession(); }

void frmSelectAddress::setSuccession(bool succession)
{
    model_->setSuccession(succession);
    setSuccessionCaptions(succession);
}

QString frmSelectAddress::SelectCode() const { return model_->SelectCode(); }
void frmSelectAddress::setSelectCode(const QString &code) { model_->setSelectCode(code); }
QString frmSelectAddress::SelectName() const { return model_->SelectName(); }
void frmSelectAddress::setSelectName(const QString &name) { model_->setSelectName(name); }

} // namespace dt
