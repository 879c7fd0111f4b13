// The building document reader. The documents are numbered in the order the file gives them, and
// their original files and reserve lines follow each document's row.
#include "xmlxc/import/ImportBUILD01.h"

#include "database/mdlDTDB.h"
#include "exchange/mdlXMLBuild.h"

namespace dt {

namespace {

// Reads a management file's documents into the tables of one building kind and lists the files
// they name for copying. Walk goes through the root's children: AddDocument writes a document's
// row and returns its DataID, then a second pass over the same element attaches original files,
// note and reserve lines to that id. The kind in kind_ selects root element, tables and folders,
// so it must be set before the run. Events is asked between elements, and each method returns
// early once the run is aborted.
constexpr ElementField kDocument[] = {
    {u"資料大分類", u"DataGroup1"}, {u"資料小分類", u"DataGroup2"},  {u"資料名称", u"DataName"},
    {u"資料作成日", u"CreateDate"}, {u"資料副題", u"DataSubName"}, {u"資料ファイル名", u"DataFileName"},
    {u"資料ファイル作成ソフトウェア名", u"SoftwareName"},
};

} // namespace

// The four element names are put together once and stay constant; with 資料 the first becomes 資料情報,
// which Walk compares with each child of the root.
ImportBuildDocument::ImportBuildDocument(const char16_t *elementPrefix)
    : documentElement_(QString::fromUtf16(elementPrefix) + QStringLiteral("情報")),
      originalElement_(QString::fromUtf16(elementPrefix) + QStringLiteral("オリジナルファイル情報")),
      originalNameElement_(QString::fromUtf16(elementPrefix) + QStringLiteral("オリジナルファイル名")),
      originalSoftwareElement_(QString::fromUtf16(elementPrefix) + QStringLiteral("オリジナルファイル作成ソフトウェア名"))
{
}

QString ImportBuildDocument::RootName() const { return GetBuildKindRoot(kind_); }

void ImportBuildDocument::Walk(const xml::Node *root)
{
    for (const xml::Node *child : ChildElements(root)) {
        if (!Events())
            return;
        if (child->nodeName() == QStringLiteral("ソフトウェア情報")) {
            WriteKojiSoftRecord(child);
        } else if (child->nodeName() == documentElement_) {
            // The row has to exist before the parts are read, because they are stored under its
            // DataID.
            const std::int32_t dataId = AddDocument(child);
            // After an abort the returned id may be 0 and must not be used for the parts.
            if (AbortFlag())
                return;
            for (const xml::Node *part : ChildElements(child)) {
                if (!Events())
                    return;
                if (part->nodeName() == originalElement_)
                    addOriginalFile(part, dataId);
                else if (part->nodeName() == QStringLiteral("その他"))
                    readOther(part, dataId);
            }
        }
    }
}

std::int32_t ImportBuildDocument::AddDataRow(QStringList fields, QVariantList values, const QString &dataFileName)
{
    const QString table = GetBuildKindTable(kind_);
    fields << QStringLiteral("vno");
    // Counted before the insert: with three rows in the table the new one gets vno 4. The
    // numbering follows the file as long as rows are only appended.
    values << CountRecords(db_, table, QString(), QString()) + 1;
    const std::int32_t dataId = AddRow(table, QStringLiteral("DataID"), fields, values);
    // A document that names no data file keeps its row but adds nothing to the copy list.
    if (!dataFileName.isEmpty())
        ListBuildFile(GetBuildKindWorkFolder(kind_), GetBuildKindFolder(kind_), dataFileName);
    return dataId;
}

void ImportBuildDocument::addOriginalFile(const xml::Node *original, std::int32_t dataId)
{
    QString name, software;
    for (const xml::Node *child : ChildElements(original)) {
        if (!Events())
            return;
        if (child->nodeName() == originalNameElement_)
            name = ElementValue(child);
        else if (child->nodeName() == originalSoftwareElement_)
            software = ElementValue(child);
    }
    // Cut before both uses, so the row and the copy list carry the same name.
    name = CutBytes(name);
    software = CutBytes(software);
    const QString table = GetBuildKindOrgFilesTable(kind_);
    // Counted within the document, so the original files of each DataID start again at 1.
    const std::int32_t vno = CountRecords(db_, table, QStringLiteral("DataID = ?"), QString(), {dataId}) + 1;
    AddRow(table, QStringLiteral("ID"),
           {QStringLiteral("vno"), QStringLiteral("DataID"), QStringLiteral("FileName"), QStringLiteral("SoftwareName")},
           {vno, dataId, name, software});
    if (!name.isEmpty())
        ListBuildFile(GetBuildKindWorkOrgFolder(kind_), GetBuildKindOrgFolder(kind_), name);
}

void ImportBuildDocument::readOther(const xml::Node *other, std::int32_t dataId)
{
    // A repeated 受注者説明文 overwrites the note, while 予備 lines accumulate in file order and empty
    // ones are dropped.
    QString note;
    QStringList reserves;
    for (const xml::Node *child : ChildElements(other)) {
        if (!Events())
            return;
        if (child->nodeName() == QStringLiteral("受注者説明文")) {
            note = ElementValue(child);
        } else if (child->nodeName() == QStringLiteral("予備")) {
            const QString line = ElementValue(child);
            if (!line.isEmpty())
                reserves << Cut(line);
        }
    }
    // Runs even if no note was found; CompNote is then written as empty text.
    UpdateRow(GetBuildKindTable(kind_), QStringLiteral("DataID"), dataId, {QStringLiteral("CompNote")}, {CutBytes(note)});
    if (!Events())
        return;
    AddReserveRows(GetBuildKindReserveTable(kind_), QStringLiteral("DataID"), dataId, reserves);
}

std::int32_t ImportBUILD01::AddDocument(const xml::Node *document)
{
    const FieldValues read = ReadGroup(document, kDocument);
    // ReadGroup may have stopped halfway, so leave before a partly read document becomes a row.
    if (AbortFlag())
        return 0;
    QStringList fields;
    QVariantList values;
    CutColumns(kDocument, read, fields, values);
    // The file name is taken from the cut values, so it equals the stored one. The lookup relies
    // on DataFileName being listed in kDocument; without it indexOf would give -1, which is no
    // valid index.
    return AddDataRow(fields, values, values[fields.indexOf(QStringLiteral("DataFileName"))].toString());
}

} // namespace dt
