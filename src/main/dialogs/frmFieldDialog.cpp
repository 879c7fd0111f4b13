// A field is converted when the focus leaves it and OK converts the focused one first, so a value is
// always converted before anyone reads it, whichever way the dialog is left with OK.
#include "dialogs/frmFieldDialog.h"

#include "common/basComboBox.h"
#include "common/basMoveForm.h"
#include "common/basStandardCtrl.h"
#include "common/mdlDTHelp.h"
#include "common/mdlStringConv.h"
#include "common/mdlStringConvMsg.h"
#include "dialogs/DialogSupport.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace dt {

// Gives dialogs a common life cycle of showing, field entry, conversion, checking and hiding. A
// derived dialog makes its fields and registers them with bindField; an event filter then sends
// their focus changes to EnterField and LeaveField. OK converts the focused field, runs
// checkValues, asks the OKClick handlers and calls accepted(), while Escape and the close box take
// the path of Cancel. Either way the dialog is only hidden, so the caller can read Edit() and the
// fields afterwards, but must do so before the next showing clears the result.
frmFieldDialog::frmFieldDialog(const QString &caption, long helpId, QWidget *parent, const QString &descriptionFrame)
    : QDialog(parent), helpId_(helpId)
{
    setWindowTitle(caption);
    outer_ = new QVBoxLayout(this);
    fields_ = new QGridLayout;
    outer_->addLayout(fields_);
    // Without a frame lblDescription_ stays null, which EnterField allows for.
    if (!descriptionFrame.isEmpty()) {
        fraDescription_ = new QGroupBox(descriptionFrame, this);
        auto *frameLayout = new QVBoxLayout(fraDescription_);
        lblDescription_ = new QLabel(fraDescription_);
        lblDescription_->setObjectName(QStringLiteral("lblDescription"));
        lblDescription_->setWordWrap(true);
        // Keeps room for four lines, so the frame has the same height for shorter descriptions.
        lblDescription_->setMinimumHeight(lblDescription_->fontMetrics().lineSpacing() * 4);
        lblDescription_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        frameLayout->addWidget(lblDescription_);
        outer_->addWidget(fraDescription_);
    }
    auto *buttons = new QHBoxLayout;
    cmdHelp_ = new QPushButton(QStringLiteral("ヘルプ(&H)"), this);
    cmdHelp_->setObjectName(QStringLiteral("cmdHelp"));
    cmdOK_ = new QPushButton(QStringLiteral("OK"), this);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdOK_->setDefault(true);
    cmdCancel_ = new QPushButton(QStringLiteral("キャンセル"), this);
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    buttons->addWidget(cmdHelp_);
    buttons->addStretch();
    buttons->addWidget(cmdOK_);
    buttons->addWidget(cmdCancel_);
    outer_->addLayout(buttons);
    connect(cmdOK_, &QPushButton::clicked, this, &frmFieldDialog::cmdOK_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmFieldDialog::cmdCancel_Click);
    connect(cmdHelp_, &QPushButton::clicked, this, &frmFieldDialog::cmdHelp_Click);

    // The short single-shot delay lets the focus change finish before the notice appears, instead
    // of opening it inside the focus event.
    tmrConvStringMessage_ = new QTimer(this);
    tmrConvStringMessage_->setSingleShot(true);
    tmrConvStringMessage_->setInterval(10);
    connect(tmrConvStringMessage_, &QTimer::timeout, this, [] { ShowConversionNotice(nullptr, false); });
    MakeFixedDialog(this);
}

QComboBox *NewCandidateCombo(QWidget *parent, const char *name, int maxLength)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    combo->setEditable(true);
    // Pressing Enter in the edit line does not add the typed text to the list.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setMinimumContentsLength(8);
    // The width follows the minimum of 8 characters, so long candidates do not widen the dialog.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // A length of 0 or less means no limit.
    if (maxLength > 0)
        LimitComboText(combo, maxLength);
    return combo;
}

QLineEdit *NewTextBox(QWidget *parent, const char *name, int maxLength)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    if (maxLength > 0)
        LimitTextLength(box, maxLength);
    return box;
}

void frmFieldDialog::bindField(QWidget *field, const FieldRule &rule)
{
    // A field bound again (a limit that depends on a property) keeps its place and its filter.
    if (!rules_.contains(field)) {
        order_ << field;
        field->installEventFilter(this);
    }
    // insert replaces the rule already stored for the field.
    rules_.insert(field, rule);
}

QWidget *frmFieldDialog::firstField() const
{
    return order_.isEmpty() ? nullptr : order_.first();
}

QString frmFieldDialog::convertField(QWidget *field, const QString &text)
{
    const auto it = rules_.constFind(field);
    // A rule with convert off also returns the text as it is.
    if (it == rules_.cend() || !it->convert)
        return text;
    return ConvertText(text, it->type, it->bytes, ConvertStringFlags::rsNormal, it->force);
}

QString frmFieldDialog::leaveConversion(QWidget *field, const QString &text)
{
    return convertField(field, text);
}

void frmFieldDialog::EnterField(QWidget *field)
{
    const auto it = rules_.constFind(field);
    if (it == rules_.cend())
        return;
    if (lblDescription_)
        lblDescription_->setText(it->description.join(QStringLiteral("\r\n")));
    if (it->selectAll)
        SelectAllText(field);
}

// The notice is only scheduled here, and only if the conversion left messages. The OK state is
// worked out last, from the converted text.
void frmFieldDialog::LeaveField(QWidget *field)
{
    const auto it = rules_.constFind(field);
    if (it == rules_.cend())
        return;
    const QString before = BoxText(field);
    const QString after = leaveConversion(field, before);
    if (after != before)
        SetBoxText(field, after);
    if (it->notice && !GetConversionMessages().isEmpty())
        tmrConvStringMessage_->start();
    updateOKButton();
}

// Shows a waiting notice at once. Stopping the timer first keeps the same notice from appearing a
// second time.
void frmFieldDialog::showPendingNotice()
{
    if (tmrConvStringMessage_->isActive()) {
        tmrConvStringMessage_->stop();
        ShowConversionNotice(nullptr, false);
    }
}

void frmFieldDialog::updateOKButton()
{
    cmdOK_->setEnabled(okAllowed());
}

void frmFieldDialog::warn(const QString &text)
{
    WarnInDialog(this, text);
}

// Enter triggers the default button without moving the focus, so the focused field is converted
// here explicitly. Its notice is shown before the checks, which then see the converted text.
void frmFieldDialog::cmdOK_Click()
{
    if (QWidget *focused = QApplication::focusWidget(); focused && rules_.contains(focused))
        LeaveField(focused);
    showPendingNotice();
    if (!checkValues())
        return;
    bool cancel = false;
    // The handler answers through a pointer to a local variable, so it must be connected directly;
    // a queued call would come after the answer was read.
    emit OKClick(&cancel);
    if (cancel) {
        if (QWidget *w = refusedFocus())
            w->setFocus();
        return;
    }
    accepted();
    edit_ = true;
    // Lets the next showing put the focus on the first field again.
    firstActivated_ = false;
    hide();
}

void frmFieldDialog::cmdCancel_Click()
{
    // A notice still waiting is dropped, as the values are being given up.
    tmrConvStringMessage_->stop();
    edit_ = false;
    firstActivated_ = false;
    cancelled();
    hide();
}

void frmFieldDialog::cmdHelp_Click()
{
    ShowHelpTopic(nullptr, helpId_);
}

// Opening a drop-down list takes the focus with the popup reason; the user is still in the field,
// so nothing is converted. Focus lost while the dialog is hidden is ignored too. The event is
// passed on in every case, so the field still handles it.
bool frmFieldDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (auto *field = qobject_cast<QWidget *>(watched); field && rules_.contains(field)) {
        if (event->type() == QEvent::FocusIn)
            EnterField(field);
        else if (event->type() == QEvent::FocusOut && static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason &&
                 isVisible())
            LeaveField(field);
    }
    return QDialog::eventFilter(watched, event);
}

void frmFieldDialog::putButtonsLast()
{
    // The fields are made after the buttons (by the dialog built on this one): in the tab order the
    // buttons follow the last field, as OK, キャンセル, ヘルプ.
    QWidget *last = nullptr;
    // The focus chain is a ring, so the walk ends when it comes back to the dialog. Widgets with a
    // focus proxy are passed over because they hand the focus to another widget.
    for (QWidget *w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        if (w != cmdOK_ && w != cmdCancel_ && w != cmdHelp_ && isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) &&
            !w->focusProxy())
            last = w;
    }
    if (!last)
        return;
    setTabOrder(last, cmdOK_);
    setTabOrder(cmdOK_, cmdCancel_);
    setTabOrder(cmdCancel_, cmdHelp_);
}

// Sets the tab order here because the fields of the derived dialog exist by now. The first field
// gets the focus once per use: if the dialog is shown again without OK or Cancel in between, the
// focus stays where it was.
void frmFieldDialog::showEvent(QShowEvent *event)
{
    putButtonsLast();
    QDialog::showEvent(event);
    edit_ = false;
    CenterFormInWorkArea(this, 2, 2.8);
    if (!firstActivated_) {
        firstActivated_ = true;
        if (QWidget *w = firstField())
            w->setFocus();
    }
}

void frmFieldDialog::closeEvent(QCloseEvent *event)
{
    // The close box acts as Cancel and keeps the dialog for its caller.
    event->ignore();
    cmdCancel_Click();
}

// QDialog calls this for Escape. The base version is not called, so the outcome is told by Edit()
// and not by the dialog's result code.
void frmFieldDialog::reject()
{
    cmdCancel_Click();
}

void frmFieldDialog::keyPressEvent(QKeyEvent *event)
{
    // Only F1 without modifiers opens the help; with Shift, or while the help button is disabled,
    // the key goes to QDialog.
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier && cmdHelp_->isEnabled()) {
        cmdHelp_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace dt
