// The designer's options: the three steps (millimetres) by which the arrow keys move the selected
// elements, alone, with Shift and with Ctrl. OK puts them into the designer's state; they reach the
// settings when the designer window closes.
#pragma once

#include <QDialog>
#include <array>

class QLineEdit;

namespace dt::label {

struct DesignerState;

class frmOption : public QDialog
{
    Q_OBJECT

public:
    frmOption(DesignerState &state, QWidget *owner);

    QLineEdit *txtCtrlMove(int index) const { return boxes_[size_t(index)]; }
    // Checks a box as leaving it does.
    void CheckBox(int index);
    void cmdOK_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    DesignerState &state_;
    std::array<QLineEdit *, 3> boxes_{};
};

} // namespace dt::label
