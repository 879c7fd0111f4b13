// The project database layer on real project folders made from small templates: the lifecycle,
// table access by code, counted transactions and the settings records byte for byte.
#include "database/mdlDTDB.h"

#include "common/mdlAppCommon.h"
#include "common/mdlRegConst.h"
#include "platform/fs/FsInternal.h"
#include "platform/registry/Registry.h"
#include "platform/ui/MessageSeam.h"
#include "support/FolderNames.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <optional>
#ifdef Q_OS_UNIX
#include <sys/resource.h>
#endif

using namespace dt;

namespace DT_FILE_LOCAL {

// An install folder with index.tpl and photo.tpl holding the tables the tests use.
class ProjectDB : public ::testing::Test
{
protected:
    // The registry goes to a scratch folder before the install path is written, so the setting
    // lands there. Cached identity values are dropped after that write, and the templates exist
    // before the engine starts. A new fixture object is built for each test, so no folder or
    // message is carried over.
    void SetUp() override
    {
        registry::SetFolder(test::NewScratchFolder(QStringLiteral("reg")));
        app = test::NewScratchFolder(QStringLiteral("app"));
        WriteAppSetting(QStringLiteral("Common"), QStringLiteral("Path"), app);
        detail::ResetAppIdentityCaches();
        makeTemplate(app + QStringLiteral("/index.tpl"));
        makeTemplate(app + QStringLiteral("/photo.tpl"));
        // The install folder is read-only at run time.
        for (const char *t : {"/index.tpl", "/photo.tpl"})
            QFile::setPermissions(app + QLatin1String(t), QFileDevice::ReadOwner | QFileDevice::ReadGroup);
        InitDatabaseEngine(ui::Seam());
    }

    // The engine is shut down while the scratch registry is still in place, as closing may still
    // need its settings. The caches are cleared last, after the registry folder has been reset, so
    // the next test does not start with this one's install path.
    void TearDown() override
    {
        ShutdownDatabase();
        registry::SetFolder(QString());
        detail::ResetAppIdentityCaches();
    }

    // Works in a workspace of its own, so it can run before the shared one exists. Only tSYSOPTION
    // and tMEET are made, which is why the tests run statements on these two and check other
    // tables' statements as text. Database and workspace are closed so that the file is complete
    // before it is copied.
    static void makeTemplate(const QString &path)
    {
        auto ws = dao::DBEngine::CreateWorkspace(QString(), QStringLiteral("admin"), QString());
        auto db = ws->CreateDatabase(path);
        db->Execute(QStringLiteral("CREATE TABLE tSYSOPTION (ID INTEGER, DataType INTEGER, DataSource LONGBLOB, Comments VARCHAR(255) COLLATE NOCASE)"));
        db->Execute(QStringLiteral("CREATE TABLE tMEET (MeetID INTEGER, meetname VARCHAR(255) COLLATE NOCASE, vno INTEGER)"));
        db->Close();
        ws->Close();
    }

    // A new project folder, made and opened.
    QString openNewProject()
    {
        const QString folder = test::NewScratchFolder(QStringLiteral("proj"));
        // EXPECT is used since ASSERT leaves the function with a plain return and cannot stand in
        // one that returns a value.
        EXPECT_TRUE(CreateProjectDB(folder));
        EXPECT_TRUE(OpenProjectDB(folder));
        return folder;
    }

    // Goes through the open project, so the row belongs to whatever project transaction is open at
    // that moment. The meetname field is not given and stays Null.
    static void addMeet(int id, int vno)
    {
        GetProjectDB()->Execute(QStringLiteral("INSERT INTO tMEET (MeetID, vno) VALUES (?, ?)"), {id, vno});
    }

    // Returns the raw bytes of the first row with this DataType, or an empty array if there is
    // none, in which case comment keeps its former value. It also checks the rule that a settings
    // row carries its DataType as its ID.
    static QByteArray storedRecord(const dao::DatabasePtr &db, int type, QString *comment = nullptr)
    {
        auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM tSYSOPTION WHERE DataType=%1").arg(type));
        if (rs->Eof())
            return QByteArray();
        if (comment)
            *comment = rs->Value(QStringLiteral("Comments")).toString();
        EXPECT_EQ(rs->Value(QStringLiteral("ID")).toInt(), type);
        return rs->Value(QStringLiteral("DataSource")).toByteArray();
    }

    // Little-endian words as the file holds them.
    static QByteArray words(std::initializer_list<std::int32_t> values, int count)
    {
        QByteArray out;
        for (std::int32_t v : values)
            out.append(reinterpret_cast<const char *>(&v), 4);
        // Pads with zero words up to count: words({10, 0, 11, 0, 7}, 8) is 20 bytes of values and
        // 12 of padding, 32 in all. Callers can thus leave out trailing zeros of a record.
        out.append(QByteArray(count * 4 - out.size(), '\0'));
        return out;
    }

    // Path of the scratch install folder, where a test may put further templates before it needs
    // them.
    QString app;
    // Collects the messages shown during the test. Tests compare the size of its list to prove
    // that a fault was told once, or not at all.
    ui::ScriptedAnswerer answers;
};

// Gives the number of the RuntimeError that f raises, or 0 if it returns normally. Exceptions of
// other types pass through and fail the test.
long errorOf(const std::function<void()> &f)
{
    try {
        f();
    } catch (const RuntimeError &e) {
        return e.Number;
    }
    return 0;
}

// SetUp starts the engine but opens no project. In that state the plain getters answer with empty
// text or 0, while reading the standards, storing a record or opening a table raises the error.
TEST_F(ProjectDB, WithoutAProjectFoldersAreEmptyAndRecordsRaise60001)
{
    EXPECT_EQ(GetMeetOrgFolder(), QString());
    EXPECT_EQ(GetProjectDBPath(), QString());
    EXPECT_EQ(GetIndexRule(), 0);
    EXPECT_FALSE(IsAgricultureIndexRule());
    EXPECT_TRUE(IsAutoConvert()); // Options\AutoConvert missing: on
    try {
        GetStandardTypes();
        // FAIL records the failure and returns from the test; it throws nothing, so the catch
        // below cannot swallow it.
        FAIL() << "no error without a project";
    } catch (const RuntimeError &e) {
        EXPECT_EQ(e.Number, 60001);
        EXPECT_EQ(e.Description, QStringLiteral("データベースが初期化されていません。"));
        EXPECT_EQ(e.Source, GetAppTitle());
    }
    EXPECT_EQ(errorOf([] { SetOptionRecord({1, 1}); }), 60001);
    EXPECT_EQ(errorOf([] { SetWorkRecord({1, 1}); }), 60001);
    EXPECT_EQ(errorOf([] { OpenTableByCode(17, QString(), QString(), QString()); }), 60001);
}

TEST_F(ProjectDB, CreateOpenAndCloseAProject)
{
    const QString folder = test::NewScratchFolder(QStringLiteral("proj"));
    // An older project in the folder, with a journal left behind: both are replaced by the template.
    test::WriteFile(folder + QStringLiteral("/index.dt"), "old");
    // SQLite looks for a -wal file by the name of the database. One left from the replaced project
    // would be taken for the new file's own journal, so it has to go along with the old index.dt.
    test::WriteFile(folder + QStringLiteral("/index.dt-wal"), "stale journal");
    // The subfolder does not exist yet, so this also shows that a project can be made in a folder
    // still to be created.
    ASSERT_TRUE(CreateProjectDB(folder + QStringLiteral("/new")));
    ASSERT_TRUE(CreateProjectDB(folder));
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/index.dt-wal")));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/photo.dt")));
    // The template is read-only, and a plain copy would inherit that. The project file must be
    // writable, or the project would open read-only.
    EXPECT_FALSE(dao::IsReadOnlyFile(folder + QStringLiteral("/index.dt")));

    // Two trailing backslashes are added on purpose. The remembered folder comes back without
    // them, so the paths built from it below contain a single separator.
    ASSERT_TRUE(OpenProjectDB(folder + QStringLiteral("\\\\")));
    EXPECT_EQ(GetProjectFolder(), folder);
    EXPECT_FALSE(IsProjectReadOnly());
    EXPECT_EQ(GetDrawingSFolder(), folder + QStringLiteral("\\DRAWINGS"));
    EXPECT_EQ(GetBuildDrawfOrgFolder(), folder + QStringLiteral("\\B_DRAWF\\ORG"));
    EXPECT_EQ(GetPhotoDBPath(), folder + QStringLiteral("\\photo.dt"));
    EXPECT_EQ(CountRecords(GetProjectDB(), QStringLiteral("tMEET"), QString(), QString()), 0);
    addMeet(1, 1);

    // A folder without index.dt: false, nothing shown, and the open project is closed all the same.
    const int asked = int(answers.messages.size());
    EXPECT_FALSE(OpenProjectDB(folder + QStringLiteral("/new/../missing")));
    // The install folder exists and holds index.tpl but no index.dt, which differs from the
    // missing folder one line above. Both are refused silently.
    EXPECT_FALSE(OpenProjectDB(app));
    EXPECT_EQ(answers.messages.size(), asked);
    EXPECT_EQ(GetProjectDB(), nullptr);
    EXPECT_EQ(GetProjectFolder(), QString());

    ASSERT_TRUE(OpenProjectDB(folder));
    // The row added before the failed openings is still there: closing the project on the way to a
    // failed opening loses no finished change.
    EXPECT_EQ(CountRecords(GetProjectDB(), QStringLiteral("tMEET"), QString(), QString()), 1);
}

// A project made again over itself and killed half-way leaves a save's file beside index.dt: the
// next opening of the project takes it away, and a file of the user's that looks alike stays.
TEST_F(ProjectDB, WhatAStoppedCopyOfATemplateLeftGoesAtTheNextOpening)
{
    const QString folder = test::NewScratchFolder(QStringLiteral("proj"));
    ASSERT_TRUE(CreateProjectDB(folder));
    // The name comes from the program's own maker of such names, so the test follows if their
    // pattern changes. The other file has a similar ending but was not named by that maker, and
    // must survive the cleaning.
    const QString stopped = test::WriteFile(folder + u'/' + fs::detail::NewSaveName(), "half a template");
    const QString users = test::WriteFile(folder + QStringLiteral("/index.dt.XpCSMc"), "the user's");
    ASSERT_TRUE(OpenProjectDB(folder));
    EXPECT_FALSE(QFileInfo::exists(stopped));
    EXPECT_TRUE(QFileInfo::exists(users));
}

TEST_F(ProjectDB, ADesignWorkFileIsMadeFromItsTemplateOnceAndKept)
{
    {
        auto ws = dao::DBEngine::CreateWorkspace(QString(), QStringLiteral("admin"), QString());
        auto db = ws->CreateDatabase(app + QStringLiteral("/design.tpl"));
        db->Execute(QStringLiteral("CREATE TABLE tGYOMU (GyomuName VARCHAR(255) COLLATE NOCASE)"));
        db->Close();
        ws->Close();
        QFile::setPermissions(app + QStringLiteral("/design.tpl"), QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    }
    const QString folder = test::NewScratchFolder(QStringLiteral("proj"));
    ASSERT_TRUE(CreateProjectDB(folder));
    ASSERT_TRUE(CreateDesignWorkFile(folder));
    const QString path = folder + QStringLiteral("/design.dt");
    // The template was set read-only above, so the copy has to be given write access; the insert
    // below depends on it.
    EXPECT_FALSE(dao::IsReadOnlyFile(path));
    {
        const dao::WorkspacePtr ws = dao::DBEngine::CreateWorkspace(QString(), QString(), QString());
        const dao::DatabasePtr db = ws->OpenDatabase(path, false, false);
        EXPECT_EQ(CountRecords(db, QStringLiteral("tGYOMU"), QString(), QString()), 0);
        // This row marks the file. If the second call copied the template again, the count
        // afterwards would be 0 instead of 1.
        db->Execute(QStringLiteral("INSERT INTO tGYOMU (GyomuName) VALUES (?)"), {QStringLiteral("登録済みの業務")});
        db->Close();
        ws->Close();
    }
    // A second call keeps what the file holds.
    ASSERT_TRUE(CreateDesignWorkFile(folder + QStringLiteral("\\")));
    {
        const dao::WorkspacePtr ws = dao::DBEngine::CreateWorkspace(QString(), QString(), QString());
        const dao::DatabasePtr db = ws->OpenDatabase(path, false, true);
        EXPECT_EQ(CountRecords(db, QStringLiteral("tGYOMU"), QString(), QString()), 1);
        db->Close();
        ws->Close();
    }
    // Neither the making of the file nor the second call that found it there may show anything, so
    // the one message expected below belongs to the missing folder.
    EXPECT_TRUE(answers.messages.isEmpty());
    // A folder that does not exist: no file, and the fault is told.
    EXPECT_FALSE(CreateDesignWorkFile(folder + QStringLiteral("/missing/deeper")));
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_TRUE(answers.messages[0].text.contains(QStringLiteral("読み取り専用"))) << answers.messages[0].text.toStdString();
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/missing/deeper/design.dt")));
}

TEST_F(ProjectDB, ADesignWorkProjectKeepsItsDesignWorkFileWithItsStandards)
{
    // This design.tpl comes from makeTemplate because the file must hold tSYSOPTION: the standards
    // are written into that table.
    makeTemplate(app + QStringLiteral("/design.tpl"));
    const QString folder = openNewProject();
    const QString designFile = folder + QStringLiteral("/design.dt");
    // Opens the design-work file afresh on each call in a workspace of its own, so it returns what
    // has reached the file and not what the program holds in memory.
    auto designStandards = [&] {
        const dao::WorkspacePtr ws = dao::DBEngine::CreateWorkspace(QString(), QString(), QString());
        const dao::DatabasePtr db = ws->OpenDatabase(designFile, false, true);
        const StandardTypes types = ReadStandardTypes(db);
        db->Close();
        ws->Close();
        return types;
    };

    // A construction project has none, and the information editor edits index.dt.
    StandardTypes types{};
    // A value in IndexC alone leaves the project a construction project. A nonzero IndexD is what
    // brings design.dt into being and turns GetInfoDataFile from index.dt to it, as the next steps
    // show.
    types[standard::IndexC] = 6;
    SetStandardTypes(types);
    EXPECT_FALSE(QFile::exists(designFile));
    EXPECT_EQ(GetInfoDataFile(), folder + QStringLiteral("\\index.dt"));

    // Design-work standards chosen: the file is made and carries them; a later choice follows.
    types = {};
    types[standard::IndexD] = 1;
    SetStandardTypes(types);
    ASSERT_TRUE(QFile::exists(designFile));
    EXPECT_EQ(designStandards(), types);
    EXPECT_EQ(GetInfoDataFile(), folder + QStringLiteral("\\design.dt"));
    types[standard::IndexD] = 4;
    SetStandardTypes(types);
    // The file exists by now, so the second choice has to update the record inside it; creating
    // the file once would not be enough.
    EXPECT_EQ(designStandards(), types);
    EXPECT_TRUE(answers.messages.isEmpty());

    // An older design-work project without the file gets it when it is opened.
    CloseProjectDB();
    // The project is closed before the file is removed, so the next opening has to notice its
    // absence. It makes the file from the template again and fills it with the standards kept in
    // index.dt, hence the equal value below.
    ASSERT_TRUE(QFile::remove(designFile));
    ASSERT_TRUE(OpenProjectDB(folder));
    ASSERT_TRUE(QFile::exists(designFile));
    EXPECT_EQ(designStandards(), types);

    // Without the template the fault is told and the project still opens.
    CloseProjectDB();
    ASSERT_TRUE(QFile::remove(designFile));
    QFile::setPermissions(app + QStringLiteral("/design.tpl"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    ASSERT_TRUE(QFile::remove(app + QStringLiteral("/design.tpl")));
    EXPECT_TRUE(OpenProjectDB(folder));
    EXPECT_FALSE(QFile::exists(designFile));
    // The failed copy costs one message and no more: OpenProjectDB returns true without the file,
    // since index.dt itself is in order.
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_TRUE(answers.messages[0].text.startsWith(QStringLiteral("ファイルが見つかりません。"))) << answers.messages[0].text.toStdString();
}

// A project in a folder of any name the folder box allows is made and opened, its standards read by
// folder and written into its design-work file; a folder of such a name holding no project is told
// by its whole path.
TEST_F(ProjectDB, AProjectInAFolderOfAnyAllowedNameOpensWithItsDesignWorkFile)
{
    makeTemplate(app + QStringLiteral("/design.tpl"));
    const QString scratch = test::NewScratchFolder(QStringLiteral("named"));
    // The messages are not cleared between names, so the check for none at the end of a round
    // covers the rounds before it too. Reading messages.value(0) on an empty list gives a blank
    // message, which lets the failure text be built in either case.
    for (const QString &name : test::TrickyFolderNames()) {
        SCOPED_TRACE(name.toStdString());
        const QString folder = scratch + u'/' + name;
        ASSERT_TRUE(CreateProjectDB(folder));
        ASSERT_TRUE(OpenProjectDB(folder)) << answers.messages.value(0).text.toStdString();
        EXPECT_EQ(GetProjectDBPath(), folder + QStringLiteral("\\index.dt"));
        StandardTypes types{};
        types[standard::IndexD] = 4;
        SetStandardTypes(types);
        ASSERT_TRUE(QFile::exists(folder + QStringLiteral("/design.dt")));
        CloseProjectDB();
        // The project is closed by now, so the standards have to be found through the folder's
        // path alone. The design-work file is then read by its own path, as both openings must
        // cope with the name.
        EXPECT_EQ(ReadProjectStandardTypes(folder, ui::Seam()), types);
        const dao::WorkspacePtr ws = dao::DBEngine::CreateWorkspace(QString(), QString(), QString());
        EXPECT_EQ(ReadStandardTypes(ws->OpenDatabase(folder + QStringLiteral("/design.dt"), false, true)), types);
        ws->Close();
        EXPECT_TRUE(answers.messages.isEmpty()) << answers.messages.value(0).text.toStdString();
    }
}

TEST_F(ProjectDB, PathsOfAFolderThatWasDeleted)
{
    const QString folder = openNewProject();
    // The folder goes while the project is still open. The database path is then empty because it
    // depends on the file being there, whereas the drawing folder is still put together from the
    // remembered project folder without a look at the disk.
    QDir(folder).removeRecursively();
    EXPECT_EQ(GetProjectDBPath(), QString());
    EXPECT_EQ(GetDrawingSFolder(), folder + QStringLiteral("\\DRAWINGS"));
}

TEST_F(ProjectDB, StatementsByTableCode)
{
    // An empty field list becomes a star, and an empty condition or order leaves its whole clause
    // out, as the second statement shows.
    EXPECT_EQ(BuildSelectByCode(17, QString(), QStringLiteral("MeetID=5"), QStringLiteral("vno")),
              QStringLiteral("SELECT * FROM tMEET WHERE MeetID=5 ORDER BY vno"));
    EXPECT_EQ(BuildSelectByCode(34, QStringLiteral("[OthrsID]"), QString(), QString()), QStringLiteral("SELECT [OthrsID] FROM tOTHRS"));
    // The star after DELETE is the Jet form, which SQLite's own grammar does not have. Only the
    // text is checked here; DeleteByCode is run on real rows further down.
    EXPECT_EQ(BuildDeleteByCode(4, QString(), QStringLiteral("DataType=3")), QStringLiteral("DELETE * FROM tSYSOPTION WHERE DataType=3"));
    struct Case { int code; const char *table; };
    // The list takes codes from both ends of several runs and from the gaps between them. A code
    // without a table gives an empty name, not an error.
    const Case names[] = {{1, "tSYSINFO"}, {41, "tOTHRS_SUBFOLDER"}, {42, "tBUILD_PLAN"}, {46, "tBUILD_SCHEDULE_ORGFILES"},
                          {71, "tBUILD_DRAWF_RESERVE"}, {72, "tDRAWING_S_COORDINATEBL"}, {77, "tDRAWING_F_LAYER"},
                          {108, "tPicInfo"}, {0, ""}, {5, ""}, {9, ""}, {78, ""}, {100, ""}, {115, ""}};
    for (const Case &c : names)
        EXPECT_EQ(GetTableNameByCode(c.code), QString::fromLatin1(c.table)) << c.code;

    openNewProject();
    // The order numbers run against the ids: 3, 9, 4 and 5 get vno 7, 1, 6 and 5. Filtered by
    // MeetID>3 and sorted by vno, the ids come out as 9, 5, 4, which neither insertion order nor
    // id order would give.
    for (int i : {3, 9, 4, 5})
        addMeet(i, 10 - i);
    auto rs = OpenTableByCode(17, QString(), QStringLiteral("MeetID>3"), QStringLiteral("vno"));
    ASSERT_TRUE(rs);
    QList<int> ids;
    for (; !rs->Eof(); rs->MoveNext())
        ids << DBLong(rs->Value(QStringLiteral("MeetID")));
    EXPECT_EQ(ids, (QList<int>{9, 5, 4}));
    // Outside text goes in as a value.
    rs = OpenTableByCode(17, QString(), QStringLiteral("meetname = ?"), QString(), QVariantList{QStringLiteral("x' OR 1=1 --")});
    // As part of the statement the text would make the condition true for all four rows. Bound to
    // the question mark it is compared as one string, and since meetname is Null in these rows,
    // nothing matches.
    EXPECT_TRUE(rs->Eof());
    // Code 108 has a table name, tPicInfo, yet gives null here just like the codes without a
    // table, so a name from GetTableNameByCode does not promise that the table can be opened this
    // way. With a project open the answer is null, not error 60001.
    for (int code : {108, 0, 5, 78})
        EXPECT_EQ(OpenTableByCode(code, QString(), QString(), QString()), nullptr) << code;

    GetProjectDB()->Execute(QStringLiteral("INSERT INTO tSYSOPTION (ID, DataType) VALUES (3, 3), (3, 3), (1, 1)"));
    DeleteByCode(4, QString(), QStringLiteral("DataType=3"));
    EXPECT_EQ(CountRecords(GetProjectDB(), QStringLiteral("tSYSOPTION"), QString(), QString()), 1);
    // A table that does not exist counts as 0 rows and raises nothing, unlike GetNextID, which
    // raises an error for one.
    EXPECT_EQ(CountRecords(GetProjectDB(), QStringLiteral("tNOSUCH"), QString(), QString()), 0);
    // The vno values are 7, 1, 6 and 5, so "below 6" leaves the two rows with 1 and 5.
    EXPECT_EQ(CountRecords(GetProjectDB(), QStringLiteral("tMEET"), QStringLiteral("vno < ?"), QStringLiteral("vno"), {6}), 2);
}

TEST_F(ProjectDB, NextIdsAndTransactionLevels)
{
    openNewProject();
    const auto db = GetProjectDB();
    // An empty table starts at 1. After that the next id is the highest plus one, so 3, 9 and 4
    // give 10; gaps are not filled and the number of rows plays no part.
    EXPECT_EQ(GetNextID(db, QStringLiteral("tMEET"), QStringLiteral("MeetID")), 1);
    for (int i : {3, 9, 4})
        addMeet(i, i);
    EXPECT_EQ(GetNextID(db, QStringLiteral("tMEET"), QStringLiteral("MeetID")), 10);
    EXPECT_EQ(GetNextID(db, QStringLiteral("tMEET"), QStringLiteral(" [MeetID] ")), 10);
    EXPECT_NE(errorOf([&] { GetNextID(db, QStringLiteral("tNOSUCH"), QStringLiteral("id")); }), 0);

    // With no level open, both calls answer false and leave the depth at 0, so a stray commit
    // cannot drive the count below zero. They show nothing either, as the check of the messages
    // further down confirms.
    EXPECT_FALSE(CommitProjectTrans());
    EXPECT_FALSE(RollbackProjectTrans());
    EXPECT_EQ(GetTransDepth(), 0);
    ASSERT_TRUE(BeginProjectTrans());
    addMeet(10, 10);
    ASSERT_TRUE(BeginProjectTrans());
    // Rows of the open levels count.
    EXPECT_EQ(GetNextID(db, QStringLiteral("tMEET"), QStringLiteral("[MeetID]")), 11);
    addMeet(11, 11);
    // Takes back only the inner level with row 11. Row 10 belongs to the outer level and stays, so
    // the next id is 11 again and not 10.
    EXPECT_TRUE(RollbackProjectTrans());
    EXPECT_EQ(GetTransDepth(), 1);
    EXPECT_EQ(GetNextID(db, QStringLiteral("tMEET"), QStringLiteral("MeetID")), 11);

    EXPECT_TRUE(CommitProjectTrans());
    EXPECT_EQ(GetTransDepth(), 0);
    EXPECT_TRUE(answers.messages.isEmpty());

    // Close commits nothing that its owner did not commit, and says so once.
    ASSERT_TRUE(BeginProjectTrans());
    ASSERT_TRUE(BeginProjectTrans());
    // The row is written in the second of three levels and the third stays empty. One write
    // anywhere in the stack is enough for the message at closing, and three open levels still give
    // a single message.
    addMeet(20, 20);
    ASSERT_TRUE(BeginProjectTrans());
    EXPECT_EQ(GetTransDepth(), 3);
    const QString folder = GetProjectFolder();
    CloseProjectDB();
    EXPECT_EQ(GetTransDepth(), 0);
    EXPECT_EQ(answers.messages.size(), 1);
    EXPECT_FALSE(CommitProjectTrans()); // the owner, coming back to a closed project
    ASSERT_TRUE(OpenProjectDB(folder));
    // Row 20 was never committed and is gone, so the highest id is the 10 committed earlier. Had
    // closing saved the open levels, this would be 21.
    EXPECT_EQ(GetNextID(GetProjectDB(), QStringLiteral("tMEET"), QStringLiteral("MeetID")), 11);
    // Levels that wrote nothing are closed without a word.
    ASSERT_TRUE(BeginProjectTrans());
    CloseProjectDB();
    EXPECT_EQ(answers.messages.size(), 1);
}

// Another program holding a read on a file; in rollback-journal mode no commit takes the file while
// the read lasts, and a file it holds at our open keeps that journal.
struct OtherReader
{
    sqlite3 *db = nullptr;
    explicit OtherReader(const QString &path)
    {
        sqlite3_open(QFile::encodeName(path).constData(), &db);
        // BEGIN alone takes no lock in SQLite; the SELECT does, and the open transaction holds it
        // until End. This is what makes the connection act as another program in the middle of a
        // read.
        sqlite3_exec(db, "BEGIN; SELECT count(*) FROM sqlite_master;", nullptr, nullptr, nullptr);
    }
    // Ends the read but leaves the connection open until the destructor, so the later commit meets
    // an open yet idle neighbour.
    void End() { sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr); }
    ~OtherReader() { sqlite3_close(db); }
};

// MeetIDs of tMEET in the file as another program reads it.
QList<int> meetIds(const QString &path)
{
    sqlite3 *db = nullptr;
    QList<int> ids;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db, "SELECT MeetID FROM tMEET ORDER BY MeetID", -1, &st, nullptr);
        // A statement that could not be prepared leaves st null, and the list stays empty. As a
        // connection of its own it sees committed rows only, so a row still inside the program's
        // transaction does not appear.
        while (st && sqlite3_step(st) == SQLITE_ROW)
            ids << sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return ids;
}

// The project's files as a program killed now leaves them, copied to a folder of their own.
QString crashCopy(const QString &folder)
{
    const QString copy = test::NewScratchFolder(QStringLiteral("crash"));
    // Either journal may hold part of the database's state: a -wal carries committed pages not yet
    // in index.dt, a -journal the old pages needed to undo a change. Missing ones are skipped. The
    // -shm file is left out, since SQLite rebuilds it from the -wal.
    for (const char *f : {"/index.dt", "/index.dt-wal", "/index.dt-journal"}) {
        if (QFile::exists(folder + QLatin1String(f)))
            QFile::copy(folder + QLatin1String(f), copy + QLatin1String(f));
    }
    return copy + QStringLiteral("/index.dt");
}

#ifdef Q_OS_UNIX
// Writes beyond a few bytes into any file fail while it lives (as on a full disk), without the
// signal that would end the program.
struct FileSizeLimit
{
    // The limit found at the start, put back by the destructor.
    rlimit before{};
    FileSizeLimit()
    {
        // With the signal ignored, a write past the limit returns an error to SQLite, which is the
        // path under test. The limit holds for the whole process, so the object should live no
        // longer than the one call that is meant to fail.
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &before);
        rlimit tiny = before;
        // Only the soft limit is lowered. A process may raise that again up to the hard limit
        // without special rights, so the destructor can restore it.
        tiny.rlim_cur = 512;
        setrlimit(RLIMIT_FSIZE, &tiny);
    }
    ~FileSizeLimit()
    {
        // The limit is lifted before the signal gets its default action back; in the reverse order
        // a write in between could still end the program.
        setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, SIG_DFL);
    }
};
#endif

// The faults a commit meets: another program's read refuses it (rollback journal, as on a network
// share or when that program opened the project first), or the disk refuses its writes. Either
// way the change is rolled back and reported once, the depth is 0, the next change commits on its
// own (others see it, a crash keeps it), and closing the project does not save the failed one.
TEST_F(ProjectDB, AFailedCommitEndsItsLevelAndTheNextChangeStandsAlone)
{
    const QString folder = openNewProject();
    CloseProjectDB();
    const QString path = folder + QStringLiteral("/index.dt");
    enum class Fault { ReadByAnother, WriteRefused };
#ifdef Q_OS_UNIX
    const auto faults = {Fault::ReadByAnother, Fault::WriteRefused};
#else
    const auto faults = {Fault::ReadByAnother}; // no file-size limit to refuse the writes with
#endif
    for (Fault fault : faults) {
        SCOPED_TRACE(fault == Fault::ReadByAnother ? "read by another program" : "writes refused");
        {
            // Each round begins with an empty tMEET in a file at rest, so the ids expected at the
            // end come from this round alone.
            const dao::DatabasePtr db = GetWorkspace()->OpenDatabase(path);
            db->Execute(QStringLiteral("DELETE FROM tMEET"));
            db->Close(); // at rest with the rollback journal
        }
        answers.messages.clear();
        std::optional<OtherReader> reader;
        // The short wait applies while the project is opened, because that opening already meets
        // the other program's read. The value is set back to 5000 right afterwards.
        dao::DBEngine::setBusyTimeout(50);
        // The reader has to be there before the project is opened, for only then does the file
        // keep its rollback journal. A reader that came later would find a file in WAL mode, where
        // reading does not block a commit, and nothing would fail.
        if (fault == Fault::ReadByAnother)
            reader.emplace(path);
        ASSERT_TRUE(OpenProjectDB(folder));
        dao::DBEngine::setBusyTimeout(5000);

        ASSERT_TRUE(BeginProjectTrans());
        addMeet(1, 1);
        {
#ifdef Q_OS_UNIX
            std::optional<FileSizeLimit> full;
            if (fault == Fault::WriteRefused)
                full.emplace();
#endif
            // The surrounding block ends right after this call and lifts the size limit with it,
            // so only the commit meets the refused writes. The insert before it stays in memory
            // until then.
            EXPECT_FALSE(CommitProjectTrans());
        }
        EXPECT_EQ(GetTransDepth(), 0);
        // The project layer and the workspace each count levels. Both must be at 0, or the next
        // BeginProjectTrans would only nest inside the failed transaction and its commit would not
        // reach the file.
        EXPECT_EQ(GetWorkspace()->TransactionDepth(), 0);
        EXPECT_EQ(answers.messages.size(), 1);
        // The read ends here so that the following commit can take the file; the writes were
        // already allowed again at the end of the block above.
        if (reader)
            reader->End();

        ASSERT_TRUE(BeginProjectTrans());
        addMeet(2, 2);
        EXPECT_TRUE(CommitProjectTrans());
        // Row 2 alone is expected at three moments: seen by another connection, in a copy as a
        // crash would leave it, and after closing. A 1 in any of them would mean that the failed
        // change was carried along by a later commit or by the close.
        EXPECT_EQ(meetIds(path), QList<int>{2});
        EXPECT_EQ(meetIds(crashCopy(folder)), QList<int>{2});
        CloseProjectDB();
        EXPECT_EQ(meetIds(path), QList<int>{2});
        EXPECT_EQ(answers.messages.size(), 1);
    }
}

TEST(ValueConversions, StripBracketsDBLongAndDBText)
{
    struct Strip { const char *in; const char *out; };
    // Brackets come off only as a pair with something between them, and spaces are trimmed only
    // where that happens: " [MeetID] " gives "MeetID", but " name " keeps its spaces, and "[]" and
    // "[x" stay as they are.
    const Strip strips[] = {{" [MeetID] ", "MeetID"}, {"[ a ]", "a"}, {"[]", "[]"}, {" name ", " name "}, {"[x", "[x"}};
    for (const Strip &s : strips)
        EXPECT_EQ(StripBrackets(QString::fromLatin1(s.in)), QString::fromLatin1(s.out)) << s.in;

    struct Long { QVariant in; std::int32_t out; };
    // Reads the number a text begins with, so "12abc" is 12 and "abc" is 0. Halves round to the
    // even neighbour: 2.5 gives 2 and 3.5 gives 4. Values beyond 32 bits, such as 5000000000, give
    // 0 instead of wrapping round, and true is -1 as in Visual Basic.
    const Long longs[] = {{QStringLiteral("12abc"), 12}, {QVariant(), 0}, {QStringLiteral(""), 0}, {QStringLiteral("abc"), 0},
                          {QStringLiteral("2.5"), 2}, {QStringLiteral("3.5"), 4}, {5000000000.0, 0}, {QStringLiteral("9999999999"), 0},
                          {-7, -7}, {true, -1}, {QStringLiteral(" 42 "), 42}};
    for (const Long &l : longs)
        EXPECT_EQ(DBLong(l.in), l.out) << l.in.toString().toStdString();

    EXPECT_EQ(DBText(QVariant()), QString());
    EXPECT_EQ(DBText(QStringLiteral("図面")), QStringLiteral("図面"));
    EXPECT_EQ(DBText(20), QStringLiteral("20"));
}

TEST_F(ProjectDB, StandardsRecordsByteForByte)
{
    openNewProject();
    const auto db = GetProjectDB();
    StandardTypes rec{};
    rec[standard::IndexC] = 10;
    rec[standard::Photo] = 11;
    rec[standard::DrawingS] = 7;
    SetStandardTypes(rec);
    QString comment;
    // One call stores the standards three times. DataType 9 has the values as set, 10, 11 and 7;
    // DataType 4 lowers the photo value from 11 to 6; DataType 2 lowers all three, to 6, 5 and 5.
    // Slots 0, 2 and 4 of the eight words are IndexC, Photo and DrawingS.
    EXPECT_EQ(storedRecord(db, 9, &comment), words({10, 0, 11, 0, 7}, 8));
    EXPECT_EQ(comment, QStringLiteral("適用要領・基準(案)設定"));
    EXPECT_EQ(storedRecord(db, 4), words({10, 0, 6, 0, 7}, 8));
    EXPECT_EQ(storedRecord(db, 2), words({6, 0, 5, 0, 5}, 8));
    EXPECT_EQ(GetIndexRule(), 10);
    EXPECT_TRUE(IsAgricultureIndexRule());

    // An equal record writes nothing.
    db->Execute(QStringLiteral("UPDATE tSYSOPTION SET Comments = 'mark' WHERE DataType = 9"));
    // False here means that nothing needed writing. The comment 'mark' proves it, because a
    // rewrite would have put the usual comment back.
    EXPECT_FALSE(WriteStandardTypes(db, rec));
    storedRecord(db, 9, &comment);
    EXPECT_EQ(comment, QStringLiteral("mark"));

    // A rewrite that fails half-way leaves the stored rows as they were.
    db->Execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON tSYSOPTION WHEN NEW.DataType = 2 BEGIN SELECT RAISE(ABORT, 'no'); END"));
    StandardTypes other = rec;
    other[standard::IndexC] = 14;
    // The trigger refuses the DataType 2 row alone, so other rows of the set could already have
    // been replaced when the fault comes. Finding the old bytes in both 9 and 2 shows that the
    // three rows change together or not at all. This false stands for a failure, unlike the one
    // above.
    EXPECT_FALSE(WriteStandardTypes(db, other));
    EXPECT_EQ(storedRecord(db, 9), words({10, 0, 11, 0, 7}, 8));
    EXPECT_EQ(storedRecord(db, 2), words({6, 0, 5, 0, 5}, 8));
}

TEST_F(ProjectDB, OlderStandardsRowsAreReadNormalisedAndWrittenBackOnClose)
{
    const QString folder = test::NewScratchFolder(QStringLiteral("proj"));
    ASSERT_TRUE(CreateProjectDB(folder));
    {
        auto ws = dao::DBEngine::CreateWorkspace(QString(), QStringLiteral("admin"), QString());
        auto db = ws->OpenDatabase(folder + QStringLiteral("/index.dt"));
        // A DataType 9 row without bytes is passed over; only the oldest form holds a record.
        db->Execute(QStringLiteral("INSERT INTO tSYSOPTION (ID, DataType, DataSource) VALUES (9, 9, ?)"), {QByteArray()});
        db->Execute(QStringLiteral("INSERT INTO tSYSOPTION (ID, DataType, DataSource) VALUES (2, 2, ?)"),
                    {words({7, 3, 0, 0, 0, 0, 0, 9}, 8)});
        // Read straight from the database, the record comes back as stored, zeros included. The
        // same goes for the reading by folder below; values are filled in only when the project is
        // opened.
        EXPECT_EQ(ReadStandardTypes(db), (StandardTypes{7, 3, 0, 0, 0, 0, 0, 9}));
        EXPECT_EQ(ReadProjectStandardTypes(folder + QStringLiteral("\\"), ui::Seam()), (StandardTypes{7, 3, 0, 0, 0, 0, 0, 9}));
        db->Close();
    }
    ASSERT_TRUE(OpenProjectDB(folder));
    // Opening normalises the record in memory: with IndexC at 7 the empty slots 2, 4 and 5 become
    // 5, 6 and 6, while the 3 in slot 1 and the 9 in slot 7 are kept.
    EXPECT_EQ(GetStandardTypes(), (StandardTypes{7, 3, 5, 0, 6, 6, 0, 9}));
    CloseProjectDB();
    auto ws = dao::DBEngine::CreateWorkspace(QString(), QStringLiteral("admin"), QString());
    auto db = ws->OpenDatabase(folder + QStringLiteral("/index.dt"));
    // Closing writes the normalised record in all three forms, which replaces the DataType 9 row
    // without bytes. The three are equal here because the lowering for the older forms leaves
    // these values unchanged.
    EXPECT_EQ(storedRecord(db, 9), words({7, 3, 5, 0, 6, 6, 0, 9}, 8));
    EXPECT_EQ(storedRecord(db, 4), words({7, 3, 5, 0, 6, 6, 0, 9}, 8));
    EXPECT_EQ(storedRecord(db, 2), words({7, 3, 5, 0, 6, 6, 0, 9}, 8));
}

TEST_F(ProjectDB, NormalisationOfTheAppliedStandards)
{
    // Slots 2, 4 and 5 follow from slot 0: 7 gives 5, 6, 6 and 11 gives 5, 8, 8. Where slot 0 is
    // empty but Photo is 4, slot 0 is filled instead and all four become 5. A record of zeros
    // stays empty, and negative values, such as the -1 and -2 in the sixth case, are left alone
    // while an empty slot beside them is still filled.
    struct Case { StandardTypes in, out; };
    const Case cases[] = {
        {{7, 0, 0, 0, 0, 0, 0, 0}, {7, 0, 5, 0, 6, 6, 0, 0}},
        {{14, 0, 0, 0, 1, 0, 0, 0}, {14, 0, 7, 0, 0, 9, 0, 0}},
        {{0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0}},
        {{0, 0, 4, 0, 0, 0, 0, 0}, {5, 0, 5, 0, 5, 5, 0, 0}},
        {{1, 0, 3, 0, 0, 1, 0, 0}, {1, 0, 2, 0, 2, 2, 0, 0}},
        {{10, 0, -1, 0, -2, 0, 0, 0}, {10, 0, -1, 0, -2, 7, 0, 0}},
        {{11, 0, 0, 0, 0, 0, 0, 0}, {11, 0, 5, 0, 8, 8, 0, 0}},
    };
    openNewProject();
    for (const Case &c : cases) {
        SetStandardTypes(c.in);
        NormalizeStandardTypes();
        // Printed on a failure are slots 0, 2, 4 and 5 of the input, the ones in which the cases
        // differ.
        EXPECT_EQ(GetStandardTypes(), c.out) << c.in[0] << "," << c.in[2] << "," << c.in[4] << "," << c.in[5];
    }
    StandardTypes down{14, 0, 9, 0, 9, 8, 0, 0};
    DowngradeStandardTypes2(down);
    // The record is changed in place and the open project is not involved: 14 falls to 1, and 9, 9
    // and 8 in slots 2, 4 and 5 to 5, 2 and 6.
    EXPECT_EQ(down, (StandardTypes{1, 0, 5, 0, 2, 6, 0, 0}));
}

TEST_F(ProjectDB, OptionAndWorkRecords)
{
    const QString folder = openNewProject();
    EXPECT_EQ(GetOptionRecord(), (OptionRecord{0, 0}));
    WriteAppSetting(QStringLiteral("Options"), QStringLiteral("AutoConvert"), 1);
    EXPECT_TRUE(IsAutoConvert());
    SetOptionRecord({1, 1});
    // The project's own record goes before the registry: AutoConvert is 1 there, yet the record
    // {1, 1} turns it off. With the record at {0, 0}, as at the start and in the last step, the
    // registry value decides.
    EXPECT_FALSE(IsAutoConvert());
    // The option record reaches the file when the project closes.
    EXPECT_EQ(storedRecord(GetProjectDB(), 1), QByteArray());
    SetWorkRecord({5, -1});
    QString comment;
    // Unlike the option record, the work record is in the file at once, without closing the
    // project. The -1 is stored as four bytes of FF.
    EXPECT_EQ(storedRecord(GetProjectDB(), 3, &comment), words({5, -1}, 2));
    EXPECT_EQ(comment, QStringLiteral("作業設定"));
    EXPECT_EQ(ReadWorkRecord(), (OptionRecord{5, -1}));
    CloseProjectDB();
    ASSERT_TRUE(OpenProjectDB(folder));
    // The project was closed and opened in between, so this value comes from the file.
    EXPECT_EQ(GetOptionRecord(), (OptionRecord{1, 1}));
    EXPECT_EQ(storedRecord(GetProjectDB(), 1, &comment), words({1, 1}, 2));
    EXPECT_EQ(comment, QStringLiteral("オプション設定"));
    WriteAppSetting(QStringLiteral("Options"), QStringLiteral("AutoConvert"), 0);
    SetOptionRecord({0, 0});
    EXPECT_FALSE(IsAutoConvert());
}

TEST_F(ProjectDB, AReadOnlyProjectIsOpenedAndLeftByteIdentical)
{
    const QString folder = openNewProject();
    SetStandardTypes({6, 0, 5, 0, 5, 5, 0, 0});
    CloseProjectDB();
    const QString path = folder + QStringLiteral("/index.dt");
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    // The bytes are taken after the project is closed and the file made read-only, so the
    // comparison at the end covers the opening, the setters and the close.
    const QByteArray before = test::ReadFile(path);

    ASSERT_TRUE(OpenProjectDB(folder));
    EXPECT_TRUE(IsProjectReadOnly());
    EXPECT_EQ(GetIndexRule(), 6);
    SetStandardTypes({1, 0, 2, 0, 2, 2, 0, 0}); // kept in memory only
    EXPECT_EQ(GetIndexRule(), 1);
    // The setters raise nothing in a read-only project, not even SetWorkRecord, which otherwise
    // writes at once. Callers need not ask IsProjectReadOnly first, but what they set is gone
    // after closing.
    SetOptionRecord({1, 0});
    SetWorkRecord({1, 0});
    CloseProjectDB();
    EXPECT_EQ(test::ReadFile(path), before);
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST_F(ProjectDB, AFileThatIsNotADatabaseIsRefusedByName)
{
    const QString folder = test::NewScratchFolder(QStringLiteral("proj"));
    // The length 20 is given because the text contains zero bytes: four bytes, the 15 letters and
    // spaces of the name, and a closing zero. Without it the array would end at the first zero and
    // be empty.
    const QByteArray jet = QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20) + QByteArray(4096, '\x11');
    const QString path = test::WriteFile(folder + QStringLiteral("/index.dt"), jet);
    const int asked = int(answers.messages.size());
    EXPECT_FALSE(OpenProjectDB(folder));
    ASSERT_EQ(answers.messages.size(), asked + 1);
    EXPECT_TRUE(answers.messages.last().text.contains(QStringLiteral("index.dt"))) << answers.messages.last().text.toStdString();
    EXPECT_EQ(GetProjectFolder(), QString());
    // A refused file must stay as it is, byte for byte, since it may be a project in the older Jet
    // format that another program can still read.
    EXPECT_EQ(test::ReadFile(path), jet);
}

// An open asked for its fault (a new project's) hands one back whatever stopped it, tells nothing
// itself and leaves no project open: the caller names the fault in its one message.
TEST_F(ProjectDB, AnOpenAskedForItsFaultHandsOneBackForEveryFailure)
{
    enum Cause { NoDatabaseFile, NotADatabase, NoWorkspace };
    const struct
    {
        Cause cause;
        long number;
    } cases[] = {
        {NoDatabaseFile, err::FileNotFound},
        {NotADatabase, dao::errc::NotADatabase},
        {NoWorkspace, err::DatabaseNotInitialized},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.cause));
        const QString folder = test::NewScratchFolder(QStringLiteral("proj"));
        ASSERT_TRUE(CreateProjectDB(folder));
        // Each cause spoils one thing in a project that was made properly. In the last case
        // index.dt is intact and only the shared workspace is gone, so the error number can come
        // from nothing else.
        if (c.cause == NoDatabaseFile)
            QFile::remove(folder + QStringLiteral("/index.dt"));
        else if (c.cause == NotADatabase)
            test::WriteFile(folder + QStringLiteral("/index.dt"), QByteArray(4096, '\x11'));
        else
            ResetDatabaseGlobals();
        const qsizetype asked = answers.messages.size();
        std::optional<RuntimeError> fault;
        EXPECT_FALSE(OpenProjectDB(folder, fault));
        ASSERT_TRUE(fault.has_value());
        EXPECT_EQ(fault->Number, c.number);
        // With the fault handed back through the second argument, the call must not show a message
        // as well; otherwise the user would be told twice.
        EXPECT_EQ(answers.messages.size(), asked);
        EXPECT_EQ(GetProjectDB(), nullptr);
        EXPECT_EQ(GetProjectFolder(), QString());
        // Gives the next round, and the teardown, a working workspace after the case that dropped
        // it.
        CreateDaoWorkspace(ui::Seam());
    }
}

TEST_F(ProjectDB, FieldOperationsOnNewAndExistingTables)
{
    openNewProject();
    const auto db = GetProjectDB();
    // The definition is only collected in memory until AppendTableDef makes the table, so fields
    // and indexes have to be added before that call. On a table that already exists, as further
    // down, the same functions act on the stored table.
    auto td = db->CreateTableDef(QStringLiteral("tSAMPLE_SOFT"));
    AddAutoNumberField(td, QStringLiteral("id"), QStringLiteral("0"));
    AddLongField(td, QStringLiteral("vno"), QStringLiteral("1"));
    AddTextField(td, QStringLiteral("Name"), 255, true);
    AddMemoField(td, QStringLiteral("Note"), true);
    AddDateField(td, QStringLiteral("Date"), QString());
    AddFieldIndex(td, QStringLiteral("id"));
    AddPrimaryKeyIndex(td, QStringLiteral("id"));
    AddFieldIndex(td, QStringLiteral("vno"));
    db->AppendTableDef(td);
    // Only Date is named, so the values read below come from the definitions: id is 1 through its
    // numbering in spite of the "0" passed for it, vno takes its default 1, and Name is empty text
    // and not Null.
    db->Execute(QStringLiteral("INSERT INTO tSAMPLE_SOFT (Date) VALUES (NULL)"));
    auto rs = db->OpenRecordset(QStringLiteral("tSAMPLE_SOFT"));
    EXPECT_EQ(rs->Value(QStringLiteral("id")), QVariant(1));
    EXPECT_EQ(rs->Value(QStringLiteral("vno")), QVariant(1));
    EXPECT_EQ(rs->Value(QStringLiteral("Name")), QVariant(QString()));

    // An existing field keeps its kind and size and gets its rule and default again.
    auto meet = GetTableDef(db, QStringLiteral("TMEET"));
    ASSERT_TRUE(meet);
    // The field is found in spite of the other letter case, so no second column is made. The size
    // of 20 is ignored and 255 stays, but the refusal of empty text and the default are applied.
    AddTextField(meet, QStringLiteral("MEETNAME"), 20, false);
    AddLongField(meet, QStringLiteral("flags1"), QStringLiteral("0"));
    // The definition is fetched again so that the checks see what the database now holds and not
    // the object that was just changed.
    meet = GetTableDef(db, QStringLiteral("tMEET"));
    const auto name = meet->GetField(QStringLiteral("meetname"));
    EXPECT_EQ(name->Size(), 255);
    EXPECT_FALSE(name->AllowZeroLength());
    EXPECT_EQ(name->DefaultValue(), QStringLiteral("\"\""));
    EXPECT_TRUE(meet->GetField(QStringLiteral("flags1")));
    EXPECT_EQ(GetTableDef(db, QStringLiteral("tNOSUCH")), nullptr);
    auto idx = GetTableDef(db, QStringLiteral("tSAMPLE_SOFT"))->GetIndex(QStringLiteral("PrimaryKey"));
    ASSERT_TRUE(idx);
    EXPECT_TRUE(idx->Primary());
    EXPECT_EQ(idx->Fields(), QStringLiteral("+id"));
}

TEST_F(ProjectDB, ANewSharedWorkspaceReleasesTheOldStateFirst)
{
    openNewProject();
    // These two references keep the old objects alive past the change, so that they can be asked
    // afterwards whether they were really closed.
    const dao::WorkspacePtr first = GetWorkspace();
    const dao::DatabasePtr project = GetProjectDB();
    // Left open on purpose: the new workspace must start at depth 0 and not inherit a level that
    // belonged to the old one.
    ASSERT_TRUE(BeginProjectTrans());
    CreateDaoWorkspace(ui::Seam());
    const dao::WorkspacePtr second = GetWorkspace();
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    EXPECT_FALSE(project->IsOpen());
    EXPECT_TRUE(first->Databases().isEmpty());
    EXPECT_EQ(GetProjectDB(), nullptr);
    EXPECT_EQ(GetProjectFolder(), QString());
    EXPECT_EQ(GetTransDepth(), 0);
    // A second change with no project open must release the old workspace just as well.
    CreateDaoWorkspace(ui::Seam());
    EXPECT_NE(GetWorkspace(), second);
    EXPECT_TRUE(second->Databases().isEmpty());
}

// A project folder that cannot be written (read-only media, a share given read-only) holds no
// journal of a change either: the project opens read-only, with every row that the log of a
// program stopped in it holds, and is left as it was.
TEST_F(ProjectDB, AProjectInAFolderThatCannotBeWrittenOpensReadOnlyWithEveryCommittedRow)
{
    const QString folder = openNewProject();
    addMeet(1, 1);
    addMeet(2, 2);
    // The copy is taken while the project is open, so the two rows are still in the -wal file.
    // After a normal close they would have moved into index.dt, and the test would prove nothing
    // about the log.
    const QString copy = QFileInfo(crashCopy(folder)).absolutePath();
    CloseProjectDB();
    // Guards the premise: without a log in the copy, the row count below would say nothing about
    // reading one.
    ASSERT_TRUE(QFile::exists(copy + QStringLiteral("/index.dt-wal")));
    const QByteArray file = test::ReadFile(copy + QStringLiteral("/index.dt"));
    // Execute permission stays, as a folder cannot be entered without it; only the making of new
    // files in it is stopped.
    QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::ExeOwner);

    ASSERT_TRUE(OpenProjectDB(copy));
    EXPECT_TRUE(IsProjectReadOnly());
    // Both rows come out of the log, although SQLite cannot create its -shm file in this folder.
    EXPECT_EQ(CountRecords(GetProjectDB(), QStringLiteral("tMEET"), QString(), QString()), 2);
    CloseProjectDB();
    // Write access returns before the checks so that the scratch folder can be removed later.
    QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // The main file is unchanged, so the rows were read from the log without being moved into
    // index.dt.
    EXPECT_EQ(test::ReadFile(copy + QStringLiteral("/index.dt")), file);
    EXPECT_FALSE(QFile::exists(copy + QStringLiteral("/index.dt-shm")));
    EXPECT_TRUE(answers.messages.isEmpty());
}

} // namespace
