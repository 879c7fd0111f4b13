// The date form tests look at characters only; the hyphens go into any eight digits.
#include "exchange/mdlChangeDate.h"
#include "exchange/mdlXMLDateFormat.h"

#include <gtest/gtest.h>

using namespace dt;

// Holds three form tests against one table of texts, then checks the function that puts hyphens
// into eight digits. None of them consults a calendar, so a true answer does not prove that the
// day exists. No text in the table satisfies more than one form.
TEST(XmlDateFormatTest, FormsAreCheckedCharacterByCharacter)
{
    struct Case
    {
        const char16_t *text;
        bool hyphen, compact, year;
    };
    // Limits fall on single digits: 2004-19-39 passes, but 2004-06-40 fails on the 4 opening the
    // day and 20042030 on the 2 opening the month. Full-width digits do not count as digits.
    const Case cases[] = {
        {u"2004-06-30", true, false, false}, {u"2004-19-39", true, false, false}, {u"2004-6-30", false, false, false},
        {u"3004-06-30", false, false, false}, {u"2004-06-40", false, false, false}, {u"20040630", false, true, false},
        {u"20041939", false, true, false}, {u"20042030", false, false, false}, {u"2004", false, false, true},
        {u"0999", false, false, false}, {u"２００４", false, false, false}, {u"", false, false, false},
        {u"2004/06/30", false, false, false},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(IsHyphenDate(text), c.hyphen) << text.toStdString();
        EXPECT_EQ(IsCompactDate(text), c.compact) << text.toStdString();
        EXPECT_EQ(IsYearText(text), c.year) << text.toStdString();
    }
}

TEST(XmlDateFormatTest, EightDigitsGetTheirHyphensAndAnythingElseStays)
{
    EXPECT_EQ(ToHyphenDate(QStringLiteral("20040630")), QStringLiteral("2004-06-30"));
    EXPECT_EQ(ToHyphenDate(QStringLiteral("20041939")), QStringLiteral("2004-19-39"));
    EXPECT_EQ(ToHyphenDate(QStringLiteral("2004063")), QStringLiteral("2004063"));
    EXPECT_EQ(ToHyphenDate(QStringLiteral("2004/6/30")), QStringLiteral("2004/6/30"));
    // Eight characters are not enough: one letter among them leaves the text unchanged.
    EXPECT_EQ(ToHyphenDate(QStringLiteral("2004063a")), QStringLiteral("2004063a"));
}
