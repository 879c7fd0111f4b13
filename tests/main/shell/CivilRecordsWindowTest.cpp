// The civil records worked on through the real main window, as a user does it with the toolbar:
// what a command changed shows at once in the folder tree, the document list, the grid, the file
// list and the tool states, with nothing but the window's own wiring between them.
#include "MainWindowProject.h"

#include "categories/CategoryRecords.h"
#include "categories/CategoryRows.h"
#include "common/basMSComctlLib.h"
#include "platform/dao/Dao.h"
#include "shell/MainCommandBar.h"
#include "shell/ProjectController.h"
#include "shell/frmMain.h"
#include "views/CategoryContentView.h"
#include "views/DetailGrid.h"
#include "views/DetailGridController.h"
#include "views/GridEditorRules.h"
#include "views/MainViews.h"
#include "views/MainViewsWiring.h"
#include "views/mdlDTFolderView.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QTreeWidget>
#include <memory>

using namespace dt;
using dt::test::MainWindowProject;

namespace DT_FILE_LOCAL {

class CivilWindow : public MainWindowProject
{
protected:
    void SetUp() override
    {
        CategoryProject::SetUp();
        SetUpWindow(6, true);
    }

    QStringList children(const QString &key) const
    {
        QStringList keys;
        if (QTreeWidgetItem *node = FindNodeByKey(tree, key))
            for (int i = 0; i < node->childCount(); ++i)
                keys << ItemKey(node->child(i)) + QLatin1Char('|') + node->child(i)->text(0);
        return keys;
    }

    // New meetings added in the 協議 folder, which stays selected.
    void addMeetings(int count)
    {
        clickNode(QStringLiteral("meet_kyogi"));
        for (int i = 0; i < count; ++i)
            run("DATA_DOCADD");
    }
};

TEST_F(CivilWindow, ANewMeetingRecordItsFileAndTheirDeletesShowAtOnceEverywhere)
{
    ui::ScriptedAnswerer answers;
    clickNode(QStringLiteral("meet_kyogi"));
    ASSERT_TRUE(docList->isVisible());
    EXPECT_EQ(docList->topLevelItemCount(), 0);
    focus(docList);
    EXPECT_FALSE(offered("EDIT_DELETE"));

    // 標題の追加: the record's node, its selected row, its grid and the states follow.
    run("DATA_DOCADD");
    EXPECT_EQ(children(QStringLiteral("meet_kyogi")), QStringList{QStringLiteral("dirmeet1|新しい打合せ簿1")});
    ASSERT_EQ(docList->topLevelItemCount(), 1);
    EXPECT_EQ(selectedKey(docList), QStringLiteral("docmeet1"));
    EXPECT_EQ(ListRowText(docList->topLevelItem(0), docList, QStringLiteral("meettypename")), QStringLiteral("協議"));
    ASSERT_GT(grid->Rows(), 4);
    EXPECT_EQ(GridValue(grid, 4), QStringLiteral("新しい打合せ簿1"));
    EXPECT_EQ(ItemTag(FindNodeByKey(tree, QStringLiteral("meet_kyogi"))), QStringLiteral("(1)"));
    EXPECT_TRUE(offered("EDIT_DELETE"));

    // ファイル追加 on the selected row: the file is listed and selected, the row counts it.
    answers.choose({source(QStringLiteral("協議書.pdf"), "pdf")});
    run("DATA_FILEADD");
    ASSERT_EQ(answers.fileRequests.size(), 1);
    EXPECT_EQ(answers.fileRequests[0].kind, ui::FileRequest::OpenMany);
    EXPECT_EQ(filesIn(QStringLiteral("MEET/ORG")), QStringList{QStringLiteral("協議書.pdf")});
    ASSERT_EQ(fileList->topLevelItemCount(), 1);
    EXPECT_EQ(selectedKey(fileList), QStringLiteral("filemeet1"));
    EXPECT_EQ(ListRowText(fileList->topLevelItem(0), fileList, QStringLiteral("FileName")), QStringLiteral("協議書.pdf"));
    EXPECT_EQ(ListRowText(docList->topLevelItem(0), docList, QStringLiteral("filecount")), QStringLiteral("1"));
    EXPECT_EQ(GridValue(grid, 4), QStringLiteral("新しい打合せ簿1"));
    EXPECT_TRUE(offered("DATA_FILEINFO"));

    // 削除 in the file list takes the one file; the record stays shown.
    focus(fileList);
    answers.answer(ui::Answer::Yes);
    run("EDIT_DELETE");
    EXPECT_EQ(answers.messages.last().title, QStringLiteral("削除確認"));
    EXPECT_EQ(fileList->topLevelItemCount(), 0);
    EXPECT_EQ(ListRowText(docList->topLevelItem(0), docList, QStringLiteral("filecount")), QStringLiteral("0"));
    EXPECT_EQ(GridValue(grid, 4), QStringLiteral("新しい打合せ簿1"));
    EXPECT_FALSE(offered("DATA_FILEINFO"));

    // 削除 in the document list takes the record: its node, its row and its grid go.
    focus(docList);
    answers.answer(ui::Answer::Yes);
    run("EDIT_DELETE");
    EXPECT_EQ(CountByCode(17), 0);
    EXPECT_EQ(children(QStringLiteral("meet_kyogi")), QStringList());
    EXPECT_EQ(docList->topLevelItemCount(), 0);
    EXPECT_EQ(grid->Rows(), 0);
    EXPECT_EQ(ItemTag(FindNodeByKey(tree, QStringLiteral("meet_kyogi"))), QString());
    EXPECT_FALSE(offered("EDIT_DELETE"));
}

// On a record node the new title stands beside it and is shown through the tree; its files join
// it from the tree, and deleting it from the tree shows the node selected next.
TEST_F(CivilWindow, ARecordNodeTakesNewTitlesFilesAndDeletesThroughTheTree)
{
    ui::ScriptedAnswerer answers;
    clickNode(QStringLiteral("plan"));
    run("DATA_DOCADD");
    clickNode(QStringLiteral("dirplan1"));
    EXPECT_FALSE(docList->isVisible());
    run("DATA_DOCADD");
    EXPECT_EQ(children(QStringLiteral("plan")),
              (QStringList{QStringLiteral("dirplan1|新しい施工計画書1"), QStringLiteral("dirplan2|新しい施工計画書2")}));
    EXPECT_EQ(ItemKey(SelectedNode(tree)), QStringLiteral("dirplan2"));
    EXPECT_EQ(GridValue(grid, 1), QStringLiteral("新しい施工計画書2"));

    answers.choose({source(QStringLiteral("a.doc")), source(QStringLiteral("b.doc"))});
    run("DATA_FILEADD");
    EXPECT_EQ(column(QStringLiteral("SELECT PlanID || ':' || FileName FROM tPLAN_ORGFILES ORDER BY ID")),
              (QStringList{QStringLiteral("2:a.doc"), QStringLiteral("2:b.doc")}));
    ASSERT_EQ(fileList->topLevelItemCount(), 2);
    EXPECT_EQ(selectedKey(fileList), QStringLiteral("fileplan1"));

    focus(tree);
    EXPECT_TRUE(offered("EDIT_DELETE"));
    answers.answer(ui::Answer::Yes);
    run("EDIT_DELETE");
    EXPECT_EQ(children(QStringLiteral("plan")), QStringList{QStringLiteral("dirplan1|新しい施工計画書1")});
    EXPECT_EQ(filesIn(QStringLiteral("PLAN/ORG")), QStringList());
    // The node selected next is shown: its grid and its (empty) file list.
    EXPECT_EQ(ItemKey(SelectedNode(tree)), QStringLiteral("dirplan1"));
    EXPECT_EQ(GridValue(grid, 1), QStringLiteral("新しい施工計画書1"));
    EXPECT_EQ(fileList->topLevelItemCount(), 0);
}

// A type changed in the grid of a record node moves the node to the folder of its type and keeps it
// selected; a committed order renumbers the rows and nodes and shows the selected record again.
TEST_F(CivilWindow, AGridEditMovesTheNodeAndACommittedOrderRenumbersRowsAndNodes)
{
    ui::ScriptedAnswerer answers;
    addMeetings(2);
    clickNode(QStringLiteral("dirmeet1"));
    // The type is row 3 under index standard 6.
    window->viewRules()->grid().ApplyDialogResult(3, 2, QStringLiteral("指示"), false);
    EXPECT_EQ(children(QStringLiteral("meet_shiji")), QStringList{QStringLiteral("dirmeet1|新しい打合せ簿1")});
    EXPECT_EQ(children(QStringLiteral("meet_kyogi")), QStringList{QStringLiteral("dirmeet2|新しい打合せ簿2")});
    EXPECT_EQ(ItemKey(SelectedNode(tree)), QStringLiteral("dirmeet1"));
    EXPECT_EQ(ItemTag(FindNodeByKey(tree, QStringLiteral("meet_shiji"))), QStringLiteral("(1)"));

    // In "meet" the second record is moved up and the order committed.
    clickNode(QStringLiteral("meet"));
    focus(docList);
    SelectListRow(docList, docList->topLevelItem(1));
    emit docList->itemClicked(docList->topLevelItem(1), 0);
    QCoreApplication::processEvents();
    run("MOVE_UP");
    answers.answer(ui::Answer::Ok);
    run("COMMIT_SORT_ORDER");
    EXPECT_EQ(answers.messages.last().title, QStringLiteral("並べ替えの確認"));
    EXPECT_EQ(column(QStringLiteral("SELECT meetid || ':' || meetname FROM tMEET ORDER BY meetid")),
              (QStringList{QStringLiteral("1:新しい打合せ簿2"), QStringLiteral("2:新しい打合せ簿1")}));
    ASSERT_EQ(docList->topLevelItemCount(), 2);
    EXPECT_EQ(ItemKey(docList->topLevelItem(0)), QStringLiteral("docmeet1"));
    EXPECT_EQ(ListRowText(docList->topLevelItem(0), docList, QStringLiteral("meetname")), QStringLiteral("新しい打合せ簿2"));
    EXPECT_EQ(ListRowText(docList->topLevelItem(0), docList, QStringLiteral("serialno")).trimmed(), QStringLiteral("1"));
    EXPECT_EQ(children(QStringLiteral("meet_shiji")), QStringList{QStringLiteral("dirmeet2|新しい打合せ簿1")});
    EXPECT_EQ(selectedKey(docList), QStringLiteral("docmeet1"));
    EXPECT_EQ(GridValue(grid, 0), QStringLiteral("1"));
    EXPECT_EQ(GridValue(grid, 4), QStringLiteral("新しい打合せ簿2"));
    EXPECT_FALSE(offered("COMMIT_SORT_ORDER"));
}

// A click on a caption of the document list sorts it by that column, each click the other way
// round, as often as the user clicks; an order that is no longer the numbers' can be committed.
TEST_F(CivilWindow, EveryClickOnACaptionSortsTheListTheOtherWayRound)
{
    ui::ScriptedAnswerer answers;
    addMeetings(2);
    clickNode(QStringLiteral("meet"));
    const int column = ListColumnIndex(docList, QStringLiteral("meetname"));
    ASSERT_GE(column, 0);
    auto clickCaption = [&] {
        QWidget *caption = docList->header()->viewport();
        const QPointF at(docList->header()->sectionViewportPosition(column) + docList->header()->sectionSize(column) / 2,
                         caption->height() / 2);
        for (const auto &[type, buttons] : {std::pair{QEvent::MouseButtonPress, Qt::LeftButton},
                                            std::pair{QEvent::MouseButtonRelease, Qt::NoButton}}) {
            QMouseEvent event(type, at, caption->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
            QApplication::sendEvent(caption, &event);
        }
        QCoreApplication::processEvents();
    };
    auto names = [&] {
        QStringList shown;
        for (int i = 0; i < docList->topLevelItemCount(); ++i)
            shown << ListRowText(docList->topLevelItem(i), docList, QStringLiteral("meetname"));
        return shown;
    };
    const QStringList ascending{QStringLiteral("新しい打合せ簿1"), QStringLiteral("新しい打合せ簿2")};
    const QStringList descending{ascending.at(1), ascending.at(0)};
    for (const QStringList &expected : {ascending, descending, ascending, descending}) {
        clickCaption();
        EXPECT_EQ(names(), expected);
    }
    focus(docList);
    SelectListRow(docList, docList->topLevelItem(0));
    emit docList->itemClicked(docList->topLevelItem(0), 0);
    QCoreApplication::processEvents();
    EXPECT_TRUE(offered("COMMIT_SORT_ORDER"));
}

// While the file dialog is open another program deletes the first meeting and closes up the ids:
// the file goes to no record (the one now holding the chosen id least of all), and the user is told.
TEST_F(CivilWindow, FilesChosenWhileAnotherProgramClosesUpTheIdsGoToNoRecord)
{
    struct OtherProgramWhileChoosing : ui::ScriptedAnswerer
    {
        QString database;
        ui::FileAnswer file(QWidget *owner, const ui::FileRequest &request) override
        {
            dao::WorkspacePtr other = dao::DBEngine::CreateWorkspace(QString(), QStringLiteral("admin"), QString());
            dao::DatabasePtr db = other->OpenDatabase(database);
            db->Execute(QStringLiteral("DELETE FROM tMEET WHERE meetid=1"));
            db->Execute(QStringLiteral("UPDATE tMEET SET meetid=meetid-1"));
            db->Close();
            return ui::ScriptedAnswerer::file(owner, request);
        }
    } answers;
    answers.database = GetProjectDB()->Name();
    addMeetings(3);
    SelectListRow(docList, FindListRow(docList, QStringLiteral("docmeet2")));
    focus(docList);
    answers.choose({source(QStringLiteral("協議書.pdf"), "pdf")});
    run("DATA_FILEADD");
    ASSERT_EQ(answers.fileRequests.size(), 1);
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM tMEET_ORGFILES")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(filesIn(QStringLiteral("MEET/ORG")), QStringList());
    ASSERT_FALSE(answers.messages.isEmpty());
    EXPECT_TRUE(answers.messages.last().text.startsWith(QStringLiteral("ほかのプログラムがこのデータを変更していたため")));
    EXPECT_EQ(GetTransDepth(), 0);
}

// A name typed into the grid, or returned by a cell's dialog, while another program deletes the
// first meeting and closes up the ids: nothing is renamed, the user is told, and the grid shows
// what is stored under the selection now. An edit started afterwards saves as usual.
TEST_F(CivilWindow, AGridEditOrDialogOutlivedByAnotherProgramsDeleteRenamesNothing)
{
    ui::ScriptedAnswerer answers;
    const QString database = GetProjectDB()->Name();
    const auto otherProgramDeletesTheFirst = [&] {
        dao::WorkspacePtr other = dao::DBEngine::CreateWorkspace(QString(), QStringLiteral("admin"), QString());
        dao::DatabasePtr db = other->OpenDatabase(database);
        db->Execute(QStringLiteral("DELETE FROM tMEET WHERE meetid=1"));
        db->Execute(QStringLiteral("UPDATE tMEET SET meetid=meetid-1"));
        db->Close();
    };
    const auto names = [this] { return column(QStringLiteral("SELECT meetid || ':' || meetname FROM tMEET ORDER BY meetid")); };
    const auto toldAndShown = [&](const QString &shownName) {
        ASSERT_FALSE(answers.messages.isEmpty());
        EXPECT_TRUE(answers.messages.last().text.startsWith(QStringLiteral("ほかのプログラムがこのデータを変更していたため")));
        EXPECT_EQ(GridValue(grid, 4), shownName);
        EXPECT_EQ(GetTransDepth(), 0);
    };
    addMeetings(4);
    clickNode(QStringLiteral("dirmeet2"));
    // The name is row 4 under index standard 6.
    const int row = grid->FixedRows() + 4, col = 2;
    ASSERT_EQ(GridValue(grid, 4), QStringLiteral("新しい打合せ簿2"));

    // Typed: the edit starts, the other program deletes, the edit ends.
    bool cancel = false;
    emit grid->BeforeEdit(row, col, &cancel);
    ASSERT_FALSE(cancel);
    emit grid->StartEdit(row, col);
    otherProgramDeletesTheFirst();
    emit grid->AfterEdit(row, col, QStringLiteral("改名"), true);
    EXPECT_EQ(names(), (QStringList{QStringLiteral("1:新しい打合せ簿2"), QStringLiteral("2:新しい打合せ簿3"),
                                    QStringLiteral("3:新しい打合せ簿4")}));
    toldAndShown(QStringLiteral("新しい打合せ簿3"));

    // From a cell's dialog: the other program deletes while it is open.
    const std::int32_t code = EditorCodeOf(grid->CellData(row, col));
    ASSERT_FALSE(DetailGridController::HasSpecialEditor(code));
    DetailGridController::RegisterSpecialEditor(code, [&](DetailGridController &controller, int r, int c) {
        otherProgramDeletesTheFirst();
        controller.ApplyDialogResult(r, c, QStringLiteral("改名"), false);
    });
    emit grid->CellButtonClick(row, col);
    DetailGridController::RegisterSpecialEditor(code, {});
    EXPECT_EQ(names(), (QStringList{QStringLiteral("1:新しい打合せ簿3"), QStringLiteral("2:新しい打合せ簿4")}));
    toldAndShown(QStringLiteral("新しい打合せ簿4"));

    // Nobody in between: the record shown takes the name.
    const qsizetype told = answers.messages.size();
    emit grid->BeforeEdit(row, col, &cancel);
    emit grid->StartEdit(row, col);
    emit grid->AfterEdit(row, col, QStringLiteral("改名"), true);
    EXPECT_EQ(names(), (QStringList{QStringLiteral("1:新しい打合せ簿3"), QStringLiteral("2:改名")}));
    EXPECT_EQ(answers.messages.size(), told);
    EXPECT_EQ(GridValue(grid, 4), QStringLiteral("改名"));
}

} // namespace
