// The column settings rules: names by category and family, widths shown within their bounds,
// moves at the ends, the last shown column kept, the width box taking digits only, and the
// entries OK gives back.
#include "xmlcc/XmlccTestSupport.h"
#include "xmlcc/view/CivilRecordColumns.h"
#include "xmlcc/view/SetColsModel.h"

namespace dt::test {
namespace DT_FILE_LOCAL {

using namespace dt::xmlcc::view;

// Puts stored column entries into a SetColsModel, edits them and compares the items shown and the
// entries given back. Items keep the order of the entries, while names are looked up by the id
// inside each entry. Detailed lists carry id, visibility and width; plain lists carry widths alone
// and return them in the same form. Each Init call replaces the previous list, so one model can
// serve several cases.
TEST(SetColsModelTest, RecordItemsAreNamedByTheFamilyAndShowBoundedWidths)
{
    StandardCodes newer, older;
    newer.IndexC = 7;
    older.IndexC = 2;
    SetColsModel m;
    m.InitRecordList(kRecordMeet, newer, {"5#VisibleFalse#5", "0#VisibleTrue#1500", "3#VisibleTrue#150"});
    ASSERT_EQ(m.Items().size(), 3u);
    EXPECT_EQ(m.Items()[0].name, QStringLiteral("関連資料"));
    EXPECT_EQ(m.Items()[0].width, QStringLiteral("10"));
    EXPECT_EQ(m.Items()[1].name, QStringLiteral("エラーメッセージ"));
    EXPECT_EQ(m.Items()[1].width, QStringLiteral("999"));
    EXPECT_EQ(m.Items()[2].width, QStringLiteral("150"));
    // Id 5 again, but under IndexC 2 it has another name than under 7.
    m.InitRecordList(kRecordMeet, older, {"5#VisibleTrue#50"});
    EXPECT_EQ(m.Items()[0].name, QStringLiteral("打合せ簿番号"));
}

TEST(SetColsModelTest, TitledItemsTakeTheirNamesByIdAndWholeBoundedWidths)
{
    const QStringList titles = {"エラーメッセージ", "図面名称", "図面種類"};
    SetColsModel m;
    // Id 7 lies beyond the three titles and gets an empty name. Width 120.6 is rounded to 121, and
    // abc, which is no number, becomes the minimum of 10.
    m.InitTitledList({"2#VisibleFalse#5", "0#VisibleTrue#120.6", "7#VisibleTrue#abc", "1#VisibleTrue#1500"}, titles, true);
    ASSERT_EQ(m.Items().size(), 4u);
    EXPECT_TRUE(m.DetailMode());
    const struct
    {
        const char *name, *width;
        bool shown;
    } expected[] = {{"図面種類", "10", false}, {"エラーメッセージ", "121", true}, {"", "10", true}, {"図面名称", "999", true}};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(m.Items()[i].name, QString::fromUtf8(expected[i].name));
        EXPECT_EQ(m.Items()[i].width, QLatin1String(expected[i].width));
        EXPECT_EQ(m.Items()[i].shown, expected[i].shown);
    }
    EXPECT_EQ(m.ListData().value(1), QStringLiteral("0#VisibleTrue#121"));

    m.InitTitledList({"250", "400"}, {"項目", "内容"}, false);
    EXPECT_FALSE(m.DetailMode());
    EXPECT_EQ(m.Items()[1].name, QStringLiteral("内容"));
    EXPECT_EQ(m.ListData(), QStringList({"250", "400"}));
}

TEST(SetColsModelTest, MovesHidesAndWidthsComeBackAsEntries)
{
    StandardCodes codes;
    codes.IndexC = 2;
    SetColsModel m;
    m.InitRecordList(kRecordPlan, codes, {"0#VisibleTrue#300", "1#VisibleTrue#50", "2#VisibleTrue#200"});
    EXPECT_FALSE(m.CanMoveUp());
    m.Select(2);
    EXPECT_FALSE(m.CanMoveDown());
    // Id 2 moves above id 1 and the selection follows it to row 1. From here the rows hold ids 0,
    // 2 and 1.
    m.MoveUp();
    EXPECT_EQ(m.Selected(), 1);
    EXPECT_TRUE(m.SetShown(0, false));
    EXPECT_TRUE(m.SetShown(1, false));
    EXPECT_FALSE(m.SetShown(2, false)); // the last shown column: the window warns and OK is off
    EXPECT_TRUE(m.SetShown(1, true));
    m.SetWidth(2, QStringLiteral("a1b2"));
    EXPECT_EQ(m.Items()[2].width, QStringLiteral("12"));
    m.SetWidth(0, QString());
    // Row 2 is hidden even though SetShown returned false for it: the result reports that no
    // column was left shown, and the change stays. The emptied width comes back as 0, so the
    // minimum of 10 applied on loading is not applied to typed widths.
    EXPECT_EQ(m.ListData(), QStringList({"0#VisibleFalse#0", "2#VisibleTrue#200", "1#VisibleFalse#12"}));

    m.InitWidthList({"250", "400"});
    EXPECT_FALSE(m.DetailMode());
    EXPECT_FALSE(m.CanMoveDown());
    EXPECT_EQ(m.ListData(), QStringList({"250", "400"}));
}

} // namespace
} // namespace dt::test
