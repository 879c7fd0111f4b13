// The station pop-up: two boxes joined by "＋" for a station (4 + 3 digits) or a distance marker
// (3 + 3). OK hands both parts back through Click. One window serves two kinds of caller:
// - the detail grid (Grid): digits only, each part zero-filled to its box's limit; the window is
//   kept and shown again with the caller's texts;
// - the information forms' route tables (Information): a minus sign may be typed, a negative part
//   comes back as "-" and one digit less, "." and "+" move on to the second box, and every closing
//   empties the boxes and sets the limits back to 4 and 3, as a fresh window would be.
// Click carries the caller's tag (InfoNo) so that one handler serves the station and the
// distance-marker tables.
#pragma once

#include "common/PopupWindow.h"

class QLineEdit;
class QPushButton;

namespace dt {

enum class StationInputMode { Grid, Information };

class frmInputSokuten : public PopupWindow
{
    Q_OBJECT

public:
    explicit frmInputSokuten(QWidget *owner = nullptr);

    StationInputMode Mode() const { return mode_; }
    void setMode(StationInputMode mode) { mode_ = mode; }

    QString Palam1() const;
    void setPalam1(const QString &text);
    QString Palam2() const;
    void setPalam2(const QString &text);
    // n > 0: at most n characters; 0: no limit; a negative value changes nothing. Get: 0 without a limit.
    int Palam1Len() const;
    void setPalam1Len(int n);
    int Palam2Len() const;
    void setPalam2Len(int n);

    // The caller's tag, handed back by Click unchanged; kept across closings.
    int InfoNo() const { return infoNo_; }
    void setInfoNo(int n) { infoNo_ = n; }

    QLineEdit *txtPalam1() const { return txtPalam1_; }
    QLineEdit *txtPalam2() const { return txtPalam2_; }
    QPushButton *cmdOK() const { return cmdOK_; }
    QPushButton *cmdCancel() const { return cmdCancel_; }

    void cmdOK_Click();

signals:
    // OK: the tag and the two parts in their final form (an empty part for an empty box).
    void Click(int infoNo, const QString &part1, const QString &part2);

protected:
    void firstActivation() override;
    void hideEvent(QHideEvent *event) override;

private:
    int limitOf(const QLineEdit *box) const;
    QString part(const QLineEdit *box) const;

    StationInputMode mode_ = StationInputMode::Grid;
    int infoNo_ = 0;
    QLineEdit *txtPalam1_ = nullptr;
    QLineEdit *txtPalam2_ = nullptr;
    QPushButton *cmdOK_ = nullptr;
    QPushButton *cmdCancel_ = nullptr;
};

} // namespace dt
