// The project's construction record as the information forms edit it: the single row of tKOJI with
// its child tables (work types, addresses, routes with their codes and ranges, reserve lines,
// facilities with their buildings) as plain values, and the rules that turn stored texts into what
// the forms show and back. No SQL and no widget: mdlKojiDB reads and writes it, the forms wire
// their controls to it, and every other reader of the project record may take it as it is.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace dt {

// ---- The record ---------------------------------------------------------------------------------

// One range of a route: a station range (station number and metres from it) or a distance-marker
// range (kilometres and metres), each end a number part and a metres part, held as typed.
struct PlaceRangeEntry
{
    QString startNumber, startMetres, endNumber, endMetres;
    bool isEmpty() const { return startNumber.isEmpty() && startMetres.isEmpty() && endNumber.isEmpty() && endMetres.isEmpty(); }
    friend bool operator==(const PlaceRangeEntry &, const PlaceRangeEntry &) = default;
};

// One route (water system or road). Each of its four lists holds at least one element; a list
// with no data holds one empty element, so a new route is shown with one empty row in every grid.
struct RouteEntry
{
    std::int32_t id = 0; // the stored id; used only to find the child rows while loading
    QString Rosen;        // 対象水系路線名
    QString RoadDivision; // 現道-旧道区分
    QStringList riverCodes{QString()};
    QStringList lrCodes{QString()};
    QList<PlaceRangeEntry> stations{PlaceRangeEntry{}};
    QList<PlaceRangeEntry> markers{PlaceRangeEntry{}};
    QString RosenCode; // 対象水系路線コード (design work; the construction record keeps none)
    friend bool operator==(const RouteEntry &, const RouteEntry &) = default;
};

struct KosyuRow
{
    QString Kosyu, Koho; // 工種, 工法・型式
    friend bool operator==(const KosyuRow &, const KosyuRow &) = default;
};

struct AddressRow
{
    QString AddrCode, Addr; // 住所コード, 住所
    friend bool operator==(const AddressRow &, const AddressRow &) = default;
};

struct BuildingEntry
{
    QString BuildingCode, BuildingName, BuildingAddr, BuildingLat, BuildingLon;
    friend bool operator==(const BuildingEntry &, const BuildingEntry &) = default;
};

struct FacilityEntry
{
    QString ShisetsuCode, ShisetsuName, ShisetsuLat, ShisetsuLon;
    QList<BuildingEntry> buildings;
    friend bool operator==(const FacilityEntry &, const FacilityEntry &) = default;
};

// Every column of tKOJI but its row id, as stored ("" for Null); dates are "yyyymmdd" texts and
// boundary coordinates [-]DDDMMSS, "99999999" or "" (SplitCoordinateText, JoinCoordinateText).
struct KojiRecord
{
    QString KojiNendo, KojiNo, KojiName, KojiBunya, KojiGyoshu, KojiBegin, KojiEnd, KojiNaiyo, KojiPlace, KojiRosen;
    QString PlaceDW, PlaceDE, PlaceDN, PlaceDS;
    QString PlacePSn, PlacePSm, PlacePEn, PlacePEm;
    QString PlaceMSn, PlaceMSm, PlaceMEn, PlaceMEm;
    QString ShisetsuName;
    QString OrderCode, GyomuOrderCode, NNOrderCode;
    std::int32_t UseKKOrderCode = 0;
    QString OrderName1, OrderName2, OrderName3, GyomuOrderName, OrderChargeName, OrderChargeEmail;
    QString CompCode, CompName, OrderNote, CompNote;
    QString CorinsVersion, Land, ContractPrice;

    QList<KosyuRow> kosyu;
    QList<AddressRow> addresses;
    QList<RouteEntry> routes;
    QStringList reserveLines;
    QList<FacilityEntry> facilities;

    // tKOJI had a row when the record was read.
    bool hasRow = false;
    // The record was read to its end. A record read only in part is shown but never saved: it would
    // write half-read values over the stored ones.
    bool complete = true;

    friend bool operator==(const KojiRecord &, const KojiRecord &) = default;
};

// The text columns of tKOJI with the member that holds each, in the table's order.
struct KojiTextColumn
{
    const char *name;
    QString KojiRecord::*member;
};
const QList<KojiTextColumn> &KojiTextColumns();
// The columns the civil 03 form writes, in the order it writes them (UseKKOrderCode is written in its
// place between NNOrderCode and OrderName1).
const QList<KojiTextColumn> &KojiColumnsC3();
// The same for the civil 02 form (flat station and distance-marker fields, no CORINS version, no
// land) and the building-works form (no year, route, place or facility name; the contract price).
const QList<KojiTextColumn> &KojiColumnsC2();
const QList<KojiTextColumn> &KojiColumnsB1();

// ---- Dates --------------------------------------------------------------------------------------

// The date a stored "yyyymmdd" text shows in a date picker: an 8-character text of digits as year,
// month and day (a day or month beyond its range rolls over), any other length `today`. Nothing for
// 8 characters that are not all digits: a damaged date the form cannot show.
std::optional<QDate> KojiDateShown(const QString &stored, const QDate &today);
// A picker's date as stored.
QString KojiDateStored(const QDate &date);

// ---- Boundary coordinates -----------------------------------------------------------------------

struct CoordinateParts
{
    QString degrees, minutes, seconds;
    friend bool operator==(const CoordinateParts &, const CoordinateParts &) = default;
};
// A stored side split into the three boxes: "99999999" and "9999999" give 9999, 99, 99; a text with
// a leading "-" gives its characters 1-4, 5-6, 7-8; any other its characters 1-3, 4-5, 6-7.
CoordinateParts SplitCoordinateText(const QString &stored);
// The three boxes of a side joined as stored: empty, "99999999" unchanged, else three digits of
// degrees (a minus sign in front when the number is negative), two of minutes, two of seconds.
// Nothing for degrees of more than three digits: they are refused, never cut to their last three.
std::optional<QString> JoinCoordinateText(const CoordinateParts &parts);

// ---- Routes -------------------------------------------------------------------------------------

enum class RangeKind { Station, Marker };
// The last `width` characters of zeros followed by the text; an empty text stays empty.
QString PadPlacePart(const QString &text, int width);
// The kilometre width of the distance markers of every standard of the civil 03 form.
inline constexpr int kMarkerWidthC3 = 3;
// What a grid cell shows for one end of a range: number and metres joined by "+", each zero-filled
// ("0000"/"000" for stations, "000"/"000" for markers, one digit less when negative); a part that is
// not a number is shown as it stands; both parts empty show nothing.
QString RangeEndShown(const QString &number, const QString &metres, RangeKind kind);
// The 1-based row number of the route grids: "1 ", "2 ", ...
QString RouteRowNumber(int index);
// A stored left/right-bank or up/down-line code as shown and saved: two digits ("1" → "01"); empty
// stays empty, a text that is not a number as it stands.
QString FormatLRCode(const QString &code);
// The name beside an LR code ("01" 左岸, "02" 右岸, "03" 中州, "10" 上り線, "20" 下り線, "30" 上下線共通,
// "00" 不明, "99" その他); empty for any other.
QString LRCodeName(const QString &code);
// Whether a code grid's delete button may be used: more than one row or a non-empty first one.
bool CanDeleteCode(const QStringList &codes);
// Whether a range grid's delete button may be used: more than one row.
bool CanDeleteRange(const QList<PlaceRangeEntry> &ranges);

// The eight place fields of tKOJI, repeated from the first range of the first route, padded (all
// empty without a route); and KojiRosen, the first route's name.
void RepeatFirstRoute(KojiRecord &record);

// The civil 02 form's eight flat place fields as stored: stations four digits (metres three), the
// kilometres of the distance markers `markerWidth` digits (metres three); empty fields stay empty.
void PadPlaceFieldsC2(KojiRecord &record, int markerWidth);

// ---- Facilities ---------------------------------------------------------------------------------

// The building-works form always shows a facility and a building: at least one facility, and at
// least one (possibly empty) building in every facility.
void EnsureFacilityEntries(KojiRecord &record);

// ---- Contract price -----------------------------------------------------------------------------

// A stored contract price as the box shows it: a number in whole yen (a half rounded away from zero)
// with a backslash in front (the yen sign of Japanese fonts) and thousands separators ("1234567" →
// "\1,234,567", "-500" → "\-500", "1234.5" → "\1,235"); any other text unchanged.
QString FormatContractPrice(const QString &stored);
// The box's text as stored: empty stays empty; a number typed with or without the yen sign (\, ¥,
// ￥), thousands separators, full-width digits or a minus sign becomes the plain decimal number
// ("\1,234" → "1234", "１２３" → "123"). Nothing for a text that is not a number: it is refused,
// never stored as 0 or as a changed text.
std::optional<QString> UnformatContractPrice(const QString &boxText);
// The warning for a contract price that is not a number.
QString ContractPriceRefusedText(const QString &boxText);

// ---- Reserve lines ------------------------------------------------------------------------------

// The reserve box's text as lines: split at CR LF (a lone LF counts too). Every line is kept, an
// empty line between others included; only the empty end after the last line break is none.
QStringList ReserveLinesFromText(const QString &text);
// The lines as the box shows them, each followed by CR LF.
QString ReserveTextFromLines(const QStringList &lines);
// The lines worth saving: every one, empty lines between others included, but none of the empty
// lines at the end.
QStringList ReserveLinesToSave(const QStringList &lines);

// ---- Grids --------------------------------------------------------------------------------------

// A grid cell as saved: without the half-width spaces around it (other blanks are the user's text).
QString TrimGridCell(const QString &text);
// The grid rows worth saving: both cells trimmed of half-width spaces (a full-width space is text),
// rows whose two cells are both empty left out.
QList<KosyuRow> KosyuRowsToSave(const QList<KosyuRow> &rows);
QList<AddressRow> AddressRowsToSave(const QList<AddressRow> &rows);
// The least number of rows the two grids show after loading.
inline constexpr int kKosyuMinimumRows = 5;
inline constexpr int kAddressMinimumRows = 2;

} // namespace dt
