// The category and item-name tables of the civil result window. Sub-category texts and item names
// are the check library's own wording; a name the family's table does not list falls back to the
// sub-category's text, so a finding is never shown without a name.
#include "xmlcc/view/mdlCivilReport.h"

#include "common/Guideline.h"

#include <algorithm>
#include <initializer_list>

namespace dt::xmlcc::view {

namespace {

// Holds the fixed texts of the civil result and answers which family, category, sub-categories and
// item name belong to a set of codes. CivilCategories walks the category table, derives a family
// for each entry from the code that governs it, and copies that family's sub-category list with a
// kind for each tag. ItemName takes a finding's tag and subTag and tries the fixed names first,
// then the item table ItemTableOf chooses, then the text SubText finds. The tables are constant
// and the functions keep no state, so calls need no order.
struct SubDef
{
    int tag;
    const char *text;
};

// One category with a sub-category list for each family. CivilCategories uses one of the two
// lists, or neither when the codes give no family.
struct CategoryDef
{
    int number;
    const char *key;
    const char *text; // nullptr: the drawing kind text
    // Null for the same two categories as text; their summary then shows the drawing kind text
    // too.
    const char *summary;
    std::initializer_list<SubDef> subs02;
    std::initializer_list<SubDef> subs03;
};

// The line breaks belong to the summary cell; the category's own text stays the short one in the
// table below.
const char kPhotoSummary[] = "写真管理\r\n（ Lumenark \r\nまたはお使いの\r\n写真管理ソフトで\r\nチェックしてください）";

// The order here is the order CivilCategories answers. A tag that stands in both lists of a
// category must carry the same text in both, because SubText searches without knowing the family
// and takes the first match.
const CategoryDef kCategories[] = {
    {1, "index", "工事管理", "工事管理",
     {{9, "基礎情報"}, {10, "ソフトウェア情報"}, {11, "工事件名等"}, {12, "場所情報"}, {13, "施設情報"},
      {14, "発注者情報"}, {15, "請負者情報"}, {16, "予備"}},
     {{9, "基礎情報"}, {11, "工事件名等"}, {12, "場所情報"}, {13, "施設情報"}, {14, "発注者情報"},
      {15, "請負者情報"}, {16, "予備"}, {17, "ソフトメーカ用TAG"}}},
    {2, "drawings", nullptr, nullptr, {{19, "ソフトウェア情報"}, {20, "図面情報"}},
     {{18, "共通情報"}, {20, "図面情報"}, {21, "ソフトメーカ用TAG"}}},
    {3, "meet", "打合せ簿", "打合せ簿", {{22, "ソフトウェア情報"}, {23, "打合せ簿情報"}},
     {{23, "打合せ簿情報"}, {24, "ソフトメーカ用TAG"}}},
    {4, "plan", "施工計画書", "施工計画書", {{25, "ソフトウェア情報"}, {26, "施工計画書情報"}},
     {{26, "施工計画書情報"}, {27, "ソフトメーカ用TAG"}}},
    {5, "drawingf", nullptr, nullptr, {{29, "ソフトウェア情報"}, {30, "図面情報"}},
     {{28, "共通情報"}, {30, "図面情報"}, {31, "ソフトメーカ用TAG"}}},
    {6, "", "写真管理", kPhotoSummary, {{32, "基礎情報"}, {33, "ソフトウェア情報"}, {34, "工事情報"}, {35, "写真情報"}},
     {{32, "基礎情報"}, {35, "写真情報"}, {36, "ソフトメーカ用TAG"}}},
    {7, "othrs", "その他資料管理", "その他資料", {{37, "ソフトウェア情報"}, {39, "その他資料情報"}},
     {{38, "サブフォルダ情報"}, {40, "ソフトメーカ用TAG"}}},
    {8, "facility", "設備図書", "設備図書", {{41, "ソフトウェア情報"}, {42, "設備図書情報"}},
     {{42, "設備図書情報"}, {43, "ソフトメーカ用TAG"}}},
};

// The first and last tag of each category's sub-categories (the general tag is the number).
struct TagRange
{
    // Both ends are included, and a range covers the tags of both families together: 9 to 17 holds
    // 10, which is in the 02 list alone, and 17, which is in the 03 list alone.
    int first, last;
};
// Indexed by category number less 1. The ranges join without a gap or overlap from 9 to 43, so
// each tag in that span belongs to exactly one category.
constexpr TagRange kTagRanges[kCategoryCount] = {{9, 17},  {18, 21}, {22, 24}, {25, 27},
                                                  {28, 31}, {32, 36}, {37, 40}, {41, 43}};

// The software information and software maker tags. The photo tags 33 and 36 are not listed
// because CivilCategories gives every photo sub-category the NoNode kind anyway.
constexpr int kNoNodeTags[] = {10, 17, 19, 21, 22, 24, 25, 27, 29, 31, 37, 40, 41, 43};
// Shares no tag with kNoNodeTags; a tag in both would lose its record kind, since CivilCategories
// tests the other table first.
constexpr int kRecordTags[] = {20, 23, 26, 30, 38, 39, 42};

// The array size is deduced, so a table can grow without a count to keep in step.
template <std::size_t N>
bool Contains(const int (&table)[N], int value)
{
    return std::find(std::begin(table), std::end(table), value) != std::end(table);
}

struct ItemDef
{
    int id;
    const char *name;
};
using ItemTable = std::initializer_list<ItemDef>;

// At namespace scope the array behind an initializer_list lives as long as the list, so the
// pointers ItemTableOf and Lookup hand out stay valid. Id 3 is absent here but present in the 03
// table; in the 02 family it gets the sub-category text "基礎情報".
const ItemTable kIndex02Tag9 = {{1, "メディア番号"}, {2, "メディア総枚数"}, {4, "発注図面フォルダ名"},
                                {5, "特記仕様書オリジナルファイルフォルダ名"}, {6, "打合せ簿フォルダ名"},
                                {7, "打合せ簿オリジナルファイルフォルダ名"}, {8, "施工計画書フォルダ名"},
                                {9, "施工計画書オリジナルファイルフォルダ名"}, {10, "完成図面フォルダ名"},
                                {11, "写真フォルダ名"}, {12, "その他フォルダ名"},
                                {13, "その他オリジナルファイルフォルダ名"}, {14, "設備図書フォルダ名"},
                                {15, "設備図書オリジナルファイルフォルダ名"}};
const ItemTable kIndex02Tag11 = {{1, "発注年度"},   {2, "工事番号"},   {3, "路線水系名等"}, {4, "工事名称"},
                                 {5, "工事分野"},   {6, "工事業種"},   {7, "工種"},         {8, "工法型式"},
                                 {9, "住所コード"}, {10, "住所"},      {11, "工期開始日"},  {12, "工期終了日"},
                                 {13, "工事内容"}};
const ItemTable kIndex02Tag12 = {{1, "起点側測点-n"},      {2, "起点側測点-m"},      {3, "終点側測点-n"},
                                 {4, "終点側測点-m"},      {5, "起点側距離標-n"},    {6, "起点側距離標-m"},
                                 {7, "終点側距離標-n"},    {8, "終点側距離標-m"},    {9, "西側境界座標経度"},
                                 {10, "東側境界座標経度"}, {11, "北側境界座標緯度"}, {12, "南側境界座標緯度"}};
// This table and the next serve both families, so ItemTableOf asks only that there is one.
const ItemTable kIndexTag14 = {{1, "発注者-大分類"}, {2, "発注者-中分類"}, {3, "発注者-小分類"}, {4, "発注者コード"}};
const ItemTable kIndexTag15 = {{1, "請負者名"}, {2, "請負者コード"}};

const ItemTable kIndex03Tag9 = {{1, "メディア番号"}, {2, "メディア総枚数"}, {3, "適用要領基準"}, {4, "発注図フォルダ名"},
                                {5, "特記仕様書オリジナルファイルフォルダ名"}, {6, "打合せ簿フォルダ名"},
                                {7, "打合せ簿オリジナルファイルフォルダ名"}, {8, "施工計画書フォルダ名"},
                                {9, "施工計画書オリジナルファイルフォルダ名"}, {10, "完成図フォルダ名"},
                                {11, "写真フォルダ名"}, {12, "その他フォルダ名"}, {13, "その他オリジナルフォルダ情報"},
                                {14, "設備図書フォルダ名"}, {15, "設備図書オリジナルファイルフォルダ名"}};
// Not the 02 table with additions: the address code moves from id 9 to 18 and the address from 10
// to 19. An id means something only together with its family.
const ItemTable kIndex03Tag11 = {{1, "発注年度"},       {2, "工事番号"},    {4, "工事名称"},   {5, "工事分野"},
                                 {6, "工事業種"},       {11, "工期開始日"}, {12, "工期終了日"}, {13, "工事内容"},
                                 {14, "工種-工法型式"}, {15, "工種"},       {16, "工法型式"},  {17, "住所情報"},
                                 {18, "住所コード"},    {19, "住所"},       {20, "工事実績システムバージョン番号"}};
// Ids start at 13, after the last id of the 02 table, so the two sets do not overlap: the western
// boundary longitude is 9 there and 16 here.
const ItemTable kIndex03Tag12 = {
    {13, "測地系"},           {14, "水系-路線情報"},    {15, "境界座標情報"},     {16, "西側境界座標経度"},
    {17, "東側境界座標経度"}, {18, "北側境界座標緯度"}, {19, "南側境界座標緯度"}, {20, "対象水系路線名"},
    {21, "現道-旧道区分"},    {22, "対象河川コード"},   {23, "左右岸上下線コード"}, {24, "測点情報"},
    {25, "距離標情報"},       {26, "起点側測点-n"},     {27, "起点側測点-m"},     {28, "終点側測点-n"},
    {29, "終点側測点-m"},     {30, "起点側距離標-n"},   {31, "起点側距離標-m"},   {32, "終点側距離標-n"},
    {33, "終点側距離標-m"}};

// Id 32 has no entry, so a finding on it is named "図面情報" by the fallback in ItemName.
const ItemTable kDrawing02 = {
    {1, "図面名"},           {2, "図面ファイル名"},         {3, "作成者名"},         {4, "図面ファイル作成ソフトウェア名"},
    {5, "図面尺度"},         {6, "図面番号"},               {7, "場所情報"},         {8, "基準点情報"},
    {9, "その他"},           {10, "起点側測点-n"},          {11, "起点側測点-m"},    {12, "終点側測点-n"},
    {13, "終点側測点-m"},    {14, "起点側距離標-n"},        {15, "起点側距離標-m"},  {16, "終点側距離標-n"},
    {17, "終点側距離標-m"},  {18, "西側境界座標経度"},      {19, "東側境界座標経度"}, {20, "北側境界座標緯度"},
    {21, "南側境界座標緯度"}, {22, "平面直角座標系"},       {23, "西側境界平面直角座標"}, {24, "東側境界平面直角座標"},
    {25, "北側境界平面直角座標"}, {26, "南側境界平面直角座標"}, {27, "詳細住所"},     {28, "基準点情報緯度"},
    {29, "基準点情報経度"},  {30, "基準点情報緯度"},        {31, "基準点情報平面直角座標系番号"},
    {33, "受注者説明文"},    {34, "発注者説明文"},          {35, "成果品保存場所"},  {36, "予備"}};
// Table A; table B (codes 6 and 8) leaves out the added drawing kinds 38 to 40.
const ItemTable kDrawing03 = {
    {1, "図面名"},        {2, "図面ファイル名"}, {3, "作成者名"},       {4, "図面ファイル作成ソフトウェア名"},
    {5, "縮尺"},          {6, "図面番号"},       {8, "基準点情報"},     {9, "その他"},
    {28, "測地系"},       {29, "緯度経度"},      {30, "測地系"},        {31, "緯度経度"},
    {32, "平面直角座標"}, {33, "受注者説明文"},  {34, "発注者説明文"},  {36, "予備"},
    {37, "対象工種-数値"}, {38, "追加図面種類"}, {39, "追加図面種類-略語"}, {40, "追加図面種類-概要"},
    {41, "測地系"},       {42, "緯度経度"},      {45, "平面直角座標"},  {49, "格納サブフォルダ"},
    {50, "新規レイヤ"},   {51, "新規レイヤ-略語"}, {52, "新規レイヤ-概要"}};

const ItemTable kMeet02 = {{1, "シリアル番号"},  {2, "打合せ簿種類"}, {3, "打合せ簿名称"}, {4, "管理区分"},
                           {5, "打合せ簿番号"},  {6, "作成者"},       {7, "提出先"},       {8, "発行日付"},
                           {9, "受理日付"},      {10, "完了日付"},    {11, "オリジナルファイル情報"}, {12, "その他"},
                           {13, "打合せ簿オリジナルファイル名"},
                           {14, "打合せ簿オリジナルファイル作成ソフトバージョン情報"}, {15, "オリジナルファイル内容"},
                           {16, "請負者説明文"}, {17, "発注者説明文"}, {18, "予備"}};
// Id 5 of the 02 table is left out and 19 to 24 are added. Ids 1 and 23 share one name, so a name
// cannot be turned back into an id.
const ItemTable kMeet03 = {{1, "シリアル番号"},  {2, "打合せ簿種類"}, {3, "打合せ簿名称"}, {4, "管理区分"},
                           {6, "作成者"},        {7, "提出先"},       {8, "発行日付"},     {9, "受理日付"},
                           {10, "完了日付"},     {11, "オリジナルファイル情報"}, {12, "その他"},
                           {13, "打合せ簿オリジナルファイル名"},
                           {14, "打合せ簿オリジナルファイル作成ソフトバージョン情報"}, {15, "オリジナルファイル内容"},
                           {16, "請負者説明文"}, {17, "発注者説明文"}, {18, "予備"},
                           {19, "上位打合せ簿シリアル番号"}, {20, "下位打合せ簿シリアル番号"}, {21, "関連資料"},
                           {22, "図面ファイル名"}, {23, "シリアル番号"}, {24, "打合せ簿オリジナルファイル日本語名"}};

const ItemTable kPlan02 = {{1, "シリアル番号"}, {2, "施工計画書名称"}, {3, "オリジナルファイル情報"}, {4, "その他"},
                           {5, "施工計画書オリジナルファイル名"},
                           {6, "施工計画書オリジナルファイル作成ソフトバージョン情報"}, {7, "オリジナルファイル内容"},
                           {8, "請負者説明文"}, {9, "発注者説明文"}, {10, "予備"}};
// The 02 ids keep their meaning here; id 11 is the one addition.
const ItemTable kPlan03 = {{1, "シリアル番号"}, {2, "施工計画書名称"}, {3, "オリジナルファイル情報"}, {4, "その他"},
                           {5, "施工計画書オリジナルファイル名"},
                           {6, "施工計画書オリジナルファイル作成ソフトバージョン情報"}, {7, "オリジナルファイル内容"},
                           {8, "請負者説明文"}, {9, "発注者説明文"}, {10, "予備"},
                           {11, "施工計画書オリジナルファイル日本語名"}};
const ItemTable kFacility02 = {{1, "シリアル番号"}, {2, "設備図書名称"}, {3, "オリジナルファイル情報"}, {4, "その他"},
                               {5, "設備図書オリジナルファイル名"},
                               {6, "設備図書オリジナルファイル作成ソフトバージョン情報"}, {7, "オリジナルファイル内容"},
                               {8, "請負者説明文"}, {9, "発注者説明文"}, {10, "予備"}};
const ItemTable kFacility03 = {{1, "シリアル番号"}, {2, "設備図書名称"}, {3, "オリジナルファイル情報"}, {4, "その他"},
                               {5, "設備図書オリジナルファイル名"},
                               {6, "設備図書オリジナルファイル作成ソフトバージョン情報"}, {7, "オリジナルファイル内容"},
                               {8, "請負者説明文"}, {9, "発注者説明文"}, {10, "予備"},
                               {11, "設備図書オリジナルファイル日本語名"}};
const ItemTable kOthrs02 = {{1, "シリアル番号"}, {2, "資料名"}, {3, "その他資料種類"}, {4, "保管場所"},
                            {5, "オリジナルファイル情報"}, {6, "その他"}, {7, "その他資料オリジナルファイル名"},
                            {8, "その他資料オリジナルファイル作成ソフトバージョン情報"}, {9, "オリジナルファイル内容"},
                            {10, "請負者説明文"}, {11, "発注者説明文"}, {12, "予備"}};
// Used for tag 38, while the 02 table serves tag 39. Id 12 is the spare item there and a Japanese
// file name here, and ids 3 and 4 are missing, so they get the text of tag 38.
const ItemTable kOthrs03 = {{1, "シリアル番号"}, {2, "資料名"}, {5, "オリジナルファイル情報"}, {6, "その他"},
                            {7, "オリジナルファイル名"}, {8, "オリジナルファイル作成ソフトバージョン情報"},
                            {9, "オリジナルファイル内容"}, {10, "請負者説明文"}, {11, "発注者説明文"},
                            {12, "オリジナルファイル日本語名"}, {13, "その他サブフォルダ名"},
                            {14, "その他サブフォルダ日本語名"}, {15, "その他資料情報"}, {16, "オリジナルファイル日本語名"}};

// Answers the first match, or nullptr so that the caller can fall back to another text. The scan
// is linear, so the ids need no order.
const char *Lookup(const ItemTable &table, int id)
{
    for (const ItemDef &item : table)
        if (item.id == id)
            return item.name;
    return nullptr;
}

// The item table of a listed sub-category by the family that governs it; nullptr when none applies.
const ItemTable *ItemTableOf(const StandardCodes &codes, int tag, int subTag)
{
    const Family index = IndexFamily(codes.IndexC);
    const bool i02 = index == Family::F02, i03 = index == Family::F03;
    switch (tag) {
    // Without either family the answer is nullptr, and ItemName goes on to the sub-category text.
    case 9: return i02 ? &kIndex02Tag9 : i03 ? &kIndex03Tag9 : nullptr;
    case 11: return i02 ? &kIndex02Tag11 : i03 ? &kIndex03Tag11 : nullptr;
    case 12: return i02 ? &kIndex02Tag12 : i03 ? &kIndex03Tag12 : nullptr;
    case 14: return index != Family::None ? &kIndexTag14 : nullptr;
    case 15: return index != Family::None ? &kIndexTag15 : nullptr;
    case 20:
    case 30: {
        // Each drawing tag follows its own drawing code and not IndexC, so tags 20 and 30 can use
        // tables of different families within one result.
        const std::int32_t code = tag == 20 ? codes.DrawingS : codes.DrawingF;
        switch (DrawingFamily(code)) {
        case Family::F02: return &kDrawing02;
        case Family::F03:
            // Table B has no added drawing kinds.
            if (Guideline::IsElectricDrawing(code) && subTag >= 38 && subTag <= 40)
                return nullptr;
            return &kDrawing03;
        case Family::None: return nullptr;
        }
        return nullptr;
    }
    case 23: return i02 ? &kMeet02 : i03 ? &kMeet03 : nullptr;
    case 26: return i02 ? &kPlan02 : i03 ? &kPlan03 : nullptr;
    case 42: return i02 ? &kFacility02 : i03 ? &kFacility03 : nullptr;
    // Tag 39 stands in the 02 sub-category list alone and tag 38 in the 03 list alone. A tag that
    // does not fit the family of IndexC gets no table.
    case 39: return i02 ? &kOthrs02 : nullptr;
    case 38: return i03 ? &kOthrs03 : nullptr;
    default: return nullptr;
    }
}

// Searches both lists of every category, so a tag from the other family still finds its text. A
// tag in no list, such as a general tag from 1 to 8, gives an empty string.
const char *SubText(int tag)
{
    for (const CategoryDef &def : kCategories) {
        for (const SubDef &sub : def.subs02)
            if (sub.tag == tag)
                return sub.text;
        for (const SubDef &sub : def.subs03)
            if (sub.tag == tag)
                return sub.text;
    }
    return "";
}

} // namespace

// Governs the categories other than the drawings and photos, and their item tables. A code in
// neither family gives None, which leaves a category with its general entry alone.
Family IndexFamily(std::int32_t indexC)
{
    const Guideline guideline = Guideline::OfIndexC(indexC);
    if (guideline.IsFamily02())
        return Family::F02;
    if (guideline.IsFamily03())
        return Family::F03;
    return Family::None;
}

Family DrawingFamily(std::int32_t drawingCode)
{
    // Code 1 is not matched here although DrawingKindText counts it among the older codes, so the
    // two conditions cannot be merged.
    if (drawingCode == 2 || drawingCode == 3)
        return Family::F02;
    if (Guideline::IsDrawing03(drawingCode))
        return Family::F03;
    return Family::None;
}

// The photos have a code of their own. It selects their sub-category list and nothing else here,
// as no item table exists for them.
Family PhotoFamily(std::int32_t photoCode)
{
    if (photoCode == 2)
        return Family::F02;
    if (Guideline::IsPhoto03(photoCode))
        return Family::F03;
    return Family::None;
}

QString DrawingKindText(bool ordering, std::int32_t drawingCode)
{
    // Codes 1 to 3 take the longer wording: code 2 gives "発注図面" when ordering is true and "完成図面"
    // when not, while code 4 gives "発注図" and "完成図".
    const bool older = drawingCode >= 1 && drawingCode <= 3;
    if (ordering)
        return older ? QStringLiteral("発注図面") : QStringLiteral("発注図");
    return older ? QStringLiteral("完成図面") : QStringLiteral("完成図");
}

int CategoryOfTag(int tag)
{
    // A general tag equals its category number, so it is answered before the ranges, which start
    // at 9. Tag 5 gives 5; tag 30 lies in 28 to 31, the fifth range, and gives 5 too.
    if (tag >= 1 && tag <= kCategoryCount)
        return tag;
    for (int c = 0; c < kCategoryCount; ++c)
        if (tag >= kTagRanges[c].first && tag <= kTagRanges[c].last)
            return c + 1;
    // 0 stands for no category, for instance for tag 0 or 44. Callers must test for it before
    // using the number less 1 as an index.
    return 0;
}

bool IsRecordTag(int tag) { return Contains(kRecordTags, tag); }
bool IsNoNodeTag(int tag) { return Contains(kNoNodeTags, tag); }

std::vector<Category> CivilCategories(const StandardCodes &codes)
{
    std::vector<Category> categories;
    for (const CategoryDef &def : kCategories) {
        // Category 8 is the last in the table, so leaving it out keeps each remaining category at
        // the position of its number less 1.
        if (def.number == 8 && !Guideline::OfIndexC(codes.IndexC).HasFacility())
            continue;
        Category category;
        category.number = def.number;
        // The tables hold plain char literals decoded as UTF-8, so the literals must be compiled
        // as UTF-8 too. The photo category's key is empty.
        category.key = QString::fromUtf8(def.key);
        // The family is set per category because the drawing and photo codes can differ from
        // IndexC; one result may mix 02 and 03 lists.
        switch (def.number) {
        case 2:
            category.family = DrawingFamily(codes.DrawingS);
            category.text = category.summaryText = DrawingKindText(true, codes.DrawingS);
            break;
        case 5:
            category.family = DrawingFamily(codes.DrawingF);
            category.text = category.summaryText = DrawingKindText(false, codes.DrawingF);
            break;
        case 6:
            category.family = PhotoFamily(codes.Photo);
            break;
        default: category.family = IndexFamily(codes.IndexC); break;
        }
        // Null for the two drawing categories, which keep the kind text the switch has just set;
        // the others get their text here.
        if (def.text)
            category.text = QString::fromUtf8(def.text);
        if (def.summary)
            category.summaryText = QString::fromUtf8(def.summary);
        // The general entry comes first and carries the category number as its tag. It is added
        // without regard to the family, so a category has at least this one entry.
        category.subs.push_back({def.number, QStringLiteral("全般"), SubKind::General});
        // The conditional makes a copy of the list object, and the reference keeps it alive
        // through the loop. Its elements still lie in the table's own array, so nothing dangles.
        const auto &subs = category.family == Family::F02   ? def.subs02
                           : category.family == Family::F03 ? def.subs03
                                                            : std::initializer_list<SubDef>{};
        for (const SubDef &sub : subs) {
            // Tag 10 becomes NoNode, tag 20 Record, and tag 9, which is in neither table, List.
            SubKind kind = IsNoNodeTag(sub.tag) ? SubKind::NoNode
                           : IsRecordTag(sub.tag) ? SubKind::Record
                                                  : SubKind::List;
            // The photos are shown in the summary only.
            if (def.number == 6)
                kind = SubKind::NoNode;
            category.subs.push_back({sub.tag, QString::fromUtf8(sub.text), kind});
        }
        categories.push_back(std::move(category));
    }
    return categories;
}

QString ItemName(const StandardCodes &codes, int tag, int subTag)
{
    // These tags have one name whatever the subTag. For the drawings it follows the code: DrawingS
    // 2 gives "発注図面管理" for tag 2.
    switch (tag) {
    case 1: return QStringLiteral("工事管理");
    case 2: return DrawingKindText(true, codes.DrawingS) + QStringLiteral("管理");
    case 3: return QStringLiteral("打合せ簿管理");
    case 4: return QStringLiteral("施工計画書管理");
    case 5: return DrawingKindText(false, codes.DrawingF) + QStringLiteral("管理");
    case 7: return QStringLiteral("その他資料管理");
    case 8: return QStringLiteral("設備図書管理");
    case 13: return QStringLiteral("施設情報");
    case 16: return QStringLiteral("予備");
    case 18:
    case 28: return QStringLiteral("共通情報");
    default: break;
    }
    // A missing table and a missing id both lead to the fallback. In the 03 family tag 11 with
    // subTag 4 gives "工事名称", but subTag 3 is not in that table and gives "工事件名等".
    if (const ItemTable *table = ItemTableOf(codes, tag, subTag))
        if (const char *name = Lookup(*table, subTag))
            return QString::fromUtf8(name);
    return QString::fromUtf8(SubText(tag));
}

} // namespace dt::xmlcc::view
