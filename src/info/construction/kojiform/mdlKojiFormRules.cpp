// The descriptions are a table by number; the agriculture ministry's set differs in two texts only.
#include "info/construction/kojiform/mdlKojiFormRules.h"

#include "common/Guideline.h"
#include "common/mdlValueRules.h"
#include "platform/codepage/CodePage932.h"

#include <algorithm>
#include <cstdlib>

namespace dt {

namespace {

// One numbered text of a form. Lookup goes by n and not by position, so a table may leave numbers
// out, but a number entered twice would show only its first text.
struct Description
{
    int n;
    const char16_t *text;
};

// The full set for the 03 family. Entries 14 to 25 must stay in the order west, east, north, south
// with three parts each, because BoundaryDescription computes their numbers instead of looking
// them up.
constexpr Description kDescriptions[] = {
    {1, u"工事の発注年度を西暦4桁で記入します。"},
    {2, u"地方整備局単位で設定しているCCMS設計書番号(数字8桁～14桁)を記入します。"},
    {3, u"契約図書に記載されている正式の工事名称を記入します。"},
    {4, u"管理項目の記入で参照しているCORINSのマニュアル(コード表)のバージョン(システムのバージョン)を記入します。"
        u"工事開始時と完成時とで工事実績システムのバージョンが異なる場合は、工事完成時のバージョンを記入します。"},
    {5, u"工事の施工場所を記入します。原則として契約図書に記載されている工事箇所を記入します。\n"
        u"表紙印刷機能で使用する項目です。以前の基準案で使用されていましたが、現在の要領案では使用されていない項目のため空欄で構いません。"},
    {6, u"工事の分野を記入します。"},
    {7, u"工事の業種を記入します。"},
    {8, u"工事の工種、工法・型式を記入します。"},
    {9, u"施工場所の住所コードと住所を記入します。代表地点又は、施工場所の開始場所及び終了場所(県名以下の住所)を、出来る限り詳細に記入します。"},
    {10, u"工期の開始日を記入します。カレンダーから選択することもできます。"},
    {11, u"工期の終了日を記入します。カレンダーから選択することもできます。"},
    {12, u"工事概要及び主工種とその数量を記入します。"},
    {13, u"「00」 : 日本測地系 、または 「01」 : 世界測地系(日本測地系2000) の区分コードを記入します。一般的には世界測地系(日本測地系2000)に準拠します。"},
    {14, u"対象領域の最西端の外側境界の西経(度)を記入します。特定の地域に該当しない工事については、「9999」を入力します。また、対象領域が西経の場合は頭文字に「 - (マイナス)」を記入します。"},
    {15, u"対象領域の最西端の外側境界の西経(分)を記入します。特定の地域に該当しない工事については、「99」を入力します。"},
    {16, u"対象領域の最西端の外側境界の西経(秒)を記入します。特定の地域に該当しない工事については、「99」を入力します。"},
    {17, u"対象領域の最東端の外側境界の東経(度)を記入します。特定の地域に該当しない工事については、「9999」を入力します。また、対象領域が西経の場合は頭文字に「 - (マイナス)」を記入します。"},
    {18, u"対象領域の最東端の外側境界の東経(分)を記入します。特定の地域に該当しない工事については、「99」を入力します。"},
    {19, u"対象領域の最東端の外側境界の東経(秒)を記入します。特定の地域に該当しない工事については、「99」を入力します。"},
    {20, u"対象領域の最北端の外側境界の北緯(度)を記入します。特定の地域に該当しない工事については、「9999」を入力します。また、対象領域が南緯の場合は頭文字に「 - (マイナス)」を記入します。"},
    {21, u"対象領域の最北端の外側境界の北緯(分)を記入します。特定の地域に該当しない工事については、「99」を入力します。"},
    {22, u"対象領域の最北端の外側境界の北緯(秒)を記入します。特定の地域に該当しない工事については、「99」を入力します。"},
    {23, u"対象領域の最南端の外側境界の南緯(度)を記入します。特定の地域に該当しない工事については、「9999」を入力します。また、対象領域が南緯の場合は頭文字に「 - (マイナス)」を記入します。"},
    {24, u"対象領域の最南端の外側境界の南緯(分)を記入します。特定の地域に該当しない工事については、「99」を入力します。"},
    {25, u"対象領域の最南端の外側境界の南緯(秒)を記入します。特定の地域に該当しない工事については、「99」を入力します。"},
    {26, u"施設名称を記入します。"},
    {27, u"水系-路線情報を切り替えます。"},
    {28, u"CORINSの「路線・水系名等」の入力規則に従い、対象水系路線名を記入します。"},
    {29, u"「現道: 1 」、「旧道: 2 」、「新道: 3 」、「未調査: 0 」、のいずれかを記入します。"},
    {30, u"「河川コード仕様書(案)」に準拠した、発注者が指示する河川コードを記入します。"},
    {31, u"河川の左岸・右岸の別または道路の上下線の別を指定します。"},
    {32, u"工事対象となる起点側測点及び終点側測点を「(測点番号) ＋ (測点からの距離)」の組み合わせで記入します。"},
    {33, u"工事対象となる起点側距離標及び終点側距離標を「(○○○ km) ＋ (△△△ m)」の組み合わせで記入します。"},
    {34, u"CORINS の発注者コード(8 桁)を記入します。"},
    {35, u"省庁名、団体名など発注者に関する大分類を記入します。略称を用いず、正式名称で記入します。"},
    {36, u"局名、支社名など発注者に関する中分類を記入します。略称を用いず、正式名称で記入します。"},
    {37, u"事務所など発注者に関する小分類を記入します。略称を用いず、正式名称で記入します。"},
    {38, u"発注者名称を記入します。要領で使用される項目ではないため空欄でも構いません。"},
    {39, u"発注者が定める請負者コードを記入します。"},
    {40, u"請負者名の正式名称を記入します。JV の場合には、JV の正式名称及び代表会社名を続けて記入します。\n"
         u"(例)「○○建設・△△組共同企業体(代表:○○建設株式会社)」"},
    {41, u"請負者備考欄です。請負者側で特記すべき事項がある場合記入します。"},
    {42, u"発注者の担当者の名前を記入します。要領で使用される項目ではないため空欄でも構いません。"},
    {43, u"発注者担当者の E-mail アドレスを記入します。要領で使用される項目ではないため空欄でも構いません。"},
    {44, u"特記事項がある場合に記入します。"},
};

// The agriculture ministry's wording where it differs.
constexpr Description kAgriculturalDescriptions[] = {
    {2, u"発注者が定める案件番号を記入します。(「案件番号」はDTDファイル、XMLファイルでは「工事番号」に読み替えます。)"},
    {39, u"発注者が定める請負者コード(契約事務システム業者コードの前10桁)を記入します。"},
};


// The civil 02 form's descriptions.
constexpr Description kDescriptionsC2[] = {
    {1, u"工事の発注年度を西暦4桁で記入します。"},
    {2, u"発注者が定める工事番号を記入します。国土交通省発注工事の場合は地方整備局単位で設定している CCMS 設計書番号(数字 8 桁～14 桁)を記入します。"},
    {3, u"CORINSの「路線・水系名等」の入力規則に従い、道路の路線番号、河川の水系名、建築工事にあっては最終施設名、及び分割工事の何期工事かを記入します。"
        u"複数の路線水系にまたがる工事の場合、関連する路線水系名を全て記入します。路線水系の区切りは｢,｣(半角カンマ)を用います。"},
    {4, u"契約図書に記載されている正式の工事名称を記入します。"},
    {5, u"工事の施工場所を記入します。原則として契約図書に記載されている工事箇所を記入します。"},
    {6, u"工事の分野を記入します。"},
    {7, u"工事の業種を記入します。"},
    {8, u"工事の工種、工法・型式を記入します。"},
    {9, u"施工場所の住所コードと住所を記入します。代表地点又は、施工場所の開始場所及び終了場所(県名以下の住所)を、出来る限り詳細に記入します。"},
    {10, u"工期の開始日を記入します。カレンダーから選択することもできます。"},
    {11, u"工期の終了日を記入します。カレンダーから選択することもできます。"},
    {12, u"工事概要及び主工種とその数量を記入します。"},
    {13, u"起点側測点を記入します。"},
    {14, u"起点側測点を記入します。"},
    {15, u"終点側測点を記入します。"},
    {16, u"終点側測点を記入します。"},
    {17, u"起点側距離標を記入します。"},
    {18, u"起点側距離標を記入します。"},
    {19, u"終点側距離標を記入します。"},
    {20, u"終点側距離標を記入します。"},
    {21, u"対象領域の最西端の外側境界の西経(度)を記入します。"},
    {22, u"対象領域の最西端の外側境界の西経(分)を記入します。"},
    {23, u"対象領域の最西端の外側境界の西経(秒)を記入します。"},
    {24, u"対象領域の最東端の外側境界の東経(度)を記入します。"},
    {25, u"対象領域の最東端の外側境界の東経(分)を記入します。"},
    {26, u"対象領域の最東端の外側境界の東経(秒)を記入します。"},
    {27, u"対象領域の最北端の外側境界の北緯(度)を記入します。"},
    {28, u"対象領域の最北端の外側境界の北緯(分)を記入します。"},
    {29, u"対象領域の最北端の外側境界の北緯(秒)を記入します。"},
    {30, u"対象領域の最南端の外側境界の南緯(度)を記入します。"},
    {31, u"対象領域の最南端の外側境界の南緯(分)を記入します。"},
    {32, u"対象領域の最南端の外側境界の南緯(秒)を記入します。"},
    {33, u"施設名称を記入します。"},
    {34, u"CORINS の発注者コード(8 桁)を記入します。"},
    {35, u"省庁名、団体名など発注者に関する大分類を記入します。略称を用いず、正式名称で記入します。"},
    {36, u"局名、支社名など発注者に関する中分類を記入します。略称を用いず、正式名称で記入します。"},
    {37, u"事務所など発注者に関する小分類を記入します。略称を用いず、正式名称で記入します。"},
    {38, u"発注者の事務所名等を含めた正式名称を記入します。"},
    {39, u"発注者が定める請負者コードを記入します。国土交通省では各地方整備局で請負者コードを整備しています。"},
    {40, u"請負者名の正式名称を記入します。JV の場合には、JV の正式名称及び代表会社名を続けて記入します。\n"
         u"(例)「○○建設・△△組共同企業体(代表:○○建設株式会社)」"},
    {41, u"請負者備考欄です。請負者側で特記すべき事項がある場合記入します。"},
    {42, u"発注者の担当者の名前を記入します。要領・基準(案)で使用される項目ではないため空欄でも構いません。"},
    {43, u"発注者担当者の E-mail アドレスを記入します。要領・基準(案)で使用される項目ではないため空欄でも構いません。"},
    {44, u"工事内容等に関する予備欄です。\u3000発注者側で特筆すべき予備項目がある場合は記入します。"},
};

// The building-works form's descriptions.
#define DT_REFERENCE_POINT_NOTE u"\n当該施設に既に基準点が付与されているか否かを発注者に確認し、付与されている場合は発注者から指示された値を記入し、付与されていない場合は請負者が記入します。"
// Number 18 has no entry, so its description comes back empty. The reference-point note is a macro
// because adjacent literals join at compile time, which lets four entries share one wording.
constexpr Description kDescriptionsB1[] = {
    {1, u"発注者が定める工事番号を記入します。地方整備局発注工事の場合は地方整備局単位で設定している CCMS 設計書番号(数字 8 桁～14 桁)を記入します。工事番号がない場合は「0」を記入します。"},
    {2, u"契約図書に記載されている正式の工事名称を記入します。CORINS の「工事件名」に相当します。"},
    {3, u"CORINS の「工事の分野」に従って記入します。"},
    {4, u"CORINS の「工事の業種」に従って記入します。"},
    {5, u"CORINS の「工事の工種、工法・型式」に従って記入します。"},
    {6, u"契約金額を円単位の数値で記入します。提出データ作成時「\\」「,」は自動的に削除されます。"},
    {7, u"工期の開始日を記入します。カレンダーから選択することもできます。"},
    {8, u"工期の終了日を記入します。カレンダーから選択することもできます。"},
    {9, u"工事概要及び主工種とその数量を記入します。"},
    {10, u"工事の施工場所を記入します。要領案では使用されていない項目のため空欄で構いません。"},
    {11, u"CORINS の発注機関コード(8 桁)を記入します。"},
    {12, u"省庁名、団体名など発注者に関する大分類を記入します。"},
    {13, u"局名、支社名など発注者に関する中分類を記入します。"},
    {14, u"事務所など発注者に関する小分類を記入します。"},
    {15, u"発注者名称を記入します。"},
    {16, u"発注者が定める請負者コードを記入します。国土交通省では各地方整備局で請負者コードを整備しています。"},
    {17, u"請負者名の正式名称を記入します。JV の場合には、JV の正式名称及び代表会社名を続けて記入します。\n"
         u"(例)「○○建設・△△組共同企業体(代表:○○建設株式会社)」"},
    {19, u"発注者の担当者の名前を記入します。要領・基準(案)で使用される項目ではないため空欄でも構いません。"},
    {20, u"発注者担当者の E-mail アドレスを記入します。要領・基準(案)で使用される項目ではないため空欄でも構いません。"},
    {21, u"発注者より提示されたコードを記入します。官庁営繕事業では半角数字 8 文字です。"},
    {22, u"施設名称を記入します。"},
    {23, u"施設基準点の緯度(北緯、世界測地系)を小数点以下 6 桁で記入します。" DT_REFERENCE_POINT_NOTE},
    {24, u"施設基準点の経度(東経、世界測地系)を小数点以下 6 桁で記入します。" DT_REFERENCE_POINT_NOTE},
    {25, u"発注者より提示されたコードを記入します。官庁営繕事業では半角数字 11 文字です。"},
    {26, u"建築物の名称を記入します。施設名称に該当する部分は記載しません。"},
    {27, u"建築物の住所を記入します。"},
    {28, u"建築物基準点の緯度(北緯、世界測地系)を小数点以下 6 桁で記入します。" DT_REFERENCE_POINT_NOTE},
    {29, u"建築物基準点の経度(東経、世界測地系)を小数点以下 6 桁で記入します。" DT_REFERENCE_POINT_NOTE},
    {30, u"工事内容等に関する予備欄です。予備項目がある場合は記入します。"},
};
#undef DT_REFERENCE_POINT_NOTE

// A linear search that gives nullptr for an unknown number. Callers depend on that to tell "no
// text here" from a text, either to try the next table or to return an empty string.
const char16_t *findText(const Description *begin, const Description *end, int n)
{
    for (const Description *d = begin; d != end; ++d)
        if (d->n == n)
            return d->text;
    return nullptr;
}

// Character codes of the control keys the filters below must let through. Without them a filtered
// box could not be corrected or left with Enter.
constexpr int kBackspace = 8;
constexpr int kEnter = 13;

// Items and descriptions of the boxes, by side (west, east, north, south) and part.
constexpr int kFirstItem[] = {47, 51, 55, 59};
// These starts fit the numbering of kDescriptions only; the civil 02 table has the same boxes at
// 21, 24, 27 and 30. Renumbering the entries there means changing these too.
constexpr int kFirstDescription[] = {14, 17, 20, 23};

// What the range question says of each box, by side and part, with the limit of its part; a degrees
// box also says when it is below 0 (where the family's rule asks).
struct BoundaryLimit
{
    // The highest value accepted for degrees. For minutes and seconds the rule decides whether the
    // limit itself still passes.
    int limit;
    const char16_t *message;
    // Stays null for minutes and seconds, and the validation tests it before use, so only degrees
    // boxes can give a below-zero line.
    const char16_t *below = nullptr;
};
// Indexed by side * 3 + part, the same layout as the box texts. An entry moved here would attach
// its message and limit to another box.
constexpr BoundaryLimit kLimits[kBoundaryBoxes] = {
    {180, u"・西経(度)が 180 度を超えています。", u"・西経(度)が 0 度を下回っています。"},
    {60, u"・西経(分)が 60 分を超えています。"},
    {60, u"・西経(秒)が 60 秒を超えています。"},
    {180, u"・東経(度)が 180 度を超えています。", u"・東経(度)が 0 度を下回っています。"},
    {60, u"・東経(分)が 60 分を超えています。"},
    {60, u"・東経(秒)が 60 秒を超えています。"},
    {90, u"・北緯(度)が 90 度を超えています。", u"・北緯(度)が 0 度を下回っています。"},
    {60, u"・北緯(分)が 60 分を超えています。"},
    {60, u"・北緯(秒)が 60 秒を超えています。"},
    {90, u"・南緯(度)が 90 度を超えています。", u"・南緯(度)が 0 度を下回っています。"},
    {60, u"・南緯(分)が 60 分を超えています。"},
    {60, u"・南緯(秒)が 60 秒を超えています。"},
};

// Rejects empty text and text with trailing letters, while "-5" and "12.5" pass. The range check
// uses it to skip boxes that hold no number at all.
bool isNumeric(const QString &text)
{
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}

// The side's three values, or none while one of its boxes is empty.
bool sideValues(const BoundaryTexts &boxes, BoundaryBoxSide side, std::int32_t (&values)[3])
{
    // Stops at the first empty box and then leaves values partly filled, so a caller may read them
    // only after a true result.
    for (int part = 0; part < 3; ++part) {
        const QString text = boxes[int(side) * 3 + part].trimmed();
        if (text.isEmpty())
            return false;
        values[part] = ValLong(text);
    }
    return true;
}

// a < b by degrees, then minutes, then seconds.
bool lessThan(const std::int32_t (&a)[3], const std::int32_t (&b)[3])
{
    // A later part counts only when the earlier ones are equal: 35, 20, 10 is less than 35, 20,
    // 11, while 36, 0, 0 is not less than 35, 59, 59.
    return a[0] < b[0] || (a[0] == b[0] && (a[1] < b[1] || (a[1] == b[1] && a[2] < b[2])));
}

} // namespace

// This form-less overload answers for the civil 03 form and agrees with the KojiForm::C3 case of
// the other one.
bool HasKojiFieldDescriptions(std::int32_t ruleType) { return Guideline::OfIndexC(ruleType).IsFamily03(); }

// Outside the 03 family every number gives an empty text, which is also the result for a number
// without an entry.
QString KojiFieldDescription(std::int32_t ruleType, int n)
{
    const Guideline guideline = Guideline::OfIndexC(ruleType);
    if (!guideline.IsFamily03())
        return QString();
    // The ministry's table is searched first and overrides the general one. Number 2 gets its
    // case-number wording, while number 3 is not found there and falls through to the common text.
    if (guideline.IsAgricultural())
        if (const char16_t *text = findText(std::begin(kAgriculturalDescriptions), std::end(kAgriculturalDescriptions), n))
            return QString::fromUtf16(text);
    const char16_t *text = findText(std::begin(kDescriptions), std::end(kDescriptions), n);
    return text ? QString::fromUtf16(text) : QString();
}

// The form and the RuleType must match: a civil 02 form under an 03-family RuleType has no
// descriptions, although a table for the form exists.
bool HasKojiFieldDescriptions(KojiForm form, std::int32_t ruleType)
{
    const Guideline guideline = Guideline::OfIndexC(ruleType);
    switch (form) {
    case KojiForm::C3:
        return guideline.IsFamily03();
    case KojiForm::C2:
        return guideline.IsFamily02();
    case KojiForm::B1:
        // Leaves the switch for the building test below, which accepts two kinds of guideline, so
        // both show the building-works texts.
        break;
    }
    return guideline.IsBuildingWorks() || guideline.IsBuildingPhotoIndex();
}

// The civil 03 form goes to the other overload, since only there the agricultural wording is laid
// over the common table. The other two forms read a single table each, once the RuleType has been
// found to fit.
QString KojiFieldDescription(KojiForm form, std::int32_t ruleType, int n)
{
    if (form == KojiForm::C3)
        return KojiFieldDescription(ruleType, n);
    if (!HasKojiFieldDescriptions(form, ruleType))
        return QString();
    const char16_t *text = form == KojiForm::C2 ? findText(std::begin(kDescriptionsC2), std::end(kDescriptionsC2), n)
                                                : findText(std::begin(kDescriptionsB1), std::end(kDescriptionsB1), n);
    return text ? QString::fromUtf16(text) : QString();
}

// Works on the key before it reaches the box: setting keyCode to 0 drops it. A limit of 0 or less
// means no limit, and Backspace passes even in a full box so that text can be shortened.
void LimitKeyByBytes(const QString &text, int limit, int &keyCode)
{
    if (keyCode == kBackspace || limit <= 0 || keyCode <= 0)
        return;
    // Measures the text as it would be with the key appended, in code page 932 bytes. With 9 bytes
    // present and a limit of 10, a Latin letter fits, while a kanji takes two bytes and is
    // dropped.
    const QString typed = text + QChar(char16_t(keyCode));
    if (codepage::ByteLength(typed) > limit)
        keyCode = 0;
}

// Passes digits, the decimal point, Enter and Backspace, and turns everything else into 0, a minus
// sign included.
void FilterDigitPointKey(int &keyCode)
{
    const bool kept = (keyCode >= '0' && keyCode <= '9') || keyCode == '.' || keyCode == kEnter || keyCode == kBackspace;
    if (!kept)
        keyCode = 0;
}

// The same filter for whole numbers: the decimal point is dropped as well.
void FilterDigitEnterKey(int &keyCode)
{
    const bool kept = (keyCode >= '0' && keyCode <= '9') || keyCode == kEnter || keyCode == kBackspace;
    if (!kept)
        keyCode = 0;
}

// Relies on the enumerators counting sides and parts from 0. Item numbers step by 4 from side to
// side although a side has three boxes, so they cannot be computed as one run: the second part of
// East is 51 + 1 = 52.
int BoundaryItem(BoundaryBoxSide side, BoundaryBoxPart part) { return kFirstItem[int(side)] + int(part); }
// Description numbers run on without a gap: the second part of East is 17 + 1 = 18.
int BoundaryDescription(BoundaryBoxSide side, BoundaryBoxPart part) { return kFirstDescription[int(side)] + int(part); }

// The values the descriptions tell the user to enter for work that belongs to no particular
// region. The leave, advance and range rules below treat the same numbers as special.
QString BoundaryNoRegionText(BoundaryBoxPart part)
{
    return part == BoundaryBoxPart::Degrees ? QStringLiteral("9999") : QStringLiteral("99");
}

// Compares the parsed number, not the characters. The empty text is ruled out first.
bool IsBoundaryNoRegionDegrees(const QString &text) { return !text.isEmpty() && ValLong(text) == 9999; }

// Brings a box to its fixed width when it is left; an empty box stays empty instead of turning
// into zeros.
QString BoundaryLeaveText(BoundaryBoxPart part, const QString &text, const std::function<QString(const QString &)> &convert)
{
    if (text.isEmpty())
        return text;
    // Minutes and seconds get two digits: "5" becomes "005" and its last two characters give "05".
    if (part != BoundaryBoxPart::Degrees)
        return convert((QStringLiteral("00") + text).right(2));
    const std::int32_t value = ValLong(text);
    // Has to come before the padding, which keeps three digits and would cut 9999 down to 999.
    if (value == 9999)
        return text;
    // The sign is taken off before padding and put back after the conversion, so convert sees
    // digits only: "-5" becomes "005" and then "-005".
    const QString digits = convert((QStringLiteral("000") + QString::number(std::abs(value))).right(3));
    return value < 0 ? QStringLiteral("-") + digits : digits;
}

// Unlike BoundaryLeaveText, this pads degrees to a width the caller gives and returns a degrees
// text it cannot pad unchanged. Minutes and seconds are treated alike in both.
QString BoundaryPaddedText(BoundaryBoxPart part, const QString &text, int degreeLength,
                           const std::function<QString(const QString &)> &convert)
{
    if (text.isEmpty())
        return text;
    if (part != BoundaryBoxPart::Degrees)
        return convert((QStringLiteral("00") + text).right(2));
    const bool negative = text.startsWith(u'-');
    const QString digits = negative ? text.mid(1) : text;
    // The sign uses up one place of the length. With a degreeLength of 4, "35" becomes "0035" and
    // "-35" becomes "-035".
    const int width = degreeLength - (negative ? 1 : 0);
    // Also guards the padding below: past this line width is at least the number of digits, so
    // right() never cuts one off and width cannot be negative.
    if (digits.isEmpty() || digits.size() > width || !std::all_of(digits.begin(), digits.end(), [](QChar c) { return c.isDigit(); }))
        return text;
    const QString padded = convert((QString(width, u'0') + digits).right(width));
    return negative ? QStringLiteral("-") + padded : padded;
}

// Decides after each change whether the focus moves on to the next box. The text handed back
// equals the input unless a leading digit was dropped, so the caller has to use result.text and
// not only the flag.
BoundaryAdvance BoundaryAdvanceAfterChange(BoundaryBoxPart part, const QString &text, bool full, bool noRegionValue)
{
    BoundaryAdvance result{false, text};
    const bool degrees = part == BoundaryBoxPart::Degrees;
    if (!noRegionValue) {
        // Moves on once another digit would reach the limit: 18 degrees would become at least 180,
        // and 6 minutes at least 60. "13" waits for a possible third digit unless the caller
        // reports the box as full.
        result.advance = ValLong(text) >= (degrees ? 18 : 6) || full;
        return result;
    }
    // These may be the beginning of 9999 or 99, so the focus waits even when full is set. A single
    // "9" in degrees needs no mention, as it is below the threshold of 18.
    if (degrees ? (text == u"99" || text == u"999") : text == u"9")
        return result;
    const std::int32_t threshold = degrees ? 18 : 6;
    const std::int32_t value = ValLong(text);
    // The size counts without its sign, so "-20" moves on just as "20" does.
    if (std::abs(value) < threshold && !full)
        return result;
    // Keeps a completed 9999 or 99 from losing its first digit in the step below, where both are
    // above the bound.
    const bool noRegionLike = value == 9 || value == 99 || value == 999 || value == 9999;
    // Ten times the threshold is 180 for degrees and 60 for the other parts. From there the
    // leading digit is dropped and the sign kept: 250 degrees becomes "50", -250 becomes "-50" and
    // 75 minutes becomes "5".
    if (std::abs(value) >= 10 * threshold && !noRegionLike) {
        const QString digits = QString::number(std::abs(value)).mid(1);
        result.text = value < 0 ? QStringLiteral("-") + digits : digits;
    }
    result.advance = true;
    return result;
}

// Compares opposite sides and gives a caution, or an empty text when nothing is reversed. A pair
// with an empty box is not judged, so no caution appears while the user is still typing.
QString BoundaryCautionText(const BoundaryTexts &boxes)
{
    std::int32_t west[3], east[3], north[3], south[3];
    bool westEast = false;
    // A positive west with a negative east is exempt, since such an area crosses the 180th
    // meridian: west 170 and east -170 give no caution, while west 140 and east 139 do.
    if (sideValues(boxes, BoundaryBoxSide::West, west) && sideValues(boxes, BoundaryBoxSide::East, east))
        westEast = !(east[0] < 0 && west[0] > 0) && lessThan(east, west);
    bool southNorth = false;
    if (sideValues(boxes, BoundaryBoxSide::South, south) && sideValues(boxes, BoundaryBoxSide::North, north))
        southNorth = lessThan(north, south);
    // The combined case must be tested first; either single test would otherwise return and hide
    // the other reversal.
    if (westEast && southNorth)
        return QStringLiteral("※西側経度が東側経度より、南側緯度が北側緯度より大きくなっています。");
    if (westEast)
        return QStringLiteral("※西側経度が東側経度より大きくなっています。");
    if (southNorth)
        return QStringLiteral("※南側緯度が北側緯度より大きくなっています。");
    return QString();
}

// Collects one line for each finding over all boxes and turns them into a single question. An
// empty result means there is nothing to ask.
QString ValidateBoundaryCoordinates(const BoundaryTexts &boxes, BoundaryRangeRule rule)
{
    const bool signedDegrees = rule == BoundaryRangeRule::SignedDegrees;
    QString lines;
    for (int i = 0; i < kBoundaryBoxes; ++i) {
        const QString text = boxes[i].trimmed();
        if (!isNumeric(text))
            continue;
        const bool degrees = i % 3 == 0;
        // Unless the rule is SignedDegrees, degrees are judged by size alone, so -139 passes as
        // 139 and -190 is reported as above 180.
        const double value = degrees && !signedDegrees ? std::abs(Val(text)) : Val(text);
        // The no-region values are exempt from the limits, except under SignedDegrees, where 9999
        // is reported like any other number that is too large.
        if (!signedDegrees && value == (degrees ? 9999 : 99))
            continue;
        // A negative value can never also exceed the limit, so a degrees box adds at most one
        // line.
        if (signedDegrees && kLimits[i].below && value < 0)
            lines += QString::fromUtf16(kLimits[i].below) + QStringLiteral("\r\n");
        // The construction windows count minutes and seconds from 0 to 59: sixty of them is already
        // the next degree or minute.
        const bool sixtyRefused = !degrees && rule == BoundaryRangeRule::Construction;
        // A value of exactly 60 is reported under the Construction rule but passes under the
        // others, which report from above 60. Degrees may equal their limit under every rule: 180
        // passes, 181 does not.
        const bool outOfRange = sixtyRefused ? value >= kLimits[i].limit : value > kLimits[i].limit;
        if (outOfRange)
            lines += QString::fromUtf16(kLimits[i].message) + QStringLiteral("\r\n");
    }
    if (lines.isEmpty())
        return QString();
    // The question is added once, after the last line, so the caller can show the result as it is.
    return lines + QStringLiteral("\r\nこのまま保存してよろしいですか?\r\n");
}

QString BoundaryRefusedText(BoundaryBoxSide side, const CoordinateParts &parts)
{
    // Indexed by the side's enumerator, so the names must keep the order west, east, north, south.
    static const char16_t *const kSideNames[] = {u"西側経度", u"東側経度", u"北側緯度", u"南側緯度"};
    // All four values go into one arg() call, which replaces the markers in a single pass; a "%1"
    // typed into a box is therefore shown as typed and not filled in again.
    return QStringLiteral("%1「%2 度 %3 分 %4 秒」は桁数が多すぎるため保存できません。\r\n値を確認してください。")
        .arg(QString::fromUtf16(kSideNames[int(side)]), parts.degrees, parts.minutes, parts.seconds);
}

} // namespace dt
