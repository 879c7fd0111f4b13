// OTHRS.XML of both families written from a fixture project and compared with their golden files:
// the sub-folders with their naming settings and the renumbering of the 03 family, the kinds and
// document numbers of the 02 family, and the names that cannot be made or would meet.
#include "xmlxc/export/ExportOTHRS02.h"
#include "xmlxc/export/ExportOTHRS03.h"

#include "xmlxc/export/ExportTestProject.h"

using namespace dt;

namespace DT_FILE_LOCAL {

// Builds the list of other documents for both families and checks what the writers leave behind:
// the XML, the delivery names and serial numbers stored in tOTHRS_ORGFILES, the records of files
// to copy and the messages. document() and file() insert the rows; fillCurrent() arranges them in
// sub-folders for the 03 writer, fillEarlier() by kind for the 02 writer. run() already stores the
// names, so a test can read them back without calling ExportXML(). Most expected values follow
// from the ids passed to the helpers, so changing an id changes golden files and sizes.
class OthrsWriterTest : public test::ExportProject
{
protected:
    // The notes depend on the id: document 1 gets a storage place, 10 a CompNote and 11 an
    // ordernote. Two of these texts contain characters that XML must escape.
    void document(int id, int subFolder, const QString &name, int vno, const QString &kind = QString(),
                  const QString &serial = QString())
    {
        exec(QStringLiteral("INSERT INTO tOTHRS (OthrsID, SubFolderID, othrsname, othrstypename, SerialNo, vno, storage, "
                            "CompNote, ordernote) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {id, subFolder, name, kind, serial, vno, id == 1 ? QStringLiteral("本社<倉庫>") : QString(),
              id == 10 ? QStringLiteral("請負者&説明") : QString(), id == 11 ? QStringLiteral("発注者説明") : QString()});
    }

    // Every row starts with serial number 99, a marker that shows afterwards whether the writer
    // renumbered it. ReserveLinkID is set to the file's own id.
    void file(int id, int documentId, const QString &name, int vno, bool onDisk = true, const QString &jp = QString())
    {
        exec(QStringLiteral("INSERT INTO tOTHRS_ORGFILES (ID, OthrsID, FileName, SoftwareName, Naiyo, vno, FileNameJP, "
                            "ReserveLinkID, SerialNo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, '99')"),
             {id, documentId, name, QStringLiteral("Soft %1").arg(id), QStringLiteral("内容%1").arg(id), vno, jp, id});
        // The content is as many bytes as the id, and the date is that day of January 2023, so
        // file 3 has 3 bytes and is dated 3 January. Ids of files on disk must therefore stay
        // between 1 and 31.
        if (onDisk)
            orgFile(QStringLiteral("OTHRS"), name, QByteArray(id, 'x'), QDateTime(QDate(2023, 1, id), QTime(0, 0)));
    }

    // Sub-folders ORG001 (two documents whose display order is the reverse of their ids), ORG007
    // (id 2: its files are numbered 7), DOC (its own naming: prefix DOC, "-", no folder code, three
    // places), ORG004 without documents; and a document in no sub-folder.
    void fillCurrent()
    {
        exec(QStringLiteral("DELETE FROM tOTHRS_SUBFOLDER"));
        // OutputFileName decides whether a folder's own naming settings count. ORG007 has '1', so
        // its X, X, 5, 5 are ignored and its first file becomes ORG07_01.XLS. DOC has '2', so its
        // prefix, separator and three places give DOC-001.XLSX.
        exec(QStringLiteral(
            "INSERT INTO tOTHRS_SUBFOLDER (FolderID, FolderName, FolderNameJP, vno, OutputFileName, ExpFileNameStr1, "
            "ExpFileNameStr2, ExpFileNameFolderNo, ExpFileNameFileNo) VALUES "
            "(1, 'ORG001', '施工体制&台帳', 1, '1', '', '', 0, 0), (2, 'ORG007', '', 2, '1', 'X', 'X', 5, 5), "
            "(3, 'DOC', '書類', 3, '2', 'DOC', '-', 0, 3), (4, 'ORG004', '空き', 4, '', '', '', 0, 0)"));
        document(10, 1, QStringLiteral("体制表"), 2);
        document(11, 1, QStringLiteral("台帳 <第1版>"), 1);
        document(12, 2, QStringLiteral("安全書類"), 1);
        document(13, 2, QStringLiteral("添付なし"), 2);
        document(14, 3, QStringLiteral("報告"), 1);
        // SubFolderID 0 matches no row of tOTHRS_SUBFOLDER, which is what leaves this document
        // outside the sub-folders.
        document(15, 0, QStringLiteral("どこにもない"), 1);
        file(1, 10, QStringLiteral("a.pdf"), 1, true, QStringLiteral("体制表本体"));
        file(2, 11, QStringLiteral("b.doc"), 1);
        file(3, 12, QStringLiteral("c.xls"), 1);
        file(4, 14, QStringLiteral("report.xlsx"), 1);
        file(5, 15, QStringLiteral("z.pdf"), 1);
        file(6, 12, QStringLiteral("gone.pdf"), 2, false);
        // The reserve texts of file 4 are inserted against their display order and include an
        // empty one, so the golden file shows how vno and blanks are treated.
        exec(QStringLiteral("INSERT INTO tOTHRS_ORGFILES_RESERVE (id, LinkID, Reserve, vno) VALUES (1, 4, '予備&2', 2), "
                            "(2, 4, '予備1', 1), (3, 4, '', 3), (4, 1, '体制表の予備', 1)"));
        exec(QStringLiteral("UPDATE tOTHRS_ORGFILES SET ReserveLinkID = 1 WHERE ID = 1"));
    }

    // Documents in id order: a 工事履行報告書 without files, a 段階確認書 with a.pdf, a 工事履行報告書
    // with b.doc, c.xls and README., and a document of another kind with two files.
    void fillEarlier()
    {
        // This report has no files but still uses up number 1 of its kind, so the files of the
        // second report are named PRG02.
        document(1, 0, QStringLiteral("履行報告1"), 1, QStringLiteral("工事履行報告書"), QStringLiteral("1"));
        document(2, 0, QStringLiteral("段階確認"), 2, QStringLiteral("段階確認書"), QStringLiteral("2"));
        document(3, 0, QStringLiteral("履行報告2"), 3, QStringLiteral("工事履行報告書"), QStringLiteral("3"));
        document(4, 0, QStringLiteral("その他"), 4, QStringLiteral("(その他)"), QStringLiteral("4"));
        file(1, 2, QStringLiteral("a.pdf"), 1);
        file(2, 3, QStringLiteral("b.doc"), 1);
        file(3, 3, QStringLiteral("c.xls"), 2);
        file(4, 3, QStringLiteral("README."), 3);
        file(5, 4, QStringLiteral("d.pdf"), 1);
        file(6, 4, QStringLiteral("e.pdf"), 2);
        exec(QStringLiteral("INSERT INTO tOTHRS_RESERVE (ID, OthrsID, Reserve, vno) VALUES (1, 3, '予備&1', 1)"));
    }
};

TEST_F(OthrsWriterTest, The03FileGroupsTheDocumentsBySubFolderAndNamesTheFilesBySubFolderSettings)
{
    fillCurrent();
    // Names and serial numbers count in different orders. In ORG001 the file a.pdf of document 10
    // becomes ORG01_01.PDF but gets serial number 2, because document 11 comes first in display
    // order.
    auto writer = run<ExportOTHRS03>(11, true);
    ASSERT_TRUE(writer->ExportXML());
    expectGoldenBytes(save(*writer, QStringLiteral("OTHRS.XML")), QStringLiteral("OTHRS03.XML"));
    // Neither the file missing from disk nor the document outside the sub-folders produces a
    // message.
    EXPECT_TRUE(Messages(*writer).isEmpty()) << Messages(*writer).join(u'\n').toStdString();

    // Folder records for every named sub-folder, the files in their sub-folder with their new serial
    // numbers; the missing file is named but not listed.
    EXPECT_EQ(FileRecords(*writer), (QStringList{
                                    QStringLiteral("\\OTHRS\\ORG001|2048|0|0|6"),
                                    QStringLiteral("\\OTHRS\\ORG001\\ORG01_01.PDF|1|1|2|6"),
                                    QStringLiteral("\\OTHRS\\ORG001\\ORG01_02.DOC|2|1|1|6"),
                                    QStringLiteral("\\OTHRS\\ORG007|2048|0|0|6"),
                                    QStringLiteral("\\OTHRS\\ORG007\\ORG07_01.XLS|3|1|3|6"),
                                    QStringLiteral("\\OTHRS\\DOC|2048|0|0|6"),
                                    QStringLiteral("\\OTHRS\\DOC\\DOC-001.XLSX|4|1|5|6"),
                                    QStringLiteral("\\OTHRS\\ORG004|2048|0|0|6"),
                                }));
    // Only files that are listed count, by their size of one to four bytes. The 2048 of the folder
    // records, the missing file and the five-byte file outside the sub-folders add nothing.
    EXPECT_EQ(writer->NeedSpace(), 1 + 2 + 3 + 4);
    // Renumbered across the sub-folders in the order sub-folder, document display order, file; the
    // file of the document in no sub-folder keeps its number.
    EXPECT_EQ(column(QStringLiteral("SELECT SerialNo || ':' || OutputFileName FROM tOTHRS_ORGFILES ORDER BY ID")),
              (QStringList{QStringLiteral("2:ORG01_01.PDF"), QStringLiteral("1:ORG01_02.DOC"), QStringLiteral("3:ORG07_01.XLS"),
                           QStringLiteral("5:DOC-001.XLSX"), QStringLiteral("99:"), QStringLiteral("4:ORG07_02.PDF")}));
}

TEST_F(OthrsWriterTest, TheCheckModeRenumbersInTheFileOnlyAndNamesTheSources)
{
    fillCurrent();
    auto writer = run<ExportOTHRS03>(6, false, true);
    const QString written = codepage::FromCP932(save(*writer, QStringLiteral("OTHRS.XML")));
    // The comment gives the path of the user's own file, which lies in the common ORG folder and
    // not in a folder named after its sub-folder.
    EXPECT_TRUE(written.contains(QStringLiteral("<シリアル番号>2</シリアル番号>\r\n    <オリジナルファイル名>\r\n     ORG01_01.PDF\r\n     <!--") +
                                 project + QStringLiteral("\\OTHRS\\ORG\\a.pdf-->")))
        << written.toStdString();
    // A single distinct value of 99 proves that no row was renumbered, although the XML above
    // already shows number 2.
    EXPECT_EQ(column(QStringLiteral("SELECT DISTINCT SerialNo FROM tOTHRS_ORGFILES")), QStringList{QStringLiteral("99")});
}

TEST_F(OthrsWriterTest, CodesPastTheLettersNeverPutTwoFilesUnderOneName)
{
    exec(QStringLiteral("DELETE FROM tOTHRS_SUBFOLDER"));
    // The settings give one place to the folder and one to the file: prefix F, 5 from FolderID, an
    // underscore, then a single character for the file.
    exec(QStringLiteral("INSERT INTO tOTHRS_SUBFOLDER (FolderID, FolderName, vno, OutputFileName, ExpFileNameStr1, ExpFileNameStr2, "
                        "ExpFileNameFolderNo, ExpFileNameFileNo) VALUES (5, 'ONE', 1, '2', 'F', '_', 1, 1)"));
    document(20, 5, QStringLiteral("多数"), 1);
    // The 37 inserts are committed together instead of one by one. The files are not put on disk,
    // as naming them does not need them there.
    GetWorkspace()->BeginTrans();
    for (int i = 1; i <= 37; ++i)
        file(100 + i, 20, QStringLiteral("f%1.pdf").arg(i), i, false);
    GetWorkspace()->CommitTrans();
    auto writer = run<ExportOTHRS03>(6);
    const QStringList names = column(QStringLiteral("SELECT OutputFileName FROM tOTHRS_ORGFILES ORDER BY ID"));
    // The list counts from 0, so index 8 is the ninth file. One place holds the digits 1 to 9 and
    // then A to Z, 9 + 26 = 35 names in all, which makes index 34 the last one with a name.
    EXPECT_EQ(names.value(8), QStringLiteral("F5_9.PDF"));
    EXPECT_EQ(names.value(9), QStringLiteral("F5_A.PDF"));
    EXPECT_EQ(names.value(34), QStringLiteral("F5_Z.PDF"));
    // Files 36 and 37 would both fall on F5_Z.PDF again. They keep an empty name, and each gets
    // its own message below.
    EXPECT_EQ(names.value(35), QString());
    EXPECT_EQ(names.value(36), QString());
    EXPECT_EQ(Messages(*writer),
              (QStringList{QStringLiteral("その他資料のf36.pdfの提出データ用ファイル名 F5_Z.PDF がほかのファイルと重複するため、"
                                          "提出データに出力できませんでした。サブフォルダのファイル名の桁数を増やして下さい。"),
                           QStringLiteral("その他資料のf37.pdfの提出データ用ファイル名 F5_Z.PDF がほかのファイルと重複するため、"
                                          "提出データに出力できませんでした。サブフォルダのファイル名の桁数を増やして下さい。")}));
}

TEST_F(OthrsWriterTest, The02FileNamesFilesByKindAndDocumentNumber)
{
    fillEarlier();
    auto writer = run<ExportOTHRS02>(1);
    ASSERT_TRUE(writer->ExportXML());
    expectGoldenBytes(save(*writer, QStringLiteral("OTHRS.XML")), QStringLiteral("OTHRS02.XML"));
    EXPECT_EQ(dynamic_cast<IStyleSheet *>(writer.get()), nullptr);
    // README. has nothing after its dot to use as an extension, and d.pdf and e.pdf belong to a
    // kind without a name prefix. Each of them is reported and left without a delivery name.
    EXPECT_EQ(Messages(*writer), (QStringList{
                                     QStringLiteral("その他資料のREADME.の提出データ用ファイル名を作成できませんでした。"),
                                     QStringLiteral("その他資料のd.pdfの提出データ用ファイル名を作成できませんでした。"),
                                     QStringLiteral("その他資料のe.pdfの提出データ用ファイル名を作成できませんでした。"),
                                 }));
    // Documents are counted separately per kind: the 段階確認書 is the first of its kind and gives
    // CHK01, while document 3 is the second 工事履行報告書 and gives PRG02. The list is kept because the
    // second build must produce it again.
    const QStringList expected{QStringLiteral("CHK01_01.PDF"), QStringLiteral("PRG02_01.DOC"), QStringLiteral("PRG02_02.XLS"),
                               QString(), QString(), QString()};
    EXPECT_EQ(column(QStringLiteral("SELECT OutputFileName FROM tOTHRS_ORGFILES ORDER BY ID")), expected);
    EXPECT_EQ(FileRecords(*writer), (QStringList{QStringLiteral("\\OTHRS\\ORG\\CHK01_01.PDF|1|1|2|6"),
                                             QStringLiteral("\\OTHRS\\ORG\\PRG02_01.DOC|2|1|3|6"),
                                             QStringLiteral("\\OTHRS\\ORG\\PRG02_02.XLS|3|1|3|6")}));

    // A second build counts the documents from the start again.
    exec(QStringLiteral("UPDATE tOTHRS_ORGFILES SET OutputFileName = ''"));
    // The stored names were cleared, so what is read next comes from this build. If the counts
    // carried on from the first one, a.pdf would become CHK02_01.PDF and b.doc PRG04_01.DOC.
    ASSERT_TRUE(writer->CreateXMLDoc());
    EXPECT_EQ(column(QStringLiteral("SELECT OutputFileName FROM tOTHRS_ORGFILES ORDER BY ID")), expected);
}

} // namespace
