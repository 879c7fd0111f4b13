// Screen measures from the QScreen the window system reports; no value is cached, so a change of
// resolution or of the primary screen is seen at the next call.
#include "common/basScreen.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace dt {

namespace {

QScreen *primaryScreen()
{
    // The cast yields null when there is no application object or only a QCoreApplication, so a
    // program without a GUI gets null here and measures of 0 from the functions below.
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen()
                                                                         : nullptr;
}

// At 96 dots per inch this is 1440 / 96 = 15 twips per pixel. The 0 for an unusable resolution
// means "unknown"; code that divides by a factor must test for it first.
double factor(double dotsPerInch) { return dotsPerInch > 0 ? kTwipsPerInch / dotsPerInch : 0.0; }

} // namespace

double TwipsPerPixelX()
{
    QScreen *s = primaryScreen();
    return s ? factor(s->logicalDotsPerInchX()) : 0.0;
}

double TwipsPerPixelY()
{
    QScreen *s = primaryScreen();
    return s ? factor(s->logicalDotsPerInchY()) : 0.0;
}

int GetScreenWidthPixels()
{
    QScreen *s = primaryScreen();
    return s ? s->geometry().width() : 0;
}

int GetScreenHeightPixels()
{
    QScreen *s = primaryScreen();
    return s ? s->geometry().height() : 0;
}

// 1920 pixels at 15 twips each give 28800; without a screen both operands are 0.
double GetScreenWidthTwips() { return GetScreenWidthPixels() * TwipsPerPixelX(); }
double GetScreenHeightTwips() { return GetScreenHeightPixels() * TwipsPerPixelY(); }

double GetWorkAreaWidthTwips()
{
    QScreen *s = primaryScreen();
    return s ? s->availableGeometry().width() * TwipsPerPixelX() : 0.0;
}

double GetWorkAreaHeightTwips()
{
    QScreen *s = primaryScreen();
    return s ? s->availableGeometry().height() * TwipsPerPixelY() : 0.0;
}

int TwipsToPixelsX(double twips)
{
    const double f = TwipsPerPixelX();
    // lround takes halves away from zero: at 15 twips per pixel, 22.5 twips become 2 pixels and
    // -22.5 become -2. The test keeps an unknown factor from being a divisor.
    return f > 0 ? static_cast<int>(std::lround(twips / f)) : 0;
}

int TwipsToPixelsY(double twips)
{
    const double f = TwipsPerPixelY();
    return f > 0 ? static_cast<int>(std::lround(twips / f)) : 0;
}

double PixelsToTwipsX(int pixels) { return pixels * TwipsPerPixelX(); }
double PixelsToTwipsY(int pixels) { return pixels * TwipsPerPixelY(); }

} // namespace dt
