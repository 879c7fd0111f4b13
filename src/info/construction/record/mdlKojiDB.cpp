// Reading takes each table whole, in the order of its vno and id; writing replaces each child table by
// one DELETE and one INSERT per row, all in one transaction, so that a fault anywhere leaves the
// project as it was before OK.
#include "info/construction/record/mdlKojiDB.h"

#include "common/RuntimeError.h"
#include "common/basErrTrap.h"
#include "info/construction/db/mdlDT1DB.h"

namespace dt {

namespace {

// VB's numbers for what the record refuses to read.
constexpr long kTypeMismatch = 13;
constexpr long kInvalidUseOfNull = 94;

QString text(const dao::Recordset &rs, const char *name)
{
    const QString field = QLatin1String(name);
    return rs.HasField(field) ? InfoDBText(rs.Value(field)) : QString();
}

void readKojiRow(const dao::DatabasePtr &db, KojiRecord &r, const QDate &today)
{
    dao::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT * FROM tKOJI"));
    if (rs->Eof()) {
        r.KojiNendo = today.toString(QStringLiteral("yyyy"));
        r.KojiBegin = r.KojiEnd = KojiDateStored(today);
        return;
    }
    rs->MoveFirst();
    r.hasRow = true;
    for (const KojiTextColumn &c : KojiTextColumns())
        r.*c.member = text(*rs, c.name);
    r.UseKKOrderCode = rs->HasField(QStringLiteral("UseKKOrderCode")) ? InfoDBLong(rs->Value(QStringLiteral("UseKKOrderCode"))) : 0;
    // A date the pickers cannot show is a damaged record: the read stops here.
    for (const auto &[name, value] : {std::pair{u"工事開始日", r.KojiBegin}, std::pair{u"工事完了日", r.KojiEnd}}) {
        if (!KojiDateShown(value, today))
            throw RuntimeError(kTypeMismatch, QStringLiteral("工事情報"),
                               QStringLiteral("%1「%2」を日付として読み込めません。").arg(QString::fromUtf16(name), value));
    }
}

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
    return {text(rs, "PlacePSn"), text(rs, "PlacePSm"), text(rs, "PlacePEn"), text(rs, "PlacePEm")};
}

PlaceRangeEntry markerOf(const dao::Recordset &rs)
{
    return {text(rs, "PlaceMSn"), text(rs, "PlaceMSm"), text(rs, "PlaceMEn"), text(rs, "PlaceMEm")};
}

QString riverCodeOf(const dao::Recordset &rs) { return text(rs, "KasenCode"); }
QString lrCodeOf(const dao::Recordset &rs) { return FormatLRCode(text(rs, "LRCode")); }

void readRoutes(const dao::DatabasePtr &db, KojiRecord &r)
{
    dao::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT * FROM tKOJI_ROSENINFO ORDER BY vno,id"));
    for (; !rs->Eof(); rs->MoveNext()) {
        const QVariant id = rs->Value(QStringLiteral("id"));
        if (id.isNull())
            throw RuntimeError(kInvalidUseOfNull, QStringLiteral("工事情報"),
                               QStringLiteral("番号のない路線情報があるため、路線情報を読み込めません。"));
        RouteEntry e;
        e.id = InfoDBLong(id);
        e.Rosen = text(*rs, "Rosen");
        e.RoadDivision = text(*rs, "RoadDivision");
        r.routes << e;
    }
    const auto children = [&](const char *table, const RouteEntry &e, auto make) {
        return readRows(db, QStringLiteral("SELECT * FROM %1 WHERE RosenID = ? ORDER BY vno").arg(QLatin1String(table)),
                        {e.id}, make);
    };
    for (RouteEntry &e : r.routes) {
        if (QStringList codes = children("tKOJI_ROSENINFO_KASENCODE", e, riverCodeOf); !codes.isEmpty())
            e.riverCodes = codes;
        if (QStringList codes = children("tKOJI_ROSENINFO_LRCODE", e, lrCodeOf); !codes.isEmpty())
            e.lrCodes = codes;
        if (QList<PlaceRangeEntry> ranges = children("tKOJI_ROSENINFO_SOKUTEN", e, stationOf); !ranges.isEmpty())
            e.stations = ranges;
        if (QList<PlaceRangeEntry> ranges = children("tKOJI_ROSENINFO_KYORIHYO", e, markerOf); !ranges.isEmpty())
            e.markers = ranges;
    }
}

KosyuRow kosyuOf(const dao::Recordset &rs) { return {text(rs, "Kosyu"), text(rs, "Koho")}; }
AddressRow addressOf(const dao::Recordset &rs) { return {text(rs, "AddrCode"), text(rs, "Addr")}; }
QString reserveOf(const dao::Recordset &rs) { return text(rs, "Reserve"); }

BuildingEntry buildingOf(const dao::Recordset &rs)
{
    return {text(rs, "BuildingCode"), text(rs, "BuildingName"), text(rs, "BuildingAddr"), text(rs, "BuildingLat"),
            text(rs, "BuildingLon")};
}

void readFacilities(const dao::DatabasePtr &db, KojiRecord &r)
{
    dao::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT * FROM tKOJI_SHISETSUINFO ORDER BY ShisetsuID"));
    QList<std::int32_t> ids;
    for (; !rs->Eof(); rs->MoveNext()) {
        ids << InfoDBLong(rs->Value(QStringLiteral("ShisetsuID")));
        r.facilities << FacilityEntry{text(*rs, "ShisetsuCode"), text(*rs, "ShisetsuName"), text(*rs, "ShisetsuLat"),
                                      text(*rs, "ShisetsuLon"), {}};
    }
    for (qsizetype i = 0; i < r.facilities.size(); ++i)
        r.facilities[i].buildings =
            readRows(db, QStringLiteral("SELECT * FROM tKOJI_BUILDINGINFO WHERE ShisetsuID = ? ORDER BY BuildingID"), {ids[i]},
                     buildingOf);
}

// ---- writing ------------------------------------------------------------------------------------

void writeKojiRowC3(const dao::DatabasePtr &db, const KojiRecord &record)
{
    KojiRecord r = record;
    RepeatFirstRoute(r);
    dao::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT * FROM tKOJI"));
    if (rs->Eof()) {
        rs->AddNew();
    } else {
        rs->MoveFirst();
        rs->Edit();
    }
    for (const KojiTextColumn &c : KojiColumnsC3()) {
        rs->SetValue(QLatin1String(c.name), r.*c.member);
        if (qstrcmp(c.name, "NNOrderCode") == 0)
            rs->SetValue(QStringLiteral("UseKKOrderCode"), static_cast<std::int16_t>(r.UseKKOrderCode));
    }
    rs->Update();
    rs->Close();
}

void replace(const dao::DatabasePtr &db, const char *table)
{
    db->Execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
}

void writeChildTablesC3(const dao::DatabasePtr &db, const KojiRecord &r)
{
    replace(db, "tKOJI_KOSYU");
    int k = 0;
    for (const KosyuRow &row : KosyuRowsToSave(r.kosyu)) {
        ++k;
        db->Execute(QStringLiteral("INSERT INTO tKOJI_KOSYU (ID, Kosyu, Koho, vno) VALUES (?, ?, ?, ?)"), {k, row.Kosyu, row.Koho, k});
    }
    replace(db, "tKOJI_ADDR");
    k = 0;
    for (const AddressRow &row : AddressRowsToSave(r.addresses)) {
        ++k;
        db->Execute(QStringLiteral("INSERT INTO tKOJI_ADDR (ID, AddrCode, Addr, vno) VALUES (?, ?, ?, ?)"), {k, row.AddrCode, row.Addr, k});
    }
    replace(db, "tKOJI_ROSENINFO");
    for (int i = 0; i < r.routes.size(); ++i)
        db->Execute(QStringLiteral("INSERT INTO tKOJI_ROSENINFO (id, Rosen, RoadDivision, vno) VALUES (?, ?, ?, ?)"),
                    {i + 1, r.routes[i].Rosen, r.routes[i].RoadDivision, i + 1});

    // The four child tables of the routes: rows numbered across all routes (g), vno within the route (v).
    replace(db, "tKOJI_ROSENINFO_KASENCODE");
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
    replace(db, "tKOJI_ROSENINFO_LRCODE");
    g = 0;
    for (int i = 0; i < r.routes.size(); ++i) {
        int v = 0;
        for (const QString &held : r.routes[i].lrCodes) {
            const QString code = FormatLRCode(held);
            if (code.isEmpty())
                continue;
            ++g, ++v;
            db->Execute(QStringLiteral("INSERT INTO tKOJI_ROSENINFO_LRCODE (LRCodeID, RosenID, LRCode, vno) VALUES (?, ?, ?, ?)"),
                        {g, i + 1, code, v});
        }
    }
    const auto writeRanges = [&](const char *table, const char *idColumn, const char *prefix,
                                 QList<PlaceRangeEntry> RouteEntry::*list) {
        replace(db, table);
        const QString p = QLatin1String(prefix);
        const QString sql = QStringLiteral("INSERT INTO %1 (%2, RosenID, %3Sn, %3Sm, %3En, %3Em, vno) VALUES (?, ?, ?, ?, ?, ?, ?)")
                                .arg(QLatin1String(table), QLatin1String(idColumn), p);
        int n = 0;
        for (int i = 0; i < r.routes.size(); ++i) {
            int v = 0;
            for (const PlaceRangeEntry &e : r.routes[i].*list) {
                if (e.isEmpty())
                    continue;
                ++n, ++v;
                db->Execute(sql, {n, i + 1, e.startNumber, e.startMetres, e.endNumber, e.endMetres, v});
            }
        }
    };
    writeRanges("tKOJI_ROSENINFO_SOKUTEN", "PlacePID", "PlaceP", &RouteEntry::stations);
    writeRanges("tKOJI_ROSENINFO_KYORIHYO", "PlaceMID", "PlaceM", &RouteEntry::markers);

    replace(db, "tKOJI_RESERVE");
    const QStringList reserve = ReserveLinesToSave(r.reserveLines);
    for (int t = 1; t <= reserve.size(); ++t)
        db->Execute(QStringLiteral("INSERT INTO tKOJI_RESERVE (ID, Reserve, vno) VALUES (?, ?, ?)"), {t, reserve[t - 1], t});
}

} // namespace

// ---- reading ------------------------------------------------------------------------------------

KojiRecord LoadKojiRecord(const dao::DatabasePtr &db, KojiParts parts, ui::Feedback &feedback, const QDate &today)
{
    KojiRecord r;
    if (!db)
        return r;
    try {
        readKojiRow(db, r, today);
        if (parts & KojiPart::Routes)
            readRoutes(db, r);
        if (parts & KojiPart::Kosyu)
            r.kosyu = readRows(db, QStringLiteral("SELECT * FROM tKOJI_KOSYU ORDER BY vno,id"), {}, kosyuOf);
        if (parts & KojiPart::Addresses)
            r.addresses = readRows(db, QStringLiteral("SELECT * FROM tKOJI_ADDR ORDER BY vno,id"), {}, addressOf);
        if (parts & KojiPart::Facilities)
            readFacilities(db, r);
        if (parts & KojiPart::Reserve)
            r.reserveLines = readRows(db, QStringLiteral("SELECT * FROM tKOJI_RESERVE ORDER BY vno,id"), {}, reserveOf);
    } catch (const RuntimeError &e) {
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
    if (!record.complete) {
        feedback.message(KojiSaveFailedText(), title, ui::Icon::Warning);
        return false;
    }
    const int depth = ws ? ws->TransactionDepth() : 0;
    try {
        if (!ws)
            throw RuntimeError(err::DatabaseNotInitialized, title, QStringLiteral("データベースが初期化されていません。"));
        ws->BeginTrans();
        if (db) {
            writeKojiRowC3(db, record);
            writeChildTablesC3(db, record);
        }
        ws->CommitTrans();
        return true;
    } catch (const RuntimeError &e) {
        // A failed commit has already ended the transaction; any level of this save still open goes.
        while (ws && ws->TransactionDepth() > depth)
            Ignoring([&] { ws->Rollback(); });
        ReportRuntimeError(feedback, e);
        feedback.message(KojiSaveFailedText(), title, ui::Icon::Warning);
        return false;
    }
}

QString KojiSaveFailedText()
{
    return QStringLiteral("工事情報の保存に失敗しました。");
}

} // namespace dt
