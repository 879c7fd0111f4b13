// The text checks by class and limit, and the message of each finding.
#include "exchange/mdlStringCheck.h"

#include <gtest/gtest.h>

using namespace dt;
using namespace dt::check_bit;

// Runs CheckStringClass over a table of texts, then checks the wording GetStringCheckMessage gives
// for a result. The class number picks the check: some classes answer ForbiddenChar at a character
// outside their set, others gather a bit for each kind found. Results are bit sets while messages
// belong to single values, so a caller has to split a combined result before asking for its text.
TEST(StringCheckTest, EachClassFindsWhatItLooksFor)
{
    struct Case
    {
        const char16_t *text;
        // 工事 takes four bytes, so it is TooLong at limit 3 and passes at 4.
        int charClass, limit;
        // With exact, a text shorter than the limit fails too: 12.5 at limit 5 is WrongLength.
        // Wide symbols such as ＃ are a finding only when symbols is set.
        bool exact, symbols;
        // Bits from different checks add up: 工事１① is eight bytes, so limit 3 gives TooLong
        // together with WideDigit and NecSpecial. Being too long does not end the survey.
        std::int32_t result;
    };
    // Emptiness is answered before the class number is judged: class 99 gives Empty for an empty
    // text, while x under class 11 or 0 gives BadParameter.
    const Case cases[] = {
        // empty texts and unknown classes
        {u"", 6, 10, false, false, Empty},
        {u"", 99, 10, false, false, Empty},
        {u"x", 11, 10, false, false, BadParameter},
        {u"x", 0, 10, false, false, BadParameter},
        // byte limits, counted in Shift_JIS
        {u"12.5", 1, 3, false, false, TooLong},
        {u"12.5", 1, 4, true, false, None},
        {u"12.5", 1, 5, true, false, WrongLength},
        {u"工事", 6, 3, false, false, TooLong},
        {u"工事", 6, 4, false, false, None},
        // the single-byte sets stop at the first character outside them
        {u"1a.", 1, 10, false, false, ForbiddenChar},
        {u"ABC {|}~`", 2, 20, false, false, None},
        {u"abc", 2, 10, false, false, ForbiddenChar},
        {u"abc", 3, 10, false, false, None},
        {u"あ", 3, 10, false, false, ForbiddenChar},
        {u"ABC_1.P21", 8, 12, false, false, None},
        {u"abc_1.p21", 8, 12, false, false, ForbiddenChar},
        {u"12-3", 9, 10, false, false, None},
        {u"1.2", 9, 10, false, false, ForbiddenChar},
        {u"1.2-3", 10, 10, false, false, None},
        {u"1a", 10, 10, false, false, ForbiddenChar},
        {u"１", 1, 10, false, false, ForbiddenChar},
        // the kind surveys collect one bit per kind of character
        {u"工事１", 6, 20, false, false, WideDigit},
        {u"工事１", 4, 20, false, false, WideDigit},
        {u"工事1", 4, 20, false, false, NarrowDigit | NotAllWide},
        {u"工事A", 4, 20, false, false, NarrowOther | NotAllWide},
        {u"ｱ", 4, 20, false, false, NarrowKana | NotAllWide},
        {u"abcABC", 5, 20, false, false, NarrowLower},
        {u"ABC123", 5, 20, false, false, None},
        {u"ABC123", 6, 20, false, false, None},
        {u"a\tb", 6, 20, false, false, Tab},
        {u"a\r\nb", 6, 20, false, false, LineBreak},
        {u"ｱＡ", 6, 20, false, false, NarrowKana | WideLatin},
        {u"①", 6, 20, false, false, NecSpecial},
        {u"纊ⅰ", 6, 20, false, false, IbmExtension},
        {u"\uE000", 6, 20, false, false, UserDefined},
        {u"＃", 6, 20, false, true, WideSymbol},
        {u"＃", 6, 20, false, false, None},
        {u"a:b", 7, 20, false, false, NotAllWide | FileNameChar},
        {u"設計図", 7, 20, false, false, None},
        {u"工事１①", 6, 3, false, false, TooLong | WideDigit | NecSpecial},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        // The whole value is compared, so an extra bit fails a row just as a missing one does.
        EXPECT_EQ(CheckStringClass(text, c.charClass, c.limit, c.exact, c.symbols), c.result)
            << text.toStdString() << " class " << c.charClass;
    }
}

TEST(StringCheckTest, EachFindingHasItsMessageWithOrWithoutAnItemName)
{
    EXPECT_EQ(GetStringCheckMessage(TooLong, QStringLiteral("図面名")), QStringLiteral("図面名の入力文字数が最大数を超えています。"));
    // Without an item name its particle の goes as well, leaving a complete sentence.
    EXPECT_EQ(GetStringCheckMessage(TooLong, QString()), QStringLiteral("入力文字数が最大数を超えています。"));
    EXPECT_EQ(GetStringCheckMessage(Empty, QStringLiteral("工事名称")), QStringLiteral("工事名称が入力されていません。"));
    EXPECT_EQ(GetStringCheckMessage(None, QString()), QStringLiteral("エラーはありません。"));
    // 3 is bits 1 and 2 together: each has a message alone, as the loop below shows, but the pair
    // has none.
    EXPECT_EQ(GetStringCheckMessage(3, QStringLiteral("図面名")), QString());
    EXPECT_EQ(GetStringCheckMessage(NecSpecial, QString()), GetStringCheckMessage(IbmExtension, QString()));
    EXPECT_EQ(GetStringCheckMessage(FileNameChar, QString()),
              QStringLiteral("Windows ファイル名の禁止文字([\\] [/] [:] [,] [;] [*] [?] [\"] [<] [>] [|]))が使用されています。"));
    EXPECT_EQ(GetStringCheckMessage(XmlReserved, QStringLiteral("備考")),
              QStringLiteral("備考に XML 予約文字([\"] [&] ['] [<] [>])が使用されています。"));
    // Every bit of the table has a message; no combination has one.
    for (std::int32_t bit = 1; bit <= FileNameChar; bit <<= 1)
        EXPECT_FALSE(GetStringCheckMessage(bit, QString()).isEmpty()) << bit;
    EXPECT_EQ(GetStringCheckMessage(Tab | LineBreak, QString()), QString());
}
