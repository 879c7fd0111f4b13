// The managed-value text of a photo under the settings that shape it: decimal places, the order of
// the two values, parentheses, and the row limit of the table.
#include "exchange/mdlManagedValue.h"

#include "exchange/ExchangeTestSupport.h"

using namespace dt;

namespace DT_FILE_LOCAL {

// Compares the whole text that BuildManagedValueText makes from the rows of one table number, so
// spacing and line ends count as much as the values. A test adds rows, writes options through set
// and calls text again; the options in force at each call shape its result, so the order of set
// and text matters. The last test needs no database and checks the helper rules for numbers and
// blanks.
class ManagedValueTest : public test::ExchangeTest
{
protected:
    void SetUp() override
    {
        ExchangeTest::SetUp();
        db = makeDatabase(QStringLiteral("photo.dt"),
                          {QStringLiteral("CREATE TABLE tPicInfoTableRow (ID INTEGER PRIMARY KEY, KanriID INTEGER, Komoku TEXT, "
                                          "Sekkei TEXT, Jissoku TEXT)")});
    }

    // ID is left to the database, which numbers the rows as they are added; a QVariant without a
    // value makes a blank cell.
    void addRow(int table, const QString &item, const QVariant &design, const QVariant &measured)
    {
        db->Execute(QStringLiteral("INSERT INTO tPicInfoTableRow (KanriID, Komoku, Sekkei, Jissoku) VALUES (?, ?, ?, ?)"),
                    {table, item, design, measured});
    }

    static void set(const char *name, int value) { WriteAppSetting(QStringLiteral("Options"), QLatin1String(name), value); }

    QString text(int table) { return BuildManagedValueText(db, table); }

    dao::DatabasePtr db;
};

TEST_F(ManagedValueTest, ValuesShareOneNumberOfDecimalPlacesAndLineUp)
{
    addRow(1, QStringLiteral("幅"), QStringLiteral("1.2"), QStringLiteral("1.25"));
    addRow(1, QStringLiteral("高さ"), QStringLiteral("3"), QStringLiteral("3.1"));
    // No option is set yet: three places are shown although no cell has more than two. 幅 is padded
    // to the four columns of 高さ, a wide character counting as two.
    EXPECT_EQ(text(1), QStringLiteral("幅   = 1.250(1.200)\r\n高さ = 3.100(3.000)"));
    set("KanriValuePlace", 0);
    EXPECT_EQ(text(1), QStringLiteral("幅   = 1(1)\r\n高さ = 3(3)"));
    set("KanriValuePlace", 2147483647);
    // A huge setting comes down to the most places found in a cell, here the two of 1.25.
    EXPECT_EQ(text(1), QStringLiteral("幅   = 1.25(1.20)\r\n高さ = 3.10(3.00)"));
    set("KanriValuePlace", 1);
    EXPECT_EQ(text(1), QStringLiteral("幅   = 1.3(1.2)\r\n高さ = 3.1(3.0)"));

    addRow(2, QStringLiteral("延長"), QStringLiteral("120"), QStringLiteral("121"));
    set("KanriValuePlace", -3);
    EXPECT_EQ(text(2), QStringLiteral("延長 = 121(120)"));
    EXPECT_EQ(text(3), QString());
}

TEST_F(ManagedValueTest, StylesOrderTheValuesAndBlankCellsKeepTheColumns)
{
    addRow(1, QStringLiteral("幅"), QVariant(), QStringLiteral("5"));
    addRow(1, QStringLiteral("厚さ"), QStringLiteral("10"), QStringLiteral("12"));
    addRow(1, QStringLiteral("材質"), QStringLiteral("SS400"), QStringLiteral("SS400"));
    // Default style: measured value, then the design value in parentheses when there is one.
    EXPECT_EQ(text(1), QStringLiteral("幅   =     5\r\n厚さ =    12(   10)\r\n材質 = SS400(SS400)"));

    set("KanriValueStyle", 1);
    // Values are right-aligned to the five columns of SS400. A blank design value keeps its room,
    // parentheses included: one space, seven for the missing value and four before the 5 make
    // twelve.
    EXPECT_EQ(text(1), QStringLiteral("幅   =") + QString(12, u' ') + QStringLiteral("5\r\n厚さ = (   10)   12\r\n材質 = (SS400)SS400"));

    set("KanriValueStyle", 0);
    set("KanriNoParentheses", 1);
    // Here the design value comes first. The fifteen spaces are two of name padding, three of gap,
    // five for the blank design value, one separator and four before the 5.
    EXPECT_EQ(text(1), QStringLiteral("幅") + QString(15, u' ') + QStringLiteral("5 \r\n厚さ      10    12 \r\n材質   SS400 SS400 "));
}

TEST_F(ManagedValueTest, OnlyFortyNineRowsFitTheTable)
{
    for (int i = 1; i <= 60; ++i)
        addRow(1, QStringLiteral("項目%1").arg(i, 2, 10, QLatin1Char('0')), QString::number(i), QString::number(i));
    const QStringList lines = text(1).split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.size(), 49);
    // The first rows added are the ones kept; rows 50 to 60 are dropped.
    EXPECT_TRUE(lines.last().startsWith(QStringLiteral("項目49")));
}

TEST(ManagedValueRules, DecimalPlacesAndBlankTexts)
{
    EXPECT_EQ(CountDecimalPlaces(QStringLiteral("1.25")), 2);
    EXPECT_EQ(CountDecimalPlaces(QStringLiteral("3")), 0);
    // A closing zero is not counted. Further down, -1 marks a text that is no number, distinct
    // from 0 for a whole number.
    EXPECT_EQ(CountDecimalPlaces(QStringLiteral("3.10")), 1);
    EXPECT_EQ(CountDecimalPlaces(QStringLiteral("-0.005")), 3);
    EXPECT_EQ(CountDecimalPlaces(QStringLiteral("12345.678")), 3);
    EXPECT_EQ(CountDecimalPlaces(QStringLiteral("SS400")), -1);
    EXPECT_EQ(CountDecimalPlaces(QString()), -1);

    EXPECT_TRUE(IsBlankText(QString()));
    EXPECT_TRUE(IsBlankText(QStringLiteral("\r\n\t")));
    EXPECT_FALSE(IsBlankText(QStringLiteral(" ")));
}

} // namespace
