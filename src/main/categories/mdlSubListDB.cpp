// Values are always bound; only the table and column names written here, and the tables of the
// drawing kinds, go into the statements.
#include "categories/mdlSubListDB.h"

#include "categories/CategoryRecords.h"
#include "categories/mdlRuleDrawing.h"
#include "database/mdlDTDB.h"

namespace dt {

namespace {

const QString kOthrsFolders = QStringLiteral("tOTHRS_SUBFOLDER");

// Writes need the open project.
dao::DatabasePtr projectForWrites()
{
    // Reads in this file answer an empty result when no project is open, but a write raises, so
    // that the caller cannot take a lost change for a stored one.
    auto db = GetProjectDB();
    if (!db)
        throw RuntimeError(3034, QStringLiteral("Dovetrace"), QStringLiteral("工事データが開かれていません。"));
    return db;
}

// {"X", "Y"} becomes "[X], [Y]", used both as a select list and as the column list of an insert.
QString bracketed(const QStringList &fields)
{
    QStringList parts;
    for (const QString &f : fields)
        parts << QLatin1Char('[') + f + QLatin1Char(']');
    return parts.join(QStringLiteral(", "));
}

// The placeholders of an insert: marks(3) is "?, ?, ?". The count must equal the number of columns
// and of bound values.
QString marks(qsizetype count)
{
    QStringList parts;
    for (qsizetype i = 0; i < count; ++i)
        parts << QStringLiteral("?");
    return parts.join(QStringLiteral(", "));
}

LinkedListTable linkedTable(int code, const char *idField, QStringList fields)
{
    return LinkedListTable{GetTableNameByCode(code), QString::fromLatin1(idField), std::move(fields)};
}

// The folder type leads to its tables in two ways: the added work types and the sub-folders have
// their table name stored in the kind, while the drawings go through a table code.
QString addedKoshuTable(int folderType) { return QString::fromUtf16(drawing::KindOfFolder(folderType).kosyuTable); }
QString drawingTable(int folderType) { return GetTableNameByCode(drawing::KindOfFolder(folderType).table); }
QString drawFolderTable(int folderType) { return QString::fromUtf16(drawing::KindOfFolder(folderType).folderTable); }

// Rows of an id and value columns, read in the statement's order.
std::vector<StoredListRow> readStoredRows(const QString &sql, int valueCount, const QVariantList &params = {})
{
    std::vector<StoredListRow> rows;
    auto db = GetProjectDB();
    if (!db)
        return rows;
    for (auto rs = db->OpenRecordset(sql, params); !rs->Eof(); rs->MoveNext()) {
        StoredListRow row;
        row.id = DBLong(rs->Value(0));
        // Column 0 is the id and the values start at column 1, so a statement must select the id
        // first and at least valueCount columns after it.
        for (int i = 1; i <= valueCount; ++i)
            row.values << DBText(rs->Value(i));
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace

// ---- Rows a drawing owns through LinkID ------------------------------------------------------------

LinkedListTable DrawingLayerTable(int folderType)
{
    // The order of the value columns given here is the order of the texts in the rows read and the
    // order expected in the rows written.
    return linkedTable(drawing::KindOfFolder(folderType).layer, "LayerID",
                       {QStringLiteral("LayerName"), QStringLiteral("LayerNote")});
}

LinkedListTable DrawingCoordinateBLTable(int folderType)
{
    return linkedTable(drawing::KindOfFolder(folderType).coordBL, "CoordinateBLID",
                       {QStringLiteral("Latitude"), QStringLiteral("Longitude")});
}

LinkedListTable DrawingCoordinateXYTable(int folderType)
{
    return linkedTable(drawing::KindOfFolder(folderType).coordXY, "CoordinateXYID",
                       {QStringLiteral("ZoneNo"), QStringLiteral("X"), QStringLiteral("Y")});
}

std::vector<StoredListRow> ReadLinkedRows(const LinkedListTable &t, std::int32_t linkId)
{
    // Rows with the same vno fall back to the id, which keeps their order the same from one read
    // to the next.
    return readStoredRows(QStringLiteral(" SELECT [%1], %2 FROM [%3] WHERE [LinkID]=? ORDER BY [vno], [%1];")
                              .arg(t.idField, bracketed(t.valueFields), t.table),
                          int(t.valueFields.size()), {linkId});
}

// Replaces all rows of one drawing: its old rows are deleted, then the given ones are inserted in
// list order. An empty list therefore just clears them, and rows of other LinkIDs are not touched.
// The ids are assigned anew, so an id read before this call must not be used after it.
void WriteLinkedRows(const LinkedListTable &t, std::int32_t linkId, const std::vector<QStringList> &rows)
{
    auto db = projectForWrites();
    db->Execute(QStringLiteral(" DELETE * FROM [%1] WHERE [LinkID]=?;").arg(t.table), {linkId});
    // Three marks beyond the value columns, for the id, LinkID and vno: two layer columns make
    // five marks, three XY columns make six.
    const QString insert = QStringLiteral("INSERT INTO [%1] ([%2], [LinkID], %3, [vno]) VALUES (%4)")
                               .arg(t.table, t.idField, bracketed(t.valueFields), marks(t.valueFields.size() + 3));
    std::int32_t vno = 0;
    for (const QStringList &row : rows) {
        // The values follow the column order of the insert: id, LinkID, value columns, vno. The
        // next id is asked for once per row, after the previous row has been inserted, so that it
        // can take that row into account.
        QVariantList values{GetNextID(db, t.table, QLatin1Char('[') + t.idField + QLatin1Char(']')), linkId};
        // Exactly one value is bound per column: a shorter row is filled up with empty texts and
        // surplus entries are left out, so the count always fits the marks.
        for (int i = 0; i < t.valueFields.size(); ++i)
            values << (i < row.size() ? row[i] : QString());
        values << ++vno;
        db->Execute(insert, values);
    }
}

// ---- Added work types of a drawing folder ----------------------------------------------------------

std::vector<StoredListRow> ReadAddedKoshu(int folderType)
{
    return readStoredRows(QStringLiteral("SELECT [AddKosyuID], [AddKosyuValue], [AddKosyuNote] FROM [%1] "
                                         "ORDER BY [vno], [AddKosyuID];")
                              .arg(addedKoshuTable(folderType)),
                          2);
}

// The table belongs to the folder as a whole and has no LinkID, so all its rows are replaced.
// Unlike the sub-folders, each row keeps the id it came with; only vno is counted afresh from 1,
// and the ids must therefore be distinct in the list.
void WriteAddedKoshu(int folderType, const std::vector<StoredListRow> &rows)
{
    auto db = projectForWrites();
    const QString table = addedKoshuTable(folderType);
    db->Execute(QStringLiteral(" DELETE * FROM [%1];").arg(table));
    std::int32_t vno = 0;
    for (const StoredListRow &row : rows)
        db->Execute(QStringLiteral("INSERT INTO [%1] ([AddKosyuID], [AddKosyuValue], [AddKosyuNote], [vno]) "
                                   "VALUES (?, ?, ?, ?)")
                        .arg(table),
                    {row.id, row.values.value(0), row.values.value(1), ++vno});
}

std::vector<std::pair<std::int32_t, QString>> ReadDrawingTargetKoshu(int folderType)
{
    std::vector<std::pair<std::int32_t, QString>> drawings;
    // One pair per drawing, with the TargetKosyu text as stored and not split up;
    // WriteDrawingTargetKoshu takes the text back in the same form.
    for (StoredListRow &row :
         readStoredRows(QStringLiteral("SELECT [zumenid], [TargetKosyu] FROM [%1] ORDER BY [vno], [zumenid];")
                            .arg(drawingTable(folderType)),
                        1))
        drawings.emplace_back(row.id, row.values.value(0));
    return drawings;
}

void WriteDrawingTargetKoshu(int folderType, std::int32_t zumenId, const QString &koshu)
{
    // The values are bound in the order of the marks, the new text first and the id for the WHERE
    // second. Only this one column of the drawing changes.
    projectForWrites()->Execute(
        QStringLiteral("UPDATE [%1] SET [TargetKosyu]=? WHERE [zumenid]=?").arg(drawingTable(folderType)), {koshu, zumenId});
}

// ---- Sub-folders of a drawing folder ---------------------------------------------------------------

std::vector<StoredListRow> ReadDrawFolders(int folderType)
{
    return readStoredRows(
        QStringLiteral("SELECT [SubFolderID], [SubFolderName], [SubFolderNote] FROM [%1] ORDER BY [vno], [SubFolderID];")
            .arg(drawFolderTable(folderType)),
        2);
}

// Rows arrive without ids, and each gets its position as both SubFolderID and vno, starting at 1.
// Removing the second of three folders therefore turns the id 3 into 2.
void WriteDrawFolders(int folderType, const std::vector<QStringList> &rows)
{
    auto db = projectForWrites();
    const QString table = drawFolderTable(folderType);
    db->Execute(QStringLiteral("DELETE * FROM [%1]").arg(table));
    for (int i = 0; i < int(rows.size()); ++i)
        db->Execute(QStringLiteral("INSERT INTO [%1] ([SubFolderID], [SubFolderName], [SubFolderNote], [vno]) VALUES (?, ?, ?, ?)")
                        .arg(table),
                    {i + 1, rows[std::size_t(i)].value(0), rows[std::size_t(i)].value(1), i + 1});
}

QStringList ReadDrawingSubFolderNames(int folderType)
{
    QStringList names;
    auto db = GetProjectDB();
    if (!db)
        return names;
    // One entry per drawing in no particular order, so a folder used by five drawings appears five
    // times and a drawing without one adds an empty text. The drawings hold the folder as text,
    // not as a SubFolderID.
    for (auto rs = db->OpenRecordset(QStringLiteral("SELECT [SubFolder] FROM [%1]").arg(drawingTable(folderType)));
         !rs->Eof(); rs->MoveNext())
        names << DBText(rs->Value(0));
    return names;
}

// ---- Sub-folders of the other documents ------------------------------------------------------------

std::vector<OthrsFolderRecord> ReadOthrsFolders()
{
    std::vector<OthrsFolderRecord> rows;
    auto db = GetProjectDB();
    if (!db)
        return rows;
    // The columns are read by position below, so a change to this select list must be matched in
    // the indexes 0 to 7.
    auto rs = db->OpenRecordset(QStringLiteral(
        "SELECT [FolderID], [FolderName], [FolderNameJP], [OutputFileName], [ExpFileNameStr1], [ExpFileNameStr2], "
        "[ExpFileNameFolderNo], [ExpFileNameFileNo] FROM tOTHRS_SUBFOLDER ORDER BY [vno], [FolderID];"));
    for (; !rs->Eof(); rs->MoveNext()) {
        OthrsFolderRecord row;
        row.id = DBLong(rs->Value(0));
        row.name = DBText(rs->Value(1));
        row.nameJP = DBText(rs->Value(2));
        row.mode = DBText(rs->Value(3));
        row.leading = DBText(rs->Value(4));
        row.separator = DBText(rs->Value(5));
        row.folderDigits = DBLong(rs->Value(6));
        row.fileDigits = DBLong(rs->Value(7));
        rows.push_back(std::move(row));
    }
    return rows;
}

// Replaces the whole list and numbers it by position: the id in the record is not written,
// FolderID and vno both become i + 1. With folders 1, 2, 3 and the second removed, the old 3 is
// stored as 2. The documents in tOTHRS are not changed here; their SubFolderID and folder names
// are written through WriteOthrsSubFolder.
void WriteOthrsFolders(const std::vector<OthrsFolderRecord> &rows)
{
    auto db = projectForWrites();
    db->Execute(QStringLiteral("DELETE * FROM ") + kOthrsFolders);
    for (int i = 0; i < int(rows.size()); ++i) {
        const OthrsFolderRecord &row = rows[std::size_t(i)];
        db->Execute(QStringLiteral("INSERT INTO tOTHRS_SUBFOLDER ([FolderID], [FolderName], [FolderNameJP], [vno], "
                                   "[OutputFileName], [ExpFileNameStr1], [ExpFileNameStr2], [ExpFileNameFolderNo], "
                                   "[ExpFileNameFileNo]) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {i + 1, row.name, row.nameJP, i + 1, row.mode, row.leading, row.separator, row.folderDigits,
                     row.fileDigits});
    }
}

std::int32_t CountOthrsInSubFolder(std::int32_t subFolderId)
{
    // Code 34 is the table of the other documents, so this counts the documents placed in the
    // folder and not the folders.
    return CountByCode(34, QStringLiteral("[SubFolderID]=?"), {subFolderId});
}

std::vector<std::pair<std::int32_t, std::int32_t>> ReadOthrsSubFolderIds()
{
    std::vector<std::pair<std::int32_t, std::int32_t>> documents;
    auto db = GetProjectDB();
    if (!db)
        return documents;
    // Each pair is the document id first and its sub-folder id second; both are plain integers, so
    // swapping them would go unnoticed by the compiler.
    auto rs = db->OpenRecordset(QStringLiteral("SELECT [OthrsID], [SubFolderID] FROM tOTHRS ORDER BY [vno], [SubFolderID];"));
    for (; !rs->Eof(); rs->MoveNext())
        documents.emplace_back(DBLong(rs->Value(0)), DBLong(rs->Value(1)));
    return documents;
}

void WriteOthrsSubFolder(std::int32_t othrsId, std::int32_t subFolderId, const QString &name, const QString &nameJP)
{
    // A document stores the folder's two names beside its id, and the text search and the mail
    // read them from the document. After a folder is renamed or renumbered, each of its documents
    // needs this update or they go on showing the old names.
    projectForWrites()->Execute(
        QStringLiteral("UPDATE tOTHRS SET [SubFolderID]=?, [SubFolderName]=?, [SubFolderNameJP]=? WHERE [OthrsID]=?"),
        {subFolderId, name, nameJP, othrsId});
}

} // namespace dt
