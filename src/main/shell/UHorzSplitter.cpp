// Drawing and mouse reporting of the horizontal splitter bar. Positions leave in twips so that the
// window's splitter limits, which are twips, apply to them directly.
#include "shell/UHorzSplitter.h"

#include "common/basScreen.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace dt {

namespace {

int VbButton(Qt::MouseButtons buttons)
{
    int result = 0;
    if (buttons & Qt::LeftButton)
        result |= 1;
    if (buttons & Qt::RightButton)
        result |= 2;
    if (buttons & Qt::MiddleButton)
        result |= 4;
    return result;
}

int VbShift(Qt::KeyboardModifiers modifiers)
{
    int result = 0;
    if (modifiers & Qt::ShiftModifier)
        result |= 1;
    if (modifiers & Qt::ControlModifier)
        result |= 2;
    if (modifiers & Qt::AltModifier)
        result |= 4;
    return result;
}

float Factor(double twipsPerPixel)
{
    return float(twipsPerPixel > 0 ? twipsPerPixel : 15.0);
}

} // namespace

UHorzSplitter::UHorzSplitter(QWidget *parent) : QWidget(parent)
{
    updateCursor();
}

void UHorzSplitter::setLineVisible(bool visible)
{
    if (lineVisible_ == visible)
        return;
    lineVisible_ = visible;
    update();
}

void UHorzSplitter::setMousePointer(int pointer)
{
    mousePointer_ = pointer;
    updateCursor();
}

void UHorzSplitter::setMouseIcon(const QCursor &icon)
{
    mouseIcon_ = icon;
    updateCursor();
}

void UHorzSplitter::updateCursor()
{
    setCursor(mousePointer_ == kCustomPointer ? mouseIcon_ : QCursor(Qt::ArrowCursor));
}

double UHorzSplitter::Line1Y() const
{
    const double py = Factor(TwipsPerPixelY());
    const double half = std::nearbyint(height() * py / 2);
    const double step = std::max(std::nearbyint(py), 1.0);
    return std::floor(half / step) * py;
}

double UHorzSplitter::Line2Y() const
{
    return Line1Y() + Factor(TwipsPerPixelY());
}

void UHorzSplitter::paintEvent(QPaintEvent *)
{
    if (!lineVisible_)
        return;
    QPainter painter(this);
    const int row = int(std::lround(Line1Y() / Factor(TwipsPerPixelY())));
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(0, row, width() - 1, row);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(0, row + 1, width() - 1, row + 1);
}

void UHorzSplitter::mousePressEvent(QMouseEvent *event)
{
    const QPointF p = event->position();
    emit MouseDown(VbButton(event->button()), VbShift(event->modifiers()), float(p.x()) * Factor(TwipsPerPixelX()),
                   float(p.y()) * Factor(TwipsPerPixelY()));
}

void UHorzSplitter::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF p = event->position();
    emit MouseMove(VbButton(event->buttons()), VbShift(event->modifiers()), float(p.x()) * Factor(TwipsPerPixelX()),
                   float(p.y()) * Factor(TwipsPerPixelY()));
}

void UHorzSplitter::mouseReleaseEvent(QMouseEvent *event)
{
    const QPointF p = event->position();
    emit MouseUp(VbButton(event->button()), VbShift(event->modifiers()), float(p.x()) * Factor(TwipsPerPixelX()),
                 float(p.y()) * Factor(TwipsPerPixelY()));
}

} // namespace dt
