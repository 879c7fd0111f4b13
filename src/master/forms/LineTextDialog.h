// What the two line input dialogs of the master editor share: the boxes that convert their text
// when the focus leaves them, OK that converts once more and hands the entry to the owner, the
// adding and renaming modes with continuous adding, and the shared "連続して追加する" choice kept in
// Common\AddContinuous. frmLineText1 has one box, frmLineText2 a second one.
#pragma once

#include <QDialog>
#include <QList>

class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace dt::master {

class LineTextDialog : public QDialog
{
    Q_OBJECT

public:
    // The confirmed text of the first box; setting it also fills the box.
    QString Text() const { return text_; }
    void setText(const QString &text);
    // Input method (1 on, 2 off, 4 hiragana, 5 katakana), conversion type and byte limit of the box.
    int TextIMEMode() const { return ime_[0]; }
    void setTextIMEMode(int mode);
    int StringTypeText() const { return type_[0]; }
    void setStringTypeText(int type) { type_[0] = type; }
    int StrLenText() const { return bytes_[0]; }
    virtual void setStrLenText(int bytes) { bytes_[0] = bytes; }
    // True: renaming ("OK", "キャンセル", no check box); false: adding ("追加(&A)", "閉じる(&C)", the
    // continuous-adding check box). Reads true exactly while the check box is hidden.
    bool EditMode() const;
    void setEditMode(bool editMode);
    // True when the dialog was last closed by an accepted entry.
    bool Edit() const { return edit_; }

    QLineEdit *txtName() const { return boxes_.value(0); }
    QLabel *lblName() const { return lblName_; }
    QPushButton *cmdOK() const { return cmdOK_; }
    QPushButton *cmdCancel() const { return cmdCancel_; }
    QCheckBox *chkContinue() const { return chkContinue_; }

    // Converts the box as leaving it does: trimmed, passed through the conversion with the box's
    // type and limit, put back; true (and the notice shown, the focus kept in the box) when the
    // conversion changed something.
    bool ConvertBox(int box);

public slots:
    void cmdOK_Click();
    void cmdCancel_Click();
    // Escape is the cancel button.
    void reject() override;

protected:
    // Builds the dialog with one box (and a second when boxes is 2); the owner's load defaults are
    // taken at once (empty texts, type 0, 255 bytes, the check box from Common\AddContinuous).
    LineTextDialog(int boxes, QWidget *owner);
    ~LineTextDialog() override;

    // Hands the entry to the owner through the dialog's Enter; the owner's cancel code.
    virtual int raiseEnter() = 0;
    // Where the focus goes after a refusal with the code.
    virtual void focusAfterRefusal(int cancel);
    void writeContinuousChoice() const;

    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    QGridLayout *grid_ = nullptr;
    QList<QLineEdit *> boxes_;
    QLabel *lblName_ = nullptr;
    QString text_;
    QString kana_;
    int ime_[2] = {1, 1};
    int type_[2] = {0, 0};
    int bytes_[2] = {255, 255};

private:
    void onFocusChanged(QWidget *old, QWidget *now);

    QPushButton *cmdOK_ = nullptr;
    QPushButton *cmdCancel_ = nullptr;
    QCheckBox *chkContinue_ = nullptr;
    bool edit_ = false;
    bool changed_ = false;    // a conversion changed a box since OK last began
    bool converting_ = false; // the conversion notice is up
    bool placed_ = false;
};

} // namespace dt::master
