// The station popup: two digit boxes joined by "＋" for a station (4 + 3 digits) or a distance marker
// (3 + 3). OK hands both parts back, zero-filled to their boxes' limits, through Click. The
// information editor's route tables use the same window in its signed form (a minus sign may be
// typed, a negative part comes back as "-" and one digit less), with a number of their own that comes
// back unchanged.
#pragma once

#include "dialogs/PopupWindow.h"

class QLineEdit;
class QPushButton;

namespace dt {

class frmInputSokuten : public PopupWindow
{
    Q_OBJECT

public:
    explicit frmInputSokuten(QWidget *owner = nullptr);

    QString Palam1() const;
    void setPalam1(const QString &text);
    QString Palam2() const;
    void setPalam2(const QString &text);
    // n > 0: at most n characters; 0: no limit; a negative value changes nothing. Get: 0 without a limit.
    int Palam1Len() const;
    void setPalam1Len(int n);
    int Palam2Len() const;
    void setPalam2Len(int n);

    // The signed form of the information editor, and its row number handed back by OK.
    bool Signed() const { return signed_; }
    void setSigned(bool on) { signed_ = on; }
    int InfoNo() const { return infoNo_; }
    void setInfoNo(int n) { infoNo_ = n; }

    QLineEdit *txtPalam1() const { return txtPalam1_; }
    QLineEdit *txtPalam2() const { return txtPalam2_; }
    QPushButton *cmdOK() const { return cmdOK_; }
    QPushButton *cmdCancel() const { return cmdCancel_; }

    void cmdOK_Click();

signals:
    void Click(const QString &part1, const QString &part2);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void firstActivation() override;

private:
    QString part(const QLineEdit *box) const;
    void boxChanged(QLineEdit *box);

    bool signed_ = false;
    int infoNo_ = 0;
    QLineEdit *txtPalam1_ = nullptr;
    QLineEdit *txtPalam2_ = nullptr;
    QPushButton *cmdOK_ = nullptr;
    QPushButton *cmdCancel_ = nullptr;
};

} // namespace dt
