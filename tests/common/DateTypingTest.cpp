// Dates typed part by part: what each typed run makes of a date, from the part it starts in.
#include "common/DateTyping.h"

#include <gtest/gtest.h>

using namespace dt;

// Each row types its text, one character at a time, into a fresh DateTyping, calls Finish, then
// compares the date and the current part. Separate typings after the loop cover a refused letter
// and a lower date limit.
TEST(DateTyping, TypedDigitsSetEachPartAndASlashAfterACompletePartIsNoFurtherStep)
{
    // Parts a row leaves untyped keep their values from here: "2024" typed in the year gives
    // 2024-03-15.
    const QDate start(2025, 3, 15);
    const struct
    {
        const char *typed;
        DateTyping::Part from;
        // An impossible day is cut to the month's last, so "02/31" gives 28 February; "13" keeps
        // the January its 1 had set.
        QDate date;
        // "5" ends in the day, but "1" stays in the month, since 10 to 12 could still follow.
        DateTyping::Part ends;
    } cases[] = {
        {"2027/03/15", DateTyping::Year, QDate(2027, 3, 15), DateTyping::Day},
        {"2027/4/9", DateTyping::Year, QDate(2027, 4, 9), DateTyping::Day},
        {"20270420", DateTyping::Year, QDate(2027, 4, 20), DateTyping::Day},
        {"2024", DateTyping::Year, QDate(2024, 3, 15), DateTyping::Month},
        {"27/", DateTyping::Year, QDate(2027, 3, 15), DateTyping::Month},
        {"１２／３", DateTyping::Month, QDate(2025, 12, 3), DateTyping::Day},
        {"5", DateTyping::Month, QDate(2025, 5, 15), DateTyping::Day},
        {"1", DateTyping::Month, QDate(2025, 1, 15), DateTyping::Month},
        {"02/31", DateTyping::Month, QDate(2025, 2, 28), DateTyping::Day},
        {"2024/02/29", DateTyping::Year, QDate(2024, 2, 29), DateTyping::Day},
        {"13", DateTyping::Month, QDate(2025, 1, 15), DateTyping::Day},
        {"00", DateTyping::Day, start, DateTyping::Day},
        {"/", DateTyping::Year, start, DateTyping::Month},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        DateTyping typing(start, c.from);
        // Decoding as UTF-8 makes each full-width digit or slash a single QChar.
        for (const QChar ch : QString::fromUtf8(c.typed))
            EXPECT_TRUE(typing.Type(ch));
        typing.Finish();
        EXPECT_EQ(typing.Date(), c.date);
        EXPECT_EQ(typing.CurrentPart(), c.ends);
    }
    DateTyping typing(start, DateTyping::Year);
    EXPECT_FALSE(typing.Type(u'a'));
    // A year outside the box's dates is not set.
    DateTyping early(start, DateTyping::Year, QDate(1752, 9, 14));
    for (const QChar ch : QStringLiteral("1700"))
        early.Type(ch);
    EXPECT_EQ(early.Date(), start);
}
