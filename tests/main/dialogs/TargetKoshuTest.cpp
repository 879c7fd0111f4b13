// The target work types: the added types renumbered by their place in the list with the drawings
// that named them moved along, values the rules do not know left alone, a type that drawings still
// name kept, and the choice made in pick mode, in the dialog as from the grid and the menu.
#include "main/dialogs/DialogTestSupport.h"

#include "dialogs/TargetKoshuRules.h"
#include "dialogs/frmDrawTargetKoshus.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

using namespace dt;
using dt::test::DialogProject;
using dt::test::ModalScript;

namespace DT_FILE_LOCAL {

// Rows go in and come out by direct SQL, so the tests compare what the models stored in the
// project, not what they hold in memory.
class TargetKoshu : public DialogProject
{
protected:
    // The number is written both as the id and, as text, as the value; that text is what a
    // drawing's TargetKosyu holds to name the type.
    static void addType(int number, const QString &summary, int vno)
    {
        exec("INSERT INTO tDRAWING_S_KOSYU (AddKosyuID, AddKosyuValue, AddKosyuNote, vno) VALUES (?, ?, ?, ?)",
             {number, QString::number(number), summary, vno});
    }
    // The value is a QVariant so that a drawing can hold NULL as well as an empty text. The id
    // returned lets a test change the same drawing later.
    std::int32_t drawingWith(const QVariant &koshu)
    {
        const std::int32_t id = newDrawing();
        exec("UPDATE tDRAWING_S SET [TargetKosyu]=? WHERE [zumenid]=?", {koshu, id});
        return id;
    }
    // One entry per drawing in id order; NULL and empty text both come back as "".
    static QStringList koshuOfDrawings()
    {
        return column("SELECT [TargetKosyu] FROM tDRAWING_S ORDER BY [zumenid]");
    }
    // Each row is joined as id:value:note:vno in display order, so the type C at the top reads
    // "100:100:C:1".
    static QStringList addedTypes()
    {
        return column("SELECT [AddKosyuID] & ':' & [AddKosyuValue] & ':' & [AddKosyuNote] & ':' & [vno] FROM tDRAWING_S_KOSYU ORDER BY [vno]");
    }
};

TEST_F(TargetKoshu, RenumberingMovesOnlyTheDrawingsOfTypesWhoseNumberChanged)
{
    addType(100, "A", 1);
    addType(101, "B", 2);
    addType(102, "C", 3);
    drawingWith("100");
    drawingWith("101");
    drawingWith("102");
    drawingWith("abc");
    drawingWith("");
    drawingWith(QVariant());
    drawingWith("001");

    SubListModel model(AddedKoshuListSpec(0));
    model.Load();
    // Rows count from 0, so this is C. The selection follows the row as it moves, so the two moves
    // carry C past B and then A, giving C, A, B.
    model.Select(2);
    model.MoveUp();
    model.MoveUp();
    ASSERT_TRUE(model.Save());
    EXPECT_EQ(addedTypes(), (QStringList{"100:100:C:1", "101:101:A:2", "102:102:B:3"}));
    // The numbers change in a ring: A 100 to 101, B 101 to 102, C 102 to 100. Each drawing must
    // move once from its old number; updates run one after another on the changed values would
    // carry the first drawing from 100 to 101 and on to 102. The standard number "001" stays, as
    // do "abc" and the empty ones.
    EXPECT_EQ(koshuOfDrawings(), (QStringList{"101", "102", "100", "abc", "", "", "001"}));
}

TEST_F(TargetKoshu, ATypeThatDrawingsNameStaysAndAnUnusedOneGoesWithTheOthersMovingUp)
{
    addType(100, "A", 1);
    addType(101, "B", 2);
    const std::int32_t first = drawingWith("100");
    drawingWith("101");
    SubListModel model(AddedKoshuListSpec(0));
    model.Load();
    model.Select(0);
    EXPECT_EQ(model.DeleteSelected(), "選択された追加対象工種は図面で使用されているため削除できません。\r\n"
                                      "図面の対象工種を別の工種に変更してからおこなってください。");
    // The drawing now names a standard type, which leaves A unused. The model is not loaded again,
    // so the delete that follows has to look up the drawings as they are at that moment.
    exec("UPDATE tDRAWING_S SET [TargetKosyu]='001' WHERE [zumenid]=?", {first});
    EXPECT_EQ(model.DeleteSelected(), "");
    ASSERT_TRUE(model.Save());
    // B moves up into the freed number 100, and the drawing that named 101 goes with it.
    EXPECT_EQ(addedTypes(), QStringList{"100:100:B:1"});
    EXPECT_EQ(koshuOfDrawings(), (QStringList{"001", "100"}));
}

TEST_F(TargetKoshu, PickModeSelectsTheNumberAndGivesBackTheRenumberedChoice)
{
    addType(100, "A", 1);
    addType(101, "B", 2);
    TargetKoshuModel koshu(0);
    ASSERT_EQ(koshu.standard().size(), 35u);
    // The blanks around the number are dropped before it is looked up.
    koshu.setNumber(" 014 ");
    EXPECT_EQ(koshu.front(), 0);
    EXPECT_EQ(koshu.standard()[std::size_t(koshu.standardSelected())].second, "橋梁");
    EXPECT_EQ(koshu.buttons(), (TargetKoshuModel::Buttons{false, false, false, false, false, true}));
    koshu.setNumber("101");
    EXPECT_EQ(koshu.front(), 1);
    EXPECT_EQ(koshu.added().selected(), 1);
    // A type added since the dialog opened has no number until OK; picked, it gets its new one.
    koshu.added().BeginAdd();
    koshu.added().Accept({"", "C"});
    // With A deleted, B is row 0 and the new C is row 1. On Accept they become 100 and 101, so the
    // choice comes back as "101", the number that was B's until then; the summary checked below
    // tells the two apart.
    koshu.added().Select(0);
    koshu.added().DeleteSelected();
    koshu.added().Select(1);
    ASSERT_TRUE(koshu.Accept());
    EXPECT_EQ(koshu.chosenNumber(), "101");
    EXPECT_EQ(koshu.chosenSummary(), "C");
    EXPECT_EQ(addedTypes(), (QStringList{"100:100:B:1", "101:101:C:2"}));
    // A number in neither list leaves the standard list in front, without a choice.
    TargetKoshuModel other(0);
    other.setNumber("999");
    EXPECT_EQ(other.front(), 0);
    EXPECT_FALSE(other.buttons().ok);
}

TEST_F(TargetKoshu, AgriculturalStandardNumbersItsTypesFromSixHundred)
{
    setDrawingRule(7);
    TargetKoshuModel koshu(0);
    EXPECT_EQ(koshu.standard().front().first, "501");
    koshu.added().BeginAdd();
    koshu.added().Accept({"", "農地"});
    // The choice is taken from the list in front, so the added types are brought forward first.
    // The row just added is already the selected one.
    koshu.setFront(1);
    ASSERT_TRUE(koshu.Accept());
    EXPECT_EQ(koshu.chosenNumber(), "600");
    // The place counts from 1 and is added to the first number of the rule: 600 + 401 - 1 = 1000
    // under rule 7, and 100 + 1 - 1 = 100 under rule 5.
    EXPECT_EQ(AddedKoshuNumber(401, 7), "1000");
    EXPECT_EQ(AddedKoshuNumber(1, 5), "100");
    // A standard without a list: nothing to pick until an added type is chosen.
    setDrawingRule(9);
    TargetKoshuModel none(0);
    EXPECT_TRUE(none.standard().empty());
    EXPECT_FALSE(none.buttons().ok);
}

TEST_F(TargetKoshu, TheMaintenanceDialogAddsTypesRefusesDuplicatesAndStopsAtTheLimit)
{
    addType(100, "A", 1);
    ui::ScriptedAnswerer answers;
    frmDrawTargetKoshus dialog;
    dialog.setFolderType(0);
    dialog.setEditMode(1);
    // In edit mode 1 there is nothing to pick from the standard list, so the dialog is held on the
    // added types.
    EXPECT_FALSE(dialog.optList(0)->isEnabled());
    EXPECT_TRUE(dialog.optList(1)->isChecked());
    ModalScript script;
    // The steps are queued before RunModal blocks. The click on Add opens the entry dialog inside
    // this step, and the second step works through it before the click returns; the checks after
    // the click therefore see the refusal and the row added.
    script.then<frmDrawTargetKoshus>([&](frmDrawTargetKoshus *d) {
        d->cmdAdd()->click();
        EXPECT_EQ(answers.messages.back().text, "概要には重複しない内容を記入して下さい。");
        EXPECT_EQ(d->model().count(), 2);
        // A separate model with the same spec is filled to the limit in memory, so the 899 rows
        // never reach the dialog's own list or the project.
        std::vector<SubListRow> many(899, SubListRow{{"", "x"}, 0});
        SubListModel limit(d->model().spec());
        limit.SetRows(many);
        EXPECT_EQ(limit.BeginAdd(), "追加対象工種は最大 899 個までしか追加できません。");
        d->cmdOK()->click();
    });
    script.then<frmDrawTargetKoshu>([&](frmDrawTargetKoshu *t) {
        EXPECT_EQ(t->KoshuNumber(), "");
        // "A" is already the summary of type 100. The refusal leaves the entry dialog open, so the
        // same step can try again with another text.
        t->cboSummary()->setEditText("A");
        t->cmdOK()->click();
        EXPECT_TRUE(t->isVisible()); // refused by the list
        t->cboSummary()->setEditText("舗装");
        t->cmdOK()->click();
        EXPECT_FALSE(t->isVisible());
    });
    RunModal(&dialog);
    EXPECT_TRUE(dialog.Edit());
    EXPECT_EQ(addedTypes(), (QStringList{"100:100:A:1", "101:101:舗装:2"}));
    // The accepted summary is also among the candidates of list 35. The text is split first, so a
    // whole entry has to match and not a part of one.
    EXPECT_TRUE(GetCandidateList(35, QStringLiteral("|")).split('|').contains(QStringLiteral("舗装")));
}

TEST_F(TargetKoshu, PickedFromTheStandardListTheDialogGivesBackItsNumber)
{
    frmDrawTargetKoshus dialog;
    dialog.setFolderType(0);
    dialog.setKoshuNumber("014");
    EXPECT_TRUE(dialog.optList(0)->isChecked());
    EXPECT_TRUE(dialog.cmdOK()->isEnabled());
    // The number given is a standard one, and the standard list cannot be added to.
    EXPECT_FALSE(dialog.cmdAdd()->isEnabled());
    ModalScript script;
    script.then<frmDrawTargetKoshus>([](frmDrawTargetKoshus *d) {
        // The first row replaces the choice 014 made from the number above, so OK has to return
        // the current row and not the number it was given.
        d->lvwDefault()->setCurrentItem(d->lvwDefault()->topLevelItem(0));
        d->cmdOK()->click();
    });
    RunModal(&dialog);
    ASSERT_TRUE(dialog.Edit());
    EXPECT_EQ(dialog.KoshuNumber(), "001");
    EXPECT_EQ(dialog.KoshuSummary(), "道路");
}

} // namespace
