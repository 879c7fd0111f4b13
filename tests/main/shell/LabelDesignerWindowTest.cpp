// The label command through the real main window and the real label designer of the install folder:
// the designer starts beside the main window over the project, gives the project its label from the
// default layout, and gives the main window back when it closes.
#include "MainWindowProject.h"

#include "database/mdlDTDB.h"
#include "shell/frmLabelPrintDummy.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMainWindow>

using namespace dt;
using dt::test::MainWindowProject;

namespace {

class LabelDesignerWindow : public MainWindowProject
{
protected:
    void SetUp() override
    {
        MainWindowProject::SetUp();
        SetUpWindow(2, true);
        GetProjectDB()->Execute(QStringLiteral("UPDATE tKOJI SET KojiName = ?, OrderName1 = ?"),
                                {QStringLiteral("△△川護岸工事"), QStringLiteral("国土交通省")});
    }

    static QMainWindow *designerWindow()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == QStringLiteral("frmDesign") && w->isVisible())
                return qobject_cast<QMainWindow *>(w);
        return nullptr;
    }
};

TEST_F(LabelDesignerWindow, TheLabelCommandStartsTheDesignerOverTheProjectAndItsCloseGivesTheWindowBack)
{
    window->showMaximized();
    QCoreApplication::processEvents();
    ui::ScriptedAnswerer answers;
    run("TOOL_LABELPRINT");
    QCoreApplication::processEvents();
    ASSERT_NE(window->labelHost(), nullptr);
    EXPECT_FALSE(window->labelHost()->LoadFailure());
    QMainWindow *designer = designerWindow();
    ASSERT_NE(designer, nullptr);
    EXPECT_TRUE(QFile::exists(QDir(GetProjectFolder()).filePath(QStringLiteral("style/Klblstl.tvd"))));
    EXPECT_EQ(designer->windowTitle(), QStringLiteral("ラベル作成 －［デザイン　－　CD-Rラベル]"));
    EXPECT_FALSE(window->isEnabled());
    EXPECT_TRUE(answers.messages.isEmpty());

    QAction *exit = designer->findChild<QAction *>(QStringLiteral("IDM_MNUFILEEXIT"));
    ASSERT_NE(exit, nullptr);
    exit->trigger();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(window->labelHost(), nullptr);
    EXPECT_EQ(designerWindow(), nullptr);
    EXPECT_TRUE(window->isEnabled());
    EXPECT_EQ(window->windowState(), Qt::WindowMaximized);
    EXPECT_TRUE(answers.messages.isEmpty());
}

} // namespace
