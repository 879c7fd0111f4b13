// The building-works kind table, the drawing kind words and the one-file copy of the exchange library.
#include "exchange/mdlCopyFile.h"
#include "exchange/mdlXMLBuild.h"

#include "support/TestEnv.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace dt;

TEST(mdlXMLBuildTest, EachKindAnswersItsRowAndAKindOutsideTheTableNothing)
{
    EXPECT_EQ(GetBuildKindTitle(1), QStringLiteral("施工計画書"));
    EXPECT_EQ(GetBuildKindXmlFile(2), QStringLiteral("SCHEDULE.XML"));
    EXPECT_EQ(GetBuildKindOrgFolder(3), QStringLiteral("MEET\\ORG"));
    EXPECT_EQ(GetBuildKindWorkFolder(4), QStringLiteral("B_MATERIAL"));
    EXPECT_EQ(GetBuildKindTitle(9), QStringLiteral("保全に関する資料"));
    EXPECT_EQ(GetBuildKindFolderId(1), 8);
    EXPECT_EQ(GetBuildKindFolderId(10), 17);
    // The final drawings: DRAWINGF on the medium, DRAWF in the project and its tables.
    EXPECT_EQ(GetBuildKindXmlFile(8), QStringLiteral("DRAWINGF.XML"));
    EXPECT_EQ(GetBuildKindFolder(8), QStringLiteral("DRAWINGF"));
    EXPECT_EQ(GetBuildKindWorkOrgFolder(8), QStringLiteral("B_DRAWF\\ORG"));
    EXPECT_EQ(GetBuildKindTable(8), QStringLiteral("tBUILD_DRAWF"));
    EXPECT_EQ(GetBuildKindOrgFilesTable(8), QStringLiteral("tBUILD_DRAWF_ORGFILES"));
    EXPECT_EQ(GetBuildKindReserveTable(10), QStringLiteral("tBUILD_OTHRS_RESERVE"));
    for (int kind : {0, 11, -1}) {
        EXPECT_EQ(GetBuildKindTitle(kind), QString());
        EXPECT_EQ(GetBuildKindFolder(kind), QString());
        EXPECT_EQ(GetBuildKindTable(kind), QString());
        EXPECT_EQ(GetBuildKindFolderId(kind), 0);
    }
}

TEST(mdlCopyFileTest, DrawingKindWordsFollowTheFamilyOfTheCode)
{
    EXPECT_EQ(GetDrawingKindText(0, false), QStringLiteral("発注図"));
    EXPECT_EQ(GetDrawingKindText(2, true), QStringLiteral("完成図面"));
    EXPECT_EQ(GetDrawingKindText(3, false), QStringLiteral("発注図面"));
    EXPECT_EQ(GetDrawingKindText(5, true), QStringLiteral("完成図"));
}

TEST(mdlCopyFileTest, ACopyIsWholeOrAbsentAndNeverLeavesItsTemporaryName)
{
    const QString folder = test::NewScratchFolder(QStringLiteral("copy"));
    const QString source = test::WriteFile(folder + QStringLiteral("/src/図面.P21"), QByteArray(70000, 'x'));
    const QString target = folder + QStringLiteral("/dst/ZUMEN.P21");
    QDir().mkpath(folder + QStringLiteral("/dst"));

    // A missing source: nothing tried.
    EXPECT_FALSE(CopyFileWithShell(folder + QStringLiteral("/src/none"), target));
    EXPECT_FALSE(QFileInfo::exists(target));

    EXPECT_TRUE(CopyFileWithShell(source, target));
    EXPECT_EQ(test::ReadFile(target), test::ReadFile(source));
    // Stored paths with backslashes reach the same files; an existing target is replaced.
    test::WriteFile(source, "new");
    EXPECT_TRUE(CopyFileWithShell(QString(source).replace(u'/', u'\\'), QString(target).replace(u'/', u'\\')));
    EXPECT_EQ(test::ReadFile(target), QByteArray("new"));
    // Fail-if-exists leaves the target alone.
    test::WriteFile(source, "newer");
    EXPECT_FALSE(CopyFileWithShell(source, target, true));
    EXPECT_EQ(test::ReadFile(target), QByteArray("new"));
    // A target folder that does not exist: false, and nothing anywhere.
    EXPECT_FALSE(CopyFileWithShell(source, folder + QStringLiteral("/missing/X.P21")));
    EXPECT_EQ(QDir(folder + QStringLiteral("/dst")).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("ZUMEN.P21")});
}
