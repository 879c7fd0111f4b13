// Every text search statement has one condition per searched field, "[field] LIKE ?", with the typed
// text bound as the value, so no text can change what a statement does. The broken-link search
// reads each table once; the caller compares the names with one listing of each folder.
#include "categories/mdlSearchDB.h"

#include "categories/CategoryData.h"
#include "categories/mdlRuleBuild.h"
#include "common/basErrTrap.h"
#include "database/mdlDTDB.h"

#include <QStringList>
#include <initializer_list>
#include <set>

namespace dt {

namespace {

using Fields = std::initializer_list<const char *>;

// Drawing fields by the drawing standard of the folder.
constexpr Fields kDrawingFields57 = {
    "zumenid", "ZumenName", "ZumenFileName", "OutputFileName", "Maker", "SoftwareName", "ZumenSyakudo", "ZumenNo",
    "TargetKosyu", "AddedZumenTypeMark", "AddedZumenTypeNote", "SubFolder", "Land", "compnote", "ordernote", "storage"};
// Used for rules 6 and 8. These drawings are placed by the Place fields and DatumFNo, so
// TargetKosyu, SubFolder and Land are not searched here.
constexpr Fields kDrawingFields68 = {
    "zumenid", "ZumenName", "ZumenFileName", "OutputFileName", "Maker", "SoftwareName", "ZumenSyakudo", "ZumenNo",
    "PlacePSn", "PlacePSm", "PlacePEn", "PlacePEm", "PlaceMSn", "PlaceMSm", "PlaceMEn", "PlaceMEm", "PlaceF",
    "PlaceAddr", "DatumFNo", "compnote", "ordernote", "storage"};
// Used for rules 2 and 3: the list of rules 5 and 7 without AddedZumenTypeMark and
// AddedZumenTypeNote.
constexpr Fields kDrawingFields23 = {
    "zumenid", "ZumenName", "ZumenFileName", "OutputFileName", "Maker", "SoftwareName", "ZumenSyakudo", "ZumenNo",
    "TargetKosyu", "SubFolder", "Land", "compnote", "ordernote", "storage"};

constexpr Fields kMeetFields02 = {"serialno", "meettypename", "meetname", "kanrikubun", "meetno", "maker",
                                  "ordername", "issuedate", "acceptdate", "completedate", "compnote", "ordernote"};
// Differs from the 02 list in the numbering: UpperSerialNo and LowerSerialNo take the place of
// meetno.
constexpr Fields kMeetFields03 = {"serialno", "UpperSerialNo", "LowerSerialNo", "meettypename", "meetname",
                                  "kanrikubun", "maker", "ordername", "issuedate", "acceptdate", "completedate",
                                  "compnote", "ordernote"};
constexpr Fields kOrgFields02 = {"FileName", "SoftwareName", "Naiyo"};
constexpr Fields kOrgFields03 = {"FileName", "FileNameJP", "SoftwareName", "Naiyo"};
constexpr Fields kPlanFields = {"serialno", "planname", "compnote", "ordernote"};
constexpr Fields kFacilityFields = {"serialno", "facilityname", "compnote", "ordernote"};
constexpr Fields kOthrsFields02 = {"serialno", "othrsname", "othrstypename", "storage", "compnote", "ordernote"};
constexpr Fields kOthrsFields03 = {"SubFolderName", "SubFolderNameJP", "othrsname", "compnote", "ordernote"};
// SerialNo is searched here among the file columns, because under this family the number is read
// from tOTHRS_ORGFILES and not from the document; kOthrsFields03 therefore has no serialno.
constexpr Fields kOthrsOrgFields03 = {"SerialNo", "FileName", "FileNameJP", "SoftwareName", "Naiyo"};
constexpr Fields kReserveFields = {"Reserve"};
constexpr Fields kBuildDrawfFields = {"DataName", "ZumenType", "Floor", "ZumenCount", "ZumenNo", "ZumenSyakudo",
                                      "ShisetsuCode", "BuildingCode", "KojiType", "MediaType", "DataFileName", "CompNote"};
constexpr Fields kBuildDataFields = {"DataGroup1", "DataGroup2", "DataName", "CreateDate", "DataSubName",
                                     "DataFileName", "SoftwareName", "CompNote"};
constexpr Fields kBuildOrgFields = {"FileName", "SoftwareName"};

// Adds the ids of the rows of one table in which any of the fields contains the text.
void CollectIds(std::set<std::int32_t> &ids, const QString &table, const char *idField, Fields fields,
                const QString &text)
{
    // An empty table name would leave "FROM []" and an empty field list would leave nothing after
    // WHERE, so neither reaches the database.
    if (table.isEmpty() || fields.size() == 0)
        return;
    // Conditions and values grow together: each "?" takes the next value by position, so the one
    // pattern is appended once per field. kPlanFields gives four conditions joined by OR and four
    // equal values.
    QStringList conditions;
    QVariantList values;
    const QString pattern = ContainsPattern(text);
    for (const char *field : fields) {
        conditions << QStringLiteral("( [%1] LIKE ? )").arg(QLatin1String(field));
        values << pattern;
    }
    const QString id = QStringLiteral("[%1]").arg(QLatin1String(idField));
    const QString sql = QStringLiteral("SELECT %1 FROM [%2] WHERE %3 ORDER BY %1")
                            .arg(id, table, conditions.join(QStringLiteral(" OR ")));
    // Ids go straight into the caller's set, so what other tables have already contributed stays
    // there when this one cannot be read.
    Ignoring([&] {
        const dao::DatabasePtr db = GetProjectDB();
        if (!db)
            return;
        for (auto rs = db->OpenRecordset(sql, values); !rs->Eof(); rs->MoveNext())
            ids.insert(DBLong(rs->Value(0)));
    });
}

// The set already holds each id once and in ascending order, so copying it out gives the order the
// header promises.
std::vector<std::int32_t> Ascending(const std::set<std::int32_t> &ids) { return {ids.begin(), ids.end()}; }

// A record table with its reserve lines and its original files, all keyed by the record id.
std::vector<std::int32_t> FindInRecordTables(int recordCode, int reserveCode, int orgCode, const char *idField,
                                             Fields recordFields, Fields orgFields, const QString &text)
{
    // Without this check the pattern would be "**", which matches any text, and the search would
    // return nearly every record instead of none.
    if (text.isEmpty())
        return {};
    std::set<std::int32_t> ids;
    // The reserve and original-file rows carry the id of the record they belong to under the same
    // column name. A hit in any of the three tables therefore yields the record's id, and a record
    // hit in its name and in two of its files still appears once.
    CollectIds(ids, GetTableNameByCode(recordCode), idField, recordFields, text);
    CollectIds(ids, GetTableNameByCode(reserveCode), idField, kReserveFields, text);
    CollectIds(ids, GetTableNameByCode(orgCode), idField, orgFields, text);
    return Ascending(ids);
}

// The rows of a statement on the project whose file name the filter wants, as (number, name, file
// name) from the given columns; a statement that cannot be read gives nothing.
std::vector<NamedFile> ReadNamedFiles(const QString &sql, int numberColumn, int nameColumn, int fileColumn,
                                      const FileNameFilter &wanted)
{
    std::vector<NamedFile> files;
    Ignoring([&] {
        const dao::DatabasePtr db = GetProjectDB();
        if (!db)
            return;
        for (auto rs = db->OpenRecordset(sql); !rs->Eof(); rs->MoveNext()) {
            // The file name is read and trimmed first, so the filter sees the form that is
            // returned, and a refused row costs no further column reads.
            QString file = DBText(rs->Value(fileColumn)).trimmed();
            if (!wanted(file))
                continue;
            // A negative nameColumn means the statement has no name column and the name stays
            // empty. The file name is moved last, after the filter has finished with it.
            files.push_back({DBText(rs->Value(numberColumn)), nameColumn < 0 ? QString() : DBText(rs->Value(nameColumn)),
                             std::move(file)});
        }
    });
    return files;
}

// A record table joined with its original files (`table`_ORGFILES) on the id field; the fields are
// read as number, name, file name, display number.
QString JoinedOrgQuery(const char *table, const char *idField, const char *fields, const char *join)
{
    // The caller's fields must be exactly three columns, so that FileName lands in column 3, the
    // index the callers pass. For tMEET the join is tMEET with tMEET_ORGFILES on meetid, ordered
    // by meetid and then vno. "LEFT" keeps a record without files as one row with a null file
    // name; "INNER" drops it.
    const QString t = QLatin1String(table);
    const QString org = t + QStringLiteral("_ORGFILES");
    const QString id = QLatin1String(idField);
    return QStringLiteral("SELECT %1, %2.FileName, %2.vno FROM %3 %4 JOIN %2 ON %3.%5 = %2.%5 ORDER BY %3.%5, %2.vno;")
        .arg(QLatin1String(fields), org, t, QLatin1String(join), id);
}

} // namespace

// ---- The text search ---------------------------------------------------------------------------------

QString ContainsPattern(const QString &text)
{
    static const QString kWild = QStringLiteral("*?#[%_");
    QString pattern = QStringLiteral("*");
    // Each wildcard character becomes a bracket group of its own, which LIKE reads as that literal
    // character: "50%_A" becomes "*50[%][_]A*".
    for (const QChar c : text) {
        if (kWild.contains(c))
            pattern += u'[' + QString(c) + u']';
        else
            pattern += c;
    }
    return pattern + u'*';
}

std::vector<std::int32_t> FindDrawingIds(int tableCode, std::int32_t drawingRule, const QString &text)
{
    std::set<std::int32_t> ids;
    if (text.isEmpty())
        return {};
    // The rule selects only the column list; the table comes from tableCode, and its rows are
    // keyed by zumenid in each case. A rule without a case leaves the set empty and so finds
    // nothing.
    switch (drawingRule) {
    case 5:
    case 7:
        CollectIds(ids, GetTableNameByCode(tableCode), "zumenid", kDrawingFields57, text);
        break;
    case 6:
    case 8:
        CollectIds(ids, GetTableNameByCode(tableCode), "zumenid", kDrawingFields68, text);
        break;
    case 2:
    case 3:
        CollectIds(ids, GetTableNameByCode(tableCode), "zumenid", kDrawingFields23, text);
        break;
    default:
        break;
    }
    return Ascending(ids);
}

std::vector<std::int32_t> FindSpecFileIds(const QString &text)
{
    if (text.isEmpty())
        return {};
    std::set<std::int32_t> ids;
    // The id is searched as text like the file name, so "1" finds the files 1, 10 and 21 as well
    // as names containing a 1.
    CollectIds(ids, GetTableNameByCode(28), "id", {"id", "FileName"}, text);
    return Ascending(ids);
}

std::vector<std::int32_t> FindMeetIds(bool family02, const QString &text)
{
    // The codes go in the order record, reserve, original files, which is not their numeric order:
    // 17, 19, 18. Swapping the last two would search the reserve table for file columns.
    return FindInRecordTables(17, 19, 18, "meetid", family02 ? kMeetFields02 : kMeetFields03,
                              family02 ? kOrgFields02 : kOrgFields03, text);
}

std::vector<std::int32_t> FindPlanIds(bool family02, const QString &text)
{
    // The plan's own columns are the same in both families; only the original-file columns depend
    // on the family.
    return FindInRecordTables(23, 25, 24, "planid", kPlanFields, family02 ? kOrgFields02 : kOrgFields03, text);
}

std::vector<std::int32_t> FindOthrsIds(bool family02, const QString &text)
{
    // Here both lists change with the family, and the 03 file list is the one that includes
    // SerialNo.
    return FindInRecordTables(34, 36, 35, "othrsid", family02 ? kOthrsFields02 : kOthrsFields03,
                              family02 ? kOrgFields02 : kOthrsOrgFields03, text);
}

std::vector<std::int32_t> FindFacilityIds(bool family02, const QString &text)
{
    return FindInRecordTables(38, 40, 39, "facilityid", kFacilityFields, family02 ? kOrgFields02 : kOrgFields03, text);
}

std::vector<std::int32_t> FindBuildDataIds(const QString &kind, const QString &text)
{
    // The key is checked before any table name is derived from it, so an unknown kind ends here
    // with no result.
    if (text.isEmpty() || !IsBuildingKindKey(kind))
        return {};
    std::set<std::int32_t> ids;
    // Only the drawing kind has its own column list; the other building kinds share
    // kBuildDataFields. All three tables of a kind are joined by DataID.
    CollectIds(ids, GetBuildDataTableName(kind), "DataID", IsBuildDrawfKind(kind) ? kBuildDrawfFields : kBuildDataFields,
               text);
    CollectIds(ids, GetBuildReserveTableName(kind), "DataID", kReserveFields, text);
    CollectIds(ids, GetBuildOrgTableName(kind), "DataID", kBuildOrgFields, text);
    return Ascending(ids);
}

// ---- The broken-link search --------------------------------------------------------------------------

std::vector<NamedFile> ReadDrawingFiles(int tableCode, const FileNameFilter &wanted)
{
    return ReadNamedFiles(QStringLiteral("SELECT zumenid, ZumenName, ZumenFileName FROM %1 ORDER BY zumenid")
                              .arg(GetTableNameByCode(tableCode)),
                          0, 1, 2, wanted);
}

std::vector<NamedFile> ReadSpecFiles(const FileNameFilter &wanted)
{
    // The statement has two columns, so the file name is column 1, and -1 says there is no name to
    // read.
    return ReadNamedFiles(QStringLiteral("SELECT id, FileName FROM tDRAWING_S_SPECFILES ORDER BY id"), 0, -1, 1, wanted);
}

std::vector<NamedFile> ReadMeetOriginalFiles(const FileNameFilter &wanted)
{
    // Column 0 is the meetid, needed for the order only; the number shown is the serialno in
    // column 1, the name is column 2 and the file is column 3.
    return ReadNamedFiles(JoinedOrgQuery("tMEET", "meetid", "tMEET.meetid, tMEET.serialno, tMEET.meetname", "LEFT"), 1, 2, 3, wanted);
}

std::vector<NamedFile> ReadPlanOriginalFiles(const FileNameFilter &wanted)
{
    return ReadNamedFiles(JoinedOrgQuery("tPLAN", "planid", "tPLAN.planid, tPLAN.serialno, tPLAN.planname", "LEFT"), 1, 2, 3, wanted);
}

std::vector<NamedFile> ReadOthrsOriginalFiles(bool family02, const FileNameFilter &wanted)
{
    if (family02)
        return ReadNamedFiles(
            JoinedOrgQuery("tOTHRS", "othrsid", "tOTHRS.othrsid, tOTHRS.serialno, tOTHRS.othrsname", "INNER"), 1, 2, 3, wanted);
    // The document id in column 0 serves as the number and the name moves to column 1, while the
    // file name stays in column 3 as in the other joins.
    return ReadNamedFiles(
        JoinedOrgQuery("tOTHRS", "othrsid", "tOTHRS.othrsid, tOTHRS.othrsname, tOTHRS_ORGFILES.serialno", "INNER"), 0, 1, 3, wanted);
}

std::vector<NamedFile> ReadFacilityOriginalFiles(const FileNameFilter &wanted)
{
    return ReadNamedFiles(
        JoinedOrgQuery("tFACILITY", "facilityid", "tFACILITY.facilityid, tFACILITY.serialno, tFACILITY.facilityname", "LEFT"),
        1, 2, 3, wanted);
}

std::vector<NamedFile> ReadBuildDataFiles(const QString &kind, const FileNameFilter &wanted)
{
    return ReadNamedFiles(QStringLiteral("SELECT [DataID], [DataName], [DataFileName] FROM %1 ORDER BY [DataID]")
                              .arg(GetBuildDataTableName(kind)),
                          0, 1, 2, wanted);
}

std::vector<NamedFile> ReadBuildOriginalFiles(const QString &kind, const FileNameFilter &wanted)
{
    // Two leading columns instead of the three of JoinedOrgQuery, so the file name is column 2
    // here. The left join keeps a building record that has no original file.
    return ReadNamedFiles(QStringLiteral("SELECT T.DataID, T.DataName, O.FileName, O.vno FROM %1 AS T LEFT JOIN %2 AS O "
                                         "ON T.DataID = O.DataID ORDER BY T.DataID, O.vno;")
                              .arg(GetBuildDataTableName(kind), GetBuildOrgTableName(kind)),
                          0, 1, 2, wanted);
}

} // namespace dt
