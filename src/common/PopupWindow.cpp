// A popup is a frameless tool window owned by the main window rather than a Qt popup: a Qt popup
// grabs the mouse and keyboard, and the picker that the drawing file-name popup opens must still
// take both while the popup waits for it.
#include "common/PopupWindow.h"

#include "common/basIMEMode.h"
#include "common/basScreen.h"
#include "common/basStandardCtrl.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include <algorithm>

namespace dt {

// Keeps one popup window going through repeated showings and runs its digit boxes as a single line
// of typing. OK, Return and Enter call the stored answer_, while Cancel, Escape, deactivation and
// close requests go through ClosePopup. Hiding ends in hideEvent, which sends Hide, and that
// signal ends the loop in ShowModal. shown_ pairs the show and hide events, and busy_ holds the
// popup open. setOkCancel and chainDigitBoxes are one-time set-up, since each call adds
// connections.
PopupWindow::PopupWindow(QWidget *owner) : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint)
{
}

void PopupWindow::ClosePopup()
{
    if (busy_)
        return;
    hide();
}

void PopupWindow::ShowModal(const QPoint &topLeft)
{
    QEventLoop loop;
    const QMetaObject::Connection done = connect(this, &PopupWindow::Hide, &loop, &QEventLoop::quit);
    move(topLeft);
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
    // firstActivation runs inside show() and may already have closed the popup. Hide has then been
    // sent and its quit came before exec, where it has no effect, so entering the loop would wait
    // for a signal that is past.
    if (isVisible())
        loop.exec();
    disconnect(done);
    setWindowModality(Qt::NonModal);
}

void PopupWindow::BackspaceInto(QLineEdit *box)
{
    box->setFocus();
    QString text = box->text();
    if (!text.isEmpty())
        text.chop(1);
    box->setText(text);
    // Events still queued from the focus change run first, so a selection they make is cleared
    // when the caret is placed after them.
    QCoreApplication::processEvents();
    box->setCursorPosition(int(box->text().size()));
}

QLineEdit *PopupWindow::addDigitBox(QHBoxLayout *row, const char *name, const QString &widthText)
{
    auto *box = new QLineEdit(this);
    box->setObjectName(QLatin1String(name));
    box->setMaximumWidth(box->fontMetrics().horizontalAdvance(widthText) + 12);
    SetImeMode(box, ImeDisable);
    row->addWidget(box);
    return box;
}

void PopupWindow::chainDigitBoxes(std::vector<QLineEdit *> boxes, QPushButton *ok, DigitBoxRules rules)
{
    boxes_ = std::move(boxes);
    boxesOk_ = ok;
    boxRules_ = std::move(rules);
    for (QLineEdit *box : boxes_) {
        box->installEventFilter(this);
        connect(box, &QLineEdit::textChanged, this, [this, box] { digitBoxChanged(box); });
    }
    ok->installEventFilter(this);
}

void PopupWindow::digitBoxChanged(QLineEdit *box)
{
    // The focus test leaves out text set by the program: when eventFilter rewrites a box on
    // leaving it, the focus has already moved, so the new text does not push it on again.
    if (!isVisible() || QApplication::focusWidget() != box || !boxRules_.complete(box))
        return;
    const auto at = std::find(boxes_.begin(), boxes_.end(), box);
    if (at + 1 != boxes_.end())
        (*(at + 1))->setFocus();
    else
        boxesOk_->setFocus();
}

bool PopupWindow::eventFilter(QObject *watched, QEvent *event)
{
    const auto at = std::find(boxes_.begin(), boxes_.end(), watched);
    const bool backspace = event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Backspace;
    if (at != boxes_.end()) {
        QLineEdit *box = *at;
        if (event->type() == QEvent::FocusIn) {
            SelectAllText(box);
        } else if (event->type() == QEvent::FocusOut) {
            box->setText(boxRules_.leave(box));
        } else if (backspace && boxRules_.backFromEmpty && at != boxes_.begin() && box->text().isEmpty()) {
            BackspaceInto(*(at - 1));
            return true;
        }
    } else if (watched == boxesOk_ && backspace && !boxes_.empty()) {
        BackspaceInto(boxes_.back());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void PopupWindow::setTwipsSize(double width, double height)
{
    // The cast drops the fraction: at 15 twips per pixel a width of 1000 twips gives 66 pixels.
    resize(int(width / TwipsPerPixelX()), int(height / TwipsPerPixelY()));
}

void PopupWindow::setOkCancel(QPushButton *ok, QPushButton *cancel, std::function<void()> answer)
{
    cancel_ = cancel;
    answer_ = std::move(answer);
    connect(ok, &QPushButton::clicked, this, [this] { answer_(); });
    connect(cancel, &QPushButton::clicked, this, &PopupWindow::ClosePopup);
}

bool PopupWindow::event(QEvent *event)
{
    // A click on another window closes the popup without a result.
    if (event->type() == QEvent::WindowDeactivate && isVisible() && !busy_)
        ClosePopup();
    return QWidget::event(event);
}

void PopupWindow::paintEvent(QPaintEvent *)
{
    // The border: one line along each inner edge.
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    // A one-pixel pen draws the right and bottom edges at x + width and y + height, so a 100 by 50
    // window needs a 99 by 49 rectangle to keep them inside.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void PopupWindow::closeEvent(QCloseEvent *event)
{
    // The close request is turned into a close of the popup; the window stays for the next edit.
    event->ignore();
    ClosePopup();
}

void PopupWindow::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (shown_ && !event->spontaneous()) {
        // Cleared before the signal, so a slot that shows the popup again from Hide starts a new
        // showing.
        shown_ = false;
        emit Hide();
    }
}

void PopupWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous() && !shown_) {
        shown_ = true;
        firstActivation();
    }
}

void PopupWindow::keyPressEvent(QKeyEvent *event)
{
    // setOkCancel sets answer_ and cancel_ together, so a filled answer_ also guards the use of
    // cancel_.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && answer_ && !cancel_->hasFocus()) {
        answer_();
        return;
    }
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        ClosePopup();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace dt
