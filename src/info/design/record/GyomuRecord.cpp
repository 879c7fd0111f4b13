/*
 * Ties the text fields of a design-work record to their column names and keeps its eight station
 * and marker fields at fixed widths. GyomuColumns pairs a name with a member pointer, so a caller
 * can walk the list and reach the fields without naming them. CopyFirstRoutePlaces and
 * PadPlaceFields differ only in where the parts come from, the first route or the record itself;
 * both write through setPlaces, which alone holds the widths.
 */
#include "info/design/record/GyomuRecord.h"

namespace dt {

namespace {

// Overwrites all eight fields. Only the station numbers are padded to 4; their metres and every
// marker part use 3.
void setPlaces(GyomuRecord &r, const PlaceSection &station, const PlaceSection &marker)
{
    r.PlacePSn = PadPlacePart(station.startNumber, 4);
    r.PlacePSm = PadPlacePart(station.startMetres, 3);
    r.PlacePEn = PadPlacePart(station.endNumber, 4);
    r.PlacePEm = PadPlacePart(station.endMetres, 3);
    r.PlaceMSn = PadPlacePart(marker.startNumber, 3);
    r.PlaceMSm = PadPlacePart(marker.startMetres, 3);
    r.PlaceMEn = PadPlacePart(marker.endNumber, 3);
    r.PlaceMEm = PadPlacePart(marker.endMetres, 3);
}

} // namespace

// Both versions share 17 columns. Version 3 adds TecrisVersion and Land, 19 in all; version 2 adds
// the eight place parts, 25 in all.
QList<GyomuTextColumn> GyomuColumns(GyomuVersion version)
{
    const bool v3 = version == GyomuVersion::V3;
    QList<GyomuTextColumn> c;
    if (v3)
        c << GyomuTextColumn{"TecrisVersion", &GyomuRecord::TecrisVersion};
    c << GyomuTextColumn{"GyomuNo", &GyomuRecord::GyomuNo} << GyomuTextColumn{"GyomuCode", &GyomuRecord::GyomuCode}
      << GyomuTextColumn{"GyomuName", &GyomuRecord::GyomuName} << GyomuTextColumn{"GyomuBegin", &GyomuRecord::GyomuBegin}
      << GyomuTextColumn{"GyomuEnd", &GyomuRecord::GyomuEnd};
    if (v3)
        c << GyomuTextColumn{"Land", &GyomuRecord::Land};
    c << GyomuTextColumn{"PlaceDW", &GyomuRecord::PlaceDW} << GyomuTextColumn{"PlaceDE", &GyomuRecord::PlaceDE}
      << GyomuTextColumn{"PlaceDN", &GyomuRecord::PlaceDN} << GyomuTextColumn{"PlaceDS", &GyomuRecord::PlaceDS};
    if (!v3)
        c << GyomuTextColumn{"PlacePSn", &GyomuRecord::PlacePSn} << GyomuTextColumn{"PlacePSm", &GyomuRecord::PlacePSm}
          << GyomuTextColumn{"PlacePEn", &GyomuRecord::PlacePEn} << GyomuTextColumn{"PlacePEm", &GyomuRecord::PlacePEm}
          << GyomuTextColumn{"PlaceMSn", &GyomuRecord::PlaceMSn} << GyomuTextColumn{"PlaceMSm", &GyomuRecord::PlaceMSm}
          << GyomuTextColumn{"PlaceMEn", &GyomuRecord::PlaceMEn} << GyomuTextColumn{"PlaceMEm", &GyomuRecord::PlaceMEm};
    c << GyomuTextColumn{"ShisetsuName", &GyomuRecord::ShisetsuName} << GyomuTextColumn{"OrderCode", &GyomuRecord::OrderCode}
      << GyomuTextColumn{"OrderName", &GyomuRecord::OrderName}
      << GyomuTextColumn{"OrderChargeName", &GyomuRecord::OrderChargeName}
      << GyomuTextColumn{"OrderChargeEmail", &GyomuRecord::OrderChargeEmail}
      << GyomuTextColumn{"CompCode", &GyomuRecord::CompCode} << GyomuTextColumn{"CompName", &GyomuRecord::CompName}
      << GyomuTextColumn{"GyomuGaiyo", &GyomuRecord::GyomuGaiyo};
    return c;
}

void CopyFirstRoutePlaces(GyomuRecord &record)
{
    // Without a route the fields are rewritten from empty parts, so the places of a deleted route
    // do not linger.
    if (record.routes.isEmpty()) {
        setPlaces(record, {}, {});
        return;
    }
    const RosenInfo &first = record.routes.first();
    // value(0) yields an empty section when the route has no station or no marker, where first()
    // would need an entry.
    setPlaces(record, first.stations.value(0), first.markers.value(0));
}

void PadPlaceFields(GyomuRecord &record)
{
    // The parts are copied into temporary sections before setPlaces writes, so the record can be
    // source and target at once. They are matched by position: start number, start metres, end
    // number, end metres.
    setPlaces(record, {record.PlacePSn, record.PlacePSm, record.PlacePEn, record.PlacePEm},
              {record.PlaceMSn, record.PlaceMSm, record.PlaceMEn, record.PlaceMEm});
}

} // namespace dt
