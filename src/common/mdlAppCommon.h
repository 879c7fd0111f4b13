// The application's identity: its install folder, the Data folder and its four titles, each read
// once from section Common of the settings and kept for the rest of the run. The install folder is
// returned as stored (backslash form); callers turn it into a native path where it meets the disk.
#pragma once

#include <QString>

namespace dt {

// Common\Path without one trailing backslash; the running program's folder when the value is missing.
QString GetAppPath();
// GetAppPath() + "\Data".
QString GetDataFolder();
// Common\Title, else "Dovetrace 3.0": the title of message boxes and of the main window.
QString GetAppTitle();
// Common\TitleNoVer, else "Dovetrace".
QString GetTitleNoVersion();
// Common\FormalTitle, else "Tiverlo Dovetrace 3.0".
QString GetFormalTitle();
// Common\FormalTitleNoVer, else "Tiverlo Dovetrace".
QString GetFormalTitleNoVersion();

namespace detail {
// Empties the five identity caches, so that each test starts from the registry.
void ResetAppIdentityCaches();
} // namespace detail

} // namespace dt
