// The message dialog of the export and its checks: one problem, and up to four buttons by button
// type (0: すべて無視, 無視, 再試行, 中止; 1: 無視, 中止; 2: すべて無視, 無視, 中止). The pressed
// button's index is the answer; closing the window answers the last button.
#pragma once

#include <QDialog>
#include <QPushButton>
#include <array>

class QLabel;

namespace dt {

class frmConfirm : public QDialog
{
    Q_OBJECT

public:
    explicit frmConfirm(QWidget *parent = nullptr);

    void setBtnType(int type);
    int Button() const { return button_; }
    void setMessage(const QString &text);
    QString Message() const;
    // 1 information, 2 exclamation.
    void setImageIcon(int icon);
    QPushButton *button(int index) const { return buttons_[index]; }

    // Shows the dialog with the message and answers the pressed button.
    static int Ask(QWidget *owner, int buttonType, const QString &message, int icon = 2);

protected:
    void reject() override;

private:
    std::array<QPushButton *, 4> buttons_{};
    QLabel *icon_ = nullptr;
    QLabel *message_ = nullptr;
    int button_ = 0;
    int preset_ = 0;
};

} // namespace dt
