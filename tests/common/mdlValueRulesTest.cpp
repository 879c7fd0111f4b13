// Lenient value rules, case by case: leading numbers, rounding, text forms, dates and patterns.
#include "common/mdlValueRules.h"

#include <QDateTime>
#include <cmath>
#include <gtest/gtest.h>

using namespace dt;

// Pins down the lenient conversions with tables of inputs and expected results; the tests share no
// state, so a case can be added to one table alone. Val reads as much of the start of a text as
// makes a number and ignores the rest, while date texts and patterns have to fit as a whole.
// Failure shows in a different way for each kind: 0 from Val, a cleared flag from the rounding, an
// invalid date or an empty optional from the date functions.
TEST(mdlValueRules, ValReadsTheLeadingNumber)
{
    struct Case { const char *text; double value; };
    // Blanks, tabs and line breaks are skipped even between digits, so 1 2 3 reads as 123. An
    // exponent is written with E or D and counts only if digits follow, so 1e is 1. Hexadecimal
    // that fits 16 bits is read as signed, FFFF giving -1, while 10000 gives 65536; beyond 32 bits
    // the result is 0. An & with O or no letter starts an octal number, 17 being 8 + 7 = 15.
    // Full-width digits do not count as digits.
    const Case cases[] = {
        {"20", 20},         {"12abc", 12},       {"abc", 0},          {"", 0},
        {"  -3.5x", -3.5},  {"+7", 7},           {"1 2 3", 123},      {"\t4\n2", 42},
        {".5", 0.5},        {"1.2.3", 1.2},      {"1.5e2", 150},      {"1.5D2", 150},
        {"2E-1", 0.2},      {"1e", 1},           {"1e+", 1},          {"-", 0},
        {"--1", 0},         {"1,000", 1},        {"&H1F", 31},        {"&hff", 255},
        {"&HFFFF", -1},     {"&H10000", 65536},  {"&HFFFFFFFF", -1},  {"&H1FFFFFFFF", 0},
        {"&O17", 15},       {"&17", 15},         {"&H", 0},           {"&Hzz", 0},
        {"FileSize:", 0},   {"００１", 0},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(Val(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST(mdlValueRules, RoundsHalvesToEvenWithinThe32BitRange)
{
    struct Case { double value; std::int32_t result; bool ok; };
    // The range is judged after rounding. 2147483647.5 goes to the even 2147483648, which is one
    // too many, and fails; -2147483648.5 goes to the even -2147483648, which still fits. Values
    // that are not finite fail as well, and a failure gives 0.
    const Case cases[] = {
        {2.5, 2, true},   {3.5, 4, true},   {-2.5, -2, true},  {-3.5, -4, true},   {0.5, 0, true},
        {1.5, 2, true},   {2.4999, 2, true}, {2.5001, 3, true}, {-0.4, 0, true},
        {2147483647.4, 2147483647, true},   {2147483647.5, 0, false},
        {-2147483648.5, -2147483648, true}, {-2147483649.0, 0, false},
        {NAN, 0, false},  {INFINITY, 0, false},
    };
    for (const auto &c : cases) {
        // Starts as the opposite of the expected flag, so a call that leaves it untouched is
        // caught.
        bool ok = !c.ok;
        EXPECT_EQ(CLngRound(c.value, &ok), c.result) << c.value;
        EXPECT_EQ(ok, c.ok) << c.value;
    }
    bool ok = true;
    // 12.5 is a half, so it goes to the even 12.
    EXPECT_EQ(ValLong(QStringLiteral("12.5abc"), &ok), 12);
    EXPECT_TRUE(ok);
    // The 0 of a failure looks like a real 0; only the flag tells them apart.
    EXPECT_EQ(ValLong(QStringLiteral("99999999999"), &ok), 0);
    EXPECT_FALSE(ok);
}

TEST(mdlValueRules, ValuesTakeTheTextFormTheOlderProgramsWrote)
{
    EXPECT_EQ(VariantToText(1), QStringLiteral("1"));
    EXPECT_EQ(VariantToText(-20), QStringLiteral("-20"));
    EXPECT_EQ(VariantToText(qint64(5000000000)), QStringLiteral("5000000000"));
    EXPECT_EQ(VariantToText(1.5), QStringLiteral("1.5"));
    EXPECT_EQ(VariantToText(0.1), QStringLiteral("0.1"));
    EXPECT_EQ(VariantToText(1e20), QStringLiteral("1E+20"));
    // A float is written with its own few digits; widened to a double first, it would show as
    // 1.10000002 and more.
    EXPECT_EQ(VariantToText(1.1f), QStringLiteral("1.1"));
    EXPECT_EQ(VariantToText(true), QStringLiteral("True"));
    EXPECT_EQ(VariantToText(false), QStringLiteral("False"));
    EXPECT_EQ(VariantToText(QVariant()), QString());
    EXPECT_EQ(VariantToText(QStringLiteral("工事")), QStringLiteral("工事"));
    EXPECT_EQ(VariantToText(QDate(2006, 1, 2)), QStringLiteral("2006/01/02"));
    // Midnight counts as no time and only the date is written. Any other time follows the date,
    // with the hour unpadded, as 9:05:07 below.
    EXPECT_EQ(VariantToText(QDateTime(QDate(2006, 1, 2), QTime(0, 0))), QStringLiteral("2006/01/02"));
    EXPECT_EQ(VariantToText(QDateTime(QDate(2006, 1, 2), QTime(9, 5, 7))), QStringLiteral("2006/01/02 9:05:07"));
    // The length is given because the data holds zero bytes, and the constructor would otherwise
    // stop after the A. The four bytes come out as two characters.
    EXPECT_EQ(VariantToText(QByteArray("A\0B\0", 4)), QStringLiteral("AB"));
}

TEST(mdlValueRules, DateSerialRollsMonthsAndDaysOver)
{
    struct Case { int y, m, d; QDate date; };
    // The month is settled first and the day then counts from that month's first day. Month 0 of
    // 2006 is December 2005, so month -13 is November 2004; month 25 is January 2008, and its day
    // 0 is 31 December 2007. Year 6 is taken as 2006 and 99 as 1999. A result after 9999 or before
    // the year 100 is an invalid date.
    const Case cases[] = {
        {2006, 13, 1, QDate(2007, 1, 1)},   {2006, 3, 0, QDate(2006, 2, 28)},  {2004, 3, 0, QDate(2004, 2, 29)},
        {2006, 0, 1, QDate(2005, 12, 1)},   {2006, -13, 1, QDate(2004, 11, 1)}, {2006, 1, 32, QDate(2006, 2, 1)},
        {2006, 1, -1, QDate(2005, 12, 30)}, {2006, 25, 0, QDate(2007, 12, 31)}, {2003, 13, 0, QDate(2003, 12, 31)},
        {6, 1, 2, QDate(2006, 1, 2)},       {99, 1, 1, QDate(1999, 1, 1)},     {9999, 12, 31, QDate(9999, 12, 31)},
        {9999, 13, 1, QDate()},             {100, 1, 0, QDate()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DateSerial(c.y, c.m, c.d), c.date) << c.y << "-" << c.m << "-" << c.d;
}

TEST(mdlValueRules, ReadsDateTexts)
{
    struct Case { const char *text; QDate date; };
    // The year needs four digits, the month and day one or two, and both separators must be the
    // same. A time may follow and is left out of the result, but it has to be valid: 25:00 makes
    // the whole text fail. Nothing rolls over here, so 30 February is refused.
    const Case cases[] = {
        {"2006-01-02", QDate(2006, 1, 2)},     {"2006/1/2", QDate(2006, 1, 2)},
        {" 2006/12/31 ", QDate(2006, 12, 31)}, {"2006年1月2日", QDate(2006, 1, 2)},
        {"2006/01/02 13:45", QDate(2006, 1, 2)}, {"2006-01-02 9:05:00", QDate(2006, 1, 2)},
        {"2004/02/29", QDate(2004, 2, 29)},
        {"2006/02/30", QDate()},  {"2006/13/01", QDate()},  {"2006/00/10", QDate()}, {"2006-01/02", QDate()},
        {"20060102", QDate()},    {"2006/01/02x", QDate()}, {"2006/01/02 25:00", QDate()},
        {"2006/001/02", QDate()}, {"06/01/02", QDate()},    {"", QDate()},           {"abc", QDate()},
    };
    for (const auto &c : cases) {
        const auto read = ParseDateText(QString::fromUtf8(c.text));
        // An invalid date in the table stands for a refused text, whose empty optional becomes an
        // invalid date here.
        EXPECT_EQ(read.value_or(QDate()), c.date) << c.text;
        EXPECT_EQ(IsDateText(QString::fromUtf8(c.text)), c.date.isValid()) << c.text;
    }
}

TEST(mdlValueRules, CompactDatesRollOverAndRefuseOtherTexts)
{
    EXPECT_EQ(DateFromCompactText(QStringLiteral("20060102")), QDate(2006, 1, 2));
    // Month 13 of 2003 becomes January 2004, where ParseDateText would refuse it; the day 00 below
    // likewise gives the last day of February.
    EXPECT_EQ(DateFromCompactText(QStringLiteral("20031301")), QDate(2004, 1, 1));
    EXPECT_EQ(DateFromCompactText(QStringLiteral("20060300")), QDate(2006, 2, 28));
    // The text must be eight digits and nothing else: some of these have the right length but hold
    // a dash, a letter or a blank.
    for (const char *text : {"2006012", "200601020", "2006-1-2", "2006010a", "", "2006 102"})
        EXPECT_FALSE(DateFromCompactText(QString::fromLatin1(text)).has_value()) << text;
}

TEST(mdlValueRules, LikeMatchesWildcardPatterns)
{
    struct Case { const char *text; const char *pattern; bool sensitive; bool insensitive; };
    const Case cases[] = {
        {"D0AB0001.P21", "????????.?*", true, true},
        {"D0AB0001", "????????.?*", false, false},
        {"D0AB0001.", "????????.?*", false, false},
        {"D0AB0001", "????????", true, true},
        {"D0AB001", "????????", false, false},
        {"ABC.P21", "*?.P21", true, true},
        {"abc.p21", "*?.P21", false, true},
        {".P21", "*?.P21", false, false},
        {"aXbXc", "a*b*c", true, true},
        {"abcbd", "a*b?", true, true},
        {"", "*", true, true},
        {"", "?", false, false},
        {"123", "###", true, true},
        {"12a", "###", false, false},
        {"20060102", "[12][0123456789][0123456789][0123456789][01][0123456789][0123][0123456789]", true, true},
        {"30060102", "[12]*", false, false},
        {"b", "[a-c]", true, true},
        {"B", "[a-c]", false, true},
        {"d", "[!a-c]", true, true},
        {"b", "[!a-c]", false, false},
        {"-", "[a-]", true, true},
        {"*", "[*]", true, true},
        {"x", "[*]", false, false},
        {"a]", "a]", true, true},
        {"a", "[a", false, false},
        {"工事写真", "工事*", true, true},
    };
    for (const auto &c : cases) {
        // The table holds Japanese text, so it is decoded as UTF-8 and ? or * count characters,
        // not bytes.
        const QString text = QString::fromUtf8(c.text), pattern = QString::fromUtf8(c.pattern);
        EXPECT_EQ(Like(text, pattern), c.sensitive) << c.text << " like " << c.pattern;
        // Ignoring case reaches into bracket ranges too: B is in [a-c] here, but not in the
        // default comparison above.
        EXPECT_EQ(Like(text, pattern, Qt::CaseInsensitive), c.insensitive) << c.text << " like " << c.pattern;
    }
}
