// The small OK-only notice with a "do not show again" box, for notices the user may switch off.
// The caller sets the texts and icon, shows it modally, reads NeverVisibleFlag and deletes it;
// the close box acts as OK and only hides the window, so the box can always be read afterwards.
#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

namespace dt {

class frmConfirmOKOnly : public QDialog
{
    Q_OBJECT

public:
    enum IconKind { Critical = 0, Question = 1, Exclamation = 2, Information = 3 };

    explicit frmConfirmOKOnly(QWidget *owner = nullptr);

    QString MessageCaption() const;
    void setMessageCaption(const QString &caption);
    QString MessageTitle() const;
    void setMessageTitle(const QString &text);
    // 0 critical, 1 question, 2 exclamation, 3 information; any other value is kept as 3.
    int MessageIcon() const { return messageIcon_; }
    void setMessageIcon(int icon);
    // 0 not ticked, 1 ticked.
    int NeverVisibleFlag() const;
    void setNeverVisibleFlag(int flag);

    QLabel *imgIcon = nullptr;
    QLabel *lblTitle = nullptr;
    QCheckBox *chkNeverVisibleFlag = nullptr;
    QPushButton *cmdOK = nullptr;

    // Esc is OK too: the notice has no other answer.
    void reject() override { accept(); }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    int messageIcon_ = Information;
};

} // namespace dt
