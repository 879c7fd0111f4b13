// Application settings by section and value name, over the typed registry layer.
#include "common/mdlRegConst.h"

#include "common/mdlValueRules.h"

namespace dt {

// Maps a section and value name onto the registry key of this product and converts what is read
// there into numbers. The numeric readers all start from the plain reader, turn its result into
// text and parse that, so stored numbers and stored text follow one path.
QString AppSettingsKey(const QString &section) { return kRegistryRootKey + kRegistryProductKey + u'\\' + section; }

QVariant ReadAppSetting(const QString &section, const QString &valueName, const QVariant &defaultValue)
{
    return GetRegistryValue(kRegistryProductKey, section, valueName, defaultValue, HKEY_CURRENT_USER, kRegistryRootKey);
}

std::int32_t ReadAppSettingLong(const QString &section, const QString &valueName, const QVariant &defaultValue)
{
    bool ok = false;
    // The flag reports only whether the number fits. With a default of 5, "abc" gives 0, while
    // "3000000000" gives 5.
    const std::int32_t n = ValLong(VariantToText(ReadAppSetting(section, valueName, defaultValue)), &ok);
    return ok ? n : ValLong(VariantToText(defaultValue));
}

double ReadAppSettingDouble(const QString &section, const QString &valueName, const QVariant &defaultValue)
{
    // The default passes through the same text conversion, and is used only when nothing is
    // stored.
    return Val(VariantToText(ReadAppSetting(section, valueName, defaultValue)));
}

float ReadAppSettingSingle(const QString &section, const QString &valueName, const QVariant &defaultValue)
{
    return float(ReadAppSettingDouble(section, valueName, defaultValue));
}

long WriteAppSetting(const QString &section, const QString &valueName, const QVariant &value)
{
    return WriteRegistryValue(HKEY_CURRENT_USER, AppSettingsKey(section), valueName, value, kRegistryKindText);
}

} // namespace dt
