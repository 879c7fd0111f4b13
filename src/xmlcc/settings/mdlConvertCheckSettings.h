// Carries the check settings of the older, flat layout (every value directly in "xmlchk", the drawing
// documents under DS and DF names) into the family-02 keys, once per user, the first time a check
// component is made on a machine where the older main program is installed.
#pragma once

#include <QString>

namespace dt::xmlcc {

// The older main program's folder (its application-path entry, without trailing backslashes) when
// DTMAIN1.EXE is there; else the empty text.
QString GetOldMainProgramPath();
// Copies every non-empty older value to its present name and key, then sets Convert_H1606; does
// nothing without the older program or once the flag is set. Failures are silent.
void ConvertCheckSettingsOnce();

} // namespace dt::xmlcc
