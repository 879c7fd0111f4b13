// Each read is one statement on the record's table code with the id bound, every column of the rows
// read by its name.
#include "categories/mdlSendMailDB.h"

#include "categories/mdlRuleBuild.h"
#include "database/mdlDTDB.h"

namespace dt::mail {

namespace {

Text text(const dao::Recordset &rs, const char *name)
{
    // Asking for the column first keeps two cases apart: a column the table lacks gives no text at
    // all, while a column that exists but is empty gives a text that is present. The same reader
    // can thus serve tables with different columns.
    const QString field = QLatin1String(name);
    return rs.HasField(field) ? Text(DBText(rs.Value(field))) : std::nullopt;
}

// Every row of the table code whose key column holds the id, in display order, made by `row`.
template <typename Row>
std::vector<Row> readRows(int code, const char *keyColumn, std::int32_t id, Row (*row)(const dao::Recordset &))
{
    std::vector<Row> rows;
    // All columns are selected instead of named ones, because naming a column that a table lacks
    // would fail the whole statement; HasField then decides column by column. The table must have
    // a vno column for the order.
    auto rs = OpenTableByCode(code, QStringLiteral("*"), QStringLiteral("[%1]=?").arg(QLatin1StringView(keyColumn)),
                              QStringLiteral("[vno]"), {id});
    // A null recordset ends the loop at once and leaves the result empty.
    for (; rs && !rs->Eof(); rs->MoveNext())
        rows.push_back(row(*rs));
    return rows;
}

// Shared by the record categories and the building kinds. Where a file table has no FileNameJP or
// Naiyo column, that member is simply absent.
OriginalFileFacts originalFile(const dao::Recordset &rs)
{
    return {text(rs, "FileName"), text(rs, "FileNameJP"), text(rs, "SoftwareName"), text(rs, "Naiyo")};
}

} // namespace

std::vector<DrawingFacts> ReadDrawing(int tableCode, std::int32_t zumenId)
{
    // The row type is given explicitly so that the lambda, which captures nothing, can convert to
    // the function pointer readRows takes; deduction alone would not accept a lambda there.
    return readRows<DrawingFacts>(tableCode, "zumenid", zumenId, [](const dao::Recordset &rs) {
        return DrawingFacts{text(rs, "ZumenFileName"), text(rs, "ZumenName"), text(rs, "ZumenNo"), text(rs, "ZumenSyakudo")};
    });
}

std::vector<SpecFileFacts> ReadSpecFile(std::int32_t id)
{
    return readRows<SpecFileFacts>(28, "id", id, [](const dao::Recordset &rs) { return SpecFileFacts{text(rs, "FileName")}; });
}

std::vector<MeetFacts> ReadMeeting(std::int32_t meetId)
{
    return readRows<MeetFacts>(17, "meetid", meetId, [](const dao::Recordset &rs) {
        return MeetFacts{text(rs, "meettypename"), text(rs, "meetname"), text(rs, "kanrikubun"), text(rs, "meetno")};
    });
}

std::vector<PlanFacts> ReadPlan(std::int32_t planId)
{
    return readRows<PlanFacts>(23, "planid", planId, [](const dao::Recordset &rs) { return PlanFacts{text(rs, "planname")}; });
}

std::vector<OthrsFacts> ReadOthrs(std::int32_t othrsId)
{
    // The type name and the two sub-folder names are all asked for, and those whose column the
    // table lacks come back absent, so no index standard has to be passed in.
    return readRows<OthrsFacts>(34, "othrsid", othrsId, [](const dao::Recordset &rs) {
        return OthrsFacts{text(rs, "othrsname"), text(rs, "othrstypename"), text(rs, "SubFolderName"),
                          text(rs, "SubFolderNameJP")};
    });
}

std::vector<FacilityFacts> ReadFacility(std::int32_t facilityId)
{
    return readRows<FacilityFacts>(38, "facilityid", facilityId,
                                   [](const dao::Recordset &rs) { return FacilityFacts{text(rs, "facilityname")}; });
}

std::vector<OriginalFileFacts> ReadOriginalFiles(OriginalsOf category, std::int32_t recordId)
{
    // Each category pairs its original-file table with the id column of its own records; code and
    // column must be changed together.
    switch (category) {
    case OriginalsOf::Meet: return readRows<OriginalFileFacts>(18, "meetid", recordId, originalFile);
    case OriginalsOf::Plan: return readRows<OriginalFileFacts>(24, "planid", recordId, originalFile);
    case OriginalsOf::Othrs: return readRows<OriginalFileFacts>(35, "othrsid", recordId, originalFile);
    case OriginalsOf::Facility: return readRows<OriginalFileFacts>(39, "facilityid", recordId, originalFile);
    }
    // Reached only for a value outside the four enumerators.
    return {};
}

std::vector<DrawLinkFacts> ReadDrawLinks(std::int32_t drawLinkKey)
{
    // The rows are found by the link key in LinkID, not by a meeting id. Without a ZumenType
    // column the type is 0, which is neither an ordering nor a completion drawing, and a missing
    // file name becomes an empty text.
    return readRows<DrawLinkFacts>(20, "LinkID", drawLinkKey, [](const dao::Recordset &rs) {
        const QString type = QStringLiteral("ZumenType");
        return DrawLinkFacts{rs.HasField(type) ? DBLong(rs.Value(type)) : 0, text(rs, "FileName").value_or(QString())};
    });
}

std::vector<QString> ReadPhotoLinkSerials(std::int32_t photoLinkKey)
{
    // A missing SerialNo column gives an empty entry rather than dropping the row, so the result
    // has one entry per linked row.
    return readRows<QString>(21, "LinkID", photoLinkKey,
                             [](const dao::Recordset &rs) { return text(rs, "SerialNo").value_or(QString()); });
}

std::vector<BuildDataFacts> ReadBuildData(const QString &kind, std::int32_t dataId)
{
    // The kind is turned into a table code here, and the id column is DataID for each kind. Groups
    // or software name are absent for a kind whose table lacks those columns.
    return readRows<BuildDataFacts>(GetBuildDataTableCode(kind), "DataID", dataId, [](const dao::Recordset &rs) {
        return BuildDataFacts{text(rs, "DataName"), text(rs, "DataFileName"), text(rs, "DataGroup1"), text(rs, "DataGroup2"),
                              text(rs, "SoftwareName")};
    });
}

std::vector<OriginalFileFacts> ReadBuildOriginalFiles(const QString &kind, std::int32_t dataId)
{
    return readRows<OriginalFileFacts>(GetBuildOrgTableCode(kind), "DataID", dataId, originalFile);
}

} // namespace dt::mail
