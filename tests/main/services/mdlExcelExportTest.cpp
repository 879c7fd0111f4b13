// The submitted-file list: the export's file list read back as the export writes it, and each
// entry on the sheet of its delivery category under the project's guideline.
#include <gtest/gtest.h>

#include "platform/codepage/CodePage932.h"
#include "services/mdlExcelExport.h"
#include "support/TestEnv.h"

#include <vector>

using namespace dt;

namespace DT_FILE_LOCAL {

// Next refills the same SubmittedFile on each call, and push_back copies it, so entries already
// collected keep their values. A log that can't be opened gives an empty vector, because the first
// Next returns false.
std::vector<SubmittedFile> ReadAll(const QString &log)
{
    std::vector<SubmittedFile> files;
    SubmittedFileReader reader(log);
    SubmittedFile file;
    while (reader.Next(file))
        files.push_back(file);
    return files;
}

TEST(SubmittedFileList, ReadsTheExportsListWithQuotedNamesAndStopsWhereItEnds)
{
    const QString folder = test::NewScratchFolder(QStringLiteral("list"));
    const QString log = test::WriteFile(
        folder + QStringLiteral("/xmlFileList.log"),
        codepage::ToCP932(QStringLiteral(" 3 \r\n"
                                         "1,1,DRAWINGS\\D0001.P21,C:\\工事\\図面 1.p21\r\n"
                                         "2,7,\"MEET\\ORG\\M,1.PDF\",\"C:\\a \"\"b\"\".pdf\"\r\n")));
    // The first line announces 3 entries but only two follow: the announced count is an upper
    // limit, and the end of the file also ends the list.
    const std::vector<SubmittedFile> files = ReadAll(log);
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].category, 1);
    EXPECT_EQ(files[0].fileName, QStringLiteral("DRAWINGS\\D0001.P21"));
    EXPECT_EQ(files[0].srcFileName, QStringLiteral("C:\\工事\\図面 1.p21"));
    EXPECT_EQ(files[1].serialNo, 7);
    // The comma in M,1.PDF stands between quotes, so it is part of the name and not a separator.
    // In the next item each doubled quote is read as one.
    EXPECT_EQ(files[1].fileName, QStringLiteral("MEET\\ORG\\M,1.PDF"));
    EXPECT_EQ(files[1].srcFileName, QStringLiteral("C:\\a \"b\".pdf"));

    EXPECT_TRUE(ReadAll(folder + QStringLiteral("/none.log")).empty());
    // A count of 0 ends the list at once, although a well-formed line follows.
    EXPECT_TRUE(ReadAll(test::WriteFile(folder + QStringLiteral("/zero.log"), " 0 \r\n1,1,A,B\r\n")).empty());
}

TEST(SubmittedFileList, ALongListIsReadWholeAcrossThePiecesItIsReadIn)
{
    // Lines with Japanese names and quoted items run over the pieces the reader takes at a time.
    const int count = 5000;
    QString text = QStringLiteral(" %1 \r\n").arg(count);
    // arg replaces every %1, so one call puts the same number in the serial number and both names.
    for (int i = 1; i <= count; ++i)
        text += QStringLiteral("5,%1,\\提出\\PHOTO\\PIC\\P%1.JPG,\"\\工事,\"\"写真\"\"\\写真%1.JPG\"\r\n").arg(i);
    const QString log = test::WriteFile(test::NewScratchFolder(QStringLiteral("long")) + QStringLiteral("/xmlFileList.log"),
                                        codepage::ToCP932(text));
    const std::vector<SubmittedFile> files = ReadAll(log);
    ASSERT_EQ(files.size(), std::size_t(count));
    // Entry i sits at index i - 1. An entry lost or doubled between two pieces would shift the
    // later ones, so their serial numbers would no longer match.
    for (int i : {1, 1234, 2719, count}) {
        const SubmittedFile &file = files[std::size_t(i - 1)];
        EXPECT_EQ(file.serialNo, i);
        EXPECT_EQ(file.fileName, QStringLiteral("\\提出\\PHOTO\\PIC\\P%1.JPG").arg(i));
        EXPECT_EQ(file.srcFileName, QStringLiteral("\\工事,\"写真\"\\写真%1.JPG").arg(i));
    }
}

TEST(SubmittedFileList, EachEntryGoesToTheSheetOfItsCategoryUnderTheGuideline)
{
    EXPECT_EQ(SubmittedFileSheets(2).Names().size(), 8);
    EXPECT_EQ(SubmittedFileSheets(7).Names().size(), 8);
    // One sheet fewer than under 2 and 7, as the facility sheet is missing.
    EXPECT_EQ(SubmittedFileSheets(1).Names().size(), 7);
    EXPECT_EQ(SubmittedFileSheets(6).Names().size(), 7);
    EXPECT_EQ(SubmittedFileSheets(14).Names().size(), 10);
    EXPECT_EQ(SubmittedFileSheets(14).Names().first(), QStringLiteral("施工計画書ファイル"));
    EXPECT_EQ(SubmittedFileSheets(2).Names().last(), QStringLiteral("設備図書オリジナルファイル"));

    const struct
    {
        int indexC;
        int category;
        const char *fileName;
        // Counted from 1; 0 means no sheet takes the entry. Under 2, category 1 is split by folder
        // over sheets 1 and 2, which moves category 2 to sheet 3 and category 7 to sheet 8.
        int sheet;
    } cases[] = {
        {2, 1, "DRAWINGS\\D0001.P21", 1},
        {2, 1, "DRAWINGS\\spec\\SPEC01.PDF", 2}, // the special-provision folder in any case
        {2, 2, "MEET\\ORG\\M.PDF", 3},
        {2, 7, "FACILITY\\ORG\\F.PDF", 8},
        {6, 7, "FACILITY\\ORG\\F.PDF", 0}, // no facility sheet outside 2, 7 and 11
        {6, 6, "OTHRS\\ORG\\O.PDF", 7},
        {2, 0, "X", 0},
        {14, 8, "PLAN\\P.PDF", 1},
        {14, 17, "OTHRS\\O.PDF", 10},
        {14, 2, "MEET\\M.PDF", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SubmittedFileSheets(c.indexC).SheetOf(c.category, QString::fromUtf8(c.fileName)), c.sheet)
            << c.indexC << " " << c.category << " " << c.fileName;
}

} // namespace
