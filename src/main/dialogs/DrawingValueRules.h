// The value rules of the drawing dialogs, apart from their windows: the new layer's name in three
// parts and the part lists per drawing standard, reference points in degrees-minutes-seconds
// (DDDMMSS, pulled into range), plane coordinates and zone numbers, when typing moves on to the next
// box, and the added drawing type's mark.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

namespace dt {

// ---- New layers --------------------------------------------------------------------------------

struct LayerNameParts
{
    QString lifeCycle, object, constituent;
    bool operator==(const LayerNameParts &) const = default;
};
// Life cycle, "-", object and "-" constituent when there is one (each part trimmed); empty when all
// three parts are.
QString JoinLayerName(const LayerNameParts &parts);
// The three parts of a stored name, each cut to its limit (1, 4, 4): split at its hyphens, or, without
// any, characters 1, 2-5 and 6-9.
LayerNameParts SplitLayerName(const QString &name);

QStringList LayerLifeCycles();
// The object list of a drawing standard: the 13 of the electric-communication standards (3, 6, 8),
// else the 7 common ones.
QStringList LayerObjects(std::int32_t drawingStandard);
QStringList LayerConstituents();

// ---- Reference points in degrees, minutes and seconds -----------------------------------------

struct DmsParts
{
    QString degrees, minutes, seconds;
    bool operator==(const DmsParts &) const = default;
};
// The stored value of three boxes: empty when all are, else degrees pulled into -360..360 with at
// least three digits (the sign in front), minutes and seconds pulled into 0..60 with two.
QString DmsValue(const DmsParts &boxes);
// A stored value back into the boxes: degrees without leading zeros (the sign kept), minutes and
// seconds as stored.
DmsParts SplitDmsValue(const QString &value);

// The boxes of a point, in the order typing runs through them.
enum class DmsBox { LatitudeDegrees, LatitudeMinutes, LatitudeSeconds, LongitudeDegrees, LongitudeMinutes, LongitudeSeconds };
// Whether typing into a box moves on: its number is not strictly inside the box's bounds (degrees
// ±9 for latitude, ±18 for longitude, minutes and seconds ±6), or the box is full (its width: 4 for
// degrees, 2 else) with the caret at or after that place.
bool DmsBoxMovesOn(DmsBox box, const QString &text, int selectedLength, int cursor);

// ---- Plane rectangular coordinates -------------------------------------------------------------

// The number of the text to the nearest thousandth, without trailing zeros or point (0 for no
// number): 12.5, 100, 1234.568, -50.1.
QString CnvCoordinate(const QString &text);
// The zone box left: a list item (01..19) stays, else its number written with two digits (its first
// two characters), empty for 0.
QString ZoneOnLeave(const QString &text);
// The stored zone: empty for an empty box, else its number written with two digits.
QString ZoneNoValue(const QString &text);
QStringList ZoneNumbers();
// Typing moves on from the zone at a number of 2 or more or when full (2); from X and Y when full (11).
bool ZoneMovesOn(const QString &text, int selectedLength, int cursor);
bool CoordinateMovesOn(const QString &text, int selectedLength, int cursor);

// ---- Added drawing type --------------------------------------------------------------------------

// The mark as stored: the trimmed text with two blanks added, cut to its first two characters.
QString AddedZumenTypeMark(const QString &text);
// The grid's text of a pair: the mark, two blanks and the summary, trimmed.
QString AddedZumenTypeText(const QString &mark, const QString &summary);

} // namespace dt
