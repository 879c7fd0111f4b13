// Colour depth from the primary QScreen; device factors from QPaintDevice's logical resolution.
#include "common/basDeviceBits.h"

#include <QGuiApplication>
#include <QPaintDevice>
#include <QScreen>

namespace dt {

// Reads the primary screen's colour depth and turns a device's logical resolution into twips per
// pixel. The depth is kept in a function static, while the two factors are worked out afresh on
// each call.
int GetScreenColorDepth()
{
    static int depth = 0;
    if (depth < 1) {
        QScreen *s = qobject_cast<QGuiApplication *>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen()
                                                                                   : nullptr;
        depth = s ? s->depth() : 0;
    }
    return depth;
}

double TwipsPerPixelXOfDC(const QPaintDevice *device)
{
    if (!device || device->logicalDpiX() <= 0)
        return 0.0;
    // At 96 pixels per inch this gives 15.
    return 1440.0 / device->logicalDpiX();
}

double TwipsPerPixelYOfDC(const QPaintDevice *device)
{
    if (!device || device->logicalDpiY() <= 0)
        return 0.0;
    return 1440.0 / device->logicalDpiY();
}

} // namespace dt
