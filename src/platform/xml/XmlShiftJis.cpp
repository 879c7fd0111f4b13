// The code page 932 input handler for the parser: decodes the longest head of the bytes handed over
// that ends on a whole character and fits the output, leaving a character cut at the end of the
// chunk for the next call. The decoding itself is the code page layer's, exact to Windows.
#include "platform/xml/XmlShiftJis.h"

#include "platform/codepage/CodePage932.h"

#include <libxml/encoding.h>
#include <libxml/parser.h>

#include <cstring>
#include <mutex>

namespace dt::xml {

namespace {

// The names a declaration may use for the code page; the handler is registered under the first.
constexpr const char *kHandlerName = "SHIFT_JIS";
constexpr const char *kAliases[] = {"SJIS", "SHIFT-JIS", "MS_KANJI", "CP932", "WINDOWS-31J", "X-SJIS", "CSSHIFTJIS",
                                    "MS932", "IBM-943"};

// Whether the handler met undecodable bytes on this thread since the innermost watch began.
thread_local bool t_undecodable = false;

// No character of the code page takes more than three bytes of UTF-8.
constexpr int kMaxUtf8PerByte = 3;

int DecodeCp932(unsigned char *out, int *outlen, const unsigned char *in, int *inlen)
{
    if (!out || !outlen || !inlen || (!in && *inlen > 0))
        return -1;
    const int available = *inlen;
    const int limit = std::min(available, *outlen / kMaxUtf8PerByte);
    int take = 0;
    while (take < limit) {
        const unsigned char b = in[take];
        if (!codepage::IsLeadByte(b)) {
            ++take;
            continue;
        }
        if (take + 1 >= available)
            break; // the byte that completes it comes with the next chunk
        if (!codepage::IsTrailByte(in[take + 1])) {
            ++take; // read as Windows reads a lone lead byte; the next byte stands alone
            continue;
        }
        if (take + 2 > limit)
            break;
        take += 2;
    }
    bool lossy = false;
    const QByteArray utf8 =
        codepage::FromCP932(QByteArray::fromRawData(reinterpret_cast<const char *>(in), take), &lossy).toUtf8();
    t_undecodable = t_undecodable || lossy;
    std::memcpy(out, utf8.constData(), size_t(utf8.size()));
    *inlen = take;
    *outlen = int(utf8.size());
    return *outlen;
}

} // namespace

UndecodableWatch::UndecodableWatch() : outerSeen_(t_undecodable) { t_undecodable = false; }

UndecodableWatch::~UndecodableWatch() { t_undecodable = t_undecodable || outerSeen_; }

bool UndecodableWatch::Seen() const { return t_undecodable; }

void RegisterShiftJisEncoding()
{
    static std::once_flag once;
    std::call_once(once, [] {
        xmlInitParser();
        xmlNewCharEncodingHandler(kHandlerName, DecodeCp932, nullptr);
        for (const char *alias : kAliases)
            xmlAddEncodingAlias(kHandlerName, alias);
    });
}

} // namespace dt::xml
