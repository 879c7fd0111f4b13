// Help, manual and demonstration open through the desktop when installed and tell the user when
// not; the version window is the registered maker's dialog in its version mode.
#include "common/mdlDTHelp.h"

#include "common/mdlAppCommon.h"
#include "common/mdlRegConst.h"
#include "platform/registry/Registry.h"
#include "platform/shell/Desktop.h"
#include "platform/ui/MessageSeam.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <gtest/gtest.h>

namespace DT_FILE_LOCAL {

// Tests the help commands against a recording desktop, which lists the files it was asked to open,
// and a scripted answerer, which keeps the messages and supplies the buttons. Each test starts
// with an empty scratch install folder stored as the install path, so a file counts as missing
// until the test writes it with file(). TearDown closes help before it resets the registry and the
// caches, because the opened state is kept outside the fixture and would reach the next test.
class HelpTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dt::registry::SetFolder(dt::test::NewScratchFolder(QStringLiteral("helpreg")));
        install = dt::test::NewScratchFolder(QStringLiteral("install"));
        dt::WriteAppSetting("Common", "Path", install);
        dt::detail::ResetAppIdentityCaches();
    }
    void TearDown() override
    {
        dt::CloseHelp();
        dt::registry::SetFolder(QString());
        dt::detail::ResetAppIdentityCaches();
    }
    // Puts a one-byte file under the install folder and returns its path, which the tests compare
    // with what the desktop was asked to open.
    QString file(const QString &relative) { return dt::test::WriteFile(install + "/" + relative, "x"); }

    QString install;
    // As members these exist before SetUp and until after TearDown, so the closing of help there
    // still meets the recorder and not the real desktop.
    dt::shell::RecordingDesktop desktop;
    dt::ui::ScriptedAnswerer answers;
};

TEST_F(HelpTest, HelpOpensOnlyWhenTheFileIsInstalledAndElseSaysWhatIsMissing)
{
    dt::ShowHelpTopic(nullptr, 0);
    EXPECT_TRUE(desktop.opened.isEmpty());
    EXPECT_FALSE(dt::IsHelpOpened());
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].text, QStringLiteral("ヘルプを表示できません。\r\n"
                                                       "ヘルプ ファイル (DTMAIN3.CHM) がインストールされていないか見つかりません。"));
    EXPECT_EQ(answers.messages[0].title, dt::GetAppTitle());

    const QString help = file("DTMAIN3.CHM");
    // The help path is joined with a backslash, while the opened address converts back to the path
    // with a slash that file() returned.
    EXPECT_EQ(dt::GetHelpFilePath(), install + "\\DTMAIN3.CHM");
    dt::ShowHelpTopic(nullptr, 1200);
    ASSERT_EQ(desktop.opened.size(), 1);
    EXPECT_EQ(desktop.opened[0].toLocalFile(), help);
    EXPECT_TRUE(dt::IsHelpOpened());
    dt::CloseHelp();
    EXPECT_FALSE(dt::IsHelpOpened());
}

TEST_F(HelpTest, AMessageWithAHelpButtonOpensItsTopicAndIsAskedAgainUntilAnotherButton)
{
    const QString help = file("DTMAIN3.CHM");
    // Help, Help, Cancel: the request is put three times and the topic opens twice. Help never
    // reaches the caller, who gets only the final Cancel.
    answers.answer(dt::ui::Answer::Help).answer(dt::ui::Answer::Help).answer(dt::ui::Answer::Cancel);
    const dt::ui::MessageRequest request{QStringLiteral("続けますか?"), QStringLiteral("題"), dt::ui::Icon::Information,
                                         dt::ui::Buttons::OkCancel, 0, 206};
    EXPECT_EQ(dt::AskWithHelp(dt::ui::Seam(), request, nullptr), dt::ui::Answer::Cancel);
    ASSERT_EQ(answers.messages.size(), 3);
    for (const dt::ui::MessageRequest &asked : answers.messages) {
        EXPECT_EQ(asked.text, request.text);
        EXPECT_EQ(asked.helpTopic, 206);
    }
    ASSERT_EQ(desktop.opened.size(), 2);
    EXPECT_EQ(desktop.opened[0].toLocalFile(), help);
}

TEST_F(HelpTest, ManualAndDemonstrationOpenOrExplainWhatIsMissing)
{
    dt::ShowManual();
    dt::ShowDemoMovie();
    // One message for each missing item, in the order of the calls.
    ASSERT_EQ(answers.messages.size(), 2);
    EXPECT_EQ(answers.messages[0].text, QStringLiteral(
        "操作マニュアルを表示できません。\r\nこの機能がインストールされていないか必要なファイルが見つかりません。\r\n"
        "※操作マニュアルは製品版または CD-ROM 版のフリー版に付属しています。\r\n"
        "　ダウンロードしたフリー版には操作マニュアルは付属していません。"));
    EXPECT_EQ(answers.messages[0].icon, dt::ui::Icon::Warning);
    EXPECT_EQ(answers.messages[0].title, dt::GetAppTitle());
    EXPECT_EQ(answers.messages[1].text, QStringLiteral(
        "デモムービーを表示できません。\r\nこの機能がインストールされていないか必要なファイルが見つかりません。\r\n"
        "※ダウンロードしたフリー版にはデモムービーは付属していません。"));
    EXPECT_TRUE(desktop.opened.isEmpty());

    const QString manual = file("Manual/dt30.pdf");
    file("moviec/robodemo.exe");
    // Both files of the demonstration are in place before it is asked for; demomov.exe is the one
    // handed to the desktop.
    const QString demo = file("moviec/demomov.exe");
    dt::ShowManual();
    dt::ShowDemoMovie();
    ASSERT_EQ(desktop.opened.size(), 2);
    EXPECT_EQ(desktop.opened[0].toLocalFile(), manual);
    EXPECT_EQ(desktop.opened[1].toLocalFile(), demo);
    // Still the two messages from the first round, so a successful opening adds none.
    EXPECT_EQ(answers.messages.size(), 2);
}

TEST_F(HelpTest, VersionWindowIsShownInItsVersionMode)
{
    dt::ShowVersionInfo(); // nothing registered: nothing happens
    QVariant mode;
    dt::SetVersionWindowMaker([&](QWidget *owner) {
        auto *window = new QDialog(owner);
        // The timer fires once the event loop of the shown window runs. The property can only be
        // read then, because it is set on the window after the maker has returned it; accept()
        // ends the display so that the test goes on.
        QTimer::singleShot(0, window, [window, &mode] {
            mode = window->property("VersionInfoMode");
            window->accept();
        });
        // The window is handed over as a plain pointer; its parent is the owner, so Qt deletes it
        // with the owner at the latest.
        return window;
    });
    QWidget owner;
    dt::ShowVersionInfo(&owner);
    EXPECT_EQ(mode, QVariant(true));
    // The maker holds a reference to the local variable mode, so it must not stay registered after
    // this test.
    dt::SetVersionWindowMaker({});
}

} // namespace
