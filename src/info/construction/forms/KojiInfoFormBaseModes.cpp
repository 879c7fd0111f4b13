// The edit modes of the construction-information windows: which controls ReadOnly and IsPortal lock
// (the record's fields by the form's item table, the shared and the form's own buttons, the file
// readers, OK or the boundary-service buttons as KojiEditModes says), the locked colours, and the
// portal notice at the first activation.
#include "info/construction/forms/KojiInfoFormBase.h"

#include "platform/ui/MessageSeam.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

namespace dt {

void KojiInfoFormBase::setReadOnly(bool on)
{
    modes_.setReadOnly(on);
    ApplyEditModes();
}

void KojiInfoFormBase::setIsPortal(bool on)
{
    modes_.setIsPortal(on);
    ApplyEditModes();
}

void KojiInfoFormBase::ApplyEditModes()
{
    // The record's fields: every control of the item table, and the shared ones that hold a field
    // without a conversion of their own.
    QList<QWidget *> fields;
    const auto add = [this, &fields](QWidget *field) {
        if (field && !fields.contains(field) && !keptByEditModes(field))
            fields << field;
    };
    for (const KojiFieldItem &item : KojiFieldItems(model_.Form()))
        add(findChild<QWidget *>(QString::fromLatin1(item.control)));
    for (QWidget *field : {static_cast<QWidget *>(cboKojiPlace), static_cast<QWidget *>(txtOrderCodeKKD),
                           static_cast<QWidget *>(txtOrderCodeNN), static_cast<QWidget *>(txtOrderName),
                           static_cast<QWidget *>(txtOrderChargeName), static_cast<QWidget *>(txtOrderChargeEmail)})
        add(field);
    QList<QPushButton *> buttons = {cmdAddKosyu,    cmdEditKosyu,  cmdDelKosyu, cmdAddAddress, cmdEditAddress,
                                    cmdDelAddress,  cmdOrder,      cmdReadFileC, cmdReadFileT};
    buttons << formEditButtons();

    if (!modes_.FieldsEnabled()) {
        for (QWidget *field : fields) {
            field->setEnabled(false);
            if (auto *date = qobject_cast<QDateEdit *>(field))
                field->setToolTip(date->date().toString(QStringLiteral("yyyy/MM/dd")));
            else if (!qobject_cast<QTableWidget *>(field))
                field->setToolTip(fieldText(field));
        }
        for (QPushButton *button : buttons)
            if (button)
                button->setEnabled(false);
    }
    if (!modes_.RectButtonsEnabled())
        for (QPushButton *button : formServiceButtons())
            if (button)
                button->setEnabled(false);
    if (!modes_.OkEnabled())
        cmdOK->setEnabled(false);

    for (QWidget *field : fields) {
        if (!modes_.LockedColours() || !showsLockedColours(field)) {
            field->setPalette(QPalette());
            continue;
        }
        QPalette palette = field->palette();
        palette.setColor(QPalette::Base, palette.color(QPalette::Active, QPalette::Button));
        if (qobject_cast<QTableWidget *>(field))
            palette.setColor(QPalette::Text, palette.color(QPalette::Active, QPalette::Dark));
        field->setPalette(palette);
    }
}

void KojiInfoFormBase::relockEditModes()
{
    if (!modes_.FieldsEnabled())
        ApplyEditModes();
}

void KojiInfoFormBase::showPortalNotice()
{
    if (modes_.TakePortalNotice())
        QTimer::singleShot(0, this, [this] {
            ui::MsgBox(KojiPortalNoticeText(), windowTitle(), ui::Icon::Information, ui::Buttons::Ok, 0, this);
        });
}

} // namespace dt
