// The degrees-minutes-seconds popup of the detail grid: the user types the degrees, minutes and
// seconds of an angle and OK hands the three parts back, zero-filled, through Click.
#pragma once

#include "common/PopupWindow.h"

class QLineEdit;
class QPushButton;

namespace dt {

class frmInputCoordinate : public PopupWindow
{
    Q_OBJECT

public:
    explicit frmInputCoordinate(QWidget *owner = nullptr);

    QString Degrees() const;
    void setDegrees(const QString &text);
    QString Minutes() const;
    void setMinutes(const QString &text);
    QString Seconds() const;
    void setSeconds(const QString &text);
    // 3: three digits; 4: a minus sign may come before them.
    int DegreesLen() const { return degreesLen_; }
    void setDegreesLen(int n);
    int MinutesLen() const { return 2; }
    int SecondsLen() const { return 2; }

    QLineEdit *txtDegrees() const { return txtDegrees_; }
    QLineEdit *txtMinutes() const { return txtMinutes_; }
    QLineEdit *txtSeconds() const { return txtSeconds_; }
    QPushButton *cmdOK() const { return cmdOK_; }
    QPushButton *cmdCancel() const { return cmdCancel_; }

    void cmdOK_Click();

signals:
    void Click(const QString &degrees, const QString &minutes, const QString &seconds);

protected:
    void firstActivation() override;

private:

    int degreesLen_ = 3;
    QLineEdit *txtDegrees_ = nullptr;
    QLineEdit *txtMinutes_ = nullptr;
    QLineEdit *txtSeconds_ = nullptr;
    QPushButton *cmdOK_ = nullptr;
    QPushButton *cmdCancel_ = nullptr;
};

} // namespace dt
