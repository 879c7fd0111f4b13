// The submitted-file list: the export's file list read back as the export writes it, and each
// entry on the sheet of its delivery category under the project's guideline.
#include <gtest/gtest.h>

#include "platform/codepage/CodePage932.h"
#include "services/mdlExcelExport.h"
#include "support/TestEnv.h"

#include <QMap>
#include <QXmlStreamReader>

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

namespace {

// The texts of a workbook's first sheet by "row,column", counted as the format counts them.
QMap<QString, QString> FirstSheetCells(const QByteArray &bytes, QString *sheetName)
{
    const QString ns = QStringLiteral("urn:schemas-microsoft-com:office:spreadsheet");
    QXmlStreamReader xml(bytes);
    QMap<QString, QString> cells;
    int sheets = 0, row = 0, column = 0, cellColumn = 0;
    while (!xml.atEnd() && sheets < 2) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const QStringView index = xml.attributes().value(ns, QStringLiteral("Index"));
        if (xml.name() == u"Worksheet" && ++sheets == 1) {
            *sheetName = xml.attributes().value(ns, QStringLiteral("Name")).toString();
        } else if (xml.name() == u"Row") {
            row = index.isEmpty() ? row + 1 : index.toInt();
            column = 0;
        } else if (xml.name() == u"Cell") {
            cellColumn = index.isEmpty() ? column + 1 : index.toInt();
            column = cellColumn + xml.attributes().value(ns, QStringLiteral("MergeAcross")).toInt();
        } else if (xml.name() == u"Data") {
            cells[QStringLiteral("%1,%2").arg(row).arg(cellColumn)] = xml.readElementText();
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return cells;
}

} // namespace

TEST(DeliveryStatement, TheNamesGoIntoC23AndG14OfTheFirstSheetWhateverTheTemplateHoldsThere)
{
    const QByteArray templ =
        "<?xml version=\"1.0\"?>\n<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\" "
        "xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\"><!-- kept -->"
        "<Worksheet ss:Name=\"Sheet1\"><Table>"
        "<Row ss:Index=\"14\"><Cell ss:MergeAcross=\"5\"><Data ss:Type=\"String\">A14-F14</Data></Cell>"
        "<Cell><Data ss:Type=\"String\">old &amp; name</Data></Cell></Row>"
        "<Row ss:Index=\"22\"/><Row><Cell/><Cell ss:Index=\"3\" ss:StyleID=\"b\"/></Row>"
        "</Table></Worksheet><Worksheet ss:Name=\"Other\"><Table><Row ss:Index=\"23\"><Cell ss:Index=\"3\">"
        "<Data ss:Type=\"String\">untouched</Data></Cell></Row></Table></Worksheet></Workbook>";
    const QString koji = QStringLiteral("一級河川 <改修> 工事"), comp = QStringLiteral("株式会社 鶴見建設");
    QByteArray filled;
    ASSERT_EQ(FillDeliveryStatement(templ, &koji, &comp, filled), StatementFill::Filled);
    QString sheet;
    const QMap<QString, QString> cells = FirstSheetCells(filled, &sheet);
    EXPECT_EQ(sheet, QStringLiteral("電子媒体納品書"));
    EXPECT_EQ(cells.value(QStringLiteral("14,1")), QStringLiteral("A14-F14"));
    EXPECT_EQ(cells.value(QStringLiteral("14,7")), comp);
    EXPECT_EQ(cells.value(QStringLiteral("23,3")), koji);
    EXPECT_TRUE(filled.contains("untouched"));
    EXPECT_TRUE(filled.contains("<!-- kept -->"));

    // Without names the cells stay as the template has them.
    ASSERT_EQ(FillDeliveryStatement(templ, nullptr, nullptr, filled), StatementFill::Filled);
    EXPECT_TRUE(filled.contains("old &amp; name"));

    EXPECT_EQ(FillDeliveryStatement("<Workbook><Styles/></Workbook>", &koji, &comp, filled), StatementFill::NoSheet);
    EXPECT_EQ(FillDeliveryStatement("\xD0\xCF\x11\xE0 binary", &koji, &comp, filled), StatementFill::Unreadable);
}
