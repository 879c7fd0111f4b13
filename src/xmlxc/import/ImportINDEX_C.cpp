// The civil index readers. Element names are compared exactly and taken in whatever order they come;
// values of one group that belong together are gathered in parallel lists and written as rows when
// the group ends. Everything is written in one level of the import's transaction: an index file
// that cannot be taken in whole leaves nothing of itself in the project.
#include "xmlxc/import/ImportINDEX_C.h"

#include "xmlxc/import/ImportDocumentReader.h"

#include "common/mdlValueRules.h"
#include "database/mdlDTDB.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <algorithm>

namespace dt {

namespace {

// One line of an element table: the element's name, the column it fills, and whether ReadKoji must
// send the text through DateValue before cutting it. The other readers do not look at the date
// mark.
struct FieldOf
{
    const char16_t *element;
    const char16_t *field;
    bool date;
};

// "工事件名等" fields of the tKOJI row, both families.
constexpr FieldOf kKojiFields[] = {
    {u"発注年度", u"KojiNendo", false},          {u"工事番号", u"KojiNo", false},
    {u"工事名称", u"KojiName", false},           {u"工事実績システムバージョン番号", u"CorinsVersion", false},
    {u"工事分野", u"KojiBunya", false},          {u"工事業種", u"KojiGyoshu", false},
    {u"工期開始日", u"KojiBegin", true},         {u"工期終了日", u"KojiEnd", true},
    {u"工事内容", u"KojiNaiyo", false},
};

// Plain tKOJI fields of "場所情報" (03 boundary children; 02 direct children).
constexpr FieldOf kPlaceFields[] = {
    {u"測地系", u"Land", false},
    {u"西側境界座標経度", u"PlaceDW", false},    {u"東側境界座標経度", u"PlaceDE", false},
    {u"北側境界座標緯度", u"PlaceDN", false},    {u"南側境界座標緯度", u"PlaceDS", false},
    {u"起点側測点-n", u"PlacePSn", false},       {u"起点側測点-m", u"PlacePSm", false},
    {u"終点側測点-n", u"PlacePEn", false},       {u"終点側測点-m", u"PlacePEm", false},
    {u"起点側距離標-n", u"PlaceMSn", false},     {u"起点側距離標-m", u"PlaceMSm", false},
    {u"終点側距離標-n", u"PlaceMEn", false},     {u"終点側距離標-m", u"PlaceMEm", false},
};

// Shared by the facility, orderer and contractor groups. 発注者コード is missing from the table because
// its column is not fixed in the 03 family; both walkers handle that element before they look
// here.
constexpr FieldOf kOrdererFields[] = {
    {u"発注者-大分類", u"OrderName1", false}, {u"発注者-中分類", u"OrderName2", false}, {u"発注者-小分類", u"OrderName3", false},
    {u"施設名称", u"ShisetsuName", false},   {u"請負者名", u"CompName", false},       {u"請負者コード", u"CompCode", false},
};

// Compares the whole name exactly and returns null when no line matches. Callers use the result
// both as the test for a known element and as the source of the column name.
template <size_t N>
const FieldOf *Find(const FieldOf (&table)[N], const QString &name)
{
    for (const FieldOf &f : table)
        if (name == QStringView(f.element))
            return &f;
    return nullptr;
}

// The order matters here and in kMarkers: ReadRanges uses a field's index as its column number,
// and both ReadRanges and the 02 ReadPlace build their rows from positions 0 to 3. The two lists
// must keep the same four-part layout.
const QStringList kStations = {QStringLiteral("PlacePSn"), QStringLiteral("PlacePSm"), QStringLiteral("PlacePEn"),
                               QStringLiteral("PlacePEm")};
const QStringList kMarkers = {QStringLiteral("PlaceMSn"), QStringLiteral("PlaceMSm"), QStringLiteral("PlaceMEn"),
                              QStringLiteral("PlaceMEm")};

} // namespace

// Lets Qt handle waiting events, so that a stop requested in the user interface can reach the
// abort flag, and then tells whether to go on.
bool ImportINDEX_C::events()
{
    QCoreApplication::processEvents();
    return !AbortFlag();
}

// Opens the project, loads and checks the index file, then writes it inside one transaction level.
// The result is false for a database, document or version problem and for a stop, but true when
// there is no index file at all.
bool ImportINDEX_C::ImportXML()
{
    if (!OpenDatabase())
        return false;
    try {
        koji_ = db_->OpenRecordset(QStringLiteral("SELECT * FROM tKOJI"));
    } catch (const RuntimeError &) {
        // A thrown error is turned into an empty recordset, so that both ways of failing to open
        // the table end in the one message below.
        koji_.reset();
    }
    if (!koji_) {
        told().message(QStringLiteral("工事情報テーブルが開けません。読み込みを中止します。"), ImportErrorTitle(), ui::Icon::Warning);
        return false;
    }
    if (!events())
        return false;
    bool missing = false;
    // The predicate passed here accepts every string. The version is judged afterwards by
    // AcceptsVersion, which allows a message naming the file, the version and the family.
    const auto doc = LoadManagementFile(rootFile_, QStringLiteral("constdata"),
                                        [](const QString &) { return true; }, FamilyLabel(), &missing);
    // An index file that does not exist is not an error: nothing is written and the import may go
    // on.
    if (missing)
        return true;
    if (!doc)
        return false;
    const QString version = doc->documentElement()->getAttribute(QStringLiteral("DTD_version"));
    if (!AcceptsVersion(version)) {
        AddFailure(QStringLiteral("%1 のDTDバージョン「%2」は%3の索引ファイルとして読み込めません。提出データを確認してください。")
                       .arg(QFileInfo(rootFile_).fileName(), version, FamilyLabel()));
        return false;
    }
    if (!events())
        return false;
    // The order is fixed: AddNew opens the new tKOJI record, the walk fills it through SetKoji as
    // elements turn up, and Update stores it. The rows of the other tables are inserted during the
    // walk, before the tKOJI record itself is stored.
    const bool ok = InTransaction(QFileInfo(rootFile_).fileName(), [&] {
        koji_->AddNew();
        WalkConstdata(doc->documentElement());
        koji_->Update();
    });
    // The recordset is released before the database it was opened on. SetKoji and AddRow need
    // both, so neither may be called after this point.
    koji_.reset();
    db_.reset();
    return ok;
}

// Reads only the basics and the project name and writes nothing to a database, so it needs no
// OpenDatabase beforehand. The DTD version is not compared with AcceptsVersion here. As in
// ImportXML, a missing file counts as success.
bool ImportINDEX_C::GetMediaInfo()
{
    bool missing = false;
    const auto doc = LoadManagementFile(rootFile_, QStringLiteral("constdata"), nullptr, FamilyLabel(), &missing);
    if (missing)
        return true;
    if (!doc)
        return false;
    for (const xml::Node *child : ChildElements(doc->documentElement())) {
        if (child->nodeName() == QStringLiteral("基礎情報"))
            ReadBasics(child);
        else if (child->nodeName() == KojiGroupName())
            for (const xml::Node *e : ChildElements(child))
                if (e->nodeName() == QStringLiteral("工事名称"))
                    kojiName_ = ElementValue(e);
    }
    return true;
}

// Stores one element of the basics and returns whether the name was known. The two drawing folders
// are passed in by name because the families spell them differently: 発注図フォルダ名 in 03, 発注図面フォルダ名 in
// 02.
bool ImportINDEX_C::ReadBasic(const QString &name, const QString &value, const QString &drawingS, const QString &drawingF)
{
    struct Dir
    {
        // Pairs an element name with a pointer to the member it fills, so a further folder needs
        // only a new line in the table and no new branch.
        const char16_t *element;
        QString ImportINDEX_C::*member;
    };
    static const Dir kDirs[] = {
        {u"特記仕様書オリジナルファイルフォルダ名", &ImportINDEX_C::dirDrawingSSpec_},
        {u"打合せ簿フォルダ名", &ImportINDEX_C::dirMeet_},
        {u"打合せ簿オリジナルファイルフォルダ名", &ImportINDEX_C::dirMeetOrg_},
        {u"施工計画書フォルダ名", &ImportINDEX_C::dirPlan_},
        {u"施工計画書オリジナルファイルフォルダ名", &ImportINDEX_C::dirPlanOrg_},
        {u"写真フォルダ名", &ImportINDEX_C::dirPhoto_},
        {u"その他フォルダ名", &ImportINDEX_C::dirOthrs_},
        {u"設備図書フォルダ名", &ImportINDEX_C::dirFacility_},
        {u"設備図書オリジナルファイルフォルダ名", &ImportINDEX_C::dirFacilityOrg_},
    };
    if (name == QStringLiteral("メディア番号"))
        mediaNo_ = ValLong(value);
    else if (name == QStringLiteral("メディア総枚数"))
        mediaCnt_ = ValLong(value);
    else if (name == drawingS)
        dirDrawingS_ = value;
    else if (name == drawingF)
        dirDrawingF_ = value;
    else {
        for (const Dir &d : kDirs)
            if (name == QStringView(d.element)) {
                this->*d.member = value;
                return true;
            }
        return false;
    }
    return true;
}

// Works only between AddNew and Update in ImportXML, on the record being built. Setting a field
// again replaces the earlier value, so the last element in the document wins.
void ImportINDEX_C::SetKoji(const QString &field, const QString &value) { koji_->SetValue(field, value); }

// Sorting by the ID puts the highest one last, so the result is one above it: IDs 1, 2 and 5 give
// 6. An empty table gives 1.
std::int32_t ImportINDEX_C::FirstRunning(const QString &table, const QString &idField)
{
    auto rs = db_->OpenRecordset(QStringLiteral("SELECT %1 FROM %2 ORDER BY %1").arg(idField, table));
    if (rs->Eof())
        return 1;
    rs->MoveLast();
    return DBLong(rs->Value(0)) + 1;
}

// Inserts one row. The values are bound as parameters, but the table and column names go into the
// SQL text itself, so they must come from literals in the code and not from the index file.
void ImportINDEX_C::AddRow(const QString &table, const QString &idField, const QStringList &fields, const QVariantList &values)
{
    QStringList names = fields;
    QVariantList params = values;
    // With an ID column named, the next ID is put in front of both lists so that they stay
    // aligned. An empty name means the caller supplies the key among its own fields, as the
    // tKOJI_ROSENINFO rows do.
    if (!idField.isEmpty()) {
        names.prepend(idField);
        params.prepend(GetNextID(db_, table, idField));
    }
    // One question mark for each column, counted after the ID was added: Reserve and vno with ID
    // give "?,?,?".
    const QString marks = QStringList(names.size(), QStringLiteral("?")).join(u',');
    db_->Execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, names.join(u','), marks), params);
}

// Joins the two lists by position and writes a row for each pair that holds a value. The shorter
// list is filled up with empty texts, so "A", "B" against "X" gives A/X and B/empty.
void ImportINDEX_C::AddPairRows(const QString &table, const QString &first, const QString &second, const QStringList &a,
                                const QStringList &b)
{
    if (a.isEmpty() && b.isEmpty())
        return;
    // The vno carries on from the highest ID in the table, not from 1, so a second group of the
    // same kind does not start its numbering over.
    std::int32_t running = FirstRunning(table, QStringLiteral("ID"));
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        const QString x = a.value(i), y = b.value(i);
        // A pair with both sides empty is skipped before running is raised, so it leaves no gap in
        // vno.
        if (x.isEmpty() && y.isEmpty())
            continue;
        AddRow(table, QStringLiteral("ID"), {first, second, QStringLiteral("vno")}, {x, y, running++});
    }
}

// Takes a text of ten characters as year, month and day with one separator between them, whatever
// the separator is: "2024-04-01" gives "2024", "04" and "01", joined to "20240401". A text of
// another length is returned as it is.
QString ImportINDEX_C::DateValue(const QString &value)
{
    return value.size() == 10 ? value.left(4) + value.mid(5, 2) + value.mid(8, 2) : value;
}

// ------------------------------------------------------------------------------------------ 03

void ImportINDEX_C03::ReadBasics(const xml::Node *group)
{
    for (const xml::Node *e : ChildElements(group)) {
        const QString name = e->nodeName();
        if (name == QStringLiteral("適用要領基準")) {
            // WalkConstdata looks at this name to choose the column for the orderer's code, so it
            // has to be read before the 発注者情報 group.
            standardTypeName_ = ElementValue(e);
        } else if (name == QStringLiteral("その他オリジナルフォルダ情報")) {
            // Names and Japanese names are gathered apart and matched by position within this one
            // group. Empty values are dropped first, so the n-th kept name meets the n-th kept
            // Japanese name.
            QStringList names, japanese;
            for (const xml::Node *c : ChildElements(e)) {
                const QString v = Cut(ElementValue(c));
                if (v.isEmpty())
                    continue;
                if (c->nodeName() == QStringLiteral("その他オリジナルファイルフォルダ名"))
                    names << v;
                else if (c->nodeName() == QStringLiteral("その他オリジナルファイルフォルダ日本語名"))
                    japanese << v;
            }
            for (qsizetype i = 0; i < names.size(); ++i) {
                // Removes the parent folder and the one separator behind it. With dirOthrs_
                // "OTHRS", the name "OTHRS/ORG001" is read from position 6 and gives "ORG001".
                // This needs その他フォルダ名 to have been read already.
                const QString folder = names[i].mid(dirOthrs_.size() + 1);
                // A name with nothing behind the parent folder is left out. Where there are fewer
                // Japanese names than folders, the rest get an empty one.
                if (!folder.isEmpty())
                    dirOthrsOrg_.Add(folder, japanese.value(i));
            }
        } else {
            ReadBasic(name, ElementValue(e), QStringLiteral("発注図フォルダ名"), QStringLiteral("完成図フォルダ名"));
        }
    }
}

void ImportINDEX_C03::WalkConstdata(const xml::Node *root)
{
    // Both kinds of line may be scattered among the root's children, so they are gathered over the
    // whole walk and numbered at its end.
    QStringList reserves, tags;
    for (const xml::Node *child : ChildElements(root)) {
        const QString name = child->nodeName();
        if (name == QStringLiteral("基礎情報")) {
            ReadBasics(child);
        } else if (name == QStringLiteral("工事件名等")) {
            ReadKoji(child);
        } else if (name == QStringLiteral("場所情報")) {
            ReadPlace(child);
        } else if (name == QStringLiteral("施設情報") || name == QStringLiteral("請負者情報")) {
            for (const xml::Node *e : ChildElements(child))
                if (const FieldOf *f = Find(kOrdererFields, e->nodeName()))
                    SetKoji(QString::fromUtf16(f->field), Cut(ElementValue(e)));
        } else if (name == QStringLiteral("発注者情報")) {
            for (const xml::Node *e : ChildElements(child)) {
                // The code goes to NNOrderCode when the standard's name contains 農村振興, and to
                // OrderCode otherwise. The test stands before the table lookup because the table
                // has no line for this element.
                if (e->nodeName() == QStringLiteral("発注者コード"))
                    SetKoji(standardTypeName_.contains(QStringLiteral("農村振興")) ? QStringLiteral("NNOrderCode")
                                                                                  : QStringLiteral("OrderCode"),
                            Cut(ElementValue(e)));
                else if (const FieldOf *f = Find(kOrdererFields, e->nodeName()))
                    SetKoji(QString::fromUtf16(f->field), Cut(ElementValue(e)));
            }
        } else if (name == QStringLiteral("予備") || name == QStringLiteral("ソフトメーカ用TAG")) {
            const QString v = Cut(ElementValue(child));
            if (!v.isEmpty())
                (name == QStringLiteral("予備") ? reserves : tags) << v;
        }
        QCoreApplication::processEvents();
        // The check comes after the child, so a group that has been started is read to its end. A
        // stop then leaves the gathered reserves and tags unwritten.
        if (AbortFlag())
            return;
    }
    for (qsizetype i = 0; i < reserves.size(); ++i)
        AddRow(QStringLiteral("tKOJI_RESERVE"), QStringLiteral("ID"), {QStringLiteral("Reserve"), QStringLiteral("vno")},
               {reserves[i], std::int32_t(i + 1)});
    // In this family each maker's tag becomes its own tKOJI_SOFT row, with vno counted from 1. The
    // 02 family puts all software fields into a single row.
    for (qsizetype i = 0; i < tags.size(); ++i)
        AddRow(QStringLiteral("tKOJI_SOFT"), QStringLiteral("ID"), {QStringLiteral("SoftMakerTag"), QStringLiteral("vno")},
               {tags[i], std::int32_t(i + 1)});
}

void ImportINDEX_C03::ReadKoji(const xml::Node *group)
{
    for (const xml::Node *e : ChildElements(group)) {
        const QString name = e->nodeName();
        if (const FieldOf *f = Find(kKojiFields, name)) {
            const QString v = ElementValue(e);
            // The date is made compact before the cut, because DateValue recognises a date by its
            // full length of ten.
            SetKoji(QString::fromUtf16(f->field), Cut(f->date ? DateValue(v) : v));
        } else if (name == QStringLiteral("工種-工法型式")) {
            // Empty kinds and methods are kept here so that they hold their place: kinds "A", ""
            // with methods "X", "Y" give A/X and empty/Y. The lists belong to one 工種-工法型式 group,
            // so pairs never reach across groups.
            QStringList kinds, methods;
            for (const xml::Node *c : ChildElements(e)) {
                if (c->nodeName() == QStringLiteral("工種"))
                    kinds << Cut(ElementValue(c));
                else if (c->nodeName() == QStringLiteral("工法型式"))
                    methods << Cut(ElementValue(c));
            }
            AddPairRows(QStringLiteral("tKOJI_KOSYU"), QStringLiteral("Kosyu"), QStringLiteral("Koho"), kinds, methods);
        } else if (name == QStringLiteral("住所情報")) {
            // Unlike the kinds and methods above, empty codes and addresses are dropped before
            // pairing and hold no place.
            QStringList codes, addresses;
            for (const xml::Node *c : ChildElements(e)) {
                const QString v = Cut(ElementValue(c));
                if (v.isEmpty())
                    continue;
                if (c->nodeName() == QStringLiteral("住所コード"))
                    codes << v;
                else if (c->nodeName() == QStringLiteral("住所"))
                    addresses << v;
            }
            AddPairRows(QStringLiteral("tKOJI_ADDR"), QStringLiteral("AddrCode"), QStringLiteral("Addr"), codes, addresses);
        }
    }
}

void ImportINDEX_C03::ReadPlace(const xml::Node *group)
{
    // Numbers the route groups from 1 in document order. It goes up for every such group,
    // including one that yields no row, and serves as the link between a route and its detail
    // rows.
    std::int32_t g = 0;
    for (const xml::Node *e : ChildElements(group)) {
        const QString name = e->nodeName();
        if (name == QStringLiteral("測地系")) {
            SetKoji(QStringLiteral("Land"), Cut(ElementValue(e)));
        } else if (name == QStringLiteral("水系-路線情報")) {
            ReadRoute(e, ++g);
        } else if (name == QStringLiteral("境界座標情報")) {
            // The place table also lists the stations, the markers and 測地系, so the name must
            // contain 境界 as well. That leaves just the four boundary coordinates.
            for (const xml::Node *c : ChildElements(e))
                if (const FieldOf *f = Find(kPlaceFields, c->nodeName()); f && c->nodeName().contains(QStringLiteral("境界")))
                    SetKoji(QString::fromUtf16(f->field), Cut(ElementValue(c)));
        }
    }
}

// Reads one route group. Station and marker groups are written as soon as they are met, while the
// other values are gathered and written at the end, all tied together by g.
void ImportINDEX_C03::ReadRoute(const xml::Node *group, std::int32_t g)
{
    QStringList routes, divisions, rivers, sides;
    // Stations and markers are counted apart and start over with each route; the count becomes the
    // vno of the rows that ReadRanges writes.
    std::int32_t stations = 0, markers = 0;
    for (const xml::Node *e : ChildElements(group)) {
        const QString name = e->nodeName();
        if (name == QStringLiteral("測点情報")) {
            ReadRanges(e, g, ++stations, true);
            continue;
        }
        if (name == QStringLiteral("距離標情報")) {
            ReadRanges(e, g, ++markers, false);
            continue;
        }
        const QString v = Cut(ElementValue(e));
        if (v.isEmpty())
            continue;
        if (name == QStringLiteral("対象水系路線名"))
            routes << v;
        else if (name == QStringLiteral("現道-旧道区分"))
            divisions << v;
        else if (name == QStringLiteral("対象河川コード"))
            rivers << v;
        else if (name == QStringLiteral("左右岸上下線コード"))
            sides << v;
    }
    if (!routes.isEmpty() || !divisions.isEmpty()) {
        // The ID column name is empty because g itself is the key, matching the RosenID of the
        // detail rows. Only the first route name and the first division are stored.
        AddRow(QStringLiteral("tKOJI_ROSENINFO"), QString(),
               {QStringLiteral("id"), QStringLiteral("Rosen"), QStringLiteral("RoadDivision"), QStringLiteral("vno")},
               {g, routes.value(0), divisions.value(0), 1});
        // The first route's name is copied into the project record too; later routes leave it
        // alone.
        if (g == 1)
            SetKoji(QStringLiteral("KojiRosen"), routes.value(0));
    }
    // All river codes are kept, numbered from 1 within this route, and the side codes below follow
    // the same rule.
    for (qsizetype p = 0; p < rivers.size(); ++p)
        AddRow(QStringLiteral("tKOJI_ROSENINFO_KASENCODE"), QStringLiteral("KasenCodeID"),
               {QStringLiteral("RosenID"), QStringLiteral("KasenCode"), QStringLiteral("vno")}, {g, rivers[p], std::int32_t(p + 1)});
    for (qsizetype p = 0; p < sides.size(); ++p)
        AddRow(QStringLiteral("tKOJI_ROSENINFO_LRCODE"), QStringLiteral("LRCodeID"),
               {QStringLiteral("RosenID"), QStringLiteral("LRCode"), QStringLiteral("vno")}, {g, sides[p], std::int32_t(p + 1)});
}

// Turns one station or marker group into rows. Repeated elements fill a list for each column, and
// the n-th entries of the four lists make the n-th row. The number g names the route and k the
// group within it.
void ImportINDEX_C03::ReadRanges(const xml::Node *group, std::int32_t g, std::int32_t k, bool stations)
{
    // Stations keep an empty value in its place; markers keep only values.
    const QStringList &fields = stations ? kStations : kMarkers;
    QList<QStringList> lists(4);
    for (const xml::Node *e : ChildElements(group)) {
        const FieldOf *f = Find(kPlaceFields, e->nodeName());
        // Translates element to field and field to column number. An element that belongs to the
        // other kind, or is unknown, ends up at -1 and is passed over.
        const qsizetype column = f ? fields.indexOf(QString::fromUtf16(f->field)) : -1;
        if (column < 0)
            continue;
        const QString v = Cut(ElementValue(e));
        // For stations, values "1", "2" in the first column and "", "5" in the second give the
        // rows 1/empty and 2/5. For markers the empty text is dropped, so "5" would move up into
        // the first row.
        if (stations || !v.isEmpty())
            lists[column] << v;
    }
    qsizetype rows = 0;
    // The longest column sets the number of rows; shorter ones are filled up with empty texts by
    // value(i).
    for (const QStringList &l : lists)
        rows = std::max(rows, l.size());
    for (qsizetype i = 0; i < rows; ++i) {
        const QStringList row = {lists[0].value(i), lists[1].value(i), lists[2].value(i), lists[3].value(i)};
        if (std::all_of(row.begin(), row.end(), [](const QString &v) { return v.isEmpty(); }))
            continue;
        // The vno is the number of the group, not of the row, so rows that come from the same
        // group share it.
        AddRow(stations ? QStringLiteral("tKOJI_ROSENINFO_SOKUTEN") : QStringLiteral("tKOJI_ROSENINFO_KYORIHYO"),
               stations ? QStringLiteral("PlacePID") : QStringLiteral("PlaceMID"), QStringList{QStringLiteral("RosenID")} + fields + QStringList{QStringLiteral("vno")},
               {g, row[0], row[1], row[2], row[3], k});
    }
    // The first range of the first route is also kept in the project record. The first entry of
    // each column is used, even if the row it would form was skipped as empty.
    if (rows > 0 && g == 1 && k == 1)
        for (int c = 0; c < 4; ++c)
            SetKoji(fields[c], lists[c].value(0));
}

// ------------------------------------------------------------------------------------------ 02

void ImportINDEX_C02::ReadBasics(const xml::Node *group)
{
    for (const xml::Node *e : ChildElements(group)) {
        // This family names the original folders in one text, which is kept whole here and not
        // split into folder and Japanese name as in 03.
        if (e->nodeName() == QStringLiteral("その他オリジナルファイルフォルダ名"))
            dirOthrsOrgText_ = ElementValue(e);
        else
            ReadBasic(e->nodeName(), ElementValue(e), QStringLiteral("発注図面フォルダ名"), QStringLiteral("完成図面フォルダ名"));
    }
}

void ImportINDEX_C02::WalkConstdata(const xml::Node *root)
{
    QStringList reserves;
    for (const xml::Node *child : ChildElements(root)) {
        const QString name = child->nodeName();
        if (name == QStringLiteral("基礎情報")) {
            ReadBasics(child);
        } else if (name == QStringLiteral("ソフトウェア情報")) {
            static const FieldOf kSoft[] = {
                {u"ソフトウェア名", u"SoftwareName", false}, {u"バージョン情報", u"SoftwareVersion", false},
                {u"メーカ名", u"SoftMakerName", false},      {u"メーカ連絡先", u"SoftMakerAddr", false},
                {u"ソフトメーカ用TAG", u"SoftMakerTag", false},
            };
            // Columns are collected as they are met, so the INSERT names only the software fields
            // that are present in the group.
            QStringList fields;
            QVariantList values;
            bool any = false;
            for (const xml::Node *e : ChildElements(child))
                if (const FieldOf *f = Find(kSoft, e->nodeName())) {
                    const QString v = Cut(ElementValue(e));
                    const QString field = QString::fromUtf16(f->field);
                    // A repeated element replaces its earlier value. Adding the field a second
                    // time would name the same column twice in the INSERT, which SQL does not
                    // accept.
                    if (const qsizetype at = fields.indexOf(field); at >= 0) {
                        values[at] = v;
                    } else {
                        fields << field;
                        values << v;
                    }
                    any = any || !v.isEmpty();
                }
            // A group whose elements were all empty writes no row.
            if (any)
                AddRow(QStringLiteral("tKOJI_SOFT"), QStringLiteral("ID"), fields + QStringList{QStringLiteral("vno")},
                       values + QVariantList{1});
        } else if (name == QStringLiteral("工事件名等")) {
            ReadKoji(child);
        } else if (name == QStringLiteral("場所情報")) {
            ReadPlace(child);
        } else if (name == QStringLiteral("施設情報") || name == QStringLiteral("発注者情報") || name == QStringLiteral("請負者情報")) {
            for (const xml::Node *e : ChildElements(child)) {
                if (e->nodeName() == QStringLiteral("発注者コード"))
                    SetKoji(QStringLiteral("OrderCode"), Cut(ElementValue(e)));
                else if (const FieldOf *f = Find(kOrdererFields, e->nodeName()))
                    SetKoji(QString::fromUtf16(f->field), Cut(ElementValue(e)));
            }
        } else if (name == QStringLiteral("予備")) {
            const QString v = Cut(ElementValue(child));
            if (!v.isEmpty())
                reserves << v;
        }
        QCoreApplication::processEvents();
        if (AbortFlag())
            return;
    }
    for (qsizetype i = 0; i < reserves.size(); ++i)
        AddRow(QStringLiteral("tKOJI_RESERVE"), QStringLiteral("ID"), {QStringLiteral("Reserve"), QStringLiteral("vno")},
               {reserves[i], std::int32_t(i + 1)});
}

void ImportINDEX_C02::ReadKoji(const xml::Node *group)
{
    // The four kinds of value are direct children here, so they are gathered over the whole group
    // and paired only at its end, not per subgroup as in 03.
    QStringList kinds, methods, codes, addresses;
    for (const xml::Node *e : ChildElements(group)) {
        const QString name = e->nodeName();
        const QString v = ElementValue(e);
        if (const FieldOf *f = Find(kKojiFields, name)) {
            SetKoji(QString::fromUtf16(f->field), Cut(f->date ? DateValue(v) : v));
        } else if (name == QStringLiteral("路線水系名等")) {
            const QString route = Cut(v);
            // Each route element sets the project's field again, so the last one stays, whereas 03
            // keeps the first. This branch stands before the test for empty values, so an empty
            // route is written too.
            SetKoji(QStringLiteral("KojiRosen"), route);
            // The route's key is one above the highest id in the table, as this family has no
            // counter of its own: the first route in an empty table gets 1, the next 2.
            AddRow(QStringLiteral("tKOJI_ROSENINFO"), QString(), {QStringLiteral("id"), QStringLiteral("Rosen"), QStringLiteral("vno")},
                   {FirstRunning(QStringLiteral("tKOJI_ROSENINFO"), QStringLiteral("id")), route, 1});
        } else if (!v.isEmpty()) {
            // Only values that are not empty get this far, so pairs are formed from the kept ones:
            // the n-th kept kind with the n-th kept method, and likewise for codes and addresses.
            if (name == QStringLiteral("工種"))
                kinds << Cut(v);
            else if (name == QStringLiteral("工法型式"))
                methods << Cut(v);
            else if (name == QStringLiteral("住所コード"))
                codes << Cut(v);
            else if (name == QStringLiteral("住所"))
                addresses << Cut(v);
        }
    }
    AddPairRows(QStringLiteral("tKOJI_KOSYU"), QStringLiteral("Kosyu"), QStringLiteral("Koho"), kinds, methods);
    AddPairRows(QStringLiteral("tKOJI_ADDR"), QStringLiteral("AddrCode"), QStringLiteral("Addr"), codes, addresses);
}

void ImportINDEX_C02::ReadPlace(const xml::Node *group)
{
    // The values go straight into the project record and are also remembered by field name,
    // because the range rows below need four of them at a time, in whatever order they came.
    QHash<QString, QString> values;
    for (const xml::Node *e : ChildElements(group))
        if (const FieldOf *f = Find(kPlaceFields, e->nodeName()); f && e->nodeName() != QStringLiteral("測地系")) {
            const QString v = Cut(ElementValue(e));
            SetKoji(QString::fromUtf16(f->field), v);
            values.insert(QString::fromUtf16(f->field), v);
        }
    // One pass for the stations and one for the markers. Each writes at most one row, and none
    // when its four values are empty or absent.
    for (const bool stations : {true, false}) {
        const QStringList &fields = stations ? kStations : kMarkers;
        const QStringList row = {values.value(fields[0]), values.value(fields[1]), values.value(fields[2]), values.value(fields[3])};
        if (std::all_of(row.begin(), row.end(), [](const QString &v) { return v.isEmpty(); }))
            continue;
        // The family gives one set of ranges for the whole place, so the route number and the vno
        // are both fixed at 1.
        AddRow(stations ? QStringLiteral("tKOJI_ROSENINFO_SOKUTEN") : QStringLiteral("tKOJI_ROSENINFO_KYORIHYO"),
               stations ? QStringLiteral("PlacePID") : QStringLiteral("PlaceMID"),
               QStringList{QStringLiteral("RosenID")} + fields + QStringList{QStringLiteral("vno")}, {1, row[0], row[1], row[2], row[3], 1});
    }
}

} // namespace dt
