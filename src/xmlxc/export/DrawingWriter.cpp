// The drawing rows of a folder and the files they deliver. A name read from a drawing row becomes
// part of a path only as a plain name inside its folder, and two drawings never go to one target.
#include "xmlxc/export/DrawingWriter.h"

#include "common/basFileIO.h"
#include "common/mdlStringConv.h"
#include "common/mdlValueRules.h"
#include "database/mdlDTDB.h"
#include "exchange/basDOMDocument.h"
#include "exchange/mdlXmlText.h"
#include "platform/fs/FileSet.h"

namespace dt {

const QStringList &DrawingImageExtensions()
{
    static const QStringList exts{QStringLiteral(".TIF"), QStringLiteral(".JPG"), QStringLiteral(".JPE"),
                                  QStringLiteral(".BMP"), QStringLiteral(".DIB"), QStringLiteral(".GIF"),
                                  QStringLiteral(".PNG")};
    return exts;
}

void AppendPlainRowElements(xml::Document &doc, xml::Node *parent, const dao::DatabasePtr &db, const QString &sql,
                            const QVariantList &params, const QString &elementName,
                            const std::vector<std::pair<const char *, const char16_t *>> &children, bool allRequired)
{
    try {
        for (dao::RecordsetPtr rs = db->OpenRecordset(sql, params); !rs->Eof(); rs->MoveNext()) {
            xml::Node *element = doc.createElement(elementName);
            bool anyEmpty = false;
            for (const auto &[column, name] : children) {
                const QString text = PlainValue(rs->Value(QLatin1String(column)));
                if (text.isEmpty())
                    anyEmpty = true;
                else
                    element->appendChild(CreateTextElement(&doc, ElementName(name), text));
            }
            if (element->hasChildNodes() && !(allRequired && anyEmpty))
                parent->appendChild(element);
        }
    } catch (const RuntimeError &) {
        // The rows read so far stay; the drawing goes on without the rest.
    }
}

DrawingWriter::Tables DrawingWriter::tables() const
{
    const QString s = finish_ ? QStringLiteral("F") : QStringLiteral("S");
    const QString base = QStringLiteral("tDRAWING_") + s;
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
    return projectFolder() + u'\\' + drawingFolder() + u'\\' + DBText(drawing.value("ZumenFileName"));
}

xml::Node *DrawingWriter::fileNameElement(xml::Document &doc, const QString &elementName, const Drawing &drawing) const
{
    return CreateTextElement(&doc, elementName, MakeXmlSafe(drawing.deliveryName),
                             SourcePathComment(sourcePathOf(drawing)), DataCheck());
}

xml::Node *DrawingWriter::otherElement(xml::Document &doc, const dao::DatabasePtr &db, const Drawing &drawing,
                                       const std::function<void(xml::Node *)> &before, bool storage,
                                       bool notesRequired) const
{
    xml::Node *other = doc.createElement(QStringLiteral("その他"));
    if (before)
        before(other);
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
    AppendElementsFromTable(&doc, QStringLiteral("予備"), db, other, tables().reserve, QStringLiteral("Reserve"),
                            QStringLiteral("zumenid = ?"), QStringLiteral("vno, ID"), false, {drawing.value("ZumenID")});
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
    const bool exists = !DBText(drawing.value("ZumenFileName")).isEmpty() && file.isFile();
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
        listFile(targetBase + companion.ext, GetParentPath(source) + u'\\' + image.fileName(), image.size(), serial,
                 fileCategory(), 1, false);
    }
}

void DrawingWriter::appendDrawings(xml::Document &doc, xml::Node *root, const dao::DatabasePtr &db)
{
    const Tables t = tables();
    dao::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT * FROM ") + t.drawings + QStringLiteral(" ORDER BY vno, ZumenID"));
    const ColumnPositions columns(*rs);
    for (; !rs->Eof(); rs->MoveNext()) {
        Drawing drawing;
        drawing.row = &columns;
        drawing.deliveryName = ConvertTextPlain(DBText(drawing.value("OutputFileName")));
        if (usesSubFolders())
            drawing.subFolder = ConvertTextPlain(DBText(drawing.value("SubFolder"))).trimmed();

        const QString name = DBText(drawing.value("ZumenName"));
        const QString file = DBText(drawing.value("ZumenFileName"));
        QString prefix = folderTitle();
        if (!name.isEmpty())
            prefix += QStringLiteral("の図面名 '") + name + QStringLiteral("' の");
        else if (!file.isEmpty())
            prefix += QStringLiteral("のファイル '") + file + QStringLiteral("' の");
        else
            prefix += QStringLiteral("の");

        if (drawing.deliveryName.isEmpty() && !DataCheck()) {
            ErrorLogs().AddMessage(prefix + QStringLiteral("図面ファイル名が設定されていないため、提出データに含まれませんでした。"));
            continue;
        }
        // Names taken from the row become paths on disk and on the medium: plain names only.
        QString refusedName;
        if (!file.isEmpty() && !IsNameInsideFolder(file))
            refusedName = file;
        else if (!drawing.deliveryName.isEmpty() && !IsNameInsideFolder(drawing.deliveryName))
            refusedName = drawing.deliveryName;
        else if (!drawing.subFolder.isEmpty() && !IsNameInsideFolder(drawing.subFolder))
            refusedName = drawing.subFolder;
        if (!refusedName.isEmpty()) {
            ErrorLogs().AddMessage(prefix + QStringLiteral("ファイル名またはサブフォルダ名 '") + refusedName +
                                   QStringLiteral("' はフォルダーの外を指しているため、提出データに含まれませんでした。"));
            continue;
        }
        xml::Node *element = drawingElement(doc, db, drawing);
        if (!element)
            break;
        if (!drawing.deliveryName.isEmpty() && listsFileOf(drawing)) {
            const QString target = u'\\' + drawingFolder() +
                                   (drawing.subFolder.isEmpty() ? QString() : u'\\' + drawing.subFolder) + u'\\' +
                                   drawing.deliveryName;
            if (!claimDeliveryPath(target)) {
                ErrorLogs().AddMessage(prefix + QStringLiteral("図面ファイル名 ") + drawing.deliveryName +
                                       QStringLiteral(" がほかの図面と重複するため、提出データに含まれませんでした。図面ファイル名を確認して下さい。"));
                continue;
            }
        }
        root->appendChild(element);
        if (listsFileOf(drawing))
            listDrawingFiles(drawing);
        exportXml_ = true;
    }
}

} // namespace dt
