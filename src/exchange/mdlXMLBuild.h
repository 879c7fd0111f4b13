// The ten document kinds of a building-works delivery (1 plan … 10 others) and what depends on the
// kind: its title, XML file, folders on the medium and in the project, its three tables and its
// file category. The export, the import, the wizard and the check all ask here.
#pragma once

#include <QString>
#include <cstdint>

namespace dt {

inline constexpr int kBuildKindCount = 10;

// Each answers empty text (or 0) for a kind outside 1 to 10.
QString GetBuildKindTitle(int kind);
QString GetBuildKindXmlFile(int kind);
// The root element of the kind's management file ("plandata", "drawingdata").
QString GetBuildKindRoot(int kind);
QString GetBuildKindFolder(int kind);
QString GetBuildKindOrgFolder(int kind);
QString GetBuildKindWorkFolder(int kind);
QString GetBuildKindWorkOrgFolder(int kind);
QString GetBuildKindTable(int kind);
QString GetBuildKindOrgFilesTable(int kind);
QString GetBuildKindReserveTable(int kind);
std::int32_t GetBuildKindFolderId(int kind);

} // namespace dt
