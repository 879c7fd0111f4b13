// The two small geometry records of the layout model: a point (a line's ends, a sheet's print
// margin) and a size (a sheet's paper). Twips, 32-bit.
#pragma once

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

} // namespace dt::label
