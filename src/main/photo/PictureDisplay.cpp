// Drawing scales the picture as it paints, so zooming costs no copy of a large photo.
#include "photo/PictureDisplay.h"

#include "photo/mdlPictureInfo.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPalette>

namespace dt::photo {

PictureDisplay::PictureDisplay(QWidget *parent) : QWidget(parent)
{
    background_ = palette().color(QPalette::Dark);
    // Qt no longer clears the widget before painting, so paintEvent must fill the whole area
    // itself, even when there is no picture.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// Only the dragged offset starts afresh; zoom, fitting and background carry over to the next
// picture.
void PictureDisplay::setPicture(const QImage &image)
{
    image_ = image;
    offset_ = QPoint();
    update();
}

void PictureDisplay::clearPicture()
{
    image_ = QImage();
    offset_ = QPoint();
    background_ = palette().color(QPalette::Dark);
    update();
}

// While the picture is fitted the factor is only remembered; it shows once setFitted(false) is
// called.
void PictureDisplay::setZoom(double factor)
{
    zoom_ = ClampZoom(factor);
    update();
}

void PictureDisplay::setFitted(bool fitted)
{
    fitted_ = fitted;
    offset_ = QPoint();
    update();
}

double PictureDisplay::fitFactor() const { return FitFactor(size(), image_.size()); }

void PictureDisplay::setDragMode(bool on)
{
    drag_ = on;
    setCursor(on ? Qt::OpenHandCursor : Qt::ArrowCursor);
}

void PictureDisplay::setBackground(const QColor &colour)
{
    background_ = colour;
    update();
}

void PictureDisplay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), background_);
    if (image_.isNull())
        return;
    const double factor = fitted_ ? fitFactor() : zoom_;
    const QSizeF shown(image_.width() * factor, image_.height() * factor);
    // An area 400 wide with a picture shown 300 wide puts the left edge at 50 plus the offset.
    // Shown 600 wide, it starts at -100, so both sides are cut equally.
    const QRectF target(QPointF((width() - shown.width()) / 2 + offset_.x(), (height() - shown.height()) / 2 + offset_.y()),
                        shown);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, image_);
}

void PictureDisplay::mousePressEvent(QMouseEvent *event)
{
    if (drag_ && event->button() == Qt::LeftButton) {
        dragging_ = true;
        // The present offset is taken off the press point so that a second drag goes on from where
        // the first ended. With offset 10 and a press at 50 this keeps 40; moving to 65 then gives
        // offset 25, a shift of 15.
        pressAt_ = event->position().toPoint() - offset_;
        setCursor(Qt::ClosedHandCursor);
    }
}

void PictureDisplay::mouseMoveEvent(QMouseEvent *event)
{
    if (dragging_) {
        offset_ = event->position().toPoint() - pressAt_;
        update();
    }
}

void PictureDisplay::mouseReleaseEvent(QMouseEvent *)
{
    if (dragging_) {
        dragging_ = false;
        // Drag mode may have been switched off while the button was down, so the cursor follows
        // the mode as it is now.
        setCursor(drag_ ? Qt::OpenHandCursor : Qt::ArrowCursor);
    }
}

} // namespace dt::photo
