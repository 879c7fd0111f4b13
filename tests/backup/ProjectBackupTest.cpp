// The backup copy: taken while the project is open and being written, it holds every committed row
// and opens as a database; a stopped, failed or killed copy leaves nothing behind and the previous
// backup in place; it waits for a change of another program to end before it copies.
#include "backup/ProjectBackup.h"

#include "platform/dao/Dao.h"
#include "platform/fs/FileLock.h"
#include "platform/fs/MarkedName.h"
#include "platform/fs/ProjectWork.h"
#include "support/FileSizeLimit.h"
#include "support/FolderNames.h"
#include "support/QtPrinters.h"
#include "support/TestEnv.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimeZone>
#include <gtest/gtest.h>


using namespace dt;
using namespace dt::test;

namespace DT_FILE_LOCAL {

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

// A project in a folder of any name the folder box allows is backed up into a backup folder of such a
// name, and the copy of its database opens.
TEST_F(ProjectBackupTest, AProjectInAFolderOfAnyAllowedNameIsBackedUp)
{
    db->Close();
    const QString scratch = NewScratchFolder(QStringLiteral("named"));
    QString folder = project;
    for (const QString &name : TrickyFolderNames()) {
        SCOPED_TRACE(name.toStdString());
        const QString named = scratch + QStringLiteral("/工事 ") + name + u'/' + name;
        QDir().mkpath(QFileInfo(named).absolutePath());
        ASSERT_TRUE(QDir().rename(folder, named));
        folder = named;
        const QString root = scratch + QStringLiteral("/控え ") + name;
        backup::ProjectBackup copy;
        ASSERT_TRUE(copy.Run(folder, root)) << copy.Error().toStdString();
        const QString target = backup::ProjectBackup::TargetFolder(folder, root);
        EXPECT_EQ(target, root + u'/' + name);
        EXPECT_EQ(RowCount(target + QStringLiteral("/index.dt")), 50);
        EXPECT_EQ(ReadFile(target + QStringLiteral("/DRAWINGS/D0001.P21")), QByteArrayLiteral("drawing"));
    }
}

// A project folder's name may take all the bytes a name has: its backup, taken once and again over
// the first, holds the project, and no lock or work folder is left beside it. The kanji follow one
// or two letters, so that the work names are cut at each place inside a character's bytes.
TEST_F(ProjectBackupTest, AProjectInAFolderOfALongNameIsBackedUp)
{
    db->Close();
    const QString scratch = NewScratchFolder(QStringLiteral("long"));
    QString folder = project;
    for (const bool kanji : {false, true}) {
        for (int bytes = 230; bytes <= 255; ++bytes) {
            const QString name = kanji ? QString(bytes % 3, u'a') + QString(bytes / 3, u'工') : QString(bytes, u'a');
            ASSERT_EQ(QFile::encodeName(name).size(), bytes);
            SCOPED_TRACE(QStringLiteral("%1 bytes%2").arg(bytes).arg(kanji ? QStringLiteral(" in kanji") : QString()).toStdString());
            const QString named = scratch + u'/' + name;
            ASSERT_TRUE(QDir().rename(folder, named));
            folder = named;
            const QString root = NewScratchFolder(QStringLiteral("backup"));
            const QString target = backup::ProjectBackup::TargetFolder(folder, root);
            EXPECT_EQ(target, root + u'/' + name);
            for (int run = 0; run < 2; ++run) {
                backup::ProjectBackup copy;
                ASSERT_TRUE(copy.Run(folder, root)) << run << ": " << copy.Error().toStdString();
                EXPECT_EQ(Entries(root), QStringList{name}) << run;
                EXPECT_EQ(RowCount(target + QStringLiteral("/index.dt")), 50);
                EXPECT_EQ(ReadFile(target + QStringLiteral("/DRAWINGS/D0001.P21")), QByteArrayLiteral("drawing"));
                EXPECT_EQ(ReadFile(target + QStringLiteral("/memo.txt")), QByteArrayLiteral("memo"));
            }
            QDir(root).removeRecursively();
        }
    }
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

// A project last saved long ago: each file of its backup bears the day its author saved it (a
// database the last write of the file or of its log), and what programs keep there only while they
// work (the work folder with its lock and journals, a copy not yet under its name) stays behind.
TEST_F(ProjectBackupTest, EveryFileKeepsItsDateAndTheWorkFilesStayBehind)
{
    WriteFile(project + u'/' + QLatin1String(kProjectWorkFolder) + QStringLiteral("/change-1.log"), "journal");
    WriteFile(project + QStringLiteral("/DRAWINGS/~tmab12cd"), "half a copy");
    const QDateTime saved(QDate(2021, 4, 1), QTime(9, 30), QTimeZone::utc());
    const QString log = project + QStringLiteral("/index.dt-wal");
    ASSERT_TRUE(QFileInfo::exists(log)) << "the database keeps a log while it is open";
    const struct
    {
        QString path;
        QDateTime date;
    } files[] = {{QStringLiteral("memo.txt"), saved},
                 {QStringLiteral("DRAWINGS/D0001.P21"), saved.addDays(3)},
                 {QStringLiteral("index.dt"), saved.addDays(5)},
                 {QStringLiteral("index.dt-wal"), saved.addDays(6)}};
    for (const auto &f : files) {
        QFile file(project + u'/' + f.path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite) && file.setFileTime(f.date, QFileDevice::FileModificationTime))
            << f.path.toStdString();
    }

    backup::ProjectBackup copy;
    ASSERT_TRUE(copy.Run(project, backupRoot)) << copy.Error().toStdString();
    const QString target = backup::ProjectBackup::TargetFolder(project, backupRoot);
    const auto dated = [&](const QString &relative) {
        return QFileInfo(target + u'/' + relative).lastModified().toUTC().toString(Qt::ISODateWithMs);
    };
    const auto day = [&](int days) { return saved.addDays(days).toUTC().toString(Qt::ISODateWithMs); };
    EXPECT_EQ(dated(QStringLiteral("memo.txt")), day(0));
    EXPECT_EQ(dated(QStringLiteral("DRAWINGS/D0001.P21")), day(3));
    EXPECT_EQ(dated(QStringLiteral("index.dt")), day(6));
    EXPECT_EQ(Entries(target), (QStringList{QStringLiteral("DRAWINGS"), QStringLiteral("index.dt"), QStringLiteral("memo.txt")}));
    EXPECT_EQ(Entries(target + QStringLiteral("/DRAWINGS")), QStringList{QStringLiteral("D0001.P21")});
    EXPECT_EQ(RowCount(target + QStringLiteral("/index.dt")), 50);
}

TEST_F(ProjectBackupTest, ABackupFolderInsideTheProjectIsRefused)
{
    backup::ProjectBackup copy;
    EXPECT_FALSE(copy.Run(project, project + QStringLiteral("/bk")));
    EXPECT_FALSE(copy.Error().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(project + QStringLiteral("/bk/") + QFileInfo(project).fileName()));
}

TEST_F(ProjectBackupTest, ACopyThatRunsOutOfRoomIsToldAndKeepsThePreviousBackup)
{
#ifdef Q_OS_UNIX
    backup::ProjectBackup copy;
    ASSERT_TRUE(copy.Run(project, backupRoot));
    const QString target = backup::ProjectBackup::TargetFolder(project, backupRoot);
    WriteFile(project + QStringLiteral("/DRAWINGS/D0002.P21"), QByteArray(300000, 'x'));
    {
        FileSizeLimit full(100000);
        EXPECT_FALSE(copy.Run(project, backupRoot));
    }
    EXPECT_FALSE(copy.Error().isEmpty());
    EXPECT_EQ(Entries(backupRoot), QStringList{QFileInfo(project).fileName()});
    EXPECT_EQ(Entries(target + QStringLiteral("/DRAWINGS")), QStringList{QStringLiteral("D0001.P21")});
    EXPECT_EQ(RowCount(target + QStringLiteral("/index.dt")), 50);
#else
    GTEST_SKIP() << "the file-size limit stands in for a full disk on Unix";
#endif
}

TEST_F(ProjectBackupTest, WhatAKilledCopyLeftIsTidiedAndThePreviousBackupItSetAsideIsBackInPlace)
{
    backup::ProjectBackup copy;
    ASSERT_TRUE(copy.Run(project, backupRoot));
    const QString target = backup::ProjectBackup::TargetFolder(project, backupRoot);
    const QString name = QFileInfo(target).fileName();
    // Killed after setting the previous backup aside, with its own copy complete but not in place,
    // and an earlier one killed while copying.
    ASSERT_TRUE(QDir().rename(target, backupRoot + u'/' + fs::NewMarkedName(name + QStringLiteral(".~dtold-"))));
    WriteFile(backupRoot + u'/' + fs::NewMarkedName(name + QStringLiteral(".~dtpartial-")) + QStringLiteral("/memo.txt"), "half");
    WriteFile(backupRoot + u'/' + fs::NewMarkedName(name + QStringLiteral(".~dtpartial-")) + QStringLiteral("/DRAWINGS/D0001.P21"), "dr");
    // The user's own folders that only look like a copy's are no leftovers, not even with the
    // backup missing.
    const QStringList users = {name + QStringLiteral(".old-1"), name + QStringLiteral(".partial-a1b2c3"),
                               name + QStringLiteral(".~dtold-abcdefgh1234"), name + QStringLiteral(".~dtpartial-")};
    for (const QString &user : users)
        WriteFile(backupRoot + u'/' + user + QStringLiteral("/mine.txt"), user.toUtf8());

    // The next copy fails: the user still finds the previous backup under its name, their own
    // folders as they were, and nothing else.
    copy.fileCopied = [&](const QString &) { copy.Stop(); };
    EXPECT_FALSE(copy.Run(project, backupRoot));
    EXPECT_EQ(Entries(backupRoot), QStringList{name} + users);
    EXPECT_EQ(RowCount(target + QStringLiteral("/index.dt")), 50);
    EXPECT_EQ(ReadFile(target + QStringLiteral("/memo.txt")), QByteArrayLiteral("memo"));

    // With no backup in place either, a look-alike never takes its name.
    QDir(target).removeRecursively();
    copy.fileCopied = nullptr;
    ASSERT_TRUE(copy.Run(project, backupRoot));
    EXPECT_EQ(Entries(backupRoot), QStringList{name} + users);
    EXPECT_EQ(ReadFile(target + QStringLiteral("/memo.txt")), QByteArrayLiteral("memo"));
    for (const QString &user : users)
        EXPECT_EQ(ReadFile(backupRoot + u'/' + user + QStringLiteral("/mine.txt")), user.toUtf8()) << user.toStdString();
}

TEST_F(ProjectBackupTest, ACopyWaitsForAChangeOfAnotherProgramAndIsRefusedWhileItRuns)
{
    const QString lock = project + u'/' + QLatin1String(kProjectWorkFolder) + u'/' + QLatin1String(kProjectWorkLock);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(lock).path()));
    auto change = fs::FileLock::Take(lock, fs::FileLock::Mode::Shared);
    ASSERT_TRUE(change);
    backup::ProjectBackup copy;
    copy.changeWait = std::chrono::milliseconds(100);
    EXPECT_FALSE(copy.Run(project, backupRoot));
    EXPECT_TRUE(copy.Error().contains(QStringLiteral("変更が終わってから"))) << copy.Error().toStdString();
    EXPECT_TRUE(Entries(backupRoot).isEmpty());

    // While it copies, a change of the project's files waits for it.
    copy.fileCopied = [&](const QString &) { EXPECT_FALSE(fs::FileLock::Take(lock, fs::FileLock::Mode::Shared)); };
    change.reset();
    EXPECT_TRUE(copy.Run(project, backupRoot)) << copy.Error().toStdString();
}

} // namespace
