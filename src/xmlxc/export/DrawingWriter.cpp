// The drawing rows of a folder and the files they deliver. A name read from a drawing row becomes
// part of a path only as a plain name inside its folder, and two drawings never go to one target.
#include "xmlxc/export/DrawingWriter.h"

#include "common/HiddenControls.h"
#include "common/basFileIO.h"
#include "common/mdlStringConv.h"
#include "common/mdlValueRules.h"
#include "database/mdlDTDB.h"
#include "exchange/basDOMDocument.h"
#include "exchange/mdlXmlText.h"
#include "platform/fs/FileSet.h"

#include <QScopeGuard>

namespace dt {

// Turns the rows of a drawing table into XML elements and, beside them, into the list of files to
// copy. appendDrawings drives it: it converts and tests a row's names, has the derived writer
// build the element through drawingElement, claims the delivery path, then appends the element and
// lists the drawing with its images. The helpers for linked rows, notes and file names are there
// for drawingElement to call back. Linked tables are cached in linked_, which lasts for one pass.
const QStringList &DrawingImageExtensions()
{
    static const QStringList exts{QStringLiteral(".TIF"), QStringLiteral(".JPG"), QStringLiteral(".JPE"),
                                  QStringLiteral(".BMP"), QStringLiteral(".DIB"), QStringLiteral(".GIF"),
                                  QStringLiteral(".PNG")};
    return exts;
}

namespace {

// One row's element, or nullptr when the row leaves it out.
xml::Node *PlainRowElement(xml::Document &doc, const QString &elementName,
                           const std::vector<std::pair<const char *, const char16_t *>> &children, bool allRequired,
                           const std::function<QVariant(int)> &value)
{
    xml::Node *element = doc.createElement(elementName);
    // Matters just with allRequired: the texts "1", "" and "3" give an element with two children
    // normally, and nullptr when all are required.
    bool anyEmpty = false;
    for (int i = 0; i < int(children.size()); ++i) {
        const QString text = PlainValue(value(i));
        if (text.isEmpty())
            anyEmpty = true;
        else
            element->appendChild(CreateTextElement(&doc, ElementName(children[i].second), text));
    }
    // The child test also drops a row whose texts are all empty, whatever allRequired says.
    return element->hasChildNodes() && !(allRequired && anyEmpty) ? element : nullptr;
}

// The key a link value is grouped under: the same for the drawing's id and the linked row's column.
QString LinkKey(const QVariant &value) { return value.toString(); }

} // namespace

void AppendPlainRowElements(xml::Document &doc, xml::Node *parent, const std::vector<QVariantList> &rows,
                            const QString &elementName,
                            const std::vector<std::pair<const char *, const char16_t *>> &children, bool allRequired)
{
    // Values are matched to names by position, so row value i goes under children[i].second and
    // children[i].first is not used. A row shorter than the child list yields a null value in
    // place of a read past its end.
    for (const QVariantList &row : rows) {
        if (xml::Node *element = PlainRowElement(doc, elementName, children, allRequired,
                                                 [&](int i) { return i < row.size() ? row.at(i) : QVariant(); }))
            parent->appendChild(element);
    }
}

void AppendPlainRowElements(xml::Document &doc, xml::Node *parent, const dao::DatabasePtr &db, const QString &sql,
                            const QVariantList &params, const QString &elementName,
                            const std::vector<std::pair<const char *, const char16_t *>> &children, bool allRequired)
{
    try {
        for (dao::RecordsetPtr rs = db->OpenRecordset(sql, params); !rs->Eof(); rs->MoveNext()) {
            // Here the value is fetched by the column name in children[i].first, so the query may
            // select its columns in any order.
            if (xml::Node *element =
                    PlainRowElement(doc, elementName, children, allRequired,
                                    [&](int i) { return rs->Value(QLatin1String(children[i].first)); }))
                parent->appendChild(element);
        }
    } catch (const RuntimeError &) {
        // The rows read so far stay; the drawing goes on without the rest.
    }
}

// The cache key is the table name alone: the first call of a pass fixes link, columns and order
// for that table, and a later call with other columns would still get the first set. The returned
// reference points into the cache, so it must not be kept beyond the pass.
const std::vector<QVariantList> &DrawingWriter::linkedRows(const dao::DatabasePtr &db, const QString &table,
                                                           const char *link, const QString &columns,
                                                           const QString &order, const Drawing &drawing) const
{
    // Gives drawings without linked rows something to refer to, since the function returns a
    // reference.
    static const std::vector<QVariantList> none;
    auto loaded = linked_.constFind(table);
    if (loaded == linked_.constEnd()) {
        // One read for all drawings; grouping keeps each drawing's rows in the order asked for.
        QHash<QString, std::vector<QVariantList>> byDrawing;
        try {
            dao::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT ") + QLatin1String(link) + QStringLiteral(", ") +
                                                     columns + QStringLiteral(" FROM ") + table +
                                                     QStringLiteral(" ORDER BY ") + order);
            // Field 0 is the link column and is cut off the stored row. With columns "Reserve" the
            // query has two fields, and the stored row holds one value, at index 0.
            const int count = rs->FieldCount();
            for (; !rs->Eof(); rs->MoveNext()) {
                const QVariant id = rs->Value(0);
                // A null link would be grouped under the empty key and could then match a drawing
                // whose own id is null.
                if (id.isNull())
                    continue;
                QVariantList row;
                row.reserve(count - 1);
                for (int i = 1; i < count; ++i)
                    row.append(rs->Value(i));
                byDrawing[LinkKey(id)].push_back(std::move(row));
            }
        } catch (const RuntimeError &) {
            // A table that cannot be read gives its drawings no rows, as a failed query per drawing did.
        }
        // Stored after a failure too, with whatever was grouped until then, so a broken table is
        // not queried again for the next drawing.
        loaded = linked_.insert(table, std::move(byDrawing));
    }
    // Both sides go through LinkKey, so a number 12 in one table and a text "12" in the other
    // still meet.
    const auto rows = loaded->constFind(LinkKey(drawing.value("ZumenID")));
    return rows == loaded->constEnd() ? none : *rows;
}

DrawingWriter::Tables DrawingWriter::tables() const
{
    const QString s = finish_ ? QStringLiteral("F") : QStringLiteral("S");
    const QString base = QStringLiteral("tDRAWING_") + s;
    // Filled by position: the order must follow the fields of Tables. With finish_ set, the second
    // entry is "tDRAWING_F_RESERVE".
    return {base,
            base + QStringLiteral("_RESERVE"),
            base + QStringLiteral("_KOSYU"),
            base + QStringLiteral("_FOLDER"),
            base + QStringLiteral("_COORDINATEBL"),
            base + QStringLiteral("_COORDINATEXY"),
            base + QStringLiteral("_LAYER")};
}

QString DrawingWriter::drawingFolder() const { return finish_ ? QStringLiteral("DRAWINGF") : QStringLiteral("DRAWINGS"); }

std::int32_t DrawingWriter::fileCategory() const { return finish_ ? category::DrawingF : category::Drawings; }

QString DrawingWriter::deliveryFileName() const { return drawingFolder() + QStringLiteral(".XML"); }

QString DrawingWriter::sourcePathOf(const Drawing &drawing) const
{
    // The sub-folder has no part in the source path; it shows up in the delivery path alone.
    return projectFolder() + u'\\' + drawingFolder() + u'\\' + DBText(drawing.value("ZumenFileName"));
}

xml::Node *DrawingWriter::fileNameElement(xml::Document &doc, const QString &elementName, const Drawing &drawing) const
{
    // Outside check mode the project's own path stays out of the XML.
    if (!DataCheck())
        return CreateTextElement(&doc, elementName, MakeXmlSafe(drawing.deliveryName));
    return CreateTextElement(&doc, elementName, MakeXmlSafe(drawing.deliveryName), SourcePathComment(sourcePathOf(drawing)),
                             true);
}

xml::Node *DrawingWriter::otherElement(xml::Document &doc, const dao::DatabasePtr &db, const Drawing &drawing,
                                       const std::function<void(xml::Node *)> &before, bool storage,
                                       bool notesRequired) const
{
    xml::Node *other = doc.createElement(QStringLiteral("その他"));
    if (before)
        before(other);
    // Set by the note columns alone, not by what `before` adds nor by the reserve lines.
    bool notes = false;
    auto note = [&](const char *column, const char16_t *name) {
        const QString text = ConvertedValue(drawing.value(column));
        if (text.isEmpty())
            return;
        other->appendChild(CreateTextElement(&doc, ElementName(name), text));
        notes = true;
    };
    note("CompNote", u"受注者説明文");
    note("ordernote", u"発注者説明文");
    if (storage)
        note("Storage", u"成果品保存場所");
    for (const QVariantList &row : linkedRows(db, tables().reserve, "zumenid", QStringLiteral("Reserve"),
                                              QStringLiteral("vno, ID"), drawing)) {
        const QString text = ConvertedValue(row.value(0));
        if (!text.isEmpty())
            other->appendChild(CreateTextElement(&doc, QStringLiteral("予備"), text));
    }
    // An element holding nothing but reserve lines is kept normally, but dropped with
    // notesRequired.
    if (notesRequired ? !notes : !other->hasChildNodes())
        return nullptr;
    return other;
}

void DrawingWriter::listDrawingFiles(const Drawing &drawing)
{
    const QString source = sourcePathOf(drawing);
    QString folder = u'\\' + drawingFolder();
    if (!drawing.subFolder.isEmpty())
        folder += u'\\' + drawing.subFolder;
    const QString target = folder + u'\\' + drawing.deliveryName;
    const std::int32_t serial = CLngRound(Val(DBText(drawing.value("ZumenNo"))));
    const QFileInfo file = NativeFileInfo(source);
    // With an empty file name the source path is just the folder, so the name is tested as well as
    // the file.
    const bool exists = !DBText(drawing.value("ZumenFileName")).isEmpty() && file.isFile();
    // A missing file is listed too, with length 0; it has no images to look for, so the work ends
    // there.
    listFile(target, source, exists ? file.size() : 0, serial, fileCategory());
    if (!exists)
        return;

    // The images an SXF drawing was registered with travel under the drawing's delivery name.
    const QString ext = GetExtensionPart(source);
    if (ext.compare(u"P21", Qt::CaseInsensitive) != 0 && ext.compare(u"SFC", Qt::CaseInsensitive) != 0)
        return;
    const QString targetBase = folder + u'\\' + GetBaseName(drawing.deliveryName);
    for (const fs::FileSet::Companion &companion : fs::FileSet::Beside(file.filePath(), DrawingImageExtensions()).Companions()) {
        const QFileInfo image(companion.path);
        // Not counted, so the images leave NeedSpace unchanged. For a drawing delivered as
        // "A1.P21", a companion with the extension ".TIF" goes to "A1.TIF" in the same folder,
        // under the drawing's serial number.
        listFile(targetBase + companion.ext, GetParentPath(source) + u'\\' + image.fileName(), image.size(), serial,
                 fileCategory(), 1, false);
    }
}

void DrawingWriter::appendDrawings(xml::Document &doc, xml::Node *root, const dao::DatabasePtr &db)
{
    const Tables t = tables();
    linked_.clear();
    // Runs on an exception as well, so rows cached here cannot turn up in a later pass.
    const auto forget = qScopeGuard([this] { linked_.clear(); });
    dao::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT * FROM ") + t.drawings + QStringLiteral(" ORDER BY vno, ZumenID"));
    // Keeps a reference to the recordset, so rs must outlive it and stay the same object
    // throughout the loop.
    const ColumnPositions columns(*rs);
    for (; !rs->Eof(); rs->MoveNext()) {
        Drawing drawing;
        // The drawing reads through to the current record: its values change with MoveNext, so it
        // must not be kept past its turn.
        drawing.row = &columns;
        drawing.deliveryName = ConvertTextPlain(DBText(drawing.value("OutputFileName")));
        // Trimmed so that a sub-folder of blanks counts as none and adds no path level.
        if (usesSubFolders())
            drawing.subFolder = ConvertTextPlain(DBText(drawing.value("SubFolder"))).trimmed();

        const QString name = DBText(drawing.value("ZumenName"));
        const QString file = DBText(drawing.value("ZumenFileName"));
        // Messages identify the row by its drawing name, failing that by its file, and failing
        // both by the folder title alone.
        QString prefix = folderTitle();
        if (!name.isEmpty())
            prefix += QStringLiteral("の図面名 '") + name + QStringLiteral("' の");
        else if (!file.isEmpty())
            prefix += QStringLiteral("のファイル '") + NativeSeparators(file) + QStringLiteral("' の");
        else
            prefix += QStringLiteral("の");

        // In check mode a row without a delivery name goes on and can still get its element.
        if (drawing.deliveryName.isEmpty() && !DataCheck()) {
            ErrorLogs().AddMessage(prefix + QStringLiteral("図面ファイル名が設定されていないため、提出データに含まれませんでした。"));
            continue;
        }
        // Names taken from the row become paths on disk and on the medium: plain names only.
        QString refusedName;
        // The converted names are tested, as those are what the paths are built from. Empty names
        // pass, and the first name refused is the one reported.
        if (!file.isEmpty() && !IsNameInsideFolder(file))
            refusedName = file;
        else if (!drawing.deliveryName.isEmpty() && !IsNameInsideFolder(drawing.deliveryName))
            refusedName = drawing.deliveryName;
        else if (!drawing.subFolder.isEmpty() && !IsNameInsideFolder(drawing.subFolder))
            refusedName = drawing.subFolder;
        if (!refusedName.isEmpty()) {
            ErrorLogs().AddMessage(RefusedNameSentence(prefix + QStringLiteral("ファイル名またはサブフォルダ名 "), refusedName,
                                                       QStringLiteral("提出データに含まれませんでした。")));
            continue;
        }
        xml::Node *element = drawingElement(doc, db, drawing);
        // Ends the whole pass, not just this row; elements appended earlier stay.
        if (!element)
            break;
        if (!drawing.deliveryName.isEmpty() && listsFileOf(drawing)) {
            // Must match the path listDrawingFiles builds, or the claim would guard a different
            // target. With a sub-folder "SUB" it is "\DRAWINGF\SUB\" plus the name.
            const QString target = u'\\' + drawingFolder() +
                                   (drawing.subFolder.isEmpty() ? QString() : u'\\' + drawing.subFolder) + u'\\' +
                                   drawing.deliveryName;
            if (!claimDeliveryPath(target)) {
                ErrorLogs().AddMessage(prefix + QStringLiteral("図面ファイル名 ") + drawing.deliveryName +
                                       QStringLiteral(" がほかの図面と重複するため、提出データに含まれませんでした。図面ファイル名を確認して下さい。"));
                continue;
            }
        }
        // Appended after the claim, so a duplicate leaves neither an element nor a listed file.
        root->appendChild(element);
        if (listsFileOf(drawing))
            listDrawingFiles(drawing);
        // Stays false when no row gets this far, even if the table has rows.
        exportXml_ = true;
    }
}

} // namespace dt
