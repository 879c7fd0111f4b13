// The split works in whole units of the last decimal digit of the seconds, so the one rounding
// happens before the parts are taken and the carry is exact.
#include "info/construction/inputs/CoordinateInputRules.h"

#include "common/PopupRules.h"
#include "common/mdlValueRules.h"

#include <cmath>
#include <cstdint>

namespace dt {

namespace {

// Decimal places the split computes exactly; a longer decimal box is filled with zeros beyond them.
constexpr int kExactDecimals = 9;

// Fills to a minimum width and never cuts: 5 with count 2 gives "05", 139 with count 2 stays
// "139". A count of 0 or less adds nothing.
QString zeroFilled(std::int64_t n, int count)
{
    return QString::number(n).rightJustified(count > 0 ? count : 0, QLatin1Char('0'));
}

} // namespace

CoordinateInputParts CoordinatePartsOfValue(double value, const CoordinateDigitCounts &counts)
{
    // NaN and the infinities have no usable integer for llround below, so they are replaced first.
    if (!std::isfinite(value))
        value = 0;
    const bool negative = value < 0;
    const int decimals = counts.secondsDec > 0 ? std::min(counts.secondsDec, kExactDecimals) : 0;
    // pow works in floating point; rounding its result keeps the scale an exact integer.
    const std::int64_t scale = static_cast<std::int64_t>(std::llround(std::pow(10.0, decimals)));
    // With four decimals 35.9999999999 becomes 1296000000 units after rounding, so the fraction is
    // 0 and the 129600 whole seconds split into 36, 00 and 00. Everything below is integer
    // arithmetic on this one number.
    const std::int64_t units = std::llround(std::fabs(value) * 3600.0 * double(scale));
    const std::int64_t fraction = units % scale;
    const std::int64_t totalSeconds = units / scale;
    CoordinateInputParts p;
    p.degrees = zeroFilled(totalSeconds / 3600, counts.degrees);
    // A negative value so small that it rounds to no units gets no minus. The sign goes in after
    // the filling, so -0.5 gives "-000", one character longer than the count.
    if (negative && units != 0)
        p.degrees.prepend(QLatin1Char('-'));
    p.minutes = zeroFilled(totalSeconds / 60 % 60, counts.minutes);
    p.seconds = zeroFilled(totalSeconds % 60, counts.seconds);
    // The fraction is first filled on the left to its real number of places, since 50 units of
    // four places mean "0050"; only places beyond the exact ones are added on the right.
    p.secondsDec = counts.secondsDec > 0 ? zeroFilled(fraction, decimals).leftJustified(counts.secondsDec, QLatin1Char('0'))
                                         : QString();
    return p;
}

double CoordinateValueOfParts(const CoordinateInputParts &parts)
{
    const double d = Val(parts.degrees);
    const double m = Val(parts.minutes);
    const double s = Val(parts.seconds);
    const QString dec = parts.secondsDec.trimmed();
    const double f = Val(dec);
    // The number of characters sets the scale: "5" is half a second, "0500" a twentieth.
    const double fraction = dec.isEmpty() ? 0.0 : f / std::pow(10.0, double(dec.size()));
    const double magnitude = std::fabs(d) + m / 60.0 + s / 3600.0 + fraction / 3600.0;
    // Zero compares equal with either sign, so for "-000" the minus must be read from the text.
    // The sign is applied to the whole sum, so minutes and seconds increase the distance from zero
    // on both sides.
    const bool negative = d < 0 || (d == 0 && parts.degrees.trimmed().startsWith(QLatin1Char('-')));
    return negative ? -magnitude : magnitude;
}

QString CoordinateBoxOnLeave(CoordinateBox box, const QString &text, int count)
{
    if (text.isEmpty())
        return text;
    if (box == CoordinateBox::SecondsDec) {
        QString digits;
        // Keeps the leading digits and stops at the first other character. With a count of 4, "5"
        // becomes "5000".
        for (const QChar ch : text.trimmed()) {
            if (ch < u'0' || ch > u'9')
                break;
            digits += ch;
        }
        return count > 0 ? digits.leftJustified(count, QLatin1Char('0')) : digits;
    }
    const std::int32_t n = ValLong(text);
    // Widened before taking the absolute value, because the lowest 32-bit number has no positive
    // counterpart in 32 bits.
    const QString body = zeroFilled(std::llabs(static_cast<long long>(n)), count);
    // "-0" converts to 0 and would lose its minus, so the text is asked too; in the degree box it
    // leaves as "-000" for a count of 3. In the minutes and seconds boxes a sign is dropped.
    const bool negative = n < 0 || (n == 0 && text.trimmed().startsWith(QLatin1Char('-')));
    return box == CoordinateBox::Degrees && negative ? QLatin1Char('-') + body : body;
}

bool CoordinateBoxMovesOn(CoordinateBox box, const QString &text, int selectedLength, int cursor, int maxLength)
{
    switch (box) {
    case CoordinateBox::Degrees:
        return AngleBoxMovesOn(AngleBox::Degrees, text, selectedLength, cursor, maxLength);
    case CoordinateBox::Minutes:
        return AngleBoxMovesOn(AngleBox::Minutes, text, selectedLength, cursor, maxLength);
    case CoordinateBox::Seconds:
        return AngleBoxMovesOn(AngleBox::Seconds, text, selectedLength, cursor, maxLength);
    case CoordinateBox::SecondsDec:
        // Any digit may follow another in a decimal fraction, so no value bound applies and only a
        // full box moves on.
        break;
    }
    return BoxIsFull(text, selectedLength, cursor, maxLength);
}

} // namespace dt
