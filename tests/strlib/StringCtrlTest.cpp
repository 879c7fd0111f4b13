// ConvertString over every conversion type: the text that a field gets, the notes the user reads and
// the last result, then the date check, the byte limit and the component's own state.
#include "platform/codepage/CodePage932.h"
#include "strlib/StringCtrlComponent.h"
#include "strlib/mdlStringReplace.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace dt::strlib;
using dt::ConvertStringFlags;
using dt::ConvertTypeOption;
using namespace Qt::StringLiterals;

namespace {

QString Conv(const QString &from, const QString &to) { return MakeConvertedMessage(from, to); }
QString Cut(const QString &ch) { return MakeCutMessage(ch); }

struct Case
{
    int type;
    QString source;
    QString expected;
    QStringList notes;
    int flags = 0;
    int limit = 0;
};

// Runs the case and hands back the text the field gets.
QString Check(const Case &c)
{
    StringCtrlComponent ctrl;
    QString out = QStringLiteral("stale");
    EXPECT_EQ(ctrl.ConvertString(out, c.source, ConvertTypeOption(c.type), c.limit, ConvertStringFlags(c.flags)), 1);
    const std::string where = std::to_string(c.type) + " " + c.source.toStdString();
    EXPECT_EQ(out, c.expected) << where;
    EXPECT_EQ(ctrl.LastDescription(), c.notes.join(u"\r\n")) << where;
    return out;
}

} // namespace

TEST(StringCtrl, EachTypeKeepsConvertsAndCutsAsItsFieldAllows)
{
    const QString tooLong4 = MakeTooLongMessage(4);
    const Case cases[] = {
        {1, u"１２．５円"_s, u"12.5"_s,
         {Conv(u"１"_s, u"1"_s), Conv(u"２"_s, u"2"_s), Conv(u"５"_s, u"5"_s), Conv(u"．"_s, u"."_s), Cut(u"円"_s)}},
        {2, u"abc-１"_s, u"ABC-1"_s, {Conv(u"１"_s, u"1"_s)}},
        {2, u"a｛＠"_s, u"A{@"_s, {Conv(u"｛"_s, u"{"_s), Conv(u"＠"_s, u"@"_s)}},
        {3, u"（Ａ）"_s, u"(A)"_s, {Conv(u"Ａ"_s, u"A"_s), Conv(u"（"_s, u"("_s), Conv(u"）"_s, u")"_s)}},
        {3, u"a漢"_s, u"a"_s, {Cut(u"漢"_s)}},
        {4, u"ＡＢＣ漢字"_s, u"漢字"_s,
         {Conv(u"Ａ"_s, u"A"_s), Conv(u"Ｂ"_s, u"B"_s), Conv(u"Ｃ"_s, u"C"_s), Cut(u"A"_s), Cut(u"B"_s), Cut(u"C"_s)}},
        {4, u"ﾊﾟ"_s, u"パ"_s, {Conv(u"ﾊ"_s, u"ハ"_s), Conv(u"ﾟ"_s, u"゜"_s), Conv(u"ハ゜"_s, u"パ"_s)}},
        {5, u"Abc"_s, u"A"_s, {Cut(u"b"_s), Cut(u"c"_s)}},
        {6, u"ｶﾞｽ①"_s, u"ガス(1)"_s,
         {Conv(u"ｶ"_s, u"カ"_s), Conv(u"ﾞ"_s, u"゛"_s), Conv(u"ｽ"_s, u"ス"_s), Conv(u"①"_s, u"(1)"_s),
          Conv(u"カ゛"_s, u"ガ"_s)}},
        {6, u"（株）"_s, u"（株）"_s, {}},
        {6, u"ｳﾞか゛"_s, u"ヴか゛"_s, {Conv(u"ｳ"_s, u"ウ"_s), Conv(u"ﾞ"_s, u"゛"_s), Conv(u"ウ゛"_s, u"ヴ"_s)}},
        {7, u"１a2"_s, u"12"_s, {Conv(u"１"_s, u"1"_s), Cut(u"a"_s)}},
        {8, u"aB1"_s, u"AB"_s, {Cut(u"1"_s)}},
        {9, u"aB1"_s, u"aB"_s, {Cut(u"1"_s)}},
        {10, u"a-1"_s, u"A1"_s, {Cut(u"-"_s)}},
        {11, u"a-1"_s, u"a1"_s, {Cut(u"-"_s)}},
        {12, u"file-1.txt"_s, u"FILE1.TXT"_s, {Cut(u"-"_s)}},
        {12, u"a_b"_s, u"A_B"_s, {}},
        {13, u" a:b?.txt "_s, u"ab.txt"_s, {Cut(u":"_s), Cut(u"?"_s)}},
        {13, u"図①\\|\"<>*/x"_s, u"図①x"_s,
         {Cut(u"\\"_s), Cut(u"|"_s), Cut(u"\""_s), Cut(u"<"_s), Cut(u">"_s), Cut(u"*"_s), Cut(u"/"_s)}},
        {14, u"2006-02-15"_s, u"2006-02-15"_s, {}},
        {15, u"ab1"_s, u"ａｂ１"_s, {Conv(u"a"_s, u"ａ"_s), Conv(u"b"_s, u"ｂ"_s), Conv(u"1"_s, u"１"_s)}},
        {15, u"ｶﾞ"_s, u"ガ"_s, {Conv(u"ｶ"_s, u"カ"_s), Conv(u"ﾞ"_s, u"゛"_s), Conv(u"カ゛"_s, u"ガ"_s)}},
        {16, u"-１.5"_s, u"-15"_s, {Conv(u"１"_s, u"1"_s), Cut(u"."_s)}},
        {17, u"－１．５"_s, u"15"_s,
         {Conv(u"１"_s, u"1"_s), Conv(u"５"_s, u"5"_s), Cut(u"－"_s), Cut(u"．"_s)}},
        {18, u"，あ"_s, u"あ"_s, {Conv(u"，"_s, u","_s), Cut(u","_s)}},
        {4, u"，あ"_s, u"，あ"_s, {}},
        {19, u"＠a"_s, u"@"_s, {Conv(u"＠"_s, u"@"_s), Cut(u"a"_s)}},
        {20, u"（株）"_s, u"(株)"_s, {Conv(u"（"_s, u"("_s), Conv(u"）"_s, u")"_s)}},
        {21, u"a，"_s, u"ａ，"_s, {Conv(u"a"_s, u"ａ"_s)}},
        // Type 0 leaves everything but TAB, CR and LF alone, and notes what it cuts.
        {0, u"ｱ①\ta\rb"_s, u"ｱ①ab"_s, {Cut(u"\t"_s), Cut(u"\r"_s)}},
        {6, u"a\rb\nc"_s, u"abc"_s, {}},
        {6, u"a\r\nb"_s, u"a\r\nb"_s, {}, 0x110},
        {0, u"a\r\nb"_s, u"a&#xD;&#xA;b"_s, {Conv(u"\r"_s, u"&#xD;"_s), Conv(u"\n"_s, u"&#xA;"_s)}, 0x221},
        {0, u"&lt;ｱ"_s, u"<ｱ"_s, {MakeDecodedMessage(u"&lt;")}, 2},
        {3, u"a<b"_s, u"a&lt;b"_s, {MakeEncodedMessage(u"<")}, 1},
        {11, u"a<b"_s, u"ab"_s, {Cut(u"<"_s)}, 1},
        {1, u"&lt;1"_s, u"1"_s, {Cut(u"&"_s), Cut(u"l"_s), Cut(u"t"_s), Cut(u";"_s)}, 3},
        // The byte limit counts code page 932 bytes and cuts whole characters.
        {6, u"あいう"_s, u"あい"_s, {MakeTooLongMessage(5)}, 0, 5},
        {6, u"ｱｲｳ"_s, u"アイ"_s, {Conv(u"ｱ"_s, u"ア"_s), Conv(u"ｲ"_s, u"イ"_s), Conv(u"ｳ"_s, u"ウ"_s), tooLong4}, 0, 4},
        {6, u"aあ"_s, u"a"_s, {MakeTooLongMessage(2)}, 0, 2},
        {6, u"あa"_s, u"あ"_s, {MakeTooLongMessage(2)}, 0, 2},
        {6, u"あいう"_s, u"あいう"_s, {}, 0, 6},
        {6, u"あいう"_s, u"あいう"_s, {}, 0, 0},
        {6, u"あいう"_s, u"あいう"_s, {}, 0, -1},
        {0, u"&amp;"_s, u"&"_s, {MakeDecodedMessage(u"&amp;")}, 2},
        // A text type 0 keeps whole goes back as it is; one character that a step touches (a quote
        // to encode, a NUL that ends the text) takes it through the steps.
        {0, u"工事 No.10+5.0"_s, u"工事 No.10+5.0"_s, {}, 1},
        {0, u"工事\"A'"_s, u"工事&quot;A&apos;"_s, {MakeEncodedMessage(u"\""), MakeEncodedMessage(u"'")}, 1},
        {0, QString::fromUtf16(u"a\0b", 3), u"a"_s, {}},
        {0, u"&<"_s, u"&amp;"_s, {MakeEncodedMessage(u"&"), MakeEncodedMessage(u"<"), MakeTooLongMessage(5)}, 1, 5},
    };
    for (const Case &c : cases)
        Check(c);
}

TEST(StringCtrl, LastResultTellsWhetherTheConverterNotedAChange)
{
    StringCtrlComponent ctrl;
    QString out;
    ctrl.ConvertString(out, u"ｱｲｳ"_s, ConvertTypeOption::WideCharAlphabetNumber, 4);
    EXPECT_EQ(ctrl.LastResult(), -1);
    // The length note of ConvertString itself leaves it at 0.
    ctrl.ConvertString(out, u"あいう"_s, ConvertTypeOption::WideCharAlphabetNumber, 5);
    EXPECT_EQ(ctrl.LastResult(), 0);
    EXPECT_EQ(ctrl.LastDescription(), u"文字列が長すぎるため 5 バイトでカットされました。"_s);
    ctrl.ConvertString(out, u"2006/02/15"_s, ConvertTypeOption::DateFormat);
    EXPECT_EQ(ctrl.LastResult(), -1);
    ctrl.ConvertString(out, QString(), ConvertTypeOption::DateFormat);
    EXPECT_EQ(ctrl.LastResult(), 0);
    EXPECT_TRUE(out.isEmpty());
}

TEST(StringCtrl, EveryKnownTypeReturnsOneAndAnEmptyTextStaysEmpty)
{
    StringCtrlComponent ctrl;
    for (int type = 0; type <= 21; ++type) {
        QString out = u"stale"_s;
        EXPECT_EQ(ctrl.ConvertString(out, QString(), ConvertTypeOption(type)), 1) << type;
        EXPECT_TRUE(out.isEmpty()) << type;
        EXPECT_EQ(ctrl.LastResult(), 0) << type;
        EXPECT_EQ(ctrl.LastDescription(), type == 14 ? MakeDateFormatMessage() : QString()) << type;
        EXPECT_EQ(ctrl.ConvertString(out, u"あ"_s, ConvertTypeOption(type)), 1) << type;
    }
}

TEST(StringCtrl, DatesAreCheckedForTheirFormOnlyAndNeverCut)
{
    struct Date { QString in; QString out; bool noted; int limit = 0; };
    const Date cases[] = {
        {u"2006-02-15"_s, u"2006-02-15"_s, false},
        {u"2006-02-30"_s, u"2006-02-30"_s, false},
        {u"２００６－０２－１５"_s, u"20060215"_s, true},
        {u"2006-2-15"_s, u"2006-2-15"_s, true},
        {u"2006-13-01"_s, u"2006-13-01"_s, false},
        {u"2006-22-01"_s, u"2006-22-01"_s, true},
        {u"2006-02-45"_s, u"2006-02-45"_s, true},
        {u"2006/02/15"_s, u"20060215"_s, true},
        {u"2006-02-15"_s, u"2006-02-15"_s, false, 4},
    };
    StringCtrlComponent ctrl;
    for (const Date &d : cases) {
        QString out;
        ctrl.ConvertString(out, d.in, ConvertTypeOption::DateFormat, d.limit);
        EXPECT_EQ(out, d.out) << d.in.toStdString();
        EXPECT_EQ(ctrl.LastDescription().endsWith(MakeDateFormatMessage()), d.noted) << d.in.toStdString();
    }
    QString out;
    ctrl.ConvertString(out, u"2006/02/15"_s, ConvertTypeOption::DateFormat);
    EXPECT_EQ(ctrl.LastDescription(), QStringList({Cut(u"/"_s), Cut(u"/"_s), MakeDateFormatMessage()}).join(u"\r\n"));
}

TEST(StringCtrl, UnknownTypeHandsTheTextBackUntouched)
{
    StringCtrlComponent ctrl;
    QString out;
    ctrl.ConvertString(out, u"ｱ"_s, ConvertTypeOption::WideCharAlphabetNumber);
    ASSERT_EQ(ctrl.LastResult(), -1);
    for (int type : {22, -1, 1000}) {
        EXPECT_EQ(ctrl.ConvertString(out, u"ｱ\t長い長い"_s, ConvertTypeOption(type), 2), 0);
        EXPECT_EQ(out, u"ｱ\t長い長い"_s);
        EXPECT_EQ(ctrl.LastResult(), 0);
        EXPECT_TRUE(ctrl.LastDescription().isEmpty());
    }
}

TEST(StringCtrl, ReplacerTextsApplyToLaterCalls)
{
    StringCtrlComponent ctrl;
    EXPECT_EQ(ctrl.ReplaceCR(), u"&#xD;"_s);
    EXPECT_EQ(ctrl.ReplaceLF(), u"&#xA;"_s);
    ctrl.setReplaceCR(u"[CR]"_s);
    EXPECT_EQ(ctrl.ReplaceCRLF(), u"[CR]&#xA;"_s);
    QString out;
    ctrl.ConvertString(out, u"a\r\nb"_s, ConvertTypeOption::WideCharAlphabetNumber, 0,
                       ConvertStringFlags::rsConvCRLFToReplacer);
    EXPECT_EQ(out, u"a[CR]&#xA;b"_s);

    // A replacer longer than the buffer allows is cut at eight times the input.
    ctrl.setReplaceCR(QString(100, QChar(u'x')));
    ctrl.ConvertString(out, QString(10, QChar(u'\r')), ConvertTypeOption::WideCharAlphabetNumber, 0,
                       ConvertStringFlags::rsConvCRLFToReplacer);
    EXPECT_EQ(out, QString(80, QChar(u'x')));
    EXPECT_EQ(ctrl.LastDescription().count(u"に変換されました。"_s), 10);
}

TEST(StringCtrl, CharactersOutsideTheCodePageNeverLeaveUnconverted)
{
    const QString source = u"café ①\U0001F600x"_s;
    StringCtrlComponent ctrl;
    for (int type = 0; type <= 21; ++type) {
        QString out;
        ctrl.ConvertString(out, source, ConvertTypeOption(type), 254);
        bool lossy = true;
        dt::codepage::ToCP932(out, &lossy);
        EXPECT_FALSE(lossy) << type << " " << out.toStdString();
        EXPECT_EQ(ctrl.LastResult(), -1) << type;
    }
    const Case cases[] = {
        {0, u"café"_s, u"cafe"_s, {Conv(u"é"_s, u"e"_s)}},
        {6, u"café\U0001F600"_s, u"cafe?"_s, {Conv(u"é"_s, u"e"_s), Conv(u"\U0001F600"_s, u"?"_s)}},
        {15, u"é"_s, u"ｅ"_s, {Conv(u"é"_s, u"ｅ"_s)}},
        {7, u"1é"_s, u"1"_s, {Conv(u"é"_s, u"e"_s), Cut(u"e"_s)}},
        {13, u"a\U0001F600é"_s, u"ae"_s, {Cut(u"\U0001F600"_s), Conv(u"é"_s, u"e"_s)}},
    };
    for (const Case &c : cases)
        Check(c);
}

TEST(StringCtrl, FormsWindowsHasNoCodeForBecomeWhatAWindowsUserSeesWithANote)
{
    // Wave dash, double vertical line, minus sign, em dash, overline and yen sign, as pasted from
    // other systems.
    const QString pasted = u"\u301C\u2016\u2212\u2014\u203E\u00A5"_s;
    const QString from[] = {u"\u301C"_s, u"\u2016"_s, u"\u2212"_s, u"\u2014"_s, u"\u203E"_s, u"\u00A5"_s};
    const QStringList standard = {Conv(from[0], u"～"_s), Conv(from[1], u"∥"_s), Conv(from[2], u"－"_s),
                                  Conv(from[3], u"―"_s), Conv(from[4], u"~"_s), Conv(from[5], u"\\"_s)};
    struct Written { Case c; QByteArray bytes; };
    const Written cases[] = {
        {{0, pasted, u"～∥－―~\\"_s, standard}, QByteArray("\x81\x60\x81\x61\x81\x7c\x81\x5c~\\")},
        {{6, pasted, u"～∥－―~\\"_s, standard}, QByteArray("\x81\x60\x81\x61\x81\x7c\x81\x5c~\\")},
        {{20, pasted, u"～∥－―~\\"_s, standard}, QByteArray("\x81\x60\x81\x61\x81\x7c\x81\x5c~\\")},
        {{15, pasted, u"～∥－―￣￥"_s,
          {standard[0], standard[1], standard[2], standard[3], Conv(from[4], u"￣"_s), Conv(from[5], u"￥"_s)}},
         QByteArray("\x81\x60\x81\x61\x81\x7c\x81\x5c\x81\x50\x81\x8f")},
        {{13, pasted, u"～∥－―~"_s, {standard[0], standard[1], standard[2], standard[3], standard[4], Cut(from[5])}},
         QByteArray("\x81\x60\x81\x61\x81\x7c\x81\x5c~")},
        // The byte limit counts the bytes of what is written.
        {{0, u"\u301C\u301C\u301C"_s, u"～～"_s,
          {Conv(from[0], u"～"_s), Conv(from[0], u"～"_s), Conv(from[0], u"～"_s), MakeTooLongMessage(5)}, 0, 5},
         QByteArray("\x81\x60\x81\x60")},
        {{0, u"\u203E\u203E\u203E"_s, u"~~"_s,
          {Conv(from[4], u"~"_s), Conv(from[4], u"~"_s), Conv(from[4], u"~"_s), MakeTooLongMessage(2)}, 0, 2},
         QByteArray("~~")},
        // A lead byte that nothing completed was read as U+FFFD; it is not written back unnoticed.
        {{0, u"a\uFFFD\u0080\uF8F0"_s, u"a?\u0080\uF8F0"_s, {Conv(u"\uFFFD"_s, u"?"_s)}}, QByteArray("a?\x80\xa0")},
    };
    for (const Written &w : cases) {
        bool lossy = true;
        EXPECT_EQ(dt::codepage::ToCP932(Check(w.c), &lossy), w.bytes) << w.c.type;
        EXPECT_FALSE(lossy) << w.c.type;
    }
}

TEST(StringCtrl, TheSameTextMayBeSourceAndResult)
{
    StringCtrlComponent ctrl;
    QString text = u"ｶﾞｽ"_s;
    ctrl.ConvertString(text, text, ConvertTypeOption::WideCharAlphabetNumber, 2);
    EXPECT_EQ(text, u"ガ"_s);
    text = u"ｶﾞｽ"_s;
    ctrl.ConvertString(text, text, ConvertTypeOption(22));
    EXPECT_EQ(text, u"ｶﾞｽ"_s);
}
