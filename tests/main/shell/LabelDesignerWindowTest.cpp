// The label command through the real main window and the real label designer of the install folder:
// the designer starts beside the main window over the project, gives the project its label from the
// default layout, shows its layout selection, and gives the main window back when it closes.
#include "MainWindowProject.h"

#include "database/mdlDTDB.h"
#include "shell/frmLabelPrintDummy.h"
#include "support/ModalAnswers.h"
#include "support/PdfProbe.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QTreeWidget>
#include <QSpinBox>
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
        GetProjectDB()->Execute(QStringLiteral("DELETE FROM tKOJI"));
        GetProjectDB()->Execute(QStringLiteral("INSERT INTO tKOJI (ID, KojiName, GyomuOrderName, CompName) VALUES (1, ?, ?, ?)"),
                                {QStringLiteral("△△川護岸工事"), QStringLiteral("○○河川国道事務所長"),
                                 QStringLiteral("株式会社ドーブ建設")});
    }

    QMainWindow *startDesigner()
    {
        dt::test::ModalAnswers selection;
        selection.then(EditSelectedLayout);
        run("TOOL_LABELPRINT");
        QCoreApplication::processEvents();
        return designerWindow();
    }

    // The layout selection the designer shows as it starts: the first layout is edited.
    static void EditSelectedLayout(QWidget *dialog)
    {
        EXPECT_EQ(dialog->objectName(), QStringLiteral("frmSelectLayout"));
        auto *list = dialog->findChild<QTreeWidget *>(QStringLiteral("lvFile"));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("CD-Rラベル"));
        dialog->findChild<QPushButton *>(QStringLiteral("cmdEdit"))->click();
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
    dt::test::ModalAnswers selection;
    selection.then(EditSelectedLayout);
    run("TOOL_LABELPRINT");
    QCoreApplication::processEvents();
    EXPECT_TRUE(selection.done());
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

TEST_F(LabelDesignerWindow, WithoutAPrinterTheDiscLabelPrintsToAPdfFileWithTheProjectsName)
{
    ui::ScriptedAnswerer answers;
    QMainWindow *designer = startDesigner();
    ASSERT_NE(designer, nullptr);
    const QString pdf = dt::test::NewScratchFolder() + QStringLiteral("/disc.pdf");
    dt::test::ModalAnswers modal;
    modal.then([&](QWidget *w) {
        auto *dialog = qobject_cast<QPrintDialog *>(w);
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QLineEdit *>(QStringLiteral("filename"))->setText(pdf);
        dialog->findChild<QSpinBox *>(QStringLiteral("copies"))->setValue(2);
        dialog->accept();
    });
    modal.then([](QWidget *) {}); // the job's window closes itself
    QAction *print = designer->findChild<QAction *>(QStringLiteral("IDM_MNUFILEPRINT"));
    ASSERT_NE(print, nullptr);
    ASSERT_TRUE(print->isEnabled());
    print->trigger();
    EXPECT_TRUE(modal.done());
    EXPECT_TRUE(modal.unexpected.isEmpty()) << modal.unexpected.join(u',').toStdString();
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].text, QStringLiteral("プリンタが追加されていません。"));
    EXPECT_EQ(answers.messages[0].icon, ui::Icon::Warning);
    EXPECT_EQ(dt::test::PdfPageCount(pdf), 2);
    const QString text = dt::test::PdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("△△川護岸工事"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("○○河川国道事務所長"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("株式会社ドーブ建設"))) << text.toStdString();
    designer->close();
    QCoreApplication::processEvents();
}

} // namespace
