// The mouse cursor in twips: where it is on the screen, over a window or inside its client area,
// moving it, and keeping it inside a rectangle while a bar or a frame is dragged.
#pragma once

#include <QPointF>

class QWidget;

namespace dt {

struct TwipsBounds
{
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    friend bool operator==(const TwipsBounds &, const TwipsBounds &) = default;
};

// The cursor on the screen; (0, 0) when it cannot be read.
QPointF GetCursorPosTwips();
// The cursor relative to the widget's outer top-left corner (a window's frame included); for no
// widget, GetCursorPosTwips.
QPointF GetCursorPosInWindow(const QWidget *window);
// The cursor relative to the top-left corner of the widget's inner (client) area; for no widget,
// GetCursorPosTwips.
QPointF GetCursorPosInClient(const QWidget *window);
// The widget of this program under the cursor, or nullptr.
QWidget *GetWindowUnderCursor();
// Moves the cursor to (x, y) screen pixels.
void SetCursorPosition(int x, int y);

// Keeps the cursor inside the rectangle (twips, each edge rounded to pixels; a right edge left of
// the left one is raised to it, a bottom above the top likewise) until ReleaseCursorClip.
void ClipCursorTwips(double left, double top, double right, double bottom);
// The rectangle the cursor is kept in: the whole desktop while it is free; all 0 when unknown.
TwipsBounds GetCursorClipTwips();
void ReleaseCursorClip();

} // namespace dt
