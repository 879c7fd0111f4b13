// Tables A and B: what each keeps, cuts and replaces, classified by the code page 932 code.
#include "strlib/CharTables.h"

#include <gtest/gtest.h>

using namespace dt::strlib;

namespace DT_FILE_LOCAL {

// Runs one character at a time through ConvertChar (table A) and ConvertCharToWide (table B) and
// compares the verdict and replacement text with literal expectations. Judge sets up a fresh
// ConversionContext for each call and flattens the verdict into an Expect, so no case depends on
// another. The tests then vary one input each: the character, the line break flags, the previous
// rules, or a character that code page 932 lacks.
struct Expect
{
    CharResult result;
    QString text; // the replacement when converted
};

// `ch` is a string and not a QChar because a character beyond U+FFFF, such as U+1F600, takes two
// UTF-16 units.
Expect Judge(CharVerdict (*table)(QStringView, const ConversionContext &), const QString &ch, int flags = 0,
           bool previous = false)
{
    ConversionContext context;
    context.flags = flags;
    context.previousRules = previous;
    const CharVerdict v = table(ch, context);
    // The text is read only for a converted character. Kept and cut both give an empty text, so
    // their rows must expect u"".
    return {v.result(), v.result() == CharResult::Converted ? v.text().toString() : QString()};
}

constexpr auto Cut = CharResult::Cut;
constexpr auto Kept = CharResult::Kept;
constexpr auto Conv = CharResult::Converted;

struct Case
{
    // Zero-terminated, as the text fields are: QString::fromUtf16 without a length stops at the
    // first NUL, so U+0000 cannot be a row here.
    const char16_t *ch;
    CharResult a;
    const char16_t *aText;
    CharResult b;
    const char16_t *bText;
};

TEST(CharTables, StandardAndWideTablesByCharacter)
{
    // The two tables mirror each other on width: A keeps "5" and narrows "１", B widens "5" and
    // keeps "１". Where a sign expands, each table writes it in its own width, so ⑳ gives "(20)" in
    // A and "（２０）" in B, while ｶ becomes the full-width カ in both.
    const Case cases[] = {
        {u"\t", Cut, u"", Cut, u""},
        {u"5", Kept, u"", Conv, u"５"},
        {u"１", Conv, u"1", Kept, u""},
        {u"Ｚ", Conv, u"Z", Kept, u""},
        {u"ａ", Conv, u"a", Kept, u""},
        {u"ｶ", Conv, u"カ", Conv, u"カ"},
        {u"ﾞ", Conv, u"゛", Conv, u"゛"},
        {u"ﾟ", Conv, u"゜", Conv, u"゜"},
        {u"，", Kept, u"", Kept, u""},
        {u"－", Kept, u"", Kept, u""},
        {u"～", Kept, u"", Kept, u""},
        {u"①", Conv, u"(1)", Conv, u"（１）"},
        {u"⑳", Conv, u"(20)", Conv, u"（２０）"},
        {u"Ⅰ", Conv, u"I", Conv, u"Ｉ"},
        {u"Ⅷ", Conv, u"VIII", Conv, u"ＶＩＩＩ"},
        {u"ⅰ", Conv, u"i", Conv, u"ｉ"},
        {u"ⅸ", Conv, u"ix", Conv, u"ｉｘ"},
        {u"㍽", Conv, u"大正", Conv, u"大正"},
        {u"㎡", Conv, u"m2", Conv, u"ｍ２"},
        {u"№", Conv, u"No.", Conv, u"Ｎｏ．"},
        {u"㈱", Conv, u"(株)", Conv, u"（株）"},
        {u"〝", Conv, u"“", Conv, u"“"},
        {u"∵", Kept, u"", Kept, u""},  // symbol row code 0x81E6
        {u"≒", Kept, u"", Kept, u""},  // 0x81E0
        {u"∮", Cut, u"", Cut, u""},    // NEC row 0x8793
        {u"∑", Cut, u"", Cut, u""},    // 0x8794
        {u"\uE000", Cut, u"", Cut, u""}, // user-defined 0xF040
        {u"\uFFE4", Cut, u"", Cut, u""}, // ￤ of the IBM extensions
        {u"髙", Cut, u"", Cut, u""},    // IBM extension kanji
        {u"漢", Kept, u"", Kept, u""},
        {u"あ", Kept, u"", Kept, u""},
        {u" ", Kept, u"", Conv, u"\u3000"},
        {u"\"", Kept, u"", Cut, u""},
        {u"'", Kept, u"", Conv, u"’"},
        {u"`", Kept, u"", Conv, u"‘"},
        {u"\\", Kept, u"", Conv, u"￥"},
        {u"~", Kept, u"", Conv, u"￣"},
        {u"\x7f", Kept, u"", Cut, u""},
        {u"\x01", Kept, u"", Kept, u""},
    };
    for (const Case &c : cases) {
        const QString ch = QString::fromUtf16(c.ch);
        const Expect a = Judge(ConvertChar, ch);
        // Both tables run in the same pass, so the letter in the message tells which one failed.
        EXPECT_EQ(a.result, c.a) << "A " << ch.toStdString();
        EXPECT_EQ(a.text, QString::fromUtf16(c.aText)) << "A " << ch.toStdString();
        const Expect b = Judge(ConvertCharToWide, ch);
        EXPECT_EQ(b.result, c.b) << "B " << ch.toStdString();
        EXPECT_EQ(b.text, QString::fromUtf16(c.bText)) << "B " << ch.toStdString();
    }
}

TEST(CharTables, LineBreaksFollowTheFlags)
{
    // One result serves both CR and LF, so a row must treat the two alike; mixed flags are checked
    // after the loop.
    struct Flags { int flags; CharResult result; const char16_t *cr; const char16_t *lf; };
    // The hex digit worth 0x10 rules CR and the one worth 0x100 rules LF: 1 keeps, 2 replaces, 0
    // and 3 cut. The lowest digit does not matter to the tables, as 0x221 gives the same as 0x220.
    const Flags cases[] = {
        {0, Cut, u"", u""},
        {0x110, Kept, u"", u""},
        {0x220, Conv, u"&#xD;", u"&#xA;"},
        {0x330, Cut, u"", u""},
        {0x221, Conv, u"&#xD;", u"&#xA;"},
    };
    for (const Flags &c : cases) {
        for (auto table : {ConvertChar, ConvertCharToWide}) {
            const Expect cr = Judge(table, QStringLiteral("\r"), c.flags);
            const Expect lf = Judge(table, QStringLiteral("\n"), c.flags);
            // The flags are printed in decimal, so a failure at 0x220 shows 544.
            EXPECT_EQ(cr.result, c.result) << c.flags;
            EXPECT_EQ(lf.result, c.result) << c.flags;
            EXPECT_EQ(cr.text, QString::fromUtf16(c.cr));
            EXPECT_EQ(lf.text, QString::fromUtf16(c.lf));
        }
    }
    // The CR and LF fields are independent.
    EXPECT_EQ(Judge(ConvertChar, QStringLiteral("\r"), 0x210).result, Kept);
    // In 0x210 the CR digit is 1, which keeps it, and the LF digit is 2, which replaces it.
    EXPECT_EQ(Judge(ConvertChar, QStringLiteral("\n"), 0x210).text, QStringLiteral("&#xA;"));
}

TEST(CharTables, PreviousRulesTurnTwentyNineSymbolsIntoAscii)
{
    // The two strings pair up by position, so a sign added to one needs its partner at the same
    // index in the other. Index 8 pairs ￣ with ~ and index 22 pairs ￥ with the backslash.
    const QString wide = QStringLiteral("，．：；？！｀＾￣＿／｜（）［］｛｝＋＝＜＞￥＄％＃＆＊＠");
    const QString ascii = QStringLiteral(",.:;?!`^~_/|()[]{}+=<>\\$%#&*@");
    ASSERT_EQ(wide.size(), 29);
    for (qsizetype i = 0; i < wide.size(); ++i) {
        const QString ch(wide.at(i));
        // The same sign under the current rules is kept, so the change below comes from
        // `previousRules` alone.
        EXPECT_EQ(Judge(ConvertChar, ch, 0, false).result, Kept) << ch.toStdString();
        const Expect prev = Judge(ConvertChar, ch, 0, true);
        EXPECT_EQ(prev.result, Conv) << ch.toStdString();
        EXPECT_EQ(prev.text, QString(ascii.at(i))) << ch.toStdString();
        // Table B keeps these signs even under the previous rules, as they are already wide.
        EXPECT_EQ(Judge(ConvertCharToWide, ch, 0, true).result, Kept) << ch.toStdString();
    }
    // Look-alikes that stay as they are even under the previous rules; adding one of them to the
    // pairs above would break this check.
    for (const QString &ch : {QStringLiteral("－"), QStringLiteral("～"), QStringLiteral("＼"), QStringLiteral("　"),
                             QStringLiteral("ー"), QStringLiteral("◆")})
        EXPECT_EQ(Judge(ConvertChar, ch, 0, true).result, Kept) << ch.toStdString();
}

TEST(CharTables, HalfWidthKatakanaBecomeTheirCompatibilityForms)
{
    // Covers 61 characters and stops before U+FF9E and U+FF9F. Form KC turns those two sound marks
    // into combining marks, while the tables give the standalone ゛ and ゜.
    for (char16_t u = 0xFF61; u <= 0xFF9D; ++u) {
        const QString ch(QChar{u});
        EXPECT_EQ(Judge(ConvertChar, ch).text, ch.normalized(QString::NormalizationForm_KC)) << int(u);
    }
}

TEST(CharTables, CharactersOutsideTheCodePageBecomeTheirSubstitute)
{
    // Written as is they could not be delivered, so even "kept" ones are replaced, and the
    // substitute is judged by the table like any character.
    EXPECT_EQ(Judge(ConvertChar, QStringLiteral("é")).text, QStringLiteral("e"));
    // The verdict is Converted although the substitute "e" would itself be kept, since the text
    // did change.
    EXPECT_EQ(Judge(ConvertChar, QStringLiteral("é")).result, Conv);
    // é first becomes "e", and table B then widens that to "ｅ".
    EXPECT_EQ(Judge(ConvertCharToWide, QStringLiteral("é")).text, QStringLiteral("ｅ"));
    // A surrogate pair gives a single question mark, not one for each half.
    EXPECT_EQ(Judge(ConvertChar, QStringLiteral("\U0001F600")).text, QStringLiteral("?"));
    EXPECT_EQ(Judge(ConvertCharToWide, QStringLiteral("\U0001F600")).text, QStringLiteral("？"));
    EXPECT_EQ(Judge(ConvertChar, QStringLiteral("\U0001D400")).text, QStringLiteral("A")); // bold capital A
    EXPECT_EQ(SubstituteOf(u"\u00A9"), u'?');
    EXPECT_EQ(SubstituteOf(u"\u00A0"), u' ');
    // Forms other systems write for a code page character: what Windows reads from their codes,
    // also when they are a compatibility form (superscript minus, small em dash).
    const std::pair<const char16_t *, char16_t> windows[] = {
        {u"\u301C", u'～'}, {u"\u2016", u'∥'}, {u"\u2212", u'－'}, {u"\u2014", u'―'}, {u"\u203E", u'~'},
        {u"\u00A5", u'\\'}, {u"\u207B", u'－'}, {u"\uFE58", u'―'}, {u"\uFFFD", u'?'},
    };
    for (const auto &[ch, substitute] : windows)
        EXPECT_EQ(SubstituteOf(ch), substitute) << QString::fromUtf16(ch).toStdString();
}

} // namespace
