// The date conversions the delivery files need: a stored "yyyymmdd" written as "yyyy-mm-dd", as it
// stands or read into the calendar first.
#pragma once

#include <QString>

namespace dt {

// Exactly eight digits become "yyyy-mm-dd" (month and day are not checked); any other text comes
// back unchanged.
QString ToHyphenDate(const QString &text);

// Eight characters read as year, month and day and written as the calendar date they make,
// "yyyy-mm-dd": a month or day past its range carries over (20040231 is 2004-03-02). Any other
// text, and eight characters that are not all digits, come back unchanged.
QString ToCalendarDate(const QString &text);

// A photo's shooting date: ten characters with "-" in the fifth and eighth place are first taken
// as their eight digits; then as ToCalendarDate ("2005/03/02" stays as it is).
QString ToShootingDate(const QString &text);

} // namespace dt
