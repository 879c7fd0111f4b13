// The typed registry layer of the common library: read and write one value under any hive and key,
// and the product-relative pair GetRegistryValue / SetRegistryValue that every deliverable uses for
// its settings. Values travel as QVariant; nothing here reports to the user or throws.
#pragma once

#include "platform/registry/Registry.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <cstdint>

namespace dt {

using registry::Hive;
using registry::HKEY_CLASSES_ROOT;
using registry::HKEY_CURRENT_CONFIG;
using registry::HKEY_CURRENT_USER;
using registry::HKEY_LOCAL_MACHINE;
using registry::HKEY_PERFORMANCE_DATA;
using registry::HKEY_USERS;

// The maker's key and this product's key below it: every setting of the system lives under
// HKEY_CURRENT_USER\SOFTWARE\Pelvorn Corporation\Gantrel\3.0\<section>.
inline const QString kRegistryRootKey = QStringLiteral("SOFTWARE\\Pelvorn Corporation\\");
inline const QString kRegistryProductKey = QStringLiteral("Gantrel\\3.0");

// Kinds of value that WriteRegistryValue stores.
inline constexpr int kRegistryKindText = 1;
inline constexpr int kRegistryKindBinary = 3;

// Access rights that CanOpenRegistryKey tries, in this order.
enum RegistryAccess : std::uint32_t {
    RegistryQueryValue = 1,
    RegistrySetValue = 2,
    RegistryCreateSubKey = 4,
    RegistryEnumerateSubKeys = 8,
    RegistryNotify = 16,
    RegistryCreateLink = 32,
    RegistryReadControl = 131072,
};

// The value converted by its stored type: text (a plain or expandable string cut before its first
// NUL; a multi-string whole), QByteArray (binary), qint32 (32-bit, either byte order), qint64
// (64-bit); an invalid QVariant when the key or value is missing or of another type or size.
QVariant ReadRegistryValue(Hive hive, const QString &keyPath, const QString &valueName);

// Creates or opens the key and writes the value: with kind 3 a byte array as a binary value,
// anything else as a string value holding its text form (VariantToText). Returns the key's
// disposition after a text write (1 created, 2 opened), 0 after a binary write and on failure.
long WriteRegistryValue(Hive hive, const QString &keyPath, const QString &valueName, const QVariant &value,
                        int kind = kRegistryKindText);

// The value under root + productKey + "\" + section, or the default when ReadRegistryValue gives
// nothing (a value that exists but is empty is returned as the empty text).
QVariant GetRegistryValue(const QString &productKey, const QString &section, const QString &valueName,
                          const QVariant &defaultValue = QVariant(), Hive hive = HKEY_CURRENT_USER,
                          const QString &root = kRegistryRootKey);

// Writes the value as text under root + productKey + "\" + section; failures are ignored.
void SetRegistryValue(const QString &productKey, const QString &section, const QString &valueName,
                      const QVariant &value, Hive hive = HKEY_CURRENT_USER, const QString &root = kRegistryRootKey);

// The platform id the older programs checked: always 2 (the NT family).
long GetPlatformId();

// The bytes as code page 932 text, cut before the first NUL.
QString RegistryBytesToText(const QByteArray &bytes);

// True when the key opens with at least one of the requested rights (RegistryAccess bits); true for
// an empty mask. Reading rights need the key to exist; writing rights also a hive we may save.
bool CanOpenRegistryKey(Hive hive, const QString &keyPath, std::uint32_t access);

} // namespace dt
