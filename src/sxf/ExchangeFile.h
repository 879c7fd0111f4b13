// The exchange-structure syntax that both SXF drawing forms are written in (ISO 10303-21): a
// header, data sections of numbered instances, and, in the feature-comment form, one feature per
// "/*SXF ... SXF*/" comment in the same instance syntax. The parser streams the file and keeps only
// what a drawing check can use of each record, so a huge or hostile file costs time, not memory.
#pragma once

#include <QByteArray>
#include <QString>
#include <deque>
#include <functional>
#include <vector>

namespace dt::sxf {

// A text longer than this is kept only up to it; no field a check reads is longer.
inline constexpr int kMaxKeptStringBytes = 4096;
// Arguments kept from each end of a record; the rest are only counted.
inline constexpr int kKeptArgs = 16;

struct ExchangeArg
{
    bool isString = false;
    // A string's text in code page 932 (escapes decoded); empty for anything else.
    QByteArray text;
};

// One simple record: an instance, a part of a complex instance, or a feature of a comment.
struct ExchangeRecord
{
    QByteArray keyword;
    // A partial record of a complex instance holds only its own entity's attributes, not those it
    // inherits.
    bool partOfComplex = false;
    int argCount = 0;
    std::vector<ExchangeArg> head;
    std::deque<ExchangeArg> tail;

    // The argument at position i (0-based) or the one fromEnd places before the end (1: the last);
    // nullptr when it was not kept or does not exist.
    const ExchangeArg *Arg(int i) const;
    const ExchangeArg *ArgFromEnd(int fromEnd) const;
    // The string at position i, or empty.
    QByteArray StringAt(int i) const;
};

enum class ExchangeContent {
    // The data sections' instances (strings with the standard's escapes).
    Instances,
    // The features written in "/*SXF ... SXF*/" comments of the data sections ("/*SXF3.1 ...
    // SXF3.1*/" for those of a later version); strings as written, names between \' and \'.
    FeatureComments,
};

using RecordSink = std::function<void(const ExchangeRecord &)>;

// Streams the file through the sink; false when it cannot be read or is not a complete, well-formed
// exchange file (a truncated one included). The sink may have seen records before a false answer.
bool ParseExchangeFile(const QString &path, ExchangeContent content, const RecordSink &sink);

// Decodes the standard's string escapes (\X2\...\X0\, \X4\...\X0\, \X\hh, \S\c, \\, \P?\) into code
// page 932; bytes above 0x7F written directly are taken as code page 932 as they stand.
QByteArray DecodeExchangeString(const QByteArray &raw);

} // namespace dt::sxf
