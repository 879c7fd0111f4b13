// The division rule and the software texts of the delivery files.
#include "xmlxc/export/mdlXMLExport.h"

#include "common/basFileIO.h"
#include "common/mdlRegConst.h"

namespace dt {

// Decides whether an export is divided over media and supplies the software texts.
// ResolveDivideMode looks up the drive type and hands it to DivideModeOfDrive, which holds the
// rule; the empty-folder test comes first so that no drive type is asked for an empty path.
bool ResolveDivideMode(bool userDivide, const QString &saveFolder)
{
    return !saveFolder.isEmpty() && DivideModeOfDrive(userDivide, saveFolder, GetDriveTypeCode(saveFolder));
}

bool DivideModeOfDrive(bool userDivide, const QString &saveFolder, int driveType)
{
    if (saveFolder.isEmpty())
        return false;
    // The user's choice counts only for fixed and network drives: with userDivide false a
    // removable drive still gives true.
    switch (driveType) {
    case drive::Removable:
        return true;
    case drive::Fixed:
    case drive::Network:
        return userDivide;
    default:
        return false;
    }
}

QString GetAppVersionText()
{
    return QStringLiteral("Version %1.%2").arg(kLibraryMajorVersion).arg(kLibraryMinorVersion);
}

QString GetLibraryRevisionText() { return QString::number(kLibraryRevision); }

QString GetSoftwareNameText() { return QStringLiteral("Tiverlo Dovetrace"); }

QString GetMakerNameText() { return QStringLiteral("株式会社ペルヴォン"); }

QString GetMakerContactText()
{
    return ReadAppSetting(QStringLiteral("Options"), QStringLiteral("MakerContact"), QString()).toString();
}

} // namespace dt
