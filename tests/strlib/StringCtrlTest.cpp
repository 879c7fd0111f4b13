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

namespace DT_FILE_LOCAL {

// Drives StringCtrlComponent::ConvertString with literal texts and checks what comes back through
// three channels: the result text, LastDescription with one note for each change, and LastResult.
// Check runs one table row on a fresh component, while the tests about state keep one component
// over several calls to see what a call resets and what it carries on. Expected notes are built
// with the same Make… functions that the component's module offers, so the rows pin which notes
// appear and in what order. The later tests encode the result to code page 932 to prove that
// nothing is lost on the way out.
QString ConvertedNote(const QString &from, const QString &to) { return MakeConvertedMessage(from, to); }
QString CutNote(const QString &ch) { return MakeCutMessage(ch); }

struct ConvertCase
{
    // Held as a number and cast at the call, so that rows can name each type by its value.
    int type;
    QString source;
    QString expected;
    // In the order the converter writes them, which is not always the order of the characters in
    // the text.
    QStringList notes;
    int flags = 0;
    // In code page 932 bytes; zero and negative values mean no limit.
    int limit = 0;
};

// Runs the case and hands back the text the field gets.
QString Check(const ConvertCase &c)
{
    StringCtrlComponent ctrl;
    // A text left over from before must be overwritten, also where the expected result is empty.
    QString out = QStringLiteral("stale");
    EXPECT_EQ(ctrl.ConvertString(out, c.source, ConvertTypeOption(c.type), c.limit, ConvertStringFlags(c.flags)), 1);
    const std::string where = std::to_string(c.type) + " " + c.source.toStdString();
    EXPECT_EQ(out, c.expected) << where;
    // Compares the whole description, so a missing, extra or reordered note fails the row. No
    // notes join to an empty text.
    EXPECT_EQ(ctrl.LastDescription(), c.notes.join(u"\r\n")) << where;
    return out;
}

// Notes follow the steps of the conversion, not the text. For "１２．５円" with type 1 the digits are
// noted first, then the full stop that stands between them, and the cut 円 last. For "ｶﾞｽ①" with
// type 6 each character is noted by itself, and joining カ and ゛ into ガ comes after them all.
TEST(StringCtrl, EachTypeKeepsConvertsAndCutsAsItsFieldAllows)
{
    // The limit applies to the converted text: ｱｲｳ grows from three bytes to the six of アイウ, so a
    // limit of 4 leaves アイ and the length note comes last.
    const QString tooLong4 = MakeTooLongMessage(4);
    // In the lowest flag digit 1 encodes and 2 decodes, while 3 does neither, so type 1 cuts
    // "&lt;" sign by sign. With 0x221 the ampersand of the inserted "&#xD;" is not encoded again.
    // "&<" with flag 1 becomes "&amp;&lt;", nine bytes, and a limit of 5 leaves exactly "&amp;".
    // Five bytes of あいう hold two characters of two bytes each, and the odd byte stays unused.
    const ConvertCase cases[] = {
        {1, u"１２．５円"_s, u"12.5"_s,
         {ConvertedNote(u"１"_s, u"1"_s), ConvertedNote(u"２"_s, u"2"_s), ConvertedNote(u"５"_s, u"5"_s), ConvertedNote(u"．"_s, u"."_s), CutNote(u"円"_s)}},
        {2, u"abc-１"_s, u"ABC-1"_s, {ConvertedNote(u"１"_s, u"1"_s)}},
        {2, u"a｛＠"_s, u"A{@"_s, {ConvertedNote(u"｛"_s, u"{"_s), ConvertedNote(u"＠"_s, u"@"_s)}},
        {3, u"（Ａ）"_s, u"(A)"_s, {ConvertedNote(u"Ａ"_s, u"A"_s), ConvertedNote(u"（"_s, u"("_s), ConvertedNote(u"）"_s, u")"_s)}},
        {3, u"a漢"_s, u"a"_s, {CutNote(u"漢"_s)}},
        {4, u"ＡＢＣ漢字"_s, u"漢字"_s,
         {ConvertedNote(u"Ａ"_s, u"A"_s), ConvertedNote(u"Ｂ"_s, u"B"_s), ConvertedNote(u"Ｃ"_s, u"C"_s), CutNote(u"A"_s), CutNote(u"B"_s), CutNote(u"C"_s)}},
        {4, u"ﾊﾟ"_s, u"パ"_s, {ConvertedNote(u"ﾊ"_s, u"ハ"_s), ConvertedNote(u"ﾟ"_s, u"゜"_s), ConvertedNote(u"ハ゜"_s, u"パ"_s)}},
        {5, u"Abc"_s, u"A"_s, {CutNote(u"b"_s), CutNote(u"c"_s)}},
        {6, u"ｶﾞｽ①"_s, u"ガス(1)"_s,
         {ConvertedNote(u"ｶ"_s, u"カ"_s), ConvertedNote(u"ﾞ"_s, u"゛"_s), ConvertedNote(u"ｽ"_s, u"ス"_s), ConvertedNote(u"①"_s, u"(1)"_s),
          ConvertedNote(u"カ゛"_s, u"ガ"_s)}},
        {6, u"（株）"_s, u"（株）"_s, {}},
        {6, u"ｳﾞか゛"_s, u"ヴか゛"_s, {ConvertedNote(u"ｳ"_s, u"ウ"_s), ConvertedNote(u"ﾞ"_s, u"゛"_s), ConvertedNote(u"ウ゛"_s, u"ヴ"_s)}},
        {7, u"１a2"_s, u"12"_s, {ConvertedNote(u"１"_s, u"1"_s), CutNote(u"a"_s)}},
        {8, u"aB1"_s, u"AB"_s, {CutNote(u"1"_s)}},
        {9, u"aB1"_s, u"aB"_s, {CutNote(u"1"_s)}},
        {10, u"a-1"_s, u"A1"_s, {CutNote(u"-"_s)}},
        {11, u"a-1"_s, u"a1"_s, {CutNote(u"-"_s)}},
        {12, u"file-1.txt"_s, u"FILE1.TXT"_s, {CutNote(u"-"_s)}},
        {12, u"a_b"_s, u"A_B"_s, {}},
        {13, u" a:b?.txt "_s, u"ab.txt"_s, {CutNote(u":"_s), CutNote(u"?"_s)}},
        {13, u"図①\\|\"<>*/x"_s, u"図①x"_s,
         {CutNote(u"\\"_s), CutNote(u"|"_s), CutNote(u"\""_s), CutNote(u"<"_s), CutNote(u">"_s), CutNote(u"*"_s), CutNote(u"/"_s)}},
        {14, u"2006-02-15"_s, u"2006-02-15"_s, {}},
        {15, u"ab1"_s, u"ａｂ１"_s, {ConvertedNote(u"a"_s, u"ａ"_s), ConvertedNote(u"b"_s, u"ｂ"_s), ConvertedNote(u"1"_s, u"１"_s)}},
        {15, u"ｶﾞ"_s, u"ガ"_s, {ConvertedNote(u"ｶ"_s, u"カ"_s), ConvertedNote(u"ﾞ"_s, u"゛"_s), ConvertedNote(u"カ゛"_s, u"ガ"_s)}},
        {16, u"-１.5"_s, u"-15"_s, {ConvertedNote(u"１"_s, u"1"_s), CutNote(u"."_s)}},
        {17, u"－１．５"_s, u"15"_s,
         {ConvertedNote(u"１"_s, u"1"_s), ConvertedNote(u"５"_s, u"5"_s), CutNote(u"－"_s), CutNote(u"．"_s)}},
        {18, u"，あ"_s, u"あ"_s, {ConvertedNote(u"，"_s, u","_s), CutNote(u","_s)}},
        {4, u"，あ"_s, u"，あ"_s, {}},
        {19, u"＠a"_s, u"@"_s, {ConvertedNote(u"＠"_s, u"@"_s), CutNote(u"a"_s)}},
        {20, u"（株）"_s, u"(株)"_s, {ConvertedNote(u"（"_s, u"("_s), ConvertedNote(u"）"_s, u")"_s)}},
        {21, u"a，"_s, u"ａ，"_s, {ConvertedNote(u"a"_s, u"ａ"_s)}},
        // Type 0 leaves everything but TAB, CR and LF alone, and notes what it cuts.
        {0, u"ｱ①\ta\rb"_s, u"ｱ①ab"_s, {CutNote(u"\t"_s), CutNote(u"\r"_s)}},
        {6, u"a\rb\nc"_s, u"abc"_s, {}},
        {6, u"a\r\nb"_s, u"a\r\nb"_s, {}, 0x110},
        {0, u"a\r\nb"_s, u"a&#xD;&#xA;b"_s, {ConvertedNote(u"\r"_s, u"&#xD;"_s), ConvertedNote(u"\n"_s, u"&#xA;"_s)}, 0x221},
        {0, u"&lt;ｱ"_s, u"<ｱ"_s, {MakeDecodedMessage(u"&lt;")}, 2},
        {3, u"a<b"_s, u"a&lt;b"_s, {MakeEncodedMessage(u"<")}, 1},
        {11, u"a<b"_s, u"ab"_s, {CutNote(u"<"_s)}, 1},
        {1, u"&lt;1"_s, u"1"_s, {CutNote(u"&"_s), CutNote(u"l"_s), CutNote(u"t"_s), CutNote(u";"_s)}, 3},
        // The byte limit counts code page 932 bytes and cuts whole characters.
        {6, u"あいう"_s, u"あい"_s, {MakeTooLongMessage(5)}, 0, 5},
        {6, u"ｱｲｳ"_s, u"アイ"_s, {ConvertedNote(u"ｱ"_s, u"ア"_s), ConvertedNote(u"ｲ"_s, u"イ"_s), ConvertedNote(u"ｳ"_s, u"ウ"_s), tooLong4}, 0, 4},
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
    for (const ConvertCase &c : cases)
        Check(c);
}

TEST(StringCtrl, LastResultTellsWhetherTheConverterNotedAChange)
{
    StringCtrlComponent ctrl;
    QString out;
    // Here the text is both converted and cut to length; the conversions alone are enough for -1.
    ctrl.ConvertString(out, u"ｱｲｳ"_s, ConvertTypeOption::WideCharAlphabetNumber, 4);
    EXPECT_EQ(ctrl.LastResult(), -1);
    // The length note of ConvertString itself leaves it at 0.
    ctrl.ConvertString(out, u"あいう"_s, ConvertTypeOption::WideCharAlphabetNumber, 5);
    EXPECT_EQ(ctrl.LastResult(), 0);
    // Spelled out instead of built with MakeTooLongMessage, so a change of the wording shows up
    // here, where the table rows would simply follow it.
    EXPECT_EQ(ctrl.LastDescription(), u"文字列が長すぎるため 5 バイトでカットされました。"_s);
    ctrl.ConvertString(out, u"2006/02/15"_s, ConvertTypeOption::DateFormat);
    EXPECT_EQ(ctrl.LastResult(), -1);
    // An empty date gets the format note, yet the last result stays 0, as no character was
    // changed.
    ctrl.ConvertString(out, QString(), ConvertTypeOption::DateFormat);
    EXPECT_EQ(ctrl.LastResult(), 0);
    EXPECT_TRUE(out.isEmpty());
}

TEST(StringCtrl, EveryKnownTypeReturnsOneAndAnEmptyTextStaysEmpty)
{
    StringCtrlComponent ctrl;
    // 0 to 21 are the known types. A new type must move this bound and the one in the code page
    // test, and leave the list of unknown types, which begins with 22.
    for (int type = 0; type <= 21; ++type) {
        // Set anew in each round, because the second call of the round before may have left a text
        // here.
        QString out = u"stale"_s;
        EXPECT_EQ(ctrl.ConvertString(out, QString(), ConvertTypeOption(type)), 1) << type;
        EXPECT_TRUE(out.isEmpty()) << type;
        EXPECT_EQ(ctrl.LastResult(), 0) << type;
        // Type 14 alone has something to say about an empty text, because that is not in the date
        // format.
        EXPECT_EQ(ctrl.LastDescription(), type == 14 ? MakeDateFormatMessage() : QString()) << type;
        // The return value tells only that the type is known: it is 1 also for types that cut あ
        // and leave nothing.
        EXPECT_EQ(ctrl.ConvertString(out, u"あ"_s, ConvertTypeOption(type)), 1) << type;
    }
}

TEST(StringCtrl, DatesAreCheckedForTheirFormOnlyAndNeverCut)
{
    // `noted` tells whether the description ends with the date format message, not whether there
    // are any notes.
    struct Date { QString in; QString out; bool noted; int limit = 0; };
    // The form looks at digits and not at the calendar: February 30 and month 13 pass, while month
    // 22 and day 45 do not. Full-width digits are narrowed but the full-width hyphens are cut, so
    // "２００６－０２－１５" ends as "20060215" and fails the form. The limit of 4 in the last row leaves
    // the ten-byte date whole.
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
        // Only the end is compared, since notes about converted or cut characters come before the
        // format message. Rows without a note follow rows with one, so this also shows that each
        // call starts its description anew.
        EXPECT_EQ(ctrl.LastDescription().endsWith(MakeDateFormatMessage()), d.noted) << d.in.toStdString();
    }
    QString out;
    ctrl.ConvertString(out, u"2006/02/15"_s, ConvertTypeOption::DateFormat);
    // Two slashes give two equal notes: repeated ones are not merged.
    EXPECT_EQ(ctrl.LastDescription(), QStringList({CutNote(u"/"_s), CutNote(u"/"_s), MakeDateFormatMessage()}).join(u"\r\n"));
}

TEST(StringCtrl, UnknownTypeHandsTheTextBackUntouched)
{
    StringCtrlComponent ctrl;
    QString out;
    ctrl.ConvertString(out, u"ｱ"_s, ConvertTypeOption::WideCharAlphabetNumber);
    // The zero expected below proves a reset only if the value was something else before, so the
    // test stops when this fails.
    ASSERT_EQ(ctrl.LastResult(), -1);
    for (int type : {22, -1, 1000}) {
        // The tab, the half-width ｱ and the limit of 2 would each change the text under a known
        // type; here none of them takes effect.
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
    // The pair is put together from the two single texts, so setting CR alone changes its first
    // half and leaves the LF half at its default.
    EXPECT_EQ(ctrl.ReplaceCRLF(), u"[CR]&#xA;"_s);
    QString out;
    ctrl.ConvertString(out, u"a\r\nb"_s, ConvertTypeOption::WideCharAlphabetNumber, 0,
                       ConvertStringFlags::rsConvCRLFToReplacer);
    EXPECT_EQ(out, u"a[CR]&#xA;b"_s);

    // A replacer longer than the buffer allows is cut at eight times the input.
    ctrl.setReplaceCR(QString(100, QChar(u'x')));
    // Ten CRs would need 1000 characters, but the room is 8 × 10 = 80, so not even the first
    // replacement fits whole.
    ctrl.ConvertString(out, QString(10, QChar(u'\r')), ConvertTypeOption::WideCharAlphabetNumber, 0,
                       ConvertStringFlags::rsConvCRLFToReplacer);
    EXPECT_EQ(out, QString(80, QChar(u'x')));
    // All ten conversions are still noted, although the text of most of them was cut away.
    EXPECT_EQ(ctrl.LastDescription().count(u"に変換されました。"_s), 10);
}

TEST(StringCtrl, CharactersOutsideTheCodePageNeverLeaveUnconverted)
{
    // Mixes é, which has a plain letter to fall back on, an emoji, which has none, and ①, which is
    // in the code page.
    const QString source = u"café ①\U0001F600x"_s;
    StringCtrlComponent ctrl;
    for (int type = 0; type <= 21; ++type) {
        QString out;
        ctrl.ConvertString(out, source, ConvertTypeOption(type), 254);
        // Starts as true, so the check passes only if ToCP932 itself reports that nothing was
        // lost.
        bool lossy = true;
        dt::codepage::ToCP932(out, &lossy);
        EXPECT_FALSE(lossy) << type << " " << out.toStdString();
        // Holds for all types because é cannot stay in any of them: it is replaced, cut, or both.
        EXPECT_EQ(ctrl.LastResult(), -1) << type;
    }
    // Type 7 first turns é into "e" and then cuts that, which gives two notes, the second naming
    // the "e". In type 13 the emoji's substitute would be a question mark, which a file name
    // cannot hold, so the emoji itself is noted as cut.
    const ConvertCase cases[] = {
        {0, u"café"_s, u"cafe"_s, {ConvertedNote(u"é"_s, u"e"_s)}},
        {6, u"café\U0001F600"_s, u"cafe?"_s, {ConvertedNote(u"é"_s, u"e"_s), ConvertedNote(u"\U0001F600"_s, u"?"_s)}},
        {15, u"é"_s, u"ｅ"_s, {ConvertedNote(u"é"_s, u"ｅ"_s)}},
        {7, u"1é"_s, u"1"_s, {ConvertedNote(u"é"_s, u"e"_s), CutNote(u"e"_s)}},
        {13, u"a\U0001F600é"_s, u"ae"_s, {CutNote(u"\U0001F600"_s), ConvertedNote(u"é"_s, u"e"_s)}},
    };
    for (const ConvertCase &c : cases)
        Check(c);
}

TEST(StringCtrl, FormsWindowsHasNoCodeForBecomeWhatAWindowsUserSeesWithANote)
{
    // Wave dash, double vertical line, minus sign, em dash, overline and yen sign, as pasted from
    // other systems.
    const QString pasted = u"\u301C\u2016\u2212\u2014\u203E\u00A5"_s;
    const QString from[] = {u"\u301C"_s, u"\u2016"_s, u"\u2212"_s, u"\u2014"_s, u"\u203E"_s, u"\u00A5"_s};
    // The notes of the types that write narrow signs. The rows for types 15 and 13 reuse the first
    // entries by index and differ only in the last ones, so the order must match `from`.
    const QStringList standard = {ConvertedNote(from[0], u"～"_s), ConvertedNote(from[1], u"∥"_s), ConvertedNote(from[2], u"－"_s),
                                  ConvertedNote(from[3], u"―"_s), ConvertedNote(from[4], u"~"_s), ConvertedNote(from[5], u"\\"_s)};
    // Pairs a case with the bytes that its result must have in code page 932.
    struct Written { ConvertCase c; QByteArray bytes; };
    // ― is the byte pair 81 5C, whose second byte equals a backslash; the backslash at the end of
    // the first rows is a character of its own. In type 13 the yen sign would become a backslash,
    // which is cut there, and the note names the yen sign. Three wave dashes need six bytes once
    // converted, so a limit of 5 leaves two.
    const Written cases[] = {
        {{0, pasted, u"～∥－―~\\"_s, standard}, QByteArray("\x81\x60\x81\x61\x81\x7c\x81\x5c~\\")},
        {{6, pasted, u"～∥－―~\\"_s, standard}, QByteArray("\x81\x60\x81\x61\x81\x7c\x81\x5c~\\")},
        {{20, pasted, u"～∥－―~\\"_s, standard}, QByteArray("\x81\x60\x81\x61\x81\x7c\x81\x5c~\\")},
        {{15, pasted, u"～∥－―￣￥"_s,
          {standard[0], standard[1], standard[2], standard[3], ConvertedNote(from[4], u"￣"_s), ConvertedNote(from[5], u"￥"_s)}},
         QByteArray("\x81\x60\x81\x61\x81\x7c\x81\x5c\x81\x50\x81\x8f")},
        {{13, pasted, u"～∥－―~"_s, {standard[0], standard[1], standard[2], standard[3], standard[4], CutNote(from[5])}},
         QByteArray("\x81\x60\x81\x61\x81\x7c\x81\x5c~")},
        // The byte limit counts the bytes of what is written.
        {{0, u"\u301C\u301C\u301C"_s, u"～～"_s,
          {ConvertedNote(from[0], u"～"_s), ConvertedNote(from[0], u"～"_s), ConvertedNote(from[0], u"～"_s), MakeTooLongMessage(5)}, 0, 5},
         QByteArray("\x81\x60\x81\x60")},
        {{0, u"\u203E\u203E\u203E"_s, u"~~"_s,
          {ConvertedNote(from[4], u"~"_s), ConvertedNote(from[4], u"~"_s), ConvertedNote(from[4], u"~"_s), MakeTooLongMessage(2)}, 0, 2},
         QByteArray("~~")},
        // A lead byte that nothing completed was read as U+FFFD; it is not written back unnoticed.
        {{0, u"a\uFFFD\u0080\uF8F0"_s, u"a?\u0080\uF8F0"_s, {ConvertedNote(u"\uFFFD"_s, u"?"_s)}}, QByteArray("a?\x80\xa0")},
    };
    for (const Written &w : cases) {
        bool lossy = true;
        // Check compares the text and notes first and returns the text, which is then encoded;
        // matching bytes alone could hide a substitution made by the encoder, hence the look at
        // `lossy` below.
        EXPECT_EQ(dt::codepage::ToCP932(Check(w.c), &lossy), w.bytes) << w.c.type;
        EXPECT_FALSE(lossy) << w.c.type;
    }
}

TEST(StringCtrl, TheSameTextMayBeSourceAndResult)
{
    StringCtrlComponent ctrl;
    QString text = u"ｶﾞｽ"_s;
    // The result refers to the source, so clearing it before the source is read would lose the
    // input. ガス has four bytes, and the limit of 2 leaves ガ.
    ctrl.ConvertString(text, text, ConvertTypeOption::WideCharAlphabetNumber, 2);
    EXPECT_EQ(text, u"ガ"_s);
    text = u"ｶﾞｽ"_s;
    // An unknown type copies the source back without converting, and that path must survive the
    // shared text too.
    ctrl.ConvertString(text, text, ConvertTypeOption(22));
    EXPECT_EQ(text, u"ｶﾞｽ"_s);
}

} // namespace
