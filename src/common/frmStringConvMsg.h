// The notice "文字の自動変換": tells the user that characters the delivery guideline does not
// permit were converted, lists the converter's notes, and offers not to show the notice again.
#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace dt {

class frmStringConvMsg : public QDialog
{
    Q_OBJECT
public:
    explicit frmStringConvMsg(QWidget *owner = nullptr);

    QString DetailMessage() const;
    void setDetailMessage(const QString &text);
    // 1 when "do not show again" is ticked, else 0.
    int InvisibleMessage() const;
    void setInvisibleMessage(int value);

public slots:
    // Escape and the close box end the window as the OK button does.
    void reject() override;

private:
    void cmdOK_Click();

    QLabel *imgIcon_;
    QLabel *lblTitle_;
    QLabel *lblDetailMessage_;
    QPlainTextEdit *txtDetailMessage_;
    QCheckBox *chkInvisibleMessage_;
    QPushButton *cmdOK_;
};

} // namespace dt
