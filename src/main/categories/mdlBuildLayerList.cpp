// Names and folders of the layer-list files of the completion drawings.
#include "categories/mdlBuildLayerList.h"

#include "database/mdlDTDB.h"

namespace dt {

QString GetLayerListDeliveryFolder(bool originalFiles)
{
    return originalFiles ? QStringLiteral("DRAWINGF\\ORG") : QStringLiteral("DRAWINGF");
}

QString GetLayerListFolder(int)
{
    return GetProjectFolder() + QStringLiteral("\\B_DRAWF\\LAYERL");
}

QString GetLayerListFilePath(bool originalFiles)
{
    return GetLayerListFolder() + QLatin1Char('\\') + GetLayerListFileName(originalFiles);
}

} // namespace dt
