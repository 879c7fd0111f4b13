// The line work of a label page: straight lines, ellipses and elliptic arcs in the layout's line
// kinds, widths and colours, and the unit in which widths and dashes are counted (device pixels per
// 1/8 mm). Dashes and gaps are whole device pixels, whatever the pen's width. Each operation draws
// with its own pen and brush and leaves the context as it found it.
#pragma once

#include "label/gdi/dwDeviceContext.h"

#include <QList>
#include <QPen>
#include <QPointF>
#include <cstdint>

namespace dt::label {

// Device pixels in 1/8 mm: 0.125 x LOGPIXELSX / 25.4 on a screen, the same x zoom on a printer, 0 on
// any other device. On screens line widths do not follow the zoom.
double GetLineWidthUnit(const DeviceCaps &caps, double zoom);

// A pen of the colour and width (its absolute value, at least 1) with flat ends and a dash pattern
// by line kind, every dash and gap twice the dash unit times the kind's counts, rounded to whole
// pixels and at least 1: 0 solid (round joins), 1 鎖線 25/8, 2 点線 4/4, 3 一点鎖線 15/8/4/8,
// 4 二点鎖線 15/6/6/6/6/6 (bevel joins); a negative kind dotted; 5 and any other solid.
QPen CreateStyledPen(std::int32_t color, std::int32_t style, double width, double dashUnit);
// The dash pattern of a kind in device pixels (empty for a solid line).
QList<int> StyledDashPixels(std::int32_t style, double dashUnit);
// The brush of a fill pattern 0 to 7 in the colour (1 and any other value: none).
QBrush PatternBrush(std::int32_t pattern, std::int32_t color);

// Coordinates are device pixels, rounded (halves to even) where they are drawn; angles are degrees.
bool DrawStyledLine(dwDeviceContext &dc, double x1, double y1, double x2, double y2, std::int32_t color,
                    std::int32_t style, double width, double dashUnit);
// An ellipse in the rectangle, outlined with the styled pen and filled by the pattern in the same
// colour; nothing for a pattern outside 0 to 7. Kind 5 (実線なし) draws no outline.
bool DrawStyledEllipse(dwDeviceContext &dc, double left, double top, double right, double bottom, std::int32_t style,
                       double width, std::int32_t pattern, std::int32_t color, double dashUnit);
// The points of an elliptic arc: angles negated and brought into [0, 360), exchanged when direction
// is 0, equal angles making a full circle; one point every 5 degrees on a screen; on a printer as
// few points as keep each chord within half a device pixel of the arc, in equal steps.
QList<QPointF> ComputeArcPoints(const DeviceCaps &caps, double centerX, double centerY, double radiusX, double radiusY,
                                double rotation, double startAngle, double endAngle, int direction);
// The arc as an open line, closed (unfilled) only when the start is exactly 0 and the end 360. Where
// the drawing becomes pixels here (an image), the polyline of ComputeArcPoints; on a printer's own
// page (a PDF file, a printer) the curves a paged device draws an arc with, a cubic to each quarter
// circle or less, which the device follows as finely as it can show at the arc's size (there a
// whole circle is closed whichever way it was entered).
bool DrawStyledArc(dwDeviceContext &dc, double centerX, double centerY, double radiusX, double radiusY, double rotation,
                   double startAngle, double endAngle, int direction, std::int32_t color, std::int32_t style,
                   double width, double dashUnit);
void DrawPolylinePoints(dwDeviceContext &dc, const QList<QPointF> &points);
void DrawPolygonPoints(dwDeviceContext &dc, const QList<QPointF> &points, bool filled, std::int32_t color);

} // namespace dt::label
