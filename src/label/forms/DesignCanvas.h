// The designer's canvas (`picEdit`): one page of the shown sheet drawn in design mode at the zoom,
// with the page's background picture under it while the picture view is on. Editing on the canvas
// belongs to the canvas controller; this widget only paints.
#pragma once

#include <QImage>
#include <QWidget>
#include <functional>

namespace dt::label {

class DesignCanvas : public QWidget
{
    Q_OBJECT

public:
    // `paint` draws the page onto the image it is handed (white, the canvas's size).
    explicit DesignCanvas(QWidget *parent = nullptr);
    void setPainter(std::function<void(QImage &)> paint) { paint_ = std::move(paint); }

    // The last page drawn, as the user saw it.
    const QImage &Picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::function<void(QImage &)> paint_;
    QImage picture_;
};

} // namespace dt::label
