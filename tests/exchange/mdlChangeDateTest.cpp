// The dates of the delivery files: eight digits read into the calendar, the photo's dashed form
// read as its digits, and everything else left as it stands.
#include "exchange/mdlChangeDate.h"

#include <gtest/gtest.h>

using namespace dt;

TEST(ChangeDateTest, StoredDatesBecomeCalendarDates)
{
    struct Case
    {
        const char16_t *stored, *calendar, *shooting;
    };
    const Case cases[] = {
        {u"20050401", u"2005-04-01", u"2005-04-01"},
        {u"20040615", u"2004-06-15", u"2004-06-15"},
        {u"20040231", u"2004-03-02", u"2004-03-02"}, // past the month: carried over
        {u"20050230", u"2005-03-02", u"2005-03-02"},
        {u"20051301", u"2006-01-01", u"2006-01-01"},
        {u"2005-03-02", u"2005-03-02", u"2005-03-02"},
        {u"2005-02-30", u"2005-02-30", u"2005-03-02"}, // the photo's dashed form is read too
        {u"2005/03/02", u"2005/03/02", u"2005/03/02"},
        {u"200504", u"200504", u"200504"},
        {u"2005040A", u"2005040A", u"2005040A"},
        {u"", u"", u""},
    };
    for (const Case &c : cases) {
        const QString stored = QString::fromUtf16(c.stored);
        EXPECT_EQ(ToCalendarDate(stored), QString::fromUtf16(c.calendar)) << stored.toStdString();
        EXPECT_EQ(ToShootingDate(stored), QString::fromUtf16(c.shooting)) << stored.toStdString();
    }
    EXPECT_EQ(ToHyphenDate(QStringLiteral("20040231")), QStringLiteral("2004-02-31"));
}
