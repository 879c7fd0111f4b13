// The buttons stand in one row at the bottom, index 3 at the left and 0 at the right; a hidden
// button leaves its place empty.
#include "xmlxc/wizard/frmConfirm.h"

#include "platform/ui/UserAnswered.h"
#include "xmlxc/wizard/ConfirmFrame.h"

#include <QHBoxLayout>
#include <QLabel>

namespace dt {

namespace {

// Shows one problem over a row of up to four buttons and answers with the index of the pressed
// one. Ask is the usual path: it makes the dialog, chooses a row of kRows by button type, sets
// picture and text, runs it modally and reads button_. The constructor makes all four buttons
// once; setBtnType only captions, shows and hides them.
struct ButtonRow
{
    int count;
    const char16_t *captions[4];
};
constexpr ButtonRow kRows[] = {
    {4, {u"すべて無視(&Y)", u"無視(&I)", u"再試行(&R)", u"中止(&A)"}},
    {2, {u"無視(&I)", u"中止(&A)", nullptr, nullptr}},
    {3, {u"すべて無視(&Y)", u"無視(&I)", u"中止(&A)", nullptr}},
};

} // namespace

frmConfirm::frmConfirm(QWidget *parent) : QDialog(parent)
{
    const ConfirmFrame frame = LayOutConfirm(this, 320);
    icon_ = frame.icon;
    message_ = frame.message;
    for (int i = 3; i >= 0; --i) {
        buttons_[i] = new QPushButton(this);
        connect(buttons_[i], &QPushButton::clicked, this, [this, i] {
            button_ = i;
            accept();
        });
        QSizePolicy policy = buttons_[i]->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        buttons_[i]->setSizePolicy(policy);
        frame.buttons->addWidget(buttons_[i]);
    }
    setBtnType(0);
    setImageIcon(2);
}

void frmConfirm::setBtnType(int type)
{
    // A type outside 0 to 2 takes the nearest row, so 5 gives the row of type 2.
    const ButtonRow &row = kRows[std::clamp(type, 0, 2)];
    for (int i = 0; i < 4; ++i) {
        buttons_[i]->setVisible(i < row.count);
        if (i < row.count)
            buttons_[i]->setText(QString::fromUtf16(row.captions[i]));
    }
    // The last visible button is default, focused and the answer until another is clicked: type 1
    // has two buttons, so preset_ becomes 1, 中止.
    preset_ = button_ = row.count - 1;
    buttons_[preset_]->setDefault(true);
    buttons_[preset_]->setFocus();
}

void frmConfirm::setMessage(const QString &text) { message_->setText(text); }

QString frmConfirm::Message() const { return message_->text(); }

void frmConfirm::setImageIcon(int icon)
{
    // Every icon number but 1 gives the warning picture.
    ShowConfirmPicture(icon_, icon == 1 ? QStyle::SP_MessageBoxInformation : QStyle::SP_MessageBoxWarning);
}

void frmConfirm::reject()
{
    // Escape and the close box answer the last button, as its click would.
    button_ = preset_;
    QDialog::reject();
}

int frmConfirm::Ask(QWidget *owner, int buttonType, const QString &message, int icon)
{
    frmConfirm dialog(owner);
    dialog.setBtnType(buttonType);
    dialog.setImageIcon(icon);
    dialog.setMessage(message);
    dialog.exec();
    ui::UserAnswered();
    return dialog.Button();
}

} // namespace dt
