// The drawing context over a paint engine that records what reaches it: a pen or brush selected and
// put back around each element reaches the device only when it draws, and Saved puts back what was
// selected, the clipping and the font.
#include "label/gdi/dwDeviceContext.h"

#include <QPaintEngine>
#include <QPaintDevice>
#include <QPainter>
#include <gtest/gtest.h>

using namespace dt::label;

namespace DT_FILE_LOCAL {

// A paged device's engine in miniature: it keeps the pens it is given and the pen of each line.
class RecordingEngine : public QPaintEngine
{
public:
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &state) override
    {
        if (state.state() & DirtyPen) {
            pen = state.pen();
            ++penChanges;
        }
    }
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    void drawLines(const QLineF *, int lineCount) override
    {
        for (int i = 0; i < lineCount; ++i)
            linePens << pen;
    }
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    Type type() const override { return User; }

    QPen pen;
    int penChanges = 0;
    QList<QPen> linePens;
};

class RecordingDevice : public QPaintDevice
{
public:
    QPaintEngine *paintEngine() const override { return &engine; }
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: case PdmHeight: return 1000;
        case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 600;
        case PdmDepth: return 32;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        default: return 0;
        }
    }

    mutable RecordingEngine engine;
};

TEST(dwDeviceContext, APenReachesTheDeviceOnlyWhenItDraws)
{
    RecordingDevice device;
    QPainter painter(&device);
    const QPen red(Qt::red, 3), blue(Qt::blue, 5);
    {
        dwDeviceContext dc(painter, DeviceCaps{});
        const int before = device.engine.penChanges;
        // A hundred elements in the same pen, each selecting it and putting the one before back.
        for (int i = 0; i < 100; ++i) {
            dwDeviceContext::Saved saved(dc);
            dc.SelectPen(red);
            dc.DrawLine({i, 0}, {i, 10});
        }
        EXPECT_EQ(device.engine.penChanges - before, 1);
        // Selected and put back without drawing: nothing reaches the device.
        for (int i = 0; i < 10; ++i) {
            dwDeviceContext::Saved saved(dc);
            dc.SelectPen(blue);
        }
        EXPECT_EQ(device.engine.penChanges - before, 1);
        dc.SelectPen(blue);
        {
            dwDeviceContext::Saved saved(dc);
            dc.SelectPen(red);
            dc.DrawLine({0, 0}, {1, 1});
        }
        dc.DrawLine({0, 0}, {2, 2}); // the pen selected before the element again
        ASSERT_EQ(device.engine.linePens.size(), 102);
        EXPECT_EQ(device.engine.linePens[100], red);
        EXPECT_EQ(device.engine.linePens[101], blue);
    }
    painter.end();
}

TEST(dwDeviceContext, SavedPutsBackClippingAndFont)
{
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    dwDeviceContext dc(painter, DeviceCaps{});
    const QFont font = painter.font();
    {
        dwDeviceContext::Saved saved(dc);
        dc.IntersectClipRect({10, 10, 20, 20});
        painter.setFont(QFont(QStringLiteral("IPAMincho"), 40));
        EXPECT_TRUE(painter.hasClipping());
    }
    EXPECT_FALSE(painter.hasClipping());
    EXPECT_EQ(painter.font(), font);
    // A clip set outside any Saved lasts.
    dc.IntersectClipRect({0, 0, 50, 50});
    {
        dwDeviceContext::Saved saved(dc);
        dc.SelectBrush(Qt::black);
        dc.SelectPen(Qt::NoPen);
        dc.DrawRectangle({0, 0, 100, 100});
    }
    EXPECT_EQ(image.pixel(40, 40), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(60, 60), qRgb(255, 255, 255));
}

} // namespace
