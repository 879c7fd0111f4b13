// The building index check: the blocks of constdata walked in document order, each judged by its
// table; the period and the codes are taken as they are met, so they are there whatever the findings.
#include "xmlcc/engine/CheckINDEX_B01.h"

#include "common/mdlValueRules.h"
#include "exchange/mdlXMLDateFormat.h"
#include "xmlcc/engine/BuildChecker.h"
#include "xmlcc/engine/mdlCheckLibrary.h"
#include "xmlcc/settings/CheckSettingItems.h"
#include "xmlcc/settings/mdlCheckSettings.h"

namespace dt::xmlcc {

namespace {

// Checks the index file of a building-works delivery and collects from it what other checks need:
// the construction name, the period and the facility and building codes. Check loads the document
// and reads the settings first, since the switches decide which elements are required and whether
// the content tests run. One walk over the root then calls a handler for each known block, and
// only after it are missing or repeated blocks judged from the counts. Each finding is filed under
// an item made of the block's tag and a sub-tag, which InfoIdOf turns into a running number.
const QString kSettingsKey = QStringLiteral("xmlchk\\INDEX_B01");

// 基礎情報: the elements (sub-tag = position + 1) with their class and length, and the fixed folder
// name where the guideline fixes one.
struct BasicRow
{
    const char16_t *tag;
    std::int32_t charClass, length;
    const char16_t *fixed;
};
// The row's position is its sub-tag less one: PLAN is the fifth row, so its findings go to sub-tag
// 5 of tag 2. A row inserted in the middle renumbers those after it, and a 25th would fall outside
// the 24 that ItemPlaces and InfoIdOf allow for.
constexpr BasicRow kBasicRows[] = {
    {u"メディア番号", 1, 8, nullptr},
    {u"メディア総枚数", 1, 8, nullptr},
    {u"メディア種別", 2, 127, nullptr},
    {u"メディアフォーマット", 2, 127, nullptr},
    {u"施工計画書フォルダ名", 2, 127, u"PLAN"},
    {u"施工計画書オリジナルファイルフォルダ名", 2, 127, u"PLAN/ORG"},
    {u"工程表フォルダ名", 2, 127, u"SCHEDULE"},
    {u"工程表オリジナルファイルフォルダ名", 2, 127, u"SCHEDULE/ORG"},
    {u"打合せ簿フォルダ名", 2, 127, u"MEET"},
    {u"打合せ簿オリジナルファイルフォルダ名", 2, 127, u"MEET/ORG"},
    {u"機材関係資料フォルダ名", 2, 127, u"MATERIAL"},
    {u"機材関係資料オリジナルファイルフォルダ名", 2, 127, u"MATERIAL/ORG"},
    {u"施工関係資料フォルダ名", 2, 127, u"PROCESS"},
    {u"施工関係資料オリジナルファイルフォルダ名", 2, 127, u"PROCESS/ORG"},
    {u"検査関係資料フォルダ名", 2, 127, u"INSPECT"},
    {u"検査関係資料オリジナルファイルフォルダ名", 2, 127, u"INSPECT/ORG"},
    {u"発生材関係資料フォルダ名", 2, 127, u"SALVAGE"},
    {u"発生材関係資料オリジナルファイルフォルダ名", 2, 127, u"SALVAGE/ORG"},
    {u"完成図フォルダ名", 2, 127, u"DRAWINGF"},
    {u"完成図オリジナルファイルフォルダ名", 2, 127, u"DRAWINGF/ORG"},
    {u"保全に関する資料フォルダ名", 2, 127, u"MAINT"},
    {u"保全に関する資料オリジナルファイルフォルダ名", 2, 127, u"MAINT/ORG"},
    {u"その他資料フォルダ名", 2, 127, u"OTHRS"},
    {u"その他資料オリジナルファイルフォルダ名", 2, 127, u"OTHRS/ORG"},
};

using ItemCode = std::int32_t;
constexpr ItemCode At(std::int32_t tag, std::int32_t subTag) { return CheckINDEX_B01::Item(tag, subTag); }

QString T(const char16_t *text) { return QString::fromUtf16(text); }

} // namespace

const std::vector<ItemPlace> &CheckINDEX_B01::ItemPlaces() const
{
    static const std::vector<ItemPlace> places = [] {
        std::vector<ItemPlace> out;
        // Lists the full grid, 8 tags by 25 sub-tags, 200 places, including pairs that no test
        // uses. Sub-tag 0 stands for the block itself, and 24 is the highest one needed, by the
        // rows of 基礎情報.
        for (std::int32_t tag = 1; tag <= 8; ++tag)
            for (std::int32_t sub = 0; sub <= 24; ++sub)
                out.push_back({At(tag, sub), tag, sub});
        return out;
    }();
    return places;
}

std::int32_t CheckINDEX_B01::InfoIdOf(std::int32_t item) const
{
    // Relies on Item packing the pair as tag times 100 plus sub-tag: 403 splits into tag 4 and
    // sub-tag 3 and gives 32. The ranges join without gaps, 1 to 24, 25 to 29, 30 to 39, 40 to 41,
    // 42 to 43, 44 to 52 and 53, so a leaf added to one block shifts the numbers of all blocks
    // after it. A result of 0 means the item has no number, as for the block items of tags 2 to 7.
    const std::int32_t tag = item / 100, sub = item % 100;
    switch (tag) {
    case 2: return sub >= 1 && sub <= 24 ? sub : 0;
    case 3: return sub >= 1 && sub <= 5 ? 24 + sub : 0;
    case 4: return sub >= 1 && sub <= 10 ? 29 + sub : 0;
    case 5: return sub >= 1 && sub <= 2 ? 39 + sub : 0;
    case 6: return sub >= 1 && sub <= 2 ? 41 + sub : 0;
    case 7:
        if (sub >= 1 && sub <= 4)
            return 43 + sub;
        // The missing 建築物情報 block (5) and the building code (6) share number 48. That is why the
        // sub-tags after them add 42 and not 43: 7 gives 49 and 10 gives 52.
        if (sub == 5 || sub == 6)
            return 48;
        return sub >= 7 && sub <= 10 ? 42 + sub : 0;
    case 8: return 53;
    default: return 0;
    }
}

void CheckINDEX_B01::LoadFailure(LoadFault fault, const xml::ParseError &error)
{
    // Under the index file's own tag, where the result window lists it (a finding of tag 0 would be
    // listed nowhere); a parse failure keeps the parser's line as its sub-tag.
    switch (fault) {
    case LoadFault::Missing: AddTagMessage(QStringLiteral("ファイルが見つかりません。"), 1, 0); break;
    case LoadFault::NoParser: AddTagMessage(QStringLiteral("XML ファイルの読み込み準備に失敗しました。"), 1, 0); break;
    case LoadFault::NotWellFormed: AddTagMessage(error.reason, 1, error.line); break;
    }
}

bool CheckINDEX_B01::Check()
{
    // The document is owned here, and the node pointers handed to the block checks are valid only
    // until this method returns.
    const std::unique_ptr<xml::Document> doc = LoadDocument();
    if (!doc)
        return false;
    // Has to come before the first use of On() and Master(), which answer from these settings.
    ReadCheckSettings();
    for (const xml::Node *child : doc->childNodes()) {
        if (child->nodeType() != xml::NodeType::Element || child->nodeName() != QLatin1String("constdata"))
            continue;
        // The building index has one DTD version, whatever the standard code says.
        if (Master() && child->getAttribute(QStringLiteral("DTD_version")) != QLatin1String("01"))
            AddDocumentMessage(QStringLiteral("DTD バージョンが不明です。"));
        CheckDocumentBody(child);
    }
    // True means that the document could be loaded, not that it had no findings.
    return true;
}

void CheckINDEX_B01::ReadCheckSettings()
{
    bool ok = true;
    // Only a stored 0 that was read successfully turns the guideline values off; an absent setting
    // falls back to 1, and a failed read counts as on.
    const bool guideline = GetCheckSettingLong(kCheckSection, QStringLiteral("DataCheckB01"), 1, &ok) != 0 || !ok;
    switches_ = ReadCheckSwitches(kSettingsKey, guideline);
    numberType_ = ReadCheckNumber(kSettingsKey, QStringLiteral("ICKojiNumberType"), guideline);
}

void CheckINDEX_B01::CheckDocumentBody(const xml::Node *root)
{
    const QString basic = QStringLiteral("基礎情報"), software = QStringLiteral("ソフトウェア情報"),
                  construction = QStringLiteral("工事情報"), orderer = QStringLiteral("発注者情報"),
                  contractor = QStringLiteral("請負者情報"), facility = QStringLiteral("施設情報"),
                  reserve = QStringLiteral("予備");
    // The handlers run inside this call, in document order, so the findings within the blocks come
    // before those about missing or repeated blocks below. The orderer and the contractor share
    // one handler and differ in tag, switches, element names and code length.
    const auto found = Walk(
        root, {reserve},
        {{basic, [this](const xml::Node *e) { CheckBasicInfo(e); }},
         {software, [this](const xml::Node *e) { CheckSoftwareInfo(e); }},
         {construction, [this](const xml::Node *e) { CheckConstructionInfo(e); }},
         {orderer,
          [this](const xml::Node *e) {
              CheckOrdererInfo(e, 5, "ICKojiOrderCode", "ICKojiOrderName", QStringLiteral("発注者コード"),
                               QStringLiteral("発注者名称"), 8);
          }},
         {contractor,
          [this](const xml::Node *e) {
              CheckOrdererInfo(e, 6, "ICKojiCompCode", "ICKojiCompName", QStringLiteral("請負者コード"),
                               QStringLiteral("請負者名称"), 127);
          }},
         {facility, [this](const xml::Node *e) { CheckFacilityBlock(e); }}});

    // A block is required as soon as one of its leaves is. The handler of an absent block never
    // runs, so without this test its required leaves would go unreported.
    const auto anyOn = [this](std::initializer_list<const char *> names) {
        for (const char *name : names)
            if (On(name))
                return true;
        return false;
    };
    // Required without a switch, because the media number inside it is; the software block on the
    // next line is never required.
    BlockPresence(found.value(basic).count, basic, true, At(2, 0));
    BlockPresence(found.value(software).count, software, false, At(3, 0));
    BlockPresence(found.value(construction).count, construction,
                  anyOn({"ICKojiNumber", "ICKojiName", "ICKojiBunya", "ICKojiGyosyu", "ICKojiKosyu", "ICKojiKoho",
                         "ICKojiContractPrice", "ICKojiDateBegin", "ICKojiDateEnd", "ICKojiNaiyou"}),
                  At(4, 0));
    BlockPresence(found.value(orderer).count, orderer, anyOn({"ICKojiOrderCode", "ICKojiOrderName"}), At(5, 0));
    BlockPresence(found.value(contractor).count, contractor, anyOn({"ICKojiCompCode", "ICKojiCompName"}), At(6, 0));
    BlockPresence(found.value(facility).count, facility,
                  anyOn({"ICShisetsuCode", "ICShisetsuName", "ICShisetsuLat", "ICShisetsuLon", "ICBuildingCode",
                         "ICBuildingName", "ICBuildingAddr", "ICBuildingLat", "ICBuildingLon"}),
                  At(7, 0), false);
    ListTest(found.value(reserve), reserve, On("ICReserve"), Master(), 6, 254, At(8, 0), At(8, 0), true);
}

void CheckINDEX_B01::CheckBasicInfo(const xml::Node *block)
{
    // Built in table order, so that tags[i] and kBasicRows[i] describe the same element in the
    // loop below.
    QStringList tags;
    for (const BasicRow &row : kBasicRows)
        tags << T(row.tag);
    const auto found = Walk(block, tags);
    for (int i = 0; i < tags.size(); ++i) {
        const BasicRow &row = kBasicRows[i];
        const Tally t = found.value(tags[i]);
        const ItemCode item = At(2, i + 1);
        if (i == 0) {
            // The media number is required whatever the settings say.
            FieldTest(t, tags[i], true, Master(), row.charClass, row.length, item);
            continue;
        }
        // From the second row on there is no test for a required element, only for a repeated one,
        // and that one runs even when the content tests are off.
        if (t.count > 1) {
            AddItemError(kMessageLine, Repeated(tags[i]), item);
            continue;
        }
        if (!Master())
            continue;
        CheckText(t.text, row.charClass, row.length, item);
        // An exact comparison: plan in lower case or PLAN/ with a trailing slash is reported. This
        // is separate from the character test above, so one text can draw both findings.
        if (row.fixed && t.text != T(row.fixed))
            AddItemError(kMessageLine,
                         tags[i] + QStringLiteral("には '") + T(row.fixed) + QStringLiteral("'(固定) を記入します。"),
                         item);
    }
}

void CheckINDEX_B01::CheckSoftwareInfo(const xml::Node *block)
{
    QStringList tags;
    for (const BuildSoftwareRow &row : kBuildSoftwareRows)
        tags << T(row.tag);
    const auto found = Walk(block, tags);
    // As with the basic rows, the position gives the sub-tag. InfoIdOf knows sub-tags 1 to 5 for
    // this block, so a sixth row would need a number there.
    for (int i = 0; i < tags.size(); ++i) {
        const Tally t = found.value(tags[i]);
        if (t.count > 1)
            AddItemError(kMessageLine, Repeated(tags[i]), At(3, i + 1));
        else if (Master())
            CheckText(t.text, kBuildSoftwareRows[i].charClass, kBuildSoftwareRows[i].length, At(3, i + 1));
    }
}

void CheckINDEX_B01::CheckConstructionInfo(const xml::Node *block)
{
    const QString number = QStringLiteral("工事番号"), name = QStringLiteral("工事名称"), field = QStringLiteral("工事分野"),
                  trade = QStringLiteral("工事業種"), workType = QStringLiteral("工種"), method = QStringLiteral("工法型式"),
                  price = QStringLiteral("契約金額"), begin = QStringLiteral("工期開始日"), end = QStringLiteral("工期終了日"),
                  content = QStringLiteral("工事内容");
    const auto found = Walk(block, {number, name, field, trade, workType, method, price, begin, end, content});
    // The setting chooses the character class of the construction number; any value other than 2
    // or 3 falls back to class 1.
    const std::int32_t numberClass = numberType_ == 3 ? 3 : numberType_ == 2 ? 2 : 1;
    FieldTest(found.value(number), number, On("ICKojiNumber"), Master(), numberClass, 127, At(4, 1));
    const Tally kojiName = found.value(name);
    // A name that is empty or blank is replaced by a fixed text, so there is something to show;
    // any other name is passed on untrimmed. This happens before the test and does not depend on
    // its result.
    SetCheckedKojiName(kojiName.text.trimmed().isEmpty() ? QStringLiteral("(工事名称なし)") : kojiName.text);
    FieldTest(kojiName, name, On("ICKojiName"), Master(), 6, 254, At(4, 2));
    FieldTest(found.value(field), field, On("ICKojiBunya"), Master(), 6, 32, At(4, 3));
    FieldTest(found.value(trade), trade, On("ICKojiGyosyu"), Master(), 6, 32, At(4, 4));
    ListTest(found.value(workType), workType, On("ICKojiKosyu"), Master(), 6, 128, At(4, 5), At(4, 5), true);
    ListTest(found.value(method), method, On("ICKojiKoho"), Master(), 6, 128, At(4, 6), At(4, 6), true);
    FieldTest(found.value(price), price, On("ICKojiContractPrice"), Master(), 1, 16, At(4, 7));
    // The last argument tells the start date (true) from the end date (false).
    PeriodDateTest(found.value(begin), begin, On("ICKojiDateBegin"), Master(), At(4, 8), true);
    PeriodDateTest(found.value(end), end, On("ICKojiDateEnd"), Master(), At(4, 9), false);
    // Gets no dates as arguments and therefore has to follow both date tests, which take them in.
    // A wrong order is filed under the start date, sub-tag 8.
    PeriodOrderTest(On("ICKojiDate"), At(4, 8));
    FieldTest(found.value(content), content, On("ICKojiNaiyou"), Master(), 6, 254, At(4, 10));
}

void CheckINDEX_B01::CheckOrdererInfo(const xml::Node *block, std::int32_t tag, const char *codeSwitch,
                                      const char *nameSwitch, const QString &codeTag, const QString &nameTag,
                                      std::int32_t codeLength)
{
    // The tag keeps the two users of this method apart: a name finding goes to 502 for the
    // orderer, number 41, and to 602 for the contractor, number 43.
    const auto found = Walk(block, {codeTag, nameTag});
    FieldTest(found.value(codeTag), codeTag, On(codeSwitch), Master(), 1, codeLength, At(tag, 1));
    FieldTest(found.value(nameTag), nameTag, On(nameSwitch), Master(), 6, 254, At(tag, 2));
}

void CheckINDEX_B01::CodeTest(const Tally &tally, const QString &tag, const char *requiredSwitch, int digits,
                              std::int32_t subTag, CString &codes)
{
    // Both kinds of code belong to tag 7, so the sub-tag alone tells them apart: 1 for the
    // facility, 6 for the building.
    const ItemCode item = At(7, subTag);
    if (!tally.present() && On(requiredSwitch)) {
        AddItemError(kMessageLine, Missing(tag), item);
    } else if (tally.count > 1) {
        AddItemError(kMessageLine, Repeated(tag), item);
    } else if (Master()) {
        // An exact length, not a maximum, and it does not stop the character test: a code can be
        // reported for both.
        if (tally.text.size() != digits)
            AddItemError(kMessageLine, CodeDigitsMessage(tag, tally.text, digits), item);
        CheckText(tally.text, 1, 127, item);
    }
    // Kept whatever its findings, once (CString refuses a text it holds and the empty text).
    codes.Add(tally.text);
}

void CheckINDEX_B01::CheckFacilityBlock(const xml::Node *block)
{
    const QString code = QStringLiteral("施設識別コード"), name = QStringLiteral("施設名称"),
                  lat = QStringLiteral("施設基準点緯度"), lon = QStringLiteral("施設基準点経度"),
                  building = QStringLiteral("建築物情報");
    // The nested building blocks are checked during this walk, so their findings come before those
    // of the facility's own leaves. Their codes go into one list for the whole document, which
    // does not keep the facility a building belongs to.
    const auto found =
        Walk(block, {code, name, lat, lon}, {{building, [this](const xml::Node *e) { CheckBuildingBlock(e); }}});
    CodeTest(found.value(code), code, "ICShisetsuCode", 8, 1, shisetsuCodes_);
    FieldTest(found.value(name), name, On("ICShisetsuName"), Master(), 6, 254, At(7, 2));
    FieldTest(found.value(lat), lat, On("ICShisetsuLat"), Master(), 10, 9, At(7, 3));
    // One character longer than the latitude, since degrees of longitude need three digits and
    // those of latitude two.
    FieldTest(found.value(lon), lon, On("ICShisetsuLon"), Master(), 10, 10, At(7, 4));
    const bool buildingRequired = On("ICBuildingCode") || On("ICBuildingName") || On("ICBuildingAddr")
                                  || On("ICBuildingLat") || On("ICBuildingLon");
    // Any one required leaf makes the block required, because CheckBuildingBlock does not run for
    // an absent block and could not report the leaf itself. A facility with several buildings
    // passes, as only a count of 0 is tested.
    if (found.value(building).count == 0 && buildingRequired)
        AddItemError(kMessageLine, Missing(building), At(7, 5));
}

void CheckINDEX_B01::CheckBuildingBlock(const xml::Node *block)
{
    const QString code = QStringLiteral("建築物識別コード"), name = QStringLiteral("建築物名称"),
                  address = QStringLiteral("所在地"), lat = QStringLiteral("建築物基準点緯度"),
                  lon = QStringLiteral("建築物基準点経度");
    const auto found = Walk(block, {code, name, address, lat, lon});
    // Starts at sub-tag 6 because 5 is taken by the missing-block finding of the facility; the
    // remaining leaves follow as 7 to 10.
    CodeTest(found.value(code), code, "ICBuildingCode", 11, 6, buildingCodes_);
    FieldTest(found.value(name), name, On("ICBuildingName"), Master(), 6, 254, At(7, 7));
    FieldTest(found.value(address), address, On("ICBuildingAddr"), Master(), 6, 254, At(7, 8));
    FieldTest(found.value(lat), lat, On("ICBuildingLat"), Master(), 10, 9, At(7, 9));
    FieldTest(found.value(lon), lon, On("ICBuildingLon"), Master(), 10, 10, At(7, 10));
}

} // namespace dt::xmlcc
