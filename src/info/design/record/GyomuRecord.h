// The design-work record (業務情報) of a design-work project: the single row of tGYOMU with its child
// tables (addresses, routes with their codes and ranges, work-field codes, keywords, reserve lines)
// as plain values. No SQL and no widget: mdlGyomuDB reads and writes it, the two design-work windows
// wire their controls to it. The value rules it shares with the construction record (dates,
// boundary coordinates, padding, bank codes, reserve lines, grid cells) are those of KojiRecord.h.
#pragma once

#include "info/construction/record/KojiRecord.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace dt {

// The two windows of a design-work project: version 2 (IndexD 1 and 2) and version 3 (IndexD 4, 5,
// 10 and 11). They store different fields and tables of the same file.
enum class GyomuVersion { V2, V3 };

// One range of a route, as the construction record holds it (stations: number and metres; distance
// markers: kilometres and metres).
using PlaceSection = PlaceRangeEntry;

// One water system or route: the construction record's route with its code. Version 3 holds its
// four lists (each at least one element: a list without data holds one empty element); version 2
// keeps only the code and the name.
using RosenInfo = RouteEntry;

// Every column of tGYOMU the windows use, as stored ("" for Null): dates "yyyymmdd", boundary
// coordinates [-]DDDMMSS, "99999999" or "", GyomuNaiyo the 1-based position of the work content
// (0: none chosen).
struct GyomuRecord
{
    QString TecrisVersion, GyomuNo, GyomuCode, GyomuName, GyomuBegin, GyomuEnd, Land;
    QString PlaceDW, PlaceDE, PlaceDN, PlaceDS;
    QString PlacePSn, PlacePSm, PlacePEn, PlacePEm;
    QString PlaceMSn, PlaceMSm, PlaceMEn, PlaceMEm;
    QString ShisetsuName, OrderCode, OrderName, OrderChargeName, OrderChargeEmail, CompCode, CompName;
    std::int16_t GyomuNaiyo = 0;
    QString GyomuGaiyo;

    QList<AddressRow> addresses;
    QList<RosenInfo> routes;
    QStringList bunyaCodes;
    QStringList keywords;
    QStringList reserveLines;

    // tGYOMU had a row when the record was read.
    bool hasRow = false;
    // The record was read to its end; a record read only in part is never saved.
    bool complete = true;

    friend bool operator==(const GyomuRecord &, const GyomuRecord &) = default;
};

// The text columns of tGYOMU with the member that holds each, in the table's order.
struct GyomuTextColumn
{
    const char *name;
    QString GyomuRecord::*member;
};
// The columns a version reads and writes (version 2 has no TecrisVersion and no Land; version 3
// reads no station or marker column: it takes them from its first route).
QList<GyomuTextColumn> GyomuColumns(GyomuVersion version);

// The least numbers of rows the windows show after loading, and the most the version-2 window shows
// of the field codes and keywords.
inline constexpr int kGyomuAddressMinimumRows = 2;
inline constexpr int kGyomuRouteMinimumRowsV2 = 5;
inline constexpr int kGyomuBunyaRows = 3;
inline constexpr int kGyomuKeywordRows = 5;

// The eight station and marker fields of tGYOMU as version 3 stores them: padded from the first
// station and marker range of the first route, all empty without a route.
void CopyFirstRoutePlaces(GyomuRecord &record);
// The eight fields as version 2 stores them: each padded (station numbers 4 digits, the others 3).
void PadPlaceFields(GyomuRecord &record);

} // namespace dt
