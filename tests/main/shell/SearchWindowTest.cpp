// The search, the broken-link list and the record jump through the real main window: a hit or a
// chosen broken link selects its category node and its row, and the grid shows the record; a jump
// from the data check shows its notice until the user switches it off. The jump keys are those the
// check result viewer sends.
#include "MainWindowProject.h"

#include "shell/CommandDispatcher.h"
#include "shell/RecordJump.h"
#include "shell/frmConfirmOKOnly.h"
#include "shell/frmSearch.h"
#include "shell/frmSearchLinklostC.h"
#include "views/SelectionRules.h"

#include <QComboBox>
#include <QLabel>
#include <QDialog>
#include <QPushButton>
#include <QRadioButton>

using namespace dt;
using dt::test::MainWindowProject;

namespace DT_FILE_LOCAL {

// Checks first how a jump key is mapped to a target, then how the main window carries such jumps
// out. The table test calls ResolveJump directly with a stub finder and opens no window. The other
// tests use the SearchWindow fixture, which fills the project's tables and then opens the window;
// they run commands or call JumpToRecord and read the result from the tree, the document list and
// the grid. Dialogs given to the window's modal runner are counted by the fixture, while message
// texts are collected by the ScriptedAnswerer a test creates.
TEST(RecordJumpKeys, EachKeyOfTheCheckAndTheSearchLeadsWhereItShould)
{
    // The check names an other document of the newer standards by sub-folder and name.
    const OthrsFinder finder = [](std::int32_t folder, const QString &name) {
        // A single pair is known, as record 41, and 0 means no match. So 写真帳 in folder 3 gives
        // docothrs41, while 無い資料 still gives the othrs node but an empty row key.
        return folder == 3 && name == QStringLiteral("写真帳") ? 41 : 0;
    };
    // The first five fields are the input, the last four the expected target. The rule number
    // alone can change the outcome: facility 2 leads nowhere under rule 6 but to docfacility2
    // under rule 11.
    const struct
    {
        const char *key;
        // Passed as text and not always a record number: for othrs with a name it is the
        // sub-folder given to the finder. The text "x" yields cursor 0.
        const char *id;
        const char *name;
        bool fromSearch;
        int indexRule;
        JumpAction action;
        const char *node;
        // The row key is "doc", a code and the record number. The code is mostly the node key
        // itself, but drawings becomes drws and drawingf becomes drwf. Empty means that only the
        // node is selected.
        const char *row;
        int cursor;
    } cases[] = {
        {"index", "12", "", false, 6, JumpAction::ProjectInfo, "", "", 12},
        {"index_c", "3", "", false, 6, JumpAction::ProjectInfo, "", "", 3},
        {"index_d", "x", "", false, 14, JumpAction::ProjectInfo, "", "", 0},
        {"b_drfcom", "1", "", false, 14, JumpAction::BuildLayerList, "", "", 0},
        {"drawings", "5", "", false, 6, JumpAction::Select, "drawings", "docdrws5", 0},
        {"drawingf", "7", "", true, 6, JumpAction::Select, "drawingf", "docdrwf7", 0},
        {"spec", "2", "", true, 6, JumpAction::Select, "spec", "docspec2", 0},
        {"meet", "9", "", false, 1, JumpAction::Select, "meet", "docmeet9", 0},
        {"plan", "4", "", false, 6, JumpAction::Select, "plan", "docplan4", 0},
        {"othrs", "3", "写真帳", false, 6, JumpAction::Select, "othrs", "docothrs41", 0},
        {"othrs", "3", "無い資料", false, 10, JumpAction::Select, "othrs", "", 0},
        {"othrs", "8", "", true, 7, JumpAction::Select, "othrs", "docothrs8", 0},
        {"othrs", "8", "", false, 2, JumpAction::Select, "othrs", "docothrs8", 0},
        {"othrs", "8", "", false, 14, JumpAction::Select, "othrs", "", 0},
        {"facility", "2", "", false, 6, JumpAction::None, "", "", 0},
        {"facility", "2", "", false, 11, JumpAction::Select, "facility", "docfacility2", 0},
        {"b_plan", "6", "", false, 14, JumpAction::Select, "b_plan", "docb_plan6", 0},
        {"b_sched", "1", "", false, 14, JumpAction::Select, "b_sched", "docb_sched1", 0},
        {"b_drawf", "2", "", true, 14, JumpAction::Select, "b_drawf", "docb_drawf2", 0},
        {"b_othrs", "0", "", false, 14, JumpAction::Select, "b_othrs", "", 0},
        {"photo", "1", "", false, 6, JumpAction::None, "", "", 0},
        {"meet_kyogi", "1", "", false, 6, JumpAction::None, "", "", 0},
    };
    for (const auto &c : cases) {
        const JumpTarget t = ResolveJump(QString::fromUtf8(c.key), QString::fromUtf8(c.id), QString::fromUtf8(c.name),
                                         c.fromSearch, c.indexRule, finder);
        // Names the failing case, for example "othrs/8/14", since the loop carries on after a
        // failed EXPECT.
        const std::string label = std::string(c.key) + "/" + c.id + "/" + std::to_string(c.indexRule);
        EXPECT_EQ(t.action, c.action) << label;
        EXPECT_EQ(t.nodeKey, QString::fromUtf8(c.node)) << label;
        EXPECT_EQ(t.rowKey, QString::fromUtf8(c.row)) << label;
        EXPECT_EQ(t.cursor, c.cursor) << label;
    }
}

class SearchWindow : public MainWindowProject
{
protected:
    void SetUp() override
    {
        // The base SetUp is called directly so that the rule and the records are in place before
        // SetUpWindow opens the window on them.
        CategoryProject::SetUp();
        // Cleared here and again in TearDown, so that a notice switched off in one test does not
        // stay off in the next.
        detail::ResetJumpNoticeMemory();
        setIndexRule(6);
        // The IDs matter: they end the row keys the tests expect, so 橋台の協議 is docmeet2. The two
        // meetings get no file, and the drawing only a file name, which makes all three broken
        // links.
        exec(QStringLiteral("INSERT INTO tMEET (MeetID, serialno, meettypename, meetname, vno) VALUES (1, '1', '指示', '舗装の指示', 1)"));
        exec(QStringLiteral("INSERT INTO tMEET (MeetID, serialno, meettypename, meetname, vno) VALUES (2, '2', '協議', '橋台の協議', 2)"));
        exec(QStringLiteral("INSERT INTO tDRAWING_S (ZumenID, ZumenName, ZumenFileName, vno) VALUES (1, '一般図', 'D1.P21', 1)"));
        SetUpWindow(0, true);
        // Takes the place of running the dialog, so no test blocks on a modal window. tickNotice
        // is read at each call, so a test can change it between two jumps.
        window->setModalRunner([this](QDialog *dialog) {
            ++modalShown;
            if (auto *notice = qobject_cast<frmConfirmOKOnly *>(dialog))
                notice->setNeverVisibleFlag(tickNotice ? 1 : 0);
        });
    }

    void TearDown() override
    {
        detail::ResetJumpNoticeMemory();
        MainWindowProject::TearDown();
    }

    int modalShown = 0;
    bool tickNotice = false;
};

TEST_F(SearchWindow, AHitSelectsItsNodeAndRowAndTheGridShowsIt)
{
    ui::ScriptedAnswerer answers;
    // Starts away from the meetings, so that the meet node found selected below must come from the
    // hit.
    clickNode(QStringLiteral("drawings"));
    run("DATA_SEARCHNEXT");
    frmSearch *dialog = window->search()->searchWindow();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible()) << "a step before any search opens the search window";
    EXPECT_FALSE(dialog->cmdSearchNext()->isEnabled());

    dialog->cboSearchText()->setEditText(QStringLiteral("橋台"));
    dialog->optSearchTarget(0)->click();
    dialog->cmdSearchNext()->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(ItemKey(SelectedNode(tree)), QStringLiteral("meet"));
    EXPECT_EQ(selectedKey(docList), QStringLiteral("docmeet2"));
    EXPECT_EQ(GridValue(grid, 4), QStringLiteral("橋台の協議"));
    EXPECT_EQ(modalShown, 0) << "a search hit shows no notice";
    EXPECT_EQ(dialog->cboSearchText()->itemText(0), QStringLiteral("橋台"));

    // The step goes on from the last hit. Only one record contains 橋台, so it finds nothing more
    // and reports the end.
    run("DATA_SEARCHNEXT");
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].text, QStringLiteral("検索が終了しました。"));
}

TEST_F(SearchWindow, ABrokenLinkIsListedAndItsJumpSelectsTheRecord)
{
    ui::ScriptedAnswerer answers;
    clickNode(QStringLiteral("meet"));
    run("DATA_LINKSEARCH");
    frmSearchLinklostC *list = window->search()->linkWindow();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->isVisible());
    ASSERT_EQ(list->lvwList()->topLevelItemCount(), 3);
    EXPECT_EQ(list->lvwList()->topLevelItem(0)->text(0), QStringLiteral("発注図"));
    EXPECT_EQ(list->lvwList()->topLevelItem(0)->text(3), QStringLiteral("D1.P21"));
    EXPECT_EQ(list->lvwList()->topLevelItem(1)->text(3), QStringLiteral("(ファイル未登録)"));

    // The current node is meet and the first entry is a drawing, so a jump made without a
    // selection would show here.
    list->cmdJump_Click();
    EXPECT_EQ(ItemKey(SelectedNode(tree)), QStringLiteral("meet")) << "nothing selected: no jump";
    list->lvwList()->setCurrentItem(list->lvwList()->topLevelItem(0));
    list->cmdJump_Click();
    EXPECT_EQ(ItemKey(SelectedNode(tree)), QStringLiteral("drawings"));
    EXPECT_EQ(selectedKey(docList), QStringLiteral("docdrws1"));
    EXPECT_TRUE(list->isVisible()) << "the list stays open beside the window";

    // With every file in place the list is hidden and the user told so.
    exec(QStringLiteral("DELETE FROM tDRAWING_S"));
    exec(QStringLiteral("DELETE FROM tMEET"));
    run("DATA_LINKSEARCH");
    EXPECT_FALSE(list->isVisible());
    // One message in all, so the first run, which found broken links, gave none.
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].text, QStringLiteral("リンク切れのファイルは見つかりませんでした。"));
    EXPECT_EQ(answers.messages[0].title, QStringLiteral("リンク切れファイル検索"));
}

TEST_F(SearchWindow, AJumpFromTheCheckShowsItsNoticeUntilTheUserSwitchesItOff)
{
    clickNode(QStringLiteral("drawings"));
    // Pressed beforehand, so that finding it unchecked after the jump means something.
    window->atbMain()->setPressed(QStringLiteral("TOOL_CHKLIST"), true);
    window->JumpToRecord(QStringLiteral("meet"), QStringLiteral("1"), QString(), false);
    EXPECT_EQ(selectedKey(docList), QStringLiteral("docmeet1"));
    EXPECT_EQ(modalShown, 1);
    EXPECT_FALSE(window->atbMain()->action(QStringLiteral("TOOL_CHKLIST"))->isChecked()) << "the result list is hidden";
    EXPECT_EQ(ReadAppSettingLong(QStringLiteral("xmlchk"), QStringLiteral("UnvisibleMessage"), 0), 0);

    // The tick is made while the notice is shown, so the next jump still raises the count to 2 and
    // stores the setting as 1. Only the jump after that stays silent.
    tickNotice = true;
    window->JumpToRecord(QStringLiteral("meet"), QStringLiteral("2"), QString(), false);
    EXPECT_EQ(selectedKey(docList), QStringLiteral("docmeet2"));
    EXPECT_EQ(modalShown, 2);
    EXPECT_EQ(ReadAppSettingLong(QStringLiteral("xmlchk"), QStringLiteral("UnvisibleMessage"), 0), 1);
    window->JumpToRecord(QStringLiteral("drawings"), QStringLiteral("1"), QString(), false);
    EXPECT_EQ(selectedKey(docList), QStringLiteral("docdrws1"));
    EXPECT_EQ(modalShown, 2);

    // A record that is not there leaves its category node selected.
    window->JumpToRecord(QStringLiteral("meet"), QStringLiteral("99"), QString(), false);
    // ResolveJump builds a row key without checking the record, here for meeting 99, so the miss
    // appears only when the list has no such row.
    EXPECT_EQ(ItemKey(SelectedNode(tree)), QStringLiteral("meet"));
    EXPECT_EQ(selectedKey(docList), QString());
}

// After a jump the hint pane explains what now has the focus (the finding's grid row, else the
// document list), and the grid's row marker stands on the finding's row.
TEST_F(SearchWindow, AJumpMovesTheHintAndTheRowMarkerToWhatItShows)
{
    clickNode(QStringLiteral("plan"));
    // Kept for the comparison after the second jump; an empty title would make that comparison
    // worthless.
    const QString planHint = window->lblInfoTitle()->text();
    ASSERT_FALSE(planHint.isEmpty());

    window->JumpToRecord(QStringLiteral("drawings"), QStringLiteral("1"), QString(), false, QStringLiteral("作成者"));
    ASSERT_EQ(selectedKey(docList), QStringLiteral("docdrws1"));
    const int row = GridRowOfField(grid, QStringLiteral("作成者"));
    // The row must lie below the first, or the check that the marker has left row 0 could not
    // hold.
    ASSERT_GT(row, 0);
    EXPECT_EQ(grid->Row(), row);
    EXPECT_TRUE(test::FocusComesTo(grid));
    QString title, detail;
    // Column 0 of the row carries its hint, title and detail together; only the title is compared
    // with the pane.
    SplitHint(grid->CellData(row, 0).toString(), &title, &detail);
    EXPECT_EQ(window->lblInfoTitle()->text().toStdString(), title.toStdString());
    EXPECT_EQ(grid->Tag(), QString::number(row));
    // Taken from the grid's own palette, so the check holds under any colour scheme.
    const QColor marker = grid->palette().color(QPalette::Highlight);
    EXPECT_EQ(grid->CellBackColor(row, 0), marker);
    EXPECT_NE(grid->CellBackColor(0, 0), marker) << "the marker has left the first row";

    // Without an item the document list takes the focus, and the hint is the list's.
    clickNode(QStringLiteral("plan"));
    window->JumpToRecord(QStringLiteral("meet"), QStringLiteral("2"), QString(), false);
    ASSERT_EQ(selectedKey(docList), QStringLiteral("docmeet2"));
    EXPECT_TRUE(test::FocusComesTo(docList));
    // Read before ShowListHint is called, because that call sets the title itself. Equality
    // afterwards shows that the jump had already put the list's hint there, and the comparison
    // with planHint rules out a leftover title.
    const QString shown = window->lblInfoTitle()->text();
    EXPECT_NE(shown.toStdString(), planHint.toStdString());
    window->viewRules()->selection().ShowListHint();
    EXPECT_EQ(shown.toStdString(), window->lblInfoTitle()->text().toStdString());
}

} // namespace
