// Building the 02 index. Its folder elements name every folder of the family, whether the delivery
// holds it or not.
#include "xmlxc/export/ExportINDEX_C02.h"

#include "common/Guideline.h"
#include "exchange/basDOMDocument.h"
#include "xmlxc/export/PlanFacilityWriter.h"
#include "xmlxc/export/ResStrings.h"

namespace dt {

namespace {

// Builds the groups of the 02 index in order: folder names, software, construction, places,
// facility, orderer, contractor and reserve lines. Tables pair resource ids, which give the
// element names, with fixed folder names or database columns, and loops write them in table order.
// The groups fed by the project row each read it afresh inside appendGroup and return null when
// there is none. The guideline code decides between the ordinary and the electric edition, which
// must agree in DTD version, DOCTYPE and folder list.
struct Folder
{
    int id;
    const char *name;
    // True for rows written only when the code is the electric edition of this family; other codes
    // skip them.
    bool telecomOnly;
};
// The order here is the order of the elements in the file. A new folder goes where its element
// belongs, not at the end.
constexpr Folder kFolders[] = {
    {21011, "1", false},          {21012, "1", false},         {21013, "DRAWINGS", false},
    {21014, "DRAWINGS/SPEC", false}, {21015, "MEET", false},   {21016, "MEET/ORG", false},
    {21017, "PLAN", false},       {21018, "PLAN/ORG", false},  {21019, "DRAWINGF", false},
    {21020, "PHOTO", false},      {21021, "OTHRS", false},     {21022, "OTHRS/ORG", false},
    {21023, "FACILITY", true},    {21024, "FACILITY/ORG", true},
};

// The place elements of the first route, each written only when it holds a value.
constexpr std::pair<int, const char *> kPlaces[] = {
    {21111, "PlacePSn"}, {21112, "PlacePSm"}, {21113, "PlacePEn"}, {21114, "PlacePEm"},
    {21115, "PlaceMSn"}, {21116, "PlaceMSm"}, {21117, "PlaceMEn"}, {21118, "PlaceMEm"},
    {21119, "PlaceDW"},  {21120, "PlaceDE"},  {21121, "PlaceDN"},  {21122, "PlaceDS"},
};

} // namespace

// Has to agree with the DTD named in headerLines: "01" belongs to INDE_C01.DTD and "02" to
// INDE_C02.DTD.
QString ExportINDEX_C02::dtdVersion() const
{
    return Guideline::OfIndexC(StandardType()).IsElectricEdition02() ? QStringLiteral("01") : QStringLiteral("02");
}

// The family is tested first, because the electric test alone also holds for codes outside the 02
// family. A code outside it gets no DOCTYPE.
QStringList ExportINDEX_C02::headerLines() const
{
    const Guideline guideline = Guideline::OfIndexC(StandardType());
    if (!guideline.IsFamily02())
        return {};
    if (!guideline.IsElectricEdition())
        return {QStringLiteral("<!DOCTYPE constdata SYSTEM \"INDE_C02.DTD\">")};
    return {QStringLiteral("<!DOCTYPE constdata SYSTEM \"INDE_C01.DTD\">")};
}

// Takes no database: the folder names depend on the code alone. An electric code gets all the rows
// of the table, any other code stops short of the two FACILITY rows.
xml::Node *ExportINDEX_C02::basicInfo(xml::Document &doc) const
{
    xml::Node *group = doc.createElement(LoadResString(21001));
    const bool electric = Guideline::OfIndexC(StandardType()).IsElectricEdition02();
    for (const Folder &f : kFolders) {
        if (!f.telecomOnly || electric)
            always(doc, group, f.id, QString::fromLatin1(f.name));
    }
    return group;
}

xml::Node *ExportINDEX_C02::construction(xml::Document &doc, const dao::DatabasePtr &db) const
{
    const std::optional<Row> koji = kojiRow(db);
    if (!koji)
        return nullptr;
    xml::Node *group = doc.createElement(LoadResString(21003));
    always(doc, group, 21081, converted(*koji, "KojiNendo"));
    always(doc, group, 21082, converted(*koji, "KojiNo"));
    // The one element of this group left out when blank; the others written from the project row
    // stand even without a value.
    whenNotEmpty(doc, group, 21083, converted(*koji, "KojiRosen"));
    always(doc, group, 21084, converted(*koji, "KojiName"));
    always(doc, group, 21085, converted(*koji, "KojiBunya"));
    always(doc, group, 21086, converted(*koji, "KojiGyoshu"));
    // Each entry is read as a run of its own, so the file holds all work types, then all methods,
    // all address codes and all addresses. Two addresses give code, code, address, address.
    // Nothing ties a code to its address but the shared vno order.
    const std::pair<int, std::pair<const char *, const char *>> runs[] = {
        {21087, {"tKOJI_KOSYU", "Kosyu"}},
        {21088, {"tKOJI_KOSYU", "Koho"}},
        {21089, {"tKOJI_ADDR", "AddrCode"}},
        {21090, {"tKOJI_ADDR", "Addr"}},
    };
    for (const auto &[id, source] : runs)
        AppendElementsFromTable(&doc, LoadResString(id), db, group, QString::fromLatin1(source.first),
                                QString::fromLatin1(source.second), QString(), QStringLiteral("vno"), true);
    always(doc, group, 21091, date(*koji, "KojiBegin"));
    always(doc, group, 21092, date(*koji, "KojiEnd"));
    always(doc, group, 21093, converted(*koji, "KojiNaiyo"));
    return group;
}

void ExportINDEX_C02::buildGroups(xml::Document &doc, xml::Node *root, const dao::DatabasePtr &db, const dao::DatabasePtr &)
{
    appendGroup(root, [&] { return basicInfo(doc); });
    appendGroup(root, [&] { return CreateSoftwareInfoElement(doc, 21002, true); });
    appendGroup(root, [&] { return construction(doc, db); });
    // The group is returned even when none of the places holds a value; it is then an element
    // without children. Only a missing project row gives null.
    appendGroup(root, [&]() -> xml::Node * {
        const std::optional<Row> koji = kojiRow(db);
        if (!koji)
            return nullptr;
        xml::Node *group = doc.createElement(LoadResString(21004));
        for (const auto &[id, column] : kPlaces)
            whenNotEmpty(doc, group, id, converted(*koji, column));
        return group;
    });
    // The facility and contractor groups are built by shared methods that take the first ids as
    // arguments; the project row is tested before it is dereferenced.
    appendGroup(root, [&]() -> xml::Node * {
        const std::optional<Row> koji = kojiRow(db);
        return koji ? facilityGroup(doc, *koji, 21005, 21141) : nullptr;
    });
    appendGroup(root, [&]() -> xml::Node * {
        const std::optional<Row> koji = kojiRow(db);
        if (!koji)
            return nullptr;
        // Unlike the places above, the orderer's names and code are written even when blank.
        xml::Node *group = doc.createElement(LoadResString(21006));
        always(doc, group, 21161, converted(*koji, "OrderName1"));
        always(doc, group, 21162, converted(*koji, "OrderName2"));
        always(doc, group, 21163, converted(*koji, "OrderName3"));
        always(doc, group, 21164, converted(*koji, "OrderCode"));
        return group;
    });
    appendGroup(root, [&]() -> xml::Node * {
        const std::optional<Row> koji = kojiRow(db);
        return koji ? contractorGroup(doc, *koji, 21007, 21181, 21182) : nullptr;
    });
    // Comes last because it appends straight to the root, behind the groups already there. The
    // lines follow in vno order.
    AppendElementsFromTable(&doc, LoadResString(21008), db, root, QStringLiteral("tKOJI_RESERVE"), QStringLiteral("Reserve"),
                            QString(), QStringLiteral("vno"), true);
}

} // namespace dt
