// The submitted-file list: the export's file list read back as the export writes it, and each
// entry on the sheet of its delivery category under the project's guideline.
#include <gtest/gtest.h>

#include "platform/codepage/CodePage932.h"
#include "services/mdlExcelExport.h"
#include "support/TestEnv.h"


using namespace dt;

TEST(SubmittedFileList, ReadsTheExportsListWithQuotedNamesAndStopsWhereItEnds)
{
    const QString folder = test::NewScratchFolder(QStringLiteral("list"));
    const QString log = test::WriteFile(
        folder + QStringLiteral("/xmlFileList.log"),
        codepage::ToCP932(QStringLiteral(" 3 \r\n"
                                         "1,1,DRAWINGS\\D0001.P21,C:\\工事\\図面 1.p21\r\n"
                                         "2,7,\"MEET\\ORG\\M,1.PDF\",\"C:\\a \"\"b\"\".pdf\"\r\n")));
    const std::vector<SubmittedFile> files = ReadSubmittedFileList(log);
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].category, 1);
    EXPECT_EQ(files[0].fileName, QStringLiteral("DRAWINGS\\D0001.P21"));
    EXPECT_EQ(files[0].srcFileName, QStringLiteral("C:\\工事\\図面 1.p21"));
    EXPECT_EQ(files[1].serialNo, 7);
    EXPECT_EQ(files[1].fileName, QStringLiteral("MEET\\ORG\\M,1.PDF"));
    EXPECT_EQ(files[1].srcFileName, QStringLiteral("C:\\a \"b\".pdf"));

    EXPECT_TRUE(ReadSubmittedFileList(folder + QStringLiteral("/none.log")).empty());
    EXPECT_TRUE(ReadSubmittedFileList(test::WriteFile(folder + QStringLiteral("/zero.log"), " 0 \r\n1,1,A,B\r\n")).empty());
}

TEST(SubmittedFileList, EachEntryGoesToTheSheetOfItsCategoryUnderTheGuideline)
{
    EXPECT_EQ(SubmittedFileSheetNames(2).size(), 8);
    EXPECT_EQ(SubmittedFileSheetNames(7).size(), 8);
    EXPECT_EQ(SubmittedFileSheetNames(1).size(), 7);
    EXPECT_EQ(SubmittedFileSheetNames(6).size(), 7);
    EXPECT_EQ(SubmittedFileSheetNames(14).size(), 10);
    EXPECT_EQ(SubmittedFileSheetNames(14).first(), QStringLiteral("施工計画書ファイル"));
    EXPECT_EQ(SubmittedFileSheetNames(2).last(), QStringLiteral("設備図書オリジナルファイル"));

    const struct
    {
        int indexC;
        int category;
        const char *fileName;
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
        EXPECT_EQ(SubmittedFileSheet(c.indexC, {c.category, 1, QString::fromUtf8(c.fileName), QString()}), c.sheet)
            << c.indexC << " " << c.category << " " << c.fileName;
}
