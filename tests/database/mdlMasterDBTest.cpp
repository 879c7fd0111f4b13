// The master candidate lists: codes to tables, lists joined for the drop-downs, appends that never
// add a name twice and survive an outer transaction level, and the projects root folder.
#include "database/MasterTestSupport.h"
#include "database/mdlMasterUpgrade.h"

#include <QFileInfo>
#include <QStandardPaths>

using namespace dt;
using namespace dt::test;

namespace DT_FILE_LOCAL {

// Builds a scratch master for the list tests and reads it back from disk. SetUpMaster writes the
// shipped file and then starts the engine. The tests call the engine's functions, and Names or
// Rows reads the user's master to show what was really stored, while answers.messages holds the
// boxes that were shown. Rows put in with AddRows go to the user's master without passing through
// AddCandidateName, so they stand for another program's work.
class MasterListTest : public MasterTest
{
protected:
    // A shipped master with a few lists besides the ones the upgrade makes, the engine started on it.
    void SetUpMaster()
    {
        QStringList single = {QStringLiteral("tDrawingsZumenName"), QStringLiteral("tMeetName"), QStringLiteral("tPlanName")};
        QStringList pairs;
        for (const QString &t : ExpectedMasterTables()) {
            // compare gives 0 for equal names, so each negated call is a match. The tables of
            // codes 36, 37, 40 and 41 hold two names per row (name1, name2, viewno); the rest hold
            // name and viewno.
            const bool pair = !GetDrawingUserTableName(36).compare(t) || !GetDrawingUserTableName(37).compare(t)
                              || !GetDrawingUserTableName(40).compare(t) || !GetDrawingUserTableName(41).compare(t);
            (pair ? pairs : single) << t;
        }
        // The file must be there before StartEngine runs, because a start without a master shows a
        // message box and leaves GetMasterDB empty.
        MakeListDatabase(ShippedMaster(), single, pairs);
        StartEngine();
        ASSERT_TRUE(GetMasterDB());
    }

    // Each entry is one row with its columns joined by a bar, such as "AutoCAD|1". It suits the
    // single-name tables only, since the pair tables have no name column.
    QStringList Names(const QString &table) const
    {
        return Rows(UserMaster(), QStringLiteral("SELECT name, viewno FROM %1 ORDER BY viewno").arg(table));
    }
};

TEST(MasterListCodes, CodesNameTheirTables)
{
    // The empty answers mark the limits: 36, 37, 40 and 41 belong to the pair lists, while -1 and
    // 101 lie just outside the range 0 to 100.
    const std::pair<int, const char *> single[] = {
        {0, "tDrawingsZumenName"}, {12, "tMeetNaiyo"}, {30, "tOthrsSubFolderName"}, {35, "tDrawingsUserKoshuNote"},
        {38, "tDrawingsLayerNote"}, {39, "tDrawingfUserKoshuNote"}, {42, "tDrawingfLayerNote"},
        {43, "tBPlanGroup1"}, {48, "tBPlanOrgSoftwareName"}, {57, "tBMeetName"}, {90, "tBMaintOrgSoftwareName"},
        {96, "tBOthrsOrgSoftwareName"}, {97, "tBDrawFName"}, {100, "tBDrawFOrgSoftwareName"},
        {36, ""}, {37, ""}, {40, ""}, {41, ""}, {101, ""}, {-1, ""}};
    for (const auto &[code, table] : single)
        EXPECT_EQ(GetCandidateTableName(code), QString::fromLatin1(table)) << code;

    // The counterpart of the table above: the four codes refused there are named here, and
    // single-list codes such as 38 and 0 give an empty name.
    const std::pair<int, const char *> pairs[] = {
        {36, "tDrawingsSubFolder"}, {37, "tDrawingsUserZumenType"}, {40, "tDrawingfSubFolder"},
        {41, "tDrawingfUserZumenType"}, {38, ""}, {0, ""}};
    for (const auto &[code, table] : pairs)
        EXPECT_EQ(GetDrawingUserTableName(code), QString::fromLatin1(table)) << code;
}

TEST(MasterListNames, SameNameIgnoresCaseWidthAndKana)
{
    // Half-width ｶﾞ is two characters and ガ is one, so names of different length can still be the
    // same. A trailing blank does count here; ignoring outer blanks is left to AddCandidateName.
    const std::tuple<const char *, const char *, bool> cases[] = {
        {"Auto CAD", "auto cad", true},
        {"ＡｕｔｏＣＡＤ", "autocad", true},
        {"ｶﾞｲﾄﾞ図", "ガイド図", true},
        {"がいど", "ガイド", true},
        {"平面図", "平面図 ", false},
        {"ガイド", "ガイダ", false},
    };
    for (const auto &[a, b, same] : cases)
        EXPECT_EQ(IsSameCandidateName(QString::fromUtf8(a), QString::fromUtf8(b)), same) << a << " / " << b;
}

TEST_F(MasterListTest, ListIsJoinedInDisplayOrderAfterTheSeparator)
{
    SetUpMaster();
    // The rows go in as B, A with viewno 2, 1, so an answer in insertion order would fail.
    AddRows(UserMaster(), QStringLiteral("tMeetName"), {{QStringLiteral("B"), QStringLiteral("2")}, {QStringLiteral("A"), QStringLiteral("1")}});
    EXPECT_EQ(GetCandidateList(7, QStringLiteral("|")), QStringLiteral("|A|B"));
    EXPECT_EQ(GetCandidateList(7, QStringLiteral("\r\n")), QStringLiteral("\r\nA\r\nB"));
    // The separator comes first even when there are no names, so an empty list gives "|", while a
    // code without a single-name table gives an empty string.
    EXPECT_EQ(GetCandidateList(13, QStringLiteral("|")), QStringLiteral("|"));
    EXPECT_EQ(GetCandidateList(36, QStringLiteral("|")), QString());
    EXPECT_EQ(GetCandidateList(101, QStringLiteral("|")), QString());
    EXPECT_TRUE(answers.messages.isEmpty());
}

// The code is valid but its table is absent, so the result is an empty string plus one warning.
// Codes 36 and 101 in the test above give the same string without a message.
TEST_F(MasterListTest, ListWhoseTableIsMissingIsEmptyAfterTheErrorBox)
{
    SetUpMaster();
    EXPECT_EQ(GetCandidateList(1, QStringLiteral("|")), QString()); // tDrawingsMaker is not in this master
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].icon, ui::Icon::Warning);
}

TEST_F(MasterListTest, MissingMasterIsReportedAndListsAndAppendsFail)
{
    StartEngine();
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].text, QStringLiteral("工事情報マスタファイルが見つかりません。"));
    EXPECT_EQ(answers.messages[0].title, GetAppTitle());
    EXPECT_FALSE(GetMasterDB());

    EXPECT_EQ(GetCandidateList(7, QStringLiteral("|")), QString());
    EXPECT_FALSE(AddCandidateName(7, QStringLiteral("打合せ")));
    // The message from the start plus two from the calls since then make 3. The later text names
    // the file, which the first one does not.
    ASSERT_EQ(answers.messages.size(), 3);
    EXPECT_TRUE(answers.messages[1].text.contains(QStringLiteral("KojiInfo.dat")));
}

TEST_F(MasterListTest, MasterThatIsNoDatabaseLeavesListsEmptyWithAMessageNamingIt)
{
    // The file exists but its content is plain text, so the start finds it and stays quiet. The
    // failure shows only once the master is used.
    WriteFile(ShippedMaster(), "Standard Jet DB");
    StartEngine();
    EXPECT_TRUE(answers.messages.isEmpty());
    EXPECT_FALSE(GetMasterDB());
    EXPECT_EQ(GetCandidateList(7, QStringLiteral("|")), QString());
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_TRUE(answers.messages[0].text.contains(QStringLiteral("KojiInfo.dat")));
}

TEST_F(MasterListTest, NewNameIsAppendedAfterTheLastRowAndTheMasterEndsReadOnly)
{
    SetUpMaster();
    QList<QStringList> rows;
    for (int v : {1, 2, 3, 5, 8, 9, 12}) // seven rows with gaps
        rows << QStringList{QStringLiteral("n%1").arg(v), QString::number(v)};
    AddRows(UserMaster(), QStringLiteral("tMeetName"), rows);

    // Outer blanks are cut off before storing and the inner one is kept. The apostrophe checks
    // that a quote in a name does not break the SQL.
    EXPECT_TRUE(AddCandidateName(7, QStringLiteral("  O'Brien 打合せ  ")));
    const QStringList names = Names(QStringLiteral("tMeetName"));
    EXPECT_EQ(names.size(), 8);
    // The new viewno is the row count plus one, 7 + 1 = 8, not the highest number plus one, 13. It
    // therefore shares 8 with n8, and the order of the two is open, so the test looks for the row
    // anywhere in the list.
    EXPECT_TRUE(names.contains(QStringLiteral("O'Brien 打合せ|8")));
    // The names kept from before the append hold this program's own name, and a name another
    // program adds after it still counts.
    EXPECT_FALSE(AddCandidateName(7, QStringLiteral("o'brien 打合せ")));
    AddRows(UserMaster(), QStringLiteral("tMeetName"), {{QStringLiteral("後から"), QStringLiteral("20")}});
    EXPECT_FALSE(AddCandidateName(7, QStringLiteral("後から")));
    // Seven rows at first, one append and one row from outside make 9; the two refused names added
    // nothing.
    EXPECT_EQ(Names(QStringLiteral("tMeetName")).size(), 9);
    EXPECT_TRUE(GetMasterDB());
    EXPECT_TRUE(IsMasterDBReadOnly());
    EXPECT_EQ(GetTransDepth(), 0);
    EXPECT_TRUE(answers.messages.isEmpty());
    // The shipped file stays as it was.
    EXPECT_TRUE(Rows(ShippedMaster(), QStringLiteral("SELECT name FROM tMeetName")).isEmpty());
}

TEST_F(MasterListTest, NameAlreadyInTheListOrBlankIsNotAdded)
{
    SetUpMaster();
    AddRows(UserMaster(), QStringLiteral("tMeetName"), {{QStringLiteral("AutoCAD"), QStringLiteral("1")}});
    EXPECT_FALSE(AddCandidateName(7, QStringLiteral("autocad")));
    // Trimming and width folding work together here: the blanks go first, then the wide letters
    // match AutoCAD.
    EXPECT_FALSE(AddCandidateName(7, QStringLiteral(" ＡＵＴＯＣＡＤ ")));
    EXPECT_FALSE(AddCandidateName(7, QStringLiteral("   ")));
    // Code 36 is a pair list, so there is no single-name table to append to; the refusal is
    // silent, as for a duplicate or blank name.
    EXPECT_FALSE(AddCandidateName(36, QStringLiteral("x")));
    EXPECT_EQ(Names(QStringLiteral("tMeetName")), QStringList{QStringLiteral("AutoCAD|1")});
    // A name another program adds while this one runs counts at once.
    AddRows(UserMaster(), QStringLiteral("tMeetName"), {{QStringLiteral("Civil3D"), QStringLiteral("2")}});
    EXPECT_FALSE(AddCandidateName(7, QStringLiteral("ｃｉｖｉｌ３ｄ")));
    EXPECT_EQ(Names(QStringLiteral("tMeetName")).size(), 2);
    EXPECT_TRUE(answers.messages.isEmpty());
}

TEST_F(MasterListTest, AppendsInsideAnOuterLevelLastOrGoWithIt)
{
    SetUpMaster();
    // With this level open, the appends join it instead of being final by themselves, so the
    // commit or rollback below decides whether they stay.
    ASSERT_TRUE(BeginProjectTrans());
    EXPECT_TRUE(AddCandidateName(7, QStringLiteral("一")));
    EXPECT_TRUE(AddCandidateName(7, QStringLiteral("二")));
    EXPECT_FALSE(AddCandidateName(7, QStringLiteral("一"))); // the level's own append counts
    ASSERT_TRUE(CommitProjectTrans());
    // The second append got viewno 2, so the count behind the number includes rows not yet
    // committed.
    EXPECT_EQ(Names(QStringLiteral("tMeetName")), (QStringList{QStringLiteral("一|1"), QStringLiteral("二|2")}));
    // Once no level is open the master is read-only again, without being asked to reopen.
    EXPECT_TRUE(IsMasterDBReadOnly());
    EXPECT_THROW(GetMasterDB()->Execute(QStringLiteral("DELETE FROM tMeetName")), RuntimeError);

    ASSERT_TRUE(BeginProjectTrans());
    EXPECT_TRUE(AddCandidateName(7, QStringLiteral("三")));
    ASSERT_TRUE(BeginProjectTrans());
    EXPECT_TRUE(AddCandidateName(7, QStringLiteral("五")));
    ASSERT_TRUE(RollbackProjectTrans()); // an inner level's append goes with it
    ASSERT_TRUE(CommitProjectTrans());
    // This succeeds only if the inner rollback also made the engine forget the name; a remembered
    // 五 would be refused as a duplicate.
    EXPECT_TRUE(AddCandidateName(7, QStringLiteral("五")));
    ASSERT_TRUE(BeginProjectTrans());
    EXPECT_TRUE(AddCandidateName(7, QStringLiteral("六")));
    ASSERT_TRUE(RollbackProjectTrans());
    // 三 was third and outlived the inner rollback. 五 took 4, lost it, and got 4 again when added
    // anew. 六 went with its own level, so it is missing here and gets 5 below.
    EXPECT_EQ(Names(QStringLiteral("tMeetName")), (QStringList{QStringLiteral("一|1"), QStringLiteral("二|2"),
                                                               QStringLiteral("三|3"), QStringLiteral("五|4")}));
    EXPECT_TRUE(IsMasterDBReadOnly());
    EXPECT_TRUE(AddCandidateName(7, QStringLiteral("六"))); // the rolled-back append does not count
    EXPECT_TRUE(IsMasterDBReadOnly());
    EXPECT_EQ(Names(QStringLiteral("tMeetName")).last(), QStringLiteral("六|5"));

    OpenMasterDB(true);
    EXPECT_TRUE(IsMasterDBReadOnly());
}

TEST_F(MasterListTest, AppendToAReadOnlyMasterIsRolledBackAndShown)
{
    SetUpMaster();
    // The master is closed before its permissions change and then opened again, so that the engine
    // works on a file it cannot write.
    CloseMasterDB();
    QFile::setPermissions(UserMaster(), QFileDevice::ReadOwner | QFileDevice::ReadUser);
    OpenMasterDB(true);

    EXPECT_FALSE(AddCandidateName(7, QStringLiteral("新しい名前")));
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].icon, ui::Icon::Warning);
    // A depth of 0 shows that the failed append left no transaction level open, which would
    // otherwise hold back later commits.
    EXPECT_EQ(GetTransDepth(), 0);
    EXPECT_TRUE(IsMasterDBReadOnly());
    // The engine lets go of the file before write access returns; the table is then read to prove
    // that nothing was stored.
    CloseMasterDB();
    QFile::setPermissions(UserMaster(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
    EXPECT_TRUE(Names(QStringLiteral("tMeetName")).isEmpty());
}

TEST_F(MasterListTest, NamePairIsAddedOrItsSecondNameReplaced)
{
    SetUpMaster();
    AddRows(UserMaster(), QStringLiteral("tDrawingsSubFolder"),
            {{QStringLiteral("O'KEEFE"), QStringLiteral("旧"), QStringLiteral("1")},
             {QStringLiteral("其他"), QStringLiteral("x"), QStringLiteral("2")}});
    // The query runs again at each call, so each check sees the table as it is at that moment.
    const auto pairs = [&] {
        return Rows(UserMaster(), QStringLiteral("SELECT name1, name2, viewno FROM tDrawingsSubFolder ORDER BY viewno"));
    };

    // The first name is the key and is matched without regard to case. With 0 as the last argument
    // an existing pair is left alone and the call returns false; with 1 its second name is
    // replaced.
    EXPECT_FALSE(AddDrawingUserName(36, QStringLiteral("o'keefe"), QStringLiteral("新"), 0));
    EXPECT_EQ(pairs()[0], QStringLiteral("O'KEEFE|旧|1"));
    EXPECT_TRUE(AddDrawingUserName(36, QStringLiteral(" O'KEEFE "), QStringLiteral("新"), 1));
    // Only name2 changed: the row keeps its place and the stored first name.
    EXPECT_EQ(pairs()[0], QStringLiteral("O'KEEFE|新|1"));
    EXPECT_TRUE(AddDrawingUserName(36, QStringLiteral(" 追加 "), QStringLiteral(" 注記 "), 0));
    // A new key is added even with 0, numbered 2 + 1 = 3. The first name is trimmed, but the
    // second keeps its blanks.
    EXPECT_EQ(pairs().last(), QStringLiteral("追加| 注記 |3"));
    EXPECT_FALSE(AddDrawingUserName(38, QStringLiteral("a"), QStringLiteral("b"), 1));
    EXPECT_TRUE(IsMasterDBReadOnly());
    EXPECT_TRUE(answers.messages.isEmpty());
}

TEST_F(MasterTest, DataRootFolderIsTheSettingOrTheDefaultUnderDocuments)
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // This has to stop the test before the next line, which deletes the documents folder with its
    // contents; only one inside the test's own home may be removed.
    ASSERT_TRUE(documents.startsWith(Home()));
    QDir(documents).removeRecursively();

    // No documents folder: the default goes into the home folder, never into the install folder.
    EXPECT_EQ(GetDataRootFolder(true), QDir::homePath() + QStringLiteral("\\工事データ"));
    EXPECT_TRUE(QFileInfo(QDir::homePath() + QStringLiteral("/工事データ")).isDir());
    EXPECT_FALSE(QFileInfo::exists(appFolder + QStringLiteral("/工事データ")));
    EXPECT_EQ(GetDataRootFolder(false), QDir::homePath());

    QDir().mkpath(documents);
    EXPECT_EQ(GetDataRootFolder(true), documents + QStringLiteral("\\工事データ"));
    EXPECT_TRUE(QFileInfo(documents + QStringLiteral("/工事データ")).isDir());

    const QString own = NewScratchFolder(QStringLiteral("projects"));
    WriteAppSetting(QStringLiteral("Common"), QStringLiteral("DataPath"), own);
    // A folder from the setting is returned unchanged, and the default folder name is neither
    // appended nor created below it.
    EXPECT_EQ(GetDataRootFolder(true), own);
    EXPECT_FALSE(QFileInfo(own + QStringLiteral("/工事データ")).exists());

    // A setting that points to a folder that does not exist is passed over, and the default under
    // documents is used again.
    WriteAppSetting(QStringLiteral("Common"), QStringLiteral("DataPath"), own + QStringLiteral("/gone"));
    EXPECT_EQ(GetDataRootFolder(true), documents + QStringLiteral("\\工事データ"));
}

TEST_F(MasterTest, DefineFolderIsBelowTheInstallFolder)
{
    EXPECT_EQ(GetDefineFolder(), appFolder + QStringLiteral("\\define"));
}

} // namespace
