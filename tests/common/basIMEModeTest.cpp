// Input-method modes on a field: on/off and the Latin hint; unknown modes change nothing.
#include "common/basIMEMode.h"

#include <QLineEdit>
#include <gtest/gtest.h>

TEST(SetImeMode, OpensOrClosesTheInputMethodByMode)
{
    struct Case { int mode; int open; bool latin; };
    const Case cases[] = {{1, 1, false}, {2, 2, false}, {3, 2, false}, {4, 1, false},
                          {5, 1, false}, {6, 1, false}, {7, 1, true},  {8, 1, true}};
    for (const Case &c : cases) {
        QLineEdit box;
        box.setAttribute(Qt::WA_InputMethodEnabled, c.open != 1);
        EXPECT_EQ(dt::SetImeMode(&box, c.mode), 1) << c.mode;
        EXPECT_EQ(dt::GetImeOpenMode(&box), c.open) << c.mode;
        EXPECT_EQ(bool(box.inputMethodHints() & Qt::ImhPreferLatin), c.latin) << c.mode;
    }

    QLineEdit box;
    dt::SetImeMode(&box, 8);
    EXPECT_EQ(dt::SetImeMode(&box, 9), 0);
    EXPECT_EQ(dt::GetImeOpenMode(&box), 1);
    EXPECT_TRUE(box.inputMethodHints() & Qt::ImhPreferLatin);
    dt::SetImeMode(&box, 2);
    EXPECT_EQ(dt::SetImeMode(&box, 0), 0);
    EXPECT_EQ(dt::GetImeOpenMode(&box), 2);
    EXPECT_EQ(dt::GetImeOpenMode(nullptr), 2);
}
