// The boxes are shown from the model and read back into it at every click, so that the "all" box
// and OK follow the model's rules.
#include "shell/frmSelectCheck.h"

#include "common/basMoveForm.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace dt {

// Lets the user tick the data checks, with one box per entry of the model in the same order, so
// that index i means the same in boxes_ and in the model. After a click, take copies the controls
// into the model and show draws the result back, which carries the model's rules to the other
// controls. OK stores the model and accepts, while cancel and close store nothing. The settings
// button stores first, then takes new codes from SelectCheckOption and either refreshes the dialog
// or ends it with restart_ set.
frmSelectCheck::frmSelectCheck(bool building, QWidget *parent) : QDialog(parent), model_(building)
{
    setObjectName(building ? QStringLiteral("frmSelectCheckB") : QStringLiteral("frmSelectCheckC"));
    setWindowTitle(QStringLiteral("データチェック項目の選択"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("データチェックする項目を選択してください。"), this));
    chkSelectAll_ = new QCheckBox(QStringLiteral("すべての項目をチェックする(&A)"), this);
    chkSelectAll_->setObjectName(QStringLiteral("chkSelectAll"));
    layout->addWidget(chkSelectAll_);
    for (int i = 0; i < model_.boxes().size(); ++i) {
        auto *box = new QCheckBox(model_.boxes()[i].caption, this);
        box->setObjectName(QStringLiteral("chkCheckItem%1").arg(i));
        layout->addWidget(box);
        boxes_.append(box);
        // Uses clicked because show() ticks boxes through setChecked, which does not emit it; with
        // toggled, show and boxClicked would call each other.
        connect(box, &QCheckBox::clicked, this, &frmSelectCheck::boxClicked);
        if (!building && model_.boxes()[i].value.isEmpty())
            layout->addWidget(new QLabel(QStringLiteral("※写真のチェックは Lumenark でおこなえます"), this));
    }
    chkEveryCheck_ = new QCheckBox(QStringLiteral("データチェックする項目を毎回選択する(&C)"), this);
    chkEveryCheck_->setObjectName(QStringLiteral("chkEveryCheck"));
    layout->addWidget(chkEveryCheck_);

    auto *buttons = new QHBoxLayout;
    cmdCheckOption_ = new QPushButton(QStringLiteral("データチェック設定(&R)..."), this);
    cmdOK_ = new QPushButton(QStringLiteral("OK"), this);
    cmdCancel_ = new QPushButton(QStringLiteral("キャンセル"), this);
    cmdOK_->setDefault(true);
    buttons->addWidget(cmdCheckOption_);
    buttons->addStretch();
    buttons->addWidget(cmdOK_);
    buttons->addWidget(cmdCancel_);
    layout->addLayout(buttons);

    connect(chkSelectAll_, &QCheckBox::clicked, this, &frmSelectCheck::allClicked);
    connect(cmdOK_, &QPushButton::clicked, this, &frmSelectCheck::ok);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmSelectCheck::cancel);
    connect(cmdCheckOption_, &QPushButton::clicked, this, &frmSelectCheck::checkOption);
    // This is the class's own overload, which fills the controls from the model; it does not bring
    // the window up. It needs all the controls to exist.
    show(model_);
    CenterFormInWorkArea(this, 2, 2.8);
}

void frmSelectCheck::setStandardTypeIndexC(int code)
{
    codes_.indexC = code;
    // The code is remembered in either case, but only the model of the non-building dialog follows
    // it.
    if (!model_.building()) {
        model_.setIndexC(code);
        show(model_);
    }
}

void frmSelectCheck::show(const frmSelectCheckModel &model)
{
    for (int i = 0; i < boxes_.size(); ++i) {
        boxes_[i]->setChecked(model.boxes()[i].checked);
        boxes_[i]->setEnabled(model.boxes()[i].enabled);
    }
    chkEveryCheck_->setChecked(model.everyCheck());
    switch (model.allState()) {
    case frmSelectCheckModel::AllState::Checked:
        chkSelectAll_->setCheckState(Qt::Checked);
        break;
    case frmSelectCheckModel::AllState::Partial:
        // Setting the partial state also makes a QCheckBox tristate, so a later click may step
        // through three states. allClicked therefore decides by the model and not by this box.
        chkSelectAll_->setCheckState(Qt::PartiallyChecked);
        break;
    case frmSelectCheckModel::AllState::Unchecked:
        chkSelectAll_->setCheckState(Qt::Unchecked);
        break;
    }
    cmdOK_->setEnabled(model.okEnabled());
}

void frmSelectCheck::take()
{
    for (int i = 0; i < boxes_.size(); ++i)
        model_.boxes()[i].checked = boxes_[i]->isChecked();
    // The every-time box has no click handler, so its state enters the model only here. A show
    // without a take before it would undo an unsaved click on it.
    model_.setEveryCheck(chkEveryCheck_->isChecked());
}

void frmSelectCheck::boxClicked()
{
    take();
    show(model_);
}

void frmSelectCheck::allClicked()
{
    // Reads the item boxes but not the "all" box, so allState still tells the state before the
    // click: with some boxes ticked it is Partial and all get ticked, with all ticked they are
    // cleared.
    take();
    // A click on a grey box ticks every box.
    model_.setAll(model_.allState() != frmSelectCheckModel::AllState::Checked);
    show(model_);
}

void frmSelectCheck::ok()
{
    // Picks up the every-time box, which may have been clicked since the last take.
    take();
    model_.Store();
    cancel_ = false;
    hide();
    accept();
}

void frmSelectCheck::cancel()
{
    cancel_ = true;
    hide();
    reject();
}

void frmSelectCheck::closeEvent(QCloseEvent *event)
{
    // Set before the base handler, which ends the dialog, so that the flag is right by the time
    // others are told.
    cancel_ = true;
    QDialog::closeEvent(event);
}

void frmSelectCheck::checkOption()
{
    take();
    // Stored before the callback because the Read calls below load the model again and would lose
    // ticks not yet stored. These ticks stay stored even if the user cancels the dialog
    // afterwards.
    model_.Store();
    if (SelectCheckOption) {
        const Codes codes = SelectCheckOption();
        // An indexC of 0 brings no new codes: codes_ stays as it was and the model is only read
        // again.
        if (codes.indexC != 0) {
            // Asked before setIndexC, while the model still has its previous code to compare with.
            const bool changed = model_.familyChanged(codes.indexC);
            codes_ = codes;
            if (changed) {
                // The boxes no longer fit the new family, so the dialog ends here. codes_ already
                // holds the new codes, and restart_ tells this end from an ordinary cancel.
                restart_ = true;
                hide();
                reject();
                return;
            }
            if (!model_.building())
                model_.setIndexC(codes.indexC);
            else
                model_.Read();
        } else {
            model_.Read();
        }
        show(model_);
    }
    if (isVisible())
        cmdOK_->setFocus();
}

} // namespace dt
