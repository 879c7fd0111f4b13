// The spreadsheet layer: a workbook written and read back (sheet names, texts, Japanese and blanks),
// the target replaced only by a complete workbook, a template filled into a new file (its first sheet
// renamed, cells set where they are, where the row lacks them and where the sheet lacks the row,
// everything else kept), and what a broken template gives. Where LibreOffice is installed, it opens
// what was written.
#include "platform/sheet/XlsxWorkbook.h"

#include "platform/fs/FsInternal.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace dt;
using namespace dt::sheet;

namespace DT_FILE_LOCAL {

// Builds the workbook that the filling tests use as their template and returns `path`, so the call
// can stand directly as an argument. Rows and columns count from zero here, while the tests read
// cells back by their sheet address: row 13, column 5 is F14. The first sheet gets cells in rows
// 2, 14, 23 and 25 only; those gaps decide which case each filled cell meets.
QString writeTemplate(const QString &path)
{
    XlsxWorkbook book(path);
    const int first = book.addSheet(QStringLiteral("Sheet1"));
    const int other = book.addSheet(QStringLiteral("別紙"));
    const int line = book.addStyle({QString(), 0, false, false, false, false, true});
    book.merge(first, 1, 0, 1, 6, QStringLiteral("電子媒体納品書"));
    book.writeText(first, 13, 5, QStringLiteral("会社名"));
    // Merged and styled but without text: a cell to be filled that the template already lays out.
    book.merge(first, 22, 2, 22, 6, QString(), line); // C23:G23
    book.writeText(first, 24, 0, QStringLiteral("電子媒体の種類"));
    // The same address as the blank C23 of the first sheet, so a fill that reached the wrong sheet
    // would show.
    book.writeText(other, 22, 2, QStringLiteral("untouched"));
    // EXPECT rather than ASSERT: gtest's fatal assertions return without a value and do not
    // compile in a function that returns a QString.
    EXPECT_TRUE(book.close());
    return path;
}

TEST(XlsxWorkbook, WhatIsWrittenIsReadBack)
{
    const QString folder = test::NewScratchFolder();
    const QString path = folder + QStringLiteral("/一覧 1.xlsx");
    // Something must already lie at the target, or the check before `close()` could not tell a
    // late replacement from an early one.
    test::WriteFile(path, "the earlier list");
    {
        XlsxWorkbook book(path);
        const int s = book.addSheet(QStringLiteral("発注図面ファイル"));
        const int box = book.addStyle({QString(), 0, false, true, true, true, false});
        book.setColumnWidth(s, 0, 70);
        book.writeText(s, 0, 0, QStringLiteral("提出ファイル一覧：発注図面ファイル"));
        book.writeText(s, 2, 0, QStringLiteral("ファイル名"), box);
        // Row 3, column 1 is B4. The text carries `<` and `>`, which XML needs escaped, besides a
        // comma, backslashes and Japanese; all must come back unchanged.
        book.writeText(s, 3, 1, QStringLiteral("C:\\図面\\a,b <1>.p21"), box);
        book.writeText(s, 3, 0, QString(), box);
        book.addSheet(QStringLiteral("空"));
        // The old file stays until the new one is complete.
        EXPECT_EQ(test::ReadFile(path), "the earlier list");
        ASSERT_TRUE(book.close());
    }
    const std::optional<QList<SheetContent>> read = ReadWorkbook(path);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 2);
    EXPECT_EQ((*read)[0].name, "発注図面ファイル");
    EXPECT_EQ((*read)[0].cells.value("A1"), "提出ファイル一覧：発注図面ファイル");
    EXPECT_EQ((*read)[0].cells.value("A3"), "ファイル名");
    EXPECT_EQ((*read)[0].cells.value("B4"), "C:\\図面\\a,b <1>.p21");
    // `value()` gives a null string for a key that is absent too, so this holds whether the styled
    // blank is listed without text or left out.
    EXPECT_EQ((*read)[0].cells.value("A4"), QString());
    EXPECT_EQ((*read)[1].name, "空");
    EXPECT_TRUE((*read)[1].cells.isEmpty());
    // Nothing is left beside it.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"一覧 1.xlsx"});
    // Starting with the letters of a zip file is not enough: the answer is an empty optional, not
    // an empty list of sheets.
    EXPECT_FALSE(ReadWorkbook(test::WriteFile(folder + "/not.xlsx", "PK but not a zip")));
}

// A workbook killed half-way leaves a save's file in its folder; the next workbook written there
// takes it away.
TEST(XlsxWorkbook, WhatAStoppedWorkbookLeftGoesWhenTheNextIsWrittenThere)
{
    const QString folder = test::NewScratchFolder();
    // The name comes from the save code itself, so the planted file looks like a save's own
    // whatever form those names take.
    test::WriteFile(folder + u'/' + fs::detail::NewSaveName(), "PK half a workbook");
    XlsxWorkbook book(folder + QStringLiteral("/一覧.xlsx"));
    book.addSheet(QStringLiteral("一覧"));
    ASSERT_TRUE(book.close());
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"一覧.xlsx"});
}

TEST(XlsxTemplate, TheFirstSheetIsRenamedAndItsCellsSetWhereverTheyLie)
{
    const QString folder = test::NewScratchFolder();
    const QString templ = writeTemplate(folder + QStringLiteral("/drvkoji.xlsx"));
    const QString target = folder + QStringLiteral("/工事納品書.xlsx");
    // One cell for each case: C23 exists and is blank, G14 lies in a row that holds only F14, B30
    // comes after the last row and A1 before the first, which is row 2. C23 also carries `<`, `>`
    // and `&`.
    const QMap<QString, QString> cells{{"C23", "一級河川 <改修> & 工事"}, {"G14", "株式会社 鶴見建設"}, {"B30", "下"}, {"A1", "上"}};
    ASSERT_EQ(FillTemplate(templ, target, QStringLiteral("電子媒体納品書"), cells), TemplateFill::Filled);
    const std::optional<QList<SheetContent>> read = ReadWorkbook(target);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 2);
    EXPECT_EQ((*read)[0].name, "電子媒体納品書");
    for (auto it = cells.begin(); it != cells.end(); ++it)
        EXPECT_EQ((*read)[0].cells.value(it.key()), it.value()) << it.key().toStdString();
    // A2, F14 and A25 are the template's own texts, close to the cells set: A2 follows the new row
    // 1, and F14 shares its row with G14.
    EXPECT_EQ((*read)[0].cells.value("A2"), "電子媒体納品書");
    EXPECT_EQ((*read)[0].cells.value("F14"), "会社名");
    EXPECT_EQ((*read)[0].cells.value("A25"), "電子媒体の種類");
    EXPECT_EQ((*read)[1].name, "別紙");
    EXPECT_EQ((*read)[1].cells.value("C23"), "untouched");

    // No cells: only the name changes. An existing target is never overwritten.
    const QString plain = folder + QStringLiteral("/plain.xlsx");
    ASSERT_EQ(FillTemplate(templ, plain, QStringLiteral("電子媒体納品書"), {}), TemplateFill::Filled);
    // Still blank, which also shows that the earlier fill wrote to its target and left the
    // template as it was.
    EXPECT_EQ(ReadWorkbook(plain)->at(0).cells.value("C23"), QString());
    // Another sheet name and a full set of cells, so that an overwrite would be seen in the name
    // read next.
    EXPECT_EQ(FillTemplate(templ, plain, QStringLiteral("x"), cells), TemplateFill::WriteFailed);
    EXPECT_EQ(ReadWorkbook(plain)->at(0).name, "電子媒体納品書");

    // Content that is no xlsx package and a path with no file give the same answer; for the first,
    // the test also checks that no target appears.
    EXPECT_EQ(FillTemplate(test::WriteFile(folder + "/old.xls", "\xD0\xCF\x11\xE0 binary"), folder + "/x.xlsx", "n", cells),
              TemplateFill::Unreadable);
    EXPECT_EQ(FillTemplate(folder + "/missing.xlsx", folder + "/y.xlsx", "n", cells), TemplateFill::Unreadable);
    EXPECT_FALSE(QFileInfo::exists(folder + "/x.xlsx"));
}

TEST(XlsxWorkbook, LibreOfficeOpensWhatIsWrittenAndFilled)
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    // Skipped rather than failed, since the program is found through PATH and need not be
    // installed.
    if (soffice.isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed here";
    const QString folder = test::NewScratchFolder();
    const QString filled = folder + QStringLiteral("/filled.xlsx");
    ASSERT_EQ(FillTemplate(writeTemplate(folder + "/t.xlsx"), filled, QStringLiteral("電子媒体納品書"),
                           {{"C23", "工事名"}, {"G14", "会社"}}),
              TemplateFill::Filled);
    QProcess office;
    office.setWorkingDirectory(folder);
    office.start(soffice, {QStringLiteral("--headless"), QStringLiteral("-env:UserInstallation=file://") + folder + "/profile",
                           QStringLiteral("--convert-to"), QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76"), QStringLiteral("--outdir"), folder, filled});
    // Waits up to two minutes, as a first start has to create the profile. Stopping here on
    // failure also keeps the second `start()` from meeting a process that still runs.
    ASSERT_TRUE(office.waitForFinished(120000));
    // The converter names its output after the input, so filled.xlsx becomes filled.csv in the
    // `--outdir` folder. The bytes are decoded as UTF-8, which the filter options above must go on
    // producing.
    const QString csv = QString::fromUtf8(test::ReadFile(folder + "/filled.csv"));
    EXPECT_TRUE(csv.contains(QStringLiteral("工事名"))) << csv.toStdString();
    EXPECT_TRUE(csv.contains(QStringLiteral("会社"))) << csv.toStdString();

    // A written list.
    const QString list = folder + QStringLiteral("/list.xlsx");
    {
        XlsxWorkbook book(list);
        const int s = book.addSheet(QStringLiteral("発注図面ファイル"));
        book.writeText(s, 2, 0, QStringLiteral("ファイル名"));
        book.writeText(s, 3, 0, QStringLiteral("DRAWINGS\\D0001.P21"));
        ASSERT_TRUE(book.close());
    }
    // The same QProcess serves again because its first run has ended; it keeps the working
    // directory, and the profile is reused.
    office.start(soffice, {QStringLiteral("--headless"), QStringLiteral("-env:UserInstallation=file://") + folder + "/profile",
                           QStringLiteral("--convert-to"), QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76"),
                           QStringLiteral("--outdir"), folder, list});
    ASSERT_TRUE(office.waitForFinished(120000));
    EXPECT_TRUE(QString::fromUtf8(test::ReadFile(folder + "/list.csv")).contains(QStringLiteral("DRAWINGS\\D0001.P21")));
}

} // namespace
