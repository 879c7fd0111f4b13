// Small services of the main window to the rest of the program: file-type icons, the blue node
// tags of a tree, and opening a file with its registered viewer or the desktop's program.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTreeWidget>

#include "common/mdlAppCommon.h"
#include "common/mdlRegConst.h"
#include "common/mdlUserData.h"
#include "database/mdlDTDB.h"
#include "database/mdlMasterSoftware.h"
#include "platform/dao/Dao.h"
#include "platform/registry/Registry.h"
#include "platform/shell/Desktop.h"
#include "platform/ui/MessageSeam.h"
#include "shell/basDrawIcon.h"
#include "shell/mdlMainSubClass.h"
#include "shell/mdlOpenFile.h"
#include "support/TestEnv.h"
#include "common/NodeCountDelegate.h"

using namespace dt;

// The box starts with a plain red picture, so the last check can tell a box left alone from one
// cleared or redrawn. The small icon is asked for with the path of a file never written, the large
// one with an empty path; both must give a null picture.
TEST(FileTypeIcon, MissingFileGivesNothingAndLeavesTheBoxAlone)
{
    QLabel box;
    box.resize(17, 17);
    QPixmap before(17, 17);
    before.fill(Qt::red);
    box.setPixmap(before);
    const QString missing = test::NewScratchFolder(QStringLiteral("icon")) + QStringLiteral("/none.doc");
    EXPECT_TRUE(GetSmallFileTypeIcon(missing, &box).isNull());
    EXPECT_TRUE(GetLargeFileTypeIcon(QString(), &box).isNull());
    EXPECT_EQ(box.pixmap().toImage(), before.toImage());
}

// With a box, the picture takes the box's size: 17 by 17 pixels in, 17 by 17 out. Without one, the
// large icon falls back to 32 by 32. The blank in the file name is part of the test.
TEST(FileTypeIcon, ExistingFileGivesAPictureOfTheBoxSizeAndClearsTheBox)
{
    const QString file = test::WriteFile(test::NewScratchFolder(QStringLiteral("icon")) + QStringLiteral("/a b.txt"), "x");
    QLabel box;
    box.resize(17, 17);
    const QPixmap small = GetSmallFileTypeIcon(file, &box);
    ASSERT_FALSE(small.isNull());
    EXPECT_EQ(small.size(), QSize(17, 17));
    EXPECT_TRUE(box.pixmap().isNull());
    EXPECT_EQ(GetLargeFileTypeIcon(file, nullptr).size(), QSize(32, 32));
}

namespace DT_FILE_LOCAL {

// Whether any pixel of the tree's picture right of x is the tag's pure blue.
bool HasTagBlueRightOf(QTreeWidget &tree, int x)
{
    // Grabbing the viewport paints it anew with the delegate set at that moment, so callers need
    // not wait for a paint event after changing a tag or the hook.
    const QImage image = tree.viewport()->grab().toImage();
    for (int py = 0; py < image.height(); ++py) {
        for (int px = x; px < image.width(); ++px) {
            const QColor c = image.pixelColor(px, py);
            // The limits allow for softened letter edges but reject the other colours of the tree:
            // pure blue (0, 0, 255) passes, while white (255, 255, 255) fails on its red part and
            // black on its blue part.
            if (c.blue() > 200 && c.red() < 90 && c.green() < 90)
                return true;
        }
    }
    return false;
}

TEST(NodeTags, TagIsDrawnInBlueAfterTheCaptionAndUnhookGivesTheTreeBack)
{
    QTreeWidget tree;
    tree.setHeaderHidden(true);
    tree.resize(300, 120);
    auto *node = new QTreeWidgetItem(&tree, {QStringLiteral("打合せ簿")});
    tree.show();
    // Kept before hooking, because unhooking must put back this very object and not merely a
    // delegate of the same kind.
    QAbstractItemDelegate *original = tree.itemDelegate();

    HookTreeNodeTags(&tree);
    EXPECT_EQ(HookedTree(), &tree);
    auto *painter = qobject_cast<NodeCountDelegate *>(tree.itemDelegate());
    ASSERT_NE(painter, nullptr);
    // Scans from x = 0, the whole picture. It also shows that caption and background hold no such
    // blue, without which the later hit would prove nothing.
    EXPECT_FALSE(HasTagBlueRightOf(tree, 0)) << "a node without a tag shows none";

    node->setData(0, NodeTagRole, QStringLiteral("(12)"));
    QStyleOptionViewItem option;
    // initFrom sets the rectangle to that of the whole viewport, so the item's own rectangle has
    // to be assigned after it.
    option.initFrom(tree.viewport());
    option.widget = &tree;
    option.rect = tree.visualItemRect(node);
    // The delegate itself says where the tag goes, so the scan starts at the tag's left edge, not
    // at a guessed position.
    const QRect tagPlace = painter->countRect(option, tree.indexFromItem(node));
    EXPECT_TRUE(HasTagBlueRightOf(tree, tagPlace.left()));

    UnhookTreeNodeTags();
    EXPECT_EQ(tree.itemDelegate(), original);
    EXPECT_EQ(HookedTree(), nullptr);
    // The node still carries "(12)" in its data here; the blue vanishes only because the original
    // delegate does not draw it.
    EXPECT_FALSE(HasTagBlueRightOf(tree, 0));
}

// One tree is hooked at a time: hooking the second gives the first its own delegate back without a
// call to unhook. Hooking null releases the second, so no tree is still hooked when both are
// destroyed.
TEST(NodeTags, HookingAnotherTreeReleasesTheFirst)
{
    QTreeWidget first;
    QTreeWidget second;
    QAbstractItemDelegate *original = first.itemDelegate();
    HookTreeNodeTags(&first);
    HookTreeNodeTags(&second);
    EXPECT_EQ(first.itemDelegate(), original);
    EXPECT_NE(qobject_cast<NodeCountDelegate *>(second.itemDelegate()), nullptr);
    HookTreeNodeTags(nullptr);
    EXPECT_EQ(HookedTree(), nullptr);
    EXPECT_EQ(qobject_cast<NodeCountDelegate *>(second.itemDelegate()), nullptr);
}

class OpenFileTest : public ::testing::Test
{
protected:
    // The registry is pointed at a scratch folder before the program's path is written, so the
    // setting lands there. The caches are reset after that write and before the user data folder
    // is asked for and emptied, which leaves each test without a software table from an earlier
    // one.
    void SetUp() override
    {
        registry::SetFolder(test::NewScratchFolder(QStringLiteral("open-reg")));
        appFolder = test::NewScratchFolder(QStringLiteral("open-app"));
        WriteAppSetting(QStringLiteral("Common"), QStringLiteral("Path"), appFolder);
        detail::ResetAppIdentityCaches();
        QDir(GetUserDataFolder()).removeRecursively();
        CloseSoftInfoDB();
        InitDatabaseEngine(ui::Seam());
        // Blanks in the folder and the file name make a path that would break into several
        // arguments if it were split at blanks.
        work = test::NewScratchFolder(QStringLiteral("open work"));
        file = test::WriteFile(work + QStringLiteral("/図面 01.p21"), "ISO-10303-21;");
    }
    void TearDown() override
    {
        CloseSoftInfoDB();
        ShutdownDatabase();
        // The user's copy of the one-viewer software table goes with the test: the tests that run after
        // it in the same program read the shipped table.
        QDir(GetUserDataFolder()).removeRecursively();
        registry::SetFolder(QString());
        detail::ResetAppIdentityCaches();
    }

    // The software table with one enabled viewer for P21 files.
    void RegisterViewer(const QString &program)
    {
        const QString path = appFolder + QStringLiteral("/Data/SoftInfo.dat");
        QDir().mkpath(appFolder + QStringLiteral("/Data"));
        // The table is built from nothing at each call; a test that registers twice must find the
        // second program only.
        QFile::remove(path);
        dao::WorkspacePtr ws = dao::DBEngine::CreateWorkspace(QStringLiteral("soft"), QStringLiteral("admin"), QString());
        dao::DatabasePtr db = ws->CreateDatabase(path);
        db->Execute(QStringLiteral("CREATE TABLE tSoftwareInfo (id LONG, Enabled LONG, FileExt TEXT(255), "
                                   "FileName TEXT(255), SoftwareMaker TEXT(255), SoftwareName TEXT(255), "
                                   "SoftwareVersion TEXT(255))"));
        // The seven values follow the column order of the table. The extension is stored as P21
        // without a dot, while the test's file ends in .p21, so the lookup must match whatever the
        // case.
        db->Execute(QStringLiteral("INSERT INTO tSoftwareInfo VALUES (?, ?, ?, ?, ?, ?, ?)"),
                    QVariantList{1, 1, QStringLiteral("P21"), program, QStringLiteral("Maker"), QStringLiteral("Viewer"),
                                 QStringLiteral("1")});
        db->Close();
    }

    QString appFolder;
    QString work;
    QString file;
};

TEST_F(OpenFileTest, MissingFileStartsNothingAndSaysNothing)
{
    shell::RecordingDesktop desktop;
    ui::ScriptedAnswerer answers;
    EXPECT_EQ(OpenFileWithProgram(work + QStringLiteral("/none.p21")), 0);
    EXPECT_TRUE(desktop.opened.isEmpty());
    EXPECT_TRUE(desktop.started.isEmpty());
    EXPECT_TRUE(answers.messages.isEmpty());
}

TEST_F(OpenFileTest, RegisteredViewerGetsThePathAsOneArgumentInItsFolder)
{
    const QString viewer = test::WriteFile(appFolder + QStringLiteral("/viewer/p21view"), "#!/bin/sh\n");
    RegisterViewer(viewer);
    shell::RecordingDesktop desktop;
    EXPECT_NE(OpenFileWithProgram(file), 0);
    ASSERT_EQ(desktop.started.size(), 1);
    EXPECT_EQ(desktop.started[0].program, viewer);
    EXPECT_EQ(desktop.started[0].arguments, QStringList{file});
    // Compared as QDir, so another spelling of the same folder, such as a trailing slash, does not
    // fail the test.
    EXPECT_EQ(QDir(desktop.started[0].workingFolder), QDir(work));
    EXPECT_TRUE(desktop.opened.isEmpty());
}

// Round one registers a program that does not exist, round two one that exists but fails to start.
// Both must end with the desktop opening the file and a result other than 0.
TEST_F(OpenFileTest, ViewerGoneOrNotStartingFallsBackToTheDesktop)
{
    const QString viewer = test::WriteFile(appFolder + QStringLiteral("/viewer/p21view"), "#!/bin/sh\n");
    for (bool viewerExists : {false, true}) {
        RegisterViewer(viewerExists ? viewer : appFolder + QStringLiteral("/gone/p21view"));
        // The user's copy of the table from the round before would hide the newly registered
        // program, so the database is closed and the copy removed before the file is opened.
        CloseSoftInfoDB();
        QDir(GetUserDataFolder()).removeRecursively();
        shell::RecordingDesktop desktop;
        desktop.startResults = {0}; // the viewer does not start
        EXPECT_NE(OpenFileWithProgram(file), 0) << viewerExists;
        ASSERT_EQ(desktop.opened.size(), 1) << viewerExists;
        EXPECT_EQ(desktop.opened[0].toLocalFile(), file);
        // A missing program is not even tried, giving 0 starts; an existing one is tried once
        // before the desktop takes over.
        EXPECT_EQ(desktop.started.size(), viewerExists ? 1 : 0);
    }
}

} // namespace
