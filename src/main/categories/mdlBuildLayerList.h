// The two PDF layer lists of a building-works delivery (drawing files and drawing original files):
// their fixed names, their folder on the delivery medium and where the project keeps its copies.
// Pure text compositions; nothing here looks at the disk.
#pragma once

#include "common/mdlLayerListNames.h" // GetLayerListFileName

#include <QString>

namespace dt {

// "DRAWINGF\ORG" or "DRAWINGF": relative to the medium's root, no trailing "\".
QString GetLayerListDeliveryFolder(bool originalFiles);
// The project folder + "\B_DRAWF\LAYERL" (the argument is not used).
QString GetLayerListFolder(int unused = 0);
// GetLayerListFolder + "\" + GetLayerListFileName.
QString GetLayerListFilePath(bool originalFiles);

} // namespace dt
