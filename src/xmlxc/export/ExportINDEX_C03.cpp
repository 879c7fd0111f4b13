// Building the 03 index: its seven groups in order, each left out on its own when it cannot be built.
// Work types and addresses pair their two columns when the lists are as long as each other.
#include "xmlxc/export/ExportINDEX_C03.h"

#include "common/Guideline.h"
#include "database/mdlDTDB.h"
#include "exchange/basDOMDocument.h"
#include "exchange/mdlXmlText.h"
#include "xmlxc/export/ResStrings.h"

namespace dt {

namespace {


// Builds the groups of the 03 index from the project database, with the photo database consulted
// only for the PHOTO folder. buildGroups runs the group methods through appendGroup in file order,
// and each reads the project row or tables it needs itself. The folder list depends on switches
// from setExportDocument as well as on rows in the tables, so the switches must be set before the
// groups are built. The helpers read tables whole into rows with lower-case keys, which lets one
// query be run while the rows of another are gone through.
QString GuidelineText(std::int32_t code)
{
    switch (code) {
    case 6:
        return QStringLiteral("土木200406-01");
    case 7:
        return QStringLiteral("電通200406-01");
    case 10:
        return QStringLiteral("農村振興土木200504-01");
    // Takes every code but 6, 7 and 10. basicInfo turns away codes outside the 03 family before it
    // asks for this text.
    default:
        return QStringLiteral("農村振興電通200504-01");
    }
}

// A null database counts as having no rows, so without a photo database the PHOTO folder is simply
// not named.
bool HasRows(const dao::DatabasePtr &db, const char *table)
{
    return db && CountRecords(db, QString::fromLatin1(table), QString(), QString()) > 0;
}

// The rows of a table of the project in vno order, by lower-case column name; `where` with "?" marks
// takes `values`.
QList<QHash<QString, QVariant>> Rows(const dao::DatabasePtr &db, const QString &table, const QString &where = QString(),
                                     const QVariantList &values = {})
{
    QList<QHash<QString, QVariant>> rows;
    // `table` and `where` go into the statement as they are, so they must be fixed text of the
    // program; anything that varies belongs in `values`. The table must have a vno column.
    dao::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT * FROM ") + table +
                                                 (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where) +
                                                 QStringLiteral(" ORDER BY [vno]"),
                                             values);
    for (; !rs->Eof(); rs->MoveNext()) {
        QHash<QString, QVariant> row;
        for (int i = 0; i < rs->FieldCount(); ++i)
            row.insert(rs->Column(i).name.toLower(), rs->Value(i));
        rows.append(row);
    }
    return rows;
}

// Lowers the column name to match the keys made by Rows. A column the row lacks reaches PlainValue
// as an invalid QVariant.
QString PlainOf(const QHash<QString, QVariant> &row, const char *column)
{
    return PlainValue(row.value(QString::fromLatin1(column).toLower()));
}

// Work types with methods, addresses with their codes: pairs when both lists are as long, else one
// group with all of the first list and then all of the second. An empty list counts as one empty text.
void AppendPairs(xml::Document &doc, xml::Node *parent, const dao::DatabasePtr &db, const QString &table, const char *first,
                 const char *second, int groupId, int firstId, int secondId)
{
    // Blank values are dropped before the lengths are compared, so an entry's position counts the
    // filled values of its column, not the rows of the table.
    QStringList a, b;
    for (const auto &row : Rows(db, table)) {
        if (const QString v = PlainOf(row, first); !v.isEmpty())
            a << v;
        if (const QString v = PlainOf(row, second); !v.isEmpty())
            b << v;
    }
    // The blank entry keeps both elements present. With both columns empty the lengths are 1 and
    // 1, which gives one group of two blank elements; A, B against nothing gives one group holding
    // A, B and a blank.
    if (a.isEmpty())
        a << QString();
    if (b.isEmpty())
        b << QString();
    // Each call makes and appends a new group element, so it must be called once for each group
    // wanted.
    auto group = [&]() { return parent->appendChild(doc.createElement(LoadResString(groupId))); };
    // A, B against x, y gives two groups, A with x and B with y.
    if (a.size() == b.size()) {
        for (qsizetype i = 0; i < a.size(); ++i) {
            xml::Node *g = group();
            g->appendChild(CreateTextElement(&doc, LoadResString(firstId), a[i]));
            g->appendChild(CreateTextElement(&doc, LoadResString(secondId), b[i]));
        }
        return;
    }
    // A, B against x alone cannot be paired and gives a single group holding A, B, x.
    xml::Node *g = group();
    for (const QString &v : a)
        g->appendChild(CreateTextElement(&doc, LoadResString(firstId), v));
    for (const QString &v : b)
        g->appendChild(CreateTextElement(&doc, LoadResString(secondId), v));
}

// Survey-point or distance-post ranges of a route: one element per row with any value, holding all four.
void AppendRanges(xml::Document &doc, xml::Node *route, const dao::DatabasePtr &db, const QString &table,
                  std::int32_t routeId, int groupId, const char *const columns[4], int firstId)
{
    for (const auto &row : Rows(db, table, QStringLiteral("[RosenID]=?"), {routeId})) {
        QStringList values;
        for (int i = 0; i < 4; ++i)
            values << PlainOf(row, columns[i]);
        // One filled value is enough to keep the range; the blank ones are then written too, so
        // that start and end keep their places. The test comes before the element is made, so a
        // blank row leaves nothing behind.
        if (values.join(QString()).isEmpty())
            continue;
        xml::Node *range = route->appendChild(doc.createElement(LoadResString(groupId)));
        // The ids are counted up from firstId, so the four element names must have consecutive ids
        // in the order of `columns`: with 31161, the third column gets 31163.
        for (int i = 0; i < 4; ++i)
            range->appendChild(CreateTextElement(&doc, LoadResString(firstId + i), values[i]));
    }
}

} // namespace

QString ExportINDEX_C03::dtdVersion() const
{
    return Guideline::OfIndexC(StandardType()).IsJapanHighwayIndex() ? QStringLiteral("01") : QStringLiteral("03");
}

// A code that fits neither branch gets no header lines. The style-sheet names must match those
// GetDeliveryFileSet puts on the medium: INDE_C03.XSL for codes 6 and 10, INDEX_EC.XSL for 7 and
// 11.
QStringList ExportINDEX_C03::headerLines() const
{
    QStringList lines;
    const Guideline guideline = Guideline::OfIndexC(StandardType());
    if (guideline.IsFamily03() && !guideline.IsElectricEdition()) {
        lines << QStringLiteral("<!DOCTYPE constdata SYSTEM \"INDE_C03.DTD\">");
        if (styleSheet_)
            lines << QStringLiteral("<?xml-stylesheet type=\"text/xsl\" href=\"INDE_C03.XSL\"?>");
    } else if (guideline.IsElectricEdition03()) {
        lines << QStringLiteral("<!DOCTYPE constdata SYSTEM \"IND_EC03.DTD\">");
        if (styleSheet_)
            lines << QStringLiteral("<?xml-stylesheet type=\"text/xsl\" href=\"INDEX_EC.XSL\"?>");
    }
    return lines;
}

// The switches only decide which folders basicInfo names; the other groups do not look at them.
void ExportINDEX_C03::setExportDocument(DeliveryDoc doc, bool on)
{
    switch (doc) {
    case DeliveryDoc::DrawingS: drawingS_ = on; break;
    case DeliveryDoc::Spec: spec_ = on; break;
    case DeliveryDoc::Meet: meet_ = on; break;
    case DeliveryDoc::Plan: plan_ = on; break;
    case DeliveryDoc::DrawingF: drawingF_ = on; break;
    case DeliveryDoc::Photo: photo_ = on; break;
    case DeliveryDoc::Othrs: othrs_ = on; break;
    case DeliveryDoc::Facility: facility_ = on; break;
    // The index has no folder element of its own, so there is nothing to switch.
    case DeliveryDoc::Index: break;
    }
}

// The order of the calls is the order of the elements under the root. photoDb goes to basicInfo
// alone.
void ExportINDEX_C03::buildGroups(xml::Document &doc, xml::Node *root, const dao::DatabasePtr &db,
                                  const dao::DatabasePtr &photoDb)
{
    appendGroup(root, [&] { return basicInfo(doc, db, photoDb); });
    appendGroup(root, [&] { return construction(doc, db); });
    appendGroup(root, [&] { return location(doc, db); });
    appendGroup(root, [&]() -> xml::Node * {
        const std::optional<Row> koji = kojiRow(db);
        return koji ? facilityGroup(doc, *koji, 31004, 31221) : nullptr;
    });
    appendGroup(root, [&] { return orderer(doc, db); });
    appendGroup(root, [&]() -> xml::Node * {
        const std::optional<Row> koji = kojiRow(db);
        return koji ? contractorGroup(doc, *koji, 31006, 31261, 31262) : nullptr;
    });
    AppendElementsFromTable(&doc, LoadResString(31007), db, root, QStringLiteral("tKOJI_RESERVE"), QStringLiteral("Reserve"),
                            QString(), QStringLiteral("vno"), true);
}

xml::Node *ExportINDEX_C03::basicInfo(xml::Document &doc, const dao::DatabasePtr &db, const dao::DatabasePtr &photoDb) const
{
    const std::int32_t code = StandardType();
    const Guideline guideline = Guideline::OfIndexC(code);
    // Null leaves the whole group out for a code outside the family, before any table is read.
    if (!guideline.IsFamily03())
        return nullptr;
    xml::Node *group = doc.createElement(LoadResString(31001));
    always(doc, group, 31021, QStringLiteral("1"));
    always(doc, group, 31022, QStringLiteral("1"));
    always(doc, group, 31023, GuidelineText(code));

    // Writes a folder only when its condition holds. The calls below combine the switch of the
    // document with rows in its table, so a document that is chosen but empty is not named.
    auto folder = [&](bool on, int id, const char *name) {
        if (on)
            always(doc, group, id, QString::fromLatin1(name));
    };
    folder(drawingS_ && HasRows(db, "tDRAWING_S"), 31024, "DRAWINGS");
    // Has its own switch and table, so DRAWINGS/SPEC can be named without DRAWINGS.
    folder(spec_ && HasRows(db, "tDRAWING_S_SPECFILES"), 31025, "DRAWINGS/SPEC");
    // Kept in a variable because the ORG folder depends on it: MEET/ORG is named only along with
    // MEET, even if rows for original files exist. PLAN, OTHRS and FACILITY are handled in the
    // same way.
    const bool meet = meet_ && HasRows(db, "tMEET");
    folder(meet, 31026, "MEET");
    folder(meet && HasRows(db, "tMEET_ORGFILES"), 31027, "MEET/ORG");
    const bool plan = plan_ && HasRows(db, "tPLAN");
    folder(plan, 31028, "PLAN");
    folder(plan && HasRows(db, "tPLAN_ORGFILES"), 31029, "PLAN/ORG");
    folder(drawingF_ && HasRows(db, "tDRAWING_F"), 31030, "DRAWINGF");
    // The only count taken from the photo database; the other folders are judged by the project
    // database.
    folder(photo_ && HasRows(photoDb, "tPicInfo"), 31031, "PHOTO");
    const bool othrs = othrs_ && HasRows(db, "tOTHRS");
    folder(othrs, 31032, "OTHRS");
    if (othrs && HasRows(db, "tOTHRS_SUBFOLDER")) {
        for (const auto &row : Rows(db, QStringLiteral("tOTHRS_SUBFOLDER"))) {
            const QString name = PlainOf(row, "FolderName");
            const QString nameJP = PlainOf(row, "FolderNameJP");
            // A sub-folder needs both its folder name and its Japanese name; with either blank the
            // row is passed over.
            if (name.isEmpty() || nameJP.isEmpty())
                continue;
            xml::Node *sub = group->appendChild(doc.createElement(LoadResString(31033)));
            // The stored name is relative to OTHRS: "ORG001" is written as "OTHRS/ORG001".
            sub->appendChild(CreateTextElement(&doc, LoadResString(31041), QStringLiteral("OTHRS/") + name));
            sub->appendChild(CreateTextElement(&doc, LoadResString(31042), nameJP));
        }
    }
    // For other codes the FACILITY folders stay out even when the switch is on and the table has
    // rows.
    if (guideline.IsElectricEdition03()) {
        const bool facility = facility_ && HasRows(db, "tFACILITY");
        folder(facility, 31034, "FACILITY");
        folder(facility && HasRows(db, "tFACILITY_ORGFILES"), 31035, "FACILITY/ORG");
    }
    return group;
}

// Null without a project row. Otherwise every element taken from that row is written, blank or
// not, and in the order of the calls.
xml::Node *ExportINDEX_C03::construction(xml::Document &doc, const dao::DatabasePtr &db) const
{
    const std::optional<Row> koji = kojiRow(db);
    if (!koji)
        return nullptr;
    xml::Node *group = doc.createElement(LoadResString(31002));
    always(doc, group, 31061, converted(*koji, "KojiNendo"));
    always(doc, group, 31062, converted(*koji, "KojiNo"));
    always(doc, group, 31063, converted(*koji, "KojiName"));
    always(doc, group, 31064, converted(*koji, "CorinsVersion"));
    always(doc, group, 31065, converted(*koji, "KojiBunya"));
    always(doc, group, 31066, converted(*koji, "KojiGyoshu"));
    // Here a work type stands beside its method and an address code beside its address where the
    // list lengths allow it, unlike the flat runs of the 02 index.
    AppendPairs(doc, group, db, QStringLiteral("tKOJI_KOSYU"), "Kosyu", "Koho", 31067, 31081, 31082);
    AppendPairs(doc, group, db, QStringLiteral("tKOJI_ADDR"), "AddrCode", "Addr", 31068, 31101, 31102);
    always(doc, group, 31069, date(*koji, "KojiBegin"));
    always(doc, group, 31070, date(*koji, "KojiEnd"));
    always(doc, group, 31071, converted(*koji, "KojiNaiyo"));
    return group;
}

// Holds the land value, the routes and the bounds, in that order. The routes come from their own
// tables and may be missing without harm to the rest of the group.
xml::Node *ExportINDEX_C03::location(xml::Document &doc, const dao::DatabasePtr &db) const
{
    const std::optional<Row> koji = kojiRow(db);
    if (!koji)
        return nullptr;
    xml::Node *group = doc.createElement(LoadResString(31003));
    always(doc, group, 31121, converted(*koji, "Land"));

    // The order must match the element ids counted up from 31161 and 31181, since AppendRanges
    // joins column and id by position.
    static const char *const kSokuten[4] = {"PlacePSn", "PlacePSm", "PlacePEn", "PlacePEm"};
    static const char *const kKyorihyo[4] = {"PlaceMSn", "PlaceMSm", "PlaceMEn", "PlaceMEm"};
    // Covers the routes only. A table that cannot be read ends the loop but not the group, and the
    // bounds below are still written.
    try {
        for (const auto &row : Rows(db, QStringLiteral("tKOJI_ROSENINFO"))) {
            // This id ties the codes and ranges in the other route tables to the route; it is
            // bound to "[RosenID]=?" in the calls below.
            const std::int32_t routeId = DBLong(row.value(QStringLiteral("id")));
            xml::Node *route = doc.createElement(LoadResString(31122));
            whenNotEmpty(doc, route, 31141, PlainOf(row, "Rosen"));
            whenNotEmpty(doc, route, 31142, PlainOf(row, "RoadDivision"));
            AppendElementsFromTable(&doc, LoadResString(31143), db, route, QStringLiteral("tKOJI_ROSENINFO_KASENCODE"),
                                    QStringLiteral("KasenCode"), QStringLiteral("[RosenID]=?"), QStringLiteral("[vno]"), false,
                                    {routeId});
            AppendElementsFromTable(&doc, LoadResString(31144), db, route, QStringLiteral("tKOJI_ROSENINFO_LRCODE"),
                                    QStringLiteral("LRCode"), QStringLiteral("[RosenID]=?"), QStringLiteral("[vno]"), false,
                                    {routeId});
            AppendRanges(doc, route, db, QStringLiteral("tKOJI_ROSENINFO_SOKUTEN"), routeId, 31145, kSokuten, 31161);
            AppendRanges(doc, route, db, QStringLiteral("tKOJI_ROSENINFO_KYORIHYO"), routeId, 31146, kKyorihyo, 31181);
            // The route is attached last. One that ended up without children is dropped, and one
            // whose reading throws midway never reaches the group, so no half-filled route is
            // written.
            if (route->hasChildNodes())
                group->appendChild(route);
        }
    } catch (const RuntimeError &) {
        // the routes appended so far stay
    }

    // Written once for the project, after the routes, even when all four values are blank.
    xml::Node *bounds = group->appendChild(doc.createElement(LoadResString(31123)));
    always(doc, bounds, 31201, converted(*koji, "PlaceDW"));
    always(doc, bounds, 31202, converted(*koji, "PlaceDE"));
    always(doc, bounds, 31203, converted(*koji, "PlaceDN"));
    always(doc, bounds, 31204, converted(*koji, "PlaceDS"));
    return group;
}

// Null without a project row. The three names and the code are written even when blank.
xml::Node *ExportINDEX_C03::orderer(xml::Document &doc, const dao::DatabasePtr &db) const
{
    const std::optional<Row> koji = kojiRow(db);
    if (!koji)
        return nullptr;
    xml::Node *group = doc.createElement(LoadResString(31005));
    always(doc, group, 31241, converted(*koji, "OrderName1"));
    always(doc, group, 31242, converted(*koji, "OrderName2"));
    always(doc, group, 31243, converted(*koji, "OrderName3"));
    const bool agriculture = Guideline::OfIndexC(StandardType()).IsAgricultural();
    // The flag is looked at only for agricultural codes. There a flag of 0 takes NNOrderCode and
    // any other number takes OrderCode; the remaining codes use OrderCode whatever the flag says.
    // The key is in lower case because the row is read directly.
    const bool useMaffCode = agriculture && DBLong(koji->value(QStringLiteral("usekkordercode"))) == 0;
    always(doc, group, 31244, converted(*koji, useMaffCode ? "NNOrderCode" : "OrderCode"));
    return group;
}

} // namespace dt
