// The small borderless windows opened beside a cell or box (angle, station, calendar, drawing file
// name, coordinate). Their owner keeps them and shows them again for every edit; whatever way the user
// leaves one (OK, Cancel, Escape, a click on another window, the close request) it hides and tells
// its caller with Hide, so the caller forgets the cell it was editing.
#pragma once

#include <QWidget>

#include <functional>
#include <vector>

class QHBoxLayout;
class QLineEdit;
class QPushButton;

namespace dt {

class PopupWindow : public QWidget
{
    Q_OBJECT

public:
    explicit PopupWindow(QWidget *owner = nullptr);

    // Hides the window; Hide follows (once per showing).
    void ClosePopup();
    // Shows the window with its top left corner at the screen point, modal, and returns once it has
    // closed (any way).
    void ShowModal(const QPoint &topLeft);
    // While busy (a dialog of its own is open) losing the activation does not close the popup.
    void setBusy(bool busy) { busy_ = busy; }
    bool busy() const { return busy_; }

signals:
    void Hide();

protected:
    // Backspace on a button or in an empty box goes back to `box`: its last character is removed and
    // the caret put at the end.
    static void BackspaceInto(QLineEdit *box);
    // A size in twips.
    void setTwipsSize(double width, double height);
    // The popup's OK, which gives `answer`, and its キャンセル, which closes it. Return and Enter give
    // the answer too, wherever the focus stands but on キャンセル.
    void setOkCancel(QPushButton *ok, QPushButton *cancel, std::function<void()> answer);

    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    // The focus of each showing.
    virtual void firstActivation() {}

    // A narrow digit box, as wide as `widthText`, with the input method off, added to `row`.
    QLineEdit *addDigitBox(QHBoxLayout *row, const char *name, const QString &widthText);
    // The pop-up's boxes are typed as one run: a box selects its text when entered and takes the text
    // `leave` gives when left; once `complete` says a box is done, the focus goes on to the next box
    // (from the last to OK). Backspace on OK goes back into the last box, and with `backFromEmpty`
    // Backspace in an empty box goes back into the box before it.
    struct DigitBoxRules
    {
        std::function<bool(const QLineEdit *box)> complete;
        std::function<QString(const QLineEdit *box)> leave;
        bool backFromEmpty = false;
    };
    void chainDigitBoxes(std::vector<QLineEdit *> boxes, QPushButton *ok, DigitBoxRules rules);
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void digitBoxChanged(QLineEdit *box);

    std::vector<QLineEdit *> boxes_;
    QPushButton *boxesOk_ = nullptr;
    DigitBoxRules boxRules_;
    bool busy_ = false;
    bool shown_ = false;
    QPushButton *cancel_ = nullptr;
    std::function<void()> answer_;
};

} // namespace dt
