// The ruler widget: the drawing is the label library's; the widget only places it beside the canvas.
#include "label/forms/DesignRuler.h"

#include "common/basScreen.h"

#include <QPainter>

namespace dt::label {

namespace {
// How far a ruler reaches past the canvas's far edge.
constexpr double kRulerOverhangTwips = 567;
} // namespace

DesignRuler::DesignRuler(RulerOrientation orientation, QWidget *canvas, QWidget *parent)
    : QWidget(parent), orientation_(orientation), canvas_(canvas)
{
}

void DesignRuler::setZoom(double zoom)
{
    zoom_ = zoom;
    update();
}

int DesignRuler::Origin() const
{
    if (!canvas_)
        return 0;
    const QPoint edge = mapFromGlobal(canvas_->mapToGlobal(QPoint(0, 0)));
    return orientation_ == RulerOrientation::Horizontal ? edge.x() : edge.y();
}

int DesignRuler::Extent() const
{
    if (!canvas_)
        return 0;
    return orientation_ == RulerOrientation::Horizontal ? canvas_->width() + TwipsToPixelsX(kRulerOverhangTwips)
                                                        : canvas_->height() + TwipsToPixelsY(kRulerOverhangTwips);
}

void DesignRuler::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int origin = Origin();
    const bool horizontal = orientation_ == RulerOrientation::Horizontal;
    painter.translate(horizontal ? QPoint(origin, 0) : QPoint(0, origin));
    // What lies before the canvas's edge (scrolled away) is left out of the drawing.
    DrawRuler(painter, orientation_, horizontal ? QSize(Extent(), height()) : QSize(width(), Extent()), zoom_);
}

} // namespace dt::label
