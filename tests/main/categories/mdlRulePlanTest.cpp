// The construction plans and their twins, the facility documents: new records, delete with its
// question, renumbering, grid saves, the commands on their original files; and every civil category
// used as a user would, end to end.
#include "CivilDocumentsFixture.h"
#include "ShownList.h"

#include "categories/GridRowDefs.h"
#include "categories/mdlRuleFacility.h"
#include "categories/mdlRuleFiles.h"
#include "categories/mdlRuleMeet.h"
#include "categories/mdlRuleOthrs.h"
#include "categories/mdlRulePlan.h"
#include "common/CString.h"

#include <QDirIterator>

using namespace dt;

namespace DT_FILE_LOCAL {

using Plan = test::CivilDocuments;

// The plan list shows the number of files in its third column, index 2. An empty optional gives
// the text "(no row)", which matches no count, so a missing row fails the comparison and is not
// dereferenced.
QString fileCount(const std::optional<ListRow> &row)
{
    return row ? row->texts.value(2) : QStringLiteral("(no row)");
}

// Runs from an empty table to three plans. The same 200-character name is stored whole under the
// standard the fixture starts with, and cut to 80 characters once index rule 1 is in force.
TEST_F(Plan, NewPlansTakeTheNextIdAndANameCutForTheStandard)
{
    EXPECT_EQ(CountPlanItems(), 0);
    EXPECT_EQ(GetPlanNodes().Count(), 0);
    const ListContent empty = FillPlanList();
    EXPECT_EQ(empty.layout.columns.size(), 3u);
    EXPECT_EQ(empty.layout.firstKey, QStringLiteral("serialno"));
    EXPECT_TRUE(empty.rows.empty());
    // The vector is indexed by the present id and holds the new one; index 0 is unused. With no
    // plan in the table, even a request naming plan 1 must answer "nothing changed".
    EXPECT_FALSE(RenumberPlan(ui::Seam(), {0, 1}).Changed());

    const RecordChange first = NewPlan(ui::Seam(), QString());
    ASSERT_EQ(first.kind, RecordChange::Kind::Added);
    EXPECT_EQ(first.record.recordId, 1);
    EXPECT_EQ(first.folderKey, QStringLiteral("plan"));
    EXPECT_EQ(first.nodeText, QStringLiteral("新しい施工計画書1"));
    ASSERT_TRUE(first.row.has_value());
    EXPECT_EQ(first.row->key, QStringLiteral("docplan1"));
    EXPECT_EQ(first.row->iconKey, QStringLiteral("DOCUMENT"));
    // The texts follow the three columns: the name, the serial number padded with blanks to four
    // characters, and the number of files.
    EXPECT_EQ(first.row->texts, (QStringList{"新しい施工計画書1", "   1", "0"}));
    EXPECT_EQ(column(QStringLiteral("SELECT planname FROM tPLAN")), QStringList{QStringLiteral("新しい施工計画書1")});
    EXPECT_EQ(keysOf(GetPlanNodes()), QStringList{QStringLiteral("dirplan1")});
    // The change a caller gets back is also announced, exactly once and for the same record, so
    // listeners and the caller agree on what was made.
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0].record, first.record);

    const QString longName(200, QLatin1Char('n'));
    ASSERT_EQ(NewPlan(ui::Seam(), longName).record.recordId, 2);
    EXPECT_EQ(column(QStringLiteral("SELECT length(planname) FROM tPLAN WHERE planid=2")), QStringList{"200"});
    // A name given to a new plan is also offered later as a candidate, at its full length here.
    // Candidates come back as one string joined with the separator passed in.
    EXPECT_TRUE(GetCandidateList(13, QStringLiteral("|")).contains(longName));
    // The standard is switched between two creations with the same name, so the difference in
    // stored length, 200 against 80, can come only from the rule.
    useIndexRule(1);
    ASSERT_EQ(NewPlan(ui::Seam(), longName).record.recordId, 3);
    EXPECT_EQ(column(QStringLiteral("SELECT length(planname) FROM tPLAN WHERE planid=3")), QStringList{"80"});
    EXPECT_EQ(GetFirstPlanNode().Key, QStringLiteral("dirplan1"));
}

TEST_F(Plan, DeletingClosesTheGapAndNamesTheOneFileThatExists)
{
    // The names P1 to P5 equal the first ids, so after the gap closes each name still tells which
    // plan a row originally was.
    for (int i = 1; i <= 5; ++i)
        NewPlan(ui::Seam(), QStringLiteral("P%1").arg(i));
    // Plan 2 gets three kinds of file row: gone.doc has no file on disk, kept.doc has one, and
    // ..\outside.doc points from PLAN/ORG up into PLAN. four.doc belongs to plan 4 and must follow
    // it to its new number.
    exec(QStringLiteral("INSERT INTO tPLAN_ORGFILES (ID, PlanID, FileName, vno) VALUES (1, 2, 'gone.doc', 1), "
                        "(2, 2, 'kept.doc', 2), (3, 4, 'four.doc', 1), (4, 2, '..\\outside.doc', 3)"));
    exec(QStringLiteral("INSERT INTO tPLAN_RESERVE (ID, PlanID, Reserve, vno) VALUES (1, 5, 'r5', 1)"));
    projectFile(QStringLiteral("PLAN\\ORG"), QStringLiteral("kept.doc"));
    const QString outside = projectFile(QStringLiteral("PLAN"), QStringLiteral("outside.doc"));
    // Answers are used up in the order they are queued: Ok for the message about the path outside
    // the folder, then Yes for the delete question. Swapping them would answer the question with
    // Ok.
    answers.answer(ui::Answer::Ok).answer(ui::Answer::Yes);

    const RecordChange deleted = DeletePlan(ui::Seam(), 2);
    ASSERT_EQ(deleted.kind, RecordChange::Kind::Deleted);
    ASSERT_EQ(answers.messages.size(), 2);
    // The row stores the path with a backslash, but the message shows it with a forward slash.
    // Only the start of the text is compared.
    EXPECT_TRUE(answers.messages.first().text.startsWith(QStringLiteral("登録されているファイル名 '../outside.doc' はフォルダーの外")))
        << answers.messages.first().text.toStdString();
    // The row naming this file goes with the plan, but the file itself lies outside PLAN/ORG and
    // has to stay.
    EXPECT_TRUE(QFile::exists(outside));
    EXPECT_EQ(answers.messages.last().text,
              QStringLiteral("選択された施工計画書 'P2' を削除してもよろしいですか?\r\n\r\n"
                             "(この施工計画書に関連付けられたファイル 'kept.doc' はごみ箱へ移動します。)"));
    // Id, serial number and display order all close up together: P3 goes from 3 to 2, P4 from 4 to
    // 3 and P5 from 5 to 4, while P1 keeps 1.
    EXPECT_EQ(column(QStringLiteral("SELECT planid || ':' || serialno || ':' || vno || ':' || planname FROM tPLAN ORDER BY planid")),
              (QStringList{"1:1:1:P1", "2:2:2:P3", "3:3:3:P4", "4:4:4:P5"}));
    // The three rows of plan 2 are gone, and four.doc now names plan 3. The reserve line of plan 5
    // moves to plan 4 in the same way, so dependent tables stay attached to their plan.
    EXPECT_EQ(column(QStringLiteral("SELECT PlanID || FileName FROM tPLAN_ORGFILES")), QStringList{"3four.doc"});
    EXPECT_EQ(column(QStringLiteral("SELECT PlanID FROM tPLAN_RESERVE")), QStringList{"4"});
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/PLAN/ORG/kept.doc")));
    // The answer keeps the number the deleted plan had. The map runs from old to new id and lists
    // only plans that moved, so plan 1 is not in it.
    EXPECT_EQ(deleted.record.recordId, 2);
    EXPECT_EQ(deleted.moved, (std::map<int, int>{{3, 2}, {4, 3}, {5, 4}}));
    EXPECT_EQ(keysOf(GetPlanNodes()), (QStringList{"dirplan1", "dirplan2", "dirplan3", "dirplan4"}));
    EXPECT_EQ(GetPlanNodes().Item(4)->Text, QStringLiteral("P5"));
    // Number 2 now belongs to P3, so a refresh by id must show the new serial number and not the
    // one P3 had before.
    EXPECT_EQ(RefreshPlanListItem(2)->texts.value(1), QStringLiteral("   2"));

    // A plan whose files are all gone is asked about without a file line.
    answers.answer(ui::Answer::Yes);
    // Number 3 is P4 by now. Its one file row, four.doc, never had a file on disk, so a single
    // queued Yes is enough and the question ends without naming a file.
    ASSERT_TRUE(DeletePlan(ui::Seam(), 3).Changed());
    EXPECT_EQ(answers.messages.last().text, QStringLiteral("選択された施工計画書 'P4' を削除してもよろしいですか?\r\n"));
}

TEST_F(Plan, RenumberingExchangesPlansThroughTheOffsetAndLeavesNoMark)
{
    for (int i = 1; i <= 3; ++i)
        NewPlan(ui::Seam(), QStringLiteral("P%1").arg(i));
    exec(QStringLiteral("INSERT INTO tPLAN_ORGFILES (ID, PlanID, FileName, vno) VALUES (1, 1, 'one.doc', 1)"));

    // Entry 1 holds 2 and entry 2 holds 1, so the first two plans change places. Entry 3 holds its
    // own number and therefore does not appear in the moved map.
    const RecordChange renumbered = RenumberPlan(ui::Seam(), {0, 2, 1, 3});
    EXPECT_EQ(renumbered.kind, RecordChange::Kind::Renumbered);
    EXPECT_EQ(renumbered.moved, (std::map<int, int>{{1, 2}, {2, 1}}));
    EXPECT_EQ(renumbered.numberKey, QStringLiteral("serialno"));
    EXPECT_EQ(column(QStringLiteral("SELECT planid || ':' || serialno || ':' || vno || ':' || planname FROM tPLAN ORDER BY planid")),
              (QStringList{"1:1:1:P2", "2:2:2:P1", "3:3:3:P3"}));
    // one.doc was attached to plan 1, which is now plan 2; the file row has to follow the plan and
    // not the number.
    EXPECT_EQ(column(QStringLiteral("SELECT PlanID FROM tPLAN_ORGFILES")), QStringList{"2"});
    // The query returns any plan or file row whose flags1 is not zero. It must come back empty,
    // because a mark left over from the exchange would stay in the table after the command.
    EXPECT_TRUE(rows(QStringLiteral("SELECT planid FROM tPLAN WHERE flags1<>0 UNION ALL "
                                    "SELECT ID FROM tPLAN_ORGFILES WHERE flags1<>0")).isEmpty());
    EXPECT_EQ(GetPlanNodes().Item(1)->Text, QStringLiteral("P2"));
    EXPECT_EQ(RefreshPlanListItem(2)->texts.value(0), QStringLiteral("P1"));
    EXPECT_EQ(fileCount(RefreshPlanListItem(2)), QStringLiteral("1"));
}

// A list that no longer shows what the table holds (another program renamed a plan meanwhile) is
// not renumbered: the user is told and every record stays; the list as it is now renumbers.
TEST_F(Plan, ARenumberingOfPlansOtherThanTheListShowedChangesNothing)
{
    for (int i = 1; i <= 3; ++i)
        NewPlan(ui::Seam(), QStringLiteral("P%1").arg(i));
    // The rows are captured before the table is altered, so they still say P2 for plan 2 when the
    // renumbering compares them with the table.
    ShownRows shown = test::ShownOf(FillPlanList());
    exec(QStringLiteral("UPDATE tPLAN SET planname='改名' WHERE planid=2"));
    const QStringList before = column(QStringLiteral("SELECT planid || ':' || planname FROM tPLAN ORDER BY planid"));
    // This local answerer hides the fixture's member of the same name, so the count below covers
    // only messages shown from here on.
    ui::ScriptedAnswerer answers;
    EXPECT_FALSE(RenumberPlan(ui::Seam(), {0, 2, 1, 3}, shown).Changed());
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_TRUE(answers.messages[0].text.startsWith(QStringLiteral("ほかのプログラムがこのデータを変更していたため")));
    EXPECT_EQ(column(QStringLiteral("SELECT planid || ':' || planname FROM tPLAN ORDER BY planid")), before);

    // With the list read again the same order is accepted. The renamed plan takes number 1 and P1
    // takes number 2, so the outside change of name survives the exchange.
    shown = test::ShownOf(FillPlanList());
    EXPECT_TRUE(RenumberPlan(ui::Seam(), {0, 2, 1, 3}, shown).Changed());
    EXPECT_EQ(column(QStringLiteral("SELECT planid || ':' || planname FROM tPLAN ORDER BY planid")),
              (QStringList{"1:改名", "2:P1", "3:P3"}));
}

TEST_F(Plan, GridSavesNameNotesAndReserveLines)
{
    NewPlan(ui::Seam(), QString());
    const GridContent grid = FillPlanGrid(1);
    ASSERT_TRUE(grid.exists);
    ASSERT_EQ(grid.values.size(), 5);
    // The creation above was announced too. Clearing it lets the next check count the announcement
    // of the grid save alone.
    announced.clear();
    EXPECT_EQ(SavePlanGrid(ui::Seam(), 1, 1, QStringLiteral("仮設計画")).value, QStringLiteral("仮設計画"));
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0].kind, RecordChange::Kind::Edited);
    EXPECT_EQ(announced[0].nodeText, QStringLiteral("仮設計画"));
    EXPECT_EQ(announced[0].row->texts.value(0), QStringLiteral("仮設計画"));
    EXPECT_FALSE(SavePlanGrid(ui::Seam(), 1, 2, QStringLiteral("注記")).refused);
    // Each non-empty line becomes one reserve row, numbered from 1 by vno. The blank line in the
    // middle is dropped, so three lines go in, two are stored, and the returned value shows the
    // text as it was kept.
    const GridSave reserve = SavePlanGrid(ui::Seam(), 1, 4, QStringLiteral("一\r\n\r\n二"));
    EXPECT_FALSE(reserve.refused);
    EXPECT_EQ(reserve.value, QStringLiteral("一\r\n二"));
    EXPECT_EQ(column(QStringLiteral("SELECT planname || '/' || compnote FROM tPLAN")), QStringList{"仮設計画/注記"});
    EXPECT_EQ(column(QStringLiteral("SELECT vno || Reserve FROM tPLAN_RESERVE ORDER BY vno")), (QStringList{"1一", "2二"}));

    // The saved name has joined the candidates of the name row; the separator in front is part of
    // the search, so the name must begin an entry. Row 2, the notes, has no drop-down list.
    EXPECT_TRUE(SetPlanGridComboList(1).contains(QStringLiteral("|仮設計画")));
    EXPECT_EQ(SetPlanGridComboList(2), QString());

    // Saving an empty text removes the reserve rows altogether and does not leave one empty row.
    SavePlanGrid(ui::Seam(), 1, 4, QString());
    EXPECT_TRUE(rows(QStringLiteral("SELECT ID FROM tPLAN_RESERVE")).isEmpty());
}

TEST_F(Plan, AFailedChangeKeepsTheRecordItsValueAndItsFiles)
{
    NewPlan(ui::Seam(), QStringLiteral("P1"));
    exec(QStringLiteral("INSERT INTO tPLAN_ORGFILES (ID, PlanID, FileName, vno) VALUES (1, 1, 'kept.doc', 1)"));
    const QString file = projectFile(QStringLiteral("PLAN\\ORG"), QStringLiteral("kept.doc"));
    // The triggers make SQLite abort every update of a plan and every delete of a plan's file row.
    // Deleting from tPLAN itself is not blocked, so the plan row found afterwards shows that a
    // failure among its file rows keeps the plan as well.
    exec(QStringLiteral("CREATE TRIGGER refuse_plan BEFORE UPDATE ON tPLAN BEGIN SELECT RAISE(ABORT, 'locked'); END"));
    exec(QStringLiteral("CREATE TRIGGER refuse_files BEFORE DELETE ON tPLAN_ORGFILES BEGIN SELECT RAISE(ABORT, 'locked'); END"));
    announced.clear();

    const GridSave saved = SavePlanGrid(ui::Seam(), 1, 1, QStringLiteral("P2"));
    EXPECT_TRUE(saved.refused);
    // The refused save has already shown at least one message. The count is kept so that the
    // delete can be checked for its own messages: more than one further box is required.
    const int shown = answers.messages.size();
    EXPECT_GT(shown, 0);

    // Without a Yes the delete could stop at its question, and the failing statement would not be
    // reached.
    answers.answer(ui::Answer::Yes);
    EXPECT_FALSE(DeletePlan(ui::Seam(), 1).Changed());
    EXPECT_GT(answers.messages.size(), shown + 1); // the question, then the error box
    EXPECT_TRUE(announced.empty());
    EXPECT_EQ(column(QStringLiteral("SELECT planname FROM tPLAN")), QStringList{"P1"});
    EXPECT_EQ(column(QStringLiteral("SELECT FileName FROM tPLAN_ORGFILES")), QStringList{"kept.doc"});
    // The file must still be in its folder: a delete that fails in the database may not take the
    // file from a record that remains.
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_EQ(keysOf(GetPlanNodes()), QStringList{"dirplan1"});
}

// Repeats the main plan checks on the facility functions, whose rows live in tFACILITY; the plan
// count at the end stays 0.
TEST_F(Plan, FacilityDocumentsAreTheTwinsOnTheirOwnTables)
{
    useIndexRule(11);
    const RecordChange made = NewFacility(ui::Seam(), QString());
    ASSERT_EQ(made.record.recordId, 1);
    EXPECT_TRUE(made.record.Is(category::Facility));
    EXPECT_EQ(made.folderKey, QStringLiteral("facility"));
    EXPECT_EQ(made.row->key, QStringLiteral("docfacility1"));
    EXPECT_EQ(keysOf(GetFacilityNodes()), QStringList{"dirfacility1"});
    EXPECT_EQ(column(QStringLiteral("SELECT facilityname FROM tFACILITY")), QStringList{"新しい設備図書1"});
    const GridContent grid = FillFacilityGrid(1);
    EXPECT_EQ(QString::fromUtf8(FindGridRow(grid.base + 20)->item), QStringLiteral("完成図書名称"));
    // A hint is one string in two parts, the heading and the explanation, with a null character
    // between them. It is appended as a QChar of its own.
    EXPECT_EQ(grid.hints.value(1),
              QStringLiteral("完成図書情報: 完成図書名称") + QChar(0) +
                  QStringLiteral("※全角文字／半角英数字\n※127 文字以内 (半角文字は2つで1文字)\n※必須記入\n\n完成図書の標題を記入します。"));
    // A No leaves the record in place, though the question has been shown with the record's name.
    answers.answer(ui::Answer::No);
    EXPECT_FALSE(DeleteFacility(ui::Seam(), 1).Changed());
    EXPECT_EQ(answers.messages.last().text, QStringLiteral("選択された設備図書 '新しい設備図書1' を削除してもよろしいですか?\r\n"));
    EXPECT_EQ(CountFacilityItems(), 1);
    EXPECT_EQ(CountPlanItems(), 0);
}

// The commands on the original files of a record, as the main window gives them: files added to a
// new record and to the selected one, one deleted from the file list, its information edited, the
// files reordered and a changed file shown again; then the record deleted from the tree.
TEST_F(Plan, CommandsOnTheOriginalFilesOfAPlan)
{
    CategoryModule &plan = module(category::Plan);
    const QString src = test::NewScratchFolder(QStringLiteral("src"));
    AddFilesRequest request;
    request.node = NodeItem(QStringLiteral("plan"), QStringLiteral("root"));
    request.files = {test::WriteFile(src + QStringLiteral("/工程表.xls"), "1"), test::WriteFile(src + QStringLiteral("/b.doc"), "2")};
    // Files added on the category folder make a new plan, named after the first file without its
    // extension: 工程表.xls gives 工程表. Both files go into that one plan.
    const RecordChange made = plan.AddFiles(request);
    ASSERT_EQ(made.kind, RecordChange::Kind::Added);
    EXPECT_EQ(made.nodeText, QStringLiteral("工程表"));
    EXPECT_EQ(fileCount(made.row), QStringLiteral("2"));

    // With rowCase set, the selected row is the target and no new plan is made, so c.doc joins
    // plan 1. Files 1 and 2 exist already, which gives it number 3, the file to be selected.
    request.rowCase = true;
    request.row = RowItem(request.node, QStringLiteral("docplan1"));
    request.files = {test::WriteFile(src + QStringLiteral("/c.doc"), "3")};
    const RecordChange added = plan.AddFiles(request);
    ASSERT_EQ(added.kind, RecordChange::Kind::FilesChanged);
    EXPECT_EQ(added.selectFileId, 3);
    EXPECT_EQ(fileCount(added.row), QStringLiteral("3"));
    // Files that are not there add nothing and tell nothing.
    request.files = {src + QStringLiteral("/gone.doc")};
    EXPECT_FALSE(plan.AddFiles(request).Changed());

    const ListContent files = plan.FileList(1, {});
    EXPECT_EQ(rowKeys(files), (QStringList{"fileplan1", "fileplan2", "fileplan3"}));
    EXPECT_EQ(files.rows[0].ref, FileItem(RowItem(request.node, QStringLiteral("docplan1")), QStringLiteral("fileplan1")));

    // Copied from the listing made above, where the second row is b.doc, so the delete is
    // addressed to a file and not to the plan.
    CategoryItem second = files.rows[1].ref;
    answers.answer(ui::Answer::Yes);
    const RecordChange removed = plan.Delete(second);
    // Deleting a file counts as a change to its plan, not as a deleted record. The moved map holds
    // file numbers here: c.doc goes from 3 to 2.
    ASSERT_EQ(removed.kind, RecordChange::Kind::FilesChanged);
    EXPECT_EQ(removed.record.recordId, 1);
    EXPECT_EQ(removed.moved, (std::map<int, int>{{3, 2}}));
    EXPECT_EQ(fileCount(removed.row), QStringLiteral("2"));
    EXPECT_EQ(column(QStringLiteral("SELECT ID || ':' || FileName || ':' || vno FROM tPLAN_ORGFILES ORDER BY ID")),
              (QStringList{"1:工程表.xls:1", "2:c.doc:2"}));

    // Replaces the information dialog for one call: it fills in the contents field and returns
    // true, which lets the edit be saved.
    orgFileDialog = [](OrgFileInfo &info) {
        info.contents = QStringLiteral("工程表の内容");
        return true;
    };
    // The listing dates from before the delete, but its first row is still right, because removing
    // file 2 moves only later files.
    const RecordChange edited = plan.EditFileInfo(files.rows[0].ref);
    // Emptied as soon as the edit is done, so that no later step runs this handler.
    orgFileDialog = {};
    EXPECT_EQ(edited.kind, RecordChange::Kind::FilesChanged);
    EXPECT_EQ(edited.selectFileId, 1);
    EXPECT_EQ(column(QStringLiteral("SELECT Naiyo FROM tPLAN_ORGFILES WHERE ID=1")), QStringList{"工程表の内容"});

    // Uses the same form as plan numbers, indexed by the old file number: 工程表.xls goes from 1 to 2
    // and c.doc from 2 to 1.
    const RecordChange reordered = plan.RenumberFiles(1, {0, 2, 1}, request.row.scope, {});
    EXPECT_EQ(reordered.moved, (std::map<int, int>{{1, 2}, {2, 1}}));
    EXPECT_EQ(column(QStringLiteral("SELECT ID || ':' || FileName || ':' || vno FROM tPLAN_ORGFILES ORDER BY ID")),
              (QStringList{"1:c.doc:1", "2:工程表.xls:2"}));

    // The list is read again because the reordering has put c.doc first. The action is given a
    // file, yet its answer refers to the plan that owns it and names the file in selectFileId.
    const RecordChange shownAgain = DispatchOrgFileAction(plan.FileList(1, {}).rows[0].ref);
    EXPECT_EQ(shownAgain.kind, RecordChange::Kind::FilesChanged);
    EXPECT_EQ(shownAgain.selectFileId, 1);
    EXPECT_EQ(shownAgain.record.kind, ItemKind::Record);
    EXPECT_EQ(shownAgain.record.recordId, 1);

    // Every change above was announced once, each as it was answered.
    ASSERT_EQ(announced.size(), 6u);
    // Index 2 is the file delete, after the creation and the addition. The attempt with the absent
    // file announced nothing and takes no place in the sequence.
    EXPECT_EQ(announced[2].moved, removed.moved);

    // A category folder is never deleted; the record node is, with its files.
    EXPECT_FALSE(plan.Delete(request.node).Changed());
    answers.answer(ui::Answer::Yes);
    const RecordChange gone = plan.Delete(NodeItem(QStringLiteral("dirplan1"), QStringLiteral("plan")));
    EXPECT_EQ(gone.kind, RecordChange::Kind::Deleted);
    EXPECT_EQ(CountByCode(24), 0);
}

// In a civil project every category gets a record with a file, an edited attribute, and is deleted
// again: nothing stays on disk that no record names.
TEST_F(Plan, EveryCategoryLeavesNothingBehindOnDisk)
{
    // The sub-folder has to exist before the steps run: under the newer standards a document of
    // "othrs" is refused unless it goes into one.
    exec(QStringLiteral("INSERT INTO tOTHRS_SUBFOLDER (FolderID, FolderName, FolderNameJP, vno) VALUES (1, 'ORG001', '段階確認書', 1)"));
    useIndexRule(6);
    const QString source = test::WriteFile(test::NewScratchFolder(QStringLiteral("src")) + QStringLiteral("/資料.pdf"), "pdf");
    CString files;
    files.Add(source);
    // One category's round trip. The id is known only after create has run, so edit and remove
    // take it as an argument.
    struct Step
    {
        const char *name;
        // Code of the table holding the category's file rows, used both to add the file and to
        // count what is left.
        int orgTable;
        std::function<RecordChange()> create;
        std::function<GridSave(std::int32_t)> edit;
        std::function<RecordChange(std::int32_t)> remove;
    };
    const Step steps[] = {
        {"meet", 18, [] { return NewMeet(ui::Seam(), 1, QStringLiteral("協議1")); },
         [](std::int32_t id) { return SaveMeetGrid(ui::Seam(), id, 8, QStringLiteral("山田")); }, [](std::int32_t id) { return DeleteMeet(ui::Seam(), id); }},
        {"plan", 24, [] { return NewPlan(ui::Seam(), QStringLiteral("計画")); },
         [](std::int32_t id) { return SavePlanGrid(ui::Seam(), id, 2, QStringLiteral("注")); }, [](std::int32_t id) { return DeletePlan(ui::Seam(), id); }},
        {"facility", 39, [] { return NewFacility(ui::Seam(), QStringLiteral("設備")); },
         [](std::int32_t id) { return SaveFacilityGrid(ui::Seam(), id, 3, QStringLiteral("注")); }, [](std::int32_t id) { return DeleteFacility(ui::Seam(), id); }},
        {"othrs", 35, [] { return NewOthrs(ui::Seam(), 1, QStringLiteral("確認")); },
         [](std::int32_t id) { return SaveOthrsGrid(ui::Seam(), id, 2, QStringLiteral("注")); }, [](std::int32_t id) { return DeleteOthrs(ui::Seam(), id); }},
    };
    // Each category is finished before the next begins, and one Yes is queued per delete. An id of
    // 0 would mean nothing was created, so the test stops there.
    for (const Step &s : steps) {
        SCOPED_TRACE(s.name);
        const std::int32_t id = s.create().record.recordId;
        ASSERT_GT(id, 0);
        EXPECT_EQ(AddOrgFiles(ui::Seam(), s.orgTable, id, files), 1);
        EXPECT_FALSE(s.edit(id).refused);
        answers.answer(ui::Answer::Yes);
        ASSERT_TRUE(s.remove(id).Changed());
        EXPECT_EQ(CountByCode(s.orgTable), 0);
    }
    QStringList left;
    // Looks through the sub-folders too, but for files only; empty folders may remain.
    for (const char *sub : {"MEET", "PLAN", "FACILITY", "OTHRS"}) {
        QDirIterator it(folder + QLatin1Char('/') + QLatin1String(sub), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            left << it.next();
    }
    // Comparing the list of paths, and not a count, makes a failure print which files were left.
    EXPECT_EQ(left, QStringList());
    // Adding a file copies it into the project, so deleting the record must not touch the user's
    // own file.
    EXPECT_TRUE(QFile::exists(source));
}

} // namespace
