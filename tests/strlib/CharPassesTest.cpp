// Character passes, entity references and sound-mark joining, with the notes each writes.
#include "strlib/CharPasses.h"
#include "strlib/mdlStringReplace.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace dt::strlib;

namespace DT_FILE_LOCAL {

QStringList Notes(const QString &notes) { return StripLeadingCrLf(notes).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts); }

TEST(CharPasses, StandardPassConvertsAndNotesEachCharacter)
{
    QString notes;
    EXPECT_EQ(ConvertChars(u"ｶﾞ", notes, {}), QStringLiteral("カ゛"));
    EXPECT_EQ(Notes(notes), QStringList({QStringLiteral("文字 'ｶ' は 'カ' に変換されました。"),
                                         QStringLiteral("文字 'ﾞ' は '゛' に変換されました。")}));

    // Cut characters go without a note.
    notes.clear();
    EXPECT_EQ(ConvertChars(u"a\tb\uE000c", notes, {}), QStringLiteral("abc"));
    EXPECT_TRUE(notes.isEmpty());

    notes.clear();
    EXPECT_EQ(ConvertCharsToWide(u"a1１", notes, {}), QStringLiteral("ａ１１"));
    EXPECT_EQ(Notes(notes).size(), 2);
    EXPECT_TRUE(ConvertChars(u"", notes, {}).isEmpty());
}

TEST(CharPasses, OutputStopsAtEightTimesTheInputAndAtNul)
{
    const QString replacer(100, QChar(u'x'));
    ConversionContext context;
    context.flags = 0x220;
    context.replaceCR = replacer;
    QString notes;
    const QString out = ConvertChars(QString(10, QChar(u'\r')), notes, context);
    EXPECT_EQ(out, QString(80, QChar(u'x')));
    EXPECT_EQ(Notes(notes).size(), 10);

    notes.clear();
    EXPECT_EQ(ConvertChars(QStringView(u"ab\0cd", 5), notes, {}), QStringLiteral("ab"));
}

TEST(CharPasses, DecodingIsOneLevelDeepAndLeavesNumericReferences)
{
    struct Case { const char16_t *in; const char16_t *out; QStringList refs; };
    const Case cases[] = {
        {u"a&lt;b&amp;c", u"a<b&c", {QStringLiteral("&lt;"), QStringLiteral("&amp;")}},
        {u"&amp;lt;", u"&lt;", {QStringLiteral("&amp;")}},
        {u"&quot;&apos;&gt;", u"\"'>", {QStringLiteral("&quot;"), QStringLiteral("&apos;"), QStringLiteral("&gt;")}},
        {u"&#x41;&foo;", u"&#x41;&foo;", {}},
    };
    for (const Case &c : cases) {
        QString result = QStringLiteral("unchanged"), notes;
        const bool replaced = DecodeEntities(result, QString::fromUtf16(c.in), notes);
        EXPECT_EQ(replaced, !c.refs.isEmpty());
        EXPECT_EQ(result, c.refs.isEmpty() ? QStringLiteral("unchanged") : QString::fromUtf16(c.out));
        QStringList expected;
        for (const QString &r : c.refs)
            expected << MakeDecodedMessage(r);
        EXPECT_EQ(Notes(notes), expected);
    }
}

TEST(CharPasses, EncodingKeepsNumericReferencesAndNeverEncodesTwice)
{
    QString result, notes;
    ASSERT_TRUE(EncodeEntities(result, u"x&#xD;y&z", notes));
    EXPECT_EQ(result, QStringLiteral("x&#xD;y&amp;z"));
    EXPECT_EQ(Notes(notes), QStringList{QStringLiteral("文字 '&' は実体参照に変換されました。")});

    notes.clear();
    ASSERT_TRUE(EncodeEntities(result, u"<\"'>&", notes));
    EXPECT_EQ(result, QStringLiteral("&lt;&quot;&apos;&gt;&amp;"));
    EXPECT_EQ(Notes(notes), QStringList({MakeEncodedMessage(u"&"), MakeEncodedMessage(u"\""), MakeEncodedMessage(u"'"),
                                         MakeEncodedMessage(u"<"), MakeEncodedMessage(u">")}));

    notes = QStringLiteral("before");
    result = QStringLiteral("unchanged");
    EXPECT_FALSE(EncodeEntities(result, u"plain", notes));
    EXPECT_EQ(result, QStringLiteral("unchanged"));
    EXPECT_EQ(notes, QStringLiteral("before"));
}

TEST(CharPasses, SoundMarksJoinOnlyKatakanaThatHaveTheForm)
{
    struct Case { const char16_t *before; QChar mark; const char16_t *out; bool joined; };
    const Case cases[] = {
        {u"カ", u'゛', u"ガ", true},  {u"ウ", u'゛', u"ヴ", true},  {u"ハ", u'゜', u"パ", true},
        {u"ツ", u'゛', u"ヅ", true},  {u"ホ", u'゜', u"ポ", true},  {u"カ", u'゜', u"カ゜", false},
        {u"か", u'゛', u"か゛", false}, {u"ア", u'゛', u"ア゛", false}, {u"(株)", u'゛', u"(株)゛", false},
        {u"", u'゛', u"゛", false},
    };
    for (const Case &c : cases) {
        OutputBuffer out(16);
        out.append(QStringView(c.before));
        QString notes;
        WriteSoundMark(out, c.mark, notes);
        EXPECT_EQ(out.result(), QString::fromUtf16(c.out));
        EXPECT_EQ(!notes.isEmpty(), c.joined);
    }
    OutputBuffer out(4);
    out.append(u'カ');
    QString notes;
    WriteSoundMark(out, u'゛', notes);
    EXPECT_EQ(Notes(notes), QStringList{QStringLiteral("文字 'カ゛' は 'ガ' に変換されました。")});
}

} // namespace
