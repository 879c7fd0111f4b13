// The characters that change how a text shows, told apart by their code points alone: no font or
// locale decides what a name from a delivery looks like.
#include "common/HiddenControls.h"

#include "platform/fs/PathText.h"

#include <algorithm>

namespace dt {

bool IsHiddenControl(QChar c)
{
    const char16_t u = c.unicode();
    // Codes below 0x20 are all settled here, with tab, line feed and carriage return the three let
    // through, so the ranges that follow only see 0x20 and up.
    if (u < 0x20)
        return u != u'\t' && u != u'\n' && u != u'\r';
    return (u >= 0x7F && u <= 0x9F) || u == 0x061C || u == 0x200E || u == 0x200F || u == 0x2028 || u == 0x2029
           || (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069);
}

// The first test brings back the three characters that IsHiddenControl lets through.
bool IsControlInName(QChar c) { return c.unicode() < 0x20 || IsHiddenControl(c); }

namespace {

template <typename Shown>
QString showAsCodes(const QString &text, Shown shown)
{
    // A text with nothing to show comes back as it is, sharing its data instead of being rebuilt.
    if (std::none_of(text.cbegin(), text.cend(), shown))
        return text;
    QString out;
    out.reserve(text.size() + 16);
    // Four hex digits, zero-filled and then upper-cased: a tab gives "<U+0009>", 0x202E gives
    // "<U+202E>".
    for (const QChar c : text)
        out += shown(c) ? QStringLiteral("<U+%1>").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper() : QString(c);
    return out;
}

} // namespace

bool HasHiddenControls(const QString &text) { return std::any_of(text.cbegin(), text.cend(), IsHiddenControl); }

QString ShowHiddenControls(const QString &text) { return showAsCodes(text, IsHiddenControl); }

QString ShowControlsInName(const QString &name) { return showAsCodes(name, IsControlInName); }

QString ShownName(const QString &name) { return ShowControlsInName(fs::NativeSeparators(name)); }

QString RefusedNameReason(const QString &name)
{
    // Only the controls are tested. Any other name gets the folder reason, so call this only for a
    // name already refused.
    return std::any_of(name.cbegin(), name.cend(), IsControlInName) ? QStringLiteral("表示を乱す制御文字を含んでいる")
                                                                   : QStringLiteral("フォルダの外を指している");
}

QString RefusedNameSentence(const QString &named, const QString &name, const QString &outcome)
{
    // The reason is taken from the raw name, because ShownName has already turned its controls
    // into codes and a test of that text would find none.
    return named + u'\'' + ShownName(name) + QStringLiteral("' は") + RefusedNameReason(name) + QStringLiteral("ため、") + outcome;
}

} // namespace dt
