// The other documents and their sub-folders under both index regimes: sub-folder nodes and filters,
// new documents in a sub-folder (and the refusal outside one), moves between sub-folders by grid
// edits, and delete and renumbering across and within sub-folders.
#include "CivilDocumentsFixture.h"

#include "categories/mdlRuleOthrs.h"

using namespace dt;

namespace DT_FILE_LOCAL {

class Othrs : public test::CivilDocuments
{
protected:
    // Sub-folder rows of the newer standards: ORG002 "段階確認書 その2" shown first, ORG001 " 報告 ".
    void addSubFolders()
    {
        exec(QStringLiteral("INSERT INTO tOTHRS_SUBFOLDER (FolderID, FolderName, FolderNameJP, vno) VALUES "
                            "(2, 'ORG002', '段階確認書 その2', 1), (1, 'ORG001', ' 報告 ', 2)"));
        useIndexRule(6);
    }

    // The sub-folder node the last announced change puts the record's node under.
    QString lastFolder() const { return announced.empty() ? QString() : announced.back().folderKey; }
};

TEST_F(Othrs, SubFoldersFollowTheIndexStandard)
{
    EXPECT_EQ(GetOthrsSubFolderNodes().Count(), 0);
    ASSERT_EQ(NewOthrs(ui::Seam(), 1, QString()).record.recordId, 1);
    ASSERT_TRUE(FillOthrsGrid(1).exists);
    EXPECT_EQ(SetOthrsGridComboList(1), QString());

    addSubFolders();
    const Documents folders = GetOthrsSubFolderNodes();
    EXPECT_EQ(keysOf(folders), (QStringList{"othrs_folder2", "othrs_folder1"}));
    EXPECT_EQ(folders.Item(1)->Text, QStringLiteral("段階確認書 その2 <ORG002>"));
    EXPECT_EQ(folders.Item(1)->ID, 2);
    EXPECT_EQ(GetOthrsSubFolderFilter(0).where, QString());

    useIndexRule(1);
    EXPECT_EQ(keysOf(GetOthrsSubFolderNodes()), (QStringList{"othrs_folder1", "othrs_folder2", "othrs_folder-1"}));
    EXPECT_EQ(GetOthrsSubFolderFilter(-1).where,
              QStringLiteral("othrstypename<>'工事履行報告書' AND othrstypename<>'段階確認書'"));
    EXPECT_EQ(GetOthrsSubFolderFilter(7).where, QString());
}

TEST_F(Othrs, NewDocumentsGoIntoTheirSubFolderAndNowhereElse)
{
    addSubFolders();
    for (std::int32_t id : {0, 1000}) {
        EXPECT_FALSE(NewOthrs(ui::Seam(), id, QString()).Changed()) << id;
        const ui::MessageRequest &asked = answers.messages.last();
        EXPECT_EQ(asked.text, QStringLiteral("標題を追加できません。"));
        EXPECT_EQ(asked.title, QStringLiteral("その他フォルダ"));
        EXPECT_EQ(asked.icon, ui::Icon::Warning);
    }
    EXPECT_EQ(CountOthrsItems(0), 0);
    EXPECT_TRUE(announced.empty());

    const RecordChange first = NewOthrs(ui::Seam(), 2, QString());
    ASSERT_EQ(first.record.recordId, 1);
    EXPECT_EQ(first.folderKey, QStringLiteral("othrs_folder2"));
    EXPECT_EQ(first.record.scope.selector, 2);
    ASSERT_EQ(NewOthrs(ui::Seam(), 1, QString()).record.recordId, 2);
    EXPECT_EQ(column(QStringLiteral("SELECT SubFolderID || ':' || othrstypename || ':' || othrsname FROM tOTHRS ORDER BY othrsid")),
              (QStringList{"2:段階確認書:新しい資料1", "1:報告:新しい資料2"}));
    EXPECT_EQ(keysOf(GetOthrsNodes(2)), QStringList{"dirothrs1"});
    EXPECT_EQ(CountOthrsItems(1), 1);
    EXPECT_EQ(CountOthrsItems(0), 2);
    const ListContent list = FillOthrsList(2);
    ASSERT_EQ(list.rows.size(), 1u);
    EXPECT_EQ(text(list, list.rows[0], QStringLiteral("othrstypename")), QStringLiteral("段階確認書 その2 <ORG002>"));
    EXPECT_TRUE(list.layout.firstKey.isEmpty());

    // Under the older standards the node "othrs" itself makes a (その他) document.
    useIndexRule(1);
    const RecordChange other = NewOthrs(ui::Seam(), 0, QString());
    ASSERT_EQ(other.record.recordId, 3);
    EXPECT_EQ(other.folderKey, QStringLiteral("othrs_folder-1"));
    EXPECT_EQ(other.record.scope.selector, -1);
    EXPECT_EQ(column(QStringLiteral("SELECT SubFolderID || ':' || othrstypename FROM tOTHRS WHERE othrsid=3")),
              QStringList{"-1:"});
    EXPECT_EQ(keysOf(GetOthrsNodes(-1)), (QStringList{"dirothrs2", "dirothrs3"}));
    EXPECT_EQ(keysOf(GetOthrsNodes(2)), QStringList{"dirothrs1"});
}

// The new-title command needs a sub-folder: "othrs" makes a document only under the older
// standards, a record directly under it none; adding a file there under the newer ones is refused
// with a message.
TEST_F(Othrs, CommandsMakeDocumentsOnlyInsideASubFolder)
{
    addSubFolders();
    CategoryModule &othrs = module(category::Othrs);
    const CategoryItem top = NodeItem(QStringLiteral("othrs"), QStringLiteral("root"));
    EXPECT_FALSE(othrs.NewRecord(top).Changed());
    EXPECT_FALSE(othrs.NewRecord(NodeItem(QStringLiteral("dirothrs9"), QStringLiteral("othrs"))).Changed());
    EXPECT_TRUE(answers.messages.isEmpty());
    const RecordChange inFolder = othrs.NewRecord(NodeItem(QStringLiteral("othrs_folder1"), QStringLiteral("othrs")));
    EXPECT_EQ(inFolder.folderKey, QStringLiteral("othrs_folder1"));
    const RecordChange beside = othrs.NewRecord(NodeItem(QStringLiteral("dirothrs1"), QStringLiteral("othrs_folder2")));
    EXPECT_EQ(beside.folderKey, QStringLiteral("othrs_folder2"));

    AddFilesRequest request;
    request.node = top;
    request.files = {test::WriteFile(test::NewScratchFolder(QStringLiteral("src")) + QStringLiteral("/報告.pdf"), "pdf")};
    EXPECT_FALSE(othrs.AddFiles(request).Changed());
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].text, QStringLiteral("標題を追加できません。"));
    EXPECT_EQ(CountOthrsItems(0), 2);

    useIndexRule(2);
    const RecordChange older = othrs.NewRecord(top);
    EXPECT_EQ(older.folderKey, QStringLiteral("othrs_folder-1"));
    EXPECT_EQ(CountOthrsItems(0), 3);
}

TEST_F(Othrs, GridEditsMoveTheDocumentBetweenSubFolders)
{
    addSubFolders();
    NewOthrs(ui::Seam(), 1, QStringLiteral("資料"));
    const GridContent grid = FillOthrsGrid(1);
    ASSERT_EQ(grid.values.size(), 4);
    EXPECT_EQ(grid.values[1], QStringLiteral(" 報告  <ORG001>"));
    EXPECT_EQ(SetOthrsGridComboList(1), QStringLiteral("段階確認書 その2 <ORG002>| 報告  <ORG001>"));

    EXPECT_FALSE(SaveOthrsGrid(ui::Seam(), 1, 1, QStringLiteral("何でも <ORG002>")).refused);
    EXPECT_EQ(column(QStringLiteral("SELECT SubFolderID FROM tOTHRS")), QStringList{"2"});
    EXPECT_EQ(lastFolder(), QStringLiteral("othrs_folder2"));
    EXPECT_EQ(announced.back().record.scope.selector, 2);
    EXPECT_EQ(keysOf(GetOthrsNodes(2)), QStringList{"dirothrs1"});
    EXPECT_EQ(keysOf(GetOthrsNodes(1)), QStringList());

    // A text naming no sub-folder leaves the document in none: its node has no folder to stand in.
    EXPECT_FALSE(SaveOthrsGrid(ui::Seam(), 1, 1, QStringLiteral("ORG001")).refused);
    EXPECT_EQ(column(QStringLiteral("SELECT SubFolderID FROM tOTHRS")), QStringList{"0"});
    EXPECT_EQ(lastFolder(), QStringLiteral("othrs_folder0"));
    EXPECT_EQ(CountOthrsItems(0), 1);

    // Older standards: the kind decides the sub-folder.
    useIndexRule(1);
    ASSERT_EQ(FillOthrsGrid(1).values.size(), 7);
    SaveOthrsGrid(ui::Seam(), 1, 2, QStringLiteral("工事履行報告書"));
    EXPECT_EQ(lastFolder(), QStringLiteral("othrs_folder1"));
    SaveOthrsGrid(ui::Seam(), 1, 2, QStringLiteral("段階確認書"));
    EXPECT_EQ(lastFolder(), QStringLiteral("othrs_folder2"));
    EXPECT_EQ(CountOthrsItems(1), 0);
    EXPECT_EQ(CountOthrsItems(2), 1);
}

TEST_F(Othrs, DeleteAndRenumberingWorkAcrossAndWithinSubFolders)
{
    addSubFolders();
    // Sub-folder 2 holds the documents 2, 5 and 7; sub-folder 1 the others.
    for (int id = 1; id <= 7; ++id)
        NewOthrs(ui::Seam(), id == 2 || id == 5 || id == 7 ? 2 : 1, QStringLiteral("D%1").arg(id));

    const RecordChange renumbered = RenumberOthrs(ui::Seam(), {0, 0, 7, 0, 0, 2, 0, 5});
    EXPECT_EQ(renumbered.moved, (std::map<int, int>{{2, 7}, {5, 2}, {7, 5}}));
    EXPECT_EQ(column(QStringLiteral("SELECT othrsid || othrsname FROM tOTHRS WHERE SubFolderID=2 ORDER BY othrsid")),
              (QStringList{"2D5", "5D7", "7D2"}));
    EXPECT_EQ(column(QStringLiteral("SELECT othrsid || othrsname FROM tOTHRS WHERE SubFolderID=1 ORDER BY othrsid")),
              (QStringList{"1D1", "3D3", "4D4", "6D6"}));
    EXPECT_EQ(GetOthrsNodes(2).Item(3)->Text, QStringLiteral("D2"));

    // Deleting document 4 of sub-folder 1 moves the keys of every later document, in any sub-folder.
    answers.answer(ui::Answer::Yes);
    const RecordChange deleted = DeleteOthrs(ui::Seam(), 4);
    EXPECT_EQ(answers.messages.last().text, QStringLiteral("選択されたその他資料 'D4' を削除してもよろしいですか?\r\n"));
    EXPECT_EQ(deleted.moved, (std::map<int, int>{{5, 4}, {6, 5}, {7, 6}}));
    EXPECT_EQ(keysOf(GetOthrsNodes(2)), (QStringList{"dirothrs2", "dirothrs4", "dirothrs6"}));
    EXPECT_EQ(keysOf(GetOthrsNodes(1)), (QStringList{"dirothrs1", "dirothrs3", "dirothrs5"}));
    EXPECT_EQ(rowKeys(FillOthrsList(2)), (QStringList{"docothrs2", "docothrs4", "docothrs6"}));
    EXPECT_EQ(column(QStringLiteral("SELECT othrsid || ':' || serialno || ':' || vno FROM tOTHRS ORDER BY othrsid")),
              (QStringList{"1:1:1", "2:2:2", "3:3:3", "4:4:4", "5:5:5", "6:6:6"}));
}

} // namespace
