// The sub-folders of the drawing folders and of the other documents in their dialogs: names unique
// in the list, numbers that are the positions after OK, the other documents following their
// sub-folder to its new number, the guards against deleting a sub-folder records still use, and the
// naming rule of the original files.
#include "main/dialogs/DialogTestSupport.h"

#include "database/mdlMasterDB.h"
#include "dialogs/SubFolderRules.h"
#include "dialogs/frmEditDrawFolders.h"
#include "dialogs/frmEditOthrsFolders.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace dt;
using dt::test::DialogProject;
using dt::test::ModalScript;

namespace DT_FILE_LOCAL {

class SubFolders : public DialogProject
{
protected:
    void SetUp() override
    {
        // The base class sets up the project first, since the statement after it needs its
        // database. The table is then emptied so that each test starts with its own rows only.
        DialogProject::SetUp();
        exec("DELETE FROM tOTHRS_SUBFOLDER");
    }

    // The rule columns get AB, 1 and 3 on purpose: they differ from the automatic rule, so a test
    // can tell which of the two was loaded. Without a mode the column stays empty.
    static void addOthrsFolder(int id, const QString &name, const QString &nameJP, const QString &mode = QString())
    {
        exec("INSERT INTO tOTHRS_SUBFOLDER (FolderID, FolderName, FolderNameJP, vno, OutputFileName, ExpFileNameStr1, "
             "ExpFileNameStr2, ExpFileNameFolderNo, ExpFileNameFileNo) VALUES (?, ?, ?, ?, ?, 'AB', '', 1, 3)",
             {id, name, nameJP, id, mode});
    }
    // A document stores the number of its sub-folder and also copies of both names, so moving a
    // sub-folder has to update all three.
    static void addDocument(int id, int folder, const QString &name, const QString &nameJP)
    {
        exec("INSERT INTO tOTHRS (OthrsID, othrsname, vno, SubFolderID, SubFolderName, SubFolderNameJP) VALUES (?, ?, ?, ?, ?, ?)",
             {id, QStringLiteral("資料") + QString::number(id), id, folder, name, nameJP});
    }
    static QStringList documents()
    {
        // Each row becomes one text of document number, sub-folder number and the two names, for
        // example 1:2:ORG001:図面.
        return column("SELECT [OthrsID] & ':' & [SubFolderID] & ':' & [SubFolderName] & ':' & [SubFolderNameJP] FROM tOTHRS ORDER BY [OthrsID]");
    }
    static QStringList othrsFolders()
    {
        return column("SELECT [FolderID] & ':' & [FolderName] & ':' & [FolderNameJP] & ':' & [vno] & ':' & [OutputFileName] & ':' & "
                      "[ExpFileNameStr1] & ':' & [ExpFileNameStr2] & ':' & [ExpFileNameFolderNo] & ':' & [ExpFileNameFileNo] "
                      "FROM tOTHRS_SUBFOLDER ORDER BY [FolderID]");
    }
};

TEST_F(SubFolders, DrawingSubFoldersAreNumberedByPositionAndOneThatDrawingsNameStays)
{
    // The stored numbers 5 and 9 leave gaps on purpose, to show that saving replaces them with the
    // positions 1 and 2.
    exec("INSERT INTO tDRAWING_S_FOLDER (SubFolderID, SubFolderName, SubFolderNote, vno) VALUES (5, 'abc', '小文字', 1)");
    exec("INSERT INTO tDRAWING_S_FOLDER (SubFolderID, SubFolderName, SubFolderNote, vno) VALUES (9, 'ROAD', '道路', 2)");
    // A row in the other drawing list, which has to be unchanged after the first list is saved.
    exec("INSERT INTO tDRAWING_F_FOLDER (SubFolderID, SubFolderName, SubFolderNote, vno) VALUES (1, 'FIN', '完成', 1)");
    const std::int32_t drawing = newDrawing();
    // A drawing refers to its sub-folder by name and not by number, so renumbering needs no change
    // to the drawing, while deleting a name in use would leave it without its folder.
    exec("UPDATE tDRAWING_S SET [SubFolder]='ROAD' WHERE [zumenid]=?", {drawing});

    SubListModel model(DrawFolderListSpec(0));
    model.Load();
    ASSERT_EQ(model.count(), 2);
    EXPECT_EQ(model.spec().caption, "発注図サブフォルダ");
    EXPECT_EQ(DrawFolderListSpec(1).caption, "完成図サブフォルダ");
    // Names that differ in case only are two names for the list.
    model.BeginAdd();
    // Accept returns an empty text on success and otherwise the message for the user, and a
    // refused row is not added to the list.
    EXPECT_EQ(model.Accept({"ABC", "大文字"}), "");
    model.BeginAdd();
    EXPECT_EQ(model.Accept({"ROAD", "重複"}), "フォルダ名には重複しない内容を記入して下さい。");
    model.Select(1);
    EXPECT_EQ(model.DeleteSelected(), "選択されたサブフォルダに標題が登録されているため削除できません。\r\n"
                                      "標題を別のサブフォルダに移動するか削除してからおこなってください。");
    // abc goes and ROAD moves up to the first place. ABC, added last, becomes number 2.
    model.Select(0);
    EXPECT_EQ(model.DeleteSelected(), "");
    ASSERT_TRUE(model.Save());
    EXPECT_EQ(column("SELECT [SubFolderID] & ':' & [SubFolderName] & ':' & [vno] FROM tDRAWING_S_FOLDER ORDER BY [vno]"),
              (QStringList{"1:ROAD:1", "2:ABC:2"}));
    EXPECT_EQ(column("SELECT [SubFolderName] FROM tDRAWING_F_FOLDER"), QStringList{"FIN"});
    EXPECT_EQ(column("SELECT [SubFolder] FROM tDRAWING_S WHERE [zumenid]=?", {drawing}), QStringList{"ROAD"});
}

TEST_F(SubFolders, TheDrawingSubFolderDialogOffersPairsAndRecordsThePairInTheMasterList)
{
    AddDrawingUserName(40, QStringLiteral("KOU"), QStringLiteral("構造図"), 1);
    AddDrawingUserName(40, QStringLiteral("SEK"), QStringLiteral("設計図"), 1);
    frmEditDrawFolders dialog;
    dialog.setFolderType(1);
    EXPECT_EQ(dialog.windowTitle(), "完成図サブフォルダ");
    ModalScript script;
    // The dialogs are nested: the click on Add opens the single sub-folder dialog, whose handler
    // runs to its end before the click on OK here.
    script.then<frmEditDrawFolders>([](frmEditDrawFolders *d) {
        d->cmdAdd()->click();
        d->cmdOK()->click();
    });
    script.then<frmEditDrawFolder>([](frmEditDrawFolder *d) {
        ASSERT_EQ(d->cboName()->count(), 2);
        // The partner follows a chosen name unless the user typed a description of his own.
        d->cboName()->setCurrentIndex(1);
        // QComboBox sends activated only for a choice made by the user. Setting the index from
        // code does not, so the signal is sent by hand to start the filling of the partner.
        emit d->cboName()->activated(1);
        EXPECT_EQ(d->cboNote()->currentText(), "設計図");
        d->cboNote()->setEditText("自分の説明");
        emit d->cboName()->activated(0);
        EXPECT_EQ(d->cboNote()->currentText(), "自分の説明");
        // A name is cut to eight half-width characters when it is left.
        d->cboName()->setEditText("ＫＯＵＺＯＵＺＵ１２");
        d->LeaveField(d->cboName());
        EXPECT_EQ(d->SubFolderName(), "KOUZOUZU");
        // The name is confirmed here without the leaving step and reaches the table in the small
        // letters typed.
        d->cboName()->setEditText("kou");
        d->cmdOK()->click();
    });
    RunModal(&dialog);
    EXPECT_TRUE(dialog.Edit());
    EXPECT_EQ(column("SELECT [SubFolderName] & ':' & [SubFolderNote] FROM tDRAWING_F_FOLDER"), QStringList{"kou:自分の説明"});
    // For the master list kou is KOU: its description is replaced.
    auto rs = GetMasterDB()->OpenRecordset(QStringLiteral("SELECT [name2] FROM [%1] WHERE [name1]='KOU'").arg(GetDrawingUserTableName(40)));
    ASSERT_FALSE(rs->Eof());
    EXPECT_EQ(DBText(rs->Value(0)), "自分の説明");
}

TEST_F(SubFolders, MovingOtherSubFoldersRePointsTheirDocumentsAndRenamingAloneLeavesThem)
{
    addOthrsFolder(1, "ORG001", "図面");
    addOthrsFolder(2, "ORG002", "写真");
    addOthrsFolder(3, "ORG003", "報告書", "2");
    addDocument(1, 1, "ORG001", "図面");
    addDocument(2, 3, "ORG003", "報告書");
    addDocument(3, 2, "ORG002", "写真");

    SubListModel model(OthrsFolderListSpec());
    model.Load();
    ASSERT_EQ(model.count(), 3);
    // A stored row without a naming mode opens with the automatic rule.
    EXPECT_EQ(model.rows()[0].columns, (QStringList{"図面", "ORG001", "1", "ORG", "2", "_", "2"}));
    // This row has mode 2, its own rule, so the stored parts are shown as they are.
    EXPECT_EQ(model.rows()[2].columns, (QStringList{"報告書", "ORG003", "2", "AB", "1", "", "3"}));
    // Third to the top; the second renamed where it stands.
    model.Select(2);
    // The selection moves along with the row, so calling this twice carries the third row to the
    // top. After that the row 写真 stands last and is selected anew.
    model.MoveUp();
    model.MoveUp();
    model.Select(2);
    model.BeginEdit();
    // Accept takes a whole row, so the renaming starts from a copy and changes one column.
    QStringList renamed = model.rows()[2].columns;
    renamed[othrs_column::NameJP] = "写真帳";
    EXPECT_EQ(model.Accept(renamed), "");
    ASSERT_TRUE(model.Save());

    // Number and order both become the new position. The two rows without a mode are saved with
    // the automatic rule they opened with.
    EXPECT_EQ(othrsFolders(), (QStringList{"1:ORG003:報告書:1:2:AB::1:3", "2:ORG001:図面:2:1:ORG:_:2:2",
                                           "3:ORG002:写真帳:3:1:ORG:_:2:2"}));
    // Documents follow their sub-folder's number and take its names.
    EXPECT_EQ(documents(), (QStringList{"1:2:ORG001:図面", "2:1:ORG003:報告書", "3:3:ORG002:写真帳"}));
}

TEST_F(SubFolders, OtherSubFoldersThatDocumentsUseCannotBeDeletedAndNamesStayUnique)
{
    addOthrsFolder(1, "ORG001", "図面");
    addOthrsFolder(2, "ORG002", "写真");
    addDocument(1, 1, "ORG001", "図面");
    SubListModel model(OthrsFolderListSpec());
    model.Load();
    // The proposal is the lowest number not in the list: ORG003 after two rows, and ORG002 again
    // once that row is deleted.
    EXPECT_EQ(NextFreeOthrsFolderName(model.rows()), "ORG003");
    model.Select(0);
    // The refusal is the returned text, and the row stays in the list.
    EXPECT_TRUE(model.DeleteSelected().startsWith("選択されたサブフォルダに標題が含まれているため削除できません。"));
    EXPECT_EQ(model.count(), 2);
    model.Select(1);
    EXPECT_EQ(model.DeleteSelected(), "");
    EXPECT_EQ(NextFreeOthrsFolderName(model.rows()), "ORG002");
    model.BeginAdd();
    // The Japanese name comes first in this call. The names are checked separately: here the
    // number collides, in the next case the Japanese name.
    EXPECT_EQ(model.Accept(OthrsNewFolderRow("別名", "ORG001")), "サブフォルダ名の連番部分には重複しない内容を記入して下さい。");
    model.BeginAdd();
    EXPECT_EQ(model.Accept(OthrsNewFolderRow("図面", "ORG005")), "サブフォルダ日本名には重複しない内容を記入して下さい。");
    model.BeginAdd();
    EXPECT_EQ(model.Accept(OthrsNewFolderRow("写真", "ORG009")), "");
    // A row added since the list was read goes without asking the database.
    EXPECT_EQ(model.DeleteSelected(), "");
    model.BeginAdd();
    model.Accept(OthrsNewFolderRow("写真", "ORG009"));
    RenumberOthrsFolderNames(model);
    // Renumbering gives each row the number of its position, so ORG009 in second place becomes
    // ORG002.
    EXPECT_EQ(model.rows()[1].column(othrs_column::Name), "ORG002");
}

TEST_F(SubFolders, TheOtherSubFolderDialogProposesTheFreeNameAndKeepsTheRuleUntilTheUserSetsOne)
{
    addOthrsFolder(1, "ORG001", "図面", "2");
    addDocument(1, 1, "ORG001", "図面");
    ui::ScriptedAnswerer answers;
    // Answers are used up in the order in which they are queued, so this order has to match the
    // order of the clicks in the handlers below.
    answers.answer(ui::Answer::Ok).answer(ui::Answer::Yes); // the length warning, then the renumbering question
    frmEditOthrsFolders dialog;
    ModalScript script;
    script.then<frmEditOthrsFolders>([&](frmEditOthrsFolders *d) {
        EXPECT_TRUE(d->cmdCommitOrder()->isEnabled());
        // Add runs the first sub-folder handler, and the file name dialog is opened from within
        // that one. Edit then runs the second sub-folder handler for the first row.
        d->cmdAdd()->click();
        d->model().Select(0);
        d->cmdEdit()->click();
        // Confirming the order asks first. The Yes turns the typed ORG007 into ORG002, which is
        // what the saved rows show.
        d->cmdCommitOrder()->click();
        d->cmdOK()->click();
    });
    script.then<frmEditOthrsFolder>([&](frmEditOthrsFolder *d) {
        EXPECT_EQ(d->SubFolderName(), "ORG002");
        EXPECT_EQ(d->AutoFileName(), 1);
        // A new row starts with OK disabled although a free name is already proposed. The click
        // further down works only after the entries in between.
        EXPECT_FALSE(d->cmdOK()->isEnabled());
        d->txtName()->setText("7");
        d->LeaveField(d->txtName());
        EXPECT_EQ(d->txtName()->text(), "007");
        d->cboNameJP()->setEditText("施工計画");
        // This click switches the automatic rule off, and the row is saved with mode 2.
        d->chkFileNameAuto()->click();
        d->cmdFileName_Click(); // the own rule, confirmed
        d->cmdOK()->click();
    });
    script.then<frmEditOthrsFile>([&](frmEditOthrsFile *f) {
        EXPECT_EQ(f->lblPreview()->text(), "ORG01_01.（拡張子）");
        f->setExpFileNameFolderNo(3);
        f->setExpFileNameFileNo(3);
        // ORG, three digits, the underscore and three more digits make ten characters, over the
        // limit of eight, so OK warns and keeps the dialog open.
        f->cmdOK()->click();
        EXPECT_EQ(answers.messages.back().text, "ファイル名が全体で8文字を超えてしまっています。　8文字以内になるように、設定してください。");
        EXPECT_TRUE(f->isVisible());
        // K with three and three digits and no separator makes seven characters, which fits.
        f->txtStr1()->setText("K");
        f->setExpFileNameStr2("");
        f->cmdOK()->click();
        EXPECT_FALSE(f->isVisible());
    });
    script.then<frmEditOthrsFolder>([&](frmEditOthrsFolder *d) {
        // Renaming a row without touching its rule keeps the rule it had.
        EXPECT_EQ(d->SubFolderNameJP(), "図面");
        // The row was stored with its own rule and must open with mode 2, or saving the new
        // Japanese name would replace that rule with the automatic one.
        EXPECT_EQ(d->AutoFileName(), 2);
        d->cboNameJP()->setEditText("図面類");
        d->cmdOK()->click();
    });
    RunModal(&dialog);
    EXPECT_TRUE(dialog.Edit());
    EXPECT_EQ(othrsFolders(), (QStringList{"1:ORG001:図面類:1:2:AB::1:3", "2:ORG002:施工計画:2:2:K::3:3"}));
    // The Japanese name typed for the new sub-folder is also added to the candidates, so it can be
    // offered the next time.
    EXPECT_TRUE(GetCandidateList(30, QStringLiteral("|")).split('|').contains(QStringLiteral("施工計画")));
    // The sub-folder renamed where it stands: its documents keep their number and their copies.
    EXPECT_EQ(documents(), QStringList{"1:1:ORG001:図面"});
}

TEST_F(SubFolders, NamingRuleSmallRules)
{
    // The digits after ORG are filled to three places. Text there that is no number gives 000, and
    // a name with another beginning gives an empty string.
    EXPECT_EQ(OthrsFolderDigits("ORG7"), "007");
    EXPECT_EQ(OthrsFolderDigits("ORGABC"), "000");
    EXPECT_EQ(OthrsFolderDigits("XYZ001"), "");
    EXPECT_EQ(OthrsDigitsOnLeave("7"), "007");
    EXPECT_EQ(OthrsDigitsOnLeave("000"), "000");
    // A single 0 is left as typed, unlike 7, which is filled up to 007.
    EXPECT_EQ(OthrsDigitsOnLeave("0"), "0");
    // The length is the first text, the folder digits, one for the separator if there is one, and
    // the file digits: 3 + 3 + 1 + 3 = 10.
    EXPECT_EQ(OthrsFileNameLength("ORG", 3, true, 3), 10);
    EXPECT_EQ(OthrsFileNameLength("ORG", 2, true, 2), 8);
    EXPECT_EQ(OthrsFileNameLength("ABCDEFGH", 0, false, 0), 8);
    EXPECT_EQ(OthrsFileNamePreview("ORG", 2, true, 2), "ORG01_01.（拡張子）");
    // The preview uses 1 as the sample number for both parts. With no folder digits and no
    // separator, only the three-digit file number follows the X.
    EXPECT_EQ(OthrsFileNamePreview("X", 0, false, 3), "X001.（拡張子）");
    // The result is the character to enter, with small letters made capital, or zero to refuse the
    // key. The underscore is allowed, the dot and the blank are not.
    EXPECT_EQ(OthrsLeadingKey(u'b'), u'B');
    EXPECT_EQ(OthrsLeadingKey(u'.'), 0);
    EXPECT_EQ(OthrsLeadingKey(u' '), 0);
    EXPECT_EQ(OthrsLeadingKey(u'_'), u'_');
}

} // namespace
