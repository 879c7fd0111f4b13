// Small rules of the export that several writers and drivers share: whether a target divides the
// delivery over media, and the texts by which the delivery files name this software.
#pragma once

#include <QString>
#include <cstdint>

namespace dt {

// The exchange library's version: major, minor and the revision (build) number that the files
// carry in "ソフトメーカ用TAG".
inline constexpr int kLibraryMajorVersion = 3;
inline constexpr int kLibraryMinorVersion = 0;
inline constexpr int kLibraryRevision = 1;

// Whether an export into the folder divides the delivery: a removable drive always does, a fixed
// or network drive when the user asked, any other drive (and an empty folder) never.
bool ResolveDivideMode(bool userDivide, const QString &saveFolder);
// The same rule for a drive type already known (drive type codes of GetDriveTypeCode).
bool DivideModeOfDrive(bool userDivide, const QString &saveFolder, int driveType);

// "Version 3.0".
QString GetAppVersionText();
// The revision number in decimal.
QString GetLibraryRevisionText();
// "Tiverlo Dovetrace" and "株式会社ペルヴォン", as the software information of the files names them.
QString GetSoftwareNameText();
QString GetMakerNameText();
// The maker's contact line of the software information: the text of the setting
// Options\MakerContact, empty when it is not set. Nothing here invents an address.
QString GetMakerContactText();

} // namespace dt
