// The naming rules as patterns of the common wildcard rule: "[...]" one listed character, "?" any one
// character, "*" any run. Matching is case-sensitive, so a lower-case letter never fits a set.
#include "xmlcc/engine/mdlFileNameRules.h"

#include "common/mdlValueRules.h"

namespace dt::xmlcc {

namespace {

// The letter set as the guideline writes it (N before M).
#define DT_LETTERS "ABCDEFGHIJKLNMOPQRSTUVWXYZ"
#define DT_DIGITS "0123456789"
// "nn_nn.x": a digit or letter, a digit, "_", a digit or letter, a digit, a dot and one or more.
#define DT_SERIAL_FILE "[" DT_DIGITS DT_LETTERS "][" DT_DIGITS "]_[" DT_DIGITS DT_LETTERS "][" DT_DIGITS "].?*"

const QString kDrawing = QStringLiteral("[SDCM][" DT_DIGITS DT_LETTERS "][" DT_LETTERS "][" DT_LETTERS "][" DT_DIGITS
                                        "][" DT_DIGITS "][" DT_DIGITS "][" DT_DIGITS DT_LETTERS "].?*");
const QString kMeet = QStringLiteral("M[" DT_DIGITS "][" DT_DIGITS "][" DT_DIGITS "][" DT_DIGITS "]_[" DT_DIGITS
                                     DT_LETTERS "][" DT_DIGITS "].?*");
const QString kPlan = QStringLiteral("PLA" DT_SERIAL_FILE);
const QString kFacility = QStringLiteral("FCL" DT_SERIAL_FILE);
const QString kPrg = QStringLiteral("PRG" DT_SERIAL_FILE);
const QString kChk = QStringLiteral("CHK" DT_SERIAL_FILE);

#undef DT_SERIAL_FILE
#undef DT_DIGITS
#undef DT_LETTERS

bool matches(const QString &name, const QString &pattern)
{
    return !name.isEmpty() && Like(name, pattern, Qt::CaseSensitive);
}

} // namespace

bool IsDrawingFileName(const QString &name) { return matches(name, kDrawing); }
bool IsMeetFileName(const QString &name) { return matches(name, kMeet); }
bool IsPlanFileName(const QString &name) { return matches(name, kPlan); }
bool IsFacilityFileName(const QString &name) { return matches(name, kFacility); }
bool IsPrgFileName(const QString &name) { return matches(name, kPrg); }
bool IsChkFileName(const QString &name) { return matches(name, kChk); }

} // namespace dt::xmlcc
