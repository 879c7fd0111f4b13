// Reading takes each table whole, in the order of its vno and id; writing replaces each child table by
// one DELETE and one INSERT per row, all in one transaction, so that a fault anywhere leaves the file
// as it was before OK.
#include "info/design/record/mdlGyomuDB.h"

#include "common/RuntimeError.h"
#include "common/basErrTrap.h"
#include "common/basFileIO.h"
#include "info/construction/db/mdlDT1DB.h"
#include "info/construction/record/mdlKojiDB.h"

#include <QFileInfo>

namespace dt {

namespace {

// VB's numbers for what the record refuses to read.
constexpr long kTypeMismatch = 13;
constexpr long kInvalidUseOfNull = 94;
constexpr long kFileNotFound = 53;
constexpr long kItemNotFound = 3265;

const QString kSource = QStringLiteral("業務情報");

// The column is looked up before its value is read, so a file whose table lacks it gives error
// 3265 with the column's name in the message.
QString text(const dao::Recordset &rs, const char *name)
{
    const QString field = QLatin1String(name);
    if (!rs.HasField(field))
        throw RuntimeError(kItemNotFound, kSource,
                           QStringLiteral("業務データファイルに項目「%1」がありません。").arg(field));
    return InfoDBText(rs.Value(field));
}

// Runs one query and turns each row into a value through make. The list keeps the order of the
// SQL, so the caller's ORDER BY decides it, and no rows give an empty list. If make throws, the
// rows gathered so far are lost, because the caller's list is assigned only on return.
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

// Fills the caller's record in place instead of returning one, so that the fields read before a
// fault stay in it when this throws.
void readGyomuRow(const dao::DatabasePtr &db, GyomuVersion version, GyomuRecord &r, const QDate &today)
{
    dao::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT * FROM tGYOMU"));
    if (rs->Eof()) {
        // A file without a row is no fault: hasRow stays false, and the fields not set here keep
        // their empty defaults.
        r.GyomuNo = r.CompCode = QStringLiteral("0");
        r.GyomuBegin = r.GyomuEnd = KojiDateStored(today);
        return;
    }
    rs->MoveFirst();
    r.hasRow = true;
    for (const GyomuTextColumn &c : GyomuColumns(version))
        r.*c.member = text(*rs, c.name);
    // Empty or non-numeric text becomes 0, which is the value for no work content chosen.
    r.GyomuNaiyo = static_cast<std::int16_t>(text(*rs, "GyomuNaiyo").toInt());
    // A date the pickers cannot show is a damaged record: the read stops here.
    for (const auto &[name, value] : {std::pair{u"履行期間（開始）", r.GyomuBegin}, std::pair{u"履行期間（終了）", r.GyomuEnd}}) {
        // The dates are checked after they are stored, so a damaged one stays in the record. The
        // throw makes LoadGyomuRecord clear complete, and SaveGyomuRecord then refuses that
        // record.
        if (!KojiDateShown(value, today))
            throw RuntimeError(kTypeMismatch, kSource,
                               QStringLiteral("%1「%2」を日付として読み込めません。").arg(QString::fromUtf16(name), value));
    }
}

AddressRow addressOf(const dao::Recordset &rs) { return {text(rs, "AddrCode"), text(rs, "Addr")}; }
QString bunyaOf(const dao::Recordset &rs) { return text(rs, "BunyaCode"); }
QString keywordOf(const dao::Recordset &rs) { return text(rs, "Keyword"); }
QString reserveOf(const dao::Recordset &rs) { return text(rs, "Reserve"); }

// Works in two passes: first every route row, then, for version 3, the four lists of each route,
// looked up by the id from the first pass.
void readRoutes(const dao::DatabasePtr &db, GyomuVersion version, GyomuRecord &r)
{
    dao::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT * FROM tGYOMU_ROSEN ORDER BY vno,id"));
    for (; !rs->Eof(); rs->MoveNext()) {
        const QVariant id = rs->Value(QStringLiteral("id"));
        // The id is the key by which the child lists find their route, so a Null cannot be passed
        // over. The check holds for version 2 as well, although that version reads no lists.
        if (id.isNull())
            throw RuntimeError(kInvalidUseOfNull, kSource,
                               QStringLiteral("番号のない水系-路線情報があるため、水系-路線情報を読み込めません。"));
        RosenInfo e;
        e.id = InfoDBLong(id);
        e.RosenCode = text(*rs, "RosenCode");
        e.Rosen = text(*rs, "Rosen");
        if (version == GyomuVersion::V3)
            e.RoadDivision = text(*rs, "RoadDivision");
        r.routes << e;
    }
    // Version 2 ends here and does not touch the tGYOMU_ROSENINFO tables, so its files need not
    // have them.
    if (version != GyomuVersion::V3)
        return;
    for (RosenInfo &e : r.routes)
        ReadRouteChildRows(db, "tGYOMU_ROSENINFO", e.id, e.riverCodes, e.lrCodes, e.stations, e.markers);
}

// ---- writing ------------------------------------------------------------------------------------

QString zeroWhenEmpty(const QString &text) { return text.isEmpty() ? QStringLiteral("0") : text; }

void writeGyomuRow(const dao::DatabasePtr &db, GyomuVersion version, const GyomuRecord &record)
{
    // The defaults and the padding below go into a copy, so the record the caller holds, and may
    // compare later, is not changed by saving.
    GyomuRecord r = record;
    r.GyomuNo = zeroWhenEmpty(r.GyomuNo);
    r.CompCode = zeroWhenEmpty(r.CompCode);
    // This has to run before the columns are written, since the loop below takes the eight station
    // and marker fields from r.
    if (version == GyomuVersion::V3)
        CopyFirstRoutePlaces(r);
    else
        PadPlaceFields(r);
    QList<GyomuTextColumn> columns = GyomuColumns(version);
    if (version == GyomuVersion::V3) // version 3 reads them from its routes, but keeps the copy
        columns << GyomuTextColumn{"PlacePSn", &GyomuRecord::PlacePSn} << GyomuTextColumn{"PlacePSm", &GyomuRecord::PlacePSm}
                << GyomuTextColumn{"PlacePEn", &GyomuRecord::PlacePEn} << GyomuTextColumn{"PlacePEm", &GyomuRecord::PlacePEm}
                << GyomuTextColumn{"PlaceMSn", &GyomuRecord::PlaceMSn} << GyomuTextColumn{"PlaceMSm", &GyomuRecord::PlaceMSm}
                << GyomuTextColumn{"PlaceMEn", &GyomuRecord::PlaceMEn} << GyomuTextColumn{"PlaceMEm", &GyomuRecord::PlaceMEm};
    dao::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT * FROM tGYOMU"));
    // Only the first row is edited when there is one; a row is added only to an empty table, so
    // repeated saves do not pile up rows.
    if (rs->Eof()) {
        rs->AddNew();
    } else {
        rs->MoveFirst();
        rs->Edit();
    }
    // Columns outside the list are not set, so a version 2 save leaves TecrisVersion and Land of
    // an existing row as they were.
    for (const GyomuTextColumn &c : columns)
        rs->SetValue(QLatin1String(c.name), r.*c.member);
    rs->SetValue(QStringLiteral("GyomuNaiyo"), r.GyomuNaiyo);
    rs->Update();
    rs->Close();
}


// The trimmed, non-empty cells of a one-column grid, each written as (n, cell, n).
void writeCodes(const dao::DatabasePtr &db, const char *table, const char *column, const QStringList &cells)
{
    // The table is emptied even when cells holds nothing to write, so that a list the user has
    // cleared is cleared in the file too.
    ClearChildTable(db, table);
    // Table and column names cannot be bound as parameters, so they are put into the text; they
    // come from literals in this file. The values themselves are bound.
    const QString sql = QStringLiteral("INSERT INTO %1 (id, %2, vno) VALUES (?, ?, ?)").arg(QLatin1String(table), QLatin1String(column));
    int n = 0;
    for (const QString &cell : cells) {
        const QString code = TrimGridCell(cell);
        // An empty cell is skipped before n is raised, so the numbers have no gaps: the cells "A",
        // "", "B" are written as (1, A, 1) and (2, B, 2).
        if (code.isEmpty())
            continue;
        ++n;
        db->Execute(sql, {n, code, n});
    }
}

// Routes are numbered afresh by their position, whatever id they were read with, and the code
// lists carry the same j + 1 as RosenID. No route is left out here, not even an empty one;
// skipping one would also need the numbering of its lists to follow.
void writeRoutesV3(const dao::DatabasePtr &db, const GyomuRecord &r)
{
    ClearChildTable(db, "tGYOMU_ROSEN");
    for (int j = 0; j < r.routes.size(); ++j)
        db->Execute(QStringLiteral("INSERT INTO tGYOMU_ROSEN (id, RosenCode, Rosen, RoadDivision, vno) VALUES (?, ?, ?, ?, ?)"),
                    {j + 1, r.routes[j].RosenCode, r.routes[j].Rosen, r.routes[j].RoadDivision, j + 1});

    // The four lists of the routes: rows numbered across all routes (c), vno within the route (v).
    const auto writeCodeList = [&](const char *table, const char *idColumn, const char *column, QStringList RosenInfo::*list,
                                   QString (*stored)(const QString &)) {
        ClearChildTable(db, table);
        const QString sql = QStringLiteral("INSERT INTO %1 (%2, RosenID, %3, vno) VALUES (?, ?, ?, ?)")
                                .arg(QLatin1String(table), QLatin1String(idColumn), QLatin1String(column));
        // c runs on over all routes while v starts again for each. Routes with the river codes {A,
        // B} and {C} give the rows (1, 1, A, 1), (2, 1, B, 2) and (3, 2, C, 1).
        int c = 0;
        for (int j = 0; j < r.routes.size(); ++j) {
            int v = 0;
            for (const QString &held : r.routes[j].*list) {
                const QString code = stored(held);
                // The test is made on the value as stored, after conversion. The single empty
                // element that stands for a river code list without data therefore writes no row.
                if (code.isEmpty())
                    continue;
                ++c, ++v;
                db->Execute(sql, {c, j + 1, code, v});
            }
        }
    };
    writeCodeList("tGYOMU_ROSENINFO_KASENCODE", "KasenCodeID", "KasenCode", &RosenInfo::riverCodes,
                  [](const QString &s) { return s; });
    writeCodeList("tGYOMU_ROSENINFO_LRCODE", "LRCodeID", "LRCode", &RosenInfo::lrCodes, FormatLRCode);

    WriteRouteRanges(db, "tGYOMU_ROSENINFO_SOKUTEN", "PlacePID", "PlaceP", r.routes, &RosenInfo::stations);
    WriteRouteRanges(db, "tGYOMU_ROSENINFO_KYORIHYO", "PlaceMID", "PlaceM", r.routes, &RosenInfo::markers);
}

void writeRoutesV2(const dao::DatabasePtr &db, const GyomuRecord &r)
{
    ClearChildTable(db, "tGYOMU_ROSEN");
    int n = 0;
    for (const RosenInfo &e : r.routes) {
        const QString code = TrimGridCell(e.RosenCode), name = TrimGridCell(e.Rosen);
        // A row is dropped only when both cells are empty; a code without a name, or a name
        // without a code, is kept.
        if (code.isEmpty() && name.isEmpty())
            continue;
        ++n;
        db->Execute(QStringLiteral("INSERT INTO tGYOMU_ROSEN (id, RosenCode, Rosen, vno) VALUES (?, ?, ?, ?)"), {n, code, name, n});
    }
}

// Opens no transaction of its own: the DELETEs take effect before the INSERTs, so it must run
// inside the one SaveGyomuRecord has begun.
void writeChildTables(const dao::DatabasePtr &db, GyomuVersion version, const GyomuRecord &r)
{
    ClearChildTable(db, "tGYOMU_ADDR");
    int n = 0;
    for (const AddressRow &row : AddressRowsToSave(r.addresses)) {
        ++n;
        db->Execute(QStringLiteral("INSERT INTO tGYOMU_ADDR (id, AddrCode, Addr, vno) VALUES (?, ?, ?, ?)"), {n, row.AddrCode, row.Addr, n});
    }
    if (version == GyomuVersion::V3)
        writeRoutesV3(db, r);
    else
        writeRoutesV2(db, r);
    writeCodes(db, "tGYOMU_BUNYACODE", "BunyaCode", r.bunyaCodes);
    writeCodes(db, "tGYOMU_KEYWORD", "Keyword", r.keywords);
    ClearChildTable(db, "tGYOMU_RESERVE");
    const QStringList reserve = ReserveLinesToSave(r.reserveLines);
    // vno is the line's position from 1, which is the sole order LoadGyomuRecord sorts these rows
    // by; no id is written for them.
    for (int t = 1; t <= reserve.size(); ++t)
        db->Execute(QStringLiteral("INSERT INTO tGYOMU_RESERVE (Reserve, vno) VALUES (?, ?)"), {reserve[t - 1], t});
}

} // namespace

// Faults pass through two handlers: the inner one adds the file's name to what the database
// reports, the outer one tells the user and turns every RuntimeError into a null result.
dao::DatabasePtr OpenGyomuFile(const dao::WorkspacePtr &ws, const QString &path, ui::Feedback &feedback)
{
    try {
        if (!ws)
            throw RuntimeError(err::DatabaseNotInitialized, kSource, QStringLiteral("データベースが初期化されていません。"));
        if (!QFileInfo(path).isFile())
            throw RuntimeError(kFileNotFound, kSource, QStringLiteral("業務データファイル「%1」が見つかりません。").arg(DisplayPath(path)));
        const bool readOnly = dao::IsReadOnlyFile(path) || dao::IsReadOnlyFolder(QFileInfo(path).absolutePath());
        dao::DatabasePtr db;
        try {
            db = ws->OpenDatabase(path, false, readOnly);
            // Opening and closing the table is a probe: a database of another kind fails here,
            // while the path is at hand for the message, and not at the first read.
            db->OpenRecordset(QStringLiteral("SELECT * FROM tGYOMU"))->Close();
        } catch (const RuntimeError &e) {
            // db is set only when the file opened but the probe failed; it is then closed before
            // the fault goes on. A fault in closing must not hide the first one.
            if (db)
                Ignoring([&] { db->Close(); });
            throw RuntimeError(e.Number, kSource,
                               QStringLiteral("「%1」は業務データファイルとして開けません。\r\n%2").arg(DisplayPath(path), e.Description));
        }
        return db;
    } catch (const RuntimeError &e) {
        ReportRuntimeError(feedback, e);
        return {};
    }
}

GyomuRecord LoadGyomuRecord(const dao::DatabasePtr &db, GyomuVersion version, ui::Feedback &feedback, const QDate &today)
{
    GyomuRecord r;
    if (!db)
        return r;
    try {
        // The order decides what a damaged file still yields: a fault in one table leaves the
        // lists of all later ones empty.
        readGyomuRow(db, version, r, today);
        readRoutes(db, version, r);
        r.addresses = readRows(db, QStringLiteral("SELECT * FROM tGYOMU_ADDR ORDER BY vno,id"), {}, addressOf);
        r.bunyaCodes = readRows(db, QStringLiteral("SELECT * FROM tGYOMU_BUNYACODE ORDER BY vno,id"), {}, bunyaOf);
        r.keywords = readRows(db, QStringLiteral("SELECT * FROM tGYOMU_KEYWORD ORDER BY vno,id"), {}, keywordOf);
        if (version == GyomuVersion::V2) { // its window has room for no more
            // mid leaves a shorter list as it is: two field codes stay two, while five become the
            // first three.
            r.bunyaCodes = r.bunyaCodes.mid(0, kGyomuBunyaRows);
            r.keywords = r.keywords.mid(0, kGyomuKeywordRows);
        }
        r.reserveLines = readRows(db, QStringLiteral("SELECT * FROM tGYOMU_RESERVE ORDER BY vno"), {}, reserveOf);
    } catch (const RuntimeError &e) {
        r.complete = false;
        ReportRuntimeError(feedback, e);
    }
    return r;
}

bool SaveGyomuRecord(const dao::WorkspacePtr &ws, const dao::DatabasePtr &db, GyomuVersion version,
                     const GyomuRecord &record, ui::Feedback &feedback, const QString &title)
{
    // Saving empties the child tables and fills them from the record, so a record read in part
    // would erase the rows that were not reached. It is refused before any transaction begins.
    if (!record.complete) {
        feedback.message(GyomuSaveFailedText(), title, ui::Icon::Warning);
        return false;
    }
    // The depth is taken before BeginTrans so that the handler undoes this save's level alone.
    // Called at depth 1, the save works at 2, and the rollback loop stops at 1 with the caller's
    // transaction still open.
    const int depth = ws ? ws->TransactionDepth() : 0;
    try {
        if (!ws)
            throw RuntimeError(err::DatabaseNotInitialized, title, QStringLiteral("データベースが初期化されていません。"));
        ws->BeginTrans();
        if (db) {
            writeGyomuRow(db, version, record);
            writeChildTables(db, version, record);
        }
        ws->CommitTrans();
        return true;
    } catch (const RuntimeError &e) {
        // A failed commit has already ended the transaction; any level of this save still open goes.
        while (ws && ws->TransactionDepth() > depth)
            Ignoring([&] { ws->Rollback(); });
        // The messages come after the rollback, so no level of this save is open while they are
        // shown.
        ReportRuntimeError(feedback, e);
        feedback.message(GyomuSaveFailedText(), title, ui::Icon::Warning);
        return false;
    }
}

QString GyomuSaveFailedText()
{
    return QStringLiteral("業務情報の保存に失敗しました。");
}

} // namespace dt
