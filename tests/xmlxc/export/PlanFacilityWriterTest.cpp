// PLAN.XML and FACILITY.XML of both families written from a fixture project and compared with their
// golden files, with the delivery names, file records and findings of the original-file pass, the
// check mode that writes nothing into the project, and a locked project told as locked.
#include "xmlxc/export/ExportFACILITY.h"
#include "xmlxc/export/ExportPLAN.h"

#include "xmlxc/export/ExportTestProject.h"

#include <QFileInfo>

using namespace dt;

namespace DT_FILE_LOCAL {

// The plan and facility tables are built alike and differ in their names, the key column and the
// column of the record's name. With these held as data, one fill() serves both kinds. The key
// column is the same in all three tables, and the folder is the one on disk that holds ORG.
struct KindTables
{
    QString table, orgTable, reserveTable, key, name, folder;
};
const KindTables kPlan = {QStringLiteral("tPLAN"), QStringLiteral("tPLAN_ORGFILES"), QStringLiteral("tPLAN_RESERVE"),
                          QStringLiteral("PlanID"), QStringLiteral("PlanName"), QStringLiteral("PLAN")};
const KindTables kFacility = {QStringLiteral("tFACILITY"), QStringLiteral("tFACILITY_ORGFILES"),
                              QStringLiteral("tFACILITY_RESERVE"), QStringLiteral("FacilityID"),
                              QStringLiteral("FacilityName"), QStringLiteral("FACILITY")};

// Shares the rows and files between both kinds, so that the same expectations, such as serial 5
// giving names with 05_01, can be checked for plans and facilities.
class PlanFacilityWriterTest : public test::ExportProject
{
protected:
    // Three records, written in key order although their display order differs:
    //  key 1, serial 360: one file, for which no delivery name can be made;
    //  key 2, serial 5: two files of vno 1 that follow their files' times, and one of vno 2 that is
    //     missing from the folder; notes with markup characters and three reserve rows, one empty;
    //  key 3, serial 12: no files, no notes.
    void fill(const KindTables &k)
    {
        // Only table and column names are put into the text, since they cannot be bound; the
        // values are bound in column order.
        const QString insert = QStringLiteral("INSERT INTO %1 (%2, SerialNo, %3, CompNote, ordernote, vno) VALUES (?, ?, ?, ?, ?, ?)")
                                   .arg(k.table, k.key, k.name);
        // The last value is the display order: 3, 1, 2 for the keys 1, 2, 3.
        exec(insert, {1, QStringLiteral("360"), QStringLiteral("測量計画"), QString(), QStringLiteral("発注者から"), 3});
        exec(insert, {2, QStringLiteral("5"), QStringLiteral("仮設計画 <A&B>"), QStringLiteral("請負者の\"説明\""), QString(), 1});
        exec(insert, {3, QStringLiteral("12"), QStringLiteral("品質管理計画"), QString(), QString(), 2});

        const QString org = QStringLiteral("INSERT INTO %1 (ID, %2, FileName, SoftwareName, Naiyo, vno, Date, FileNameJP) "
                                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
                                .arg(k.orgTable, k.key);
        // The stored dates are far from the 2023 times of the files, so a test can tell whether
        // the file's date was written back.
        const QDateTime old(QDate(2001, 1, 1), QTime(0, 0));
        exec(org, {1, 1, QStringLiteral("測量.pdf"), QStringLiteral("Acrobat"), QStringLiteral("測量計画書"), 1, QVariant(), QString()});
        exec(org, {2, 2, QStringLiteral("施工計画.pdf"), QStringLiteral("Acrobat 9"), QStringLiteral("施工計画書本文"), 1, old,
                   QStringLiteral("施工計画書")});
        // This file is a day older than 施工計画.pdf, although its ID is higher. By file time it
        // becomes PLA05_01 and the other PLA05_02; going by ID would swap them.
        exec(org, {3, 2, QStringLiteral("工程表.xlsx"), QStringLiteral("Excel 2019"), QStringLiteral("工程表"), 1, old, QString()});
        // No file is made for this row. It still takes the third name, PLA05_03.JPG, but gets no
        // file record.
        exec(org, {4, 2, QStringLiteral("写真.JPG"), QString(), QStringLiteral("現場写真"), 2, QVariant(), QString()});
        orgFile(k.folder, QStringLiteral("測量.pdf"), "survey", QDateTime(QDate(2023, 1, 1), QTime(9, 0)));
        orgFile(k.folder, QStringLiteral("施工計画.pdf"), "plan-body", QDateTime(QDate(2023, 5, 2), QTime(9, 0)));
        orgFile(k.folder, QStringLiteral("工程表.xlsx"), "schedule!", QDateTime(QDate(2023, 5, 1), QTime(9, 0)));

        const QString reserve = QStringLiteral("INSERT INTO %1 (ID, %2, Reserve, vno) VALUES (?, ?, ?, ?)").arg(k.reserveTable, k.key);
        // Stored against their display order: by vno the empty row comes first, then 予備A&1, then
        // 予備B.
        exec(reserve, {1, 2, QStringLiteral("予備B"), 3});
        exec(reserve, {2, 2, QString(), 1});
        exec(reserve, {3, 2, QStringLiteral("予備A&1"), 2});
    }
};

TEST_F(PlanFacilityWriterTest, The03PlanFileIsWrittenAsTheGoldenFile)
{
    fill(kPlan);
    auto writer = run<ExportPLAN03>(6);
    ASSERT_TRUE(writer->ExportXML());
    expectGoldenBytes(save(*writer, QStringLiteral("PLAN.XML")), QStringLiteral("PLAN03.XML"));

    // The only finding is the file without a delivery name; the missing 写真.JPG is passed over
    // without a message.
    EXPECT_EQ(Messages(*writer),
              QStringList{QStringLiteral("施工計画書の測量.pdfの提出データ用ファイル名を作成できませんでした。")});

    // The files on disk are listed, the missing one is not.
    ASSERT_EQ(writer->Files().Count(), 2);
    const CFile *first = writer->Files().Item(1);
    EXPECT_EQ(first->FileName, QStringLiteral("\\PLAN\\ORG\\PLA05_01.XLSX"));
    EXPECT_EQ(first->SrcFileName, project + QStringLiteral("\\PLAN\\ORG\\工程表.xlsx"));
    // The nine bytes of "schedule!", which also shows that the older file was put first.
    EXPECT_EQ(first->FileLen, 9);
    EXPECT_EQ(first->SerialNo, 5);
    EXPECT_EQ(first->Category, category::Plan);
    EXPECT_EQ(first->MediaNo, 1);
    EXPECT_EQ(writer->Files().Item(2)->FileName, QStringLiteral("\\PLAN\\ORG\\PLA05_02.PDF"));
    // Just the two files found on disk, nine bytes each. The document is not counted, nor the file
    // without a delivery name.
    EXPECT_EQ(writer->NeedSpace(), 9 + 9);

    // The delivery names and the files' dates are written back; a file without a name gets none.
    EXPECT_EQ(column(QStringLiteral("SELECT OutputFileName FROM tPLAN_ORGFILES ORDER BY ID")),
              (QStringList{QString(), QStringLiteral("PLA05_02.PDF"), QStringLiteral("PLA05_01.XLSX"), QStringLiteral("PLA05_03.JPG")}));
    // Only the first ten characters, the date, are compared; the time of day is left out.
    EXPECT_EQ(column(QStringLiteral("SELECT Date FROM tPLAN_ORGFILES WHERE ID = 3")).value(0).left(10), QStringLiteral("2023/05/01"));

    // With code 7 and the style sheet asked for, the third line names PLAN.XSL; the rest is the same.
    auto sheet = run<ExportPLAN03>(7, true);
    const QByteArray withSheet = save(*sheet, QStringLiteral("PLAN7.XML"));
    // Splitting at the line feed leaves the carriage return at the end of each line, so the
    // inserted line needs one of its own. Index 2 is right after the declaration and the document
    // type.
    QList<QByteArray> lines = test::ReadFile(QStringLiteral(DT_SOURCE_DIR "/tests/xmlxc/export/golden/PLAN03.XML")).split('\n');
    lines.insert(2, "<?xml-stylesheet type=\"text/xsl\" href=\"PLAN.XSL\"?>\r");
    EXPECT_EQ(withSheet, lines.join('\n'));
}

TEST_F(PlanFacilityWriterTest, The02PlanFileIsWrittenAsTheGoldenFile)
{
    fill(kPlan);
    auto writer = run<ExportPLAN02>(1);
    ASSERT_TRUE(writer->ExportXML());
    expectGoldenBytes(save(*writer, QStringLiteral("PLAN.XML")), QStringLiteral("PLAN02.XML"));
    // The older writer does not offer the style sheet interface at all, so a caller has to test
    // for it before asking.
    EXPECT_EQ(dynamic_cast<IStyleSheet *>(writer.get()), nullptr);
}

TEST_F(PlanFacilityWriterTest, TheFacilityFilesOfBothFamiliesAreWrittenAsTheirGoldenFiles)
{
    fill(kFacility);
    auto writer03 = run<ExportFACILITY03>(11, true);
    expectGoldenBytes(save(*writer03, QStringLiteral("FACILITY.XML")), QStringLiteral("FACILITY03.XML"));
    // The name is formed as for plans, with FCL in place of PLA.
    EXPECT_EQ(writer03->Files().Item(1)->FileName, QStringLiteral("\\FACILITY\\ORG\\FCL05_01.XLSX"));
    EXPECT_EQ(writer03->Files().Item(1)->Category, category::Facility);
    EXPECT_EQ(Messages(*writer03),
              QStringList{QStringLiteral("設備図書の測量.pdfの提出データ用ファイル名を作成できませんでした。")});

    // The older family names the maker's contact only from the setting; nothing is invented.
    WriteAppSetting(QStringLiteral("Options"), QStringLiteral("MakerContact"), QStringLiteral("お問い合わせ: サポート窓口"));
    // The setting has to be written before this run, because the document is built inside it.
    auto writer02 = run<ExportFACILITY02>(2);
    expectGoldenBytes(save(*writer02, QStringLiteral("FACILITY.XML")), QStringLiteral("FACILITY01.XML"));
}

TEST_F(PlanFacilityWriterTest, HeaderLinesFollowTheCodeAndTheStyleSheetChoice)
{
    fill(kPlan);
    struct Case
    {
        std::int32_t code;
        bool sheet;
        QByteArray lines;
    };
    const QByteArray decl = "<?xml version=\"1.0\" encoding=\"shift_jis\" ?>\r\n";
    const QByteArray plan03 = "<!DOCTYPE plandata SYSTEM \"PLAN03.DTD\" >\r\n";
    // Each expected text ends with the start of the root element, so an extra header line would
    // fail too. Codes 10 and 11 differ only in the name of the style sheet, and code 0 gets none
    // although it is asked for.
    const Case cases[] = {
        {6, false, decl + plan03 + "<plandata"},
        {10, true, decl + plan03 + "<?xml-stylesheet type=\"text/xsl\" href=\"PLAN_03.XSL\"?>\r\n<plandata"},
        {11, true, decl + plan03 + "<?xml-stylesheet type=\"text/xsl\" href=\"PLAN.XSL\"?>\r\n<plandata"},
        // A project without standards: the declaration alone, so that the file still reads as Shift_JIS.
        {0, true, decl + "<plandata"},
    };
    for (const Case &c : cases) {
        auto writer = run<ExportPLAN03>(c.code, c.sheet);
        EXPECT_TRUE(save(*writer, QStringLiteral("P%1.XML").arg(c.code)).startsWith(c.lines)) << c.code;
    }
    // Asking for a style sheet makes no difference to the older family: the root element follows
    // the declaration.
    auto older = run<ExportFACILITY02>(7, true);
    EXPECT_TRUE(save(*older, QStringLiteral("F.XML")).startsWith(decl + "<facilitydata DTD_version=\"01\">"));
}

TEST_F(PlanFacilityWriterTest, TheCheckModeMarksEachFileWithItsSourceAndWritesNothingIntoTheProject)
{
    fill(kPlan);
    // Gives every row an old name first, so that names left alone can be told from names newly
    // written.
    exec(QStringLiteral("UPDATE tPLAN_ORGFILES SET OutputFileName = 'OLD.PDF'"));
    auto writer = run<ExportPLAN03>(6, false, true);
    const QString written = QString::fromUtf8(codepage::FromCP932(save(*writer, QStringLiteral("PLAN.XML"))).toUtf8());
    EXPECT_TRUE(written.contains(QStringLiteral("    PLA05_01.XLSX\r\n    <!--") + project + QStringLiteral("\\PLAN\\ORG\\工程表.xlsx-->\r\n")))
        << written.toStdString();
    // All four rows keep the old name, while the document above already shows the new one,
    // PLA05_01.XLSX.
    EXPECT_EQ(column(QStringLiteral("SELECT OutputFileName FROM tPLAN_ORGFILES")), QStringList(4, QStringLiteral("OLD.PDF")));
    EXPECT_EQ(column(QStringLiteral("SELECT Date FROM tPLAN_ORGFILES WHERE ID = 3")).value(0).left(10), QStringLiteral("2001/01/01"));
}

TEST_F(PlanFacilityWriterTest, TwoRecordsWithOneSerialNumberNeverDeliverTwoFilesUnderOneName)
{
    fill(kPlan);
    exec(QStringLiteral("UPDATE tPLAN SET SerialNo = '5' WHERE PlanID = 3"));
    // Record 3 now has serial 5 as well, so its first file would also be named PLA05_01.XLSX.
    // Record 2 comes first in key order and keeps that name.
    exec(QStringLiteral("INSERT INTO tPLAN_ORGFILES (ID, PlanID, FileName, vno) VALUES (9, 3, 'other.xlsx', 1)"));
    orgFile(QStringLiteral("PLAN"), QStringLiteral("other.xlsx"), "x", QDateTime(QDate(2023, 6, 1), QTime(0, 0)));
    auto writer = run<ExportPLAN03>(6);
    EXPECT_TRUE(Messages(*writer).contains(
        QStringLiteral("施工計画書のother.xlsxの提出データ用ファイル名 PLA05_01.XLSX がほかのファイルと重複するため、提出データに出力できませんでした。シリアル番号が重複していないか確認して下さい。")));
    // The same two files as without the clash. The refused file gets neither a record nor a stored
    // name, so the database does not promise a file that is not delivered.
    EXPECT_EQ(writer->Files().Count(), 2);
    EXPECT_EQ(column(QStringLiteral("SELECT OutputFileName FROM tPLAN_ORGFILES WHERE ID = 9")), QStringList{QString()});
}

TEST_F(PlanFacilityWriterTest, WithoutDataOrProjectThereIsNothingToSave)
{
    // Empty tables still give a successful build, but ExportXML returns false because there is
    // nothing to deliver.
    auto empty = run<ExportPLAN03>(6);
    EXPECT_FALSE(empty->ExportXML());
    EXPECT_EQ(empty->Files().Count(), 0);

    ExportPLAN03 missing;
    missing.setDatabaseFile(project + QStringLiteral("\\none\\index.dt"));
    // Saving before a document is built must fail without leaving an empty file behind.
    EXPECT_FALSE(missing.SaveXMLDoc(out + QStringLiteral("/early.XML")));
    EXPECT_FALSE(QFileInfo::exists(out + QStringLiteral("/early.XML")));
    EXPECT_FALSE(missing.CreateXMLDoc());
    EXPECT_FALSE(missing.ExportXML());
    EXPECT_EQ(missing.ErrorLogs().Count(), 1);
}

TEST_F(PlanFacilityWriterTest, AProjectHeldByTheProgramIsWrittenThroughItsConnectionOrToldAsLocked)
{
    fill(kPlan);
    // The writer is meant to run into the lock here, so the wait is cut short. The setting is not
    // tied to one connection and has to be put back at the end.
    dao::DBEngine::setBusyTimeout(50);
    // The main program holds a write transaction on the project.
    GetWorkspace()->BeginTrans();
    // Sets each value to itself: the data stay as they are, but the open transaction becomes one
    // that writes.
    exec(QStringLiteral("UPDATE tPLAN SET vno = vno"));

    auto own = run<ExportPLAN03>(6);
    // The lock stops only the writing back of names and dates. Reading still works, so the
    // document is built and the trouble is told as a message.
    EXPECT_TRUE(own->ExportXML());
    const QStringList told = Messages(*own);
    EXPECT_TRUE(told.contains(QStringLiteral("施工計画書のオリジナルファイルの提出データ用ファイル名と日付をプロジェクトに書き込めませんでした。"
                                             "ほかのプログラムがプロジェクトのデータベースを使用中です。")))
        << told.join(u'\n').toStdString();

    // Handed the program's workspace, the writer writes through the program's own connection.
    ExportPLAN03 shared;
    shared.setStandardType(6);
    shared.setDatabaseFile(GetProjectDBPath());
    // Has to be set before CreateXMLDoc, since the names are written back during the build.
    shared.setReferWorkspace(GetWorkspace());
    ASSERT_TRUE(shared.CreateXMLDoc());
    // Only the usual finding is left; the message about the locked project must not appear.
    EXPECT_EQ(Messages(shared), QStringList{QStringLiteral("施工計画書の測量.pdfの提出データ用ファイル名を作成できませんでした。")});
    // The names were written inside the program's own transaction, so this commit is what makes
    // them permanent.
    GetWorkspace()->CommitTrans();
    EXPECT_EQ(column(QStringLiteral("SELECT OutputFileName FROM tPLAN_ORGFILES WHERE ID = 2")), QStringList{QStringLiteral("PLA05_02.PDF")});
    // Restores the waiting time for the tests that run after this one.
    dao::DBEngine::setBusyTimeout(5000);
}

TEST_F(PlanFacilityWriterTest, AReplacementForACharacterShiftJisLacksIsToldNeverSilent)
{
    fill(kPlan);
    // The first character lies outside the basic plane and takes two UTF-16 units. It must come
    // out as one question mark, not two.
    exec(QStringLiteral("UPDATE tPLAN SET PlanName = '𠮷野家の計画' WHERE PlanID = 3"));
    auto writer = run<ExportPLAN03>(6);
    const QString written = codepage::FromCP932(save(*writer, QStringLiteral("PLAN.XML")));
    EXPECT_TRUE(written.contains(QStringLiteral("<施工計画書名称>?野家の計画</施工計画書名称>")));
    // The message quotes the text before and after the replacement and names the output file, so
    // the user can find the entry to correct.
    EXPECT_TRUE(Messages(*writer).contains(QStringLiteral(
        "「𠮷野家の計画」には Shift_JIS で書けない文字があるため、「?野家の計画」として PLAN.XML に出力しました。"
        "元の文字で提出する必要がある場合は、入力内容を直してからもう一度作成して下さい。")))
        << Messages(*writer).join(u'\n').toStdString();
}

} // namespace
