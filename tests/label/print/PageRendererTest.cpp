// Page rendering probed pixel by pixel on images of a known resolution: box edges, texts clipped at
// their box, dash lengths on a screen and a printer, elements not printed, the designer's colours and
// mix, placement by print margin, printer margins and two-up printing, arcs at a printer's resolution
// against images of how they printed with a point every 1/16 mm; the arcs and the pen and clip changes
// a printer's own page is given; and a run into a PDF file.
#include "label/print/LabelPrintRun.h"
#include "label/print/PageRenderer.h"
#include "label/print/StyledShapes.h"

#include "label/LayoutFixture.h"
#include "support/CostRatio.h"
#include "support/TestEnv.h"

#include <QBrush>
#include <QFont>
#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPdfWriter>
#include <QPen>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace dt;
using namespace dt::label;

namespace DT_FILE_LOCAL {

const QString kSheet = QStringLiteral("S");

struct Page
{
    CDesignSheets sheets;
    LabelProjectData data;
    std::shared_ptr<CDesignSheet> sheet;
    std::shared_ptr<CDesignPage> elements;

    Page()
    {
        InitLabelProjectData(data, QDate(2021, 4, 1));
        sheet = sheets.Add(nullptr, 0, kSheet, kSheet);
        elements = sheet->DPages().Item(1);
    }
};

QImage Canvas(int width, int height, int dpi = 96, QColor fill = Qt::white)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(fill);
    return image;
}

void Draw(QImage &image, const Page &page, std::int32_t pageNo, PageDrawOptions options,
          std::optional<DeviceCaps> caps = std::nullopt)
{
    QPainter painter(&image);
    DrawSheetPage(painter, caps ? *caps : DeviceCapsOf(image), page.sheets, page.data, kSheet, pageNo, options);
}

PageDrawOptions Design(double zoom = 1.0)
{
    PageDrawOptions o;
    o.DesignMode = true;
    o.Zoom = zoom;
    return o;
}

QRgb At(const QImage &image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }
constexpr QRgb kWhitePx = 0xFFFFFF, kBlackPx = 0x000000, kYellowPx = 0xFFFFC0, kBluePx = 0x0000FF, kRedPx = 0xFF0000;

bool InkIn(const QImage &image, const QRect &area)
{
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (At(image, x, y) != kWhitePx)
                return true;
    return false;
}

// Lengths of the alternating runs of ink and paper along a row, from the first ink on.
QList<int> Runs(const QImage &image, int y, int fromX, int toX)
{
    QList<int> runs;
    bool ink = false;
    for (int x = fromX; x < toX; ++x) {
        const bool here = At(image, x, y) != kWhitePx;
        if (runs.isEmpty() && !here)
            continue;
        if (runs.isEmpty() || here != ink) {
            runs << 0;
            ink = here;
        }
        ++runs.last();
    }
    return runs;
}

std::shared_ptr<CLabelPrintStyle> Label(Page &page, int l, int t, int r, int b)
{
    auto e = page.elements->Labels().Add();
    e->setText(QString());
    e->setLeft(l), e->setTop(t), e->setRight(r), e->setBottom(b);
    return e;
}

TEST(PageRenderer, BoxEdgesAtTheirPixels)
{
    Page page;
    Label(page, 1440, 1440, 2880, 2160)->setBorderStyle(kBorderFrame);

    QImage out = Canvas(300, 200);
    Draw(out, page, 1, PageDrawOptions());
    // 96 dpi: 15 twips a pixel, so the box runs from (96, 96) to (192, 144).
    EXPECT_EQ(At(out, 96, 120), kBlackPx);
    EXPECT_EQ(At(out, 95, 120), kWhitePx);
    EXPECT_EQ(At(out, 192, 120), kBlackPx);
    EXPECT_EQ(At(out, 193, 120), kWhitePx);
    EXPECT_EQ(At(out, 150, 96), kBlackPx);
    EXPECT_EQ(At(out, 150, 144), kBlackPx);
    EXPECT_EQ(At(out, 150, 120), kWhitePx);

    QImage design = Canvas(300, 200);
    Draw(design, page, 1, Design());
    EXPECT_EQ(At(design, 150, 120), kYellowPx);
    EXPECT_EQ(At(design, 96, 120), kBlackPx);

    QImage zoomed = Canvas(600, 400);
    Draw(zoomed, page, 1, Design(2.0));
    EXPECT_EQ(At(zoomed, 192, 240), kBlackPx);
    EXPECT_EQ(At(zoomed, 191, 240), kWhitePx);
    EXPECT_EQ(At(zoomed, 384, 240), kBlackPx);
    // On a screen the line stays one pixel wide at any zoom.
    EXPECT_EQ(At(zoomed, 193, 240), kYellowPx);
}

TEST(PageRenderer, TheDesignersMarksAndColours)
{
    Page page;
    Label(page, 1440, 1440, 2880, 2160); // transparent border
    auto line = page.elements->Lines().Add();
    line->Move(0, 3000, 4000, 3000);
    line->setBorderColor(0xFFFFFF);
    auto hidden = page.elements->Lines().Add();
    hidden->Move(0, 3300, 4000, 3300);
    hidden->setPrt(kNotPrinted);

    QImage design = Canvas(300, 260);
    Draw(design, page, 1, Design());
    EXPECT_EQ(At(design, 96, 120), kBluePx);  // outline, one pixel inside the box's left edge
    EXPECT_EQ(At(design, 191, 120), kBluePx); // and its right edge lies outside it
    EXPECT_EQ(At(design, 192, 120), kWhitePx);
    EXPECT_EQ(At(design, 150, 120), kYellowPx);
    EXPECT_EQ(At(design, 100, 200), 0xEAEAEAu); // a white line shows grey
    EXPECT_EQ(At(design, 100, 220), kBlackPx);  // an element not printed is shown

    QImage out = Canvas(300, 260, 96, Qt::black);
    Draw(out, page, 1, PageDrawOptions());
    EXPECT_EQ(At(out, 100, 200), kWhitePx); // printed white
    EXPECT_EQ(At(out, 150, 120), kBlackPx); // no marks
    QImage paper = Canvas(300, 260);
    Draw(paper, page, 1, PageDrawOptions());
    EXPECT_FALSE(InkIn(paper, QRect(0, 215, 300, 10))); // and not printed
}

TEST(PageRenderer, DesignFillsMixWithWhatLiesUnder)
{
    Page page;
    auto picture = page.elements->Pics().Add();
    picture->setPic(LabelPicture::FromBlock(label::test::PictureBytes(8, 8, qRgb(255, 0, 0))));
    picture->setPicZoom(kPictureStretch);
    picture->setLeft(1440), picture->setTop(1440), picture->setRight(2880), picture->setBottom(2880);
    Label(page, 2160, 2160, 3600, 3600)->setBorderStyle(kBorderFrame);

    QImage out = Canvas(300, 300);
    Draw(out, page, 1, PageDrawOptions());
    EXPECT_EQ(At(out, 120, 120), kRedPx);
    EXPECT_EQ(At(out, 170, 170), kRedPx); // no fill outside the designer
    EXPECT_EQ(At(out, 220, 220), kWhitePx);

    QImage design = Canvas(300, 300);
    Draw(design, page, 1, Design());
    EXPECT_EQ(At(design, 170, 170), kRedPx);   // the box's fill does not hide the picture
    EXPECT_EQ(At(design, 220, 220), kYellowPx);
}

TEST(PageRenderer, TextIsClippedAtItsBox)
{
    const QString text = QStringLiteral("工事名称を表示するための長い長い文字列です。まだまだ続きます。");
    for (std::int16_t wrap : {std::int16_t(0), std::int16_t(-1)}) {
        Page page;
        auto box = Label(page, 1440, 1440, 2880, 2040); // 96 x 40 pixels
        box->setText(text);
        box->setWordWrap(wrap);
        box->Font().setSIZE(12);
        QImage out = Canvas(400, 300);
        Draw(out, page, 1, PageDrawOptions());
        EXPECT_TRUE(InkIn(out, QRect(97, 97, 94, 38))) << wrap;
        EXPECT_FALSE(InkIn(out, QRect(192, 0, 208, 300))) << "right of the box, wrap " << wrap;
        EXPECT_FALSE(InkIn(out, QRect(0, 136, 400, 164))) << "below the box, wrap " << wrap;
        // Broken into rows, the second row is written too.
        EXPECT_EQ(InkIn(out, QRect(97, 118, 94, 17)), wrap != 0);
    }
}

TEST(PageRenderer, EvenlySpacedTextReachesBothEdges)
{
    Page page;
    auto box = Label(page, 1440, 1440, 4320, 1920);
    box->setText(QStringLiteral("工事"));
    box->setEqual(-1);
    QImage out = Canvas(400, 200);
    Draw(out, page, 1, PageDrawOptions());
    // The text rectangle runs from 97 to 287: the first character begins near its left edge, the
    // second ends near its right edge, and nothing lies in the middle.
    EXPECT_TRUE(InkIn(out, QRect(97, 96, 18, 30)));
    EXPECT_TRUE(InkIn(out, QRect(270, 96, 18, 30)));
    EXPECT_FALSE(InkIn(out, QRect(130, 96, 120, 30)));
}

TEST(PageRenderer, DashesAreCountedInPixels)
{
    // A screen at 96 dpi: 1/8 mm is 0.47 pixel, so 鎖線 is 24 pixels drawn and 8 left.
    Page page;
    auto line = page.elements->Lines().Add();
    line->Move(1500, 1500, 15000, 1500);
    line->setBorderStyle(kLineDash);
    QImage screen = Canvas(1100, 200);
    Draw(screen, page, 1, PageDrawOptions());
    const QList<int> runs = Runs(screen, 100, 0, 900);
    ASSERT_GE(runs.size(), 4);
    EXPECT_EQ(runs.mid(0, 4), (QList<int>{24, 8, 24, 8}));

    // A printer at 600 dpi: 2.95 pixels to 1/8 mm, the line 3 pixels wide, 148 drawn and 47 left.
    DeviceCaps printer;
    printer.Technology = kRasterPrinter;
    printer.LogPixelsX = printer.LogPixelsY = 600;
    EXPECT_NEAR(GetLineWidthUnit(printer, 1.0), 2.9528, 1e-4);
    QImage print = Canvas(3000, 700, 600);
    Draw(print, page, 1, PageDrawOptions(), printer);
    const QList<int> printed = Runs(print, 625, 0, 2900);
    ASSERT_GE(printed.size(), 4);
    EXPECT_EQ(printed.mid(0, 4), (QList<int>{148, 47, 148, 47}));
    EXPECT_EQ(At(print, 700, 623), kWhitePx);
    EXPECT_EQ(At(print, 700, 624), kBlackPx); // three pixels wide
    EXPECT_EQ(At(print, 700, 626), kBlackPx);
    EXPECT_EQ(At(print, 700, 627), kWhitePx);
}

TEST(PageRenderer, ShapesFillsAndArcs)
{
    Page page;
    auto hatch = page.elements->Squares().Add();
    hatch->setLeft(150), hatch->setTop(150), hatch->setRight(1050), hatch->setBottom(1050);
    hatch->setPattern(kFillDownward);
    hatch->setBorderStyle(std::uint8_t(kLineNone));
    auto flat = page.elements->Squares().Add();
    flat->setShape(1);
    flat->setLeft(1500), flat->setTop(150), flat->setRight(1500), flat->setBottom(1500); // no width
    auto circle = page.elements->Cirs().Add();
    circle->setLeft(1500), circle->setTop(1500), circle->setRd(750); // equal angles: a full circle
    QImage out = Canvas(300, 300);
    Draw(out, page, 1, PageDrawOptions());

    // 斜線 (左上 - 右下): each drawn pixel continues down to the right, not up to the right.
    int checked = 0;
    for (int y = 12; y < 68; ++y)
        for (int x = 12; x < 68; ++x)
            if (At(out, x, y) == kBlackPx) {
                EXPECT_EQ(At(out, x + 1, y + 1), kBlackPx) << x << "," << y;
                EXPECT_NE(At(out, x + 1, y - 1), kBlackPx) << x << "," << y;
                ++checked;
            }
    EXPECT_GT(checked, 100);
    // 実線なし: the hatch reaches the edge, no outline is drawn around it.
    EXPECT_EQ(At(out, 10, 40) == kBlackPx, At(out, 11, 41) == kBlackPx);
    EXPECT_FALSE(InkIn(out, QRect(99, 5, 3, 100))); // the ellipse of no width draws nothing
    // The circle's centre is (150, 150) and its radius 50 pixels.
    EXPECT_TRUE(InkIn(out, QRect(199, 149, 3, 3)));
    EXPECT_TRUE(InkIn(out, QRect(149, 99, 3, 3)));
    EXPECT_TRUE(InkIn(out, QRect(99, 149, 3, 3)));
    EXPECT_TRUE(InkIn(out, QRect(149, 199, 3, 3)));
    EXPECT_FALSE(InkIn(out, QRect(140, 140, 20, 20)));
}

// A device that keeps the shapes through points drawn on it, each closed (a polygon, or a path that
// ends at its start) or open, the paths themselves, and the pens and clips the painter changed.
class ShapeRecorder : public QPaintDevice
{
public:
    struct Engine : QPaintEngine
    {
        Engine() : QPaintEngine(PainterPaths) {}
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState &state) override
        {
            pens += state.state().testFlag(DirtyPen) ? 1 : 0;
            clips += state.state() & (DirtyClipPath | DirtyClipRegion | DirtyClipEnabled) ? 1 : 0;
        }
        void drawPolygon(const QPointF *, int, PolygonDrawMode mode) override { closed << (mode != PolylineMode); }
        void drawPath(const QPainterPath &path) override
        {
            closed << (path.elementCount() > 1 && QPointF(path.elementAt(0)) == QPointF(path.elementAt(path.elementCount() - 1)));
            paths << path;
        }
        void drawTextItem(const QPointF &, const QTextItem &) override {}
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
        Type type() const override { return User; }
        QList<bool> closed;
        QList<QPainterPath> paths;
        int pens = 0, clips = 0;
    };
    // Draws the page's sheet on this device as a device of those capabilities.
    void Record(const Page &page, const DeviceCaps &caps)
    {
        QPainter painter(this);
        DrawSheetPage(painter, caps, page.sheets, page.data, kSheet, 1, PageDrawOptions());
    }
    QPaintEngine *paintEngine() const override { return &engine; }
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: case PdmHeight: return 300;
        case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 96;
        case PdmDepth: return 32;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        default: return 0;
        }
    }
    mutable Engine engine;
};

// The property window stores an arc's angles as degrees x 3.14 / 180 in single precision, so that 360
// degrees read back a little over 360. An arc entered as 0 to 360 degrees is still a full circle, and
// one entered as -360 to 0 a closed one, on a screen and on a printer; a printer's own page is given
// every whole circle as a path that ends where it starts.
TEST(PageRenderer, AnArcEnteredAsAWholeTurnDrawsAWholeCircle)
{
    const auto stored = [](double degrees) { return float(degrees * 3.14 / 180.0); };
    DeviceCaps printer;
    printer.Technology = kRasterPrinter;
    printer.LogPixelsX = printer.LogPixelsY = 96;
    const struct
    {
        double start, end;
        bool closed;
    } cases[] = {{0, 360, false}, {-360, 0, true}, {360, 0, false}, {0, 0, false}, {90, 90, false}};
    for (const auto &c : cases) {
        for (const DeviceCaps &caps : {DeviceCaps(), printer}) {
            SCOPED_TRACE(testing::Message() << c.start << " to " << c.end << (caps.IsPrinter() ? " printed" : " on a screen"));
            Page page;
            auto arc = page.elements->Cirs().Add();
            arc->setLeft(1500), arc->setTop(1500), arc->setRd(750);
            arc->setStAn(stored(c.start)), arc->setEdAn(stored(c.end));
            QImage out = Canvas(300, 300);
            Draw(out, page, 1, PageDrawOptions(), caps);
            // The circle's centre is (150, 150) and its radius 50 pixels.
            EXPECT_TRUE(InkIn(out, QRect(199, 149, 3, 3)));
            EXPECT_TRUE(InkIn(out, QRect(149, 99, 3, 3)));
            EXPECT_TRUE(InkIn(out, QRect(99, 149, 3, 3)));
            EXPECT_TRUE(InkIn(out, QRect(149, 199, 3, 3)));

            ShapeRecorder recorder;
            recorder.Record(page, caps);
            if (caps.IsPrinter())
                EXPECT_EQ(recorder.engine.closed, QList<bool>{true});
            else
                EXPECT_EQ(recorder.engine.closed, QList<bool>{c.closed});
        }
    }
}

// A printer's own page (a PDF file, a printer) is given an arc as the curves a paged device draws an
// arc with, a cubic to each quarter circle or less, from the arc's start to its end in the positive
// sense. Every point of them lies within 0.03 % of the radius from the arc (under a pixel at 1200 dpi
// even on the rim of a CD), however large the arc; an arc of a damaged layout costs no more.
TEST(PageRenderer, APrintedPageIsGivenAnArcAsAFewCurvesOnTheArc)
{
    DeviceCaps printer;
    printer.Technology = kRasterPrinter;
    printer.LogPixelsX = printer.LogPixelsY = 1200;
    constexpr double kCentre = 6000; // twips: 5000 pixels
    const struct
    {
        std::int32_t rd;
        double start, end;
    } arcs[] = {{567, 0, 90},    // a quarter of 1 cm
                {3289, 0, 0},    // the rim of a CD: equal angles, a whole circle
                {1134, 30, 200},
                {2835, 229, 57}, // past 0 degrees: 188 degrees
                {11, 0, 180},    // a fifth of a millimetre
                {std::numeric_limits<std::int32_t>::max(), 10, 20}};
    // Each arc is recorded at a small multiple of what Qt's own drawing of the first arc on the same
    // device costs, whatever its radius (up to 2.5 times seen on a loaded machine): Qt turns an arc into
    // its curves by code the page's drawing does not go through, so that no fault of the page's drawing
    // can make the yardstick dearer.
    constexpr double kCostBound = 6;
    constexpr qint64 kCeilingMs = 1000;
    const qint64 qtArcNs = dt::test::FastestNs([&] {
        ShapeRecorder recorder;
        QPainter painter(&recorder);
        const double r = arcs[0].rd / 1.2;
        painter.drawArc(QRectF(kCentre / 1.2 - r, kCentre / 1.2 - r, 2 * r, 2 * r), 0, 90 * 16);
    }, 5);
    const auto recordArc = [&](std::int32_t rd, double start, double end, std::unique_ptr<ShapeRecorder> &recorder) {
        Page page;
        page.sheet->Margin() = {0, 0};
        auto arc = page.elements->Cirs().Add();
        arc->setRd(rd);
        arc->setLeft(std::int32_t(kCentre - rd)), arc->setTop(std::int32_t(kCentre - rd));
        arc->setStAn(ArcAngleStored(start)), arc->setEdAn(ArcAngleStored(end));
        const dt::test::Cost cost = dt::test::FastestCost([&] {
            recorder = std::make_unique<ShapeRecorder>();
            recorder->Record(page, printer);
        }, 5);
        return std::pair{cost, arc};
    };
    for (const auto &a : arcs) {
        SCOPED_TRACE(testing::Message() << a.rd << ": " << a.start << " to " << a.end);
        std::unique_ptr<ShapeRecorder> recording;
        const auto [cost, arc] = recordArc(a.rd, a.start, a.end, recording);
        const ShapeRecorder &recorder = *recording;
        EXPECT_TRUE(dt::test::CostWithin("arc", cost, qtArcNs, kCostBound, kCeilingMs));
        ASSERT_EQ(recorder.engine.paths.size(), 1);
        const QPainterPath &path = recorder.engine.paths.first();
        // A start and at most five cubics (a whole circle from within a quarter).
        ASSERT_EQ(path.elementAt(0).type, QPainterPath::MoveToElement);
        ASSERT_EQ((path.elementCount() - 1) % 3, 0);
        ASSERT_LE(path.elementCount(), 16);
        for (int i = 1; i < path.elementCount(); i += 3)
            ASSERT_EQ(path.elementAt(i).type, QPainterPath::CurveToElement);
        if (a.rd > 100000)
            continue; // a radius of kilometres: enough that it came at once, as a few curves

        const double r = a.rd / 1.2, c = kCentre / 1.2;
        const double from = ArcAngleDegrees(arc->StAn()) * M_PI / 180;
        double to = ArcAngleDegrees(arc->EdAn()) * M_PI / 180;
        if (to <= from)
            to += 2 * M_PI;
        const auto onArc = [&](double angle) { return QPointF(c + r * std::cos(angle), c - r * std::sin(angle)); };
        // Qt places a cubic's ends on the curves of the whole circle: within the same fraction of the
        // radius as the curves themselves.
        const double near = r * 5e-4;
        EXPECT_LE(QLineF(path.elementAt(0), onArc(from)).length(), near);
        EXPECT_LE(QLineF(path.elementAt(path.elementCount() - 1), onArc(to)).length(), near);
        double last = from - 1e-3; // the angle reached so far, growing in the positive sense
        for (int i = 1; i < path.elementCount(); i += 3) {
            const QPointF p0 = path.elementAt(i - 1), p1 = path.elementAt(i), p2 = path.elementAt(i + 1),
                          p3 = path.elementAt(i + 2);
            for (double t = 0; t <= 1; t += 1.0 / 64) {
                const double u = 1 - t;
                const QPointF p = u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
                EXPECT_LE(std::abs(QLineF(QPointF(c, c), p).length() - r), r * 3e-4) << i << " " << t;
                double angle = std::atan2(c - p.y(), p.x() - c);
                while (angle < last - M_PI)
                    angle += 2 * M_PI;
                EXPECT_GE(angle, last - 1e-9) << i << " " << t;
                last = angle;
            }
        }
        EXPECT_NEAR(last, to, 1e-3);
    }
}

// A printed page changes the device's pen only where the drawing does: a box frame, a text and a
// rectangle's sides give it three pens, and the painter's own pen comes back at the end of the page;
// no fill without a brush takes the pen away and back, and a text that fits its box sets no clip.
TEST(PageRenderer, APrintedPageChangesThePenOnlyWhereTheDrawingDoes)
{
    Page page;
    auto label = Label(page, 1440, 1440, 4320, 2040);
    label->setBorderStyle(kBorderFrame);
    label->setText(QStringLiteral("ラベル"));
    label->Font().setSIZE(10);
    auto square = page.elements->Squares().Add();
    square->setLeft(1440), square->setTop(2880), square->setRight(2880), square->setBottom(4320);
    square->setPattern(kFillNone);
    square->setBorderWidth(3);
    DeviceCaps printer;
    printer.Technology = kRasterPrinter;
    printer.LogPixelsX = printer.LogPixelsY = 1200;
    ShapeRecorder recorder;
    {
        QPainter painter(&recorder);
        painter.drawPoint(0, 0); // the painter's first state reaches the device
        recorder.engine.pens = recorder.engine.clips = 0;
        DrawSheetPage(painter, printer, page.sheets, page.data, kSheet, 1, PageDrawOptions());
    }
    EXPECT_EQ(recorder.engine.pens, 4);
    EXPECT_EQ(recorder.engine.clips, 0);
}

TEST(PageRenderer, PlacedByMarginPrinterMarginsAndTwoUp)
{
    Page page;
    auto mark = page.elements->Squares().Add();
    mark->setPattern(kFillSolid);
    mark->setLeft(1440), mark->setTop(1440), mark->setRight(1740), mark->setBottom(1740);
    page.sheet->Margin() = {150, 300};

    QImage out = Canvas(400, 300);
    Draw(out, page, 1, PageDrawOptions());
    EXPECT_EQ(At(out, 106, 116), kBlackPx); // moved by (10, 20) pixels
    EXPECT_EQ(At(out, 105, 116), kWhitePx);
    QImage design = Canvas(400, 300);
    Draw(design, page, 1, Design());
    EXPECT_EQ(At(design, 96, 96), kBlackPx); // the designer ignores the margin

    // A printer whose printable area begins 5 mm from the paper's edge: the page's left edge lies
    // 283.5 twips left of the printable origin.
    DeviceCaps printer;
    printer.Technology = kRasterPrinter;
    printer.LogPixelsX = printer.LogPixelsY = 600;
    printer.PhysicalOffsetX = printer.PhysicalOffsetY = 118;
    EXPECT_EQ(GetPrinterUnprintableMargins(printer).Left, 500);
    page.sheet->Margin() = {0, 0};
    QImage printed = Canvas(1000, 1000, 600);
    Draw(printed, page, 1, PageDrawOptions(), printer);
    // (1440 - 283.5) / 2.4 = 481.9: the left side, three pixels wide, is centred on pixel 482.
    EXPECT_EQ(At(printed, 481, 500), kBlackPx);
    EXPECT_EQ(At(printed, 480, 500), kWhitePx);

    // Two-up: the even page is drawn beside the odd one, unless it is beyond the run's pages.
    page.sheet->setPrtMode(kPrintTwoUp);
    page.sheet->setPrtPosiX(3000);
    PageDrawOptions run;
    run.PageTotal = 2;
    QImage twoUp = Canvas(400, 300);
    Draw(twoUp, page, 1, run);
    EXPECT_EQ(At(twoUp, 100, 100), kBlackPx);
    EXPECT_EQ(At(twoUp, 300, 100), kBlackPx);
    run.PageTotal = 1;
    QImage last = Canvas(400, 300);
    Draw(last, page, 1, run);
    EXPECT_EQ(At(last, 100, 100), kBlackPx);
    EXPECT_EQ(At(last, 300, 100), kWhitePx);
}

TEST(PageRenderer, APagedDeviceIsAPrinterWithItsPrintableArea)
{
    QPdfWriter pdf(dt::test::NewScratchFolder() + QStringLiteral("/m.pdf"));
    pdf.setResolution(600);
    // Margins of 12 and 24 points: 100 and 200 pixels at 600 dpi.
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(12, 24, 0, 0),
                                  QPageLayout::Point));
    const DeviceCaps caps = DeviceCapsOf(pdf);
    EXPECT_TRUE(caps.IsPrinter());
    EXPECT_EQ(caps.LogPixelsX, 600);
    EXPECT_EQ(caps.PhysicalOffsetX, 100);
    EXPECT_EQ(caps.PhysicalOffsetY, 200);
    const UnprintableMargins margins = GetPrinterUnprintableMargins(caps);
    EXPECT_EQ(margins.Left, 423);
    EXPECT_EQ(margins.Top, 847);
    EXPECT_EQ(margins.Right, 0);
    const QImage screen = Canvas(10, 10, 120);
    EXPECT_FALSE(DeviceCapsOf(screen).IsPrinter());
    EXPECT_EQ(DeviceCapsOf(screen).LogPixelsX, 120);
    EXPECT_EQ(GetPrinterUnprintableMargins(DeviceCapsOf(screen)).Left, 0);
}

TEST(PageRenderer, DataBoxesPrintTheLabelDataOfTheirPage)
{
    Page page;
    page.sheet->DPages().Add(); // a second page whose elements are never drawn
    page.sheet->DPages().Item(2)->Lines().Add()->Move(0, 4000, 6000, 4000);
    auto box = page.elements->Datas().Add();
    box->setShNo(2);
    box->setDtNo(3); // the page number
    box->setLeft(1440), box->setTop(1440), box->setRight(2880), box->setBottom(1920);
    box->setAlign(4);
    QImage one = Canvas(300, 300), two = Canvas(300, 300);
    Draw(one, page, 1, PageDrawOptions());
    Draw(two, page, 2, PageDrawOptions());
    EXPECT_TRUE(InkIn(one, QRect(97, 97, 94, 30)));
    EXPECT_NE(one, two);
    EXPECT_FALSE(InkIn(two, QRect(0, 260, 300, 12)));
}

// What the elements of the damaged page below cost with the values of a sound layout, drawn by QPainter
// alone on `device` at its resolution: ten boxes of 300 characters at 12 points, on one line and
// wrapped, a framed box with its text, a thick dashed line, a hatched ellipse with a thick border and
// three quarter circles. It goes through none of the page's drawing, so that no fault of that drawing
// can make it dearer.
void DrawPlainPage(QPaintDevice &device)
{
    QPainter painter(&device);
    const double px = device.logicalDpiX() / 1440.0; // pixels a twip
    const auto box = [px](int l, int t, int r, int b) { return QRectF(l * px, t * px, (r - l) * px, (b - t) * px); };
    QFont font(QStringLiteral("IPAMincho"));
    font.setPointSizeF(12);
    painter.setFont(font);
    const QString text(300, QChar(u'字'));
    for (int i = 0; i < 10; ++i)
        painter.drawText(box(0, 0, 4000, 2000), i % 2 ? Qt::TextWordWrap : Qt::TextSingleLine, text);
    painter.drawRect(box(100, 100, 5000, 4000));
    painter.drawText(box(100, 100, 5000, 4000), 0, QStringLiteral("広い"));
    painter.setPen(QPen(Qt::black, 30 * px, Qt::DashDotLine));
    painter.drawLine(box(100, 100, 5000, 4000).topLeft(), box(100, 100, 5000, 4000).bottomRight());
    painter.setPen(QPen(Qt::black, 255 * px));
    painter.setBrush(QBrush(Qt::black, Qt::DiagCrossPattern));
    painter.drawEllipse(box(100, 0, 5000, 2000));
    painter.setPen(QPen(Qt::black, px));
    for (int i = 0; i < 3; ++i)
        painter.drawArc(box(100, 100, 2100, 2100), 0, 90 * 16);
}

// A layout file is outside input: elements with the extreme values a damaged file can hold are drawn
// at once on a screen and on a printer, in design mode and for output: at a small multiple of what
// QPainter alone costs for the same elements with the values of a sound layout, where a drawing that
// walked the whole coordinate range would cost millions of times that. The texts in the largest
// fonts cost most on a printer's resolution: up to 66 times seen on a loaded machine (and a fastest
// run of 5.5 s on the clock), the printer's own page up to 20 times.
TEST(PageRenderer, ExtremeValuesOfADamagedLayoutAreDrawnAtOnce)
{
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min(), kMax = std::numeric_limits<std::int32_t>::max();
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    constexpr double kDrawingBound = 160, kRecordingBound = 45;
    constexpr qint64 kDrawingCeilingMs = 20000, kRecordingCeilingMs = 5000;
    Page page;
    for (float size : {nan, inf, -1.0f, 3e38f, 0.0f}) {
        for (std::int16_t wrap : {0, 1}) {
            auto label = Label(page, 0, 0, 4000, 2000);
            label->Font().setSIZE(size);
            label->setWordWrap(wrap);
            label->setEqual(std::int16_t(1 - wrap));
            label->setText(QString(300, QChar(u'字')));
        }
    }
    auto wide = Label(page, kMin, kMin, kMax, kMax);
    wide->setBorderStyle(kBorderFrame);
    wide->setText(QStringLiteral("広い"));
    auto line = page.elements->Lines().Add();
    line->Move(kMin, kMin, kMax, kMax);
    line->setBorderWidth(kMax);
    line->setBorderStyle(3);
    auto square = page.elements->Squares().Add();
    square->setLeft(kMin), square->setTop(0), square->setRight(kMax), square->setBottom(0); // no height
    square->setShape(1);
    square->setPattern(4);
    square->setBorderWidth(255);
    for (std::int32_t rd : {kMax, kMin, 0}) {
        auto arc = page.elements->Cirs().Add();
        arc->setRd(rd);
        arc->setLeft(100), arc->setTop(100);
        arc->setStAn(inf);
        arc->setEdAn(nan);
    }
    DeviceCaps printer = DeviceCapsOf(Canvas(10, 10, 600));
    printer.Technology = kRasterPrinter;
    for (const bool design : {true, false}) {
        for (const std::optional<DeviceCaps> &caps : {std::optional<DeviceCaps>(), std::optional<DeviceCaps>(printer)}) {
            const int dpi = caps ? 600 : 96;
            const dt::test::Cost extreme = dt::test::FastestCost([&] {
                QImage image = Canvas(400, 300, dpi);
                Draw(image, page, 1, design ? Design() : PageDrawOptions(), caps);
            });
            const qint64 plainNs = dt::test::FastestNs([&] {
                QImage image = Canvas(400, 300, dpi);
                DrawPlainPage(image);
            });
            EXPECT_TRUE(dt::test::CostWithin("drawing", extreme, plainNs, kDrawingBound, kDrawingCeilingMs,
                                             std::string(design ? "design" : "output") + (caps ? " on a printer" : " on a screen")));
        }
    }
    // A printer's own page, which is given the arcs as curves.
    std::unique_ptr<ShapeRecorder> recorder;
    const dt::test::Cost extreme = dt::test::FastestCost([&] {
        recorder = std::make_unique<ShapeRecorder>();
        recorder->Record(page, printer);
    });
    const qint64 plainNs = dt::test::FastestNs([&] {
        ShapeRecorder plain;
        DrawPlainPage(plain);
    });
    EXPECT_TRUE(dt::test::CostWithin("recording", extreme, plainNs, kRecordingBound, kRecordingCeilingMs));
    EXPECT_EQ(recorder->engine.paths.size(), 3);
}

// A sheet of arcs as a CD label has them, from the rim to a fraction of a millimetre, in every line
// kind (or all solid) and in thin and thick pens, partial, wrapping past 0 degrees and full, drawn
// for a 600 dpi printer: ink black, paper white, one bit a pixel.
QImage PrintedArcs(bool allSolid)
{
    Page page;
    const struct
    {
        std::int32_t rd, cx, cy;
        float start, end;
        std::int32_t style, width;
    } arcs[] = {
        {3289, 3402, 3402, 0.0f, 0.0f, kLineSolid, 1},        // the rim of a CD: equal angles, a full circle
        {624, 3402, 3402, 1.0f, 1.0f, kLineSolid, 2},         // the hub: a full circle from 1 radian
        {1134, 3402, 3402, 0.5f, 2.5f, kLineDash, 3},
        {2835, 3402, 3402, 4.0f, 1.0f, kLineDashDot, 1},      // start beyond the end: past 0 degrees
        {2268, 3402, 3402, 3.5f, 5.8f, kLineDashDotDot, 8},
        {1701, 5000, 5000, -1.0f, 1.2f, kLineSolid, 4},
        {284, 1000, 1000, 0.0f, 0.0f, kLineDot, 1},
        {57, 600, 6000, 0.0f, 0.0f, kLineSolid, 1},           // one millimetre
        {11, 900, 6000, 0.0f, 3.14f, kLineSolid, 1},          // a fifth of a millimetre
    };
    for (const auto &a : arcs) {
        auto arc = page.elements->Cirs().Add();
        arc->setRd(a.rd);
        arc->setLeft(a.cx - a.rd), arc->setTop(a.cy - a.rd);
        arc->setRight(a.cx + a.rd), arc->setBottom(a.cy + a.rd);
        arc->setStAn(a.start), arc->setEdAn(a.end);
        arc->setBorderStyle(std::uint8_t(allSolid ? kLineSolid : a.style));
        arc->setBorderWidth(std::uint8_t(a.width));
    }
    DeviceCaps printer;
    printer.Technology = kRasterPrinter;
    printer.LogPixelsX = printer.LogPixelsY = 600;
    QImage image = Canvas(2835, 2835, 600); // 120 mm square
    Draw(image, page, 1, PageDrawOptions(), printer);
    return image.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
}

// Whether each pixel of the image holds ink (is darker than mid grey), row by row, one byte a pixel.
// (Plain bytes and pointers: the tests are compiled without optimisation, and a page has millions of
// pixels.)
struct InkMap
{
    int width = 0, height = 0;
    std::vector<std::uint8_t> ink;
    bool at(int x, int y) const { return ink[std::size_t(y) * std::size_t(width) + std::size_t(x)] != 0; }
};

InkMap Ink(const QImage &image)
{
    const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
    InkMap map{gray.width(), gray.height(), std::vector<std::uint8_t>(std::size_t(gray.width()) * std::size_t(gray.height()))};
    std::uint8_t *out = map.ink.data();
    for (int y = 0; y < gray.height(); ++y) {
        const uchar *row = gray.constScanLine(y);
        for (const uchar *end = row + gray.width(); row != end; ++row)
            *out++ = *row < 128;
    }
    return map;
}

// Ink pixels of `a` with no ink of `b` within `reach` pixels.
int InkFarFrom(const QImage &a, const QImage &b, int reach)
{
    const InkMap ia = Ink(a), ib = Ink(b);
    int far = 0;
    for (int y = 0; y < ia.height; ++y) {
        for (int x = 0; x < ia.width; ++x) {
            if (!ia.at(x, y))
                continue;
            bool near = false;
            for (int ny = std::max(0, y - reach); ny <= std::min(ib.height - 1, y + reach) && !near; ++ny)
                for (int nx = std::max(0, x - reach); nx <= std::min(ib.width - 1, x + reach) && !near; ++nx)
                    near = ib.at(nx, ny);
            far += near ? 0 : 1;
        }
    }
    return far;
}

int InkCount(const QImage &image)
{
    const InkMap map = Ink(image);
    return int(std::count(map.ink.begin(), map.ink.end(), std::uint8_t(1)));
}

// An arc drawn into an image at a printer's resolution has as few points as keep it within half a
// device pixel, and looks as it did when it had a point every 1/16 mm (the reference images were drawn so). Drawn solid, hardly any ink
// lies more than a pixel from the ink of the other image, either way: no more than one pixel in a
// thousand, the corners by which the ends of thick arcs differ (the finer path ended in a step of a
// pixel or two that turned its flat end a little). In their line kinds the dashes lie on those lines
// and are as long as before: the ink is the same within a few hundredths (a dash may begin a little
// further along, as the finer path was a little longer for its rounded points).
TEST(PageRenderer, PrintedArcsLookAsBefore)
{
    const QImage solidBefore(QStringLiteral(DT_FIXTURES "/label/printed-arcs-solid-600dpi.png"));
    const QImage before(QStringLiteral(DT_FIXTURES "/label/printed-arcs-600dpi.png"));
    ASSERT_FALSE(solidBefore.isNull());
    ASSERT_FALSE(before.isNull());
    const QImage solid = PrintedArcs(true), now = PrintedArcs(false);
    ASSERT_EQ(solid.size(), solidBefore.size());
    const int solidInk = InkCount(solidBefore);
    EXPECT_GT(solidInk, 20000);
    EXPECT_LE(InkFarFrom(solid, solidBefore, 1), solidInk / 1000);
    EXPECT_LE(InkFarFrom(solidBefore, solid, 1), solidInk / 1000);
    EXPECT_NEAR(InkCount(solid), solidInk, solidInk * 0.03);

    EXPECT_LE(InkFarFrom(now, solidBefore, 1), solidInk / 1000);
    EXPECT_NEAR(InkCount(now), InkCount(before), InkCount(before) * 0.05);
}

TEST(LabelPrintRun, PagesOfARunIntoAPdf)
{
    EXPECT_EQ(OutputPageCount(5, kPrintTwoUp), 3);
    EXPECT_EQ(OutputPageCount(5, kPrintNormal), 5);
    EXPECT_EQ(LabelPageOfOutputPage(3, kPrintTwoUp), 5);
    LabelProjectData data;
    for (const char *text : {"", "abc", "0", "-2"}) {
        data.Disc.Page = QString::fromLatin1(text);
        EXPECT_EQ(GetLabelPageCount(data), 1) << text;
    }
    data.Disc.Page = QStringLiteral("4");
    EXPECT_EQ(GetLabelPageCount(data), 4);

    DesignerState state;
    label::test::FillFullLayout(state);
    state.LabelData.Disc.Page = QStringLiteral("3");
    const QString path = dt::test::NewScratchFolder() + QStringLiteral("/label.pdf");
    const auto sheet = state.LayoutSheets.Item(QStringLiteral("CDシール")); // normal print, A4 portrait
    ASSERT_EQ(sheet->PrtMode(), kPrintTwoUp);
    sheet->setPrtMode(kPrintNormal);
    {
        QPdfWriter pdf(path);
        pdf.setResolution(600);
        pdf.setPageLayout(SheetPageLayout(*sheet));
        PrintRange range;
        range.FromPage = 1;
        range.ToPage = OutputPageCount(GetLabelPageCount(state.LabelData), sheet->PrtMode());
        range.Copies = 2;
        QList<std::int32_t> told;
        EXPECT_EQ(PrintSheetPages(pdf, state.LayoutSheets, state.LabelData, QStringLiteral("CDシール"), range,
                                  [&](std::int32_t k) { told << k; return true; }),
                  6);
        EXPECT_EQ(told, (QList<std::int32_t>{1, 2, 3}));
    }
    const QByteArray bytes = dt::test::ReadFile(path);
    int pages = 0;
    for (auto it = QRegularExpression(QStringLiteral("/Type\\s*/Page(?![s])")).globalMatch(QString::fromLatin1(bytes));
         it.hasNext(); it.next())
        ++pages;
    EXPECT_EQ(pages, 6);
    const QRegularExpression box(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"));
    const auto match = box.match(QString::fromLatin1(bytes));
    ASSERT_TRUE(match.hasMatch());
    EXPECT_NEAR(match.captured(1).toDouble(), 595.3, 0.5); // A4 in points
    EXPECT_NEAR(match.captured(2).toDouble(), 841.9, 0.5);

    // The user size of the case sheet, landscape.
    const QPageLayout user = SheetPageLayout(*state.LayoutSheets.Item(QStringLiteral("ケース")));
    EXPECT_NEAR(user.fullRect(QPageLayout::Point).width(), 350.0, 0.5);
}

} // namespace
