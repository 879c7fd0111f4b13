// Building the 03 other-documents file: the original files renumbered first, then each sub-folder
// with its documents, each original file named by its sub-folder's settings with a count that runs
// through the sub-folder. A code past the letters repeats "Z" and two files could meet under one
// name: the second is refused with a message rather than overwriting the first on the medium.
#include "xmlxc/export/ExportOTHRS03.h"

#include "common/basFileIO.h"
#include "common/mdlStringConv.h"
#include "database/mdlDTDB.h"
#include "exchange/basDOMDocument.h"
#include "exchange/mdlXmlText.h"
#include "xmlxc/export/PlanFacilityWriter.h"
#include "xmlxc/export/ResStrings.h"
#include "xmlxc/export/mdlXMLExport.h"

namespace dt {

namespace {

// Writes the othrsdata document in two passes over the project database. The first pass gives the
// original files their serial numbers and keeps them in serials_; the second walks the sub-folder
// rows, and appendSubFolder builds each folder's element, its documents and, through callbacks
// given to appendOriginalFiles, the file elements and delivery names. The second pass reads
// serials_, so the order of the two is fixed. Read errors in the second pass become messages, and
// the document is still closed with its revision text.
QString Text(int id) { return LoadResString(id); }

// Both entries name the same DTD and differ only in the style sheet: codes 6 and 10 take
// OTHRS_03.XSL, 7 and 11 take OTHRS.XSL.
const std::vector<HeaderLines> kHeaders = {
    {{6, 10}, u"<!DOCTYPE othrsdata SYSTEM \"OTHRS03.DTD\" >", u"<?xml-stylesheet type=\"text/xsl\" href=\"OTHRS_03.XSL\"?>"},
    {{7, 11}, u"<!DOCTYPE othrsdata SYSTEM \"OTHRS03.DTD\" >", u"<?xml-stylesheet type=\"text/xsl\" href=\"OTHRS.XSL\"?>"},
};

} // namespace

QStringList ExportOTHRS03::headerLines() const { return HeaderLinesFor(kHeaders, StandardType(), styleSheet_); }

// Counts from 1 without a restart at a new sub-folder: with two files in the first folder, the
// second folder's first file gets 3. Files of documents without a sub-folder (SubFolderID not
// above 0) are left out and get no number. The query runs outside any try block, so its error ends
// buildContent too.
void ExportOTHRS03::renumberOriginalFiles(const dao::DatabasePtr &db)
{
    serials_.clear();
    std::vector<std::pair<QVariant, std::int32_t>> numbers;
    dao::RecordsetPtr rs = db->OpenRecordset(QStringLiteral(
        "SELECT f.ID FROM tOTHRS o INNER JOIN tOTHRS_ORGFILES f ON o.OthrsID = f.OthrsID WHERE o.SubFolderID > 0 "
        "ORDER BY o.SubFolderID, o.vno, o.OthrsID, f.vno, f.ID"));
    std::int32_t serial = 0;
    for (; !rs->Eof(); rs->MoveNext()) {
        ++serial;
        serials_.insert(DBLong(rs->Value(0)), serial);
        // The pairs are collected and written back after the loop, so tOTHRS_ORGFILES is not
        // updated while the recordset over it is being stepped through.
        numbers.emplace_back(rs->Value(0), serial);
    }
    // Check mode leaves the project unchanged; the numbers in serials_ are complete by now and
    // serve the document all the same.
    if (DataCheck())
        return;
    for (const auto &[id, number] : numbers) {
        try {
            db->Execute(QStringLiteral("UPDATE tOTHRS_ORGFILES SET SerialNo = ? WHERE ID = ?"), {QString::number(number), id});
        } catch (const RuntimeError &e) {
            // The file keeps its stored number; the count goes on.
            noteProjectWriteFault(e, QStringLiteral("その他資料の"));
        }
    }
}

xml::Node *ExportOTHRS03::originalFileElement(xml::Document &doc, const dao::DatabasePtr &db,
                                              const std::optional<OriginalFile> &file) const
{
    xml::Node *info = doc.createElement(Text(35022));
    // Without a file the element still gets its four fixed children, all empty. The Japanese name
    // and the reserve lines are left out.
    if (!file) {
        for (int id : {35031, 35032, 35034, 35035})
            info->appendChild(CreateTextElement(&doc, Text(id), QString()));
        return info;
    }
    const qint64 id = DBLong(file->value(QStringLiteral("ID")));
    // The number comes from serials_ and not from the row, so it is right even where writing it
    // back failed or was skipped. An id that was not numbered would show 0.
    info->appendChild(CreateTextElement(&doc, Text(35031), QString::number(serials_.value(id))));
    info->appendChild(deliveryNameElement(doc, Text(35032), *file));
    const QString jp = ConvertedValue(file->value(QStringLiteral("FileNameJP")));
    if (!jp.isEmpty())
        info->appendChild(CreateTextElement(&doc, Text(35033), jp));
    info->appendChild(CreateTextElement(&doc, Text(35034), ConvertedValue(file->value(QStringLiteral("SoftwareName")))));
    info->appendChild(CreateTextElement(&doc, Text(35035), ConvertedValue(file->value(QStringLiteral("Naiyo")))));
    // The reserve lines of this file, kept under its own reserve key as the file's dialog keeps them.
    qint64 reserveKey = DBLong(file->value(QStringLiteral("ReserveLinkID")));
    // A key below 1 means that the file has none of its own, and its ID stands in: ReserveLinkID 0
    // with ID 57 reads the lines under 57, ReserveLinkID 12 reads those under 12.
    if (reserveKey < 1)
        reserveKey = id;
    AppendElementsFromTable(&doc, Text(35036), db, info, QStringLiteral("tOTHRS_ORGFILES_RESERVE"), QStringLiteral("Reserve"),
                            QStringLiteral("LinkID = ?"), QStringLiteral("vno, id"), false, {reserveKey});
    return info;
}

bool ExportOTHRS03::appendSubFolder(xml::Document &doc, xml::Node *root, const dao::DatabasePtr &db,
                                    const dao::Recordset &folder)
{
    const qint64 folderId = DBLong(folder.Value(QStringLiteral("FolderID")));
    const QString folderName = ConvertTextPlain(DBText(folder.Value(QStringLiteral("FolderName"))));
    // The first row of a folder id carries the naming of its files.
    if (!namings_.contains(folderId)) {
        // The rows arrive sorted by FolderID and then vno, so a later row with the same id finds
        // the entry present and its own settings are not used.
        namings_.insert(folderId, OthrsNamingOf(DBLong(folder.Value(QStringLiteral("OutputFileName"))),
                                                DBText(folder.Value(QStringLiteral("ExpFileNameStr1"))),
                                                DBText(folder.Value(QStringLiteral("ExpFileNameStr2"))),
                                                DBLong(folder.Value(QStringLiteral("ExpFileNameFolderNo"))),
                                                DBLong(folder.Value(QStringLiteral("ExpFileNameFileNo")))));
    }
    const OthrsNaming naming = namings_.value(folderId);

    xml::Node *element = root->appendChild(doc.createElement(Text(35001)));
    element->appendChild(CreateTextElement(&doc, Text(35011), MakeXmlSafe(folderName)));
    const QString folderNameJP = ConvertedValue(folder.Value(QStringLiteral("FolderNameJP")));
    if (!folderNameJP.isEmpty())
        element->appendChild(CreateTextElement(&doc, Text(35012), folderNameJP));

    // The folder becomes a folder of the medium: a plain name only.
    const bool folderUsable = !folderName.isEmpty() && IsNameInsideFolder(folderName);
    if (folderUsable)
        listFolder(QStringLiteral("\\OTHRS\\") + folderName, category::Othrs);
    else if (!folderName.isEmpty())
        ErrorLogs().AddMessage(QStringLiteral("その他資料のサブフォルダ名 '") + NativeSeparators(folderName) +
                               QStringLiteral("' はフォルダー名に使えないため、このサブフォルダのオリジナルファイルは提出データに出力できませんでした。"));

    // The count and the callbacks that refer to locals live on this call's stack, so kind must not
    // be kept beyond it. Being declared outside the document loop, the count is shared by all
    // documents of this sub-folder and starts again for the next.
    std::int64_t named = 0;
    OriginalFiles kind;
    kind.table = QStringLiteral("tOTHRS_ORGFILES");
    kind.keyColumn = QStringLiteral("OthrsID");
    kind.idColumn = QStringLiteral("ID");
    kind.kindFolder = QStringLiteral("OTHRS");
    kind.category = category::Othrs;
    kind.messagePrefix = QStringLiteral("その他資料の");
    kind.deliveryFolder = QStringLiteral("\\OTHRS\\") + folderName;
    const std::int64_t folderNo = OthrsFolderNumber(folderName, folderId);
    kind.makeName = [&](const QString &stored, std::int64_t sequence) -> std::optional<QString> {
        // No name is given for a file of an unusable folder; its document is still written below.
        if (!folderUsable)
            return std::nullopt;
        return MakeOthrsOrgFileName(naming, stored, folderNo, sequence);
    };
    kind.runningCount = &named;
    // Hands out the same fresh number that originalFileElement writes, so the two cannot differ.
    kind.fileSerial = [this](const QVariant &fileId) { return serials_.value(DBLong(fileId)); };
    kind.duplicateHint = QStringLiteral("サブフォルダのファイル名の桁数を増やして下さい。");
    const OriginalFileElement original = [&](xml::Document &d, const std::optional<OriginalFile> &f) {
        return originalFileElement(d, db, f);
    };

    bool documents = false;
    try {
        dao::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT * FROM tOTHRS WHERE SubFolderID = ? ORDER BY OthrsID, vno"),
                                                 {folderId});
        for (; !rs->Eof(); rs->MoveNext()) {
            xml::Node *document = element->appendChild(doc.createElement(Text(35013)));
            document->appendChild(CreateTextElement(&doc, Text(35021), ConvertedValue(rs->Value(QStringLiteral("othrsname")))));
            appendOriginalFiles(doc, document, db, kind, rs->Value(QStringLiteral("OthrsID")), QVariant(), original);
            xml::Node *other = document->appendChild(doc.createElement(Text(35023)));
            const QString compNote = ConvertedValue(rs->Value(QStringLiteral("CompNote")));
            if (!compNote.isEmpty())
                other->appendChild(CreateTextElement(&doc, Text(35041), compNote));
            const QString orderNote = ConvertedValue(rs->Value(QStringLiteral("ordernote")));
            if (!orderNote.isEmpty())
                other->appendChild(CreateTextElement(&doc, Text(35042), orderNote));
            // A document counts even without original files. A sub-folder without documents keeps
            // its element but does not by itself turn on the export.
            documents = true;
        }
    } catch (const RuntimeError &e) {
        // The error ends this sub-folder only: it is reported here, and buildContent goes on with
        // the next row.
        ErrorLogs().AddMessage(QStringLiteral("その他資料のサブフォルダ '") + NativeSeparators(folderName) +
                               QStringLiteral("' のデータを読み込めませんでした。") + e.Description);
        return false;
    }
    return documents;
}

void ExportOTHRS03::buildContent(xml::Document &doc, xml::Node *root, const dao::DatabasePtr &db)
{
    // Namings kept from an earlier build would win over changed folder settings, because
    // appendSubFolder inserts only ids that are not there yet.
    namings_.clear();
    renumberOriginalFiles(db);
    try {
        dao::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT * FROM tOTHRS_SUBFOLDER ORDER BY FolderID, vno"));
        for (; !rs->Eof(); rs->MoveNext()) {
            // One sub-folder with a document is enough; a later empty one does not take the flag
            // back.
            if (appendSubFolder(doc, root, db, *rs))
                exportXml_ = true;
        }
    } catch (const RuntimeError &e) {
        ErrorLogs().AddMessage(QStringLiteral("その他資料のサブフォルダを読み込めませんでした。") + e.Description);
    }
    root->appendChild(CreateTextElement(&doc, Text(35002), GetLibraryRevisionText()));
}

} // namespace dt
