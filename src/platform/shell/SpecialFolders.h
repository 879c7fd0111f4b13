// The system folders the shell names by number (CSIDL): the user's documents, desktop and data
// folders come from the desktop's standard locations; Windows' own folders exist only on Windows.
#pragma once

#include <QString>

namespace dt::shell {

// The folder's path (native form, never created); empty when this system has no such folder.
QString SpecialFolderPath(int csidl);

} // namespace dt::shell
