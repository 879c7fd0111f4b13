// Reading takes each table whole, in the order of its vno and id; writing replaces each child table by
// one DELETE and one INSERT per row, all in one transaction, so that a fault anywhere leaves the
// project as it was before OK.
#include "info/construction/record/mdlKojiDB.h"

#include "common/RuntimeError.h"
#include "common/basErrTrap.h"
#include "info/construction/db/mdlDT1DB.h"

#include <array>
#include <functional>

namespace dt {

namespace {

// VB's numbers for what the record refuses to read.
constexpr long kTypeMismatch = 13;
constexpr long kInvalidUseOfNull = 94;

// A column the table does not have reads as an empty string instead of raising a fault, so every
// reader built on this accepts tables that lack some of the columns.
QString text(const dao::Recordset &rs, const char *name)
{
    const QString field = QLatin1String(name);
    return rs.HasField(field) ? InfoDBText(rs.Value(field)) : QString();
}

void readKojiRow(const dao::DatabasePtr &db, KojiRecord &r, const QDate &today)
{
    dao::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT * FROM tKOJI"));
    // The defaults come straight from `today`, so this path returns before the date check below.
    if (rs->Eof()) {
        r.KojiNendo = today.toString(QStringLiteral("yyyy"));
        r.KojiBegin = r.KojiEnd = KojiDateStored(today);
        return;
    }
    rs->MoveFirst();
    r.hasRow = true;
    // Each entry pairs a column name with a pointer to a KojiRecord member, and writeKojiRow goes
    // through the same kind of list. A text column added to a list needs no further code here.
    for (const KojiTextColumn &c : KojiTextColumns())
        r.*c.member = text(*rs, c.name);
    r.UseKKOrderCode = rs->HasField(QStringLiteral("UseKKOrderCode")) ? InfoDBLong(rs->Value(QStringLiteral("UseKKOrderCode"))) : 0;
    // A date the pickers cannot show is a damaged record: the read stops here.
    for (const auto &[name, value] : {std::pair{u"工事開始日", r.KojiBegin}, std::pair{u"工事完了日", r.KojiEnd}}) {
        // The throw comes after all fields of the row are filled, so the record LoadKojiRecord
        // returns still holds the unreadable text. The start date is tested first, and only the
        // first bad date is reported.
        if (!KojiDateShown(value, today))
            throw RuntimeError(kTypeMismatch, QStringLiteral("工事情報"),
                               QStringLiteral("%1「%2」を日付として読み込めません。").arg(QString::fromUtf16(name), value));
    }
}

// Turns each row of a query into one element by calling `make` on the recordset at its current
// row. `make` must only read: the loop does the moving, and a move inside `make` would skip rows.
// The type of `make` also settles the type of the list.
template <typename Row>
QList<Row> readRows(const dao::DatabasePtr &db, const QString &sql, const QVariantList &params,
                    Row (*make)(const dao::Recordset &))
{
    QList<Row> rows;
    dao::RecordsetPtr rs = db->OpenRecordset(sql, params);
    for (; !rs->Eof(); rs->MoveNext())
        rows << make(*rs);
    return rows;
}

PlaceRangeEntry stationOf(const dao::Recordset &rs)
{
    // The order here is start number, start metres, end number, end metres, and must match the
    // order of PlaceRangeEntry's members, as the values are assigned by position.
    return {text(rs, "PlacePSn"), text(rs, "PlacePSm"), text(rs, "PlacePEn"), text(rs, "PlacePEm")};
}

PlaceRangeEntry markerOf(const dao::Recordset &rs)
{
    return {text(rs, "PlaceMSn"), text(rs, "PlaceMSm"), text(rs, "PlaceMEn"), text(rs, "PlaceMEm")};
}

QString riverCodeOf(const dao::Recordset &rs) { return text(rs, "KasenCode"); }
// The code is formatted on reading and again in writeRoutes, so codes entered in between are
// stored in the same form.
QString lrCodeOf(const dao::Recordset &rs) { return FormatLRCode(text(rs, "LRCode")); }

// Works in two passes: first the route rows, then the child rows of each route by its id. If a
// route row raises a fault, the routes read before it remain in the record without their child
// rows.
void readRoutes(const dao::DatabasePtr &db, KojiRecord &r)
{
    dao::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT * FROM tKOJI_ROSENINFO ORDER BY vno,id"));
    for (; !rs->Eof(); rs->MoveNext()) {
        const QVariant id = rs->Value(QStringLiteral("id"));
        // The id is the key by which the child rows are found, so a null is refused before it is
        // turned into a number and used to look up the rows of some other route.
        if (id.isNull())
            throw RuntimeError(kInvalidUseOfNull, QStringLiteral("工事情報"),
                               QStringLiteral("番号のない路線情報があるため、路線情報を読み込めません。"));
        RouteEntry e;
        e.id = InfoDBLong(id);
        e.Rosen = text(*rs, "Rosen");
        e.RoadDivision = text(*rs, "RoadDivision");
        r.routes << e;
    }
    for (RouteEntry &e : r.routes)
        ReadRouteChildRows(db, "tKOJI_ROSENINFO", e.id, e.riverCodes, e.lrCodes, e.stations, e.markers);
}

KosyuRow kosyuOf(const dao::Recordset &rs) { return {text(rs, "Kosyu"), text(rs, "Koho")}; }
AddressRow addressOf(const dao::Recordset &rs) { return {text(rs, "AddrCode"), text(rs, "Addr")}; }
QString reserveOf(const dao::Recordset &rs) { return text(rs, "Reserve"); }

BuildingEntry buildingOf(const dao::Recordset &rs)
{
    return {text(rs, "BuildingCode"), text(rs, "BuildingName"), text(rs, "BuildingAddr"), text(rs, "BuildingLat"),
            text(rs, "BuildingLon")};
}

// Reads the facilities first and then the buildings of each by its ShisetsuID. FacilityEntry gets
// no id here, so the ids are kept in a parallel list.
void readFacilities(const dao::DatabasePtr &db, KojiRecord &r)
{
    dao::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT * FROM tKOJI_SHISETSUINFO ORDER BY ShisetsuID"));
    QList<std::int32_t> ids;
    for (; !rs->Eof(); rs->MoveNext()) {
        ids << InfoDBLong(rs->Value(QStringLiteral("ShisetsuID")));
        r.facilities << FacilityEntry{text(*rs, "ShisetsuCode"), text(*rs, "ShisetsuName"), text(*rs, "ShisetsuLat"),
                                      text(*rs, "ShisetsuLon"), {}};
    }
    // ids[i] belongs to facilities[i] only because both lists grow together from empty;
    // `r.facilities` must therefore hold nothing when this is called.
    for (qsizetype i = 0; i < r.facilities.size(); ++i)
        r.facilities[i].buildings =
            readRows(db, QStringLiteral("SELECT * FROM tKOJI_BUILDINGINFO WHERE ShisetsuID = ? ORDER BY BuildingID"), {ids[i]},
                     buildingOf);
}

// ---- writing ------------------------------------------------------------------------------------

// The first tKOJI row (added when there is none) gets the columns in their order; UseKKOrderCode is
// written in its place after NNOrderCode.
void writeKojiRow(const dao::DatabasePtr &db, const KojiRecord &r, const QList<KojiTextColumn> &columns)
{
    dao::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT * FROM tKOJI"));
    // Editing the existing row leaves the columns outside `columns` with their stored values,
    // which is how a form keeps data it does not show.
    if (rs->Eof()) {
        rs->AddNew();
    } else {
        rs->MoveFirst();
        rs->Edit();
    }
    for (const KojiTextColumn &c : columns) {
        rs->SetValue(QLatin1String(c.name), r.*c.member);
        // UseKKOrderCode is a number and so has no place in the text columns. It is written only
        // if the list contains NNOrderCode; for a list without that column the stored value is not
        // touched.
        if (qstrcmp(c.name, "NNOrderCode") == 0)
            rs->SetValue(QStringLiteral("UseKKOrderCode"), static_cast<std::int16_t>(r.UseKKOrderCode));
    }
    rs->Update();
    rs->Close();
}


// ID and vno both take the position in the list KosyuRowsToSave returns, so the load's ORDER BY
// vno,id gives the rows back in the order they were saved.
void writeKosyu(const dao::DatabasePtr &db, const KojiRecord &r)
{
    ClearChildTable(db, "tKOJI_KOSYU");
    int k = 0;
    for (const KosyuRow &row : KosyuRowsToSave(r.kosyu)) {
        ++k;
        db->Execute(QStringLiteral("INSERT INTO tKOJI_KOSYU (ID, Kosyu, Koho, vno) VALUES (?, ?, ?, ?)"), {k, row.Kosyu, row.Koho, k});
    }
}

void writeAddresses(const dao::DatabasePtr &db, const KojiRecord &r)
{
    ClearChildTable(db, "tKOJI_ADDR");
    int k = 0;
    // Numbering follows the filtered list, not the record's own, so rows that are left out cause
    // no gaps.
    for (const AddressRow &row : AddressRowsToSave(r.addresses)) {
        ++k;
        db->Execute(QStringLiteral("INSERT INTO tKOJI_ADDR (ID, AddrCode, Addr, vno) VALUES (?, ?, ?, ?)"), {k, row.AddrCode, row.Addr, k});
    }
}

void writeReserve(const dao::DatabasePtr &db, const KojiRecord &r)
{
    ClearChildTable(db, "tKOJI_RESERVE");
    const QStringList reserve = ReserveLinesToSave(r.reserveLines);
    // t counts from 1 for the stored numbers, hence reserve[t - 1]. ReserveLinesToSave is called
    // once, before the loop, so count and contents come from the same list.
    for (int t = 1; t <= reserve.size(); ++t)
        db->Execute(QStringLiteral("INSERT INTO tKOJI_RESERVE (ID, Reserve, vno) VALUES (?, ?, ?)"), {t, reserve[t - 1], t});
}

// Route ids are given anew by position, and the id a route was read with is not used. Routes read
// with ids 3 and 7 are stored as 1 and 2, and every child row must carry the same i + 1 as RosenID
// or the next load would not find it.
void writeRoutes(const dao::DatabasePtr &db, const KojiRecord &r)
{
    ClearChildTable(db, "tKOJI_ROSENINFO");
    for (int i = 0; i < r.routes.size(); ++i)
        db->Execute(QStringLiteral("INSERT INTO tKOJI_ROSENINFO (id, Rosen, RoadDivision, vno) VALUES (?, ?, ?, ?)"),
                    {i + 1, r.routes[i].Rosen, r.routes[i].RoadDivision, i + 1});

    // The four child tables of the routes: rows numbered across all routes (g), vno within the route (v).
    ClearChildTable(db, "tKOJI_ROSENINFO_KASENCODE");
    // Route 1 with codes A, empty, B and route 2 with C give the rows (1, 1, A, 1), (2, 1, B, 2)
    // and (3, 2, C, 1). The empty code is skipped before either counter moves, so both stay
    // without gaps.
    int g = 0;
    for (int i = 0; i < r.routes.size(); ++i) {
        int v = 0;
        for (const QString &code : r.routes[i].riverCodes) {
            if (code.isEmpty())
                continue;
            ++g, ++v;
            db->Execute(QStringLiteral("INSERT INTO tKOJI_ROSENINFO_KASENCODE (KasenCodeID, RosenID, KasenCode, vno) VALUES (?, ?, ?, ?)"),
                        {g, i + 1, code, v});
        }
    }
    ClearChildTable(db, "tKOJI_ROSENINFO_LRCODE");
    // The LR codes have a table and key of their own, so the numbering starts again.
    g = 0;
    for (int i = 0; i < r.routes.size(); ++i) {
        int v = 0;
        for (const QString &held : r.routes[i].lrCodes) {
            // The code is formatted before the test, so what decides is the text that would be
            // stored, not the text held.
            const QString code = FormatLRCode(held);
            if (code.isEmpty())
                continue;
            ++g, ++v;
            db->Execute(QStringLiteral("INSERT INTO tKOJI_ROSENINFO_LRCODE (LRCodeID, RosenID, LRCode, vno) VALUES (?, ?, ?, ?)"),
                        {g, i + 1, code, v});
        }
    }
    // WriteRouteRanges empties its table itself, so no ClearChildTable is needed before these two
    // calls.
    WriteRouteRanges(db, "tKOJI_ROSENINFO_SOKUTEN", "PlacePID", "PlaceP", r.routes, &RouteEntry::stations);
    WriteRouteRanges(db, "tKOJI_ROSENINFO_KYORIHYO", "PlaceMID", "PlaceM", r.routes, &RouteEntry::markers);
}

// The civil 02 project's only route data: the first station (distance-marker) row of route 1 carries
// the flat fields of tKOJI. The row is edited where it exists, else added with the next free id.
void writeRouteOneRange(const dao::DatabasePtr &db, const char *table, const char *idColumn, const char *prefix,
                        const std::array<QString, 4> &values)
{
    const QString t = QLatin1String(table), id = QLatin1String(idColumn), p = QLatin1String(prefix);
    // Both bound values are 1: RosenID 1 and vno 1. Should several rows match, the one with the
    // lowest id is edited and the others stay as they are.
    dao::RecordsetPtr rs = db->OpenRecordset(
        QStringLiteral("SELECT * FROM %1 WHERE RosenID = ? AND vno = ? ORDER BY %2").arg(t, id), {1, 1});
    if (rs->Eof()) {
        // The maximum is taken over the whole table, not just route 1, because the ids run across
        // all routes. A highest id of 7 makes the new row 8.
        dao::RecordsetPtr top = db->OpenRecordset(QStringLiteral("SELECT MAX(%2) AS [top] FROM %1").arg(t, id));
        const std::int32_t next = (top->Eof() ? 0 : InfoDBLong(top->Value(0))) + 1;
        top->Close();
        rs->AddNew();
        rs->SetValue(id, next);
        rs->SetValue(QStringLiteral("RosenID"), 1);
        rs->SetValue(QStringLiteral("vno"), 1);
    } else {
        rs->MoveFirst();
        rs->Edit();
    }
    // The suffixes stand in the same order as `values`: start number, start metres, end number,
    // end metres. With the prefix "PlaceP" the first column is "PlacePSn".
    static const char *const ends[4] = {"Sn", "Sm", "En", "Em"};
    for (int i = 0; i < 4; ++i)
        rs->SetValue(p + QLatin1String(ends[i]), values[i]);
    rs->Update();
    rs->Close();
}

// Facilities are numbered by position, and their buildings refer to that new number. Two
// facilities with two buildings and one building give the (BuildingID, ShisetsuID) pairs (1, 1),
// (2, 1) and (3, 2).
void writeFacilities(const dao::DatabasePtr &db, const KojiRecord &r)
{
    // Both tables are emptied before the loop, since it writes a facility and its buildings in
    // turn; clearing the buildings later would delete rows just written.
    ClearChildTable(db, "tKOJI_SHISETSUINFO");
    ClearChildTable(db, "tKOJI_BUILDINGINFO");
    int b = 0;
    for (int s = 1; s <= r.facilities.size(); ++s) {
        const FacilityEntry &f = r.facilities[s - 1];
        db->Execute(QStringLiteral("INSERT INTO tKOJI_SHISETSUINFO (ShisetsuID, ShisetsuCode, ShisetsuName, ShisetsuLat, ShisetsuLon) "
                                   "VALUES (?, ?, ?, ?, ?)"),
                    {s, f.ShisetsuCode, f.ShisetsuName, f.ShisetsuLat, f.ShisetsuLon});
        for (const BuildingEntry &e : f.buildings) {
            ++b;
            db->Execute(QStringLiteral("INSERT INTO tKOJI_BUILDINGINFO (BuildingID, ShisetsuID, BuildingCode, BuildingName, BuildingAddr, "
                                       "BuildingLat, BuildingLon) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                        {b, s, e.BuildingCode, e.BuildingName, e.BuildingAddr, e.BuildingLat, e.BuildingLon});
        }
    }
}

// Runs `write` in one transaction of `ws`; on a fault nothing of it remains and the user is told.
bool saveInTransaction(const dao::WorkspacePtr &ws, const dao::DatabasePtr &db, const KojiRecord &record,
                       ui::Feedback &feedback, const QString &title, const std::function<void()> &write)
{
    // The save deletes whole tables and writes them from the record, so a record read only in part
    // would wipe out the rows it never received. It is refused before a transaction is opened.
    if (!record.complete) {
        feedback.message(KojiSaveFailedText(), title, ui::Icon::Warning);
        return false;
    }
    // The depth before BeginTrans marks what belongs to the caller. If the caller already has one
    // transaction open, the depth is 1, this save raises it to 2, and a fault rolls back only to
    // 1.
    const int depth = ws ? ws->TransactionDepth() : 0;
    try {
        // Thrown inside the try so that a lacking workspace is reported by the same two messages
        // as any other fault; the rollback loop is then passed over.
        if (!ws)
            throw RuntimeError(err::DatabaseNotInitialized, title, QStringLiteral("データベースが初期化されていません。"));
        ws->BeginTrans();
        if (db)
            write();
        ws->CommitTrans();
        return true;
    } catch (const RuntimeError &e) {
        // A failed commit has already ended the transaction; any level of this save still open goes.
        while (ws && ws->TransactionDepth() > depth)
            Ignoring([&] { ws->Rollback(); });
        // The messages come after the rollback, so the transaction is not held open while the user
        // reads them. The particular fault is told first, then the general warning.
        ReportRuntimeError(feedback, e);
        feedback.message(KojiSaveFailedText(), title, ui::Icon::Warning);
        return false;
    }
}

} // namespace

// ---- reading ------------------------------------------------------------------------------------

KojiRecord LoadKojiRecord(const dao::DatabasePtr &db, KojiParts parts, ui::Feedback &feedback, const QDate &today)
{
    KojiRecord r;
    if (!db)
        return r;
    try {
        // The tKOJI row is read whatever `parts` asks for, and first. The parts follow in a fixed
        // order, so a fault in one leaves all later ones unread.
        readKojiRow(db, r, today);
        if (parts & KojiPart::Routes)
            readRoutes(db, r);
        if (parts & KojiPart::Kosyu)
            r.kosyu = readRows(db, QStringLiteral("SELECT * FROM tKOJI_KOSYU ORDER BY vno,id"), {}, kosyuOf);
        if (parts & KojiPart::Addresses)
            r.addresses = readRows(db, QStringLiteral("SELECT * FROM tKOJI_ADDR ORDER BY vno,id"), {}, addressOf);
        if (parts & KojiPart::Facilities) {
            readFacilities(db, r);
            // Runs only when the facilities were read without a fault; after a fault the record
            // may hold no facility at all, and its users must allow for that.
            EnsureFacilityEntries(r);
        }
        if (parts & KojiPart::Reserve)
            r.reserveLines = readRows(db, QStringLiteral("SELECT * FROM tKOJI_RESERVE ORDER BY vno,id"), {}, reserveOf);
    } catch (const RuntimeError &e) {
        // This mark is what makes saveInTransaction refuse the record later, so it must be set on
        // every path where reading stopped early.
        r.complete = false;
        ReportRuntimeError(feedback, e);
    }
    return r;
}

QString KojiLoadIncompleteText()
{
    return QStringLiteral("※工事情報を最後まで読み込めなかったため、この画面では保存できません。");
}

// ---- writing ------------------------------------------------------------------------------------

bool SaveKojiRecordC3(const dao::WorkspacePtr &ws, const dao::DatabasePtr &db, const KojiRecord &record,
                      ui::Feedback &feedback, const QString &title)
{
    return saveInTransaction(ws, db, record, feedback, title, [&] {
        // The repeat of the first route changes the record, so it works on a copy and the caller's
        // record stays as it was. It must come before writeKojiRow, which writes the repeated
        // fields.
        KojiRecord r = record;
        RepeatFirstRoute(r);
        writeKojiRow(db, r, KojiColumnsC3());
        writeKosyu(db, r);
        writeAddresses(db, r);
        writeRoutes(db, r);
        writeReserve(db, r);
    });
}

bool SaveKojiRecordC2(const dao::WorkspacePtr &ws, const dao::DatabasePtr &db, const KojiRecord &record, int markerWidth,
                      ui::Feedback &feedback, const QString &title)
{
    return saveInTransaction(ws, db, record, feedback, title, [&] {
        KojiRecord r = record;
        // Padding comes first because the same eight fields are written twice, into tKOJI and into
        // the rows of route 1; both places then hold the same text.
        PadPlaceFieldsC2(r, markerWidth);
        writeKojiRow(db, r, KojiColumnsC2());
        // The four values must be given as start number, start metres, end number, end metres, the
        // order writeRouteOneRange expects.
        writeRouteOneRange(db, "tKOJI_ROSENINFO_SOKUTEN", "PlacePID", "PlaceP", {r.PlacePSn, r.PlacePSm, r.PlacePEn, r.PlacePEm});
        writeRouteOneRange(db, "tKOJI_ROSENINFO_KYORIHYO", "PlaceMID", "PlaceM", {r.PlaceMSn, r.PlaceMSm, r.PlaceMEn, r.PlaceMEm});
        writeKosyu(db, r);
        writeAddresses(db, r);
        writeReserve(db, r);
    });
}

bool SaveKojiRecordB1(const dao::WorkspacePtr &ws, const dao::DatabasePtr &db, const KojiRecord &record,
                      ui::Feedback &feedback, const QString &title)
{
    KojiRecord r = record;
    // The price is checked before saveInTransaction, so a refused price opens no transaction. For
    // a record that is also incomplete, the price warning is the only one shown.
    const std::optional<QString> price = UnformatContractPrice(record.ContractPrice);
    if (!price) {
        feedback.message(ContractPriceRefusedText(record.ContractPrice), title, ui::Icon::Warning);
        return false;
    }
    // Only the copy gets the plain price; the caller's record keeps the price text as it was
    // handed in.
    r.ContractPrice = *price;
    // The copy `r` is passed on as the record and also captured by reference. This works because
    // saveInTransaction runs the function before it returns.
    return saveInTransaction(ws, db, r, feedback, title, [&] {
        writeKojiRow(db, r, KojiColumnsB1());
        writeKosyu(db, r);
        writeFacilities(db, r);
        writeReserve(db, r);
    });
}

void ReadRouteChildRows(const dao::DatabasePtr &db, const char *stem, std::int32_t routeId, QStringList &riverCodes,
                        QStringList &lrCodes, QList<PlaceRangeEntry> &stations, QList<PlaceRangeEntry> &markers)
{
    // Joins stem and suffix into the table name, so "tGYOMU_ROSENINFO" with "KASENCODE" reads
    // tGYOMU_ROSENINFO_KASENCODE. The names come from the code, while the route id is bound as a
    // parameter.
    const auto children = [&](const char *suffix, auto make) {
        return readRows(db, QStringLiteral("SELECT * FROM %1_%2 WHERE RosenID = ? ORDER BY vno")
                                .arg(QLatin1String(stem), QLatin1String(suffix)),
                        {routeId}, make);
    };
    // The rows go into a local list first, so a fault in the query leaves the caller's list
    // unchanged. Lists assigned before the fault keep their new contents.
    if (QStringList codes = children("KASENCODE", riverCodeOf); !codes.isEmpty())
        riverCodes = codes;
    if (QStringList codes = children("LRCODE", lrCodeOf); !codes.isEmpty())
        lrCodes = codes;
    if (QList<PlaceRangeEntry> ranges = children("SOKUTEN", stationOf); !ranges.isEmpty())
        stations = ranges;
    if (QList<PlaceRangeEntry> ranges = children("KYORIHYO", markerOf); !ranges.isEmpty())
        markers = ranges;
}

// Deletes every row, without a condition, so it belongs inside the transaction of a save that
// writes the table again. A table name cannot be a bound parameter and is put into the statement
// as text; it must therefore be a fixed name from the code, not input.
void ClearChildTable(const dao::DatabasePtr &db, const char *table)
{
    db->Execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
}

QString KojiSaveFailedText()
{
    return QStringLiteral("工事情報の保存に失敗しました。");
}

} // namespace dt
