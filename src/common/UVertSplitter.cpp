// The groove lies on whole pixels: the middle is taken in whole pixels and the dark line drawn one
// pixel left of it, the light line on it. Colours follow the system palette (button shadow and
// light), so the groove matches the desktop's theme.
#include "common/UVertSplitter.h"

#include "common/basScreen.h"

#include <QEvent>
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
    default: return Qt::ArrowCursor;
    }
}

int buttonsOf(Qt::MouseButtons buttons)
{
    return (buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0) |
           (buttons & Qt::MiddleButton ? 4 : 0);
}

int shiftOf(Qt::KeyboardModifiers modifiers)
{
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
           (modifiers & Qt::AltModifier ? 4 : 0);
}

} // namespace

UVertSplitter::UVertSplitter(QWidget *parent) : QWidget(parent), mouseIcon_(Qt::SplitHCursor)
{
    shadow_ = palette().color(QPalette::Dark);
    highlight_ = palette().color(QPalette::Light);
    applyCursor();
}

void UVertSplitter::setLineVisible(bool visible)
{
    lineVisible_ = visible;
    update();
}

void UVertSplitter::setMousePointer(int pointer)
{
    mousePointer_ = pointer;
    applyCursor();
}

void UVertSplitter::setMouseIcon(const QCursor &icon)
{
    mouseIcon_ = icon;
    applyCursor();
}

void UVertSplitter::applyCursor()
{
    setCursor(mousePointer_ == kCustomPointer ? mouseIcon_ : QCursor(standardCursor(mousePointer_)));
}

double UVertSplitter::grooveX() const
{
    const double f = TwipsPerPixelX();
    if (f <= 0)
        return 0;
    const double halfWidth = std::round(PixelsToTwipsX(width()) / 2);
    return std::floor(halfWidth / std::round(f)) * f - f;
}

UVertSplitter::Line UVertSplitter::Line1() const
{
    const double x = grooveX();
    return {x, 0, x, PixelsToTwipsY(height()), shadow_};
}

UVertSplitter::Line UVertSplitter::Line2() const
{
    const double x = grooveX() + TwipsPerPixelX();
    return {x, 0, x, PixelsToTwipsY(height()), highlight_};
}

void UVertSplitter::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        shadow_ = palette().color(QPalette::Dark);
        highlight_ = palette().color(QPalette::Light);
        update();
    }
}

void UVertSplitter::paintEvent(QPaintEvent *)
{
    if (!lineVisible_)
        return;
    QPainter painter(this);
    for (const Line &line : {Line1(), Line2()}) {
        const int x = TwipsToPixelsX(line.x1);
        painter.setPen(line.color);
        painter.drawLine(x, 0, x, height());
    }
}

void UVertSplitter::mousePressEvent(QMouseEvent *event)
{
    const QPointF p = event->position();
    emit MouseDown(buttonsOf(event->button()), shiftOf(event->modifiers()), float(p.x() * TwipsPerPixelX()),
                   float(p.y() * TwipsPerPixelY()));
}

void UVertSplitter::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF p = event->position();
    emit MouseMove(buttonsOf(event->buttons()), shiftOf(event->modifiers()), float(p.x() * TwipsPerPixelX()),
                   float(p.y() * TwipsPerPixelY()));
}

void UVertSplitter::mouseReleaseEvent(QMouseEvent *event)
{
    const QPointF p = event->position();
    emit MouseUp(buttonsOf(event->button()), shiftOf(event->modifiers()), float(p.x() * TwipsPerPixelX()),
                 float(p.y() * TwipsPerPixelY()));
}

} // namespace dt
