// The common error box: the prompt for each kind of number, its title and icon, the silent
// numbers, and the mouse pointer afterwards.
#include <QGuiApplication>
#include <gtest/gtest.h>

#include "common/PointerGuard.h"
#include "common/basErrTrap.h"
#include "common/mdlAppCommon.h"
#include "platform/ui/MessageSeam.h"

namespace DT_FILE_LOCAL {

TEST(ReportRuntimeError, PromptByNumber)
{
    struct Case
    {
        long number;
        QString description, prompt;
    };
    const Case cases[] = {
        {53, "File not found", QStringLiteral("ファイルが見つかりません。 (#53)")},
        {57, "Device I/O error", QStringLiteral("ディスクがいっぱいです。ディスクの空き容量を確認して下さい。 (#57)")},
        {7, "", QStringLiteral("メモリが不足しています。\r\n他のウインドウを閉じてもう一度実行してください。 (#7)")},
        {75, "", QStringLiteral("指定されたファイルを上書きできません。\r\n他のアプリケーションで使われているか、読み取り専用です。 (#75)")},
        {429, "",
         QStringLiteral("アプリケーションが破損しているか、インストールが正しくおこなわれていません。\r\n"
                        "アプリケーションの再インストールをおこなって下さい。 (#429)")},
        {20477, "D", QStringLiteral("D\r\nファイル名、ディレクトリが正しいか確認して下さい。 (#20477)")},
        {91, "D", QStringLiteral("D (#91)")},
        // A file refused in its raiser's words keeps them.
        {dt::err::FileRefused, "「x」はファイルではありません。", QStringLiteral("「x」はファイルではありません。 (#70)")},
    };
    for (const Case &c : cases) {
        dt::ui::ScriptedAnswerer script;
        dt::ReportRuntimeError(c.number, "X", c.description);
        ASSERT_EQ(script.messages.size(), 1) << c.number;
        EXPECT_EQ(script.messages[0].text, c.prompt) << c.number;
        EXPECT_EQ(script.messages[0].title, dt::GetAppTitle());
        EXPECT_EQ(script.messages[0].icon, dt::ui::Icon::Warning);
        EXPECT_EQ(script.messages[0].buttons, dt::ui::Buttons::Ok);
    }
}

TEST(ReportRuntimeError, ShowsARaisedErrorAndResetsThePointer)
{
    dt::ui::ScriptedAnswerer script;
    dt::SetScreenMousePointer(dt::MousePointer::Hourglass);
    try {
        throw dt::RuntimeError(3343, "DAO.Database", "Unrecognized database format");
    } catch (const dt::RuntimeError &e) {
        dt::ReportRuntimeError(e);
    }
    ASSERT_EQ(script.messages.size(), 1);
    // The box speaks for the program: the name of the part that raised the fault means nothing to the user.
    EXPECT_EQ(script.messages[0].title, dt::GetAppTitle());
    EXPECT_EQ(dt::ScreenMousePointer(), dt::MousePointer::Default);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(ReportRuntimeError, NoErrorAndCancelledDialogShowNothingAndLeaveThePointer)
{
    for (long number : {0L, 32755L}) {
        dt::ui::ScriptedAnswerer script;
        dt::Hourglass busy;
        dt::ReportRuntimeError(number, "X", "cancelled");
        EXPECT_TRUE(script.messages.isEmpty()) << number;
        EXPECT_EQ(dt::ScreenMousePointer(), dt::MousePointer::Hourglass) << number;
    }
}

} // namespace
