// Where the shipped code masters that several libraries open lie: in the install folder, which is
// never written. The information library's pickers and the label designer's pickers open these.
#pragma once

#include <QString>

namespace dt {

// Stored-form paths (backslashes) of Address.dat and Order3.dat.
QString GetAddressMasterPath();
QString GetOrderMasterPath();

} // namespace dt
