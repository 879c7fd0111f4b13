// Cursor confinement: the kept rectangle with its edges put in order, and the whole desktop again
// once released.
#include "common/basCursorPos.h"
#include "common/basScreen.h"

#include <gtest/gtest.h>

TEST(CursorClip, KeepsTheOrderedRectangleUntilReleased)
{
    const double fx = dt::TwipsPerPixelX(), fy = dt::TwipsPerPixelY();
    ASSERT_GT(fx, 0);
    const dt::TwipsBounds free = dt::GetCursorClipTwips();
    EXPECT_EQ(free.right, dt::GetScreenWidthPixels() * fx);

    dt::ClipCursorTwips(10 * fx, 20 * fy, 5 * fx, 40 * fy); // right left of left
    EXPECT_EQ(dt::GetCursorClipTwips(), (dt::TwipsBounds{10 * fx, 20 * fy, 10 * fx, 40 * fy}));

    dt::ReleaseCursorClip();
    EXPECT_EQ(dt::GetCursorClipTwips(), free);
}
