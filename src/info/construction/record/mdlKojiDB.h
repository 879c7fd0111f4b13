// The construction record's data module: reads tKOJI and its child tables of a project database into
// a KojiRecord and writes the civil 03 form's record back in one transaction. The only place of the
// information library that holds the record's SQL; every value reaches a statement as a bound
// parameter. Faults are told through the feedback the caller hands in.
#pragma once

#include "info/construction/record/KojiRecord.h"
#include "platform/dao/Dao.h"
#include "platform/ui/Feedback.h"

#include <QFlags>

namespace dt {

// The child tables a reader wants besides the tKOJI row.
enum class KojiPart {
    Kosyu = 0x01,      // tKOJI_KOSYU
    Addresses = 0x02,  // tKOJI_ADDR
    Routes = 0x04,     // tKOJI_ROSENINFO and its four child tables
    Reserve = 0x08,    // tKOJI_RESERVE
    Facilities = 0x10, // tKOJI_SHISETSUINFO, tKOJI_BUILDINGINFO
};
Q_DECLARE_FLAGS(KojiParts, KojiPart)
Q_DECLARE_OPERATORS_FOR_FLAGS(KojiParts)
// What the civil 03 form shows.
inline constexpr KojiParts kKojiPartsC3 = KojiParts(KojiPart::Kosyu) | KojiPart::Addresses | KojiPart::Routes | KojiPart::Reserve;
// What the civil 02 form shows: its stations are the flat fields of tKOJI.
inline constexpr KojiParts kKojiPartsC2 = KojiParts(KojiPart::Kosyu) | KojiPart::Addresses | KojiPart::Reserve;
// What the building-works form shows.
inline constexpr KojiParts kKojiPartsB1 = KojiParts(KojiPart::Kosyu) | KojiPart::Facilities | KojiPart::Reserve;

// The record of the project database. Without a database the record is empty and complete. Without
// a tKOJI row, KojiNendo becomes the year of `today` and both dates `today` (hasRow stays false).
// Routes come in the order of vno and id, each with its four lists (one empty element for a list
// without rows); LR codes two digits. Facilities come in the order of their id, each with its
// buildings, and at least one facility holding at least one building (EnsureFacilityEntries). A fault (a table that cannot be read, a damaged date, a route
// row without an id) stops the read where it happened: the common error box tells of it through
// `feedback`, and the record holds what was read so far with `complete` false.
KojiRecord LoadKojiRecord(const dao::DatabasePtr &db, KojiParts parts, ui::Feedback &feedback,
                          const QDate &today = QDate::currentDate());

// The caution of the form whose record could not be read to the end.
QString KojiLoadIncompleteText();

// Writes the civil 03 form's record in one transaction of `ws`: the first tKOJI row (added when there
// is none) with the form's columns, KojiRosen and the eight place fields repeated from the first
// route; then every child table emptied and written again: work types and addresses trimmed, empty
// rows left out, numbered 1..n; routes numbered 1..n by position with their codes and ranges (rows
// numbered across the routes, vno within the route, empty codes and ranges left out); reserve lines,
// every one. Only what the record holds is written: texts as typed, no conversion.
// On any fault nothing of the save remains: the fault is told through `feedback` (the common error
// box), then "工事情報の保存に失敗しました。" under `title`, and the result is false. A record that was
// not read to its end is refused without a write (that warning alone). Without a database an empty
// transaction is committed.
bool SaveKojiRecordC3(const dao::WorkspacePtr &ws, const dao::DatabasePtr &db, const KojiRecord &record,
                      ui::Feedback &feedback, const QString &title);

// The civil 02 form's record in one transaction, as the civil 03 save does: the first tKOJI row with
// the form's columns, the eight place fields padded (PadPlaceFieldsC2, kilometres `markerWidth`
// digits) and repeated into the first station and distance-marker rows of route 1 (edited, or added
// with the next free id); work types, addresses and reserve lines replaced. No route row, river code
// or LR code is written. Faults and a record read only in part as SaveKojiRecordC3.
bool SaveKojiRecordC2(const dao::WorkspacePtr &ws, const dao::DatabasePtr &db, const KojiRecord &record, int markerWidth,
                      ui::Feedback &feedback, const QString &title);

// The building-works form's record in one transaction: the first tKOJI row with the form's columns
// (the contract price as UnformatContractPrice stores it), work types replaced, facilities and
// buildings replaced by every entry of the record (empty ones too; facilities numbered 1..n,
// buildings 1..m across the facilities), reserve lines replaced. Addresses, routes and the columns
// the form does not show stay as they are. A contract price that is not a number is refused before
// anything is written (that warning, under `title`), as is a record read only in part; faults as
// SaveKojiRecordC3.
bool SaveKojiRecordB1(const dao::WorkspacePtr &ws, const dao::DatabasePtr &db, const KojiRecord &record,
                      ui::Feedback &feedback, const QString &title);

// The warning of a failed save.
QString KojiSaveFailedText();

// The child rows of one route from the tables `stem`_KASENCODE, _LRCODE, _SOKUTEN and _KYORIHYO
// ("tKOJI_ROSENINFO", "tGYOMU_ROSENINFO"), in their order; a list whose table holds no row for the
// route is left as it was (a new route's one empty entry).
void ReadRouteChildRows(const dao::DatabasePtr &db, const char *stem, std::int32_t routeId, QStringList &riverCodes,
                        QStringList &lrCodes, QList<PlaceRangeEntry> &stations, QList<PlaceRangeEntry> &markers);

// Empties a child table that a save writes anew.
void ClearChildTable(const dao::DatabasePtr &db, const char *table);

// Writes `table` anew with the station or distance-marker ranges of every route (columns `prefix`Sn,
// Sm, En, Em: "PlaceP" or "PlaceM"), numbered across the routes and within each route; empty ranges
// are left out. The construction and the design-work records keep their routes alike.
template <typename Route>
void WriteRouteRanges(const dao::DatabasePtr &db, const char *table, const char *idColumn, const char *prefix,
                      const QList<Route> &routes, QList<PlaceRangeEntry> Route::*list)
{
    ClearChildTable(db, table);
    const QString p = QLatin1String(prefix);
    const QString sql = QStringLiteral("INSERT INTO %1 (%2, RosenID, %3Sn, %3Sm, %3En, %3Em, vno) VALUES (?, ?, ?, ?, ?, ?, ?)")
                            .arg(QLatin1String(table), QLatin1String(idColumn), p);
    int n = 0;
    for (int i = 0; i < routes.size(); ++i) {
        int v = 0;
        for (const PlaceRangeEntry &e : routes[i].*list) {
            if (e.isEmpty())
                continue;
            ++n, ++v;
            db->Execute(sql, {n, i + 1, e.startNumber, e.startMetres, e.endNumber, e.endMetres, v});
        }
    }
}

} // namespace dt
