// Code page 932 tables, built once from the C library's converter and set right where its table
// and Windows' differ: one entry per UTF-16 unit for encoding and one per code for decoding, so that
// conversions and counts are table look-ups.
#include "platform/codepage/CodePage932.h"

#include <algorithm>
#include <array>
#include <iconv.h>
#include <memory>
#include <utility>

namespace dt::codepage {

namespace {

// The C library also writes the JIS forms of a few code page characters (wave dash, double vertical
// line, minus sign, em dash, and the yen sign and overline of JIS-Roman). Windows' table has no
// code for them, so they are outside the code page here; the string converter turns them into the
// characters a Windows user sees for them, with a note.
constexpr char16_t kNotInWindows[] = {u'\u301C', u'\u2016', u'\u2212', u'\u2014', u'\u00A5', u'\u203E'};

// Single bytes that the C library leaves undefined and Windows reads as these characters (and
// writes back as the same bytes).
constexpr std::pair<unsigned char, char16_t> kWindowsSingleBytes[] = {
    {0x80, u'\u0080'}, {0xA0, u'\uF8F0'}, {0xFD, u'\uF8F1'}, {0xFE, u'\uF8F2'}, {0xFF, u'\uF8F3'},
};

// Decoding table entry of a code without a character (U+FFFF is never one).
constexpr char16_t kNoChar = u'\uFFFF';

struct Tables
{
    std::array<int32_t, 0x10000> encode;  // UTF-16 unit -> code, -1 unmapped
    std::array<char16_t, 0x10000> decode; // code -> UTF-16 unit, kNoChar undefined

    Tables()
    {
        encode.fill(-1);
        decode.fill(kNoChar);
        iconv_t enc = iconv_open("CP932", "UTF-16LE");
        iconv_t dec = iconv_open("UTF-16LE", "CP932");
        if (enc == reinterpret_cast<iconv_t>(-1) || dec == reinterpret_cast<iconv_t>(-1))
            return;
        for (uint32_t u = 0; u < 0x10000; ++u) {
            if (u >= 0xD800 && u <= 0xDFFF)
                continue;
            char in[2] = {char(u & 0xFF), char(u >> 8)};
            unsigned char out[4] = {};
            char *ip = in, *op = reinterpret_cast<char *>(out);
            size_t il = 2, ol = sizeof out;
            iconv(enc, nullptr, nullptr, nullptr, nullptr);
            if (iconv(enc, &ip, &il, &op, &ol) == size_t(-1))
                continue;
            const size_t n = sizeof out - ol;
            if (n == 1)
                encode[u] = out[0];
            else if (n == 2)
                encode[u] = (out[0] << 8) | out[1];
        }
        auto decodeOne = [&](const char *bytes, size_t len) -> int {
            char *ip = const_cast<char *>(bytes);
            char16_t out[2] = {};
            char *op = reinterpret_cast<char *>(out);
            size_t il = len, ol = sizeof out;
            iconv(dec, nullptr, nullptr, nullptr, nullptr);
            if (iconv(dec, &ip, &il, &op, &ol) == size_t(-1) || sizeof out - ol != 2)
                return -1;
            return out[0];
        };
        for (int b = 0; b < 0x100; ++b) {
            if (IsLeadByte(b))
                continue;
            const char c = char(b);
            const int u = decodeOne(&c, 1);
            if (u >= 0)
                decode[b] = char16_t(u);
        }
        for (int lead = 0x81; lead <= 0xFC; ++lead) {
            if (!IsLeadByte(lead))
                continue;
            for (int trail = 0x40; trail <= 0xFC; ++trail) {
                const char two[2] = {char(lead), char(trail)};
                const int u = decodeOne(two, 2);
                if (u >= 0)
                    decode[(lead << 8) | trail] = char16_t(u);
            }
        }
        iconv_close(enc);
        iconv_close(dec);
        for (const char16_t ch : kNotInWindows)
            encode[ch] = -1;
        for (const auto &[byte, ch] : kWindowsSingleBytes) {
            encode[ch] = byte;
            decode[byte] = ch;
        }
    }
};

const Tables &tables()
{
    static const auto t = std::make_unique<Tables>();
    return *t;
}

} // namespace

int CodeOf(char16_t ch) { return tables().encode[ch]; }

int ByteLengthOf(char16_t ch)
{
    const int code = CodeOf(ch);
    return code > 0xFF ? 2 : 1;
}

qsizetype AppendCP932(QByteArray &out, QStringView text)
{
    const auto &encode = tables().encode;
    // At most two bytes per UTF-16 unit: room made with the growth of an appended text, written into,
    // and cut back to what was written.
    const qsizetype before = out.size();
    const qsizetype most = before + text.size() * 2;
    if (out.capacity() < most)
        out.reserve(std::max(most, out.capacity() * 2));
    out.resize(most);
    char *p = out.data() + before;
    const char16_t *in = text.utf16();
    const qsizetype size = text.size();
    qsizetype firstLost = -1;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t ch = in[i];
        const qsizetype at = i;
        if (QChar::isHighSurrogate(ch) && i + 1 < size && QChar::isLowSurrogate(in[i + 1]))
            ++i; // one substitute for the whole pair
        const int code = encode[ch];
        if (code < 0) {
            *p++ = kSubstitute;
            if (firstLost < 0)
                firstLost = at;
        } else if (code > 0xFF) {
            *p++ = char(code >> 8);
            *p++ = char(code & 0xFF);
        } else {
            *p++ = char(code);
        }
    }
    out.truncate(p - out.constData());
    return firstLost;
}

QByteArray ToCP932(const QString &text, bool *lossy)
{
    QByteArray out;
    const bool lost = AppendCP932(out, text) >= 0;
    if (lossy)
        *lossy = lost;
    return out;
}

QString FromCP932(const QByteArray &bytes, bool *lossy)
{
    const auto &t = tables();
    // At most one character per byte: written into a text of that size and cut back to what was
    // written, as the encoder does.
    QString out(bytes.size(), Qt::Uninitialized);
    char16_t *written = reinterpret_cast<char16_t *>(out.data());
    bool lost = false;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const unsigned char b = bytes[i];
        char16_t ch = kNoChar;
        if (!IsLeadByte(b)) {
            ch = t.decode[b];
        } else if (i + 1 < bytes.size() && IsTrailByte(static_cast<unsigned char>(bytes[i + 1]))) {
            ch = t.decode[(b << 8) | static_cast<unsigned char>(bytes[++i])];
            if (ch == kNoChar) {
                ch = kUndefinedCodeChar;
                lost = true;
            }
        }
        // A lead byte alone (a damaged or cut file): the byte after it, a line end say, stays itself.
        if (ch == kNoChar) {
            ch = kLoneLeadByteChar;
            lost = true;
        }
        *written++ = ch;
    }
    out.truncate(written - reinterpret_cast<const char16_t *>(out.constData()));
    if (lossy)
        *lossy = lost;
    return out;
}

int ByteLength(const QString &text)
{
    const auto &t = tables();
    int n = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t ch = text.at(i).unicode();
        if (QChar::isHighSurrogate(ch) && i + 1 < text.size() && QChar::isLowSurrogate(text.at(i + 1).unicode())) {
            ++i;
            n += 1;
            continue;
        }
        n += t.encode[ch] > 0xFF ? 2 : 1;
    }
    return n;
}

QString CutToBytes(const QString &text, int maxBytes)
{
    const auto &t = tables();
    int n = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const char16_t ch = text.at(i).unicode();
        qsizetype units = 1;
        int bytes = t.encode[ch] > 0xFF ? 2 : 1;
        if (QChar::isHighSurrogate(ch) && i + 1 < text.size() && QChar::isLowSurrogate(text.at(i + 1).unicode())) {
            units = 2;
            bytes = 1;
        }
        if (n + bytes > maxBytes)
            break;
        n += bytes;
        i += units;
    }
    return text.left(i);
}

QByteArray CutBytes(const QByteArray &bytes, int maxBytes)
{
    if (maxBytes <= 0)
        return {};
    if (bytes.size() <= maxBytes)
        return bytes;
    qsizetype i = 0;
    while (i < maxBytes) {
        // Characters as the reading sees them: a lead byte without a byte that may follow it stands alone.
        const bool pair = IsLeadByte(static_cast<unsigned char>(bytes[i])) && i + 1 < bytes.size() &&
                          IsTrailByte(static_cast<unsigned char>(bytes[i + 1]));
        const qsizetype step = pair ? 2 : 1;
        if (i + step > maxBytes)
            break;
        i += step;
    }
    return bytes.left(i);
}

} // namespace dt::codepage
