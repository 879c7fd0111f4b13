// Code page 932: round trips, Windows' readings of damaged and unusual bytes, byte counts and cuts
// that never split a character.
#include "platform/codepage/CodePage932.h"

#include <gtest/gtest.h>

using namespace dt::codepage;

TEST(CodePage932, EncodesAndDecodesJapanese)
{
    const QString text = QStringLiteral("図面ｱｲｳABC①～");
    const QByteArray bytes = ToCP932(text);
    EXPECT_EQ(bytes, QByteArray("\x90\x7d\x96\xca\xb1\xb2\xb3" "ABC\x87\x40\x81\x60"));
    EXPECT_EQ(FromCP932(bytes), text);
}

TEST(CodePage932, UnmappedCharactersBecomeTheSubstitute)
{
    bool lossy = false;
    EXPECT_EQ(ToCP932(QStringLiteral("a\u00e9b\U0001F600c"), &lossy), QByteArray("a?b?c"));
    EXPECT_TRUE(lossy);
    // A surrogate without its partner, at the end or before another character, is one substitute.
    EXPECT_EQ(ToCP932(QStringLiteral("図") + QChar(0xD83D) + QChar(u'x') + QChar(0xD83D)), QByteArray("\x90\x7d?x?"));
    EXPECT_EQ(ToCP932(QString(), &lossy), QByteArray());
    EXPECT_FALSE(lossy);
    EXPECT_EQ(CodeOf(u'\u00e9'), -1);
    EXPECT_EQ(CodeOf(u'A'), 0x41);
    EXPECT_EQ(CodeOf(u'ｱ'), 0xB1);
    EXPECT_EQ(CodeOf(u'ア'), 0x8341);
}

TEST(CodePage932, TheFormsWindowsHasNoCodeForAreOutsideTheCodePage)
{
    // Other systems write these for ～ ∥ － ― and JIS-Roman's yen sign and overline.
    bool lossy = false;
    EXPECT_EQ(ToCP932(QStringLiteral("\u301C\u2016\u2212\u2014\u00A5\u203E"), &lossy), QByteArray("??????"));
    EXPECT_TRUE(lossy);
    EXPECT_EQ(ByteLength(QStringLiteral("\u301C\u2212")), 2);
    EXPECT_EQ(ToCP932(QStringLiteral("～∥－―\\~"), &lossy), QByteArray("\x81\x60\x81\x61\x81\x7c\x81\x5c\\~"));
    EXPECT_FALSE(lossy);
}

TEST(CodePage932, BytesAreReadAsWindowsReadsThemAndNothingIsSwallowed)
{
    struct Case { QByteArray bytes; QString text; bool lossy; };
    const Case cases[] = {
        // Single bytes outside JIS that Windows reads and writes back unchanged.
        {QByteArray("\x80\xa0\xfd\xfe\xff"), QStringLiteral("\u0080\uF8F0\uF8F1\uF8F2\uF8F3"), false},
        // A lead byte before a byte that cannot follow it: the line end and the letter stay.
        {QByteArray("a\x81\nb\x83"), QStringLiteral("a\uFFFD\nb\uFFFD"), true},
        {QByteArray("\x81\x7f\x82\x20"), QStringLiteral("\uFFFD\u007F\uFFFD "), true},
        {QByteArray("\x81\xfd"), QStringLiteral("\uFFFD\uF8F1"), true},
        // An undefined code is one character, as Windows reads it.
        {QByteArray("\x85\x40" "A\x81\xad"), QStringLiteral("\u30FBA\u30FB"), true},
        {QByteArray("\x81\x45"), QStringLiteral("\u30FB"), false},
    };
    for (const Case &c : cases) {
        bool lossy = !c.lossy;
        EXPECT_EQ(FromCP932(c.bytes, &lossy), c.text) << c.bytes.toHex().toStdString();
        EXPECT_EQ(lossy, c.lossy) << c.bytes.toHex().toStdString();
    }
    EXPECT_EQ(ToCP932(FromCP932(QByteArray("\x80\xa0\xfd\xfe\xff"))), QByteArray("\x80\xa0\xfd\xfe\xff"));
}

TEST(CodePage932, ByteCountsAndCuts)
{
    struct Case { QString text; int limit; QString cut; int bytes; };
    const Case cases[] = {
        {QStringLiteral("アイウ"), 4, QStringLiteral("アイ"), 6},
        {QStringLiteral("アイウ"), 5, QStringLiteral("アイ"), 6},
        {QStringLiteral("ｱｲｳ"), 2, QStringLiteral("ｱｲ"), 3},
        {QStringLiteral("aア"), 2, QStringLiteral("a"), 3},
        {QStringLiteral("abc"), 0, QString(), 3},
        {QString(), 10, QString(), 0},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(CutToBytes(c.text, c.limit), c.cut) << c.text.toStdString();
        EXPECT_EQ(ByteLength(c.text), c.bytes) << c.text.toStdString();
    }
    EXPECT_EQ(CutBytes(QByteArray("a\x83\x41\x83\x42"), 4), QByteArray("a\x83\x41"));
    // A lead byte that nothing completes is a character of its own, as reading sees it.
    EXPECT_EQ(CutBytes(QByteArray("a\x81\n\x83\x41"), 2), QByteArray("a\x81"));
    EXPECT_EQ(CutBytes(QByteArray("a\x81\n\x83\x41"), 4), QByteArray("a\x81\n"));
    EXPECT_EQ(ByteLength(QStringLiteral("\u0080\uF8F0ｱ\U0001F600")), 4);
}
