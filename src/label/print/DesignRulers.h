// The designer's millimetre rulers along the top and the left of the canvas: a tick for every
// millimetre of the page at the zoom, longer at every fifth and tenth, and the centimetre number at
// every tenth. Drawn onto any painter, so the rulers' widgets and the tests share one drawing.
#pragma once

#include <QImage>
#include <QPainter>
#include <QSize>
#include <cstdint>

namespace dt::label {

enum class RulerOrientation { Horizontal, Vertical };

// The rulers' back and fore colours (stored RGB, red in the low byte).
inline constexpr std::int32_t kRulerBackColor = 0xFAFAFA;
inline constexpr std::int32_t kRulerForeColor = 0x555555;
// The millimetres a ruler counts, and a millimetre in page twips.
inline constexpr int kRulerMillimetres = 500;
inline constexpr double kTwipsPerMillimetre = 56.7;

// Where millimetre `mm` lies along a ruler, in screen pixels from the canvas's edge, at the zoom.
int RulerTickPixels(RulerOrientation orientation, int mm, double zoom);
// The length of the tick of millimetre `mm` across a ruler `thickness` pixels thick: 3/10 of it,
// 4/10 at every fifth millimetre, 5/10 at every tenth.
int RulerTickLength(int mm, int thickness);

// Clears the ruler of `size` (its pixels from the canvas's edge onward) to the back colour and draws
// its ticks and centimetre numbers in the fore colour. The horizontal ruler's ticks rise from its
// bottom edge, the vertical ruler's run left from its right edge. Nothing is drawn outside `size`.
void DrawRuler(QPainter &painter, RulerOrientation orientation, const QSize &size, double zoom);
// Both rulers drawn onto their pictures at the zoom.
void DrawRulers(QImage &horizontal, QImage &vertical, double zoom);

} // namespace dt::label
