// Setting a byte limit also limits the box to as many characters, as the dialog always did.
#include "master/forms/frmLineText2.h"

#include "common/basIMEMode.h"
#include "master/model/CandidateDescriptors.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace dt::master {

frmLineText2::frmLineText2(QWidget *owner) : LineTextDialog(2, owner)
{
    setObjectName(QStringLiteral("frmLineText2"));
    lblKana_ = new QLabel(QStringLiteral("フリガナ(&K):"), this);
    lblKana_->setObjectName(QStringLiteral("lblKana"));
    lblKana_->setBuddy(boxes_[1]);
    grid_->addWidget(lblKana_, 1, 0);
    grid_->addWidget(boxes_[1], 1, 1);
}

void frmLineText2::setKana(const QString &kana)
{
    kana_ = kana;
    boxes_[1]->setText(kana);
}

void frmLineText2::setKanaIMEMode(int mode)
{
    ime_[1] = mode;
    SetImeMode(boxes_[1], mode);
}

void frmLineText2::setStrLenText(int bytes)
{
    LineTextDialog::setStrLenText(bytes);
    boxes_[0]->setMaxLength(bytes > 0 ? bytes : 32767);
}

void frmLineText2::setStrLenKana(int bytes)
{
    bytes_[1] = bytes;
    boxes_[1]->setMaxLength(bytes > 0 ? bytes : 32767);
}

QString frmLineText2::TextLabel() const
{
    return LabelWithoutAccelerator(lblName_->text());
}

void frmLineText2::setTextLabel(const QString &label)
{
    lblName_->setText(label);
}

QString frmLineText2::KanaLabel() const
{
    return LabelWithoutAccelerator(lblKana_->text());
}

void frmLineText2::setKanaLabel(const QString &label)
{
    lblKana_->setText(label);
}

int frmLineText2::raiseEnter()
{
    int cancel = 0;
    QString text = text_, kana = kana_;
    emit Enter(text, kana, cancel);
    text_ = text;
    kana_ = kana;
    return cancel;
}

// The close box does what the cancel button does; the dialog stays for its owner's next use.
void frmLineText2::closeEvent(QCloseEvent *event)
{
    event->ignore();
    cmdCancel_Click();
}

} // namespace dt::master
