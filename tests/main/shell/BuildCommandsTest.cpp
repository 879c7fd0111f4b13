// Building items through the main window itself: a building-works project opened the way the program
// opens it, the toolbar's commands run on it, and what the tree, the document list, the grid, the
// file list and the tool states show at once afterwards.
#include "MainWindowProject.h"
#include "main/dialogs/DialogTestSupport.h"

#include "categories/CategoryRows.h"
#include "categories/mdlRuleCommon.h"
#include "common/basFileIO.h"
#include "common/basMSComctlLib.h"
#include "dialogs/frmEditFileProperty.h"
#include "shell/CommandDispatcher.h"
#include "shell/RecordCommands.h"
#include "shell/frmMain.h"
#include "views/CategoryContentView.h"
#include "views/DetailGrid.h"
#include "views/MainViewsWiring.h"
#include "views/mdlDTFolderView.h"

#include <QApplication>
#include <QCheckBox>
#include <QTreeWidget>

using namespace dt;
using dt::test::MainWindowProject;
using dt::test::ModalScript;

namespace DT_FILE_LOCAL {

class BuildCommands : public MainWindowProject
{
protected:
    void SetUp() override
    {
        CategoryProject::SetUp();
        SetUpWindow(14, true);
    }

    void TearDown() override
    {
        window->CloseProject();
        MainWindowProject::TearDown();
    }

    ui::ScriptedAnswerer answers;
};

TEST_F(BuildCommands, AnItemAddedWithItsFileAndDeletedShowsAtOnceInEveryView)
{
    clickNode(QStringLiteral("b_plan"));
    focus(tree);
    EXPECT_FALSE(offered("SHELL_OPEN"));

    // The tree focused on the kind: one file makes a new item whose data file it is.
    answers.choose({source(QStringLiteral("総合施工計画書.pdf"), "pdf")});
    run("DATA_FILEADD");
    ASSERT_EQ(answers.fileRequests.size(), 1);
    EXPECT_EQ(answers.fileRequests[0].kind, ui::FileRequest::Open);
    QTreeWidgetItem *node = FindNodeByKey(tree, QStringLiteral("dirb_plan1"));
    ASSERT_TRUE(node);
    EXPECT_EQ(node->text(0), QStringLiteral("総合施工計画書"));
    EXPECT_EQ(ItemKey(node->parent()), QStringLiteral("b_plan"));
    EXPECT_EQ(count("b_plan"), FormatNodeCount(1));
    ASSERT_EQ(docList->topLevelItemCount(), 1);
    QTreeWidgetItem *row = SelectedRow(docList);
    ASSERT_TRUE(row);
    EXPECT_EQ(ItemKey(row), QStringLiteral("docb_plan1"));
    EXPECT_EQ(ListRowText(row, docList, QStringLiteral("DataFileName")), QStringLiteral("総合施工計画書.pdf"));
    EXPECT_TRUE(ItemTag(row).endsWith(QStringLiteral("B_PLAN\\総合施工計画書.pdf")));
    EXPECT_EQ(GridValue(grid, 2), QStringLiteral("総合施工計画書"));
    EXPECT_EQ(GridValue(grid, 5), QStringLiteral("総合施工計画書.pdf"));
    EXPECT_TRUE(offered("SHELL_OPEN"));

    // A name edited in the grid is at once the node's and the row's.
    QString name = QStringLiteral("総合施工計画書（改）");
    bool refused = true;
    window->viewRules()->grid().SaveGridCell(2, name, refused);
    EXPECT_FALSE(refused);
    EXPECT_EQ(node->text(0), name);
    EXPECT_EQ(ListRowText(SelectedRow(docList), docList, QStringLiteral("DataName")), name);

    // The row focused: the files chosen become its original files, counted in its row.
    focus(docList);
    EXPECT_TRUE(offered("EDIT_DELETE"));
    answers.choose({source(QStringLiteral("工程.xls")), source(QStringLiteral("配置.dwg"))});
    run("DATA_FILEADD");
    EXPECT_EQ(answers.fileRequests[1].kind, ui::FileRequest::OpenMany);
    EXPECT_EQ(rowKeys(*fileList), (QStringList{QStringLiteral("fileb_plan1"), QStringLiteral("fileb_plan2")}));
    EXPECT_EQ(ListRowText(SelectedRow(docList), docList, QStringLiteral("filecount")), QStringLiteral("  2"));

    // A file whose properties were changed shows its new size in its row.
    SelectListRow(fileList, FindListRow(fileList, QStringLiteral("fileb_plan2")));
    focus(fileList);
    ModalScript script;
    script.then<frmEditFileProperty>([](frmEditFileProperty *d) {
        QFile file(NativePath(d->FileName()));
        ASSERT_TRUE(file.open(QIODevice::Append) && file.write(QByteArray(20 * 1024, 'x')) > 0);
        file.close();
        d->chkChange(1)->setChecked(true); // the last-write time as the sheet shows it
        d->cmdOK_Click();
    });
    const QString before = ListRowText(SelectedRow(fileList), fileList, QStringLiteral("FileSize"));
    run("SHELL_PROPERTIES");
    EXPECT_EQ(script.shown, QStringList{"frmEditFileProperty"});
    EXPECT_NE(ListRowText(SelectedRow(fileList), fileList, QStringLiteral("FileSize")), before);
    EXPECT_EQ(ListRowText(SelectedRow(fileList), fileList, QStringLiteral("FileSize")).trimmed(), FormatSizeKB(20 * 1024 + 7));
    // The sheet has closed: the main window is the active one again, as for the user.
    window->activateWindow();
    focus(docList);

    // Deleted from the list: its node, row, grid and files go at once, and nothing is left to open.
    answers.answer(ui::Answer::Yes);
    run("EDIT_DELETE");
    EXPECT_EQ(answers.messages.last().title, QStringLiteral("削除確認"));
    EXPECT_FALSE(FindNodeByKey(tree, QStringLiteral("dirb_plan1")));
    EXPECT_EQ(count("b_plan"), FormatNodeCount(0));
    EXPECT_EQ(docList->topLevelItemCount(), 0);
    EXPECT_EQ(grid->Rows(), 0);
    EXPECT_EQ(fileList->topLevelItemCount(), 0);
    EXPECT_FALSE(offered("EDIT_DELETE"));
    EXPECT_FALSE(offered("SHELL_OPEN"));
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM tBUILD_PLAN")), QStringList{QStringLiteral("0")});
    EXPECT_TRUE(trashed().contains(QStringLiteral("総合施工計画書.pdf")));
}

TEST_F(BuildCommands, WhereOnlyOneFileIsUsedTheDialogOffersOne)
{
    clickNode(QStringLiteral("b_drawf"));
    focus(tree);
    answers.choose({source(QStringLiteral("A-01.pdf"), "a")});
    run("DATA_FILEADD");
    ASSERT_TRUE(FindNodeByKey(tree, QStringLiteral("dirb_drawf1")));

    // The tree focused on an item's node: one file makes a new item of its kind, shown at once.
    clickNode(QStringLiteral("dirb_drawf1"));
    focus(tree);
    answers.choose({source(QStringLiteral("A-02.pdf"), "b")});
    run("DATA_FILEADD");
    EXPECT_EQ(answers.fileRequests.last().kind, ui::FileRequest::Open);
    EXPECT_EQ(column(QStringLiteral("SELECT DataID || ':' || DataName || ':' || DataFileName FROM tBUILD_DRAWF ORDER BY DataID")),
              (QStringList{QStringLiteral("1:A-01:A-01.pdf"), QStringLiteral("2:A-02:A-02.pdf")}));
    EXPECT_EQ(ItemKey(SelectedNode(tree)), QStringLiteral("dirb_drawf2"));
    EXPECT_EQ(GridValue(grid, 10), QStringLiteral("A-02.pdf"));

    // The grid's file button on the item's row replaces its data file by the one file chosen.
    clickNode(QStringLiteral("b_drawf"));
    SelectListRow(docList, FindListRow(docList, QStringLiteral("docb_drawf1")));
    focus(grid);
    answers.choose({source(QStringLiteral("A-01改.pdf"), "c")});
    answers.answer(ui::Answer::Ok);
    window->records()->AddFilesToCategory(false, 10, nullptr);
    EXPECT_EQ(answers.fileRequests.last().kind, ui::FileRequest::Open);
    EXPECT_EQ(answers.messages.last().title, QStringLiteral("置き換え確認"));
    EXPECT_EQ(ListRowText(FindListRow(docList, QStringLiteral("docb_drawf1")), docList, QStringLiteral("DataFileName")),
              QStringLiteral("A-01改.pdf"));
    EXPECT_EQ(GridValue(grid, 10), QStringLiteral("A-01改.pdf"));
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM tBUILD_DRAWF_ORGFILES")), QStringList{QStringLiteral("0")});
}

TEST_F(BuildCommands, NewItemsAndANewOrderShowAtOnce)
{
    clickNode(QStringLiteral("b_meet"));
    focus(tree);
    run("DATA_DOCADD");
    run("DATA_DOCADD");
    EXPECT_EQ(rowKeys(*docList), (QStringList{QStringLiteral("docb_meet1"), QStringLiteral("docb_meet2")}));
    EXPECT_EQ(selectedKey(docList), QStringLiteral("docb_meet2"));
    EXPECT_EQ(GridValue(grid, 2), QStringLiteral("新しい資料2"));
    EXPECT_EQ(count("b_meet"), FormatNodeCount(2));

    // On an item's node the new item stands beside it and is the tree's selection.
    clickNode(QStringLiteral("dirb_meet1"));
    focus(tree);
    run("DATA_DOCADD");
    EXPECT_EQ(ItemKey(SelectedNode(tree)), QStringLiteral("dirb_meet3"));
    EXPECT_EQ(GridValue(grid, 2), QStringLiteral("新しい資料3"));
    EXPECT_EQ(count("b_meet"), FormatNodeCount(3));

    // The second row moved up and the order committed: rows and nodes keep their places under new keys.
    clickNode(QStringLiteral("b_meet"));
    SelectListRow(docList, docList->topLevelItem(1));
    focus(docList);
    run("MOVE_UP");
    answers.answer(ui::Answer::Ok);
    run("COMMIT_SORT_ORDER");
    EXPECT_EQ(column(QStringLiteral("SELECT DataID || ':' || DataName FROM tBUILD_MEET ORDER BY DataID")),
              (QStringList{QStringLiteral("1:新しい資料2"), QStringLiteral("2:新しい資料1"), QStringLiteral("3:新しい資料3")}));
    EXPECT_EQ(rowKeys(*docList),
              (QStringList{QStringLiteral("docb_meet1"), QStringLiteral("docb_meet2"), QStringLiteral("docb_meet3")}));
    EXPECT_EQ(ListRowText(docList->topLevelItem(0), docList, QStringLiteral("DataName")), QStringLiteral("新しい資料2"));
    EXPECT_EQ(FindNodeByKey(tree, QStringLiteral("dirb_meet1"))->text(0), QStringLiteral("新しい資料2"));
    EXPECT_EQ(selectedKey(docList), QStringLiteral("docb_meet1"));
    EXPECT_EQ(GridValue(grid, 2), QStringLiteral("新しい資料2"));
    EXPECT_FALSE(offered("COMMIT_SORT_ORDER"));
}

} // namespace
