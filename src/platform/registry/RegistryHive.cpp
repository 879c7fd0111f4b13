// The hive file format: "[key path]" lines, then one line per value:
//   "name"="text"    @="default value"    "n"=dword:0000001f    "b"=hex:01,02,ff
//   "e"=str(2):"%TEMP%"    "q"=hex(b):...   (type number in hex for the rarer types)
// Texts are UTF-8 with the escapes \\ \" \0 \n \r \t \uXXXX, so one value is always one line.
#include "platform/registry/RegistryHive.h"

#include <QStringDecoder>

namespace dt::registry {

namespace {

// Folded text serves as the map key for lookups, while Key.path and Entry.name keep the spelling
// that goes back into the file.
QString Fold(const QString &s) { return s.toCaseFolded(); }

// Quote writes these characters as escapes; key paths must not contain them, because a "[...]"
// header has no escapes and a line feed would split it.
bool IsControl(QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; }

// LineReader::quoted undoes exactly these escapes, so an escape added here needs its case there
// too, or the saved line comes back as damaged.
QByteArray Quote(const QString &s)
{
    QString out;
    out.reserve(s.size() + 2);
    out += u'"';
    for (QChar c : s) {
        switch (c.unicode()) {
        case u'\\': out += QStringLiteral("\\\\"); break;
        case u'"': out += QStringLiteral("\\\""); break;
        case 0: out += QStringLiteral("\\0"); break;
        case u'\n': out += QStringLiteral("\\n"); break;
        case u'\r': out += QStringLiteral("\\r"); break;
        case u'\t': out += QStringLiteral("\\t"); break;
        default:
            if (IsControl(c))
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QChar(u'0'));
            else
                out += c;
        }
    }
    out += u'"';
    return out.toUtf8();
}

QByteArray HexList(const QByteArray &data)
{
    return data.toHex(',');
}

// The plain forms come first and the numbered ones catch the rest. A DWord whose data is not four
// bytes long therefore goes out as hex(type), which keeps its bytes and its type when read back.
QByteArray ValueText(const Value &v)
{
    const auto type = static_cast<std::uint32_t>(v.type);
    if (v.type == ValueType::String)
        return Quote(v.text);
    if (v.isText())
        return "str(" + QByteArray::number(type, 16) + "):" + Quote(v.text);
    if (v.type == ValueType::DWord && v.data.size() == 4) {
        const auto *b = reinterpret_cast<const unsigned char *>(v.data.constData());
        // The bytes lie lowest first, whatever the machine's own order: 1f 00 00 00 gives
        // 0000001f. The top byte is widened before the shift because a set high bit would not fit
        // a signed int.
        const std::uint32_t n = b[0] | (b[1] << 8) | (b[2] << 16) | (std::uint32_t(b[3]) << 24);
        return "dword:" + QByteArray::number(n, 16).rightJustified(8, '0');
    }
    if (v.type == ValueType::Binary)
        return "hex:" + HexList(v.data);
    return "hex(" + QByteArray::number(type, 16) + "):" + HexList(v.data);
}

// A cursor over one line of the file.
struct LineReader
{
    // Only a view, so the text of the line must outlive the reader.
    QStringView s;
    qsizetype i = 0;

    bool atEnd() const { return i >= s.size(); }
    // A mismatch leaves the position where it was, so a caller can try one literal after another.
    // The other readers may have moved on when they fail, and their callers give the line up.
    bool take(QStringView literal)
    {
        if (!s.mid(i).startsWith(literal))
            return false;
        i += literal.size();
        return true;
    }
    void skipBlanks()
    {
        while (!atEnd() && (s[i] == u' ' || s[i] == u'\t'))
            ++i;
    }
    // Reads a quoted text from the opening quote through the closing one. On failure the output
    // may hold a part of the text and must not be used.
    bool quoted(QString &out)
    {
        if (!take(u"\""))
            return false;
        out.clear();
        while (!atEnd()) {
            const QChar c = s[i++];
            if (c == u'"')
                return true;
            if (c != u'\\') {
                out += c;
                continue;
            }
            if (atEnd())
                return false;
            const QChar e = s[i++];
            switch (e.unicode()) {
            case u'\\': out += u'\\'; break;
            case u'"': out += u'"'; break;
            // Takes the one digit only: \01 is a null character followed by the digit 1.
            case u'0': out += QChar(0); break;
            case u'n': out += u'\n'; break;
            case u'r': out += u'\r'; break;
            case u't': out += u'\t'; break;
            case u'u': {
                if (i + 4 > s.size())
                    return false;
                bool ok = false;
                const uint code = s.mid(i, 4).toUInt(&ok, 16);
                if (!ok)
                    return false;
                out += QChar(char16_t(code));
                i += 4;
                break;
            }
            default: return false;
            }
        }
        return false; // no closing quote: a cut-off line
    }
    bool hexNumberInParens(std::uint32_t &out)
    {
        if (!take(u"("))
            return false;
        const qsizetype close = s.indexOf(u')', i);
        if (close < 0)
            return false;
        bool ok = false;
        out = s.mid(i, close - i).toUInt(&ok, 16);
        i = close + 1;
        return ok;
    }
    // Takes all that is left of the line, so nothing may follow the bytes. An empty list is a
    // valid empty value; a trailing comma leaves an empty part and fails.
    bool hexBytes(QByteArray &out)
    {
        out.clear();
        const QStringView rest = s.mid(i).trimmed();
        i = s.size();
        if (rest.isEmpty())
            return true;
        for (QStringView part : rest.split(u',')) {
            part = part.trimmed();
            bool ok = false;
            const uint b = part.toUInt(&ok, 16);
            if (!ok || part.size() != 2)
                return false;
            out.append(char(b));
        }
        return true;
    }
};

// Accepts a line only as a whole; on false the name may already be changed, so the caller drops
// both results.
bool ParseValueLine(QStringView line, QString &name, Value &value)
{
    LineReader r{line};
    if (r.take(u"@"))
        name.clear();
    else if (!r.quoted(name))
        return false;
    r.skipBlanks();
    if (!r.take(u"="))
        return false;
    r.skipBlanks();

    if (r.take(u"dword:")) {
        const QStringView digits = line.mid(r.i).trimmed();
        bool ok = false;
        const uint n = digits.toUInt(&ok, 16);
        if (!ok || digits.size() != 8)
            return false;
        value = Value::DWord(n);
        return true;
    }
    // Tried before the bare "hex", which would match this form as well and then fail for want of a
    // parenthesis.
    if (r.take(u"hex:")) {
        QByteArray bytes;
        if (!r.hexBytes(bytes))
            return false;
        value = Value::Bytes(bytes);
        return true;
    }
    std::uint32_t type = 0;
    if (r.take(u"hex")) {
        QByteArray bytes;
        if (!r.hexNumberInParens(type) || !r.take(u":") || !r.hexBytes(bytes))
            return false;
        // Keeps the rule that text types carry their content in text and the others in data,
        // whichever form the line used.
        if (IsTextType(ValueType(type)))
            value = Value::Text(QString::fromUtf8(bytes), ValueType(type));
        else
            value = Value::Bytes(bytes, ValueType(type));
        return true;
    }
    // A bare quoted text has no type number and stays a String; "str(...)" replaces the type
    // before the text is read.
    type = static_cast<std::uint32_t>(ValueType::String);
    if (r.take(u"str") && (!r.hexNumberInParens(type) || !r.take(u":")))
        return false;
    QString text;
    if (!r.quoted(text))
        return false;
    r.skipBlanks();
    if (!r.atEnd())
        return false;
    value = IsTextType(ValueType(type)) ? Value::Text(text, ValueType(type))
                                        : Value::Bytes(text.toUtf8(), ValueType(type));
    return true;
}

} // namespace

Value Value::Text(const QString &text, ValueType type) { return Value{type, text, {}}; }
Value Value::Bytes(const QByteArray &data, ValueType type) { return Value{type, {}, data}; }

// Builds the lowest-byte-first form that ValueText expects: 0x1f becomes 1f 00 00 00.
Value Value::DWord(std::uint32_t n)
{
    QByteArray b(4, '\0');
    for (int k = 0; k < 4; ++k)
        b[k] = char((n >> (8 * k)) & 0xFF);
    return Value{ValueType::DWord, {}, b};
}

bool Value::isText() const { return IsTextType(type); }

bool IsTextType(ValueType type)
{
    return type == ValueType::String || type == ValueType::ExpandString || type == ValueType::MultiString;
}

QString NormalizeKeyPath(const QString &path)
{
    return path.split(u'\\', Qt::SkipEmptyParts).join(u'\\');
}

bool IsValidKeyPath(const QString &normalizedPath)
{
    for (QChar c : normalizedPath)
        if (IsControl(c))
            return false;
    return true;
}

// The root exists even in an empty hive, and a key exists when only a key below it is stored:
// SOFTWARE\Common makes SOFTWARE exist. Expects a normalized path.
bool HiveData::hasKey(const QString &path) const
{
    if (path.isEmpty())
        return true;
    const QString folded = Fold(path);
    if (keys_.contains(folded))
        return true;
    // The backslash keeps SOFTWARE2 from counting as a child of SOFTWARE. The search starts at the
    // prefix itself because other names, such as "SOFTWARE X", can sort between a key and its
    // children.
    const QString childPrefix = folded + u'\\';
    const auto it = keys_.lowerBound(childPrefix);
    return it != keys_.end() && it.key().startsWith(childPrefix);
}

// Returns false and stores nothing for a key that exists, even one implied by a child; setValue
// adds its record once it gets a value.
bool HiveData::createKey(const QString &path)
{
    if (hasKey(path))
        return false;
    keys_.insert(Fold(path), Key{path, {}});
    return true;
}

// The pointer leads into this object's own map, so copy the value before changing the hive. A key
// known only through its children gives null.
const Value *HiveData::value(const QString &path, const QString &name) const
{
    const auto key = keys_.constFind(Fold(path));
    if (key == keys_.cend())
        return nullptr;
    const auto entry = key->values.constFind(Fold(name));
    return entry == key->values.cend() ? nullptr : &entry->value;
}

// An existing key or value keeps its first spelling; only the content is replaced. Expects a
// normalized path, since it does not check or tidy it.
void HiveData::setValue(const QString &path, const QString &name, const Value &value)
{
    const QString foldedPath = Fold(path);
    auto key = keys_.find(foldedPath);
    if (key == keys_.end())
        key = keys_.insert(foldedPath, Key{path, {}});
    const QString foldedName = Fold(name);
    auto entry = key->values.find(foldedName);
    if (entry == key->values.end())
        key->values.insert(foldedName, Entry{name, value});
    else
        entry->value = value;
}

// The same content must give the same bytes, because Store compares this text with the file to
// skip needless writes. Comments read from a file are not kept, so a save drops them.
QByteArray HiveData::toText(const QString &hiveName) const
{
    QByteArray out = "; Dovetrace settings, hive " + hiveName.toUtf8() + ". One \"[key]\" line per key, one line per value.\n";
    for (const Key &key : keys_) {
        out += "\n[" + key.path.toUtf8() + "]\n";
        for (const Entry &e : key.values)
            out += (e.name.isEmpty() ? QByteArray("@") : Quote(e.name)) + '=' + ValueText(e.value) + '\n';
    }
    return out;
}

// Goes on past damaged lines and counts them; Load reports the file when the count is above zero.
// Lines are numbered from 1.
HiveData::ParseResult HiveData::fromText(const QByteArray &text)
{
    ParseResult result;
    auto damaged = [&result](int lineNo) {
        if (result.damagedLines++ == 0)
            result.firstDamagedLine = lineNo;
    };

    QByteArray body = text;
    if (body.startsWith("\xEF\xBB\xBF"))
        body.remove(0, 3);
    QString currentKey;
    bool inKey = false;
    int lineNo = 0;
    for (const QByteArray &raw : body.split('\n')) {
        ++lineNo;
        // Each line gets its own stateless decoder, so a bad byte in one does not affect the
        // decoding of the next. The conversion to QString does the decoding, so hasError is asked
        // after it.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString decoded = utf8.decode(raw);
        const QString line = decoded.trimmed();
        if (utf8.hasError()) {
            damaged(lineNo);
            continue;
        }
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[')) {
            const QString path = NormalizeKeyPath(line.mid(1, line.size() - 2));
            if (!line.endsWith(u']') || !IsValidKeyPath(path)) {
                damaged(lineNo);
                inKey = false; // values below a broken header must not land in another key
                continue;
            }
            currentKey = path;
            inKey = true;
            // A header that repeats a key, in whatever case, adds to that key; if a value name
            // repeats too, the last line wins.
            result.data.createKey(currentKey);
            continue;
        }
        QString name;
        Value value;
        // A value line before the first header has no key to go to and counts as damaged.
        if (!inKey || !ParseValueLine(line, name, value)) {
            damaged(lineNo);
            continue;
        }
        result.data.setValue(currentKey, name, value);
    }
    return result;
}

} // namespace dt::registry
