// Application identity: the install folder and the titles, their defaults, the one backslash
// removed, and the caches that keep a non-empty answer for the rest of the run.
#include "common/mdlAppCommon.h"
#include "common/mdlRegConst.h"
#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QDir>
#include <gtest/gtest.h>

using namespace dt;

namespace DT_FILE_LOCAL {

// Checks the application's titles and folders against settings held in a scratch registry folder.
// The fixture points the registry at a fresh folder and clears the identity caches before each
// test, and undoes both afterwards, because the caches belong to the whole process and would carry
// one test's answer into the next. A test that changes a setting after a non-empty answer has been
// read must clear the caches itself to see the new value.
class mdlAppCommonTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registry::SetFolder(dt::test::NewScratchFolder(QStringLiteral("appcommon")));
        detail::ResetAppIdentityCaches();
    }
    void TearDown() override
    {
        registry::SetFolder(QString());
        detail::ResetAppIdentityCaches();
    }
};

TEST_F(mdlAppCommonTest, DefaultsWhenCommonHoldsNothing)
{
    EXPECT_EQ(GetAppTitle(), QStringLiteral("Dovetrace 3.0"));
    EXPECT_EQ(GetTitleNoVersion(), QStringLiteral("Dovetrace"));
    EXPECT_EQ(GetFormalTitle(), QStringLiteral("Tiverlo Dovetrace 3.0"));
    EXPECT_EQ(GetFormalTitleNoVersion(), QStringLiteral("Tiverlo Dovetrace"));
    const QString programFolder = QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
    EXPECT_EQ(GetAppPath(), programFolder);
    EXPECT_EQ(GetDataFolder(), programFolder + QStringLiteral("\\Data"));
}

TEST_F(mdlAppCommonTest, AppPathLosesOneTrailingBackslash)
{
    struct Case { const char *stored; const char *path; };
    // Exactly one backslash goes: a path stored with two at its end keeps one, and a lone
    // backslash becomes an empty path.
    const Case cases[] = {
        {"C:\\Program Files\\App\\", "C:\\Program Files\\App"},
        {"C:\\Program Files\\App\\\\", "C:\\Program Files\\App\\"},
        {"C:\\Program Files\\App", "C:\\Program Files\\App"},
        {"\\", ""},
    };
    for (const auto &c : cases) {
        // Without this, later passes would get the first case's path from the cache.
        detail::ResetAppIdentityCaches();
        WriteAppSetting(QStringLiteral("Common"), QStringLiteral("Path"), QString::fromLatin1(c.stored));
        EXPECT_EQ(GetAppPath(), QString::fromLatin1(c.path)) << c.stored;
    }
    detail::ResetAppIdentityCaches();
    WriteAppSetting(QStringLiteral("Common"), QStringLiteral("Path"), QStringLiteral("D:\\DT3\\"));
    EXPECT_EQ(GetDataFolder(), QStringLiteral("D:\\DT3\\Data"));
}

TEST_F(mdlAppCommonTest, ANonEmptyAnswerIsKeptAnEmptyOneIsReadAgain)
{
    WriteAppSetting(QStringLiteral("Common"), QStringLiteral("Title"), QStringLiteral("工事 3.0"));
    EXPECT_EQ(GetAppTitle(), QStringLiteral("工事 3.0"));
    WriteAppSetting(QStringLiteral("Common"), QStringLiteral("Title"), QStringLiteral("changed"));
    EXPECT_EQ(GetAppTitle(), QStringLiteral("工事 3.0"));

    WriteAppSetting(QStringLiteral("Common"), QStringLiteral("FormalTitle"), QString());
    // The title is stored but empty, so the default does not replace it; being empty it is not
    // kept either, and the next write is seen.
    EXPECT_EQ(GetFormalTitle(), QString());
    WriteAppSetting(QStringLiteral("Common"), QStringLiteral("FormalTitle"), QStringLiteral("later"));
    EXPECT_EQ(GetFormalTitle(), QStringLiteral("later"));
}

} // namespace
