// The check settings store: every test of the data check is switched, or given its limit, by a value
// kept per document and guideline family under "xmlchk" of the product's settings. Reads go through
// the guideline overlay first, so that a run in guideline mode sees the guideline's values while the
// user's stored values stay exactly as they are (nothing is written to put them in force).
#pragma once

#include <QString>
#include <QVariant>
#include <cstdint>

namespace dt::xmlcc {

// The section that holds the flat values and, below it, one key per document and family.
inline const QString kCheckSection = QStringLiteral("xmlchk");

// The civil documents that have settings of their own, in the order a run handles them.
enum class CheckDocument { IndexC, DrawingS, Meet, Plan, DrawingF, Photo, Othrs, Facility };

// Whether the standard code puts the document in the 03 family. The key follows the checker the
// civil driver creates for the code: INDEX_C, MEET, PLAN, OTHRS and FACILITY are 02 only for
// IndexC 1 and 2, the drawings only for the drawing codes 1 to 3; every other code is 03.
bool IsFamily03(CheckDocument document, std::int32_t code);
// "xmlchk\MEET03", "xmlchk\DRAWINGS02" ...; "xmlchk" for the photo document.
QString CheckSettingsKey(CheckDocument document, std::int32_t code);

// The stored value (text cut at its first NUL, or a 32-bit number) or the default when the key or
// the value is missing; an empty stored text stays the empty text. The overlay answers first.
QVariant GetCheckSetting(const QString &key, const QString &name, const QVariant &defaultValue);
// The number the value's text begins with, rounded half to even; 0 for an empty text or one that
// does not begin with a number. A number outside 32 bits sets *ok false and gives 0.
std::int32_t GetCheckSettingLong(const QString &key, const QString &name, const QVariant &defaultValue,
                                 bool *ok = nullptr);
// GetCheckSettingLong read as a switch: on when not 0. A value that cannot be converted at all
// (a number too large) counts as on, as the run's switches always have.
bool GetCheckSwitch(const QString &key, const QString &name, bool defaultOn);
// A guideline switch that a checker reads as a Boolean: a number (on when not 0) or the words True
// and False; any other text, the empty one included, is off.
bool ReadCheckBoolean(const QVariant &value);
// Writes the value as text under the key (created when missing); failures are silent.
void SaveCheckSetting(const QString &key, const QString &name, const QVariant &value);

// The overlay: values that stand in for stored ones while a guideline-mode run is under way. It
// lives in memory only, so a crash or a second program never finds the guideline's values stored.
void SetOverlayValue(const QString &key, const QString &name, const QVariant &value);
void RemoveOverlayValue(const QString &key, const QString &name);
bool HasOverlayValue(const QString &key, const QString &name);
void ClearOverlay();

} // namespace dt::xmlcc
