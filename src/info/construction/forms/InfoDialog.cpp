// The frame, OK, Cancel and the close box of the information windows.
#include "info/construction/forms/InfoDialog.h"

#include "info/construction/forms/InfoEditModes.h"
#include "info/construction/forms/InfoFormWidgets.h"
#include "info/construction/record/mdlKojiDB.h"
#include "platform/ui/MessageSeam.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace dt {

// Runs a modal window whose OK saves a record and whose Cancel closes it without saving. OK starts
// a 10 ms single-shot timer, and its timeout runs SaveAndHide, which leaves the focused field,
// asks any question, saves and accepts. Cancel, reject and the close box all end in
// cmdCancel_Click, and edit_ holds which way the window went. buildFooter creates the buttons, so
// it has to run before settleLoad or a click handler touches cmdOK.
InfoDialog::InfoDialog(const QString &caption, int noticeDelayMs, QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(caption);
    setModal(true);
    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    Timer->setInterval(10);
    Timer->setSingleShot(true);
    connect(Timer, &QTimer::timeout, this, &InfoDialog::SaveAndHide);
    fields_ = new InfoFieldEvents(this, noticeDelayMs,
                                  {[this](int help) { return fieldHelp(help); }, [this](QWidget *field) { fieldEntered(field); },
                                   [this](QWidget *field) { fieldLeft(field); }});
}

void InfoDialog::buildFooter(QWidget *panel, const QList<QPushButton *> &buttons)
{
    auto *h = new QHBoxLayout(panel);
    h->setContentsMargins(0, 0, 0, 0);
    auto *square = new QFrame(panel);
    square->setObjectName(QStringLiteral("lblName0"));
    square->setFixedSize(10, 10);
    // A plain frame does not paint its palette's window colour unless this is on.
    square->setAutoFillBackground(true);
    QPalette p = square->palette();
    p.setColor(QPalette::Window, kInfoRequiredColour);
    square->setPalette(p);
    h->addWidget(square);
    h->addWidget(new QLabel(QStringLiteral("は提出時の必須記入項目です"), panel));
    h->addStretch();
    cmdOK = InfoButton(QStringLiteral("OK"), "cmdOK", panel);
    cmdCancel = InfoButton(QStringLiteral("キャンセル"), "cmdCancel", panel);
    for (QPushButton *b : buttons + QList<QPushButton *>{cmdOK, cmdCancel})
        h->addWidget(b);
    connect(cmdOK, &QPushButton::clicked, this, &InfoDialog::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &InfoDialog::cmdCancel_Click);
}

// OK is tested after the notice, as showing it may change the button's state. A second click
// within the 10 ms restarts the timer, so only one save follows.
void InfoDialog::cmdOK_Click()
{
    showPendingNotice();
    if (cmdOK->isEnabled())
        Timer->start();
}

void InfoDialog::SaveAndHide()
{
    Timer->stop();
    if (!modes_.OkEnabled())
        return;
    // The field that has the focus is left first, so that its text is converted and kept.
    if (QWidget *focused = QApplication::focusWidget(); focused && !leaveFocusedFormControl(focused))
        if (QWidget *field = fields_->FieldOf(focused))
            fieldLeft(field);
    // Events queued while the field was being left are handled before SaveQuestion looks at the
    // form.
    QCoreApplication::processEvents();
    const QString question = SaveQuestion();
    if (!question.isEmpty()
        && ui::MsgBox(question, windowTitle(), ui::Icon::Warning, ui::Buttons::OkCancel, 0, this) != ui::Answer::Ok)
        return;
    ui::SeamFeedback feedback(this);
    // A refused save keeps the window open with edit_ unchanged. Typed values are kept only once
    // the record is saved.
    if (!SaveRecord(feedback))
        return;
    KeepTypedValues();
    edit_ = true;
    accept();
}

void InfoDialog::cmdCancel_Click()
{
    edit_ = false;
    // Names the base class because this class's own reject calls back here and would recurse
    // without end.
    QDialog::reject();
}

void InfoDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    ShowInfoPortalNotice(this, modes_, InfoPortalNoticeText(windowTitle()));
    // The target is cleared first, so it applies to one showing only. Setting the focus waits
    // until the show event has finished.
    if (QWidget *target = focusTarget_) {
        focusTarget_ = nullptr;
        if (target->isEnabled())
            QTimer::singleShot(0, target, [target] { target->setFocus(Qt::OtherFocusReason); });
    }
}

void InfoDialog::reject() { cmdCancel_Click(); }

void InfoDialog::closeEvent(QCloseEvent *event)
{
    // The close box is Cancel; unloading the window from code does not come here.
    event->ignore();
    cmdCancel_Click();
}

// A complete load only records the flag; it does not enable an OK button that was disabled
// earlier.
void InfoDialog::settleLoad(bool complete)
{
    modes_.setLoadComplete(complete);
    if (!complete) {
        cmdOK->setEnabled(false);
        ui::MsgBox(KojiLoadIncompleteText(), windowTitle(), ui::Icon::Warning, ui::Buttons::Ok, 0, this);
    }
}

} // namespace dt
