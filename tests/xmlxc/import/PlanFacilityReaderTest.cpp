// The plan and facility readers of both families on our golden files and on hand-made files: the
// document rows numbered by their place, original files listed for the copy, remarks and reserve
// lines, software rows, and files of the wrong family or with names leaving their folder told.
#include "xmlxc/import/ImportPLAN.h"

#include "ImportTestProject.h"

#include "common/basFileIO.h"

using namespace dt;

namespace DT_FILE_LOCAL {

// Runs a plan or facility reader against a test database and then checks three results side by
// side: the table rows, the list of files to copy and the error log. Each test delivers a
// document, passes it to a fresh reader through the shared run helper and queries the database the
// reader filled. The database belongs to the fixture, so rows left by one reading are still there
// for the next reading in the same test.
class PlanFacilityReaderTest : public test::ImportProject
{
protected:
    // Document, database and feedback are all set before ImportXML starts; its result is returned
    // unchanged so that a test can expect failure as well as success.
    bool run(ImportPlanReader &reader, const QString &file)
    {
        reader.setDocumentFile(file);
        reader.setDatabaseFile(database);
        reader.setFeedback(ui::Seam());
        return reader.ImportXML();
    }
};

TEST_F(PlanFacilityReaderTest, The03PlanGoldenFileGivesPlansOriginalsRemarksAndTags)
{
    ImportPLAN03 reader;
    ASSERT_TRUE(run(reader, deliverBytes(QStringLiteral("PLAN/PLAN.XML"), test::ReadFile(golden(QStringLiteral("PLAN03.XML"))))));
    EXPECT_EQ(reader.ErrorLogs().Count(), 0);
    // Columns are joined by "|", so an absent note shows as nothing between two bars: plan 1 has
    // no CompNote and plan 3 has neither note. The second row also proves that escaped markup and
    // quotes arrive as plain characters.
    EXPECT_EQ(rows(QStringLiteral("SELECT PlanID, vno, SerialNo, Planname, CompNote, ordernote FROM tPLAN ORDER BY PlanID")),
              (QStringList{QStringLiteral("1|1|360|測量計画||発注者から"), QStringLiteral("2|2|5|仮設計画 <A&B>|請負者の\"説明\"|"),
                           QStringLiteral("3|3|12|品質管理計画||")}));
    EXPECT_EQ(rows(QStringLiteral("SELECT ID, PlanID, FileName, FileNameJP, SoftwareName, Naiyo, vno FROM tPLAN_ORGFILES ORDER BY ID")),
              (QStringList{QStringLiteral("1|2|PLA05_01.XLSX||Excel 2019|工程表|1"),
                           QStringLiteral("2|2|PLA05_02.PDF|施工計画書|Acrobat 9|施工計画書本文|2"),
                           QStringLiteral("3|2|PLA05_03.JPG|||現場写真|3")}));
    EXPECT_EQ(rows(QStringLiteral("SELECT PlanID, Reserve, vno FROM tPLAN_RESERVE ORDER BY ID")),
              (QStringList{QStringLiteral("2|予備A&1|1"), QStringLiteral("2|予備B|2")}));
    EXPECT_EQ(rows(QStringLiteral("SELECT SoftMakerTag, vno FROM tPLAN_SOFT")), QStringList{QStringLiteral("1|1")});
    EXPECT_EQ(sources(reader), (QStringList{QStringLiteral("\\PLAN\\ORG\\PLA05_01.XLSX"), QStringLiteral("\\PLAN\\ORG\\PLA05_02.PDF"),
                                            QStringLiteral("\\PLAN\\ORG\\PLA05_03.JPG")}));
    // Items count from 1. The entry holds the full path, the project folder followed by the same
    // backslashed tail that sources gives.
    EXPECT_EQ(reader.Files().Item(1)->FileName, project + QStringLiteral("\\PLAN\\ORG\\PLA05_01.XLSX"));
}

TEST_F(PlanFacilityReaderTest, TheOlderFacilityGoldenFileGivesItsSoftwareRowAndDocuments)
{
    ImportFACILITY02 reader;
    ASSERT_TRUE(run(reader, deliverBytes(QStringLiteral("FACILITY/FACILITY.XML"),
                                         test::ReadFile(golden(QStringLiteral("FACILITY01.XML"))))));
    EXPECT_EQ(reader.ErrorLogs().Count(), 0);
    EXPECT_EQ(rows(QStringLiteral("SELECT SoftwareName, SoftMakerName, SoftMakerTag FROM tFACILITY_SOFT")),
              QStringList{QStringLiteral("Tiverlo Dovetrace|株式会社ペルヴォン|1")});
    // QStringList::value counts from 0, so this is the second facility; if the row were missing it
    // would give an empty string and a failed comparison, not a crash.
    EXPECT_EQ(rows(QStringLiteral("SELECT FacilityID, SerialNo, FacilityName FROM tFACILITY ORDER BY FacilityID")).value(1),
              QStringLiteral("2|5|仮設計画 <A&B>"));
    EXPECT_EQ(sources(reader).value(0), QStringLiteral("\\FACILITY\\ORG\\FCL05_01.XLSX"));
}

TEST_F(PlanFacilityReaderTest, TheWrongFamilyABrokenFileAndAHostileNameAreTold)
{
    {
        ImportFACILITY02 reader; // an older facility file must say 01
        EXPECT_FALSE(run(reader, deliver(QStringLiteral("F.XML"), test::Xml03(QStringLiteral("facilitydata"), QString(), QStringLiteral("02")))));
        EXPECT_TRUE(reader.ErrorLogs().Item(1)->DisplayText().contains(QStringLiteral("「02」")));
    }
    {
        ImportPLAN03 reader;
        // The text stops inside a start tag, so the parser meets the end of input in the middle of
        // an element.
        EXPECT_FALSE(run(reader, deliverBytes(QStringLiteral("P.XML"), "<plandata DTD_version=\"03\"><施工")));
        EXPECT_EQ(reader.ErrorLogs().Count(), 1);
    }
    EXPECT_TRUE(rows(QStringLiteral("SELECT * FROM tPLAN")).isEmpty());
    // SUB\A.PDF climbs nowhere and is still refused, so staying below the folder is not enough for
    // a name to pass.
    for (const QString &name : {QStringLiteral("..\\..\\evil.txt"), QStringLiteral("/etc/passwd"), QStringLiteral("SUB\\A.PDF")}) {
        SCOPED_TRACE(name.toStdString());
        // The three names share one database, so plans left by the previous name are cleared
        // before the next reading.
        rows(QStringLiteral("DELETE * FROM tPLAN"));
        ImportPLAN03 reader;
        const QString body = QStringLiteral("<施工計画書情報><シリアル番号>1</シリアル番号><オリジナルファイル情報>"
                                            "<施工計画書オリジナルファイル名>%1</施工計画書オリジナルファイル名></オリジナルファイル情報>"
                                            "</施工計画書情報>")
                                 .arg(name);
        // Refused: the reading ends as a failure, and the row keeps no name.
        EXPECT_FALSE(run(reader, deliver(QStringLiteral("P.XML"), test::Xml03(QStringLiteral("plandata"), body))));
        // The filter keeps only rows containing the refused name, so a row with an empty FileName
        // is allowed.
        EXPECT_EQ(rows(QStringLiteral("SELECT FileName FROM tPLAN_ORGFILES")).filter(name), QStringList());
        EXPECT_EQ(reader.Files().Count(), 0);
        ASSERT_EQ(reader.ErrorLogs().Count(), 1);
        EXPECT_TRUE(reader.ErrorLogs().Item(1)->DisplayText().contains(NativeSeparators(name)));
        EXPECT_TRUE(test::ShowsNamesPlainly({reader.ErrorLogs().Item(1)->DisplayText()}));
    }
}

TEST_F(PlanFacilityReaderTest, ALongValueIsCutAndEmptyReserveLinesTakeNoRow)
{
    ImportPLAN03 reader;
    const QString body = QStringLiteral("<施工計画書情報><シリアル番号></シリアル番号><施工計画書名称>%1</施工計画書名称>"
                                        "<その他><請負者説明文></請負者説明文><予備>a</予備><予備></予備><予備>b</予備><予備>c</予備></その他>"
                                        "</施工計画書情報>")
                             .arg(QString(256, u'計'));
    ASSERT_TRUE(run(reader, deliver(QStringLiteral("P.XML"), test::Xml03(QStringLiteral("plandata"), body))));
    // Cutting is reported through this flag and does not fail the import, which returned true
    // above.
    EXPECT_TRUE(reader.CutString());
    // 256 characters go in and 255 remain. The limit counts characters, not Shift_JIS bytes, of
    // which 計 takes two.
    EXPECT_EQ(rows(QStringLiteral("SELECT Planname FROM tPLAN")), QStringList{QString(255, u'計')});
    // Four reserve elements a, empty, b, c give three rows numbered 1, 2, 3. An empty one uses up
    // no number; otherwise the result would be 1, 3, 4.
    EXPECT_EQ(rows(QStringLiteral("SELECT vno FROM tPLAN_RESERVE ORDER BY ID")),
              (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
}

} // namespace
