// Grabs, hit tests and grab dragging of the designer's element handles.
#include "label/model/CHandle.h"

#include <algorithm>
#include <cmath>

namespace dt::label {

namespace {

// Whole twips, halves to the even neighbour.
std::int32_t Twips(double v) { return std::int32_t(std::nearbyint(v)); }

constexpr std::array<std::int16_t, 2> kLineGrabs{0, 1};
// Grab numbers run down the left side (0 to 2), then the top and bottom middle (3, 4), then down
// the right side (5 to 7), so these four are the corners.
constexpr std::array<std::int16_t, 4> kArcGrabs{0, 2, 5, 7};
constexpr std::array<std::int16_t, 8> kBoxGrabs{0, 1, 2, 3, 4, 5, 6, 7};

// The left, top, right and bottom edge each grab moves, by grab number.
struct GrabEdges
{
    bool Left, Top, Right, Bottom;
};
// Indexed by grab number, like kBoxPointers and the places in SetGrabPos; the three tables must
// keep one order, or a grab would move edges other than those it lies on.
constexpr std::array<GrabEdges, 8> kGrabEdges{{
    {true, true, false, false},
    {true, false, false, false},
    {true, false, false, true},
    {false, true, false, false},
    {false, false, false, true},
    {false, true, true, false},
    {false, false, true, false},
    {false, false, true, true},
}};

constexpr std::array<GrabPointer, 8> kBoxPointers{GrabPointer::SizeNWSE, GrabPointer::SizeWE,   GrabPointer::SizeNESW,
                                                   GrabPointer::SizeNS,   GrabPointer::SizeNS,   GrabPointer::SizeNESW,
                                                   GrabPointer::SizeWE,   GrabPointer::SizeNWSE};

bool Between(float v, double low, double high) { return low <= v && v <= high; }

// Hits the frame of a rectangle, tol to each side of its edges. When the width or height is at
// most twice tol no point counts as inside, so the whole area hits.
bool InBand(float x, float y, double l, double t, double r, double b, double tol)
{
    const bool inOuter = Between(x, l - tol, r + tol) && Between(y, t - tol, b + tol);
    const bool inInner = l + tol < x && x < r - tol && t + tol < y && y < b - tol;
    return inOuter && !inInner;
}

bool LineHit(const CLinePrintStyle &line, float x, float y, double t)
{
    const double x1 = line.X1(), y1 = line.Y1(), x2 = line.x2(), y2 = line.y2();
    // Upright and level lines are settled by ranges alone; upright ones must be gone before the
    // slope below divides by x2 - x1.
    if (line.X1() == line.x2())
        return Between(x, x1 - t, x1 + t) && Between(y, std::min(y1, y2) - t, std::max(y1, y2) + t);
    if (line.Y1() == line.y2())
        return Between(y, y1 - t, y1 + t) && Between(x, std::min(x1, x2) - t, std::max(x1, x2) + t);
    // The distance below is to the endless line, so the point must first lie in the line's box
    // grown by t.
    if (!Between(x, line.Left() - t, line.Left() + line.Width() + t) ||
        !Between(y, line.Top() - t, line.Top() + line.Height() + t))
        return false;
    // h is the slope with its sign turned, for the line equation h*x + y + c = 0. From (0, 0) to
    // (100, 100) h is -1, and the point (60, 40) lies 20 / sqrt(2), about 14, away.
    const float h = float((y1 - y2) / (x2 - x1));
    const double distance = std::abs(h * x + y + (y1 * x2 - y2 * x1) / (x1 - x2)) / std::sqrt(double(h) * h + 1);
    return distance <= t;
}

} // namespace

GrabPointer GrabPointerOf(ElementKind kind, std::int16_t grabNo)
{
    if (kind == ElementKind::Line)
        return GrabPointer::Cross;
    return kBoxPointers.at(std::size_t(std::clamp<std::int16_t>(grabNo, 0, 7)));
}

float ZoomFactorFromText(const QString &zoomText)
{
    bool ok = false;
    const float percent = zoomText.left(std::max<qsizetype>(zoomText.size() - 1, 0)).trimmed().toFloat(&ok);
    return ok && percent > 0 ? percent / 100.0f : 1.0f;
}

void CHandle::setSource(std::shared_ptr<LayoutElement> New_Source)
{
    source_ = std::move(New_Source);
    if (source_)
        SetGrabPos();
}

void CHandle::setStretch(bool v)
{
    stretch_ = v;
    if (source_)
        SetGrabPos();
}

void CHandle::setZoom(float z)
{
    zoom_ = z;
    if (source_)
        SetGrabPos();
}

std::span<const std::int16_t> CHandle::GrabNumbers() const
{
    if (!source_)
        return {};
    switch (source_->Kind()) {
    case ElementKind::Line:
        return kLineGrabs;
    case ElementKind::Arc:
        return kArcGrabs;
    default:
        return kBoxGrabs;
    }
}

void CHandle::SetGrabPos()
{
    if (!source_)
        return;
    const double z = zoom_;
    // Lines are taken out first: every other element is cast to BoxElement unchecked below.
    if (const auto *line = dynamic_cast<const CLinePrintStyle *>(source_.get())) {
        const CPoint ends[2] = {line->Pos1(), line->Pos2()};
        for (std::size_t i = 0; i < 2; ++i) {
            // Each grab is centred on its end: an end at 1000 at zoom 1 gives 955 to 1045.
            const std::int32_t l = Twips(ends[i].X * z - kGrabSize / 2), t = Twips(ends[i].y * z - kGrabSize / 2);
            grabs_[i] = {l, t, l + kGrabSize, t + kGrabSize};
        }
        return;
    }
    const auto &box = static_cast<const BoxElement &>(*source_);
    // A stretched box from 1000 at zoom 1 has its left grabs at 910 to 1000, just outside; an
    // unstretched one has them at 1000 to 1090, inside.
    const double margin = stretch_ ? kGrabSize : 0;
    const double L = box.Left() * z - margin, T = box.Top() * z - margin;
    const double R = box.Left() * z + box.Width() * z + margin, B = box.Top() * z + box.Height() * z + margin;
    const double g = kGrabSize;
    const double midX0 = (L + R - g) / 2, midX1 = (L + R + g) / 2, midY0 = (T + B - g) / 2, midY1 = (T + B + g) / 2;
    const std::array<std::array<double, 4>, 8> places{{
        {L, T, L + g, T + g},
        {L, midY0, L + g, midY1},
        {L, B - g, L + g, B},
        {midX0, T, midX1, T + g},
        {midX0, B - g, midX1, B},
        {R - g, T, R, T + g},
        {R - g, midY0, R, midY1},
        {R - g, B - g, R, B},
    }};
    for (const std::int16_t n : GrabNumbers()) {
        const auto &p = places[std::size_t(n)];
        grabs_[std::size_t(n)] = {Twips(p[0]), Twips(p[1]), Twips(p[2]), Twips(p[3])};
    }
}

bool CHandle::InGrab(std::int16_t &GrabNo, float x, float y) const
{
    // GrabNo stays as it was on a miss, so callers must go by the result.
    if (!source_ || !source_->Selected() || !stretch_)
        return false;
    for (const std::int16_t n : GrabNumbers()) {
        const dwRECT &g = grabs_[std::size_t(n)];
        if (g.Left <= x && x <= g.Right && g.Top <= y && y <= g.Bottom) {
            GrabNo = n;
            return true;
        }
    }
    return false;
}

bool CHandle::InHandle(float x, float y, float twipsPerPixelX) const
{
    if (!source_)
        return false;
    switch (source_->Kind()) {
    case ElementKind::Line: {
        const auto &line = static_cast<const CLinePrintStyle &>(*source_);
        return LineHit(line, x, y, line.BorderWidth() * double(twipsPerPixelX) + 30);
    }
    case ElementKind::Square: {
        const auto &sq = static_cast<const CSquarePrintStyle &>(*source_);
        const double l = sq.Left(), t = sq.Top(), r = sq.Left() + sq.Width(), b = sq.Top() + sq.Height();
        const double tol = sq.BorderWidth() * double(twipsPerPixelX) + 30;
        if (!sq.IsEllipse())
            return InBand(x, y, l, t, r, b, tol);
        // An ellipse without width or height is only its outline: a segment, hit like a thin frame.
        if (sq.Width() == 0 || sq.Height() == 0)
            return InBand(x, y, l, t, r, b, tol);
        const double a = sq.Width() / 2.0, bb = sq.Height() / 2.0;
        // q is 1 on the outline and 0 at the centre, so the band follows the ellipse's size, not
        // its border: with a half axis of 1000 it reaches from about 949 to 1049 along that axis.
        const float q = float(std::pow((x - l - a) / a, 2) + std::pow((y - t - bb) / bb, 2));
        return 0.9f < q && q <= 1.1f;
    }
    case ElementKind::Arc: {
        const auto &arc = static_cast<const CCirPrintStyle &>(*source_);
        const double tol = arc.BorderWidth() * double(twipsPerPixelX) + 30;
        const double cx = arc.Left() + arc.rd(), cy = arc.Top() + arc.rd();
        const float d2 = float((x - cx) * (x - cx) + (y - cy) * (y - cy));
        return (arc.rd() - tol) * (arc.rd() - tol) < d2 && d2 < (arc.rd() + tol) * (arc.rd() + tol);
    }
    default: {
        const auto &box = static_cast<const BoxElement &>(*source_);
        return Between(x, box.Left() - 25.0, box.Left() + box.Width() + 25.0) &&
               Between(y, box.Top() - 25.0, box.Top() + box.Height() + 25.0);
    }
    }
}

std::shared_ptr<CHandle> AddHandle(CHandles &handles, std::shared_ptr<LayoutElement> element, float zoom,
                                   std::int32_t index, const QString &sKey)
{
    auto handle = std::make_shared<CHandle>();
    // The zoom goes in before the element, so that setSource places the grabs once and at the
    // right zoom.
    handle->setZoom(zoom);
    handle->setSource(std::move(element));
    handles.Place(handle, index, sKey);
    return handle;
}

ResizeFrame TrackResize(const BoxElement &element, std::int16_t grabNo, float pressX, float pressY, float px, float py,
                        float cw, float ch)
{
    const float L = float(element.Left()), T = float(element.Top());
    const float R = L + float(element.Width()), B = T + float(element.Height());
    const float dx = px - pressX, dy = py - pressY;
    ResizeFrame f{L, T, R - L, B - T};
    const GrabEdges edges = kGrabEdges.at(std::size_t(std::clamp<std::int16_t>(grabNo, 0, 7)));
    if (edges.Left) {
        f.Left = L + dx;
        f.Width = (R - L) - dx;
        // With L 1000 and R 1500, a drag of -950 would put Left at 50; it becomes 90 and Width
        // 1410, so the right edge stays at 1500. The minimum size is tested after the page edge
        // and wins where both cannot hold.
        if (f.Left < 90)
            f.Left = 90, f.Width = R - 90;
        if (f.Width < 100)
            f.Width = 100, f.Left = R - 100;
    }
    if (edges.Top) {
        f.Top = T + dy;
        f.Height = (B - T) - dy;
        if (f.Top < 90)
            f.Top = 90, f.Height = B - 90;
        if (f.Height < 100)
            f.Height = 100, f.Top = B - 100;
    }
    if (edges.Right) {
        // The edge jumps once it comes within 180 of the canvas edge: with cw 12000 a right edge
        // at 11850 goes to 11910, 90 inside.
        f.Width = (R - L) + dx;
        if (L + f.Width > cw - 180)
            f.Width = cw - 90 - L;
        f.Width = std::max(f.Width, 100.0f);
    }
    if (edges.Bottom) {
        f.Height = (B - T) + dy;
        if (T + f.Height > ch - 180)
            f.Height = ch - 90 - T;
        f.Height = std::max(f.Height, 100.0f);
    }
    return f;
}

void CommitResize(BoxElement &element, const ResizeFrame &frame, const CSize &pageSize)
{
    // Left and Top go in first because the circle's limits below are read back from the arc.
    element.setLeft(Twips(frame.Left));
    element.setTop(Twips(frame.Top));
    auto *arc = dynamic_cast<CCirPrintStyle *>(&element);
    if (!arc) {
        element.setWidth(Twips(frame.Width));
        element.setHeight(Twips(frame.Height));
        return;
    }
    const double W = pageSize.cx, H = pageSize.cy, left = arc->Left(), top = arc->Top();
    double a = Twips(frame.Height), b = Twips(frame.Width);
    // Room to the right, left, bottom and top of the frame's upper left corner, each less a margin
    // of 90; the larger of two opposite rooms limits the side.
    const double rR = W - left - 90, rL = std::abs(left - 90), rB = H - top - 90, rT = std::abs(top - 90);
    b = std::min(b, rR > rL ? rR : rL);
    a = std::min(a, rB > rT ? rB : rT);
    double D;
    // The longer side becomes the diameter, after a second limit by the room across it and 117
    // kept free at the sheet's bottom or right edge. A 3000 by 2000 frame at 1000, 1000 on a 10000
    // square sheet gives 3000.
    if (b > a) {
        b = std::min(b, std::max(rB, rT));
        if (top + b > H - 117)
            b = H - 117 - top;
        D = b;
    } else {
        a = std::min(a, std::max(rR, rL));
        if (left + a > W - 117)
            a = W - 117 - left;
        D = a;
    }
    const std::int32_t diameter = Twips(D);
    // Halves go down: a diameter of 301 gives the radius 150, as does 300.
    arc->setRd(std::int32_t(std::ceil(diameter / 2.0 - 0.5)));
    arc->setWidth(diameter);
    arc->setHeight(diameter);
}

RubberLine TrackLineEnd(const CLinePrintStyle &line, std::int16_t grabNo, bool modifierHeld, float px, float py,
                        float cw, float ch)
{
    // The inner max keeps the upper bound from falling below 90 on a canvas under 180 wide;
    // std::clamp needs its bounds in order.
    px = std::clamp(px, 90.0f, std::max(90.0f, cw - 90));
    py = std::clamp(py, 90.0f, std::max(90.0f, ch - 90));
    const CPoint fixed = grabNo == 0 ? line.Pos2() : line.Pos1();
    // The axis with the longer distance stays free; the other takes the fixed end's coordinate.
    if (modifierHeld) {
        if (std::abs(px - fixed.X) > std::abs(py - fixed.y))
            py = float(fixed.y);
        else
            px = float(fixed.X);
    }
    return {px, py, float(fixed.X), float(fixed.y)};
}

void CommitLineEnd(CLinePrintStyle &line, const RubberLine &rubber)
{
    // After a drag of grab 1 the two ends have changed places, so the grabs must be placed again
    // before the next hit test.
    line.Move(Twips(rubber.DraggedX), Twips(rubber.DraggedY), Twips(rubber.FixedX), Twips(rubber.FixedY));
}

} // namespace dt::label
