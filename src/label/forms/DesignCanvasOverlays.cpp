// The grabs are blue squares; the overlays grey, drawn so that they show on any colour under them.
#include "label/forms/DesignCanvasOverlays.h"

#include "common/basScreen.h"
#include "label/model/CanvasController.h"

#include <QPainter>

namespace dt::label {

namespace {

// Paints the editing marks over an already drawn page. Positions arrive in twips, pass through one
// conversion to pixels, and are then filled or outlined on the caller's painter. The grabs come
// first in the painter's own mode; the raster operation set after them applies to the drag's shape
// and to its line, which are tested separately and so can appear together. The painter's state is
// saved and restored around it all.
QRectF Pixels(double l, double t, double w, double h)
{
    const double kx = TwipsPerPixelX(), ky = TwipsPerPixelY();
    return {l / kx, t / ky, w / kx, h / ky};
}

} // namespace

void DrawCanvasOverlays(QPainter &painter, const CanvasController &canvas)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const auto &handle : canvas.Handles()) {
        if (!handle->source() || !handle->source()->Selected())
            continue;
        for (const std::int16_t n : handle->GrabNumbers()) {
            const dwRECT &g = handle->Grab(n);
            painter.fillRect(Pixels(g.Left, g.Top, g.Width(), g.Height()), QColor(0, 0, 255));
        }
    }
    const CanvasOverlay &o = canvas.Overlay();
    // Pen and background are ANDed bit by bit: the grey's 0x80 stays 0x80 over white 0xFF but
    // becomes 0 over 0x7F. It must follow the grabs, whose blue would otherwise turn black over
    // red.
    painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    const QColor grey(0x80, 0x80, 0x80);
    if (o.shape == CanvasOverlay::DottedRect) {
        painter.setPen(QPen(grey, 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(Pixels(o.Left, o.Top, o.Width, o.Height));
    } else if (o.shape == CanvasOverlay::SolidRect) {
        painter.setPen(QPen(grey, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(Pixels(o.Left, o.Top, o.Width, o.Height));
    } else if (o.shape == CanvasOverlay::Circle) {
        painter.setPen(QPen(grey, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(Pixels(o.Left, o.Top, o.Width, o.Height));
    }
    if (o.LineShown) {
        painter.setPen(QPen(grey, 1));
        const QRectF a = Pixels(o.X1, o.Y1, 0, 0), b = Pixels(o.X2, o.Y2, 0, 0);
        painter.drawLine(a.topLeft(), b.topLeft());
    }
    painter.restore();
}

} // namespace dt::label
