// The canvas draws into an image of its own size and shows it: the designer's mixing of lines and
// fills needs a raster picture under it.
#include "label/forms/DesignCanvas.h"

#include <QPainter>

namespace dt::label {

DesignCanvas::DesignCanvas(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("picEdit"));
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void DesignCanvas::paintEvent(QPaintEvent *)
{
    picture_ = QImage(size(), QImage::Format_RGB32);
    // The canvas's white (&HFFFEFE).
    picture_.fill(QColor(254, 254, 255));
    picture_.setDotsPerMeterX(qRound(logicalDpiX() / 0.0254));
    picture_.setDotsPerMeterY(qRound(logicalDpiY() / 0.0254));
    if (paint_)
        paint_(picture_);
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), picture_);
}

} // namespace dt::label
