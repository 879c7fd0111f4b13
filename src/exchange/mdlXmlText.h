// How a value becomes the text of a delivery XML element. The printer writes texts as they are, so
// every text is made safe before it enters the tree: converted values through the string engine
// (which writes the five references), plain values and fixed texts here. Either way a file we
// write is well formed, and a reference is never written twice.
#pragma once

#include <QString>
#include <QList>
#include <QVariant>

namespace dt {

// A text that did not pass the string engine, made safe: "&", "<", ">", the quotation mark and the
// apostrophe become references, and characters XML cannot hold (control characters other than
// TAB, CR and LF, lone surrogates, U+FFFE, U+FFFF) are left out.
QString EscapeXml(const QString &text);
// A text that the string engine has converted, made safe: what the engine wrote as references
// stays, and whatever it left raw (there is no engine, or a "&" it passed over) is escaped as
// EscapeXml does.
QString MakeXmlSafe(const QString &text);

// A database value as an element text: DBText (Null gives an empty text), ConvertTextPlain,
// MakeXmlSafe. A source holding a character Shift_JIS cannot write is noted in the active
// SubstitutionLog with what the string engine wrote in its place.
QString ConvertedValue(const QVariant &value);

// While one is alive (the innermost, when they nest), the converted values whose source held a
// character the code page lacks are noted here, so that a run tells the user what it wrote instead
// of delivering a replacement without a word.
class SubstitutionLog
{
public:
    struct Entry
    {
        QString source;
        QString written;
    };
    SubstitutionLog();
    ~SubstitutionLog();
    SubstitutionLog(const SubstitutionLog &) = delete;
    SubstitutionLog &operator=(const SubstitutionLog &) = delete;

    const QList<Entry> &Entries() const { return entries_; }
    static void Note(const QString &source, const QString &written);

private:
    QList<Entry> entries_;
    SubstitutionLog *previous_;
};
// A database value written without conversion: DBText, EscapeXml.
QString PlainValue(const QVariant &value);

} // namespace dt
