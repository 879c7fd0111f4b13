// The shared helpers the category modules write their list rows with.
#include "categories/CategoryRows.h"

#include <gtest/gtest.h>

using namespace dt;

// Checks that RightAlign fills or cuts on the left to reach the exact width: "7" in 3 gains two
// spaces, "12345" keeps "345".
TEST(RightAlign, PadsShortNumbersAndKeepsTheRightEndOfLongOnes)
{
    const struct
    {
        QString text;
        int width;
        QString aligned;
    } cases[] = {
        {QStringLiteral("7"), 3, QStringLiteral("  7")},
        {QStringLiteral("123"), 3, QStringLiteral("123")},
        {QStringLiteral("12345"), 3, QStringLiteral("345")},
        {QString(), 2, QStringLiteral("  ")},
        {QStringLiteral("9"), 0, QString()},
    };
    // QString compares null and empty as equal, so width 0 accepts either.
    for (const auto &c : cases)
        EXPECT_EQ(RightAlign(c.text, c.width), c.aligned) << qPrintable(c.text) << " in " << c.width;
}
