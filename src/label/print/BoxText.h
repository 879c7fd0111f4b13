// Text in a label or data box: the device font made from the box's font at the drawing zoom, and
// the three ways a text is put into the box: aligned in one draw, spread evenly over the width
// (均等割付), or broken into rows at the box's edge (自動折返し). Rows are broken at any character.
#pragma once

#include "label/gdi/dwDeviceContext.h"
#include "label/model/LayoutElements.h"

#include <QFont>
#include <QString>
#include <cstdint>

namespace dt::label {

// Qt's text flags for an alignment 0 to 8 (top, middle and bottom rows of left, centre and right;
// the middle and bottom rows draw a single line), with word breaking when wordWrap is set. Any other
// value is top left.
int GetAlignFormatFlags(std::int32_t align, bool wordWrap);

// The longest face name a font is made with, in code page 932 bytes.
inline constexpr int kMaxFaceNameBytes = 31;

// A device font whose cell height (ascent and descent) is `height` device pixels, rounded; bold by
// weight 700 (an explicit non-zero weight wins). The face name is cut to kMaxFaceNameBytes and a
// Windows face a layout names is drawn with its stand-in (DrawnFaceName).
QFont CreateDeviceFont(const QString &name, double height, bool bold, bool italic, bool underline, bool strikeOut,
                       int charset, int weight);
QFont CreateFontFromStdFont(const CStdFont &font);
// The font of a box at the zoom on a device of logPixelsX: size in points x zoom x dpi / 72.
QFont CreateBoxFont(const CFont &font, double zoom, int logPixelsX);

// The text spread over the rectangle's width on one row: the first character at the left edge, the
// last against the right edge; one character centred at the top; nothing for an empty text.
void DrawEvenlySpacedText(dwDeviceContext &dc, const QString &text, const dwRECT &rect);

// The text broken into rows no wider than the rectangle and placed by the box's alignment; rows
// below the rectangle are cut off, and breaking stops before a character that alone is wider than
// the rectangle. Drawn in the box font's own colour. Returns 1.
int DrawBoxText(const TextBoxElement &box, dwDeviceContext &dc, const QString &text, const dwRECT &rect);

} // namespace dt::label
