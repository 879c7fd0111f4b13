// The date form tests as patterns: one character class per position, matched over the whole text.
#include "exchange/mdlXMLDateFormat.h"

#include <cstring>
#include <initializer_list>

namespace dt {

namespace {

// Each position of a pattern lists the characters it accepts; "#" stands for a digit.
bool MatchesForm(const QString &text, std::initializer_list<const char *> positions)
{
    if (text.size() != qsizetype(positions.size()))
        return false;
    qsizetype i = 0;
    for (const char *accepted : positions) {
        const QChar ch = text.at(i++);
        const bool ok = accepted[0] == '#' && accepted[1] == 0 ? (ch >= u'0' && ch <= u'9')
                                                               : ch.unicode() < 128 && std::strchr(accepted, char(ch.unicode()));
        if (!ok || ch.unicode() == 0)
            return false;
    }
    return true;
}

} // namespace

bool IsHyphenDate(const QString &text)
{
    return MatchesForm(text, {"12", "#", "#", "#", "-", "01", "#", "-", "0123", "#"});
}

bool IsCompactDate(const QString &text)
{
    return MatchesForm(text, {"12", "#", "#", "#", "01", "#", "0123", "#"});
}

bool IsYearText(const QString &text) { return MatchesForm(text, {"12", "#", "#", "#"}); }

} // namespace dt
