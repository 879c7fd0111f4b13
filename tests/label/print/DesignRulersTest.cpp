// The designer's rulers drawn onto images: a tick for every millimetre at its place on the screen at
// the zoom, 3/10, 4/10 and 5/10 of the ruler long, and the centimetre number at every tenth.
#include "label/print/DesignRulers.h"

#include "common/basScreen.h"
#include "label/gdi/dwDeviceContext.h"

#include <QImage>
#include <cmath>
#include <gtest/gtest.h>

using namespace dt;
using namespace dt::label;

namespace DT_FILE_LOCAL {

const QColor kBack = RgbColor(kRulerBackColor);
const QColor kFore = RgbColor(kRulerForeColor);

// The rulers as the designer has them: 400 twips thick, longer than the ticks tested.
struct Rulers
{
    QImage horizontal, vertical;
    int thickness = 0;

    explicit Rulers(double zoom)
    {
        thickness = TwipsToPixelsY(400);
        horizontal = QImage(1200, thickness, QImage::Format_RGB32);
        vertical = QImage(TwipsToPixelsX(400), 1200, QImage::Format_RGB32);
        horizontal.fill(Qt::red); // whatever was there is cleared
        vertical.fill(Qt::red);
        DrawRulers(horizontal, vertical, zoom);
    }

    // The pixel at `along` the ruler and `across` it from its outer edge (top, left).
    QColor at(RulerOrientation o, int along, int across) const
    {
        return o == RulerOrientation::Horizontal ? horizontal.pixelColor(along, across)
                                                 : vertical.pixelColor(across, along);
    }
    bool inkIn(RulerOrientation o, int from, int to, int acrossFrom, int acrossTo) const
    {
        for (int a = from; a <= to; ++a)
            for (int c = acrossFrom; c <= acrossTo; ++c)
                if (at(o, a, c) != kBack)
                    return true;
        return false;
    }
};

// Millimetre `mm` in screen pixels, from the screen's own twips per pixel.
int Pixels(double mm, double zoom, double twipsPerPixel) { return int(std::lround(56.7 * mm * zoom / twipsPerPixel)); }

const RulerOrientation kBoth[] = {RulerOrientation::Horizontal, RulerOrientation::Vertical};

TEST(DesignRulers, EachMillimetreHasItsTickAtItsPlaceWithItsLength)
{
    struct Case
    {
        int mm;
        int tenths;
    };
    const Case cases[] = {{1, 3}, {5, 4}, {10, 5}, {23, 3}, {45, 4}};
    for (const double zoom : {1.0, 2.0, 1.5}) {
        const Rulers rulers(zoom);
        const int t = rulers.thickness;
        for (const RulerOrientation o : kBoth) {
            const double perPixel = o == RulerOrientation::Horizontal ? TwipsPerPixelX() : TwipsPerPixelY();
            EXPECT_EQ(rulers.at(o, 0, 0), kBack);
            for (const Case &c : cases) {
                const int p = Pixels(c.mm, zoom, perPixel);
                const int length = int(std::lround(t * c.tenths / 10.0));
                const auto where = [&] {
                    return ::testing::Message() << "zoom " << zoom << " mm " << c.mm << " vertical " << int(o);
                };
                for (int across = t - length; across < t; ++across)
                    EXPECT_EQ(rulers.at(o, p, across), kFore) << where() << " at " << across;
                EXPECT_NE(rulers.at(o, p, t - length - 1), kFore) << where();
                // One pixel wide.
                EXPECT_EQ(rulers.at(o, p - 1, t - 1), kBack) << where();
                EXPECT_EQ(rulers.at(o, p + 1, t - 1), kBack) << where();
            }
        }
    }
    // On the usual screen of 96 dots per inch the first centimetre's ticks stand at 4, 19 and 38.
    if (TwipsPerPixelX() == 15.0) {
        EXPECT_EQ(RulerTickPixels(RulerOrientation::Horizontal, 1, 1.0), 4);
        EXPECT_EQ(RulerTickPixels(RulerOrientation::Horizontal, 5, 1.0), 19);
        EXPECT_EQ(RulerTickPixels(RulerOrientation::Horizontal, 10, 1.0), 38);
    }
}

TEST(DesignRulers, EveryTenthMillimetreCarriesItsCentimetreNumberAndNoOtherDoes)
{
    for (const double zoom : {1.0, 2.0}) {
        const Rulers rulers(zoom);
        const int t = rulers.thickness;
        const int numberRows = t / 2 - 1; // the half that the longest tick leaves free
        for (const RulerOrientation o : kBoth) {
            const double perPixel = o == RulerOrientation::Horizontal ? TwipsPerPixelX() : TwipsPerPixelY();
            for (int cm = 0; cm <= 2; ++cm) {
                const int p = Pixels(cm * 10, zoom, perPixel);
                EXPECT_TRUE(rulers.inkIn(o, p, p + t / 2, 0, numberRows)) << "zoom " << zoom << " cm " << cm;
                // Between the numbers the free half stays clear.
                EXPECT_FALSE(rulers.inkIn(o, Pixels(cm * 10 + 4, zoom, perPixel), Pixels(cm * 10 + 9, zoom, perPixel) - 1, 0,
                                          numberRows))
                    << "zoom " << zoom << " after cm " << cm;
            }
        }
    }
}

} // namespace
