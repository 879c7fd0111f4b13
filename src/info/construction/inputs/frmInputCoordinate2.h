// The coordinate pop-up of the information forms: one latitude or longitude typed as degrees, minutes,
// seconds and the digits of the decimal seconds, handed to and from its caller as decimal degrees
// (Value). The caller shows it below its box with ShowModal and reads Value when Edit is true.
#pragma once

#include "common/PopupWindow.h"
#include "info/construction/inputs/CoordinateInputRules.h"

class QLineEdit;
class QPushButton;

namespace dt {

class frmInputCoordinate2 : public PopupWindow
{
    Q_OBJECT

public:
    explicit frmInputCoordinate2(QWidget *owner = nullptr);

    // The user accepted the value with OK in the last showing.
    bool Edit() const { return edit_; }
    // Keys the user typed on with while the window was being opened (the digit of the degrees typed
    // at once after the key that opened it): the next showing takes them into its boxes first, as
    // typed there, once it is the active window.
    void setTypedAhead(const QString &keys) { typedAhead_ = keys; }
    double Value() const;
    void setValue(double value);

    QString Degrees() const;
    void setDegrees(const QString &text);
    QString Minutes() const;
    void setMinutes(const QString &text);
    QString Seconds() const;
    void setSeconds(const QString &text);
    QString SecondsDec() const;
    void setSecondsDec(const QString &text);
    // The digit count each box is filled to; 0 lifts the limit (held as 32767). The degree box takes
    // one character more, for the minus sign.
    int DegreesLen() const { return counts_.degrees; }
    void setDegreesLen(int n);
    int MinutesLen() const { return counts_.minutes; }
    void setMinutesLen(int n);
    int SecondsLen() const { return counts_.seconds; }
    void setSecondsLen(int n);
    int SecondsDecLen() const { return counts_.secondsDec; }
    void setSecondsDecLen(int n);

    QLineEdit *txtDegrees() const { return txtDegrees_; }
    QLineEdit *txtMinutes() const { return txtMinutes_; }
    QLineEdit *txtSeconds() const { return txtSeconds_; }
    QLineEdit *txtSecondsDec() const { return txtSecondsDec_; }
    QPushButton *cmdOK() const { return cmdOK_; }
    QPushButton *cmdCancel() const { return cmdCancel_; }

    void cmdOK_Click();

protected:
    void firstActivation() override;
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;

private:
    CoordinateInputParts parts() const;
    // The counts as the rules take them: 0 for a box without a limit.
    CoordinateDigitCounts ruleCounts() const;
    CoordinateBox boxOf(const QLineEdit *box) const;
    int countOf(CoordinateBox box) const;
    void setCount(CoordinateBox box, int n);

    void typeAhead();

    bool edit_ = false;
    QString typedAhead_;
    CoordinateDigitCounts counts_;
    QLineEdit *txtDegrees_ = nullptr;
    QLineEdit *txtMinutes_ = nullptr;
    QLineEdit *txtSeconds_ = nullptr;
    QLineEdit *txtSecondsDec_ = nullptr;
    QPushButton *cmdOK_ = nullptr;
    QPushButton *cmdCancel_ = nullptr;
};

} // namespace dt
