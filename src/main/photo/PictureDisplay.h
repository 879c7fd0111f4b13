// The viewer's picture area: one picture drawn centred at a zoom factor or fitted into the area,
// movable by dragging when asked, on the background the viewer chooses.
#pragma once

#include <QImage>
#include <QPoint>
#include <QWidget>

namespace dt::photo {

class PictureDisplay : public QWidget
{
    Q_OBJECT

public:
    explicit PictureDisplay(QWidget *parent = nullptr);

    void setPicture(const QImage &image);
    void clearPicture();
    const QImage &picture() const { return image_; }
    bool hasPicture() const { return !image_.isNull(); }

    void setZoom(double factor);
    double zoom() const { return zoom_; }
    void setFitted(bool fitted);
    bool fitted() const { return fitted_; }
    // The factor that fits the picture into the area now.
    double fitFactor() const;
    void setDragMode(bool on);
    bool dragMode() const { return drag_; }
    void setBackground(const QColor &colour);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QImage image_;
    double zoom_ = 1.0;
    bool fitted_ = true;
    bool drag_ = false;
    QPoint offset_;
    QPoint pressAt_;
    bool dragging_ = false;
    QColor background_;
};

} // namespace dt::photo
