// The value rules of the coordinate pop-up, apart from its window: a latitude or longitude in decimal
// degrees split into degrees, minutes, seconds and the digits of the decimal seconds, and joined back.
// The sign is the degree box's: "-000" 30 00 0000 is half a degree south or west, "000" 30 00 0000
// half a degree north or east. The split rounds once, on the last decimal digit, and carries the
// rounding up through seconds, minutes and degrees, so no part ever shows 60 or 10000.
#pragma once

#include <QString>

namespace dt {

struct CoordinateInputParts
{
    QString degrees, minutes, seconds, secondsDec;
    friend bool operator==(const CoordinateInputParts &, const CoordinateInputParts &) = default;
};

// The digit counts of the four boxes as the window starts with them.
struct CoordinateDigitCounts
{
    int degrees = 3, minutes = 2, seconds = 2, secondsDec = 4;
};

// The boxes for `value` decimal degrees, each part zero-filled to its count (a count of 0 pads
// nothing); a negative value has "-" in front of its degrees, also when they are 0. A value that is
// no number gives the parts of 0.
CoordinateInputParts CoordinatePartsOfValue(double value, const CoordinateDigitCounts &counts = {});
// The decimal degrees of the boxes: degrees + minutes/60 + seconds/3600 + the decimal digits as a
// fraction of a second, negative when the degree box holds a negative number or a minus sign before
// its zeros. A box that holds no number counts as 0.
double CoordinateValueOfParts(const CoordinateInputParts &parts);

enum class CoordinateBox { Degrees, Minutes, Seconds, SecondsDec };
// A box's text when the user leaves it: its number zero-filled to the count (the degree box keeps its
// sign); an empty box stays empty. The decimal box is filled with zeros on the right, which keeps the
// fraction it stands for, and is never cut.
QString CoordinateBoxOnLeave(CoordinateBox box, const QString &text, int count);
// Typing moves on when the box is full or, but for the decimal box, its number reaches the bound
// (|degrees| ≥ 18, minutes and seconds ≥ 6).
bool CoordinateBoxMovesOn(CoordinateBox box, const QString &text, int selectedLength, int cursor, int maxLength);

} // namespace dt
