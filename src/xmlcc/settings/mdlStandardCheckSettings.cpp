// The guideline values of the civil documents as data, one table per document (both families in
// one row), and the overlay cycle built on them.
#include "xmlcc/settings/mdlStandardCheckSettings.h"

#include "common/mdlValueRules.h"

namespace dt::xmlcc {

namespace {

constexpr std::int32_t kNone = -1;
// The photo document's PHKojiNumberType takes the apply's argument.
constexpr std::int32_t kArgument = -2;

const std::vector<GuidelineValue> kIndexC = {
    {"ICContentsCheck", 1, 1},  {"ICKojiNendo", 1, 1},     {"ICKojiNumber", 1, 1},   {"ICKojiKasen", 0, kNone},
    {"ICBasyoKasen", kNone, 0}, {"ICKojiName", 1, 1},      {"ICKojiBunya", 1, 1},    {"ICKojiGyosyu", 1, 1},
    {"ICKojiKosyu", 1, 1},      {"ICKojiKoho", 1, 1},      {"ICKojiAddrCode", 1, 1}, {"ICKojiAddr", 1, 1},
    {"ICKojiDate", 1, 1},       {"ICKojiNaiyou", 1, 1},    {"ICKojiNumberType", 1, 3}, {"ICBasyoSS", 0, 0},
    {"ICBasyoSE", 0, 0},        {"ICBasyoKS", 0, 0},       {"ICBasyoKE", 0, 0},      {"ICBasyoWest", 0, 1},
    {"ICBasyoEast", 0, 1},      {"ICBasyoNorth", 0, 1},    {"ICBasyoSouth", 0, 1},   {"ICSisetuName", 0, 0},
    {"ICKojiOrder1", 1, 1},     {"ICKojiOrder2", 1, 1},    {"ICKojiOrder3", 1, 1},   {"ICKojiOrderCode", 1, 1},
    {"ICKojiComp", 1, 1},       {"ICKojiCompCode", 0, 0},  {"ICReserve", 0, 0},      {"ICKojiCorinsVersion", kNone, 1},
    {"ICBasyoLand", kNone, 1},  {"ICBasyoDivision", kNone, 0}, {"ICBasyoKasenCode", kNone, 0},
    {"ICBasyoLRCode", kNone, 0},
};

// The drawing list; the last two rows exist in the DRAWINGS keys alone.
const std::vector<GuidelineValue> kDrawingS = {
    {"DRDataCheck", 1, 1},          {"DRZumenName", 1, 1},          {"DRZumenFile", 1, 1},
    {"DRMaker", 1, 1},              {"DRSoftwareName", 1, 1},       {"DRZumenRatio", 1, 1},
    {"DRZumenNo", 1, 1},            {"DRTargetKosyu", kNone, 1},    {"DRAddedZumenMark", kNone, 0},
    {"DRAddedZumenNote", kNone, 0}, {"DRBasyoSS", 0, kNone},        {"DRBasyoSE", 0, kNone},
    {"DRBasyoKS", 0, kNone},        {"DRBasyoKE", 0, kNone},        {"DRBasyoWest", 0, kNone},
    {"DRBasyoEast", 0, kNone},      {"DRBasyoNorth", 0, kNone},     {"DRBasyoSouth", 0, kNone},
    {"DRPointDimension", 0, kNone}, {"DRPointWest", 0, kNone},      {"DRPointEast", 0, kNone},
    {"DRPointNorth", 0, kNone},     {"DRPointSouth", 0, kNone},     {"DRAddress", 0, kNone},
    {"DRBaseNecessary", kNone, 1},  {"DRBasePointLand", kNone, 1},  {"DRBasePointLatitude", 0, 0},
    {"DRBasePointLongitude", 0, 0}, {"DRBasePointNo", 0, 0},        {"DRBasePointX", 0, 0},
    {"DRBasePointY", 0, 0},         {"DRAddLayerName", kNone, 1},   {"DRAddLayerNote", kNone, 1},
    {"DRCompNote", 0, 0},           {"DROrderNote", 0, 0},          {"DRFilePlace", 0, kNone},
    {"DRReserve", 0, 0},            {"DRContentsCheck", 1, 1},      {"DRDateCheck", 0, 0},
    {"DRZumenLayer", 0, 0},         {"DRSpecDateCheck", 0, 0},      {"DRSpecCharacterCheck", 0, 0},
};

const std::vector<GuidelineValue> &drawingF()
{
    static const std::vector<GuidelineValue> list(kDrawingS.begin(), kDrawingS.end() - 2);
    return list;
}

const std::vector<GuidelineValue> kMeet = {
    {"MEDataCheck", 1, 1},         {"MESerialNo", 1, 1},          {"MEUpperSerialNo", kNone, 0},
    {"MELowerSerialNo", kNone, 0}, {"MEMeetTypeName", 1, 1},      {"MEMeetName", 1, 1},
    {"MEKanriKubun", 0, 0},        {"MEMeetNo", 0, kNone},        {"MEReferZumen", kNone, 0},
    {"MEReferPhoto", kNone, 0},    {"MEMaker", 1, 1},             {"MEOrderName", 1, 1},
    {"MEIssueDate", 1, 1},         {"MEAcceptDate", 1, 1},        {"MECompleteDate", 0, 0},
    {"MEIssueDateCheck", 0, 0},    {"MEAcceptDateCheck", 0, 0},   {"MECompleteDateCheck", 0, 0},
    {"MEFileName", 1, 1},          {"MEFileNameJP", kNone, 0},    {"MESoftwareName", 1, 1},
    {"MENaiyo", 1, 1},             {"MEDateCheck", 0, 0},         {"MEFileCharacterCheck", 0, 0},
    {"MECompNote", 0, 0},          {"MEOrderNote", 0, 0},         {"MEReserve", 0, 0},
    {"MEContentsCheck", 1, 1},
};

const std::vector<GuidelineValue> kPlan = {
    {"PLDataCheck", 1, 1},    {"PLSerialNo", 1, 1},     {"PLPlanName", 1, 1},          {"PLFileName", 1, 1},
    {"PLFileNameJP", kNone, 0}, {"PLSoftwareName", 1, 1}, {"PLNaiyo", 1, 1},           {"PLDateCheck", 0, 0},
    {"PLFileCharacterCheck", 0, 0}, {"PLCompNote", 0, 0}, {"PLOrderNote", 0, 0},       {"PLReserve", 0, 0},
    {"PLContentsCheck", 1, 1},
};

const std::vector<GuidelineValue> kOthrs = {
    {"OTDataCheck", 1, 1},      {"OTSubFolder", kNone, 1}, {"OTSubFolderJP", kNone, 0}, {"OTSerialNo", 1, 1},
    {"OTDataName", 1, 1},       {"OTDataKind", 1, kNone},  {"OTFilePlace", 0, kNone},   {"OTFileName", 1, 1},
    {"OTFileNameJP", kNone, 0}, {"OTSoftwareName", 1, 1},  {"OTNaiyo", 1, 1},           {"OTDateCheck", 0, 0},
    {"OTFileCharacterCheck", 0, 0}, {"OTCompNote", 0, 0},  {"OTOrderNote", 0, 0},       {"OTReserve", 0, 0},
    {"OTContentsCheck", 1, 1},
};

const std::vector<GuidelineValue> kFacility = {
    {"FCDataCheck", 1, 1},    {"FCSerialNo", 1, 1},     {"FCFacilityName", 1, 1},      {"FCFileName", 1, 1},
    {"FCFileNameJP", kNone, 0}, {"FCSoftwareName", 1, 1}, {"FCNaiyo", 1, 1},           {"FCDateCheck", 0, 0},
    {"FCFileCharacterCheck", 0, 0}, {"FCCompNote", 0, 0}, {"FCOrderNote", 0, 0},       {"FCReserve", 0, 0},
    {"FCContentsCheck", 1, 1},
};

// The photo values are the same in every family.
const std::vector<GuidelineValue> kPhoto = {
    {"PHKojiNendo", 1, 1},       {"PHKojiNumber", 1, 1},      {"PHKojiKasen", 0, 0},
    {"PHKojiName", 1, 1},        {"PHKojiPlace", 1, 1},       {"PHKojiDate", 0, 0},
    {"PHKojiOrder1", 1, 1},      {"PHKojiOrder2", 0, 0},      {"PHKojiOrder3", 0, 0},
    {"PHKojiOrderCode", 1, 1},   {"PHKojiComp", 1, 1},        {"PHKojiCompCode", 0, 0},
    {"PHKojiNumberType", kArgument, kArgument}, {"PHPhotoBunrui", 1, 1}, {"PHPhotoBunruiData", 1, 1},
    {"PHPhotoKubun", 1, 1},      {"PHPhotoKubunData", 1, 1},  {"PHPhotoFolderData", 0, 0},
    {"PHPhotoTitle", 1, 1},      {"PHPhotoPlace", 0, 0},      {"PHPhotoDateData", 0, 0},
    {"PHPhotoValue", 0, 0},      {"PHPhotoPixels", 0, 0},     {"PHPhotoFileType", 1, 1},
    {"PHPhotoDraPixels", 0, 0},  {"PHPhotoDraTitle", 1, 1},   {"PHContensCheck", 1, 1},
    {"PHPhotoPixelsData", 80, 80}, {"PHDateCheck", 0, 0},
};

} // namespace

const std::vector<GuidelineValue> &GuidelineValues(CheckDocument document)
{
    switch (document) {
    case CheckDocument::IndexC: return kIndexC;
    case CheckDocument::DrawingS: return kDrawingS;
    case CheckDocument::Meet: return kMeet;
    case CheckDocument::Plan: return kPlan;
    case CheckDocument::DrawingF: return drawingF();
    case CheckDocument::Photo: return kPhoto;
    case CheckDocument::Othrs: return kOthrs;
    case CheckDocument::Facility: return kFacility;
    }
    return kIndexC;
}

std::vector<std::pair<QString, std::int32_t>> GuidelineValuesFor(CheckDocument document, std::int32_t code)
{
    const bool family03 = IsFamily03(document, code);
    std::vector<std::pair<QString, std::int32_t>> out;
    for (const GuidelineValue &v : GuidelineValues(document)) {
        std::int32_t value = family03 ? v.family03 : v.family02;
        if (value == kNone)
            continue;
        if (value == kArgument)
            value = code;
        out.emplace_back(QString::fromLatin1(v.name), value);
    }
    return out;
}

void ApplyStandardCheckSettings(CheckDocument document, std::int32_t code)
{
    const QString key = CheckSettingsKey(document, code);
    for (const auto &[name, value] : GuidelineValuesFor(document, code))
        SetOverlayValue(key, name, QString::number(value));
}

void RestoreCheckSettings(CheckDocument document, std::int32_t code)
{
    const QString key = CheckSettingsKey(document, code);
    for (const auto &[name, value] : GuidelineValuesFor(document, code))
        RemoveOverlayValue(key, name);
}

QString GuidelineSwitchName(CheckDocument document)
{
    static const char *const names[] = {"ICDataCheck", "DSDataCheck", "MEDataCheck", "PLDataCheck",
                                        "DFDataCheck", "PHDataCheck", "OTDataCheck", "FCDataCheck"};
    return QString::fromLatin1(names[int(document)]);
}

bool ReadCheckFlag(const QVariant &value)
{
    bool ok = true;
    const std::int32_t number = ValLong(VariantToText(value), &ok);
    return !ok || number != 0;
}

} // namespace dt::xmlcc
