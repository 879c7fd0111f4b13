// The shipped code masters' paths in the install folder.
#include "common/mdlCodeMasterPaths.h"

#include "common/mdlAppCommon.h"

namespace dt {

QString GetAddressMasterPath() { return GetAppPath() + QStringLiteral("\\Address.dat"); }
QString GetOrderMasterPath() { return GetAppPath() + QStringLiteral("\\Order3.dat"); }

} // namespace dt
