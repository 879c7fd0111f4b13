// Building PLAN.XML and FACILITY.XML: per record its serial number and name, its original files and
// the notes of "その他"; the 02 family opens with the software information, the 03 family ends
// with the library's revision.
#include "xmlxc/export/PlanFacilityWriter.h"

#include "exchange/basDOMDocument.h"
#include "exchange/mdlXmlText.h"
#include "xmlxc/export/ResStrings.h"
#include "xmlxc/export/mdlXMLExport.h"

#include <algorithm>

namespace dt {

namespace {

// Fills a document from one table, with the table, column and element names taken from format_, so
// one loop serves each kind and family. Each row becomes a detached record element that is filled
// first and joined to the root at the end of its pass. The two free functions use no writer state:
// one builds the software element, the other picks the header lines that headerLines() returns for
// the current standard code.
QString Text(int id) { return LoadResString(id); }

} // namespace

// With keepEmpty all five children are written, blank ones too; without it a child with no text is
// dropped. The element comes back unattached even when childless, so the caller has to append it.
xml::Node *CreateSoftwareInfoElement(xml::Document &doc, int elementId, bool keepEmpty)
{
    xml::Node *info = doc.createElement(Text(elementId));
    const std::pair<int, QString> children[] = {
        {21041, GetSoftwareNameText()}, {21042, GetAppVersionText()}, {21043, GetMakerNameText()},
        {21044, GetMakerContactText()}, {21045, GetLibraryRevisionText()},
    };
    for (const auto &[id, value] : children) {
        if (keepEmpty || !value.isEmpty())
            info->appendChild(CreateTextElement(&doc, Text(id), EscapeXml(value)));
    }
    return info;
}

// The first entry listing the code wins, so a code in two entries takes only the earlier one's
// lines. A code in no entry gives an empty list, not an error.
QStringList HeaderLinesFor(const std::vector<HeaderLines> &headers, std::int32_t code, bool styleSheet)
{
    for (const HeaderLines &h : headers) {
        if (std::find(h.codes.begin(), h.codes.end(), code) == h.codes.end())
            continue;
        QStringList lines{QString::fromUtf16(h.doctype)};
        // Both conditions must hold: an entry with a null styleSheet yields the doctype line alone
        // even when the user chose the style sheet.
        if (h.styleSheet && styleSheet)
            lines << QString::fromUtf16(h.styleSheet);
        return lines;
    }
    return {};
}

QStringList PlanFacilityWriter::headerLines() const { return HeaderLinesFor(format_.headers, StandardType(), styleSheet_); }

void PlanFacilityWriter::buildContent(xml::Document &doc, xml::Node *root, const dao::DatabasePtr &db)
{
    if (format_.softwareInfo)
        root->appendChild(CreateSoftwareInfoElement(doc, format_.softwareInfo, false));

    const QString table = QString::fromUtf16(format_.table);
    const QString key = QString::fromUtf16(format_.keyColumn);
    // Names cannot be bound as parameters, so they are joined into the text; vno settles the order
    // of rows sharing a key.
    dao::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" ORDER BY ") + key +
                                             QStringLiteral(", vno"));
    // An empty table leaves here with exportXml_ untouched and no softwareTag element, though the
    // software information may already be in the root.
    if (rs->Eof())
        return;

    // Nothing in this description depends on the row, so it is built once; a kindTitle of 施工計画書
    // gives the prefix 施工計画書の.
    OriginalFiles kind;
    kind.table = QString::fromUtf16(format_.orgTable);
    kind.keyColumn = key;
    kind.idColumn = QStringLiteral("ID");
    kind.kindFolder = QString::fromUtf16(format_.kindFolder);
    kind.prefix = QString::fromUtf16(format_.prefix);
    kind.category = format_.category;
    kind.messagePrefix = kindTitle() + QStringLiteral("の");
    const OriginalFileElement element = originalFileBlock(
        {format_.originalFile, format_.originalName, format_.originalNameJP, format_.originalSoftware, format_.originalContent});

    for (; !rs->Eof(); rs->MoveNext()) {
        xml::Node *record = doc.createElement(Text(format_.document));
        record->appendChild(CreateTextElement(&doc, Text(format_.serialNo), ConvertedValue(rs->Value(QStringLiteral("SerialNo")))));
        record->appendChild(CreateTextElement(&doc, Text(format_.name),
                                              ConvertedValue(rs->Value(QString::fromUtf16(format_.nameColumn)))));
        appendOriginalFiles(doc, record, db, kind, rs->Value(key), rs->Value(QStringLiteral("SerialNo")), element);

        // Attached before its notes are known, so it stays in the record even when it ends up
        // empty.
        xml::Node *other = record->appendChild(doc.createElement(Text(format_.other)));
        const QString compNote = ConvertedValue(rs->Value(QStringLiteral("CompNote")));
        if (!compNote.isEmpty())
            other->appendChild(CreateTextElement(&doc, Text(format_.compNote), compNote));
        const QString orderNote = ConvertedValue(rs->Value(QStringLiteral("ordernote")));
        if (!orderNote.isEmpty())
            other->appendChild(CreateTextElement(&doc, Text(format_.orderNote), orderNote));
        // The key value is bound to the placeholder, which limits the reserve rows to this record.
        AppendElementsFromTable(&doc, Text(format_.reserve), db, other, QString::fromUtf16(format_.reserveTable),
                                QStringLiteral("Reserve"), key + QStringLiteral(" = ?"), QStringLiteral("vno"), false,
                                {rs->Value(key)});
        if (record->hasChildNodes())
            root->appendChild(record);
    }
    exportXml_ = true;
    if (format_.softwareTag)
        root->appendChild(CreateTextElement(&doc, Text(format_.softwareTag), GetLibraryRevisionText()));
}

} // namespace dt
