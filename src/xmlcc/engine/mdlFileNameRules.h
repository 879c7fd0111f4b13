// The guideline's naming of delivery files: a drawing file name encodes stage, kind, number and
// revision; an original file of a meeting, plan, facility or other document carries the document's
// prefix, serial and file number. Each rule is one whole-name, case-sensitive pattern.
#pragma once

#include <QString>

namespace dt::xmlcc {

bool IsDrawingFileName(const QString &name);
bool IsMeetFileName(const QString &name);
bool IsPlanFileName(const QString &name);
bool IsFacilityFileName(const QString &name);
bool IsPrgFileName(const QString &name);
bool IsChkFileName(const QString &name);

} // namespace dt::xmlcc
