// The rectangle and point records of the label designer's drawing: dwRECT with the edges of a
// Windows RECT (right and bottom lie outside it), dwPoint with X and y (also cx and cy as a size).
// The designer's selection region and hit tests and the page renderer use them; QRect and QPoint
// are what they draw with.
#pragma once

#include <QPoint>
#include <QRect>
#include <cstdint>

namespace dt::label {

struct dwPoint
{
    std::int32_t X = 0;
    std::int32_t y = 0;

    std::int32_t cx() const { return X; }
    std::int32_t cy() const { return y; }
    void setCx(std::int32_t v) { X = v; }
    void setCy(std::int32_t v) { y = v; }
    void SetPoint(std::int32_t x, std::int32_t yy) { X = x, y = yy; }
    void SetPointEmpty() { X = y = 0; }
    // Copies this point into the other (the argument changes, not this point).
    void CopyPoint(dwPoint &other) const { other = *this; }
    bool EqualToPoint(const dwPoint &other) const { return X == other.X && y == other.y; }
    void OffsetPoint(std::int32_t dx, std::int32_t dy) { X += dx, y += dy; }
    QPoint ToQPoint() const { return {X, y}; }

    friend bool operator==(const dwPoint &, const dwPoint &) = default;
};

struct dwRECT
{
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;

    void SetRect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) { Left = x1, Top = y1, Right = x2, Bottom = y2; }
    void SetRectEmpty() { *this = dwRECT(); }
    // No area: Right not greater than Left, or Bottom not greater than Top.
    bool IsRectEmpty() const { return Right <= Left || Bottom <= Top; }
    // Copies the argument into this rectangle.
    void CopyRect(const dwRECT &rc) { *this = rc; }
    static bool EqualRect(const dwRECT &a, const dwRECT &b) { return a == b; }
    // This rectangle becomes the intersection of the two (all zero when they do not meet); true when
    // it is not empty. Either argument may be this rectangle itself.
    bool IntersectRect(dwRECT a, dwRECT b);
    // This rectangle becomes the smallest that holds both (an empty one takes no part); true when it
    // is not empty.
    bool UnionRect(dwRECT a, dwRECT b);
    // This rectangle becomes a less b: a itself unless b covers a whole side of it, which is then
    // cut away; all zero when b covers a. True when the result is not empty.
    bool SubtractRect(dwRECT a, dwRECT b);
    // Left and top edges inside, right and bottom edges outside.
    bool PtInRect(const dwPoint &p) const { return p.X >= Left && p.X < Right && p.y >= Top && p.y < Bottom; }
    void OffsetRect(std::int32_t dx, std::int32_t dy) { Left += dx, Right += dx, Top += dy, Bottom += dy; }
    void InflateRect(std::int32_t dx, std::int32_t dy) { Left -= dx, Right += dx, Top -= dy, Bottom += dy; }

    std::int32_t Width() const { return Right - Left; }
    std::int32_t Height() const { return Bottom - Top; }
    // The same area as a QRect (whose right and bottom are the last pixels inside).
    QRect ToQRect() const { return QRect(QPoint(Left, Top), QPoint(Right - 1, Bottom - 1)); }
    static dwRECT FromQRect(const QRect &r) { return {r.left(), r.top(), r.right() + 1, r.bottom() + 1}; }

    friend bool operator==(const dwRECT &, const dwRECT &) = default;
};

} // namespace dt::label
