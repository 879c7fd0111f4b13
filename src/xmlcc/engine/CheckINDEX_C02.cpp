// The index file of the 02 family: flat basic, construction and location blocks in which every
// folder name is required, a software block of its own, and no orderer-code look-up.
#include "xmlcc/engine/CheckINDEX_C.h"

#include "common/Guideline.h"
#include "common/mdlValueRules.h"

namespace dt::xmlcc {

namespace {

// The tables below hold element names as char16_t literals, which keeps them constexpr. fromUtf16
// gets no length here, so it reads up to the literal's terminating null.
QString T(const char16_t *text) { return QString::fromUtf16(text); }

// Maps each item code to its group and its position there. Codes run on from block to block, 1 to
// 14 for basic information up to 64 for the reserve element, while groups run from 9 to 16. A code
// used in a test below needs its entry here, so a new element means changing both places.
std::vector<ItemPlace> makePlaces02()
{
    std::vector<ItemPlace> places;
    // Position 3 is left out, so code and position differ from the third element on: item 3 goes
    // to position 4 and item 14 to position 15.
    const int basicSub[] = {1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    for (int i = 0; i < 14; ++i)
        places.push_back({1 + i, 9, basicSub[i]});
    for (int i = 0; i < 5; ++i)
        places.push_back({15 + i, 10, 1 + i});
    for (int i = 0; i < 13; ++i)
        places.push_back({20 + i, 11, 1 + i});
    const std::pair<int, int> location[] = {{33, 1}, {34, 2}, {35, 3}, {36, 4},  {37, 5},  {38, 6},
                                            {39, 7}, {40, 8}, {44, 9}, {48, 10}, {52, 11}, {56, 12}};
    // Every code from 33 to 56 gets an entry, also those that no element uses. Code 44 finds
    // position 9 in the list, while 41 is not listed and keeps position 0.
    for (int code = 33; code <= 56; ++code) {
        int sub = 0;
        for (auto [c, s] : location)
            if (c == code)
                sub = s;
        places.push_back({code, 12, sub});
    }
    places.push_back({57, 13, 0});
    for (int i = 0; i < 4; ++i)
        places.push_back({58 + i, 14, 1 + i});
    places.push_back({62, 15, 1});
    places.push_back({63, 15, 2});
    places.push_back({64, 16, 0});
    return places;
}

// One element of the basic block as CheckBasicInfo tests it. A row with a fixed text is allowed
// 127 as its length and must also match that text; a row without one is allowed 8.
struct BasicRow
{
    const char16_t *tag;
    std::int32_t charClass;
    const char *fixed; // nullptr: no fixed text
    std::int32_t item;
};
// The order matters: CheckBasicInfo leaves out the two facility rows by stopping after 12, so they
// must stay last. Item codes equal the row index plus one.
constexpr BasicRow kBasic02[] = {
    {u"メディア番号", 1, nullptr, 1},
    {u"メディア総枚数", 1, nullptr, 2},
    {u"発注図面フォルダ名", 2, "DRAWINGS", 3},
    {u"特記仕様書オリジナルファイルフォルダ名", 2, "DRAWINGS/SPEC", 4},
    {u"打合せ簿フォルダ名", 2, "MEET", 5},
    {u"打合せ簿オリジナルファイルフォルダ名", 2, "MEET/ORG", 6},
    {u"施工計画書フォルダ名", 2, "PLAN", 7},
    {u"施工計画書オリジナルファイルフォルダ名", 2, "PLAN/ORG", 8},
    {u"完成図面フォルダ名", 2, "DRAWINGF", 9},
    {u"写真フォルダ名", 2, "PHOTO", 10},
    {u"その他フォルダ名", 2, "OTHRS", 11},
    {u"その他オリジナルファイルフォルダ名", 2, "OTHRS/ORG", 12},
    {u"設備図書フォルダ名", 2, "FACILITY", 13},
    {u"設備図書オリジナルファイルフォルダ名", 2, "FACILITY/ORG", 14},
};

// The flat location block: element, switch, maximum bytes, item code (class 3 throughout).
struct LocationRow
{
    const char16_t *tag;
    const char *switchName;
    std::int32_t length;
    std::int32_t item;
};
// CheckLocationInfo picks the four boundary rows by index, 8 for west, 9 for east, 10 for north
// and 11 for south. Inserting or moving a row means adjusting those indexes. The two parts of a
// station or distance mark share one switch.
constexpr LocationRow kLocation02[] = {
    {u"起点側測点-n", "ICBasyoSS", 4, 33},   {u"起点側測点-m", "ICBasyoSS", 3, 34},
    {u"終点側測点-n", "ICBasyoSE", 4, 35},   {u"終点側測点-m", "ICBasyoSE", 3, 36},
    {u"起点側距離標-n", "ICBasyoKS", 3, 37}, {u"起点側距離標-m", "ICBasyoKS", 3, 38},
    {u"終点側距離標-n", "ICBasyoKE", 3, 39}, {u"終点側距離標-m", "ICBasyoKE", 3, 40},
    {u"西側境界座標経度", "ICBasyoWest", 7, 44}, {u"東側境界座標経度", "ICBasyoEast", 7, 48},
    {u"北側境界座標緯度", "ICBasyoNorth", 7, 52}, {u"南側境界座標緯度", "ICBasyoSouth", 7, 56},
};

} // namespace

const IndexChecker::Settings &CheckINDEX_C02::CheckSettings() const
{
    static const Settings s{
        QStringLiteral("xmlchk\\INDEX_C02")};
    return s;
}

// An empty result turns the version comparison off, which happens when the standard type lies
// outside this family. Within it the electric edition expects 01, not 02.
QString CheckINDEX_C02::RootDtdVersion() const
{
    const Guideline guideline = Guideline::OfIndexC(StandardType());
    if (!guideline.IsFamily02())
        return QString();
    return guideline.IsElectricEdition() ? QStringLiteral("01") : QStringLiteral("02");
}

const std::vector<ItemPlace> &CheckINDEX_C02::ItemPlaces() const
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid and all checkers of this class share one table.
    static const std::vector<ItemPlace> places = makePlaces02();
    return places;
}

// Walk hands each block to its own check and returns the tallies of what it met directly under the
// root. The presence tests need those tallies and therefore come after it. A block is required as
// soon as one of its listed elements is switched on; basic information is required regardless of
// the settings.
void CheckINDEX_C02::CheckDocumentBody(const xml::Node *root)
{
    const QString basic = T(u"基礎情報"), software = T(u"ソフトウェア情報"), construction = T(u"工事件名等"),
                  location = T(u"場所情報"), facility = T(u"施設情報"), orderer = T(u"発注者情報"),
                  contractor = T(u"請負者情報"), reserve = T(u"予備");
    // Static storage lets the lambda below use the array without capturing it.
    static const std::int32_t softwareItems[5] = {15, 16, 17, 18, 19};
    const auto found =
        Walk(root, {reserve},
             {{basic, [this](const xml::Node *e) { CheckBasicInfo(e); }},
              {software, [this](const xml::Node *e) { CheckSoftwareInfo(e, softwareItems, 254, Master()); }},
              {construction, [this](const xml::Node *e) { CheckConstructionInfo(e); }},
              {location, [this](const xml::Node *e) { CheckLocationInfo(e); }},
              {facility, [this](const xml::Node *e) { CheckFacilityBlock(e); }},
              {orderer, [this](const xml::Node *e) { CheckOrdererInfo(e); }},
              {contractor, [this](const xml::Node *e) { CheckContractorInfo(e); }}});
    BlockPresence(found.value(basic).count, basic, true, 0);
    BlockPresence(found.value(software).count, software, false, 0);
    BlockPresence(found.value(construction).count, construction,
                  AnyOn({"ICKojiNendo", "ICKojiNumber", "ICKojiName", "ICKojiKasen", "ICKojiBunya", "ICKojiGyosyu",
                         "ICKojiKosyu", "ICKojiKoho", "ICKojiAddrCode", "ICKojiAddr", "ICKojiNaiyou"}),
                  0);
    // The location block is passed as not required even when its switches are on. With all eight
    // off its presence is not examined at all; the facility block is treated the same way.
    if (AnyOn({"ICBasyoSS", "ICBasyoSE", "ICBasyoKS", "ICBasyoKE", "ICBasyoWest", "ICBasyoEast", "ICBasyoNorth",
               "ICBasyoSouth"}))
        BlockPresence(found.value(location).count, location, false, 0);
    if (On("ICSisetuName"))
        BlockPresence(found.value(facility).count, facility, false, 0);
    BlockPresence(found.value(orderer).count, orderer,
                  AnyOn({"ICKojiOrder1", "ICKojiOrder2", "ICKojiOrder3", "ICKojiOrderCode"}), 0);
    BlockPresence(found.value(contractor).count, contractor, AnyOn({"ICKojiComp", "ICKojiCompCode"}), 0);
    ListTest(found.value(reserve), reserve, On("ICReserve"), Master(), 6, 254, 64, 0, true);
}

void CheckINDEX_C02::CheckBasicInfo(const xml::Node *block)
{
    // The facility folder names belong to the electric and communication edition (IndexC 2) only.
    const int rows = Guideline::OfIndexC(StandardType()).IsElectricEdition02() ? 14 : 12;
    QStringList leaves;
    for (int i = 0; i < rows; ++i)
        leaves << QString::fromUtf16(kBasic02[i].tag);
    const auto found = Walk(block, leaves);
    // Row and leaf share the index, so both must be built from the same row count. Absence and
    // repetition are reported even when the master switch is off; that switch governs only the
    // character and length test.
    for (int i = 0; i < rows; ++i) {
        const BasicRow &row = kBasic02[i];
        const Tally t = found.value(leaves[i]);
        if (!t.present()) {
            AddItemError(kMessageLine, Missing(leaves[i]), row.item);
            continue;
        }
        // A repeated element gets this one finding and its text is left alone, since it is not
        // clear which occurrence would count. For the media total this also means that mediaMax_
        // keeps its earlier value.
        if (t.count > 1) {
            AddItemError(kMessageLine, Repeated(leaves[i]), row.item);
            continue;
        }
        if (Master())
            CheckText(t.text, row.charClass, row.fixed ? 127 : 8, row.item);
        if (row.fixed)
            FixedTextFinding(t, leaves[i], QLatin1String(row.fixed), row.item);
        // Item 2 is the media total. It is read even when the master switch is off, and mediaMax_
        // changes only if ValLong reports success, so an unreadable total leaves the starting
        // value kNoDateMax in place.
        if (row.item == 2) {
            bool ok = true;
            const std::int32_t value = ValLong(t.text, &ok);
            if (ok)
                mediaMax_ = value;
        }
    }
}

void CheckINDEX_C02::CheckConstructionInfo(const xml::Node *block)
{
    const QString year = T(u"発注年度"), number = T(u"工事番号"), route = T(u"路線水系名等"), name = T(u"工事名称"),
                  field = T(u"工事分野"), trade = T(u"工事業種"), kind = T(u"工種"), method = T(u"工法型式"),
                  addressCode = T(u"住所コード"), address = T(u"住所"), start = T(u"工期開始日"),
                  end = T(u"工期終了日"), content = T(u"工事内容");
    const auto found = Walk(block, {year, number, route, name, field, trade, kind, method, addressCode, address, start,
                                    end, content});
    FieldTest(found.value(year), year, On("ICKojiNendo"), Master(), 1, 4, 20);
    // Types 2 and 3 select the character class of the same number and anything else falls back to
    // class 1. The initial value 0 thus gives class 1 here, whereas the 03 family falls back to
    // class 3.
    const int numberClass = NumberType() == 3 ? 3 : NumberType() == 2 ? 2 : 1;
    FieldTest(found.value(number), number, On("ICKojiNumber"), Master(), numberClass, 127, 21);
    FieldTest(found.value(route), route, On("ICKojiKasen"), Master(), 6, 128, 22);
    TakeConstructionName(found.value(name));
    FieldTest(found.value(name), name, On("ICKojiName"), Master(), 6, 254, 23);
    FieldTest(found.value(field), field, On("ICKojiBunya"), Master(), 6, 32, 24);
    FieldTest(found.value(trade), trade, On("ICKojiGyosyu"), Master(), 6, 32, 25);
    // Work type, method and address elements lie directly in this block, with no sub-block to pair
    // them, so each is tested as a list of its own.
    ListTest(found.value(kind), kind, On("ICKojiKosyu"), Master(), 6, 128, 26, 26, true);
    ListTest(found.value(method), method, On("ICKojiKoho"), Master(), 6, 128, 27, 27, true);
    ListTest(found.value(addressCode), addressCode, On("ICKojiAddrCode"), Master(), 1, 5, 28, 28, true);
    ListTest(found.value(address), address, On("ICKojiAddr"), Master(), 6, 128, 29, 29, true);
    PeriodDateTest(found.value(start), start, Master(), Master(), 30, true);
    PeriodDateTest(found.value(end), end, Master(), Master(), 31, false);
    // This call is handed no dates, so it has to follow the two date tests. Its own switch decides
    // whether the order is tested, while the dates themselves depend on the master switch. A
    // finding goes to item 30, the start date.
    PeriodOrderTest(On("ICKojiDate"), 30);
    FieldTest(found.value(content), content, On("ICKojiNaiyou"), Master(), 6, 254, 32);
}

void CheckINDEX_C02::CheckLocationInfo(const xml::Node *block)
{
    QStringList leaves;
    for (const LocationRow &row : kLocation02)
        leaves << QString::fromUtf16(row.tag);
    const auto found = Walk(block, leaves);
    for (int i = 0; i < int(leaves.size()); ++i) {
        const LocationRow &row = kLocation02[i];
        FieldTest(found.value(leaves[i]), leaves[i], On(row.switchName), Master(), 3, row.length, row.item);
        // The pair is compared once its second element has been tested. West 1394500 with east
        // 1394430 gives a finding under item 44, because the first value is the larger. The value
        // 99999999 gets no exemption here; with eight digits it exceeds the seven bytes these
        // fields allow.
        if (row.item == 48)
            BoundaryOrderTest(found.value(leaves[8]), found.value(leaves[9]), leaves[8], leaves[9], 44, false);
        // South is passed first because it must not be the larger, although north precedes it in
        // the table. The finding is recorded under south, item 56.
        if (row.item == 56)
            BoundaryOrderTest(found.value(leaves[11]), found.value(leaves[10]), leaves[11], leaves[10], 56, false);
    }
}

void CheckINDEX_C02::CheckFacilityBlock(const xml::Node *block)
{
    const QString name = T(u"施設名称");
    const auto found = Walk(block, {name});
    FieldTest(found.value(name), name, On("ICSisetuName"), Master(), 6, 128, 57);
}

void CheckINDEX_C02::CheckOrdererInfo(const xml::Node *block)
{
    const QString large = T(u"発注者-大分類"), middle = T(u"発注者-中分類"), small = T(u"発注者-小分類"),
                  code = T(u"発注者コード");
    const auto found = Walk(block, {large, middle, small, code});
    FieldTest(found.value(large), large, On("ICKojiOrder1"), Master(), 6, 32, 58);
    FieldTest(found.value(middle), middle, On("ICKojiOrder2"), Master(), 6, 64, 59);
    FieldTest(found.value(small), small, On("ICKojiOrder3"), Master(), 6, 32, 60);
    // The code gets the ordinary field test with class 1 and length 8 in every edition of this
    // family.
    FieldTest(found.value(code), code, On("ICKojiOrderCode"), Master(), 1, 8, 61);
}

void CheckINDEX_C02::CheckContractorInfo(const xml::Node *block)
{
    const QString name = T(u"請負者名"), code = T(u"請負者コード");
    const auto found = Walk(block, {name, code});
    FieldTest(found.value(name), name, On("ICKojiComp"), Master(), 6, 254, 62);
    FieldTest(found.value(code), code, On("ICKojiCompCode"), Master(), 1, 127, 63);
}

} // namespace dt::xmlcc
