// A box of Qt's own, so that the buttons stand where the platform puts a dialog's OK and Cancel.
#include "xmlcc/viewer/SettingButtons.h"

#include <QBoxLayout>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

namespace dt::xmlcc::viewer {

SettingButtons AddSettingButtons(QDialog *dialog, QBoxLayout *layout, std::function<void()> confirmed, bool *edited)
{
    auto *box = new QDialogButtonBox(dialog);
    SettingButtons buttons;
    buttons.ok = box->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    buttons.cancel = box->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
    buttons.ok->setDefault(true);
    layout->addWidget(box);
    QObject::connect(box, &QDialogButtonBox::accepted, dialog, [dialog, confirmed = std::move(confirmed), edited] {
        if (confirmed)
            confirmed();
        if (edited)
            *edited = true;
        dialog->accept();
    });
    QObject::connect(box, &QDialogButtonBox::rejected, dialog, [dialog, edited] {
        if (edited)
            *edited = false;
        dialog->reject();
    });
    return buttons;
}

} // namespace dt::xmlcc::viewer
