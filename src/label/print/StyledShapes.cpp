// Styled pens, fill brushes and the arc's points. Qt counts a dash pattern in pen widths; the label
// counts it in device pixels, so the pixels are divided by the width the pen is drawn with.
#include "label/print/StyledShapes.h"

#include "common/mdlValueRules.h"
#include "label/model/LayoutGeometry.h"

#include <QPainterPath>
#include <QTransform>
#include <algorithm>
#include <array>
#include <cmath>

namespace dt::label {

namespace {

// 25.4 as the single-precision value the widths were always computed with.
constexpr double kMillimetresPerInch = double(25.4f);
constexpr double kEpsilon = 1e-12;

int Round(double v)
{
    bool ok = false;
    const int r = CLngRound(v, &ok);
    return ok ? r : 0;
}

QPoint RoundPoint(const QPointF &p) { return {Round(p.x()), Round(p.y())}; }

QList<QPoint> Rounded(const QList<QPointF> &points)
{
    QList<QPoint> out;
    out.reserve(points.size());
    for (const QPointF &p : points)
        out << RoundPoint(p);
    return out;
}

// An arc on a printer has at most this many steps: enough for a radius of several metres, while an
// arc of a damaged layout with a radius of kilometres costs no more.
constexpr double kMaxArcSteps = 65536;
// How far a chord of a printed arc may run inside the true arc, in device pixels: the half pixel by
// which rounding the points to whole pixels moves them anyway.
constexpr double kArcChordTolerance = 0.5;
// The widest step of a printed arc, in degrees, so that an arc of a pixel or two is still round.
constexpr double kMaxArcStepDegrees = 45.0;

// The angle in degrees between the points of a printed arc of radius r (device pixels): the widest
// whose chord stays within kArcChordTolerance of the arc, so that an arc has no more points than
// the device can show at its size.
double PrintedArcStep(double r)
{
    const double widest = r > kArcChordTolerance ? 2.0 * std::acos(1.0 - kArcChordTolerance / r) * 180.0 / M_PI
                                                 : kMaxArcStepDegrees;
    return std::clamp(widest, 360.0 / kMaxArcSteps, kMaxArcStepDegrees);
}

// An arc's turn and its angles in degrees, in the positive sense from start to end: each negated and
// brought into [0, 360), start and end exchanged when direction is 0, equal ones a full circle.
struct ArcSweep
{
    double turn = 0, start = 0, end = 0;
};

ArcSweep SweepOf(double rotation, double startAngle, double endAngle, int direction)
{
    ArcSweep arc{NormalizeAngle(-rotation), NormalizeAngle(-startAngle), NormalizeAngle(-endAngle)};
    if (direction == 0)
        std::swap(arc.start, arc.end);
    if (std::abs(arc.start - arc.end) < kEpsilon || arc.start > arc.end)
        arc.end += 360.0;
    return arc;
}

// A printed arc as a paged device draws an arc: a cubic curve for each quarter circle or less, which
// the device follows as finely as it can show at the arc's size.
QPainterPath PrintedArcPath(double centerX, double centerY, double radiusX, double radiusY, const ArcSweep &arc)
{
    const QRectF box(-radiusX, -radiusY, 2 * radiusX, 2 * radiusY);
    QPainterPath path;
    path.arcMoveTo(box, arc.start);
    path.arcTo(box, arc.start, arc.end - arc.start);
    return QTransform().translate(centerX, centerY).rotate(-arc.turn).map(path);
}

} // namespace

double GetLineWidthUnit(const DeviceCaps &caps, double zoom)
{
    const double unit = 0.125 * caps.LogPixelsX / kMillimetresPerInch;
    switch (caps.Technology) {
    case kRasterDisplay:
    case kDisplayFile: return unit;
    case kRasterPrinter:
    case kPlotter: return unit * zoom;
    }
    return 0.0;
}

QList<int> StyledDashPixels(std::int32_t style, double dashUnit)
{
    static const std::array<QList<int>, 5> kCounts = {
        QList<int>{}, QList<int>{25, 8}, QList<int>{4, 4}, QList<int>{15, 8, 4, 8}, QList<int>{15, 6, 6, 6, 6, 6}};
    if (style < 1 || style > 4)
        return {};
    const double d = 2.0 * dashUnit;
    QList<int> pixels;
    for (int count : kCounts[size_t(style)])
        pixels << std::max(1, Round(count * d));
    return pixels;
}

QPen CreateStyledPen(std::int32_t color, std::int32_t style, double width, double dashUnit)
{
    const int w = std::max(1, Round(std::abs(width)));
    QPen pen(RgbColor(color));
    pen.setWidth(w);
    pen.setCapStyle(Qt::FlatCap);
    if (style < 0) {
        pen.setStyle(Qt::DotLine);
        pen.setJoinStyle(Qt::BevelJoin);
        return pen;
    }
    const QList<int> dashes = StyledDashPixels(style, dashUnit);
    if (dashes.isEmpty()) {
        pen.setJoinStyle(Qt::RoundJoin);
        return pen;
    }
    QList<qreal> pattern;
    for (int px : dashes)
        pattern << qreal(px) / w;
    pen.setDashPattern(pattern);
    pen.setJoinStyle(Qt::BevelJoin);
    return pen;
}

QBrush PatternBrush(std::int32_t pattern, std::int32_t color)
{
    const QColor c = RgbColor(color);
    switch (pattern) {
    case 0: return QBrush(c, Qt::SolidPattern);
    case 2: return QBrush(c, Qt::HorPattern);
    case 3: return QBrush(c, Qt::VerPattern);
    case 4: return QBrush(c, Qt::FDiagPattern); // upper left to lower right
    case 5: return QBrush(c, Qt::BDiagPattern); // lower left to upper right
    case 6: return QBrush(c, Qt::CrossPattern);
    case 7: return QBrush(c, Qt::DiagCrossPattern);
    }
    return QBrush(Qt::NoBrush);
}

bool DrawStyledLine(dwDeviceContext &dc, double x1, double y1, double x2, double y2, std::int32_t color,
                    std::int32_t style, double width, double dashUnit)
{
    dwDeviceContext::Saved saved(dc);
    dc.SelectPen(CreateStyledPen(color, style, width, dashUnit));
    dc.DrawLine(RoundPoint({x1, y1}), RoundPoint({x2, y2}));
    return true;
}

bool DrawStyledEllipse(dwDeviceContext &dc, double left, double top, double right, double bottom, std::int32_t style,
                       double width, std::int32_t pattern, std::int32_t color, double dashUnit)
{
    if (pattern < 0 || pattern > 7)
        return false;
    dwDeviceContext::Saved saved(dc);
    dc.SelectPen(style == 5 ? QPen(Qt::NoPen) : CreateStyledPen(color, style, width, dashUnit));
    dc.SelectBrush(PatternBrush(pattern, color));
    dc.DrawEllipse({Round(left), Round(top), Round(right), Round(bottom)});
    return true;
}

QList<QPointF> ComputeArcPoints(const DeviceCaps &caps, double centerX, double centerY, double radiusX, double radiusY,
                                double rotation, double startAngle, double endAngle, int direction)
{
    const auto [turn, start, end] = SweepOf(rotation, startAngle, endAngle, direction);

    QList<double> angles{start};
    if (caps.IsPrinter()) {
        // Equal steps, as few as the radius allows.
        const double r = std::max(std::abs(radiusX), std::abs(radiusY));
        const double steps = std::ceil((end - start) / PrintedArcStep(r));
        const int count = steps >= 1.0 ? int(std::min(steps, kMaxArcSteps)) : 1;
        for (int k = 1; k < count; ++k)
            angles << start + (end - start) * k / count;
    } else {
        for (double a = (std::floor(start / 5.0) + 1.0) * 5.0; a < end - kEpsilon; a += 5.0)
            angles << a;
    }
    angles << end;

    const double rad = M_PI / 180.0;
    const double c = std::cos(turn * rad), s = std::sin(turn * rad);
    QList<QPointF> points;
    points.reserve(angles.size());
    for (double a : angles) {
        const double x = radiusX * std::cos(a * rad), y = -radiusY * std::sin(a * rad);
        points << QPointF(centerX + x * c + y * s, centerY - x * s + y * c);
    }
    return points;
}

bool DrawStyledArc(dwDeviceContext &dc, double centerX, double centerY, double radiusX, double radiusY, double rotation,
                   double startAngle, double endAngle, int direction, std::int32_t color, std::int32_t style,
                   double width, double dashUnit)
{
    dwDeviceContext::Saved saved(dc);
    dc.SelectPen(CreateStyledPen(color, style, width, dashUnit));
    dc.SelectBrush(Qt::NoBrush);
    const bool closed = startAngle == 0.0 && endAngle == 360.0;
    if (dc.Caps().IsPrinter() && !dc.DrawsPixels()) {
        QPainterPath path =
            PrintedArcPath(centerX, centerY, radiusX, radiusY, SweepOf(rotation, startAngle, endAngle, direction));
        if (closed)
            path.closeSubpath();
        dc.DrawPath(path);
        return true;
    }
    const QList<QPointF> points =
        ComputeArcPoints(dc.Caps(), centerX, centerY, radiusX, radiusY, rotation, startAngle, endAngle, direction);
    if (closed)
        dc.DrawPolygon(Rounded(points));
    else
        dc.DrawPolyline(Rounded(points));
    return true;
}

void DrawPolylinePoints(dwDeviceContext &dc, const QList<QPointF> &points)
{
    dc.DrawPolyline(Rounded(points));
}

void DrawPolygonPoints(dwDeviceContext &dc, const QList<QPointF> &points, bool filled, std::int32_t color)
{
    dwDeviceContext::Saved saved(dc);
    dc.SelectBrush(filled ? QBrush(RgbColor(color)) : QBrush(Qt::NoBrush));
    dc.DrawPolygon(Rounded(points));
}

} // namespace dt::label
