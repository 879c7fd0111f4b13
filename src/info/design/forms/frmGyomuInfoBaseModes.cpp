// The edit modes of the design-work information windows: ReadOnly and IsPortal lock the record's
// fields by the version's item table, the shared and the version's own buttons and the file readers;
// ReadOnly also OK and the orderer's contact, IsPortal the boundary-service buttons and the notice at
// the first activation. The locking itself is the information windows' one rule.
#include "info/construction/forms/InfoEditModes.h"
#include "info/design/forms/frmGyomuInfoBase.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace dt {

void frmGyomuInfoBase::ApplyEditModes()
{
    InfoModeControls controls;
    controls.contactFields = {txtOrderChargeName, txtOrderChargeEmail};
    const auto add = [&controls](QWidget *field) {
        if (field && !controls.fields.contains(field) && !controls.contactFields.contains(field))
            controls.fields << field;
    };
    // Every control of the item table, and the agricultural orderer code, which is shown and typed but
    // not stored.
    for (const GyomuFieldItem &item : GyomuFieldItems(model_.Version()))
        add(findChild<QWidget *>(QString::fromLatin1(item.control)));
    add(txtOrderCodeNN);
    controls.buttons = {cmdAddAddress, cmdEditAddress, cmdDelAddress, cmdOrder, cmdReadFileC, cmdReadFileT};
    controls.buttons << versionEditButtons();
    controls.serviceButtons = {cmdRectService, cmdRectPaste};
    controls.ok = cmdOK;
    controls.showsLockedColours = [this](QWidget *field) { return showsLockedColours(field); };
    ApplyInfoEditModes(modes_, controls);
}

} // namespace dt
