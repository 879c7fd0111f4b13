// Tables A and B. The ranges follow the layout of code page 932 (JIS rows, NEC special characters,
// the IBM extensions and the user-defined area); the texts that machine-dependent characters are
// spelled out as are kept here as data.
#include "strlib/CharTables.h"

#include "platform/codepage/CodePage932.h"

#include <array>
#include <utility>

namespace dt::strlib {

CharVerdict CharVerdict::converted(QStringView text)
{
    CharVerdict v(CharResult::Converted);
    v.view_ = text;
    return v;
}

CharVerdict CharVerdict::converted(char16_t ch)
{
    CharVerdict v(CharResult::Converted);
    v.single_ = ch;
    return v;
}

namespace {

// Half-width katakana and signs 0xA1-0xDF in full width; the sound marks become the spacing marks so
// that a following pass can join them to their katakana.
constexpr char16_t kWideKana[] =
    u"。「」、・ヲァィゥェォャュョッー"
    u"アイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワン"
    u"゛゜";
static_assert(std::size(kWideKana) - 1 == 0xDF - 0xA1 + 1);

// NEC special characters 0x8740-0x879F: the text of table A and of table B; nullptr cuts the code.
struct NecRow
{
    const char16_t *a;
    const char16_t *b;
};
constexpr NecRow kNec[0x60] = {
    {u"(1)", u"（１）"}, {u"(2)", u"（２）"}, {u"(3)", u"（３）"}, {u"(4)", u"（４）"},
    {u"(5)", u"（５）"}, {u"(6)", u"（６）"}, {u"(7)", u"（７）"}, {u"(8)", u"（８）"},
    {u"(9)", u"（９）"}, {u"(10)", u"（１０）"}, {u"(11)", u"（１１）"}, {u"(12)", u"（１２）"},
    {u"(13)", u"（１３）"}, {u"(14)", u"（１４）"}, {u"(15)", u"（１５）"}, {u"(16)", u"（１６）"},
    {u"(17)", u"（１７）"}, {u"(18)", u"（１８）"}, {u"(19)", u"（１９）"}, {u"(20)", u"（２０）"},
    {u"I", u"Ｉ"}, {u"II", u"ＩＩ"}, {u"III", u"ＩＩＩ"}, {u"IV", u"ＩＶ"}, {u"V", u"Ｖ"},
    {u"VI", u"ＶＩ"}, {u"VII", u"ＶＩＩ"}, {u"VIII", u"ＶＩＩＩ"}, {u"IX", u"ＩＸ"}, {u"X", u"Ｘ"},
    {nullptr, nullptr}, // 0x875E
    {u"ミリ", u"ミリ"}, {u"キロ", u"キロ"}, {u"センチ", u"センチ"}, {u"メートル", u"メートル"},
    {u"グラム", u"グラム"}, {u"トン", u"トン"}, {u"アール", u"アール"}, {u"ヘクタール", u"ヘクタール"},
    {u"リットル", u"リットル"}, {u"ワット", u"ワット"}, {u"カロリー", u"カロリー"}, {u"ドル", u"ドル"},
    {u"セント", u"セント"}, {u"パーセント", u"パーセント"}, {u"ミリバール", u"ミリバール"},
    {u"ページ", u"ページ"},
    {u"mm", u"ｍｍ"}, {u"cm", u"ｃｍ"}, {u"km", u"ｋｍ"}, {u"mg", u"ｍｇ"}, {u"kg", u"ｋｇ"},
    {u"cc", u"ｃｃ"}, {u"m2", u"ｍ２"},
    {nullptr, nullptr}, {nullptr, nullptr}, {nullptr, nullptr}, {nullptr, nullptr}, // 0x8776-0x8779
    {nullptr, nullptr}, {nullptr, nullptr}, {nullptr, nullptr}, {nullptr, nullptr}, // 0x877A-0x877D
    {u"平成", u"平成"},
    {nullptr, nullptr}, // 0x877F
    {u"“", u"“"}, {u"”", u"”"}, {u"No.", u"Ｎｏ．"}, {u"K.K.", u"Ｋ．Ｋ．"}, {u"TEL", u"ＴＥＬ"},
    {u"(上)", u"（上）"}, {u"(中)", u"（中）"}, {u"(下)", u"（下）"}, {u"(左)", u"（左）"},
    {u"(右)", u"（右）"}, {u"(株)", u"（株）"}, {u"(有)", u"（有）"}, {u"(代)", u"（代）"},
    {u"明治", u"明治"}, {u"大正", u"大正"}, {u"昭和", u"昭和"},
    // 0x8790-0x879F (mathematical symbols and unassigned codes) are cut: zero-initialised.
};

constexpr const char16_t *kSmallRoman[10] = {u"i", u"ii", u"iii", u"iv", u"v", u"vi", u"vii", u"viii", u"ix", u"x"};
constexpr const char16_t *kSmallRomanWide[10] = {u"ｉ", u"ｉｉ", u"ｉｉｉ", u"ｉｖ", u"ｖ",
                                                 u"ｖｉ", u"ｖｉｉ", u"ｖｉｉｉ", u"ｉｘ", u"ｘ"};

// The 29 full-width symbols that the previous rules turn into ASCII, by character; their codes are
// taken from the code page once.
constexpr std::pair<char16_t, char16_t> kPreviousRulesSymbols[] = {
    {u'，', u','}, {u'．', u'.'}, {u'：', u':'}, {u'；', u';'}, {u'？', u'?'}, {u'！', u'!'},
    {u'｀', u'`'}, {u'＾', u'^'}, {u'￣', u'~'}, {u'＿', u'_'}, {u'／', u'/'}, {u'｜', u'|'},
    {u'（', u'('}, {u'）', u')'}, {u'［', u'['}, {u'］', u']'}, {u'｛', u'{'}, {u'｝', u'}'},
    {u'＋', u'+'}, {u'＝', u'='}, {u'＜', u'<'}, {u'＞', u'>'},
    {u'￥', u'\\'}, {u'＄', u'$'}, {u'％', u'%'}, {u'＃', u'#'}, {u'＆', u'&'}, {u'＊', u'*'}, {u'＠', u'@'},
};
static_assert(std::size(kPreviousRulesSymbols) == 29);

// Forms that other systems write for a code page character and Windows has no code for, with what a
// Windows user sees for them: the character Windows reads from the code those systems give them.
constexpr std::pair<char16_t, char16_t> kWindowsForms[] = {
    {u'\u301C', u'\uFF5E'}, // wave dash 〜 as ～
    {u'\u2016', u'\u2225'}, // double vertical line ‖ as ∥
    {u'\u2212', u'\uFF0D'}, // minus sign − as －
    {u'\u2014', u'\u2015'}, // em dash — as ―
    {u'\u203E', u'~'},       // overline ‾ of JIS-Roman as the tilde of its code
    {u'\u00A5', u'\\'},      // yen sign ¥ of JIS-Roman as the backslash of its code, shown as ¥
};

char16_t WindowsForm(char16_t ch)
{
    for (const auto &[form, windows] : kWindowsForms) {
        if (ch == form)
            return windows;
    }
    return ch;
}

const std::array<char16_t, 0x60> &PreviousRulesTable()
{
    static const std::array<char16_t, 0x60> table = [] {
        std::array<char16_t, 0x60> t{};
        for (const auto &[wide, ascii] : kPreviousRulesSymbols) {
            const int code = codepage::CodeOf(wide);
            if (code >= 0x8140 && code <= 0x819F)
                t[code - 0x8140] = ascii;
        }
        return t;
    }();
    return table;
}

CharVerdict LineBreak(int code, const ConversionContext &context)
{
    if (code == 0x0D) {
        switch (context.flags & 0xF0) {
        case 0x10: return CharVerdict::kept();
        case 0x20: return CharVerdict::converted(context.replaceCR);
        default: return CharVerdict::cut();
        }
    }
    switch (context.flags & 0xF00) {
    case 0x100: return CharVerdict::kept();
    case 0x200: return CharVerdict::converted(context.replaceLF);
    default: return CharVerdict::cut();
    }
}

// Table A rules 7-10 (codes from 0x87A0 upwards), shared with table B but for the roman numerals.
CharVerdict ExtensionRanges(int code, const char16_t *const *roman)
{
    if (code >= 0xED40 && code <= 0xEEFC) {
        if (code >= 0xEEEF && code <= 0xEEF8)
            return CharVerdict::converted(QStringView(roman[code - 0xEEEF]));
        return CharVerdict::cut();
    }
    if (code >= 0xF040 && code <= 0xF9FC)
        return CharVerdict::cut();
    if (code >= 0xFA40 && code <= 0xFC4B) {
        if (code <= 0xFA49)
            return CharVerdict::converted(QStringView(roman[code - 0xFA40]));
        return CharVerdict::cut();
    }
    return CharVerdict::kept();
}

CharVerdict Nec(int code, bool wide)
{
    const NecRow &row = kNec[code - 0x8740];
    const char16_t *text = wide ? row.b : row.a;
    return text ? CharVerdict::converted(QStringView(text)) : CharVerdict::cut();
}

CharVerdict TableA(int code, const ConversionContext &context)
{
    if (code == 0x0D || code == 0x0A)
        return LineBreak(code, context);
    if (code == 0x09)
        return CharVerdict::cut();
    if (code < 0x8140) {
        if (code >= 0xA1 && code <= 0xDF)
            return CharVerdict::converted(kWideKana[code - 0xA1]);
        return CharVerdict::kept();
    }
    if (code <= 0x819F) {
        if (context.previousRules) {
            if (const char16_t ascii = PreviousRulesAscii(code))
                return CharVerdict::converted(ascii);
        }
        return CharVerdict::kept();
    }
    if (code >= 0x824F && code <= 0x8258)
        return CharVerdict::converted(char16_t(u'0' + (code - 0x824F)));
    if (code >= 0x8260 && code <= 0x8279)
        return CharVerdict::converted(char16_t(u'A' + (code - 0x8260)));
    if (code >= 0x8281 && code <= 0x829A)
        return CharVerdict::converted(char16_t(u'a' + (code - 0x8281)));
    if (code < 0x8740)
        return CharVerdict::kept();
    if (code <= 0x879F)
        return Nec(code, false);
    return ExtensionRanges(code, kSmallRoman);
}

CharVerdict TableB(int code, const ConversionContext &context)
{
    if (code == 0x0D || code == 0x0A)
        return LineBreak(code, context);
    if (code == 0x09)
        return CharVerdict::cut();
    if (code < 0x20)
        return CharVerdict::kept();
    if (code <= 0x7E) {
        switch (code) {
        case 0x20: return CharVerdict::converted(u'\u3000');
        case 0x22: return CharVerdict::cut();
        case 0x27: return CharVerdict::converted(u'’');
        case 0x60: return CharVerdict::converted(u'‘');
        case 0x5C: return CharVerdict::converted(u'￥');
        case 0x7E: return CharVerdict::converted(u'￣');
        default: return CharVerdict::converted(char16_t(code + 0xFEE0));
        }
    }
    if (code <= 0xFF) {
        if (code >= 0xA1 && code <= 0xDF)
            return CharVerdict::converted(kWideKana[code - 0xA1]);
        return CharVerdict::cut();
    }
    if (code < 0x8740)
        return CharVerdict::kept();
    if (code <= 0x879F)
        return Nec(code, true);
    return ExtensionRanges(code, kSmallRomanWide);
}

using Table = CharVerdict (*)(int, const ConversionContext &);

CharVerdict Classify(QStringView ch, const ConversionContext &context, Table table)
{
    const int code = CharCode(ch);
    if (code >= 0)
        return table(code, context);
    // The code page cannot hold the character: judge its substitute, and write the substitute where
    // the table would keep it, since the original cannot be written to a delivery file.
    const char16_t substitute = SubstituteOf(ch);
    const CharVerdict verdict = table(codepage::CodeOf(substitute), context);
    return verdict.result() == CharResult::Kept ? CharVerdict::converted(substitute) : verdict;
}

} // namespace

int CharCode(QStringView ch)
{
    if (ch.size() != 1)
        return -1;
    return codepage::CodeOf(ch[0].unicode());
}

char16_t SubstituteOf(QStringView ch)
{
    if (ch.size() == 1 && WindowsForm(ch[0].unicode()) != ch[0].unicode())
        return WindowsForm(ch[0].unicode());
    const QString decomposed = ch.toString().normalized(QString::NormalizationForm_KD);
    char16_t base = 0;
    int count = 0;
    for (qsizetype i = 0; i < decomposed.size(); i += CharUnits(decomposed, i)) {
        const char32_t cp = decomposed.at(i).isHighSurrogate() && i + 1 < decomposed.size()
                                ? QChar::surrogateToUcs4(decomposed.at(i), decomposed.at(i + 1))
                                : decomposed.at(i).unicode();
        const auto category = QChar::category(cp);
        if (category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
            category == QChar::Mark_Enclosing)
            continue;
        if (++count > 1 || cp > 0xFFFF)
            return u'?';
        base = char16_t(cp);
    }
    // A compatibility form may itself be one of the forms above (the superscript minus).
    if (count == 1 && codepage::CodeOf(WindowsForm(base)) >= 0)
        return WindowsForm(base);
    return u'?';
}

char16_t PreviousRulesAscii(int code)
{
    if (code < 0x8140 || code > 0x819F)
        return 0;
    return PreviousRulesTable()[code - 0x8140];
}

CharVerdict ConvertChar(QStringView ch, const ConversionContext &context)
{
    return Classify(ch, context, TableA);
}

CharVerdict ConvertCharToWide(QStringView ch, const ConversionContext &context)
{
    return Classify(ch, context, TableB);
}

} // namespace dt::strlib
