// The common pass of the document writers. Out of check mode the delivery names and file dates go
// back into the project through the connection the caller holds (or one of the writer's own), and
// a failing write is told as such; in check mode the project is only read.
#include "xmlxc/export/DocumentWriter.h"

#include "common/HiddenControls.h"
#include "common/basFileIO.h"
#include "common/mdlValueRules.h"
#include "database/mdlDTDB.h"
#include "exchange/basDOMDocument.h"
#include "exchange/mdlExchangeDB.h"
#include "exchange/mdlLibraryServices.h"
#include "exchange/mdlXmlText.h"
#include "xmlxc/export/ResStrings.h"
#include "xmlxc/export/mdlDeliveryName.h"

#include <QFileInfo>
#include <algorithm>
#include <cstring>
#include <vector>

namespace dt {

// Builds the XML document of one kind and, along with it, the list of files to copy. CreateXMLDoc
// clears the state of the last run, opens the project and hands the root to the derived writer's
// buildContent, which calls back into appendOriginalFiles, claimDeliveryPath and listFile. These
// share the used paths, the space needed and the told-once flag for write faults, so they belong
// inside such a run. Column positions are looked up once per name and kept, together with the
// caller's pointer, so the name must outlive this object, as a literal does.
int ColumnPositions::positionOf(const char *column) const
{
    for (const auto &[name, index] : known_) {
        // Comparing pointers first settles the usual case of the same literal; strcmp catches
        // equal text at another address.
        if (name == column || std::strcmp(name, column) == 0)
            return index;
    }
    const int index = rs_.FieldIndex(QLatin1String(column));
    known_.emplace_back(column, index);
    return index;
}

bool DocumentWriter::CreateXMLDoc()
{
    // Everything a run gathers is cleared before the first exit, so a failed start leaves no
    // document, files or claimed names from the run before. Names left in usedNames_ would make a
    // second run refuse its own files as duplicates.
    doc_.reset();
    exportXml_ = false;
    files_.Clear();
    needSpace_ = 0;
    missingFiles_.clear();
    usedNames_.clear();
    writeFaultTold_ = false;

    if (!FileExists(DatabaseFile())) {
        ErrorLogs().AddMessage(databaseTitle() + QStringLiteral(" '") + DisplayPath(DatabaseFile()) +
                               QStringLiteral("' が見つからないため、") + deliveryFileName() +
                               QStringLiteral(" を作成できませんでした。"));
        return false;
    }
    dao::DatabasePtr db =
        openDatabase(DatabaseFile(), DataCheck() || !writesProject(), kindTitle() + QStringLiteral("のデータ"));
    if (!db)
        return false;

    auto doc = std::make_unique<xml::Document>();
    xml::Node *root = doc->appendChild(doc->createElement(rootName()));
    xml::Node *version = doc->createAttribute(QStringLiteral("DTD_version"));
    if (!root || !version)
        return false;
    version->setText(dtdVersion());
    root->setNamedItem(version);
    // Has to exist before buildContent runs, since tellSubstitutions reports from it afterwards,
    // even when the content broke off.
    SubstitutionLog substitutions;
    try {
        buildContent(*doc, root, db);
    } catch (const RuntimeError &e) {
        // A read fault does not make the method return false. The document built so far is kept
        // and exportXml_ is cleared, so a caller must look at that flag as well as the result.
        exportXml_ = false;
        ErrorLogs().AddMessage(kindTitle() + QStringLiteral("のデータを読み込めませんでした。") + e.Description);
    }
    tellSubstitutions(substitutions);
    doc_ = std::move(doc);
    return true;
}

void DocumentWriter::noteProjectWriteFault(const RuntimeError &error, const QString &messagePrefix)
{
    // One locked database can fail the update of every row. Only the first fault of a run is told;
    // CreateXMLDoc clears the flag again.
    if (writeFaultTold_)
        return;
    writeFaultTold_ = true;
    const QString why = IsLockFault(error)
                            ? QStringLiteral("ほかのプログラムがプロジェクトのデータベースを使用中です。")
                            : error.Description;
    ErrorLogs().AddMessage(messagePrefix + QStringLiteral("オリジナルファイルの提出データ用ファイル名と日付をプロジェクトに書き込めませんでした。") +
                           why);
}

xml::Node *DocumentWriter::deliveryNameElement(xml::Document &doc, const QString &elementName,
                                               const OriginalFile &file) const
{
    return CreateTextElement(&doc, elementName, EscapeXml(file.deliveryName), SourcePathComment(file.sourcePath),
                             DataCheck());
}

DocumentWriter::OriginalFileElement DocumentWriter::originalFileBlock(const OriginalFileTags &tags) const
{
    // The tags are copied into the function, but the writer is held by pointer, so the function
    // must not be used after the writer is gone.
    return [this, tags](xml::Document &doc, const std::optional<OriginalFile> &file) {
        auto text = [&](int id, const QString &value) { return CreateTextElement(&doc, LoadResString(id), value); };
        xml::Node *info = doc.createElement(LoadResString(tags.block));
        // No file means a block with empty name, software and content elements; the Japanese name
        // is left out here.
        if (!file) {
            for (int id : {tags.name, tags.software, tags.content})
                info->appendChild(text(id, QString()));
            return info;
        }
        info->appendChild(deliveryNameElement(doc, LoadResString(tags.name), *file));
        // A tag of 0 means that this kind has no element for the Japanese name.
        if (tags.nameJP) {
            const QString jp = ConvertedValue(file->value(QStringLiteral("FileNameJP")));
            if (!jp.isEmpty())
                info->appendChild(text(tags.nameJP, jp));
        }
        info->appendChild(text(tags.software, ConvertedValue(file->value(QStringLiteral("SoftwareName")))));
        info->appendChild(text(tags.content, ConvertedValue(file->value(QStringLiteral("Naiyo")))));
        return info;
    };
}

bool DocumentWriter::claimDeliveryPath(const QString &path)
{
    // Upper case makes the test ignore case, as Windows file names do: plan001.pdf and PLAN001.PDF
    // count as one path. A successful call reserves the path until the next run.
    const QString key = path.toUpper();
    if (usedNames_.contains(key))
        return false;
    usedNames_.insert(key);
    return true;
}

CFile &DocumentWriter::listFile(const QString &deliveryPath, const QString &sourcePath, std::int64_t length,
                                std::int32_t serialNo, std::int32_t category, std::int32_t mediaNo, bool counted)
{
    CFile &record = files_.Add();
    record.MediaNo = mediaNo;
    record.SerialNo = serialNo;
    record.FileName = deliveryPath;
    record.SrcFileName = sourcePath;
    record.FileLen = length;
    record.Category = category;
    // Callers that round the length to sectors pass false and add the space themselves.
    if (counted)
        needSpace_ += length;
    // Called last, when the record is filled in; changes a caller makes through the returned
    // reference come after it.
    if (fileListed_)
        fileListed_(record);
    return record;
}

void DocumentWriter::listFolder(const QString &deliveryPath, std::int32_t category)
{
    // A folder adds nothing to needSpace_ and is not reported through fileListed_.
    CFile &record = files_.Add();
    record.FileName = deliveryPath;
    record.FileLen = kFolderRecordLength;
    record.Category = category;
}

int DocumentWriter::appendOriginalFiles(xml::Document &doc, xml::Node *parent, const dao::DatabasePtr &db,
                                        const OriginalFiles &kind, const QVariant &key, const QVariant &serialNo,
                                        const OriginalFileElement &element, bool emptyElement)
{
    const QString orgFolder = projectFolder() + u'\\' + kind.kindFolder + QStringLiteral("\\ORG");
    if (!DataCheck()) {
        const QString source = QStringLiteral("SELECT FileName, Date FROM ") + kind.table + QStringLiteral(" WHERE ") +
                               kind.keyColumn + QStringLiteral(" = ? ORDER BY vno");
        // Runs before the rows are read so that they carry the refreshed dates. A fault is noted
        // and the export continues with the stored ones.
        if (std::unique_ptr<RuntimeError> fault = RefreshFileDates(db, source, orgFolder, {key}))
            noteProjectWriteFault(*fault, kind.messagePrefix);
    }

    // The rows with the date each file has on disk (its stored date when it cannot be read), in the
    // order of vno and that date.
    struct Row
    {
        OriginalFile file;
        int vno = 0;
        QDateTime date;
    };
    std::vector<Row> rows;
    dao::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT * FROM ") + kind.table + QStringLiteral(" WHERE ") +
                                                 kind.keyColumn + QStringLiteral(" = ? ORDER BY vno, Date, ") + kind.idColumn,
                                             {key});
    // All rows are read before any is named, because the final order needs every file's date and
    // the loop further down updates this same table.
    for (; !rs->Eof(); rs->MoveNext()) {
        Row row;
        for (int i = 0; i < rs->FieldCount(); ++i)
            row.file.columns.insert(rs->Column(i).name.toLower(), rs->Value(i));
        row.vno = DBLong(row.file.value(QStringLiteral("vno")));
        row.date = row.file.value(QStringLiteral("Date")).toDateTime();
        const QString stored = DBText(row.file.value(QStringLiteral("FileName")));
        row.file.sourcePath = orgFolder + u'\\' + stored;
        QDateTime created, accessed, written;
        // The disk date also replaces the stored one in check mode, where nothing was refreshed,
        // so a check numbers the files by the same dates as an export. The name is tested first,
        // so a path leading out of the ORG folder is not looked up.
        if (IsNameInsideFolder(stored) && FileExists(row.file.sourcePath) && GetFileTimes(row.file.sourcePath, created, accessed, written))
            row.date = written;
        rows.push_back(std::move(row));
    }
    // Within one vno, files without a valid date come first, then the oldest. The sort is stable,
    // so equal dates keep the order of the query, which ends with the ID column.
    std::stable_sort(rows.begin(), rows.end(), [](const Row &a, const Row &b) {
        if (a.vno != b.vno)
            return a.vno < b.vno;
        if (!a.date.isValid() || !b.date.isValid())
            return !a.date.isValid() && b.date.isValid();
        return a.date < b.date;
    });

    const std::int64_t serial = CLngRound(Val(DBText(serialNo)));
    const QString deliveryFolder =
        kind.deliveryFolder.isEmpty() ? u'\\' + kind.kindFolder + QStringLiteral("\\ORG") : kind.deliveryFolder;
    std::int64_t ownCount = 0;
    // With a running count from the caller, numbering goes on across several calls; without one it
    // starts at 1 in each call.
    std::int64_t &count = kind.runningCount ? *kind.runningCount : ownCount;
    int named = 0;
    for (Row &row : rows) {
        const QString stored = DBText(row.file.value(QStringLiteral("FileName")));
        // The number is only tried here and is used up further down, once the name is accepted. If
        // the second of three files is refused, the third still gets number 2, so no gap appears.
        std::optional<QString> name =
            kind.makeName ? kind.makeName(stored, count + 1)
                          : MakeDeliveryFileName(stored, serial, count + 1, kind.prefix, kind.serialWidth, kind.sequenceWidth);
        QString refusal;
        if (!IsNameInsideFolder(stored)) {
            refusal = RefusedNameSentence(kind.messagePrefix + QStringLiteral("オリジナルファイル名 "), stored,
                                          QStringLiteral("提出データに出力できませんでした。"));
            name.reset();
        } else if (!name) {
            refusal = kind.messagePrefix + stored + QStringLiteral("の提出データ用ファイル名を作成できませんでした。");
        } else if (!claimDeliveryPath(deliveryFolder + u'\\' + *name)) {
            // Two files under one name: the second would overwrite the first on the medium.
            refusal = kind.messagePrefix + stored + QStringLiteral("の提出データ用ファイル名 ") + *name +
                      QStringLiteral(" がほかのファイルと重複するため、提出データに出力できませんでした。") + kind.duplicateHint;
            name.reset();
        }
        // Refused rows are updated too, with an empty text that replaces any name from an earlier
        // run.
        if (!DataCheck()) {
            try {
                db->Execute(QStringLiteral("UPDATE ") + kind.table + QStringLiteral(" SET OutputFileName = ? WHERE ") +
                                kind.idColumn + QStringLiteral(" = ?"),
                            {name ? *name : QString(), row.file.value(kind.idColumn)});
            } catch (const RuntimeError &e) {
                noteProjectWriteFault(e, kind.messagePrefix);
            }
        }
        if (!name) {
            ErrorLogs().AddMessage(refusal);
            continue;
        }
        row.file.deliveryName = *name;
        // The element and the number do not depend on the source being on disk; a missing file is
        // named in the XML but not listed for copying.
        parent->appendChild(element(doc, row.file));
        ++named;
        ++count;
        const QFileInfo source = NativeFileInfo(row.file.sourcePath);
        if (source.isFile()) {
            const std::int32_t fileSerial =
                kind.fileSerial ? kind.fileSerial(row.file.value(kind.idColumn)) : std::int32_t(serial);
            listFile(deliveryFolder + u'\\' + *name, row.file.sourcePath, source.size(), fileSerial, kind.category);
        }
    }
    // Also reached when rows exist but each was refused. The empty block is not counted in the
    // result.
    if (named == 0 && emptyElement)
        parent->appendChild(element(doc, std::nullopt));
    return named;
}

} // namespace dt
