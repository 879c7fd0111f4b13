// The construction and program records read from a database the caller holds: the first row whole,
// nothing for an empty table, an empty text for a column an older layout lacks; and a new project's
// name and dates written into the template's row or a new one.
#include "database/ProjectRecord.h"

#include "support/TestEnv.h"

#include <gtest/gtest.h>

using namespace dt;

namespace DT_FILE_LOCAL {

// Checks the record functions against a small database built afresh for every test. SetUp creates
// the file with an empty tSYSINFO, and each test first calls kojiTable to create tKOJI with the
// columns its case needs. Rows are then written by plain SQL or by WriteNewProjectNameAndDates and
// read back through the same open database.
class ProjectRecordTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ws = dao::DBEngine::CreateWorkspace(QString(), QStringLiteral("admin"), QString());
        db = ws->CreateDatabase(test::NewScratchFolder(QStringLiteral("record")) + QStringLiteral("/index.dt"));
        db->Execute(QStringLiteral("CREATE TABLE tSYSINFO (UseAppName VARCHAR(50), Major INTEGER, Minor INTEGER)"));
    }
    void TearDown() override
    {
        // The database is closed before the workspace that opened it.
        db->Close();
        ws->Close();
    }
    // Kept out of SetUp because the column set is what the tests vary. It can run only once per
    // test, as a second CREATE TABLE of the same name fails.
    void kojiTable(const char *columns) { db->Execute(QStringLiteral("CREATE TABLE tKOJI (%1)").arg(QLatin1String(columns))); }

    dao::WorkspacePtr ws;
    dao::DatabasePtr db;
};

TEST_F(ProjectRecordTest, TheFirstRowIsReadWholeAndAnEmptyTableReadsAsNone)
{
    kojiTable("ID INTEGER, KojiName TEXT, KojiNendo TEXT, KojiNo TEXT, KojiRosen TEXT, KojiBegin TEXT, KojiEnd TEXT, "
              "CompName TEXT, OrderChargeName TEXT, OrderChargeEmail TEXT");
    // Both tables exist but hold no rows, so this covers the empty table and not a missing one.
    EXPECT_FALSE(ReadProjectRecord(db).has_value());
    EXPECT_FALSE(ReadProgramRecord(db).has_value());

    db->Execute(QStringLiteral("INSERT INTO tKOJI VALUES (1, '国道改良工事', '2024', 'K-1', '一般国道1号', '20240401', "
                               "'20250331', '大和建設', '監督 太郎', 'kantoku@example.jp')"));
    // A second row with only ID and KojiName filled. If the reader took the last row, the name
    // would be this one and the other fields would be empty.
    db->Execute(QStringLiteral("INSERT INTO tKOJI (ID, KojiName) VALUES (2, '二行目')"));
    // Major and Minor are stored as integers, yet the record gives them as text, "1" and "0".
    db->Execute(QStringLiteral("INSERT INTO tSYSINFO VALUES ('Dovetrace', 1, 0)"));
    const std::optional<ProjectRecord> koji = ReadProjectRecord(db);
    ASSERT_TRUE(koji.has_value());
    EXPECT_EQ(koji->name, QStringLiteral("国道改良工事"));
    EXPECT_EQ(koji->year, QStringLiteral("2024"));
    EXPECT_EQ(koji->number, QStringLiteral("K-1"));
    EXPECT_EQ(koji->place, QStringLiteral("一般国道1号"));
    EXPECT_EQ(koji->begin, QStringLiteral("20240401"));
    EXPECT_EQ(koji->end, QStringLiteral("20250331"));
    EXPECT_EQ(koji->contractor, QStringLiteral("大和建設"));
    EXPECT_EQ(koji->orderChargeName, QStringLiteral("監督 太郎"));
    EXPECT_EQ(koji->orderChargeEmail, QStringLiteral("kantoku@example.jp"));
    const std::optional<ProgramRecord> program = ReadProgramRecord(db);
    ASSERT_TRUE(program.has_value());
    EXPECT_EQ(program->appName, QStringLiteral("Dovetrace"));
    EXPECT_EQ(program->major, QStringLiteral("1"));
    EXPECT_EQ(program->minor, QStringLiteral("0"));
}

// The table has no OrderChargeEmail or CompName column, so a reader that named every column in one
// fixed SELECT would fail here; the columns that do exist must still be read.
TEST_F(ProjectRecordTest, AColumnAnOlderLayoutLacksReadsAsEmpty)
{
    kojiTable("ID INTEGER, KojiName TEXT, KojiRosen TEXT");
    db->Execute(QStringLiteral("INSERT INTO tKOJI VALUES (1, '旧形式の工事', '県道')"));
    const std::optional<ProjectRecord> koji = ReadProjectRecord(db);
    ASSERT_TRUE(koji.has_value());
    EXPECT_EQ(koji->name, QStringLiteral("旧形式の工事"));
    EXPECT_EQ(koji->place, QStringLiteral("県道"));
    EXPECT_TRUE(koji->orderChargeEmail.isEmpty());
    EXPECT_TRUE(koji->contractor.isEmpty());
}

TEST_F(ProjectRecordTest, ANewProjectsNameAndDatesGoIntoTheTemplatesRowOrANewOne)
{
    kojiTable("ID INTEGER, KojiName TEXT, KojiNendo TEXT, KojiBegin TEXT, KojiEnd TEXT, KojiRosen TEXT");
    const QDate today(2024, 7, 9);
    // tKOJI is still empty, so this call has to add the row. From 9 July 2024 it writes the year
    // "2024" and the same begin and end, "20240709", with month and day padded to two digits.
    WriteNewProjectNameAndDates(db, QStringLiteral("新しい工事"), today);
    std::optional<ProjectRecord> koji = ReadProjectRecord(db);
    ASSERT_TRUE(koji.has_value());
    EXPECT_EQ(koji->name, QStringLiteral("新しい工事"));
    EXPECT_EQ(koji->year, QStringLiteral("2024"));
    EXPECT_EQ(koji->begin, QStringLiteral("20240709"));
    EXPECT_EQ(koji->end, QStringLiteral("20240709"));

    // Fills a column that the name-and-dates call is not meant to touch, so the next call shows
    // whether it keeps the rest of the row.
    db->Execute(QStringLiteral("UPDATE tKOJI SET KojiRosen = '市道'"));
    // The date moves on by one day, so an end of "20240710" proves that the dates were written
    // again and not left from the first call.
    WriteNewProjectNameAndDates(db, QStringLiteral("名前を変えた工事"), today.addDays(1));
    koji = ReadProjectRecord(db);
    EXPECT_EQ(koji->name, QStringLiteral("名前を変えた工事"));
    EXPECT_EQ(koji->end, QStringLiteral("20240710"));
    EXPECT_EQ(koji->place, QStringLiteral("市道")); // the template's other fields stay
    // One row after two calls shows that the second call changed the existing row instead of
    // adding another.
    EXPECT_EQ(db->OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM tKOJI"))->Value(0).toInt(), 1);
}

} // namespace
