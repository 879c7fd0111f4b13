// The index file of the 03 family: basic information with its fixed folder names, the construction,
// location (routes, stations, distance marks, boundary), facility, orderer and contractor blocks.
#include "xmlcc/engine/CheckINDEX_C.h"

#include "common/Guideline.h"
#include "common/mdlValueRules.h"
#include "exchange/mdlStringCheck.h"
#include "xmlcc/engine/mdlCheckNNCode.h"

namespace dt::xmlcc {

namespace {

QString T(const char16_t *text) { return QString::fromUtf16(text); }

// Every item code's place: the group (ErrTagID) and the element's position in it (ErrSubTagID).
std::vector<ItemPlace> makePlaces03()
{
    std::vector<ItemPlace> places;
    // Codes and positions part after 12. The facility folders, 13 and 14, stand at positions 14
    // and 15, while 15 and 16, the two names inside the other-originals block, share position 13
    // before them.
    const std::pair<int, int> basic[] = {{1, 1},  {2, 2},  {3, 3},   {4, 4},   {5, 5},   {6, 6},   {7, 7},  {8, 8},
                                         {9, 9},  {10, 10}, {11, 11}, {12, 12}, {13, 14}, {14, 15}, {15, 13}, {16, 13}};
    for (auto [code, sub] : basic)
        places.push_back({code, 9, sub});
    // Positions follow the guideline's numbering, not the order of the codes: code 20, the system
    // version number, sits at 20 although its neighbours 19 and 21 sit at 4 and 5.
    const std::pair<int, int> construction[] = {{17, 1},  {18, 2},  {19, 4},  {20, 20}, {21, 5},  {22, 6}, {23, 15},
                                                {24, 16}, {25, 18}, {26, 19}, {27, 11}, {28, 12}, {29, 13}};
    for (auto [code, sub] : construction)
        places.push_back({code, 11, sub});
    const std::pair<int, int> location[] = {{30, 13}, {32, 20}, {33, 21}, {34, 22}, {35, 23}, {36, 24}, {37, 26},
                                            {38, 27}, {39, 28}, {40, 29}, {41, 25}, {42, 30}, {43, 31}, {44, 32},
                                            {45, 33}, {46, 15}, {50, 16}, {54, 17}, {58, 18}, {62, 19}};
    // Fills the whole range from 30 to 62, so codes that are not listed still have an entry. Code
    // 36, the station block as a whole, gets position 24; code 31 is not listed and gets 0.
    for (int code = 30; code <= 62; ++code) {
        int sub = 0;
        for (auto [c, s] : location)
            if (c == code)
                sub = s;
        places.push_back({code, 12, sub});
    }
    places.push_back({63, 13, 0});
    for (int i = 0; i < 4; ++i)
        places.push_back({64 + i, 14, 1 + i});
    places.push_back({68, 15, 1});
    places.push_back({69, 15, 2});
    places.push_back({70, 16, 0});
    return places;
}

// The fixed folder names of 基礎情報: element, fixed text, item code.
struct FolderRow
{
    const char16_t *tag;
    const char *fixed;
    std::int32_t item;
};
// Item codes decide which rows apply: CheckBasicInfo skips 13 and above outside the electric
// edition. A general folder added here must therefore have a code below 13.
constexpr FolderRow kFolders03[] = {
    {u"発注図フォルダ名", "DRAWINGS", 4},
    {u"特記仕様書オリジナルファイルフォルダ名", "DRAWINGS/SPEC", 5},
    {u"打合せ簿フォルダ名", "MEET", 6},
    {u"打合せ簿オリジナルファイルフォルダ名", "MEET/ORG", 7},
    {u"施工計画書フォルダ名", "PLAN", 8},
    {u"施工計画書オリジナルファイルフォルダ名", "PLAN/ORG", 9},
    {u"完成図フォルダ名", "DRAWINGF", 10},
    {u"写真フォルダ名", "PHOTO", 11},
    {u"その他フォルダ名", "OTHRS", 12},
    {u"設備図書フォルダ名", "FACILITY", 13},
    {u"設備図書オリジナルファイルフォルダ名", "FACILITY/ORG", 14},
};

} // namespace

// The result is only for display. It is joined to the tag in the finding's text and must not be
// used to look an element up, since the document's tag does not contain it.
QString CheckINDEX_C03::EN_KOJI2APPEND() const
{
    return Guideline::OfIndexC(StandardType()).IsAgricultural() ? QStringLiteral("(案件番号)") : QString();
}

const IndexChecker::Settings &CheckINDEX_C03::CheckSettings() const
{
    static const Settings s{
        QStringLiteral("xmlchk\\INDEX_C03")};
    return s;
}

const std::vector<ItemPlace> &CheckINDEX_C03::ItemPlaces() const
{
    static const std::vector<ItemPlace> places = makePlaces03();
    return places;
}

// The block checks run inside Walk, and the presence tests then work from the counts it returns.
// Besides reporting findings, the basic and construction checks leave results behind: the media
// maximum, the applied standard's name, the construction name and the period.
void CheckINDEX_C03::CheckDocumentBody(const xml::Node *root)
{
    const QString basic = T(u"基礎情報"), construction = T(u"工事件名等"), location = T(u"場所情報"),
                  facility = T(u"施設情報"), orderer = T(u"発注者情報"), contractor = T(u"請負者情報"),
                  reserve = T(u"予備"), makerTag = T(u"ソフトメーカ用TAG");
    const auto found = Walk(root, {reserve, makerTag},
                            {{basic, [this](const xml::Node *e) { CheckBasicInfo(e); }},
                             {construction, [this](const xml::Node *e) { CheckConstructionInfo(e); }},
                             {location, [this](const xml::Node *e) { CheckLocationInfo(e); }},
                             {facility, [this](const xml::Node *e) { CheckFacilityBlock(e); }},
                             {orderer, [this](const xml::Node *e) { CheckOrdererInfo(e); }},
                             {contractor, [this](const xml::Node *e) { CheckContractorInfo(e); }}});
    BlockPresence(found.value(basic).count, basic, true, 0);
    // One listed switch is enough to require the block. A name not found among the settings reads
    // as off, so a misspelt switch here would silently relax the requirement. The period switch
    // ICKojiDate is not among the conditions.
    BlockPresence(found.value(construction).count, construction,
                  AnyOn({"ICKojiNendo", "ICKojiNumber", "ICKojiName", "ICKojiCorinsVersion", "ICKojiBunya",
                         "ICKojiGyosyu", "ICKojiKosyu", "ICKojiKoho", "ICKojiAddrCode", "ICKojiAddr", "ICKojiNaiyou"}),
                  0);
    BlockPresence(found.value(location).count, location,
                  AnyOn({"ICBasyoLand", "ICBasyoKasen", "ICBasyoDivision", "ICBasyoKasenCode", "ICBasyoLRCode",
                         "ICBasyoSS", "ICBasyoSE", "ICBasyoKS", "ICBasyoKE", "ICBasyoWest", "ICBasyoEast",
                         "ICBasyoNorth", "ICBasyoSouth"}),
                  0);
    // Unlike in the 02 family, this test runs whatever the switch says, and the switch itself
    // decides whether the block is required.
    BlockPresence(found.value(facility).count, facility, On("ICSisetuName"), 0);
    BlockPresence(found.value(orderer).count, orderer,
                  AnyOn({"ICKojiOrder1", "ICKojiOrder2", "ICKojiOrder3", "ICKojiOrderCode"}), 0);
    BlockPresence(found.value(contractor).count, contractor, AnyOn({"ICKojiComp", "ICKojiCompCode"}), 0);
    ListTest(found.value(reserve), reserve, On("ICReserve"), Master(), 6, 254, 70, 0, true);
    if (Master())
        for (const QString &text : found.value(makerTag).texts)
            CheckText(text, 6, 254, 71);
}

// Walk is told about all folder names, also the facility ones that the current edition may not
// test. The edition is considered only in the loop below, whereas the 02 family already leaves
// those names out of the walk.
void CheckINDEX_C03::CheckBasicInfo(const xml::Node *block)
{
    const QString mediaNo = T(u"メディア番号"), mediaTotal = T(u"メディア総枚数"), guideline = T(u"適用要領基準");
    QStringList leaves = {mediaNo, mediaTotal, guideline};
    for (const FolderRow &row : kFolders03)
        leaves << QString::fromUtf16(row.tag);
    const auto found = Walk(block, leaves,
                            {{T(u"その他オリジナルフォルダ情報"), [this](const xml::Node *e) { CheckOtherOrgFolderInfo(e); }}});

    FieldTest(found.value(mediaNo), mediaNo, true, Master(), 1, 8, 1);
    const Tally total = found.value(mediaTotal);
    // The total is handled by hand because its value is needed as well as its findings. A repeated
    // total is reported and not read. Otherwise it replaces mediaMax_ if ValLong succeeds, even
    // with the master switch off; a failed conversion keeps the previous maximum.
    if (total.count > 1) {
        AddItemError(kMessageLine, Repeated(mediaTotal), 2);
    } else {
        if (Master())
            CheckText(total.text, 1, 8, 2);
        bool ok = true;
        const std::int32_t value = ValLong(total.text, &ok);
        if (ok)
            mediaMax_ = value;
    }
    const Tally applied = found.value(guideline);
    FieldTest(applied, guideline, true, Master(), 6, 60, 3);
    // With several occurrences there is no telling which standard applies, so the name is taken
    // only from a single one and otherwise stays as it was.
    if (applied.present() && applied.count == 1)
        standardTypeName_ = applied.text;
    for (const FolderRow &row : kFolders03) {
        if (row.item >= 13 && !Guideline::OfIndexC(StandardType()).IsElectricEdition03())
            continue;
        const QString tag = QString::fromUtf16(row.tag);
        const Tally t = found.value(tag);
        // Folder names are optional in this family: an absent one passes without a finding, where
        // the 02 family reports it. One that is written must occur once and read exactly as the
        // table gives it.
        if (!t.present())
            continue;
        if (t.count > 1) {
            AddItemError(kMessageLine, Repeated(tag), row.item);
            continue;
        }
        if (Master())
            CheckText(t.text, 2, 127, row.item);
        FixedTextFinding(t, tag, QLatin1String(row.fixed), row.item);
    }
}

// Both names are required once this block is written, independent of the switches. The block
// itself has no presence test, so a delivery without it gets no finding from here.
void CheckINDEX_C03::CheckOtherOrgFolderInfo(const xml::Node *block)
{
    const QString name = T(u"その他オリジナルファイルフォルダ名"), jp = T(u"その他オリジナルファイルフォルダ日本語名");
    const auto found = Walk(block, {name, jp});
    FieldTest(found.value(name), name, true, Master(), 2, 127, 15);
    FieldTest(found.value(jp), jp, true, Master(), 6, 127, 16);
}

void CheckINDEX_C03::CheckConstructionInfo(const xml::Node *block)
{
    const QString year = T(u"発注年度"), number = T(u"工事番号"), name = T(u"工事名称"),
                  corins = T(u"工事実績システムバージョン番号"), field = T(u"工事分野"), trade = T(u"工事業種"),
                  workType = T(u"工種-工法型式"), address = T(u"住所情報"), start = T(u"工期開始日"),
                  end = T(u"工期終了日"), content = T(u"工事内容");
    const auto found = Walk(block, {year, number, name, corins, field, trade, start, end, content},
                            {{workType, [this](const xml::Node *e) { CheckWorkTypeInfo(e); }},
                             {address, [this](const xml::Node *e) { CheckAddressInfo(e); }}});
    FieldTest(found.value(year), year, On("ICKojiNendo"), Master(), 1, 4, 17);
    // Types 1 and 2 select their own class and everything else, including the initial 0, becomes
    // class 3. The 02 family falls back to class 1, so the two expressions are not
    // interchangeable.
    const int numberClass = NumberType() == 1 ? 1 : NumberType() == 2 ? 2 : 3;
    FieldTest(found.value(number), number + EN_KOJI2APPEND(), On("ICKojiNumber"), Master(), numberClass, 127, 18);
    TakeConstructionName(found.value(name));
    FieldTest(found.value(name), name, On("ICKojiName"), Master(), 6, 254, 19);
    FieldTest(found.value(corins), corins, On("ICKojiCorinsVersion"), Master(), 1, 12, 20);
    FieldTest(found.value(field), field, On("ICKojiBunya"), Master(), 6, 32, 21);
    FieldTest(found.value(trade), trade, On("ICKojiGyosyu"), Master(), 6, 32, 22);
    // Either switch requires the sub-block, and CheckWorkTypeInfo then applies each switch to its
    // own element. With only ICKojiKosyu on, the block must be there but the method inside it may
    // be missing.
    BlockPresence(found.value(workType).count, workType, AnyOn({"ICKojiKosyu", "ICKojiKoho"}), 0, false);
    BlockPresence(found.value(address).count, address, AnyOn({"ICKojiAddrCode", "ICKojiAddr"}), 0, false);
    PeriodDateTest(found.value(start), start, Master(), Master(), 27, true);
    PeriodDateTest(found.value(end), end, Master(), Master(), 28, false);
    // Runs after both date tests because it receives no dates itself. An order finding is placed
    // on the start date, item 27, and depends on ICKojiDate alone.
    PeriodOrderTest(On("ICKojiDate"), 27);
    FieldTest(found.value(content), content, On("ICKojiNaiyou"), Master(), 6, 254, 29);
}

void CheckINDEX_C03::CheckWorkTypeInfo(const xml::Node *block)
{
    const QString kind = T(u"工種"), method = T(u"工法型式");
    const auto found = Walk(block, {kind, method});
    FieldTest(found.value(kind), kind, On("ICKojiKosyu"), Master(), 6, 254, 23);
    FieldTest(found.value(method), method, On("ICKojiKoho"), Master(), 6, 254, 24);
}

void CheckINDEX_C03::CheckAddressInfo(const xml::Node *block)
{
    const QString code = T(u"住所コード"), address = T(u"住所");
    const auto found = Walk(block, {code, address});
    FieldTestLast(found.value(code), code, On("ICKojiAddrCode"), Master(), 1, 5, 25);
    FieldTestLast(found.value(address), address, On("ICKojiAddr"), Master(), 6, 254, 26);
}

// The datum is a direct element, while routes and boundary are sub-blocks with checks of their
// own. Eight switches bear on the route block and four on the boundary block, so switching on a
// single station part already requires a route.
void CheckINDEX_C03::CheckLocationInfo(const xml::Node *block)
{
    const QString datum = T(u"測地系"), route = T(u"水系-路線情報"), boundary = T(u"境界座標情報");
    const auto found = Walk(block, {datum},
                            {{route, [this](const xml::Node *e) { CheckRouteInfo(e); }},
                             {boundary, [this](const xml::Node *e) { CheckBoundaryInfo(e); }}});
    FieldTest(found.value(datum), datum, On("ICBasyoLand"), Master(), 1, 2, 30);
    BlockPresence(found.value(route).count, route,
                  AnyOn({"ICBasyoKasen", "ICBasyoDivision", "ICBasyoKasenCode", "ICBasyoLRCode", "ICBasyoSS",
                         "ICBasyoSE", "ICBasyoKS", "ICBasyoKE"}),
                  0, false);
    BlockPresence(found.value(boundary).count, boundary,
                  AnyOn({"ICBasyoWest", "ICBasyoEast", "ICBasyoNorth", "ICBasyoSouth"}), 46, false);
}

// River and side codes are tested as lists, the other two elements as single fields. A missing
// station or distance mark block is recorded under its first element, 37 or 42; an incomplete one
// goes to the block's own code, 36 or 41, through FourOfFourTest.
void CheckINDEX_C03::CheckRouteInfo(const xml::Node *block)
{
    const QString name = T(u"対象水系路線名"), division = T(u"現道-旧道区分"), river = T(u"対象河川コード"),
                  side = T(u"左右岸上下線コード"), stations = T(u"測点情報"), marks = T(u"距離標情報");
    const auto found = Walk(block, {name, division, river, side},
                            {{stations, [this](const xml::Node *e) { CheckStationInfo(e); }},
                             {marks, [this](const xml::Node *e) { CheckDistanceMarkInfo(e); }}});
    FieldTest(found.value(name), name, On("ICBasyoKasen"), Master(), 6, 254, 32);
    FieldTest(found.value(division), division, On("ICBasyoDivision"), Master(), 1, 1, 33);
    ListTest(found.value(river), river, On("ICBasyoKasenCode"), Master(), 1, 10, 34, 34, true);
    ListTest(found.value(side), side, On("ICBasyoLRCode"), Master(), 1, 2, 35, 35, true);
    BlockPresence(found.value(stations).count, stations, AnyOn({"ICBasyoSS", "ICBasyoSE"}), 37, false);
    BlockPresence(found.value(marks).count, marks, AnyOn({"ICBasyoKS", "ICBasyoKE"}), 42, false);
}

// Tests that a station or distance mark block is filled in completely. It is called from inside
// the block's own check, so a route without that block is not affected. Both the comparison and
// the message text fix the number at four, so tags must hold exactly four names.
void CheckINDEX_C03::FourOfFourTest(const QHash<QString, Tally> &found, const QString &block,
                                    const QStringList &tags, std::int32_t item)
{
    // Occurrences are added over all tags: one of each gives 4 and no finding, while a block
    // lacking one end's second part gives 3 and a finding. The sum does not tell which element is
    // concerned; the field tests made beforehand look at them one by one.
    int occurrences = 0;
    for (const QString &tag : tags)
        occurrences += found.value(tag).count;
    if (Master() && occurrences != 4)
        AddItemError(kMessageLine,
                     block + QStringLiteral("を記入する場合は「") + tags.join(QStringLiteral("」,「"))
                         + QStringLiteral("」の４項目すべて記入して下さい。"),
                     item);
}

// Each end has one switch for both of its parts, with length 4 for the first and 3 for the second.
// The completeness test looks only at the master switch, so it asks for all four elements even
// when just one end is switched on.
void CheckINDEX_C03::CheckStationInfo(const xml::Node *block)
{
    const QStringList tags = {T(u"起点側測点-n"), T(u"起点側測点-m"), T(u"終点側測点-n"), T(u"終点側測点-m")};
    const auto found = Walk(block, tags);
    FieldTest(found.value(tags[0]), tags[0], On("ICBasyoSS"), Master(), 1, 4, 37);
    FieldTest(found.value(tags[1]), tags[1], On("ICBasyoSS"), Master(), 1, 3, 38);
    FieldTest(found.value(tags[2]), tags[2], On("ICBasyoSE"), Master(), 1, 4, 39);
    FieldTest(found.value(tags[3]), tags[3], On("ICBasyoSE"), Master(), 1, 3, 40);
    FourOfFourTest(found, T(u"測点情報"), tags, 36);
}

void CheckINDEX_C03::CheckDistanceMarkInfo(const xml::Node *block)
{
    const QStringList tags = {T(u"起点側距離標-n"), T(u"起点側距離標-m"), T(u"終点側距離標-n"), T(u"終点側距離標-m")};
    const auto found = Walk(block, tags);
    FieldTest(found.value(tags[0]), tags[0], On("ICBasyoKS"), Master(), 1, 3, 42);
    FieldTest(found.value(tags[1]), tags[1], On("ICBasyoKS"), Master(), 1, 3, 43);
    FieldTest(found.value(tags[2]), tags[2], On("ICBasyoKE"), Master(), 1, 3, 44);
    FieldTest(found.value(tags[3]), tags[3], On("ICBasyoKE"), Master(), 1, 3, 45);
    FourOfFourTest(found, T(u"距離標情報"), tags, 41);
}

// The four values are required whenever the block is written, whatever their switches say; those
// switches only decide in CheckLocationInfo whether the block has to exist.
void CheckINDEX_C03::CheckBoundaryInfo(const xml::Node *block)
{
    const QString west = T(u"西側境界座標経度"), east = T(u"東側境界座標経度"), north = T(u"北側境界座標緯度"),
                  south = T(u"南側境界座標緯度");
    const auto found = Walk(block, {west, east, north, south});
    FieldTest(found.value(west), west, true, Master(), 9, 8, 50);
    FieldTest(found.value(east), east, true, Master(), 9, 8, 54);
    // Eight characters leave room for 99999999, which stands for an unset value, so the last
    // argument exempts it. Without that, a west of 99999999 beside a real east would count as the
    // larger and give a false finding.
    BoundaryOrderTest(found.value(west), found.value(east), west, east, 50, true);
    FieldTest(found.value(north), north, true, Master(), 9, 8, 58);
    FieldTest(found.value(south), south, true, Master(), 9, 8, 62);
    // South comes first, as the value that must not be the larger, and the finding is placed on
    // item 62, south.
    BoundaryOrderTest(found.value(south), found.value(north), south, north, 62, true);
}

void CheckINDEX_C03::CheckFacilityBlock(const xml::Node *block)
{
    const QString name = T(u"施設名称");
    const auto found = Walk(block, {name});
    FieldTest(found.value(name), name, On("ICSisetuName"), Master(), 6, 254, 63);
}

void CheckINDEX_C03::CheckOrdererInfo(const xml::Node *block)
{
    const QString large = T(u"発注者-大分類"), middle = T(u"発注者-中分類"), small = T(u"発注者-小分類"),
                  code = T(u"発注者コード");
    const auto found = Walk(block, {large, middle, small, code});
    FieldTest(found.value(large), large, On("ICKojiOrder1"), Master(), 6, 32, 64);
    FieldTest(found.value(middle), middle, On("ICKojiOrder2"), Master(), 6, 64, 65);
    FieldTest(found.value(small), small, On("ICKojiOrder3"), Master(), 6, 60, 66);
    // The orderer code: the ministry's codes with a Z pass when the orderer master holds them.
    const Tally t = found.value(code);
    // Missing is reported only when the code is absent and its switch is on. An absent code with
    // the switch off takes this branch too, where its count cannot trigger the repetition finding.
    if (t.present() || !On("ICKojiOrderCode")) {
        if (t.count > 1) {
            AddItemError(kMessageLine, Repeated(code), 67);
        } else if (Master()) {
            // FieldTest is not used here because the raw result bits are needed before they become
            // findings. Class 1 and length 8 are the same as in the 02 family.
            std::int32_t result = CheckStringClass(t.text, 1, 8, false, false);
            // The look-up is tried only after the class test has flagged a forbidden character,
            // and only in the agricultural editions; other codes keep their result unchanged. It
            // has to come before AddStringCheckErrors, which turns the bits of the result into
            // findings.
            if ((result & check_bit::ForbiddenChar) && Guideline::OfIndexC(StandardType()).IsAgricultural())
                CheckOrdererNNCode(result, t.text, 8);
            AddStringCheckErrors(result, 67);
        }
    } else {
        AddItemError(kMessageLine, Missing(code), 67);
    }
}

void CheckINDEX_C03::CheckContractorInfo(const xml::Node *block)
{
    const QString name = T(u"請負者名"), code = T(u"請負者コード");
    const auto found = Walk(block, {name, code});
    // Name and code have separate switches, yet either one makes CheckDocumentBody require the
    // block. The code is given the generous length of 127, unlike the orderer code with its 8.
    FieldTest(found.value(name), name, On("ICKojiComp"), Master(), 6, 254, 68);
    FieldTest(found.value(code), code, On("ICKojiCompCode"), Master(), 1, 127, 69);
}

} // namespace dt::xmlcc
