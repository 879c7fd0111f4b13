// The master upgrade (missing list tables created with their default entries, the master read-only
// afterwards) and the migration of an older installation, run against a fake older installation
// registered in the machine's settings.
#include "database/MasterTestSupport.h"
#include "database/mdlMasterUpgrade.h"

#include "platform/registry/RegistryHive.h"
#include "support/Waits.h"

#include <QDateTime>
#include <QFileInfo>

using namespace dt;
using namespace dt::test;

namespace DT_FILE_LOCAL {

// These four tables hold two names per entry, name1 and name2, where the other list tables hold
// one. MakeMasterWithout sorts by this list, so a pair table missing here would be made with the
// wrong layout.
const QStringList kPairTables = {QStringLiteral("tDrawingsSubFolder"), QStringLiteral("tDrawingsUserZumenType"),
                                 QStringLiteral("tDrawingfSubFolder"), QStringLiteral("tDrawingfUserZumenType")};

// The expected tables less the ones named, name-pair tables with their own layout.
void MakeMasterWithout(const QString &path, const QStringList &left)
{
    // The tables are split by layout but keep their order within each group. An empty list of
    // names to leave out gives a complete master.
    QStringList single, pairs;
    for (const QString &t : ExpectedMasterTables()) {
        if (left.contains(t))
            continue;
        (kPairTables.contains(t) ? pairs : single) << t;
    }
    MasterTest::MakeListDatabase(path, single, pairs);
}

QStringList FieldNames(const dao::TableDefPtr &td)
{
    QStringList names;
    for (const dao::FieldPtr &f : td->Fields())
        names << f->Name();
    return names;
}

// Gives the file another modification time without changing its contents or size. The assertions
// end only this function when they fail, so the calling test goes on.
void SetTimes(const QString &path, const QDateTime &time)
{
    QFile f(path);
    // The file must be open for its time to be set, and Append opens it for writing without
    // emptying it.
    ASSERT_TRUE(f.open(QIODevice::Append));
    ASSERT_TRUE(f.setFileTime(time, QFileDevice::FileModificationTime));
}

TEST(MasterTables, SeventyFiveDistinctTablesInCreationOrder)
{
    const QStringList &tables = ExpectedMasterTables();
    // This has to be an ASSERT, since the fixed positions read below would lie outside a shorter
    // list.
    ASSERT_EQ(tables.size(), 75);
    EXPECT_EQ(tables.first(), QStringLiteral("tFacilityName"));
    EXPECT_EQ(tables[3], QStringLiteral("tRosen"));
    EXPECT_EQ(tables[17], QStringLiteral("tBPlanGroup1"));
    EXPECT_EQ(tables[70], QStringLiteral("tBOthrsOrgSoftwareName"));
    EXPECT_EQ(tables.last(), QStringLiteral("tBDrawFOrgSoftwareName"));
    // A set drops duplicates, so a size of 75 here means that no name occurs twice.
    EXPECT_EQ(QSet<QString>(tables.begin(), tables.end()).size(), 75);
}

TEST_F(MasterTest, CompleteMasterIsLeftUnchangedAndReadOnly)
{
    MakeMasterWithout(ShippedMaster(), {});
    // The user's master is compared with the shipped bytes taken before the start. Equality shows
    // both that the copy is exact and that the check for missing tables wrote nothing into it.
    const QByteArray before = ReadFile(ShippedMaster());
    StartEngine();
    ASSERT_TRUE(GetMasterDB());
    EXPECT_TRUE(IsMasterDBReadOnly());
    EXPECT_EQ(ReadFile(UserMaster()), before);
}

TEST_F(MasterTest, TablesFoundCompleteAreReadAgainOnlyOnceTheFileHasChanged)
{
    MakeMasterWithout(ShippedMaster(), {});
    // Each round shuts the database down again, so that the next one opens the master anew and has
    // to decide again whether its tables need reading.
    const auto startAndStop = [this] {
        StartEngine();
        ASSERT_TRUE(GetMasterDB());
        ShutdownDatabase();
    };
    startAndStop();
    // Past the file times' tick: the copy's stamp can be trusted from here on.
    ASSERT_TRUE(WaitUntilSettled({ShippedMaster(), UserMaster(), UserMaster() + QStringLiteral("-wal")}));
    // The first start ran too soon after the copy was made for its file times to be relied on. The
    // note that is compared below is therefore the one present after this second start.
    startAndStop();
    const QByteArray note = ReadFile(detail::MasterTablesNoteFile());
    // Without this check, two missing notes would compare as equal and the test would pass without
    // having shown anything.
    ASSERT_FALSE(note.isEmpty());
    startAndStop();
    EXPECT_EQ(ReadFile(detail::MasterTablesNoteFile()), note) << "an unchanged master was read again";

    // Another master put in its place is read, and gets the table it lacks.
    MakeMasterWithout(UserMaster(), {QStringLiteral("tBMeetGroup1")});
    StartEngine();
    ASSERT_TRUE(GetMasterDB());
    EXPECT_TRUE(GetMasterDB()->TableExists(QStringLiteral("tBMeetGroup1")));
    EXPECT_EQ(GetCandidateList(55, QStringLiteral("|")), QStringLiteral("|打合せ簿"));
}

// The note matches the file but lists one table fewer than the program now expects. Trusting it on
// the file times alone would leave tBMeetGroup1 missing, so the noted names have to count too.
TEST_F(MasterTest, AMasterFoundCompleteByAnOlderProgramGetsTheTablesThisOneAdds)
{
    MakeMasterWithout(UserMaster(), {QStringLiteral("tBMeetGroup1")});
    // Past the file times' tick, so that the note below is trusted as to the file.
    ASSERT_TRUE(WaitUntilSettled({UserMaster(), UserMaster() + QStringLiteral("-wal")}));
    QStringList older = ExpectedMasterTables();
    older.removeAll(QStringLiteral("tBMeetGroup1"));
    // The note is written by hand with the shorter list, as a program that knew only those tables
    // would have left it.
    detail::NoteMasterTablesComplete(UserMaster(), older);

    StartEngine();
    ASSERT_TRUE(GetMasterDB());
    EXPECT_TRUE(GetMasterDB()->TableExists(QStringLiteral("tBMeetGroup1")));
}

TEST_F(MasterTest, MissingListTableIsCreatedWithItsDefaultEntries)
{
    MakeMasterWithout(ShippedMaster(), {QStringLiteral("tBMeetGroup1")});
    StartEngine();
    ASSERT_TRUE(GetMasterDB());
    // The master had to be writable while the table was added, yet it must be read-only again by
    // the time it is handed out.
    EXPECT_TRUE(IsMasterDBReadOnly());
    EXPECT_TRUE(answers.messages.isEmpty());

    const dao::TableDefPtr td = GetMasterDB()->GetTableDef(QStringLiteral("tBMeetGroup1"));
    ASSERT_TRUE(td);
    EXPECT_EQ(FieldNames(td), (QStringList{QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("viewno"), QStringLiteral("other")}));
    // The new table must number its own entries and accept an empty name, as well as have the four
    // fields in this order.
    EXPECT_TRUE(td->GetField(QStringLiteral("id"))->Attributes() & dao::dbAutoIncrField);
    EXPECT_TRUE(td->GetField(QStringLiteral("name"))->AllowZeroLength());
    EXPECT_EQ(td->GetField(QStringLiteral("name"))->Size(), 255);
    const dao::IndexPtr pk = td->GetIndex(QStringLiteral("PrimaryKey"));
    ASSERT_TRUE(pk);
    EXPECT_TRUE(pk->Primary());
    ASSERT_TRUE(td->GetIndex(QStringLiteral("id")));
    EXPECT_TRUE(td->GetIndex(QStringLiteral("id"))->Unique());
    // Only id has to be unique. The index on viewno serves the order of display, and two entries
    // may share a number.
    ASSERT_TRUE(td->GetIndex(QStringLiteral("viewno")));
    EXPECT_FALSE(td->GetIndex(QStringLiteral("viewno"))->Unique());

    // Each row is read back as its values joined by "|", so the single default entry has the name
    // 打合せ簿 and the viewno 1.
    EXPECT_EQ(Rows(UserMaster(), QStringLiteral("SELECT name, viewno FROM tBMeetGroup1")), QStringList{QStringLiteral("打合せ簿|1")});
    // The new list works as any other: code 55 is tBMeetGroup1.
    EXPECT_EQ(GetCandidateList(55, QStringLiteral("|")), QStringLiteral("|打合せ簿"));
}

TEST_F(MasterTest, MissingNamePairTableGetsTwoNamesAndNoEntries)
{
    MakeMasterWithout(ShippedMaster(), {QStringLiteral("tDrawingsSubFolder")});
    StartEngine();
    const dao::TableDefPtr td = GetMasterDB()->GetTableDef(QStringLiteral("tDrawingsSubFolder"));
    ASSERT_TRUE(td);
    EXPECT_EQ(FieldNames(td), (QStringList{QStringLiteral("id"), QStringLiteral("name1"), QStringLiteral("name2"),
                                           QStringLiteral("viewno"), QStringLiteral("other")}));
    EXPECT_TRUE(Rows(UserMaster(), QStringLiteral("SELECT * FROM tDrawingsSubFolder")).isEmpty());
    // A pair can be added straight away, although the table starts without entries.
    EXPECT_TRUE(AddDrawingUserName(36, QStringLiteral("A"), QStringLiteral("a"), 0));
}

TEST_F(MasterTest, EmptyMasterGetsEveryTableWithEntriesInOrder)
{
    // The file is a valid database holding one table that is not among the expected ones, so every
    // list table has to be created.
    MakeListDatabase(ShippedMaster(), {QStringLiteral("tOther")});
    StartEngine();
    for (const QString &t : ExpectedMasterTables())
        EXPECT_TRUE(GetMasterDB()->TableExists(t)) << t.toStdString();
    // The list text starts with the separator, and the entries follow in the order in which they
    // were entered as defaults.
    EXPECT_EQ(GetCandidateList(30, QStringLiteral("|")), QStringLiteral("|工事履行報告書|段階確認書"));
    EXPECT_EQ(GetCandidateList(49, QStringLiteral("|")), QStringLiteral("|工程表"));
    EXPECT_EQ(GetCandidateList(50, QStringLiteral("|")), QStringLiteral("|実施工程表|週間工程表|月間工程表|工種別工程表"));
    const QString othrs2 = GetCandidateList(92, QStringLiteral("|"));
    EXPECT_TRUE(othrs2.startsWith(QStringLiteral("|工事請負契約書の写し|契約時の工程表|")));
    EXPECT_TRUE(othrs2.endsWith(QStringLiteral("|工期算出根拠|状況調査報告書")));
    // Because the text begins with a separator, 13 separators mean 13 entries. Together with the
    // checks of the beginning and the end, this catches an entry lost in the middle.
    EXPECT_EQ(othrs2.count(u'|'), 13);
    EXPECT_EQ(GetCandidateList(45, QStringLiteral("|")), QStringLiteral("|")); // tBPlanName has no entries
    EXPECT_TRUE(IsMasterDBReadOnly());
}

TEST_F(MasterTest, ReadOnlyMasterLacksTheTableQuietly)
{
    MakeMasterWithout(ShippedMaster(), {QStringLiteral("tBMeetGroup1")});
    GetMasterDBPath(); // makes this user's copy
    // The copy is made first and then write-protected. Had the engine been started before this,
    // the missing table would already have been added.
    QFile::setPermissions(UserMaster(), QFileDevice::ReadOwner | QFileDevice::ReadUser);
    StartEngine();
    ASSERT_TRUE(GetMasterDB());
    EXPECT_TRUE(IsMasterDBReadOnly());
    EXPECT_FALSE(GetMasterDB()->TableExists(QStringLiteral("tBMeetGroup1")));
    EXPECT_TRUE(answers.messages.isEmpty());
    // The start itself stays silent about the table it could not add. The first use of that list
    // gives an empty text, without even the leading separator, and shows one message.
    EXPECT_EQ(GetCandidateList(55, QStringLiteral("|")), QString());
    EXPECT_EQ(answers.messages.size(), 1);
}

// ---- Migration -----------------------------------------------------------------------------------

TEST(MasterMigrationRules, PathTailTakesTheLastLevels)
{
    // The tail is counted in separators from the end, so 2 levels of C:\Old\Template\A\B give
    // \A\B. A path with fewer separators than asked for gives an empty text and not a shorter
    // tail: A\B has one, so asking for 2 gives nothing. Forward slashes are accepted but come back
    // as backslashes.
    const std::tuple<const char *, int, const char *> cases[] = {
        {"C:\\Old\\Template\\A\\B", 2, "\\A\\B"}, {"C:\\Old\\Template\\A\\B", 1, "\\B"},
        {"C:\\Old\\Template", 0, ""},         {"A\\B", 2, ""},
        {"/old/Template/A", 1, "\\A"},          {"C:\\x", 3, ""}};
    for (const auto &[path, count, tail] : cases)
        EXPECT_EQ(GetPathTail(QString::fromUtf8(path), count), QString::fromUtf8(tail)) << path << " " << count;
}

TEST(MasterMigrationRules, ShippedMasterMatchesSizeExactlyAndTimeWithinADay)
{
    const QString file = WriteFile(NewScratchFolder(QStringLiteral("shipped")) + QStringLiteral("/KojiInfo.dat"), "12345");
    const QDateTime modified = QFileInfo(file).lastModified();
    // The time may differ by up to a day in either direction: 23 hours earlier or later still
    // matches, 25 hours does not. The size has no such margin, so 4 fails against the 5 bytes
    // written.
    EXPECT_TRUE(IsShippedMasterFile(file, modified.addSecs(-23 * 3600), 5));
    EXPECT_TRUE(IsShippedMasterFile(file, modified.addSecs(23 * 3600), 5));
    EXPECT_FALSE(IsShippedMasterFile(file, modified.addSecs(-25 * 3600), 5));
    EXPECT_FALSE(IsShippedMasterFile(file, modified, 4));
    // A file that does not exist never matches, even though the time and size given are those of
    // the shipped one.
    EXPECT_FALSE(IsShippedMasterFile(file + QStringLiteral(".gone"), modified, 5));
}

// The fixture sets up an install folder with its own masters and templates next to an older
// installation. Table names such as tShipped and tOlder_v2 and short file texts mark where
// something came from, so a test can tell which side won. The older program counts only once a
// test has called Register.
class MigrationTest : public MasterTest
{
protected:
    void SetUp() override
    {
        MasterTest::SetUp();
        MakeListDatabase(ShippedMaster(), {QStringLiteral("tShipped")});
        MakeListDatabase(appFolder + QStringLiteral("/Data/SoftInfo.dat"), {QStringLiteral("tShippedSoft")});
        // The same template exists on both sides with different contents, which shows whether the
        // older one overwrites it.
        WriteFile(appFolder + QStringLiteral("/Template/here.txt"), "shipped");
        older = MakeOlder(QStringLiteral("v2"));
    }

    // An older installation: its program, its masters and a template tree.
    QString MakeOlder(const QString &hint)
    {
        const QString folder = NewScratchFolder(hint);
        // The folder has DTMAIN2.EXE whatever the hint, so a test that needs DTMAIN1.EXE writes it
        // itself.
        WriteFile(folder + QStringLiteral("/DTMAIN2.EXE"), "program");
        // The older masters hold more than the shipped ones, as a user's grown lists do.
        MakeListDatabase(folder + QStringLiteral("/KojiInfo.dat"), {QStringLiteral("tOlder_") + hint, QStringLiteral("tMore1"), QStringLiteral("tMore2")});
        MakeListDatabase(folder + QStringLiteral("/SoftInfo.dat"), {QStringLiteral("tOlderSoft_") + hint, QStringLiteral("tMore1")});
        WriteFile(folder + QStringLiteral("/Template/here.txt"), "older");
        WriteFile(folder + QStringLiteral("/Template/top.txt"), "top");
        WriteFile(folder + QStringLiteral("/Template/A/B/deep.doc"), "deep");
        WriteFile(folder + QStringLiteral("/Template/.hidden"), "hidden");
        return folder;
    }

    // Windows keeps a program's full path in the default value of its key under App Paths. The
    // path is stored as given, so a test can also register a program that does not exist.
    static void Register(const QString &program, const QString &path)
    {
        registry::detail::SeedValue(HKEY_LOCAL_MACHINE,
                                    QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\") + program,
                                    QString(), registry::Value::Text(path));
    }

    QString UserFile(const QString &relative) const { return GetUserDataFolder() + QLatin1Char('/') + relative; }
    bool HasTable(const QString &path, const QString &table) const { return Open(path, true)->TableExists(table); }

    QString older;
};

TEST_F(MigrationTest, WithoutARegisteredOlderProgramNothingMoves)
{
    EXPECT_EQ(FindOlderInstallFolderV2(), QString());
    Register(QStringLiteral("DTMAIN1.EXE"), older + QStringLiteral("/DTMAIN1.EXE")); // names no file
    EXPECT_EQ(FindOlderInstallFolderV1(), QString());
    MigrateMasterFiles();
    EXPECT_FALSE(QFileInfo::exists(UserFile(QStringLiteral("Template/top.txt"))));
    // The user's master may not exist at all here. The existence check has to come first, because
    // HasTable uses the opened database without testing it.
    EXPECT_FALSE(QFileInfo::exists(UserMaster()) && HasTable(UserMaster(), QStringLiteral("tOlder_v2")));
}

TEST_F(MigrationTest, UntouchedMastersAndMissingTemplatesAreTakenOver)
{
    Register(QStringLiteral("DTMAIN2.EXE"), older + QStringLiteral("/DTMAIN2.EXE"));
    // Both older versions are registered now, and their masters hold different marker tables, so
    // the checks below show that version 2 is preferred.
    const QString v1 = MakeOlder(QStringLiteral("v1"));
    WriteFile(v1 + QStringLiteral("/DTMAIN1.EXE"), "program");
    Register(QStringLiteral("DTMAIN1.EXE"), v1 + QStringLiteral("/DTMAIN1.EXE"));
    EXPECT_EQ(FindOlderInstallFolderV2(), older);
    EXPECT_EQ(FindOlderInstallFolderV1(), v1);

    MigrateMasterFiles();
    EXPECT_TRUE(HasTable(UserMaster(), QStringLiteral("tOlder_v2")));
    EXPECT_TRUE(HasTable(UserFile(QStringLiteral("Data/SoftInfo.dat")), QStringLiteral("tOlderSoft_v2")));
    EXPECT_EQ(ReadFile(UserFile(QStringLiteral("Template/top.txt"))), QByteArray("top"));
    EXPECT_EQ(ReadFile(UserFile(QStringLiteral("Template/A/B/deep.doc"))), QByteArray("deep"));
    EXPECT_EQ(ReadFile(UserFile(QStringLiteral("Template/here.txt"))), QByteArray("shipped"));
    // Hidden files in the older template tree are left behind.
    EXPECT_FALSE(QFileInfo::exists(UserFile(QStringLiteral("Template/.hidden"))));
    // The install folder is never written.
    EXPECT_TRUE(HasTable(ShippedMaster(), QStringLiteral("tShipped")));
    EXPECT_EQ(ReadFile(appFolder + QStringLiteral("/Template/here.txt")), QByteArray("shipped"));

    // The masters now differ from the shipped ones: a second start takes nothing over.
    WriteFile(older + QStringLiteral("/Template/later.txt"), "later");
    MigrateMasterFiles();
    // The templates depend on the masters: when neither master is taken over, a new file in the
    // older template tree is not copied either.
    EXPECT_FALSE(QFileInfo::exists(UserFile(QStringLiteral("Template/later.txt"))));

    // The next open of the master adds the list tables the older one lacks.
    StartEngine();
    // Having both tables shows that the upgrade added to the master that was taken over and did
    // not replace it.
    EXPECT_TRUE(GetMasterDB()->TableExists(QStringLiteral("tBMeetGroup1")));
    EXPECT_TRUE(GetMasterDB()->TableExists(QStringLiteral("tOlder_v2")));
}

TEST_F(MigrationTest, OnlyTheUntouchedMasterIsReplaced)
{
    Register(QStringLiteral("DTMAIN2.EXE"), older + QStringLiteral("/DTMAIN2.EXE"));
    // Asking for the path makes the user's own copy, which can then be changed before the
    // migration looks at it.
    const QString mine = GetMasterDBPath();
    QFile f(mine);
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write("x"); // one byte longer than shipped
    f.close();
    WriteFile(UserFile(QStringLiteral("Template/A/B/deep.doc")), "mine");

    MigrateMasterFiles();
    // The two masters are judged separately. The one with the extra byte stays and SoftInfo.dat is
    // replaced, and that one replacement is enough for the missing templates to be copied.
    EXPECT_TRUE(HasTable(UserMaster(), QStringLiteral("tShipped")));
    EXPECT_TRUE(HasTable(UserFile(QStringLiteral("Data/SoftInfo.dat")), QStringLiteral("tOlderSoft_v2")));
    EXPECT_EQ(ReadFile(UserFile(QStringLiteral("Template/top.txt"))), QByteArray("top"));
    // A template the user already has is kept, even deep in the tree.
    EXPECT_EQ(ReadFile(UserFile(QStringLiteral("Template/A/B/deep.doc"))), QByteArray("mine"));
}

TEST_F(MigrationTest, ChangedMastersKeepEverythingInPlace)
{
    Register(QStringLiteral("DTMAIN2.EXE"), older + QStringLiteral("/DTMAIN2.EXE"));
    // Three days is outside the one-day margin while the size stays the same, so the time alone
    // marks both masters as changed.
    SetTimes(GetMasterDBPath(), QDateTime::currentDateTime().addDays(3));
    SetTimes(GetUserDataFile(QStringLiteral("Data\\SoftInfo.dat")), QDateTime::currentDateTime().addDays(3));
    MigrateMasterFiles();
    EXPECT_TRUE(HasTable(UserMaster(), QStringLiteral("tShipped")));
    EXPECT_FALSE(QFileInfo::exists(UserFile(QStringLiteral("Template/top.txt"))));
}

TEST_F(MigrationTest, OlderMasterThatIsNoDatabaseDoesNotReplaceOurs)
{
    Register(QStringLiteral("DTMAIN2.EXE"), older + QStringLiteral("/DTMAIN2.EXE"));
    // The file exists and begins like a Jet database, but it is only that text. It must be
    // rejected before our master is replaced, and it must not stop SoftInfo.dat from being taken
    // over.
    WriteFile(older + QStringLiteral("/KojiInfo.dat"), "Standard Jet DB");
    MigrateMasterFiles();
    EXPECT_TRUE(HasTable(UserMaster(), QStringLiteral("tShipped")));
    EXPECT_TRUE(HasTable(UserFile(QStringLiteral("Data/SoftInfo.dat")), QStringLiteral("tOlderSoft_v2")));
}

} // namespace
