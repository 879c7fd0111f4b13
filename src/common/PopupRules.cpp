// Every part passes through the text converter as a number string before it is zero-filled, so a
// full-width digit typed through the input method arrives as the digit it stands for.
#include "common/PopupRules.h"

#include "common/mdlStringConv.h"
#include "common/mdlValueRules.h"

#include <cstdlib>

namespace dt {

namespace {

QString lastOf(const QString &digits, int width)
{
    // Puts a full width of zeros in front and keeps the right end: for width 3, "7" becomes "0007"
    // and then "007", while "1234" loses its first digit and gives "234".
    return (QString(width, QLatin1Char('0')) + digits).right(width);
}

QString numberText(const QString &text, ConvertTypeOption type, int bytes)
{
    return ConvertText(text, type, bytes, ConvertStringFlags::rsNormal);
}

QString absoluteDigits(std::int32_t n)
{
    // Widened before abs, because the absolute value of the smallest 32-bit number, 2147483648,
    // does not fit in 32 bits.
    return QString::number(std::abs(static_cast<long long>(n)));
}

} // namespace

QString DegreesOnLeave(const QString &text)
{
    if (text.isEmpty())
        return text;
    const std::int32_t n = ValLong(text);
    // The sign is left out of the filling and put back afterwards: -5 gives "005" and then "-005",
    // where filling "-5" itself would give "0-5". Zero gets no sign.
    const QString part = lastOf(numberText(absoluteDigits(n), ConvertTypeOption::NumberString, 3), 3);
    return n < 0 ? QLatin1Char('-') + part : part;
}

QString TwoDigitsOnLeave(const QString &text)
{
    if (text.isEmpty())
        return text;
    return lastOf(numberText(text, ConvertTypeOption::NumberString, 2), 2);
}

QString DegreesPart(const QString &text, int degreesLen)
{
    if (text.isEmpty())
        return {};
    const std::int32_t n = ValLong(text);
    const QString part = lastOf(numberText(absoluteDigits(n), ConvertTypeOption::SignNumberString, 3), 3);
    // With degreesLen 4, -5 gives "-005"; with any other length the sign is dropped and "005" is
    // handed back.
    return n < 0 && degreesLen == 4 ? QLatin1Char('-') + part : part;
}

QString TwoDigitsPart(const QString &text)
{
    return TwoDigitsOnLeave(text);
}

bool AngleBoxMovesOn(AngleBox box, const QString &text, int selectedLength, int cursor, int maxLength)
{
    const std::int32_t v = ValLong(text);
    // From these bounds on, one more digit would make at least 180 degrees, or 60 minutes or
    // seconds. The degrees are compared without their sign, so -18 moves on as 18 does; below the
    // bound, only a full box moves on.
    const bool reached = box == AngleBox::Degrees ? std::abs(v) >= 18 : v >= 6;
    return reached || BoxIsFull(text, selectedLength, cursor, maxLength);
}

QString StationPartOnLeave(const QString &text, int limit)
{
    if (text.isEmpty() || limit <= 0)
        return text;
    return lastOf(numberText(text, ConvertTypeOption::NumberString, limit), limit);
}

QString StationPart(const QString &text, int limit)
{
    // This test must come before the call, since StationPartOnLeave would hand back the text of a
    // box without a limit instead of nothing.
    if (text.isEmpty() || limit <= 0)
        return {};
    return StationPartOnLeave(text, limit);
}

QString SignedStationPart(const QString &text, int limit)
{
    if (text.isEmpty() || limit <= 0)
        return text;
    const std::int32_t n = CLngRound(Val(text));
    if (n < 0) {
        // The sign takes one of the limit's places: with limit 4, -12 is filled to width 3 and
        // gives "-012", while 12 gives "0012". Both results are four characters long.
        const int width = limit - 1;
        return QLatin1Char('-') + lastOf(numberText(absoluteDigits(n), ConvertTypeOption::NumberOnly, width), width);
    }
    return lastOf(numberText(absoluteDigits(n), ConvertTypeOption::NumberOnly, limit), limit);
}

bool StationBoxMovesOn(const QString &text, int selectedLength, int cursor, int limit)
{
    // A limit of 0 or less is settled first, so BoxIsFull is only asked with a positive one.
    return limit <= 0 || BoxIsFull(text, selectedLength, cursor, limit);
}

} // namespace dt
