// Measures of a drawing surface: the desktop's colour depth, which the lists use to pick their icon
// depth, and the twips-per-pixel factors of any paint device (a printer, a picture, a window).
#pragma once

class QPaintDevice;

namespace dt {

// Bits per pixel of the desktop, read once and kept; read again while the kept value is below 1
// (0 when no screen can be read).
int GetScreenColorDepth();

// 1440 / the device's logical pixels per inch; 0 for no device or one that reports no resolution.
double TwipsPerPixelXOfDC(const QPaintDevice *device);
double TwipsPerPixelYOfDC(const QPaintDevice *device);

} // namespace dt
