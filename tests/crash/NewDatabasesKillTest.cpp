// Kill-and-reopen runs of the database layer as an import writes a new project: two new files made
// from one template, set to be put on the disk by their caller, filled in one transaction of the
// workspace and committed together, again and again, until the program is killed at a random
// moment. Opened again as the program opens a project (both files in one workspace), every pair
// must open and pass SQLite's own check, a pair the program was told was committed must hold every
// row in both files, and a pair the kill cut short must hold every row in both or none in either.
// A short run by default; DT_CRASH_KILLS sets the number of kills for a long run by hand.
#include "platform/dao/Dao.h"
#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace dt;

namespace DT_FILE_LOCAL {

// Rows each file takes in one import: a commit long enough that a kill often falls inside it.
constexpr int kRows = 20000;

QString pairFile(const QString &folder, int pair, const char *name)
{
    return folder + QStringLiteral("/%1/%2").arg(pair).arg(QLatin1String(name));
}

// The template both files of every pair are copied from: one table each for the two files.
void makeTemplate(const QString &path)
{
    const dao::WorkspacePtr ws = dao::DBEngine::CreateWorkspace(QString(), QStringLiteral("admin"), QString());
    const dao::DatabasePtr db = ws->CreateDatabase(path);
    db->Execute(QStringLiteral("CREATE TABLE tRECORD (id INTEGER, name VARCHAR(50), file VARCHAR(50))"));
    db->Execute(QStringLiteral("CREATE TABLE tPHOTO (id INTEGER, record INTEGER, title VARCHAR(50))"));
    ws->Close();
}

// The program the runs kill: imports pair after pair and writes each pair's number to standard
// output once its commit has returned.
TEST(NewDatabaseKill, Child)
{
    const QString folder = qEnvironmentVariable("DT_KILL_FOLDER");
    if (folder.isEmpty())
        GTEST_SKIP() << "runs only as a program the kill runs kill";
    const QString templ = folder + QStringLiteral("/template.db");
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    for (int pair = qEnvironmentVariableIntValue("DT_KILL_FIRST");; ++pair) {
        QDir().mkpath(folder + QStringLiteral("/%1").arg(pair));
        const dao::WorkspacePtr ws = dao::DBEngine::CreateWorkspace(QString(), QStringLiteral("admin"), QString());
        std::vector<dao::DatabasePtr> files;
        for (const char *name : {"index.dt", "photo.dt"}) {
            ASSERT_TRUE(QFile::copy(templ, pairFile(folder, pair, name)));
            files.push_back(ws->OpenDatabase(pairFile(folder, pair, name)));
            files.back()->LeaveFlushToCaller();
        }
        ws->BeginTrans();
        for (int id = 1; id <= kRows; ++id) {
            files[0]->Execute(QStringLiteral("INSERT INTO tRECORD (id, name, file) VALUES (?, ?, ?)"),
                              {id, QStringLiteral("図面 %1").arg(id), QStringLiteral("D0PL%1.P21").arg(id)});
            files[1]->Execute(QStringLiteral("INSERT INTO tPHOTO (id, record, title) VALUES (?, ?, ?)"),
                              {id, id, QStringLiteral("写真 %1 の表題").arg(id)});
        }
        ws->CommitTrans();
        ws->Close();
        std::printf("committed %d\n", pair);
        std::fflush(stdout);
    }
}

struct PairCheck
{
    bool opened = false;
    QString integrity[2];
    int rows[2] = {-1, -1};
};

// The first value a statement gives, read on the file's own connection.
QString firstValue(const dao::DatabasePtr &db, const QByteArray &sql)
{
    sqlite3_stmt *st = nullptr;
    QString value;
    if (sqlite3_prepare_v2(db->handle(), sql.constData(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        value = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    return value;
}

// A pair opened as a project is: both files in one workspace, the second after the first.
PairCheck checkPair(const QString &folder, int pair)
{
    PairCheck check;
    try {
        const dao::WorkspacePtr ws = dao::DBEngine::CreateWorkspace(QString(), QStringLiteral("admin"), QString());
        const dao::DatabasePtr index = ws->OpenDatabase(pairFile(folder, pair, "index.dt"));
        const dao::DatabasePtr photo = ws->OpenDatabase(pairFile(folder, pair, "photo.dt"));
        check.opened = true;
        int i = 0;
        for (const auto &[db, table] : {std::pair{index, "tRECORD"}, std::pair{photo, "tPHOTO"}}) {
            check.integrity[i] = firstValue(db, "PRAGMA integrity_check");
            check.rows[i] = firstValue(db, QByteArray("SELECT COUNT(*) FROM ") + table).toInt();
            ++i;
        }
        ws->Close();
    } catch (const RuntimeError &e) {
        check.integrity[0] = e.Description;
    }
    return check;
}

TEST(NewDatabaseKill, NewFilesCommittedTogetherLoseNothingWhenTheProgramIsKilled)
{
    const int kills = qEnvironmentVariableIsSet("DT_CRASH_KILLS") ? qEnvironmentVariableIntValue("DT_CRASH_KILLS") : 6;
    const QString folder = test::NewScratchFolder(QStringLiteral("kill"));
    makeTemplate(folder + QStringLiteral("/template.db"));
    QRandomGenerator random(QRandomGenerator::system()->generate());
    int first = 1, committedPairs = 0, cutShortWhole = 0;
    for (int killed = 0; killed < kills; ++killed) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DT_KILL_FOLDER"), folder);
        env.insert(QStringLiteral("DT_KILL_FIRST"), QString::number(first));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=NewDatabaseKill.Child")});
        QByteArray out;
        while (!out.contains("ready") && child.waitForReadyRead(60000))
            out += child.readAllStandardOutput();
        ASSERT_TRUE(out.contains("ready")) << out.constData();
        QThread::msleep(random.bounded(100, 2500));
        // Still at work when it is killed: a program that stopped on a fault would prove nothing.
        EXPECT_EQ(child.state(), QProcess::Running) << "the program stopped before it was killed";
        child.kill();
        child.waitForFinished();
        out += child.readAllStandardOutput();
        QList<int> committed;
        for (const QByteArray &line : out.split('\n'))
            if (line.startsWith("committed "))
                committed << line.mid(10).toInt();
        // Every pair the program began: those it was told were committed, and the one it was killed in.
        const int last = committed.isEmpty() ? first : committed.last() + 1;
        for (int pair = first; pair <= last; ++pair) {
            if (!QFile::exists(pairFile(folder, pair, "photo.dt")))
                continue; // killed before the pair's files were made
            const PairCheck check = checkPair(folder, pair);
            const QString what = QStringLiteral("pair %1").arg(pair);
            ASSERT_TRUE(check.opened) << what.toStdString() << ": " << check.integrity[0].toStdString();
            EXPECT_EQ(check.integrity[0], QStringLiteral("ok")) << what.toStdString();
            EXPECT_EQ(check.integrity[1], QStringLiteral("ok")) << what.toStdString();
            if (committed.contains(pair)) {
                ++committedPairs;
                EXPECT_EQ(check.rows[0], kRows) << what.toStdString();
                EXPECT_EQ(check.rows[1], kRows) << what.toStdString();
            } else {
                // Cut short: the whole import in both files, or nothing of it in either.
                EXPECT_EQ(check.rows[0], check.rows[1]) << what.toStdString();
                EXPECT_TRUE(check.rows[0] == 0 || check.rows[0] == kRows) << what.toStdString() << ": " << check.rows[0];
                cutShortWhole += check.rows[0] == kRows ? 1 : 0;
            }
        }
        first = last + 1;
    }
    std::printf("%d kills: %d pairs committed, %d cut short with the whole import\n", kills, committedPairs, cutShortWhole);
}

} // namespace
