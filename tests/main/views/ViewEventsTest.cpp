// Keys and file drops of the folder tree and the lists.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTreeWidget>
#include <QUrl>

#include "common/basMSComctlLib.h"
#include "support/TestEnv.h"
#include "views/ViewEnvironment.h"
#include "views/ViewEvents.h"
#include "views/mdlDTFolderView.h"

using namespace dt;

TEST(ViewKeys, WhatEachKeyDoesInTheTreeAndTheLists)
{
    struct Case
    {
        int key;
        Qt::KeyboardModifiers mods;
        // Expected results for the same key pressed in the tree and in a list, which are asked for
        // by the last argument, false and true.
        ViewKeyAction tree, list;
    };
    const auto C = Qt::ControlModifier, S = Qt::ShiftModifier, N = Qt::NoModifier;
    // Modifiers have to match exactly: Ctrl+C is swallowed but Ctrl+Shift+C is ignored, and Delete
    // works only without Shift. Return is the one key here on which the two differ: it opens in a
    // list and is swallowed in the tree.
    for (const Case &c : {Case{Qt::Key_Return, N, ViewKeyAction::Swallow, ViewKeyAction::Open},
                          Case{Qt::Key_C, C, ViewKeyAction::Swallow, ViewKeyAction::Swallow},
                          Case{Qt::Key_V, C, ViewKeyAction::Swallow, ViewKeyAction::Swallow},
                          Case{Qt::Key_Insert, S, ViewKeyAction::Swallow, ViewKeyAction::Swallow},
                          Case{Qt::Key_A, C, ViewKeyAction::Swallow, ViewKeyAction::Swallow},
                          Case{Qt::Key_C, C | S, ViewKeyAction::Ignore, ViewKeyAction::Ignore},
                          Case{Qt::Key_Delete, N, ViewKeyAction::Delete, ViewKeyAction::Delete},
                          Case{Qt::Key_Backspace, N, ViewKeyAction::Delete, ViewKeyAction::Delete},
                          Case{Qt::Key_Delete, S, ViewKeyAction::Ignore, ViewKeyAction::Ignore},
                          Case{Qt::Key_Down, N, ViewKeyAction::Ignore, ViewKeyAction::Ignore}}) {
        EXPECT_EQ(ViewKeyActionFor(c.key, c.mods, false), c.tree) << c.key;
        EXPECT_EQ(ViewKeyActionFor(c.key, c.mods, true), c.list) << c.key;
    }
}

TEST(ViewDrops, OnlyExistingFilesAreDroppedOnTheSelectedNodeAndRootNeverTakesThem)
{
    const QString folder = test::NewScratchFolder("drop");
    const QString file = test::WriteFile(folder + "/図面A.p21", "x");
    // One real file, one existing folder and one path that does not exist. Only the first may
    // pass.
    const QList<QUrl> urls{QUrl::fromLocalFile(file), QUrl::fromLocalFile(folder),
                           QUrl::fromLocalFile(folder + "/gone.txt")};
    EXPECT_EQ(ExistingDroppedFiles(urls), QStringList{file});
    // Root and photo refuse even when files are dragged. Elsewhere the effect is Copy, or Move
    // with Shift, and None when the drag holds no files.
    EXPECT_EQ(DragOverEffect("root", true, Qt::NoModifier), DropEffect::None);
    EXPECT_EQ(DragOverEffect("photo", true, Qt::NoModifier), DropEffect::None);
    EXPECT_EQ(DragOverEffect("othrs", true, Qt::NoModifier), DropEffect::Copy);
    EXPECT_EQ(DragOverEffect("othrs", true, Qt::ShiftModifier), DropEffect::Move);
    EXPECT_EQ(DragOverEffect("othrs", false, Qt::NoModifier), DropEffect::None);

    SetViewEnvironment({[] { return 1; }, [] { return QStringLiteral("工事"); }, {}});
    QTreeWidget tree;
    SetUpFolderTree(&tree);
    BuildFolderTree(&tree);
    // The tree needs a size and a layout before its nodes have rectangles to aim at, so it is
    // shown and the pending events are run.
    tree.resize(400, 600);
    tree.show();
    QCoreApplication::processEvents();
    QStringList added;
    QList<QTreeWidgetItem *> clicked;
    // The hooks write to the two lists above by reference, so these are declared first and outlive
    // the event handler.
    FolderTreeEvents events(&tree, TreeEventHooks{[&](QTreeWidgetItem *n) { clicked << n; }, {}, {},
                                                  [&](const QStringList &f) { added << f; }});
    QMimeData data;
    data.setUrls(urls);
    // Aims at the middle of the node's row and returns whether the move was accepted. Events go to
    // the viewport, which is where an item view receives its drags, and the positions are relative
    // to it.
    auto dragOver = [&](const char *key) {
        const QPoint at = tree.visualItemRect(FindNodeByKey(&tree, QLatin1String(key))).center();
        // The application routes moves to the widget that accepted the drag's entry.
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(tree.viewport(), &enter);
        QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(tree.viewport(), &move);
        return move.isAccepted();
    };
    auto drop = [&](const char *key) {
        const QPoint at = tree.visualItemRect(FindNodeByKey(&tree, QLatin1String(key))).center();
        QDropEvent d(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(tree.viewport(), &d);
    };

    FindNodeByKey(&tree, "photo")->setExpanded(false);
    // A refused node must not be highlighted either.
    EXPECT_FALSE(dragOver("photo"));
    EXPECT_EQ(events.dropHighlight(), nullptr);

    EXPECT_TRUE(dragOver("plan"));
    EXPECT_EQ(ItemKey(events.dropHighlight()), "plan");
    EXPECT_TRUE(events.dragTimerActive());
    // Called directly, so the test need not wait for the timer. The node must become current and
    // also be reported as clicked, since the files go to the selected node.
    events.DragOverTimer(); // three seconds over the node: it becomes the selection
    EXPECT_EQ(ItemKey(tree.currentItem()), "plan");
    ASSERT_FALSE(clicked.isEmpty());
    EXPECT_EQ(ItemKey(clicked.last()), "plan");

    dragOver("plan");
    drop("plan");
    // Three paths were dropped, but only the existing file is passed on. The drop also ends the
    // wait, so the timer cannot change the selection afterwards.
    EXPECT_EQ(added, QStringList{file});
    EXPECT_FALSE(events.dragTimerActive());

    added.clear();
    dragOver("root");
    // The drop is sent even though the drag was not welcome on root, so the drop handler has to
    // refuse it by itself.
    drop("root");
    EXPECT_TRUE(added.isEmpty());
    ResetViewEnvironment();
}
