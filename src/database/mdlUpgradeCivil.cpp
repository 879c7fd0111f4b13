// First phase of the project database upgrade: the facility tables (with the older reserve table
// converted to numbered reserve lines), the civil child tables and added fields, and the move of
// older data into them. Every statement here runs with its faults ignored; a later opening retries.
#include "database/mdlUpgradeProjectDB.h"

#include "database/mdlDTDB.h"
#include "database/mdlUpgradeLayout.h"

#include <vector>

namespace dt {

using namespace upgrade;

namespace {

// ---- facility tables ------------------------------------------------------------------------------

constexpr FieldSpec kFacilityFields[] = {
    {"facilityid", Kind::Long}, {"serialno", Kind::Text}, {"facilityname", Kind::Text}, {"compnote", Kind::Text},
    {"ordernote", Kind::Text}, {"vno", Kind::Long}, {"xmlexport", Kind::Long1},
    {"flags1", Kind::Long}, {"flags2", Kind::Long}, {"flags3", Kind::Long}, {"flags4", Kind::Long}, {"flags5", Kind::Long}};
constexpr IndexSpec kFacilityIndexes[] = {{"facilityid"}, {"facilityid", true}, {"vno"}};

// FileNameJP is not in this layout. A table created from it gets that field from the civil step,
// which adds it to tFACILITY_ORGFILES once the table exists.
constexpr FieldSpec kFacilityOrgFilesFields[] = {
    {"id", Kind::Long}, {"facilityid", Kind::Long}, {"FileName", Kind::Text}, {"SoftwareName", Kind::Text},
    {"Naiyo", Kind::Text}, {"OutputFileName", Kind::Text}, {"vno", Kind::Long}, {"xmlexport", Kind::Long1},
    {"flags1", Kind::Long}, {"flags2", Kind::Long}, {"flags3", Kind::Long}, {"flags4", Kind::Long}, {"flags5", Kind::Long},
    {"date", Kind::Date}};
// Shared by the tFACILITY_ORGFILES and tFACILITY_RESERVE layouts, so both must keep the fields id,
// facilityid and vno.
constexpr IndexSpec kFacilityChildIndexes[] = {{"id"}, {"id", true}, {"facilityid"}, {"vno"}};

// The id is an AutoNumber here, so convertOldReserveTable inserts its rows without one.
constexpr FieldSpec kFacilityReserveFields[] = {
    {"id", Kind::AutoNumber}, {"facilityid", Kind::Long}, {"Reserve", Kind::Text}, {"vno", Kind::Long},
    {"xmlexport", Kind::Long1},
    {"flags1", Kind::Long}, {"flags2", Kind::Long}, {"flags3", Kind::Long}, {"flags4", Kind::Long}, {"flags5", Kind::Long}};

constexpr FieldSpec kFacilitySoftFields[] = {
    {"id", Kind::AutoNumber}, {"SoftwareName", Kind::Text}, {"SoftwareVersion", Kind::Text},
    {"SoftMakerName", Kind::Text}, {"SoftMakerTag", Kind::Text}, {"vno", Kind::Long}};
// Used for tFACILITY_SOFT and for tKOJI_ROSENINFO; a layout that takes this set needs both an id
// and a vno field.
constexpr IndexSpec kIdIndexes[] = {{"id"}, {"id", true}, {"vno"}};

const QString kFacilityReserve = QStringLiteral("tFACILITY_RESERVE");

// One row of the older reserve table, held in memory while the table is dropped and built again.
// The older id is not kept, as the new table numbers its lines itself.
struct KeptReserve
{
    std::int32_t facilityId;
    QString reserve;
    std::int32_t vno;
};

// The older reserve table was keyed by its facility record; the current one numbers its lines.
bool isOldReserveKey(const QString &keyFields)
{
    // DAO writes an index's fields with a sign for the direction, "+" being ascending. The match
    // is exact: a key over id, a key of several fields or an empty string (no primary key found)
    // all count as not old, and the table is then left alone.
    return keyFields == QLatin1String("+facilityid");
}

// Rewrites the older reserve table in the current layout. Its rows are read first, and the table is
// replaced inside a transaction level of its own that is committed only once every kept row is in:
// a fault anywhere leaves the older table with all its rows for the next opening to try again.
void convertOldReserveTable(const dao::DatabasePtr &db, const TableLayout &layout)
{
    // Everything is copied to memory before the table is touched, because the replacement has the
    // same name and the two cannot exist side by side.
    std::vector<KeptReserve> kept;
    try {
        // Reading in id order makes the new AutoNumber values follow the older sequence of the
        // lines.
        dao::RecordsetPtr rs = db->OpenRecordset(
            QStringLiteral("SELECT facilityid, Reserve, vno FROM tFACILITY_RESERVE ORDER BY id"));
        for (; !rs->Eof(); rs->MoveNext()) {
            const QVariant id = rs->Value(QStringLiteral("facilityid"));
            // A line without a facility number of at least 1 belongs to no facility and is not
            // carried over: Null, 0 and -1 are dropped, 1 is kept.
            if (id.isNull() || DBLong(id) < 1)
                continue;
            kept.push_back({DBLong(id), DBText(rs->Value(QStringLiteral("Reserve"))), DBLong(rs->Value(QStringLiteral("vno")))});
        }
    } catch (const RuntimeError &) {
        return; // rows that cannot be read are not given up
    }

    const dao::WorkspacePtr ws = db->GetWorkspace();
    // Without a transaction the deletion below could not be undone, so the older table is then
    // left as it is.
    if (!ws || !Try([&] { ws->BeginTrans(); }))
        return;
    const bool converted = Try([&] {
        // The deletion has to come first, since the new definition is appended under the same
        // name.
        db->DeleteTableDef(kFacilityReserve);
        db->AppendTableDef(BuildTableDef(db, kFacilityReserve, layout));
        for (const KeptReserve &row : kept) {
            // One failed insert leaves the lambda at once, so the commit is not reached and the
            // rollback below brings the older table back.
            db->Execute(QStringLiteral("INSERT INTO tFACILITY_RESERVE (facilityid, Reserve, vno) VALUES (?, ?, ?)"),
                        QVariantList{row.facilityId, row.reserve, row.vno});
        }
        // The commit is inside the guarded block so that a commit that fails is also answered with
        // a rollback.
        ws->CommitTrans();
    });
    if (!converted)
        Try([&] { ws->Rollback(); });
}

// ---- civil child tables -----------------------------------------------------------------------------

constexpr FieldSpec kRosenInfoFields[] = {
    {"id", Kind::Long}, {"RosenCode", Kind::Text}, {"Rosen", Kind::Text}, {"RoadDivision", Kind::Text},
    {"KasenCode", Kind::Text}, {"vno", Kind::Long}, {"flags1", Kind::Long}, {"flags2", Kind::Long}, {"flags3", Kind::Long}};

constexpr FieldSpec kKasenCodeFields[] = {
    {"KasenCodeID", Kind::Long}, {"RosenID", Kind::Long}, {"KasenCode", Kind::Text}, {"vno", Kind::Long},
    {"flags1", Kind::Long}, {"flags2", Kind::Long}, {"flags3", Kind::Long}};
constexpr IndexSpec kKasenCodeIndexes[] = {{"KasenCodeID"}, {"KasenCodeID", true}, {"RosenID"}, {"vno"}};

constexpr FieldSpec kLRCodeFields[] = {
    {"LRCodeID", Kind::Long}, {"RosenID", Kind::Long}, {"LRCode", Kind::Text}, {"vno", Kind::Long},
    {"flags1", Kind::Long}, {"flags2", Kind::Long}, {"flags3", Kind::Long}};
constexpr IndexSpec kLRCodeIndexes[] = {{"LRCodeID"}, {"LRCodeID", true}, {"RosenID"}, {"vno"}};

constexpr FieldSpec kSokutenFields[] = {
    {"PlacePID", Kind::Long}, {"RosenID", Kind::Long}, {"PlacePSn", Kind::Text}, {"PlacePSm", Kind::Text},
    {"PlacePEn", Kind::Text}, {"PlacePEm", Kind::Text}, {"vno", Kind::Long},
    {"flags1", Kind::Long}, {"flags2", Kind::Long}, {"flags3", Kind::Long}, {"flags4", Kind::Long}};
constexpr IndexSpec kSokutenIndexes[] = {{"PlacePID"}, {"PlacePID", true}, {"RosenID"}, {"vno"}};

constexpr FieldSpec kKyorihyoFields[] = {
    {"PlaceMID", Kind::Long}, {"RosenID", Kind::Long}, {"PlaceMSn", Kind::Text}, {"PlaceMSm", Kind::Text},
    {"PlaceMEn", Kind::Text}, {"PlaceMEm", Kind::Text}, {"vno", Kind::Long},
    {"flags1", Kind::Long}, {"flags2", Kind::Long}, {"flags3", Kind::Long}, {"flags4", Kind::Long}};
constexpr IndexSpec kKyorihyoIndexes[] = {{"PlaceMID"}, {"PlaceMID", true}, {"RosenID"}, {"vno"}};

// This layout and the photo one below share kMeetLinkIndexes, so both must keep ReferrerID, LinkID
// and vno.
constexpr FieldSpec kMeetDrawLinkFields[] = {
    {"ReferrerID", Kind::Long}, {"LinkID", Kind::Long}, {"ZumenType", Kind::Long}, {"ZumenID", Kind::Long},
    {"FileName", Kind::Text}, {"vno", Kind::Long}, {"flags1", Kind::Long}, {"flags2", Kind::Long}, {"flags3", Kind::Long}};
constexpr FieldSpec kMeetPhotoLinkFields[] = {
    {"ReferrerID", Kind::Long}, {"LinkID", Kind::Long}, {"SerialNo", Kind::Text}, {"vno", Kind::Long},
    {"flags1", Kind::Long}, {"flags2", Kind::Long}, {"flags3", Kind::Long}};
constexpr IndexSpec kMeetLinkIndexes[] = {{"ReferrerID"}, {"ReferrerID", true}, {"LinkID"}, {"vno"}};

constexpr FieldSpec kOrgFilesReserveFields[] = {
    {"id", Kind::Long}, {"LinkID", Kind::Long}, {"Reserve", Kind::Text}, {"vno", Kind::Long},
    {"flags1", Kind::Long}, {"flags2", Kind::Long}, {"flags3", Kind::Long}};
constexpr IndexSpec kOrgFilesReserveIndexes[] = {{"id"}, {"id", true}, {"LinkID"}, {"vno"}};

// The upgrade fills FolderID, FolderName, FolderNameJP and vno when it creates this table (see
// seedSubFolders); the other fields are left unset by those inserts.
constexpr FieldSpec kSubFolderFields[] = {
    {"FolderID", Kind::Long}, {"FolderName", Kind::Text}, {"FolderNameJP", Kind::Text}, {"vno", Kind::Long},
    {"xmlexport", Kind::Long1}, {"OutputFileName", Kind::Text}, {"Reserve", Kind::Text},
    {"flags1", Kind::Long}, {"flags2", Kind::Long}, {"flags3", Kind::Long}};
constexpr IndexSpec kSubFolderIndexes[] = {{"FolderID"}, {"FolderID", true}, {"vno"}};

constexpr FieldSpec kDrawingKosyuFields[] = {
    {"AddKosyuID", Kind::Long}, {"AddKosyuValue", Kind::Text}, {"AddKosyuNote", Kind::Text}, {"vno", Kind::Long},
    {"xmlexport", Kind::Long1}, {"flags1", Kind::Long}, {"flags2", Kind::Long}, {"flags3", Kind::Long}};
constexpr IndexSpec kDrawingKosyuIndexes[] = {{"AddKosyuID"}, {"AddKosyuID", true}, {"vno"}};

constexpr FieldSpec kDrawingFolderFields[] = {
    {"SubFolderID", Kind::Long}, {"SubFolderName", Kind::Text}, {"SubFolderNote", Kind::Text}, {"vno", Kind::Long},
    {"xmlexport", Kind::Long1}, {"flags1", Kind::Long}, {"flags2", Kind::Long}, {"flags3", Kind::Long}};
constexpr IndexSpec kDrawingFolderIndexes[] = {{"SubFolderID"}, {"SubFolderID", true}, {"vno"}};

// Latitude and longitude are text, as are the zone, X and Y of the next layout:
// moveDatumCoordinates copies the older values as strings, without reading them as numbers.
constexpr FieldSpec kCoordinateBLFields[] = {
    {"CoordinateBLID", Kind::Long}, {"LinkID", Kind::Long}, {"Latitude", Kind::Text}, {"Longitude", Kind::Text},
    {"vno", Kind::Long}, {"xmlexport", Kind::Long1}, {"flags1", Kind::Long}, {"flags2", Kind::Long}, {"flags3", Kind::Long}};
constexpr IndexSpec kCoordinateBLIndexes[] = {{"CoordinateBLID"}, {"CoordinateBLID", true}, {"vno"}};

constexpr FieldSpec kCoordinateXYFields[] = {
    {"CoordinateXYID", Kind::Long}, {"LinkID", Kind::Long}, {"ZoneNo", Kind::Text}, {"X", Kind::Text}, {"Y", Kind::Text},
    {"vno", Kind::Long}, {"xmlexport", Kind::Long1}, {"flags1", Kind::Long}, {"flags2", Kind::Long}, {"flags3", Kind::Long}};
constexpr IndexSpec kCoordinateXYIndexes[] = {{"CoordinateXYID"}, {"CoordinateXYID", true}, {"vno"}};

constexpr FieldSpec kDrawingLayerFields[] = {
    {"LayerID", Kind::Long}, {"LinkID", Kind::Long}, {"LayerName", Kind::Text}, {"LayerNote", Kind::Text},
    {"vno", Kind::Long}, {"xmlexport", Kind::Long1}, {"flags1", Kind::Long}, {"flags2", Kind::Long}, {"flags3", Kind::Long}};
constexpr IndexSpec kDrawingLayerIndexes[] = {{"LayerID"}, {"LayerID", true}, {"vno"}};

// Fields added to tables the template provides.
constexpr FieldSpec kKojiAdded[] = {{"CorinsVersion", Kind::Text}, {"Land", Kind::Text}};
constexpr FieldSpec kMeetAdded[] = {{"UpperSerialNo", Kind::Text}, {"LowerSerialNo", Kind::Text},
                                    {"DrawLinkID", Kind::Long}, {"PhotoLinkID", Kind::Long}};
// Used for three tables: tMEET_ORGFILES, tPLAN_ORGFILES and tFACILITY_ORGFILES.
constexpr FieldSpec kFileNameJPAdded[] = {{"FileNameJP", Kind::Text}};
constexpr FieldSpec kOthrsAdded[] = {{"SubFolderID", Kind::Long}, {"SubFolderName", Kind::Text},
                                     {"SubFolderNameJP", Kind::Text}};
constexpr FieldSpec kOthrsOrgFilesAdded[] = {{"SerialNo", Kind::Text}, {"FileNameJP", Kind::Text},
                                             {"ReserveLinkID", Kind::Long}};
// Used for both tDRAWING_S and tDRAWING_F. LinkID is filled from ZumenID after it is added, and
// the coordinate rows are then tied to the drawing through it.
constexpr FieldSpec kDrawingAdded[] = {{"TargetKosyu", Kind::Text}, {"AddedZumenTypeMark", Kind::Text},
                                       {"AddedZumenTypeNote", Kind::Text}, {"SubFolder", Kind::Text},
                                       {"Land", Kind::Text}, {"LinkID", Kind::Long}};

// One change of the civil step, in the order they are made: either fields added to a table that
// exists (never creating it) or a table created with its layout when missing.
struct CivilChange
{
    // Compared byte by byte, case included, in CivilNotes::indexOf, so the names used in the
    // migration must be spelled just as here.
    const char *table;
    bool addFields; // else: create the table
    // For added fields the index list stays empty and is not read; for a created table both lists
    // are used.
    TableLayout layout;
};

// The position in this array is the key to the three lists of CivilNotes, and a table may appear
// once only, as the search stops at the first match. A new entry is enough to change the schema;
// moving data into it needs a step in migrateCivilData as well.
const CivilChange kCivilChanges[] = {
    {"tKOJI", true, {kKojiAdded, {}}},
    {"tKOJI_ROSENINFO", false, {kRosenInfoFields, kIdIndexes}},
    {"tKOJI_ROSENINFO_KASENCODE", false, {kKasenCodeFields, kKasenCodeIndexes}},
    {"tKOJI_ROSENINFO_LRCODE", false, {kLRCodeFields, kLRCodeIndexes}},
    {"tKOJI_ROSENINFO_KYORIHYO", false, {kKyorihyoFields, kKyorihyoIndexes}},
    {"tKOJI_ROSENINFO_SOKUTEN", false, {kSokutenFields, kSokutenIndexes}},
    {"tMEET", true, {kMeetAdded, {}}},
    {"tMEET_ORGFILES", true, {kFileNameJPAdded, {}}},
    {"tMEET_REFERRER_DRAW", false, {kMeetDrawLinkFields, kMeetLinkIndexes}},
    {"tMEET_REFERRER_PHOTO", false, {kMeetPhotoLinkFields, kMeetLinkIndexes}},
    {"tPLAN_ORGFILES", true, {kFileNameJPAdded, {}}},
    {"tFACILITY_ORGFILES", true, {kFileNameJPAdded, {}}},
    {"tOTHRS", true, {kOthrsAdded, {}}},
    {"tOTHRS_ORGFILES", true, {kOthrsOrgFilesAdded, {}}},
    {"tOTHRS_ORGFILES_RESERVE", false, {kOrgFilesReserveFields, kOrgFilesReserveIndexes}},
    {"tOTHRS_SUBFOLDER", false, {kSubFolderFields, kSubFolderIndexes}},
    {"tDRAWING_S", true, {kDrawingAdded, {}}},
    {"tDRAWING_S_KOSYU", false, {kDrawingKosyuFields, kDrawingKosyuIndexes}},
    {"tDRAWING_S_FOLDER", false, {kDrawingFolderFields, kDrawingFolderIndexes}},
    {"tDRAWING_S_COORDINATEBL", false, {kCoordinateBLFields, kCoordinateBLIndexes}},
    {"tDRAWING_S_COORDINATEXY", false, {kCoordinateXYFields, kCoordinateXYIndexes}},
    {"tDRAWING_S_LAYER", false, {kDrawingLayerFields, kDrawingLayerIndexes}},
    {"tDRAWING_F", true, {kDrawingAdded, {}}},
    {"tDRAWING_F_KOSYU", false, {kDrawingKosyuFields, kDrawingKosyuIndexes}},
    {"tDRAWING_F_FOLDER", false, {kDrawingFolderFields, kDrawingFolderIndexes}},
    {"tDRAWING_F_COORDINATEBL", false, {kCoordinateBLFields, kCoordinateBLIndexes}},
    {"tDRAWING_F_COORDINATEXY", false, {kCoordinateXYFields, kCoordinateXYIndexes}},
    {"tDRAWING_F_LAYER", false, {kDrawingLayerFields, kDrawingLayerIndexes}},
};

// What the inspection found before any change: per change, whether the table was there, its
// definition where fields are to be added to it (none when it has them all or is missing) and, for
// field additions, one flag per listed field. The migration reads these notes.
struct CivilNotes
{
    // The three lists run parallel to kCivilChanges: entry i of each belongs to change i, so every
    // path of the inspection must append to all three.
    std::vector<bool> present;
    std::vector<dao::TableDefPtr> tables;
    // The inner list follows the order of layout.fields, true meaning the field was already there.
    // It is empty for tables that are to be created.
    std::vector<QList<bool>> flags;

    // Gives -1 for a name that is not in kCivilChanges. The two functions below use the result as
    // an index without testing it, so they may be asked only about tables listed there.
    int indexOf(const char *table) const
    {
        for (size_t i = 0; i < std::size(kCivilChanges); ++i) {
            if (qstrcmp(kCivilChanges[i].table, table) == 0)
                return int(i);
        }
        return -1;
    }
    // Tells the state before the upgrade. It stays false for a table created in this run, which is
    // how the migration knows that the table still needs its first rows.
    bool tablePresent(const char *table) const { return present[size_t(indexOf(table))]; }
    // The table was there and lacked the field (a missing table gets no field and no migration).
    bool lacked(const char *table, const char *field) const
    {
        const size_t i = size_t(indexOf(table));
        // A table entered for creation has no flags, so it never counts as lacking a field.
        if (!present[i] || flags[i].isEmpty())
            return false;
        const TableLayout &layout = kCivilChanges[i].layout;
        for (size_t f = 0; f < layout.fields.size(); ++f) {
            if (qstrcmp(layout.fields[f].name, field) == 0)
                return !flags[i][qsizetype(f)];
        }
        // A field not listed for the table counts as not lacking, so no data is moved for it.
        return false;
    }
};

// Must run before the first change, since the migration depends on knowing what was missing. It
// goes through the changes in array order and leaves the database as it is.
CivilNotes inspectCivilTables(const dao::DatabasePtr &db, const SchemaCatalogue &known)
{
    CivilNotes notes;
    for (const CivilChange &c : kCivilChanges) {
        const QString name = QLatin1String(c.table);
        // Only a "yes" from the catalogue is relied on; it saves fetching the table definition.
        // After a "no" the database itself is asked below, so a table created a moment ago by the
        // facility step is still found.
        const bool listed = c.addFields ? known.HasAllFields(name, c.layout.fields) : known.HasTable(name);
        if (listed) {
            notes.present.push_back(true);
            notes.tables.push_back(nullptr);
            // All flags are set to true, so that lacked() answers false for each of the fields.
            notes.flags.push_back(c.addFields ? QList<bool>(qsizetype(c.layout.fields.size()), true) : QList<bool>{});
            continue;
        }
        dao::TableDefPtr table = GetTableDef(db, name);
        notes.present.push_back(table != nullptr);
        notes.flags.push_back(c.addFields ? FieldFlags(table, c.layout.fields) : QList<bool>{});
        // The pointer is moved away here, so this has to stay after the two lines that still read
        // it.
        notes.tables.push_back(std::move(table));
    }
    return notes;
}

// ---- migration of older data -------------------------------------------------------------------------

void fillLink(const dao::DatabasePtr &db, const char *table, const char *linkField, const char *idField)
{
    // The update has no WHERE and overwrites the link of every row, so it is fit only for a field
    // that was missing until now. For tMEET it runs "UPDATE tMEET SET DrawLinkID = MeetID". Table
    // and field names cannot be bound as parameters and are put into the text; they come from
    // literals in migrateCivilData.
    Try([&] {
        db->Execute(QStringLiteral("UPDATE %1 SET %2 = %3").arg(QLatin1String(table), QLatin1String(linkField), QLatin1String(idField)));
    });
}

QString subFolderName(std::int32_t folderId)
{
    // Pads to three digits but does not cut longer numbers: 7 gives "ORG007", 1000 gives
    // "ORG1000".
    return QStringLiteral("ORG%1").arg(folderId, 3, 10, QLatin1Char('0'));
}

bool insertSubFolder(const dao::DatabasePtr &db, std::int32_t folderId, const QString &nameJP)
{
    // The folder number also serves as vno, so the folders are numbered in the order they were
    // added. The result is true only when the row went in, which seedSubFolders counts on.
    return Try([&] {
        db->Execute(QStringLiteral("INSERT INTO tOTHRS_SUBFOLDER (FolderID, FolderName, FolderNameJP, vno) VALUES (?, ?, ?, ?)"),
                    QVariantList{folderId, subFolderName(folderId), nameJP, folderId});
    });
}

// One sub-folder per type name the older OTHRS records used; the three defaults when none did.
void seedSubFolders(const dao::DatabasePtr &db)
{
    // Filled inside the guarded block but declared outside it, so names read before a fault are
    // still used.
    QStringList typeNames;
    Try([&] {
        dao::RecordsetPtr rs = db->OpenRecordset(
            QStringLiteral("SELECT othrstypename FROM tOTHRS GROUP BY othrstypename ORDER BY othrstypename"));
        for (; !rs->Eof(); rs->MoveNext())
            typeNames << DBText(rs->Value(0)); // Null counts as empty
    });
    int added = 0;
    for (const QString &name : typeNames) {
        // Records without a type name, Null or empty, give no folder.
        if (name.isEmpty())
            continue;
        // The number is asked for anew for each name, after the row before it is in. A failure in
        // either step skips this name and goes on with the next.
        std::int32_t next = 0;
        if (Try([&] { next = GetNextID(db, QStringLiteral("tOTHRS_SUBFOLDER"), QStringLiteral("FolderID")); })
            && insertSubFolder(db, next, name))
            ++added;
    }
    // Counts rows actually inserted, not names found: if every insert failed, the defaults are
    // still tried.
    if (added > 0)
        return;
    // The fixed numbers 1 to 3 suit a table that has no rows yet and give the folders ORG001 to
    // ORG003. The first two names are the kinds that OthrsKindOfSubFolder looks for.
    insertSubFolder(db, 1, QStringLiteral("工事履行報告書"));
    insertSubFolder(db, 2, QStringLiteral("段階確認書"));
    insertSubFolder(db, 3, QStringLiteral("その他"));
}

// The datum coordinates older drawing rows carry in their own fields become coordinate rows,
// linked through the drawing's LinkID.
void moveDatumCoordinates(const dao::DatabasePtr &db, const QString &drawingTable, bool toBL, bool toXY)
{
    // The names follow the drawing table: tDRAWING_S leads to tDRAWING_S_COORDINATEBL and
    // tDRAWING_S_COORDINATEXY, which must match the entries in kCivilChanges.
    const QString blTable = drawingTable + QStringLiteral("_COORDINATEBL");
    const QString xyTable = drawingTable + QStringLiteral("_COORDINATEXY");
    Try([&] {
        // The values are read by position below, so the order of this field list must not change
        // alone. If the drawing table lacks one of the fields, the query faults and no coordinates
        // are moved.
        dao::RecordsetPtr rs = db->OpenRecordset(
            QStringLiteral("SELECT DatumLatitude, DatumLongitude, DatumFNo, DatumFX, DatumFY, LinkID FROM %1 ORDER BY ZumenID")
                .arg(drawingTable));
        // Zero means that no number has been fetched yet. It is fetched at the first row that
        // needs one, so a drawing table without coordinates never asks, and a failed fetch is
        // tried again at the next such row.
        std::int32_t nextBL = 0, nextXY = 0;
        for (; !rs->Eof(); rs->MoveNext()) {
            const QString lat = DBText(rs->Value(0)), lon = DBText(rs->Value(1));
            const QString zone = DBText(rs->Value(2)), x = DBText(rs->Value(3)), y = DBText(rs->Value(4));
            // Kept as a variant rather than converted, so a Null link is passed on as Null and not
            // as 0.
            const QVariant link = rs->Value(5);
            // One filled value is enough: a latitude with an empty longitude still gives a row,
            // while two empty ones give none.
            if (toBL && (!lat.isEmpty() || !lon.isEmpty())) {
                // Guarded row by row, so one coordinate that cannot be inserted does not stop
                // those of the later drawings.
                Try([&] {
                    if (nextBL == 0)
                        nextBL = GetNextID(db, blTable, QStringLiteral("CoordinateBLID"));
                    db->Execute(QStringLiteral("INSERT INTO %1 (CoordinateBLID, LinkID, Latitude, Longitude, vno) VALUES (?, ?, ?, ?, 1)")
                                    .arg(blTable),
                                QVariantList{nextBL, link, lat, lon});
                    // Counted up only after the insert succeeded, so a failed row leaves no gap:
                    // starting at 1, with the second of three inserts failing, the rows get 1 and
                    // 2.
                    ++nextBL;
                });
            }
            // Independent of the test above: a drawing with both kinds of coordinates gets a row
            // in each table, both with the same link.
            if (toXY && (!zone.isEmpty() || !x.isEmpty() || !y.isEmpty())) {
                Try([&] {
                    if (nextXY == 0)
                        nextXY = GetNextID(db, xyTable, QStringLiteral("CoordinateXYID"));
                    db->Execute(QStringLiteral("INSERT INTO %1 (CoordinateXYID, LinkID, ZoneNo, X, Y, vno) VALUES (?, ?, ?, ?, ?, 1)")
                                    .arg(xyTable),
                                QVariantList{nextXY, link, zone, x, y});
                    ++nextXY;
                });
            }
        }
    });
}

// Each step is tied to what was missing at the inspection, so links and rows that users have
// changed since an earlier upgrade are not overwritten at later openings. It must run after the
// schema changes, as it writes to the new fields and tables.
void migrateCivilData(const dao::DatabasePtr &db, const CivilNotes &notes)
{
    if (notes.lacked("tMEET", "DrawLinkID"))
        fillLink(db, "tMEET", "DrawLinkID", "MeetID");
    if (notes.lacked("tMEET", "PhotoLinkID"))
        fillLink(db, "tMEET", "PhotoLinkID", "MeetID");
    if (notes.lacked("tOTHRS_ORGFILES", "ReserveLinkID"))
        fillLink(db, "tOTHRS_ORGFILES", "ReserveLinkID", "id");
    // Where creating the table failed, the inserts fail quietly too, and the next opening finds
    // the table still missing and comes here again.
    if (!notes.tablePresent("tOTHRS_SUBFOLDER"))
        seedSubFolders(db);

    // The LinkID is filled first, so the coordinates are linked through the values just set.
    if (notes.lacked("tDRAWING_S", "LinkID"))
        fillLink(db, "tDRAWING_S", "LinkID", "ZumenID");
    // The two tables are judged separately, so if one was already there, only the other is filled
    // and no coordinates are entered twice.
    bool toBL = !notes.tablePresent("tDRAWING_S_COORDINATEBL"), toXY = !notes.tablePresent("tDRAWING_S_COORDINATEXY");
    if (toBL || toXY)
        moveDatumCoordinates(db, QStringLiteral("tDRAWING_S"), toBL, toXY);
    if (notes.lacked("tDRAWING_F", "LinkID"))
        fillLink(db, "tDRAWING_F", "LinkID", "ZumenID");
    // Both flags are set again from the notes of the F tables; the values for tDRAWING_S must not
    // carry over.
    toBL = !notes.tablePresent("tDRAWING_F_COORDINATEBL");
    toXY = !notes.tablePresent("tDRAWING_F_COORDINATEXY");
    if (toBL || toXY)
        moveDatumCoordinates(db, QStringLiteral("tDRAWING_F"), toBL, toXY);
}

} // namespace

// Creates the facility tables that are missing and converts an older reserve table. The result is
// true in every case, even without a database, so it tells nothing about whether a table was made.
// It has to come before UpgradeOthrsDrawingSchema, which adds a field to tFACILITY_ORGFILES only
// if that table exists.
bool UpgradeFacilitySchema(const dao::DatabasePtr &db, const SchemaCatalogue &known)
{
    if (!db)
        return true;
    struct FacilityTable
    {
        QString name;
        TableLayout layout;
    };
    const FacilityTable tables[] = {
        {QStringLiteral("tFACILITY"), {kFacilityFields, kFacilityIndexes}},
        {QStringLiteral("tFACILITY_ORGFILES"), {kFacilityOrgFilesFields, kFacilityChildIndexes}},
        {kFacilityReserve, {kFacilityReserveFields, kFacilityChildIndexes}},
        {QStringLiteral("tFACILITY_SOFT"), {kFacilitySoftFields, kIdIndexes}},
    };
    for (const FacilityTable &t : tables) {
        // Stays empty when the table has no index named "PrimaryKey"; such a table is not taken
        // for the older layout.
        QString keyFields;
        bool exists = known.HasTable(t.name);
        if (exists) {
            // A table known to the catalogue has its key read from there too, without fetching its
            // definition.
            keyFields = known.PrimaryKeyFields(t.name);
        } else if (const dao::TableDefPtr existing = GetTableDef(db, t.name)) {
            exists = true;
            if (const dao::IndexPtr key = existing->GetIndex(QStringLiteral("PrimaryKey")))
                keyFields = key->Fields();
        }
        if (exists) {
            if (t.name == kFacilityReserve && isOldReserveKey(keyFields))
                convertOldReserveTable(db, t.layout);
            continue; // a table that exists is never altered here
        }
        // Guarded table by table, so one that cannot be created does not keep the others from
        // being made.
        Try([&] { db->AppendTableDef(BuildTableDef(db, t.name, t.layout)); });
    }
    return true;
}

// Works in three steps whose order matters: note what is missing, change the schema, then move the
// data by those notes. As with the facility step, the result is always true and reports no
// failure.
bool UpgradeOthrsDrawingSchema(const dao::DatabasePtr &db, const SchemaCatalogue &known)
{
    if (!db)
        return true;
    const CivilNotes notes = inspectCivilTables(db, known);
    for (size_t i = 0; i < std::size(kCivilChanges); ++i) {
        const CivilChange &c = kCivilChanges[i];
        const dao::TableDefPtr &table = notes.tables[i];
        if (c.addFields) {
            // A definition can be held although no field is missing, when the catalogue did not
            // list the table in full but the database has all its fields; so the flags are tested
            // as well as the pointer.
            if (!table || !AnyFlagMissing(notes.flags[i]))
                continue;
            for (size_t f = 0; f < c.layout.fields.size(); ++f) {
                // Fields already there are passed over, so a table that got some of its fields at
                // an earlier opening is completed now.
                if (!notes.flags[i][qsizetype(f)])
                    AddSpecField(table, c.layout.fields[f]);
            }
        } else if (!notes.present[i]) {
            Try([&] { db->AppendTableDef(BuildTableDef(db, QLatin1String(c.table), c.layout)); });
        }
    }
    // The notes still describe the state before the loop above and must not be taken again here: a
    // fresh inspection would find the new fields and tables present, and nothing would be
    // migrated.
    migrateCivilData(db, notes);
    return true;
}

} // namespace dt
