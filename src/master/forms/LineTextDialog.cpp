// The conversion is the common library's (ConvertText with the library's automatic-conversion switch);
// its notice is the common one, which the user may have switched off: a changed text still keeps the
// dialog open once, so the user sees what will be stored.
#include "master/forms/LineTextDialog.h"

#include "common/basIMEMode.h"
#include "common/basMoveForm.h"
#include "common/basOptimizeForm.h"
#include "common/basRegCtrl2.h"
#include "common/basScreen.h"
#include "common/basStandardCtrl.h"
#include "common/mdlStringConv.h"
#include "common/mdlStringConvMsg.h"
#include "common/mdlValueRules.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace dt::master {

namespace {

// Common\AddContinuous: missing reads true; stored as "True" or "False".
bool readContinuousChoice()
{
    const QVariant v = GetRegistryValue(kRegistryProductKey, QStringLiteral("Common"), QStringLiteral("AddContinuous"), QVariant());
    if (!v.isValid())
        return true;
    // Only "False" in any letter case, "0" and a blank text switch the choice off; any other
    // stored text, such as "1", reads as on.
    const QString text = VariantToText(v).trimmed();
    return !(text.compare(u"False", Qt::CaseInsensitive) == 0 || text == u"0" || text.isEmpty());
}

} // namespace

// Needs one or two boxes: the first is used without a check, and the type, limit and input-method
// arrays hold two entries indexed like boxes_. Only the first box is put into the grid here; a
// second is created but not yet laid out.
LineTextDialog::LineTextDialog(int boxes, QWidget *owner) : QDialog(owner)
{
    setWindowTitle(QStringLiteral("名前の変更"));
    auto *outer = new QVBoxLayout(this);
    grid_ = new QGridLayout;
    outer->addLayout(grid_);
    lblName_ = new QLabel(QStringLiteral("新しい名前(&N):"), this);
    lblName_->setObjectName(QStringLiteral("lblName"));
    for (int i = 0; i < boxes; ++i) {
        auto *box = new QLineEdit(this);
        box->setObjectName(i == 0 ? QStringLiteral("txtName") : QStringLiteral("txtKana"));
        box->setMinimumWidth(TwipsToPixelsX(4215));
        box->installEventFilter(this);
        boxes_ << box;
    }
    lblName_->setBuddy(boxes_[0]);
    grid_->addWidget(lblName_, 0, 0);
    grid_->addWidget(boxes_[0], 0, 1);

    auto *bottom = new QHBoxLayout;
    chkContinue_ = new QCheckBox(QStringLiteral("連続して追加する(&S)"), this);
    chkContinue_->setObjectName(QStringLiteral("chkContinue"));
    // Hidden explicitly, so EditMode() reads true until setEditMode(false) is called.
    chkContinue_->setVisible(false);
    cmdOK_ = new QPushButton(QStringLiteral("追加(&A)"), this);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdOK_->setDefault(true);
    cmdCancel_ = new QPushButton(QStringLiteral("閉じる(&C)"), this);
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    // Keeps Enter from pressing the cancel button when it has the focus; Enter then goes to the
    // default button, OK.
    cmdCancel_->setAutoDefault(false);
    for (QPushButton *b : {cmdOK_, cmdCancel_})
        b->setMinimumWidth(TwipsToPixelsX(1275));
    bottom->addWidget(chkContinue_);
    bottom->addStretch();
    bottom->addWidget(cmdOK_);
    bottom->addWidget(cmdCancel_);
    outer->addLayout(bottom);

    connect(cmdOK_, &QPushButton::clicked, this, &LineTextDialog::cmdOK_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, &LineTextDialog::cmdCancel_Click);
    // The application-wide signal gives both the widget left and the one entered, which
    // onFocusChanged needs to decide whether to convert.
    connect(qApp, &QApplication::focusChanged, this, &LineTextDialog::onFocusChanged);

    chkContinue_->setChecked(readContinuousChoice());
    MakeFixedDialog(this);
}

// The choice is stored when the dialog is destroyed, not at each closing. The check box still
// exists here, because Qt deletes child widgets after this body has run.
LineTextDialog::~LineTextDialog()
{
    writeContinuousChoice();
}

void LineTextDialog::writeContinuousChoice() const
{
    SetRegistryValue(kRegistryProductKey, QStringLiteral("Common"), QStringLiteral("AddContinuous"),
                     chkContinue_->isChecked() ? QStringLiteral("True") : QStringLiteral("False"));
}

// No conversion runs here; the text is converted when the box is left or OK is pressed.
void LineTextDialog::setText(const QString &text)
{
    text_ = text;
    boxes_[0]->setText(text);
}

void LineTextDialog::setTextIMEMode(int mode)
{
    ime_[0] = mode;
    SetImeMode(boxes_[0], mode);
}

bool LineTextDialog::EditMode() const
{
    // isHidden() tells of the explicit hiding alone, so the answer is right even before the dialog
    // is shown, when isVisible() would be false in both modes.
    return chkContinue_->isHidden();
}

void LineTextDialog::setEditMode(bool editMode)
{
    cmdOK_->setText(editMode ? QStringLiteral("OK") : QStringLiteral("追加(&A)"));
    cmdCancel_->setText(editMode ? QStringLiteral("キャンセル") : QStringLiteral("閉じる(&C)"));
    chkContinue_->setHidden(editMode);
}

bool LineTextDialog::ConvertBox(int box)
{
    // value() gives null for an index without a box, so the arrays below are not read out of
    // range.
    QLineEdit *edit = boxes_.value(box);
    if (!edit)
        return false;
    const QString converted = ConvertText(edit->text().trimmed(), ConvertTypeOption(type_[box]), bytes_[box],
                                          ConvertStringFlags::rsNormal, false);
    // Put back even when there is no message, so trimming alone alters the box but does not count
    // as a change.
    edit->setText(converted);
    if (GetConversionMessages().isEmpty())
        return false;
    // The notice can take the focus from the box; the flag makes onFocusChanged ignore that, so no
    // second conversion starts while the notice is up.
    converting_ = true;
    ShowConversionNotice(nullptr, false);
    converting_ = false;
    edit->setFocus();
    changed_ = true;
    return true;
}

// Leaving a box for another control of the dialog converts it; leaving it for OK leaves that to
// OK's own conversion, and for the cancel button, which throws the entry away, converts nothing.
void LineTextDialog::onFocusChanged(QWidget *old, QWidget *now)
{
    // A widget that is no line edit, or none at all, casts to null and gives index -1. The test
    // below also skips a move to another window or application, where now is null or belongs
    // elsewhere.
    const int box = int(boxes_.indexOf(qobject_cast<QLineEdit *>(old)));
    if (box < 0 || converting_ || !isVisible() || !now || now->window() != this || now == cmdOK_ || now == cmdCancel_)
        return;
    ConvertBox(box);
}

void LineTextDialog::cmdOK_Click()
{
    // Cleared first, since leaving a box earlier may have set it; only conversions made by this
    // click should hold the entry back.
    changed_ = false;
    for (int i = 0; i < boxes_.size(); ++i)
        ConvertBox(i);
    if (changed_)
        return; // the converted text is shown; the next OK takes it
    // Both texts are stored before raiseEnter so they are current while it runs; a refusal does
    // not restore the earlier ones.
    text_ = boxes_[0]->text();
    if (boxes_.size() > 1)
        kana_ = boxes_[1]->text();
    const int cancel = raiseEnter();
    // Any code but 0 is a refusal: the dialog stays open with the boxes as typed, and only the
    // focus may move.
    if (cancel != 0) {
        focusAfterRefusal(cancel);
        return;
    }
    // The entry has already been handed over, so the boxes are emptied for the next one. edit_
    // stays false, so closing with cancel afterwards gives Edit() false even though entries were
    // added.
    if (chkContinue_->isVisible() && chkContinue_->isChecked()) {
        for (QLineEdit *box : boxes_)
            box->clear();
        boxes_[0]->setFocus();
        return;
    }
    edit_ = true;
    done(QDialog::Accepted);
}

void LineTextDialog::focusAfterRefusal(int cancel)
{
    // The code is the box number counted from 1: 2 means the second box, or the first when there
    // is only one. Other codes leave the focus where it is.
    if (cancel == 1 || cancel == 2)
        boxes_.value(cancel - 1, boxes_[0])->setFocus();
}

void LineTextDialog::cmdCancel_Click()
{
    edit_ = false;
    done(QDialog::Rejected);
}

void LineTextDialog::reject()
{
    // cmdCancel_Click ends in done(), not reject(), so this does not call itself again.
    cmdCancel_Click();
}

void LineTextDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Centred only at the first showing, so a dialog shown again keeps the place the user moved it
    // to.
    if (!placed_) {
        placed_ = true;
        CenterFormInWorkArea(this, 2, 2.8);
    }
    // Reset at each showing, so an earlier accepted entry is not taken for a new one.
    edit_ = false;
    boxes_[0]->setFocus();
    SelectAllText(boxes_[0]);
}

bool LineTextDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        if (auto *box = qobject_cast<QLineEdit *>(watched); box && boxes_.contains(box))
            QTimer::singleShot(0, box, [box] { SelectAllText(box); });
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace dt::master
