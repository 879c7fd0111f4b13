// The message dialog of the building data check: one problem and the buttons 無視 (default),
// すべて無視 and 中断 (Escape). The answer: 1 ignore, 2 ignore all, 0 stop; closing the window
// stops as 中断 would.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace dt {

class frmConfirmIgnore : public QDialog
{
    Q_OBJECT

public:
    explicit frmConfirmIgnore(QWidget *parent = nullptr);

    void setMessage(const QString &text);
    QString Message() const;
    int Button() const { return button_; }
    QPushButton *button(int answer) const;
    // Shows the dialog modally with the picture of the icon number (1 critical, 2 question,
    // 3 exclamation, 4 information; any other: none) and answers the pressed button.
    int ShowMessage(int icon);

    static int Ask(QWidget *owner, const QString &message, int icon);

protected:
    void reject() override;

private:
    QLabel *icon_ = nullptr;
    QLabel *message_ = nullptr;
    QPushButton *ignore_ = nullptr, *ignoreAll_ = nullptr, *stop_ = nullptr;
    int button_ = 0;
};

} // namespace dt
