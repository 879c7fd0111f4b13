// Escaping for the delivery XML: the five references, kept as the string engine writes them, and the
// characters an XML file cannot hold.
#include "exchange/mdlXmlText.h"

#include "common/mdlStringConv.h"
#include "database/mdlDTDB.h"
#include "platform/codepage/CodePage932.h"

#include <QRegularExpression>
#include <algorithm>

namespace dt {

namespace {

// Turns database values and fixed texts into element text for the delivery XML, in one
// left-to-right pass that copies, escapes or drops each UTF-16 unit. EscapeXml and MakeXmlSafe
// share that pass and differ only in whether a reference already in the text is kept.
// ConvertedValue converts first and uses the keeping variant afterwards, then notes a source the
// code page cannot hold; PlainValue skips the conversion. The active log is a per-thread pointer
// that a SubstitutionLog replaces while it lives and puts back when destroyed, so nested logs must
// end in reverse order of creation.
bool IsXmlChar(char32_t ch)
{
    if (ch == 0x9 || ch == 0xA || ch == 0xD)
        return true;
    if (ch < 0x20)
        return false;
    if (ch >= 0xD800 && ch <= 0xDFFF)
        return false;
    return ch != 0xFFFE && ch != 0xFFFF;
}

// Length of the reference that starts at "&" at position i, or 0 when none does.
qsizetype ReferenceAt(const QString &text, qsizetype i)
{
    // The match is anchored at i, so a reference further on does not count: in "a&b&lt;" the "&"
    // at 1 gives 0 and the one at 3 gives 4.
    static const QRegularExpression reference(
        QStringLiteral("&(?:amp|lt|gt|quot|apos|#[0-9]{1,7}|#x[0-9A-Fa-f]{1,6});"));
    const QRegularExpressionMatch m =
        reference.match(text, i, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
    return m.hasMatch() ? m.capturedLength() : 0;
}

// Whether the character is written as it stands, whatever its neighbours.
bool IsPlainXmlChar(char16_t ch)
{
    if (ch < 0x20)
        return ch == 0x9 || ch == 0xA || ch == 0xD;
    switch (ch) {
    case u'&':
    case u'<':
    case u'>':
    case u'"':
    case u'\'':
        return false;
    default:
        // Surrogates are never plain, not even in a valid pair, because one unit cannot show
        // whether its partner follows. Such a text takes the slower loop in Escape, which keeps
        // the pair.
        return (ch < 0xD800 || ch > 0xDFFF) && ch != 0xFFFE && ch != 0xFFFF;
    }
}

QString Escape(const QString &text, bool keepReferences)
{
    // Most texts hold nothing to escape: they stay the text they are, not a copy of it.
    const auto plain = std::find_if_not(text.cbegin(), text.cend(), [](QChar ch) { return IsPlainXmlChar(ch.unicode()); });
    if (plain == text.cend())
        return text;
    QString out;
    out.reserve(text.size() + 8);
    out.append(text.constData(), plain - text.cbegin());
    for (qsizetype i = plain - text.cbegin(); i < text.size(); ++i) {
        const QChar ch = text.at(i);
        // Pairs are handled before IsXmlChar, which would reject each half by itself and drop the
        // character.
        if (ch.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out += ch;
            out += text.at(++i);
            continue;
        }
        if (!IsXmlChar(ch.unicode()))
            continue;
        switch (ch.unicode()) {
        case u'&':
            if (keepReferences) {
                if (const qsizetype n = ReferenceAt(text, i)) {
                    out += text.mid(i, n);
                    // The loop adds the last step: "&amp;" (n = 5) at i = 2 moves i to 6, and the
                    // scan goes on at 7.
                    i += n - 1;
                    break;
                }
            }
            out += QStringLiteral("&amp;");
            break;
        case u'<':
            out += QStringLiteral("&lt;");
            break;
        case u'>':
            out += QStringLiteral("&gt;");
            break;
        case u'"':
            out += QStringLiteral("&quot;");
            break;
        case u'\'':
            out += QStringLiteral("&apos;");
            break;
        default:
            out += ch;
            break;
        }
    }
    return out;
}

} // namespace

QString EscapeXml(const QString &text) { return Escape(text, false); }

QString MakeXmlSafe(const QString &text) { return Escape(text, true); }

namespace {

SubstitutionLog *&activeLog()
{
    static thread_local SubstitutionLog *log = nullptr;
    return log;
}

bool HeldByCodePage(const QString &text)
{
    for (QChar ch : text) {
        if (!codepage::Holds(ch.unicode()))
            return false;
    }
    return true;
}

} // namespace

SubstitutionLog::SubstitutionLog() : previous_(activeLog()) { activeLog() = this; }

SubstitutionLog::~SubstitutionLog() { activeLog() = previous_; }

void SubstitutionLog::Note(const QString &source, const QString &written)
{
    if (SubstitutionLog *log = activeLog())
        log->entries_.append({source, written});
}

QString ConvertedValue(const QVariant &value)
{
    const QString source = DBText(value);
    const QString written = MakeXmlSafe(ConvertTextPlain(source));
    if (!HeldByCodePage(source))
        SubstitutionLog::Note(source, written);
    return written;
}

QString PlainValue(const QVariant &value) { return EscapeXml(DBText(value)); }

} // namespace dt
