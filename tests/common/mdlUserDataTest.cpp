// This user's copies of shipped files: made on first use with the shipped time and writable, never
// made again over the user's changes, and never outside the user data folder.
#include "common/mdlAppCommon.h"
#include "common/mdlRegConst.h"
#include "common/mdlUserData.h"
#include "platform/fs/FsInternal.h"
#include "platform/registry/Registry.h"
#include "support/TestEnv.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace dt;

namespace DT_FILE_LOCAL {

// Checks how a shipped file in the install folder becomes the user's own copy. Each test gets a
// scratch registry and a scratch install folder stored as the install path, writes shipped files
// there if it needs them, and asks for the user's file by relative or full path. The request
// itself makes the copy, so the tests look at the returned path first and then at what is on disk.
class mdlUserDataTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registry::SetFolder(test::NewScratchFolder(QStringLiteral("userdata-reg")));
        app = test::NewScratchFolder(QStringLiteral("userdata-app"));
        WriteAppSetting(QStringLiteral("Common"), QStringLiteral("Path"), app);
        // The new install path is seen only after the cached one is dropped.
        detail::ResetAppIdentityCaches();
        // An ASSERT and not an EXPECT: if the user data folder lay outside the test home, SetUp
        // must stop before the recursive removal. The removal is needed because the tests share
        // that folder, and a copy left by one would count as already made in the next.
        ASSERT_TRUE(GetUserDataFolder().startsWith(test::Home()));
        QDir(GetUserDataFolder()).removeRecursively();
    }
    void TearDown() override
    {
        registry::SetFolder(QString());
        detail::ResetAppIdentityCaches();
    }
    QString app;
};

TEST_F(mdlUserDataTest, FirstUseCopiesTheShippedFileWritableWithItsTime)
{
    const QString shipped = test::WriteFile(app + QStringLiteral("/Data/KojiInfo.dat"), "shipped");
    // Forty days back, so a copy stamped with the current time would fail the comparison below.
    const QDateTime shippedTime = QDateTime::currentDateTime().addDays(-40);
    {
        QFile f(shipped);
        // Setting a file time needs an open file, and Append opens it for writing without cutting
        // its content.
        ASSERT_TRUE(f.open(QIODevice::Append));
        ASSERT_TRUE(f.setFileTime(shippedTime, QFileDevice::FileModificationTime));
    }
    // A plain copy would take over the read-only permissions; the user's copy has to be writable
    // all the same.
    QFile::setPermissions(shipped, QFileDevice::ReadOwner | QFileDevice::ReadUser);

    const QString mine = GetUserDataFile(QStringLiteral("Data\\KojiInfo.dat"));
    EXPECT_EQ(mine, GetUserDataFolder() + QStringLiteral("/Data/KojiInfo.dat"));
    EXPECT_EQ(test::ReadFile(mine), QByteArray("shipped"));
    EXPECT_TRUE(QFileInfo(mine).isWritable());
    EXPECT_LT(std::abs(QFileInfo(mine).lastModified().secsTo(shippedTime)), 2);
    EXPECT_EQ(GetShippedFilePath(QStringLiteral("Data\\KojiInfo.dat")), app + QStringLiteral("\\Data\\KojiInfo.dat"));

    test::WriteFile(mine, "changed by the user");
    // A leading backslash names the same file. The copy exists by now, so the request returns its
    // path and leaves the user's text alone.
    EXPECT_EQ(GetUserDataFile(QStringLiteral("\\Data\\KojiInfo.dat")), mine);
    EXPECT_EQ(test::ReadFile(mine), QByteArray("changed by the user"));
    // Gives the write permission back, since on some platforms a read-only file cannot be deleted
    // or replaced.
    QFile::setPermissions(shipped, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST_F(mdlUserDataTest, FileNotShippedIsNamedButNotMade)
{
    // The path comes back even though nothing was copied, so a caller has to check that the file
    // exists.
    const QString mine = GetUserDataFile(QStringLiteral("Template\\A\\letter.doc"));
    EXPECT_EQ(mine, GetUserDataFolder() + QStringLiteral("/Template/A/letter.doc"));
    EXPECT_FALSE(QFileInfo::exists(mine));
}

TEST_F(mdlUserDataTest, PathsLeavingTheFolderAreRefused)
{
    // A refused path gives an empty text. The second one goes down into Data and then up twice,
    // which ends above the user data folder; the last one names a drive.
    for (const char *relative : {"..\\secret.dat", "Data\\..\\..\\x", "", "C:\\x.dat"})
        EXPECT_EQ(GetUserDataFile(QString::fromLatin1(relative)), QString()) << relative;
}

TEST_F(mdlUserDataTest, APathInTheInstallFolderNamesTheUsersCopyAndAnyOtherPathItself)
{
    test::WriteFile(app + QStringLiteral("/Data/DsgnInfo.dat"), "shipped");
    const QString mine = GetUserDataFolder() + QStringLiteral("/Data/DsgnInfo.dat");
    EXPECT_EQ(GetUserDataFileFor(app + QStringLiteral("/Data/DsgnInfo.dat")), mine);
    // Slashes and backslashes lead to the same copy, which the call above has already made.
    EXPECT_EQ(GetUserDataFileFor(app + QStringLiteral("\\Data\\DsgnInfo.dat")), mine);
    EXPECT_EQ(test::ReadFile(mine), QByteArray("shipped"));
    const QString elsewhere = test::NewScratchFolder(QStringLiteral("elsewhere")) + QStringLiteral("/DsgnInfo.dat");
    EXPECT_EQ(GetUserDataFileFor(elsewhere), elsewhere);
    // The folder's name with a 2 after it is a neighbour, not the install folder, so the
    // comparison has to end at a separator and not at a common beginning.
    EXPECT_EQ(GetUserDataFileFor(app + QStringLiteral("2/Data/DsgnInfo.dat")), app + QStringLiteral("2/Data/DsgnInfo.dat"));
    // A path that already names the user's copy comes back unchanged, so the call can be repeated
    // on its own result.
    EXPECT_EQ(GetUserDataFileFor(mine), mine);
}

// A copy or save killed half-way leaves a save's file in a folder of the user's files: the first
// request for a file of that folder in the next run takes it away, and the copy itself leaves nothing
// but the file.
TEST_F(mdlUserDataTest, WhatAStoppedSaveLeftInAFolderGoesAtTheFirstRequestForAFileThere)
{
    // Uses a folder of its own: the clean-up belongs to the first request for a folder in a run,
    // and other tests have requests for Data.
    test::WriteFile(app + QStringLiteral("/Seeds/Order.dat"), "shipped");
    const QString folder = GetUserDataFolder() + QStringLiteral("/Seeds");
    // The leftover takes its name from the function that names real saves, so that the clean-up
    // recognises it.
    test::WriteFile(folder + u'/' + fs::detail::NewSaveName(), "half");
    const QString mine = GetUserDataFile(QStringLiteral("Seeds\\Order.dat"));
    EXPECT_EQ(test::ReadFile(mine), QByteArray("shipped"));
    // Hidden files are listed too, so a leftover with a hidden name would not be missed.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Order.dat")});
}

} // namespace
