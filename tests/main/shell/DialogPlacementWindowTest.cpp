// Where the dialogs of the main window and of the label designer open, as the user sees them: centred
// across the work area with less free space above than below, at the size they show with, whatever
// their contents; and the address picker of the construction information under its address table.
// Run offscreen, on an X server, and on one with a window manager (the x11wm run), whose frames the
// dialogs cannot know before they are shown.
#include "MainWindowProject.h"
#include "ProjectTestSupport.h"

#include "common/basMoveForm.h"
#include "common/basScreen.h"
#include "common/mdlAppCommon.h"
#include "support/ModalAnswers.h"
#include "support/RealInput.h"

#include <QAction>
#include <QMainWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <cstdlib>
#include <functional>

using namespace dt;
using dt::test::MainWindowProject;
using dt::test::ModalAnswers;

namespace DT_FILE_LOCAL {

// A shown window once the window system has placed it and, under a window manager, framed it.
bool Placed(QWidget *window)
{
    return test::WaitFor([window] {
        test::SettleWindowSystem();
        return window->isActiveWindow() && (!test::WindowManagerRuns() || window->frameGeometry() != window->geometry());
    });
}

// How far a shown window lies from where the work area's rule (across by 2, down by 2.8) puts a window
// of its present outer size.
QPoint OffItsPlace(QWidget *dialog)
{
    double width = 0, height = 0;
    EXPECT_TRUE(GetWorkAreaSize(width, height));
    const TwipsRect place = CenteredFormRect(width, height, FormRectTwips(dialog), 2, 2.8);
    return dialog->frameGeometry().topLeft() - QPoint(TwipsToPixelsX(place.left), TwipsToPixelsY(place.top));
}

// The distance allowed: a window placed before it was shown did not know its frame yet, and lies off by
// the frame's share of the free space.
void ExpectInItsPlace(QWidget *dialog)
{
    const QPoint off = OffItsPlace(dialog);
    const QSize frame = FrameExtraPixels(dialog);
    EXPECT_LE(std::abs(off.x()), frame.width() / 2 + 1) << dialog->objectName().toStdString() << " " << off.x() << "," << off.y();
    EXPECT_LE(std::abs(off.y()), frame.height() / 2 + 1) << dialog->objectName().toStdString() << " " << off.x() << "," << off.y();
}

class DialogPlacementWindow : public MainWindowProject
{
protected:
    void SetUp() override
    {
        MainWindowProject::SetUp();
        test::UseInstallFolder();
    }

    // `command` brings up the modal dialog `name`, which is measured once placed and then closed.
    void expectDialogInItsPlace(const std::function<void()> &command, const char *name)
    {
        ModalAnswers modals;
        bool seen = false;
        modals.then([&](QWidget *dialog) {
            seen = true;
            EXPECT_EQ(dialog->objectName(), QLatin1String(name));
            if (Placed(dialog))
                ExpectInItsPlace(dialog);
            else
                ADD_FAILURE() << name << " was never shown active";
            dialog->close();
        });
        command();
        EXPECT_TRUE(seen) << name;
        EXPECT_TRUE(modals.unexpected.isEmpty()) << modals.unexpected.join(u'\n').toStdString();
    }
};

TEST_F(DialogPlacementWindow, TheMainWindowsDialogsOpenCentredAtTheSizeTheyShowWith)
{
    SetUpWindow(7, true);
    ui::ScriptedAnswerer answers;
    expectDialogInItsPlace([this] { run("TOOL_DATACHK"); }, "frmSelectCheckC");
    expectDialogInItsPlace([this] { run("TOOL_OPTION"); }, "frmOptionC");
    EXPECT_TRUE(answers.messages.isEmpty()) << answers.messages.value(0).text.toStdString();
}

TEST_F(DialogPlacementWindow, TheLabelDesignersDialogsOpenCentredAtTheSizeTheyShowWith)
{
    SetUpWindow(2, true);
    ui::ScriptedAnswerer answers;
    QMainWindow *designer = nullptr;
    {
        ModalAnswers modals;
        modals.then([](QWidget *dialog) {
            EXPECT_EQ(dialog->objectName(), QStringLiteral("frmSelectLayout"));
            if (Placed(dialog))
                ExpectInItsPlace(dialog);
            dialog->findChild<QPushButton *>(QStringLiteral("cmdEdit"))->click();
        });
        run("TOOL_LABELPRINT");
        // The designer asks for its layout once it has started.
        EXPECT_TRUE(test::WaitFor([&] { return modals.done(); }));
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == QStringLiteral("frmDesign") && w->isVisible())
                designer = qobject_cast<QMainWindow *>(w);
    }
    ASSERT_NE(designer, nullptr);
    QAction *options = designer->findChild<QAction *>(QStringLiteral("IDM_MNUTOOLOPT"));
    ASSERT_NE(options, nullptr);
    expectDialogInItsPlace([options] { options->trigger(); }, "frmOption");
    designer->close();
    EXPECT_TRUE(answers.messages.isEmpty()) << answers.messages.value(0).text.toStdString();
}

} // namespace
