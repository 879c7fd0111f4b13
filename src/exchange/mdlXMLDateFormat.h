// Form tests of the date texts in delivery XML: "yyyy-mm-dd", "yyyymmdd" and a year. They look at
// the characters only, never at the calendar (month 19 and day 39 pass), as the checks expect.
#pragma once

#include <QString>

namespace dt {

// Ten characters: "1" or "2", three digits, "-", "0" or "1", a digit, "-", "0" to "3", a digit.
bool IsHyphenDate(const QString &text);
// Eight characters: "1" or "2", three digits, "0" or "1", a digit, "0" to "3", a digit.
bool IsCompactDate(const QString &text);
// Four characters: "1" or "2" and three digits.
bool IsYearText(const QString &text);

} // namespace dt
