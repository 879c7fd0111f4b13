// The column settings rules: names by category and family, widths shown within their bounds,
// moves at the ends, the last shown column kept, the width box taking digits only, and the
// entries OK gives back.
#include "xmlcc/XmlccTestSupport.h"
#include "xmlcc/view/CivilRecordColumns.h"
#include "xmlcc/view/SetColsModel.h"

namespace dt::test {
namespace {

using namespace dt::xmlcc::view;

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
    m.InitRecordList(kRecordMeet, older, {"5#VisibleTrue#50"});
    EXPECT_EQ(m.Items()[0].name, QStringLiteral("打合せ簿番号"));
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
    m.MoveUp();
    EXPECT_EQ(m.Selected(), 1);
    EXPECT_TRUE(m.SetShown(0, false));
    EXPECT_TRUE(m.SetShown(1, false));
    EXPECT_FALSE(m.SetShown(2, false)); // the last shown column: the window warns and OK is off
    EXPECT_TRUE(m.SetShown(1, true));
    m.SetWidth(2, QStringLiteral("a1b2"));
    EXPECT_EQ(m.Items()[2].width, QStringLiteral("12"));
    m.SetWidth(0, QString());
    EXPECT_EQ(m.ListData(), QStringList({"0#VisibleFalse#0", "2#VisibleTrue#200", "1#VisibleFalse#12"}));

    m.InitWidthList({"250", "400"});
    EXPECT_FALSE(m.DetailMode());
    EXPECT_FALSE(m.CanMoveDown());
    EXPECT_EQ(m.ListData(), QStringList({"250", "400"}));
}

} // namespace
} // namespace dt::test
