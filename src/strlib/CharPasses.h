// What the converters share: the character pass that runs table A or B over a whole text, the
// decoding and encoding of the five XML entity references, the joining of a katakana with its sound
// mark, and the bounded output buffer every step writes into.
#pragma once

#include "strlib/CharTables.h"

#include <QString>
#include <QStringView>

namespace dt::strlib {

// Output of one step: at most a fixed number of UTF-16 units (eight times the input, once for file
// names); what would go beyond is dropped. result() ends at the first U+0000 written.
class OutputBuffer
{
public:
    explicit OutputBuffer(qsizetype capacity);

    void append(QStringView text);
    void append(QChar ch);
    // The last character written, or a null view when nothing was written.
    QStringView last() const;
    // Replaces the last character written.
    void replaceLast(QStringView ch);
    QString result() const;

private:
    QString text_;
    qsizetype capacity_;
};

// Table A over the text; every conversion appends a note.
QString ConvertChars(QStringView text, QString &notes, const ConversionContext &context);
// Table B over the text.
QString ConvertCharsToWide(QStringView text, QString &notes, const ConversionContext &context);

// "&quot;" "&apos;" "&lt;" "&gt;" and last "&amp;" into their characters, one level deep; numeric
// references stay. True when anything was replaced (result is then the decoded text).
bool DecodeEntities(QString &result, QStringView text, QString &notes);
// "&" (not of "&#"), the quotation mark, the apostrophe, "<" and ">" into references. True when
// anything was replaced.
bool EncodeEntities(QString &result, QStringView text, QString &notes);

// True when the character is one of the sound marks "゛" "゜" that may join the katakana before it.
inline bool IsSoundMark(QChar ch) { return ch == u'゛' || ch == u'゜'; }
// Writes a kept sound mark: joins it to the katakana last written (noting the join) or, when that
// is not a katakana with such a form, writes the mark itself.
void WriteSoundMark(OutputBuffer &out, QChar mark, QString &notes);

} // namespace dt::strlib
