// Device capabilities from Qt's paint devices and the drawing rules of the context.
#include "label/gdi/dwDeviceContext.h"

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPaintEngine>
#include <QFontMetrics>

namespace dt::label {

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
        caps.PhysicalOffsetX = paint.left() - full.left();
        caps.PhysicalOffsetY = paint.top() - full.top();
        caps.PhysicalWidth = full.width();
        caps.PhysicalHeight = full.height();
        caps.HorzRes = paint.width();
        caps.VertRes = paint.height();
    }
    return caps;
}

QColor RgbColor(std::int32_t rgb)
{
    const auto v = std::uint32_t(rgb);
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

dwDeviceContext::dwDeviceContext(QPainter &painter, const DeviceCaps &caps) : painter_(painter), caps_(caps)
{
    painter_.save();
    painter_.setRenderHint(QPainter::Antialiasing, false);
    rasterMix_ = painter_.paintEngine() && painter_.paintEngine()->type() == QPaintEngine::Raster;
}

dwDeviceContext::~dwDeviceContext() { painter_.restore(); }

void dwDeviceContext::SetBkModeTransparent(bool transparent)
{
    painter_.setBackgroundMode(transparent ? Qt::TransparentMode : Qt::OpaqueMode);
}

void dwDeviceContext::SetMaskPen(bool on) { maskPen_ = on; }

void dwDeviceContext::shapeMode()
{
    painter_.setCompositionMode(maskPen_ && rasterMix_ ? QPainter::RasterOp_SourceAndDestination
                                                       : QPainter::CompositionMode_SourceOver);
}

void dwDeviceContext::textMode() { painter_.setCompositionMode(QPainter::CompositionMode_SourceOver); }

void dwDeviceContext::DrawRectangle(const dwRECT &r)
{
    if (r.IsRectEmpty())
        return;
    shapeMode();
    const QPen pen = painter_.pen();
    if (pen.style() == Qt::NoPen) {
        painter_.fillRect(r.ToQRect(), painter_.brush());
        return;
    }
    // The fill stops inside the outline, so that a mixing outline shows its own colour.
    const int inset = std::max(1, (pen.width() + 1) / 2);
    dwRECT inner = r;
    inner.InflateRect(-inset, -inset);
    if (!inner.IsRectEmpty())
        painter_.fillRect(inner.ToQRect(), painter_.brush());
    painter_.save();
    painter_.setBrush(Qt::NoBrush);
    painter_.drawRect(QRect(r.Left, r.Top, r.Width() - 1, r.Height() - 1));
    painter_.restore();
}

void dwDeviceContext::DrawEllipse(const dwRECT &r)
{
    if (r.IsRectEmpty())
        return;
    shapeMode();
    painter_.drawEllipse(QRect(r.Left, r.Top, r.Width() - 1, r.Height() - 1));
}

void dwDeviceContext::DrawLine(const QPoint &from, const QPoint &to)
{
    shapeMode();
    painter_.drawLine(from, to);
}

void dwDeviceContext::DrawPolyline(const QList<QPoint> &points)
{
    shapeMode();
    painter_.drawPolyline(points.constData(), int(points.size()));
}

void dwDeviceContext::DrawPolygon(const QList<QPoint> &points)
{
    shapeMode();
    painter_.drawPolygon(points.constData(), int(points.size()));
}

int dwDeviceContext::DrawText(const QString &text, const dwRECT &r, int flags)
{
    if (text.isEmpty())
        return 0;
    textMode();
    QPen pen(textColor_);
    painter_.save();
    painter_.setPen(pen);
    painter_.setClipRect(r.ToQRect(), Qt::IntersectClip);
    QRect drawn;
    painter_.drawText(r.ToQRect(), flags, text, &drawn);
    painter_.restore();
    return drawn.height();
}

void dwDeviceContext::IntersectClipRect(const dwRECT &r) { painter_.setClipRect(r.ToQRect(), Qt::IntersectClip); }

} // namespace dt::label
