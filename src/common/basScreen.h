// Screen and desktop work-area measures in twips (1440 per inch) for the windows of every
// deliverable. Forms give their geometry in twips; Qt places widgets in pixels, so every conversion
// between the two goes through the twips-per-pixel factors here, read from the real screen.
#pragma once

class QWidget;

namespace dt {

inline constexpr double kTwipsPerInch = 1440.0;

// 1440 / the primary screen's logical pixels per inch; 0 when no screen can be read.
double TwipsPerPixelX();
double TwipsPerPixelY();

// The primary screen's size in pixels; 0 when no screen can be read.
int GetScreenWidthPixels();
int GetScreenHeightPixels();
// The same in twips (pixels × 1440 / pixels per inch).
double GetScreenWidthTwips();
double GetScreenHeightTwips();

// The desktop work area (the screen without panels and task bars) in twips; 0 when unknown.
double GetWorkAreaWidthTwips();
double GetWorkAreaHeightTwips();

// Conversions on the screen's factors: twips to whole pixels (rounded) and pixels to twips.
int TwipsToPixelsX(double twips);
int TwipsToPixelsY(double twips);
double PixelsToTwipsX(int pixels);
double PixelsToTwipsY(int pixels);

} // namespace dt
