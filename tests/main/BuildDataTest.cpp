// The building-works items: what a kind key maps to, new items and the 図面総数 kept in step,
// deleting and renumbering with their original files and reserve lines, the document list and
// the property grid.
#include "BuildTestSupport.h"

#include "categories/CategoryViews.h"
#include "categories/mdlBuildLayerList.h"
#include "views/DetailGrid.h"
#include "views/GridRowDefs.h"
#include "views/mdlDTFolderView.h"
#include "common/basMSComctlLib.h"

#include <QHeaderView>
#include <QTreeWidget>

using namespace dt;
using namespace dt::test;

namespace {

// Runs the building-works functions against a project database and compares the tables, the folder
// tree and the document list afterwards. A typical test fills the tables with MakeItems, shows
// them with ShowKind, calls the function under test and reads the result back through Items,
// RowKeys and NodeTexts. ShowKind has to follow MakeItems, since tree and list are filled from the
// tables. Functions that ask the user take their reply from the answers queued beforehand. Tests
// that pass null for tree and list look at the database and files alone.
class BuildData : public BuildProject
{
protected:
    // Items 1..n of a kind, named "資料i", each with one reserve line and one original-file row.
    void MakeItems(const QString &kind, int n)
    {
        // The row IDs equal the item numbers, so this expects empty tables for the kind. Rows a
        // test adds later need higher IDs, as with ID 3 after two items.
        for (int i = 1; i <= n; ++i) {
            // A table name cannot be bound as an SQL parameter, so it is put into the text; the
            // values are bound.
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

    // Each row comes back as its columns joined by "|", so "2|2|資料3" is DataID 2, vno 2 and the
    // name. A name that differs from its number shows which item moved.
    QStringList Items(const QString &kind)
    {
        return Rows(QStringLiteral("SELECT DataID, vno, DataName FROM [%1] ORDER BY DataID").arg(GetBuildDataTableName(kind)));
    }

    // The folder tree of the kind with the nodes the module gives, and the filled document list.
    void ShowKind(const QString &kind)
    {
        // Only the tree is cleared by hand; FillBuildDataList renews the list itself.
        tree.clear();
        QTreeWidgetItem *root = AddFolderNode(&tree, nullptr, QStringLiteral("root"), QStringLiteral("工事"), QStringLiteral("koji"));
        // The folder's key is the bare kind, and NodeTexts finds it again by that key.
        QTreeWidgetItem *folder = AddFolderNode(&tree, root, kind, kind, QStringLiteral("close"));
        for (const Document &d : GetBuildDataNodes(kind))
            AddFolderNode(&tree, folder, d.Key, d.Text, QStringLiteral("docclose"));
        FillBuildDataList(&list, kind);
    }

    // Gives "key=number" in the order the rows stand in the list, not sorted by ID. Padding is
    // kept, so "docb_plan1=  1" and "docb_plan1=1" count as different.
    QStringList RowKeys()
    {
        QStringList keys;
        for (int i = 0; i < list.topLevelItemCount(); ++i)
            keys << ItemKey(list.topLevelItem(i)) + QLatin1Char('=') +
                        ListRowText(list.topLevelItem(i), &list, QStringLiteral("vno"));
        return keys;
    }

    QStringList NodeTexts(const QString &kind)
    {
        QStringList out;
        QTreeWidgetItem *folder = FindNodeByKey(&tree, kind);
        // A kind without a folder in the tree gives an empty list instead of a null access.
        for (int i = 0; folder && i < folder->childCount(); ++i)
            out << ItemKey(folder->child(i)) + QLatin1Char('=') + folder->child(i)->text(0);
        return out;
    }

    // GoogleTest builds a new fixture for each test, so both widgets start empty every time.
    QTreeWidget tree, list;
};

TEST(BuildKindMappings, KindsMapToTheirTablesFoldersPrefixesAndLists)
{
    struct Case
    {
        // The numbers are the expected codes, with 0 for "no such table or list". A known kind can
        // have zeros too: b_drawf has no group list, and only b_drawf has a scale list here.
        const char *kind;
        int data, org, reserve, group1, name, software, orgSoftware, scale;
        const char16_t *group;
    };
    // "B_PLAN" and "x" must both map to nothing, which shows that kinds are compared with their
    // case. b_othrs has a group list, code 91, but starts with an empty group.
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
        // A data code of 0 marks an unknown kind here, for which the prefix must be empty and the
        // key below must read as 0.
        EXPECT_EQ(GetBuildRowKeyPrefix(kind), c.data ? QStringLiteral("doc") + kind : QString());
        EXPECT_EQ(BuildDataRowKeyToID(kind, QStringLiteral("doc") + kind + QStringLiteral("12")), c.data ? 12 : 0);
        // A key whose tail is no number gives 0, which no real item uses, as IDs start at 1.
        EXPECT_EQ(BuildDataRowKeyToID(kind, QStringLiteral("doc") + kind + QStringLiteral("x")), 0);
    }
    // Keys are read by position, so the tree's node keys read through the row-key reader as well.
    EXPECT_EQ(BuildDataRowKeyToID(QStringLiteral("b_meet"), QStringLiteral("dirb_meet7")), 7);
    // File keys start with the four letters "file", one more than "doc" or "dir", so they need a
    // reader of their own.
    EXPECT_EQ(BuildDataFileKeyToID(QStringLiteral("b_drawf"), QStringLiteral("fileb_drawf15")), 15);
    EXPECT_TRUE(IsBuildDrawfKind(QStringLiteral("b_drawf")));
    EXPECT_FALSE(IsBuildDrawfKind(QStringLiteral("b_DRAWF")));
    EXPECT_EQ(GetBuildDataFolder(QStringLiteral("nope")), QString());
}

TEST(BuildLayerList, NamesAndFoldersOfTheTwoLists)
{
    // Both 1 and -1 count as set, so callers may pass either form of true.
    for (const int flag : {1, -1}) {
        EXPECT_EQ(GetLayerListFileName(flag), QStringLiteral("LAYERL_O.PDF"));
        EXPECT_EQ(GetLayerListDeliveryFolder(flag), QStringLiteral("DRAWINGF\\ORG"));
    }
    EXPECT_EQ(GetLayerListFileName(0), QStringLiteral("LAYERL_S.PDF"));
    EXPECT_EQ(GetLayerListDeliveryFolder(0), QStringLiteral("DRAWINGF"));
}

TEST_F(BuildData, FoldersAndLayerListPathLieInTheProject)
{
    EXPECT_EQ(GetBuildOrgFolder(QStringLiteral("b_inspe")), GetProjectFolder() + QStringLiteral("\\B_INSPECT\\ORG"));
    // The path inside the project is B_DRAWF\LAYERL, unlike the delivery folder DRAWINGF that the
    // same list gets above.
    EXPECT_EQ(GetLayerListFilePath(false), GetProjectFolder() + QStringLiteral("\\B_DRAWF\\LAYERL\\LAYERL_S.PDF"));
}

TEST_F(BuildData, NewItemsTakeTheNextIdTheirKindsGroupAndAppearSelected)
{
    // Fills tree and list while the kind is still empty, so that the nodes and rows checked below
    // come from NewBuildData itself.
    ShowKind(QStringLiteral("b_inspe"));
    // An empty name is replaced by 新しい資料 and the number, here 新しい資料1.
    EXPECT_EQ(NewBuildData(&tree, &list, QStringLiteral("b_inspe"), QString(), QString()), 1);
    EXPECT_EQ(NewBuildData(&tree, &list, QStringLiteral("b_inspe"), QStringLiteral("鍵リスト"), QStringLiteral("Acrobat")), 2);
    EXPECT_EQ(Rows(QStringLiteral("SELECT DataID, DataGroup1, DataName, DataFileNameJP, SoftwareName, vno FROM tBUILD_INSPECT")),
              (QStringList{QStringLiteral("1|検査関係資料|新しい資料1|||1"), QStringLiteral("2|検査関係資料|鍵リスト||Acrobat|2")}));
    // Node keys begin with "dir" and row keys with "doc", both followed by the kind and the
    // DataID.
    EXPECT_EQ(NodeTexts(QStringLiteral("b_inspe")),
              (QStringList{QStringLiteral("dirb_inspe1=新しい資料1"), QStringLiteral("dirb_inspe2=鍵リスト")}));
    EXPECT_EQ(SelectedListRowKey(&list), QStringLiteral("docb_inspe2"));
    // Only the name that was passed in becomes a candidate; the made-up 新しい資料1 of the first item
    // stays out of the list.
    EXPECT_EQ(GetCandidateList(GetBuildNameListCode(QStringLiteral("b_inspe")), QStringLiteral("|")), QStringLiteral("|鍵リスト"));
    // The cached list must match the stored one straight after the insert.
    EXPECT_EQ(BuildCandidateCache(BuildCache::Name), QStringLiteral("|鍵リスト"));

    // Without a list the new node is the selection.
    EXPECT_EQ(NewBuildData(&tree, nullptr, QStringLiteral("b_othrs"), QString(), QString()), 1);
    EXPECT_EQ(Rows(QStringLiteral("SELECT DataGroup1 FROM tBUILD_OTHRS")), QStringList{QString()});
}

TEST_F(BuildData, NewDrawingIsCutTo64BytesWhileTheListKeepsTheWholeName)
{
    const QString longName = QString(40, QChar(0x56F3)); // 80 bytes
    ASSERT_EQ(NewBuildData(nullptr, nullptr, QStringLiteral("b_drawf"), longName, QString()), 1);
    // 56F3 takes two bytes in the count used here, so 64 bytes hold 32 of the 40 characters.
    EXPECT_EQ(Rows(QStringLiteral("SELECT DataName, Floor FROM tBUILD_DRAWF")),
              QStringList{QString(32, QChar(0x56F3)) + QStringLiteral("|0")});
    // 97 is the name list code of b_drawf. The cut applies to the table column only.
    EXPECT_EQ(GetCandidateList(97, QStringLiteral("|")), QStringLiteral("|") + longName);
}

TEST_F(BuildData, DrawingTotalsFollowTheNumberOfDrawingsUnlessTheUserChangedThem)
{
    // Simulates totals typed by the user after each new drawing. With three drawings, the two
    // values of 3 equal the count and pass for untouched, while 5 does not.
    for (const char *total : {"3", "3", "5"}) {
        const std::int32_t id = NewBuildData(nullptr, nullptr, QStringLiteral("b_drawf"), QString(), QString());
        Exec(QStringLiteral("UPDATE tBUILD_DRAWF SET ZumenCount=? WHERE DataID=?"), {QLatin1String(total), id});
    }
    // The fourth drawing raises the count from 3 to 4: the two totals of 3 become 4, the 5 stays,
    // and the new row starts with 4.
    NewBuildData(nullptr, nullptr, QStringLiteral("b_drawf"), QString(), QString());
    EXPECT_EQ(Rows(QStringLiteral("SELECT ZumenCount FROM tBUILD_DRAWF ORDER BY DataID")),
              (QStringList{QStringLiteral("4"), QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("4")}));

    // Sets all four totals to the present count, so that the deletion must bring the three
    // remaining ones down to 3.
    Exec(QStringLiteral("UPDATE tBUILD_DRAWF SET ZumenCount='4'"));
    // Deleting asks first, so the reply has to be queued before the call.
    answers.answer(ui::Answer::Yes);
    ASSERT_TRUE(DeleteBuildData(nullptr, nullptr, QStringLiteral("b_drawf"), 2));
    EXPECT_EQ(Rows(QStringLiteral("SELECT ZumenCount FROM tBUILD_DRAWF")),
              (QStringList{QStringLiteral("3"), QStringLiteral("3"), QStringLiteral("3")}));
}

TEST_F(BuildData, DeletingAnItemClosesTheGapAndReKeysNodesAndRows)
{
    const QString kind = QStringLiteral("b_plan");
    // Five items leave three behind the deleted one, so the renumbering has to work through a run
    // of rows and not just one.
    MakeItems(kind, 5);
    ShowKind(kind);
    answers.answer(ui::Answer::Yes);
    ASSERT_TRUE(DeleteBuildData(&tree, &list, kind, 2));
    // DataID and vno both close up: 資料3 goes from 3 to 2, 資料4 from 4 to 3 and 資料5 from 5 to 4.
    EXPECT_EQ(Items(kind), (QStringList{QStringLiteral("1|1|資料1"), QStringLiteral("2|2|資料3"), QStringLiteral("3|3|資料4"),
                                        QStringLiteral("4|4|資料5")}));
    // Reserve lines must move with their item; 予備3 left at DataID 3 would show up under 資料4.
    EXPECT_EQ(Rows(QStringLiteral("SELECT DataID, Reserve FROM tBUILD_PLAN_RESERVE ORDER BY DataID")),
              (QStringList{QStringLiteral("1|予備1"), QStringLiteral("2|予備3"), QStringLiteral("3|予備4"), QStringLiteral("4|予備5")}));
    // The original files follow their items and keep IDs without gaps.
    EXPECT_EQ(Rows(QStringLiteral("SELECT ID, DataID, FileName FROM tBUILD_PLAN_ORGFILES ORDER BY ID")),
              (QStringList{QStringLiteral("1|1|org1.txt"), QStringLiteral("2|2|org3.txt"), QStringLiteral("3|3|org4.txt"),
                           QStringLiteral("4|4|org5.txt")}));
    // Row 1 lies before the gap and keeps the padded number from the fill; the rows behind it get
    // new numbers, written without padding.
    EXPECT_EQ(RowKeys(), (QStringList{QStringLiteral("docb_plan1=  1"), QStringLiteral("docb_plan2=2"),
                                      QStringLiteral("docb_plan3=3"), QStringLiteral("docb_plan4=4")}));
    EXPECT_EQ(NodeTexts(kind), (QStringList{QStringLiteral("dirb_plan1=資料1"), QStringLiteral("dirb_plan2=資料3"),
                                            QStringLiteral("dirb_plan3=資料4"), QStringLiteral("dirb_plan4=資料5")}));
}

TEST_F(BuildData, DeleteQuestionNamesTheFilesThatGoToTheTrash)
{
    const QString kind = QStringLiteral("b_meet");
    MakeItems(kind, 2);
    const QString folder = project + QStringLiteral("/B_MEET");
    // The document file lies in the kind's own folder and the original files in its ORG subfolder.
    WriteFile(folder + QStringLiteral("/data.pdf"), "pdf");
    WriteFile(folder + QStringLiteral("/ORG/org1.txt"), "1");
    WriteFile(folder + QStringLiteral("/ORG/extra.txt"), "2");
    Exec(QStringLiteral("UPDATE tBUILD_MEET SET DataFileName='data.pdf' WHERE DataID=1"));
    // Gives item 1 a second original file. ID 3 is the next free one after the two rows of
    // MakeItems. With data.pdf, org1.txt and extra.txt the item now has three files.
    Exec(QStringLiteral("INSERT INTO tBUILD_MEET_ORGFILES (ID, DataID, FileName, vno, flags1) VALUES (3, 1, 'extra.txt', 2, 0)"));
    // Item 2 names a file that is not on disk and loses its original-file row below, so its
    // question must not mention any files.
    Exec(QStringLiteral("UPDATE tBUILD_MEET SET DataFileName='gone.pdf' WHERE DataID=2"));
    Exec(QStringLiteral("DELETE FROM tBUILD_MEET_ORGFILES WHERE DataID=2"));

    // The replies are used in order: No for item 2, then Yes for item 1.
    answers.answer(ui::Answer::No).answer(ui::Answer::Yes);
    EXPECT_FALSE(DeleteBuildData(nullptr, nullptr, kind, 2));
    EXPECT_EQ(answers.messages[0].text, QStringLiteral("選択された資料 '資料2' を削除してもよろしいですか?\r\n"));
    EXPECT_EQ(answers.messages[0].defaultButton, 1);
    // After No, both items must still be there.
    EXPECT_EQ(Items(kind).size(), 2);

    ASSERT_TRUE(DeleteBuildData(nullptr, nullptr, kind, 1));
    // The count of 3 takes in the document and both originals.
    EXPECT_EQ(answers.messages[1].text,
              QStringLiteral("選択された資料 '資料1' を削除してもよろしいですか?\r\n\r\n"
                             "(この資料に関連付けられた 3 個のファイルはごみ箱へ移動します。)"));
    // The ORG folder itself stays; only the files in it are moved away.
    EXPECT_EQ(FilesIn(QStringLiteral("B_MEET")), QStringList{QStringLiteral("ORG")});
    EXPECT_TRUE(FilesIn(QStringLiteral("B_MEET/ORG")).isEmpty());
    // Empty because item 1's rows go with it and item 2's row was removed above; item 2 lives on
    // as item 1 without originals.
    EXPECT_EQ(Rows(QStringLiteral("SELECT ID, DataID FROM tBUILD_MEET_ORGFILES")), QStringList{});
}

TEST_F(BuildData, RenumberingSwapsItemsWithTheirFilesAndReserveLines)
{
    const QString kind = QStringLiteral("b_sched");
    MakeItems(kind, 3);
    ShowKind(kind);
    // The array is indexed by item number, so entry 0 is only a filler. Each item mapped to itself
    // must change nothing.
    RenumberBuildData(&list, &tree, kind, {0, 1, 2, 3});
    EXPECT_EQ(Items(kind), (QStringList{QStringLiteral("1|1|資料1"), QStringLiteral("2|2|資料2"), QStringLiteral("3|3|資料3")}));

    // Swaps items 1 and 2 and leaves 3 alone. A swap reads the same from old to new and from new
    // to old, so this test does not tell which way the array is meant.
    RenumberBuildData(&list, &tree, kind, {0, 2, 1, 3});
    EXPECT_EQ(Items(kind), (QStringList{QStringLiteral("1|1|資料2"), QStringLiteral("2|2|資料1"), QStringLiteral("3|3|資料3")}));
    // Both items exist throughout, so a plain update of 1 to 2 would mix their lines; each reserve
    // line must end up with its own item.
    EXPECT_EQ(Rows(QStringLiteral("SELECT DataID, Reserve FROM tBUILD_SCHEDULE_RESERVE ORDER BY DataID")),
              (QStringList{QStringLiteral("1|予備2"), QStringLiteral("2|予備1"), QStringLiteral("3|予備3")}));
    // Unlike a deletion, the swap keeps the row IDs and changes only the DataID they point to: row
    // 1 now belongs to item 2.
    EXPECT_EQ(Rows(QStringLiteral("SELECT ID, DataID FROM tBUILD_SCHEDULE_ORGFILES ORDER BY ID")),
              (QStringList{QStringLiteral("1|2"), QStringLiteral("2|1"), QStringLiteral("3|3")}));
    // MakeItems wrote flags1 as 0 everywhere, so any other value would be a mark left behind by
    // the renumbering.
    EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM tBUILD_SCHEDULE_ORGFILES WHERE flags1<>0")), QStringList{QStringLiteral("0")});
    // The rows keep their place in the list; their keys and numbers change.
    EXPECT_EQ(RowKeys(), (QStringList{QStringLiteral("docb_sched2=  2"), QStringLiteral("docb_sched1=  1"),
                                      QStringLiteral("docb_sched3=  3")}));
    // The nodes keep their places as well: the first one still reads 資料1 but now carries the key
    // of item 2.
    EXPECT_EQ(NodeTexts(kind), (QStringList{QStringLiteral("dirb_sched2=資料1"), QStringLiteral("dirb_sched1=資料2"),
                                            QStringLiteral("dirb_sched3=資料3")}));
}

TEST_F(BuildData, DocumentListShowsNumbersAndFileCountsInThreeCharacters)
{
    const QString kind = QStringLiteral("b_mater");
    MakeItems(kind, 1);
    // A number of four digits, to go past the width of three characters. The row gets neither a
    // document file nor original files.
    Exec(QStringLiteral("INSERT INTO tBUILD_MATERIAL (DataID, DataName, DataSubName, vno) VALUES (1000, '千', '副', 1000)"));
    FillBuildDataList(&list, kind);
    ASSERT_EQ(list.topLevelItemCount(), 2);
    QTreeWidgetItem *row = FindListRow(&list, QStringLiteral("docb_mater1000"));
    ASSERT_TRUE(row);
    // Only the last three characters are shown, so 1000 appears as "000". The key above still
    // carries the full number.
    EXPECT_EQ(ListRowText(row, &list, QStringLiteral("vno")), QStringLiteral("000"));
    EXPECT_EQ(ListRowText(row, &list, QStringLiteral("DataSubName")), QStringLiteral("副"));
    // An item without a document file is shown as a broken link.
    EXPECT_EQ(ListRowText(row, &list, QStringLiteral("FileType")), QStringLiteral("( ! ) リンク切れ"));
    // The single original file from MakeItems, padded to three characters.
    EXPECT_EQ(ListRowText(FindListRow(&list, QStringLiteral("docb_mater1")), &list, QStringLiteral("filecount")),
              QStringLiteral("  1"));
    // logicalIndex(0) is the column shown leftmost, which need not be the first one created.
    EXPECT_EQ(list.header()->logicalIndex(0), ListColumnIndex(&list, QStringLiteral("vno")));

    // The completion drawings have no subtitle column.
    FillBuildDataList(&list, QStringLiteral("b_drawf"));
    // -1 means that the column does not exist. Filling for another kind must rebuild the columns,
    // not just the rows.
    EXPECT_EQ(ListColumnIndex(&list, QStringLiteral("DataSubName")), -1);
    // No drawings were made, so a row here would be left over from b_mater.
    EXPECT_EQ(list.topLevelItemCount(), 0);
}

TEST_F(BuildData, GridShowsNineOrThirteenRowsAndResetsTheCellOnlyWhenTheCountChanges)
{
    MakeItems(QStringLiteral("b_plan"), 2);
    MakeItems(QStringLiteral("b_drawf"), 1);
    // ID 10 keeps clear of the rows MakeItems wrote; vno 2 makes this the second line of item 1's
    // reserve text.
    Exec(QStringLiteral("INSERT INTO tBUILD_PLAN_RESERVE (ID, DataID, Reserve, vno, flags1) VALUES (10, 1, '二行目', 2, 0)"));
    DetailGrid grid;
    FillBuildDataGrid(&grid, QStringLiteral("b_plan"), 1);
    ASSERT_EQ(grid.Rows(), 9);
    EXPECT_EQ(GridValue(&grid, 2), QStringLiteral("資料1"));
    // The reserve lines are stored one per table row and joined with line breaks in the order of
    // vno.
    EXPECT_EQ(GridValue(&grid, 8), QStringLiteral("予備1\r\n二行目"));
    // A marker to tell the two cases apart: it survives a fill with the same number of rows and is
    // replaced by "-1" when the number changes.
    grid.setTag(QStringLiteral("keep"));
    FillBuildDataGrid(&grid, QStringLiteral("b_plan"), 2);
    EXPECT_EQ(grid.Tag(), QStringLiteral("keep"));
    FillBuildDataGrid(&grid, QStringLiteral("b_drawf"), 1);
    EXPECT_EQ(grid.Rows(), 13);
    EXPECT_EQ(grid.Tag(), QStringLiteral("-1"));
    // There is no drawing 7; the grid ends up empty rather than keeping the rows of drawing 1.
    FillBuildDataGrid(&grid, QStringLiteral("b_drawf"), 7);
    EXPECT_EQ(grid.Rows(), 0);
}

TEST(BuildGridRows, HelpTextsCarryTheirTitleAndEveryLine)
{
    // A help text is the title, a null character and then the body. The null is added as a QChar
    // of its own because a string literal would make it easy to lose.
    EXPECT_EQ(LoadResString(19048), QStringLiteral("資料情報: 資料作成日") + QChar(0) +
                                         QStringLiteral("※半角数字\n※10 文字\n※必須記入\n\n資料作成日をyyyy-mm-dd形式で記入します。\n\n"
                                                        "月または日が 1 桁の場合は「0」を付加して、必ず 10 桁で記入します。"
                                                        "このシステムでは選択した日付に自動的に書式が付加されます。\n\n"
                                                        "例: 平成18年4月1日の場合、「2006-04-01」"));
    // The body may itself begin with a line break, which must survive after the null character.
    EXPECT_TRUE(LoadResString(36118).startsWith(QStringLiteral("図面情報: 図面ファイル名") + QChar(0) + QStringLiteral("\n※提出する")));
    // Section 0 is the part before the null character, that is, the title.
    EXPECT_EQ(LoadResString(36130 + 8).section(QChar(0), 0, 0), QStringLiteral("図面情報: その他/予備"));
}

TEST_F(BuildData, SavingRowsConvertsStoresAndOffersNames)
{
    MakeItems(QStringLiteral("b_plan"), 1);
    MakeItems(QStringLiteral("b_drawf"), 1);
    DetailGrid grid;
    FillBuildDataGrid(&grid, QStringLiteral("b_plan"), 1);
    // Starts as true so that the check for false proves that the save itself cleared it.
    bool cancel = true;

    QString value = QStringLiteral("a\r\n\r\nb");
    // The value goes in by reference and comes back as stored: the blank line is dropped, leaving
    // "a" and "b".
    SaveBuildDataGrid(&grid, QStringLiteral("b_plan"), 1, 8, value, cancel);
    EXPECT_FALSE(cancel);
    EXPECT_EQ(value, QStringLiteral("a\r\nb"));
    // The new lines replace the old 予備1 and are numbered from 1 without a gap for the dropped
    // line.
    EXPECT_EQ(Rows(QStringLiteral("SELECT Reserve, vno FROM tBUILD_PLAN_RESERVE WHERE DataID=1 ORDER BY vno")),
              (QStringList{QStringLiteral("a|1"), QStringLiteral("b|2")}));

    value = QStringLiteral("新しい名称");
    SaveBuildDataGrid(&grid, QStringLiteral("b_plan"), 1, 2, value, cancel);
    value = QStringLiteral("説明");
    SaveBuildDataGrid(&grid, QStringLiteral("b_plan"), 1, 7, value, cancel);
    EXPECT_EQ(Rows(QStringLiteral("SELECT DataName, CompNote FROM tBUILD_PLAN")), QStringList{QStringLiteral("新しい名称|説明")});
    // 45 is the name list code of b_plan. Saving a name has to update both the stored list and the
    // cache checked next.
    EXPECT_EQ(GetCandidateList(45, QStringLiteral("|")), QStringLiteral("|新しい名称"));
    EXPECT_EQ(BuildCandidateCache(BuildCache::Name), QStringLiteral("|新しい名称"));

    // A name typed into the file row is handed back but never names a file.
    value = QStringLiteral("typed.pdf");
    SaveBuildDataGrid(&grid, QStringLiteral("b_plan"), 1, 5, value, cancel);
    EXPECT_FALSE(cancel);
    EXPECT_EQ(Rows(QStringLiteral("SELECT DataFileName FROM tBUILD_PLAN")), QStringList{QString()});

    FillBuildDataGrid(&grid, QStringLiteral("b_drawf"), 1);
    value = QStringLiteral("12345");
    // Clears the flag first, so that finding it set afterwards can only come from the save that
    // shortens the value.
    SetConversionPending(false);
    SaveBuildDataGrid(&grid, QStringLiteral("b_drawf"), 1, 3, value, cancel);
    // The total holds four characters: "12345" becomes "1234", both in the value handed back and
    // in the table.
    EXPECT_EQ(value, QStringLiteral("1234"));
    EXPECT_TRUE(IsConversionPending());
    EXPECT_EQ(Rows(QStringLiteral("SELECT ZumenCount FROM tBUILD_DRAWF")), QStringList{QStringLiteral("1234")});

    // Without a grid the save must report itself as cancelled.
    SaveBuildDataGrid(nullptr, QStringLiteral("b_drawf"), 1, 3, value, cancel);
    EXPECT_TRUE(cancel);
}

TEST_F(BuildData, DropDownListsFollowTheRowKindAndPhotoStandard)
{
    const QString drawf = QStringLiteral("b_drawf");
    const QString architecture = BuildGridComboText(drawf, 1, 7);
    const QString services = BuildGridComboText(drawf, 1, 8);
    // Each entry starts with "|", so counting the bars counts the entries: 6 here and 12 in the
    // other list. A tab divides an entry from its explanation.
    EXPECT_EQ(architecture.count(u'|'), 6);
    EXPECT_TRUE(architecture.startsWith(QStringLiteral("|配置図及び案内図\t敷地及び建築物等の面積表、屋外排水系統図|")));
    EXPECT_EQ(services.count(u'|'), 12);
    // With 0 both lists are given one after the other, 18 entries in all.
    EXPECT_EQ(BuildGridComboText(drawf, 1, 0), architecture + services);
    EXPECT_EQ(BuildGridComboText(drawf, 9, 0), QStringLiteral("|1\t電子納品|0\t紙による納品"));
    // A lone "|" is a list without entries, different from the "..." of row 10 and from the empty
    // text of row 7 in b_plan.
    EXPECT_EQ(BuildGridComboText(drawf, 6, 0), QStringLiteral("|"));
    EXPECT_EQ(BuildGridComboText(drawf, 10, 0), QStringLiteral("..."));
    EXPECT_EQ(BuildGridComboText(QStringLiteral("b_plan"), 3, 0), QStringLiteral("..."));
    // This row has no list at all, so the result is an empty string and not "|".
    EXPECT_EQ(BuildGridComboText(QStringLiteral("b_plan"), 7, 0), QString());
}

TEST_F(BuildData, TheMainWindowFindsTheModuleThroughTheRegistry)
{
    MakeItems(QStringLiteral("b_maint"), 2);
    // Fetches the module by its category key instead of calling the build functions directly, so a
    // missing registration shows up here.
    CategoryModule &module = CategoryModuleOf(QLatin1String(category::Build));
    // The kind travels in the scope's text. Neither tree nor list is filled, so both counts must
    // come from the project's tables.
    EXPECT_EQ(module.Count(CategoryScope{0, 0, QStringLiteral("b_maint")}), 2);
    EXPECT_EQ(module.Nodes(CategoryScope{0, 0, QStringLiteral("b_maint")}).Count(), 2);
}

} // namespace
