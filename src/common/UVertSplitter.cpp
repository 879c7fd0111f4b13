// The groove lies on whole pixels: the middle is taken in whole pixels and the dark line drawn one
// pixel left of it, the light line on it.
#include "common/UVertSplitter.h"

#include "common/basScreen.h"

#include <cmath>

namespace dt {

UVertSplitter::UVertSplitter(QWidget *parent) : SplitterControl(Qt::Vertical, QCursor(Qt::SplitHCursor), parent) {}

double UVertSplitter::GrooveTwips() const
{
    const double f = TwipsPerPixelX();
    if (f <= 0)
        return 0;
    const double halfWidth = std::round(PixelsToTwipsX(width()) / 2);
    return std::floor(halfWidth / std::round(f)) * f - f;
}

UVertSplitter::Line UVertSplitter::Line1() const
{
    const double x = GrooveTwips();
    return {x, 0, x, PixelsToTwipsY(height()), palette().color(QPalette::Dark)};
}

UVertSplitter::Line UVertSplitter::Line2() const
{
    const double x = GrooveTwips() + TwipsPerPixelX();
    return {x, 0, x, PixelsToTwipsY(height()), palette().color(QPalette::Light)};
}

} // namespace dt
