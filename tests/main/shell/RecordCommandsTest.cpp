// The record commands through the same calls the toolbar makes (the dispatcher's keys), on a
// temporary project with a folder tree, the two lists and the grid: new drawings, files added to
// the completion drawings, a replacement, deletion from the document list and the shell commands.
#include "main/categories/CategoryTestProject.h"

#include "categories/CategoryViews.h"
#include "categories/CategoryModule.h"
#include "categories/RecordCommands.h"
#include "categories/mdlRuleDrawing.h"
#include "common/basMSComctlLib.h"
#include "shell/CommandDispatcher.h"
#include "views/DetailGrid.h"

#include <QTreeWidget>

using namespace dt;
using dt::test::CategoryProject;

namespace {

class Commands : public CategoryProject
{
protected:
    void SetUp() override
    {
        CategoryProject::SetUp();
        for (const char *key : {"root", "drawings", "spec", "drawingf"}) {
            auto *node = new QTreeWidgetItem(&tree);
            SetItemKey(node, QString::fromLatin1(key));
        }
        views.tree = &tree;
        views.docList = &docList;
        views.fileList = &fileList;
        views.grid = &grid;
        RecordCommandHooks hooks;
        hooks.holdsFocus = [this](QWidget *w) { return w == focus; };
        hooks.listItemClick = [this] {
            ++itemClicks;
            const std::int32_t id = KeyToID(ItemKey(SelectedRow(&docList)), QStringLiteral("docdrwf"));
            FillDrawingGrid(id, &grid, 31);
        };
        commands = std::make_unique<RecordCommands>(views, hooks);
        commands->Install(dispatcher);
    }

    void select(const QString &key)
    {
        QTreeWidgetItem *node = FindNodeByKey(&tree, key);
        tree.setCurrentItem(node);
        node->setSelected(true);
        if (key == QLatin1String("drawingf"))
            FillDrawingList(&docList, 31);
    }
    void selectRow(int index)
    {
        SelectListRow(&docList, docList.topLevelItem(index));
        focus = &docList;
    }
    void run(const char *key)
    {
        dispatcher.ToolClick(QString::fromLatin1(key));
        dispatcher.RunCommand();
    }

    QTreeWidget tree, docList, fileList;
    DetailGrid grid;
    MainViews views;
    CommandDispatcher dispatcher;
    std::unique_ptr<RecordCommands> commands;
    QWidget *focus = nullptr;
    int itemClicks = 0;
};

TEST_F(Commands, NewDocumentOnTheCompletionDrawingsMakesAndSelectsANewDrawing)
{
    select(QStringLiteral("drawingf"));
    focus = &tree;
    run("DATA_DOCADD");
    run("DATA_DOCADD");
    EXPECT_EQ(column(QStringLiteral("SELECT ZumenID || ':' || ZumenName || ':' || ZumenNo FROM tDRAWING_F ORDER BY ZumenID")),
              (QStringList{QStringLiteral("1:新しい図面1:1"), QStringLiteral("2:新しい図面2:2")}));
    EXPECT_EQ(ItemKey(SelectedRow(&docList)), QStringLiteral("docdrwf2"));
    EXPECT_EQ(itemClicks, 2);
    // Nothing is made on the root node.
    select(QStringLiteral("root"));
    run("DATA_DOCADD");
    EXPECT_EQ(CountDrawings(31), 2);
}

TEST_F(Commands, AddingAFileToTheCompletionDrawingsMakesADrawingAndRegistersTheFileWithItsCompanion)
{
    ui::ScriptedAnswerer answers;
    const QString file = source(QStringLiteral("D1PL0011.P21"));
    source(QStringLiteral("D1PL0011.TIF"), "tif");
    answers.choose({file});
    select(QStringLiteral("drawingf"));
    focus = &tree;
    EXPECT_EQ(commands->GetAddTarget(), 1);
    run("DATA_FILEADD");
    ASSERT_EQ(answers.fileRequests.size(), 1);
    EXPECT_EQ(answers.fileRequests[0].kind, ui::FileRequest::Open); // one file only for drawings
    EXPECT_EQ(column(QStringLiteral("SELECT ZumenID || ':' || ZumenName || ':' || ZumenNo || ':' || ZumenFileName || ':' || OutputFileName FROM tDRAWING_F")),
              QStringList{QStringLiteral("1:D1PL0011:1:D1PL0011.P21:")});
    EXPECT_EQ(filesIn(QStringLiteral("DRAWINGF")), (QStringList{QStringLiteral("D1PL0011.P21"), QStringLiteral("D1PL0011.TIF")}));
    EXPECT_FALSE(QFile::exists(project + QStringLiteral("/DRAWINGF/~tm1.TMP")));
    ASSERT_EQ(docList.topLevelItemCount(), 1);
    EXPECT_EQ(ListRowText(docList.topLevelItem(0), &docList, QStringLiteral("ZumenFileName")), QStringLiteral("D1PL0011.P21"));
    EXPECT_EQ(grid.TextMatrix(1, 2), QStringLiteral("D1PL0011.P21"));

    // With the row focused the chosen file replaces the drawing's file after the question.
    selectRow(0);
    exec(QStringLiteral("UPDATE tDRAWING_F SET OutputFileName='D1PL0011.P21'"));
    answers.choose({source(QStringLiteral("new.sfc"))});
    answers.answer(ui::Answer::Ok);
    run("DATA_FILEADD");
    EXPECT_EQ(answers.messages.last().title, QStringLiteral("置き換え確認"));
    EXPECT_EQ(column(QStringLiteral("SELECT ZumenFileName || ':' || OutputFileName FROM tDRAWING_F")),
              QStringList{QStringLiteral("new.sfc:D1PL0011.SFC")});
    EXPECT_EQ(filesIn(QStringLiteral("DRAWINGF")), QStringList{QStringLiteral("new.sfc")});
    EXPECT_TRUE(trashed().contains(QStringLiteral("D1PL0011.TIF")));
}

TEST_F(Commands, DeleteFromTheDocumentListRemovesTheDrawingAndReKeysTheRows)
{
    select(QStringLiteral("drawingf"));
    for (int i = 0; i < 3; ++i)
        NewDrawing(nullptr, nullptr, QString(), QString(), 31);
    FillDrawingList(&docList, 31);
    selectRow(0);
    ui::ScriptedAnswerer answers;
    answers.answer(ui::Answer::Yes);
    run("EDIT_DELETE");
    EXPECT_EQ(column(QStringLiteral("SELECT ZumenID || ':' || ZumenName FROM tDRAWING_F ORDER BY ZumenID")),
              (QStringList{QStringLiteral("1:新しい図面2"), QStringLiteral("2:新しい図面3")}));
    EXPECT_EQ(rowKeys(docList), (QStringList{QStringLiteral("docdrwf1"), QStringLiteral("docdrwf2")}));
    // The tree focused on a category folder deletes nothing.
    focus = &tree;
    run("EDIT_DELETE");
    EXPECT_EQ(CountDrawings(31), 2);
}

TEST_F(Commands, OpeningARowWhoseFileIsGoneSaysWhichFile)
{
    select(QStringLiteral("drawingf"));
    NewDrawing(nullptr, nullptr, QString(), QString(), 31);
    ASSERT_TRUE(ReplaceDrawingFile(1, source(QStringLiteral("a.p21")), nullptr, nullptr, 31));
    FillDrawingList(&docList, 31);
    selectRow(0);
    QFile::remove(project + QStringLiteral("/DRAWINGF/a.p21"));
    docList.show();
    QString opened;
    commands->hooks().openFile = [&](const QString &path, QWidget *) { opened = path; };
    ui::ScriptedAnswerer answers;
    run("SHELL_OPEN");
    EXPECT_TRUE(opened.isEmpty());
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].text, QStringLiteral("ファイル 'a.p21' が見つかりません。"));
    // DATA_FILEINFO does nothing for drawings.
    run("DATA_FILEINFO");
    EXPECT_EQ(answers.messages.size(), 1);
}

TEST_F(Commands, AProjectWorkedOnThroughTheCommandsIsAsLeftAfterItIsReopened)
{
    ui::ScriptedAnswerer answers;
    select(QStringLiteral("drawingf"));
    for (const char *name : {"A.P21", "B.P21", "C.P21"}) {
        focus = &tree;
        answers.choose({source(QString::fromLatin1(name))});
        run("DATA_FILEADD");
    }
    ASSERT_EQ(CountDrawings(31), 3);
    // A name edited in the grid of the first drawing.
    selectRow(0);
    FillDrawingGrid(1, &grid, 31);
    QString text = QStringLiteral("平面図");
    bool cancel = false;
    SaveDrawingGrid(&grid, 1, 0, text, cancel, 31);
    ASSERT_FALSE(cancel);
    // The order C, A, B committed, then the drawing now numbered 3 (B) deleted.
    RenumberDrawings({0, 2, 3, 1}, &docList, 31);
    FillDrawingList(&docList, 31);
    selectRow(2);
    answers.answer(ui::Answer::Yes);
    run("EDIT_DELETE");

    CloseProjectDB();
    ASSERT_TRUE(OpenProjectDB(project));
    FillDrawingList(&docList, 31);
    EXPECT_EQ(column(QStringLiteral("SELECT ZumenID || ':' || ZumenName || ':' || ZumenFileName FROM tDRAWING_F ORDER BY ZumenID")),
              (QStringList{QStringLiteral("1:C:C.P21"), QStringLiteral("2:平面図:A.P21")}));
    EXPECT_EQ(rowKeys(docList), (QStringList{QStringLiteral("docdrwf1"), QStringLiteral("docdrwf2")}));
    EXPECT_EQ(filesIn(QStringLiteral("DRAWINGF")), (QStringList{QStringLiteral("A.P21"), QStringLiteral("C.P21")}));
    EXPECT_TRUE(trashed().contains(QStringLiteral("B.P21")));
}

} // namespace
