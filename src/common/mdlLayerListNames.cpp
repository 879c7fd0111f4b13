// The two names as the delivery guidelines for building works fix them, in upper case as delivered.
#include "common/mdlLayerListNames.h"

namespace dt {

QString GetLayerListFileName(bool originalFiles)
{
    return originalFiles ? QStringLiteral("LAYERL_O.PDF") : QStringLiteral("LAYERL_S.PDF");
}

} // namespace dt
