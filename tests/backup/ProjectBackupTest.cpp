// The backup copy: taken while the project is open and being written, it holds every committed row
// and opens as a database; a stopped copy leaves nothing behind and the previous backup in place.
#include "backup/ProjectBackup.h"

#include "platform/dao/Dao.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace dt;
using namespace dt::test;

namespace {

int RowCount(const QString &path)
{
    auto ws = dao::DBEngine::CreateWorkspace(QStringLiteral("check"), {}, {});
    auto db = ws->OpenDatabase(path, false, true);
    auto rs = db->OpenRecordset(QStringLiteral("SELECT count(*) FROM rows"));
    const int n = rs->Value(0).toInt();
    ws->Close();
    return n;
}

QStringList Entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

class ProjectBackupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        project = NewScratchFolder(QStringLiteral("工事A"));
        backupRoot = NewScratchFolder(QStringLiteral("backup"));
        WriteFile(project + QStringLiteral("/DRAWINGS/D0001.P21"), QByteArrayLiteral("drawing"));
        WriteFile(project + QStringLiteral("/memo.txt"), QByteArrayLiteral("memo"));
        ws = dao::DBEngine::CreateWorkspace(QStringLiteral("w"), {}, {});
        db = ws->CreateDatabase(project + QStringLiteral("/index.dt"));
        db->Execute(QStringLiteral("CREATE TABLE rows (id INTEGER PRIMARY KEY, name TEXT)"));
        for (int i = 1; i <= 50; ++i)
            db->Execute(QStringLiteral("INSERT INTO rows (name) VALUES ('r%1')").arg(i));
    }
    void TearDown() override { ws->Close(); }

    QString project, backupRoot;
    dao::WorkspacePtr ws;
    dao::DatabasePtr db;
};

TEST_F(ProjectBackupTest, ACopyTakenWhileTheProjectIsWrittenHoldsEveryCommittedRowAndNoOpenOne)
{
    // Rows written inside a transaction that is still open at the moment of the copy.
    ws->BeginTrans();
    db->Execute(QStringLiteral("INSERT INTO rows (name) VALUES ('pending')"));

    backup::ProjectBackup copy;
    ASSERT_TRUE(copy.Run(project, backupRoot)) << copy.Error().toStdString();
    ws->Rollback();

    const QString target = backup::ProjectBackup::TargetFolder(project, backupRoot);
    EXPECT_EQ(QFileInfo(target).fileName(), QFileInfo(project).fileName());
    // No log or journal of the open database travels with the copy; nothing else lies beside it.
    for (const QString &name : Entries(target))
        EXPECT_FALSE(name.endsWith(QLatin1String("-wal")) || name.endsWith(QLatin1String("-shm"))) << name.toStdString();
    EXPECT_EQ(RowCount(target + QStringLiteral("/index.dt")), 50);
    EXPECT_EQ(ReadFile(target + QStringLiteral("/DRAWINGS/D0001.P21")), QByteArrayLiteral("drawing"));
    EXPECT_EQ(ReadFile(target + QStringLiteral("/memo.txt")), QByteArrayLiteral("memo"));
    EXPECT_EQ(Entries(backupRoot), QStringList{QFileInfo(project).fileName()});
}

TEST_F(ProjectBackupTest, AStoppedCopyLeavesNoPartialFolderAndThePreviousBackupStays)
{
    backup::ProjectBackup copy;
    ASSERT_TRUE(copy.Run(project, backupRoot));
    const QString target = backup::ProjectBackup::TargetFolder(project, backupRoot);
    db->Execute(QStringLiteral("INSERT INTO rows (name) VALUES ('later')"));

    copy.fileCopied = [&](const QString &) { copy.Stop(); };
    EXPECT_FALSE(copy.Run(project, backupRoot));
    EXPECT_TRUE(copy.Error().isEmpty());
    EXPECT_EQ(Entries(backupRoot), QStringList{QFileInfo(project).fileName()});
    EXPECT_EQ(RowCount(target + QStringLiteral("/index.dt")), 50);

    // The next complete run replaces the previous backup.
    copy.fileCopied = nullptr;
    ASSERT_TRUE(copy.Run(project, backupRoot));
    EXPECT_EQ(RowCount(target + QStringLiteral("/index.dt")), 51);
    EXPECT_EQ(Entries(backupRoot), QStringList{QFileInfo(project).fileName()});
}

TEST_F(ProjectBackupTest, ABackupFolderInsideTheProjectIsRefused)
{
    backup::ProjectBackup copy;
    EXPECT_FALSE(copy.Run(project, project + QStringLiteral("/bk")));
    EXPECT_FALSE(copy.Error().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(project + QStringLiteral("/bk/") + QFileInfo(project).fileName()));
}

} // namespace
