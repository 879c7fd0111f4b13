// The one-line input dialog of the master editor: a name for a candidate list (Enter hands it to the
// owner, who accepts it or keeps the dialog open). NoAlpha limits the box to digits.
#pragma once

#include "master/forms/LineTextDialog.h"

namespace dt::master {

class frmLineText1 : public LineTextDialog
{
    Q_OBJECT

public:
    explicit frmLineText1(QWidget *owner = nullptr);

    // Digits only: nothing but 0 to 9 and backspace can be typed or pasted, and the box has no
    // context menu.
    bool NoAlpha() const { return noAlpha_; }
    void setNoAlpha(bool on);

signals:
    // The confirmed text; the owner sets Cancel to a non-zero value to keep the dialog open.
    void Enter(QString &Text, int &Cancel);

protected:
    int raiseEnter() override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool noAlpha_ = false;
};

} // namespace dt::master
