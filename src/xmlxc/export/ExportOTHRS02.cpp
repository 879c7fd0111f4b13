// Building the 02 other-documents file: the software information, then per document its serial
// number, name, kind and storage place, its original files named by kind and document number, and
// the notes of "その他".
#include "xmlxc/export/ExportOTHRS02.h"

#include "common/Guideline.h"
#include "database/mdlDTDB.h"
#include "exchange/basDOMDocument.h"
#include "exchange/mdlXmlText.h"
#include "xmlxc/export/PlanFacilityWriter.h"
#include "xmlxc/export/ResStrings.h"
#include "xmlxc/export/mdlDeliveryName.h"

namespace dt {

namespace {

// Fills the othrsdata document from the project database, one element per tOTHRS row. Element
// names are looked up as string resources by number. One OriginalFiles description is prepared
// ahead of the loop, and its naming callback reads two local variables that the loop sets anew for
// each document, so both must be set before appendOriginalFiles runs. The export flag goes up only
// after a full pass over at least one row.
QString Text(int id) { return LoadResString(id); }

// The kinds whose original files can be named, with their prefix.
struct NamedKind
{
    const char16_t *kind;
    const char16_t *prefix;
};
// A kind is matched by its exact stored text. The position in this table is also the index of the
// kind's counter in buildContent, so an added entry gets its own count.
constexpr NamedKind kNamedKinds[] = {{u"工事履行報告書", u"PRG"}, {u"段階確認書", u"CHK"}};

} // namespace

QStringList ExportOTHRS02::headerLines() const
{
    if (Guideline::OfIndexC(StandardType()).IsFamily02())
        return {QStringLiteral("<!DOCTYPE othrsdata SYSTEM \"OTHRS02.DTD\" >")};
    return {};
}

void ExportOTHRS02::buildContent(xml::Document &doc, xml::Node *root, const dao::DatabasePtr &db)
{
    root->appendChild(CreateSoftwareInfoElement(doc, 25001, false));
    dao::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT * FROM tOTHRS ORDER BY OthrsID, vno"));
    // Without any row the root keeps just the software information, and exportXml_ is left as it
    // was.
    if (rs->Eof())
        return;

    // The number of each named kind's documents so far in this build.
    std::int64_t documentCounts[std::size(kNamedKinds)] = {};
    QString prefix;
    std::int64_t documentNo = 0;
    OriginalFiles kind;
    kind.table = QStringLiteral("tOTHRS_ORGFILES");
    kind.keyColumn = QStringLiteral("OthrsID");
    kind.idColumn = QStringLiteral("ID");
    kind.kindFolder = QStringLiteral("OTHRS");
    kind.category = category::Othrs;
    kind.messagePrefix = QStringLiteral("その他資料の");
    // The callback holds prefix and documentNo by reference: it is built once, yet names each file
    // with the values of the document in hand.
    kind.makeName = [&](const QString &stored, std::int64_t sequence) {
        return MakeOthrs02OrgFileName(stored, prefix, documentNo, sequence);
    };
    const OriginalFileElement element = originalFileBlock({25025, 25041, 0, 25042, 25043});

    for (; !rs->Eof(); rs->MoveNext()) {
        xml::Node *document = root->appendChild(doc.createElement(Text(25002)));
        document->appendChild(CreateTextElement(&doc, Text(25021), ConvertedValue(rs->Value(QStringLiteral("SerialNo")))));
        document->appendChild(CreateTextElement(&doc, Text(25022), ConvertedValue(rs->Value(QStringLiteral("othrsname")))));
        document->appendChild(CreateTextElement(&doc, Text(25023), ConvertedValue(rs->Value(QStringLiteral("othrstypename")))));
        const QString storage = ConvertedValue(rs->Value(QStringLiteral("storage")));
        if (!storage.isEmpty())
            document->appendChild(CreateTextElement(&doc, Text(25024), storage));

        // The document's number among its kind is fixed before any of its files is named.
        const QString typeName = DBText(rs->Value(QStringLiteral("othrstypename")));
        // Cleared first, so that a document of another kind does not inherit the prefix and number
        // of the one before it.
        prefix.clear();
        documentNo = 0;
        for (size_t i = 0; i < std::size(kNamedKinds); ++i) {
            if (typeName == QString::fromUtf16(kNamedKinds[i].kind)) {
                prefix = QString::fromUtf16(kNamedKinds[i].prefix);
                // The kinds count separately, in the order of OthrsID: a 工事履行報告書, a 段階確認書 and a
                // second 工事履行報告書 get PRG with 1, CHK with 1 and PRG with 2. A document takes a
                // number even when it has no original file.
                documentNo = ++documentCounts[i];
            }
        }
        appendOriginalFiles(doc, document, db, kind, rs->Value(QStringLiteral("OthrsID")), rs->Value(QStringLiteral("SerialNo")),
                            element);

        // This group is appended even when it stays empty, unlike the storage place and the notes,
        // which need a text.
        xml::Node *other = document->appendChild(doc.createElement(Text(25026)));
        const QString compNote = ConvertedValue(rs->Value(QStringLiteral("CompNote")));
        if (!compNote.isEmpty())
            other->appendChild(CreateTextElement(&doc, Text(25061), compNote));
        const QString orderNote = ConvertedValue(rs->Value(QStringLiteral("ordernote")));
        if (!orderNote.isEmpty())
            other->appendChild(CreateTextElement(&doc, Text(25062), orderNote));
        AppendElementsFromTable(&doc, Text(25063), db, other, QStringLiteral("tOTHRS_RESERVE"), QStringLiteral("Reserve"),
                                QStringLiteral("OthrsID = ?"), QStringLiteral("vno, ID"), false,
                                {rs->Value(QStringLiteral("OthrsID"))});
    }
    exportXml_ = true;
}

} // namespace dt
