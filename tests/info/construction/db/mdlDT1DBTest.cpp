// The information library's database layer: which file a path opens, the records it holds while a
// project is open and writes back when it closes (levels nobody committed are dropped and told), the
// copies of the standards record for older versions, the standard's name, the masters it keeps.
#include "info/construction/InfoTestProject.h"

#include "common/basFileIO.h"
#include "info/construction/db/mdlDT1DB.h"
#include "platform/ui/MessageSeam.h"

#include <QDir>
#include <QFileInfo>

using namespace dt;
using namespace dt::test;

namespace DT_FILE_LOCAL {

// The database layer keeps its workspace, open project, masters and reporter outside any object
// the test holds. Each test therefore starts with a new workspace and a reporter that collects
// into the two lists, and ends with everything closed and the reporter taken out.
class InfoDB : public InfoTestBase
{
protected:
    void SetUp() override
    {
        InfoTestBase::SetUp();
        CreateInfoWorkspace();
        InfoDBReporter reporter;
        // Both lambdas capture this, so the reporter must not stay installed longer than the
        // fixture lives.
        reporter.runtimeFault = [this](const RuntimeError &e) { faults << e.Description; };
        reporter.warning = [this](const QString &text) { warnings << text; };
        SetInfoDBReporter(reporter);
    }
    void TearDown() override
    {
        // Closes while the reporter is still installed, since closing a project can give a
        // warning. Only then is the reporter replaced by an empty one.
        CloseInfoDatabases();
        SetInfoDBReporter({});
        InfoTestBase::TearDown();
    }

    QStringList faults, warnings;
};

TEST_F(InfoDB, ThePathOpensTheNamedFileElseIndexElseTheDesignWorkFile)
{
    const QString index = MakeProject(Standards(6));
    const QString folder = QFileInfo(index).absolutePath();
    ASSERT_TRUE(OpenInfoProject(index));
    EXPECT_EQ(GetFileNamePart(GetInfoProjectPath()), "index.dt");
    EXPECT_EQ(GetInfoStandardTypes()[standard::IndexC], 6);
    EXPECT_FALSE(IsInfoProjectReadOnly());
    CloseInfoProject();
    EXPECT_EQ(GetInfoProjectDB(), nullptr);
    EXPECT_EQ(GetInfoProjectPath(), "");

    // A name that is not there: index.dt of the same folder.
    ASSERT_TRUE(OpenInfoProject(folder + QStringLiteral("/other.dt")));
    EXPECT_EQ(GetFileNamePart(GetInfoProjectPath()), "index.dt");
    CloseInfoProject();

    // Only design.dt beside the named index.dt.
    const QString design = MakeProject(Standards(0, 4), {}, QStringLiteral("design.dt"));
    // The named file is itself index.dt, so the first two choices are one and the same missing
    // file, and the third, design.dt, is taken.
    ASSERT_TRUE(OpenInfoProject(QFileInfo(design).absolutePath() + QStringLiteral("/index.dt")));
    EXPECT_EQ(GetFileNamePart(GetInfoProjectPath()), "design.dt");
    EXPECT_EQ(GetInfoStandardTypes()[standard::IndexD], 4);
    CloseInfoProject();

    // Nothing to open: false, nothing remembered, nothing said.
    for (const QString &path : {QString(), NewScratchFolder() + QStringLiteral("/index.dt")}) {
        EXPECT_FALSE(OpenInfoProject(path));
        EXPECT_EQ(GetInfoProjectPath(), "");
        // Without an open project the standards are not given as zeros; asking for them throws.
        // The throw does not pass through the reporter, as the empty fault list below shows.
        EXPECT_THROW(GetInfoStandardTypes(), RuntimeError);
    }
    EXPECT_TRUE(faults.isEmpty());
}

TEST_F(InfoDB, AReadOnlyProjectOpensReadOnlyAndAFileThatIsNoDatabaseIsToldAndStaysRemembered)
{
    const QString index = MakeProject(Standards(6));
    // Without the write permission the opening does not fail but falls back to read-only, and both
    // the layer and the connection say so.
    QFile::setPermissions(index, QFileDevice::ReadOwner);
    ASSERT_TRUE(OpenInfoProject(index));
    EXPECT_TRUE(IsInfoProjectReadOnly());
    EXPECT_TRUE(GetInfoProjectDB()->ReadOnly());
    CloseInfoProject();

    const QString broken = WriteFile(NewScratchFolder() + QStringLiteral("/index.dt"), "not a database at all");
    EXPECT_FALSE(OpenInfoProject(broken));
    ASSERT_EQ(faults.size(), 1);
    EXPECT_EQ(GetInfoProjectDB(), nullptr);
    // The path stays although there is no connection. This differs from a missing file, after
    // which the path is empty; whether a project is open must therefore be judged by the
    // connection.
    EXPECT_EQ(GetFileNamePart(GetInfoProjectPath()), "index.dt");
    try {
        GetInfoStandardTypes();
        // Reached only if nothing was thrown. The try block is used because number, text and
        // source of the error are checked, which EXPECT_THROW cannot do.
        ADD_FAILURE() << "no error 60001";
    } catch (const RuntimeError &e) {
        EXPECT_EQ(e.Number, 60001);
        EXPECT_EQ(e.Description, "データベースが初期化されていません。");
        EXPECT_EQ(e.Source, GetAppTitle());
    }
    EXPECT_THROW(GetInfoOptionRecord(), RuntimeError);
    EXPECT_THROW(GetRuleName(), RuntimeError);
}

TEST_F(InfoDB, LevelsNobodyCommittedAreRolledBackWhenTheProjectClosesAndTheUserIsTold)
{
    const QString index = MakeProject(Standards(6));
    ASSERT_TRUE(OpenInfoProject(index));
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(BeginInfoProjectTrans());
    EXPECT_EQ(GetInfoTransDepth(), 3);
    // Written at depth 3 with no commit, so the row has to be gone once the closing has rolled
    // back all three levels.
    GetInfoProjectDB()->Execute(QStringLiteral("INSERT INTO tKOJI_RESERVE (id, vno, Reserve) VALUES (1, 1, ?)"), {QStringLiteral("未保存")});
    CloseInfoProject();
    EXPECT_EQ(GetInfoTransDepth(), 0);
    // One warning for the whole closing, not one for each of the three levels.
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].contains(QStringLiteral("保存していません")));
    withDatabase(index, [](const dao::DatabasePtr &db) {
        EXPECT_TRUE(db->OpenRecordset(QStringLiteral("SELECT * FROM tKOJI_RESERVE")).get()->Eof());
    });
    // The records are still written back as usual.
    EXPECT_EQ(storedRecord(index, 9).value(0), 6);

    // Committed levels keep what they wrote; levels that wrote nothing are dropped without a word.
    warnings.clear();
    ASSERT_TRUE(OpenInfoProject(index));
    ASSERT_TRUE(BeginInfoProjectTrans());
    GetInfoProjectDB()->Execute(QStringLiteral("INSERT INTO tKOJI_RESERVE (id, vno, Reserve) VALUES (1, 1, ?)"), {QStringLiteral("保存済み")});
    ASSERT_TRUE(CommitInfoProjectTrans());
    // The single level is already committed and the depth is 0. Commit and rollback then answer
    // false instead of throwing.
    EXPECT_FALSE(CommitInfoProjectTrans());
    EXPECT_FALSE(RollbackInfoProjectTrans());
    // This level is left open on purpose and writes nothing, so closing must drop it without
    // adding to the warnings cleared above.
    ASSERT_TRUE(BeginInfoProjectTrans());
    CloseInfoProject();
    EXPECT_TRUE(warnings.isEmpty());
    withDatabase(index, [](const dao::DatabasePtr &db) {
        dao::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT Reserve FROM tKOJI_RESERVE"));
        ASSERT_FALSE(rs->Eof());
        EXPECT_EQ(rs->Value(0).toString(), "保存済み");
    });
}

TEST_F(InfoDB, RecordsEqualToTheStoredOnesAreNotWrittenAndTheOptionRecordIsHeldWhileOpen)
{
    const QString index = MakeProject(Standards(6, 0, 5), {1, 0});
    // A marker in the stored row shows whether the closing rewrote it.
    withDatabase(index, [](const dao::DatabasePtr &db) {
        db->Execute(QStringLiteral("UPDATE tSYSOPTION SET Comments = ? WHERE DataType = 1 OR DataType = 9"), {QStringLiteral("marker")});
    });
    ASSERT_TRUE(OpenInfoProject(index));
    EXPECT_EQ(GetInfoOptionRecord(), (OptionRecord{1, 0}));
    // Both ways of asking for the option record must agree while the project is open.
    EXPECT_EQ(ReadInfoOptionRecord(), (OptionRecord{1, 0}));
    CloseInfoProject();
    withDatabase(index, [](const dao::DatabasePtr &db) {
        dao::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT Comments FROM tSYSOPTION WHERE DataType = 1 OR DataType = 9"));
        int rows = 0;
        for (; !rs->Eof(); rs->MoveNext(), ++rows)
            EXPECT_EQ(rs->Value(0).toString(), "marker");
        // Without the count, the loop would also pass if the rows were gone.
        EXPECT_EQ(rows, 2);
    });
}

TEST_F(InfoDB, TheCopiesForOlderVersionsAreDownConvertedByThisLibrarysRules)
{
    const struct
    {
        StandardTypes record;
        // In the first case the version 4 copy changes only the photo code, 11 to 6. The version 2
        // copy goes further: construction 11 to 7, photo 11 to 5, drawings 8 to 6. The last case
        // has codes that both older versions take unchanged.
        QList<std::int32_t> type4, type2; // IndexC, IndexD, Photo, Drawing, DrawingS, DrawingF
    } cases[] = {
        {{11, 0, 11, 0, 8, 8, 0, 0}, {11, 0, 6, 0, 8, 8}, {7, 0, 5, 0, 6, 6}},
        {{10, 0, 6, 0, 7, 7, 0, 0}, {10, 0, 6, 0, 7, 7}, {6, 0, 5, 0, 5, 5}},
        // Building works keep their codes here (the main program writes others).
        {{14, 0, 7, 0, 0, 9, 0, 0}, {14, 0, 7, 0, 0, 9}, {14, 0, 7, 0, 0, 9}},
        {{6, 0, 5, 0, 5, 5, 0, 0}, {6, 0, 5, 0, 5, 5}, {6, 0, 5, 0, 5, 5}},
    };
    for (const auto &c : cases) {
        // A new project for each case, so no copy from the case before can be mistaken for a fresh
        // one.
        const QString index = MakeProject({});
        withDatabase(index, [&](const dao::DatabasePtr &db) {
            // The two conversion rules are passed in as functions, so the same writing routine can
            // serve callers with other rules.
            EXPECT_TRUE(WriteStandardTypes(db, c.record, DowngradeInfoStandardTypes4, DowngradeInfoStandardTypes2));
        });
        // Record 9 keeps the codes as given. The record has eight values, of which the first six
        // are compared here and in the copies.
        EXPECT_EQ(storedRecord(index, 9).mid(0, 6), (QList<std::int32_t>(c.record.begin(), c.record.begin() + 6)));
        EXPECT_EQ(storedRecord(index, 4).mid(0, 6), c.type4) << c.record[0];
        EXPECT_EQ(storedRecord(index, 2).mid(0, 6), c.type2) << c.record[0];
    }
}

TEST_F(InfoDB, TheRuleNameComesFromTheConstructionElseTheDesignWorkElseThePhotoStandard)
{
    const struct
    {
        // Standards(14, 4) has two codes and gets the building-works name of 14. Standards(0, 0,
        // 2) has only a photo code and gets the photo standard's name. Where no name is found, as
        // for photo code 5 alone, the result is an empty text and not an error.
        StandardTypes record;
        const char *name;
    } cases[] = {
        {Standards(6), "工事完成図書の電子納品要領(案) 平成16年6月 国土交通省"},
        {Standards(14, 4), "営繕工事電子納品要領(案) 平成14年11月 国土交通省"},
        {Standards(0, 10), "設計業務等の電子納品要領(案) 平成17年4月 農林水産省"},
        {Standards(3, 2), "土木設計業務等の電子納品要領(案) 電気通信設備編 平成15年7月 国土交通省"},
        {Standards(0, 0, 2), "デジタル写真管理情報基準(案) 平成14年7月 国土交通省"},
        {Standards(0, 0, 10), "工事記録写真等撮影要領 平成18年7月 東・中・西日本高速道路(株)"},
        {Standards(0, 0, 5), ""},
        {Standards(0, 3, 11), ""},
        {Standards(0), ""},
    };
    // The three codes are printed because several rows expect the same empty text and could not be
    // told apart otherwise.
    for (const auto &c : cases)
        EXPECT_EQ(RuleNameOf(c.record), QString::fromUtf8(c.name)) << c.record[0] << " " << c.record[1] << " " << c.record[2];

    ASSERT_TRUE(OpenInfoProject(MakeProject(Standards(10))));
    // Same lookup, this time through the record of the open project.
    EXPECT_EQ(GetRuleName(), "工事完成図書の電子納品要領(案) 平成17年4月 農林水産省");
}

TEST_F(InfoDB, AutomaticConversionFollowsTheSettingAndTheOpenProjectsOptionRecord)
{
    EXPECT_TRUE(IsInfoAutoConvert()); // no setting, no project
    WriteAppSetting(QStringLiteral("Options"), QStringLiteral("AutoConvert"), 0);
    EXPECT_FALSE(IsInfoAutoConvert());
    WriteAppSetting(QStringLiteral("Options"), QStringLiteral("AutoConvert"), 1);
    ASSERT_TRUE(OpenInfoProject(MakeProject(Standards(6), {1, 0})));
    // The setting is 1 here, so it is the project's option record {1, 0} that turns the conversion
    // off.
    EXPECT_FALSE(IsInfoAutoConvert());
    // Opened without closing the project before it. The answer changes to that of {0, 1}, so the
    // new project has replaced the old one.
    ASSERT_TRUE(OpenInfoProject(MakeProject(Standards(6), {0, 1})));
    EXPECT_TRUE(IsInfoAutoConvert());
}

TEST_F(InfoDB, MastersOpenAsAskedFallBackToReadOnlyAndAMissingFileLeavesThemAsTheyWere)
{
    // The candidate master is this user's copy, the code masters the install folder's.
    EXPECT_FALSE(GetKojiMasterPath().startsWith(GetAppPath()));
    // The library joins these paths with a backslash, so the expected text has to contain one too.
    EXPECT_EQ(GetCorinsCodePath(), GetAppPath() + QStringLiteral("\\Corins.dat"));
    EXPECT_EQ(GetAddressMasterPath(), GetAppPath() + QStringLiteral("\\Address.dat"));

    OpenKojiMasterDB(false);
    ASSERT_NE(InfoMasterConnection(InfoMaster::Koji), nullptr);
    EXPECT_FALSE(IsInfoMasterReadOnly(InfoMaster::Koji));
    CloseKojiMasterDB();
    EXPECT_EQ(InfoMasterConnection(InfoMaster::Koji), nullptr);
    const QString copy = QDir::fromNativeSeparators(GetKojiMasterPath());
    // Takes the write permission from the user's copy. The same call as before, asking for write
    // access, must now still give a connection, but a read-only one.
    QFile::setPermissions(copy, QFileDevice::ReadOwner);
    OpenKojiMasterDB(false);
    ASSERT_NE(InfoMasterConnection(InfoMaster::Koji), nullptr);
    EXPECT_TRUE(IsInfoMasterReadOnly(InfoMaster::Koji));
    // Gives the permission back, so the copy can be written again after this test.
    QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    // A code master is opened read-only on first use; once its file is gone, asking to open it
    // again leaves the open one as it was.
    const QString app = NewScratchFolder(QStringLiteral("app"));
    // A folder of its own with a single master, so that deleting the file below does not touch the
    // real install folder.
    ASSERT_TRUE(QFile::copy(QStringLiteral(DT_APP_DIR "/Tecris.dat"), app + QStringLiteral("/Tecris.dat")));
    WriteAppSetting(QStringLiteral("Common"), QStringLiteral("Path"), app);
    detail::ResetAppIdentityCaches();
    // InfoMasterConnection only looks and does not open anything; GetTecrisCodeDB below is what
    // opens the master.
    EXPECT_EQ(InfoMasterConnection(InfoMaster::TecrisCode), nullptr);
    const dao::DatabasePtr tecris = GetTecrisCodeDB();
    ASSERT_NE(tecris, nullptr);
    EXPECT_TRUE(IsInfoMasterReadOnly(InfoMaster::TecrisCode));
    ASSERT_TRUE(QFile::remove(app + QStringLiteral("/Tecris.dat")));
    OpenTecrisCodeDB(false);
    // The same connection as before, not merely some connection: the failed request neither closed
    // nor replaced it.
    EXPECT_EQ(InfoMasterConnection(InfoMaster::TecrisCode), tecris);
    CloseTecrisCodeDB();
    // Once closed, the master would have to be opened again, and its file is gone, so the answer
    // is null.
    EXPECT_EQ(GetTecrisCodeDB(), nullptr);

    // The Koji master is still open from the read-only check, so there is something to close. The
    // workspace goes as well, and TearDown makes the same call a second time.
    CloseInfoDatabases();
    EXPECT_EQ(InfoMasterConnection(InfoMaster::Koji), nullptr);
    EXPECT_EQ(GetInfoWorkspace(), nullptr);
}

TEST_F(InfoDB, RecordsAreCountedWithTheComparedValuesBound)
{
    const QString index = MakeProject(Standards(6));
    ASSERT_TRUE(OpenInfoProject(index));
    GetInfoProjectDB()->Execute(QStringLiteral("INSERT INTO tKOJI_RESERVE (id, vno, Reserve) VALUES (1, 1, ?)"), {QStringLiteral("O'Brien")});
    // The apostrophe would end a quoted text if the value were pasted into the SQL. As a bound
    // value it is plain data, and the row is found.
    EXPECT_EQ(CountInfoRecords(GetInfoProjectDB(), QStringLiteral("tKOJI_RESERVE"), QStringLiteral("Reserve = ?"), {QStringLiteral("O'Brien")}), 1);
    // An empty condition counts every row of the table.
    EXPECT_EQ(CountInfoRecords(GetInfoProjectDB(), QStringLiteral("tKOJI_RESERVE"), QString()), 1);
    // Pasted into the SQL, this text would make the condition true for every row. The count of 0
    // shows that it is only compared.
    EXPECT_EQ(CountInfoRecords(GetInfoProjectDB(), QStringLiteral("tKOJI_RESERVE"), QStringLiteral("Reserve = ?"), {QStringLiteral("' OR '1'='1")}), 0);
    // A table that does not exist counts as 0 instead of raising an error, so callers cannot tell
    // it from an empty one.
    EXPECT_EQ(CountInfoRecords(GetInfoProjectDB(), QStringLiteral("tNOSUCHTABLE"), QString()), 0);
    // Null values become an empty text and 0, so a caller can pass a database value on without a
    // null check of its own.
    EXPECT_EQ(InfoDBText(QVariant()), "");
    EXPECT_EQ(InfoDBLong(QVariant()), 0);
    EXPECT_EQ(InfoDBLong(QStringLiteral("12")), 12);
}

} // namespace
