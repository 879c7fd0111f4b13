// The other documents and their sub-folders under both index regimes: sub-folder nodes and filters,
// new documents in a sub-folder (and the refusal outside one), moves between sub-folders by grid
// edits, and delete and renumbering across and within sub-folders.
#include "CivilDocumentsFixture.h"

#include "categories/mdlRuleOthrs.h"

using namespace dt;

namespace {

// Checks how the other documents are sorted into sub-folders under two kinds of index standard.
// Under the newer ones the folders come from table rows and a document points to one by number;
// under the older ones three fixed nodes exist and the document's kind decides. A test sets the
// standard, creates documents and then compares table rows with tree and list keys. Changing the
// standard rebuilds the tree, so keys have to be read again afterwards. Document ids run through
// all sub-folders together.
class Othrs : public test::CivilDocuments
{
protected:
    // Sub-folder rows of the newer standards: ORG002 "段階確認書 その2" shown first, ORG001 " 報告 ".
    void addSubFolders()
    {
        // The order number decides the display order, so folder 2 comes before folder 1. The
        // blanks around 報告 show where names are trimmed and where they are shown as stored.
        exec(QStringLiteral("INSERT INTO tOTHRS_SUBFOLDER (FolderID, FolderName, FolderNameJP, vno) VALUES "
                            "(2, 'ORG002', '段階確認書 その2', 1), (1, 'ORG001', ' 報告 ', 2)"));
        // Calling this after the insert rebuilds the tree with nodes for the new rows.
        useIndexRule(6);
    }

    static QStringList keysOf(const Documents &docs)
    {
        QStringList keys;
        for (const Document &d : docs)
            keys << d.Key;
        return keys;
    }
};

TEST_F(Othrs, SubFoldersFollowTheIndexStandard)
{
    // Without rows the newer standard has no sub-folder nodes, and the grid has no choices to
    // offer. A document can still be made.
    EXPECT_EQ(GetOthrsSubFolderNodes().Count(), 0);
    ASSERT_EQ(NewOthrs(1, &tree, nullptr, QString()), 1);
    FillOthrsGrid(&grid, 1);
    grid.setCurrentCell(1, 2);
    SetOthrsGridComboList(&grid);
    EXPECT_EQ(GridComboList(&grid), QString());

    addSubFolders();
    const Documents folders = GetOthrsSubFolderNodes();
    EXPECT_EQ(keysOf(folders), (QStringList{"othrs_folder2", "othrs_folder1"}));
    // The label is the Japanese name followed by the folder code in angle brackets. The grid edits
    // read that code back.
    EXPECT_EQ(folders.Item(1)->Text, QStringLiteral("段階確認書 その2 <ORG002>"));
    EXPECT_EQ(folders.Item(1)->ID, 2);
    EXPECT_EQ(GetOthrsSubFolderFilter(0).where, QString());

    useIndexRule(1);
    // The fixed nodes replace those from the rows. The node -1 takes what is neither of the two
    // named kinds, hence the filter made of two exclusions.
    EXPECT_EQ(keysOf(GetOthrsSubFolderNodes()), (QStringList{"othrs_folder1", "othrs_folder2", "othrs_folder-1"}));
    EXPECT_EQ(GetOthrsSubFolderFilter(-1).where,
              QStringLiteral("othrstypename<>'工事履行報告書' AND othrstypename<>'段階確認書'"));
    EXPECT_EQ(GetOthrsSubFolderFilter(7).where, QString());
}

TEST_F(Othrs, NewDocumentsGoIntoTheirSubFolderAndNowhereElse)
{
    addSubFolders();
    // Neither 0 nor 1000 is an existing sub-folder here. The call returns 0, shows a warning and
    // adds no record.
    for (std::int32_t id : {0, 1000}) {
        EXPECT_EQ(NewOthrs(id, &tree, &list, QString()), 0) << id;
        const ui::MessageRequest &asked = answers.messages.last();
        EXPECT_EQ(asked.text, QStringLiteral("標題を追加できません。"));
        EXPECT_EQ(asked.title, QStringLiteral("その他フォルダ"));
        EXPECT_EQ(asked.icon, ui::Icon::Warning);
    }
    EXPECT_EQ(CountOthrsItems(0), 0);

    ASSERT_EQ(NewOthrs(2, &tree, nullptr, QString()), 1);
    ASSERT_EQ(NewOthrs(1, &tree, nullptr, QString()), 2);
    // The stored kind is a shortened folder name: "段階確認書 その2" gives 段階確認書, and " 報告 " loses its
    // blanks.
    EXPECT_EQ(column(QStringLiteral("SELECT SubFolderID || ':' || othrstypename || ':' || othrsname FROM tOTHRS ORDER BY othrsid")),
              (QStringList{"2:段階確認書:新しい資料1", "1:報告:新しい資料2"}));
    EXPECT_EQ(childKeys(QStringLiteral("othrs_folder2")), QStringList{"dirothrs1"});
    EXPECT_EQ(CountOthrsItems(1), 1);
    // Sub-folder 0 counts the documents of all sub-folders together.
    EXPECT_EQ(CountOthrsItems(0), 2);
    FillOthrsList(&list, 2);
    EXPECT_EQ(ListRowText(list.topLevelItem(0), &list, QStringLiteral("othrstypename")),
              QStringLiteral("段階確認書 その2 <ORG002>"));

    // Under the older standards the node "othrs" itself makes a (その他) document.
    useIndexRule(1);
    ASSERT_EQ(NewOthrs(0, &tree, nullptr, QString()), 3);
    EXPECT_EQ(column(QStringLiteral("SELECT SubFolderID || ':' || othrstypename FROM tOTHRS WHERE othrsid=3")),
              QStringList{"-1:"});
    // Document 2 still has the kind 報告, which is not one of the two named kinds, so it now appears
    // beside the new document 3. Document 1 keeps its place through its kind.
    EXPECT_EQ(childKeys(QStringLiteral("othrs_folder-1")), (QStringList{"dirothrs2", "dirothrs3"}));
    EXPECT_EQ(childKeys(QStringLiteral("othrs_folder2")), QStringList{"dirothrs1"});
}

TEST_F(Othrs, GridEditsMoveTheDocumentBetweenSubFolders)
{
    addSubFolders();
    NewOthrs(1, &tree, nullptr, QStringLiteral("資料"));
    FillOthrsGrid(&grid, 1);
    ASSERT_EQ(grid.Rows(), 4);
    EXPECT_EQ(GridValue(&grid, 1), QStringLiteral(" 報告  <ORG001>"));
    grid.setCurrentCell(1, 2);
    SetOthrsGridComboList(&grid);
    EXPECT_EQ(GridComboList(&grid), QStringLiteral("段階確認書 その2 <ORG002>| 報告  <ORG001>"));

    bool cancel = false;
    // The text before the bracket matches no folder, so the move to sub-folder 2 rests on the code
    // alone.
    QString value = QStringLiteral("何でも <ORG002>");
    SaveOthrsGrid(&grid, 1, 1, value, cancel);
    RefreshOthrsTreeNode(1, &tree, true);
    EXPECT_EQ(column(QStringLiteral("SELECT SubFolderID FROM tOTHRS")), QStringList{"2"});
    EXPECT_EQ(childKeys(QStringLiteral("othrs_folder2")), QStringList{"dirothrs1"});
    EXPECT_EQ(childKeys(QStringLiteral("othrs_folder1")), QStringList());

    // A code without brackets is not recognised. The document gets sub-folder 0 and loses its
    // node, but it still exists and is counted in the total.
    value = QStringLiteral("ORG001");
    SaveOthrsGrid(&grid, 1, 1, value, cancel);
    RefreshOthrsTreeNode(1, &tree, false);
    EXPECT_EQ(column(QStringLiteral("SELECT SubFolderID FROM tOTHRS")), QStringList{"0"});
    EXPECT_EQ(FindNodeByKey(&tree, QStringLiteral("dirothrs1")), nullptr);
    EXPECT_EQ(CountOthrsItems(0), 1);
    EXPECT_FALSE(cancel);

    // Older standards: the kind decides the sub-folder.
    useIndexRule(1);
    FillOthrsGrid(&grid, 1);
    ASSERT_EQ(grid.Rows(), 7);
    // Two kinds are saved in turn, so the second save has to take the document out of one fixed
    // node and put it under another.
    for (const char *kind : {"工事履行報告書", "段階確認書"}) {
        value = QString::fromUtf8(kind);
        SaveOthrsGrid(&grid, 1, 2, value, cancel);
        RefreshOthrsTreeNode(1, &tree, false);
    }
    EXPECT_EQ(childKeys(QStringLiteral("othrs_folder2")), QStringList{"dirothrs1"});
    EXPECT_EQ(childKeys(QStringLiteral("othrs_folder1")), QStringList());
    EXPECT_EQ(CountOthrsItems(1), 0);
    EXPECT_EQ(CountOthrsItems(2), 1);
}

TEST_F(Othrs, DeleteAndRenumberingWorkAcrossAndWithinSubFolders)
{
    addSubFolders();
    // Sub-folder 2 holds the documents 2, 5 and 7; sub-folder 1 the others.
    for (int id = 1; id <= 7; ++id)
        NewOthrs(id == 2 || id == 5 || id == 7 ? 2 : 1, &tree, nullptr, QStringLiteral("D%1").arg(id));
    FillOthrsList(&list, 2);

    // The index is the old id, the value the new one, and 0 leaves a document alone. Here 2 goes
    // to 7, 5 to 2 and 7 to 5, a ring in which each target is still occupied by another document.
    RenumberOthrs({0, 0, 7, 0, 0, 2, 0, 5}, &list, &tree);
    EXPECT_EQ(column(QStringLiteral("SELECT othrsid || othrsname FROM tOTHRS WHERE SubFolderID=2 ORDER BY othrsid")),
              (QStringList{"2D5", "5D7", "7D2"}));
    EXPECT_EQ(column(QStringLiteral("SELECT othrsid || othrsname FROM tOTHRS WHERE SubFolderID=1 ORDER BY othrsid")),
              (QStringList{"1D1", "3D3", "4D4", "6D6"}));
    EXPECT_EQ(FindNodeByKey(&tree, QStringLiteral("dirothrs7"))->text(0), QStringLiteral("D2"));
    EXPECT_EQ(ListRowText(FindListRow(&list, QStringLiteral("docothrs2")), &list, QStringLiteral("othrsname")),
              QStringLiteral("D5"));

    // Deleting document 4 of sub-folder 1 moves the keys of every later document, in any sub-folder.
    answers.answer(ui::Answer::Yes);
    ASSERT_TRUE(DeleteOthrs(4, &tree, &list));
    EXPECT_EQ(answers.messages.last().text, QStringLiteral("選択されたその他資料 'D4' を削除してもよろしいですか?\r\n"));
    // Keys change in place and the nodes are not sorted again. The node of D2 was first and became
    // 7, then 6 after the deletion, so the order reads 6, 2, 4.
    EXPECT_EQ(childKeys(QStringLiteral("othrs_folder2")), (QStringList{"dirothrs6", "dirothrs2", "dirothrs4"}));
    EXPECT_EQ(childKeys(QStringLiteral("othrs_folder1")), (QStringList{"dirothrs1", "dirothrs3", "dirothrs5"}));
    EXPECT_EQ(rowKeys(), (QStringList{"docothrs6", "docothrs2", "docothrs4"}));
    // The gap is closed over the whole table, so ids, serials and order numbers run from 1 to 6
    // whatever the sub-folder.
    EXPECT_EQ(column(QStringLiteral("SELECT othrsid || ':' || serialno || ':' || vno FROM tOTHRS ORDER BY othrsid")),
              (QStringList{"1:1:1", "2:2:2", "3:3:3", "4:4:4", "5:5:5", "6:6:6"}));
}

} // namespace
