// The buttons stand from left to right 無視, すべて無視, 中断; the pictures are the system's own
// message icons.
#include "xmlxc/wizard/frmConfirmIgnore.h"

#include "platform/ui/UserAnswered.h"
#include "xmlxc/wizard/ConfirmFrame.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace dt {

// Shows one problem with three buttons, each bound at its creation to the answer it gives, so
// their order in the row does not matter to the result. Ask makes the dialog, sets the message and
// calls ShowMessage, which picks the picture and runs it modally. A click or reject stores button_
// before the dialog closes, and ShowMessage returns it.
frmConfirmIgnore::frmConfirmIgnore(QWidget *parent) : QDialog(parent)
{
    const ConfirmFrame frame = LayOutConfirm(this, 360);
    icon_ = frame.icon;
    message_ = frame.message;
    auto add = [&](const QString &caption, int answer) {
        auto *b = new QPushButton(caption, this);
        connect(b, &QPushButton::clicked, this, [this, answer] {
            button_ = answer;
            accept();
        });
        frame.buttons->addWidget(b);
        return b;
    };
    ignore_ = add(QStringLiteral("無視(&I)"), 1);
    ignoreAll_ = add(QStringLiteral("すべて無視(&L)"), 2);
    stop_ = add(QStringLiteral("中断(&A)"), 0);
    ignore_->setDefault(true);
}

void frmConfirmIgnore::setMessage(const QString &text) { message_->setText(text); }

QString frmConfirmIgnore::Message() const { return message_->text(); }

QPushButton *frmConfirmIgnore::button(int answer) const
{
    // Any number but 1 and 2 gives the 中断 button.
    return answer == 1 ? ignore_ : answer == 2 ? ignoreAll_ : stop_;
}

int frmConfirmIgnore::ShowMessage(int icon)
{
    static constexpr QStyle::StandardPixmap kPictures[] = {QStyle::SP_MessageBoxCritical, QStyle::SP_MessageBoxQuestion,
                                                          QStyle::SP_MessageBoxWarning, QStyle::SP_MessageBoxInformation};
    // Icon numbers start at 1 and the array at 0, so 3 reads kPictures[2], the warning picture.
    if (icon >= 1 && icon <= 4)
        ShowConfirmPicture(icon_, kPictures[icon - 1]);
    else
        icon_->clear();
    // Starting from stop keeps the answer of an earlier showing from being returned again.
    button_ = 0;
    ignore_->setFocus();
    exec();
    return button_;
}

void frmConfirmIgnore::reject()
{
    // Escape and the close box stop, as 中断 does.
    button_ = 0;
    QDialog::reject();
}

int frmConfirmIgnore::Ask(QWidget *owner, const QString &message, int icon)
{
    frmConfirmIgnore dialog(owner);
    dialog.setMessage(message);
    const int answer = dialog.ShowMessage(icon);
    ui::UserAnswered();
    return answer;
}

} // namespace dt
