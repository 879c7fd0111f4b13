// Qt cannot ask the window system to confine the cursor, so the clip is kept here: while one is
// set, an application-wide filter puts the cursor back inside whenever a mouse move leaves it.
// (Window systems that refuse to move the cursor, such as Wayland, leave it free.)
#include "common/basCursorPos.h"

#include "common/basScreen.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace dt {

namespace {

QPointF toTwips(QPoint p) { return {PixelsToTwipsX(p.x()), PixelsToTwipsY(p.y())}; }

class CursorClip : public QObject
{
public:
    QRect pixels; // inclusive edges, as the cursor may rest on them

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseMove) {
            const QPoint p = QCursor::pos();
            const QPoint kept(std::clamp(p.x(), pixels.left(), pixels.right()),
                              std::clamp(p.y(), pixels.top(), pixels.bottom()));
            if (kept != p)
                QCursor::setPos(kept);
        }
        return false;
    }
};

CursorClip *activeClip = nullptr;

} // namespace

QPointF GetCursorPosTwips()
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return {};
    return toTwips(QCursor::pos());
}

QPointF GetCursorPosInWindow(const QWidget *window)
{
    if (!window)
        return GetCursorPosTwips();
    const QPoint corner = window->isWindow() ? window->frameGeometry().topLeft() : window->mapToGlobal(QPoint(0, 0));
    return toTwips(QCursor::pos() - corner);
}

QPointF GetCursorPosInClient(const QWidget *window)
{
    if (!window)
        return GetCursorPosTwips();
    return toTwips(window->mapFromGlobal(QCursor::pos()));
}

QWidget *GetWindowUnderCursor()
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return nullptr;
    return QApplication::widgetAt(QCursor::pos());
}

void SetCursorPosition(int x, int y) { QCursor::setPos(x, y); }

void ClipCursorTwips(double left, double top, double right, double bottom)
{
    const double fx = TwipsPerPixelX();
    const double fy = TwipsPerPixelY();
    if (fx <= 0 || fy <= 0)
        return;
    right = std::max(right, left);
    bottom = std::max(bottom, top);
    const QPoint topLeft(static_cast<int>(std::lround(left / fx)), static_cast<int>(std::lround(top / fy)));
    const QPoint bottomRight(static_cast<int>(std::lround(right / fx)), static_cast<int>(std::lround(bottom / fy)));
    if (!activeClip) {
        activeClip = new CursorClip;
        QCoreApplication::instance()->installEventFilter(activeClip);
    }
    activeClip->pixels = QRect(topLeft, bottomRight);
}

TwipsBounds GetCursorClipTwips()
{
    QRect r;
    if (activeClip) {
        r = activeClip->pixels;
    } else if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()) && QGuiApplication::primaryScreen()) {
        r = QGuiApplication::primaryScreen()->virtualGeometry();
        r.setBottomRight(r.bottomRight() + QPoint(1, 1)); // the free cursor's bounds end past the last pixel
    } else {
        return {};
    }
    return {PixelsToTwipsX(r.left()), PixelsToTwipsY(r.top()), PixelsToTwipsX(r.right()), PixelsToTwipsY(r.bottom())};
}

void ReleaseCursorClip()
{
    delete activeClip; // removes its own filter
    activeClip = nullptr;
}

} // namespace dt
