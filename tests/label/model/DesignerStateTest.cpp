// The designer's settings and texts: arrow-key steps in the registry, the virus checker's name,
// the save question and the error box's texts.
#include "label/model/DesignerState.h"

#include "common/basRegCtrl2.h"

#include <gtest/gtest.h>

using namespace dt;
using namespace dt::label;

TEST(DesignerState, ArrowKeyStepsComeFromTheSettings)
{
    // This load runs before the test has saved any steps, so it must yield the three starting
    // values. The saves further down would change them, so the order matters.
    DesignerState state;
    LoadDesignerOptions(state);
    EXPECT_FLOAT_EQ(state.KeyMoveSteps[0], 283.5f);
    EXPECT_FLOAT_EQ(state.KeyMoveSteps[1], 5.67f);
    EXPECT_FLOAT_EQ(state.KeyMoveSteps[2], 5.67f);

    // Index 1 is the step stored as KeyMvShift. The float 11.34 has no exact binary form, so the
    // stored text must be the short 11.34 and not its longer expansion.
    state.KeyMoveSteps = {56.7f, 11.34f, 1.0f};
    SaveDesignerOptions(state);
    EXPECT_EQ(GetRegistryValue(kLabelEditorKey, QStringLiteral("Options"), QStringLiteral("KeyMvShift")).toString(),
              QStringLiteral("11.34"));
    // A text that is no number leaves its step alone. The 9 set in memory differs from both the
    // starting 5.67 and the saved 1.0, so reading 9 back proves the entry was skipped, while the
    // other two steps still load.
    SetRegistryValue(kLabelEditorKey, QStringLiteral("Options"), QStringLiteral("KeyMvCtrl"), QStringLiteral("abc"));
    DesignerState again;
    again.KeyMoveSteps = {0, 0, 9};
    LoadDesignerOptions(again);
    EXPECT_FLOAT_EQ(again.KeyMoveSteps[0], 56.7f);
    EXPECT_FLOAT_EQ(again.KeyMoveSteps[1], 11.34f);
    EXPECT_FLOAT_EQ(again.KeyMoveSteps[2], 9.0f);
}

TEST(DesignerState, VirusCheckerNameOfBlanksIsNotKept)
{
    WriteVirusSoftName(QStringLiteral("検査A"));
    // Three blanks count as no name, so the name written before must survive.
    WriteVirusSoftName(QStringLiteral("   "));
    EXPECT_EQ(ReadVirusSoftName(), QStringLiteral("検査A"));
}

TEST(DesignerState, SaveQuestionAndErrorTexts)
{
    EXPECT_EQ(CloseLayoutQuestion(QStringLiteral("CDラベル")), QStringLiteral("CDラベルは変更されています。\r\n保存しますか?"));
    // The name DESIGN and an empty name both give way to the general word for a layout; other
    // names are quoted as they stand.
    EXPECT_EQ(CloseLayoutQuestion(QStringLiteral("DESIGN")), QStringLiteral("レイアウトは変更されています。\r\n保存しますか?"));
    EXPECT_EQ(CloseLayoutQuestion(QString()), QStringLiteral("レイアウトは変更されています。\r\n保存しますか?"));

    // Numbers 0 and 32755 yield no text at all, so a caller has to test the result before taking
    // its value.
    EXPECT_FALSE(TrappedErrorText(0, QStringLiteral("x")));
    EXPECT_FALSE(TrappedErrorText(32755, QStringLiteral("x")));
    EXPECT_EQ(*TrappedErrorText(76, QStringLiteral("x")), QStringLiteral("指定されたパスが存在しません。"));
    EXPECT_EQ(*TrappedErrorText(64, QString()), QStringLiteral("ファイル名が正しくありません。"));
    // This number puts a hint after the description, parted by a lone carriage return, whereas 76
    // and 64 have fixed texts and 321 passes the description through unchanged.
    EXPECT_EQ(*TrappedErrorText(20477, QStringLiteral("説明")), QStringLiteral("説明\rファイル名、ディレクトリが正しいか確認して下さい。"));
    EXPECT_EQ(*TrappedErrorText(321, QStringLiteral("壊れています")), QStringLiteral("壊れています"));

    EXPECT_EQ(DefaultLayoutNameFor(2), QStringLiteral("GDefault.tvd"));
    EXPECT_EQ(ProjectLayoutNameFor(0), QStringLiteral("Klblstl.tvd"));
}
