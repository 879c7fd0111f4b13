// The splitter bar: where its groove lies, and that it passes its mouse events on in twips with
// or without the groove.
#include "common/UVertSplitter.h"
#include "common/basScreen.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

TEST(UVertSplitter, GrooveLiesOnePixelApartJustLeftOfTheMiddle)
{
    // Line positions are in twips while the widget is sized in pixels. The literals below hold for
    // 15 twips to a pixel, so the test stops here on any other scale.
    const double f = dt::TwipsPerPixelX();
    ASSERT_EQ(f, 15.0) << "the offscreen screen is taken to be 96 dots per inch";
    dt::UVertSplitter bar;
    bar.resize(8, 200);
    // 8 pixels are 120 twips; half is 60, or 4 whole pixels. The second line lies there and the
    // first one pixel to its left, at 45.
    EXPECT_EQ(bar.Line1().x1, 45);
    EXPECT_EQ(bar.Line2().x1, 60);
    EXPECT_EQ(bar.Line1().y2, 200 * dt::TwipsPerPixelY());
    bar.resize(5, 200); // 75 twips: half 38 → 2 whole pixels
    EXPECT_EQ(bar.Line1().x1, 15);
    EXPECT_EQ(bar.Line2().x1, 30);
    // The positions are worked out even while the groove is hidden, as it is on a new bar.
    EXPECT_FALSE(bar.LineVisible());
    EXPECT_EQ(bar.MousePointer(), dt::UVertSplitter::kCustomPointer);
}

TEST(UVertSplitter, RaisesMouseEventsAndShowsItsCursorWithoutGroove)
{
    dt::UVertSplitter bar;
    bar.resize(8, 200);
    EXPECT_EQ(bar.cursor().shape(), Qt::SplitHCursor);

    // Each signal leaves one line of text, so a single comparison checks the order, the buttons
    // and the coordinates.
    QStringList seen;
    QObject::connect(&bar, &dt::UVertSplitter::MouseDown,
                     [&](int b, int s, float x, float y) { seen << QStringLiteral("down %1 %2 %3 %4").arg(b).arg(s).arg(x).arg(y); });
    QObject::connect(&bar, &dt::UVertSplitter::MouseMove,
                     [&](int b, int, float x, float) { seen << QStringLiteral("move %1 %2").arg(b).arg(x); });
    QObject::connect(&bar, &dt::UVertSplitter::MouseUp,
                     [&](int b, int, float, float) { seen << QStringLiteral("up %1").arg(b); });

    // In pixels of the bar: at 15 twips each, 2 and 10 arrive as 30 and 150.
    const QPointF at(2, 10);
    QMouseEvent down(QEvent::MouseButtonPress, at, bar.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                     Qt::ShiftModifier);
    // Qt names no changed button for a move, so the expected 1 must come from the buttons held
    // down.
    QMouseEvent move(QEvent::MouseMove, QPointF(4, 10), bar.mapToGlobal(QPointF(4, 10)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    // On release it is the other way round: no button is held any more, and the 1 comes from the
    // button that changed.
    QMouseEvent up(QEvent::MouseButtonRelease, QPointF(4, 10), bar.mapToGlobal(QPointF(4, 10)), Qt::LeftButton,
                   Qt::NoButton, Qt::NoModifier);
    // sendEvent delivers at once, so the list is complete when it is compared, without an event
    // loop.
    QCoreApplication::sendEvent(&bar, &down);
    QCoreApplication::sendEvent(&bar, &move);
    QCoreApplication::sendEvent(&bar, &up);
    EXPECT_EQ(seen, (QStringList{"down 1 1 30 150", "move 1 60", "up 1"}));

    bar.setMousePointer(9);
    EXPECT_EQ(bar.cursor().shape(), Qt::SizeHorCursor);
    // The icon set next shows because the custom pointer is in force again.
    bar.setMousePointer(dt::UVertSplitter::kCustomPointer);
    bar.setMouseIcon(QCursor(Qt::SizeAllCursor));
    EXPECT_EQ(bar.cursor().shape(), Qt::SizeAllCursor);
}
