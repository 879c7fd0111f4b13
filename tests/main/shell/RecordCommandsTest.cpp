// The record commands on the drawing folders and the special-provision files, run through the real main
// window as a user runs them from the toolbar: new drawings, files added and replaced, deletion, the
// shell commands, and the new user's whole road from a new project to its reopening. After every
// command the folder tree's counts, the document list, the grid and the tool states show the change
// at once, with nothing but the window's own wiring between them.
#include "MainWindowProject.h"

#include "categories/CategoryRecords.h"
#include "categories/CategoryRows.h"
#include "common/basFileIO.h"
#include "common/basMSComctlLib.h"
#include "shell/CommandDispatcher.h"
#include "shell/MainCommandBar.h"
#include "shell/ProjectController.h"
#include "shell/frmCreateNewC.h"
#include "shell/frmMain.h"
#include "shell/frmSelectStandardC.h"
#include "support/ModalAnswers.h"
#include "views/CategoryContentView.h"
#include "views/DetailGrid.h"
#include "views/MainViewsWiring.h"
#include "views/mdlDTFolderView.h"
#include "support/Screenshots.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QTreeWidget>
#include <memory>

using namespace dt;
using dt::test::MainWindowProject;

namespace DT_FILE_LOCAL {

class Commands : public MainWindowProject
{
protected:
    void SetUp() override
    {
        CategoryProject::SetUp();
        SetUpWindow(0, false);
    }

    // Text typed into a value cell of the grid and confirmed with Enter.
    void type(int row, const QString &text)
    {
        focus(grid);
        grid->setCurrentCell(row, 2);
        ASSERT_TRUE(grid->EditCell());
        QLineEdit *editor = nullptr;
        for (QLineEdit *e : grid->viewport()->findChildren<QLineEdit *>())
            if (e->isVisible())
                editor = e;
        ASSERT_NE(editor, nullptr);
        editor->setText(text);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(editor, &enter);
        // Enter commits through a queued call, and the step down is queued behind it.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    QString rowText(int index, const char *column) const
    {
        return ListRowText(docList->topLevelItem(index), docList, QString::fromLatin1(column)).trimmed();
    }
    QStringList names() const
    {
        return column(QStringLiteral("SELECT ZumenID || ':' || ZumenName || ':' || ZumenFileName FROM tDRAWING_F ORDER BY ZumenID"));
    }
};

TEST_F(Commands, NewDocumentOnTheCompletionDrawingsMakesSelectsAndShowsANewDrawing)
{
    open(project);
    clickNode(QStringLiteral("drawingf"));
    run("DATA_DOCADD");
    run("DATA_DOCADD");
    EXPECT_EQ(column(QStringLiteral("SELECT ZumenID || ':' || ZumenName || ':' || ZumenNo FROM tDRAWING_F ORDER BY ZumenID")),
              (QStringList{QStringLiteral("1:新しい図面1:1"), QStringLiteral("2:新しい図面2:2")}));
    ASSERT_EQ(docList->topLevelItemCount(), 2);
    EXPECT_EQ(selectedKey(docList), QStringLiteral("docdrwf2"));
    EXPECT_EQ(GridValue(grid, 0), QStringLiteral("新しい図面2"));
    EXPECT_EQ(count("drawingf"), QStringLiteral("(2)"));
    // Nothing is made on the special-provision files' node.
    clickNode(QStringLiteral("spec"));
    window->commands()->ToolClick(QStringLiteral("DATA_DOCADD"));
    window->commands()->RunCommand();
    EXPECT_EQ(CountByCode(31) + CountByCode(28), 2);
}

TEST_F(Commands, AFileAddedToTheFolderMakesADrawingAndAFileAddedToARowReplacesItsFile)
{
    ui::ScriptedAnswerer answers;
    open(project);
    const QString file = source(QStringLiteral("D1PL0011.P21"));
    source(QStringLiteral("D1PL0011.TIF"), "tif");
    clickNode(QStringLiteral("drawingf"));
    answers.choose({file});
    run("DATA_FILEADD");
    ASSERT_EQ(answers.fileRequests.size(), 1);
    EXPECT_EQ(answers.fileRequests[0].kind, ui::FileRequest::Open); // one file only for drawings
    EXPECT_EQ(names(), QStringList{QStringLiteral("1:D1PL0011:D1PL0011.P21")});
    EXPECT_EQ(filesIn(QStringLiteral("DRAWINGF")), (QStringList{QStringLiteral("D1PL0011.P21"), QStringLiteral("D1PL0011.TIF")}));
    EXPECT_FALSE(QFile::exists(project + QStringLiteral("/DRAWINGF/~tm1.TMP")));
    ASSERT_EQ(docList->topLevelItemCount(), 1);
    EXPECT_EQ(rowText(0, "ZumenFileName"), QStringLiteral("D1PL0011.P21"));
    EXPECT_EQ(selectedKey(docList), QStringLiteral("docdrwf1"));
    EXPECT_EQ(GridValue(grid, 1), QStringLiteral("D1PL0011.P21"));

    // With the row focused the chosen file replaces the drawing's file after the question, and the
    // grid shows the new file and delivery name at once.
    exec(QStringLiteral("UPDATE tDRAWING_F SET OutputFileName='D1PL0011.P21'"));
    clickRow(0);
    answers.choose({source(QStringLiteral("new.sfc"))});
    answers.answer(ui::Answer::Ok);
    run("DATA_FILEADD");
    EXPECT_EQ(answers.messages.last().title, QStringLiteral("置き換え確認"));
    EXPECT_EQ(column(QStringLiteral("SELECT ZumenFileName || ':' || OutputFileName FROM tDRAWING_F")),
              QStringList{QStringLiteral("new.sfc:D1PL0011.SFC")});
    EXPECT_EQ(filesIn(QStringLiteral("DRAWINGF")), QStringList{QStringLiteral("new.sfc")});
    EXPECT_TRUE(trashed().contains(QStringLiteral("D1PL0011.TIF")));
    EXPECT_EQ(rowText(0, "ZumenFileName"), QStringLiteral("new.sfc"));
    EXPECT_EQ(GridValue(grid, 1), QStringLiteral("new.sfc"));
    EXPECT_EQ(GridValue(grid, 2), QStringLiteral("D1PL0011.SFC"));
    EXPECT_EQ(count("drawingf"), QStringLiteral("(1)"));
}

// A record just made from its folder is selected in the list beside the tree: 削除 is offered at once
// and takes that record, after the question that names it, from the tree, which keeps the focus after a
// file made the record, or from its row in the list, where the user goes after a new title has given
// the grid the focus for its name. A folder without a selected record beside it offers nothing to
// delete.
TEST_F(Commands, ARecordJustMadeFromItsFolderCanBeDeletedAtOnce)
{
    ui::ScriptedAnswerer answers;
    open(project);
    const struct
    {
        const char *node;
        const char *command;
        const char *table;
    } cases[] = {{"drawingf", "DATA_FILEADD", "tDRAWING_F"}, {"meet", "DATA_DOCADD", "tMEET"}, {"plan", "DATA_DOCADD", "tPLAN"}};
    for (const auto &c : cases) {
        const QString count = QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(c.table));
        clickNode(QString::fromLatin1(c.node));
        EXPECT_FALSE(offered("EDIT_DELETE")) << c.node;
        answers.choose({source(QStringLiteral("A.P21"))});
        run(c.command);
        ASSERT_EQ(column(count), QStringList{QStringLiteral("1")}) << c.node;
        if (QByteArray(c.command) == "DATA_DOCADD") {
            ASSERT_TRUE(test::FocusComesTo(grid)) << c.node;
            clickRow(0);
        } else {
            ASSERT_TRUE(test::FocusComesTo(tree)) << c.node;
        }
        EXPECT_TRUE(window->toolStates().isEnabled(QStringLiteral("EDIT_DELETE"))) << c.node;
        EXPECT_TRUE(window->rbnFile(3)->isEnabled()) << c.node;
        answers.answer(ui::Answer::Yes);
        run("EDIT_DELETE");
        EXPECT_EQ(answers.messages.last().title, QStringLiteral("削除確認")) << c.node;
        EXPECT_EQ(column(count), QStringList{QStringLiteral("0")}) << c.node;
        EXPECT_EQ(docList->topLevelItemCount(), 0) << c.node;
        EXPECT_FALSE(offered("EDIT_DELETE")) << c.node;
    }
}

TEST_F(Commands, SpecialProvisionFilesTakeEveryChosenFileAndLeaveWithTheirRow)
{
    ui::ScriptedAnswerer answers;
    open(project);
    clickNode(QStringLiteral("spec"));
    answers.choose({source(QStringLiteral("a.pdf")), source(QStringLiteral("b.pdf")), source(QStringLiteral("c.pdf"))});
    run("DATA_FILEADD");
    ASSERT_EQ(answers.fileRequests.size(), 1);
    EXPECT_EQ(answers.fileRequests[0].kind, ui::FileRequest::OpenMany);
    EXPECT_EQ(filesIn(QStringLiteral("DRAWINGS/SPEC")),
              (QStringList{QStringLiteral("a.pdf"), QStringLiteral("b.pdf"), QStringLiteral("c.pdf")}));
    ASSERT_EQ(docList->topLevelItemCount(), 3);
    EXPECT_EQ(rowText(2, "FileName"), QStringLiteral("c.pdf"));
    EXPECT_EQ(count("spec"), QStringLiteral("(3)"));

    clickRow(0);
    EXPECT_TRUE(offered("EDIT_DELETE"));
    answers.answer(ui::Answer::Yes);
    run("EDIT_DELETE");
    EXPECT_EQ(column(QStringLiteral("SELECT id || ':' || FileName FROM tDRAWING_S_SPECFILES ORDER BY id")),
              (QStringList{QStringLiteral("1:b.pdf"), QStringLiteral("2:c.pdf")}));
    ASSERT_EQ(docList->topLevelItemCount(), 2);
    EXPECT_EQ(ItemKey(docList->topLevelItem(0)), QStringLiteral("docspec1"));
    EXPECT_EQ(rowText(0, "FileName"), QStringLiteral("b.pdf"));
    EXPECT_EQ(rowText(0, "vno"), QStringLiteral("1"));
    EXPECT_EQ(count("spec"), QStringLiteral("(2)"));
}

TEST_F(Commands, OpeningARowWhoseFileIsGoneSaysWhichFileAndFileInformationIsNotForDrawings)
{
    ui::ScriptedAnswerer answers;
    open(project);
    clickNode(QStringLiteral("drawingf"));
    answers.choose({source(QStringLiteral("a.p21"))});
    run("DATA_FILEADD");
    clickRow(0);
    QFile::remove(project + QStringLiteral("/DRAWINGF/a.p21"));
    window->commands()->ToolClick(QStringLiteral("SHELL_OPEN"));
    window->commands()->RunCommand();
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].text, QStringLiteral("ファイル 'a.p21' が見つかりません。"));
    EXPECT_FALSE(offered("DATA_FILEINFO"));
    window->commands()->ToolClick(QStringLiteral("DATA_FILEINFO"));
    window->commands()->RunCommand();
    EXPECT_EQ(answers.messages.size(), 1);
}

// A new user's first hour: a project made through the new-project dialog, three drawing files added,
// a name typed into the grid, one drawing deleted, the order changed and committed, the project
// closed and opened again. Each step shows in the tree, the list, the grid and the tools at once.
TEST_F(Commands, TheNewUsersRoadShowsEveryStepAtOnceAndKeepsItAcrossAReopen)
{
    ui::ScriptedAnswerer answers;
    const QString projects = test::NewScratchFolder(QStringLiteral("projects"));
    WriteAppSetting(QStringLiteral("Common"), QStringLiteral("DataPath"), projects);
    window->projects()->setModalRunner([](QDialog *dialog) {
        if (auto *create = qobject_cast<frmCreateNewC *>(dialog)) {
            create->txtName()->setText(QStringLiteral("道路改良工事"));
            create->tmrCreate_Timer();
        }
    });
    // The new project's construction information comes up over the main window: closed unchanged.
    test::ModalAnswers modals;
    modals.then([](QWidget *info) { info->close(); });
    window->projects()->CreateNewProject();
    EXPECT_TRUE(modals.done());
    ASSERT_TRUE(window->projectOpen());
    const QString folder = projects + QStringLiteral("/道路改良工事");
    ASSERT_TRUE(QFile::exists(folder + QStringLiteral("/index.dt")));
    setDrawingRule(5);

    // Three files added to the completion drawings: each time the new row is selected and shown.
    clickNode(QStringLiteral("drawingf"));
    EXPECT_EQ(docList->topLevelItemCount(), 0);
    EXPECT_EQ(grid->Rows(), 0);
    EXPECT_FALSE(offered("EDIT_DELETE"));
    const QStringList files{QStringLiteral("A.P21"), QStringLiteral("B.P21"), QStringLiteral("C.P21")};
    for (int i = 0; i < files.size(); ++i) {
        focus(tree);
        answers.choose({source(files[i])});
        run("DATA_FILEADD");
        ASSERT_EQ(docList->topLevelItemCount(), i + 1);
        EXPECT_EQ(selectedKey(docList), QStringLiteral("docdrwf%1").arg(i + 1));
        EXPECT_EQ(rowText(i, "ZumenFileName"), files[i]);
        EXPECT_EQ(GridValue(grid, 0), GetBaseName(files[i]));
        EXPECT_EQ(GridValue(grid, 1), files[i]);
        EXPECT_EQ(count("drawingf"), QStringLiteral("(%1)").arg(i + 1));
    }
    focus(docList);
    EXPECT_TRUE(offered("EDIT_DELETE"));

    // The first drawing's name typed into the grid: the list shows it at once.
    clickRow(0);
    EXPECT_EQ(GridValue(grid, 0), QStringLiteral("A"));
    type(0, QStringLiteral("平面図"));
    EXPECT_EQ(GridValue(grid, 0), QStringLiteral("平面図"));
    EXPECT_EQ(rowText(0, "ZumenName"), QStringLiteral("平面図"));
    // A maker typed and taken out again with Delete in the grid.
    type(3, QStringLiteral("山田"));
    EXPECT_EQ(column(QStringLiteral("SELECT Maker FROM tDRAWING_F WHERE ZumenID=1")), QStringList{QStringLiteral("山田")});
    focus(grid);
    grid->setCurrentCell(3, 2);
    run("EDIT_DELETE");
    EXPECT_EQ(GridValue(grid, 3), QString());
    EXPECT_EQ(column(QStringLiteral("SELECT Maker FROM tDRAWING_F WHERE ZumenID=1")), QStringList{QString()});

    // The second drawing deleted from the list: its row and its grid go at once, the others move
    // up, and an edit in the grid lands on the drawing the grid shows.
    clickRow(1);
    EXPECT_EQ(GridValue(grid, 0), QStringLiteral("B"));
    answers.answer(ui::Answer::Yes);
    run("EDIT_DELETE");
    EXPECT_EQ(answers.messages.last().title, QStringLiteral("削除確認"));
    EXPECT_EQ(names(), (QStringList{QStringLiteral("1:平面図:A.P21"), QStringLiteral("2:C:C.P21")}));
    ASSERT_EQ(docList->topLevelItemCount(), 2);
    EXPECT_EQ(ItemKey(docList->topLevelItem(1)), QStringLiteral("docdrwf2"));
    EXPECT_EQ(rowText(1, "ZumenName"), QStringLiteral("C"));
    EXPECT_EQ(rowText(1, "vno"), QStringLiteral("2"));
    EXPECT_EQ(count("drawingf"), QStringLiteral("(2)"));
    EXPECT_TRUE(trashed().contains(QStringLiteral("B.P21")));
    // The drawing that took its place is the selected row, shown in the grid; an edit there is its.
    EXPECT_EQ(selectedKey(docList), QStringLiteral("docdrwf2"));
    EXPECT_EQ(GridValue(grid, 0), QStringLiteral("C"));
    EXPECT_EQ(GridValue(grid, 1), QStringLiteral("C.P21"));
    EXPECT_TRUE(offered("EDIT_DELETE"));
    type(0, QStringLiteral("断面図"));
    EXPECT_EQ(rowText(1, "ZumenName"), QStringLiteral("断面図"));
    EXPECT_EQ(names(), (QStringList{QStringLiteral("1:平面図:A.P21"), QStringLiteral("2:断面図:C.P21")}));
    EXPECT_EQ(CountByCode(31), 2);

    // The second drawing moved up and the order committed: the ids follow the list.
    clickRow(1);
    run("MOVE_UP");
    EXPECT_TRUE(offered("COMMIT_SORT_ORDER"));
    answers.answer(ui::Answer::Ok);
    run("COMMIT_SORT_ORDER");
    EXPECT_EQ(answers.messages.last().title, QStringLiteral("並べ替えの確認"));
    EXPECT_EQ(names(), (QStringList{QStringLiteral("1:断面図:C.P21"), QStringLiteral("2:平面図:A.P21")}));
    EXPECT_EQ(ItemKey(docList->topLevelItem(0)), QStringLiteral("docdrwf1"));
    EXPECT_EQ(rowText(0, "ZumenName"), QStringLiteral("断面図"));
    EXPECT_EQ(rowText(0, "vno"), QStringLiteral("1"));
    // The moved rows' numbers are as wide as a fill of the list makes every row's.
    for (int row : {0, 1})
        EXPECT_EQ(ListRowText(docList->topLevelItem(row), docList, QStringLiteral("vno")), QStringLiteral(" %1").arg(row + 1));
    EXPECT_EQ(selectedKey(docList), QStringLiteral("docdrwf1"));
    EXPECT_EQ(GridValue(grid, 0), QStringLiteral("断面図"));
    EXPECT_FALSE(offered("COMMIT_SORT_ORDER"));

    // Closed and opened again: the drawings, their files and the list are as they were left.
    ASSERT_TRUE(window->CloseProject());
    EXPECT_FALSE(window->projectOpen());
    open(folder);
    clickNode(QStringLiteral("drawingf"));
    EXPECT_EQ(names(), (QStringList{QStringLiteral("1:断面図:C.P21"), QStringLiteral("2:平面図:A.P21")}));
    EXPECT_EQ(count("drawingf"), QStringLiteral("(2)"));
    ASSERT_EQ(docList->topLevelItemCount(), 2);
    EXPECT_EQ(rowText(0, "ZumenName"), QStringLiteral("断面図"));
    EXPECT_EQ(rowText(1, "ZumenName"), QStringLiteral("平面図"));
    EXPECT_EQ(rowText(1, "ZumenFileName"), QStringLiteral("A.P21"));
    EXPECT_EQ(QDir(folder + QStringLiteral("/DRAWINGF")).entryList(QDir::Files),
              (QStringList{QStringLiteral("A.P21"), QStringLiteral("C.P21")}));
}

// With DT_SCREENSHOT_DIR set (run under a display server with the Japanese fonts), the window with an
// open project, its folder tree, its list of drawings and the grid of one, and the standard-selection
// window are saved as pictures, so that a person can look at them as the user sees them.
TEST_F(Commands, TheWindowWithAProjectCanBePhotographed)
{
    DT_SKIP_UNLESS_PHOTOGRAPHING();
    ui::ScriptedAnswerer answers;
    const QString projects = test::NewScratchFolder(QStringLiteral("projects"));
    WriteAppSetting(QStringLiteral("Common"), QStringLiteral("DataPath"), projects);
    window->projects()->setModalRunner([](QDialog *dialog) {
        if (auto *create = qobject_cast<frmCreateNewC *>(dialog)) {
            create->txtName()->setText(QStringLiteral("道路改良工事"));
            create->tmrCreate_Timer();
        }
    });
    test::ModalAnswers modals;
    modals.then([](QWidget *info) { info->close(); });
    window->projects()->CreateNewProject();
    ASSERT_TRUE(window->projectOpen());
    setDrawingRule(5);
    window->resize(1024, 700);
    clickNode(QStringLiteral("drawingf"));
    for (const char *file : {"A.P21", "B.P21", "C.P21"}) {
        focus(tree);
        answers.choose({source(QString::fromLatin1(file))});
        run("DATA_FILEADD");
    }
    clickRow(0);
    type(0, QStringLiteral("平面図"));
    test::Photograph(window.get(), QStringLiteral("main-drawingf"));
    // A small laptop screen.
    window->resize(800, 600);
    test::Photograph(window.get(), QStringLiteral("main-drawingf-800"));
    // What the document list's header cannot show there waits in its overflow button's menu.
    auto *more = window->fraDocView()->findChild<QToolButton *>(QStringLiteral("rbnOverflow"));
    ASSERT_NE(more, nullptr);
    ASSERT_TRUE(more->isVisible());
    more->menu()->popup(more->mapToGlobal(QPoint(0, more->height())));
    test::Photograph(more->menu(), QStringLiteral("main-drawingf-800-overflow"));
    more->menu()->hide();
    frmSelectStandardC standards;
    test::Photograph(&standards, QStringLiteral("select-standard"));
}

} // namespace
