// The line input dialogs: a box converted on OK (shown once before it is taken), the owner's cancel
// codes, continuous adding and its choice kept for both dialogs, renaming, the digits-only box, and
// the second box's labels and length.
#include "FormsTestSupport.h"

#include "master/forms/frmLineText1.h"
#include "master/forms/frmLineText2.h"
#include "master/model/mdlMasterConvert.h"
#include "support/Waits.h"

#include <QCheckBox>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace dt;
using namespace dt::master;
using namespace dt::master::mastertest;

namespace DT_FILE_LOCAL {

// Adds nothing to FormsTest but a suite name of its own. Each test therefore starts with an empty
// registry folder, so a choice stored by one test cannot reach the next.
class LineText : public FormsTest
{
};

TEST_F(LineText, AChangedNameIsShownConvertedOnceAndTheNextOkHandsItToTheOwner)
{
    UseMasterAutoConvert();
    QWidget owner;
    frmLineText1 dialog(&owner);
    QStringList entered;
    int answer = 0;
    // The handler reads answer anew at each Enter, so the test changes the owner's verdict between
    // clicks by assigning it: 1 refuses, 0 accepts.
    QObject::connect(&dialog, &frmLineText1::Enter, [&](QString &text, int &cancel) {
        entered << text;
        cancel = answer;
    });
    dialog.setStringTypeText(3);
    dialog.setStrLenText(4);
    dialog.setEditMode(true);
    dialog.show();
    // The blanks go before the cut: "  abcdef  " becomes "ABCDEF" and then its first 4 bytes,
    // "ABCD". Cut first, it would have kept only "AB".
    dialog.txtName()->setText(QStringLiteral("  abcdef  "));
    dialog.cmdOK()->click();
    // The first OK changed the text, so it only shows the result. The next one converts "ABCD" to
    // itself and goes through to the owner.
    EXPECT_TRUE(entered.isEmpty());
    EXPECT_EQ(dialog.txtName()->text(), QStringLiteral("ABCD"));
    EXPECT_TRUE(dialog.isVisible());
    // Refused by the owner: the dialog stays with the text.
    answer = 1;
    dialog.cmdOK()->click();
    EXPECT_EQ(entered, QStringList{QStringLiteral("ABCD")});
    EXPECT_TRUE(dialog.isVisible());
    answer = 0;
    dialog.cmdOK()->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(dialog.Edit());
    EXPECT_EQ(dialog.Text(), QStringLiteral("ABCD"));

    // With automatic conversion off only the byte limit applies; blanks alone become an empty name,
    // which the owner is given.
    WriteAppSetting(QStringLiteral("Options"), QStringLiteral("AutoConvert"), 0);
    // The list is static and still holds the earlier calls. Cleared, it must end up with exactly
    // one entry, 0, the type for which UpperCaseConverter leaves "abc" in lower case.
    UpperCaseConverter::types.clear();
    entered.clear();
    dialog.show();
    dialog.txtName()->setText(QStringLiteral("abc"));
    dialog.cmdOK()->click();
    EXPECT_EQ(entered, QStringList{QStringLiteral("abc")});
    EXPECT_EQ(UpperCaseConverter::types, QList<int>{0});
    dialog.show();
    dialog.txtName()->setText(QStringLiteral("   "));
    dialog.cmdOK()->click();
    // If the blanks had been held back, the last entry would still be "abc".
    EXPECT_EQ(entered.last(), QString());
}

TEST_F(LineText, AddingGoesOnWhileContinuousAddingIsCheckedAndTheChoiceIsKeptForBothDialogs)
{
    QWidget owner;
    // Kept outside the block because the first dialog is destroyed at its end, before the stored
    // choice and the second dialog are checked.
    QStringList entered;
    {
        frmLineText1 dialog(&owner);
        QObject::connect(&dialog, &frmLineText1::Enter, [&](QString &text, int &) { entered << text; });
        EXPECT_TRUE(dialog.chkContinue()->isChecked()); // no choice stored yet
        dialog.setEditMode(false);
        EXPECT_FALSE(dialog.EditMode());
        EXPECT_EQ(dialog.cmdOK()->text(), QStringLiteral("追加(&A)"));
        EXPECT_EQ(dialog.cmdCancel()->text(), QStringLiteral("閉じる(&C)"));
        dialog.show();
        // Each accepted OK empties the box and leaves the window open, ready for the next name.
        for (const char *name : {"ONE", "TWO"}) {
            dialog.txtName()->setText(QString::fromLatin1(name));
            dialog.cmdOK()->click();
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_TRUE(dialog.txtName()->text().isEmpty());
        }
        dialog.cmdCancel()->click();
        EXPECT_FALSE(dialog.isVisible());
        // Edit tells how the window was last left, not whether something was added: ONE and TWO
        // have already gone to the owner.
        EXPECT_FALSE(dialog.Edit());
        dialog.chkContinue()->setChecked(false);
        dialog.show();
        dialog.txtName()->setText(QStringLiteral("THREE"));
        dialog.cmdOK()->click();
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_TRUE(dialog.Edit());
    }
    EXPECT_EQ(entered, (QStringList{QStringLiteral("ONE"), QStringLiteral("TWO"), QStringLiteral("THREE")}));
    EXPECT_EQ(ReadAppSetting(QStringLiteral("Common"), QStringLiteral("AddContinuous")).toString(), QStringLiteral("False"));
    // Made only after the choice was stored, since it is the initial state of its check box that
    // shows the setting is shared.
    frmLineText2 second(&owner);
    EXPECT_FALSE(second.chkContinue()->isChecked());
    second.setEditMode(true);
    EXPECT_TRUE(second.EditMode());
    // The dialog has not been shown, so isVisible would be false for its children anyway; isHidden
    // tells that the box itself was hidden.
    EXPECT_TRUE(second.chkContinue()->isHidden());
    EXPECT_EQ(second.cmdOK()->text(), QStringLiteral("OK"));
    EXPECT_EQ(second.cmdCancel()->text(), QStringLiteral("キャンセル"));
}

TEST_F(LineText, TheSecondBoxHasItsLabelItsLengthAndTheFocusTheOwnerAsksFor)
{
    QWidget owner;
    frmLineText2 dialog(&owner);
    QList<QStringList> entered;
    // Code 2 refuses like 1 but also sends the focus to the second box, as checked below.
    int answer = 2;
    QObject::connect(&dialog, &frmLineText2::Enter, [&](QString &text, QString &kana, int &cancel) {
        entered << QStringList{text, kana};
        cancel = answer;
    });
    dialog.setTextLabel(QStringLiteral("名称(&N):"));
    dialog.setKanaLabel(QStringLiteral("概要(&C):"));
    // The getters drop the access key and the colon, "名称(&N):" giving "名称", while the label itself
    // keeps the full text.
    EXPECT_EQ(dialog.TextLabel(), QStringLiteral("名称"));
    EXPECT_EQ(dialog.KanaLabel(), QStringLiteral("概要"));
    EXPECT_EQ(dialog.lblName()->text(), QStringLiteral("名称(&N):"));
    dialog.setStrLenText(8);
    EXPECT_EQ(dialog.txtName()->maxLength(), 8);
    dialog.setEditMode(true);
    ASSERT_TRUE(test::ShowActive(&dialog));
    // Eleven letters are typed and the last three are dropped at the limit of 8. Capitals come
    // through the converter unchanged, so the first OK already reaches the owner.
    TypeKeys(dialog.txtName(), QStringLiteral("ABCDEFGHIJK"));
    EXPECT_EQ(dialog.txtName()->text(), QStringLiteral("ABCDEFGH"));
    dialog.cmdOK()->click();
    ASSERT_EQ(entered.size(), 1);
    EXPECT_EQ(entered[0], (QStringList{QStringLiteral("ABCDEFGH"), QString()}));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.focusWidget(), dialog.txtKana());
    // The close box cancels; the dialog stays for the next use.
    dialog.close();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(dialog.Edit());
}

TEST_F(LineText, TheDigitsOnlyBoxTakesNothingButDigits)
{
    QWidget owner;
    frmLineText1 dialog(&owner);
    dialog.setNoAlpha(true);
    ASSERT_TRUE(test::ShowActive(&dialog));
    // Digits on purpose: a paste that got through would give "12399", so the refusal is of pasting
    // itself and not of the characters.
    QApplication::clipboard()->setText(QStringLiteral("99"));
    TypeKeys(dialog.txtName(), QStringLiteral("1a2-b3"));
    PressKey(dialog.txtName(), Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
    EXPECT_EQ(dialog.txtName()->text(), QStringLiteral("123"));
    EXPECT_EQ(dialog.txtName()->contextMenuPolicy(), Qt::NoContextMenu);
    // Backspace also arrives with a control character as its text, yet it must still work: "123"
    // becomes "12".
    PressKey(dialog.txtName(), Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
    EXPECT_EQ(dialog.txtName()->text(), QStringLiteral("12"));
    // Switching the restriction off has to bring back both letters and the context menu.
    dialog.setNoAlpha(false);
    TypeKeys(dialog.txtName(), QStringLiteral("x"));
    EXPECT_EQ(dialog.txtName()->text(), QStringLiteral("12x"));
    EXPECT_EQ(dialog.txtName()->contextMenuPolicy(), Qt::DefaultContextMenu);
}

} // namespace
