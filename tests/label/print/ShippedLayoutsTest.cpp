// The shipped layouts of style/: read and written back byte for byte, the sheets a new project's
// label and new sheets start from, and a new project's disc label printed with the project's name,
// orderer, contractor, period and disc numbers.
#include "label/model/LayoutFile.h"
#include "label/print/LabelPrintRun.h"
#include "label/print/PageRenderer.h"

#include "label/LayoutFixture.h"
#include "support/TestEnv.h"

#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace dt;
using namespace dt::label;

namespace DT_FILE_LOCAL {

// Loads the layout files of the style folder with the program's own reader and checks them at
// three levels: raw bytes, the sheets they hold, and a printed disc label. The tests share no
// state; each one loads what it needs from the path built here. The sheets are found by their
// Japanese names, and their data boxes by pairs of shNo and dtNo. The print test goes furthest: it
// puts test data into a loaded layout, prints it to a PDF and reads the text back with pdftotext.
const QString kStyle = QStringLiteral(DT_APP_DIR "/style/");

// The data items the data boxes of a sheet print.
QSet<QPair<int, int>> DataItems(const CDesignSheet &sheet)
{
    // A set, so an item placed in several boxes counts once and the order of the boxes does not
    // matter. Pages count from 1, and boxes on later pages are not seen.
    QSet<QPair<int, int>> items;
    for (const auto &box : sheet.DPages().Item(1)->Datas())
        items.insert({box->shNo(), box->dtNo()});
    return items;
}

TEST(ShippedLayouts, ReadAndWrittenBackByteForByte)
{
    for (const QString &name : {QStringLiteral("KDefault.tvd"), QStringLiteral("Tempstl.tvd")}) {
        const QString path = kStyle + name;
        // The ASSERT checks leave the whole test, so a failure in the first file means the second
        // is not looked at.
        ASSERT_TRUE(CheckLayoutFileHeader(path).ok()) << name.toStdString();
        const QByteArray bytes = dt::test::ReadFile(path);
        LayoutContent content;
        ASSERT_TRUE(ParseLayout(bytes, path, content).ok()) << name.toStdString();
        EXPECT_EQ(content.WriterShowType, kShowTypeConstruction);
        QByteArray again;
        // The writer's show type is passed back as it was read; a fixed value here could change
        // the bytes without any fault in the reader.
        ASSERT_TRUE(SerializeLayout(content.Sheets, content.Data, content.WriterShowType, again).ok());
        EXPECT_EQ(again, bytes) << name.toStdString();
        // No build date and no checker of the build machine in a shipped file.
        EXPECT_TRUE(content.Data.Disc.CreateDate.isEmpty());
        EXPECT_TRUE(content.Data.Disc.VirusSoft.isEmpty());
        EXPECT_TRUE(content.Data.Project.KojiName.Linked());
    }
}

TEST(ShippedLayouts, TheSheetsTheyHold)
{
    DesignerState state;
    ASSERT_TRUE(LoadLayoutFile(state, kStyle + QStringLiteral("KDefault.tvd")).ok());
    ASSERT_EQ(state.LayoutSheets.Count(), 2);
    const auto disc = state.LayoutSheets.Item(QStringLiteral("CD-Rラベル"));
    const auto box = state.LayoutSheets.Item(QStringLiteral("ケースラベル"));
    // A sheet that is not found must stop the test here, as both pointers are dereferenced below.
    ASSERT_TRUE(disc && box);
    EXPECT_EQ(disc->shType(), kSheetCdLabel);
    EXPECT_EQ(box->shType(), kSheetCaseSeal);
    // Name, orderer, contractor, period and "n/m" on both.
    for (const auto &sheet : {disc, box}) {
        const auto items = DataItems(*sheet);
        // Each pair is shNo, then dtNo, in the order DataItems stores them.
        for (QPair<int, int> item : {QPair<int, int>{0, 3}, {1, 4}, {1, 9}, {2, 3}, {2, 4}})
            EXPECT_TRUE(items.contains(item)) << sheet->Name().toStdString() << " " << item.first << "/" << item.second;
        // One of the two is enough: a sheet with only 0/8 passes just as one with only 0/7 does.
        EXPECT_TRUE(items.contains({0, 7}) || items.contains({0, 8})) << sheet->Name().toStdString();
        EXPECT_TRUE(items.contains({0, 10}) || items.contains({0, 11})) << sheet->Name().toStdString();
    }

    // The import fills ImportSheets, a collection apart from the LayoutSheets checked above, so
    // the same state can serve both.
    ASSERT_TRUE(LoadSheetsForImport(state, kStyle + QStringLiteral("Tempstl.tvd")).ok());
    ASSERT_EQ(state.ImportSheets.Count(), 4);
    const QStringList names{QStringLiteral("CD-Rラベル"), QStringLiteral("CD-Rラベルシール"), QStringLiteral("MOラベルシール"),
                            QStringLiteral("ケースラベルシール")};
    for (int kind = 0; kind < 4; ++kind) {
        // Items count from 1 and sheet types from 0: type 0 is expected at Item(1) and type 3 at
        // Item(4). Reordering the sheets in the file breaks this.
        EXPECT_EQ(state.ImportSheets.Item(kind + 1)->shType(), kind);
        EXPECT_EQ(state.ImportSheets.Item(kind + 1)->Name(), names[kind]);
    }
}

TEST(ShippedLayouts, ANewProjectsDiscLabelPrintsItsData)
{
    DesignerState state;
    ASSERT_TRUE(LoadLayoutFile(state, kStyle + QStringLiteral("KDefault.tvd")).ok());
    // Only the label data is replaced; the sheets stay those of the shipped file.
    state.LabelData = label::test::FilledLabelData();
    const QString sheet = QStringLiteral("CD-Rラベル");
    const auto pageOf = state.LayoutSheets.Item(sheet)->DPages().Item(1);
    for (const auto &box : pageOf->Datas())
        EXPECT_FALSE(GetDataItemText(state.LabelData, box->shNo(), box->dtNo(), box->StartRow(), 1, 2).isEmpty())
            << box->shNo() << "/" << box->dtNo();

    // Printed into a PDF: every label page once, with the texts a reader can find again.
    const QString pdfPath = dt::test::NewScratchFolder() + QStringLiteral("/disc.pdf");
    {
        // The writer has a block of its own so that it is destroyed, and the PDF complete, before
        // pdftotext opens the file.
        QPdfWriter pdf(pdfPath);
        pdf.setResolution(300);
        // The page layout has to be set before painting starts; QPdfWriter does not change the
        // current page afterwards.
        pdf.setPageLayout(SheetPageLayout(*state.LayoutSheets.Item(sheet)));
        PrintRange range;
        range.ToPage = OutputPageCount(GetLabelPageCount(state.LabelData), kPrintNormal);
        EXPECT_EQ(PrintSheetPages(pdf, state.LayoutSheets, state.LabelData, sheet, range), 3);
    }
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    // Skipping comes after the printing, so the count of three pages is checked even without the
    // tool.
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    QProcess reader;
    // The final "-" makes pdftotext write to standard output, where the test reads it.
    reader.start(pdftotext, {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdfPath, QStringLiteral("-")});
    ASSERT_TRUE(reader.waitForFinished(30000));
    const QString text = QString::fromUtf8(reader.readAllStandardOutput());
    for (const QString &expected : {QStringLiteral("○○橋補修工事"), QStringLiteral("東京国道事務所長"),
                                    QStringLiteral("株式会社ドーブ建設"), QStringLiteral("令和元年5月1日"),
                                    QStringLiteral("令和2年3月31日")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
    // Disc numbers 1/3, 2/3 and 3/3, one page each.
    const QStringList pages = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    // pdftotext ends each page with a form feed, which would leave an empty part after the last
    // page; skipping empty parts keeps the count at 3.
    ASSERT_EQ(pages.size(), 3);
    for (int n = 1; n <= 3; ++n) {
        // Text extraction may put spaces or line breaks between the characters, so "1 / 3" is
        // reduced to "1/3" before the search.
        const QString page = QString(pages[n - 1]).remove(QRegularExpression(QStringLiteral("\\s")));
        EXPECT_TRUE(page.contains(QStringLiteral("%1/3").arg(n))) << page.toStdString();
    }
}

} // namespace
