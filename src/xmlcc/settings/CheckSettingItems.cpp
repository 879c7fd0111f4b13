// The rows of the settings windows, written once. A civil window that serves two families keeps both
// families' guideline values in one row (-1 where the family lacks the item); the index file's two
// civil windows share one list, each reading its own column.
#include "xmlcc/settings/CheckSettingItems.h"

#include "common/Guideline.h"
#include "common/mdlValueRules.h"
#include "exchange/mdlXMLBuild.h"
#include "xmlcc/settings/mdlCheckSettings.h"

#include <QHash>
#include <memory>

namespace dt::xmlcc {

namespace {

// Short names keep each table row on one line. N marks a gap in a family's column and differs from
// 0, which means that the item exists but the guideline leaves it off; guidelineTable drops the
// first and lists the second.
constexpr std::int16_t N = kNotInFamily;
constexpr ItemKind kFormat = ItemKind::NumberFormat;
constexpr ItemKind kTypes = ItemKind::FileTypes;
// ReadCheckSwitches returns items of this kind only; number formats and file types have to be read
// with ReadCheckNumber and ReadCheckText.
constexpr ItemKind kBox = ItemKind::Box;
constexpr ItemScope kAll = ItemScope::All;
// guidelineTable lists items of this scope only for bindings marked as ordering, so they belong to
// the DRAWINGS keys and are absent from the DRAWINGF keys.
constexpr ItemScope kOrdering = ItemScope::OrderingDrawings;
// This scope does not filter guidelineTable: such items are listed for both DRAWINGS03 and
// DRAWINGF03, whatever the drawing code in force. Code that reads them has to apply the limit to
// the codes itself.
constexpr ItemScope kCodes5And7 = ItemScope::Codes5And7;

// The first row of every table uses this caption, so its access key E is taken on the first tab of
// each window.
const char kContents[] = "各項目の使用文字、文字数、入力規則をチェックする(&E)";

// INDEX_C.XML, civil: the first column is frmCheckINDEX_C02's, the second frmCheckINDEX_C03's.
const std::vector<SettingItem> kIndexCivil = {
    {1, "chkContents", kContents, "ICContentsCheck", 1, 1},
    {1, "chkConst(0)", "発注年度を必須記入にする(&Y)", "ICKojiNendo", 1, 1},
    {1, "chkConst(1)", "工事番号を必須記入にする(&N)", "ICKojiNumber", 1, 1},
    {1, "cboNumber", "工事番号のチェック方式(&T):", "ICKojiNumberType", 1, 3, kFormat, kAll, "ICKojiNumber"},
    {1, "chkConst(2)", "路線水系名等が明確になっている(&L)", "ICKojiKasen", 0, N},
    {1, "chkConst(3)", "工事名称を必須記入にする(&K)", "ICKojiName", 1, 1},
    {1, "chkConst(13)", "工事実績システムバージョン番号を必須記入にする(&L)", "ICKojiCorinsVersion", N, 1},
    {1, "chkConst(4)", "工事分野を必須記入にする(&P)", "ICKojiBunya", 1, 1},
    {1, "chkConst(5)", "工事業種を必須記入にする(&G)", "ICKojiGyosyu", 1, 1},
    {1, "chkConst(6)", "工種を必須記入にする(&V)", "ICKojiKosyu", 1, 1},
    {1, "chkConst(7)", "工法型式を必須記入にする(&W)", "ICKojiKoho", 1, 1},
    {1, "chkConst(8)", "住所コードを必須記入にする(&C)", "ICKojiAddrCode", 1, 1},
    {1, "chkConst(9)", "住所を必須記入にする(&A)", "ICKojiAddr", 1, 1},
    // The guideline checks the order of the dates, yet the civil reset turns the check off.
    {1, "chkConst(10)", "工期開始日と工期終了日の順番をチェックする(&B)", "ICKojiDate", 1, 1, kBox, kAll, nullptr, 0},
    {1, "chkConst(11)", "工事内容を必須記入にする(&U)", "ICKojiNaiyou", 1, 1},
    {2, "chkPlace(9)", "測地系を必須記入にする(&O)", "ICBasyoLand", N, 1},
    {2, "chkConst(2)", "対象水系路線名が明確になっている(&L)", "ICBasyoKasen", N, 0},
    {2, "chkPlace(10)", "現道-旧道区分を必須記入にする(&I)", "ICBasyoDivision", N, 0},
    {2, "chkPlace(11)", "対象河川コードを必須記入にする(&V)", "ICBasyoKasenCode", N, 0},
    {2, "chkPlace(12)", "左右岸上下線コードを必須記入にする(&U)", "ICBasyoLRCode", N, 0},
    {2, "chkPlace(0)", "起点側測点が明確になっている(&F)", "ICBasyoSS", 0, 0},
    {2, "chkPlace(1)", "終点側測点が明確になっている(&T)", "ICBasyoSE", 0, 0},
    {2, "chkPlace(2)", "起点側距離標が明確になっている(&P)", "ICBasyoKS", 0, 0},
    {2, "chkPlace(3)", "終点側距離標が明確になっている(&D)", "ICBasyoKE", 0, 0},
    {2, "chkPlace(4)", "西側境界座標経度が明確になっている(&W)", "ICBasyoWest", 0, 1},
    {2, "chkPlace(5)", "東側境界座標経度が明確になっている(&E)", "ICBasyoEast", 0, 1},
    {2, "chkPlace(6)", "北側境界座標緯度が明確になっている(&N)", "ICBasyoNorth", 0, 1},
    {2, "chkPlace(7)", "南側境界座標緯度が明確になっている(&S)", "ICBasyoSouth", 0, 1},
    {2, "chkPlace(8)", "施設名称が明確になっている(&M)", "ICSisetuName", 0, 0},
    {3, "chkOrder(0)", "発注者-大分類を必須記入にする(&L)", "ICKojiOrder1", 1, 1},
    {3, "chkOrder(1)", "発注者-中分類を必須記入にする(&M)", "ICKojiOrder2", 1, 1},
    {3, "chkOrder(2)", "発注者-小分類を必須記入にする(&S)", "ICKojiOrder3", 1, 1},
    {3, "chkOrder(3)", "発注者コードを必須記入にする(&O)", "ICKojiOrderCode", 1, 1},
    {3, "chkComp(0)", "請負者名を必須記入にする(&G)", "ICKojiComp", 1, 1},
    {3, "chkComp(1)", "発注者により請負者コードが定められている(&D)", "ICKojiCompCode", 0, 0},
    {3, "chkReserve", "予備を記入する(&S)", "ICReserve", 0, N},
    {3, "chkReserve", "予備を記入する(&E)", "ICReserve", N, 0},
};

// INDEX_C.XML, building works (one column). ICKojiCompCode is here a mandatory contractor code.
const std::vector<SettingItem> kIndexBuilding = {
    {1, "chkContents", kContents, "ICContentsCheck", 1, N},
    {1, "chkConst(0)", "工事番号を必須記入にする(&N)", "ICKojiNumber", 1, N},
    {1, "cboNumber", "工事番号のチェック方式(&C):", "ICKojiNumberType", 1, N, kFormat, kAll, "ICKojiNumber"},
    {1, "chkConst(1)", "工事名称を必須記入にする(&K)", "ICKojiName", 1, N},
    {1, "chkConst(2)", "工事分野を必須記入にする(&J)", "ICKojiBunya", 1, N},
    {1, "chkConst(3)", "工事業種を必須記入にする(&G)", "ICKojiGyosyu", 1, N},
    {1, "chkConst(4)", "工種を必須記入にする(&V)", "ICKojiKosyu", 1, N},
    {1, "chkConst(5)", "工法型式を必須記入にする(&W)", "ICKojiKoho", 1, N},
    {1, "chkConst(6)", "契約金額を必須記入にする(&P)", "ICKojiContractPrice", 1, N},
    {1, "chkConst(7)", "工期開始日を必須記入にする(&F)", "ICKojiDateBegin", 1, N},
    {1, "chkConst(8)", "工期終了日を必須記入にする(&T)", "ICKojiDateEnd", 1, N},
    {1, "chkConst(9)", "工期開始日と工期終了日の順番をチェックする(&B)", "ICKojiDate", 1, N},
    {1, "chkConst(10)", "工事内容を必須記入にする(&U)", "ICKojiNaiyou", 1, N},
    {2, "chkOrder(0)", "発注者コードを必須記入にする(&O)", "ICKojiOrderCode", 1, N},
    {2, "chkOrder(1)", "発注者名を必須記入にする(&N)", "ICKojiOrderName", 1, N},
    {2, "chkComp(0)", "請負者コードを必須記入にする(&D)", "ICKojiCompCode", 1, N},
    {2, "chkComp(1)", "請負者名を必須記入にする(&G)", "ICKojiCompName", 1, N},
    {2, "chkReserve", "予備を記入する(&S)", "ICReserve", 0, N},
    {3, "chkShisetsu(0)", "施設識別コードを必須記入にする(&C)", "ICShisetsuCode", 1, N},
    {3, "chkShisetsu(1)", "施設名称を必須記入にする(&N)", "ICShisetsuName", 1, N},
    {3, "chkShisetsu(2)", "施設基準点緯度を必須記入にする(&L)", "ICShisetsuLat", 1, N},
    {3, "chkShisetsu(3)", "施設基準点経度を必須記入にする(&O)", "ICShisetsuLon", 1, N},
    {3, "chkBuilding(0)", "建築物識別コードを必須記入にする(&D)", "ICBuildingCode", 1, N},
    {3, "chkBuilding(1)", "建築物名称を必須記入にする(&B)", "ICBuildingName", 1, N},
    {3, "chkBuilding(2)", "所在地を必須記入にする(&A)", "ICBuildingAddr", 1, N},
    {3, "chkBuilding(3)", "建築物基準点緯度を記入する(&T)", "ICBuildingLat", 0, N},
    {3, "chkBuilding(4)", "建築物基準点経度を記入する(&G)", "ICBuildingLon", 0, N},
};

// Rows with this label carry their guideline value as text from FileTypesDefault. The 0 in their
// number column only says that the family has the item; writing N there would drop the row from
// the key's list.
const char kFileTypeLabel[] = "許可するファイルの種類:";

// DRAWINGS.XML and DRAWINGF.XML, civil.
const std::vector<SettingItem> kDrawingCivil = {
    {1, "chkContents", kContents, "DRContentsCheck", 1, 1},
    {1, "chkZumen(0)", "図面名を必須記入にする(&N)", "DRZumenName", 1, 1},
    {1, "chkZumen(1)", "図面ファイル名を必須記入にする(&F)", "DRZumenFile", 1, 1},
    {1, "chkZumen(13)", "図面ファイルの種類をチェックする(&T)", "DRFileTypeCheck", 1, 1},
    {1, "txtFileType", kFileTypeLabel, "DRFileTypeDefault", 0, 0, kTypes, kAll, "DRFileTypeCheck"},
    {1, "chkZumen(9)", "図面ファイルの最終更新日が工期内に収まっているかチェックする(&I)", "DRDateCheck", 0, 0},
    {1, "chkZumen(10)", "図面ファイルのレイヤをチェックする(&L)", "DRZumenLayer", 0, 0},
    {1, "chkZumen(14)", "図面ファイルの使用文字規則をチェックする(&C)", "DRCharacterCheck", 0, 0},
    {1, "chkZumen(2)", "作成者名を必須記入にする(&M)", "DRMaker", 1, 1},
    {1, "chkZumen(3)", "図面ファイル作成ソフトウェア名を必須記入にする(&W)", "DRSoftwareName", 1, 1},
    {1, "chkZumen(4)", "図面尺度(縮尺)を必須記入にする(&Z)", "DRZumenRatio", 1, 1},
    {1, "chkZumen(5)", "図面番号を必須記入にする(&B)", "DRZumenNo", 1, 1},
    {1, "chkZumen(6)", "対象工種(数値)を必須記入にする(&N)", "DRTargetKosyu", N, 1},
    {1, "chkZumen(7)", "図面種類を追加した場合、基準(案)に準じた略語になっているかチェックする(&A)", "DRAddedZumenMark", N,
     0, kBox, kCodes5And7},
    {1, "chkZumen(8)", "図面種類を追加した場合、その概要を必須記入にする(&O)", "DRAddedZumenNote", N, 0, kBox, kCodes5And7},
    {1, "chkZumen(11)", "特記仕様書オリジナルファイルの最終更新日が工期内に収まっているかチェックする(&D)", "DRSpecDateCheck",
     0, 0, kBox, kOrdering},
    {1, "chkZumen(12)", "特記仕様書オリジナルファイルの使用文字規則をチェックする(&K)", "DRSpecCharacterCheck", 0, 0, kBox,
     kOrdering},
    {2, "chkPlace(0)", "起点側測点が明確になっている(&F)", "DRBasyoSS", 0, N},
    {2, "chkPlace(1)", "終点側測点が明確になっている(&T)", "DRBasyoSE", 0, N},
    {2, "chkPlace(2)", "起点側距離標が明確になっている(&P)", "DRBasyoKS", 0, N},
    {2, "chkPlace(3)", "終点側距離標が明確になっている(&D)", "DRBasyoKE", 0, N},
    {2, "chkPlace(14)", "「位置図」、「平面図」、「一般図」については、境界座標または平面直角座標を必須記入にする(&C)",
     "DRBasyoNecessary", 1, N},
    {2, "chkPlace(4)", "西側境界座標経度が明確になっている(&W)", "DRBasyoWest", 0, N},
    {2, "chkPlace(5)", "東側境界座標経度が明確になっている(&E)", "DRBasyoEast", 0, N},
    {2, "chkPlace(6)", "北側境界座標緯度が明確になっている(&N)", "DRBasyoNorth", 0, N},
    {2, "chkPlace(7)", "南側境界座標緯度が明確になっている(&S)", "DRBasyoSouth", 0, N},
    {2, "chkPlace(8)", "平面直角座標系が明確になっている(&Z)", "DRPointDimension", 0, N},
    {2, "chkPlace(9)", "西側境界平面直角座標が明確になっている(&X)", "DRPointWest", 0, N},
    {2, "chkPlace(10)", "東側境界平面直角座標が明確になっている(&L)", "DRPointEast", 0, N},
    {2, "chkPlace(11)", "北側境界平面直角座標が明確になっている(&U)", "DRPointNorth", 0, N},
    {2, "chkPlace(12)", "南側境界平面直角座標が明確になっている(&B)", "DRPointSouth", 0, N},
    {2, "chkPlace(13)", "詳細住所が明確になっている(&A)", "DRAddress", 0, N},
    {3, "chkBase(5)", "測地系が明確になっている(&E)", "DRBasePointLand", N, 1},
    {3, "chkBase(6)", "「位置図」、「平面図」、「一般図」については、緯度経度または平面直角座標を必須記入にする(&C)",
     "DRBaseNecessary", 1, 1},
    {3, "chkBase(0)", "基準点情報緯度が明確になっている(&E)", "DRBasePointLatitude", 0, 0},
    {3, "chkBase(1)", "基準点情報経度が明確になっている(&K)", "DRBasePointLongitude", 0, 0},
    {3, "chkBase(2)", "基準点情報平面直角座標系番号が明確になっている(&B)", "DRBasePointNo", 0, 0},
    {3, "chkBase(3)", "基準点情報平面直角座標X座標が明確になっている(&X)", "DRBasePointX", 0, 0},
    {3, "chkBase(4)", "基準点情報平面直角座標Y座標が明確になっている(&Y)", "DRBasePointY", 0, 0},
    {4, "chkOther(4)", "新規レイヤを追加した場合、基準(案)に準じたレイヤ名になっているかチェックする(&L)", "DRAddLayerName",
     N, 1},
    {4, "chkOther(5)", "新規レイヤを追加した場合、そのレイヤの概要を記入する(&A)", "DRAddLayerNote", N, 1},
    {4, "chkOther(0)", "受注者説明文を記入する(&C)", "DRCompNote", 0, 0},
    {4, "chkOther(1)", "発注者説明文を記入する(&O)", "DROrderNote", 0, 0},
    {4, "chkOther(2)", "成果品保存場所が明確になっている(&F)", "DRFilePlace", 0, N},
    {4, "chkOther(3)", "予備を記入する(&S)", "DRReserve", 0, 0},
};

// DRAWINGF.XML, building works (one column).
const std::vector<SettingItem> kDrawingBuilding = {
    {1, "chkContents", kContents, "ContentsCheck", 1, N},
    {1, "chkInfo(0)", "図面名称を必須記入にする(&N)", "DataName", 1, N},
    {1, "chkInfo(1)", "図面種類を必須記入にする(&Y)", "ZumenType", 1, N},
    {1, "chkInfo(2)", "階数を必須記入にする(&L)", "Floor", 1, N},
    {1, "chkInfo(3)", "図面総数を必須記入にする(&U)", "ZumenCount", 1, N},
    {1, "chkInfo(4)", "図面番号を記入する(&O)", "ZumenNo", 1, N},
    {1, "chkInfo(5)", "図面尺度を必須記入にする(&Z)", "ZumenZoom", 1, N},
    {1, "chkInfo(6)", "施設識別コードを必須記入にする(&D)", "ShisetsuCode", 1, N},
    {1, "chkInfo(7)", "建築物識別コードを必須記入にする(&B)", "BuildingCode", 1, N},
    {1, "chkInfo(8)", "工事種別を必須記入にする(&S)", "KojiType", 1, N},
    {1, "chkInfo(9)", "電子成果物の有無を必須記入にする(&V)", "MediaType", 1, N},
    {1, "chkInfo(14)", "図面ファイルのレイヤリストの添付をチェックする(&P)", "AttachLayerListS", 1, N},
    {1, "chkInfo(10)", "図面ファイル名を記入する(&F)", "DataFileName", 1, N},
    {1, "chkInfo(11)", "図面ファイルの種類をチェックする(&T)", "DataFileTypeChk", 1, N},
    {1, "txtFileType", kFileTypeLabel, "DataFileTypeDefault", 0, N, kTypes, kAll, "DataFileTypeChk"},
    {1, "chkInfo(12)", "図面ファイルの最終更新日が工期内に収まっているかチェックする(&I)", "DataFileDateChk", 0, N},
    {1, "chkInfo(13)", "図面ファイルの使用文字規則をチェックする(&C)", "DataFileCharChk", 0, N},
    {2, "chkOrg(4)", "オリジナルファイルのレイヤリストの添付をチェックする(&P)", "AttachLayerListO", 1, N},
    {2, "chkOrg(0)", "図面オリジナルファイル名を記入する(&F)", "OrgFileName", 1, N},
    {2, "chkOrg(1)", "図面オリジナルファイル作成ソフトウェア名を記入する(&V)", "OrgSoftwareName", 1, N},
    {2, "chkOrg(2)", "オリジナルファイルの最終更新日が工期内に収まっているかチェックする(&I)", "OrgFileDateChk", 0, N},
    {2, "chkOrg(3)", "オリジナルファイルの使用文字規則をチェックする(&C)", "OrgFileCharChk", 0, N},
    {3, "chkOther(0)", "受注者説明文を記入する(&C)", "CompNote", 0, N},
    {3, "chkOther(1)", "予備を記入する(&S)", "Reserve", 0, N},
};

// One table serves both MEET keys. Of its 27 rows, five have N in the first column and one,
// MEMeetNo, has N in the second, so MEET02 lists 22 settings and MEET03 lists 26.
const std::vector<SettingItem> kMeet = {
    {1, "chkContents", kContents, "MEContentsCheck", 1, 1},
    {1, "chkUti(0)", "シリアル番号を必須記入にする(&S)", "MESerialNo", 1, 1},
    {1, "chkUtiSer(0)", "上位打合せ簿シリアル番号が明確になっている(&U)", "MEUpperSerialNo", N, 0},
    {1, "chkUtiSer(1)", "下位打合せ簿シリアル番号が明確になっている(&L)", "MELowerSerialNo", N, 0},
    {1, "chkUti(1)", "打合せ簿種類を必須記入にする(&K)", "MEMeetTypeName", 1, 1},
    {1, "chkUti(2)", "打合せ簿名称を必須記入にする(&N)", "MEMeetName", 1, 1},
    {1, "chkUti(3)", "管理区分が明確になっている(&C)", "MEKanriKubun", 0, 0},
    {1, "chkUti(4)", "打合せ簿番号が明確になっている(&B)", "MEMeetNo", 0, N},
    {1, "chkUti(5)", "関連する図面ファイル名が明確になっている(&Z)", "MEReferZumen", N, 0},
    {1, "chkUti(6)", "関連する写真管理項目のシリアル番号が明確になっている(&H)", "MEReferPhoto", N, 0},
    {1, "chkUti(7)", "作成者を必須記入にする(&M)", "MEMaker", 1, 1},
    {1, "chkUti(8)", "提出先を必須記入にする(&D)", "MEOrderName", 1, 1},
    {1, "chkUti(9)", "発行日付を必須記入にする(&P)", "MEIssueDate", 1, 1},
    {1, "chkUti(10)", "受理日付を必須記入にする(&J)", "MEAcceptDate", 1, 1},
    {1, "chkUti(11)", "完了日付が明確になっている(&F)", "MECompleteDate", 0, 0},
    {1, "chkUti(12)", "発行日付が工期内に収まっているかチェックする(&Q)", "MEIssueDateCheck", 0, 0},
    {1, "chkUti(13)", "受理日付が工期内に収まっているかチェックする(&T)", "MEAcceptDateCheck", 0, 0},
    {1, "chkUti(14)", "完了日付が工期内に収まっているかチェックする(&I)", "MECompleteDateCheck", 0, 0},
    {2, "chkOrg(0)", "打合せ簿オリジナルファイル名を必須記入にする(&F)", "MEFileName", 1, 1},
    {2, "chkOrg(1)", "打合せ簿オリジナルファイル日本語名を必須記入にする(&J)", "MEFileNameJP", N, 0},
    {2, "chkOrg(2)", "打合せ簿オリジナルファイル作成ソフトバージョン情報を必須記入にする(&V)", "MESoftwareName", 1, 1},
    {2, "chkOrg(3)", "オリジナルファイル内容を必須記入にする(&O)", "MENaiyo", 1, 1},
    {2, "chkOrg(4)", "オリジナルファイルの最終更新日が工期内に収まっているかチェックする(&I)", "MEDateCheck", 0, 0},
    {2, "chkOrg(5)", "オリジナルファイルの使用文字規則をチェックする(&C)", "MEFileCharacterCheck", 0, 0},
    {3, "chkOther(0)", "請負者説明文を記入する(&C)", "MECompNote", 0, 0},
    {3, "chkOther(1)", "発注者説明文を記入する(&O)", "MEOrderNote", 0, 0},
    {3, "chkOther(2)", "予備を記入する(&S)", "MEReserve", 0, 0},
};

// The two families differ in one row: PLFileNameJP is missing from the first column, which leaves
// 11 settings for PLAN02 and 12 for PLAN03.
const std::vector<SettingItem> kPlan = {
    {1, "chkContents", kContents, "PLContentsCheck", 1, 1},
    {1, "chkPlan(0)", "シリアル番号を必須記入にする(&S)", "PLSerialNo", 1, 1},
    {1, "chkPlan(1)", "施工計画書名称を必須記入にする(&N)", "PLPlanName", 1, 1},
    {2, "chkOrg(0)", "施工計画書オリジナルファイル名を必須記入にする(&F)", "PLFileName", 1, 1},
    {2, "chkOrg(1)", "施工計画書オリジナルファイル日本語名を必須記入にする(&J)", "PLFileNameJP", N, 0},
    {2, "chkOrg(2)", "施工計画書オリジナルファイル作成ソフトバージョン情報を必須記入にする(&V)", "PLSoftwareName", 1, 1},
    {2, "chkOrg(3)", "オリジナルファイル内容を必須記入にする(&O)", "PLNaiyo", 1, 1},
    {2, "chkOrg(4)", "オリジナルファイルの最終更新日が工期内に収まっているかチェックする(&I)", "PLDateCheck", 0, 0},
    {2, "chkOrg(5)", "オリジナルファイルの使用文字規則をチェックする(&C)", "PLFileCharacterCheck", 0, 0},
    {3, "chkOther(0)", "請負者説明文を記入する(&C)", "PLCompNote", 0, 0},
    {3, "chkOther(1)", "発注者説明文を記入する(&O)", "PLOrderNote", 0, 0},
    {3, "chkOther(2)", "予備を記入する(&S)", "PLReserve", 0, 0},
};

// Built like the plan table, with FCFileNameJP as the one row that only the second column has.
// Which column applies is decided by a different test than for plans; see UsesFamily03Column.
const std::vector<SettingItem> kFacility = {
    {1, "chkContents", kContents, "FCContentsCheck", 1, 1},
    {1, "chkFacility(0)", "シリアル番号を必須記入にする(&S)", "FCSerialNo", 1, 1},
    {1, "chkFacility(1)", "設備図書名称を必須記入にする(&N)", "FCFacilityName", 1, 1},
    {2, "chkOrg(0)", "設備図書オリジナルファイル名を必須記入にする(&F)", "FCFileName", 1, 1},
    {2, "chkOrg(1)", "設備図書オリジナルファイル日本語名を必須記入にする(&J)", "FCFileNameJP", N, 0},
    {2, "chkOrg(2)", "設備図書オリジナルファイル作成ソフトバージョン情報を必須記入にする(&V)", "FCSoftwareName", 1, 1},
    {2, "chkOrg(3)", "オリジナルファイル内容を必須記入にする(&O)", "FCNaiyo", 1, 1},
    {2, "chkOrg(4)", "オリジナルファイルの最終更新日が工期内に収まっているかチェックする(&I)", "FCDateCheck", 0, 0},
    {2, "chkOrg(5)", "オリジナルファイルの使用文字規則をチェックする(&C)", "FCFileCharacterCheck", 0, 0},
    {3, "chkOther(0)", "請負者説明文を記入する(&C)", "FCCompNote", 0, 0},
    {3, "chkOther(1)", "発注者説明文を記入する(&O)", "FCOrderNote", 0, 0},
    {3, "chkOther(2)", "予備を記入する(&S)", "FCReserve", 0, 0},
};

// OTHRS.XML, 03 family (second column): the reserve item stands on the original-file tab.
const std::vector<SettingItem> kOthrs03 = {
    {1, "chkContents", kContents, "OTContentsCheck", N, 1},
    {1, "chkSubFolder(0)", "その他サブフォルダ名を必須記入にする(&F)", "OTSubFolder", N, 1},
    {1, "chkSubFolder(1)", "その他サブフォルダ日本語名を必須記入にする(&J)", "OTSubFolderJP", N, 0},
    {1, "chkOthrs(0)", "シリアル番号を必須記入にする(&S)", "OTSerialNo", N, 1},
    {1, "chkOthrs(1)", "資料名を必須記入にする(&N)", "OTDataName", N, 1},
    {2, "chkOrg(0)", "その他資料オリジナルファイル名を必須記入にする(&F)", "OTFileName", N, 1},
    {2, "chkOrg(1)", "その他資料オリジナルファイル日本語名を必須記入にする(&J)", "OTFileNameJP", N, 0},
    {2, "chkOrg(2)", "その他資料オリジナルファイル作成ソフトバージョン情報を必須記入にする(&V)", "OTSoftwareName", N, 1},
    {2, "chkOrg(3)", "オリジナルファイル内容を必須記入にする(&O)", "OTNaiyo", N, 1},
    {2, "chkOrg(6)", "予備を記入する(&R)", "OTReserve", N, 0},
    {2, "chkOrg(4)", "オリジナルファイルの最終更新日が工期内に収まっているかチェックする(&I)", "OTDateCheck", N, 0},
    {2, "chkOrg(5)", "オリジナルファイルの使用文字規則をチェックする(&C)", "OTFileCharacterCheck", N, 0},
    {3, "chkOther(0)", "請負者説明文を記入する(&C)", "OTCompNote", N, 0},
    {3, "chkOther(1)", "発注者説明文を記入する(&O)", "OTOrderNote", N, 0},
};

// OTHRS.XML, 02 family (first column).
const std::vector<SettingItem> kOthrs02 = {
    {1, "chkContents", kContents, "OTContentsCheck", 1, N},
    {1, "chkOthrs(0)", "シリアル番号を必須記入にする(&S)", "OTSerialNo", 1, N},
    {1, "chkOthrs(1)", "資料名を必須記入にする(&N)", "OTDataName", 1, N},
    {1, "chkOthrs(2)", "その他資料種類を必須記入にする(&K)", "OTDataKind", 1, N},
    {1, "chkOthrs(3)", "保管場所が明確になっている(&P)", "OTFilePlace", 0, N},
    {2, "chkOrg(0)", "その他資料オリジナルファイル名を必須記入にする(&F)", "OTFileName", 1, N},
    {2, "chkOrg(1)", "その他資料オリジナルファイル作成ソフトバージョン情報を必須記入にする(&V)", "OTSoftwareName", 1, N},
    {2, "chkOrg(2)", "オリジナルファイル内容を必須記入にする(&O)", "OTNaiyo", 1, N},
    {2, "chkOrg(3)", "オリジナルファイルの最終更新日が工期内に収まっているかチェックする(&I)", "OTDateCheck", 0, N},
    {2, "chkOrg(4)", "オリジナルファイルの使用文字規則をチェックする(&C)", "OTFileCharacterCheck", 0, N},
    {3, "chkOther(0)", "請負者説明文を記入する(&C)", "OTCompNote", 0, N},
    {3, "chkOther(1)", "発注者説明文を記入する(&O)", "OTOrderNote", 0, N},
    {3, "chkOther(2)", "予備を記入する(&S)", "OTReserve", 0, N},
};

// The building document kinds 1 to 7, 9 and 10 (one column, one key per kind).
const std::vector<SettingItem> kBuildDocument = {
    {1, "chkContents", kContents, "ContentsCheck", 1, N},
    {1, "chkInfo(0)", "資料大分類を必須記入にする(&L)", "DataGroup1", 1, N},
    {1, "chkInfo(1)", "資料小分類を必須記入にする(&M)", "DataGroup2", 1, N},
    {1, "chkInfo(2)", "資料名称を必須記入にする(&N)", "DataName", 1, N},
    {1, "chkInfo(3)", "資料作成日を必須記入にする(&D)", "CreateDate", 1, N},
    {1, "chkInfo(4)", "資料作成日が工期内に収まっているかチェックする(&W)", "CreateDateChk", 0, N},
    {1, "chkInfo(5)", "資料副題を記入する(&B)", "DataSubName", 0, N},
    {1, "chkInfo(6)", "資料ファイル名を必須記入にする(&F)", "DataFileName", 1, N},
    {1, "chkInfo(7)", "資料ファイルの最終更新日が工期内に収まっているかチェックする(&I)", "DataFileDateChk", 0, N},
    {1, "chkInfo(8)", "資料ファイルの使用文字規則をチェックする(&C)", "DataFileCharChk", 0, N},
    {1, "chkInfo(9)", "資料ファイル作成ソフトウェア名を必須記入にする(&V)", "SoftwareName", 1, N},
    {2, "chkOrg(0)", "資料オリジナルファイル名を必須記入にする(&F)", "OrgFileName", 0, N},
    {2, "chkOrg(1)", "資料オリジナルファイル作成ソフトウェア名を必須記入にする(&V)", "OrgSoftwareName", 0, N},
    {2, "chkOrg(2)", "オリジナルファイルの最終更新日が工期内に収まっているかチェックする(&I)", "OrgFileDateChk", 0, N},
    {2, "chkOrg(3)", "オリジナルファイルの使用文字規則をチェックする(&C)", "OrgFileCharChk", 0, N},
    {3, "chkOther(0)", "受注者説明文を記入する(&C)", "CompNote", 0, N},
    {3, "chkOther(1)", "予備を記入する(&S)", "Reserve", 0, N},
};

// Must stay above kForms: that table copies this list while it is being initialised, and objects
// of one source file are initialised in the order they are written.
const std::vector<std::int32_t> kCivilIndexCodes = {1, 2, 6, 7, 10, 11};

// The tab number that opens each item row counts from 1 into the tab captions given here, so a
// table using tabs 1 to 4, such as kDrawingCivil, needs four captions. The item tables are held by
// pointer, and both civil index windows point at the same one. IndexC03 must stay first, because
// SettingsFormOf falls back to the first entry.
const std::vector<SettingsFormDef> kForms = {
    {SettingsForm::IndexC03, "frmCheckINDEX_C03", "工事情報の提出データチェック設定", {6, 7, 10, 11},
     {"工事件名等", "場所/施設情報", "発注者/請負者情報"}, false, &kIndexCivil, 8070, 6090},
    {SettingsForm::IndexC02, "frmCheckINDEX_C02", "工事情報の提出データチェック設定", {1, 2, 6, 7, 10, 11},
     {"工事件名等", "場所/施設情報", "発注者/請負者情報"}, false, &kIndexCivil, 8070, 6090},
    {SettingsForm::IndexB01, "frmCheckINDEX_B01", "工事情報の提出データチェック設定", {14},
     {"工事情報", "発注者/請負者情報", "施設/建築物情報"}, true, &kIndexBuilding, 8070, 6090},
    {SettingsForm::Drawing03, "frmCheckDRAWING03", "", {5, 2, 3, 6, 7, 8},
     {"図面情報", "場所情報 ", "基準点情報", "その他"}, false, &kDrawingCivil, 8070, 7170},
    {SettingsForm::DrawingB1, "frmCheckDRAWINGB1", "完成図の提出データチェック設定", {9},
     {"図面情報", "オリジナルファイル情報", "その他"}, true, &kDrawingBuilding, 8070, 7350},
    {SettingsForm::Meet03, "frmCheckMEET03", "打合せ簿管理ファイルのデータチェック設定", kCivilIndexCodes,
     {"打合せ簿情報", "オリジナルファイル情報", "その他"}, false, &kMeet, 8070, 7170},
    {SettingsForm::Plan03, "frmCheckPLAN03", "施工計画書管理ファイルのデータチェック設定", kCivilIndexCodes,
     {"施工計画書情報", "オリジナルファイル情報", "その他"}, false, &kPlan, 8070, 6090},
    {SettingsForm::Othrs03, "frmCheckOTHRS03", "その他管理ファイルのデータチェック設定", {6, 7, 10, 11},
     {"サブフォルダ/その他資料情報", "オリジナルファイル情報", "その他"}, false, &kOthrs03, 8085, 6090},
    {SettingsForm::Othrs02, "frmCheckOTHRS02", "その他管理ファイルのデータチェック設定", {1, 2},
     {"その他資料情報", "オリジナルファイル情報", "その他"}, false, &kOthrs02, 8070, 6090},
    {SettingsForm::Facility03, "frmCheckFACILITY03", "設備図書管理ファイルのデータチェック設定", {2, 7, 11},
     {"設備図書情報", "オリジナルファイル情報", "その他"}, false, &kFacility, 8070, 6090},
    {SettingsForm::Build01, "frmCheckBUILD01", "資料情報の提出データチェック設定", {14},
     {"資料情報", "オリジナルファイル情報", "その他"}, true, &kBuildDocument, 8070, 6090},
};

// Which rows a key's window edits: the form, its column, and for the civil drawings the kind.
struct KeyBinding
{
    // The full settings key, section included, in the spelling used for reading; guidelineTable
    // lower-cases it for its own index only.
    QString key;
    SettingsForm form;
    // True takes value03 of each item, false value02. The building-works windows use false, since
    // their tables fill the first column alone.
    bool column03;
    // Matters only for the civil drawings, whose table alone has items of the ordering scope. It
    // tells DRAWINGS keys from DRAWINGF keys, which otherwise share form and columns.
    bool ordering;
};

// Gives 25 bindings: 16 written out and 9 from the loop over the building document kinds. A key
// without a binding has no guideline values, so GuidelineSettings returns an empty list for it and
// ReadCheckSwitches an empty hash. The only call is in the one-time setup of guidelineTable.
std::vector<KeyBinding> keyBindings()
{
    const QString x = kCheckSection + QLatin1Char('\\');
    // Each civil document has one key per family, and the pair differs in the column flag. Index
    // and other documents also change the form, because each family has a window of its own there;
    // drawings, meetings, plans and facilities keep one form for both.
    std::vector<KeyBinding> b = {
        {x + QStringLiteral("INDEX_C02"), SettingsForm::IndexC02, false, false},
        {x + QStringLiteral("INDEX_C03"), SettingsForm::IndexC03, true, false},
        {x + QStringLiteral("INDEX_B01"), SettingsForm::IndexB01, false, false},
        {x + QStringLiteral("DRAWINGS02"), SettingsForm::Drawing03, false, true},
        {x + QStringLiteral("DRAWINGS03"), SettingsForm::Drawing03, true, true},
        {x + QStringLiteral("DRAWINGF02"), SettingsForm::Drawing03, false, false},
        {x + QStringLiteral("DRAWINGF03"), SettingsForm::Drawing03, true, false},
        {BuildSettingsKey(8), SettingsForm::DrawingB1, false, false},
        {x + QStringLiteral("MEET02"), SettingsForm::Meet03, false, false},
        {x + QStringLiteral("MEET03"), SettingsForm::Meet03, true, false},
        {x + QStringLiteral("PLAN02"), SettingsForm::Plan03, false, false},
        {x + QStringLiteral("PLAN03"), SettingsForm::Plan03, true, false},
        {x + QStringLiteral("FACILITY02"), SettingsForm::Facility03, false, false},
        {x + QStringLiteral("FACILITY03"), SettingsForm::Facility03, true, false},
        {x + QStringLiteral("OTHRS02"), SettingsForm::Othrs02, false, false},
        {x + QStringLiteral("OTHRS03"), SettingsForm::Othrs03, true, false},
    };
    // Kind 8 is already bound above to the building drawings' window. Binding it here as well
    // would append the document items to the same key's list, mixing two sets of settings and
    // repeating names such as ContentsCheck.
    for (std::int32_t kind = 1; kind <= 10; ++kind)
        if (kind != 8)
            b.push_back({BuildSettingsKey(kind), SettingsForm::Build01, false, false});
    return b;
}

using GuidelineTable = QHash<QString, std::vector<GuidelineSetting>>;

// Turns the window tables into one list of guideline values per settings key, so that the check
// engine's reads and the windows rest on the same rows. Adding an item to a table is enough to
// give it a guideline value under each key bound to that form.
const GuidelineTable &guidelineTable()
{
    // Built on the first call and constant afterwards. The language guarantees a single
    // initialisation even when threads arrive together, and references and pointers into the table
    // stay valid while the program runs.
    static const GuidelineTable table = [] {
        GuidelineTable t;
        for (const KeyBinding &b : keyBindings()) {
            // Keys are stored in lower case and GuidelineSettings lowers its argument too; both
            // sides have to do so, or a key written in capitals would never be found.
            std::vector<GuidelineSetting> &list = t[b.key.toLower()];
            for (const SettingItem &item : *SettingsFormOf(b.form).items) {
                // ICKojiNumberType shows the choice: its row holds 1 and 3, so INDEX_C02 gets 1
                // and INDEX_C03 gets 3. The separate reset value that ICKojiDate carries is not
                // used here; its guideline value stays 1.
                const std::int16_t value = b.column03 ? item.value03 : item.value02;
                // An item the family lacks is left out, not listed as 0, so a lookup can tell the
                // two apart. ICReserve stands twice in the civil index table with N in opposite
                // columns, so each of the two keys still gets it once. DRSpecDateCheck passes for
                // DRAWINGS02 and is dropped for DRAWINGF02.
                if (value == kNotInFamily || (item.scope == kOrdering && !b.ordering))
                    continue;
                // The order of the window's rows is kept. Only a file-types item gets a text; for
                // the other kinds the text is empty and the number counts.
                list.push_back({QString::fromLatin1(item.name), item.kind, value,
                                item.kind == kTypes ? FileTypesDefault() : QString()});
            }
        }
        return t;
    }();
    return table;
}

} // namespace

// Returns a reference to a static entry and has no failure result: a form without an entry gets
// the first one, IndexC03. A new form therefore needs its row in kForms, or its keys would
// silently take over the civil index items.
const SettingsFormDef &SettingsFormOf(SettingsForm form)
{
    for (const SettingsFormDef &def : kForms)
        if (def.form == form)
            return def;
    return kForms.front();
}

// The meaning of code depends on the form: the civil drawings' window passes a drawing standard's
// code, while the meeting, plan and facility windows pass an IndexC code. Forms with a fixed
// column ignore it.
bool UsesFamily03Column(SettingsForm form, std::int32_t code)
{
    switch (form) {
    case SettingsForm::IndexC03:
    case SettingsForm::Othrs03: return true;
    // Of the codes listed for this window, 2 and 3 take the first column and 5, 6, 7 and 8 the
    // second. Any other code also falls to the second.
    case SettingsForm::Drawing03: return code != 2 && code != 3;
    case SettingsForm::Meet03:
    // Everything outside the 02 family takes the second column, so a newly added code lands there
    // unless Guideline counts it as family 02.
    case SettingsForm::Plan03: return !Guideline::OfIndexC(code).IsFamily02();
    // Facility documents are decided by the edition test, not by the family test above, so the
    // cases may be merged only if both tests agree for codes 2, 7 and 11.
    case SettingsForm::Facility03: return !Guideline::OfIndexC(code).IsElectricEdition02();
    // Covers the 02 windows for index and other documents and the building-works windows. Apart
    // from the shared civil index table, their tables have N throughout the second column, so true
    // would leave those windows without a single value.
    default: return false;
    }
}

// A single extension without a dot. IsAllowedFileType expects extensions separated by "|" and adds
// the dot itself, so given this text it accepts "a.p21" and refuses ".P21", which has nothing
// before the dot.
QString FileTypesDefault() { return QStringLiteral("P21"); }

// Joins section, work folder and the suffix 01. keyBindings uses it too, so the key that is read
// and the key in the guideline table come from one rule and can't drift apart.
QString BuildSettingsKey(std::int32_t kind)
{
    const QString folder = GetBuildKindWorkFolder(kind);
    // A kind without a work folder gives an empty key. Without this test it would give the section
    // followed by a bare 01, which looks like a real key.
    return folder.isEmpty() ? QString() : kCheckSection + QLatin1Char('\\') + folder + QStringLiteral("01");
}

// An unknown key gives an empty list, so callers can loop over the result without testing it
// first.
const std::vector<GuidelineSetting> &GuidelineSettings(const QString &key)
{
    static const std::vector<GuidelineSetting> none;
    const auto it = guidelineTable().constFind(key.toLower());
    // Both branches are constant objects of the same type, so the expression yields a reference to
    // static storage. A branch of another type would create a temporary copy and leave the
    // returned reference dangling.
    return it == guidelineTable().constEnd() ? none : *it;
}

// Null means that the key is unknown or that its family lacks the item; a listed item whose
// guideline value is 0 still gives a pointer. The pointer leads into the static table and must not
// be deleted.
const GuidelineSetting *FindGuidelineSetting(const QString &key, const QString &name)
{
    for (const GuidelineSetting &s : GuidelineSettings(key))
        if (s.name.compare(name, Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

// The result holds every box of the key's family and nothing else, so an item the family lacks is
// absent, not false. The names keep the table's spelling, and a QHash compares case-sensitively,
// so look them up exactly as written there, unlike in FindGuidelineSetting.
QHash<QString, bool> ReadCheckSwitches(const QString &key, bool guideline, GuidelineFixes fixes)
{
    QHash<QString, bool> switches;
    for (const GuidelineSetting &s : GuidelineSettings(key)) {
        if (s.kind != ItemKind::Box)
            continue;
        const bool on = s.value != 0;
        // With the guideline followed, its mandatory items are on whatever is stored, while items
        // it leaves off can still be turned on by the user, unless fixes is Every. For MEET03,
        // MESerialNo (1) is then fixed on, and MEKanriKubun (0) is read from the settings, or
        // fixed off under Every.
        const bool fixed = guideline && (on || fixes == GuidelineFixes::Every);
        // The guideline value doubles as the default of the read, so a setting without a stored
        // value behaves as the guideline has it.
        switches.insert(s.name, fixed ? on : GetCheckSwitch(key, s.name, on));
    }
    return switches;
}

// Meant for number formats such as ICKojiNumberType: following the guideline gives 3 under
// INDEX_C03 whatever the user stored. A name missing from the key's list counts as 0.
std::int32_t ReadCheckNumber(const QString &key, const QString &name, bool guideline)
{
    const GuidelineSetting *s = FindGuidelineSetting(key, name);
    const std::int32_t value = s ? s->value : 0;
    if (guideline)
        return value;
    bool ok = true;
    const std::int32_t stored = GetCheckSettingLong(key, name, value, &ok);
    // If the read clears ok, the number it returned is dropped for the guideline's, so an unusable
    // entry doesn't change the way of checking.
    return ok ? stored : value;
}

// For a file-types item such as DRFileTypeDefault the guideline gives P21 and the settings aren't
// read at all. An item of another kind has no text in the table, so both the guideline result and
// the default of the read are empty for it.
QString ReadCheckText(const QString &key, const QString &name, bool guideline)
{
    const GuidelineSetting *s = FindGuidelineSetting(key, name);
    const QString value = s ? s->text : QString();
    return guideline ? value : VariantToText(GetCheckSetting(key, name, value));
}

} // namespace dt::xmlcc
