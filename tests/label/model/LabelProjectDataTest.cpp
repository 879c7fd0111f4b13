// The label data: item texts and their dates in both calendars, and the defaults of a new layout.
#include "label/model/LabelProjectData.h"
#include "label/model/DesignerState.h"

#include "label/LayoutFixture.h"
#include "common/basRegCtrl2.h"

#include <gtest/gtest.h>

using namespace dt;
using namespace dt::label;

TEST(LabelProjectData, DatesInBothCalendars)
{
    // Stored dates are eight digits, year, month and day. Parts out of range roll over: month 13
    // of 2003 becomes 2004/1/1, and day 0 of March becomes 2003/2/28. Seven digits, letters or an
    // empty text give an empty result, and so does an era picture for a day before 1868. An era's
    // first year is written 元.
    struct Case { const char *stored, *picture, *text; };
    const Case cases[] = {
        {"20190501", "ggge年m月d日", "令和元年5月1日"},
        {"20190430", "ggge年m月d日", "平成31年4月30日"},
        {"19890108", "ggge年m月d日", "平成元年1月8日"},
        {"19890107", "ggge年m月d日", "昭和64年1月7日"},
        {"19261225", "ggge年m月", "昭和元年12月"},
        {"19120730", "ggge年m月d日", "大正元年7月30日"},
        {"18680101", "ggge年m月d日", "明治元年1月1日"},
        {"18671231", "ggge年m月d日", ""},
        {"20030101", "yyyy年m月d日", "2003年1月1日"},
        {"20030901", "yyyy/m/d", "2003/9/1"},
        {"20031301", "yyyy/m/d", "2004/1/1"},
        {"20030300", "yyyy/m/d", "2003/2/28"},
        {"2003010", "yyyy/m/d", ""},
        {"2003ab01", "yyyy/m/d", ""},
        {"", "yyyy/m", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormatStoredDate(QString::fromUtf8(c.stored), QString::fromUtf8(c.picture)), QString::fromUtf8(c.text))
            << c.stored << " " << c.picture;
}

TEST(LabelProjectData, ItemTexts)
{
    const LabelProjectData data = label::test::FilledLabelData();
    // A case names the group, the item in it, the address row and the page. Rows count from 1, so
    // with three addresses rows 0 and 4 are both empty. Item 3 of group 2 prints the page passed
    // in, here 2. Groups and items outside their range, such as group -1 or item 13 of group 0,
    // give an empty text and no error.
    struct Case { std::int32_t shNo, dtNo, startRow, page; const char *text; };
    const Case cases[] = {
        {0, 0, 1, 1, "2019"},          {0, 3, 1, 1, "○○橋補修工事"},   {0, 5, 2, 1, "13102"},
        {0, 6, 3, 1, "港区"},           {0, 6, 4, 1, ""},                {0, 6, 0, 1, ""},
        {0, 7, 1, 1, "令和元年5月1日"}, {0, 8, 1, 1, "2019年5月1日"},    {0, 9, 1, 1, "2019/5/1"},
        {0, 10, 1, 1, "令和2年3月31日"}, {0, 12, 1, 1, "2020/3/31"},     {0, 13, 1, 1, ""},
        {1, 0, 1, 1, "1234567"},       {1, 7, 1, 1, "発注者の備考"},    {1, 10, 1, 1, "請負者の備考"},
        {1, 11, 1, 1, ""},             {2, 0, 1, 1, "令和2年3月"},      {2, 1, 1, 1, "2020年3月"},
        {2, 2, 1, 1, "2020/3"},        {2, 3, 1, 2, "2"},               {2, 4, 1, 2, "3"},
        {2, 5, 1, 1, "ウイルスバスター"}, {2, 10, 1, 1, "ISO9660(レベル1)"}, {3, 0, 1, 1, "予備の1"},
        {3, 9, 1, 1, "予備の10"},      {3, 10, 1, 1, ""},               {4, 0, 1, 1, ""},
        {-1, 0, 1, 1, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GetDataItemText(data, c.shNo, c.dtNo, c.startRow, 1, c.page), QString::fromUtf8(c.text))
            << c.shNo << "/" << c.dtNo << "/" << c.startRow;
    EXPECT_EQ(DataGroupName(1, true), QStringLiteral("発注者・請負者情報"));
    EXPECT_EQ(DataItemName(0, 1, true), QStringLiteral("TECRIS番号"));
    EXPECT_EQ(DataItemName(1, 9, false), QStringLiteral("請負者名"));
    EXPECT_EQ(DataItemName(3, 9, false), QStringLiteral("予備10"));
    // The items are numbered from 0, so a count of 13 makes 12 the last one, matching the empty
    // text for item 13 above.
    EXPECT_EQ(DataItemCount(0), 13);
    EXPECT_TRUE(DataItemName(2, 11, false).isEmpty());
}

TEST(LabelProjectData, NewLayoutDefaults)
{
    // The setting has to be written before the defaults are made, because they take the virus
    // checker's name from it.
    SetRegistryValue(kLabelEditorKey, QStringLiteral("Label\\VirusSoft"), QStringLiteral("SoftName"), QStringLiteral("検査ソフト"));
    LabelProjectData data;
    InitLabelProjectData(data, QDate(2021, 4, 1));
    EXPECT_TRUE(data.Project.KojiName.Linked());
    EXPECT_TRUE(data.Orderer.CompNote.Linked());
    EXPECT_TRUE(data.Project.KojiAddress.Linked());
    // A new layout starts with one address row holding an empty code, not with an empty list, so
    // the count and the list agree from the start.
    EXPECT_EQ(data.AddressRowCount, 1);
    EXPECT_EQ(data.Project.KojiAddress.Codes.Items, QStringList{QString()});
    // The date passed in fills both the creation and the check date, in the stored eight-digit
    // form.
    EXPECT_EQ(data.Disc.CreateDate, QStringLiteral("20210401"));
    EXPECT_EQ(data.Disc.CheckDate, QStringLiteral("20210401"));
    EXPECT_EQ(data.Disc.Format, QStringLiteral("ISO9660(レベル1)"));
    EXPECT_EQ(data.Disc.Page, QStringLiteral("1"));
    EXPECT_EQ(data.Disc.VirusSoft, QStringLiteral("検査ソフト"));
}

