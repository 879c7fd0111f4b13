// What the tests that work through the real main window share: a project made the way the program
// makes it, the window loaded and shown offscreen with that project opened, and the user's steps on
// it (a node clicked, a row clicked, a view focused, a toolbar command run) with the window's own
// wiring between them and what shows.
#pragma once

#include "main/categories/CategoryTestProject.h"

#include "categories/CategoryRows.h"
#include "common/basMSComctlLib.h"
#include "shell/MainCommandBar.h"
#include "shell/ProjectController.h"
#include "shell/frmMain.h"
#include "views/CategoryContentView.h"
#include "views/DetailGrid.h"
#include "views/MainViewsWiring.h"
#include "support/Waits.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QTreeWidget>
#include <memory>

namespace dt::test {

// The captions of a header's shown columns that are cut at their present width: each needs at least
// the header's own size hint, which measures the caption in the window's font with its margins.
inline QStringList CutCaptions(const QHeaderView *header)
{
    QStringList cut;
    const QAbstractItemModel *model = header->model();
    for (int i = 0; model && i < header->count(); ++i)
        if (!header->isSectionHidden(i) && header->sectionSize(i) < header->sectionSizeHint(i))
            cut << QStringLiteral("%1 (%2 < %3)")
                       .arg(model->headerData(i, header->orientation()).toString())
                       .arg(header->sectionSize(i))
                       .arg(header->sectionSizeHint(i));
    return cut;
}

class MainWindowProject : public CategoryProject
{
protected:
    // The window made and shown; with `indexRule` the project's index standard set first, and with
    // `openProject` the project opened in the window as the project list opens it.
    void SetUpWindow(int indexRule, bool openProject)
    {
        WriteAppSetting(QStringLiteral("Options"), QStringLiteral("ShowFirstOpen"), 0);
        if (indexRule > 0)
            setIndexRule(indexRule);
        CloseProjectDB();
        window = std::make_unique<frmMain>();
        window->Load();
        if (!test::ShowActive(window.get()))
            ADD_FAILURE() << "the main window did not become the active window";
        QCoreApplication::processEvents();
        tree = window->tvwFolderView();
        docList = window->lvwDocView();
        fileList = window->lvwFileView();
        grid = window->vfaDetailView();
        if (openProject)
            open(project);
    }

    void TearDown() override
    {
        window.reset();
        CategoryProject::TearDown();
    }

    void open(const QString &folder)
    {
        window->projects()->OpenProject(folder);
        ASSERT_TRUE(window->projectOpen());
    }

    void focus(QWidget *view)
    {
        // As a click would: the view's window becomes the active one again (a modal window that
        // closed may have left none active here, where no window manager hands activation back).
        QWidget *const shown = view->window();
        shown->activateWindow();
        ASSERT_TRUE(test::WaitFor([shown] { return shown->isActiveWindow(); })) << "the window never became active";
        view->setFocus();
        // A view the window hides (the document list of a record's node) takes no focus; the click's
        // selection goes on all the same.
        if (view->isVisible()) {
            ASSERT_TRUE(test::FocusComesTo(view));
        }
        QCoreApplication::processEvents();
    }

    // A click on a node: selected, focused, and handled as the tree's click is.
    void clickNode(const QString &key)
    {
        QTreeWidgetItem *node = FindNodeByKey(tree, key);
        ASSERT_NE(node, nullptr) << key.toStdString();
        tree->setCurrentItem(node);
        node->setSelected(true);
        focus(tree);
        window->viewRules()->selection().HandleTreeClick();
        QCoreApplication::processEvents();
    }

    // A click on a row of the document list.
    void clickRow(int index)
    {
        QTreeWidgetItem *row = docList->topLevelItem(index);
        ASSERT_NE(row, nullptr) << index;
        focus(docList);
        SelectListRow(docList, row);
        emit docList->itemClicked(row, 0);
        QCoreApplication::processEvents();
    }

    // A toolbar command, only when the window offers it.
    void run(const char *key)
    {
        QAction *action = window->atbMain()->action(QString::fromLatin1(key));
        ASSERT_NE(action, nullptr) << key;
        ASSERT_TRUE(action->isEnabled()) << key << " is not offered";
        action->trigger();
        QCoreApplication::processEvents();
    }

    bool offered(const char *key) const { return window->toolStates().isEnabled(QString::fromLatin1(key)); }
    QString count(const char *node) const { return ItemTag(FindNodeByKey(tree, QString::fromLatin1(node))); }
    static QString selectedKey(QTreeWidget *list) { return ItemKey(SelectedRow(list)); }

    std::unique_ptr<frmMain> window;
    QTreeWidget *tree = nullptr;
    QTreeWidget *docList = nullptr;
    QTreeWidget *fileList = nullptr;
    DetailGrid *grid = nullptr;
};

} // namespace dt::test
