// Character passes, entity references and sound-mark joining, in the order of notes the user reads:
// steps note as they run, and within a step character by character.
#include "strlib/CharPasses.h"

#include "strlib/mdlStringReplace.h"

#include <iterator>

namespace dt::strlib {

// Capacity is a hard limit in UTF-16 units that append() enforces; the reservation stops at 1024
// units, so a large limit costs no memory until text arrives.
OutputBuffer::OutputBuffer(qsizetype capacity) : capacity_(capacity)
{
    text_.reserve(capacity < 1024 ? capacity : 1024);
}

// Keeps as much of the text as still fits: with room for 2 units, a text of 3 adds its first 2.
// The rest is dropped without a signal to the caller.
void OutputBuffer::append(QStringView text)
{
    const qsizetype room = capacity_ - text_.size();
    if (room <= 0)
        return;
    text_ += text.size() <= room ? text : text.left(room);
}

void OutputBuffer::append(QChar ch)
{
    if (text_.size() < capacity_)
        text_ += ch;
}

// The view points into the buffer itself, so it must be used or copied before the next append or
// replaceLast.
QStringView OutputBuffer::last() const
{
    if (text_.isEmpty())
        return {};
    return QStringView(text_).last(1);
}

// Makes no capacity check: replacing one unit by one leaves the length as it was, so this works on
// a full buffer too.
void OutputBuffer::replaceLast(QStringView ch)
{
    text_.chop(1);
    text_ += ch;
}

// The text ends at the first NUL, as a C string would: A, B, NUL, C gives "AB".
QString OutputBuffer::result() const
{
    const qsizetype end = text_.indexOf(QChar(u'\0'));
    return end < 0 ? text_ : text_.left(end);
}

namespace {

// Walks the text one character at a time, as CharUnits measures it, and lets the table decide each
// one. Only a conversion leaves a note; a cut character vanishes silently.
QString Pass(QStringView text, QString &notes, const ConversionContext &context,
             CharVerdict (*table)(QStringView, const ConversionContext &))
{
    if (text.isEmpty())
        return {};
    // Room for eight output units per input unit: 3 units in allow 24 out, and anything beyond is
    // cut off by the buffer.
    OutputBuffer out(text.size() * 8);
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype units = CharUnits(text, i);
        const QStringView ch = text.mid(i, units);
        i += units;
        const CharVerdict verdict = table(ch, context);
        switch (verdict.result()) {
        case CharResult::Cut:
            break;
        case CharResult::Kept:
            out.append(ch);
            break;
        case CharResult::Converted:
            out.append(verdict.text());
            AppendConvertedNote(notes, ch, verdict.text());
            break;
        }
    }
    return out.result();
}

struct Entity
{
    QStringView reference;
    QChar character;
};
// The ampersand comes last so that only one level is decoded: "&amp;lt;" becomes "&lt;", whereas
// decoding it first would go on to "<".
constexpr Entity kDecodeOrder[] = {
    {u"&quot;", u'"'}, {u"&apos;", u'\''}, {u"&lt;", u'<'}, {u"&gt;", u'>'}, {u"&amp;", u'&'},
};
// The ampersand comes first, or it would encode the references the other rows insert: "<" would
// end as "&amp;lt;".
constexpr Entity kEncodeOrder[] = {
    {u"&amp;", u'&'}, {u"&quot;", u'"'}, {u"&apos;", u'\''}, {u"&lt;", u'<'}, {u"&gt;", u'>'},
};

// Katakana that take the voiced mark (their voiced form is the next code) and those that also take
// the semi-voiced mark (the code after next).
constexpr char16_t kVoicable[] = u"カキクケコサシスセソタチツテトハヒフヘホ";
constexpr char16_t kSemiVoicable[] = u"ハヒフヘホ";

bool Contains(QStringView set, QChar ch) { return set.contains(ch); }

} // namespace

QString ConvertChars(QStringView text, QString &notes, const ConversionContext &context)
{
    return Pass(text, notes, context, ConvertChar);
}

QString ConvertCharsToWide(QStringView text, QString &notes, const ConversionContext &context)
{
    return Pass(text, notes, context, ConvertCharToWide);
}

// Returns false and leaves result untouched when nothing was replaced. Notes follow the table's
// order, one per replacement, not the order in the text.
bool DecodeEntities(QString &result, QStringView source, QString &notes)
{
    QString text = source.toString();
    bool replaced = false;
    for (const Entity &e : kDecodeOrder) {
        qsizetype from = 0;
        while ((from = text.indexOf(e.reference, from)) >= 0) {
            text.replace(from, e.reference.size(), &e.character, 1);
            AppendNote(notes, MakeDecodedMessage(e.reference));
            replaced = true;
            // Steps past the decoded character, so an "&" just produced cannot start another
            // match: "&amp;amp;" gives "&amp;".
            ++from;
        }
    }
    if (replaced)
        result = text;
    return replaced;
}

bool EncodeEntities(QString &result, QStringView source, QString &notes)
{
    QString text = source.toString();
    bool replaced = false;
    for (const Entity &e : kEncodeOrder) {
        qsizetype from = 0;
        while ((from = text.indexOf(e.character, from)) >= 0) {
            // A numeric reference (among them the CR and LF replacer texts) is already encoded.
            if (e.character == u'&' && from + 1 < text.size() && text.at(from + 1) == u'#') {
                ++from;
                continue;
            }
            text.replace(from, 1, e.reference.data(), e.reference.size());
            AppendNote(notes, MakeEncodedMessage(QStringView(&e.character, 1)));
            replaced = true;
            // Skips the whole inserted reference; searching from its start would find the "&" of
            // "&amp;" again and never end.
            from += e.reference.size();
        }
    }
    if (replaced)
        result = text;
    return replaced;
}

// Joins the mark to the last character written where a combined form exists: カ (U+30AB) and ゛ give
// ガ (U+30AC), ハ (U+30CF) and ゜ give パ (U+30D1). Otherwise the mark is appended as it is, without a
// note.
void WriteSoundMark(OutputBuffer &out, QChar mark, QString &notes)
{
    const QStringView previous = out.last();
    QChar joined;
    if (!previous.isEmpty()) {
        const QChar p = previous[0];
        // The size less one leaves out the literal's closing NUL, which would otherwise count as a
        // member of the set.
        if (mark == u'゛' && Contains(QStringView(kVoicable, std::size(kVoicable) - 1), p))
            joined = QChar(p.unicode() + 1);
        else if (mark == u'゛' && p == u'ウ')
            joined = QChar(u'ヴ');
        else if (mark == u'゜' && Contains(QStringView(kSemiVoicable, std::size(kSemiVoicable) - 1), p))
            joined = QChar(p.unicode() + 2);
    }
    if (joined.isNull()) {
        out.append(mark);
        return;
    }
    // Copied before replaceLast, since previous is a view of the character about to be
    // overwritten.
    const QString from = previous.toString() + mark;
    out.replaceLast(QStringView(&joined, 1));
    AppendConvertedNote(notes, from, QStringView(&joined, 1));
}

} // namespace dt::strlib
