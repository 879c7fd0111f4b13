// Styled pens and arcs: dash patterns in whole pixels, widths, and the points of an arc on a screen
// and on a printer.
#include "label/print/BoxText.h"
#include "label/print/StyledShapes.h"
#include "support/CostRatio.h"

#include <QLineF>
#include <QPointF>

#include <cmath>
#include <limits>
#include <string>
#include <gtest/gtest.h>

using namespace dt::label;

TEST(StyledShapes, DashPatternsInPixels)
{
    EXPECT_EQ(StyledDashPixels(1, 2.9527), (QList<int>{148, 47}));
    EXPECT_EQ(StyledDashPixels(2, 0.1), (QList<int>{1, 1}));
    EXPECT_EQ(StyledDashPixels(3, 0.5), (QList<int>{15, 8, 4, 8}));
    EXPECT_EQ(StyledDashPixels(4, 0.5), (QList<int>{15, 6, 6, 6, 6, 6}));
    EXPECT_TRUE(StyledDashPixels(0, 1.0).isEmpty());
    EXPECT_TRUE(StyledDashPixels(5, 1.0).isEmpty());

    const QPen pen = CreateStyledPen(0x0000FF, 1, -3, 2.9527);
    EXPECT_EQ(pen.width(), 3);
    EXPECT_EQ(pen.capStyle(), Qt::FlatCap);
    EXPECT_EQ(pen.joinStyle(), Qt::BevelJoin);
    EXPECT_EQ(pen.color(), QColor(255, 0, 0));
    ASSERT_EQ(pen.dashPattern().size(), 2);
    EXPECT_NEAR(pen.dashPattern()[0] * 3, 148, 1e-9);
    EXPECT_EQ(CreateStyledPen(0, 0, 0.2, 1).width(), 1);
    EXPECT_EQ(CreateStyledPen(0, 0, 1, 1).joinStyle(), Qt::RoundJoin);
    EXPECT_EQ(CreateStyledPen(0, -1, 1, 1).style(), Qt::DotLine);

    DeviceCaps screen, other;
    other.Technology = 3;
    EXPECT_NEAR(GetLineWidthUnit(screen, 4.0), 0.4724, 1e-4); // screens ignore the zoom
    EXPECT_EQ(GetLineWidthUnit(other, 1.0), 0.0);
}

TEST(StyledShapes, ArcPoints)
{
    const DeviceCaps screen;
    QList<QPointF> quarter = ComputeArcPoints(screen, 0, 0, 100, 100, 0, -90, 0, 0);
    ASSERT_EQ(quarter.size(), 19);
    for (int i = 0; i < quarter.size(); ++i) {
        const double a = i * 5 * M_PI / 180;
        EXPECT_NEAR(quarter[i].x(), 100 * std::cos(a), 1e-9) << i;
        EXPECT_NEAR(quarter[i].y(), -100 * std::sin(a), 1e-9) << i; // 90 degrees points up
    }
    const QList<QPointF> full = ComputeArcPoints(screen, 10, 20, 50, 30, 0, 45, 45, 0);
    EXPECT_EQ(full.size(), 73);
    EXPECT_NEAR(full.first().x(), full.last().x(), 1e-9);
    EXPECT_NEAR(full.first().y(), full.last().y(), 1e-9);

    // On a printer the points lie in equal steps, as few as keep the middle of every chord within
    // half a device pixel of the arc; at least one every 45 degrees.
    DeviceCaps printer;
    printer.Technology = kRasterPrinter;
    printer.LogPixelsX = printer.LogPixelsY = 600;
    const struct
    {
        double radius, start, end;
        qsizetype points;
    } printed[] = {{1000, -90, 0, 26},      // a quarter of radius 1000: steps of 3.6 degrees
                   {2740, -360, 0, 166},    // a full circle of a CD's rim (58 mm) at 1200 dpi
                   {50, -200, -20, 13},     // 180 degrees of a small arc
                   {0.3, -90, 0, 3}};       // less than a pixel: 45 degrees a step
    for (const auto &p : printed) {
        const QList<QPointF> points = ComputeArcPoints(printer, 0, 0, p.radius, p.radius, 0, p.start, p.end, 0);
        EXPECT_EQ(points.size(), p.points) << p.radius;
        const double from = -p.end * M_PI / 180, to = -p.start * M_PI / 180;
        EXPECT_NEAR(points.first().x(), p.radius * std::cos(from), 1e-9) << p.radius;
        EXPECT_NEAR(points.last().y(), -p.radius * std::sin(to), 1e-9) << p.radius;
        for (qsizetype i = 1; i < points.size(); ++i) {
            const QPointF middle = (points[i - 1] + points[i]) / 2;
            EXPECT_LE(p.radius - std::hypot(middle.x(), middle.y()), 0.5 + 1e-9) << p.radius << " " << i;
            EXPECT_NEAR(QLineF(points[i - 1], points[i]).length(), QLineF(points[0], points[1]).length(), 1e-6);
        }
    }

    // Angles and radii of a damaged layout: angles that are no numbers or too large to turn by
    // whole circles, radii of kilometres on a printer. Each arc comes back at once with a bounded
    // number of points: at no more than the points of a circle cost at the most points an arc may have,
    // worked out straight with the sine and cosine (a sixth of that at most seen on a loaded machine).
    // That shares nothing with the arc's own code, so that no fault of it can make the yardstick dearer.
    constexpr double kCostBound = 1;
    constexpr qint64 kCeilingMs = 1000;
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    const struct
    {
        double radius, rotation, start, end;
    } hostile[] = {{100, 0, inf, 0}, {100, -inf, 0, 90}, {100, 0, nan, nan}, {100, 0, 3e38, -3e38},
                   {1e8, 0, 0, 359}, {2147483647.0, 0, 0, 180}, {0, 0, 0, 90}};
    constexpr int kMostPoints = 65538;
    const qint64 plainNs = dt::test::FastestNs([&] {
        QList<QPointF> points;
        points.reserve(kMostPoints);
        for (int i = 0; i < kMostPoints; ++i)
            points.append(QPointF(3e7 * std::cos(i * 2 * M_PI / kMostPoints), -3e7 * std::sin(i * 2 * M_PI / kMostPoints)));
        EXPECT_EQ(points.size(), kMostPoints);
    });
    for (const auto &h : hostile) {
        for (const DeviceCaps &caps : {screen, printer}) {
            QList<QPointF> points;
            const dt::test::Cost cost = dt::test::FastestCost([&] {
                points = ComputeArcPoints(caps, 0, 0, h.radius, h.radius, h.rotation, h.start, h.end, 0);
            });
            EXPECT_TRUE(dt::test::CostWithin("arc", cost, plainNs, kCostBound, kCeilingMs,
                                             std::to_string(h.radius) + " " + std::to_string(h.start)));
            EXPECT_GE(points.size(), 2);
            EXPECT_LE(points.size(), kMostPoints) << h.radius << " " << h.start;
        }
    }
}

TEST(BoxText, AlignmentFlagsAndFonts)
{
    EXPECT_EQ(GetAlignFormatFlags(0, false), int(Qt::AlignLeft | Qt::AlignTop));
    EXPECT_EQ(GetAlignFormatFlags(4, false), int(Qt::TextSingleLine | Qt::AlignVCenter | Qt::AlignHCenter));
    EXPECT_EQ(GetAlignFormatFlags(8, true), int(Qt::TextSingleLine | Qt::AlignBottom | Qt::AlignRight | Qt::TextWordWrap));
    EXPECT_EQ(GetAlignFormatFlags(9, false), int(Qt::AlignLeft | Qt::AlignTop));

    EXPECT_EQ(DrawnFaceName(QStringLiteral("ＭＳ 明朝")), QStringLiteral("IPAMincho"));
    EXPECT_EQ(DrawnFaceName(QStringLiteral("ＭＳ Ｐゴシック")), QStringLiteral("IPAPGothic"));
    // A cell of 19 pixels: the face's ascent and descent together are about 19 pixels.
    CFont font;
    const QFont device = CreateBoxFont(font, 1.0, 96);
    const QFontMetrics metrics(device);
    EXPECT_NEAR(metrics.ascent() + metrics.descent(), 19, 1);
    EXPECT_EQ(device.family(), QStringLiteral("IPAMincho"));
    // A face name longer than 31 bytes is cut.
    const QFont cut = CreateDeviceFont(QString(20, QChar(u'あ')), 20, false, false, false, false, 1, 0);
    EXPECT_EQ(cut.family(), QString(15, QChar(u'あ')));
}
