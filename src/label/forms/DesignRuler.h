// One of the designer's rulers (`picTop2` along the top, `picLeft` along the left): it draws the
// millimetres of the canvas it stands beside, from wherever the canvas's edge lies at the moment, so
// that it follows the canvas as the viewport scrolls. The ruler reaches 567 twips past the canvas;
// beyond that the window's grey shows.
#pragma once

#include "label/print/DesignRulers.h"

#include <QPointer>
#include <QWidget>

namespace dt::label {

class DesignRuler : public QWidget
{
    Q_OBJECT

public:
    DesignRuler(RulerOrientation orientation, QWidget *canvas, QWidget *parent = nullptr);

    double Zoom() const { return zoom_; }
    // A new zoom (or canvas size): the ruler is drawn again.
    void setZoom(double zoom);

    // Where the canvas's edge lies along the ruler, in the ruler's pixels, and how far the ruler
    // reaches from there.
    int Origin() const;
    int Extent() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    RulerOrientation orientation_;
    QPointer<QWidget> canvas_;
    double zoom_ = 1.0;
};

} // namespace dt::label
