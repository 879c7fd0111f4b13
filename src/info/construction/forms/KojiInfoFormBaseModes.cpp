// The edit modes of the construction-information windows: which controls ReadOnly and IsPortal lock
// (the record's fields by the form's item table, the shared and the form's own buttons, the file
// readers, OK or the boundary-service buttons as KojiEditModes says), the locked colours, and the
// portal notice at the first activation.
#include "info/construction/forms/InfoEditModes.h"
#include "info/construction/forms/KojiInfoFormBase.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace dt {

void KojiInfoFormBase::ApplyEditModes()
{
    // The record's fields: every control of the item table, and the shared ones that hold a field
    // without a conversion of their own.
    InfoModeControls controls;
    const auto add = [this, &controls](QWidget *field) {
        if (field && !controls.fields.contains(field) && !keptByEditModes(field))
            controls.fields << field;
    };
    for (const KojiFieldItem &item : KojiFieldItems(model_.Form()))
        add(findChild<QWidget *>(QString::fromLatin1(item.control)));
    for (QWidget *field : {static_cast<QWidget *>(cboKojiPlace), static_cast<QWidget *>(txtOrderCodeKKD),
                           static_cast<QWidget *>(txtOrderCodeNN), static_cast<QWidget *>(txtOrderName),
                           static_cast<QWidget *>(txtOrderChargeName), static_cast<QWidget *>(txtOrderChargeEmail)})
        add(field);
    controls.buttons = {cmdAddKosyu, cmdEditKosyu, cmdDelKosyu, cmdAddAddress, cmdEditAddress,
                        cmdDelAddress, cmdOrder, cmdReadFileC, cmdReadFileT};
    controls.buttons << formEditButtons();
    controls.serviceButtons = formServiceButtons();
    controls.ok = cmdOK;
    controls.showsLockedColours = [this](QWidget *field) { return showsLockedColours(field); };
    ApplyInfoEditModes(modes_, controls);
}

} // namespace dt
