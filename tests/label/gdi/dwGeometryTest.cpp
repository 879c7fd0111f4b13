// The rectangle and point records: the edges' meaning and the combining operations.
#include "label/gdi/dwGeometry.h"

#include <gtest/gtest.h>

using namespace dt::label;

// Runs one rectangle through hit tests, intersection, union, subtraction and shifting, and
// compares each outcome with literal edges. Right and bottom lie just outside the area, so edges
// 14 and 36 make a QRect 22 wide.
TEST(dwGeometry, RectangleOperations)
{
    dwRECT r;
    EXPECT_TRUE(r.IsRectEmpty());
    r.SetRect(10, 20, 30, 40);
    EXPECT_TRUE(r.PtInRect({10, 20}));
    EXPECT_FALSE(r.PtInRect({30, 25}));
    EXPECT_FALSE(r.PtInRect({15, 40}));

    dwRECT out;
    EXPECT_TRUE(out.IntersectRect(r, {20, 0, 50, 30}));
    EXPECT_EQ(out, (dwRECT{20, 20, 30, 30}));
    EXPECT_FALSE(out.IntersectRect(r, {40, 40, 50, 50}));
    EXPECT_EQ(out, dwRECT());

    EXPECT_FALSE(out.UnionRect(dwRECT(), dwRECT()));
    EXPECT_TRUE(out.IsRectEmpty());
    EXPECT_TRUE(out.UnionRect(r, dwRECT()));
    EXPECT_EQ(out, r);
    EXPECT_TRUE(out.UnionRect(r, {0, 0, 5, 5}));
    EXPECT_EQ(out, (dwRECT{0, 0, 30, 40}));
    // One of the arguments may be the rectangle itself.
    out = r;
    out.UnionRect(out, {25, 35, 60, 45});
    EXPECT_EQ(out, (dwRECT{10, 20, 60, 45}));

    // The cut spans the full width of r, so what remains, y 30 to 40, is still one rectangle.
    EXPECT_TRUE(out.SubtractRect(r, {0, 0, 100, 30}));
    EXPECT_EQ(out, (dwRECT{10, 30, 30, 40}));
    // This cut leaves pieces on several sides, which no single rectangle can describe, so r comes
    // back whole.
    EXPECT_TRUE(out.SubtractRect(r, {15, 25, 20, 30}));
    EXPECT_EQ(out, r);
    EXPECT_FALSE(out.SubtractRect(r, {0, 0, 100, 100}));

    r.OffsetRect(5, -5);
    EXPECT_EQ(r, (dwRECT{15, 15, 35, 35}));
    r.InflateRect(1, 2);
    EXPECT_EQ(r, (dwRECT{14, 13, 36, 37}));
    EXPECT_EQ(r.ToQRect(), QRect(14, 13, 22, 24));
    EXPECT_EQ(dwRECT::FromQRect(r.ToQRect()), r);

    dwPoint a{1, 2}, b;
    a.CopyPoint(b);
    EXPECT_TRUE(b.EqualToPoint(a));
    b.OffsetPoint(3, 4);
    EXPECT_EQ(b.cx(), 4);
    EXPECT_EQ(b.cy(), 6);
}
