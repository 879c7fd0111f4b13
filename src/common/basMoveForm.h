// Placing a window inside the desktop work area: centred on opening (dialogs use the divisors 2
// and 2.8, a little more free space below than above) or moved and shrunk to a given rectangle.
// Sizes are in twips; the rules are kept apart from the widget so that they can be checked alone.
#pragma once

class QSize;
class QWidget;

namespace dt {

struct TwipsRect
{
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    friend bool operator==(const TwipsRect &, const TwipsRect &) = default;
};

// The work area's width and height in twips. False, with the outputs untouched, when the system
// reports no work area or either size is not above 0.
bool GetWorkAreaSize(double &width, double &height);

// Places a window that is neither minimised nor maximised: left = whole part of free width / dx,
// top = whole part of free height / dy (0 gives 2 and 2.8), never left of or above the screen. A
// window not shown yet is placed at the size showing will give it.
void CenterFormInWorkArea(QWidget *form, double dx = 2, double dy = 2.8);
// Gives the window that rectangle (twips), shrunk and moved to lie inside the work area, never
// smaller than the least size of its contents. Values after the last one above 0 among top, width
// and height keep the window's present ones.
void MoveFormIntoWorkArea(QWidget *form, double left, double top = 0, double width = 0, double height = 0);

// The rules of the two operations above on a work area and a window rectangle, all in twips.
TwipsRect CenteredFormRect(double workWidth, double workHeight, const TwipsRect &form, double dx, double dy);
TwipsRect FormRectInWorkArea(double workWidth, double workHeight, const TwipsRect &form, double left, double top,
                             double width, double height);

// The window's outer rectangle in twips, and setting it (the inner size follows the frame's).
TwipsRect FormRectTwips(const QWidget *form);
void SetFormRectTwips(QWidget *form, const TwipsRect &rect);
// The inner size in pixels of a window whose outer size is the rectangle's (twips), when its frame
// adds `frameExtra` pixels to the inner size; never below 0.
QSize InnerPixelsOfOuterTwips(const TwipsRect &rect, const QSize &frameExtra);
// What a window's frame adds to its inner size in pixels (nothing while the frame is not known).
QSize FrameExtraPixels(const QWidget *form);

} // namespace dt
