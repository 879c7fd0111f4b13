// Typed registry reads and writes over our registry stand-in, converted the way the older programs
// converted them, so that values written by them or by another deliverable read the same.
#include "common/basRegCtrl2.h"

#include "common/mdlValueRules.h"
#include "platform/codepage/CodePage932.h"

#include <algorithm>

namespace dt {

namespace {

using registry::Value;
using registry::ValueType;

// Least significant byte first: 01 02 00 00 gives 1 + 2 × 256 = 513. Four bytes must be present;
// ReadRegistryValue tests the size before each call.
std::uint32_t LittleEndian32(const QByteArray &b)
{
    // char may be signed, so each byte passes through uint8_t first; otherwise 0xFF would widen to
    // 0xFFFFFFFF and fill the higher bytes.
    return std::uint32_t(std::uint8_t(b[0])) | (std::uint32_t(std::uint8_t(b[1])) << 8) |
           (std::uint32_t(std::uint8_t(b[2])) << 16) | (std::uint32_t(std::uint8_t(b[3])) << 24);
}

// Only the separator before the section is added here, so root must end with its own backslash, as
// kRegistryRootKey does.
QString SectionKey(const QString &root, const QString &productKey, const QString &section)
{
    return root + productKey + u'\\' + section;
}

} // namespace

QVariant ReadRegistryValue(Hive hive, const QString &keyPath, const QString &valueName)
{
    const auto stored = registry::ReadValue(hive, keyPath, valueName);
    if (!stored)
        return QVariant();
    const Value &v = *stored;
    switch (v.type) {
    case ValueType::String:
    case ValueType::ExpandString: {
        const qsizetype nul = v.text.indexOf(QChar(0));
        return QVariant(nul < 0 ? v.text : v.text.left(nul));
    }
    // Not cut like the plain strings above: the text is handed on with whatever separates its
    // entries.
    case ValueType::MultiString: return QVariant(v.text);
    case ValueType::Binary: return QVariant(v.data);
    case ValueType::DWord:
        // A wrong size falls through to the invalid QVariant at the end, so callers see it as a
        // missing value. The bits are taken as signed: FF FF FF FF reads as -1.
        if (v.data.size() == 4)
            return QVariant(std::int32_t(LittleEndian32(v.data)));
        break;
    case ValueType::DWordBigEndian:
        if (v.data.size() == 4) {
            // v refers to const data, so a copy is reversed: 00 00 00 01 becomes 01 00 00 00 and
            // reads as 1.
            QByteArray reversed = v.data;
            std::reverse(reversed.begin(), reversed.end());
            return QVariant(std::int32_t(LittleEndian32(reversed)));
        }
        break;
    case ValueType::QWord:
        if (v.data.size() == 8) {
            // The low half comes first. The high half is widened before the shift, because
            // shifting a 32-bit value by 32 is undefined.
            const std::uint64_t n = LittleEndian32(v.data.left(4)) | (std::uint64_t(LittleEndian32(v.data.mid(4))) << 32);
            return QVariant(qint64(n));
        }
        break;
    default: break;
    }
    return QVariant();
}

long WriteRegistryValue(Hive hive, const QString &keyPath, const QString &valueName, const QVariant &value, int kind)
{
    // Both conditions count: kind 3 with anything but a byte array is still written as text.
    if (kind == kRegistryKindBinary && value.typeId() == QMetaType::QByteArray) {
        registry::WriteValue(hive, keyPath, valueName, Value::Bytes(value.toByteArray()));
        return 0;
    }
    return registry::WriteValue(hive, keyPath, valueName, Value::Text(VariantToText(value)));
}

QVariant GetRegistryValue(const QString &productKey, const QString &section, const QString &valueName,
                          const QVariant &defaultValue, Hive hive, const QString &root)
{
    const QVariant v = ReadRegistryValue(hive, SectionKey(root, productKey, section), valueName);
    // The stored type wins over the default's type: a number saved through SetRegistryValue comes
    // back as text, while the default is returned just as it was passed.
    return v.isValid() ? v : defaultValue;
}

void SetRegistryValue(const QString &productKey, const QString &section, const QString &valueName,
                      const QVariant &value, Hive hive, const QString &root)
{
    WriteRegistryValue(hive, SectionKey(root, productKey, section), valueName, value, kRegistryKindText);
}

long GetPlatformId() { return 2; }

QString RegistryBytesToText(const QByteArray &bytes)
{
    // A NUL byte is never the second byte of a code page 932 character, so cutting first is safe.
    const qsizetype nul = bytes.indexOf('\0');
    return codepage::FromCP932(nul < 0 ? bytes : bytes.left(nul));
}

bool CanOpenRegistryKey(Hive hive, const QString &keyPath, std::uint32_t access)
{
    if (access == 0)
        return true;
    constexpr std::uint32_t order[] = {RegistryQueryValue, RegistrySetValue,   RegistryCreateSubKey, RegistryEnumerateSubKeys,
                                       RegistryNotify,     RegistryCreateLink, RegistryReadControl};
    constexpr std::uint32_t writing = RegistrySetValue | RegistryCreateSubKey | RegistryCreateLink;
    if (!registry::KeyExists(hive, keyPath))
        return false;
    // One obtainable right is enough: mask 3 (query and set) succeeds through query even in a hive
    // that cannot be written. Bits outside the list are ignored, so a mask of only such bits gives
    // false.
    for (std::uint32_t right : order) {
        if (!(access & right))
            continue;
        if (!(right & writing) || registry::CanWrite(hive))
            return true;
    }
    return false;
}

} // namespace dt
