// Building the building-works index: every group of the file in its order, each left out on its
// own when it cannot be built (the index writer's base then holds the file back). The folder names
// are those of all ten kinds whether delivered or not, as the guideline fixes them.
#include "xmlxc/export/ExportINDEX_B01.h"

#include "common/Guideline.h"
#include "database/mdlDTDB.h"
#include "exchange/basDOMDocument.h"
#include "exchange/mdlXMLBuild.h"
#include "exchange/mdlXmlText.h"
#include "xmlxc/export/BuildWriter.h"
#include "xmlxc/export/PlanFacilityWriter.h"
#include "xmlxc/export/ResStrings.h"

namespace dt {

namespace {

// The label each kind's two folder elements begin with, in kind order.
constexpr const char16_t *kFolderLabels[kBuildKindCount] = {
    u"施工計画書", u"工程表", u"打合せ簿", u"機材関係資料", u"施工関係資料",
    u"検査関係資料", u"発生材関係資料", u"完成図", u"保全に関する資料", u"その他資料",
};

// The element is made even for an empty value. A caller that wants it left out must test first, as
// facility does for a building's latitude and longitude.
xml::Node *text(xml::Document &doc, xml::Node *parent, const char16_t *name, const QString &value)
{
    return parent->appendChild(CreateTextElement(&doc, QString::fromUtf16(name), value));
}

// The row keys are in lower case, so the column is lowered here and callers can keep the
// database's spelling. A column the row lacks reaches ConvertedValue as an invalid QVariant; the
// blank rows in facility rely on this.
QString valueOf(const QHash<QString, QVariant> &row, const char *column)
{
    return ConvertedValue(row.value(QString::fromLatin1(column).toLower()));
}

// Reads the whole result before returning, so callers can run further queries while they go
// through the rows, as facility does for each facility's buildings. Values are bound to the "?"
// marks in their order.
QList<QHash<QString, QVariant>> rowsOf(const dao::DatabasePtr &db, const QString &sql, const QVariantList &values = {})
{
    QList<QHash<QString, QVariant>> rows;
    for (dao::RecordsetPtr rs = db->OpenRecordset(sql, values); !rs->Eof(); rs->MoveNext()) {
        QHash<QString, QVariant> row;
        for (int i = 0; i < rs->FieldCount(); ++i)
            row.insert(rs->Column(i).name.toLower(), rs->Value(i));
        rows.append(row);
    }
    return rows;
}

} // namespace

QString ExportINDEX_B01::dtdVersion() const { return BuildDtdVersion(StandardType()); }

// A code outside building works gets no DOCTYPE; buildGroups makes the same test before it writes
// the basic information.
QStringList ExportINDEX_B01::headerLines() const
{
    if (!Guideline::OfIndexC(StandardType()).IsBuildingWorks())
        return {};
    return {QStringLiteral("<!DOCTYPE constdata SYSTEM \"IDXC_B01.DTD\">")};
}

// The order of the calls is the order of the elements under the root. The groups that need the
// project row each read it again within their own appendGroup call, so a missing row or a failed
// read concerns that group alone.
void ExportINDEX_B01::buildGroups(xml::Document &doc, xml::Node *root, const dao::DatabasePtr &db, const dao::DatabasePtr &)
{
    if (Guideline::OfIndexC(StandardType()).IsBuildingWorks())
        appendGroup(root, [&] { return basicInfo(doc); });
    appendGroup(root, [&] { return CreateSoftwareInfoElement(doc, 21002, true); });
    appendGroup(root, [&] { return construction(doc, db); });
    appendGroup(root, [&]() -> xml::Node * {
        const std::optional<Row> koji = kojiRow(db);
        if (!koji)
            return nullptr;
        xml::Node *group = doc.createElement(QStringLiteral("発注者情報"));
        text(doc, group, u"発注者コード", valueOf(*koji, "OrderCode"));
        text(doc, group, u"発注者名称", valueOf(*koji, "GyomuOrderName"));
        return group;
    });
    appendGroup(root, [&]() -> xml::Node * {
        const std::optional<Row> koji = kojiRow(db);
        if (!koji)
            return nullptr;
        xml::Node *group = doc.createElement(QStringLiteral("請負者情報"));
        text(doc, group, u"請負者コード", valueOf(*koji, "CompCode"));
        text(doc, group, u"請負者名称", valueOf(*koji, "CompName"));
        return group;
    });

    QList<Row> facilities;
    // This call appends nothing: it runs the query under appendGroup's handling of failures and
    // hands the rows out through `facilities`. If the query fails the list stays empty and the
    // blank facility below is written.
    appendGroup(root, [&]() -> xml::Node * {
        facilities = rowsOf(db, QStringLiteral("SELECT ShisetsuID, ShisetsuCode, ShisetsuName, ShisetsuLat, ShisetsuLon "
                                               "FROM tKOJI_SHISETSUINFO ORDER BY ShisetsuID"));
        return nullptr;
    });
    // Without rows, one facility group with blank values still stands in the file.
    if (facilities.isEmpty())
        appendGroup(root, [&] { return facility(doc, db, nullptr); });
    // One call for each facility, so that one that cannot be built does not take the others with
    // it.
    for (const Row &row : facilities)
        appendGroup(root, [&] { return facility(doc, db, &row); });

    AppendElementsFromTable(&doc, QStringLiteral("予備"), db, root, QStringLiteral("tKOJI_RESERVE"), QStringLiteral("Reserve"),
                            QString(), QStringLiteral("vno"), true);
}

xml::Node *ExportINDEX_B01::basicInfo(xml::Document &doc) const
{
    // The first element's name is the one the media numbering looks for.
    xml::Node *group = doc.createElement(LoadResString(31001));
    // Written as medium 1 of 1, since this method is given neither a medium number nor a count.
    text(doc, group, u"メディア番号", QStringLiteral("1"));
    text(doc, group, u"メディア総枚数", QStringLiteral("1"));
    text(doc, group, u"メディア種別", QStringLiteral("CD-R"));
    text(doc, group, u"メディアフォーマット", QStringLiteral("ISO9660LEVEL1"));
    // Kinds count from 1 and the label array from 0: kind 3 takes kFolderLabels[2], 打合せ簿, and
    // gives 打合せ簿フォルダ名 and 打合せ簿オリジナルファイルフォルダ名. The labels must therefore stay in the order
    // GetBuildKindFolder numbers the folders.
    for (int kind = 1; kind <= kBuildKindCount; ++kind) {
        const QString label = QString::fromUtf16(kFolderLabels[kind - 1]);
        const QString folder = GetBuildKindFolder(kind);
        group->appendChild(CreateTextElement(&doc, label + QStringLiteral("フォルダ名"), folder));
        // The index names sub-folders with "/", not with the backslash used in file paths.
        group->appendChild(CreateTextElement(&doc, label + QStringLiteral("オリジナルファイルフォルダ名"), folder + QStringLiteral("/ORG")));
    }
    return group;
}

xml::Node *ExportINDEX_B01::construction(xml::Document &doc, const dao::DatabasePtr &db) const
{
    const std::optional<Row> koji = kojiRow(db);
    if (!koji)
        return nullptr;
    xml::Node *group = doc.createElement(QStringLiteral("工事情報"));
    text(doc, group, u"工事番号", valueOf(*koji, "KojiNo"));
    text(doc, group, u"工事名称", valueOf(*koji, "KojiName"));
    text(doc, group, u"工事分野", valueOf(*koji, "KojiBunya"));
    text(doc, group, u"工事業種", valueOf(*koji, "KojiGyoshu"));
    // Work types and methods come from the same table but in two runs, so the file holds the work
    // types first and then the methods, not row by row. Rows (A, x) and (B, y) give A, B, x, y.
    AppendElementsFromTable(&doc, QStringLiteral("工種"), db, group, QStringLiteral("tKOJI_KOSYU"), QStringLiteral("Kosyu"), QString(),
                            QStringLiteral("vno"), true);
    AppendElementsFromTable(&doc, QStringLiteral("工法型式"), db, group, QStringLiteral("tKOJI_KOSYU"), QStringLiteral("Koho"), QString(),
                            QStringLiteral("vno"), true);
    text(doc, group, u"契約金額", valueOf(*koji, "ContractPrice"));
    text(doc, group, u"工期開始日", date(*koji, "KojiBegin"));
    text(doc, group, u"工期終了日", date(*koji, "KojiEnd"));
    text(doc, group, u"工事内容", valueOf(*koji, "KojiNaiyo"));
    return group;
}

// A null `row` asks for the blank group of a project without facilities. Otherwise the row's own
// values come first and its buildings follow, in the order of their ids.
xml::Node *ExportINDEX_B01::facility(xml::Document &doc, const dao::DatabasePtr &db, const Row *row) const
{
    xml::Node *group = doc.createElement(QStringLiteral("施設情報"));
    // Must be declared before the reference below and live as long as it: without a row,
    // `facility` refers to this empty one.
    const Row none;
    const Row &facility = row ? *row : none;
    text(doc, group, u"施設識別コード", valueOf(facility, "ShisetsuCode"));
    text(doc, group, u"施設名称", valueOf(facility, "ShisetsuName"));
    text(doc, group, u"施設基準点緯度", valueOf(facility, "ShisetsuLat"));
    text(doc, group, u"施設基準点経度", valueOf(facility, "ShisetsuLon"));
    // Without a row there is no ShisetsuID to look buildings up by, so the blank facility has no
    // 建築物情報 at all. A real facility without buildings does get a blank one.
    if (!row)
        return group;

    // The id is taken from the row directly, not through valueOf, so its key has to be written in
    // lower case here.
    QList<Row> buildings = rowsOf(db,
                                  QStringLiteral("SELECT BuildingID, BuildingCode, BuildingName, BuildingAddr, BuildingLat, BuildingLon "
                                                 "FROM tKOJI_BUILDINGINFO WHERE ShisetsuID = ? ORDER BY BuildingID"),
                                  {DBLong(facility.value(QStringLiteral("shisetsuid")))});
    // An empty row stands in for the missing building: the loop then writes blank code, name and
    // address, and no coordinates.
    if (buildings.isEmpty())
        buildings.append(Row());
    for (const Row &building : buildings) {
        xml::Node *element = group->appendChild(doc.createElement(QStringLiteral("建築物情報")));
        text(doc, element, u"建築物識別コード", valueOf(building, "BuildingCode"));
        text(doc, element, u"建築物名称", valueOf(building, "BuildingName"));
        text(doc, element, u"所在地", valueOf(building, "BuildingAddr"));
        // Latitude and longitude are tested apart, so a building may carry just one of them.
        if (const QString lat = valueOf(building, "BuildingLat"); !lat.isEmpty())
            text(doc, element, u"建築物基準点緯度", lat);
        if (const QString lon = valueOf(building, "BuildingLon"); !lon.isEmpty())
            text(doc, element, u"建築物基準点経度", lon);
    }
    return group;
}

} // namespace dt
