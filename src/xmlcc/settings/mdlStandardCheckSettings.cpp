// The guideline values of the civil documents as data, one table per document (both families in
// one row), and the overlay cycle built on them.
#include "xmlcc/settings/mdlStandardCheckSettings.h"

#include "common/mdlValueRules.h"
#include "xmlcc/settings/CheckSettingItems.h"

namespace dt::xmlcc {

namespace {

// Builds the list of guideline values for one document and code, and lays it over the stored
// settings or lifts it again. GuidelineValuesFor takes the column of the code's family and
// resolves the negative markers: -1 drops the name, -2 takes the code itself, -3 looks the value
// up among the settings window's rows. Apply and restore both walk that list under the same key,
// so restore must get the document and code that apply got; another code can select other names
// and another key.
constexpr std::int32_t kNone = -1;
// The photo document's PHKojiNumberType takes the apply's argument.
constexpr std::int32_t kArgument = -2;
// The value the document's settings window gives the name (its default is the guideline's value);
// only the rule values and the photo values, which no window edits, are written here.
constexpr std::int32_t W = -3;

// Each row gives the name, then the value for family 02, then for family 03. ICKojiKasen exists
// only in 02 and ICBasyoKasen only in 03. Unlike the other civil tables, this one has no DataCheck
// row.
const std::vector<GuidelineValue> kIndexC = {
    {"ICContentsCheck", W, W},  {"ICKojiNendo", W, W},     {"ICKojiNumber", W, W},   {"ICKojiKasen", W, kNone},
    {"ICBasyoKasen", kNone, W}, {"ICKojiName", W, W},      {"ICKojiBunya", W, W},    {"ICKojiGyosyu", W, W},
    {"ICKojiKosyu", W, W},      {"ICKojiKoho", W, W},      {"ICKojiAddrCode", W, W}, {"ICKojiAddr", W, W},
    {"ICKojiDate", W, W},       {"ICKojiNaiyou", W, W},    {"ICKojiNumberType", W, W}, {"ICBasyoSS", W, W},
    {"ICBasyoSE", W, W},        {"ICBasyoKS", W, W},       {"ICBasyoKE", W, W},      {"ICBasyoWest", W, W},
    {"ICBasyoEast", W, W},      {"ICBasyoNorth", W, W},    {"ICBasyoSouth", W, W},   {"ICSisetuName", W, W},
    {"ICKojiOrder1", W, W},     {"ICKojiOrder2", W, W},    {"ICKojiOrder3", W, W},   {"ICKojiOrderCode", W, W},
    {"ICKojiComp", W, W},       {"ICKojiCompCode", W, W},  {"ICReserve", W, W},      {"ICKojiCorinsVersion", kNone, W},
    {"ICBasyoLand", kNone, W},  {"ICBasyoDivision", kNone, W}, {"ICBasyoKasenCode", kNone, W},
    {"ICBasyoLRCode", kNone, W},
};

// The drawing list; the last two rows exist in the DRAWINGS keys alone.
const std::vector<GuidelineValue> kDrawingS = {
    {"DRDataCheck", 1, 1},          {"DRZumenName", W, W},          {"DRZumenFile", W, W},
    {"DRMaker", W, W},              {"DRSoftwareName", W, W},       {"DRZumenRatio", W, W},
    {"DRZumenNo", W, W},            {"DRTargetKosyu", kNone, W},    {"DRAddedZumenMark", kNone, W},
    {"DRAddedZumenNote", kNone, W}, {"DRBasyoSS", W, kNone},        {"DRBasyoSE", W, kNone},
    {"DRBasyoKS", W, kNone},        {"DRBasyoKE", W, kNone},        {"DRBasyoWest", W, kNone},
    {"DRBasyoEast", W, kNone},      {"DRBasyoNorth", W, kNone},     {"DRBasyoSouth", W, kNone},
    {"DRPointDimension", W, kNone}, {"DRPointWest", W, kNone},      {"DRPointEast", W, kNone},
    {"DRPointNorth", W, kNone},     {"DRPointSouth", W, kNone},     {"DRAddress", W, kNone},
    {"DRBaseNecessary", kNone, W},  {"DRBasePointLand", kNone, W},  {"DRBasePointLatitude", W, W},
    {"DRBasePointLongitude", W, W}, {"DRBasePointNo", W, W},        {"DRBasePointX", W, W},
    {"DRBasePointY", W, W},         {"DRAddLayerName", kNone, W},   {"DRAddLayerNote", kNone, W},
    {"DRCompNote", W, W},           {"DROrderNote", W, W},          {"DRFilePlace", W, kNone},
    {"DRReserve", W, W},            {"DRContentsCheck", W, W},      {"DRDateCheck", W, W},
    {"DRZumenLayer", W, W},         {"DRSpecDateCheck", W, W},      {"DRSpecCharacterCheck", W, W},
};

// Copies the drawing list without its last two rows at the first call. The cut goes by position,
// so DRSpecDateCheck and DRSpecCharacterCheck must stay at the end of kDrawingS; a row added after
// them would be cut in their place.
const std::vector<GuidelineValue> &drawingF()
{
    static const std::vector<GuidelineValue> list(kDrawingS.begin(), kDrawingS.end() - 2);
    return list;
}

// MEDataCheck carries its value here instead of W, so it is laid down without a lookup. MEMeetNo
// belongs to family 02 alone, while the upper and lower serial numbers, the two reference names
// and MEFileNameJP belong to 03 alone.
const std::vector<GuidelineValue> kMeet = {
    {"MEDataCheck", 1, 1},         {"MESerialNo", W, W},          {"MEUpperSerialNo", kNone, W},
    {"MELowerSerialNo", kNone, W}, {"MEMeetTypeName", W, W},      {"MEMeetName", W, W},
    {"MEKanriKubun", W, W},        {"MEMeetNo", W, kNone},        {"MEReferZumen", kNone, W},
    {"MEReferPhoto", kNone, W},    {"MEMaker", W, W},             {"MEOrderName", W, W},
    {"MEIssueDate", W, W},         {"MEAcceptDate", W, W},        {"MECompleteDate", W, W},
    {"MEIssueDateCheck", W, W},    {"MEAcceptDateCheck", W, W},   {"MECompleteDateCheck", W, W},
    {"MEFileName", W, W},          {"MEFileNameJP", kNone, W},    {"MESoftwareName", W, W},
    {"MENaiyo", W, W},             {"MEDateCheck", W, W},         {"MEFileCharacterCheck", W, W},
    {"MECompNote", W, W},          {"MEOrderNote", W, W},         {"MEReserve", W, W},
    {"MEContentsCheck", W, W},
};

// The families differ in PLFileNameJP alone, which only 03 has.
const std::vector<GuidelineValue> kPlan = {
    {"PLDataCheck", 1, 1},    {"PLSerialNo", W, W},     {"PLPlanName", W, W},          {"PLFileName", W, W},
    {"PLFileNameJP", kNone, W}, {"PLSoftwareName", W, W}, {"PLNaiyo", W, W},           {"PLDateCheck", W, W},
    {"PLFileCharacterCheck", W, W}, {"PLCompNote", W, W}, {"PLOrderNote", W, W},       {"PLReserve", W, W},
    {"PLContentsCheck", W, W},
};

// Family 02 alone has OTDataKind and OTFilePlace; family 03 alone has the two subfolder names and
// OTFileNameJP.
const std::vector<GuidelineValue> kOthrs = {
    {"OTDataCheck", 1, 1},      {"OTSubFolder", kNone, W}, {"OTSubFolderJP", kNone, W}, {"OTSerialNo", W, W},
    {"OTDataName", W, W},       {"OTDataKind", W, kNone},  {"OTFilePlace", W, kNone},   {"OTFileName", W, W},
    {"OTFileNameJP", kNone, W}, {"OTSoftwareName", W, W},  {"OTNaiyo", W, W},           {"OTDateCheck", W, W},
    {"OTFileCharacterCheck", W, W}, {"OTCompNote", W, W},  {"OTOrderNote", W, W},       {"OTReserve", W, W},
    {"OTContentsCheck", W, W},
};

// FCFileNameJP is listed for family 03 only. In a 02 run nothing is laid over it, so a read still
// gives the stored value, such as one carried over by the settings conversion.
const std::vector<GuidelineValue> kFacility = {
    {"FCDataCheck", 1, 1},    {"FCSerialNo", W, W},     {"FCFacilityName", W, W},      {"FCFileName", W, W},
    {"FCFileNameJP", kNone, W}, {"FCSoftwareName", W, W}, {"FCNaiyo", W, W},           {"FCDateCheck", W, W},
    {"FCFileCharacterCheck", W, W}, {"FCCompNote", W, W}, {"FCOrderNote", W, W},       {"FCReserve", W, W},
    {"FCContentsCheck", W, W},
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

// Hands out a reference to a table that lives as long as the program, so callers can walk it
// without a copy.
static const std::vector<GuidelineValue> &guidelineValues(CheckDocument document)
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
    // Reached only by a value outside the enumeration, as every named document returns above.
    return kIndexC;
}

// Family and key come from the same code, so the chosen column fits the key. For Meet with a
// family 02 code the key is MEET02, MEMeetNo is in the result and MEFileNameJP is not.
std::vector<std::pair<QString, std::int32_t>> GuidelineValuesFor(CheckDocument document, std::int32_t code)
{
    const bool family03 = IsFamily03(document, code);
    const QString key = CheckSettingsKey(document, code);
    std::vector<std::pair<QString, std::int32_t>> out;
    for (const GuidelineValue &v : guidelineValues(document)) {
        std::int32_t value = family03 ? v.family03 : v.family02;
        if (value == kNone)
            continue;
        // Only the photo table holds this marker. Photo ignores the code for its family and key,
        // so code 3 simply gives PHKojiNumberType the value 3.
        if (value == kArgument)
            value = code;
        if (value == W) {
            const GuidelineSetting *s = FindGuidelineSetting(key, QLatin1String(v.name));
            // A name without a row in the settings window is left out, so apply does not cover it
            // and reads go on to the stored value or the caller's default.
            if (!s)
                continue;
            value = s->value;
        }
        out.emplace_back(QString::fromLatin1(v.name), value);
    }
    return out;
}

// The numbers go in as text, the form in which SaveCheckSetting stores values, so readers convert
// both alike. A value already in the overlay under the same name is replaced, not stacked.
void ApplyStandardCheckSettings(CheckDocument document, std::int32_t code)
{
    const QString key = CheckSettingsKey(document, code);
    for (const auto &[name, value] : GuidelineValuesFor(document, code))
        SetOverlayValue(key, name, QString::number(value));
}

// Removes the names outright and brings back no earlier overlay value: after two applies, one
// restore lifts both. A name that is not in the overlay does no harm.
void RestoreCheckSettings(CheckDocument document, std::int32_t code)
{
    const QString key = CheckSettingsKey(document, code);
    for (const auto &[name, value] : GuidelineValuesFor(document, code))
        RemoveOverlayValue(key, name);
}

// The texts stand in the order of CheckDocument, whose number is the index; a new document needs
// its name at the same place. The drawings have separate switches here, DSDataCheck and
// DFDataCheck, though both guideline lists use DRDataCheck.
QString GuidelineSwitchName(CheckDocument document)
{
    static const char *const names[] = {"ICDataCheck", "DSDataCheck", "MEDataCheck", "PLDataCheck",
                                        "DFDataCheck", "PHDataCheck", "OTDataCheck", "FCDataCheck"};
    return QString::fromLatin1(names[int(document)]);
}

// Differs from ReadCheckBoolean: the word True is off here because it does not begin with a
// number, and 0.4 is off because it rounds to 0, while ReadCheckBoolean takes both as on.
bool ReadCheckFlag(const QVariant &value)
{
    bool ok = true;
    const std::int32_t number = ValLong(VariantToText(value), &ok);
    return !ok || number != 0;
}

} // namespace dt::xmlcc
