// Where the horizontal bar's groove lies. Positions are twips, so that the window's splitter limits,
// which are twips, apply to them directly.
#include "shell/UHorzSplitter.h"

#include "common/basScreen.h"

#include <algorithm>
#include <cmath>

namespace dt {

namespace {

double factor(double twipsPerPixel) { return twipsPerPixel > 0 ? twipsPerPixel : 15.0; }

} // namespace

UHorzSplitter::UHorzSplitter(QWidget *parent) : SplitterControl(Qt::Horizontal, QCursor(Qt::SizeVerCursor), parent) {}

double UHorzSplitter::Line1Y() const
{
    const double py = factor(TwipsPerPixelY());
    const double half = std::nearbyint(height() * py / 2);
    const double step = std::max(std::nearbyint(py), 1.0);
    return std::floor(half / step) * py;
}

double UHorzSplitter::Line2Y() const { return Line1Y() + factor(TwipsPerPixelY()); }

} // namespace dt
