// The move bar (移動ツールバー): a small tool window that moves the designer's selection up, down,
// left or right by a distance typed in millimetres.
#pragma once

#include <QWidget>
#include <array>

class QLineEdit;
class QToolButton;

namespace dt::label {

class frmDesign;

class frmMoveBar : public QWidget
{
    Q_OBJECT

public:
    explicit frmMoveBar(frmDesign &designer);
    QLineEdit *txt() const { return txt_; }
    // 0 up, 1 down, 2 left, 3 right.
    QToolButton *imgMove(int i) const { return imgMove_.at(std::size_t(i)); }
    void imgMove_Click(int i);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    frmDesign &designer_;
    QLineEdit *txt_ = nullptr;
    std::array<QToolButton *, 4> imgMove_{};
};

} // namespace dt::label
