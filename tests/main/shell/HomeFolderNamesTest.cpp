// The program run by a user whose home folder is named with the characters a folder name may hold:
// the master lists and the software list open from the user's data folder, and a new project is
// made in the projects folder under that home through the window's command and opened again from
// the task menu. Each home is a run of this test program of its own, made under such a folder.
#include "MainWindowProject.h"
#include "ProjectTestSupport.h"

#include "common/basFileIO.h"
#include "database/mdlMasterDB.h"
#include "database/mdlMasterSoftware.h"
#include "shell/frmCreateNewC.h"
#include "shell/frmSelectTask.h"
#include "support/FolderNames.h"
#include "support/ModalAnswers.h"

#include <QProcess>
#include <QTreeWidget>

using namespace dt;
using dt::test::MainWindowProject;

namespace DT_FILE_LOCAL {

class HomeFolderChild : public MainWindowProject
{
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("DT_HOME_FOLDER_CHILD"))
            GTEST_SKIP() << "run by HomeFolderNames.TheProgramWorksWithItsHomeUnderAnyAllowedName";
        MainWindowProject::SetUp();
        test::UseInstallFolder();
        SetUpWindow(0, false);
    }
};

TEST_F(HomeFolderChild, Run)
{
    const QString name = qEnvironmentVariable("DT_HOME_FOLDER_CHILD");
    ASSERT_TRUE(test::Home().contains(u'/' + name + u'/')) << test::Home().toStdString();
    ASSERT_NE(GetMasterDB(), nullptr) << NativePath(GetMasterDBPath()).toStdString();
    EXPECT_TRUE(NativePath(GetMasterDBPath()).startsWith(test::Home())) << GetMasterDBPath().toStdString();
    EXPECT_TRUE(ReadSoftwareRows().has_value());

    ui::ScriptedAnswerer answers;
    // The folder name as the dialog's conversion leaves it (full-width letters become half-width).
    QString made;
    window->projects()->setModalRunner([&](QDialog *dialog) {
        if (auto *create = qobject_cast<frmCreateNewC *>(dialog)) {
            create->txtName()->setText(name);
            create->txtFolder()->setText(name);
            create->tmrCreate_Timer();
            made = create->txtFolder()->text();
        }
    });
    test::ModalAnswers modals;
    modals.then([](QWidget *info) { info->close(); });
    run("FILE_NEW");
    EXPECT_TRUE(modals.done());
    ASSERT_TRUE(window->projectOpen()) << answers.messages.value(0).text.toStdString();
    const QString folder = NativePath(GetProjectFolder());
    EXPECT_EQ(folder, NativePath(GetDataRootFolder(true)) + u'/' + made);
    EXPECT_TRUE(folder.startsWith(test::Home())) << folder.toStdString();

    ASSERT_TRUE(window->CloseProject());
    window->projects()->setModalRunner([&](QDialog *dialog) {
        auto *menu = qobject_cast<frmSelectTask *>(dialog);
        ASSERT_NE(menu, nullptr);
        QTreeWidget *list = menu->lvwList();
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->text(1) == made)
                list->setCurrentItem(list->topLevelItem(i));
        ASSERT_NE(list->currentItem(), nullptr) << "the new project is not listed";
        menu->scmdOpen_Click();
    });
    window->projects()->ShowTaskMenu(1);
    EXPECT_TRUE(window->projectOpen());
    EXPECT_EQ(NativePath(GetProjectFolder()), folder);
    EXPECT_TRUE(answers.messages.isEmpty()) << answers.messages.value(0).text.toStdString();
}

TEST(HomeFolderNames, TheProgramWorksWithItsHomeUnderAnyAllowedName)
{
    const QString scratch = test::NewScratchFolder(QStringLiteral("homes"));
    for (const QString &name : test::TrickyFolderNames()) {
        SCOPED_TRACE(name.toStdString());
        // The test program makes its home in the temporary folder it is given.
        const QString temporary = scratch + u'/' + name;
        ASSERT_TRUE(QDir().mkpath(temporary));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TMPDIR"), temporary);
        env.insert(QStringLiteral("DT_HOME_FOLDER_CHILD"), name);
        QProcess child;
        child.setProcessChannelMode(QProcess::MergedChannels);
        test::StartChildTest(child, QStringLiteral("HomeFolderChild.Run"), env);
        ASSERT_TRUE(child.waitForFinished(120000)) << "the run did not end";
        const QString said = QString::fromLocal8Bit(child.readAll());
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << said.toStdString();
        EXPECT_EQ(child.exitCode(), 0) << said.toStdString();
        EXPECT_TRUE(said.contains(QStringLiteral("[  PASSED  ] 1 test"))) << said.toStdString();
    }
}

} // namespace
