// A byte stream with a little look-ahead, a tokenizer, and a parser that walks the file's
// sections in order. Nesting is counted, never recursed into; strings and records keep bounded
// parts; every loop advances through the file, so the parse ends at the file's end at the latest.
#include "sxf/ExchangeFile.h"

#include "platform/codepage/CodePage932.h"

#include <QCoreApplication>
#include <QFile>
#include <filesystem>

namespace dt::sxf {

namespace {

constexpr qint64 kChunkBytes = 1 << 16;
// Chunks read between two turns of the event loop: the caller's windows stay responsive while a
// long drawing is read.
constexpr int kChunksPerEventTurn = 16;
// Deeper nesting than any drawing needs is taken as a malformed file.
constexpr int kMaxDepth = 10000;

class ByteStream
{
public:
    explicit ByteStream(QFile &file) : file_(file) {}

    // The byte ahead places from here, or -1 at the end of the file (or on a read error).
    int Peek(int ahead = 0)
    {
        if (pos_ + ahead >= buffer_.size() && !Fill(ahead + 1))
            return -1;
        return static_cast<unsigned char>(buffer_[pos_ + ahead]);
    }
    int Get()
    {
        const int b = Peek();
        if (b >= 0)
            ++pos_;
        return b;
    }
    bool StartsWith(const char *text)
    {
        for (int i = 0; text[i]; ++i)
            if (Peek(i) != static_cast<unsigned char>(text[i]))
                return false;
        return true;
    }
    void Skip(int n)
    {
        for (int i = 0; i < n; ++i)
            Get();
    }
    bool Failed() const { return failed_; }

private:
    bool Fill(int needed)
    {
        buffer_.remove(0, pos_);
        pos_ = 0;
        while (buffer_.size() < needed) {
            const QByteArray more = file_.read(kChunkBytes);
            if (more.isEmpty()) {
                failed_ = failed_ || file_.error() != QFileDevice::NoError;
                return false;
            }
            buffer_ += more;
            if (++chunks_ % kChunksPerEventTurn == 0 && QCoreApplication::instance())
                QCoreApplication::processEvents();
        }
        return true;
    }

    QFile &file_;
    QByteArray buffer_;
    qsizetype pos_ = 0;
    bool failed_ = false;
    int chunks_ = 0;
};

enum class Tok { End, Error, Keyword, EntityId, Equals, Open, Close, Comma, Semicolon, String, Value, SxfOpen, SxfClose };

struct Token
{
    Tok type = Tok::End;
    QByteArray text; // keywords and strings
};

bool IsKeywordStart(int b)
{
    return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || b == '!';
}

bool IsKeywordByte(int b)
{
    return IsKeywordStart(b) || (b >= '0' && b <= '9') || b == '_' || b == '-';
}

class Lexer
{
public:
    Lexer(ByteStream &in, ExchangeContent content) : in_(in), content_(content) {}

    // Feature comments are only looked into inside data sections.
    void setInData(bool inData) { inData_ = inData; }
    bool InFeatureComment() const { return inComment_; }

    Token Next()
    {
        for (;;) {
            const int b = in_.Peek();
            if (b < 0)
                return {in_.Failed() ? Tok::Error : Tok::End, {}};
            if (b == ' ' || b == '\t' || b == '\r' || b == '\n') {
                in_.Get();
                continue;
            }
            if (inComment_) {
                if (const int close = CommentCloseLength()) {
                    in_.Skip(close);
                    inComment_ = false;
                    return {Tok::SxfClose, {}};
                }
                if (b == '\\' && in_.Peek(1) == '\'')
                    return ReadString(true);
            }
            if (b == '/' && in_.Peek(1) == '*') {
                if (!inComment_ && inData_ && content_ == ExchangeContent::FeatureComments && in_.StartsWith("/*SXF")) {
                    // Features of later versions of the form are marked with the version: "/*SXF3.1".
                    in_.Skip(5);
                    while (IsVersionByte(in_.Peek()))
                        in_.Get();
                    inComment_ = true;
                    return {Tok::SxfOpen, {}};
                }
                if (!SkipComment())
                    return {Tok::Error, {}};
                continue;
            }
            return Read(b);
        }
    }

private:
    static bool IsVersionByte(int b) { return IsDigit(b) || b == '.'; }

    // "*/", "SXF*/" or a versioned "SXF3.1*/" ends a feature comment; 0 when none is ahead.
    int CommentCloseLength()
    {
        if (in_.StartsWith("*/"))
            return 2;
        if (!in_.StartsWith("SXF"))
            return 0;
        int at = 3;
        while (IsVersionByte(in_.Peek(at)) && at < 16)
            ++at;
        return in_.Peek(at) == '*' && in_.Peek(at + 1) == '/' ? at + 2 : 0;
    }

    bool SkipComment()
    {
        in_.Skip(2);
        for (;;) {
            const int b = in_.Get();
            if (b < 0)
                return false;
            if (b == '*' && in_.Peek() == '/') {
                in_.Get();
                return true;
            }
        }
    }

    Token Read(int b)
    {
        switch (b) {
        case '=': in_.Get(); return {Tok::Equals, {}};
        case '(': in_.Get(); return {Tok::Open, {}};
        case ')': in_.Get(); return {Tok::Close, {}};
        case ',': in_.Get(); return {Tok::Comma, {}};
        case ';': in_.Get(); return {Tok::Semicolon, {}};
        case '$':
        case '*': in_.Get(); return {Tok::Value, {}};
        case '\'': return ReadString(false);
        case '"': return ReadDelimited('"');
        case '.': return ReadDelimited('.');
        case '#': {
            in_.Get();
            if (!IsDigit(in_.Peek()))
                return {Tok::Error, {}};
            while (IsDigit(in_.Peek()))
                in_.Get();
            return {Tok::EntityId, {}};
        }
        default: break;
        }
        if (IsDigit(b) || b == '+' || b == '-') {
            in_.Get();
            for (int c = in_.Peek(); IsDigit(c) || c == '.' || c == 'E' || c == 'e' || c == '+' || c == '-'; c = in_.Peek())
                in_.Get();
            return {Tok::Value, {}};
        }
        if (IsKeywordStart(b)) {
            Token t{Tok::Keyword, {}};
            while (IsKeywordByte(in_.Peek()) && t.text.size() < kMaxKeptStringBytes)
                t.text += static_cast<char>(in_.Get());
            if (IsKeywordByte(in_.Peek()))
                return {Tok::Error, {}};
            return t;
        }
        return {Tok::Error, {}};
    }

    static bool IsDigit(int b) { return b >= '0' && b <= '9'; }

    // Binary values and enumerations: the delimiter, plain bytes, the delimiter.
    Token ReadDelimited(char delimiter)
    {
        in_.Get();
        for (;;) {
            const int b = in_.Get();
            if (b < 0 || b == '\n' || b == '\r')
                return {Tok::Error, {}};
            if (b == delimiter)
                return {Tok::Value, {}};
            if (delimiter == '.' && !IsKeywordByte(b))
                return {Tok::Error, {}};
        }
    }

    // '' stands for one quote; a double-byte character is taken whole, so that no byte of it ends
    // the string. What is kept is bounded; the rest is read past. Drawing programs write the texts
    // and names of feature comments between \' and \' (backslashed: the comment's numbers are
    // quoted too); such a string ends only at a backslashed quote.
    Token ReadString(bool backslashed)
    {
        in_.Skip(backslashed ? 2 : 1);
        Token t{Tok::String, {}};
        for (;;) {
            const int b = in_.Get();
            if (b < 0)
                return {Tok::Error, {}};
            if (backslashed && b == '\\' && in_.Peek() == '\'') {
                in_.Get();
                break;
            }
            if (!backslashed && b == '\'') {
                if (in_.Peek() != '\'')
                    break;
                in_.Get();
            }
            if (content_ == ExchangeContent::FeatureComments && codepage::IsLeadByte(static_cast<unsigned char>(b))
                && in_.Peek() >= 0 && in_.Peek() != '\'' && codepage::IsTrailByte(static_cast<unsigned char>(in_.Peek()))) {
                const int trail = in_.Get();
                if (t.text.size() + 1 < kMaxKeptStringBytes) {
                    t.text += static_cast<char>(b);
                    t.text += static_cast<char>(trail);
                }
                continue;
            }
            if (t.text.size() < kMaxKeptStringBytes)
                t.text += static_cast<char>(b);
        }
        if (content_ == ExchangeContent::Instances)
            t.text = DecodeExchangeString(t.text);
        return t;
    }

    ByteStream &in_;
    ExchangeContent content_;
    bool inData_ = false;
    bool inComment_ = false;
};

class Parser
{
public:
    Parser(Lexer &lexer, ExchangeContent content, const RecordSink &sink) : lex_(lexer), content_(content), sink_(sink) {}

    bool Run()
    {
        if (!ExpectKeyword("ISO-10303-21") || !Expect(Tok::Semicolon))
            return false;
        if (!ExpectKeyword("HEADER") || !Expect(Tok::Semicolon))
            return false;
        // Header records: KEYWORD(params); up to ENDSEC;
        for (;;) {
            Next();
            if (IsKeyword("ENDSEC"))
                break;
            if (tok_.type != Tok::Keyword || !ReadRecordAfterKeyword(nullptr) || !Expect(Tok::Semicolon))
                return false;
        }
        if (!Expect(Tok::Semicolon))
            return false;
        bool anyData = false;
        for (;;) {
            Next();
            if (IsKeyword("END-ISO-10303-21"))
                return anyData && Expect(Tok::Semicolon);
            if (!IsKeyword("DATA") || !DataSection())
                return false;
            anyData = true;
        }
    }

private:
    void Next() { tok_ = lex_.Next(); }
    bool Expect(Tok type)
    {
        Next();
        return tok_.type == type;
    }
    bool IsKeyword(const char *word) const { return tok_.type == Tok::Keyword && tok_.text == word; }
    bool ExpectKeyword(const char *word)
    {
        Next();
        return IsKeyword(word);
    }

    // "DATA" has been read: optional parameters, ";", instances and feature comments, "ENDSEC;".
    bool DataSection()
    {
        Next();
        if (tok_.type == Tok::Open) {
            ExchangeRecord ignored;
            if (!ReadParams(ignored))
                return false;
            Next();
        }
        if (tok_.type != Tok::Semicolon)
            return false;
        lex_.setInData(true);
        for (;;) {
            Next();
            if (IsKeyword("ENDSEC")) {
                lex_.setInData(false);
                return Expect(Tok::Semicolon);
            }
            if (tok_.type == Tok::SxfOpen) {
                if (!FeatureComment())
                    return false;
                continue;
            }
            if (tok_.type != Tok::EntityId || !Instance(content_ == ExchangeContent::Instances) || !Expect(Tok::Semicolon))
                return false;
        }
    }

    // Inside "/*SXF": instances (an optional ";" after each) up to "SXF*/".
    bool FeatureComment()
    {
        for (;;) {
            Next();
            if (tok_.type == Tok::SxfClose)
                return true;
            if (tok_.type == Tok::Semicolon)
                continue;
            if (tok_.type != Tok::EntityId || !Instance(true))
                return false;
        }
    }

    // "#n" has been read: "=" and a simple or complex record.
    bool Instance(bool report)
    {
        if (!Expect(Tok::Equals))
            return false;
        Next();
        if (tok_.type == Tok::Keyword)
            return ReadRecordAfterKeyword(report ? &sink_ : nullptr);
        if (tok_.type != Tok::Open)
            return false;
        // A complex instance: its partial records one after the other.
        for (;;) {
            Next();
            if (tok_.type == Tok::Close)
                return true;
            if (tok_.type != Tok::Keyword || !ReadRecordAfterKeyword(report ? &sink_ : nullptr, true))
                return false;
        }
    }

    // A keyword has been read: "(" params ")"; the record goes to the sink when one is given.
    bool ReadRecordAfterKeyword(const RecordSink *sink, bool partOfComplex = false)
    {
        ExchangeRecord record;
        record.keyword = tok_.text;
        record.partOfComplex = partOfComplex;
        if (!Expect(Tok::Open) || !ReadParams(record))
            return false;
        if (sink && *sink)
            (*sink)(record);
        return true;
    }

    // "(" has been read; reads up to its ")", keeping the outer arguments. A typed argument
    // (IDENTIFIER('name'), as external hatch styles, symbols and fonts are named) counts as its string.
    bool ReadParams(ExchangeRecord &record)
    {
        int depth = 1;
        bool started = false;
        bool typed = false;
        ExchangeArg current;
        auto finish = [&] {
            ++record.argCount;
            if (static_cast<int>(record.head.size()) < kKeptArgs)
                record.head.push_back(current);
            record.tail.push_back(current);
            if (static_cast<int>(record.tail.size()) > kKeptArgs)
                record.tail.pop_front();
            current = ExchangeArg();
            started = false;
            typed = false;
        };
        for (;;) {
            Next();
            switch (tok_.type) {
            case Tok::Open:
                if (++depth > kMaxDepth)
                    return false;
                started = true;
                break;
            case Tok::Close:
                if (--depth == 0) {
                    if (started || record.argCount > 0)
                        finish();
                    return true;
                }
                break;
            case Tok::Comma:
                if (depth == 1)
                    finish();
                break;
            case Tok::String:
                if ((depth == 1 && !started) || (typed && depth == 2 && !current.isString)) {
                    current.isString = true;
                    current.text = tok_.text;
                }
                started = true;
                break;
            case Tok::Keyword:
                typed = typed || (depth == 1 && !started);
                started = true;
                break;
            case Tok::EntityId:
            case Tok::Value: started = true; break;
            default: return false; // the end of the file, a ";" or a comment's end inside a record
            }
        }
    }

    Lexer &lex_;
    ExchangeContent content_;
    const RecordSink &sink_;
    Token tok_;
};

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// The value of count hex digits at raw[at], or -1.
qint64 HexAt(const QByteArray &raw, qsizetype at, int count)
{
    if (at + count > raw.size())
        return -1;
    qint64 value = 0;
    for (int i = 0; i < count; ++i) {
        const int h = HexValue(raw[at + i]);
        if (h < 0)
            return -1;
        value = value * 16 + h;
    }
    return value;
}

} // namespace

const ExchangeArg *ExchangeRecord::Arg(int i) const
{
    if (i < 0 || i >= argCount)
        return nullptr;
    if (i < static_cast<int>(head.size()))
        return &head[static_cast<std::size_t>(i)];
    const int fromEnd = argCount - i;
    return ArgFromEnd(fromEnd);
}

const ExchangeArg *ExchangeRecord::ArgFromEnd(int fromEnd) const
{
    if (fromEnd < 1 || fromEnd > argCount || fromEnd > static_cast<int>(tail.size()))
        return nullptr;
    return &tail[tail.size() - static_cast<std::size_t>(fromEnd)];
}

QByteArray ExchangeRecord::StringAt(int i) const
{
    const ExchangeArg *arg = Arg(i);
    return arg && arg->isString ? arg->text : QByteArray();
}

QByteArray DecodeExchangeString(const QByteArray &raw)
{
    QByteArray out;
    QString wide; // characters given by escapes, written out in code page 932 as a run
    auto flushWide = [&] {
        if (!wide.isEmpty()) {
            out += codepage::ToCP932(wide);
            wide.clear();
        }
    };
    const qsizetype n = raw.size();
    for (qsizetype i = 0; i < n;) {
        const auto b = static_cast<unsigned char>(raw[i]);
        if (codepage::IsLeadByte(b) && i + 1 < n && codepage::IsTrailByte(static_cast<unsigned char>(raw[i + 1]))) {
            flushWide();
            out += raw.mid(i, 2);
            i += 2;
            continue;
        }
        if (b != '\\') {
            flushWide();
            out += static_cast<char>(b);
            ++i;
            continue;
        }
        const QByteArray rest = raw.mid(i, 4);
        if (rest.startsWith("\\\\")) {
            wide += QLatin1Char('\\');
            i += 2;
        } else if (rest.startsWith("\\X2\\") || rest.startsWith("\\X4\\")) {
            const int digits = rest[2] == '2' ? 4 : 8;
            i += 4;
            while (i < n && !raw.mid(i, 4).startsWith("\\X0\\")) {
                const qint64 unit = HexAt(raw, i, digits);
                if (unit < 0)
                    break;
                if (digits == 4)
                    wide += QChar(static_cast<char16_t>(unit));
                else {
                    const auto code = static_cast<char32_t>(unit);
                    wide += QString::fromUcs4(&code, 1);
                }
                i += digits;
            }
            if (raw.mid(i, 4).startsWith("\\X0\\"))
                i += 4;
            else
                i = n; // a broken escape ends the readable text
        } else if (rest.startsWith("\\X\\") && HexAt(raw, i + 3, 2) >= 0) {
            wide += QChar(static_cast<char16_t>(HexAt(raw, i + 3, 2)));
            i += 5;
        } else if (rest.startsWith("\\S\\") && i + 3 < n) {
            wide += QChar(static_cast<char16_t>(static_cast<unsigned char>(raw[i + 3]) | 0x80));
            i += 4;
        } else if (rest.startsWith("\\P") && rest.size() == 4 && rest[3] == '\\') {
            i += 4;
        } else {
            flushWide();
            out += '\\';
            ++i;
        }
    }
    flushWide();
    return out;
}

bool ParseExchangeFile(const QString &path, ExchangeContent content, const RecordSink &sink)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(std::filesystem::path(path.toStdU16String()), ec))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    ByteStream in(file);
    Lexer lexer(in, content);
    Parser parser(lexer, content, sink);
    return parser.Run();
}

} // namespace dt::sxf
