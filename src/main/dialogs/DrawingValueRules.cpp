// Numbers in the boxes are read leniently (Val) and taken as whole numbers the way the stored
// values have always been written, so a value typed today reads back as it did before.
#include "dialogs/DrawingValueRules.h"

#include "common/mdlValueRules.h"

#include <QtMath>
#include <algorithm>
#include <cstdlib>

namespace dt {

namespace {

// Turns what the boxes hold into the text that is stored and back again, for layer names, angles,
// plane coordinates, zones and type marks. The functions share no state, so each result depends on
// the arguments alone. Layer names and angles come as pairs, one function building the text and
// one cutting it up, and both sides must agree on hyphens, widths and sign. The functions that
// decide about moving on answer yes or no and leave the text as it is.
QStringList fromTable(std::initializer_list<const char *> items)
{
    QStringList list;
    for (const char *item : items)
        list << QString::fromLatin1(item);
    return list;
}

// VB's Format(n, "000"): at least `width` digits, the sign in front.
QString padded(std::int32_t n, int width)
{
    // Widened before taking the absolute value, because the smallest 32-bit number has no positive
    // counterpart. The width counts digits without the sign, so -5 at width 3 gives "-005"; longer
    // numbers are not cut.
    const QString digits = QString::number(std::abs(static_cast<long long>(n))).rightJustified(width, QLatin1Char('0'));
    return n < 0 ? QLatin1Char('-') + digits : digits;
}

std::int32_t wholeNumber(const QString &text)
{
    return ValLong(text);
}

} // namespace

// ---- New layers --------------------------------------------------------------------------------

QString JoinLayerName(const LayerNameParts &parts)
{
    const QString life = parts.lifeCycle.trimmed();
    const QString object = parts.object.trimmed();
    const QString constituent = parts.constituent.trimmed();
    if (life.isEmpty() && object.isEmpty() && constituent.isEmpty())
        return {};
    // The first hyphen is written even when a part beside it is empty, so the positions survive: a
    // constituent "TXT1" alone gives "--TXT1", which SplitLayerName takes apart into the same
    // three parts.
    QString name = life + QLatin1Char('-') + object;
    if (!constituent.isEmpty())
        name += QLatin1Char('-') + constituent;
    return name;
}

LayerNameParts SplitLayerName(const QString &name)
{
    LayerNameParts parts;
    const qsizetype first = name.indexOf(QLatin1Char('-'));
    if (first < 0) {
        // Without hyphens only the position tells the parts apart: "CEEQPLINE" gives "C", "EEQP"
        // and "LINE". A short name leaves the later parts empty.
        parts.lifeCycle = name.mid(0, 1);
        parts.object = name.mid(1, 4);
        parts.constituent = name.mid(5, 4);
    } else {
        parts.lifeCycle = name.left(first);
        const QString rest = name.mid(first + 1);
        const qsizetype second = rest.indexOf(QLatin1Char('-'));
        if (second >= 0) {
            parts.object = rest.left(second);
            parts.constituent = rest.mid(second + 1);
        } else {
            // With a single hyphen the object and constituent may still be run together:
            // "C-EEQPLINE" gives "EEQP" and "LINE", while "S-TTL" leaves the constituent empty.
            parts.object = rest.left(4);
            parts.constituent = rest.mid(4, 4);
        }
    }
    // The limits are applied after all branches, since parts cut at hyphens can have any length.
    parts.lifeCycle = parts.lifeCycle.left(1);
    parts.object = parts.object.left(4);
    parts.constituent = parts.constituent.left(4);
    return parts;
}

QStringList LayerLifeCycles() { return fromTable({"S", "D", "C", "M"}); }

QStringList LayerObjects(std::int32_t drawingStandard)
{
    // Neither list contains the other: "MTR" is offered only in the shorter one.
    if (drawingStandard == 3 || drawingStandard == 6 || drawingStandard == 8)
        return fromTable({"TTL", "BGD", "BMK", "STR", "BYP", "DCR", "EEQP", "ECDT", "MCDT", "CBL", "ELC", "MEC", "OTRS"});
    return fromTable({"TTL", "BGD", "BMK", "STR", "BYP", "MTR", "DCR"});
}

QStringList LayerConstituents()
{
    return fromTable({"FRAM", "LINE", "TXT1", "TXT2", "TXT3", "DIM1", "DIM2", "DIM3", "CNTR", "HCH1", "HCH2",
                      "HCH3", "RSTR", "HICN", "LWCN", "BDRL", "CRST", "STR1", "STR2", "STR3", "SPR1", "SPR2",
                      "SPR3", "MHH1", "MHH2", "MHH3", "BOX1", "BOX2", "BOX3", "CLS1", "CLS2", "CLS3", "EST",
                      "OBJ1", "OBJ2", "OBJ3", "PLN", "ACON", "OTR1", "OTR2", "OTR3"});
}

// ---- Degrees, minutes and seconds --------------------------------------------------------------

QString DmsValue(const DmsParts &boxes)
{
    // Tested before any conversion, so that a point left blank stays blank instead of becoming a
    // row of zeros.
    if (boxes.degrees.isEmpty() && boxes.minutes.isEmpty() && boxes.seconds.isEmpty())
        return {};
    // Each box is limited by itself and nothing carries over: 75 minutes become 60, not a further
    // degree. 35, 41 and 22 give "0354122".
    const std::int32_t degrees = std::clamp(wholeNumber(boxes.degrees), -360, 360);
    const std::int32_t minutes = std::clamp(wholeNumber(boxes.minutes), 0, 60);
    const std::int32_t seconds = std::clamp(wholeNumber(boxes.seconds), 0, 60);
    return padded(degrees, 3) + padded(minutes, 2) + padded(seconds, 2);
}

DmsParts SplitDmsValue(const QString &value)
{
    DmsParts parts;
    if (value.isEmpty())
        return parts;
    // A sign moves every later position by one: "-0354122" is cut as "-035", "41" and "22". This
    // relies on DmsValue keeping degrees to three digits.
    if (value.startsWith(QLatin1Char('-'))) {
        parts.degrees = QString::number(wholeNumber(value.mid(0, 4)));
        parts.minutes = value.mid(4, 2);
        parts.seconds = value.mid(6, 2);
    } else {
        parts.degrees = QString::number(wholeNumber(value.mid(0, 3)));
        parts.minutes = value.mid(3, 2);
        parts.seconds = value.mid(5, 2);
    }
    return parts;
}

bool DmsBoxMovesOn(DmsBox box, const QString &text, int selectedLength, int cursor)
{
    int bound = 6;
    int width = 2;
    if (box == DmsBox::LatitudeDegrees || box == DmsBox::LongitudeDegrees) {
        bound = box == DmsBox::LatitudeDegrees ? 9 : 18;
        width = 4;
    }
    const std::int32_t v = wholeNumber(text);
    // The number alone can move typing on, wherever the caret is: in a minutes box 5 waits for
    // another digit, 6 does not.
    const bool inside = v > -bound && v < bound;
    return !inside || BoxIsFull(text, selectedLength, cursor, width);
}

// ---- Plane rectangular coordinates -------------------------------------------------------------

QString CnvCoordinate(const QString &text)
{
    // Three decimals are always written, so there is a point to stop the stripping of zeros: 100
    // becomes "100.000", then "100." and "100".
    QString s = QString::number(Val(text), 'f', 3);
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    // A small negative number rounds to a signed zero: -0.0004 passes through "-0.000" to "-0".
    return s == QLatin1String("-0") ? QStringLiteral("0") : s;
}

QStringList ZoneNumbers()
{
    QStringList zones;
    for (int n = 1; n <= 19; ++n)
        zones << padded(n, 2);
    return zones;
}

QString ZoneOnLeave(const QString &text)
{
    if (ZoneNumbers().contains(text))
        return text;
    const std::int32_t n = wholeNumber(text);
    // A typed "5" becomes "05", and "123" is cut to "12".
    return n == 0 ? QString() : padded(n, 2).left(2);
}

QString ZoneNoValue(const QString &text)
{
    // Unlike ZoneOnLeave, this keeps a typed 0 as "00" and does not cut longer numbers.
    return text.isEmpty() ? QString() : padded(wholeNumber(text), 2);
}

bool ZoneMovesOn(const QString &text, int selectedLength, int cursor)
{
    // Zones end at 19, so a first digit of 2 or more cannot start a two-digit zone; 0 and 1 wait
    // for the second digit.
    return wholeNumber(text) >= 2 || BoxIsFull(text, selectedLength, cursor, 2);
}

bool CoordinateMovesOn(const QString &text, int selectedLength, int cursor)
{
    return BoxIsFull(text, selectedLength, cursor, 11);
}

// ---- Added drawing type --------------------------------------------------------------------------

QString AddedZumenTypeMark(const QString &text)
{
    // The added blanks guarantee two characters even for short input: "A" is stored as "A" and one
    // blank, an empty text as two blanks.
    return (text.trimmed() + QStringLiteral("  ")).left(2);
}

QString AddedZumenTypeText(const QString &mark, const QString &summary)
{
    return (mark + QStringLiteral("  ") + summary).trimmed();
}

} // namespace dt
