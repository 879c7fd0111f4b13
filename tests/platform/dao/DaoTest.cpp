// The database layer on real SQLite files: workspace transactions across files, keyset walks,
// catalogue work, the engine's dialect, and files that must be left untouched.
#include "platform/dao/Dao.h"
#include "platform/dao/CaseBlindKeys.h"
#include "platform/dao/DaoFiles.h"
#include "support/FolderNames.h"
#include "platform/fs/Mounts.h"
#include "support/RefusedWrites.h"

#include "support/TestEnv.h"
#include "support/Waits.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>

#ifdef Q_OS_LINUX
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

using namespace dt;
using namespace dt::dao;

namespace DT_FILE_LOCAL {

// A scratch database with tMEET (MeetID, meetname Text 50, vno) holding the given rows.
void insertMeet(const DatabasePtr &db, int id, const QString &name, int vno);

struct Fixture
{
    QString folder = test::NewScratchFolder(QStringLiteral("dao"));
    WorkspacePtr ws = DBEngine::CreateWorkspace(QString(), QStringLiteral("admin"), QString());

    DatabasePtr create(const QString &name = QStringLiteral("index.dt"))
    {
        DatabasePtr db = ws->CreateDatabase(folder + QLatin1Char('/') + name);
        db->Execute(QStringLiteral("CREATE TABLE tMEET (MeetID INTEGER, meetname VARCHAR(50) COLLATE NOCASE, vno INTEGER)"));
        return db;
    }

    // The path of a closed file holding one meeting row, the workspace closed.
    QString closedFileWithOneRow()
    {
        DatabasePtr db = create();
        insertMeet(db, 1, QStringLiteral("x"), 1);
        const QString path = db->Name();
        db->Close();
        ws->Close();
        return path;
    }
};

void insertMeet(const DatabasePtr &db, int id, const QString &name, int vno)
{
    db->Execute(QStringLiteral("INSERT INTO tMEET (MeetID, meetname, vno) VALUES (?, ?, ?)"), {id, name, vno});
}

int countRows(const DatabasePtr &db, const QString &table)
{
    RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT COUNT(*) AS n FROM ") + table);
    return rs->Value(0).toInt();
}

long errorOf(const std::function<void()> &f)
{
    try {
        f();
    } catch (const RuntimeError &e) {
        return e.Number;
    }
    return 0;
}

// What another program reading the file sees now: "id:name" of each row of tMEET in id order.
QStringList committedMeets(const QString &path)
{
    sqlite3 *db = nullptr;
    QStringList rows;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db, "SELECT MeetID, meetname FROM tMEET ORDER BY MeetID", -1, &st, nullptr);
        while (st && sqlite3_step(st) == SQLITE_ROW)
            rows << QStringLiteral("%1:%2").arg(sqlite3_column_int(st, 0))
                        .arg(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 1))));
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return rows;
}

int committedCount(const QString &path, const char *table)
{
    sqlite3 *db = nullptr;
    int n = -1;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(db, (QByteArray("SELECT count(*) FROM ") + table).constData(), -1, &st, nullptr) == SQLITE_OK
            && sqlite3_step(st) == SQLITE_ROW)
            n = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return n;
}

// Another program holding a read on a file: in rollback-journal mode no commit takes the file
// until the read ends.
struct OtherReader
{
    sqlite3 *db = nullptr;
    explicit OtherReader(const QString &path)
    {
        sqlite3_open(QFile::encodeName(path).constData(), &db);
        sqlite3_exec(db, "BEGIN; SELECT count(*) FROM sqlite_master;", nullptr, nullptr, nullptr);
    }
    void End() { sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr); }
    ~OtherReader() { sqlite3_close(db); }
};

// How long statements wait for another's lock, for databases opened while it lives.
struct BusyTimeout
{
    explicit BusyTimeout(int milliseconds) { DBEngine::setBusyTimeout(milliseconds); }
    ~BusyTimeout() { DBEngine::setBusyTimeout(5000); }
};

// Commits of the connection the hook is set on that are still to be refused (-1: every one).
int g_refusedCommits = 0;
int refuseCommit(void *)
{
    if (g_refusedCommits == 0)
        return 0;
    if (g_refusedCommits > 0)
        --g_refusedCommits;
    return 1;
}

TEST(JetDialect, TranslatesTheStatementsTheProgramWrites)
{
    struct Case { const char *jet; const char *sqlite; };
    const Case cases[] = {
        {"DELETE * FROM tSYSOPTION WHERE DataType=9;", "DELETE FROM tSYSOPTION WHERE DataType=9;"},
        {"DELETE tMEET.* FROM tMEET", "DELETE FROM tMEET"},
        {" SELECT TOP 1 [MeetID] FROM tMEET ORDER BY [MeetID] DESC;", " SELECT \"MeetID\" FROM tMEET ORDER BY \"MeetID\" DESC LIMIT 1;"},
        {"SELECT * FROM t WHERE id IN (SELECT TOP 2 id FROM u ORDER BY id) AND x=1",
         "SELECT * FROM t WHERE id IN (SELECT id FROM u ORDER BY id LIMIT 2) AND x=1"},
        {"SELECT DISTINCTROW [TargetKosyu] From t GROUP BY [TargetKosyu];", "SELECT \"TargetKosyu\" From t GROUP BY \"TargetKosyu\";"},
        {"SELECT * FROM t WHERE a = True OR b = false", "SELECT * FROM t WHERE a = -1 OR b = 0"},
        {"SELECT * FROM t WHERE name = \"it's\" & 'x'", "SELECT * FROM t WHERE name = 'it''s' || 'x'"},
        {"SELECT * FROM t WHERE d = #12/31/2024#", "SELECT * FROM t WHERE d = '2024-12-31 00:00:00'"},
        {"SELECT * FROM t WHERE note LIKE '[#]*True*'", "SELECT * FROM t WHERE note LIKE '[#]*True*'"},
        {"SELECT [a b] FROM [my table]", "SELECT \"a b\" FROM \"my table\""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TranslateJetSql(QString::fromUtf8(c.jet)), QString::fromUtf8(c.sqlite)) << c.jet;
}

TEST(JetDialect, LikeUsesTheEnginesWildcardsWithoutRegardToCase)
{
    struct Case { const char *value; const char *pattern; bool match; };
    const Case cases[] = {
        {"DRAWINGS", "draw*", true},  {"abc", "a?c", true},      {"ac", "a?c", false},
        {"A12", "A#2", true},         {"AX2", "A#2", false},     {"イカ", "[ア-オ]*", true},
        {"カキ", "[ア-オ]*", false},  {"b", "[!a]", true},        {"a", "[!a]", false},
        {"50%", "50%", true},         {"a_c", "a_c", true},      {"abc", "a_c", false},
        {"xyzabcabc", "*abc", true},  {"", "*", true},           {"file.p21", "*.P21", true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(JetLike(QString::fromUtf8(c.value), QString::fromUtf8(c.pattern)), c.match) << c.value << " " << c.pattern;

    Fixture fx;
    DatabasePtr db = fx.create();
    insertMeet(db, 1, QStringLiteral("Plan A"), 1);
    insertMeet(db, 2, QStringLiteral("plan b"), 2);
    insertMeet(db, 3, QStringLiteral("other"), 3);
    RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT * FROM tMEET WHERE meetname LIKE 'PLAN*' ORDER BY vno"));
    EXPECT_EQ(rs->RecordCount(), 2);
    // Text columns compare without regard to case, as the engine did.
    rs = db->OpenRecordset(QStringLiteral("SELECT * FROM tMEET WHERE meetname = 'OTHER'"));
    EXPECT_EQ(rs->RecordCount(), 1);
}

// A prefix's stretches of a NOCASE index hold exactly the texts that begin with it under the engine's
// LIKE, letters of every script folded, one stretch for each case form outside ASCII; past the
// limit of stretches they begin with less of the prefix and hold more, never fewer.
TEST(JetDialect, StretchesOfATextIndexHoldWhatTheLikeFinds)
{
    Fixture fx;
    DatabasePtr db = fx.create();
    db->Execute(QStringLiteral("CREATE INDEX meetname ON tMEET (meetname)"));
    const QStringList texts{
        QStringLiteral("Sample.p21"), QStringLiteral("sample.P21"), QStringLiteral("ſample.p21"), QStringLiteral("SAMPLEX"),
        QStringLiteral("sampl"), QStringLiteral("KEY.sfc"), QStringLiteral("\u212Aey.sfc"), QStringLiteral("ＡＢＣ.p21"),
        QStringLiteral("ａｂｃ.P21"), QStringLiteral("ABC.p21"), QStringLiteral("図面Ａ.p21"), QStringLiteral("図面ａ.p21"),
        QStringLiteral("図面A.p21"), QStringLiteral("a@b"), QStringLiteral("a[b"), QStringLiteral("aAb"), QStringLiteral("a`b"),
        QStringLiteral("z{"), QStringLiteral("ǅx"), QStringLiteral("ǆX"), QStringLiteral("kkkkks"),
        QStringLiteral("KKKKKS"), QStringLiteral("\u212Akkkks"), QStringLiteral("kkkk"), QStringLiteral("y\U0010FFFF"),
        QStringLiteral("y\U0010FFFFa"), QStringLiteral("z"),
    };
    for (int i = 0; i < texts.size(); ++i)
        insertMeet(db, i + 1, texts[i], i + 1);

    struct Case { const char *prefix; int stretches; bool exact; };
    const Case cases[] = {
        {"abc", 1, true},  {"SAMPLE", 2, true}, {"sample.", 2, true}, {"KEY", 2, true},   {"ａｂｃ", 8, true},
        {"図面ａ", 2, true}, {"図面", 1, true},    {"a@", 1, true},      {"a", 1, true},     {"", 1, true},
        {"ǆ", 3, true},    {"kkkk", 16, true},  {"kkkkk", 16, false}, {"y\U0010FFFF", 1, true},
    };
    for (const Case &c : cases) {
        const QString prefix = QString::fromUtf8(c.prefix);
        const QList<TextKeyRange> ranges = CaseBlindPrefixRanges(prefix);
        EXPECT_EQ(ranges.size(), c.stretches) << c.prefix;
        QStringList liked, stretched;
        for (const QString &t : texts) {
            if (JetLike(t, prefix + QLatin1Char('*')))
                liked << t;
        }
        for (const TextKeyRange &r : ranges) {
            QString sql = QStringLiteral("SELECT meetname FROM tMEET WHERE meetname >= ? COLLATE NOCASE");
            QVariantList values{r.from};
            if (!r.below.isEmpty()) {
                sql += QStringLiteral(" AND meetname < ? COLLATE NOCASE");
                values << r.below;
            }
            for (RecordsetPtr rs = db->OpenRecordset(sql, values); !rs->Eof(); rs->MoveNext())
                stretched << rs->Value(0).toString();
        }
        liked.sort();
        stretched.sort();
        if (c.exact) {
            EXPECT_EQ(stretched, liked) << c.prefix;
        } else {
            for (const QString &t : liked)
                EXPECT_TRUE(stretched.contains(t)) << c.prefix << " " << t.toStdString();
            EXPECT_GT(stretched.size(), liked.size()) << c.prefix;
        }
    }
    // No character above the first two planes has case forms that the stretches would have to know.
    int folded = 0;
    for (char32_t c = 0x20000; c <= 0x10FFFF; ++c)
        folded += QChar::toCaseFolded(c) != c || QChar::toUpper(c) != c;
    EXPECT_EQ(folded, 0);
    // The look-up reads the index's stretch, not the table.
    RecordsetPtr plan = db->OpenRecordset(QStringLiteral("EXPLAIN QUERY PLAN SELECT meetname FROM tMEET WHERE meetname >= ? "
                                                         "COLLATE NOCASE AND meetname < ? COLLATE NOCASE"));
    QString steps;
    for (; !plan->Eof(); plan->MoveNext())
        steps += plan->Value(3).toString() + QLatin1Char('\n');
    EXPECT_TRUE(steps.contains(QLatin1String("USING COVERING INDEX"))) << steps.toStdString();
}

TEST(Workspace, NestedTransactionsSpanEveryDatabaseAndAreCounted)
{
    Fixture fx;
    DatabasePtr a = fx.create(QStringLiteral("a.dt"));
    DatabasePtr b = fx.create(QStringLiteral("b.dt"));

    fx.ws->BeginTrans();
    insertMeet(a, 1, QStringLiteral("a1"), 1);
    fx.ws->BeginTrans();
    EXPECT_EQ(fx.ws->TransactionDepth(), 2);
    insertMeet(b, 1, QStringLiteral("b1"), 1);
    // Reads inside the open levels see what they inserted.
    EXPECT_EQ(countRows(a, QStringLiteral("tMEET")), 1);
    EXPECT_EQ(countRows(b, QStringLiteral("tMEET")), 1);
    fx.ws->CommitTrans(); // inner level only
    EXPECT_EQ(fx.ws->TransactionDepth(), 1);
    // A database opened while a level is open joins it.
    DatabasePtr c = fx.create(QStringLiteral("c.dt"));
    insertMeet(c, 1, QStringLiteral("c1"), 1);
    fx.ws->Rollback();
    EXPECT_EQ(fx.ws->TransactionDepth(), 0);
    EXPECT_EQ(countRows(a, QStringLiteral("tMEET")), 0);
    EXPECT_EQ(countRows(b, QStringLiteral("tMEET")), 0);
    EXPECT_FALSE(c->TableExists(QStringLiteral("tMEET"))); // made inside the level, gone with it

    // An inner rollback keeps the outer level's work.
    fx.ws->BeginTrans();
    insertMeet(a, 1, QStringLiteral("kept"), 1);
    fx.ws->BeginTrans();
    insertMeet(b, 2, QStringLiteral("dropped"), 2);
    fx.ws->Rollback();
    fx.ws->CommitTrans();
    EXPECT_EQ(countRows(a, QStringLiteral("tMEET")), 1);
    EXPECT_EQ(countRows(b, QStringLiteral("tMEET")), 0);

    EXPECT_EQ(errorOf([&] { fx.ws->CommitTrans(); }), errc::CommitWithoutBegin);
    EXPECT_EQ(fx.ws->TransactionDepth(), 0);

    // A file closed while the level holds its changes takes them along: the rest is not kept alone.
    fx.ws->BeginTrans();
    insertMeet(a, 2, QStringLiteral("not alone"), 2);
    insertMeet(b, 1, QStringLiteral("closed before the commit"), 1);
    b->Close();
    EXPECT_EQ(errorOf([&] { fx.ws->CommitTrans(); }), errc::ObjectClosed);
    EXPECT_EQ(fx.ws->TransactionDepth(), 0);
    EXPECT_EQ(countRows(a, QStringLiteral("tMEET")), 1);

    // Closing the workspace closes every database in it and drops the open level.
    fx.ws->BeginTrans();
    insertMeet(a, 2, QStringLiteral("dropped"), 2);
    fx.ws->Close();
    EXPECT_FALSE(a->IsOpen());
    EXPECT_EQ(fx.ws->TransactionDepth(), 0);
    EXPECT_EQ(errorOf([&] { countRows(a, QStringLiteral("tMEET")); }), errc::ObjectClosed);
    EXPECT_EQ(countRows(fx.ws->OpenDatabase(a->Name()), QStringLiteral("tMEET")), 1);
}

TEST(Workspace, ATransactionTheEngineDropsOnAFullDiskIsNeverHalfKept)
{
    Fixture fx;
    DatabasePtr db = fx.create();
    DatabasePtr other = fx.create(QStringLiteral("other.dt"));
    insertMeet(db, 1, QStringLiteral("kept"), 1);
    fx.ws->BeginTrans();
    insertMeet(other, 1, QStringLiteral("goes with the lost change"), 1);
    insertMeet(db, 2, QStringLiteral("lost"), 2);
    RecordsetPtr pages = db->OpenRecordset(QStringLiteral("PRAGMA page_count"));
    db->Execute(QStringLiteral("PRAGMA max_page_count=") + pages->Value(0).toString());
    EXPECT_EQ(errorOf([&] { insertMeet(db, 3, QString(100000, QLatin1Char('x')), 3); }), errc::DiskFull);
    db->Execute(QStringLiteral("PRAGMA max_page_count=1000000"));
    insertMeet(db, 4, QStringLiteral("after the fault"), 4); // must not be kept on its own
    EXPECT_EQ(errorOf([&] { fx.ws->CommitTrans(); }), errc::DiskIO);
    EXPECT_EQ(fx.ws->TransactionDepth(), 0);
    EXPECT_EQ(countRows(db, QStringLiteral("tMEET")), 1);
    EXPECT_EQ(committedCount(other->Name(), "tMEET"), 0);
}

// A commit refused by another program's read (rollback journal, as on a network share) ends the
// transaction in every file: nothing of it is kept, no level stays open to take in what follows.
TEST(Workspace, ARefusedCommitRollsBackEveryFileAndLeavesNoLevelOpen)
{
    BusyTimeout briefly(50);
    Fixture fx;
    DatabasePtr project = fx.create(QStringLiteral("index.dt"));
    DatabasePtr master = fx.create(QStringLiteral("master.dat"));
    project->Execute(QStringLiteral("PRAGMA journal_mode=DELETE"));
    project->SetCommittedFirst(true);
    {
        OtherReader reader(project->Name());
        fx.ws->BeginTrans();
        insertMeet(project, 1, QStringLiteral("refused"), 1);
        fx.ws->BeginTrans();
        insertMeet(master, 1, QStringLiteral("refused with it"), 1);
        fx.ws->CommitTrans();
        try {
            fx.ws->CommitTrans();
            ADD_FAILURE() << "a refused commit reported success";
        } catch (const RuntimeError &e) {
            EXPECT_EQ(e.Number, errc::Locked);
            EXPECT_TRUE(e.Description.contains(QStringLiteral("取り消しました"))) << e.Description.toStdString();
        }
        EXPECT_EQ(fx.ws->TransactionDepth(), 0);
        EXPECT_FALSE(fx.ws->HoldsChanges());
        // What comes next is a change of its own, seen by others at once.
        insertMeet(master, 2, QStringLiteral("next"), 2);
        EXPECT_EQ(committedMeets(master->Name()), QStringList{QStringLiteral("2:next")});
        reader.End();
    }
    EXPECT_TRUE(committedMeets(project->Name()).isEmpty());
    fx.ws->BeginTrans();
    insertMeet(project, 3, QStringLiteral("after"), 3);
    fx.ws->CommitTrans();
    EXPECT_EQ(committedMeets(project->Name()), QStringList{QStringLiteral("3:after")});
}

// A change to two files is decided by the one committed first, which carries a record of the
// other's part: should that file's own commit fail, it takes its part from the record at once, or
// when the files are next open together (as after the program stopped between the two commits).
TEST(Workspace, AChangeToTwoFilesIsKeptInBothOnceTheFirstHasIt)
{
    BusyTimeout briefly(50);
    Fixture fx;
    DatabasePtr project = fx.create(QStringLiteral("index.dt"));
    DatabasePtr master = fx.create(QStringLiteral("master.dat"));
    project->SetCommittedFirst(true);
    for (int i = 1; i <= 3; ++i)
        insertMeet(master, i, QStringLiteral("m%1").arg(i), i);
    const QString projectPath = project->Name(), masterPath = master->Name();
    sqlite3_commit_hook(master->handle(), &refuseCommit, nullptr);

    g_refusedCommits = 1;
    const qint64 changes = project->TotalChanges();
    fx.ws->BeginTrans();
    insertMeet(project, 1, QStringLiteral("drawing"), 1);
    insertMeet(master, 4, QStringLiteral("added"), 4);
    fx.ws->CommitTrans();
    EXPECT_EQ(committedMeets(masterPath).size(), 4);
    EXPECT_EQ(committedCount(projectPath, "dt_pending"), 0);
    // The record, written and dropped again, is none of the program's changes to the project.
    EXPECT_EQ(project->TotalChanges(), changes + 1);

    // Another program reads the master (rollback journal) while the next change commits: its part
    // cannot be put in place until the files are open together again.
    sqlite3_commit_hook(master->handle(), nullptr, nullptr);
    master->Execute(QStringLiteral("PRAGMA journal_mode=DELETE"));
    {
        OtherReader reader(masterPath);
        fx.ws->BeginTrans();
        insertMeet(project, 2, QStringLiteral("drawing 2"), 2);
        master->Execute(QStringLiteral("UPDATE tMEET SET meetname = 'renamed' WHERE MeetID = 2"));
        master->Execute(QStringLiteral("DELETE FROM tMEET WHERE MeetID = 3"));
        master->Execute(QStringLiteral("INSERT INTO tMEET (MeetID, meetname, vno) VALUES (5, NULL, 5)"));
        // A table of the connection's own, made and dropped inside the level, is none of the file's.
        master->Execute(QStringLiteral("CREATE TEMP TABLE [scratch] ([n] INTEGER)"));
        master->Execute(QStringLiteral("DROP TABLE temp.[scratch]"));
        EXPECT_NO_THROW(fx.ws->CommitTrans()); // decided by the project's commit
        EXPECT_EQ(fx.ws->TransactionDepth(), 0);
        reader.End();
    }
    EXPECT_EQ(committedMeets(projectPath), (QStringList{QStringLiteral("1:drawing"), QStringLiteral("2:drawing 2")}));
    EXPECT_EQ(committedCount(projectPath, "dt_pending"), 1);
    // The record kept for the master is the engine's own: no table of the schema lists it.
    for (const TableDefPtr &def : project->TableDefs())
        EXPECT_NE(def->Name().compare(QStringLiteral("dt_pending"), Qt::CaseInsensitive), 0);
    EXPECT_EQ(committedMeets(masterPath),
              (QStringList{QStringLiteral("1:m1"), QStringLiteral("2:m2"), QStringLiteral("3:m3"), QStringLiteral("4:added")}));
    fx.ws->Close();

    WorkspacePtr again = DBEngine::CreateWorkspace(QString(), QStringLiteral("admin"), QString());
    DatabasePtr readMaster = again->OpenDatabase(masterPath, false, true);
    again->OpenDatabase(projectPath);
    EXPECT_EQ(committedMeets(masterPath), (QStringList{QStringLiteral("1:m1"), QStringLiteral("2:renamed"),
                                                       QStringLiteral("4:added"), QStringLiteral("5:")}));
    EXPECT_EQ(countRows(readMaster, QStringLiteral("tMEET")), 4);
    EXPECT_EQ(committedCount(projectPath, "dt_pending"), 0);
}

TEST(Workspace, ASecondWorkspaceSeesOnlyCommittedRowsAndIsNotBlocked)
{
    Fixture fx;
    DatabasePtr main = fx.create();
    insertMeet(main, 1, QStringLiteral("committed"), 1);
    WorkspacePtr other = DBEngine::CreateWorkspace(QString(), QStringLiteral("admin"), QString());
    DBEngine::setBusyTimeout(0); // one thread: waiting for our own lock would only delay the error
    DatabasePtr shared = other->OpenDatabase(main->Name(), false, false, QStringLiteral("MS Access;pwd="));

    fx.ws->BeginTrans();
    insertMeet(main, 2, QStringLiteral("pending"), 2);
    EXPECT_EQ(countRows(shared, QStringLiteral("tMEET")), 1); // reads go on beside an open write
    EXPECT_EQ(errorOf([&] { insertMeet(shared, 3, QStringLiteral("x"), 3); }), errc::Locked);
    DBEngine::setBusyTimeout(5000);
    fx.ws->CommitTrans();
    EXPECT_EQ(countRows(shared, QStringLiteral("tMEET")), 2);
}

// A change takes the file's write lock as it begins: another program's change under way is waited
// for (the hook shows the wait) instead of failing at the first write, and only one held longer than
// the busy timeout keeps the change out.
TEST(Workspace, AChangeWaitsForAnotherProgramsChangeAndIsRefusedOnlyWhenItIsHeldLonger)
{
    Fixture fx;
    DatabasePtr main = fx.create();
    insertMeet(main, 1, QStringLiteral("committed"), 1);
    WorkspacePtr other = DBEngine::CreateWorkspace(QString(), QStringLiteral("admin"), QString());
    DatabasePtr shared = other->OpenDatabase(main->Name(), false, false, QStringLiteral("MS Access;pwd="));
    QList<bool> waits;
    std::function<void()> whileWaiting;
    DBEngine::setBusyWaitHook([&](bool waiting) {
        waits << waiting;
        if (waiting && whileWaiting)
            whileWaiting();
    });

    // The other program's change ends while this one waits: this one goes on.
    fx.ws->BeginTrans();
    main->BeginWriting();
    insertMeet(main, 2, QStringLiteral("first"), 2);
    whileWaiting = [&] { fx.ws->CommitTrans(); };
    other->BeginTrans();
    shared->BeginWriting();
    insertMeet(shared, 3, QStringLiteral("second"), 3);
    other->CommitTrans();
    EXPECT_EQ(waits, (QList<bool>{true, false}));
    EXPECT_EQ(committedMeets(main->Name()), (QStringList{QStringLiteral("1:committed"), QStringLiteral("2:first"), QStringLiteral("3:second")}));

    // Held longer than the busy timeout: refused as locked, and both programs go on afterwards.
    waits.clear();
    whileWaiting = nullptr;
    {
        BusyTimeout shortWait(50);
        fx.ws->BeginTrans();
        main->BeginWriting();
        other->BeginTrans();
        EXPECT_EQ(errorOf([&] { shared->BeginWriting(); }), errc::Locked);
        other->Rollback();
        fx.ws->Rollback();
    }
    EXPECT_EQ(waits, (QList<bool>{true, false}));
    other->BeginTrans();
    shared->BeginWriting();
    insertMeet(shared, 4, QStringLiteral("later"), 4);
    other->CommitTrans();
    EXPECT_EQ(committedMeets(main->Name()).size(), 4);
    DBEngine::setBusyWaitHook(nullptr);
}

TEST(Workspace, AnExclusiveOpenHoldsTheFileFromTheStartAndLeavesItAsItWasWhenNothingIsWritten)
{
    Fixture fx;
    DatabasePtr db = fx.create();
    insertMeet(db, 1, QStringLiteral("a"), 1);
    const QString path = db->Name();
    const QString connect = QStringLiteral("MS Access;pwd=");
    db->Close();
    const QByteArray before = test::ReadFile(path);
    WorkspacePtr other = DBEngine::CreateWorkspace(QString(), QStringLiteral("admin"), QString());
    DBEngine::setBusyTimeout(0); // one thread: waiting for our own lock would only delay the error

    // Held: nobody else reads the file, nor opens it exclusively in turn.
    DatabasePtr held = fx.ws->OpenDatabase(path, true, false, connect);
    EXPECT_EQ(errorOf([&] { other->OpenDatabase(path, false, true); }), errc::Locked);
    EXPECT_EQ(errorOf([&] { other->OpenDatabase(path, true, false, connect); }), errc::Locked);
    EXPECT_EQ(countRows(held, QStringLiteral("tMEET")), 1);
    held->Close();
    EXPECT_EQ(test::ReadFile(path), before); // no journal switch, no write
    DatabasePtr reader = other->OpenDatabase(path, false, true);
    EXPECT_EQ(countRows(reader, QStringLiteral("tMEET")), 1);

    // Another connection in the middle of reading keeps an exclusive open out.
    other->BeginTrans();
    EXPECT_EQ(countRows(reader, QStringLiteral("tMEET")), 1);
    EXPECT_EQ(errorOf([&] { fx.ws->OpenDatabase(path, true, false, connect); }), errc::Locked);
    other->CommitTrans();
    held = fx.ws->OpenDatabase(path, true, false, connect);
    insertMeet(held, 2, QStringLiteral("b"), 2);
    held->Close();
    EXPECT_EQ(test::ReadFile(path).at(18), 1); // at rest with the rollback journal

    // A file another program left in write-ahead mode is left so when nothing is written.
    sqlite3 *raw = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &raw), SQLITE_OK);
    sqlite3_exec(raw, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_close(raw);
    const QByteArray wal = test::ReadFile(path);
    reader->Close();
    held = fx.ws->OpenDatabase(path, true, false, connect);
    EXPECT_EQ(countRows(held, QStringLiteral("tMEET")), 2);
    held->Close();
    EXPECT_EQ(test::ReadFile(path), wal);
    reader = other->OpenDatabase(path, false, true);
    DBEngine::setBusyTimeout(5000);
    EXPECT_EQ(countRows(reader, QStringLiteral("tMEET")), 2);
}

TEST(Recordset, AddEditDeleteAndKeysetWalk)
{
    Fixture fx;
    DatabasePtr db = fx.create();
    for (int i = 1; i <= 5; ++i)
        insertMeet(db, i, QStringLiteral("m%1").arg(i), i);

    // Renumbering writes the sort column itself; the walk still meets every row once.
    RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT * FROM tMEET ORDER BY vno"));
    ASSERT_TRUE(rs->Updatable());
    QList<int> seen;
    int n = 10;
    while (!rs->Eof()) {
        seen << rs->Value(QStringLiteral("meetid")).toInt(); // names without regard to case
        rs->Edit();
        rs->SetValue(QStringLiteral("vno"), n--);
        rs->Update();
        rs->MoveNext();
    }
    EXPECT_EQ(seen, (QList<int>{1, 2, 3, 4, 5}));
    rs = db->OpenRecordset(QStringLiteral("SELECT MeetID FROM tMEET ORDER BY vno"));
    rs->MoveLast();
    EXPECT_EQ(rs->Value(0).toInt(), 1);
    EXPECT_EQ(rs->RecordCount(), 5);

    // A key column that is the row key itself moves the row; the walk follows it.
    db->Execute(QStringLiteral("CREATE TABLE tPIC (PicInfoID INTEGER PRIMARY KEY AUTOINCREMENT, vno INTEGER)"));
    for (int i = 1; i <= 3; ++i)
        db->Execute(QStringLiteral("INSERT INTO tPIC (vno) VALUES (?)"), {i});
    RecordsetPtr pics = db->OpenRecordset(QStringLiteral("SELECT * FROM tPIC ORDER BY PicInfoID"));
    for (; !pics->Eof(); pics->MoveNext()) {
        pics->Edit();
        pics->SetValue(QStringLiteral("PicInfoID"), pics->Value(QStringLiteral("vno")).toInt() + 100);
        pics->Update();
        EXPECT_EQ(pics->Value(QStringLiteral("PicInfoID")).toInt(), pics->Value(QStringLiteral("vno")).toInt() + 100);
    }
    EXPECT_EQ(pics->RecordCount(), 3);
    EXPECT_EQ(countRows(db, QStringLiteral("tPIC WHERE PicInfoID > 100")), 3);

    rs = db->OpenRecordset(QStringLiteral("tMEET"));
    rs->AddNew();
    rs->SetValue(QStringLiteral("MeetID"), QStringLiteral("6")); // a numeric text goes into a Long
    rs->SetValue(QStringLiteral("meetname"), QStringLiteral("O'Brien"));
    rs->Update();
    rs->SetBookmark(rs->LastModified());
    EXPECT_EQ(rs->Value(QStringLiteral("MeetID")), QVariant(6));
    EXPECT_EQ(rs->Value(QStringLiteral("vno")), QVariant()); // Null
    EXPECT_EQ(rs->RecordCount(), 6);
    rs->Delete();
    EXPECT_EQ(errorOf([&] { rs->Value(0); }), errc::RecordDeleted);
    EXPECT_EQ(rs->RecordCount(), 5);
    EXPECT_EQ(countRows(db, QStringLiteral("tMEET")), 5);

    rs->MoveFirst();
    rs->Edit();
    EXPECT_EQ(errorOf([&] { rs->SetValue(QStringLiteral("meetname"), QString(51, QLatin1Char('x'))); }), errc::FieldTooSmall);
    EXPECT_EQ(errorOf([&] { rs->SetValue(QStringLiteral("vno"), QStringLiteral("abc")); }), errc::TypeMismatch);
    rs->CancelUpdate();
    EXPECT_EQ(errorOf([&] { rs->Update(); }), errc::UpdateWithoutEdit);

    RecordsetPtr empty = db->OpenRecordset(QStringLiteral("SELECT * FROM tMEET WHERE MeetID < 0"));
    EXPECT_TRUE(empty->Bof() && empty->Eof());
    EXPECT_EQ(errorOf([&] { empty->MoveNext(); }), errc::NoCurrentRecord);

    // An aggregate has no row to write back to.
    RecordsetPtr count = db->OpenRecordset(QStringLiteral("SELECT COUNT(*) AS [poipoipoi] FROM tMEET"));
    EXPECT_FALSE(count->Updatable());
    EXPECT_EQ(count->Value(QStringLiteral("poipoipoi")).toInt(), 5);
    EXPECT_EQ(errorOf([&] { count->Edit(); }), errc::NotUpdatable);
}

TEST(Recordset, WrittenRowsShowWhatTheTableHoldsWhenNextRead)
{
    Fixture fx;
    DatabasePtr db = fx.create();
    db->Execute(QStringLiteral("CREATE TABLE tDEF (id INTEGER, name VARCHAR(20), kind INTEGER DEFAULT 7)"));
    RecordsetPtr added = db->OpenRecordset(QStringLiteral("SELECT * FROM tDEF"));
    added->AddNew();
    added->SetValue(QStringLiteral("id"), 1);
    added->Update();
    added->SetBookmark(added->LastModified());
    EXPECT_EQ(added->Value(QStringLiteral("kind")), QVariant(7)); // the table's default

    for (int i = 1; i <= 3; ++i)
        insertMeet(db, i, QStringLiteral("m%1").arg(i), i);
    RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT * FROM tMEET ORDER BY vno"));
    rs->Edit();
    rs->SetValue(QStringLiteral("vno"), 10);
    rs->Update();
    db->Execute(QStringLiteral("UPDATE tMEET SET meetname = 'later' WHERE MeetID = 1"));
    EXPECT_EQ(rs->Value(QStringLiteral("vno")).toInt(), 10);
    EXPECT_EQ(rs->Value(QStringLiteral("meetname")).toString(), QStringLiteral("later"));
    rs->FindFirst(QStringLiteral("meetname = 'LATER'"));
    EXPECT_FALSE(rs->NoMatch());

    // A row another statement deleted is gone once this recordset writes it.
    rs->MoveNext();
    db->Execute(QStringLiteral("DELETE FROM tMEET WHERE MeetID = 2"));
    rs->Edit();
    rs->SetValue(QStringLiteral("vno"), 20);
    rs->Update();
    EXPECT_EQ(rs->RecordCount(), 2);
    EXPECT_EQ(errorOf([&] { rs->Value(0); }), errc::RecordDeleted);
    EXPECT_EQ(countRows(db, QStringLiteral("tMEET")), 2);
}

TEST(Recordset, ValuesComeBackAsTheKindOfTheirField)
{
    Fixture fx;
    DatabasePtr db = fx.create();
    db->Execute(QStringLiteral("CREATE TABLE tK (id INTEGER, b BOOLEAN, n INTEGER, d DOUBLE, t VARCHAR(20), "
                               "dt DATETIME, bin LONGBLOB)"));
    // What the file holds, column by column, and what a reader gets: stored values that do not fit
    // the field come back as they are stored.
    struct Case { const char *column; const char *stored; QVariant expected; };
    const Case cases[] = {
        {"b", "-1", true},
        {"b", "0", false},
        {"n", "5", 5},
        {"n", "5000000000", qint64(5000000000)},
        {"n", "2.5", 2.5},
        {"n", "'12a'", QStringLiteral("12a")},
        {"d", "1.5", 1.5},
        {"d", "'3x'", QStringLiteral("3x")},
        {"t", "'取扱説明書'", QStringLiteral("取扱説明書")},
        {"t", "42", QStringLiteral("42")},
        {"dt", "'2024-04-01 09:30:00'", QDateTime(QDate(2024, 4, 1), QTime(9, 30))},
        {"dt", "45383.5", QDateTime(QDate(2024, 4, 1), QTime(12, 0))}, // a day number of the older files
        {"dt", "'someday'", QStringLiteral("someday")},
        {"bin", "X'0001FF'", QByteArray("\x00\x01\xff", 3)},
        {"t", "NULL", QVariant()},
        {"n", "NULL", QVariant()},
    };
    int id = 0;
    for (const Case &c : cases)
        db->Execute(QStringLiteral("INSERT INTO tK (id, %1) VALUES (%2, %3)").arg(QLatin1String(c.column)).arg(++id).arg(QString::fromUtf8(c.stored)));
    db->Execute(QStringLiteral("INSERT INTO tK (id, t) VALUES (?, ?)"), {++id, QString(20000, QLatin1Char('x'))});
    db->Execute(QStringLiteral("INSERT INTO tK (id, t) VALUES (?, ?)"), {++id, QString()});

    RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT * FROM tK ORDER BY id"));
    auto checkAll = [&](const char *when) {
        rs->MoveFirst();
        for (const Case &c : cases) {
            const QVariant v = rs->Value(QLatin1String(c.column));
            EXPECT_EQ(v.typeId(), c.expected.typeId()) << when << " " << c.column << " " << c.stored;
            EXPECT_EQ(v, c.expected) << when << " " << c.column << " " << c.stored;
            rs->MoveNext();
        }
        EXPECT_EQ(rs->Value(QStringLiteral("t")).toString(), QString(20000, QLatin1Char('x'))) << when;
        rs->MoveNext();
        // An empty text is a text, not a Null.
        EXPECT_TRUE(rs->Value(QStringLiteral("t")).isValid()) << when;
        EXPECT_FALSE(rs->Value(QStringLiteral("t")).toString().isNull()) << when;
    };
    checkAll("as opened");
    // Rows this recordset writes are read again; their other fields keep their kinds.
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
        rs->Edit();
        rs->SetValue(QStringLiteral("id"), rs->Value(QStringLiteral("id")));
        rs->Update();
    }
    checkAll("written");

    // Columns of no declared kind come back by what they hold.
    RecordsetPtr expr = db->OpenRecordset(QStringLiteral("SELECT COUNT(*), 1.5 * 2, 'x' || 'y', X'00' FROM tK"));
    EXPECT_EQ(expr->Value(0), QVariant(int(std::size(cases)) + 2));
    EXPECT_EQ(expr->Value(1), QVariant(3.0));
    EXPECT_EQ(expr->Value(2), QVariant(QStringLiteral("xy")));
    EXPECT_EQ(expr->Value(3), QVariant(QByteArray(1, '\0')));
}

TEST(Recordset, ThousandsOfRowsReadBackWhole)
{
    Fixture fx;
    DatabasePtr db = fx.create();
    fx.ws->BeginTrans();
    for (int i = 1; i <= 5000; ++i)
        insertMeet(db, i, QStringLiteral("打合せ%1").arg(QString(i % 50, QChar(u'議'))), i);
    fx.ws->CommitTrans();
    RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT * FROM tMEET ORDER BY vno DESC"));
    int expected = 5000;
    for (; !rs->Eof(); rs->MoveNext(), --expected) {
        ASSERT_EQ(rs->Value(QStringLiteral("MeetID")).toInt(), expected);
        ASSERT_EQ(rs->Value(QStringLiteral("meetname")).toString(), QStringLiteral("打合せ%1").arg(QString(expected % 50, QChar(u'議'))));
    }
    EXPECT_EQ(expected, 0);
}

TEST(Recordset, FieldsAreFoundByNameWithoutRegardToCase)
{
    Fixture fx;
    DatabasePtr db = fx.create();
    insertMeet(db, 1, QStringLiteral("a"), 2);
    RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT MeetID, meetname, vno, vno AS MEETID FROM tMEET"));
    struct Case { const char *name; int index; };
    const Case cases[] = {{"meetid", 0}, {"MEETNAME", 1}, {"Vno", 2}, {"tMEET.vno", 2}, {"x.MeetName", 1},
                          {"none", -1}, {"", -1}, {"meet", -1}};
    // Asked again and again, also after more names than are remembered, each gives the same answer.
    for (int round = 0; round < 3; ++round) {
        for (const Case &c : cases)
            EXPECT_EQ(rs->FieldIndex(QString::fromLatin1(c.name)), c.index) << c.name;
    }
    // A name that lies in memory its caller writes over is looked up by what it says now.
    char16_t buffer[] = u"vno";
    EXPECT_EQ(rs->FieldIndex(QString::fromRawData(reinterpret_cast<const QChar *>(buffer), 3)), 2);
    std::copy_n(u"xyz", 3, buffer);
    EXPECT_EQ(rs->FieldIndex(QString::fromRawData(reinterpret_cast<const QChar *>(buffer), 3)), -1);
    EXPECT_EQ(errorOf([&] { rs->Value(QStringLiteral("none")); }), errc::ItemNotFound);
}

TEST(Recordset, AListOpenedWithTheColumnsItShowsIsWrittenBackLikeTheWholeRow)
{
    Fixture fx;
    DatabasePtr db = fx.create();
    for (int i = 1; i <= 3; ++i)
        insertMeet(db, i, QStringLiteral("m%1").arg(i), i);
    RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT [vno], [MeetID] FROM tMEET ORDER BY [vno]"));
    ASSERT_TRUE(rs->Updatable());
    EXPECT_EQ(rs->FieldCount(), 2);
    EXPECT_EQ(errorOf([&] { rs->Value(QStringLiteral("meetname")); }), errc::ItemNotFound);
    // Renumbering through the shown columns walks every row once and leaves the others alone.
    int n = 10;
    for (; !rs->Eof(); rs->MoveNext()) {
        rs->Edit();
        rs->SetValue(QStringLiteral("vno"), n--);
        rs->Update();
    }
    rs->AddNew();
    rs->SetValue(QStringLiteral("MeetID"), 4);
    rs->Update();
    rs->SetBookmark(rs->LastModified());
    EXPECT_EQ(rs->Value(QStringLiteral("MeetID")).toInt(), 4);
    EXPECT_EQ(rs->RecordCount(), 4);
    RecordsetPtr all = db->OpenRecordset(QStringLiteral("SELECT * FROM tMEET ORDER BY vno"));
    QStringList rows;
    for (; !all->Eof(); all->MoveNext())
        rows << QStringLiteral("%1:%2:%3").arg(all->Value(0).toInt()).arg(all->Value(1).toString()).arg(all->Value(2).toInt());
    EXPECT_EQ(rows, (QStringList{"4::0", "3:m3:8", "2:m2:9", "1:m1:10"}));
}

TEST(Recordset, EachSetOfWrittenColumnsGoesInsideTheLevelOpenAtTheTime)
{
    Fixture fx;
    DatabasePtr db = fx.create();
    RecordsetPtr rs = db->OpenRecordset(QStringLiteral("tMEET"));
    auto add = [&](int id, const QVariant &name) {
        rs->AddNew();
        rs->SetValue(QStringLiteral("MeetID"), id);
        if (name.isValid())
            rs->SetValue(QStringLiteral("meetname"), name);
        rs->Update();
    };
    add(1, QStringLiteral("one"));
    add(2, QVariant()); // fewer columns: the others stay Null
    add(3, QStringLiteral("three"));
    // The statement kept from the rows before takes part in a level begun after them.
    fx.ws->BeginTrans();
    add(4, QStringLiteral("dropped"));
    fx.ws->Rollback();
    fx.ws->BeginTrans();
    add(5, QStringLiteral("kept"));
    fx.ws->CommitTrans();

    RecordsetPtr all = db->OpenRecordset(QStringLiteral("SELECT MeetID, meetname FROM tMEET ORDER BY MeetID"));
    QStringList rows;
    for (; !all->Eof(); all->MoveNext())
        rows << QStringLiteral("%1:%2").arg(all->Value(0).toInt()).arg(all->Value(1).isValid() ? all->Value(1).toString() : QStringLiteral("null"));
    EXPECT_EQ(rows, (QStringList{"1:one", "2:null", "3:three", "5:kept"}));

    // Edits of different columns, also in a level begun after the edit before.
    all = db->OpenRecordset(QStringLiteral("SELECT * FROM tMEET ORDER BY MeetID"));
    all->Edit();
    all->SetValue(QStringLiteral("vno"), 10);
    all->Update();
    fx.ws->BeginTrans();
    all->MoveNext();
    all->Edit();
    all->SetValue(QStringLiteral("vno"), 20);
    all->Update();
    all->Edit();
    all->SetValue(QStringLiteral("meetname"), QStringLiteral("two"));
    all->Update();
    fx.ws->Rollback();
    EXPECT_EQ(countRows(db, QStringLiteral("tMEET WHERE vno = 10 AND MeetID = 1")), 1);
    EXPECT_EQ(countRows(db, QStringLiteral("tMEET WHERE vno IS NULL AND meetname IS NULL AND MeetID = 2")), 1);
}

TEST(Recordset, FindsAndBoundValues)
{
    Fixture fx;
    DatabasePtr db = fx.create();
    insertMeet(db, 1, QStringLiteral("alpha"), 1);
    insertMeet(db, 2, QStringLiteral("beta"), 2);
    insertMeet(db, 3, QStringLiteral("Alpha'; DROP TABLE tMEET; --"), 3);

    RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT * FROM tMEET ORDER BY vno"));
    rs->FindFirst(QStringLiteral("meetname LIKE 'ALPHA*'"));
    EXPECT_FALSE(rs->NoMatch());
    EXPECT_EQ(rs->Value(QStringLiteral("MeetID")).toInt(), 1);
    rs->FindNext(QStringLiteral("meetname LIKE 'ALPHA*'"));
    EXPECT_EQ(rs->Value(QStringLiteral("MeetID")).toInt(), 3);
    rs->FindNext(QStringLiteral("meetname LIKE 'ALPHA*'"));
    EXPECT_TRUE(rs->NoMatch());
    EXPECT_EQ(rs->Value(QStringLiteral("MeetID")).toInt(), 3);
    rs->FindPrevious(QStringLiteral("vno = 2"));
    EXPECT_EQ(rs->Value(QStringLiteral("MeetID")).toInt(), 2);

    // Outside text travels as a value, never as part of the statement.
    rs = db->OpenRecordset(QStringLiteral("SELECT * FROM tMEET WHERE meetname = ?"),
                           QVariantList{QStringLiteral("Alpha'; DROP TABLE tMEET; --")});
    EXPECT_EQ(rs->RecordCount(), 1);
    QueryDefPtr q = db->CreateQueryDef(QString(), QStringLiteral("SELECT * FROM tMEET WHERE vno >= :low"));
    q->setParameter(QStringLiteral("low"), 2);
    EXPECT_EQ(q->OpenRecordset()->RecordCount(), 2);
}

TEST(Recordset, AQueryRunRowAfterRowWritesEachRowAndFollowsANewText)
{
    Fixture fx;
    DatabasePtr db = fx.create();
    QueryDefPtr add = db->CreateQueryDef(QString(), QStringLiteral("INSERT INTO [tMEET] ([MeetID], [meetname], [vno]) VALUES (?, ?, ?)"));
    fx.ws->BeginTrans();
    for (int i = 1; i <= 300; ++i) {
        add->setParameter(0, i);
        add->setParameter(1, QStringLiteral("打合せ%1").arg(i));
        add->setParameter(2, i);
        add->Execute();
        ASSERT_EQ(add->RecordsAffected(), 1);
    }
    fx.ws->CommitTrans();
    EXPECT_EQ(countRows(db, QStringLiteral("tMEET")), 300);
    EXPECT_EQ(db->OpenRecordset(QStringLiteral("SELECT meetname FROM tMEET WHERE vno = 300"))->Value(0),
              QVariant(QStringLiteral("打合せ300")));

    QueryDefPtr over = db->CreateQueryDef(QString(), QStringLiteral("SELECT COUNT(*) FROM [tMEET] WHERE [vno] > ?"));
    over->setParameter(0, 100);
    EXPECT_EQ(over->OpenRecordset()->Value(0).toInt(), 200);
    over->setSQL(QStringLiteral("DELETE * FROM [tMEET] WHERE [vno] > ?"));
    over->Execute();
    EXPECT_EQ(over->RecordsAffected(), 200);
    EXPECT_EQ(countRows(db, QStringLiteral("tMEET")), 100);
}

TEST(Catalogue, TablesFieldsAndIndexesInTheEnginesTerms)
{
    Fixture fx;
    DatabasePtr db = fx.create();
    for (const QString &name : {QStringLiteral("tA"), QStringLiteral("tB")}) {
        TableDefPtr td = db->CreateTableDef(name);
        FieldPtr id = td->CreateField(QStringLiteral("id"), DataType::Long);
        id->setAttributes(dbFixedField | dbAutoIncrField);
        td->AppendField(id);
        FieldPtr vno = td->CreateField(QStringLiteral("vno"), DataType::Long);
        vno->setDefaultValue(QStringLiteral("1"));
        td->AppendField(vno);
        FieldPtr text = td->CreateField(QStringLiteral("Name"), DataType::Text, 20);
        text->setAllowZeroLength(true);
        text->setDefaultValue(QStringLiteral("\"\""));
        td->AppendField(text);
        td->AppendField(td->CreateField(QStringLiteral("Made"), DataType::Date));
        // Both tables have indexes of the same names.
        IndexPtr pk = td->CreateIndex(QStringLiteral("PrimaryKey"));
        pk->setFields(QStringLiteral("+id"));
        pk->setPrimary(true);
        td->AppendIndex(pk);
        IndexPtr byVno = td->CreateIndex(QStringLiteral("vno"));
        byVno->setFields(QStringLiteral("vno"));
        td->AppendIndex(byVno);
        db->AppendTableDef(td);
    }
    EXPECT_TRUE(db->TableExists(QStringLiteral("TA")));
    EXPECT_EQ(db->GetTableDef(QStringLiteral("tC")), nullptr);
    EXPECT_EQ(errorOf([&] { db->AppendTableDef(db->CreateTableDef(QStringLiteral("TB"))); }), errc::TableExists);

    TableDefPtr td = db->GetTableDef(QStringLiteral("ta"));
    ASSERT_TRUE(td);
    EXPECT_EQ(td->Name(), QStringLiteral("tA"));
    FieldPtr name = td->GetField(QStringLiteral("NAME"));
    ASSERT_TRUE(name);
    EXPECT_EQ(name->Type(), DataType::Text);
    EXPECT_EQ(name->Size(), 20);
    EXPECT_TRUE(name->AllowZeroLength());
    EXPECT_EQ(name->DefaultValue(), QStringLiteral("\"\""));
    EXPECT_EQ(td->GetField(QStringLiteral("id"))->Attributes() & dbAutoIncrField, dbAutoIncrField);
    EXPECT_EQ(td->GetField(QStringLiteral("vno"))->DefaultValue(), QStringLiteral("1"));
    EXPECT_EQ(td->GetField(QStringLiteral("Made"))->Type(), DataType::Date);
    IndexPtr pk = td->GetIndex(QStringLiteral("PrimaryKey"));
    ASSERT_TRUE(pk);
    EXPECT_TRUE(pk->Primary());
    EXPECT_EQ(pk->Fields(), QStringLiteral("+id"));
    EXPECT_FALSE(td->GetIndex(QStringLiteral("vno"))->Unique());
    // An index is found by its name in its own table only, without reading the definition.
    EXPECT_TRUE(db->IndexExists(QStringLiteral("TA"), QStringLiteral("VNO")));
    EXPECT_FALSE(db->IndexExists(QStringLiteral("tA"), QStringLiteral("Name")));
    EXPECT_FALSE(db->IndexExists(QStringLiteral("tMEET"), QStringLiteral("vno")));

    // Defaults and numbering apply to new rows; a date comes back as a date.
    const QDateTime when(QDate(2024, 4, 1), QTime(9, 30));
    db->Execute(QStringLiteral("INSERT INTO tA (Made) VALUES (?)"), {when});
    RecordsetPtr rs = db->OpenRecordset(QStringLiteral("tA"));
    EXPECT_EQ(rs->Value(QStringLiteral("id")), QVariant(1));
    EXPECT_EQ(rs->Value(QStringLiteral("vno")), QVariant(1));
    EXPECT_EQ(rs->Value(QStringLiteral("Name")), QVariant(QString()));
    EXPECT_EQ(rs->Value(QStringLiteral("Made")).toDateTime(), when);

    // A field added to a table with rows: existing rows stay Null, the default applies later.
    FieldPtr added = td->CreateField(QStringLiteral("flags1"), DataType::Long);
    added->setDefaultValue(QStringLiteral("0"));
    td->AppendField(added);
    EXPECT_EQ(errorOf([&] { td->AppendField(td->CreateField(QStringLiteral("FLAGS1"), DataType::Long)); }), errc::FieldExists);
    // Changing a property of a field in the file keeps its rows and its indexes; a change that the
    // rows do not meet is refused whole.
    db->CreateQueryDef(QStringLiteral("qA"), QStringLiteral("SELECT [id], [Name] FROM tA WHERE [vno] = 1"));
    EXPECT_EQ(errorOf([&] { name->setAllowZeroLength(false); }), errc::ZeroLength);
    EXPECT_TRUE(db->GetTableDef(QStringLiteral("tA"))->GetField(QStringLiteral("Name"))->AllowZeroLength());
    db->Execute(QStringLiteral("UPDATE tA SET Name = 'a'"));
    name->setAllowZeroLength(false);
    TableDefPtr again = db->GetTableDef(QStringLiteral("tA"));
    EXPECT_FALSE(again->GetField(QStringLiteral("Name"))->AllowZeroLength());
    EXPECT_EQ(again->Fields().size(), 5);
    EXPECT_EQ(again->Indexes().size(), 2);
    EXPECT_EQ(countRows(db, QStringLiteral("tA")), 1);
    EXPECT_EQ(db->OpenRecordset(QStringLiteral("tA"))->Value(QStringLiteral("flags1")), QVariant());
    EXPECT_EQ(db->OpenRecordset(QStringLiteral("qA"))->RecordCount(), 1); // the stored query survives
    db->Execute(QStringLiteral("INSERT INTO tA (Name) VALUES ('x')"));
    rs = db->OpenRecordset(QStringLiteral("SELECT * FROM tA ORDER BY id"));
    rs->MoveLast();
    EXPECT_EQ(rs->Value(QStringLiteral("id")), QVariant(2));
    EXPECT_EQ(rs->Value(QStringLiteral("flags1")), QVariant(0));
    EXPECT_EQ(errorOf([&] { db->Execute(QStringLiteral("INSERT INTO tA (Name) VALUES ('')")); }), errc::ZeroLength);
}

// A file opens by its name whatever its folder is called, in every way the program opens one, and
// is copied and compacted there; a message about it names its whole path. The connect text carries
// the open's options only: a file named in it is not the one opened.
TEST(Files, AFileOpensWhateverItsFoldersNameHolds)
{
    for (const QString &name : test::TrickyFolderNames()) {
        SCOPED_TRACE(name.toStdString());
        Fixture fx;
        const QString folder = fx.folder + QLatin1Char('/') + name;
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/index.dt");
        {
            DatabasePtr made = fx.ws->CreateDatabase(path);
            EXPECT_EQ(made->Name(), path);
            made->Execute(QStringLiteral("CREATE TABLE tMEET (MeetID INTEGER, meetname VARCHAR(50), vno INTEGER)"));
            insertMeet(made, 1, QStringLiteral("x"), 1);
            made->Close();
        }
        const struct
        {
            bool exclusive, readOnly;
        } ways[] = {{false, false}, {true, false}, {false, true}, {true, true}};
        for (const auto &way : ways) {
            DatabasePtr db = fx.ws->OpenDatabase(path, way.exclusive, way.readOnly, QStringLiteral("MS Access;pwd="));
            EXPECT_EQ(countRows(db, QStringLiteral("tMEET")), 1) << way.exclusive << way.readOnly;
            if (!way.readOnly)
                insertMeet(db, 2, QStringLiteral("y"), 2);
            db->Close();
            if (!way.readOnly) {
                EXPECT_EQ(committedCount(path, "tMEET"), 2);
            }
            db = fx.ws->OpenDatabase(path);
            db->Execute(QStringLiteral("DELETE FROM tMEET WHERE MeetID = 2"));
            db->Close();
        }
        CompactDatabase(path, folder + QStringLiteral("/~dt1.bak"));
        EXPECT_EQ(committedCount(folder + QStringLiteral("/~dt1.bak"), "tMEET"), 1);
        BackupDatabase(path, folder + QStringLiteral("/copy.dt"));
        EXPECT_EQ(committedCount(folder + QStringLiteral("/copy.dt"), "tMEET"), 1);

        // In a folder that cannot be written, the file is read in place, through a file address.
        QFile::setPermissions(path, QFileDevice::ReadOwner);
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        try {
            EXPECT_EQ(countRows(fx.ws->OpenDatabase(path, false, true), QStringLiteral("tMEET")), 1);
        } catch (const RuntimeError &e) {
            ADD_FAILURE() << e.Description.toStdString();
        }
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

        const QString missing = folder + QStringLiteral("/none.dt");
        try {
            fx.ws->OpenDatabase(missing);
            ADD_FAILURE() << "a missing file opened";
        } catch (const RuntimeError &e) {
            EXPECT_EQ(e.Number, errc::FileNotFound);
            EXPECT_TRUE(e.Description.contains(QStringLiteral("「") + QDir::toNativeSeparators(missing) + QStringLiteral("」")))
                << e.Description.toStdString();
        }
        EXPECT_EQ(errorOf([&] {
                      fx.ws->OpenDatabase(QString(), false, true, QStringLiteral("MS Access;DATABASE=") + path + QStringLiteral(";pwd="));
                  }),
                  errc::FileNotFound);
    }
}

TEST(Files, ReadOnlyAndForeignFilesAreLeftByteIdentical)
{
    Fixture fx;
    const QString path = fx.closedFileWithOneRow();
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    const QByteArray before = test::ReadFile(path);

    WorkspacePtr ws = DBEngine::CreateWorkspace(QString(), QStringLiteral("admin"), QString());
    EXPECT_TRUE(IsReadOnlyFile(path));
    EXPECT_EQ(errorOf([&] { ws->OpenDatabase(path); }), errc::CannotOpenWritable);
    DatabasePtr ro = ws->OpenDatabase(path, false, true);
    EXPECT_TRUE(ro->ReadOnly());
    EXPECT_EQ(countRows(ro, QStringLiteral("tMEET")), 1);
    EXPECT_EQ(errorOf([&] { insertMeet(ro, 2, QStringLiteral("y"), 2); }), errc::ReadOnlyDatabase);
    RecordsetPtr rs = ro->OpenRecordset(QStringLiteral("tMEET"));
    EXPECT_EQ(errorOf([&] { rs->Edit(); }), errc::ReadOnlyDatabase);
    ro->Close();
    EXPECT_EQ(test::ReadFile(path), before);
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    // A database file of the old engine is refused by name and not touched.
    const QByteArray jet = QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20) + QByteArray(2048, '\x5a');
    const QString old = test::WriteFile(fx.folder + QStringLiteral("/old/index.dt"), jet);
    try {
        ws->OpenDatabase(old);
        FAIL() << "an old engine file was opened";
    } catch (const RuntimeError &e) {
        EXPECT_EQ(e.Number, errc::NotADatabase);
        EXPECT_TRUE(e.Description.contains(QStringLiteral("index.dt"))) << e.Description.toStdString();
    }
    EXPECT_EQ(test::ReadFile(old), jet);
    EXPECT_EQ(errorOf([&] { ws->OpenDatabase(fx.folder + QStringLiteral("/missing.dt")); }), errc::FileNotFound);
    EXPECT_FALSE(QFile::exists(fx.folder + QStringLiteral("/missing.dt")));
}

TEST(Files, DamagedDefinitionsAreFoundAtTheOpenOrAtTheFirstStatementWhenLeftToIt)
{
    Fixture fx;
    const QString path = fx.closedFileWithOneRow();
    QByteArray bytes = test::ReadFile(path);
    bytes.replace(100, 400, QByteArray(400, '\xff')); // the first page's list of definitions
    test::WriteFile(path, bytes);

    WorkspacePtr ws = DBEngine::CreateWorkspace(QString(), QStringLiteral("admin"), QString());
    EXPECT_NE(errorOf([&] { ws->OpenDatabase(path, false, true); }), 0);
    DatabasePtr lazy;
    EXPECT_EQ(errorOf([&] { lazy = ws->OpenDatabase(path, false, true, QString(), false); }), 0);
    ASSERT_TRUE(lazy);
    EXPECT_NE(errorOf([&] { countRows(lazy, QStringLiteral("tMEET")); }), 0);
    lazy->Close();
    EXPECT_EQ(test::ReadFile(path), bytes);
}

TEST(Files, ANewFileWhoseFlushIsLeftToItsCallerCommitsThroughTheRollbackJournal)
{
    Fixture fx;
    DatabasePtr db = fx.create();
    const QString path = db->Name();
    ASSERT_TRUE(QFile::exists(path + QStringLiteral("-wal"))); // opened in write-ahead mode
    // Not inside a level: the way the file is written cannot change in the middle of a change.
    fx.ws->BeginTrans();
    insertMeet(db, 1, QStringLiteral("a"), 1);
    EXPECT_EQ(errorOf([&] { db->LeaveFlushToCaller(); }), errc::InvalidOperation);
    fx.ws->Rollback();

    db->LeaveFlushToCaller();
    EXPECT_FALSE(QFile::exists(path + QStringLiteral("-wal")));
    fx.ws->BeginTrans();
    insertMeet(db, 1, QStringLiteral("a"), 1);
    insertMeet(db, 2, QStringLiteral("b"), 2);
    EXPECT_TRUE(QFile::exists(path + QStringLiteral("-journal"))); // the pages before the change
    fx.ws->CommitTrans();
    // Committed into the file itself, where another program reads it, with no log beside it.
    EXPECT_EQ(committedMeets(path), (QStringList{QStringLiteral("1:a"), QStringLiteral("2:b")}));
    EXPECT_EQ(QDir(fx.folder).entryList(QDir::Files), QStringList{QStringLiteral("index.dt")});
    EXPECT_EQ(test::ReadFile(path).at(18), 1);
    // A file opened read-only is not written at all.
    db->Close();
    EXPECT_EQ(errorOf([&] { fx.ws->OpenDatabase(path, false, true)->LeaveFlushToCaller(); }), errc::ObjectClosed);
}

TEST(Files, AtRestAFileKeepsTheRollbackJournalAndReadsFromAFolderWeCannotWrite)
{
    Fixture fx;
    DatabasePtr db = fx.create();
    insertMeet(db, 1, QStringLiteral("x"), 1);
    const QString path = db->Name();
    db->Close();
    EXPECT_EQ(test::ReadFile(path).at(18), 1); // rollback journal in the header
    EXPECT_FALSE(QFile::exists(path + QStringLiteral("-wal")));

    // A file left in write-ahead mode by another program, in a folder that cannot be written.
    sqlite3 *raw = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &raw), SQLITE_OK);
    sqlite3_exec(raw, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_close(raw);
    ASSERT_EQ(test::ReadFile(path).at(18), 2);
    const QByteArray before = test::ReadFile(path);
    QFile::setPermissions(fx.folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    DatabasePtr ro = fx.ws->OpenDatabase(path, false, true);
    EXPECT_EQ(countRows(ro, QStringLiteral("tMEET")), 1);
    ro->Close();
    QFile::setPermissions(fx.folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(QDir(fx.folder).entryList(QDir::Files), QStringList{QStringLiteral("index.dt")});
    EXPECT_EQ(test::ReadFile(path), before);
}

// A file left in write-ahead mode with nothing in a log beside it (as a shipped master made by another
// program may be), opened read-only where the folder could be written: it is read as it lies, and the
// folder gets no log or shared-memory file, so that reading an install folder never changes it.
TEST(Files, AFileLeftInWriteAheadModeIsReadWithoutALogOrSharedMemoryBesideIt)
{
    Fixture fx;
    DatabasePtr db = fx.create();
    insertMeet(db, 1, QStringLiteral("x"), 1);
    const QString path = db->Name();
    db->Close();
    sqlite3 *raw = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &raw), SQLITE_OK);
    sqlite3_exec(raw, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_close(raw);
    ASSERT_EQ(test::ReadFile(path).at(18), 2);
    const QByteArray before = test::ReadFile(path);
    DatabasePtr ro = fx.ws->OpenDatabase(path, false, true);
    DatabasePtr again = fx.ws->OpenDatabase(path, false, true);
    EXPECT_EQ(countRows(ro, QStringLiteral("tMEET")), 1);
    EXPECT_EQ(countRows(again, QStringLiteral("tMEET")), 1);
    EXPECT_EQ(QDir(fx.folder).entryList(QDir::Files), QStringList{QStringLiteral("index.dt")});
    ro->Close();
    again->Close();
    EXPECT_EQ(QDir(fx.folder).entryList(QDir::Files), QStringList{QStringLiteral("index.dt")});
    EXPECT_EQ(test::ReadFile(path), before);

    // Opened for writing, it is written as ever (and left with the rollback journal).
    DatabasePtr rw = fx.ws->OpenDatabase(path, false, false);
    insertMeet(rw, 2, QStringLiteral("y"), 2);
    rw->Close();
    EXPECT_EQ(countRows(fx.ws->OpenDatabase(path, false, true), QStringLiteral("tMEET")), 2);
}

// Runs `count` in a child process that sees `folder` through a read-only mount; -1 when no such
// mount can be made here (it needs the administrator and a mount namespace of its own).
int inReadOnlyMount(const QString &folder, const std::function<int()> &count)
{
#ifndef Q_OS_LINUX
    Q_UNUSED(folder);
    Q_UNUSED(count);
    return -1;
#else
    if (geteuid() != 0)
        return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        const QByteArray f = QFile::encodeName(folder);
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
            || mount(f.constData(), f.constData(), nullptr, MS_BIND, nullptr) != 0
            || mount(nullptr, f.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
            _exit(255);
        int n = 254;
        try {
            n = count();
        } catch (...) {
        }
        _exit(n);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 255;
    return code == 255 ? -1 : code;
#endif
}

// A file left in write-ahead mode with commits still in its log, in a folder that cannot be written
// (no shared-memory file can be made beside it): every committed row is read, and the folder is
// left as it was. The permission bits are what the layer goes by, also for the administrator, for
// whom they do not stop writing; a read-only mount shows the same where the system refuses.
TEST(Files, AFileInAFolderWeCannotWriteIsReadWithWhatItsLogHolds)
{
    Fixture fx;
    const QString live = fx.folder + QStringLiteral("/live"), kept = fx.folder + QStringLiteral("/kept");
    QDir().mkpath(live);
    QDir().mkpath(kept);
    sqlite3 *raw = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(live + QStringLiteral("/index.dt")).constData(), &raw), SQLITE_OK);
    sqlite3_exec(raw, "CREATE TABLE tMEET (MeetID INTEGER, meetname TEXT, vno INTEGER); INSERT INTO tMEET VALUES (1, 'in the file', 1);"
                      "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;"
                      "INSERT INTO tMEET VALUES (2, 'in the log', 2); INSERT INTO tMEET VALUES (3, 'in the log', 3);",
                 nullptr, nullptr, nullptr);
    // What a program that stops now leaves behind: the file and its log, no shared memory.
    for (const char *f : {"/index.dt", "/index.dt-wal"})
        ASSERT_TRUE(QFile::copy(live + QLatin1String(f), kept + QLatin1String(f)));
    sqlite3_close(raw);
    const QString path = kept + QStringLiteral("/index.dt");
    const QByteArray file = test::ReadFile(path), log = test::ReadFile(path + QStringLiteral("-wal"));
    const QStringList temps = QDir(QDir::tempPath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    QFile::setPermissions(path, QFileDevice::ReadOwner);
    QFile::setPermissions(kept, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    EXPECT_TRUE(IsReadOnlyFolder(kept));
    DatabasePtr ro = fx.ws->OpenDatabase(path, false, true);
    EXPECT_EQ(countRows(ro, QStringLiteral("tMEET")), 3);
    ro->Close();
    QFile::setPermissions(kept, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(QDir(kept).entryList(QDir::Files), (QStringList{QStringLiteral("index.dt"), QStringLiteral("index.dt-wal")}));
    EXPECT_EQ(test::ReadFile(path), file);
    EXPECT_EQ(test::ReadFile(path + QStringLiteral("-wal")), log);
    EXPECT_EQ(QDir(QDir::tempPath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), temps); // the private copy went

    const int rows = inReadOnlyMount(kept, [&] {
        WorkspacePtr ws = DBEngine::CreateWorkspace(QString(), QStringLiteral("admin"), QString());
        if (!IsReadOnlyFile(path) || !IsReadOnlyFolder(kept))
            return 253;
        return countRows(ws->OpenDatabase(path, false, true), QStringLiteral("tMEET"));
    });
    if (rows >= 0) {
        EXPECT_EQ(rows, 3);
    }
}

// Commits rows of about three quarters of a page each, one commit per row, from `first` on.
void commitPageRows(const DatabasePtr &db, int first, int count)
{
    const QString body(3000, QLatin1Char('x'));
    for (int id = first; id < first + count; ++id)
        db->Execute(QStringLiteral("INSERT INTO tBODY (id, body) VALUES (?, ?)"), {id, body});
}

// A full log is copied back into the file beside the commits, not by the commit that fills it: the
// copy lands with no further commit, this connection sees no other writer in it, the log does not
// grow with every commit, and the file closes whole.
TEST(Files, TheWriteAheadLogIsCopiedBackBesideTheCommitsAndKeptShort)
{
    Fixture fx;
    DatabasePtr db = fx.create();
    db->Execute(QStringLiteral("CREATE TABLE tBODY (id INTEGER, body TEXT)"));
    // Thousands of commits: how fast the disk takes each one is not what this is about.
    db->Execute(QStringLiteral("PRAGMA synchronous=NORMAL"));
    const QString path = db->Name();
    const qint64 others = db->OthersDataVersion();
    const qint64 before = QFileInfo(path).size();
    commitPageRows(db, 0, 1300); // well past the log's thousand pages

    ASSERT_TRUE(test::WaitFor([&] { return QFileInfo(path).size() >= before + 1000 * 3000; })) << "the log was not copied back";
    EXPECT_EQ(db->OthersDataVersion(), others);

    // Under a long run of commits the log is started again, and stays within a few copies' length.
    commitPageRows(db, 1300, 6000);
    EXPECT_LT(QFileInfo(path + QStringLiteral("-wal")).size(), qint64(24) * 1024 * 1024);

    db->Close();
    EXPECT_FALSE(QFile::exists(path + QStringLiteral("-wal")));
    DatabasePtr again = fx.ws->OpenDatabase(path);
    EXPECT_EQ(countRows(again, QStringLiteral("tBODY")), 7300);
}

TEST(Files, AFileClosesWholeWhileItsLogIsBeingCopied)
{
    Fixture fx;
    DatabasePtr db = fx.create();
    db->Execute(QStringLiteral("CREATE TABLE tBODY (id INTEGER, body TEXT)"));
    // Thousands of commits: how fast the disk takes each one is not what this is about.
    db->Execute(QStringLiteral("PRAGMA synchronous=NORMAL"));
    const QString path = db->Name();
    commitPageRows(db, 0, 1500);
    db->Close();
    EXPECT_FALSE(QFile::exists(path + QStringLiteral("-wal")));
    EXPECT_EQ(test::ReadFile(path).at(18), 1);
    DatabasePtr again = fx.ws->OpenDatabase(path);
    EXPECT_EQ(countRows(again, QStringLiteral("tBODY")), 1500);
}

TEST(Database, AWritableDatabaseHeldReadOnlyRefusesWritesUntilReleased)
{
    Fixture fx;
    DatabasePtr db = fx.create();
    insertMeet(db, 1, QStringLiteral("a"), 1);
    db->HoldReadOnly(true);
    EXPECT_TRUE(db->ReadOnly());
    EXPECT_EQ(errorOf([&] { insertMeet(db, 2, QStringLiteral("b"), 2); }), errc::ReadOnlyDatabase);
    EXPECT_EQ(errorOf([&] { db->OpenRecordset(QStringLiteral("tMEET"))->AddNew(); }), errc::ReadOnlyDatabase);
    // Levels of the workspace still reach a held database, and it is read inside them.
    fx.ws->BeginTrans();
    EXPECT_EQ(countRows(db, QStringLiteral("tMEET")), 1);
    db->HoldReadOnly(false);
    insertMeet(db, 2, QStringLiteral("b"), 2);
    fx.ws->CommitTrans();
    EXPECT_FALSE(db->ReadOnly());
    EXPECT_EQ(countRows(db, QStringLiteral("tMEET")), 2);

    const QString path = db->Name();
    db->Close();
    DatabasePtr readOnly = fx.ws->OpenDatabase(path, false, true);
    EXPECT_EQ(errorOf([&] { readOnly->HoldReadOnly(false); }), errc::CannotOpenWritable);
    EXPECT_TRUE(readOnly->ReadOnly());
}

TEST(Database, KeptStatementsFollowTableChangesOfThisAndOtherConnections)
{
    Fixture fx;
    DatabasePtr db = fx.create();
    insertMeet(db, 1, QStringLiteral("a"), 1);
    const QString all = QStringLiteral("SELECT * FROM tMEET");
    EXPECT_EQ(db->OpenRecordset(all)->FieldCount(), 3);

    db->Execute(QStringLiteral("ALTER TABLE tMEET ADD COLUMN extra INTEGER"));
    EXPECT_TRUE(db->OpenRecordset(all)->HasField(QStringLiteral("extra")));

    // Another connection changes the table between two opens of the same kept statement.
    WorkspacePtr other = DBEngine::CreateWorkspace(QString(), QStringLiteral("admin"), QString());
    DatabasePtr shared = other->OpenDatabase(db->Name(), false, false, QStringLiteral("MS Access;pwd="));
    shared->Execute(QStringLiteral("ALTER TABLE tMEET ADD COLUMN more TEXT"));
    shared->Execute(QStringLiteral("UPDATE tMEET SET more = 'b'"));
    RecordsetPtr rs = db->OpenRecordset(all);
    ASSERT_EQ(rs->FieldCount(), 5);
    EXPECT_EQ(rs->Value(QStringLiteral("more")), QVariant(QStringLiteral("b")));
    rs->Edit();
    rs->SetValue(QStringLiteral("more"), QStringLiteral("c"));
    rs->Update();
    EXPECT_EQ(shared->OpenRecordset(QStringLiteral("SELECT more FROM tMEET"))->Value(0), QVariant(QStringLiteral("c")));

    // The same after the kept statement has made room for a hundred others: what was known of its
    // columns is not trusted for a statement prepared anew.
    for (int i = 0; i < 100; ++i)
        db->OpenRecordset(QStringLiteral("SELECT MeetID + %1 FROM tMEET").arg(i));
    shared->Execute(QStringLiteral("ALTER TABLE tMEET ADD COLUMN last INTEGER"));
    shared->Execute(QStringLiteral("UPDATE tMEET SET last = 7"));
    db->Execute(QStringLiteral("UPDATE tMEET SET vno = vno")); // reads the changed tables first
    rs = db->OpenRecordset(all);
    ASSERT_EQ(rs->FieldCount(), 6);
    EXPECT_EQ(rs->Value(QStringLiteral("last")), QVariant(7));

    // A table made, dropped and made again by the same statements has the columns of the last one.
    for (const char *columns : {"(a INTEGER)", "(a INTEGER, b INTEGER)"}) {
        db->Execute(QStringLiteral("DROP TABLE IF EXISTS tX"));
        db->Execute(QStringLiteral("CREATE TABLE tX ") + QLatin1String(columns));
    }
    EXPECT_EQ(db->OpenRecordset(QStringLiteral("SELECT * FROM tX"))->FieldCount(), 2);
}

// A FAT stick read through a user-space driver cannot share the write-ahead log's index: there a
// file is written with the rollback journal, whether it is made there, copied there at rest, or left
// there in write-ahead mode by a program before; it is made, written, closed and opened again, and
// nothing of the log stays beside it.
TEST(Files, AFileOnAFileSystemWithoutTheLogsSharedIndexIsWrittenWithTheRollbackJournal)
{
    enum Start { MadeThere, LeftInWriteAheadMode, OpenedAloneFirst };
    for (const Start start : {MadeThere, LeftInWriteAheadMode, OpenedAloneFirst}) {
        SCOPED_TRACE(int(start));
        test::FatThroughFuse stick; // a mount of its own: nothing learnt of another case helps
        if (!stick.usable())
            GTEST_SKIP() << qPrintable(stick.why());
        const QString path = stick.root() + QStringLiteral("/index.dt");
        WorkspacePtr ws = DBEngine::CreateWorkspace(QString(), QStringLiteral("admin"), QString());
        DatabasePtr db;
        if (start == MadeThere) {
            ASSERT_EQ(errorOf([&] { db = ws->CreateDatabase(path); }), 0);
            db->Execute(QStringLiteral("CREATE TABLE tMEET (MeetID INTEGER, meetname VARCHAR(50), vno INTEGER)"));
        } else {
            Fixture fx;
            const QString local = fx.closedFileWithOneRow();
            sqlite3 *raw = nullptr;
            ASSERT_EQ(sqlite3_open(QFile::encodeName(local).constData(), &raw), SQLITE_OK);
            sqlite3_exec(raw, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
            sqlite3_close(raw);
            ASSERT_EQ(test::ReadFile(local).at(18), 2);
            ASSERT_TRUE(QFile::copy(local, path));
            ASSERT_EQ(errorOf([&] { db = ws->OpenDatabase(path, start == OpenedAloneFirst, false); }), 0);
            db->Execute(QStringLiteral("DELETE FROM tMEET"));
        }
        ASSERT_EQ(errorOf([&] { insertMeet(db, 1, QStringLiteral("a"), 1); }), 0);
        ws->BeginTrans();
        insertMeet(db, 2, QStringLiteral("b"), 2);
        ws->CommitTrans();
        db->Close();
        EXPECT_EQ(test::ReadFile(path).at(18), 1);
        EXPECT_EQ(QDir(stick.root()).entryList(QDir::Files), QStringList{QStringLiteral("index.dt")});

        DatabasePtr again;
        ASSERT_EQ(errorOf([&] { again = ws->OpenDatabase(path); }), 0);
        EXPECT_EQ(errorOf([&] { insertMeet(again, 3, QStringLiteral("c"), 3); }), 0);
        again->Close();
        ws->Close();
        EXPECT_EQ(committedMeets(path), (QStringList{QStringLiteral("1:a"), QStringLiteral("2:b"), QStringLiteral("3:c")}));
        EXPECT_EQ(QDir(stick.root()).entryList(QDir::Files), QStringList{QStringLiteral("index.dt")});
    }
}

// Confirming that a file takes a change commits one that leaves every row as it was, and says so when
// the file does not: a disk that refuses writes, a file held read-only, a change still open.
TEST(Files, ConfirmingAFileTakesAChangeLeavesItsRowsAndTellsWhatRefusedIt)
{
    Fixture fx;
    DatabasePtr db = fx.create();
    insertMeet(db, 1, QStringLiteral("a"), 1);
    const QString path = db->Name();
    EXPECT_EQ(errorOf([&] { db->ConfirmWritable(); }), 0);
    EXPECT_EQ(committedMeets(path), QStringList{QStringLiteral("1:a")});

    fx.ws->BeginTrans();
    EXPECT_EQ(errorOf([&] { db->ConfirmWritable(); }), errc::InvalidOperation);
    fx.ws->Rollback();
    db->HoldReadOnly(true);
    EXPECT_EQ(errorOf([&] { db->ConfirmWritable(); }), errc::ReadOnlyDatabase);
    db->Close();

    test::RefusedWrites disk(fx.folder);
    DatabasePtr again = fx.ws->OpenDatabase(path);
    EXPECT_EQ(errorOf([&] { again->ConfirmWritable(); }), errc::DiskIO);
    EXPECT_GT(disk.refused(), 0);
    // Refused, it leaves no change open behind it: the file reads on.
    EXPECT_EQ(countRows(again, QStringLiteral("tMEET")), 1);
    again->Close();
    EXPECT_EQ(committedMeets(path), QStringList{QStringLiteral("1:a")});
}

} // namespace
