// Switching projects in the real main window: a project created or opened while another one shows a
// folder with its records starts at its root node, and its views show what a click on that root
// shows, never the records of the project before; the same after the applied standards change, and
// after a new project's standards dialog is cancelled. The task menu keeps its width for long names
// and shows names that look like markup as they are written.
#include "MainWindowProject.h"

#include "categories/CategoryRows.h"
#include "common/basFileIO.h"
#include "shell/frmCreateNewC.h"
#include "shell/frmSelectStandardC.h"
#include "shell/frmSelectTask.h"
#include "support/ModalAnswers.h"
#include "support/RefusedWrites.h"
#include "support/WidgetChecks.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QTreeWidget>
#include <functional>
#include <optional>

using namespace dt;
using dt::test::MainWindowProject;

namespace DT_FILE_LOCAL {

// The text a tip shows, read as Qt's tips read it, with the breaks of its lines taken out: a name wider
// than the screen shows on several lines.
QString tipShows(const QString &tip)
{
    return test::ToolTipShows(tip).remove(u'\n').remove(QChar::LineSeparator);
}

class ProjectSwitch : public MainWindowProject
{
protected:
    void SetUp() override
    {
        CategoryProject::SetUp();
        SetUpWindow(0, false);
        projects = test::NewScratchFolder(QStringLiteral("projects"));
        WriteAppSetting(QStringLiteral("Common"), QStringLiteral("DataPath"), projects);
    }

    // The first project open with two drawings of its completion drawings shown, the second selected.
    void showDrawings()
    {
        open(project);
        clickNode(QStringLiteral("drawingf"));
        run("DATA_DOCADD");
        run("DATA_DOCADD");
        ASSERT_EQ(docList->topLevelItemCount(), 2);
        ASSERT_GT(grid->Rows(), 0);
    }

    // The first project as showDrawings left it, under its caption, and the window working.
    void expectDrawingsStillShown(const QString &caption)
    {
        ASSERT_TRUE(window->projectOpen());
        EXPECT_EQ(NativePath(GetProjectFolder()), project);
        EXPECT_EQ(window->windowTitle(), caption);
        EXPECT_EQ(ItemKey(SelectedNode(tree)), QStringLiteral("drawingf"));
        EXPECT_EQ(docList->topLevelItemCount(), 2);
        EXPECT_TRUE(window->isEnabled());
    }

    // What a click on the root shows: the root selected, no list, grid or file rows.
    void expectRootShown(const char *after)
    {
        EXPECT_EQ(ItemKey(SelectedNode(tree)), QStringLiteral("root")) << after;
        EXPECT_EQ(tree->currentItem(), FindNodeByKey(tree, QStringLiteral("root"))) << after;
        EXPECT_EQ(docList->topLevelItemCount(), 0) << after;
        EXPECT_EQ(SelectedRow(docList), nullptr) << after;
        EXPECT_EQ(grid->Rows(), 0) << after;
        EXPECT_EQ(fileList->topLevelItemCount(), 0) << after;
        EXPECT_EQ(window->visiblePanes(), 0) << after;
        EXPECT_FALSE(offered("EDIT_DELETE")) << after;
        EXPECT_FALSE(offered("DATA_FILEADD")) << after;
    }

    // The applied standards chosen by their preset and OK.
    void chooseStandards(const QString &preset)
    {
        window->projects()->setModalRunner([preset](QDialog *dialog) {
            auto *standards = qobject_cast<frmSelectStandardC *>(dialog);
            ASSERT_NE(standards, nullptr);
            QComboBox *setting = standards->cboSetting();
            setting->setCurrentIndex(setting->findText(preset));
            ASSERT_GE(setting->currentIndex(), 0);
            standards->cmdOK()->click();
        });
        run("DATA_STANDARD");
        window->projects()->setModalRunner({});
    }

    QString projects;
};

TEST_F(ProjectSwitch, ANewProjectStartsAtItsRootWithNothingOfTheProjectBefore)
{
    showDrawings();
    window->projects()->setModalRunner([](QDialog *dialog) {
        if (auto *create = qobject_cast<frmCreateNewC *>(dialog)) {
            create->txtName()->setText(QStringLiteral("営繕改修工事"));
            create->tmrCreate_Timer();
        }
    });
    // The new project's construction information comes up over the main window: closed unchanged.
    test::ModalAnswers modals;
    modals.then([](QWidget *info) { info->close(); });
    run("FILE_NEW");
    EXPECT_TRUE(modals.done());
    ASSERT_TRUE(window->projectOpen());
    ASSERT_TRUE(QFile::exists(projects + QStringLiteral("/営繕改修工事/index.dt")));
    expectRootShown("a new project");
}

// A new project whose disk refuses its first write, made with a project open from the 新規作成
// command and from the task menu's list: the user reads one message, and the project that was open
// stays shown as it was; no other window comes up for the new project.
TEST_F(ProjectSwitch, ANewProjectWhoseDiskRefusesItsFirstWriteLeavesTheOpenProjectShown)
{
    showDrawings();
    const QString caption = window->windowTitle();
    WriteAppSetting(QStringLiteral("Common"), QStringLiteral("RecentTask"), 2); // the menu opens on its list
    int made = 0;
    for (const char *command : {"FILE_NEW", "FILE_OPEN"}) {
        SCOPED_TRACE(command);
        const QString name = QStringLiteral("書けない工事%1").arg(++made);
        const QString folder = projects + u'/' + name;
        std::optional<test::RefusedWrites> disk;
        test::ModalAnswers modals;
        if (QLatin1String(command) == QLatin1String("FILE_OPEN"))
            modals.then([](QWidget *shown) {
                auto *menu = qobject_cast<frmSelectTask *>(shown);
                ASSERT_NE(menu, nullptr) << shown->metaObject()->className();
                QTreeWidget *list = menu->lvwList();
                for (int i = 0; i < list->topLevelItemCount(); ++i)
                    if (list->topLevelItem(i)->text(0) == QStringLiteral("< 新規作成 >"))
                        list->setCurrentItem(list->topLevelItem(i));
                ASSERT_NE(list->currentItem(), nullptr) << "the list offers no new project";
                menu->scmdOpen_Click();
            });
        modals.then([&](QWidget *shown) {
            auto *create = qobject_cast<frmCreateNewC *>(shown);
            ASSERT_NE(create, nullptr) << shown->metaObject()->className();
            create->txtName()->setText(name);
            create->tmrCreate_Timer();
            ASSERT_TRUE(create->Create());
            disk.emplace(folder);
        });
        ui::ScriptedAnswerer answers;
        run(command);
        EXPECT_TRUE(modals.done());
        EXPECT_TRUE(modals.unexpected.isEmpty()) << modals.unexpected.join(u'\n').toStdString();
        ASSERT_EQ(answers.messages.size(), 1) << answers.messages.value(1).text.toStdString();
        EXPECT_TRUE(answers.messages[0].text.contains(DisplayPath(folder))) << answers.messages[0].text.toStdString();
        ASSERT_TRUE(disk.has_value());
        EXPECT_GT(disk->refused(), 0);
        disk.reset();

        expectDrawingsStillShown(caption);
    }
}

TEST_F(ProjectSwitch, OpeningTheFirstProjectAgainStartsAtItsRoot)
{
    showDrawings();
    const QString second = test::NewScratchFolder(QStringLiteral("second"));
    CloseProjectDB();
    ASSERT_TRUE(CreateProjectDB(second));
    open(second);
    expectRootShown("the second project opened");
    EXPECT_TRUE(test::FocusComesTo(tree));
    clickNode(QStringLiteral("drawingf"));
    EXPECT_EQ(docList->topLevelItemCount(), 0);

    // As the project list opens it: the open one closed first.
    ASSERT_TRUE(window->CloseProject());
    focus(grid);
    open(project);
    expectRootShown("the first project opened again");
    EXPECT_TRUE(test::FocusComesTo(tree));
    clickNode(QStringLiteral("drawingf"));
    EXPECT_EQ(docList->topLevelItemCount(), 2);
}

TEST_F(ProjectSwitch, NewStandardsShowTheRootOfTheNewTree)
{
    showDrawings();
    chooseStandards(QStringLiteral("国土交通省 土木工事 (H16.6)"));
    expectRootShown("new standards");
}

// The user worked on a building-works project last, then makes a new project and leaves its standards
// dialog with Esc: the dialog gave the new project's empty record the building works chosen last, and
// the tree, the commands and the views show building works, as the construction information and the
// data check read them; nothing is registered under civil works that the delivery would leave out.
TEST_F(ProjectSwitch, ANewProjectWhoseStandardsAreCancelledShowsTheStandardsItWasGiven)
{
    open(project);
    chooseStandards(QStringLiteral("国土交通省 営繕工事 (建築, H14.11) [最新版]"));
    ASSERT_NE(FindNodeByKey(tree, QStringLiteral("b_plan")), nullptr);
    clickNode(QStringLiteral("b_plan"));

    // The dialogs come up as they do for the user: the new project named and made, its standards
    // dialog left with Esc, its construction information closed unchanged.
    test::ModalAnswers modals;
    modals.then([](QWidget *dialog) {
        auto *create = qobject_cast<frmCreateNewC *>(dialog);
        ASSERT_NE(create, nullptr) << dialog->metaObject()->className();
        create->txtName()->setText(QStringLiteral("新しい工事"));
        create->tmrCreate_Timer();
    });
    modals.then([](QWidget *dialog) {
        ASSERT_NE(qobject_cast<frmSelectStandardC *>(dialog), nullptr) << dialog->metaObject()->className();
        QWidget *focused = test::WaitForFocusWidget(dialog);
        ASSERT_NE(focused, nullptr) << "no control of the standards dialog has the keyboard focus to press Esc at";
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(focused, &escape);
    });
    modals.then([](QWidget *info) { info->close(); });
    run("FILE_NEW");
    EXPECT_TRUE(modals.done());
    EXPECT_TRUE(modals.unexpected.isEmpty()) << modals.unexpected.join(u'\n').toStdString();
    ASSERT_TRUE(window->projectOpen());
    ASSERT_EQ(NativePath(GetProjectFolder()), projects + QStringLiteral("/新しい工事"));

    EXPECT_EQ(GetIndexRule(), 14);
    EXPECT_NE(FindNodeByKey(tree, QStringLiteral("b_plan")), nullptr);
    EXPECT_EQ(FindNodeByKey(tree, QStringLiteral("drawings")), nullptr);
    // The building works' own command is there.
    EXPECT_TRUE(window->toolStates().isVisible(QStringLiteral("DATA_LAYERLIST")));
    expectRootShown("a new project's standards cancelled");
}

// A project named as long as a new project's folder name can be, 127 characters, and its folder named
// so: the task menu opens as wide as for any other project; its lists and its summary cut the name
// with "…" and show it whole under the pointer.
TEST_F(ProjectSwitch, ALongProjectNameLeavesTheTaskMenuAsWideAsEver)
{
    const auto showMenu = [this](const std::function<void(frmSelectTask *)> &look) {
        test::ModalAnswers modals;
        modals.then([&](QWidget *shown) {
            auto *menu = qobject_cast<frmSelectTask *>(shown);
            ASSERT_NE(menu, nullptr) << shown->metaObject()->className();
            look(menu);
            menu->scmdCancel_Click();
        });
        run("FILE_OPEN");
        EXPECT_TRUE(modals.done());
        EXPECT_TRUE(modals.unexpected.isEmpty()) << modals.unexpected.join(u'\n').toStdString();
    };
    open(project);
    int usual = 0;
    showMenu([&](frmSelectTask *menu) { usual = menu->width(); });
    ASSERT_GT(usual, 0);

    const QString name = QStringLiteral("Ichikyu-Kasen-Naruse-Gawa-Suikei-Yoshida-Gawa-Teibo-Kyoka-Oyobi-Kado-Kussaku-Koji-")
                             .repeated(2)
                             .left(127);
    const QString folder = projects + u'/' + name;
    CloseProjectDB();
    ASSERT_TRUE(CreateProjectDB(folder));
    open(folder);
    exec(QStringLiteral("DELETE FROM tKOJI"));
    exec(QStringLiteral("INSERT INTO tKOJI (ID, KojiName) VALUES (1, ?)"), {name});
    ASSERT_TRUE(window->CloseProject());

    showMenu([&](frmSelectTask *menu) {
        EXPECT_LE(menu->width(), usual);
        for (QTreeWidget *list : {menu->lvwList(), menu->lvwRecent()}) {
            menu->setViewIndex(list == menu->lvwList() ? 1 : 2);
            QTreeWidgetItem *row = list->currentItem();
            ASSERT_NE(row, nullptr);
            ASSERT_EQ(row->text(1), name);
            for (int column : {0, 1}) {
                EXPECT_GT(list->fontMetrics().horizontalAdvance(row->text(column)), list->columnWidth(column)) << column;
                EXPECT_EQ(tipShows(row->toolTip(column)), name) << column;
            }
            EXPECT_EQ(list->textElideMode(), Qt::ElideRight);
            // The summary of the selected project.
            QLabel *shown = menu->summaryLabel(0);
            EXPECT_TRUE(shown->text().endsWith(u'…')) << shown->text().toStdString();
            EXPECT_TRUE(name.startsWith(shown->text().chopped(1))) << shown->text().toStdString();
            EXPECT_LE(shown->fontMetrics().horizontalAdvance(shown->text()), shown->contentsRect().width());
            EXPECT_EQ(tipShows(shown->toolTip()), name);
        }
        EXPECT_LE(menu->width(), usual);
    });
}

// A project named like markup, short or long enough to be cut: the task menu's summary, its list and
// the tips under the pointer show the name as it is written, never drawn as rich text, and a cut name
// is its literal first characters with "…".
TEST_F(ProjectSwitch, AProjectNamedLikeMarkupShowsItsNameAsWritten)
{
    const QString names[] = {QStringLiteral("<b>工事</b>"), QStringLiteral("<img src=x>"),
                             QStringLiteral("<i>") + QStringLiteral("一級河川成瀬川水系吉田川堤防強化及び河道掘削工事").repeated(4) +
                                 QStringLiteral("</i>")};
    for (const QString &name : names) {
        open(project);
        exec(QStringLiteral("DELETE FROM tKOJI"));
        exec(QStringLiteral("INSERT INTO tKOJI (ID, KojiName) VALUES (1, ?)"), {name});
        ASSERT_TRUE(window->CloseProject());

        test::ModalAnswers modals;
        modals.then([&](QWidget *shown) {
            auto *menu = qobject_cast<frmSelectTask *>(shown);
            ASSERT_NE(menu, nullptr) << shown->metaObject()->className();
            menu->setViewIndex(2);
            QTreeWidgetItem *row = menu->lvwRecent()->currentItem();
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(row->text(0), name);
            EXPECT_EQ(tipShows(row->toolTip(0)), name);
            QLabel *summary = menu->summaryLabel(0);
            summary->grab();
            // What the label draws: its document holds the characters it lays out.
            const QTextDocument *drawn = summary->findChild<QTextDocument *>();
            ASSERT_NE(drawn, nullptr) << "the summary lays out no text of its own";
            const QString text = summary->text();
            EXPECT_EQ(drawn->toPlainText(), text) << name.toStdString();
            EXPECT_TRUE(text == name || (text.endsWith(u'…') && name.startsWith(text.chopped(1)))) << text.toStdString();
            EXPECT_EQ(tipShows(summary->toolTip()), name);
            menu->scmdCancel_Click();
        });
        run("FILE_OPEN");
        EXPECT_TRUE(modals.done()) << name.toStdString();
        EXPECT_TRUE(modals.unexpected.isEmpty()) << modals.unexpected.join(u'\n').toStdString();
    }
}

// 工事一覧 → 最近のデータ → a project whose folder went away after the menu listed it: the user is
// told which folder is missing, and the window stays as it was, with the open project's drawings.
TEST_F(ProjectSwitch, ARecentProjectThatHasGoneLeavesTheWindowAsItWas)
{
    const QString gone = test::NewScratchFolder(QStringLiteral("gone"));
    CloseProjectDB();
    ASSERT_TRUE(CreateProjectDB(gone));
    open(gone);
    showDrawings();
    const QString caption = window->windowTitle();
    WriteAppSetting(QStringLiteral("Common"), QStringLiteral("RecentTask"), 3);
    window->projects()->setModalRunner([&](QDialog *dialog) {
        auto *menu = qobject_cast<frmSelectTask *>(dialog);
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(menu->ViewIndex(), 2);
        QTreeWidget *recent = menu->lvwRecent();
        for (int i = 0; i < recent->topLevelItemCount(); ++i)
            if (NativePath(RemoveTrailingBackslash(ItemTag(recent->topLevelItem(i)))) == gone)
                recent->setCurrentItem(recent->topLevelItem(i));
        ASSERT_NE(recent->currentItem(), nullptr);
        ASSERT_TRUE(QDir(gone).removeRecursively());
        menu->scmdOpen_Click();
    });
    ui::ScriptedAnswerer answers;
    run("FILE_OPEN");

    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].text, QStringLiteral("ファイルが見つかりません。\n") + DisplayPath(gone));
    EXPECT_EQ(answers.messages[0].title, caption);
    expectDrawingsStillShown(caption);
}

} // namespace
