// Building the 03 drawing file. Values that the user picks from lists or types as codes (work
// kinds, sub-folders, coordinates, layers) are written as stored, the other texts converted; every
// one is made safe for XML before it enters the tree.
#include "xmlxc/export/ExportDRAWING03.h"

#include "common/Guideline.h"
#include "common/basFileIO.h"
#include "database/mdlDTDB.h"
#include "exchange/basDOMDocument.h"
#include "exchange/mdlXmlText.h"
#include "xmlxc/export/mdlXMLExport.h"

namespace dt {

namespace {

// The 03 CAD standards of civil works and of the electric-communication editions.
bool IsCivilCode(std::int32_t code) { return Guideline::IsDrawing03(code) && !Guideline::IsElectricDrawing(code); }
// Excludes IsCivilCode for every code, as the two differ only in the electric test. A code outside
// the 03 family meets neither, which leaves it without header lines, common information and
// drawing elements.
bool IsElectricCode(std::int32_t code) { return Guideline::IsDrawing03(code) && Guideline::IsElectricDrawing(code); }

// Puts the text in as it comes, so the caller has to convert or escape it first. An empty text
// still gives an element; callers that want none test for that themselves.
void AppendText(xml::Document &doc, xml::Node *parent, const char16_t *name, const QString &text)
{
    parent->appendChild(CreateTextElement(&doc, ElementName(name), text));
}

} // namespace

QString ExportDRAWING03::folderTitle() const { return TypeFinish() ? QStringLiteral("完成図") : QStringLiteral("発注図"); }

// One base name serves both the DTD and the style sheet. A civil code with the style sheet on
// gives two lines, naming DRAW03.DTD and DRAW03.XSL; an electric code gives DRAW_E03 in both
// places.
QStringList ExportDRAWING03::headerLines() const
{
    QString name;
    if (IsCivilCode(StandardType()))
        name = QStringLiteral("DRAW03");
    else if (IsElectricCode(StandardType()))
        name = QStringLiteral("DRAW_E03");
    else
        return {};
    QStringList lines{QStringLiteral("<!DOCTYPE drawingdata SYSTEM \"%1.DTD\" >").arg(name)};
    if (styleSheet_)
        lines << QStringLiteral("<?xml-stylesheet type=\"text/xsl\" href=\"%1.XSL\"?>").arg(name);
    return lines;
}

void ExportDRAWING03::buildContent(xml::Document &doc, xml::Node *root, const dao::DatabasePtr &db)
{
    // Tests the same codes as drawingElement, so common information and drawings are present or
    // absent together.
    if (IsCivilCode(StandardType()) || IsElectricCode(StandardType()))
        root->appendChild(commonInformation(doc, db));
    appendDrawings(doc, root, db);
    // Written last and for every code, also when no drawing element was made.
    AppendText(doc, root, u"ソフトメーカ用TAG", GetLibraryRevisionText());
}

// Does more than build its element: on the way it lists the sub-folders for the delivery and
// reports names that cannot be used, so it must run once per export.
xml::Node *ExportDRAWING03::commonInformation(xml::Document &doc, const dao::DatabasePtr &db)
{
    const Tables t = tables();
    xml::Node *common = doc.createElement(QStringLiteral("共通情報"));
    AppendText(doc, common, u"適用要領基準", ConvertedValue(UpperStandardName()));

    // Each work kind the drawings name, once.
    int kinds = 0;
    // Grouping in the query removes duplicates and gives a sorted list: rows with 2, 1, 2 yield 1
    // and then 2. If reading breaks off midway, the kinds already appended stay.
    try {
        dao::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT TargetKosyu FROM ") + t.drawings +
                                                 QStringLiteral(" GROUP BY TargetKosyu ORDER BY TargetKosyu"));
        for (; !rs->Eof(); rs->MoveNext()) {
            const QString kind = PlainValue(rs->Value(0));
            // Drawings without a work kind form a group of their own, which must not count, or the
            // empty element below would be missed when no drawing has one.
            if (kind.isEmpty())
                continue;
            AppendText(doc, common, u"対象工種-数値", kind);
            ++kinds;
        }
    } catch (const RuntimeError &) {
        // A table that cannot be read names no work kind: the empty element below stands for none.
    }
    // Counts elements written, not rows read, so an empty table, rows without a kind and a failed
    // query all end in one empty element.
    if (kinds == 0)
        AppendText(doc, common, u"対象工種-数値", QString());

    // Sorting by vno and then AddKosyuID keeps the order of the elements independent of how the
    // table stores its rows.
    AppendPlainRowElements(doc, common, db,
                           QStringLiteral("SELECT AddKosyuValue, AddKosyuNote FROM ") + t.kosyu +
                               QStringLiteral(" ORDER BY vno, AddKosyuID"),
                           {}, QStringLiteral("追加工種"),
                           {{"AddKosyuValue", u"追加対象工種-数値"}, {"AddKosyuNote", u"追加対象工種-概要"}}, true);

    // Each sub-folder with a name and a note is described and made on the medium.
    try {
        // The values are read by position below, so the order of the selected columns matters: 0
        // is the name, 1 the note.
        dao::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT SubFolderName, SubFolderNote FROM ") + t.folders +
                                                 QStringLiteral(" ORDER BY vno, SubFolderID"));
        for (; !rs->Eof(); rs->MoveNext()) {
            const QString name = DBText(rs->Value(0));
            const QString note = DBText(rs->Value(1));
            // A name without a note gets neither an element nor a folder, and no message is given.
            if (name.isEmpty() || note.isEmpty())
                continue;
            // The name becomes part of a path below, so one that would not stay inside the folder
            // is refused before anything is written or listed for it. The remaining sub-folders
            // are still handled.
            if (!IsNameInsideFolder(name)) {
                ErrorLogs().AddMessage(folderTitle() + QStringLiteral("のサブフォルダ名 '") + NativeSeparators(name) +
                                       QStringLiteral("' はフォルダー名に使えないため、提出データに出力できませんでした。"));
                continue;
            }
            xml::Node *folder = common->appendChild(doc.createElement(QStringLiteral("サブフォルダ")));
            // Only the XML text is escaped. The path below takes the name as stored, since an
            // escaped character would give a folder of another name.
            AppendText(doc, folder, u"追加サブフォルダ名称", EscapeXml(name));
            AppendText(doc, folder, u"追加サブフォルダ名称の概要", EscapeXml(note));
            listFolder(u'\\' + drawingFolder() + u'\\' + name, fileCategory());
        }
    } catch (const RuntimeError &) {
        // Sub-folders that cannot be read are not described; the drawings are delivered as listed.
    }
    return common;
}

// Always returns an element: the 測地系 child is written even when the drawing has no coordinates.
// Both coordinate tables are tied to the drawing through LinkID.
xml::Node *ExportDRAWING03::referencePoints(xml::Document &doc, const dao::DatabasePtr &db, const Drawing &drawing) const
{
    const Tables t = tables();
    xml::Node *points = doc.createElement(QStringLiteral("基準点情報"));
    AppendText(doc, points, u"測地系", ConvertedValue(drawing.value("Land")));
    AppendPlainRowElements(doc, points,
                           linkedRows(db, t.coordinateBL, "LinkID", QStringLiteral("Latitude, Longitude"),
                                      QStringLiteral("vno, CoordinateBLID"), drawing),
                           QStringLiteral("緯度経度"),
                           {{"Latitude", u"基準点情報緯度"}, {"Longitude", u"基準点情報経度"}});
    // Independent of the latitude and longitude rows above: a drawing may have points of either
    // sort, of both or of none.
    AppendPlainRowElements(doc, points,
                           linkedRows(db, t.coordinateXY, "LinkID", QStringLiteral("ZoneNo, X, Y"),
                                      QStringLiteral("vno, CoordinateXYID"), drawing),
                           QStringLiteral("平面直角座標"),
                           {{"ZoneNo", u"基準点情報平面直角座標系番号"},
                            {"X", u"基準点情報平面直角座標X座標"},
                            {"Y", u"基準点情報平面直角座標Y座標"}});
    return points;
}

// Returns null for a code of neither set, so the caller must expect a drawing without an element.
// Otherwise the order of the appends is the order of the children in the file.
xml::Node *ExportDRAWING03::drawingElement(xml::Document &doc, const dao::DatabasePtr &db, const Drawing &drawing)
{
    const std::int32_t code = StandardType();
    if (!IsCivilCode(code) && !IsElectricCode(code))
        return nullptr;
    xml::Node *element = doc.createElement(QStringLiteral("図面情報"));
    AppendText(doc, element, u"図面名", ConvertedValue(drawing.value("ZumenName")));
    element->appendChild(fileNameElement(doc, QStringLiteral("図面ファイル名"), drawing));
    AppendText(doc, element, u"作成者名", ConvertedValue(drawing.value("Maker")));
    AppendText(doc, element, u"図面ファイル作成ソフトウェア名", ConvertedValue(drawing.value("SoftwareName")));
    AppendText(doc, element, u"縮尺", ConvertedValue(drawing.value("ZumenSyakudo")));
    AppendText(doc, element, u"図面番号", ConvertedValue(drawing.value("ZumenNo")));
    AppendText(doc, element, u"対象工種-数値", ConvertedValue(drawing.value("TargetKosyu")));
    // Only the civil element set has the added drawing type, so an electric code skips it even
    // when the columns are filled.
    if (IsCivilCode(code)) {
        xml::Node *added = doc.createElement(QStringLiteral("追加図面種類"));
        const QString mark = ConvertedValue(drawing.value("AddedZumenTypeMark"));
        const QString note = ConvertedValue(drawing.value("AddedZumenTypeNote"));
        // The abbreviation and the summary are tested separately: with only a mark the group holds
        // one child, with neither it is left out.
        if (!mark.isEmpty())
            AppendText(doc, added, u"追加図面種類-略語", mark);
        if (!note.isEmpty())
            AppendText(doc, added, u"追加図面種類-概要", note);
        if (added->hasChildNodes())
            element->appendChild(added);
    }
    // No element is written for a drawing without a sub-folder, whereas the texts above are
    // written even when empty.
    if (!drawing.subFolder.isEmpty())
        AppendText(doc, element, u"格納サブフォルダ", MakeXmlSafe(drawing.subFolder));
    element->appendChild(referencePoints(doc, db, drawing));
    // The layers are added through the callback, into the parent that otherElement hands over. The
    // lambda captures locals by reference, so it may only be called during this call.
    xml::Node *other = otherElement(
        doc, db, drawing,
        [&](xml::Node *parent) {
            AppendPlainRowElements(doc, parent,
                                   linkedRows(db, tables().layers, "LinkID", QStringLiteral("LayerName, LayerNote"),
                                              QStringLiteral("vno, LayerID"), drawing),
                                   QStringLiteral("新規レイヤ"),
                                   {{"LayerName", u"新規レイヤ-略語"}, {"LayerNote", u"新規レイヤ-概要"}});
        },
        false, false);
    // Null when there is nothing to put under it; the element is then absent.
    if (other)
        element->appendChild(other);
    return element;
}

} // namespace dt
