// The rectangle operations, with the results the designer's selection code expects of them.
#include "label/gdi/dwGeometry.h"

#include <algorithm>

namespace dt::label {

bool dwRECT::IntersectRect(dwRECT a, dwRECT b)
{
    dwRECT r{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right), std::min(a.Bottom, b.Bottom)};
    // Rectangles that do not meet give crossed edges, as Left 20 and Right 10 for the spans 0 to
    // 10 and 20 to 30; the reset to all zero makes all empty results compare equal.
    if (a.IsRectEmpty() || b.IsRectEmpty() || r.IsRectEmpty())
        r = dwRECT();
    *this = r;
    return !IsRectEmpty();
}

bool dwRECT::UnionRect(dwRECT a, dwRECT b)
{
    // An empty rectangle's edges must not reach the min and max below: an all-zero one would pull
    // Left and Top to 0.
    if (a.IsRectEmpty())
        *this = b.IsRectEmpty() ? dwRECT() : b;
    else if (b.IsRectEmpty())
        *this = a;
    else
        *this = {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right), std::max(a.Bottom, b.Bottom)};
    return !IsRectEmpty();
}

bool dwRECT::SubtractRect(dwRECT a, dwRECT b)
{
    dwRECT r = a;
    dwRECT common;
    if (!a.IsRectEmpty() && common.IntersectRect(a, b)) {
        const bool fullWidth = common.Left == a.Left && common.Right == a.Right;
        const bool fullHeight = common.Top == a.Top && common.Bottom == a.Bottom;
        if (fullWidth && fullHeight) {
            r = dwRECT();
        } else if (fullWidth) {
            // Cutting 0 to 20 off the top of 0 to 50 sets Top to 20. A band that touches neither
            // edge leaves a whole, as the rest would be two rectangles.
            if (common.Top == a.Top)
                r.Top = common.Bottom;
            else if (common.Bottom == a.Bottom)
                r.Bottom = common.Top;
        } else if (fullHeight) {
            if (common.Left == a.Left)
                r.Left = common.Right;
            else if (common.Right == a.Right)
                r.Right = common.Left;
        }
    }
    *this = r;
    return !IsRectEmpty();
}

} // namespace dt::label
