// Our stand-in for the Windows registry: one settings file per hive in the user's config folder
// ("<config>/Pelvorn Corporation/Dovetrace/HKEY_CURRENT_USER.ini"). Only the current user's hive is
// written; the others are read-only files beside it. Every call reads the file afresh (a cheap
// compare when unchanged) and every write saves it at once, so another program sharing the file
// always sees our settings. The layer is a shared library: the main program and its components
// share one folder and one cache.
#pragma once

#include "platform/registry/RegistryHive.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace dt::registry {

// The hive handles, with the numbers the older programs passed for them.
enum class Hive : std::uint32_t {
    ClassesRoot = 0x80000000u,
    CurrentUser = 0x80000001u,
    LocalMachine = 0x80000002u,
    Users = 0x80000003u,
    PerformanceData = 0x80000004u,
    CurrentConfig = 0x80000005u,
};

inline constexpr Hive HKEY_CLASSES_ROOT = Hive::ClassesRoot;
inline constexpr Hive HKEY_CURRENT_USER = Hive::CurrentUser;
inline constexpr Hive HKEY_LOCAL_MACHINE = Hive::LocalMachine;
inline constexpr Hive HKEY_USERS = Hive::Users;
inline constexpr Hive HKEY_PERFORMANCE_DATA = Hive::PerformanceData;
inline constexpr Hive HKEY_CURRENT_CONFIG = Hive::CurrentConfig;

// "HKEY_CURRENT_USER" and so on.
QString HiveName(Hive hive);

// The folder that holds the hive files. Tests point it at a folder of their own; an empty text
// restores the default under the user's config folder.
QString Folder();
void SetFolder(const QString &folder);
// The file of a hive; empty for the performance-data hive, which has none.
QString HiveFile(Hive hive);

// True when the program may write the hive at all (the current user's only).
bool IsWritableHive(Hive hive);
// True when a write to the hive would be saved now (writable hive, file or folder writable).
bool CanWrite(Hive hive);

// Key paths are backslash-separated ("SOFTWARE\Pelvorn Corporation\Gantrel\3.0\Common");
// names of keys and values compare without regard to case.
bool KeyExists(Hive hive, const QString &keyPath);
// The stored value; nothing when the key or the value is missing. An empty name reads the key's
// default value.
std::optional<Value> ReadValue(Hive hive, const QString &keyPath, const QString &valueName);

// How a write found its key.
enum Disposition { WriteFailed = 0, CreatedNewKey = 1, OpenedExistingKey = 2 };
// Creates the key when missing and stores the value, both in one save of the hive file. On a
// failure (read-only hive, unreadable or unwritable file, invalid key path) nothing changes.
Disposition WriteValue(Hive hive, const QString &keyPath, const QString &valueName, const Value &value);

namespace detail {
// Writes a value even into a read-only hive: for tests that stand in for the machine's settings.
Disposition SeedValue(Hive hive, const QString &keyPath, const QString &valueName, const Value &value);
// Forgets which damaged files were reported, so a test can see the report again.
void ForgetDamageReports();
} // namespace detail

} // namespace dt::registry
