// The record's rules work on texts as stored and typed: a part that is not a number is kept as it
// stands rather than made into zeros, so nothing the user typed is lost between load and save.
#include "info/construction/record/KojiRecord.h"

#include "common/mdlValueRules.h"

#include <algorithm>
#include <cmath>

namespace dt {

namespace {

// A text that is a number as a whole (blanks around it allowed).
std::optional<double> wholeNumberText(const QString &text)
{
    // The whole text has to parse: "12 " gives 12, while "12k", "1,234" and an empty text give
    // nothing, and the callers then keep the text as it stands.
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// The number with at least `digits` digits, the sign in front: what a numeric format "000" gives.
QString zeroFilled(double value, int digits)
{
    // A value such as -0.4 rounds to a negative zero, which is not below 0, so the sign test
    // further down leaves it without a minus.
    const double rounded = std::nearbyint(value); // halves to even, as the format does
    // The absolute value is padded, so the sign does not count towards `digits`: -5 with 3 digits
    // gives "-005". rightJustified only fills and does not cut, so 12345 with 4 digits stays
    // "12345".
    const QString body = QString::number(std::fabs(rounded), 'f', 0).rightJustified(digits, QLatin1Char('0'));
    return rounded < 0 ? QLatin1Char('-') + body : body;
}

// The part shown in a range cell: zero-filled to `digits`, one digit less when negative.
QString rangePartShown(const QString &text, int digits)
{
    // An empty part stays empty instead of turning into zeros, so a range end with only one part
    // filled in shows which part is missing.
    if (text.isEmpty())
        return text;
    const std::optional<double> v = wholeNumberText(text);
    if (!v)
        return text;
    // The sign takes the place of one digit, so the cell keeps its width: with 4 digits "5" gives
    // "0005" and "-5" gives "-005".
    return zeroFilled(*v, ValLong(text) < 0 ? digits - 1 : digits);
}

} // namespace

// ---- columns ------------------------------------------------------------------------------------

const QList<KojiTextColumn> &KojiTextColumns()
{
    // Built once on the first call and shared from then on, so the returned reference stays valid.
    // The compiler checks only that a member is a QString of KojiRecord. A name paired with the
    // wrong member still compiles and ties that column to another field's text. UseKKOrderCode
    // cannot be listed because it is an integer.
    static const QList<KojiTextColumn> columns{
        {"KojiNendo", &KojiRecord::KojiNendo},
        {"KojiNo", &KojiRecord::KojiNo},
        {"KojiName", &KojiRecord::KojiName},
        {"KojiBunya", &KojiRecord::KojiBunya},
        {"KojiGyoshu", &KojiRecord::KojiGyoshu},
        {"KojiBegin", &KojiRecord::KojiBegin},
        {"KojiEnd", &KojiRecord::KojiEnd},
        {"KojiNaiyo", &KojiRecord::KojiNaiyo},
        {"KojiPlace", &KojiRecord::KojiPlace},
        {"KojiRosen", &KojiRecord::KojiRosen},
        {"PlaceDW", &KojiRecord::PlaceDW},
        {"PlaceDE", &KojiRecord::PlaceDE},
        {"PlaceDN", &KojiRecord::PlaceDN},
        {"PlaceDS", &KojiRecord::PlaceDS},
        {"PlacePSn", &KojiRecord::PlacePSn},
        {"PlacePSm", &KojiRecord::PlacePSm},
        {"PlacePEn", &KojiRecord::PlacePEn},
        {"PlacePEm", &KojiRecord::PlacePEm},
        {"PlaceMSn", &KojiRecord::PlaceMSn},
        {"PlaceMSm", &KojiRecord::PlaceMSm},
        {"PlaceMEn", &KojiRecord::PlaceMEn},
        {"PlaceMEm", &KojiRecord::PlaceMEm},
        {"ShisetsuName", &KojiRecord::ShisetsuName},
        {"OrderCode", &KojiRecord::OrderCode},
        {"GyomuOrderCode", &KojiRecord::GyomuOrderCode},
        {"OrderName1", &KojiRecord::OrderName1},
        {"OrderName2", &KojiRecord::OrderName2},
        {"OrderName3", &KojiRecord::OrderName3},
        {"GyomuOrderName", &KojiRecord::GyomuOrderName},
        {"OrderChargeName", &KojiRecord::OrderChargeName},
        {"OrderChargeEmail", &KojiRecord::OrderChargeEmail},
        {"CompCode", &KojiRecord::CompCode},
        {"CompName", &KojiRecord::CompName},
        {"OrderNote", &KojiRecord::OrderNote},
        {"CompNote", &KojiRecord::CompNote},
        {"CorinsVersion", &KojiRecord::CorinsVersion},
        {"Land", &KojiRecord::Land},
        {"NNOrderCode", &KojiRecord::NNOrderCode},
        {"ContractPrice", &KojiRecord::ContractPrice},
    };
    return columns;
}

// Leaves out OrderNote, CompNote and ContractPrice. KojiRosen and the eight PlaceP and PlaceM
// fields listed here are the ones RepeatFirstRoute overwrites from the route list, so it has to
// run before they are read through this table.
const QList<KojiTextColumn> &KojiColumnsC3()
{
    // The order differs from that of KojiTextColumns, so entries of the two lists must be matched
    // by name or member, not by index.
    static const QList<KojiTextColumn> columns{
        {"KojiNendo", &KojiRecord::KojiNendo},
        {"KojiNo", &KojiRecord::KojiNo},
        {"CorinsVersion", &KojiRecord::CorinsVersion},
        {"KojiName", &KojiRecord::KojiName},
        {"KojiBunya", &KojiRecord::KojiBunya},
        {"KojiGyoshu", &KojiRecord::KojiGyoshu},
        {"KojiBegin", &KojiRecord::KojiBegin},
        {"KojiEnd", &KojiRecord::KojiEnd},
        {"KojiNaiyo", &KojiRecord::KojiNaiyo},
        {"KojiPlace", &KojiRecord::KojiPlace},
        {"Land", &KojiRecord::Land},
        {"PlaceDW", &KojiRecord::PlaceDW},
        {"PlaceDE", &KojiRecord::PlaceDE},
        {"PlaceDN", &KojiRecord::PlaceDN},
        {"PlaceDS", &KojiRecord::PlaceDS},
        {"ShisetsuName", &KojiRecord::ShisetsuName},
        {"KojiRosen", &KojiRecord::KojiRosen},
        {"PlacePSn", &KojiRecord::PlacePSn},
        {"PlacePSm", &KojiRecord::PlacePSm},
        {"PlacePEn", &KojiRecord::PlacePEn},
        {"PlacePEm", &KojiRecord::PlacePEm},
        {"PlaceMSn", &KojiRecord::PlaceMSn},
        {"PlaceMSm", &KojiRecord::PlaceMSm},
        {"PlaceMEn", &KojiRecord::PlaceMEn},
        {"PlaceMEm", &KojiRecord::PlaceMEm},
        {"OrderCode", &KojiRecord::OrderCode},
        {"GyomuOrderCode", &KojiRecord::GyomuOrderCode},
        {"NNOrderCode", &KojiRecord::NNOrderCode},
        {"OrderName1", &KojiRecord::OrderName1},
        {"OrderName2", &KojiRecord::OrderName2},
        {"OrderName3", &KojiRecord::OrderName3},
        {"GyomuOrderName", &KojiRecord::GyomuOrderName},
        {"OrderChargeName", &KojiRecord::OrderChargeName},
        {"OrderChargeEmail", &KojiRecord::OrderChargeEmail},
        {"CompCode", &KojiRecord::CompCode},
        {"CompName", &KojiRecord::CompName},
    };
    return columns;
}

// Here the PlaceP and PlaceM fields are the form's own flat fields, which PadPlaceFieldsC2 brings
// to their stored width. OrderNote, CompNote and ContractPrice are left out, as in the civil 03
// list.
const QList<KojiTextColumn> &KojiColumnsC2()
{
    static const QList<KojiTextColumn> columns{
        {"KojiNendo", &KojiRecord::KojiNendo},
        {"KojiNo", &KojiRecord::KojiNo},
        {"KojiRosen", &KojiRecord::KojiRosen},
        {"KojiName", &KojiRecord::KojiName},
        {"KojiBunya", &KojiRecord::KojiBunya},
        {"KojiGyoshu", &KojiRecord::KojiGyoshu},
        {"KojiBegin", &KojiRecord::KojiBegin},
        {"KojiEnd", &KojiRecord::KojiEnd},
        {"KojiNaiyo", &KojiRecord::KojiNaiyo},
        {"KojiPlace", &KojiRecord::KojiPlace},
        {"PlacePSn", &KojiRecord::PlacePSn},
        {"PlacePSm", &KojiRecord::PlacePSm},
        {"PlacePEn", &KojiRecord::PlacePEn},
        {"PlacePEm", &KojiRecord::PlacePEm},
        {"PlaceMSn", &KojiRecord::PlaceMSn},
        {"PlaceMSm", &KojiRecord::PlaceMSm},
        {"PlaceMEn", &KojiRecord::PlaceMEn},
        {"PlaceMEm", &KojiRecord::PlaceMEm},
        {"PlaceDW", &KojiRecord::PlaceDW},
        {"PlaceDE", &KojiRecord::PlaceDE},
        {"PlaceDN", &KojiRecord::PlaceDN},
        {"PlaceDS", &KojiRecord::PlaceDS},
        {"ShisetsuName", &KojiRecord::ShisetsuName},
        {"OrderCode", &KojiRecord::OrderCode},
        {"GyomuOrderCode", &KojiRecord::GyomuOrderCode},
        {"NNOrderCode", &KojiRecord::NNOrderCode},
        {"OrderName1", &KojiRecord::OrderName1},
        {"OrderName2", &KojiRecord::OrderName2},
        {"OrderName3", &KojiRecord::OrderName3},
        {"GyomuOrderName", &KojiRecord::GyomuOrderName},
        {"OrderChargeName", &KojiRecord::OrderChargeName},
        {"OrderChargeEmail", &KojiRecord::OrderChargeEmail},
        {"CompCode", &KojiRecord::CompCode},
        {"CompName", &KojiRecord::CompName},
    };
    return columns;
}

// The only one of the three form lists with ContractPrice, whose text goes through
// FormatContractPrice and UnformatContractPrice. OrderNote and CompNote are left out here too.
const QList<KojiTextColumn> &KojiColumnsB1()
{
    static const QList<KojiTextColumn> columns{
        {"KojiNo", &KojiRecord::KojiNo},
        {"KojiName", &KojiRecord::KojiName},
        {"KojiBunya", &KojiRecord::KojiBunya},
        {"KojiGyoshu", &KojiRecord::KojiGyoshu},
        {"ContractPrice", &KojiRecord::ContractPrice},
        {"KojiBegin", &KojiRecord::KojiBegin},
        {"KojiEnd", &KojiRecord::KojiEnd},
        {"KojiNaiyo", &KojiRecord::KojiNaiyo},
        {"KojiPlace", &KojiRecord::KojiPlace},
        {"OrderCode", &KojiRecord::OrderCode},
        {"GyomuOrderCode", &KojiRecord::GyomuOrderCode},
        {"NNOrderCode", &KojiRecord::NNOrderCode},
        {"OrderName1", &KojiRecord::OrderName1},
        {"OrderName2", &KojiRecord::OrderName2},
        {"OrderName3", &KojiRecord::OrderName3},
        {"GyomuOrderName", &KojiRecord::GyomuOrderName},
        {"OrderChargeName", &KojiRecord::OrderChargeName},
        {"OrderChargeEmail", &KojiRecord::OrderChargeEmail},
        {"CompCode", &KojiRecord::CompCode},
        {"CompName", &KojiRecord::CompName},
    };
    return columns;
}

// ---- dates --------------------------------------------------------------------------------------

std::optional<QDate> KojiDateShown(const QString &stored, const QDate &today)
{
    // The length is tested first, so a record without a date yet (empty text) offers today, while
    // an eight-character text that cannot be read falls through to the empty result. A caller can
    // tell the two cases apart.
    if (stored.size() != 8)
        return today;
    const std::optional<QDate> date = DateFromCompactText(stored);
    // Both failures end in the same empty result, so a caller that gets a date always holds a
    // valid one.
    if (!date || !date->isValid())
        return std::nullopt;
    return date;
}

// An invalid date gives an empty text, which KojiDateShown later shows as today because its length
// is not 8.
QString KojiDateStored(const QDate &date)
{
    return date.toString(QStringLiteral("yyyyMMdd"));
}

// ---- boundary coordinates -----------------------------------------------------------------------

CoordinateParts SplitCoordinateText(const QString &stored)
{
    // These two texts must be caught before the split by position, which would give 999, 99, 99
    // for both. The shorter form comes back from JoinCoordinateText as eight nines, because the
    // four boxes' digits are joined as 9999, 99 and 99.
    if (stored == QLatin1String("99999999") || stored == QLatin1String("9999999"))
        return {QStringLiteral("9999"), QStringLiteral("99"), QStringLiteral("99")};
    CoordinateParts p;
    const auto part = [&](int from, int count) { return stored.mid(from, count); };
    // The minus sign takes one place, so the later parts start one character further on:
    // "-1234530" gives -123, 45, 30, and "1394530" gives 139, 45, 30.
    if (stored.startsWith(QLatin1Char('-'))) {
        p.degrees = stored.left(4);
        // Index 4 and 5 hold the minutes, so they are taken only when both characters are there.
        // In a shorter text the box stays empty.
        if (stored.size() > 5)
            p.minutes = part(4, 2);
        if (stored.size() > 7)
            p.seconds = part(6, 2);
    } else {
        p.degrees = stored.left(3);
        if (stored.size() > 4)
            p.minutes = part(3, 2);
        if (stored.size() > 5)
            p.seconds = part(5, 2);
    }
    return p;
}

// An empty side is a valid result that holds an empty text. Only refused degrees give no value, so
// callers must test the optional itself and not whether the text is empty.
std::optional<QString> JoinCoordinateText(const CoordinateParts &parts)
{
    const QString raw = parts.degrees + parts.minutes + parts.seconds;
    if (raw.isEmpty())
        return raw;
    // This must come before the length check on the degrees, because the box holds 9999 and four
    // digits would be refused.
    if (raw == QLatin1String("99999999"))
        return raw;
    // A missing or short part is filled up, so "5" becomes "05" and an empty box "00". From a
    // longer text only the last two characters remain.
    const QString minutes = (QStringLiteral("00") + parts.minutes).right(2);
    const QString seconds = (QStringLiteral("00") + parts.seconds).right(2);
    // The sign is read from the joined text because degrees of "-0" alone have the value 0. With
    // minutes 45 and seconds 30 the joined "-04530" is negative, and the result keeps its sign as
    // "-0004530".
    const bool negative = ValLong(raw) < 0;
    QString degrees = negative ? QString::number(std::llabs(static_cast<long long>(ValLong(parts.degrees)))) : parts.degrees;
    // Leading zeros are no digits of the value; any digit beyond three would be lost.
    const bool digits = !degrees.isEmpty() && std::all_of(degrees.cbegin(), degrees.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (digits) {
        // Leading zeros go first, so "0139" passes as 139, while "1390" still has four digits and
        // is refused.
        while (degrees.size() > 3 && degrees.startsWith(u'0'))
            degrees.remove(0, 1);
        if (degrees.size() > 3)
            return std::nullopt;
    }
    // The sign was taken off the degrees above, so it goes in front of the three padded digits:
    // 35, 5 and 7 give "0350507", and -35 in place of 35 gives "-0350507".
    return (negative ? QStringLiteral("-") : QString()) + (QStringLiteral("000") + degrees).right(3) + minutes + seconds;
}

// ---- routes -------------------------------------------------------------------------------------

QString PadPlacePart(const QString &text, int width)
{
    // Without this test an unused field would be stored as "0000" and look like a real position.
    // Otherwise "5" with width 4 gives "0005", and "12345" keeps its last four characters, "2345".
    if (text.isEmpty())
        return text;
    return (QString(width, QLatin1Char('0')) + text).right(width);
}

QString RangeEndShown(const QString &number, const QString &metres, RangeKind kind)
{
    // Nothing is shown only when both parts are empty. With one part the plus sign stays, so
    // station "5" without metres shows "0005+".
    if (number.isEmpty() && metres.isEmpty())
        return {};
    const int numberDigits = kind == RangeKind::Station ? 4 : 3;
    return rangePartShown(number, numberDigits) + QLatin1Char('+') + rangePartShown(metres, 3);
}

QString RouteRowNumber(int index)
{
    // `index` counts from 0, so the first row shows 1.
    return QString::number(index + 1) + QLatin1Char(' ');
}

QString FormatLRCode(const QString &code)
{
    if (code.isEmpty())
        return code;
    const std::optional<double> v = wholeNumberText(code);
    // A code with more than two digits is not cut: "123" stays "123".
    return v ? zeroFilled(*v, 2) : code;
}

QString LRCodeName(const QString &code)
{
    // The codes are written with two digits because the search runs on the result of FormatLRCode.
    // A new entry with a single digit, such as "4", would never match.
    static const struct
    {
        const char *code;
        const char16_t *name;
    } names[] = {
        {"01", u"左岸"}, {"02", u"右岸"},   {"03", u"中州"},       {"10", u"上り線"},
        {"20", u"下り線"}, {"30", u"上下線共通"}, {"00", u"不明"}, {"99", u"その他"},
    };
    // Normalising first lets "1" and "01" find the same name, and "0" find the entry "00". An
    // empty code stays empty and matches no entry.
    const QString key = FormatLRCode(code);
    for (const auto &n : names)
        if (key == QLatin1String(n.code))
            return QString::fromUtf16(n.name);
    return {};
}

bool CanDeleteCode(const QStringList &codes)
{
    // A route with no codes still holds one empty element, so a single empty row means there is
    // nothing to delete, while a single filled one can be deleted.
    return codes.size() > 1 || (!codes.isEmpty() && !codes.first().isEmpty());
}

bool CanDeleteRange(const QList<PlaceRangeEntry> &ranges)
{
    // Unlike in CanDeleteCode, a single row does not qualify even when it is filled in.
    return ranges.size() > 1;
}

// Overwrites the flat fields on every call, so it belongs after the last change to the routes and
// before the columns are written. Further routes, and further ranges of the first route, do not
// reach these fields.
void RepeatFirstRoute(KojiRecord &record)
{
    const RouteEntry first = record.routes.isEmpty() ? RouteEntry{} : record.routes.first();
    const PlaceRangeEntry station = first.stations.isEmpty() ? PlaceRangeEntry{} : first.stations.first();
    const PlaceRangeEntry marker = first.markers.isEmpty() ? PlaceRangeEntry{} : first.markers.first();
    record.KojiRosen = record.routes.isEmpty() ? QString() : first.Rosen;
    record.PlacePSn = PadPlacePart(station.startNumber, 4);
    record.PlacePSm = PadPlacePart(station.startMetres, 3);
    record.PlacePEn = PadPlacePart(station.endNumber, 4);
    record.PlacePEm = PadPlacePart(station.endMetres, 3);
    // The marker kilometres take the fixed three digits of this form. PadPlaceFieldsC2 gets the
    // width from its caller instead.
    record.PlaceMSn = PadPlacePart(marker.startNumber, kMarkerWidthC3);
    record.PlaceMSm = PadPlacePart(marker.startMetres, 3);
    record.PlaceMEn = PadPlacePart(marker.endNumber, kMarkerWidthC3);
    record.PlaceMEm = PadPlacePart(marker.endMetres, 3);
}

// Pads in place, and a second call with the same width changes nothing. A smaller width cuts from
// the left: "012" with width 2 becomes "12".
void PadPlaceFieldsC2(KojiRecord &record, int markerWidth)
{
    record.PlacePSn = PadPlacePart(record.PlacePSn, 4);
    record.PlacePSm = PadPlacePart(record.PlacePSm, 3);
    record.PlacePEn = PadPlacePart(record.PlacePEn, 4);
    record.PlacePEm = PadPlacePart(record.PlacePEm, 3);
    record.PlaceMSn = PadPlacePart(record.PlaceMSn, markerWidth);
    record.PlaceMSm = PadPlacePart(record.PlaceMSm, 3);
    record.PlaceMEn = PadPlacePart(record.PlaceMEn, markerWidth);
    record.PlaceMEm = PadPlacePart(record.PlaceMEm, 3);
}

// ---- facilities ---------------------------------------------------------------------------------

void EnsureFacilityEntries(KojiRecord &record)
{
    // The facility is added before the loop, so that the loop also gives it a building. A new
    // FacilityEntry starts with no buildings, unlike the lists of a RouteEntry, which start with
    // one empty element.
    if (record.facilities.isEmpty())
        record.facilities << FacilityEntry{};
    for (FacilityEntry &f : record.facilities)
        if (f.buildings.isEmpty())
            f.buildings << BuildingEntry{};
}

// ---- contract price -----------------------------------------------------------------------------

namespace {

// The digits are kept as text and never go through a floating-point type, so long prices lose no
// precision.
struct PriceNumber
{
    // readPrice and wholeYen clear this for a value of zero, so "-0" is never shown or stored.
    bool negative = false;
    QString whole, fraction; // digits only; whole without leading zeros ("0" for none)
};

// Reads a price as the user may type or the box shows it: blanks around, a yen sign (blanks may
// follow it) and a minus sign in either order in front, digits (half- or full-width) with thousands separators, an optional
// decimal part.
std::optional<PriceNumber> readPrice(const QString &text)
{
    QString t = text;
    // Full-width forms of digits and signs read as their half-width forms.
    for (QChar &c : t) {
        // The yen signs are not converted here. The loop over the signs recognises each of their
        // forms itself.
        const char16_t u = c.unicode();
        if (u >= 0xFF10 && u <= 0xFF19)
            c = QChar(char16_t(u'0' + (u - 0xFF10)));
        else if (u == 0xFF0C)
            c = u',';
        else if (u == 0xFF0E)
            c = u'.';
        else if (u == 0xFF0D || u == 0x2212)
            c = u'-';
        else if (u == 0x3000)
            c = u' ';
    }
    t = t.trimmed();
    PriceNumber n;
    qsizetype i = 0;
    bool yen = false;
    for (; i < t.size(); ++i) {
        const char16_t u = t.at(i).unicode();
        if (!yen && (u == u'\\' || u == 0x00A5 || u == 0xFFE5))
            yen = true;
        else if (!n.negative && u == u'-')
            n.negative = true;
        else if (yen && u == u' ')
            continue;
        else
            break;
    }
    bool point = false, digitSeen = false;
    for (; i < t.size(); ++i) {
        const QChar c = t.at(i);
        // isDigit is also true for the digits of other scripts, so the range test limits them to 0
        // to 9.
        if (c.isDigit() && c.unicode() < 0x80) {
            (point ? n.fraction : n.whole) += c;
            digitSeen = true;
        } else if (c == u',' && !point && digitSeen && i + 1 < t.size() && t.at(i + 1).isDigit()) {
            // A comma must stand between two digits and before the decimal point: ",500", "500,"
            // and "1,,000" are refused. The size of the groups is not checked, so "12,34" reads as
            // 1234.
            continue;
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    // Refuses texts made up of signs or a point only, such as "\", "-" or ".", and the empty text.
    if (!digitSeen)
        return std::nullopt;
    // One digit always stays, so "007" becomes "7" and "000" becomes "0".
    while (n.whole.size() > 1 && n.whole.startsWith(u'0'))
        n.whole.remove(0, 1);
    // ".5" has no digits before the point and gets its zero here.
    if (n.whole.isEmpty())
        n.whole = QStringLiteral("0");
    // Trailing zeros carry no value: "1234.50" becomes "1234.5", and "1234.00" loses its fraction
    // altogether.
    while (n.fraction.endsWith(u'0'))
        n.fraction.chop(1);
    // This test relies on the clean-up above, which has brought every form of zero to "0" with an
    // empty fraction.
    if (n.whole == QLatin1String("0") && n.fraction.isEmpty())
        n.negative = false;
    return n;
}

QString plain(const PriceNumber &n)
{
    // Writes no yen sign, separators or exponent, and a point only when a fraction is left, so
    // readPrice reads the result back to the same number.
    return (n.negative ? QStringLiteral("-") : QString()) + n.whole
           + (n.fraction.isEmpty() ? QString() : QLatin1Char('.') + n.fraction);
}

// The number in whole yen: a fraction of a half or more rounds away from zero. Worked on the digits,
// so that a price of any length keeps every one of them.
PriceNumber wholeYen(PriceNumber n)
{
    // The first digit of the fraction decides alone. The sign is kept apart, so rounding up the
    // digits moves away from zero: -1234.5 becomes -1235.
    const bool up = !n.fraction.isEmpty() && n.fraction.at(0) >= u'5';
    n.fraction.clear();
    if (up) {
        // Carries by hand from the right: for 1999.5 the three nines turn to 0 and the 1 becomes
        // 2, giving 2000.
        qsizetype i = n.whole.size() - 1;
        for (; i >= 0 && n.whole.at(i) == u'9'; --i)
            n.whole[i] = u'0';
        // Only nines were there, so the number grows by a digit: 999.5 passes through 000 to 1000.
        if (i < 0)
            n.whole.prepend(u'1');
        else
            n.whole[i] = QChar(n.whole.at(i).unicode() + 1);
    }
    // A small negative amount can round to zero: -0.4 must show as 0 without a sign.
    if (n.whole == QLatin1String("0"))
        n.negative = false;
    return n;
}

} // namespace

QString FormatContractPrice(const QString &stored)
{
    const std::optional<PriceNumber> read = readPrice(stored);
    if (!read)
        return stored;
    // The rounding is for display. For a stored "1234.5" the box shows 1,235, and reading that box
    // text back gives 1235 without the fraction.
    const PriceNumber n = wholeYen(*read);
    QString grouped;
    for (qsizetype i = 0; i < n.whole.size(); ++i) {
        // A comma goes in wherever the digits still to come are a multiple of three: in 1234567
        // before the 2 (six left) and before the 5 (three left).
        if (i > 0 && (n.whole.size() - i) % 3 == 0)
            grouped += QLatin1Char(',');
        grouped += n.whole.at(i);
    }
    // The minus sign follows the yen sign. readPrice accepts this order, so the shown text can be
    // read back.
    return QLatin1Char('\\') + (n.negative ? QStringLiteral("-") : QString()) + grouped;
}

std::optional<QString> UnformatContractPrice(const QString &boxText)
{
    // Tested before readPrice, which refuses an empty text. A cleared box is a valid price of "",
    // while the missing value below means refusal.
    if (boxText.trimmed().isEmpty())
        return QString();
    const std::optional<PriceNumber> n = readPrice(boxText);
    if (!n)
        return std::nullopt;
    return plain(*n);
}

QString ContractPriceRefusedText(const QString &boxText)
{
    return QStringLiteral("契約金額「%1」は数値ではありません。数字で入力してください。").arg(boxText);
}

// ---- reserve lines ------------------------------------------------------------------------------

QStringList ReserveLinesFromText(const QString &text)
{
    QString normal = text;
    // After this only LF separates lines. "a", CR LF, "b", CR LF splits into "a", "b" and an empty
    // end, which ReserveLinesToSave then drops.
    normal.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // The box's text ends with a line break after its last line; what follows it is no line.
    return ReserveLinesToSave(normal.split(QLatin1Char('\n')));
}

QStringList ReserveLinesToSave(const QStringList &lines)
{
    // Empty lines at the very end carry nothing.
    qsizetype n = lines.size();
    // Stops at the first line from the end that has any character, so a line of spaces counts as
    // text and protects the empty lines before it.
    while (n > 0 && lines[n - 1].isEmpty())
        --n;
    return lines.first(n);
}

QString ReserveTextFromLines(const QStringList &lines)
{
    // ReserveLinesFromText gives the same lines back, apart from empty ones at the end. An empty
    // list gives an empty text without a line break.
    QString text;
    for (const QString &line : lines)
        text += line + QLatin1String("\r\n");
    return text;
}

// ---- grids --------------------------------------------------------------------------------------

QString TrimGridCell(const QString &text)
{
    // QString::trimmed would also remove tabs and full-width spaces, so the ends are searched by
    // hand. In a cell of spaces only, `from` reaches `to` and the result is empty.
    qsizetype from = 0, to = text.size();
    while (from < to && text[from] == u' ')
        ++from;
    while (to > from && text[to - 1] == u' ')
        --to;
    return text.mid(from, to - from);
}

QList<KosyuRow> KosyuRowsToSave(const QList<KosyuRow> &rows)
{
    QList<KosyuRow> kept;
    for (const KosyuRow &r : rows) {
        // The trimmed copy is both tested and kept, so a row of spaces counts as empty. A row with
        // only one cell filled in stays, and the order of the rows does not change.
        const KosyuRow t{TrimGridCell(r.Kosyu), TrimGridCell(r.Koho)};
        if (!t.Kosyu.isEmpty() || !t.Koho.isEmpty())
            kept << t;
    }
    return kept;
}

QList<AddressRow> AddressRowsToSave(const QList<AddressRow> &rows)
{
    QList<AddressRow> kept;
    for (const AddressRow &r : rows) {
        // The same rule as in KosyuRowsToSave: an address without a code, or a code without an
        // address, is still kept.
        const AddressRow t{TrimGridCell(r.AddrCode), TrimGridCell(r.Addr)};
        if (!t.AddrCode.isEmpty() || !t.Addr.isEmpty())
            kept << t;
    }
    return kept;
}

} // namespace dt
