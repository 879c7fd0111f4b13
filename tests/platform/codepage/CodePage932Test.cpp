// Code page 932: round trips, byte counts and cuts that never split a character.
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
    EXPECT_EQ(CodeOf(u'\u00e9'), -1);
    EXPECT_EQ(CodeOf(u'A'), 0x41);
    EXPECT_EQ(CodeOf(u'ｱ'), 0xB1);
    EXPECT_EQ(CodeOf(u'ア'), 0x8341);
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
}
