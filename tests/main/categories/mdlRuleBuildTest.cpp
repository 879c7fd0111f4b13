// The building-works items: what a kind key maps to, new items and the 図面総数 kept in step,
// deleting and renumbering with their original files and reserve lines, the document list and
// the property grid, and what the module announces of each change.
#include "BuildTestSupport.h"
#include "ShownList.h"

#include "categories/GridRowDefs.h"
#include "categories/mdlBuildLayerList.h"

using namespace dt;
using namespace dt::test;

namespace DT_FILE_LOCAL {

// Fixture for the building-works tests. Its rows are written with plain SQL, so preparing items
// neither announces anything nor fills the candidate lists, and a test may count announcements
// from zero after calling MakeItems.
class BuildData : public BuildProject
{
protected:
    // Items 1..n of a kind, named "資料i", each with one reserve line and one original-file row.
    void MakeItems(const QString &kind, int n)
    {
        // DataID, vno, the row IDs and the digit in each name all start out equal. After a delete
        // or renumbering the digit still tells where a row came from: "2|2|資料3" is the former item
        // 3, now numbered 2.
        for (int i = 1; i <= n; ++i) {
            Exec(QStringLiteral("INSERT INTO [%1] (DataID, DataName, vno, flags1) VALUES (?, ?, ?, 0)")
                     .arg(GetBuildDataTableName(kind)),
                 {i, QStringLiteral("資料%1").arg(i), i});
            Exec(QStringLiteral("INSERT INTO [%1] (ID, DataID, Reserve, vno, flags1) VALUES (?, ?, ?, 1, 0)")
                     .arg(GetBuildReserveTableName(kind)),
                 {i, i, QStringLiteral("予備%1").arg(i)});
            Exec(QStringLiteral("INSERT INTO [%1] (ID, DataID, FileName, vno, flags1) VALUES (?, ?, ?, 1, 0)")
                     .arg(GetBuildOrgTableName(kind)),
                 {i, i, QStringLiteral("org%1.txt").arg(i)});
        }
    }

    // Gives one string per item with the columns joined by "|", such as "1|1|資料1". Sorting by
    // DataID keeps the comparison independent of the order in which rows were written or moved.
    QStringList Items(const QString &kind)
    {
        return Rows(QStringLiteral("SELECT DataID, vno, DataName FROM [%1] ORDER BY DataID").arg(GetBuildDataTableName(kind)));
    }
};

TEST(BuildKindMappings, KindsMapToTheirTablesFoldersPrefixesAndLists)
{
    struct Case
    {
        const char *kind;
        int data, org, reserve, group1, name, software, orgSoftware, scale;
        const char16_t *group;
    };
    // The numbers follow the member order of Case. A 0 means the kind has no such table or list:
    // b_drawf has no group list but is the one kind here with a scale list. The last two rows are
    // unknown keys, and "B_PLAN" shows that the lookup is case-sensitive.
    const Case cases[] = {
        {"b_plan", 42, 43, 44, 43, 45, 47, 48, 0, u"施工計画書"},
        {"b_inspe", 57, 58, 59, 73, 75, 77, 78, 0, u"検査関係資料"},
        {"b_othrs", 66, 67, 68, 91, 93, 95, 96, 0, u""},
        {"b_drawf", 69, 70, 71, 0, 97, 99, 100, 98, u""},
        {"B_PLAN", 0, 0, 0, 0, 0, 0, 0, 0, u""},
        {"x", 0, 0, 0, 0, 0, 0, 0, 0, u""},
    };
    for (const Case &c : cases) {
        const QString kind = QLatin1String(c.kind);
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(GetBuildDataTableCode(kind), c.data);
        EXPECT_EQ(GetBuildOrgTableCode(kind), c.org);
        EXPECT_EQ(GetBuildReserveTableCode(kind), c.reserve);
        EXPECT_EQ(GetBuildGroup1ListCode(kind), c.group1);
        EXPECT_EQ(GetBuildNameListCode(kind), c.name);
        EXPECT_EQ(GetBuildSoftwareListCode(kind), c.software);
        EXPECT_EQ(GetBuildOrgSoftwareListCode(kind), c.orgSoftware);
        EXPECT_EQ(GetBuildScaleListCode(kind), c.scale);
        EXPECT_EQ(GetBuildKindInitialGroup(kind), QString::fromUtf16(c.group));
        // A data table code other than 0 doubles as the mark of a known kind. For b_plan the
        // expected prefix is "docb_plan", for "x" it is empty.
        EXPECT_EQ(GetBuildRowKeyPrefix(kind), c.data ? QStringLiteral("doc") + kind : QString());
        // The number after the prefix is the item: "docb_plan12" gives 12. An unknown kind gives 0
        // even when its key ends in a proper number.
        EXPECT_EQ(BuildDataRowKeyToID(kind, QStringLiteral("doc") + kind + QStringLiteral("12")), c.data ? 12 : 0);
        // A tail that is not a number reads as 0, which cannot be mistaken for an item because the
        // IDs start at 1.
        EXPECT_EQ(BuildDataRowKeyToID(kind, QStringLiteral("doc") + kind + QStringLiteral("x")), 0);
    }
    // Keys are read by position, so the tree's node keys read through the row-key reader as well.
    EXPECT_EQ(BuildDataRowKeyToID(QStringLiteral("b_meet"), QStringLiteral("dirb_meet7")), 7);
    // File keys carry the longer prefix "file" and need their own reader, since the position at
    // which the number starts depends on the prefix.
    EXPECT_EQ(BuildDataFileKeyToID(QStringLiteral("b_drawf"), QStringLiteral("fileb_drawf15")), 15);
    EXPECT_TRUE(IsBuildDrawfKind(QStringLiteral("b_drawf")));
    EXPECT_FALSE(IsBuildDrawfKind(QStringLiteral("b_DRAWF")));
    EXPECT_EQ(GetBuildDataFolder(QStringLiteral("nope")), QString());
}

TEST(BuildLayerList, NamesAndFoldersOfTheTwoLists)
{
    // Any nonzero flag has to select the same list, so -1 is tried beside 1. Comparing the flag
    // with 1 alone would break the second pass.
    for (const int flag : {1, -1}) {
        EXPECT_EQ(GetLayerListFileName(flag), QStringLiteral("LAYERL_O.PDF"));
        EXPECT_EQ(GetLayerListDeliveryFolder(flag), QStringLiteral("DRAWINGF\\ORG"));
    }
    EXPECT_EQ(GetLayerListFileName(0), QStringLiteral("LAYERL_S.PDF"));
    EXPECT_EQ(GetLayerListDeliveryFolder(0), QStringLiteral("DRAWINGF"));
}

TEST_F(BuildData, FoldersAndLayerListPathLieInTheProject)
{
    // The folder name is not the kind key in capitals: b_inspe lies in B_INSPECT. It has to come
    // from the mapping and cannot be derived from the key.
    EXPECT_EQ(GetBuildOrgFolder(QStringLiteral("b_inspe")), GetProjectFolder() + QStringLiteral("\\B_INSPECT\\ORG"));
    // False arrives as flag 0 and so picks LAYERL_S.PDF. The project keeps the list in a LAYERL
    // subfolder, whereas the delivery folder for the same flag is plain DRAWINGF.
    EXPECT_EQ(GetLayerListFilePath(false), GetProjectFolder() + QStringLiteral("\\B_DRAWF\\LAYERL\\LAYERL_S.PDF"));
}

TEST_F(BuildData, NewItemsTakeTheNextIdTheirKindsGroupAndAreAnnouncedWithTheirNodeAndRow)
{
    // With an empty name the item gets a default one that ends in its number, here "新しい資料1".
    const RecordChange first = NewBuildData(ui::Seam(), QStringLiteral("b_inspe"), QString(), QString());
    EXPECT_EQ(first.record.recordId, 1);
    const RecordChange second = NewBuildData(ui::Seam(), QStringLiteral("b_inspe"), QStringLiteral("鍵リスト"), QStringLiteral("Acrobat"));
    // The first row ends in "|||1" because the Japanese file name and the software are both empty.
    // The group comes from the kind although the caller did not pass one.
    EXPECT_EQ(Rows(QStringLiteral("SELECT DataID, DataGroup1, DataName, DataFileNameJP, SoftwareName, vno FROM tBUILD_INSPECT")),
              (QStringList{QStringLiteral("1|検査関係資料|新しい資料1|||1"), QStringLiteral("2|検査関係資料|鍵リスト||Acrobat|2")}));
    EXPECT_EQ(second.kind, RecordChange::Kind::Added);
    EXPECT_EQ(second.record, BuildItemRef(QStringLiteral("b_inspe"), 2));
    EXPECT_EQ(second.folderKey, QStringLiteral("b_inspe"));
    EXPECT_EQ(second.nodeText, QStringLiteral("鍵リスト"));
    // This must be an ASSERT: the lines below dereference the row, and going on without one would
    // be undefined behaviour.
    ASSERT_TRUE(second.row);
    EXPECT_EQ(second.row->key, QStringLiteral("docb_inspe2"));
    EXPECT_EQ(second.row->ref, second.record);
    const ListLayout layout = BuildDataListLayout(QStringLiteral("b_inspe"));
    EXPECT_EQ(Text(layout, *second.row, "DataName"), QStringLiteral("鍵リスト"));
    // List numbers are padded on the left to three characters, so 2 becomes two spaces and "2".
    // The stored vno stays a plain 2, as the query above shows.
    EXPECT_EQ(Text(layout, *second.row, "vno"), QStringLiteral("  2"));
    EXPECT_EQ(Text(layout, *second.row, "filecount"), QStringLiteral("  0"));
    ASSERT_EQ(announced.size(), 2u);
    EXPECT_EQ(announced[1].record, second.record);
    // Only the name the caller gave is offered again. The default name of the first item must not
    // turn up among the candidates.
    EXPECT_EQ(GetCandidateList(GetBuildNameListCode(QStringLiteral("b_inspe")), QStringLiteral("|")), QStringLiteral("|鍵リスト"));
    // The cached list has to match the stored one straight after the change, or a drop-down filled
    // from the cache would miss the new name.
    EXPECT_EQ(BuildCandidateCache(BuildCache::Name), QStringLiteral("|鍵リスト"));

    // IDs are counted per kind, so b_othrs starts at 1 although b_inspe already has two items. Its
    // group stays empty, as its initial group is.
    EXPECT_EQ(NewBuildData(ui::Seam(), QStringLiteral("b_othrs"), QString(), QString()).record.recordId, 1);
    EXPECT_EQ(Rows(QStringLiteral("SELECT DataGroup1 FROM tBUILD_OTHRS")), QStringList{QString()});
    // An unknown kind makes nothing and announces nothing.
    EXPECT_FALSE(NewBuildData(ui::Seam(), QStringLiteral("b_none"), QString(), QString()).Changed());
    // Two items of b_inspe and one of b_othrs make three; the unknown kind added none.
    EXPECT_EQ(announced.size(), 3u);
}

TEST_F(BuildData, NewDrawingIsCutTo64BytesWhileTheListKeepsTheWholeName)
{
    const QString longName = QString(40, QChar(0x56F3)); // 80 bytes
    ASSERT_EQ(NewBuildData(ui::Seam(), QStringLiteral("b_drawf"), longName, QString()).record.recordId, 1);
    // The limit counts two bytes for each of these characters, so 64 bytes hold 32 of the 40. The
    // cut falls between characters and leaves no half of one behind.
    EXPECT_EQ(Rows(QStringLiteral("SELECT DataName, Floor FROM tBUILD_DRAWF")),
              QStringList{QString(32, QChar(0x56F3)) + QStringLiteral("|0")});
    // The candidate is taken from the name as it was passed in, before the cut, so the list and
    // the item differ for long names.
    EXPECT_EQ(GetCandidateList(97, QStringLiteral("|")), QStringLiteral("|") + longName);
}

TEST_F(BuildData, DrawingTotalsFollowTheNumberOfDrawingsUnlessTheUserChangedThem)
{
    // After the loop there are three drawings with the totals 3, 3 and 5. The first two agree with
    // the real number of drawings, and the 5 stands for a value the user typed.
    for (const char *total : {"3", "3", "5"}) {
        const std::int32_t id = NewBuildData(ui::Seam(), QStringLiteral("b_drawf"), QString(), QString()).record.recordId;
        Exec(QStringLiteral("UPDATE tBUILD_DRAWF SET ZumenCount=? WHERE DataID=?"), {QLatin1String(total), id});
    }
    // The fourth drawing takes the number from 3 to 4. Totals that equalled the old number follow
    // it to 4, the 5 is left alone, and the new drawing starts at 4.
    NewBuildData(ui::Seam(), QStringLiteral("b_drawf"), QString(), QString());
    EXPECT_EQ(Rows(QStringLiteral("SELECT ZumenCount FROM tBUILD_DRAWF ORDER BY DataID")),
              (QStringList{QStringLiteral("4"), QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("4")}));

    // Now all four totals agree with the number of drawings, including the former 5, so the
    // deletion below has to bring each remaining one down to 3.
    Exec(QStringLiteral("UPDATE tBUILD_DRAWF SET ZumenCount='4'"));
    // The answer has to be queued before the call, because DeleteBuildData asks its question while
    // it runs.
    answers.answer(ui::Answer::Yes);
    ASSERT_TRUE(DeleteBuildData(ui::Seam(), QStringLiteral("b_drawf"), 2).Changed());
    EXPECT_EQ(Rows(QStringLiteral("SELECT ZumenCount FROM tBUILD_DRAWF")),
              (QStringList{QStringLiteral("3"), QStringLiteral("3"), QStringLiteral("3")}));
}

TEST_F(BuildData, DeletingAnItemClosesTheGapAndSaysWhichItemsTookNewIds)
{
    const QString kind = QStringLiteral("b_plan");
    // Five items with the second one deleted leave an untouched item before the gap and several
    // after it, so both the unchanged and the shifted part are covered.
    MakeItems(kind, 5);
    answers.answer(ui::Answer::Yes);
    const RecordChange change = DeleteBuildData(ui::Seam(), kind, 2);
    EXPECT_EQ(Items(kind), (QStringList{QStringLiteral("1|1|資料1"), QStringLiteral("2|2|資料3"), QStringLiteral("3|3|資料4"),
                                        QStringLiteral("4|4|資料5")}));
    // The reserve lines move with their items: 予備3 now belongs to item 2, and 予備2 is gone with the
    // deleted item.
    EXPECT_EQ(Rows(QStringLiteral("SELECT DataID, Reserve FROM tBUILD_PLAN_RESERVE ORDER BY DataID")),
              (QStringList{QStringLiteral("1|予備1"), QStringLiteral("2|予備3"), QStringLiteral("3|予備4"), QStringLiteral("4|予備5")}));
    // The original files follow their items and keep IDs without gaps.
    EXPECT_EQ(Rows(QStringLiteral("SELECT ID, DataID, FileName FROM tBUILD_PLAN_ORGFILES ORDER BY ID")),
              (QStringList{QStringLiteral("1|1|org1.txt"), QStringLiteral("2|2|org3.txt"), QStringLiteral("3|3|org4.txt"),
                           QStringLiteral("4|4|org5.txt")}));
    EXPECT_EQ(change.kind, RecordChange::Kind::Deleted);
    EXPECT_EQ(change.record, BuildItemRef(kind, 2));
    // The map goes from old ID to new ID and holds just the items that moved. Item 1 kept its
    // number and the deleted 2 has no new one, so neither is in it.
    EXPECT_EQ(change.moved, (std::map<int, int>{{3, 2}, {4, 3}, {5, 4}}));
    // Moved rows show their new number as it is, without the list's padding.
    EXPECT_EQ(change.numberKey, QStringLiteral("vno"));
    EXPECT_EQ(change.numberWidth, 0);
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0].moved, change.moved);
}

TEST_F(BuildData, DeleteQuestionNamesTheFilesThatGoToTheTrash)
{
    const QString kind = QStringLiteral("b_meet");
    MakeItems(kind, 2);
    const QString folder = project + QStringLiteral("/B_MEET");
    // Item 1 ends up with three files on disk: the document itself and two originals. That is the
    // 3 the delete question has to name.
    WriteFile(folder + QStringLiteral("/data.pdf"), "pdf");
    WriteFile(folder + QStringLiteral("/ORG/org1.txt"), "1");
    WriteFile(folder + QStringLiteral("/ORG/extra.txt"), "2");
    Exec(QStringLiteral("UPDATE tBUILD_MEET SET DataFileName='data.pdf' WHERE DataID=1"));
    Exec(QStringLiteral("INSERT INTO tBUILD_MEET_ORGFILES (ID, DataID, FileName, vno, flags1) VALUES (3, 1, 'extra.txt', 2, 0)"));
    // Item 2 names a document that is not on disk, and the next statement takes away its
    // original-file row. The question for it must therefore leave out the sentence about files.
    Exec(QStringLiteral("UPDATE tBUILD_MEET SET DataFileName='gone.pdf' WHERE DataID=2"));
    Exec(QStringLiteral("DELETE FROM tBUILD_MEET_ORGFILES WHERE DataID=2"));

    // The answers are used up in order: No for the deletion of item 2, then Yes for item 1.
    answers.answer(ui::Answer::No).answer(ui::Answer::Yes);
    EXPECT_FALSE(DeleteBuildData(ui::Seam(), kind, 2).Changed());
    EXPECT_TRUE(announced.empty());
    EXPECT_EQ(answers.messages[0].text, QStringLiteral("選択された資料 '資料2' を削除してもよろしいですか?\r\n"));
    EXPECT_EQ(answers.messages[0].defaultButton, 1);
    // A declined question leaves both items in the table, just as it announces nothing.
    EXPECT_EQ(Items(kind).size(), 2);

    ASSERT_TRUE(DeleteBuildData(ui::Seam(), kind, 1).Changed());
    EXPECT_EQ(answers.messages[1].text,
              QStringLiteral("選択された資料 '資料1' を削除してもよろしいですか?\r\n\r\n"
                             "(この資料に関連付けられた 3 個のファイルはごみ箱へ移動します。)"));
    // The files go but the ORG folder stays, now empty.
    EXPECT_EQ(FilesIn(QStringLiteral("B_MEET")), QStringList{QStringLiteral("ORG")});
    EXPECT_TRUE(FilesIn(QStringLiteral("B_MEET/ORG")).isEmpty());
    // Both file rows of item 1 are deleted with it, and item 2 had none left, so the table is
    // empty.
    EXPECT_EQ(Rows(QStringLiteral("SELECT ID, DataID FROM tBUILD_MEET_ORGFILES")), QStringList{});
}

TEST_F(BuildData, RenumberingSwapsItemsWithTheirFilesAndReserveLines)
{
    const QString kind = QStringLiteral("b_sched");
    MakeItems(kind, 3);
    // Index 0 of the order is a filler because item numbers start at 1. An order that leaves each
    // item in its place counts as no change.
    EXPECT_FALSE(RenumberBuildData(ui::Seam(), kind, {0, 1, 2, 3}).Changed());
    EXPECT_EQ(Items(kind), (QStringList{QStringLiteral("1|1|資料1"), QStringLiteral("2|2|資料2"), QStringLiteral("3|3|資料3")}));

    // Items 1 and 2 trade places. A swap is its own inverse, so these numbers alone do not tell
    // whether an entry is an item's old number or its new one.
    const RecordChange change = RenumberBuildData(ui::Seam(), kind, {0, 2, 1, 3});
    EXPECT_EQ(Items(kind), (QStringList{QStringLiteral("1|1|資料2"), QStringLiteral("2|2|資料1"), QStringLiteral("3|3|資料3")}));
    EXPECT_EQ(Rows(QStringLiteral("SELECT DataID, Reserve FROM tBUILD_SCHEDULE_RESERVE ORDER BY DataID")),
              (QStringList{QStringLiteral("1|予備2"), QStringLiteral("2|予備1"), QStringLiteral("3|予備3")}));
    // The file row with ID 1 now belongs to item 2 and the reverse. Deleting closes gaps in the
    // IDs, but here there is no gap to close.
    EXPECT_EQ(Rows(QStringLiteral("SELECT ID, DataID FROM tBUILD_SCHEDULE_ORGFILES ORDER BY ID")),
              (QStringList{QStringLiteral("1|2"), QStringLiteral("2|1"), QStringLiteral("3|3")}));
    // MakeItems wrote 0 into flags1 of each row, and no row may be left marked when the
    // renumbering is done.
    EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM tBUILD_SCHEDULE_ORGFILES WHERE flags1<>0")), QStringList{QStringLiteral("0")});
    // The rows keep their place in the list; their keys and three-character numbers change, and the
    // item shown is shown again.
    EXPECT_EQ(change.kind, RecordChange::Kind::Renumbered);
    EXPECT_EQ(change.record.scope.kindKey, kind);
    EXPECT_EQ(change.moved, (std::map<int, int>{{1, 2}, {2, 1}}));
    EXPECT_EQ(change.numberKey, QStringLiteral("vno"));
    // Unlike after a deletion, whose width is 0, the moved rows are to show their number padded to
    // three characters.
    EXPECT_EQ(change.numberWidth, 3);
    EXPECT_TRUE(change.showRecord);
    // The first call changed nothing and stayed silent, so the swap is the only announcement.
    EXPECT_EQ(announced.size(), 1u);
}

// A list of items that another program renamed meanwhile is not renumbered.
TEST_F(BuildData, ARenumberingOfItemsOtherThanTheListShowedChangesNothing)
{
    const QString kind = QStringLiteral("b_sched");
    MakeItems(kind, 3);
    // The snapshot must be taken before the rename below. It stands for what the user still sees,
    // and RenumberBuildData compares the table with it.
    const ShownRows shown = test::ShownOf(FillBuildDataList(kind));
    Exec(QStringLiteral("UPDATE [%1] SET DataName='改名' WHERE DataID=1").arg(GetBuildDataTableName(kind)));
    // This local hides the fixture's member of the same name, so the messages checked below are
    // those given to this answerer.
    ui::ScriptedAnswerer answers;
    EXPECT_FALSE(RenumberBuildData(ui::Seam(), kind, {0, 2, 1, 3}, shown).Changed());
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_TRUE(answers.messages[0].text.startsWith(QStringLiteral("ほかのプログラムがこのデータを変更していたため")));
    // The other program's new name survives and no item has moved: the check has to come before
    // the first write.
    EXPECT_EQ(Items(kind), (QStringList{QStringLiteral("1|1|改名"), QStringLiteral("2|2|資料2"), QStringLiteral("3|3|資料3")}));
}

TEST_F(BuildData, DocumentListShowsNumbersAndFileCountsInThreeCharacters)
{
    const QString kind = QStringLiteral("b_mater");
    MakeItems(kind, 1);
    // The number 1000 is one digit too long for the three-character columns.
    Exec(QStringLiteral("INSERT INTO tBUILD_MATERIAL (DataID, DataName, DataSubName, DataFileName, vno) "
                        "VALUES (1000, '千', '副', 'sen.pdf', 1000)"));
    const ListContent list = FillBuildDataList(kind);
    ASSERT_EQ(list.rows.size(), 2u);
    const ListRow &row = list.rows[1];
    EXPECT_EQ(row.key, QStringLiteral("docb_mater1000"));
    EXPECT_EQ(row.ref, BuildItemRef(kind, 1000));
    EXPECT_EQ(row.iconKey, QStringLiteral("DOCUMENT"));
    EXPECT_EQ(row.file.Path(), GetBuildDataFolder(kind) + QStringLiteral("\\sen.pdf"));
    // The last three characters are kept, so 1000 shows as "000". The row's key and reference
    // still carry the full 1000 and are what identifies the item.
    EXPECT_EQ(Text(list.layout, row, "vno"), QStringLiteral("000"));
    EXPECT_EQ(Text(list.layout, row, "DataSubName"), QStringLiteral("副"));
    EXPECT_EQ(Text(list.layout, row, "DataFileName"), QStringLiteral("sen.pdf"));
    // Item 1 has no document file name, so its row refers to no file, rather than to the bare
    // folder.
    EXPECT_TRUE(list.rows[0].file.isEmpty());
    EXPECT_EQ(Text(list.layout, list.rows[0], "filecount"), QStringLiteral("  1"));
    EXPECT_EQ(list.layout.firstKey, QStringLiteral("vno"));
    EXPECT_EQ(list.layout.paddedKeys, QStringList{QStringLiteral("FileSize")});
    // Refreshing a single row has to give the same texts as filling the whole list, otherwise a
    // row would change its look after an edit.
    EXPECT_EQ(RefreshBuildDataListItem(kind, 1000)->texts, row.texts);
    // IDs 1 and 1000 exist but 2 does not, and a missing item gives no row.
    EXPECT_FALSE(RefreshBuildDataListItem(kind, 2));

    // The completion drawings have no subtitle column.
    const ListContent drawings = FillBuildDataList(QStringLiteral("b_drawf"));
    EXPECT_EQ(drawings.layout.IndexOf(QStringLiteral("DataSubName")), -1);
    EXPECT_EQ(drawings.layout.columns.size(), 7u);
    EXPECT_TRUE(drawings.rows.empty());
}

TEST_F(BuildData, GridShowsNineOrThirteenRowsOfTheItem)
{
    MakeItems(QStringLiteral("b_plan"), 2);
    MakeItems(QStringLiteral("b_drawf"), 1);
    // ID 10 keeps clear of the reserve rows 1 and 2 that MakeItems wrote, and vno 2 puts this line
    // after 予備1 of the same item.
    Exec(QStringLiteral("INSERT INTO tBUILD_PLAN_RESERVE (ID, DataID, Reserve, vno, flags1) VALUES (10, 1, '二行目', 2, 0)"));
    const GridContent plan = FillBuildDataGrid(QStringLiteral("b_plan"), 1);
    EXPECT_TRUE(plan.exists);
    EXPECT_EQ(plan.base, 19000);
    ASSERT_EQ(plan.values.size(), 9);
    EXPECT_EQ(plan.values[2], QStringLiteral("資料1"));
    // All reserve lines of an item share the last grid row, joined by line breaks in vno order.
    EXPECT_EQ(plan.values[8], QStringLiteral("予備1\r\n二行目"));
    const GridContent drawing = FillBuildDataGrid(QStringLiteral("b_drawf"), 1);
    EXPECT_EQ(drawing.base, 36000);
    EXPECT_EQ(drawing.values.size(), 13);
    // An item that is not there is reported through exists and gives no values at all, rather than
    // a grid of empty ones.
    EXPECT_FALSE(FillBuildDataGrid(QStringLiteral("b_drawf"), 7).exists);
    EXPECT_TRUE(FillBuildDataGrid(QStringLiteral("b_drawf"), 7).values.isEmpty());
}

TEST(BuildGridRows, HelpTextsCarryTheirTitleAndEveryLine)
{
    // Title and text travel in one string with a null character between them, so a comparison must
    // include it and a reader must split there.
    EXPECT_EQ(LoadResString(19048), QStringLiteral("資料情報: 資料作成日") + QChar(0) +
                                         QStringLiteral("※半角数字\n※10 文字\n※必須記入\n\n資料作成日をyyyy-mm-dd形式で記入します。\n\n"
                                                        "月または日が 1 桁の場合は「0」を付加して、必ず 10 桁で記入します。"
                                                        "このシステムでは選択した日付に自動的に書式が付加されます。\n\n"
                                                        "例: 平成18年4月1日の場合、「2006-04-01」"));
    EXPECT_TRUE(LoadResString(36118).startsWith(QStringLiteral("図面情報: 図面ファイル名") + QChar(0) + QStringLiteral("\n※提出する")));
    // The part before the null character is the title alone.
    EXPECT_EQ(LoadResString(36130 + 8).section(QChar(0), 0, 0), QStringLiteral("図面情報: その他/予備"));
}

TEST_F(BuildData, SavingRowsConvertsStoresOffersNamesAndAnnouncesWhatTheListShows)
{
    MakeItems(QStringLiteral("b_plan"), 1);
    MakeItems(QStringLiteral("b_drawf"), 1);

    // Row 8 holds the reserve lines. The blank line is dropped, leaving "a" and "b" numbered 1 and
    // 2 in place of the old 予備1, and the returned value is the text as stored.
    GridSave saved = SaveBuildDataGrid(ui::Seam(), QStringLiteral("b_plan"), 1, 8, QStringLiteral("a\r\n\r\nb"));
    EXPECT_FALSE(saved.refused);
    EXPECT_EQ(saved.value, QStringLiteral("a\r\nb"));
    EXPECT_EQ(Rows(QStringLiteral("SELECT Reserve, vno FROM tBUILD_PLAN_RESERVE WHERE DataID=1 ORDER BY vno")),
              (QStringList{QStringLiteral("a|1"), QStringLiteral("b|2")}));
    SaveBuildDataGrid(ui::Seam(), QStringLiteral("b_plan"), 1, 7, QStringLiteral("説明"));
    // Neither the reserve lines nor the note are in the list or the tree.
    EXPECT_TRUE(announced.empty());

    saved = SaveBuildDataGrid(ui::Seam(), QStringLiteral("b_plan"), 1, 2, QStringLiteral("新しい名称"));
    // The note saved into row 7 above is still there, so saving the name touched its own column
    // only.
    EXPECT_EQ(Rows(QStringLiteral("SELECT DataName, CompNote FROM tBUILD_PLAN")), QStringList{QStringLiteral("新しい名称|説明")});
    EXPECT_EQ(GetCandidateList(45, QStringLiteral("|")), QStringLiteral("|新しい名称"));
    EXPECT_EQ(BuildCandidateCache(BuildCache::Name), QStringLiteral("|新しい名称"));
    // Three saves have run by now, but the name is the first one whose value the list or the tree
    // shows.
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0].kind, RecordChange::Kind::Edited);
    EXPECT_EQ(announced[0].nodeText, QStringLiteral("新しい名称"));
    ASSERT_TRUE(announced[0].row);
    EXPECT_EQ(Text(BuildDataListLayout(QStringLiteral("b_plan")), *announced[0].row, "DataName"), QStringLiteral("新しい名称"));

    // A name typed into the file row is handed back but never names a file.
    saved = SaveBuildDataGrid(ui::Seam(), QStringLiteral("b_plan"), 1, 5, QStringLiteral("typed.pdf"));
    EXPECT_FALSE(saved.refused);
    EXPECT_EQ(saved.value, QStringLiteral("typed.pdf"));
    EXPECT_EQ(Rows(QStringLiteral("SELECT DataFileName FROM tBUILD_PLAN")), QStringList{QString()});

    // Cleared first so that the check below can only be met by the save that follows.
    SetConversionPending(false);
    saved = SaveBuildDataGrid(ui::Seam(), QStringLiteral("b_drawf"), 1, 3, QStringLiteral("12345"));
    // Five digits are cut to four, and the cell is handed the same "1234" that the table receives.
    EXPECT_EQ(saved.value, QStringLiteral("1234"));
    EXPECT_TRUE(IsConversionPending());
    EXPECT_EQ(Rows(QStringLiteral("SELECT ZumenCount FROM tBUILD_DRAWF")), QStringList{QStringLiteral("1234")});

    // A write that fails is refused and reported, and the cell keeps what it showed.
    Exec(QStringLiteral("DROP TABLE tBUILD_DRAWF"));
    saved = SaveBuildDataGrid(ui::Seam(), QStringLiteral("b_drawf"), 1, 0, QStringLiteral("名称"));
    EXPECT_TRUE(saved.refused);
    EXPECT_FALSE(answers.messages.isEmpty());
}

TEST_F(BuildData, DropDownListsFollowTheRowKindAndPhotoStandard)
{
    const QString drawf = QStringLiteral("b_drawf");
    const QString architecture = BuildGridComboText(drawf, 1, 7);
    const QString services = BuildGridComboText(drawf, 1, 8);
    // Each entry begins with "|", so counting the bars counts the entries: 6 and 12.
    EXPECT_EQ(architecture.count(u'|'), 6);
    EXPECT_TRUE(architecture.startsWith(QStringLiteral("|配置図及び案内図\t敷地及び建築物等の面積表、屋外排水系統図|")));
    EXPECT_EQ(services.count(u'|'), 12);
    // With 0 as the last argument both lists are offered, one after the other, which makes 18
    // entries.
    EXPECT_EQ(BuildGridComboText(drawf, 1, 0), architecture + services);
    // Within an entry a tab parts the value from its explanation, as in "1" and "電子納品".
    EXPECT_EQ(BuildGridComboText(drawf, 9, 0), QStringLiteral("|1\t電子納品|0\t紙による納品"));
    // A lone "|" is a list whose single entry is empty. It differs from "..." and from the empty
    // string, which carry no entries.
    EXPECT_EQ(BuildGridComboText(drawf, 6, 0), QStringLiteral("|"));
    EXPECT_EQ(BuildGridComboText(drawf, 10, 0), QStringLiteral("..."));
    EXPECT_EQ(BuildGridComboText(QStringLiteral("b_plan"), 3, 0), QStringLiteral("..."));
    EXPECT_EQ(BuildGridComboText(QStringLiteral("b_plan"), 7, 0), QString());
}

TEST_F(BuildData, TheMainWindowFindsTheModuleThroughTheRegistry)
{
    MakeItems(QStringLiteral("b_maint"), 2);
    // The module is looked up by its category name, so this also fails if the building works are
    // not registered under it.
    CategoryModule &module = CategoryModuleOf(QLatin1String(category::Build));
    // The scope names the kind by its key. The count and the tree nodes are asked for separately
    // and must agree on the two items.
    EXPECT_EQ(module.Count(CategoryScope{0, 0, QStringLiteral("b_maint")}), 2);
    EXPECT_EQ(module.Nodes(CategoryScope{0, 0, QStringLiteral("b_maint")}).Count(), 2);
}

} // namespace
