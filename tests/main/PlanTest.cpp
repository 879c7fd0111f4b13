// The construction plans and their twins, the facility documents: new records, delete with its
// question, renumbering, grid saves; and every civil category used as a user would, end to end.
#include "CivilDocumentsFixture.h"

#include "categories/mdlRuleFacility.h"
#include "categories/mdlRuleFiles.h"
#include "categories/mdlRuleMeet.h"
#include "categories/mdlRuleOthrs.h"
#include "categories/mdlRulePlan.h"
#include "common/CString.h"

#include <QDirIterator>

using namespace dt;

namespace {

using Plan = test::CivilDocuments;

// Checks construction plans and facility documents from creation to deletion, then takes a record
// of each civil category through its whole life. The tests call the category functions and compare
// the tables with the tree, the list and the files on disk. Answers to message boxes are queued
// before the call that asks, in the order the boxes appear. SQL triggers make single statements
// fail, to show that a refused change leaves records and files as they were. The last test drives
// four categories through one table of steps.
TEST_F(Plan, NewPlansTakeTheNextIdAndANameCutForTheStandard)
{
    // An empty project comes first: the list gets its three columns but no rows, and renumbering
    // has to cope with an id that no record has.
    EXPECT_EQ(CountPlanItems(), 0);
    EXPECT_EQ(GetPlanNodes().Count(), 0);
    FillPlanList(&list);
    EXPECT_EQ(list.columnCount(), 3);
    EXPECT_EQ(list.topLevelItemCount(), 0);
    RenumberPlan({0, 1}, &list, &tree);

    ASSERT_EQ(NewPlan(&tree, &list, QString()), 1);
    // An empty name is replaced by a default text ending in the new id.
    EXPECT_EQ(column(QStringLiteral("SELECT planname FROM tPLAN")), QStringList{QStringLiteral("新しい施工計画書1")});
    EXPECT_EQ(childKeys(QStringLiteral("plan")), QStringList{QStringLiteral("dirplan1")});
    EXPECT_EQ(SelectedListRowKey(&list), QStringLiteral("docplan1"));

    const QString longName(200, QLatin1Char('n'));
    ASSERT_EQ(NewPlan(&tree, nullptr, longName), 2);
    // The same 200 letters are kept whole under the first standard and cut to 80 under the other,
    // so the limit has to be taken from the applied standard at the time of the call.
    EXPECT_EQ(column(QStringLiteral("SELECT length(planname) FROM tPLAN WHERE planid=2")), QStringList{"200"});
    EXPECT_EQ(ItemKey(tree.currentItem()), QStringLiteral("dirplan2"));
    EXPECT_TRUE(GetCandidateList(13, QStringLiteral("|")).contains(longName));
    useIndexRule(1);
    ASSERT_EQ(NewPlan(&tree, nullptr, longName), 3);
    EXPECT_EQ(column(QStringLiteral("SELECT length(planname) FROM tPLAN WHERE planid=3")), QStringList{"80"});
    EXPECT_EQ(GetFirstPlanNode().Key, QStringLiteral("dirplan1"));
}

TEST_F(Plan, DeletingClosesTheGapAndNamesTheOneFileThatExists)
{
    for (int i = 1; i <= 5; ++i)
        NewPlan(&tree, nullptr, QStringLiteral("P%1").arg(i));
    // Plan 2 has three file rows of different kinds: one whose file is missing, one whose file
    // exists, and one whose path leads out of the ORG folder. The row of plan 4 shows the
    // renumbering.
    exec(QStringLiteral("INSERT INTO tPLAN_ORGFILES (ID, PlanID, FileName, vno) VALUES (1, 2, 'gone.doc', 1), "
                        "(2, 2, 'kept.doc', 2), (3, 4, 'four.doc', 1), (4, 2, '..\\outside.doc', 3)"));
    exec(QStringLiteral("INSERT INTO tPLAN_RESERVE (ID, PlanID, Reserve, vno) VALUES (1, 5, 'r5', 1)"));
    projectFile(QStringLiteral("PLAN\\ORG"), QStringLiteral("kept.doc"));
    // This is the very place that "..\outside.doc" leads to from PLAN\ORG, so a deletion that
    // simply followed the path would hit an existing file.
    const QString outside = projectFile(QStringLiteral("PLAN"), QStringLiteral("outside.doc"));
    FillPlanList(&list);
    // The notice about the outside path comes first and takes Ok; the question follows and takes
    // Yes.
    answers.answer(ui::Answer::Ok).answer(ui::Answer::Yes);

    ASSERT_TRUE(DeletePlan(2, &tree, &list));
    ASSERT_EQ(answers.messages.size(), 2);
    EXPECT_TRUE(answers.messages.first().text.contains(QStringLiteral("..\\outside.doc")));
    // The file outside the folder stays although the row that named it goes with the plan.
    EXPECT_TRUE(QFile::exists(outside));
    // One file is left to move, so the question gives its name instead of a count. The missing
    // file and the outside one are not mentioned.
    EXPECT_EQ(answers.messages.last().text,
              QStringLiteral("選択された施工計画書 'P2' を削除してもよろしいですか?\r\n\r\n"
                             "(この施工計画書に関連付けられたファイル 'kept.doc' はごみ箱へ移動します。)"));
    EXPECT_EQ(column(QStringLiteral("SELECT planid || ':' || serialno || ':' || vno || ':' || planname FROM tPLAN ORDER BY planid")),
              (QStringList{"1:1:1:P1", "2:2:2:P3", "3:3:3:P4", "4:4:4:P5"}));
    // All three rows of plan 2 are gone, including the one without a file, and four.doc followed
    // P4 from 4 to 3.
    EXPECT_EQ(column(QStringLiteral("SELECT PlanID || FileName FROM tPLAN_ORGFILES")), QStringList{"3four.doc"});
    EXPECT_EQ(column(QStringLiteral("SELECT PlanID FROM tPLAN_RESERVE")), QStringList{"4"});
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/PLAN/ORG/kept.doc")));
    EXPECT_EQ(childKeys(QStringLiteral("plan")), (QStringList{"dirplan1", "dirplan2", "dirplan3", "dirplan4"}));
    EXPECT_EQ(FindNodeByKey(&tree, QStringLiteral("dirplan4"))->text(0), QStringLiteral("P5"));
    EXPECT_EQ(ListRowText(FindListRow(&list, QStringLiteral("docplan2")), &list, QStringLiteral("serialno")),
              QStringLiteral("2"));

    // A plan whose files are all gone is asked about without a file line.
    answers.answer(ui::Answer::Yes);
    // P4 still has a row for four.doc, but no such file was ever put on disk. The question goes by
    // the files found, not by the rows.
    ASSERT_TRUE(DeletePlan(3, &tree, &list));
    EXPECT_EQ(answers.messages.last().text, QStringLiteral("選択された施工計画書 'P4' を削除してもよろしいですか?\r\n"));
}

TEST_F(Plan, RenumberingExchangesPlansThroughTheOffsetAndLeavesNoMark)
{
    for (int i = 1; i <= 3; ++i)
        NewPlan(&tree, nullptr, QStringLiteral("P%1").arg(i));
    // A file row is attached to P1 to show that dependent rows change their plan id together with
    // the plan.
    exec(QStringLiteral("INSERT INTO tPLAN_ORGFILES (ID, PlanID, FileName, vno) VALUES (1, 1, 'one.doc', 1)"));
    FillPlanList(&list);

    // Plans 1 and 2 trade ids, and neither target is free at the start. Moving them directly one
    // by one would give two records the same id.
    RenumberPlan({0, 2, 1, 3}, &list, &tree);
    EXPECT_EQ(column(QStringLiteral("SELECT planid || ':' || serialno || ':' || vno || ':' || planname FROM tPLAN ORDER BY planid")),
              (QStringList{"1:1:1:P2", "2:2:2:P1", "3:3:3:P3"}));
    EXPECT_EQ(column(QStringLiteral("SELECT PlanID FROM tPLAN_ORGFILES")), QStringList{"2"});
    // Both tables are searched for a non-zero flags1, since a mark left behind could be mistaken
    // for an unfinished move by a later renumbering.
    EXPECT_TRUE(rows(QStringLiteral("SELECT planid FROM tPLAN WHERE flags1<>0 UNION ALL "
                                    "SELECT ID FROM tPLAN_ORGFILES WHERE flags1<>0")).isEmpty());
    EXPECT_EQ(FindNodeByKey(&tree, QStringLiteral("dirplan1"))->text(0), QStringLiteral("P2"));
    EXPECT_EQ(ListRowText(FindListRow(&list, QStringLiteral("docplan2")), &list, QStringLiteral("planname")),
              QStringLiteral("P1"));
}

TEST_F(Plan, GridSavesNameNotesAndReserveLines)
{
    NewPlan(&tree, nullptr, QString());
    FillPlanGrid(&grid, 1);
    ASSERT_EQ(grid.Rows(), 5);
    bool cancel = false;
    QString name = QStringLiteral("仮設計画");
    SavePlanGrid(&grid, 1, 1, name, cancel);
    QString note = QStringLiteral("注記");
    SavePlanGrid(&grid, 1, 2, note, cancel);
    // The blank line is dropped, both in the returned text and in the rows, which are numbered 1
    // and 2 without a gap.
    QString reserve = QStringLiteral("一\r\n\r\n二");
    SavePlanGrid(&grid, 1, 4, reserve, cancel);
    EXPECT_FALSE(cancel);
    EXPECT_EQ(reserve, QStringLiteral("一\r\n二"));
    EXPECT_EQ(column(QStringLiteral("SELECT planname || '/' || compnote FROM tPLAN")), QStringList{"仮設計画/注記"});
    EXPECT_EQ(column(QStringLiteral("SELECT vno || Reserve FROM tPLAN_RESERVE ORDER BY vno")), (QStringList{"1一", "2二"}));

    grid.setCurrentCell(1, 2);
    SetPlanGridComboList(&grid);
    // The separator in front shows that the saved name stands as an entry of its own behind an
    // earlier one. The note row offers no choices.
    EXPECT_TRUE(GridComboList(&grid).contains(QStringLiteral("|仮設計画")));
    grid.setCurrentCell(2, 2);
    SetPlanGridComboList(&grid);
    EXPECT_EQ(GridComboList(&grid), QString());

    // Saving an empty text deletes the reserve rows instead of storing an empty one.
    QString empty;
    SavePlanGrid(&grid, 1, 4, empty, cancel);
    EXPECT_TRUE(rows(QStringLiteral("SELECT ID FROM tPLAN_RESERVE")).isEmpty());
}

TEST_F(Plan, AFailedChangeKeepsTheRecordItsValueAndItsFiles)
{
    NewPlan(&tree, nullptr, QStringLiteral("P1"));
    exec(QStringLiteral("INSERT INTO tPLAN_ORGFILES (ID, PlanID, FileName, vno) VALUES (1, 1, 'kept.doc', 1)"));
    const QString file = projectFile(QStringLiteral("PLAN\\ORG"), QStringLiteral("kept.doc"));
    // One trigger refuses to change a plan, the other to delete a file row. The grid save runs
    // into the first, and the deletion is stopped with the file row still in place.
    exec(QStringLiteral("CREATE TRIGGER refuse_plan BEFORE UPDATE ON tPLAN BEGIN SELECT RAISE(ABORT, 'locked'); END"));
    exec(QStringLiteral("CREATE TRIGGER refuse_files BEFORE DELETE ON tPLAN_ORGFILES BEGIN SELECT RAISE(ABORT, 'locked'); END"));

    FillPlanGrid(&grid, 1);
    bool cancel = false;
    QString name = QStringLiteral("P2");
    SavePlanGrid(&grid, 1, 1, name, cancel);
    // The save reports its failure through cancel, which tells the grid not to accept the new
    // value.
    EXPECT_TRUE(cancel);
    // The number of boxes shown so far is kept, so that those of the deletion can be counted apart
    // from those of the failed save.
    const int shown = answers.messages.size();
    EXPECT_GT(shown, 0);

    answers.answer(ui::Answer::Yes);
    EXPECT_FALSE(DeletePlan(1, &tree, nullptr));
    EXPECT_GT(answers.messages.size(), shown + 1); // the question, then the error box
    EXPECT_EQ(column(QStringLiteral("SELECT planname FROM tPLAN")), QStringList{"P1"});
    EXPECT_EQ(column(QStringLiteral("SELECT FileName FROM tPLAN_ORGFILES")), QStringList{"kept.doc"});
    // The file is still in place. Files may be moved away just after the database change has
    // succeeded, because a rollback would not bring them back.
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_EQ(childKeys(QStringLiteral("plan")), QStringList{"dirplan1"});
}

TEST_F(Plan, FacilityDocumentsAreTheTwinsOnTheirOwnTables)
{
    // Another standard is applied here, and the new record is then looked for under its "facility"
    // node.
    useIndexRule(11);
    ASSERT_EQ(NewFacility(&tree, nullptr, QString()), 1);
    EXPECT_EQ(childKeys(QStringLiteral("facility")), QStringList{"dirfacility1"});
    EXPECT_EQ(column(QStringLiteral("SELECT facilityname FROM tFACILITY")), QStringList{"新しい設備図書1"});
    FillFacilityGrid(&grid, 1);
    EXPECT_EQ(grid.TextMatrix(1, 1), QStringLiteral("完成図書名称"));
    // Caption and help text are joined by a null character, as in the meeting grid, so the parts
    // are put together around QChar(0).
    EXPECT_EQ(grid.CellData(1, 0).toString(),
              QStringLiteral("完成図書情報: 完成図書名称") + QChar(0) +
                  QStringLiteral("※全角文字／半角英数字\n※127 文字以内 (半角文字は2つで1文字)\n※必須記入\n\n完成図書の標題を記入します。"));
    answers.answer(ui::Answer::No);
    EXPECT_FALSE(DeleteFacility(1, &tree, nullptr));
    EXPECT_EQ(answers.messages.last().text, QStringLiteral("選択された設備図書 '新しい設備図書1' を削除してもよろしいですか?\r\n"));
    // The refused deletion leaves the one record, and the plan count of 0 shows that the two
    // categories do not share a table.
    EXPECT_EQ(CountFacilityItems(), 1);
    EXPECT_EQ(CountPlanItems(), 0);
}

// In a civil project every category gets a record with a file, an edited attribute, and is deleted
// again: nothing stays on disk that no record names.
TEST_F(Plan, EveryCategoryLeavesNothingBehindOnDisk)
{
    // The row is inserted before the standard is applied, so the rebuilt tree already has the
    // sub-folder that the fourth step uses.
    exec(QStringLiteral("INSERT INTO tOTHRS_SUBFOLDER (FolderID, FolderName, FolderNameJP, vno) VALUES (1, 'ORG001', '段階確認書', 1)"));
    useIndexRule(6);
    // The source lies in a folder of its own outside the project. It has to survive both the
    // adding and the deletion.
    const QString source = test::WriteFile(test::NewScratchFolder(QStringLiteral("src")) + QStringLiteral("/資料.pdf"), "pdf");
    CString files;
    files.Add(source);
    // A step holds what differs between the categories: the code of the file table and the calls
    // to create, edit and remove a record. The loop below can then treat all four alike.
    struct Step
    {
        const char *name;
        int orgTable;
        std::function<std::int32_t()> create;
        std::function<void(std::int32_t)> edit;
        std::function<bool(std::int32_t)> remove;
    };
    // The lambdas hold this flag by reference, so it is declared before them and lives as long as
    // they do. The edits report a failure through it.
    bool cancel = false;
    const Step steps[] = {
        {"meet", 18, [&] { return NewMeet(1, &tree, &list, QStringLiteral("協議1")); },
         [&](std::int32_t id) { QString v = QStringLiteral("山田"); SaveMeetGrid(&grid, id, 8, v, cancel); },
         [&](std::int32_t id) { return DeleteMeet(id, &tree, &list); }},
        {"plan", 24, [&] { return NewPlan(&tree, &list, QStringLiteral("計画")); },
         [&](std::int32_t id) { QString v = QStringLiteral("注"); SavePlanGrid(&grid, id, 2, v, cancel); },
         [&](std::int32_t id) { return DeletePlan(id, &tree, &list); }},
        {"facility", 39, [&] { return NewFacility(&tree, &list, QStringLiteral("設備")); },
         [&](std::int32_t id) { QString v = QStringLiteral("注"); SaveFacilityGrid(&grid, id, 3, v, cancel); },
         [&](std::int32_t id) { return DeleteFacility(id, &tree, &list); }},
        {"othrs", 35, [&] { return NewOthrs(1, &tree, &list, QStringLiteral("確認")); },
         [&](std::int32_t id) { QString v = QStringLiteral("注"); SaveOthrsGrid(&grid, id, 2, v, cancel); },
         [&](std::int32_t id) { return DeleteOthrs(id, &tree, &list); }},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.name);
        const std::int32_t id = s.create();
        ASSERT_GT(id, 0);
        // Every step has its own file list, which keeps file rows out of the list that the record
        // functions update.
        QTreeWidget fileList;
        EXPECT_EQ(AddOrgFiles(s.orgTable, id, files, &fileList), 1);
        s.edit(id);
        EXPECT_FALSE(cancel);
        // One answer is enough, since the copied file lies inside the project and no notice comes
        // before the question.
        answers.answer(ui::Answer::Yes);
        ASSERT_TRUE(s.remove(id));
        // The file table has to be empty again before the next step, so a row left behind is
        // reported under the right category.
        EXPECT_EQ(CountByCode(s.orgTable), 0);
    }
    QStringList left;
    for (const char *sub : {"MEET", "PLAN", "FACILITY", "OTHRS"}) {
        // The search goes through all levels below each category folder. A folder that does not
        // exist simply yields no files.
        QDirIterator it(folder + QLatin1Char('/') + QLatin1String(sub), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            left << it.next();
    }
    EXPECT_EQ(left, QStringList());
    // Adding therefore copies the file, and deleting the record touches the copy, not the user's
    // original.
    EXPECT_TRUE(QFile::exists(source));
}

} // namespace
