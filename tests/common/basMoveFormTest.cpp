// Placing windows in the work area: the rules on given sizes, then the wiring on a real window of
// the offscreen screen.
#include "common/basMoveForm.h"
#include "common/basOptimizeForm.h"
#include "common/basScreen.h"

#include <QWidget>
#include <gtest/gtest.h>

using dt::TwipsRect;

TEST(CenterFormInWorkArea, PlacesByTheDivisorsAndNeverOffTheScreen)
{
    struct Case { double workW, workH; TwipsRect form; double dx, dy; double left, top; };
    const Case cases[] = {
        {15360, 11040, {0, 0, 6000, 3000}, 2, 2.8, 4680, 2871},
        {15360, 11040, {0, 0, 6000, 3000}, 0, 0, 4680, 2871},    // 0 stands for the dialog divisors
        {15360, 11040, {0, 0, 20000, 12000}, 2, 2.8, 0, 0},      // larger than the work area
        {15360, 11040, {0, 0, 6000, 3000}, 0.5, 0.5, 9360, 8040}, // the free space is the limit
    };
    for (const Case &c : cases) {
        const TwipsRect r = dt::CenteredFormRect(c.workW, c.workH, c.form, c.dx, c.dy);
        EXPECT_EQ(r.left, c.left);
        EXPECT_EQ(r.top, c.top);
        EXPECT_EQ(r.width, c.form.width);
        EXPECT_EQ(r.height, c.form.height);
    }
}

TEST(MoveFormIntoWorkArea, AppliesValuesUpToTheLastOneGivenAndShrinksToTheWorkArea)
{
    const TwipsRect form{300, 600, 4000, 3000};
    // Only a left edge: the top stays.
    EXPECT_EQ(dt::FormRectInWorkArea(15360, 11040, form, 1200, 0, 0, 0), (TwipsRect{1200, 600, 4000, 3000}));
    // Left and top, size kept.
    EXPECT_EQ(dt::FormRectInWorkArea(15360, 11040, form, 1200, 900, 0, 0), (TwipsRect{1200, 900, 4000, 3000}));
    // Width given, height kept.
    EXPECT_EQ(dt::FormRectInWorkArea(15360, 11040, form, 1200, 900, 5000, 0), (TwipsRect{1200, 900, 5000, 3000}));
    // Larger than the work area: shrunk to it and moved to its corner.
    EXPECT_EQ(dt::FormRectInWorkArea(15360, 11040, form, 5000, 5000, 20000, 12000),
              (TwipsRect{0, 0, 15360, 11040}));
    // Pushed back inside at the right and bottom edges.
    EXPECT_EQ(dt::FormRectInWorkArea(15360, 11040, form, 14000, 10000, 3000, 2000),
              (TwipsRect{12360, 9040, 3000, 2000}));
}

TEST(CenterFormInWorkArea, MovesAWindowOnTheScreenButLeavesMinimisedAndChildWidgetsAlone)
{
    double workW = 0, workH = 0;
    ASSERT_TRUE(dt::GetWorkAreaSize(workW, workH));

    QWidget form;
    form.resize(200, 100);
    dt::CenterFormInWorkArea(&form, 2, 2.8);
    const TwipsRect expected = dt::CenteredFormRect(workW, workH, dt::FormRectTwips(&form), 2, 2.8);
    EXPECT_EQ(form.pos(), QPoint(dt::TwipsToPixelsX(expected.left), dt::TwipsToPixelsY(expected.top)));
    EXPECT_GT(form.pos().x(), 0);

    QWidget minimised;
    minimised.move(7, 9);
    minimised.setWindowState(Qt::WindowMinimized);
    dt::CenterFormInWorkArea(&minimised, 2, 2.8);
    EXPECT_EQ(minimised.pos(), QPoint(7, 9));

    QWidget child(&form);
    child.move(3, 4);
    dt::CenterFormInWorkArea(&child, 2, 2.8);
    EXPECT_EQ(child.pos(), QPoint(3, 4));
}

TEST(MoveFormIntoWorkArea, ShrinksAWindowLargerThanTheWorkArea)
{
    double workW = 0, workH = 0;
    ASSERT_TRUE(dt::GetWorkAreaSize(workW, workH));
    QWidget form;
    form.resize(100, 100);
    dt::MoveFormIntoWorkArea(&form, 100000, 100000, workW * 2, workH * 2);
    EXPECT_EQ(form.pos(), QPoint(0, 0));
    EXPECT_EQ(form.width(), dt::TwipsToPixelsX(workW));
    EXPECT_EQ(form.height(), dt::TwipsToPixelsY(workH));
}

TEST(FitClientArea, GrowsTheInnerAreaToTheSizeButNeverShrinks)
{
    QWidget form;
    form.resize(100, 300);
    const double fx = dt::TwipsPerPixelX(), fy = dt::TwipsPerPixelY();
    ASSERT_GT(fx, 0);
    dt::FitClientArea(&form, 200 * fx, 100 * fy); // wider, lower
    EXPECT_EQ(form.size(), QSize(200, 300));
    dt::FitClientArea(&form, -1, 400 * fy + 1); // a part of a pixel is a whole one more
    EXPECT_EQ(form.size(), QSize(200, 401));
    dt::FitClientArea(&form, -1, -1);
    EXPECT_EQ(form.size(), QSize(200, 401));
}
