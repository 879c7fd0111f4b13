// Combo-box helpers: selecting by item data, the edit limit, and the drop-down's rows and width.
#include "common/basComboBox.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <gtest/gtest.h>

// The third argument is a fallback position, not a fallback value. It counts only when no item has
// the wanted data.
TEST(SelectComboByItemData, SelectsTheMatchElseTheDefaultElseFails)
{
    QComboBox combo;
    combo.addItem("十", 10);
    combo.addItem("二十", 20);
    combo.addItem("なし"); // no data counts as 0
    EXPECT_TRUE(dt::SelectComboByItemData(&combo, 20, 0));
    EXPECT_EQ(combo.currentIndex(), 1);
    // The item without data matches 0 and wins over fallback position 1.
    EXPECT_TRUE(dt::SelectComboByItemData(&combo, 0, 1));
    EXPECT_EQ(combo.currentIndex(), 2);
    EXPECT_TRUE(dt::SelectComboByItemData(&combo, 99, 0));
    EXPECT_EQ(combo.currentIndex(), 0);
    // With three items position 5 does not exist, so neither way succeeds.
    EXPECT_FALSE(dt::SelectComboByItemData(&combo, 99, 5));
    EXPECT_FALSE(dt::SelectComboByItemData(nullptr, 10, 0));
}

// The form limits the drop-down's width and the number of items limits its rows; both limits are
// tested from above and from below.
TEST(ComboDropDown, RowsCappedByTheItemsAndWidthFitsTheWidestItem)
{
    QWidget form;
    form.resize(800, 300);
    QComboBox combo(&form);
    combo.resize(60, 24);
    for (int i = 0; i < 5; ++i)
        combo.addItem(QString::number(i));
    combo.addItem(QStringLiteral("とても長い項目の名前が入ったドロップダウンの行"));
    EXPECT_EQ(dt::GetComboVisibleRows(nullptr), -1);
    // Six items were added, so 20 rows are cut to 6, while the 3 asked for below are kept.
    dt::SetComboDropDownRows(&combo, 20);
    EXPECT_EQ(dt::GetComboVisibleRows(&combo), 6);
    dt::SetComboDropDownRows(&combo, 3);
    EXPECT_EQ(dt::GetComboVisibleRows(&combo), 3);

    dt::FitComboDropDownWidth(&combo, &form);
    const int wide = combo.view()->minimumWidth();
    // Wider than the bare text of the longest item, so that the row's margins fit too.
    EXPECT_GT(wide, combo.view()->fontMetrics().horizontalAdvance(combo.itemText(5)));
    EXPECT_LE(wide, form.width());

    form.resize(100, 300); // never wider than the window
    dt::FitComboDropDownWidth(&combo, &form);
    EXPECT_EQ(combo.view()->minimumWidth(), 100);

    EXPECT_FALSE(dt::LimitComboText(&combo, 4)); // no edit part
    combo.setEditable(true);
    EXPECT_TRUE(dt::LimitComboText(&combo, 4));
    EXPECT_EQ(combo.lineEdit()->maxLength(), 4);
}
