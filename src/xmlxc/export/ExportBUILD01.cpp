// The row pass of a building-works document file: documents in the order vno, DataID, each named
// by its position in that order, so that a document deleted renumbers those after it.
#include "xmlxc/export/ExportBUILD01.h"

#include "common/basFileIO.h"
#include "database/mdlDTDB.h"
#include "exchange/basDOMDocument.h"
#include "exchange/mdlXMLBuild.h"
#include "exchange/mdlXmlText.h"

namespace dt {

// Writes the software information and then one 資料情報 element per row of the table that belongs to
// the build type. The row's running position goes to both nameFile and appendOriginalFiles, which
// ties a document's file and its originals to one number. Child elements are appended in a fixed
// sequence, so moving a call changes the order in the XML.
void ExportBUILD01::buildContent(xml::Document &doc, xml::Node *root, const dao::DatabasePtr &db)
{
    appendSoftwareInfo(doc, root);
    const QString table = GetBuildKindTable(BuildType());
    const QString head = QStringLiteral("資料ファイル '");
    dao::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT DataID, DataGroup1, DataGroup2, DataName, CreateDate, DataSubName, "
                                                            "DataFileName, OutputFileName, SoftwareName, CompNote FROM ") +
                                             table + QStringLiteral(" ORDER BY vno, DataID"));
    std::int64_t position = 0;
    for (; !rs->Eof(); rs->MoveNext()) {
        // Counted up before use, so numbering starts at 1: rows with DataID 4, 7 and 9 get 1, 2
        // and 3, and without 7 the last one gets 2.
        ++position;
        const QVariant dataId = rs->Value(QStringLiteral("DataID"));
        xml::Node *info = root->appendChild(doc.createElement(QStringLiteral("資料情報")));
        auto text = [&](const char16_t *name, const char *column) {
            info->appendChild(CreateTextElement(&doc, QString::fromUtf16(name), ConvertedValue(rs->Value(QString::fromLatin1(column)))));
        };
        text(u"資料大分類", "DataGroup1");
        text(u"資料小分類", "DataGroup2");
        text(u"資料名称", "DataName");
        text(u"資料作成日", "CreateDate");
        // The text helper writes an element even for an empty value, so the optional subtitle
        // needs its own test.
        if (!ConvertedValue(rs->Value(QStringLiteral("DataSubName"))).isEmpty())
            text(u"資料副題", "DataSubName");
        const NamedFile file = nameFile(db, table, QStringLiteral("DataID"), dataId, DBText(rs->Value(QStringLiteral("DataFileName"))),
                                        position, 0, head, DBText(rs->Value(QStringLiteral("DataName"))));
        info->appendChild(nameElement(doc, QStringLiteral("資料ファイル名"), file));
        text(u"資料ファイル作成ソフトウェア名", "SoftwareName");
        appendOriginalFiles(doc, info, db, dataId, position, QStringLiteral("資料オリジナルファイル情報"),
                            QStringLiteral("資料オリジナルファイル名"), QStringLiteral("資料オリジナルファイル作成ソフトウェア名"), head);
        appendOther(doc, info, db, dataId, rs->Value(QStringLiteral("CompNote")));
    }
    // An empty table leaves this false, although the software information is already under the
    // root.
    exportXml_ = position > 0;
}

} // namespace dt
