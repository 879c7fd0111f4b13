// The older names as data: per document the target key and the names (or, for the drawings, the
// suffixes after DS / DF), with the one spelling that changed on the way (ContensCheck).
#include "xmlcc/settings/mdlConvertCheckSettings.h"

#include "common/basFileIO.h"
#include "common/basRegCtrl2.h"
#include "common/mdlValueRules.h"
#include "xmlcc/settings/mdlCheckSettings.h"

#include <QStringList>

namespace dt::xmlcc {

namespace {

// Brings the older flat values of the check settings into the keys of family 02, one document at a
// time. ConvertCheckSettingsOnce goes on only when GetOldMainProgramPath finds the older program
// and the flag is not yet set; it then walks the table of olderDocuments, reads each older name
// from the flat section and saves the text under the name presentName gives. The flag is saved
// last, so a run that stops halfway starts over at the next call and writes the same values again.
const QString kAppPathsKey = QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\DTMAIN1.EXE");

struct OlderDocument
{
    const char *key;
    const char *oldPrefix; // prefix of the older names ("" when they are listed whole)
    // Put in front of a listed name for the target: DS and DF names both become DR names, kept
    // apart by their keys.
    const char *newPrefix;
    QStringList names;
};

// Each suffix stands for two older values: ZumenName is read as DSZumenName and as DFZumenName,
// and both are saved as DRZumenName, under DRAWINGS02 and DRAWINGF02.
const QStringList kDrawingSuffixes = {
    "ContensCheck", "ZumenName", "ZumenFile", "Maker", "SoftwareName", "ZumenRatio", "ZumenNo", "DateCheck",
    "ZumenLayer", "SpecDateCheck", "SpecCharacterCheck", "BasyoSS", "BasyoSE", "BasyoKS", "BasyoKE", "BasyoWest",
    "BasyoEast", "BasyoNorth", "BasyoSouth", "PointDimension", "PointWest", "PointEast", "PointNorth", "PointSouth",
    "Address", "BasePointLatitude", "BasePointLongitude", "BasePointNo", "BasePointX", "BasePointY", "CompNote",
    "OrderNote", "FilePlace", "Reserve"};

// Works on its own copy, so the shared suffix list keeps both names for the DRAWINGS02 row.
QStringList withoutSpec(QStringList names)
{
    names.removeAll(QStringLiteral("SpecDateCheck"));
    names.removeAll(QStringLiteral("SpecCharacterCheck"));
    return names;
}

const std::vector<OlderDocument> &olderDocuments()
{
    static const std::vector<OlderDocument> docs = {
        {"INDEX_C02", "", "",
         {"ICContensCheck", "ICKojiNendo", "ICKojiNumber", "ICKojiNumberType", "ICKojiKasen", "ICKojiName",
          "ICKojiBunya", "ICKojiGyosyu", "ICKojiKosyu", "ICKojiKoho", "ICKojiAddrCode", "ICKojiAddr", "ICKojiDate",
          "ICKojiNaiyou", "ICBasyoSS", "ICBasyoSE", "ICBasyoKS", "ICBasyoKE", "ICBasyoWest", "ICBasyoEast",
          "ICBasyoNorth", "ICBasyoSouth", "ICSisetuName", "ICKojiOrder1", "ICKojiOrder2", "ICKojiOrder3",
          "ICKojiOrderCode", "ICKojiComp", "ICKojiCompCode", "ICReserve"}},
        {"MEET02", "", "",
         {"MEContentsCheck", "MESerialNo", "MEMeetTypeName", "MEMeetName", "MEKanriKubun", "MEMeetNo", "MEMaker",
          "MEOrderName", "MEIssueDate", "MEAcceptDate", "MECompleteDate", "MEIssueDateCheck", "MEAcceptDateCheck",
          "MECompleteDateCheck", "MEFileName", "MESoftwareName", "MENaiyo", "MEDateCheck", "MEFileCharacterCheck",
          "MECompNote", "MEOrderNote", "MEReserve"}},
        {"PLAN02", "", "",
         {"PLSerialNo", "PLPlanName", "PLFileName", "PLSoftwareName", "PLNaiyo", "PLDateCheck",
          "PLFileCharacterCheck", "PLCompNote", "PLOrderNote", "PLReserve", "PLContentsCheck"}},
        {"OTHRS02", "", "",
         {"OTSerialNo", "OTDataName", "OTDataKind", "OTFilePlace", "OTFileName", "OTSoftwareName", "OTNaiyo",
          "OTDateCheck", "OTFileCharacterCheck", "OTCompNote", "OTOrderNote", "OTReserve", "OTContentsCheck"}},
        {"FACILITY02", "", "",
         {"FCSerialNo", "FCFacilityName", "FCFileName", "FCFileNameJP", "FCSoftwareName", "FCNaiyo", "FCDateCheck",
          "FCFileCharacterCheck", "FCCompNote", "FCOrderNote", "FCReserve", "FCContentsCheck"}},
        {"DRAWINGS02", "DS", "DR", kDrawingSuffixes},
        {"DRAWINGF02", "DF", "DR", withoutSpec(kDrawingSuffixes)},
    };
    return docs;
}

// The present name of an older one: the prefix swapped and ContensCheck spelled ContentsCheck.
QString presentName(const OlderDocument &doc, const QString &name)
{
    QString present = QLatin1String(doc.newPrefix) + name;
    // DS with ContensCheck becomes DRContentsCheck, and ICContensCheck becomes ICContentsCheck;
    // MEContentsCheck does not end in the older spelling and passes unchanged.
    if (present.endsWith(QLatin1String("ContensCheck")))
        present.replace(QLatin1String("ContensCheck"), QLatin1String("ContentsCheck"));
    return present;
}

} // namespace

QString GetOldMainProgramPath()
{
    const QString folder =
        RemoveTrailingBackslash(VariantToText(ReadRegistryValue(HKEY_LOCAL_MACHINE, kAppPathsKey, QStringLiteral("Path"))));
    // A path entry alone is not enough: the program file must still be in the folder.
    if (folder.isEmpty() || !PathOrFileExists(folder + QStringLiteral("\\DTMAIN1.EXE")))
        return QString();
    return folder;
}

void ConvertCheckSettingsOnce()
{
    // Leaves without setting the flag, so the conversion can still take place if the older program
    // appears later.
    if (GetOldMainProgramPath().isEmpty())
        return;
    bool ok = true;
    const std::int32_t done = GetCheckSettingLong(kCheckSection, QStringLiteral("Convert_H1606"), QStringLiteral("0"), &ok);
    // A missing flag reads as 0. One that does not fit 32 bits also counts as not set, and the
    // conversion runs.
    if (ok && done != 0)
        return;
    for (const OlderDocument &doc : olderDocuments()) {
        const QString target = kCheckSection + QLatin1Char('\\') + QLatin1String(doc.key);
        for (const QString &name : doc.names) {
            const QString older = QLatin1String(doc.oldPrefix) + name;
            const QString text = VariantToText(GetCheckSetting(kCheckSection, older, QString()));
            // Missing and empty older values both arrive here as empty text and leave the target
            // alone; a non-empty one replaces what the target holds.
            if (!text.isEmpty())
                SaveCheckSetting(target, presentName(doc, name), text);
        }
    }
    SaveCheckSetting(kCheckSection, QStringLiteral("Convert_H1606"), QStringLiteral("1"));
}

} // namespace dt::xmlcc
