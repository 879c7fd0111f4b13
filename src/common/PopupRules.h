// The value rules of the small pop-ups, apart from their windows: the degrees, minutes and seconds of
// an angle, the two parts of a station or distance marker (also in the signed form of the information
// forms' route tables), and when typing moves on to the next box.
#pragma once

#include <QString>

namespace dt {

// ---- Degrees, minutes and seconds --------------------------------------------------------------

// The degrees box left with text: its whole number with three digits, the sign in front when
// negative; empty stays empty.
QString DegreesOnLeave(const QString &text);
// A minutes or seconds box left with text: two digits; empty stays empty.
QString TwoDigitsOnLeave(const QString &text);
// The degrees handed back by OK: empty for an empty box, else three digits, with the sign only when
// the box takes four characters (degreesLen 4).
QString DegreesPart(const QString &text, int degreesLen);
// The minutes or seconds handed back by OK.
QString TwoDigitsPart(const QString &text);

enum class AngleBox { Degrees, Minutes, Seconds };
// Typing moves on when the box is full (its maximum length) or its number reaches the bound: |v| ≥ 18
// for the degrees, v ≥ 6 for minutes and seconds.
bool AngleBoxMovesOn(AngleBox box, const QString &text, int selectedLength, int cursor, int maxLength);

// ---- Stations and distance markers -------------------------------------------------------------

// A part left with text or handed back by OK: the text's digits zero-filled to the box's limit (the
// last `limit` characters); a box without a limit keeps its text when left and gives nothing to OK.
QString StationPartOnLeave(const QString &text, int limit);
QString StationPart(const QString &text, int limit);
// The signed form: the rounded number zero-filled to the limit, a negative one as "-" and its
// absolute value zero-filled to one digit less; an empty box or a box without a limit unchanged.
QString SignedStationPart(const QString &text, int limit);
// Typing moves on from a box when it is full; a box without a limit counts as full.
bool StationBoxMovesOn(const QString &text, int selectedLength, int cursor, int limit);

} // namespace dt
