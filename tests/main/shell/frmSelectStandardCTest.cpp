// The applied-standards dialog: presets matched from the boxes, the switch between civil and
// building drawing boxes, an incomplete record filled from the remembered default, and OK writing
// the record and the defaults.
#include "ProjectTestSupport.h"

#include "platform/ui/MessageSeam.h"
#include "shell/frmSelectStandardC.h"
#include "shell/frmSelectStandardCModel.h"

#include <QComboBox>
#include <QPushButton>

using namespace dt;
using namespace dt::test;

namespace DT_FILE_LOCAL {

// Returns the item data, not the row. With nothing selected the result is -1, because an invalid
// QVariant would convert to 0, and 0 is itself a code that records use for a drawing standard.
int code(const QComboBox *box)
{
    return box->currentIndex() < 0 ? -1 : box->currentData().toInt();
}

// A value the box doesn't hold makes findData return -1, which clears the selection without an
// error, so a mistyped code shows up later as an empty box.
void choose(QComboBox *box, int value)
{
    box->setCurrentIndex(box->findData(value));
}

TEST(StandardPresets, TheBoxesMatchTheFirstFittingPreset)
{
    // Rows differing in one field show what decides the match: with index 6 and drawings 5/5,
    // photo 9 gives preset 7 and photo 5 gives preset 1. Index 6 with drawings 0/5 fits nothing
    // and gives kCustomPreset.
    const struct { int index, drawingS, drawingF, photo, preset; } cases[] = {
        {6, 5, 5, 9, 7}, {6, 5, 5, 5, 1}, {1, 2, 2, 2, 2}, {7, 6, 6, 9, 8}, {2, 3, 3, 2, 4},
        {14, 0, 9, 7, 9}, {14, 5, 5, 8, 10},    // building: only index and photo count
        {10, 7, 7, 11, 11}, {11, 8, 8, 6, 6},
        {10, 5, 5, 6, kCustomPreset}, {6, 0, 5, 9, kCustomPreset}, {0, 0, 0, 0, kCustomPreset},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MatchStandardPreset(c.index, c.drawingS, c.drawingF, c.photo), c.preset)
            << c.index << " " << c.drawingS << " " << c.drawingF << " " << c.photo;

    // The last row is the fallback: the unknown rule 99 yields index 6 with photo 5, whereas rule
    // 6 itself yields photo 9.
    const struct { int rule, index, photo, drawingS, drawingF; } defaults[] = {
        {1, 1, 2, 2, 2}, {6, 6, 9, 5, 5}, {11, 11, 6, 8, 8}, {14, 14, 7, 0, 9}, {99, 6, 5, 5, 5},
    };
    for (const auto &d : defaults) {
        // The non-zero markers 21, 23, 26 and 27 must come back unchanged, which proves that slots
        // 1, 3, 6 and 7 of the record are left alone. Slots 0, 2, 4 and 5 hold index, photo and
        // the two drawing codes.
        const StandardTypes r = DefaultStandardTypes(d.rule, {0, 21, 0, 23, 0, 0, 26, 27});
        EXPECT_EQ(r, (StandardTypes{d.index, 21, d.photo, 23, d.drawingS, d.drawingF, 26, 27})) << d.rule;
    }
}

class StandardsDialogTest : public ProjectEnv
{
protected:
    void SetUp() override
    {
        ProjectEnv::SetUp();
        // A fatal failure here makes GoogleTest skip the test body, so no test runs without an
        // open project.
        ASSERT_TRUE(OpenProjectDB(makeProject(root, QStringLiteral("p"), QStringLiteral("P"))));
    }
    void TearDown() override
    {
        CloseProjectDB();
        ProjectEnv::TearDown();
    }
};

TEST_F(StandardsDialogTest, ABuildingRecordShowsTheBuildingDrawingBoxes)
{
    // Index 14 with photo 7 is preset 9, whose title is expected below.
    SetStandardTypes({14, 0, 7, 0, 0, 9, 0, 0});
    frmSelectStandardC dialog;
    EXPECT_TRUE(dialog.cboBDrawings()->isEnabled());
    EXPECT_FALSE(dialog.cboDrawings()->isEnabled());
    EXPECT_EQ(dialog.cboBDrawings()->currentText(), QStringLiteral("(なし)"));
    EXPECT_EQ(code(dialog.cboBDrawingf()), 9);
    EXPECT_EQ(dialog.cboSetting()->currentText(), QStringLiteral("国土交通省 営繕工事 (建築, H14.11) [最新版]"));
}

TEST_F(StandardsDialogTest, SwitchingTheIndexKeepsOrResetsTheDrawingBoxes)
{
    // Index 6, photo 9 and drawings 5/5 start as preset 7; changing the photo code to 5 turns that
    // into preset 1.
    SetStandardTypes({6, 0, 9, 0, 5, 5, 0, 0});
    frmSelectStandardC dialog;
    EXPECT_EQ(dialog.cboSetting()->currentText(), QStringLiteral("国土交通省 土木工事 (H18.1) [最新版]"));
    choose(dialog.cboPhoto(), 5);
    EXPECT_EQ(dialog.cboSetting()->currentText(), QStringLiteral("国土交通省 土木工事 (H16.6)"));

    // Between two civil indexes the drawing boxes stay.
    choose(dialog.cboIndex(), 10);
    EXPECT_EQ(code(dialog.cboDrawings()), 5);
    EXPECT_EQ(dialog.cboSetting()->currentText(), QStringLiteral("(カスタマイズ)"));
    // Through building works they come back with the new index's own standard.
    choose(dialog.cboIndex(), 14);
    EXPECT_FALSE(dialog.cboDrawings()->isEnabled());
    choose(dialog.cboIndex(), 7);
    EXPECT_TRUE(dialog.cboDrawings()->isEnabled());
    // The earlier 5/5 isn't restored: index 7 brings its own 6/6.
    EXPECT_EQ(code(dialog.cboDrawings()), 6);
    EXPECT_EQ(code(dialog.cboDrawingf()), 6);

    // A preset sets all four.
    dialog.cboSetting()->setCurrentIndex(dialog.cboSetting()->findData(11));
    EXPECT_EQ((QList<int>{code(dialog.cboIndex()), code(dialog.cboDrawings()), code(dialog.cboDrawingf()), code(dialog.cboPhoto())}),
              (QList<int>{10, 7, 7, 11}));
    EXPECT_EQ(code(dialog.cboSetting()), 11);
}

TEST_F(StandardsDialogTest, AnEmptyRecordGetsTheDefaultEvenWhenCancelled)
{
    // The remembered index 11 expands to photo 6 and drawings 8/8, the values expected in the
    // record after Cancel.
    WriteAppSetting(QStringLiteral("Common"), QStringLiteral("DefRuleIndexC"), 11);
    {
        frmSelectStandardC dialog;
        dialog.cmdCancel_Click();
        EXPECT_FALSE(dialog.Edit());
    }
    EXPECT_EQ(GetStandardTypes(), (StandardTypes{11, 0, 6, 0, 8, 8, 0, 0}));
}

TEST_F(StandardsDialogTest, OkWritesTheRecordAndTheDefaultsAndRefusesAnEmptyBox)
{
    SetStandardTypes({1, 0, 2, 0, 2, 2, 0, 0});
    frmSelectStandardC dialog;
    choose(dialog.cboIndex(), 7);
    choose(dialog.cboDrawings(), 6);
    // Differs from the 6 in the other drawing box, so swapped slots or settings would be caught.
    choose(dialog.cboDrawingf(), 3);
    dialog.cboPhoto()->setCurrentIndex(-1);
    EXPECT_FALSE(dialog.cmdOK()->isEnabled());
    {
        ui::ScriptedAnswerer answers;
        // Calling the handler directly bypasses the disabled button and reaches the handler's own
        // check for an empty box.
        dialog.cmdOK_Click();
        ASSERT_EQ(answers.messages.size(), 1);
        EXPECT_EQ(answers.messages[0].text, QStringLiteral("写真管理に使用する基準(案)を選択してください。"));
        EXPECT_EQ(answers.messages[0].title, QStringLiteral("適用する要領・基準(案)の選択"));
        EXPECT_FALSE(dialog.Edit());
        // Still the index set at the start, not the 7 chosen in the box, so the refusal wrote
        // nothing.
        EXPECT_EQ(GetIndexRule(), 1);
    }
    choose(dialog.cboPhoto(), 9);
    EXPECT_TRUE(dialog.cmdOK()->isEnabled());
    dialog.cmdOK_Click();
    EXPECT_TRUE(dialog.Edit());
    EXPECT_EQ(GetStandardTypes(), (StandardTypes{7, 0, 9, 0, 6, 3, 0, 0}));
    const QString common = QStringLiteral("Common");
    EXPECT_EQ(ReadAppSettingLong(common, QStringLiteral("DefRuleIndexC")), 7);
    EXPECT_EQ(ReadAppSettingLong(common, QStringLiteral("DefRuleDrawings")), 6);
    EXPECT_EQ(ReadAppSettingLong(common, QStringLiteral("DefRuleDrawingf")), 3);
    EXPECT_EQ(ReadAppSettingLong(common, QStringLiteral("DefRulePhoto")), 9);
    // The record is in the file at once.
    EXPECT_EQ(ReadStandardTypes(GetProjectDB())[standard::IndexC], 7);
}

TEST_F(StandardsDialogTest, BuildingWorksStoreTheFixedDrawingCodes)
{
    SetStandardTypes({6, 0, 9, 0, 5, 5, 0, 0});
    frmSelectStandardC dialog;
    dialog.cboSetting()->setCurrentIndex(dialog.cboSetting()->findData(10));
    dialog.cmdOK_Click();
    // Preset 10 supplies index 14 and photo 8. The drawing codes become 0 and 9 instead of keeping
    // the civil 5/5.
    EXPECT_EQ(GetStandardTypes(), (StandardTypes{14, 0, 8, 0, 0, 9, 0, 0}));
}

} // namespace
