// The two per-character tables of the converter: table A (ConvertChar) brings a character into the
// standard delivery form, table B (ConvertCharToWide) into full width. Both classify a character by
// its code page 932 code and tell whether it is cut, kept or replaced, and by what.
#pragma once

#include <QString>
#include <QStringView>

namespace dt::strlib {

enum class CharResult { Cut = 0, Kept = 1, Converted = 2 };

// One table's decision. text() is the replacement of a converted character; it may point into the
// verdict itself or into the context's replacer texts, so use it while both are alive.
class CharVerdict
{
public:
    static CharVerdict cut() { return CharVerdict(CharResult::Cut); }
    static CharVerdict kept() { return CharVerdict(CharResult::Kept); }
    static CharVerdict converted(QStringView text);
    static CharVerdict converted(char16_t ch);

    CharResult result() const { return result_; }
    QStringView text() const { return single_ ? QStringView(&single_, 1) : view_; }

private:
    explicit CharVerdict(CharResult r) : result_(r) {}
    CharResult result_;
    QStringView view_;
    char16_t single_ = 0;
};

// What the tables need from the call and the component: the flags word, the previous-rules mode
// (types 18-21) and the texts that replace CR and LF.
struct ConversionContext
{
    int flags = 0;
    bool previousRules = false;
    QStringView replaceCR = u"&#xD;";
    QStringView replaceLF = u"&#xA;";
};

// The code page 932 code of one character (one UTF-16 unit, or a surrogate pair): 0x00-0xFF,
// 0x8140-0xFCFC, or -1 when the code page cannot hold it.
int CharCode(QStringView ch);
// The character written in place of one the code page cannot hold: for the forms that other systems
// write for a code page character (the wave dash, the minus sign), the character a Windows user sees
// for them (～, －); else the letter under its accents or its compatibility form when that is one
// character of the code page; else "?".
char16_t SubstituteOf(QStringView ch);

// Table A. A character outside the code page is judged by its substitute and, when the substitute
// would be kept, is replaced by it, so that nothing unwritable leaves the converter.
CharVerdict ConvertChar(QStringView ch, const ConversionContext &context);
// Table B, with the same handling of characters outside the code page.
CharVerdict ConvertCharToWide(QStringView ch, const ConversionContext &context);

// Table A's previous-rules conversion of the full-width symbol block (", " for "，"), or 0 when the
// code is not one of the 29 symbols it turns into ASCII.
char16_t PreviousRulesAscii(int code);

// Number of UTF-16 units of the character that starts at text[i] (2 for a surrogate pair).
inline qsizetype CharUnits(QStringView text, qsizetype i)
{
    return (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ? 2 : 1;
}

} // namespace dt::strlib
