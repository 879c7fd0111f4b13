// The character classes and messages of the text checks, as tables. Characters are judged by their
// Shift_JIS code: a byte value, or lead and trail byte read as one 16-bit number.
#include "exchange/mdlStringCheck.h"

#include "platform/codepage/CodePage932.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace dt {

namespace {

using namespace check_bit;

// The full-width forms of ASCII symbols that must be written half-width.
constexpr int kWideSymbols[] = {0x8143, 0x8144, 0x8146, 0x8147, 0x8148, 0x8149, 0x814D, 0x814F, 0x8150, 0x8151, 0x815E,
                                0x8162, 0x8167, 0x8168, 0x8169, 0x816A, 0x816D, 0x816E, 0x816F, 0x8170, 0x817B, 0x8181,
                                0x8183, 0x8184, 0x818F, 0x8190, 0x8193, 0x8194, 0x8195, 0x8196, 0x8197};

bool IsDigit(int c) { return c >= '0' && c <= '9'; }
bool In(int c, int first, int last) { return c >= first && c <= last; }

// The single-byte sets: whether the class accepts the code.
bool Accepts(std::int32_t charClass, int c)
{
    // Classes 4 to 7 do not belong here, as SurveyBit judges them. Double-byte codes lie above all
    // these ranges, so each class refuses them.
    switch (charClass) {
    case 1:
        return IsDigit(c) || c == '.';
    case 2:
        // The gap from 97 to 122 leaves out the lower-case letters: "A" and "{" pass, "a" does
        // not.
        return In(c, 32, 96) || In(c, 123, 127);
    case 3:
        return In(c, 32, 127);
    case 8:
        return IsDigit(c) || In(c, 'A', 'Z') || c == '.' || c == '_';
    case 9:
        return IsDigit(c) || c == '-';
    case 10:
        return IsDigit(c) || c == '-' || c == '.';
    default:
        return false;
    }
}

// True means that the character is forbidden in a file name, not that it may be used.
bool IsFileNameChar(int c)
{
    switch (c) {
    case '\\': case '/': case ',': case '*': case '?': case '"': case ':': case ';': case '<': case '>': case '|':
        return true;
    default:
        return false;
    }
}

// The bit the first matching test of the kind surveys (classes 4 to 7) gives one character.
std::int32_t SurveyBit(std::int32_t charClass, int c, bool symbols)
{
    // The order of the tests decides, as a character gets one bit at most. Tab and line breaks
    // come first and are reported for each of the classes 4 to 7.
    if (c == 9)
        return Tab;
    if (c == 13 || c == 10)
        return LineBreak;
    if (charClass == 4) {
        // Digits are taken out before the wider range below, which contains them as well.
        if (IsDigit(c))
            return NarrowDigit;
        if (In(c, 32, 127))
            return NarrowOther;
    }
    if (charClass == 5 && In(c, 97, 122))
        return NarrowLower;
    // Half-width katakana are single bytes in Shift_JIS, so the plain byte range finds them.
    if (In(c, 161, 223))
        return NarrowKana;
    if (In(c, 0x824F, 0x8258))
        return WideDigit;
    if (In(c, 0x8260, 0x8279) || In(c, 0x8281, 0x829A))
        return WideLatin;
    // Without the flag these symbols reach the end and count as no finding.
    if (symbols && std::find(std::begin(kWideSymbols), std::end(kWideSymbols), c) != std::end(kWideSymbols))
        return WideSymbol;
    // The ranges from here on compare lead and trail byte as one number. This one ends just before
    // 亜 (0x889F), the first of the level 1 kanji.
    if (In(c, 0x8540, 0x889E))
        return NecSpecial;
    if (In(c, 0xED40, 0xEEFC))
        return NecSelectedIbm;
    if (In(c, 0xFA40, 0xFC4B))
        return IbmExtension;
    if (In(c, 0xF040, 0xF9FC))
        return UserDefined;
    // These are half-width forms, so in class 7 a "*" gives this bit here and NotAllWide in
    // CheckStringClass.
    if (charClass == 7 && IsFileNameChar(c))
        return FileNameChar;
    return None;
}

// The code of each character; one the code page lacks counts as the "?" written for it.
std::vector<int> CodesOf(const QString &text)
{
    std::vector<int> codes;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A surrogate pair makes one entry, so that the size of the list counts characters and not
        // UTF-16 units; the width test in CheckStringClass relies on that count.
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            codes.push_back(codepage::kSubstitute);
            ++i;
            continue;
        }
        const int code = codepage::CodeOf(text.at(i).unicode());
        codes.push_back(code < 0 ? codepage::kSubstitute : code);
    }
    return codes;
}

struct Message
{
    // Compared as a whole value, so each entry answers for one finding and not for a combination.
    std::int32_t code;
    const char16_t *suffix; // after an item name
    const char16_t *plain;  // without one
};

constexpr char16_t kMachineDependent[] =
    u"機種依存文字が使用されています。地名や人名などで特殊な文字が必要なときは、平仮名もしくは片仮名などを使用して下さい。";
constexpr char16_t kMachineDependentSuffix[] =
    u"に機種依存文字が使用されています。地名や人名などで特殊な文字が必要なときは、平仮名もしくは片仮名などを使用して下さい。";

constexpr Message kMessages[] = {
    {None, u"にはエラーはありません。", u"エラーはありません。"},
    {Empty, u"が入力されていません。", u"入力されていません。"},
    {TooLong, u"の入力文字数が最大数を超えています。", u"入力文字数が最大数を超えています。"},
    {WrongLength, u"の文字数が正しくありません。", u"文字数が正しくありません。"},
    {ForbiddenChar, u"に使用禁止文字が使用されています。", u"使用禁止文字が使用されています。"},
    {BadParameter, u"に無効なパラメータが渡されました。", u"無効なパラメータが渡されました。"},
    {MustBeBlank, u"に誤って文字が入力されています。空白にしてください。", u"誤って文字が入力されています。空白にしてください。"},
    {WrongValue, u"に誤ったデータが設定されています。", u"誤ったデータが設定されています。"},
    {DateOrder, u"の日付の順番が正しくありません。", u"日付の順番が正しくありません。"},
    {NotAllWide, u"が全角(2 バイト)文字になっていません。", u"全角(2 バイト)文字になっていません。"},
    {XmlReserved, u"に XML 予約文字([\"] [&] ['] [<] [>])が使用されています。",
     u"XML 予約文字([\"] [&] ['] [<] [>])が使用されています。"},
    {Tab, u"にタブコードが使用されています。", u"タブコードが使用されています。"},
    {LineBreak, u"に改行コードが使用されています。", u"改行コードが使用されています。"},
    {NarrowDigit, u"に半角数字が使用されています。", u"半角数字が使用されています。"},
    {NarrowLower, u"に半角英小文字が使用されています。", u"半角英小文字が使用されています。"},
    {NarrowOther, u"に半角英字(半角記号含む)が使用されています。", u"半角英字(半角記号含む)が使用されています。"},
    {NarrowKana, u"に半角カタカナが使用されています。", u"半角カタカナが使用されています。"},
    {WideDigit, u"に全角数字が使用されています。", u"全角数字が使用されています。"},
    {WideLatin, u"に全角英字が使用されています。", u"全角英字が使用されています。"},
    {WideSymbol, u"に半角で使用しなければいけないのに全角で使用している文字があります。",
     u"半角で使用しなければいけないのに全角で使用している文字があります。"},
    {NecSpecial, kMachineDependentSuffix, kMachineDependent},
    {NecSelectedIbm, kMachineDependentSuffix, kMachineDependent},
    {IbmExtension, kMachineDependentSuffix, kMachineDependent},
    {UserDefined, u"に外字が使用されています。地名や人名などで特殊な文字が必要なときは、平仮名もしくは片仮名などを使用して下さい。",
     u"外字が使用されています。地名や人名などで特殊な文字が必要なときは、平仮名もしくは片仮名などを使用して下さい。"},
    {FileNameChar, u"に Windows ファイル名の禁止文字([\\] [/] [:] [,] [;] [*] [?] [\"] [<] [>] [|]))が使用されています。",
     u"Windows ファイル名の禁止文字([\\] [/] [:] [,] [;] [*] [?] [\"] [<] [>] [|]))が使用されています。"},
};

} // namespace

// Classes 4 to 7 gather a bit for every kind of character found, while the others only say whether
// a forbidden one occurs. Length findings are combined with either. An empty text is answered
// before the class is looked at, so it gives Empty even with an invalid class.
std::int32_t CheckStringClass(const QString &text, std::int32_t charClass, std::int32_t limit, bool exactLength,
                              bool symbols)
{
    if (text.isEmpty())
        return Empty;
    if (charClass < 1 || charClass > 10)
        return BadParameter;

    // The limit is in Shift_JIS bytes, not characters: ten kanji need a limit of 20.
    const int bytes = codepage::ByteLength(text);
    std::int32_t result = None;
    if (bytes > limit)
        result |= TooLong;
    // With an exact length of 8, a text of 5 bytes gives WrongLength alone, and one of 9 bytes
    // gives TooLong as well.
    if (exactLength && bytes != limit)
        result |= WrongLength;

    const std::vector<int> codes = CodesOf(text);
    if (charClass < 4 || charClass > 7) {
        for (int c : codes) {
            if (!Accepts(charClass, c)) {
                // One forbidden character settles the answer, so the rest need not be looked at.
                result |= ForbiddenChar;
                break;
            }
        }
        return result;
    }
    // All characters are double-byte exactly when the bytes are twice their number: "AB工" has 4
    // bytes and 3 characters, and 4 is not 6.
    if ((charClass == 4 || charClass == 7) && bytes != 2 * int(codes.size()))
        result |= NotAllWide;
    // Bits of different characters add up, so a text with a tab and a half-width katakana reports
    // both.
    for (int c : codes)
        result |= SurveyBit(charClass, c, symbols);
    return result;
}

// Looks for an entry equal to the whole code. A result with several bits set matches none and
// gives an empty text, so a caller has to ask for each bit separately.
QString GetStringCheckMessage(std::int32_t code, const QString &itemName)
{
    for (const Message &m : kMessages) {
        if (m.code == code)
            return itemName.isEmpty() ? QString::fromUtf16(m.plain) : itemName + QString::fromUtf16(m.suffix);
    }
    return QString();
}

} // namespace dt
