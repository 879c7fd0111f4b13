// The others readers of both families: sub-folders with their documents, original files listed from
// their sub-folder on the medium, the check against the index file's folders, a hostile sub-folder
// name told, and the older file's document kinds.
#include "xmlxc/import/ImportOTHRS.h"

#include "ImportTestProject.h"

using namespace dt;

namespace DT_FILE_LOCAL {

// Reads files of other documents into the project database and checks the rows, the list of files
// to copy and the wording of the messages. A test delivers the XML, hands its path to run, and
// afterwards looks at the database through rows and at the findings through messages. The folders
// of the index file are an extra input that a test gives the reader before run. The reader keeps
// its lists after the reading, so they are checked on the same object.
class OthrsReaderTest : public test::ImportProject
{
protected:
    // The three setters come before ImportXML, which reads their values. The base class parameter
    // lets both ImportOTHRS02 and ImportOTHRS03 pass through here.
    bool run(ImportOthrsReader &reader, const QString &file)
    {
        reader.setOthrsFile(file);
        reader.setDatabaseFile(database);
        reader.setFeedback(ui::Seam());
        return reader.ImportXML();
    }
    // Gives the display texts in the order they were logged. Comparing the whole list with the
    // expected one also catches a message too many, which a search for one text would miss.
    static QStringList messages(const ImportReader &reader)
    {
        QStringList out;
        for (const CErrorLog &e : reader.ErrorLogs())
            out << e.DisplayText();
        return out;
    }
};

TEST_F(OthrsReaderTest, The03GoldenFileGivesSubFoldersDocumentsAndFilesFromTheirSubFolder)
{
    ImportOTHRS03 reader;
    ASSERT_TRUE(run(reader, deliverBytes(QStringLiteral("OTHRS/OTHRS.XML"), test::ReadFile(golden(QStringLiteral("OTHRS03.XML"))))));
    EXPECT_EQ(reader.ErrorLogs().Count(), 0);
    // value(0) gives an empty string when there is no row, so a missing sub-folder shows up as a
    // failed comparison and not as an index out of range.
    EXPECT_EQ(rows(QStringLiteral("SELECT FolderID, FolderName, FolderNameJP, vno FROM tOTHRS_SUBFOLDER ORDER BY FolderID")).value(0),
              QStringLiteral("1|ORG001|施工体制&台帳|1"));
    const QStringList documents = rows(QStringLiteral("SELECT OthrsID, SubFolderID, SubFolderName, vno, othrsname, SerialNo FROM tOTHRS ORDER BY OthrsID"));
    ASSERT_GE(documents.size(), 3);
    // OthrsID runs through the whole file while vno counts within a sub-folder: the documents of
    // ORG001 have vno 1 and 2, and the third document, the first of ORG007, has vno 1 again.
    EXPECT_EQ(documents[0], QStringLiteral("1|1|ORG001|1|体制表|1"));
    EXPECT_EQ(documents[1], QStringLiteral("2|1|ORG001|2|台帳 <第1版>|2"));
    // section with 0 to 3 keeps the first four columns and leaves the name and serial number out
    // of the comparison.
    EXPECT_EQ(documents[2].section(u'|', 0, 3), QStringLiteral("3|2|ORG007|1"));
    EXPECT_EQ(rows(QStringLiteral("SELECT LinkID, Reserve, vno FROM tOTHRS_ORGFILES_RESERVE")).value(0), QStringLiteral("1|体制表の予備|1"));
    // The sub-folder is part of the source path, but not of the target: ORG001 on the medium
    // becomes the one ORG folder of the project.
    EXPECT_EQ(reader.Files().Item(1)->SrcFileName, QStringLiteral("\\OTHRS\\ORG001\\ORG01_01.PDF"));
    EXPECT_EQ(reader.Files().Item(1)->FileName, project + QStringLiteral("\\OTHRS\\ORG\\ORG01_01.PDF"));
    EXPECT_EQ(reader.Folders().Item(1)->FolderName(), QStringLiteral("ORG001"));
}

TEST_F(OthrsReaderTest, SubFoldersAreCheckedAgainstTheIndexFile)
{
    // The file has B and C, the index A and B. C is reported because the index lacks it; A, which
    // the file does not mention, gives no message. The finding does not fail the reading.
    const QString body = QStringLiteral("<サブフォルダ情報><その他サブフォルダ名>B</その他サブフォルダ名><その他サブフォルダ日本語名>び</その他サブフォルダ日本語名></サブフォルダ情報>"
                                        "<サブフォルダ情報><その他サブフォルダ名>C</その他サブフォルダ名></サブフォルダ情報>");
    OrgFolders index;
    index.Add(QStringLiteral("A"), QStringLiteral("あ"));
    index.Add(QStringLiteral("B"), QStringLiteral("び"));
    ImportOTHRS03 reader;
    // The reader is given the address of index, which is declared before it and so is destroyed
    // after it.
    reader.setINDC_Folders(&index);
    ASSERT_TRUE(run(reader, deliver(QStringLiteral("O.XML"), test::Xml03(QStringLiteral("othrsdata"), body))));
    EXPECT_EQ(messages(reader), QStringList{QStringLiteral("その他資料管理項目の \"C\" サブフォルダ情報が工事管理項目の「その他オリジナルフォルダ情報」に含まれていません。")});
}

TEST_F(OthrsReaderTest, AHostileSubFolderNameListsNoFileAndIsTold)
{
    const QString body = QStringLiteral("<サブフォルダ情報><その他サブフォルダ名>..\\..</その他サブフォルダ名><その他資料情報><資料名>X</資料名>"
                                        "<オリジナルファイル情報><オリジナルファイル名>A.PDF</オリジナルファイル名></オリジナルファイル情報>"
                                        "</その他資料情報></サブフォルダ情報>");
    ImportOTHRS03 reader;
    // Refused: the reading ends as a failure, and neither the name nor the file's name is kept.
    EXPECT_FALSE(run(reader, deliver(QStringLiteral("O.XML"), test::Xml03(QStringLiteral("othrsdata"), body))));
    EXPECT_EQ(reader.Files().Count(), 0);
    ASSERT_GE(reader.ErrorLogs().Count(), 1);
    // toNativeSeparators turns the slashes into backslashes on Windows and leaves them elsewhere,
    // so the expected text follows the platform the test runs on.
    EXPECT_TRUE(messages(reader)[0].contains(QDir::toNativeSeparators(QStringLiteral("「../..」"))));
    EXPECT_TRUE(test::ShowsNamesPlainly(messages(reader)));
    // The filter looks for the dots within the names, so a row with an empty name may remain; what
    // must not be stored is the name itself. The file name below is checked the same way.
    EXPECT_EQ(rows(QStringLiteral("SELECT FolderName FROM tOTHRS_SUBFOLDER")).filter(QStringLiteral("..")), QStringList());
    EXPECT_EQ(rows(QStringLiteral("SELECT FileName FROM tOTHRS_ORGFILES")).filter(QStringLiteral("A.PDF")), QStringList());
}

TEST_F(OthrsReaderTest, TheOlderFileSortsDocumentsByKindAndTheOtherFamilyIsAFailure)
{
    // Two documents without sub-folder elements, the second also without a serial number.
    const QString body = QStringLiteral("<その他資料情報><シリアル番号>7</シリアル番号><その他資料種類>段階確認書</その他資料種類>"
                                        "<その他><予備>r</予備></その他></その他資料情報>"
                                        "<その他資料情報><その他資料種類>メモ</その他資料種類></その他資料情報>");
    ImportOTHRS02 reader;
    ASSERT_TRUE(run(reader, deliver(QStringLiteral("O.XML"), test::Xml03(QStringLiteral("othrsdata"), body, QStringLiteral("02")))));
    // The kind picks the SubFolderID, 2 for the first document and 3 for the second. vno still
    // goes 1, 2 although the sub-folders differ, unlike in the newer family. The missing serial
    // number leaves its column empty.
    EXPECT_EQ(rows(QStringLiteral("SELECT OthrsID, SerialNo, SubFolderID, vno FROM tOTHRS ORDER BY OthrsID")),
              (QStringList{QStringLiteral("1|7|2|1"), QStringLiteral("2||3|2")}));
    EXPECT_EQ(rows(QStringLiteral("SELECT OthrsID, Reserve, vno FROM tOTHRS_RESERVE")), QStringList{QStringLiteral("1|r|1")});

    // Same body and version as above; the reader of the other family is what makes it fail.
    ImportOTHRS03 newer;
    EXPECT_FALSE(run(newer, deliver(QStringLiteral("O2.XML"), test::Xml03(QStringLiteral("othrsdata"), body, QStringLiteral("02")))));
    EXPECT_EQ(newer.ErrorLogs().Count(), 1);
}

} // namespace
