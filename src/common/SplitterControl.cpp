// Both bars share their cursor, mouse reporting and painting; only where the groove lies differs.
// Colours follow the system palette (button shadow and light), so the groove matches the desktop.
#include "common/SplitterControl.h"

#include "common/basScreen.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace dt {

namespace {

// The cursors of the control's standard mouse pointers.
Qt::CursorShape standardCursor(int pointer)
{
    switch (pointer) {
    case 2: return Qt::CrossCursor;
    case 3: return Qt::IBeamCursor;
    case 5: case 15: return Qt::SizeAllCursor;
    case 6: return Qt::SizeBDiagCursor;
    case 7: return Qt::SizeVerCursor;
    case 8: return Qt::SizeFDiagCursor;
    case 9: return Qt::SizeHorCursor;
    case 10: return Qt::UpArrowCursor;
    case 11: return Qt::WaitCursor;
    case 12: return Qt::ForbiddenCursor;
    case 13: return Qt::BusyCursor;
    case 14: return Qt::WhatsThisCursor;
    // Numbers without a case, such as 0, 1 and 4, get the arrow. 99 does not reach this switch, as
    // applyCursor takes mouseIcon_ for it.
    default: return Qt::ArrowCursor;
    }
}

int buttonsOf(Qt::MouseButtons buttons)
{
    // The values are bits and add up: left and right held together give 3, and further buttons
    // give 0.
    return (buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0) |
           (buttons & Qt::MiddleButton ? 4 : 0);
}

int shiftOf(Qt::KeyboardModifiers modifiers)
{
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
           (modifiers & Qt::AltModifier ? 4 : 0);
}

float twipsX(double pixels) { return float(pixels * TwipsPerPixelX()); }
float twipsY(double pixels) { return float(pixels * TwipsPerPixelY()); }

} // namespace

SplitterControl::SplitterControl(Qt::Orientation orientation, const QCursor &icon, QWidget *parent)
    : QWidget(parent), orientation_(orientation), mouseIcon_(icon)
{
    // mousePointer_ starts at kCustomPointer, so the bar shows the icon passed in until
    // setMousePointer picks another.
    applyCursor();
}

void SplitterControl::setLineVisible(bool visible)
{
    if (lineVisible_ == visible)
        return;
    lineVisible_ = visible;
    update();
}

void SplitterControl::setMousePointer(int pointer)
{
    mousePointer_ = pointer;
    applyCursor();
}

void SplitterControl::setMouseIcon(const QCursor &icon)
{
    mouseIcon_ = icon;
    // With another pointer number in force the icon is only kept, and appears once the pointer is
    // set to 99.
    applyCursor();
}

void SplitterControl::applyCursor()
{
    setCursor(mousePointer_ == kCustomPointer ? mouseIcon_ : QCursor(standardCursor(mousePointer_)));
}

void SplitterControl::paintEvent(QPaintEvent *)
{
    if (!lineVisible_)
        return;
    QPainter painter(this);
    const bool vertical = orientation_ == Qt::Vertical;
    // Asked for at each paint, so the groove can follow the size of the bar. If this gives pixel
    // 4, the dark line lies on 4 and the light one on 5.
    const int at = vertical ? TwipsToPixelsX(GrooveTwips()) : TwipsToPixelsY(GrooveTwips());
    const QColor colors[] = {palette().color(QPalette::Dark), palette().color(QPalette::Light)};
    for (int i = 0; i < 2; ++i) {
        painter.setPen(colors[i]);
        if (vertical)
            painter.drawLine(at + i, 0, at + i, height());
        else
            painter.drawLine(0, at + i, width() - 1, at + i);
    }
}

void SplitterControl::mousePressEvent(QMouseEvent *event)
{
    const QPointF p = event->position();
    emit MouseDown(buttonsOf(event->button()), shiftOf(event->modifiers()), twipsX(p.x()), twipsY(p.y()));
}

void SplitterControl::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF p = event->position();
    // A move has no button of its own, so the buttons held are sent. The position counts from the
    // bar's present corner: once the host moves the bar, the same cursor place gives other values.
    emit MouseMove(buttonsOf(event->buttons()), shiftOf(event->modifiers()), twipsX(p.x()), twipsY(p.y()));
}

void SplitterControl::mouseReleaseEvent(QMouseEvent *event)
{
    const QPointF p = event->position();
    // The released button is no longer among those held, so it is taken from button().
    emit MouseUp(buttonsOf(event->button()), shiftOf(event->modifiers()), twipsX(p.x()), twipsY(p.y()));
}

} // namespace dt
