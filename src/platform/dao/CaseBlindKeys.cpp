// The stretches of a NOCASE index that hold every text beginning with a prefix under the engine's
// case folding. The characters that fold alike are found once, from Qt's own folding, which is the
// one JetLike uses; ASCII letters are left to NOCASE.
#include "platform/dao/CaseBlindKeys.h"

#include <QHash>

namespace dt::dao {

namespace {

constexpr char32_t kLastCodePoint = 0x10FFFF;
// The last character of the supplementary multilingual plane: every letter with case forms lies at
// or below it (the planes above hold ideographs, tags and private use), which the tests hold Qt to.
constexpr char32_t kLastCasedPlaneEnd = 0x1FFFF;

bool isSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

// As NOCASE sees a character: ASCII capitals as small letters, everything else as it is.
char32_t nocase(char32_t c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; }

// Every character by the form it folds to, for the forms that more than one character folds to.
const QHash<char32_t, QList<char32_t>> &foldedAlike()
{
    static const QHash<char32_t, QList<char32_t>> table = [] {
        QHash<char32_t, QList<char32_t>> byFold;
        for (char32_t c = 0; c <= kLastCasedPlaneEnd; ++c) {
            if (isSurrogate(c))
                continue;
            const char32_t f = QChar::toCaseFolded(c);
            if (f != c)
                byFold[f].append(c);
        }
        for (auto it = byFold.begin(); it != byFold.end(); ++it)
            it->append(it.key());
        return byFold;
    }();
    return table;
}

// The forms of a character that an index in NOCASE order keeps apart although JetLike takes them
// for one: the character itself, and its other case forms except an ASCII letter's other case.
QList<char32_t> indexForms(char32_t c)
{
    const auto it = foldedAlike().constFind(QChar::toCaseFolded(c));
    if (it == foldedAlike().cend())
        return {nocase(c)};
    QList<char32_t> forms;
    for (const char32_t f : *it) {
        if (!forms.contains(nocase(f)))
            forms.append(nocase(f));
    }
    return forms;
}

// The least text above every text that begins with `prefix` in NOCASE order; empty when none is.
QString nextAfterPrefix(QList<char32_t> prefix)
{
    while (!prefix.isEmpty()) {
        char32_t c = nocase(prefix.last()) + 1;
        if (c >= 'A' && c <= 'Z')
            c = 'Z' + 1; // NOCASE places the capitals among the small letters
        if (isSurrogate(c))
            c = 0xE000;
        if (c <= kLastCodePoint) {
            prefix.last() = c;
            return QString::fromUcs4(prefix.constData(), prefix.size());
        }
        prefix.removeLast();
    }
    return {};
}

} // namespace

QList<TextKeyRange> CaseBlindPrefixRanges(const QString &prefix, int maxRanges)
{
    QList<QList<char32_t>> prefixes{{}};
    for (const char32_t c : prefix.toUcs4()) {
        const QList<char32_t> forms = indexForms(c);
        if (prefixes.size() * forms.size() > std::max(maxRanges, 1))
            break;
        QList<QList<char32_t>> longer;
        for (const QList<char32_t> &p : prefixes) {
            for (const char32_t f : forms)
                longer.append(p + QList<char32_t>{f});
        }
        prefixes = std::move(longer);
    }
    QList<TextKeyRange> ranges;
    for (const QList<char32_t> &p : prefixes)
        ranges.append({QString::fromUcs4(p.constData(), p.size()), nextAfterPrefix(p)});
    return ranges;
}

} // namespace dt::dao
