// The photo command through the real main window and the real launcher library of the install folder,
// with a small script configured as the photo application: it gets the project's photo.dt path as one
// argument although the path holds a blank, and while it runs the window refuses to close the project,
// to export and to import; once it has ended (even killed) they go ahead.
#include "MainWindowProject.h"

#include "common/basFileIO.h"
#include "common/basRegCtrl2.h"
#include "database/mdlDTDB.h"
#include "shell/ProjectController.h"

#include <QFile>
#include <QFileInfo>

using namespace dt;
using dt::test::MainWindowProject;

namespace DT_FILE_LOCAL {

class PhotoCommand : public MainWindowProject
{
protected:
    void SetUp() override
    {
        MainWindowProject::SetUp();
        appFolder = test::NewScratchFolder(QStringLiteral("Lumenark 9"));
        const QString exe = test::WriteFile(appFolder + QStringLiteral("/lk90.exe"),
                                            "#!/bin/sh\n"
                                            "dir=$(dirname \"$0\")\n"
                                            "printf '%s\\n' \"$@\" > \"$dir/args.txt\"\n"
                                            "[ -e \"$dir/die\" ] && kill -9 $$\n"
                                            "while [ ! -e \"$dir/release\" ]; do sleep 0.05; done\n");
        QFile::setPermissions(exe, QFile::permissions(exe) | QFileDevice::ExeOwner | QFileDevice::ExeUser);
        WriteRegistryValue(HKEY_CURRENT_USER, QStringLiteral("SOFTWARE\\Pelvorn Corporation\\Lumenark\\9.0\\Common"),
                           QStringLiteral("Path"), appFolder);
    }
    void TearDown() override
    {
        test::WriteFile(appFolder + QStringLiteral("/release"), "");
        waitUntilIdle();
        SetPhotoLauncher(nullptr);
        MainWindowProject::TearDown();
    }

    // Waits on the window's events until the launcher says the application has ended.
    bool waitUntilIdle()
    {
        return test::WaitFor([] { return !IsPhotoLauncherBusy(); });
    }

    QString appFolder;
};

TEST_F(PhotoCommand, ThePhotoApplicationGetsPhotoDtAsOneArgumentAndHoldsTheProjectWhileItRuns)
{
    SetUpWindow(6, false);
    const QString spaced = test::NewScratchFolder(QStringLiteral("工事 写真"));
    ASSERT_TRUE(CreateProjectDB(spaced));
    CloseProjectDB();
    open(spaced);
    window->projects()->setPhotoWaitStep(1);
    const QString photo = GetPhotoDBPath();
    ASSERT_TRUE(photo.contains(u' '));

    ui::ScriptedAnswerer answers;
    run("TOOL_PHOTO");
    EXPECT_TRUE(answers.messages.isEmpty());
    ASSERT_TRUE(IsPhotoLauncherBusy());
    // The script has started when it has written its arguments.
    EXPECT_TRUE(test::WaitFor([&] { return test::ReadFile(appFolder + QStringLiteral("/args.txt")).endsWith("/CLC\n"); }));
    EXPECT_EQ(test::ReadFile(appFolder + QStringLiteral("/args.txt")), (NativePath(photo) + QStringLiteral("\n/CLC\n")).toUtf8());

    // While it runs: a second start, closing, export and import are refused.
    run("TOOL_PHOTO");
    EXPECT_FALSE(window->projects()->CloseProject());
    EXPECT_TRUE(window->projectOpen());
    run("FILE_XMLEXPORT");
    run("FILE_XMLIMPORT");
    QStringList texts;
    for (const ui::MessageRequest &m : answers.messages)
        texts << m.text;
    const QString runs = QStringLiteral("Lumenark が実行中です。先に Lumenark を終了して下さい。");
    EXPECT_EQ(texts, (QStringList{QStringLiteral("Lumenark は既に起動しています。"), runs, runs, runs}));

    // Ended: the project closes.
    test::WriteFile(appFolder + QStringLiteral("/release"), "");
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_TRUE(window->projects()->CloseProject());
}

TEST_F(PhotoCommand, AKilledPhotoApplicationNoLongerHoldsTheProject)
{
    SetUpWindow(6, true);
    window->projects()->setPhotoWaitStep(1);
    test::WriteFile(appFolder + QStringLiteral("/die"), "");
    ui::ScriptedAnswerer answers;
    run("TOOL_PHOTO");
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_TRUE(answers.messages.isEmpty());
    EXPECT_TRUE(window->projects()->CloseProject());
}

} // namespace
