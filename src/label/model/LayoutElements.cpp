// The few element members that compute: moving a box and a line, a line's derived box, and an arc's
// angles between degrees and their stored form.
#include "label/model/LayoutElements.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace dt::label {

void BoxElement::Move(std::int32_t l, std::optional<std::int32_t> t, std::optional<std::int32_t> w,
                      std::optional<std::int32_t> h)
{
    // Right and Bottom stay where they are unless a size is given: moving only the left edge
    // changes the width.
    left_ = l;
    if (t)
        top_ = *t;
    if (w && *w > 0)
        setWidth(*w);
    if (h && *h > 0)
        setHeight(*h);
}

std::int32_t CLinePrintStyle::Left() const { return std::min(pos1_.X, pos2_.X) - 1; }
std::int32_t CLinePrintStyle::Top() const { return std::min(pos1_.y, pos2_.y) - 1; }
std::int32_t CLinePrintStyle::Width() const { return std::abs(pos2_.X - pos1_.X) + 1; }
std::int32_t CLinePrintStyle::Height() const { return std::abs(pos2_.y - pos1_.y) + 1; }

void CLinePrintStyle::Move(std::int32_t x1, std::optional<std::int32_t> y1, std::optional<std::int32_t> x2,
                           std::optional<std::int32_t> y2)
{
    pos1_.X = x1;
    if (y1)
        pos1_.y = *y1;
    if (x2)
        pos2_.X = *x2;
    if (y2)
        pos2_.y = *y2;
}

namespace {
constexpr double kPiAsStored = 3.14;
} // namespace

float ArcAngleStored(double degrees)
{
    return float(degrees * kPiAsStored / 180.0);
}

double ArcAngleDegrees(float stored)
{
    const double degrees = double(stored) * 180.0 / kPiAsStored;
    const double turns = std::round(degrees / 360.0);
    // Far beyond any angle a user types (and no number at all) nothing is taken for whole turns.
    if (turns != 0.0 && std::abs(turns) <= 1e6 && ArcAngleStored(turns * 360.0) == stored)
        return turns * 360.0;
    return degrees;
}

} // namespace dt::label
