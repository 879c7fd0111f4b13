// Building the 02 drawing file: every value converted, each optional group only when it has a
// child, and the notes group only when one of its notes is there.
#include "xmlxc/export/ExportDRAWING02.h"

#include "database/mdlDTDB.h"
#include "exchange/basDOMDocument.h"
#include "exchange/mdlXmlText.h"
#include "xmlxc/export/PlanFacilityWriter.h"

#include <utility>

namespace dt {

namespace {

using Children = std::pair<const char *, const char16_t *>;

// Pairs of a column of the drawing row and the element it fills. Elements are written in table
// order, so moving an entry moves its element in the file.
constexpr Children kLocation[] = {
    {"PlacePSn", u"起点側測点-n"},     {"PlacePSm", u"起点側測点-m"},     {"PlacePEn", u"終点側測点-n"},
    {"PlacePEm", u"終点側測点-m"},     {"PlaceMSn", u"起点側距離標-n"},   {"PlaceMSm", u"起点側距離標-m"},
    {"PlaceMEn", u"終点側距離標-n"},   {"PlaceMEm", u"終点側距離標-m"},   {"PlaceDW", u"西側境界座標経度"},
    {"PlaceDE", u"東側境界座標経度"},  {"PlaceDN", u"北側境界座標緯度"},  {"PlaceDS", u"南側境界座標緯度"},
    {"PlaceF", u"平面直角座標系"},     {"PlaceFW", u"西側境界平面直角座標"}, {"PlaceFE", u"東側境界平面直角座標"},
    {"PlaceFN", u"北側境界平面直角座標"}, {"PlaceFS", u"南側境界平面直角座標"}, {"PlaceAddr", u"詳細住所"},
};

constexpr Children kReferencePoint[] = {
    {"DatumLatitude", u"基準点情報緯度"},
    {"DatumLongitude", u"基準点情報経度"},
    {"DatumFNo", u"基準点情報平面直角座標系番号"},
    {"DatumFX", u"基準点情報平面直角座標X座標"},
    {"DatumFY", u"基準点情報平面直角座標Y座標"},
};

} // namespace

QString ExportDRAWING02::folderTitle() const
{
    return TypeFinish() ? QStringLiteral("完成図面") : QStringLiteral("発注図面");
}

// A drawing counts only when its row names a file and a delivery name has been given to it; if
// either is empty, no file is listed for it.
bool ExportDRAWING02::listsFileOf(const Drawing &drawing) const
{
    return !DBText(drawing.value("ZumenFileName")).isEmpty() && !drawing.deliveryName.isEmpty();
}

QStringList ExportDRAWING02::headerLines() const
{
    // Codes 1, 2 and 3 share one DTD. For any other code the list is empty, so no DOCTYPE line
    // comes from here.
    if (StandardType() >= 1 && StandardType() <= 3)
        return {QStringLiteral("<!DOCTYPE drawingdata SYSTEM \"DRAW02.DTD\" >")};
    return {};
}

void ExportDRAWING02::buildContent(xml::Document &doc, xml::Node *root, const dao::DatabasePtr &db)
{
    root->appendChild(CreateSoftwareInfoElement(doc, 21002, false));
    appendDrawings(doc, root, db);
}

xml::Node *ExportDRAWING02::drawingElement(xml::Document &doc, const dao::DatabasePtr &db, const Drawing &drawing)
{
    xml::Node *element = doc.createElement(QStringLiteral("図面情報"));
    // Writes the element even when the column is empty, unlike the children of a group below.
    auto always = [&](xml::Node *parent, const char *column, const char16_t *name) {
        parent->appendChild(CreateTextElement(&doc, QString::fromUtf16(name), ConvertedValue(drawing.value(column))));
    };
    // Empty columns are skipped one by one. With only PlaceAddr filled, 場所情報 holds just 詳細住所; with
    // all eighteen columns empty it is not written.
    auto group = [&](const char16_t *name, const auto &children) {
        xml::Node *g = doc.createElement(QString::fromUtf16(name));
        for (const auto &[column, child] : children) {
            const QString text = ConvertedValue(drawing.value(column));
            if (!text.isEmpty())
                g->appendChild(CreateTextElement(&doc, QString::fromUtf16(child), text));
        }
        // Only here does the group join the drawing, so one without children never reaches the
        // tree.
        if (g->hasChildNodes())
            element->appendChild(g);
    };
    // The appends from here on fix the order of the children within 図面情報.
    always(element, "ZumenName", u"図面名");
    element->appendChild(fileNameElement(doc, QStringLiteral("図面ファイル名"), drawing));
    always(element, "Maker", u"作成者名");
    always(element, "SoftwareName", u"図面ファイル作成ソフトウェア名");
    always(element, "ZumenSyakudo", u"図面尺度");
    always(element, "ZumenNo", u"図面番号");
    group(u"場所情報", kLocation);
    group(u"基準点情報", kReferencePoint);
    // A null result means the drawing has no notes to write, and nothing is appended.
    if (xml::Node *other = otherElement(doc, db, drawing, {}, true, true))
        element->appendChild(other);
    return element;
}

} // namespace dt
