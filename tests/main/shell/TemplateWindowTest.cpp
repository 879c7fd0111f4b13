// The template commands through the real main window and the real template library of the install
// folder: the manager opens with the tree of the project's guideline, a template added there is listed
// with its size and deleted into the trash; adding a file from a template registers the chosen
// template, asks for an ordinary file when the user wants another, and adds nothing when cancelled.
#include "MainWindowProject.h"

#include "common/basMSComctlLib.h"
#include "common/mdlUserData.h"
#include "support/ModalAnswers.h"

#include <QDir>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPushButton>

using namespace dt;
using dt::test::MainWindowProject;
using dt::test::ModalAnswers;

namespace DT_FILE_LOCAL {

// Lists the nodes depth first, each caption joined to its tag: a category with one template reads
// "打合せ簿(1)", one without a tag just its caption. The cast is there because the iterator takes a
// non-const tree; nothing is changed.
QStringList nodeTexts(const QTreeWidget *tree)
{
    QStringList texts;
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget *>(tree)); *it; ++it)
        texts << (*it)->text(0) + ItemTag(*it);
    return texts;
}

// These helpers find the window's parts by object name and give null when there is none, so the
// names must stay equal to those set in the template window.
QTreeWidget *treeOf(QWidget *w) { return w->findChild<QTreeWidget *>(QStringLiteral("tvwFolder")); }
QTreeWidget *listOf(QWidget *w) { return w->findChild<QTreeWidget *>(QStringLiteral("lvwFileList")); }
QPushButton *buttonOf(QWidget *w, const char *name) { return w->findChild<QPushButton *>(QString::fromLatin1(name)); }

// Selects a category of the template window and lets it list its templates at once.
void selectCategory(QWidget *w, const QString &key)
{
    treeOf(w)->setCurrentItem(FindNodeByKey(treeOf(w), key));
    // Called by name through the meta-object system, so the window's class need not be known here.
    // The direct connection makes the listing complete before this returns.
    QMetaObject::invokeMethod(w, "FlushListing", Qt::DirectConnection);
}

// Sends a real press and release to the viewport, so the list reacts as it does to a user. The row
// must already be listed; after a change of category that means calling FlushListing first.
void clickTemplateRow(QWidget *w, int row)
{
    QTreeWidget *list = listOf(w);
    const QPoint at = list->visualItemRect(list->topLevelItem(row)).center();
    QMouseEvent down(QEvent::MouseButtonPress, at, list->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &down);
    // The release names the left button as its cause but no button as still held, as Qt reports it
    // for a real mouse.
    QMouseEvent up(QEvent::MouseButtonRelease, at, list->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                   Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &up);
}

// Empties the user's template folder before and after each test, so a tag such as "(1)" counts
// only files which that test put there. The base class is set up first and torn down last, which
// keeps both removals inside its environment.
class TemplateCommands : public MainWindowProject
{
protected:
    void SetUp() override
    {
        MainWindowProject::SetUp();
        QDir(GetUserDataFolder() + QStringLiteral("/Template")).removeRecursively();
    }
    void TearDown() override
    {
        QDir(GetUserDataFolder() + QStringLiteral("/Template")).removeRecursively();
        MainWindowProject::TearDown();
    }
    // The first part of the relative path is the category's key: a file under "b_meet/" is counted
    // at the node 打合せ簿, one under "plan/" at 施工計画書.
    QString templateFile(const QString &relative, const QByteArray &bytes)
    {
        return test::WriteFile(GetUserDataFolder() + QStringLiteral("/Template/") + relative, bytes);
    }
    ModalAnswers modals;
};

TEST_F(TemplateCommands, TheManagerOfACivil03ProjectAddsListsAndDeletesATemplate)
{
    SetUpWindow(7, true);
    // 1500 bytes are about 1.46 KB, and the list is expected to show "2 KB": sizes are rounded up.
    const QString source = test::WriteFile(test::NewScratchFolder() + QStringLiteral("/計画書 様式.doc"), QByteArray(1500, 'p'));
    QStringList nodes, rows, afterDelete;
    QWidget *owner = nullptr;
    ui::ScriptedAnswerer answers;
    // The handler is queued before the command runs, because run comes back only after the window
    // has closed. It therefore just collects texts, and the comparisons follow once run has
    // returned.
    modals.then([&](QWidget *w) {
        owner = w->parentWidget();
        nodes = nodeTexts(treeOf(w));
        selectCategory(w, QStringLiteral("plan"));
        // The answer has to be waiting before the click, since the button asks for the file while
        // it is still being clicked. The same holds for the Yes ahead of the delete.
        answers.choose({source});
        buttonOf(w, "cmdAdd")->click();
        QMetaObject::invokeMethod(w, "FlushListing", Qt::DirectConnection);
        for (int i = 0; i < listOf(w)->topLevelItemCount(); ++i)
            rows << listOf(w)->topLevelItem(i)->text(0) + u'|' + listOf(w)->topLevelItem(i)->text(1).trimmed();
        // The last entry is the category node itself, to show that its tag has gone from nothing
        // to "(1)" along with the new row.
        rows << FindNodeByKey(treeOf(w), QStringLiteral("plan"))->text(0) + ItemTag(FindNodeByKey(treeOf(w), QStringLiteral("plan")));
        clickTemplateRow(w, 0);
        answers.answer(ui::Answer::Yes);
        buttonOf(w, "cmdDelete")->click();
        // No FlushListing here: the row and the tag must both be gone by the time the click on
        // delete returns.
        afterDelete << QString::number(listOf(w)->topLevelItemCount()) << ItemTag(FindNodeByKey(treeOf(w), QStringLiteral("plan")));
        buttonOf(w, "cmdCancel")->click();
    });
    run("MASTER_TEMPLATE");
    ASSERT_TRUE(modals.done());
    EXPECT_TRUE(modals.unexpected.isEmpty()) << modals.unexpected.join(u' ').toStdString();
    EXPECT_EQ(owner, window.get());
    EXPECT_EQ(nodes, (QStringList{"テンプレート フォルダ", "発注図面", "特記仕様書", "打合せ簿", "指示", "承諾", "協議", "提出", "提示",
                                  "報告", "通知", "施工計画書", "完成図面", "その他資料", "工事履行報告書", "段階確認書", "設備図書"}));
    EXPECT_EQ(rows, (QStringList{"計画書 様式.doc|2 KB", "施工計画書(1)"}));
    EXPECT_EQ(afterDelete, (QStringList{"0", ""}));
    // The delete asked first and the template lies in the trash.
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_TRUE(QFileInfo::exists(qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/Trash/files/計画書 様式.doc")));
    EXPECT_TRUE(window->isEnabled());
}

// The template is stored before the window opens, so its tag has to come from the first reading of
// the folder. Only 打合せ簿 may carry a tag; every other name is compared bare.
TEST_F(TemplateCommands, TheManagerOfABuildingWorksProjectShowsTheBuildingCategories)
{
    SetUpWindow(14, true);
    templateFile(QStringLiteral("b_meet/議事録.doc"), "m");
    QStringList nodes;
    modals.then([&](QWidget *w) {
        nodes = nodeTexts(treeOf(w));
        w->close();
    });
    run("MASTER_TEMPLATE");
    ASSERT_TRUE(modals.done());
    EXPECT_EQ(nodes, (QStringList{"テンプレート フォルダ", "施工計画書", "工程表", "打合せ簿(1)", "機材関係資料", "施工関係資料",
                                  "検査関係資料", "発生材関係資料", "完成図", "保全に関する資料", "その他資料"}));
}

TEST_F(TemplateCommands, TheAgricultureMinistrysEditionsShowTheirOwnTrees)
{
    // Codes 10 and 11 have no meeting type 提示; code 11 names its facility documents 完成図書.
    const QStringList common = {"テンプレート フォルダ", "発注図面", "特記仕様書", "打合せ簿", "指示", "承諾", "協議", "提出",
                                "報告", "通知", "施工計画書", "完成図面", "その他資料", "工事履行報告書", "段階確認書"};
    const struct
    {
        int code;
        QStringList nodes;
    } cases[] = {{10, common}, {11, common + QStringList{"完成図書"}}};
    // Each code is tried with both windows, the manager and the one that adds a file, as the two
    // must show the same tree. Code 10 expects the 15 common names, code 11 one more at the end.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        SetUpWindow(c.code, true);
        QStringList managed, offered;
        modals.then([&](QWidget *w) {
            managed = nodeTexts(treeOf(w));
            w->close();
        });
        run("MASTER_TEMPLATE");
        // Adding from a template works on the category selected in the main window, so one is
        // selected before the command.
        clickNode(QStringLiteral("plan"));
        modals.then([&](QWidget *w) {
            offered = nodeTexts(treeOf(w));
            buttonOf(w, "cmdCancel")->click();
        });
        run("DATA_TEMPLATE");
        EXPECT_TRUE(modals.done());
        // Joined into one string, so that a failure prints the readable names of both trees.
        EXPECT_EQ(managed.join(u' ').toStdString(), c.nodes.join(u' ').toStdString());
        EXPECT_EQ(offered.join(u' ').toStdString(), c.nodes.join(u' ').toStdString());
        // The main window of this code is destroyed before the next round sets up another.
        window.reset();
    }
}

TEST_F(TemplateCommands, AFileFromATemplateIsTheChosenTemplateOrAnotherFileOrNothing)
{
    SetUpWindow(6, true);
    const QString form = templateFile(QStringLiteral("plan/施工計画書 様式.doc"), "form");
    const QString other = test::WriteFile(test::NewScratchFolder() + QStringLiteral("/other.pdf"), "pdf");
    clickNode(QStringLiteral("plan"));
    // Compared after the cancelled run, so that run is judged by the count not changing and not by
    // a fixed text.
    const QString before = count("plan");

    // Cancelled: nothing is added and no file dialog is shown.
    QString opened;
    ui::ScriptedAnswerer answers;
    modals.then([&](QWidget *w) {
        opened = ItemKey(treeOf(w)->currentItem());
        buttonOf(w, "cmdCancel")->click();
    });
    run("DATA_TEMPLATE");
    EXPECT_EQ(opened, "plan") << "the window opens on the selected category";
    EXPECT_EQ(count("plan"), before);
    EXPECT_TRUE(answers.fileRequests.isEmpty());

    // Chosen: the template is registered; it stays in the store.
    modals.then([&](QWidget *w) {
        // The templates are listed with a delay; without this call the click could come before
        // there is a row to hit.
        QMetaObject::invokeMethod(w, "FlushListing", Qt::DirectConnection);
        clickTemplateRow(w, 0);
        buttonOf(w, "cmdOK")->click();
    });
    run("DATA_TEMPLATE");
    EXPECT_EQ(count("plan"), QStringLiteral("(1)"));
    // The project gets a copy: the template must still be there for the next use.
    EXPECT_TRUE(QFileInfo::exists(form));

    // Another file: the ordinary file dialog chooses it.
    answers.choose({other});
    modals.then([&](QWidget *w) { buttonOf(w, "cmdRefer")->click(); });
    run("DATA_TEMPLATE");
    // Counts the requests of all three runs, so it also shows that choosing a template asked for
    // no file.
    EXPECT_EQ(answers.fileRequests.size(), 1);
    EXPECT_TRUE(modals.done());
    EXPECT_TRUE(modals.unexpected.isEmpty()) << modals.unexpected.join(u' ').toStdString();
}

} // namespace
