// The two small geometry records of the layout model: a point (a line's ends, a sheet's print
// margin) and a size (a sheet's paper). Twips, 32-bit.
#pragma once

#include <cmath>
#include <cstdint>

namespace dt::label {

struct CPoint
{
    std::int32_t X = 0;
    std::int32_t y = 0;
    friend bool operator==(const CPoint &, const CPoint &) = default;
};

struct CSize
{
    std::int32_t cx = 0;
    std::int32_t cy = 0;
    friend bool operator==(const CSize &, const CSize &) = default;
};

// An angle in degrees brought into [0, 360): one that is no number counts as 0, a large one is
// reduced at once, and one within 1e-12 of 0 or 360 is 0. Arcs are drawn and shown with it.
inline double NormalizeAngle(double degrees)
{
    constexpr double kEpsilon = 1e-12;
    if (!std::isfinite(degrees))
        return 0.0;
    degrees = std::fmod(degrees, 360.0);
    while (degrees < -kEpsilon)
        degrees += 360.0;
    while (degrees >= 359.999999999999)
        degrees -= 360.0;
    if (std::abs(degrees) < kEpsilon || std::abs(degrees - 360.0) < kEpsilon)
        degrees = 0.0;
    return degrees;
}

} // namespace dt::label
