// The item tables and help texts of both windows are data. The row fields of the boundary boxes
// (39, 43, 47, 51 in version 3; 34, 38, 42, 46 in version 2) name a whole coordinate: they place the
// cursor on its degrees but convert nothing.
#include "info/design/gyomuform/GyomuFieldItems.h"

#include "common/Guideline.h"
#include "common/mdlStringConv.h"

namespace dt {

namespace {

// Static tables drive the lookups here: a version picks a list, a field number picks a row, and
// the row supplies the conversion for ConvertFieldText or the cursor target for FindGyomuFocus.
// Both go through FindGyomuFieldItem, so a number the version does not have ends in a neutral
// result instead of an error. Help texts take a separate path, by position and not by field
// number, and version 3 also chooses a wording by RuleType. Nothing here changes after start-up;
// the functions keep no state and need no order of calls.
constexpr int kNone = -1;
// The enum values are held as plain ints so that the same table column can also carry -1.
// ConvertFieldText casts them back once it has ruled out kNone.
constexpr int kNumberOnly = int(ConvertTypeOption::NumberOnly);
constexpr int kAlphabetNumber = int(ConvertTypeOption::AlphabetNumber);
constexpr int kWide = int(ConvertTypeOption::WideCharAlphabetNumber);
constexpr int kWideWide = int(ConvertTypeOption::WideCharWideAlphabetNumber);

// clang-format off
const QList<GyomuFieldItem> kItemsV3{
    {10, "cboTecrisVer", -1, 1, kNone, 0},
    {11, "txtGyomuNo", -1, 1, kAlphabetNumber, 11},
    {12, "txtGyomuCode", -1, 1, kAlphabetNumber, 30},
    {13, "txtGyomuName", -1, 1, kWide, 254},
    {14, "vfaGyomuAddress", 0, 1, kNumberOnly, 5},
    {15, "vfaGyomuAddress", 1, 1, kWide, 254},
    {16, "dtpGyomuBegin", -1, 1, kNone, 0},
    {17, "dtpGyomuEnd", -1, 1, kNone, 0},
    {18, "cboLand", -1, 2, kNumberOnly, 2},
    {20, "txtGyomuRosenCode", -1, 3, kNumberOnly, 5},
    {21, "txtGyomuRosen", -1, 3, kWide, 254},
    {22, "cboDivision", -1, 3, kNumberOnly, 1},
    {23, "vfaKasenCode", 1, 3, kNumberOnly, 10},
    {24, "vfaLRCode", 1, 3, kNumberOnly, 2},
    {26, "vfaPlaceSokuten", 1, 3, kNumberOnly, 4},
    {27, "vfaPlaceSokuten", 1, 3, kNumberOnly, 3},
    {28, "vfaPlaceSokuten", 2, 3, kNumberOnly, 4},
    {29, "vfaPlaceSokuten", 2, 3, kNumberOnly, 3},
    {31, "vfaPlaceKyorihyo", 1, 3, kNumberOnly, 3},
    {32, "vfaPlaceKyorihyo", 1, 3, kNumberOnly, 3},
    {33, "vfaPlaceKyorihyo", 2, 3, kNumberOnly, 3},
    {34, "vfaPlaceKyorihyo", 2, 3, kNumberOnly, 3},
    {36, "txtPlaceDWDo", -1, 2, kNumberOnly, 4},
    {37, "txtPlaceDWFun", -1, 2, kNumberOnly, 2},
    {38, "txtPlaceDWByou", -1, 2, kNumberOnly, 2},
    {39, "txtPlaceDWDo", -1, 2, kNone, 0},
    {40, "txtPlaceDEDo", -1, 2, kNumberOnly, 4},
    {41, "txtPlaceDEFun", -1, 2, kNumberOnly, 2},
    {42, "txtPlaceDEByou", -1, 2, kNumberOnly, 2},
    {43, "txtPlaceDEDo", -1, 2, kNone, 0},
    {44, "txtPlaceDNDo", -1, 2, kNumberOnly, 4},
    {45, "txtPlaceDNFun", -1, 2, kNumberOnly, 2},
    {46, "txtPlaceDNByou", -1, 2, kNumberOnly, 2},
    {47, "txtPlaceDNDo", -1, 2, kNone, 0},
    {48, "txtPlaceDSDo", -1, 2, kNumberOnly, 4},
    {49, "txtPlaceDSFun", -1, 2, kNumberOnly, 2},
    {50, "txtPlaceDSByou", -1, 2, kNumberOnly, 2},
    {51, "txtPlaceDSDo", -1, 2, kNone, 0},
    {52, "cboShisetsuName", -1, 2, kWide, 254},
    {53, "txtOrderCodeKKD", -1, 4, kAlphabetNumber, 8, true, "txtOrderCodeNN"},
    {54, "txtOrderName", -1, 4, kWide, 254},
    {55, "txtOrderChargeName", -1, 4, kWide, 32, false},
    {56, "txtOrderChargeEmail", -1, 4, kAlphabetNumber, 64, false},
    {57, "cboCompCode", -1, 4, kAlphabetNumber, 10},
    {58, "cboCompName", -1, 4, kWide, 254},
    {59, "cboGyomuNaiyo", -1, 5, kNumberOnly, 1},
    {60, "vfaBunyaCode", 0, 5, kAlphabetNumber, 7},
    {61, "vfaKeyword", 0, 5, kWide, 20},
    {62, "txtGyomuGaiyo", -1, 5, kWide, 600},
    {63, "txtGyomuReserve", -1, 6, kWide, 254},
};

// A field number means something only together with its version: 14 is column 0 of vfaGyomuAddress
// in version 3 but txtGyomuNo here. The degrees, minutes and seconds rows have focus off, so
// FindGyomuFocus passes over them, while the whole-coordinate row that follows, such as 34, still
// leads to the degrees box. The limits count Shift_JIS bytes, so the 90 of field 16 holds 45
// two-byte characters.
const QList<GyomuFieldItem> kItemsV2{
    {14, "txtGyomuNo", -1, 1, kAlphabetNumber, 10},
    {15, "txtGyomuCode", -1, 1, kAlphabetNumber, 30},
    {16, "txtGyomuName", -1, 1, kWideWide, 90},
    {17, "vfaGyomuAddress", 0, 1, kAlphabetNumber, 5},
    {18, "vfaGyomuAddress", 1, 1, kWideWide, 128},
    {19, "vfaGyomuRosen", 0, 2, kAlphabetNumber, 5},
    {20, "vfaGyomuRosen", 1, 2, kWideWide, 40},
    {21, "dtpGyomuBegin", -1, 2, kNone, 0},
    {22, "dtpGyomuEnd", -1, 2, kNone, 0},
    {23, "txtPlacePSn", -1, 3, kAlphabetNumber, 4},
    {24, "txtPlacePSm", -1, 3, kAlphabetNumber, 3},
    {25, "txtPlacePEn", -1, 3, kAlphabetNumber, 4},
    {26, "txtPlacePEm", -1, 3, kAlphabetNumber, 3},
    {27, "txtPlaceMSn", -1, 3, kAlphabetNumber, 3},
    {28, "txtPlaceMSm", -1, 3, kAlphabetNumber, 3},
    {29, "txtPlaceMEn", -1, 3, kAlphabetNumber, 3},
    {30, "txtPlaceMEm", -1, 3, kAlphabetNumber, 3},
    {31, "txtPlaceDWDo", -1, 3, kAlphabetNumber, 3, false},
    {32, "txtPlaceDWFun", -1, 3, kAlphabetNumber, 2, false},
    {33, "txtPlaceDWByou", -1, 3, kAlphabetNumber, 2, false},
    {34, "txtPlaceDWDo", -1, 3, kNone, 0},
    {35, "txtPlaceDEDo", -1, 3, kAlphabetNumber, 3, false},
    {36, "txtPlaceDEFun", -1, 3, kAlphabetNumber, 2, false},
    {37, "txtPlaceDEByou", -1, 3, kAlphabetNumber, 2, false},
    {38, "txtPlaceDEDo", -1, 3, kNone, 0},
    {39, "txtPlaceDNDo", -1, 3, kAlphabetNumber, 3, false},
    {40, "txtPlaceDNFun", -1, 3, kAlphabetNumber, 2, false},
    {41, "txtPlaceDNByou", -1, 3, kAlphabetNumber, 2, false},
    {42, "txtPlaceDNDo", -1, 3, kNone, 0},
    {43, "txtPlaceDSDo", -1, 3, kAlphabetNumber, 3, false},
    {44, "txtPlaceDSFun", -1, 3, kAlphabetNumber, 2, false},
    {45, "txtPlaceDSByou", -1, 3, kAlphabetNumber, 2, false},
    {46, "txtPlaceDSDo", -1, 3, kNone, 0},
    {47, "cboShisetsuName", -1, 3, kWide, 128},
    {48, "txtOrderCodeKKD", -1, 4, kAlphabetNumber, 8},
    {49, "txtOrderName", -1, 4, kWide, 60},
    {50, "txtOrderChargeName", -1, 4, kWide, 32, false},
    {51, "txtOrderChargeEmail", -1, 4, kAlphabetNumber, 64, false},
    {52, "cboCompCode", -1, 4, kAlphabetNumber, 8},
    {53, "cboCompName", -1, 4, kWide, 60},
    {54, "cboGyomuNaiyo", -1, 5, kNumberOnly, 1},
    {55, "vfaBunyaCode", 0, 5, kNumberOnly, 7},
    {56, "vfaKeyword", 0, 5, kWideWide, 20},
    {57, "txtGyomuGaiyo", -1, 5, kWide, 600},
    {58, "txtGyomuReserve", -1, 6, kWide, 254},
};

// Help texts: the version-3 TECRIS family's, the AGRIS family's where it differs (nullptr: the same),
// and version 2's, by help number from 1.
struct HelpText
{
    // Must be set in every row: it is also the fallback for the other family and is handed to
    // QString without a null check.
    const char16_t *tecris;
    // May be nullptr, which GyomuFieldHelp reads as "use the tecris wording" and not as "no help".
    const char16_t *agris;
};

// The position is the help number: entry 0 is help 1. A row inserted or removed in the middle
// shifts every later number, and with it the start numbers 9, 12, 15 and 18 in
// kBoundaryBoxesGyomu3, which must keep pointing at the four degrees texts.
const HelpText kHelpV3[] = {
    {u"管理項目の記入で参照しているTECRISのマニュアル(コード表)のバージョン(システムのバージョン)を記入します。",
     u"管理項目の記入で参照しているAGRISのマニュアル(コード表)のバージョン(システムのバージョン)を記入します。"},
    {u"TECRISセンターが発行する受領書に記載されている番号を記入します。\nTECRIS登録番号がない業務は、「0」を記入します。",
     u"(社)農業農村整備情報センター(ARIC)が発行する受領書に記載される番号(ハイフンを除いた11桁)を記入します。\nAGRIS登録番号がない業務は「0」を記入します。"},
    {u"各発注者機関で業務１件につき固有の番号として付されているもので、発注機関の指示に従い記入します。", u"発注者が定める案件番号を記入します。"},
    {u"設計図書に記載されている、契約上の正式の業務名称を記入します。", nullptr},
    {u"業務対象地域の住所コードと住所を記入します。設計図書に記載されている住所を可能な限り詳細に記入します。",
     u"該当地区のJISの都道府県コードと市町村コード、及び住所を記入します。該当がない場合は「99999」を記入します。"},
    {u"契約上の履行期間の着手年月日を記入します。カレンダーから選択することもできます。", nullptr},
    {u"契約上の履行期間の完成年月日を記入します。カレンダーから選択することもできます。", nullptr},
    {u"「00」 : 日本測地系 、または 「01」 : 世界測地系(日本測地系2000) の区分コードを記入します。一般的には世界測地系(日本測地系2000)に準拠します。", nullptr},
    {u"対象領域の最西端の外側境界の西経(度)を記入します。特定の地域に該当しない工事については、「9999」を入力します。また、対象領域が西経の場合は頭文字に「 - (マイナス)」を記入します。", nullptr},
    {u"対象領域の最西端の外側境界の西経(分)を記入します。特定の地域に該当しない工事については、「99」を入力します。", nullptr},
    {u"対象領域の最西端の外側境界の西経(秒)を記入します。特定の地域に該当しない工事については、「99」を入力します。", nullptr},
    {u"対象領域の最東端の外側境界の東経(度)を記入します。特定の地域に該当しない工事については、「9999」を入力します。また、対象領域が西経の場合は頭文字に「 - (マイナス)」を記入します。", nullptr},
    {u"対象領域の最東端の外側境界の東経(分)を記入します。特定の地域に該当しない工事については、「99」を入力します。", nullptr},
    {u"対象領域の最東端の外側境界の東経(秒)を記入します。特定の地域に該当しない工事については、「99」を入力します。", nullptr},
    {u"対象領域の最北端の外側境界の北緯(度)を記入します。特定の地域に該当しない工事については、「9999」を入力します。また、対象領域が南緯の場合は頭文字に「 - (マイナス)」を記入します。", nullptr},
    {u"対象領域の最北端の外側境界の北緯(分)を記入します。特定の地域に該当しない工事については、「99」を入力します。", nullptr},
    {u"対象領域の最北端の外側境界の北緯(秒)を記入します。特定の地域に該当しない工事については、「99」を入力します。", nullptr},
    {u"対象領域の最南端の外側境界の南緯(度)を記入します。特定の地域に該当しない工事については、「9999」を入力します。また、対象領域が南緯の場合は頭文字に「 - (マイナス)」を記入します。", nullptr},
    {u"対象領域の最南端の外側境界の南緯(分)を記入します。特定の地域に該当しない工事については、「99」を入力します。", nullptr},
    {u"対象領域の最南端の外側境界の南緯(秒)を記入します。特定の地域に該当しない工事については、「99」を入力します。", nullptr},
    {u"施設名称を記入します。", nullptr},
    {u"水系-路線情報を切り替えます。", nullptr},
    {u"水系・路線コードをTECRISのコード表より選択して記入します。該当がない場合は「99999」を記入します。",
     u"発注者が示すコード表より記入します。該当がない場合は「99999」を記入します。"},
    {u"対象水系路線名の情報がある場合に記入します。", nullptr},
    {u"「現道: 1 」、「旧道: 2 」、「新道: 3 」、「未調査: 0 」、のいずれかを記入します。", nullptr},
    {u"「河川コード仕様書(案)」に準拠した、発注者が指示する河川コードを記入します。",
     u"発注者が示すコード表より記入します。該当がない場合は「99999」を記入します。"},
    {u"河川の左岸・右岸の別または道路の上下線の別を指定します。", nullptr},
    {u"工事対象となる起点側測点及び終点側測点を「(測点番号) ＋ (測点からの距離)」の組み合わせで記入します。", nullptr},
    {u"工事対象となる起点側距離標及び終点側距離標を「(○○○ km) ＋ (△△△ m)」の組み合わせで記入します。", nullptr},
    {u"発注者機関コードをTECRISコード表から選択して記入します。", u"発注者が定める発注者コード(事業コード)を記入します。"},
    {u"発注者機関事務所の名称を記入します。", nullptr},
    {u"TECRISセンターから通知されるコードを記入します。受注者コードを持たない受注者は、「0」を入力します。",
     u"AGRISの業者コード(ハイフンより前10桁)を記入します。受注者コードを持たない受注者は「0」を入力します。"},
    {u"企業名(正式名称)を記入します。", nullptr},
    {u"発注者の担当者の名前を記入します。要領・基準(案)で使用される項目ではないため空欄でも構いません。", nullptr},
    {u"発注者担当者の E-mail アドレスを記入します。要領・基準(案)で使用される項目ではないため空欄でも構いません。", nullptr},
    {u"主な業務の内容を「1.調査設計」「2.地質調査」「3.測量」「4.その他」から選択して記入します。",
     u"主な業務の内容を「1.測量業務」「2.調査業務」「3.設計業務」「4.施工計画」「5.施工管理」「6.積算」「7.記録・広報」「8.その他」から選択して記入します。"},
    {u"業務分野コードをTECRISコード表より選択し、1つ以上記入します。", u"発注者が示すコード表より記入します。"},
    {u"TECRIS業務キーワード集より選択し、1つ以上記入します。", u"AGRIS業務キーワード集より選択し記入します。"},
    {u"業務の概要を記入します。業務の要点が理解しやすいように簡潔かつ正確に記入します。", nullptr},
    {u"業務内容等に関する予備欄です。その他予備項目がある場合は記入します。", u"業務内容等に関する予備欄です。その他予備事項があれば記入します。"},
};

// Positions count as in kHelpV3, but the numbers differ: the west degrees are help 16 here and
// help 9 there. Texts that serve two boxes, such as those of help 8 and 9, are repeated on
// purpose, because each box looks up its own number.
const char16_t *const kHelpV2[] = {
    u"TECRISセンターが発行する受領書に記載されている番号10桁を記入します。\nTECRIS登録番号がない業務は、「0」を記入します。",
    u"発注者機関毎に業務１件につき固有の番号として付されているもので、発注機関の指示に従い記入します。",
    u"設計図書に記載されている、正式の業務名称を記入します。",
    u"業務対象地域の住所コードと住所を記入します。設計図書に記載されている住所を可能な限り詳細に記入します。",
    u"業務対象水系路線等コードと業務対象水系路線名を記入します。水系路線等コードはTECRISコード表より選択し、水系路線名は正式名称を記入します。",
    u"契約上の履行期間の着手年月日を記入します。カレンダーから選択することもできます。",
    u"契約上の履行期間の完成年月日を記入します。カレンダーから選択することもできます。",
    u"起点側測点を記入します。",
    u"起点側測点を記入します。",
    u"終点側測点を記入します。",
    u"終点側測点を記入します。",
    u"起点側距離標を記入します。",
    u"起点側距離標を記入します。",
    u"終点側距離標を記入します。",
    u"終点側距離標を記入します。",
    u"対象領域の最西端の外側境界の西経(度)を記入します。",
    u"対象領域の最西端の外側境界の西経(分)を記入します。",
    u"対象領域の最西端の外側境界の西経(秒)を記入します。",
    u"対象領域の最東端の外側境界の東経(度)を記入します。",
    u"対象領域の最東端の外側境界の東経(分)を記入します。",
    u"対象領域の最東端の外側境界の東経(秒)を記入します。",
    u"対象領域の最北端の外側境界の北緯(度)を記入します。",
    u"対象領域の最北端の外側境界の北緯(分)を記入します。",
    u"対象領域の最北端の外側境界の北緯(秒)を記入します。",
    u"対象領域の最南端の外側境界の南緯(度)を記入します。",
    u"対象領域の最南端の外側境界の南緯(分)を記入します。",
    u"対象領域の最南端の外側境界の南緯(秒)を記入します。",
    u"施設名称を記入します",
    u"発注者機関コードをTECRISコード表から選択して記入します。",
    u"発注者機関事務所の名称を記入します。",
    u"TECRISセンターから通知されるコードを記入します。受注者コードを持たない受注者は、「0」を入力します。",
    u"企業名(正式名称)を記入します。",
    u"発注者の担当者の名前を記入します。要領・基準(案)で使用される項目ではないため空欄でも構いません。",
    u"発注者担当者の E-mail アドレスを記入します。要領・基準(案)で使用される項目ではないため空欄でも構いません。",
    u"主な業務の内容を「1.調査設計」「2.地質調査」「3.測量」「4.その他」から選択して記入します。",
    u"業務分野コードをTECRISコード表より選択し記入します。\n（ 1つ以上 3つ以内）",
    u"TECRIS業務キーワード集より選択し記入します。\n（ 1つ以上 5つ以内）",
    u"業務の概要を記入します。業務の要点が理解しやすいように簡潔かつ正確に記入します。",
    u"業務内容等に関する予備欄です。その他予備項目がある場合は記入します。",
};
// clang-format on

} // namespace

using S = BoundaryBoxSide;
// The field numbers run west, east, north, south and are those of the degrees rows in kItemsV3.
// They step by 4 because each side has a fourth row for the whole coordinate; the help numbers
// step by 3 because that row has no text. Minutes and seconds follow their degrees, so west is
// fields 36, 37, 38 and help 9, 10, 11.
const BoundaryBoxLayout kBoundaryBoxesGyomu3{{S::East, S::West, S::North, S::South}, {S::West, S::East, S::North, S::South},
                                             {36, 40, 44, 48}, {9, 12, 15, 18}, false, true, true, 4, true, false, true};
// The same scheme with the numbers of version 2: south starts at field 43 and help 25, so its
// seconds are field 45 and help 27. A change of order in kItemsV2 or kHelpV2 has to be repeated
// here.
const BoundaryBoxLayout kBoundaryBoxesGyomu2{{S::East, S::West, S::North, S::South}, {S::West, S::East, S::North, S::South},
                                             {31, 35, 39, 43}, {16, 19, 22, 25}, false, false, false, 3, false, true};

// Returns a reference to a list that lives as long as the program, so callers may keep it and
// pointers to its rows. The lists are built during static initialisation and should not be read
// from another source file's static initialisers.
const QList<GyomuFieldItem> &GyomuFieldItems(GyomuVersion version)
{
    // Any value other than V3 gets the version-2 table.
    return version == GyomuVersion::V3 ? kItemsV3 : kItemsV2;
}

// The pointer leads into the constant table; the caller does not own it and must test it for null.
const GyomuFieldItem *FindGyomuFieldItem(GyomuVersion version, int field)
{
    // A plain scan by number, not an index: the numbers start at 10 or 14 and version 3 has gaps,
    // such as 19, 25, 30 and 35. The first match wins, so a number may appear only once in a
    // table.
    for (const GyomuFieldItem &i : GyomuFieldItems(version))
        if (i.field == field)
            return &i;
    return nullptr;
}

// Version 3, field 13 converts with kWide and a limit of 254 bytes; field 39 is a kNone row and
// field 19 does not exist, so both give the text back as it came.
QString ConvertFieldText(GyomuVersion version, const QString &text, int field)
{
    const GyomuFieldItem *i = FindGyomuFieldItem(version, field);
    // The null test has to come first. The kNone test keeps -1 from being cast to an enum value
    // below, and keeps the limit of 0 in those rows from reaching ConvertText.
    if (!i || i->type == kNone)
        return text;
    return ConvertText(text, static_cast<ConvertTypeOption>(i->type), i->bytes, ConvertStringFlags::rsNormal, false);
}

GyomuFocusTarget FindGyomuFocus(GyomuVersion version, int field)
{
    const GyomuFieldItem *i = FindGyomuFieldItem(version, field);
    // Both cases return the default target with page 0, for which isValid() is false: an unknown
    // number, and a known one with focus off, such as field 55 in version 3.
    if (!i || !i->focus)
        return {};
    return {i->tab, QLatin1String(i->control), i->altControl ? QLatin1String(i->altControl) : QString()};
}

// Lets a caller tell "no help for this RuleType", where the line stays as it is, from an empty
// text, which GyomuFieldHelp returns in both cases.
bool HasGyomuFieldHelp(GyomuVersion version, std::int32_t ruleType)
{
    // Version 2 is decided first, so its RuleType is never looked up.
    return version == GyomuVersion::V2 || Guideline::OfIndexD(ruleType).IsDesignWork3();
}

// For an agricultural RuleType in version 3, help 5 gives the agris wording, while help 4 has
// nullptr there and falls back to tecris.
QString GyomuFieldHelp(GyomuVersion version, std::int32_t ruleType, int n)
{
    // Numbers below 1 must stop here, because n - 1 is used as an array index further down.
    if (!HasGyomuFieldHelp(version, ruleType) || n < 1)
        return {};
    // The upper limit comes from the array itself, so an added text needs no change here. There
    // are 39 texts: 39 reads the last entry and 40 gives an empty string.
    if (version == GyomuVersion::V2)
        return n <= int(std::size(kHelpV2)) ? QString::fromUtf16(kHelpV2[n - 1]) : QString();
    if (n > int(std::size(kHelpV3)))
        return {};
    // From here n lies between 1 and the size of kHelpV3.
    const HelpText &t = kHelpV3[n - 1];
    const bool agris = Guideline::OfIndexD(ruleType).IsAgriculturalDesignWork();
    return QString::fromUtf16(agris && t.agris ? t.agris : t.tecris);
}

} // namespace dt
