// The lenient value rules that stored settings, project data and delivered files rely on: the
// leading number of a text, rounding halves to even, a value's text form, reading and rolling over
// dates, and wildcard patterns. Use these everywhere instead of parsing by hand.
#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <optional>

namespace dt {

// The number a text begins with, read as the older programs read it: blanks, tabs and line
// breaks are passed over (also between digits), then an optional sign, digits, a decimal point
// and an exponent ("1.5e2", "1.5D2"); "&H1F" is hexadecimal and "&O17" (or "&17") octal, a
// hexadecimal or octal value that fits 16 bits (or 32) being read as a signed number of that size.
// Reading stops at the first character that cannot continue the number; 0 when there is none.
double Val(const QString &text);

// The value rounded to a whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4,
// -2.5 -> -2). Outside the 32-bit range (or not a number) the result is 0 and *ok is false.
std::int32_t CLngRound(double value, bool *ok = nullptr);
// The leading number of the text (Val) rounded to a 32-bit whole number (CLngRound).
std::int32_t ValLong(const QString &text, bool *ok = nullptr);

// A value's text form as the older programs wrote it: numbers in decimal ("20", "1.5", "1E+20"),
// booleans "True"/"False", dates "yyyy/MM/dd" (with " H:mm:ss" when the time is not midnight),
// an empty value "", a byte array read as UTF-16 text.
QString VariantToText(const QVariant &value);

// The date of a year, month and day, rolling months and days over their ranges:
// (2006, 13, 1) is 2007-01-01, (2006, 3, 0) is 2006-02-28. A year from 0 to 29 means 2000 to 2029,
// one from 30 to 99 means 1930 to 1999. Invalid when the result falls outside the years 100-9999.
QDate DateSerial(int year, int month, int day);

// The date a text spells: "yyyy/m/d", "yyyy-m-d" or "yyyy年m月d日" (month and day with one or two
// digits, surrounding blanks allowed), optionally followed by a time "H:mm" or "H:mm:ss".
// Nothing when the text spells no real calendar date (2006/02/30 is none).
std::optional<QDate> ParseDateText(const QString &text);
inline bool IsDateText(const QString &text) { return ParseDateText(text).has_value(); }

// A stored date of exactly eight characters, year (1-4), month (5-6) and day (7-8), each part all
// digits; a month or day beyond its range rolls over as DateSerial does. Nothing for any other text.
std::optional<QDate> DateFromCompactText(const QString &text);

// True when the whole text matches the pattern: "*" any run of characters (none included),
// "?" one character, "#" one digit 0-9, "[abc]" / "[a-z]" one of the listed characters, "[!abc]"
// one character not listed; any other character stands for itself. A pattern with an unclosed
// "[" matches nothing.
bool Like(const QString &text, const QString &pattern, Qt::CaseSensitivity cs = Qt::CaseSensitive);

// A box that moves the caret on by itself is full when its text less the selection fills the width
// and the caret stands at or after it.
bool BoxIsFull(const QString &text, int selectedLength, int cursor, int width);

} // namespace dt
