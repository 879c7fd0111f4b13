// The engine's SQL dialect on SQLite: the statement texts the program writes are translated here and
// nowhere else, and the engine's LIKE and the few functions statements use are registered with each
// connection so that they behave as they did (case-blind wildcards, Val, Mid, Nz and the like).
#include "platform/dao/DaoInternal.h"

#include <QDateTime>
#include <QHash>
#include <QRegularExpression>

namespace dt::dao {

namespace {

// Statement text is cut into tokens, and one pass over them writes the same statement in SQLite's
// syntax, skipping or replacing tokens by moving the loop index. The public entry point keeps
// finished translations in a table of its own per thread. The second half gives a connection the
// functions that translated statements call: SQLite hands the arguments over, small wrappers turn
// them into QString and back, and the LIKE wrapper leaves the matching to the wildcard matcher. A
// statement behaves as meant only on a connection that has had these functions registered, since
// the translation leaves LIKE and the function names as they are.
enum class Tok { Space, Word, Number, Text, Ident, Date, Punct };

// For Text and Ident, `text` is the bare content without its quotes or brackets, so it must be
// quoted again on output. For Date it is already a finished SQL literal.
struct Token
{
    Tok kind;
    QString text;
};

bool isWordStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_') || c.unicode() > 0x7f;
}

bool isWordPart(QChar c)
{
    return isWordStart(c) || c.isDigit();
}

// Dates as the engine writes them between "#": month/day/year, or year first with "/" or "-".
QString dateLiteral(const QString &inner)
{
    // The whole text has to fit a format, so each date order is listed with seconds, with minutes
    // and without a time. "3/7/2024" fits "M/d/yyyy" and is 7 March.
    static const char *const formats[] = {
        "M/d/yyyy H:m:s", "M/d/yyyy H:m", "M/d/yyyy", "yyyy/M/d H:m:s", "yyyy/M/d H:m", "yyyy/M/d",
        "yyyy-M-d H:m:s", "yyyy-M-d H:m", "yyyy-M-d", "yyyy-M-dTH:m:s",
    };
    const QString s = inner.trimmed();
    for (const char *f : formats) {
        const QDateTime dt = QDateTime::fromString(s, QLatin1String(f));
        if (dt.isValid())
            return detail::quoteText(detail::DateText(dt));
    }
    // An empty result tells the tokenizer that the "#" did not open a date.
    return QString();
}

// Never fails: a text or bracket left open runs to the end of the statement. Each branch moves `i`
// on by at least one character, which is what ends the loop.
QList<Token> tokenize(const QString &sql)
{
    QList<Token> out;
    const int n = int(sql.size());
    int i = 0;
    while (i < n) {
        const QChar c = sql.at(i);
        const int start = i;
        if (c.isSpace()) {
            while (i < n && sql.at(i).isSpace())
                ++i;
            out.append({Tok::Space, sql.mid(start, i - start)});
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // A text; the quote doubled stands for itself.
            QString value;
            ++i;
            while (i < n) {
                if (sql.at(i) == c) {
                    // Only the quote that opened the text can end it or be doubled: 'it''s' gives
                    // it's, while a single quote inside a double-quoted text is an ordinary
                    // character.
                    if (i + 1 < n && sql.at(i + 1) == c) {
                        value += c;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                value += sql.at(i++);
            }
            out.append({Tok::Text, value});
        } else if (c == QLatin1Char('[')) {
            const int close = int(sql.indexOf(QLatin1Char(']'), i + 1));
            const int end = close < 0 ? n : close;
            out.append({Tok::Ident, sql.mid(i + 1, end - i - 1)});
            i = close < 0 ? n : close + 1;
        } else if (c == QLatin1Char('#')) {
            const int close = int(sql.indexOf(QLatin1Char('#'), i + 1));
            // Only a pair of "#" around a readable date is taken as one token. Otherwise just this
            // "#" is consumed and what follows it is scanned as usual.
            const QString literal = close > 0 ? dateLiteral(sql.mid(i + 1, close - i - 1)) : QString();
            if (!literal.isEmpty()) {
                out.append({Tok::Date, literal});
                i = close + 1;
            } else {
                out.append({Tok::Punct, QStringLiteral("#")});
                ++i;
            }
        } else if (c.isDigit()) {
            // Signs and exponents are not part of the token: "1e5" becomes the number "1" and the
            // word "e5". They come out joined again because the output adds no blanks between
            // tokens.
            while (i < n && (sql.at(i).isDigit() || sql.at(i) == QLatin1Char('.')))
                ++i;
            out.append({Tok::Number, sql.mid(start, i - start)});
        } else if (isWordStart(c)) {
            while (i < n && isWordPart(sql.at(i)))
                ++i;
            out.append({Tok::Word, sql.mid(start, i - start)});
        } else {
            out.append({Tok::Punct, QString(c)});
            ++i;
        }
    }
    return out;
}

// The check of the kind keeps bracketed names and quoted texts from being taken for keywords:
// [Top] is a name, whatever its spelling.
bool isWord(const Token &t, const char *word)
{
    return t.kind == Tok::Word && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

// Index of the next token that is not blank, or -1.
int nextSolid(const QList<Token> &toks, int from)
{
    for (int i = from; i < toks.size(); ++i) {
        if (toks.at(i).kind != Tok::Space)
            return i;
    }
    return -1;
}

int previousSolid(const QList<Token> &toks, int from)
{
    // A start of -1, as for the first token of a statement, skips the loop and gives -1.
    for (int i = from; i >= 0; --i) {
        if (toks.at(i).kind != Tok::Space)
            return i;
    }
    return -1;
}

// The statement in SQLite's dialect.
QString translate(const QString &jetSql)
{
    QList<Token> toks = tokenize(jetSql);
    QString out;
    // TOP n of a SELECT at a given bracket depth becomes LIMIT n where that SELECT ends.
    QList<QPair<int, QString>> limits;
    int depth = 0;
    auto closeLimits = [&](int atDepth) {
        // Runs backwards so that removing an entry does not shift those still to be looked at.
        for (int k = int(limits.size()) - 1; k >= 0; --k) {
            if (limits.at(k).first == atDepth) {
                // Keep blanks and a final ";" after the clause.
                int cut = int(out.size());
                // "SELECT TOP 5 * FROM t ;" has reached "SELECT * FROM t ;" here; stepping back
                // over the ";" and the blank gives "SELECT * FROM t LIMIT 5 ;".
                while (cut > 0 && (out.at(cut - 1).isSpace() || out.at(cut - 1) == QLatin1Char(';')))
                    --cut;
                out.insert(cut, QStringLiteral(" LIMIT ") + limits.at(k).second);
                limits.removeAt(k);
            }
        }
    };

    for (int i = 0; i < toks.size(); ++i) {
        const Token &t = toks.at(i);
        switch (t.kind) {
        case Tok::Space:
        case Tok::Number:
            out += t.text;
            break;
        case Tok::Text:
            // Texts written in double quotes need this too, since SQLite reads double quotes as
            // marking a name.
            out += detail::quoteText(t.text);
            break;
        case Tok::Ident:
            out += detail::quoteId(t.text);
            break;
        case Tok::Date:
            // Already quoted by dateLiteral; quoting it again would make the quotes part of the
            // value.
            out += t.text;
            break;
        case Tok::Punct:
            // In SQLite "&" is the bitwise operator on integers; texts are joined with "||".
            if (t.text == QLatin1String("&")) {
                out += QStringLiteral("||");
            } else if (t.text == QLatin1String("(")) {
                ++depth;
                out += t.text;
            } else if (t.text == QLatin1String(")")) {
                // Must come before the bracket is written and the depth lowered, so that the
                // clause lands inside the subquery: "(SELECT TOP 1 a FROM t)" becomes "(SELECT a
                // FROM t LIMIT 1)".
                closeLimits(depth);
                --depth;
                out += t.text;
            } else {
                out += t.text;
            }
            break;
        case Tok::Word: {
            const int prev = previousSolid(toks, i - 1);
            const int next = nextSolid(toks, i + 1);
            // After a dot the word is a column name, as in t.True, and before a bracket it is a
            // function name; neither may turn into a number.
            const bool afterDot = prev >= 0 && toks.at(prev).text == QLatin1String(".");
            const bool beforeParen = next >= 0 && toks.at(next).text == QLatin1String("(");
            if (!afterDot && !beforeParen && (isWord(t, "True") || isWord(t, "False"))) {
                // The engine's True is -1, where SQLite's own TRUE is 1.
                out += isWord(t, "True") ? QStringLiteral("-1") : QStringLiteral("0");
            } else if (isWord(t, "DISTINCTROW")) {
                // On one table every row is distinct by its key; the word adds nothing here.
                if (next >= 0)
                    i = next - 1;
            } else if (isWord(t, "DELETE")) {
                out += t.text;
                // "DELETE * FROM" and "DELETE t.* FROM": the rows go, whatever the column list.
                int k = next;
                if (k >= 0 && toks.at(k).text == QLatin1String("*")) {
                    // The loop goes on behind the star. The blank before it is dropped and the one
                    // after it kept, so "DELETE * FROM t" becomes "DELETE FROM t".
                    i = k;
                } else if (k >= 0 && (toks.at(k).kind == Tok::Word || toks.at(k).kind == Tok::Ident)) {
                    // In a plain "DELETE FROM t" the word found is FROM and no dot follows it, so
                    // nothing is skipped.
                    const int dot = nextSolid(toks, k + 1);
                    const int star = dot >= 0 ? nextSolid(toks, dot + 1) : -1;
                    if (dot >= 0 && star >= 0 && toks.at(dot).text == QLatin1String(".")
                        && toks.at(star).text == QLatin1String("*"))
                        i = star;
                }
            } else if (isWord(t, "TOP") && prev >= 0
                       && (isWord(toks.at(prev), "SELECT") || isWord(toks.at(prev), "DISTINCT")
                           || isWord(toks.at(prev), "DISTINCTROW") || isWord(toks.at(prev), "ALL"))
                       && next >= 0 && toks.at(next).kind == Tok::Number) {
                // The count waits here with its depth until closeLimits meets the end of the same
                // SELECT. A TOP without a SELECT word before it or a number after it is copied as
                // an ordinary name.
                limits.append({depth, toks.at(next).text});
                const int after = nextSolid(toks, next + 1);
                // One before the next solid token, because the loop adds one. The blanks after the
                // number go as well, since the blank before TOP is already written. With nothing
                // after the number this ends the loop.
                i = (after >= 0 ? after : int(toks.size())) - 1;
            } else {
                out += t.text;
            }
            break;
        }
        }
    }
    // The outermost SELECT has no closing bracket, so the end of the statement closes it.
    closeLimits(0);
    return out;
}

} // namespace

QString TranslateJetSql(const QString &jetSql)
{
    // The program runs the same few statements again and again: each text is translated once.
    thread_local QHash<QString, QString> translated;
    // The table belongs to the thread, so no lock is needed. The key is the exact text: a
    // difference in blanks or case makes another entry.
    if (const auto it = translated.constFind(jetSql); it != translated.constEnd())
        return *it;
    QString out = translate(jetSql);
    // The whole table is dropped at the limit, before the insert, so it holds at most 512 texts.
    if (translated.size() >= 512)
        translated.clear(); // texts made with values in them would otherwise pile up
    translated.insert(jetSql, out);
    return out;
}

bool JetLike(const QString &value, const QString &pattern)
{
    // Whole code points are compared, so "?" stands for one character even where UTF-16 needs two
    // units. Folding both sides makes sets and ranges case-blind as well.
    const QList<uint> v = value.toCaseFolded().toUcs4();
    const QList<uint> p = pattern.toCaseFolded().toUcs4();

    // Matches one pattern element at p[pi] against character c; `len` receives the element's length.
    auto matchOne = [&](int pi, uint c, int &len) -> bool {
        const uint pc = p.at(pi);
        if (pc == '?') {
            len = 1;
            return true;
        }
        if (pc == '#') {
            len = 1;
            return c >= '0' && c <= '9';
        }
        if (pc == '[') {
            int k = pi + 1;
            bool negate = false;
            if (k < p.size() && p.at(k) == '!') {
                negate = true;
                ++k;
            }
            bool hit = false;
            bool first = true;
            // A "]" directly after "[" or "[!" is a member of the set, not its end: "[]]" matches
            // "]".
            while (k < p.size() && (p.at(k) != ']' || first)) {
                first = false;
                const uint lo = p.at(k);
                // A "-" makes a range only between two members; in "[a-]" it is matched as itself.
                // A range written backwards, such as "[z-a]", matches nothing.
                if (k + 2 < p.size() && p.at(k + 1) == '-' && p.at(k + 2) != ']') {
                    if (c >= lo && c <= p.at(k + 2))
                        hit = true;
                    k += 3;
                } else {
                    if (c == lo)
                        hit = true;
                    ++k;
                }
            }
            if (k >= p.size()) { // no closing bracket: the "[" is an ordinary character
                len = 1;
                return c == '[';
            }
            // Counts both brackets: "[a-c]" at position 0 ends at k = 4 and is 5 long.
            len = k - pi + 1;
            return hit != negate;
        }
        len = 1;
        return c == pc;
    };

    // Greedy walk with one back-track point for the last "*".
    int vi = 0, pi = 0, starP = -1, starV = 0;
    while (vi < v.size()) {
        if (pi < p.size() && p.at(pi) == '*') {
            // The "*" first takes nothing. The pattern position behind it and the current value
            // position are kept for a later retry.
            starP = ++pi;
            starV = vi;
            continue;
        }
        int len = 1;
        if (pi < p.size() && matchOne(pi, v.at(vi), len)) {
            pi += len;
            ++vi;
            continue;
        }
        if (starP < 0)
            return false;
        // The "*" takes one more character and the rest is tried again. For "abcb" against "a*b",
        // the first b matches but leaves "cb" over, so the star grows to "bc" and the last b ends
        // the match. An earlier "*" never needs another try, since its shortest match leaves the
        // most text for what follows.
        pi = starP;
        vi = ++starV;
    }
    // Stars left at the end match nothing, so "*" matches an empty value too.
    while (pi < p.size() && p.at(pi) == '*')
        ++pi;
    return pi == p.size();
}

namespace detail {

namespace {

QString argText(sqlite3_value *v)
{
    // The text is fetched first because that call may convert the value; the byte count asked for
    // afterwards is that of the converted text, two bytes to a unit.
    const auto *s = reinterpret_cast<const char16_t *>(sqlite3_value_text16(v));
    return s ? QString::fromUtf16(s, sqlite3_value_bytes16(v) / 2) : QString();
}

void resultText(sqlite3_context *ctx, const QString &s)
{
    // SQLITE_TRANSIENT makes SQLite take its own copy, as the string may be gone once the function
    // returns.
    sqlite3_result_text16(ctx, s.utf16(), int(s.size() * 2), SQLITE_TRANSIENT);
}

void fnLike(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // SQLite turns "value LIKE pattern" into like(pattern, value), hence the swapped arguments.
    sqlite3_result_int(ctx, JetLike(argText(argv[1]), argText(argv[0])) ? 1 : 0);
}

// Val: the number at the start of a text, blanks skipped; 0 when there is none.
void fnVal(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    const int type = sqlite3_value_type(argv[0]);
    // Numbers go back unchanged, so an integer stays an integer; anything read from text comes
    // back as a double.
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) {
        sqlite3_result_value(ctx, argv[0]);
        return;
    }
    QString s = argText(argv[0]);
    s.remove(QLatin1Char(' '));
    // Takes the longest number at the front: "12 3abc" gives 123, "1e" gives 1 because the
    // exponent must have digits. A NULL reads as empty text and gives 0.
    static const QRegularExpression lead(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?"));
    const auto m = lead.match(s);
    sqlite3_result_double(ctx, m.hasMatch() ? m.captured(0).toDouble() : 0.0);
}

void fnMid(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString s = argText(argv[0]);
    // Positions count from 1, and lower ones are taken as 1. Mid("abcdef", 3, 2) reads two
    // characters from index 2, "cd". Without a length, -1 makes QString::mid go to the end.
    const int start = qMax(1, sqlite3_value_int(argv[1]));
    const int len = argc > 2 ? qMax(0, sqlite3_value_int(argv[2])) : -1;
    resultText(ctx, s.mid(start - 1, len));
}

void fnLeft(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    // The lower bound matters: QString::left returns the whole text for a negative count.
    resultText(ctx, argText(argv[0]).left(qMax(0, sqlite3_value_int(argv[1]))));
}

void fnRight(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    resultText(ctx, argText(argv[0]).right(qMax(0, sqlite3_value_int(argv[1]))));
}

void fnUpper(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    // Changes letters beyond ASCII too, which SQLite's built-in upper does not do by default.
    resultText(ctx, argText(argv[0]).toUpper());
}

void fnLower(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    resultText(ctx, argText(argv[0]).toLower());
}

void fnLen(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    // Counts UTF-16 units, so a character outside the basic plane counts as two.
    sqlite3_result_int(ctx, int(argText(argv[0]).size()));
}

void fnNz(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    // The value is passed on with its type intact; only NULL is replaced, by the second argument
    // or else by empty text.
    if (sqlite3_value_type(argv[0]) != SQLITE_NULL)
        sqlite3_result_value(ctx, argv[0]);
    else if (argc > 1)
        sqlite3_result_value(ctx, argv[1]);
    else
        sqlite3_result_text(ctx, "", 0, SQLITE_STATIC);
}

void fnNow(sqlite3_context *ctx, int, sqlite3_value **)
{
    resultText(ctx, DateText(QDateTime::currentDateTime()));
}

void fnDate(sqlite3_context *ctx, int, sqlite3_value **)
{
    resultText(ctx, DateText(QDateTime(QDate::currentDate(), QTime(0, 0))));
}

} // namespace

void RegisterFunctions(sqlite3 *db)
{
    struct Fn
    {
        const char *name;
        int args;
        void (*fn)(sqlite3_context *, int, sqlite3_value **);
    };
    // SQLite chooses by name and argument count, so a function with an optional argument is listed
    // once for each count; fnMid and fnNz tell the forms apart by argc. The two-argument "like"
    // takes over the LIKE operator, and "date" replaces only the form without arguments.
    static const Fn fns[] = {
        {"like", 2, fnLike}, {"val", 1, fnVal},     {"mid", 2, fnMid},     {"mid", 3, fnMid},
        {"left", 2, fnLeft}, {"right", 2, fnRight}, {"ucase", 1, fnUpper}, {"lcase", 1, fnLower},
        {"len", 1, fnLen},   {"nz", 1, fnNz},       {"nz", 2, fnNz},       {"now", 0, fnNow},
        {"date", 0, fnDate},
    };
    for (const Fn &f : fns) {
        // A deterministic function may be computed once and its result reused for the same
        // arguments. The two clock functions must not promise that.
        const int flags = SQLITE_UTF8 | (f.fn == fnNow || f.fn == fnDate ? 0 : SQLITE_DETERMINISTIC);
        // The registration belongs to this one connection, so every newly opened connection needs
        // its own call.
        sqlite3_create_function(db, f.name, f.args, flags, nullptr, f.fn, nullptr, nullptr);
    }
}

} // namespace detail

} // namespace dt::dao
