// The check option windows' rules: a fresh installation, the select-all box over the boxes the user
// can change, the facility row by guideline, EveryCheck and the "check it" boxes, and what OK writes
// (and what it never writes).
#include "xmlcc/XmlccTestSupport.h"
#include "xmlcc/settings/CheckOptionModel.h"
#include "xmlcc/settings/mdlCheckSettings.h"

namespace dt::test {
namespace DT_FILE_LOCAL {

using namespace dt::xmlcc;

class CheckOptionModelTest : public XmlccTest
{
};

TEST_F(CheckOptionModelTest, AFreshInstallationFollowsTheGuidelineEverywhere)
{
    CheckOptionModel civil(false);
    civil.Load();
    civil.setIndexC(6);
    EXPECT_EQ(civil.SelectAll(), Checked);
    EXPECT_EQ(civil.EveryCheck(), Checked);
    for (int r = 0; r < civil.RowCount(); ++r) {
        EXPECT_FALSE(civil.UserSettingEnabled(r)) << r;
        EXPECT_FALSE(civil.CheckBoxEnabled(r)) << r;
    }
    EXPECT_FALSE(civil.RowEnabled(4)); // no facility documents under IndexC 6
    EXPECT_EQ(civil.Rule(7), Unchecked);
}

TEST_F(CheckOptionModelTest, SelectAllCountsOnlyTheBoxesTheUserCanChange)
{
    CheckOptionModel civil(false);
    civil.Load();
    civil.setIndexC(6);
    // The disabled facility row keeps its checked box, but clearing every enabled box clears select-all.
    for (int r : {0, 1, 2, 3, 5, 6})
        civil.setRule(r, Unchecked);
    EXPECT_EQ(civil.Rule(4), Checked);
    EXPECT_EQ(civil.SelectAll(), Unchecked);
    civil.setRule(2, Checked);
    EXPECT_EQ(civil.SelectAll(), Grayed);
    EXPECT_TRUE(civil.UserSettingEnabled(0));
    EXPECT_FALSE(civil.UserSettingEnabled(2));
    // A click on the grayed box sets every row, the disabled ones included, to follow the guideline.
    civil.setSelectAll(Grayed);
    EXPECT_EQ(civil.SelectAll(), Checked);
    for (int r = 0; r < 7; ++r)
        EXPECT_EQ(civil.Rule(r), Checked) << r;
    // IndexC 7 brings the facility row back with its values.
    civil.setRule(4, Unchecked);
    EXPECT_EQ(civil.SelectAll(), Checked);
    civil.setIndexC(7);
    EXPECT_TRUE(civil.RowEnabled(4));
    EXPECT_EQ(civil.SelectAll(), Grayed);
}

TEST_F(CheckOptionModelTest, TheCheckBoxesAreEditableOnlyWithoutEveryCheck)
{
    CheckOptionModel building(true);
    building.Load();
    building.setEveryCheck(Unchecked);
    for (int r = 0; r < building.RowCount(); ++r)
        EXPECT_TRUE(building.CheckBoxEnabled(r)) << r;
    CheckOptionModel civil(false);
    civil.Load();
    civil.setIndexC(10);
    civil.setEveryCheck(Unchecked);
    EXPECT_TRUE(civil.CheckBoxEnabled(0));
    EXPECT_FALSE(civil.CheckBoxEnabled(4)); // facility row disabled
    EXPECT_FALSE(civil.CheckBoxEnabled(7)); // photo row
}

TEST_F(CheckOptionModelTest, OkWritesEveryRowButThePhotoRowAndStoredStatesComeBack)
{
    StoreText(QStringLiteral("xmlchk"), QStringLiteral("MEDataCheck"), QStringLiteral("2"));
    StoreText(QStringLiteral("xmlchk"), QStringLiteral("PLDataCheck"), QStringLiteral("7"));
    StoreText(QStringLiteral("xmlchk"), QStringLiteral("CheckEnabledOT"), QStringLiteral("0"));
    CheckOptionModel civil(false);
    civil.Load();
    civil.setIndexC(2);
    EXPECT_EQ(civil.Rule(1), Grayed);
    EXPECT_EQ(civil.Rule(2), Unchecked); // a number outside 0 to 2 leaves the box unchecked
    EXPECT_EQ(civil.Check(3), Unchecked);
    civil.setRule(5, Unchecked);
    civil.setEveryCheck(Unchecked);
    civil.Save();

    const struct
    {
        const char *name, *text;
    } stored[] = {{"ICDataCheck", "1"},    {"MEDataCheck", "2"},    {"PLDataCheck", "0"},    {"OTDataCheck", "1"},
                  {"FCDataCheck", "1"},    {"DSDataCheck", "0"},    {"DFDataCheck", "1"},    {"EveryCheck", "0"},
                  {"CheckEnabledIC", "1"}, {"CheckEnabledOT", "0"}, {"CheckEnabledFC", "1"}, {"CheckEnabledDF", "1"}};
    for (const auto &s : stored) {
        const auto value = StoredValue(QStringLiteral("xmlchk"), QString::fromUtf8(s.name));
        ASSERT_TRUE(value.has_value()) << s.name;
        EXPECT_EQ(GetCheckSetting(kCheckSection, QString::fromUtf8(s.name), QString()).toString(),
                  QString::fromUtf8(s.text))
            << s.name;
    }
    // Nothing is stored for the photos.
    EXPECT_EQ(OptionRows(false)[7].ruleValue, nullptr);

    CheckOptionModel again(false);
    again.Load();
    EXPECT_EQ(again.Rule(5), Unchecked);
    EXPECT_EQ(again.EveryCheck(), Unchecked);
}

TEST_F(CheckOptionModelTest, CancelWritesNothing)
{
    CheckOptionModel building(true);
    building.Load();
    building.setSelectAll(Unchecked);
    EXPECT_FALSE(StoredValue(QStringLiteral("xmlchk"), QStringLiteral("DataCheckB01")).has_value());
    EXPECT_FALSE(StoredValue(QStringLiteral("xmlchk"), QStringLiteral("EveryCheck")).has_value());
}

} // namespace
} // namespace dt::test
