// Table names come from the building kinds' table and from the callers' fixed names, never from
// data; the record id of the original files is bound.
#include "xmlxc/export/mdlExportSourceDB.h"

#include "database/mdlDTDB.h"
#include "exchange/mdlXMLBuild.h"

#include <QVariant>

namespace dt {

namespace {

// The first column of every row as text.
QStringList firstColumn(const dao::DatabasePtr &db, const QString &sql, const QVariantList &params = {})
{
    // Stays empty when the query finds no rows, since Eof is tested before the first read.
    QStringList texts;
    for (dao::RecordsetPtr rs = db->OpenRecordset(sql, params); !rs->Eof(); rs->MoveNext())
        texts << DBText(rs->Value(0));
    return texts;
}

std::vector<BuildRecordFile> buildRecordFiles(const dao::DatabasePtr &db, const QString &table, const QString &order, bool withMediaType)
{
    std::vector<BuildRecordFile> rows;
    // MediaType is appended last so that the first three columns keep their positions with or
    // without it. Table and order are pasted into the SQL as they are, so callers must pass fixed
    // names.
    const QString sql = QStringLiteral("SELECT DataFileName, DataName, DataID") + (withMediaType ? QStringLiteral(", MediaType") : QString()) +
                        QStringLiteral(" FROM ") + table + QStringLiteral(" ORDER BY ") + order;
    // Column 3 exists only when MediaType was selected, so it is read under the same flag.
    for (dao::RecordsetPtr rs = db->OpenRecordset(sql); !rs->Eof(); rs->MoveNext())
        rows.push_back({DBText(rs->Value(0)), DBText(rs->Value(1)), DBText(rs->Value(2)), withMediaType ? DBText(rs->Value(3)) : QString()});
    return rows;
}

} // namespace

std::vector<DrawingFileNames> ReadDrawingFileAndOutputNames(const dao::DatabasePtr &db, const QString &drawingTable)
{
    std::vector<DrawingFileNames> rows;
    // The column order must match the member order of DrawingFileNames, because the rows are
    // filled by position.
    for (dao::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT ZumenFileName, OutputFileName, ZumenName FROM ") + drawingTable);
         !rs->Eof(); rs->MoveNext())
        rows.push_back({DBText(rs->Value(0)), DBText(rs->Value(1)), DBText(rs->Value(2))});
    return rows;
}

QStringList ReadDrawingFileNames(const dao::DatabasePtr &db, const QString &drawingTable)
{
    // There is no filter, so the list has one entry per row, repeated or empty names included.
    return firstColumn(db, QStringLiteral("SELECT ZumenFileName FROM ") + drawingTable);
}

QStringList ReadStoredFileNames(const dao::DatabasePtr &db, const QString &fileTable)
{
    return firstColumn(db, QStringLiteral("SELECT FileName FROM ") + fileTable);
}

bool TableHasRows(const dao::DatabasePtr &db, const QString &table)
{
    // Asks only whether the recordset starts at its end; no column value is read.
    return !db->OpenRecordset(QStringLiteral("SELECT * FROM ") + table)->Eof();
}

QStringList ReadOthrsNames(const dao::DatabasePtr &db) { return firstColumn(db, QStringLiteral("SELECT othrsname FROM tOTHRS")); }

bool HasFiledPhotos(const dao::DatabasePtr &photoDb)
{
    // A Null folderid does not satisfy the comparison, so such a photo counts as not filed.
    return !photoDb->OpenRecordset(QStringLiteral("SELECT PicInfoID FROM tPicInfo WHERE folderid > 0"))->Eof();
}

QStringList ReadExportedPictureNames(const dao::DatabasePtr &photoDb)
{
    // Both conditions must hold, and a Null in either column fails its comparison, which leaves
    // the photo out.
    return firstColumn(photoDb, QStringLiteral("SELECT PicFileName FROM tPicInfo WHERE flagsxmlexport <> 0 AND Folder1 <> ''"));
}

QStringList ReadExportedPhotoDrawingNames(const dao::DatabasePtr &photoDb)
{
    // The drawing rows carry no mark of their own here, so the join takes it from their photo. The
    // condition is the same as in ReadExportedPictureNames; change both together, or pictures and
    // drawings would cover different photos.
    return firstColumn(photoDb, QStringLiteral("SELECT d.DraFileName FROM tPicInfoDra d INNER JOIN tPicInfo p ON d.PicInfoID = p.PicInfoID "
                                               "WHERE p.flagsxmlexport <> 0 AND p.Folder1 <> ''"));
}

QString ReadFirstFacilityName(const dao::DatabasePtr &db)
{
    // The ordering is what makes the first row the facility with the lowest id.
    dao::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT ShisetsuName FROM tKOJI_SHISETSUINFO ORDER BY ShisetsuID"));
    return rs->Eof() ? QString() : DBText(rs->Value(0));
}

std::vector<BuildRecordFile> ReadBuildRecordFiles(const dao::DatabasePtr &db, int kind)
{
    // DataID settles the order of records that share a vno.
    return buildRecordFiles(db, GetBuildKindTable(kind), QStringLiteral("vno, DataID"), false);
}

std::vector<BuildRecordFile> ReadBuildDrawingFiles(const dao::DatabasePtr &db)
{
    // The one caller that asks for MediaType; ReadBuildRecordFiles leaves that member empty.
    return buildRecordFiles(db, QStringLiteral("tBUILD_DRAWF"), QStringLiteral("DataID"), true);
}

QStringList ReadBuildOriginalFileNames(const dao::DatabasePtr &db, int kind, const QString &recordId)
{
    // An empty record id is bound as Null, and since nothing equals Null in SQL the result is an
    // empty list. Any other id is bound as a number, with text that is not a number becoming 0.
    return firstColumn(db, QStringLiteral("SELECT FileName FROM ") + GetBuildKindOrgFilesTable(kind) + QStringLiteral(" WHERE DataID = ? ORDER BY vno, ID"),
                       {recordId.isEmpty() ? QVariant() : QVariant(recordId.toLongLong())});
}

} // namespace dt
