// The check settings store over the registry layer, and the in-memory overlay that a guideline-mode
// run puts in front of it. The read rules are the store's own (missing: default; empty: empty),
// written here against ReadRegistryValue so they do not hang on any other reader's defaults.
#include "xmlcc/settings/mdlCheckSettings.h"

#include "common/Guideline.h"
#include "common/basRegCtrl2.h"
#include "common/mdlValueRules.h"

#include <QHash>

namespace dt::xmlcc {

namespace {

QHash<QString, QVariant> &overlay()
{
    static QHash<QString, QVariant> values;
    return values;
}

// Key and value names compare without regard to case, as the registry's do.
QString overlayKey(const QString &key, const QString &name)
{
    return key.toLower() + QLatin1Char('\n') + name.toLower();
}

QString storeKeyPath(const QString &key)
{
    return kRegistryRootKey + kRegistryProductKey + QLatin1Char('\\') + key;
}

} // namespace

bool IsFamily03(CheckDocument document, std::int32_t code)
{
    switch (document) {
    case CheckDocument::DrawingS:
    case CheckDocument::DrawingF:
        return !Guideline::IsDrawing02(code);
    case CheckDocument::Photo:
        return false;
    default:
        return !Guideline::OfIndexC(code).IsFamily02();
    }
}

QString CheckSettingsKey(CheckDocument document, std::int32_t code)
{
    static const char *const names[] = {"INDEX_C", "DRAWINGS", "MEET", "PLAN", "DRAWINGF", "", "OTHRS", "FACILITY"};
    if (document == CheckDocument::Photo)
        return kCheckSection;
    return kCheckSection + QLatin1Char('\\') + QLatin1String(names[int(document)])
           + (IsFamily03(document, code) ? QStringLiteral("03") : QStringLiteral("02"));
}

QVariant GetCheckSetting(const QString &key, const QString &name, const QVariant &defaultValue)
{
    const auto it = overlay().constFind(overlayKey(key, name));
    if (it != overlay().constEnd())
        return *it;
    const QVariant stored = ReadRegistryValue(HKEY_CURRENT_USER, storeKeyPath(key), name);
    return stored.isValid() ? stored : defaultValue;
}

std::int32_t GetCheckSettingLong(const QString &key, const QString &name, const QVariant &defaultValue, bool *ok)
{
    return ValLong(VariantToText(GetCheckSetting(key, name, defaultValue)), ok);
}

bool GetCheckSwitch(const QString &key, const QString &name, bool defaultOn)
{
    bool ok = true;
    const std::int32_t value = GetCheckSettingLong(key, name, defaultOn ? 1 : 0, &ok);
    return !ok || value != 0;
}

bool ReadCheckBoolean(const QVariant &value)
{
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    const QString text = value.toString().trimmed();
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    bool ok = false;
    const double number = text.toDouble(&ok);
    return ok && number != 0;
}

void SaveCheckSetting(const QString &key, const QString &name, const QVariant &value)
{
    WriteRegistryValue(HKEY_CURRENT_USER, storeKeyPath(key), name, value, kRegistryKindText);
}

void SetOverlayValue(const QString &key, const QString &name, const QVariant &value)
{
    overlay().insert(overlayKey(key, name), value);
}

void RemoveOverlayValue(const QString &key, const QString &name)
{
    overlay().remove(overlayKey(key, name));
}

bool HasOverlayValue(const QString &key, const QString &name)
{
    return overlay().contains(overlayKey(key, name));
}

void ClearOverlay()
{
    overlay().clear();
}

} // namespace dt::xmlcc
