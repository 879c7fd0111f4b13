// Typing runs on by itself: a box moves on once it is full or its number can take no further digit
// (18 degrees and more, 6 minutes or seconds and more), so an angle is typed as one run of digits.
#include "dialogs/frmInputCoordinate.h"

#include "common/basStandardCtrl.h"
#include "common/PopupRules.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace dt {

// Builds a row of three digit boxes with OK and cancel, and gives the boxes their key filters,
// their rule for moving on and their rule for the text on leaving. The boxes' own texts are the
// only store of the angle: getters and setters go straight to them, and cmdOK_Click reads them
// when OK is pressed. degreesLen_ steers the degrees key filter, the box's limit and the part sent
// on OK, so change it through setDegreesLen alone.
frmInputCoordinate::frmInputCoordinate(QWidget *owner) : PopupWindow(owner)
{
    setObjectName(QStringLiteral("frmInputCoordinate"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 4, 2);
    const auto box = [this, row](const char *name, const QString &unit) {
        QLineEdit *b = addDigitBox(row, name, QStringLiteral("0000"));
        row->addWidget(new QLabel(unit, this));
        return b;
    };
    txtDegrees_ = box("txtDegrees", QStringLiteral("度"));
    txtMinutes_ = box("txtMinutes", QStringLiteral("分"));
    txtSeconds_ = box("txtSeconds", QStringLiteral("秒"));
    // degreesLen_ is read at each key, so a later setDegreesLen switches the filter without
    // attaching it again. Lengths other than 3 take the signed filter.
    AttachKeyFilter(txtDegrees_, [this](QLineEdit *b, int &key) {
        if (degreesLen_ == 3)
            FilterDigitKey(b, key);
        else
            FilterSignedIntegerKey(b, key);
    });
    AttachKeyFilter(txtMinutes_, [](QLineEdit *b, int &key) { FilterDigitKey(b, key); });
    AttachKeyFilter(txtSeconds_, [](QLineEdit *b, int &key) { FilterDigitKey(b, key); });
    txtMinutes_->setMaxLength(2);
    txtSeconds_->setMaxLength(2);
    cmdOK_ = new QPushButton(QStringLiteral("OK"), this);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel_ = new QPushButton(QStringLiteral("キャンセル"), this);
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    row->addWidget(cmdOK_);
    row->addWidget(cmdCancel_);
    setOkCancel(cmdOK_, cmdCancel_, [this] { cmdOK_Click(); });
    chainDigitBoxes({txtDegrees_, txtMinutes_, txtSeconds_}, cmdOK_,
                    {[this](const QLineEdit *box) {
                         const AngleBox which = box == txtDegrees_ ? AngleBox::Degrees : box == txtMinutes_ ? AngleBox::Minutes : AngleBox::Seconds;
                         return AngleBoxMovesOn(which, box->text(), int(box->selectedText().size()), box->cursorPosition(), box->maxLength());
                     },
                     [this](const QLineEdit *box) {
                         // An empty box stays empty when left; the zero-filling functions are not
                         // asked.
                         if (box->text().isEmpty())
                             return box->text();
                         return box == txtDegrees_ ? DegreesOnLeave(box->text()) : TwoDigitsOnLeave(box->text());
                     }});
    setDegreesLen(3);
    setTwipsSize(4710, 525);
}

QString frmInputCoordinate::Degrees() const { return txtDegrees_->text(); }
void frmInputCoordinate::setDegrees(const QString &text) { txtDegrees_->setText(text); }
QString frmInputCoordinate::Minutes() const { return txtMinutes_->text(); }
void frmInputCoordinate::setMinutes(const QString &text) { txtMinutes_->setText(text); }
QString frmInputCoordinate::Seconds() const { return txtSeconds_->text(); }
void frmInputCoordinate::setSeconds(const QString &text) { txtSeconds_->setText(text); }

void frmInputCoordinate::setDegreesLen(int n)
{
    degreesLen_ = n;
    // 32767 is QLineEdit's own default, so zero or less lifts the limit. A lower limit also cuts
    // text already there: going from 4 to 3 turns "-120" into "-12".
    txtDegrees_->setMaxLength(n > 0 ? n : 32767);
}

void frmInputCoordinate::cmdOK_Click()
{
    // The parts are copied out before the signal, so a slot that changes the boxes cannot alter
    // what it was handed.
    const QString degrees = DegreesPart(txtDegrees_->text(), degreesLen_);
    const QString minutes = TwoDigitsPart(txtMinutes_->text());
    const QString seconds = TwoDigitsPart(txtSeconds_->text());
    emit Click(degrees, minutes, seconds);
    ClosePopup();
}

void frmInputCoordinate::firstActivation()
{
    txtDegrees_->setFocus();
    SelectAllText(txtDegrees_);
}

} // namespace dt
