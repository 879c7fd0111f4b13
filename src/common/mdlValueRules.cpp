// Lenient value rules: leading numbers, banker's rounding, text forms, dates and wildcard patterns,
// each as the older programs behaved, so that the settings and data they wrote read the same here.
#include "common/mdlValueRules.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace dt {

namespace {

// Turns loosely written text into numbers, dates and match results, and values back into text.
// Number parsing drops blanks, reads as far as the text makes sense and yields 0 rather than an
// error; the whole-number form adds rounding and a range flag. Date parsing comes in a strict form
// that rejects impossible days and an arithmetic form that carries them over. Wildcard matching
// first splits the pattern into tokens, then walks the text against them. The functions keep no
// state between calls.
bool IsPassedOver(QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }
bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// A hexadecimal or octal value, signed at 16 or 32 bits as it fits.
double SignedRadixValue(std::uint64_t value)
{
    // The width is chosen by size, not by the digits written: FFFF becomes -1 and 8000 becomes
    // -32768, but 10000 becomes 65536.
    if (value <= 0xFFFFu)
        return double(std::int16_t(std::uint16_t(value)));
    if (value <= 0xFFFFFFFFu)
        return double(std::int32_t(std::uint32_t(value)));
    return 0.0;
}

int DigitValue(QChar c)
{
    if (IsDigit(c))
        return c.unicode() - u'0';
    const QChar lower = c.toLower();
    if (lower >= u'a' && lower <= u'f')
        return lower.unicode() - u'a' + 10;
    // Larger than either radix in use, so the caller's comparison with the radix ends the number
    // at this character.
    return 99;
}

double RadixVal(const QString &s, qsizetype i, int radix)
{
    std::uint64_t value = 0;
    // Stops at the first character that is no digit of this radix, so octal "178" reads as 17,
    // which is 15. With no digits at all the result is 0.
    for (; i < s.size() && DigitValue(s[i]) < radix; ++i) {
        value = value * radix + DigitValue(s[i]);
        // Checked after each digit, which also keeps the 64-bit accumulator from overflowing on
        // long input.
        if (value > 0xFFFFFFFFu)
            return 0.0; // too long for any whole number the older programs had
    }
    return SignedRadixValue(value);
}

int DaysInMonth(int year, int month) { return QDate(year, month, 1).daysInMonth(); }

// Reads a run of digits at i and leaves i behind it. A run longer than maxDigits fails instead of
// being split: "12345" with a limit of 4 is refused. On failure i may already have moved, so
// callers must give up rather than retry.
bool ReadNumber(QStringView s, qsizetype &i, int minDigits, int maxDigits, int &out)
{
    qsizetype start = i;
    while (i < s.size() && IsDigit(s[i]) && i - start < maxDigits)
        ++i;
    if (i - start < minDigits || (i < s.size() && IsDigit(s[i])))
        return false;
    out = s.mid(start, i - start).toInt();
    return true;
}

// Only checks the form; the time itself is discarded. "9:05" and "9:05:30" pass, "9:5" does not.
bool ReadTime(QStringView s, qsizetype &i)
{
    int h = 0, m = 0, sec = 0;
    if (!ReadNumber(s, i, 1, 2, h) || i >= s.size() || s[i] != u':')
        return false;
    ++i;
    if (!ReadNumber(s, i, 2, 2, m))
        return false;
    if (i < s.size() && s[i] == u':') {
        ++i;
        if (!ReadNumber(s, i, 2, 2, sec))
            return false;
    }
    return h < 24 && m < 60 && sec < 60;
}

// One element of a wildcard pattern.
struct PatternToken
{
    enum Kind { Literal, AnyOne, AnyRun, Digit, Set } kind = Literal;
    QChar ch;
    bool negated = false;
    // A single character is kept as a range with equal ends, so one test serves both forms.
    QList<std::pair<QChar, QChar>> ranges;
};

bool Tokenize(const QString &pattern, QList<PatternToken> &tokens)
{
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        PatternToken t;
        if (c == u'*') {
            // Neighbouring stars match the same texts as one star, so only the first is kept.
            if (!tokens.isEmpty() && tokens.back().kind == PatternToken::AnyRun)
                continue;
            t.kind = PatternToken::AnyRun;
        } else if (c == u'?') {
            t.kind = PatternToken::AnyOne;
        } else if (c == u'#') {
            t.kind = PatternToken::Digit;
        } else if (c == u'[') {
            // The first closing bracket ends the set, so a set cannot contain that character. An
            // unclosed set makes the whole pattern invalid, and Like then returns false.
            const qsizetype close = pattern.indexOf(u']', i + 1);
            if (close < 0)
                return false;
            t.kind = PatternToken::Set;
            QStringView list = QStringView(pattern).mid(i + 1, close - i - 1);
            if (list.startsWith(u'!')) {
                t.negated = true;
                list = list.mid(1);
            }
            for (qsizetype k = 0; k < list.size(); ++k) {
                // A hyphen forms a range only with a character on both sides. In "a-c" it joins
                // the ends; at the start or end of the list it stands for itself.
                if (k + 2 < list.size() && list[k + 1] == u'-') {
                    t.ranges.append({list[k], list[k + 2]});
                    k += 2;
                } else {
                    t.ranges.append({list[k], list[k]});
                }
            }
            // Moves to the closing bracket; the loop's own step then passes it.
            i = close;
        } else {
            t.ch = c;
        }
        tokens.append(t);
    }
    return true;
}

bool InRange(QChar c, const std::pair<QChar, QChar> &r) { return c >= r.first && c <= r.second; }

bool MatchesOne(const PatternToken &t, QChar c, Qt::CaseSensitivity cs)
{
    switch (t.kind) {
    case PatternToken::AnyOne: return true;
    case PatternToken::Digit: return IsDigit(c);
    case PatternToken::Literal:
        return cs == Qt::CaseSensitive ? c == t.ch : c.toCaseFolded() == t.ch.toCaseFolded();
    case PatternToken::Set: {
        bool hit = false;
        for (const auto &r : t.ranges) {
            // Without case sensitivity both case forms are tried, because the range may be written
            // in either: "b" falls within A-C only as "B".
            hit = InRange(c, r) ||
                  (cs == Qt::CaseInsensitive && (InRange(c.toLower(), r) || InRange(c.toUpper(), r)));
            if (hit)
                break;
        }
        // Inverts the result for a negated set: a hit then counts as a failure.
        return hit != t.negated;
    }
    // A star is handled by Like itself before this function is asked.
    case PatternToken::AnyRun: break;
    }
    return false;
}

} // namespace

double Val(const QString &text)
{
    QString s;
    s.reserve(text.size());
    // Blanks are dropped everywhere, not just at the ends, so "1 234" reads as 1234.
    for (QChar c : text)
        if (!IsPassedOver(c))
            s += c;

    if (s.startsWith(u'&') && s.size() > 1) {
        const QChar kind = s[1].toUpper();
        if (kind == u'H')
            return RadixVal(s, 2, 16);
        if (kind == u'O')
            return RadixVal(s, 2, 8);
        // A bare ampersand means octal too: "&17" gives 15.
        return RadixVal(s, 1, 8);
    }

    QByteArray number;
    qsizetype i = 0;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-'))
        number += char(s[i++].unicode());
    bool anyDigit = false;
    while (i < s.size() && IsDigit(s[i])) {
        number += char(s[i++].unicode());
        anyDigit = true;
    }
    if (i < s.size() && s[i] == u'.') {
        number += '.';
        ++i;
        while (i < s.size() && IsDigit(s[i])) {
            number += char(s[i++].unicode());
            anyDigit = true;
        }
    }
    // A lone sign or point is not a number. "-.5" passes, since digits after the point count as
    // well.
    if (!anyDigit)
        return 0.0;
    // D is accepted as an exponent mark like E and rewritten as "e", the form strtod understands.
    if (i < s.size() && QStringLiteral("EeDd").contains(s[i])) {
        QByteArray exponent = "e";
        qsizetype j = i + 1;
        if (j < s.size() && (s[j] == u'+' || s[j] == u'-'))
            exponent += char(s[j++].unicode());
        const qsizetype digitsFrom = j;
        while (j < s.size() && IsDigit(s[j]))
            exponent += char(s[j++].unicode());
        // An exponent mark without digits is left out, so "5E+" still reads as 5.
        if (j > digitsFrom)
            number += exponent;
    }
    return std::strtod(number.constData(), nullptr);
}

std::int32_t CLngRound(double value, bool *ok)
{
    // Rounding starts from the floor, so the fraction is never negative, even for negative values.
    // An exact half moves up only from an odd floor: 2.5 gives 2, 3.5 gives 4, and -2.5 has floor
    // -3 and gives -2.
    double whole = std::floor(value);
    const double fraction = value - whole;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0))
        whole += 1.0;
    // Tested after rounding, since that can cross the limit: 2147483647.4 fits, 2147483647.5 does
    // not. Infinity and NaN fail too, and the cast is made only for values that fit.
    const bool inRange = std::isfinite(whole) && whole >= double(std::numeric_limits<std::int32_t>::min()) &&
                         whole <= double(std::numeric_limits<std::int32_t>::max());
    if (ok)
        *ok = inRange;
    return inRange ? std::int32_t(whole) : 0;
}

// Text without a number yields 0 with ok set to true; ok turns false only when the value does not
// fit.
std::int32_t ValLong(const QString &text, bool *ok) { return CLngRound(Val(text), ok); }

QString VariantToText(const QVariant &value)
{
    if (!value.isValid())
        return QString();
    switch (value.typeId()) {
    case QMetaType::Bool: return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double: {
        // Fifteen digits hide binary noise, so 0.1 + 0.2 reads "0.3".
        QString s = QString::number(value.toDouble(), 'g', 15);
        return s.replace(u'e', u'E');
    }
    case QMetaType::Float: {
        // A float carries fewer reliable digits; seven keep 0.1 from showing the tail it would
        // have as a double.
        QString s = QString::number(value.toFloat(), 'g', 7);
        return s.replace(u'e', u'E');
    }
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        QString s;
        // Bytes are paired as UTF-16 with the low byte first. An odd last byte becomes a character
        // of its own: 41 00 42 gives "AB".
        for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
            s += QChar(char16_t(std::uint8_t(bytes[i]) | (std::uint8_t(bytes[i + 1]) << 8)));
        if (bytes.size() % 2)
            s += QChar(char16_t(std::uint8_t(bytes.back())));
        return s;
    }
    case QMetaType::QDate: return value.toDate().toString(QStringLiteral("yyyy/MM/dd"));
    case QMetaType::QTime: return value.toTime().toString(QStringLiteral("H:mm:ss"));
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        // A time of exactly midnight is dropped, so it cannot be told from a plain date in the
        // text.
        if (dt.time() == QTime(0, 0))
            return dt.date().toString(QStringLiteral("yyyy/MM/dd"));
        return dt.toString(QStringLiteral("yyyy/MM/dd H:mm:ss"));
    }
    default: return value.toString();
    }
}

QDate DateSerial(int year, int month, int day)
{
    // Two-digit years are windowed: 29 becomes 2029 and 30 becomes 1930.
    if (year >= 0 && year <= 29)
        year += 2000;
    else if (year >= 30 && year <= 99)
        year += 1900;
    // Months first (in whole years), then days from the first of that month.
    const long long monthIndex = static_cast<long long>(year) * 12 + (month - 1);
    // Division rounds down for negative indexes too, which keeps the month within 1 to 12. Month 0
    // of 2024 has index 24287, which gives year 2023 and month 12.
    const long long y = monthIndex >= 0 ? monthIndex / 12 : -((-monthIndex + 11) / 12);
    const int m = int(monthIndex - y * 12) + 1;
    if (y < 100 || y > 9999)
        return QDate();
    // Day 0 is the last day of the month before, and 30 February 2023 becomes 2 March. The year is
    // tested again afterwards because the days may carry it out of range.
    const QDate date = QDate(int(y), m, 1).addDays(static_cast<qint64>(day) - 1);
    return date.isValid() && date.year() >= 100 && date.year() <= 9999 ? date : QDate();
}

std::optional<QDate> ParseDateText(const QString &text)
{
    const QString t = text.trimmed();
    const QStringView s(t);
    qsizetype i = 0;
    int y = 0, m = 0, d = 0;
    // At least three digits are required, so a two-digit year is refused here rather than
    // windowed.
    if (!ReadNumber(s, i, 3, 4, y) || i >= s.size())
        return std::nullopt;
    const QChar sep = s[i];
    const bool kanji = sep == u'年';
    if (!kanji && sep != u'/' && sep != u'-')
        return std::nullopt;
    ++i;
    // The second separator must match the first: "2024/2-3" is refused, as is a mixture with the
    // kanji form.
    if (!ReadNumber(s, i, 1, 2, m) || i >= s.size() || s[i] != (kanji ? QChar(u'月') : sep))
        return std::nullopt;
    ++i;
    if (!ReadNumber(s, i, 1, 2, d))
        return std::nullopt;
    if (kanji) {
        if (i >= s.size() || s[i] != u'日')
            return std::nullopt;
        ++i;
    }
    // Trimming has removed blanks at the end, so whatever is left must be a blank followed by a
    // complete time.
    if (i < s.size()) {
        if (!IsPassedOver(s[i]))
            return std::nullopt;
        while (i < s.size() && IsPassedOver(s[i]))
            ++i;
        if (!ReadTime(s, i) || i != s.size())
            return std::nullopt;
    }
    // Nothing is carried over here: 2023/2/30 is refused. The month is checked before the day
    // because the length of the month depends on it.
    if (y < 100 || m < 1 || m > 12 || d < 1 || d > DaysInMonth(y, m))
        return std::nullopt;
    return QDate(y, m, d);
}

std::optional<QDate> DateFromCompactText(const QString &text)
{
    if (text.size() != 8)
        return std::nullopt;
    // Checked by hand because toInt would also accept a sign.
    for (QChar c : text)
        if (!IsDigit(c))
            return std::nullopt;
    // Uses the carrying rules, so "20230230" gives 2 March 2023 and "00240115" falls in 2024.
    const QDate date = DateSerial(text.left(4).toInt(), text.mid(4, 2).toInt(), text.mid(6, 2).toInt());
    if (!date.isValid())
        return std::nullopt;
    return date;
}

bool Like(const QString &text, const QString &pattern, Qt::CaseSensitivity cs)
{
    QList<PatternToken> tokens;
    if (!Tokenize(pattern, tokens))
        return false;
    // Greedy walk that goes back to the last "*" on a mismatch; every other token takes one character.
    qsizetype ti = 0, pi = 0, starP = -1, starT = 0;
    // For "aab" against "*ab", the star first takes nothing, "a" matches and "b" fails on the
    // second "a". The star then takes one character, and "ab" matches the rest.
    while (ti < text.size()) {
        if (pi < tokens.size() && tokens[pi].kind == PatternToken::AnyRun) {
            starP = pi++;
            starT = ti;
        } else if (pi < tokens.size() && MatchesOne(tokens[pi], text[ti], cs)) {
            ++pi;
            ++ti;
        } else if (starP >= 0) {
            // The star swallows one character more and matching resumes just after it. Only the
            // latest star needs remembering, since earlier ones have already matched as little as
            // possible.
            pi = starP + 1;
            ti = ++starT;
        } else {
            return false;
        }
    }
    // Stars left over may match nothing; any other token left means the text was too short.
    while (pi < tokens.size() && tokens[pi].kind == PatternToken::AnyRun)
        ++pi;
    return pi == tokens.size();
}

bool BoxIsFull(const QString &text, int selectedLength, int cursor, int width)
{
    // Selected characters are not counted because typing replaces them. With width 4, "1234" and
    // the cursor at 4 the box is full; with one character selected it is not.
    return text.size() - selectedLength >= width && cursor >= width;
}

} // namespace dt
