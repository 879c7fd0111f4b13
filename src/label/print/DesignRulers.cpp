// Drawing the rulers. Positions go through the screen's twips-per-pixel factors, as the canvas's
// size does, so that a tick stands over the millimetre of the page drawn under it.
#include "label/print/DesignRulers.h"

#include "common/basScreen.h"
#include "label/gdi/dwDeviceContext.h"

#include <QFont>
#include <QRect>
#include <algorithm>
#include <cmath>

namespace dt::label {

// Paints millimetre ticks and centimetre numbers into the two ruler images. DrawRulers hands each
// image to DrawRuler, which walks the millimetres up from zero, taking each tick's place from
// RulerTickPixels and its length from RulerTickLength. The zoom spreads the ticks only; their
// lengths and the digits follow the ruler's thickness.
int RulerTickPixels(RulerOrientation orientation, int mm, double zoom)
{
    const double twips = kTwipsPerMillimetre * mm * zoom;
    return orientation == RulerOrientation::Horizontal ? TwipsToPixelsX(twips) : TwipsToPixelsY(twips);
}

int RulerTickLength(int mm, int thickness)
{
    // Tenths of the thickness: on a ruler 20 pixels thick, ticks are 10, 8 or 6 pixels long. Ten
    // is tested before five because its multiples are multiples of five too.
    const int tenths = mm % 10 == 0 ? 5 : mm % 5 == 0 ? 4 : 3;
    return int(std::lround(thickness * tenths / 10.0));
}

void DrawRuler(QPainter &painter, RulerOrientation orientation, const QSize &size, double zoom)
{
    if (size.isEmpty())
        return;
    const bool horizontal = orientation == RulerOrientation::Horizontal;
    const int thickness = horizontal ? size.height() : size.width();
    const int length = horizontal ? size.width() : size.height();
    painter.save();
    painter.setClipRect(QRect(QPoint(0, 0), size));
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(QRect(QPoint(0, 0), size), RgbColor(kRulerBackColor));
    painter.setPen(QPen(RgbColor(kRulerForeColor), 1));
    // The numbers stay within the top (left) half that the longest tick leaves free.
    QFont font = painter.font();
    font.setPixelSize(std::max(6, int(std::lround(thickness * 0.4))));
    painter.setFont(font);
    const int numberAt = int(std::lround(thickness / 10.0));
    for (int mm = 0; mm <= kRulerMillimetres; ++mm) {
        const int p = RulerTickPixels(orientation, mm, zoom);
        // With a positive zoom positions never decrease, so the first one beyond the end finishes
        // the ruler.
        if (p >= length)
            break;
        const int tick = RulerTickLength(mm, thickness);
        // At thickness 1 the shorter ticks round to 0, and the line's end would fall outside the
        // ruler.
        if (tick > 0) {
            if (horizontal)
                painter.drawLine(p, thickness - 1, p, thickness - tick);
            else
                painter.drawLine(thickness - 1, p, thickness - tick, p);
        }
        if (mm % 10 == 0) {
            const QString number = QString::number(mm / 10);
            // The box reaches past the ruler so that it never limits the digits; the clip set
            // above cuts them at the edge.
            const QRect box = horizontal ? QRect(p, numberAt, length, thickness) : QRect(numberAt, p, thickness, length);
            painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, number);
        }
    }
    painter.restore();
}

void DrawRulers(QImage &horizontal, QImage &vertical, double zoom)
{
    for (auto [image, orientation] :
         {std::pair{&horizontal, RulerOrientation::Horizontal}, std::pair{&vertical, RulerOrientation::Vertical}}) {
        // A painter cannot be opened on a null image; the other ruler is still drawn.
        if (image->isNull())
            continue;
        QPainter painter(image);
        DrawRuler(painter, orientation, image->size(), zoom);
    }
}

} // namespace dt::label
