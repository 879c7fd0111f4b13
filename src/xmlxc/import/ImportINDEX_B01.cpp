// The building index reader. Groups are gathered into slots by element name and written when the
// group ends; a repeated group is written again (a second facility adds a facility, a second
// software block rewrites the one row).
#include "xmlxc/import/ImportINDEX_B01.h"

#include "common/mdlValueRules.h"
#include "exchange/mdlXMLDateFormat.h"

#include <algorithm>

namespace dt {

namespace {

// Element names of the project group with their tKOJI columns. 工種 and 工法型式 are left out on
// purpose: they can repeat, and readKoji pairs them into tKOJI_KOSYU rows instead.
constexpr ElementField kKoji[] = {
    {u"工事番号", u"KojiNo"},         {u"工事名称", u"KojiName"},   {u"工事分野", u"KojiBunya"},
    {u"工事業種", u"KojiGyoshu"},     {u"契約金額", u"ContractPrice"}, {u"工期開始日", u"KojiBegin"},
    {u"工期終了日", u"KojiEnd"},      {u"工事内容", u"KojiNaiyo"},
};
constexpr ElementField kOrderer[] = {{u"発注者コード", u"OrderCode"}, {u"発注者名称", u"GyomuOrderName"}};
constexpr ElementField kContractor[] = {{u"請負者コード", u"CompCode"}, {u"請負者名称", u"CompName"}};
constexpr ElementField kFacility[] = {
    {u"施設識別コード", u"ShisetsuCode"}, {u"施設名称", u"ShisetsuName"},
    {u"施設基準点緯度", u"ShisetsuLat"},  {u"施設基準点経度", u"ShisetsuLon"},
};
constexpr ElementField kBuilding[] = {
    {u"建築物識別コード", u"BuildingCode"}, {u"建築物名称", u"BuildingName"}, {u"所在地", u"BuildingAddr"},
    {u"建築物基準点緯度", u"BuildingLat"},  {u"建築物基準点経度", u"BuildingLon"},
};

// The fields of a group in the order of its table, with their values.
template <size_t N>
void Columns(const ElementField (&table)[N], const FieldValues &values, QStringList &fields, QVariantList &out)
{
    for (const ElementField &f : table) {
        fields << QString::fromUtf16(f.field);
        // The value is looked up by the name just appended, so both lists grow in step. A field
        // absent from the map gives an empty text and still holds its place; AddRow relies on that
        // one-to-one match.
        out << values.value(fields.last());
    }
}

} // namespace

// The flag is only ever raised here, never cleared, so a caller sets it to false once and can pass
// it through several dates. "20240401" comes back unchanged; a text that ParseDateText reads as 1
// April 2024 comes back as "20240401".
QString ImportINDEX_B01::NormalizeImportDate(const QString &value, bool *cut)
{
    if (IsCompactDate(value))
        return value;
    if (const auto date = ParseDateText(value))
        return date->toString(QStringLiteral("yyyyMMdd"));
    *cut = true;
    return QString();
}

void ImportINDEX_B01::Walk(const xml::Node *root)
{
    // Reserve lines are held back until the whole root has been walked, because their vno is their
    // place among the kept lines of the document.
    QStringList reserves;
    for (const xml::Node *child : ChildElements(root)) {
        if (!Events())
            return;
        const QString name = child->nodeName();
        if (name == QStringLiteral("基礎情報"))
            readBasics(child);
        else if (name == QStringLiteral("ソフトウェア情報"))
            WriteKojiSoftRecord(child);
        else if (name == QStringLiteral("工事情報"))
            readKoji(child);
        else if (name == QStringLiteral("発注者情報"))
            writeKoji(ReadGroup(child, kOrderer));
        else if (name == QStringLiteral("請負者情報"))
            writeKoji(ReadGroup(child, kContractor));
        else if (name == QStringLiteral("施設情報"))
            readFacility(child);
        else if (name == QStringLiteral("予備")) {
            const QString line = ElementValue(child);
            if (!line.isEmpty())
                reserves << Cut(line);
        }
    }
    // The loop looks at the abort state only before a child, so a stop raised while the last child
    // was read is caught here, before the reserve rows are written.
    if (AbortFlag())
        return;
    // Empty lines were dropped above and take no number: the texts "A", "" and "B" give "A" with
    // vno 1 and "B" with vno 2.
    for (qsizetype n = 0; n < reserves.size(); ++n)
        AddRow(QStringLiteral("tKOJI_RESERVE"), QStringLiteral("ID"), {QStringLiteral("Reserve"), QStringLiteral("vno")},
               {reserves[n], std::int32_t(n + 1)});
}

void ImportINDEX_B01::readBasics(const xml::Node *group)
{
    // The folder names and the medium's kind and format are the guideline's fixed ones: not kept.
    for (const xml::Node *child : ChildElements(group)) {
        if (!Events())
            return;
        // A repeated element replaces the earlier number. Both members stay at 0 when the medium's
        // elements are absent.
        if (child->nodeName() == QStringLiteral("メディア番号"))
            mediaNo_ = ValLong(ElementValue(child));
        else if (child->nodeName() == QStringLiteral("メディア総枚数"))
            mediaCount_ = ValLong(ElementValue(child));
    }
}

void ImportINDEX_B01::readKoji(const xml::Node *group)
{
    FieldValues values;
    // Every field starts out empty, so an element absent from the group is still written, as an
    // empty text. An absent date passes through the date rule as well and therefore raises the cut
    // mark.
    for (const ElementField &f : kKoji)
        values.insert(QString::fromUtf16(f.field), QString());
    // The n-th kind of work and the n-th method make the n-th pair; empty ones take no place.
    QStringList kinds, methods;
    for (const xml::Node *child : ChildElements(group)) {
        // Leaving here drops the group whole: neither the project fields nor the pairs have been
        // written yet.
        if (!Events())
            return;
        const QString name = child->nodeName();
        const QString value = ElementValue(child);
        if (name == QStringLiteral("工種")) {
            if (!value.isEmpty())
                kinds << value;
        } else if (name == QStringLiteral("工法型式")) {
            if (!value.isEmpty())
                methods << value;
        } else {
            for (const ElementField &f : kKoji)
                if (name == QStringView(f.element))
                    values[QString::fromUtf16(f.field)] = value;
        }
    }
    bool cut = false;
    // Both dates share one flag, so setCutString is called at most once for the group even if
    // neither could be read.
    for (const char *date : {"KojiBegin", "KojiEnd"})
        values[QLatin1String(date)] = NormalizeImportDate(values.value(QLatin1String(date)), &cut);
    if (cut)
        setCutString();
    writeKoji(values);

    // The longer list sets the number of pairs, and value(n) past the end of the shorter one gives
    // an empty text. Kinds "A", "B" with the one method "X" give the pairs A/X and B/empty.
    const qsizetype pairs = std::max(kinds.size(), methods.size());
    if (pairs == 0)
        return;
    // The first number is fetched once and counted up in memory for the pairs of this group.
    std::int32_t running = NextAfterLast(QStringLiteral("tKOJI_KOSYU"), QStringLiteral("ID"));
    for (qsizetype n = 0; n < pairs; ++n) {
        const QString kind = kinds.value(n), method = methods.value(n);
        if (kind.isEmpty() && method.isEmpty())
            continue;
        AddRow(QStringLiteral("tKOJI_KOSYU"), QStringLiteral("ID"),
               {QStringLiteral("Kosyu"), QStringLiteral("Koho"), QStringLiteral("vno")}, {kind, method, running++});
    }
}

// The project, orderer and contractor groups all end up here. Only the columns named in the map
// are handed on, so a group does not mention the columns of the other two.
void ImportINDEX_B01::writeKoji(const FieldValues &values)
{
    // ReadGroup can return after a stop, and Walk passes its result straight on, so the abort
    // state has to be checked here before the row is touched.
    if (AbortFlag())
        return;
    QStringList fields;
    QVariantList cut;
    for (auto it = values.begin(); it != values.end(); ++it) {
        fields << it.key();
        // The dates were made compact already; a cut could only shorten what the rule let through.
        const bool date = it.key() == QStringLiteral("KojiBegin") || it.key() == QStringLiteral("KojiEnd");
        cut << (date ? it.value() : CutBytes(it.value()));
    }
    EditFirstRow(QStringLiteral("tKOJI"), QStringLiteral("ID"), fields, cut);
}

void ImportINDEX_B01::readFacility(const xml::Node *group)
{
    const FieldValues facility = ReadGroup(group, kFacility);
    if (AbortFlag())
        return;
    QStringList fields;
    QVariantList values;
    Columns(kFacility, facility, fields, values);
    for (QVariant &v : values)
        v = CutBytes(v.toString());
    // The facility row must come first, as its new ID goes into the ShisetsuID column of the
    // buildings below it.
    const std::int32_t id = AddRow(QStringLiteral("tKOJI_SHISETSUINFO"), QStringLiteral("ShisetsuID"), fields, values);
    for (const xml::Node *child : ChildElements(group)) {
        if (!Events())
            return;
        if (child->nodeName() != QStringLiteral("建築物情報"))
            continue;
        const FieldValues building = ReadGroup(child, kBuilding);
        // A stop during ReadGroup may leave the values incomplete, so the building is not written.
        // The check at the top of the loop comes too early to notice this.
        if (AbortFlag())
            return;
        // Both lists start with the link to the facility, and Columns appends the building's
        // fields behind it, which keeps names and values at the same index.
        QStringList bFields{QStringLiteral("ShisetsuID")};
        QVariantList bValues{id};
        Columns(kBuilding, building, bFields, bValues);
        // Counting starts at 1 because slot 0 holds the facility's ID, which must stay a number
        // and not be turned into a cut text.
        for (qsizetype i = 1; i < bValues.size(); ++i)
            bValues[i] = CutBytes(bValues[i].toString());
        AddRow(QStringLiteral("tKOJI_BUILDINGINFO"), QStringLiteral("BuildingID"), bFields, bValues);
    }
}

} // namespace dt
