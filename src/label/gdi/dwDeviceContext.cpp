// Device capabilities from Qt's paint devices and the drawing rules of the context.
#include "label/gdi/dwDeviceContext.h"

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPaintEngine>
#include <QFontMetrics>

namespace dt::label {

// Reads a paint device's resolution and page geometry, and draws shapes and text through a
// QPainter with a pen, brush and text colour the context keeps itself. Drawing calls set the
// composition mode and hand over the pen or brush only if the painter's differs. The constructor
// saves the painter and the destructor restores it; Saved objects nest in between and must end in
// reverse order, within the context's life.
DeviceCaps DeviceCapsOf(const QPaintDevice &device)
{
    DeviceCaps caps;
    caps.LogPixelsX = device.logicalDpiX();
    caps.LogPixelsY = device.logicalDpiY();
    if (const auto *paged = dynamic_cast<const QPagedPaintDevice *>(&device)) {
        caps.Technology = kRasterPrinter;
        const QPageLayout layout = paged->pageLayout();
        const QRect full = layout.fullRectPixels(caps.LogPixelsX);
        const QRect paint = layout.paintRectPixels(caps.LogPixelsX);
        // The offset is the page layout's margin in device pixels: a quarter-inch left margin at
        // 600 dpi gives 150.
        caps.PhysicalOffsetX = paint.left() - full.left();
        caps.PhysicalOffsetY = paint.top() - full.top();
        caps.PhysicalWidth = full.width();
        caps.PhysicalHeight = full.height();
        caps.HorzRes = paint.width();
        caps.VertRes = paint.height();
    }
    return caps;
}

// Red is in the lowest byte and the top byte is ignored: 0x00FF8040 gives red 0x40, green 0x80,
// blue 0xFF.
QColor RgbColor(std::int32_t rgb)
{
    const auto v = std::uint32_t(rgb);
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

dwDeviceContext::dwDeviceContext(QPainter &painter, const DeviceCaps &caps)
    : painter_(painter), caps_(caps), pen_(painter.pen()), brush_(painter.brush())
{
    painter_.save();
    painter_.setRenderHint(QPainter::Antialiasing, false);
    raster_ = painter_.paintEngine() && painter_.paintEngine()->type() == QPaintEngine::Raster;
}

dwDeviceContext::~dwDeviceContext() { painter_.restore(); }

// Links itself into the chain of open Saved objects. The painter is not saved yet:
// IntersectClipRect does that on the first clip, so a scope without a clip costs no save.
dwDeviceContext::Saved::Saved(dwDeviceContext &dc)
    : dc_(dc), outer_(dc.saved_), pen_(dc.pen_), brush_(dc.brush_), textColor_(dc.textColor_),
      font_(dc.painter_.font()), mode_(dc.painter_.compositionMode())
{
    dc_.saved_ = this;
}

dwDeviceContext::Saved::~Saved()
{
    // The painter's restore comes first because it goes back only to the first clip; a font or
    // mode changed before that clip is still in force then and is put back below.
    if (painterSaved_)
        dc_.painter_.restore();
    dc_.pen_ = pen_;
    dc_.brush_ = brush_;
    dc_.textColor_ = textColor_;
    if (dc_.painter_.font() != font_)
        dc_.painter_.setFont(font_);
    if (dc_.painter_.compositionMode() != mode_)
        dc_.painter_.setCompositionMode(mode_);
    dc_.saved_ = outer_;
}

void dwDeviceContext::usePen(const QPen &pen)
{
    if (painter_.pen() != pen)
        painter_.setPen(pen);
}

void dwDeviceContext::useBrush(const QBrush &brush)
{
    if (painter_.brush() != brush)
        painter_.setBrush(brush);
}

void dwDeviceContext::SetBkModeTransparent(bool transparent)
{
    painter_.setBackgroundMode(transparent ? Qt::TransparentMode : Qt::OpaqueMode);
}

void dwDeviceContext::SetMaskPen(bool on) { maskPen_ = on; }

// A mask pen combines colours by bitwise AND: black makes the target black and white leaves it as
// it is. Engines other than raster draw normally.
void dwDeviceContext::shapeMode()
{
    const auto mode = maskPen_ && raster_ ? QPainter::RasterOp_SourceAndDestination : QPainter::CompositionMode_SourceOver;
    if (painter_.compositionMode() != mode)
        painter_.setCompositionMode(mode);
}

void dwDeviceContext::textMode()
{
    if (painter_.compositionMode() != QPainter::CompositionMode_SourceOver)
        painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void dwDeviceContext::DrawRectangle(const dwRECT &r)
{
    if (r.IsRectEmpty())
        return;
    // A fill with no brush is left out: a paged device would write the painter's pen taken away and
    // given back for it.
    const bool filled = brush_.style() != Qt::NoBrush;
    if (pen_.style() == Qt::NoPen && !filled)
        return;
    shapeMode();
    if (pen_.style() == Qt::NoPen) {
        painter_.fillRect(r.ToQRect(), brush_);
        return;
    }
    // The fill stops inside the outline, so that a mixing outline shows its own colour.
    const int inset = std::max(1, (pen_.width() + 1) / 2);
    dwRECT inner = r;
    inner.InflateRect(-inset, -inset);
    if (filled && !inner.IsRectEmpty())
        painter_.fillRect(inner.ToQRect(), brush_);
    usePen(pen_);
    useBrush(Qt::NoBrush);
    // Qt's outline covers one pixel more than the rectangle's size, so with a one-pixel pen Left 0
    // and Right 10 draw on pixels 0 to 9.
    painter_.drawRect(QRect(r.Left, r.Top, r.Width() - 1, r.Height() - 1));
}

void dwDeviceContext::DrawEllipse(const dwRECT &r)
{
    if (r.IsRectEmpty())
        return;
    shapeMode();
    usePen(pen_);
    useBrush(brush_);
    painter_.drawEllipse(QRect(r.Left, r.Top, r.Width() - 1, r.Height() - 1));
}

void dwDeviceContext::DrawLine(const QPoint &from, const QPoint &to)
{
    shapeMode();
    usePen(pen_);
    painter_.drawLine(from, to);
}

void dwDeviceContext::DrawPolyline(const QList<QPoint> &points)
{
    shapeMode();
    usePen(pen_);
    painter_.drawPolyline(points.constData(), int(points.size()));
}

void dwDeviceContext::DrawPolygon(const QList<QPoint> &points)
{
    shapeMode();
    usePen(pen_);
    useBrush(brush_);
    painter_.drawPolygon(points.constData(), int(points.size()));
}

void dwDeviceContext::DrawPath(const QPainterPath &path)
{
    shapeMode();
    usePen(pen_);
    useBrush(brush_);
    painter_.drawPath(path);
}

int dwDeviceContext::DrawText(const QString &text, const dwRECT &r, int flags)
{
    if (text.isEmpty())
        return 0;
    textMode();
    // This replaces the painter's pen only; pen_ is kept, and the next shape hands it over again.
    usePen(QPen(textColor_));
    // Qt clips a text in a rectangle to it only where the text runs past it: a clip changed and
    // put back for every text would be written into a paged device's page twice.
    QRect drawn;
    painter_.drawText(r.ToQRect(), flags, text, &drawn);
    return drawn.height();
}

void dwDeviceContext::IntersectClipRect(const dwRECT &r)
{
    // The save is made once per Saved, before its first clip; later clips narrow further. Without
    // a Saved the clip lasts until the context is destroyed.
    if (saved_ && !saved_->painterSaved_) {
        painter_.save();
        saved_->painterSaved_ = true;
    }
    painter_.setClipRect(r.ToQRect(), Qt::IntersectClip);
}

} // namespace dt::label
