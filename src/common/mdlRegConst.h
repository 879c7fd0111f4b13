// The application-settings layer: the system's own settings under
// HKEY_CURRENT_USER\SOFTWARE\Pelvorn Corporation\Gantrel\3.0, addressed by section and value name.
// Every setting is stored as text; the numeric readers take the leading number of that text.
#pragma once

#include "common/basRegCtrl2.h"

#include <QString>
#include <QVariant>
#include <cstdint>

namespace dt {

// "SOFTWARE\Pelvorn Corporation\Gantrel\3.0\" + section: the full key of a section.
QString AppSettingsKey(const QString &section);

// The stored value (usually text, a number when another program stored a 32-bit value), or the
// default when the value or its key is missing. A value that exists but is empty reads empty.
QVariant ReadAppSetting(const QString &section, const QString &valueName, const QVariant &defaultValue = QVariant());
// The leading number of ReadAppSetting's text form, rounded to a 32-bit whole number (halves to
// even); 0 when the text does not begin with a number. A number too large for 32 bits counts as
// unreadable and gives the default converted the same way (0 when that fails too).
std::int32_t ReadAppSettingLong(const QString &section, const QString &valueName, const QVariant &defaultValue = QVariant());
// The same leading number, unrounded.
double ReadAppSettingDouble(const QString &section, const QString &valueName, const QVariant &defaultValue = QVariant());
float ReadAppSettingSingle(const QString &section, const QString &valueName, const QVariant &defaultValue = QVariant());

// Writes the value's text form (the number 20 as "20"); the key's disposition (1 created,
// 2 opened), 0 on failure.
long WriteAppSetting(const QString &section, const QString &valueName, const QVariant &value);

} // namespace dt
