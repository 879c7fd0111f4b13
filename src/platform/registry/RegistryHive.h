// One hive of our settings registry as it lives in its file: keys with their typed values, and the
// text form of that file. Key and value names compare without regard to case but keep the spelling
// of their first writer; a damaged line is skipped and counted so the rest of the file still reads.
#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <cstdint>

namespace dt::registry {

// The registry's value types, numbered as the programs that shared these settings numbered them.
enum class ValueType : std::uint32_t {
    None = 0,
    String = 1,
    ExpandString = 2,
    Binary = 3,
    DWord = 4,          // 32-bit, little-endian
    DWordBigEndian = 5, // 32-bit, big-endian
    Link = 6,
    MultiString = 7,    // texts separated by NUL characters
    QWord = 11,         // 64-bit, little-endian
};

// A stored value. The text types keep their text exactly as written (no code-page round trip);
// every other type keeps its raw bytes.
struct Value
{
    ValueType type = ValueType::None;
    QString text;
    QByteArray data;

    static Value Text(const QString &text, ValueType type = ValueType::String);
    static Value Bytes(const QByteArray &data, ValueType type = ValueType::Binary);
    static Value DWord(std::uint32_t number);

    bool isText() const;
    friend bool operator==(const Value &, const Value &) = default;
};

bool IsTextType(ValueType type);

// The key path in the form the hive keeps: segments joined by one backslash, empty segments
// (doubled, leading or trailing backslashes) dropped. Empty for the hive's own root.
QString NormalizeKeyPath(const QString &path);
// False for a path that no key may have (a segment holding a control character).
bool IsValidKeyPath(const QString &normalizedPath);

class HiveData
{
public:
    // True for the root, a stored key, and every key above a stored one.
    bool hasKey(const QString &normalizedPath) const;
    // Adds the key (its parents exist implicitly). False when it already existed.
    bool createKey(const QString &normalizedPath);
    // Null when the key or the value is missing. An empty name is the key's default value.
    const Value *value(const QString &normalizedPath, const QString &name) const;
    // Stores the value under the key, creating the key.
    void setValue(const QString &normalizedPath, const QString &name, const Value &value);

    // The file's text (UTF-8), headed by a comment naming the hive.
    QByteArray toText(const QString &hiveName) const;

    struct ParseResult;
    // Reads the file's text as far as it goes: lines that cannot be read are skipped and counted.
    static ParseResult fromText(const QByteArray &text);

private:
    struct Entry
    {
        QString name; // as first written
        Value value;
    };
    struct Key
    {
        QString path; // as first written
        QMap<QString, Entry> values; // by folded name
    };
    QMap<QString, Key> keys_; // by folded path
};

struct HiveData::ParseResult
{
    HiveData data;
    int damagedLines = 0;
    int firstDamagedLine = 0; // 1-based; 0 when none
};

} // namespace dt::registry
