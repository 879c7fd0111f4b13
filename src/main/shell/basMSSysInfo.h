// Where the system information viewer lives, as its installer registers it under
// HKEY_LOCAL_MACHINE; the version window's "システム情報" button starts what is found here.
#pragma once

#include <QString>

namespace dt {

// The viewer's command: the value PATH of "SOFTWARE\Microsoft\Shared Tools\MSINFO"; when that is
// empty, the value MSINFO of "SOFTWARE\Microsoft\Shared Tools Location" + "\MSINFO32.EXE" when that
// file exists. Empty when neither gives one.
QString GetSysInfoPath();

} // namespace dt
