// Printing a sheet to a PDF file through the designer's printer: the sheet's paper, the pages of a
// run (two-up halves them, copies repeat each page), Cancel, the printer dialog's choices, and the
// print-position dialog.
#include "label/forms/PrintDlg.h"
#include "label/forms/frmPrtPos.h"
#include "label/forms/frmPrtStatus.h"
#include "label/model/DesignerState.h"
#include "label/model/LayoutFile.h"
#include "label/print/PaperSetup.h"

#include "label/LayoutFixture.h"
#include "platform/codepage/CodePage932.h"
#include "platform/ui/MessageSeam.h"
#include "support/ModalAnswers.h"
#include "support/PdfProbe.h"
#include "support/QtPrinters.h"
#include "support/TestEnv.h"

#include <QCheckBox>
#include <QFile>
#include <QRegularExpression>
#include <QLabel>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <gtest/gtest.h>

using namespace dt;
using namespace dt::label;

namespace DT_FILE_LOCAL {

// The shipped default layout with its disc label current, and the label pages asked for.
DesignerState ShippedLayout(int labelPages, int prtMode)
{
    DesignerState state;
    // EXPECT and not ASSERT, because a fatal assertion can only stand in a function that returns
    // void.
    EXPECT_TRUE(LoadLayoutFile(state, QStringLiteral(DT_APP_DIR "/style/KDefault.tvd")).ok());
    // Sheets are counted from 1. The job finds its sheet by this name, so it has to be set before
    // a run.
    state.CurrentSheetName = state.LayoutSheets.Item(1)->Name();
    state.LayoutSheets.Item(1)->setPrtMode(prtMode);
    state.LabelData.Disc.Page = QString::number(labelPages);
    // A text that can be looked for in the printed file, with signs outside ASCII in it.
    state.LabelData.Project.KojiName.Text = QStringLiteral("△△川護岸工事");
    return state;
}

TEST(PrintPaper, TheSheetsPaperAndTwoUpPaperTurnedAcross)
{
    struct Case
    {
        int sizeNo, orientation, prtMode;
        // Empty when the sheet asks for no particular paper.
        std::optional<PaperRequest> request;
    };
    // A sheet's orientation is 0 or 1, the request's 1 for standing or 2 for across. Two-up turns
    // the paper: two A4 sheets lying across go one above the other on a standing A3, so {9, 1, 1}
    // gives {8, 1}. Number 11 has no larger paper here and is kept as it is. Number 42 carries its
    // own size in tenths of a millimetre, length first: 5670 twips are 100 mm, so 1000, and 2835
    // are 50 mm, so 500.
    const Case cases[] = {
        {9, 0, 0, PaperRequest{9, 1}},
        {9, 0, 1, PaperRequest{8, 2}},  // two A4 labels side by side on A3
        {9, 1, 1, PaperRequest{8, 1}},
        {13, 0, 1, PaperRequest{12, 2}}, // B5 on B4
        {13, 1, 0, PaperRequest{13, 2}},
        {11, 1, 1, PaperRequest{11, 2}},
        {42, 0, 0, PaperRequest{256, 1, 1000, 500}},
        {43, 0, 0, std::nullopt},
        {0, 0, 0, std::nullopt},
    };
    for (const Case &c : cases) {
        CDesignSheet sheet;
        sheet.setSizeNo(c.sizeNo);
        sheet.setOrientation(c.orientation);
        sheet.setPrtMode(c.prtMode);
        // The same for every case, though only number 42 puts it into the request.
        sheet.SIZE() = CSize{2835, 5670};
        EXPECT_EQ(SheetPaperRequest(sheet), c.request) << c.sizeNo << "/" << c.orientation << "/" << c.prtMode;
    }
    PrintDlg printer;
    ASSERT_TRUE(printer.ApplyPaper(PaperRequest{8, 2}));
    EXPECT_EQ(printer.PaperCode(), 8);
    EXPECT_EQ(printer.Orientation(), 2);
    // A3 across is 420 mm wide, about 23811 twips; the 30 allowed are roughly half a millimetre.
    EXPECT_NEAR(printer.PaperSizeTwips().width(), 420 / 25.4 * 1440, 30);
    ASSERT_TRUE(printer.ApplyPaper(PaperRequest{256, 2, 1000, 500}));
    // Orientation 2 lays the length across, so 1000 tenths become the width of 100 mm and 500 the
    // height of 50 mm.
    EXPECT_NEAR(printer.PaperSizeTwips().width(), 100 / 25.4 * 1440, 30);
    EXPECT_NEAR(printer.PaperSizeTwips().height(), 50 / 25.4 * 1440, 30);
}

// One printer, one file and one list of messages for each test. Runs within a test share them: a
// later run writes the same file again and adds to the messages unless they are cleared.
class PrintJob : public ::testing::Test
{
protected:
    // Runs the job window on the file printer for the request; the pages it drew.
    int run(const DesignerState &state, const PrintRequest &request, int cancelAtPage = 0)
    {
        printer.Printer().setOutputFileName(pdf);
        // The job does not start from the dialog here, so the sheet's paper is put on the printer
        // first.
        ApplySheetPaperToPrinter(printer, state, nullptr);
        dt::test::ModalAnswers answers;
        answers.then([](QWidget *) {}); // the job runs and closes its window itself
        frmPrtStatus status(printer, state, state.CurrentSheetName, request, nullptr);
        // The signal comes when the label already names the page, so the text is taken here. Pages
        // count from 1, so the default of 0 never cancels. The click happens while that page is in
        // progress.
        QObject::connect(&status, &frmPrtStatus::pageStarted, [&](int page) {
            messages << status.lblMsg()->text();
            if (page == cancelAtPage)
                status.cmdCancel()->click();
        });
        status.exec();
        return status.PagesDrawn();
    }

    PrintDlg printer;
    // Not constant, so that a test can point the run at another path.
    QString pdf = dt::test::NewScratchFolder() + QStringLiteral("/label.pdf");
    QStringList messages;
};

TEST_F(PrintJob, TwoUpHalvesTheOutputPagesAndCopiesRepeatEachPage)
{
    // The page counts are read from the file, which a job sent to a real printer would not write.
    ASSERT_TRUE(printer.PrintsToFile()) << "a printer is installed here";
    const DesignerState state = ShippedLayout(5, kPrintTwoUp);
    // The request is first page, last page and copies: 5 labels two-up are 3 pages, twice each, so
    // 6.
    EXPECT_EQ(run(state, PrintRequest{1, 3, 2}), 6);
    EXPECT_EQ(dt::test::PdfPageCount(pdf), 6);
    // Copies in a row belong to one page, so six printed pages bring only three messages.
    EXPECT_EQ(messages, (QStringList{QStringLiteral("1ページ目を印刷中..."), QStringLiteral("2ページ目を印刷中..."),
                                     QStringLiteral("3ページ目を印刷中...")}));
    // Two A4 labels on A3 across.
    EXPECT_EQ(printer.PaperCode(), 8);
    EXPECT_EQ(printer.Orientation(), 2);
    EXPECT_TRUE(dt::test::PdfText(pdf).contains(QStringLiteral("△△川護岸工事")));
}

// The label page number ("k / n") printed on each page of a PDF file, in the file's order.
QList<int> PrintedPageNumbers(const QString &pdf)
{
    QList<int> numbers;
    QStringList pages = dt::test::PdfText(pdf).split(u'\f');
    // The text ends each page with a form feed, so the split can leave an empty piece after the
    // last one, which would otherwise count as a page with number 0.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    static const QRegularExpression pageOf(QStringLiteral("(\\d+)\\s*/\\s*\\d+"));
    for (const QString &page : pages) {
        const QRegularExpressionMatch m = pageOf.match(page);
        // Takes the first match on the page, so "2 / 3" gives 2. A page without one gives 0, which
        // keeps the list at one entry for each page.
        numbers << (m.hasMatch() ? m.captured(1).toInt() : 0);
    }
    return numbers;
}

TEST_F(PrintJob, CopiesComeEachPageInARowOrCollatedAsWholeSets)
{
    const DesignerState state = ShippedLayout(3, kPrintNormal);
    // Pages 2 to 3 with two copies each make 4.
    EXPECT_EQ(run(state, PrintRequest{2, 3, 2}), 4);
    EXPECT_EQ(PrintedPageNumbers(pdf), (QList<int>{2, 2, 3, 3}));

    // The messages of the first run would otherwise be counted with those of the next.
    messages.clear();
    EXPECT_EQ(run(state, PrintRequest{1, 3, 2, true}), 6);
    EXPECT_EQ(PrintedPageNumbers(pdf), (QList<int>{1, 2, 3, 1, 2, 3}));
    // Collated, each page is started anew in every set, so there are 3 * 2 messages instead of 3.
    EXPECT_EQ(messages.size(), 6);
    EXPECT_EQ(messages.last(), QStringLiteral("3ページ目を印刷中..."));

    // Cancel stops a collated run after the page in progress, in whichever set it is.
    EXPECT_EQ(run(state, PrintRequest{1, 3, 2, true}, 2), 2);
    // Cancelled at page 2 of the first set: that page is finished, and neither page 3 nor the
    // second set follows.
    EXPECT_EQ(PrintedPageNumbers(pdf), (QList<int>{1, 2}));
}

TEST_F(PrintJob, ThePrinterDialogsCollationChoiceReachesTheJob)
{
    DesignerState state = ShippedLayout(2, kPrintNormal);
    printer.Printer().setOutputFileName(pdf);
    for (const bool collate : {false, true}) {
        dt::test::ModalAnswers answers;
        // Starts as true, so the check below fails as well if the dialog never came up to set it.
        bool offeredCollated = true;
        answers.then([&](QWidget *w) {
            auto *dialog = qobject_cast<QPrintDialog *>(w);
            ASSERT_NE(dialog, nullptr);
            dialog->findChild<QSpinBox *>(QStringLiteral("copies"))->setValue(2);
            auto *box = dialog->findChild<QCheckBox *>(QStringLiteral("collate"));
            ASSERT_NE(box, nullptr);
            offeredCollated = box->isChecked();
            box->setChecked(collate);
            dialog->accept();
        });
        // The second answer is for the job's window, which opens after the dialog has been
        // accepted.
        answers.then([](QWidget *) {});
        EXPECT_EQ(PrintCurrentSheet(printer, state, nullptr), 1);
        EXPECT_TRUE(answers.done());
        // The dialog offers the copies each page in a row.
        EXPECT_FALSE(offeredCollated) << collate;
        // Two pages in two copies: 1, 2, 1, 2 as whole sets, or 1, 1, 2, 2 with each page in a
        // row.
        EXPECT_EQ(PrintedPageNumbers(pdf), collate ? (QList<int>{1, 2, 1, 2}) : (QList<int>{1, 1, 2, 2})) << collate;
    }
}

TEST_F(PrintJob, CancelFinishesTheCopiesOfThePageInProgress)
{
    const DesignerState state = ShippedLayout(4, kPrintNormal);
    // Cancelled at page 2 of 4, the run still makes that page's second copy: 2 pages * 2 copies =
    // 4.
    EXPECT_EQ(run(state, PrintRequest{1, 4, 2}, 2), 4);
    EXPECT_EQ(dt::test::PdfPageCount(pdf), 4);
}

TEST_F(PrintJob, APrinterThatCannotStartSaysSoAndPrintsNothing)
{
    const DesignerState state = ShippedLayout(1, kPrintNormal);
    // The parent folder does not exist, so the file cannot be opened and the job fails at its
    // start.
    pdf = dt::test::NewScratchFolder() + QStringLiteral("/no such folder/label.pdf");
    ui::ScriptedAnswerer answers;
    EXPECT_EQ(run(state, PrintRequest{1, 1, 1}), 0);
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].text, QStringLiteral("印刷開始に失敗しました。"));
    EXPECT_EQ(answers.messages[0].icon, ui::Icon::Warning);
    // The failure must not leave an empty file behind either.
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(PrintJob, ThePrinterDialogsRangeAndCopiesReachTheJob)
{
    // Five labels two-up make 3 output pages, and the ranges chosen below count these pages, not
    // labels.
    DesignerState state = ShippedLayout(5, kPrintTwoUp);
    printer.Printer().setOutputFileName(pdf);
    dt::test::ModalAnswers answers;
    int offered = 0;
    answers.then([&](QWidget *w) {
        auto *dialog = qobject_cast<QPrintDialog *>(w);
        ASSERT_NE(dialog, nullptr);
        offered = dialog->maxPage();
        // Pages 2 to 3 in three copies: 2 * 3 = 6 pages in the file.
        dialog->findChild<QSpinBox *>(QStringLiteral("copies"))->setValue(3);
        dialog->findChild<QRadioButton *>(QStringLiteral("printRange"))->click();
        dialog->findChild<QSpinBox *>(QStringLiteral("from"))->setValue(2);
        dialog->findChild<QSpinBox *>(QStringLiteral("to"))->setValue(3);
        dialog->accept();
    });
    answers.then([](QWidget *) {});
    EXPECT_EQ(PrintCurrentSheet(printer, state, nullptr), 1);
    // The dialog's upper limit is not the label's 3 pages, so a range past the end can be entered
    // and the job has to deal with it.
    EXPECT_EQ(offered, 10000);
    EXPECT_EQ(dt::test::PdfPageCount(pdf), 6);
    // The job repeats the pages itself; a count of 3 left on the printer as well would multiply
    // them again.
    EXPECT_EQ(printer.Printer().copyCount(), 1);
    EXPECT_TRUE(answers.done());

    // A range past the label's last page prints up to that page.
    QFile::remove(pdf);
    answers.then([](QWidget *w) {
        auto *dialog = qobject_cast<QPrintDialog *>(w);
        dialog->findChild<QSpinBox *>(QStringLiteral("copies"))->setValue(1);
        dialog->findChild<QRadioButton *>(QStringLiteral("printRange"))->click();
        dialog->findChild<QSpinBox *>(QStringLiteral("from"))->setValue(2);
        dialog->findChild<QSpinBox *>(QStringLiteral("to"))->setValue(9999);
        dialog->accept();
    });
    answers.then([](QWidget *) {});
    EXPECT_EQ(PrintCurrentSheet(printer, state, nullptr), 1);
    // 2 to 9999 is cut to 2 to 3, in a single copy.
    EXPECT_EQ(dt::test::PdfPageCount(pdf), 2);

    // A range that begins past it prints nothing and says so.
    QFile::remove(pdf);
    answers.then([](QWidget *w) {
        auto *dialog = qobject_cast<QPrintDialog *>(w);
        dialog->findChild<QRadioButton *>(QStringLiteral("printRange"))->click();
        // The upper end is set first, so that 7 does not stand above it when it is entered.
        dialog->findChild<QSpinBox *>(QStringLiteral("to"))->setValue(9);
        dialog->findChild<QSpinBox *>(QStringLiteral("from"))->setValue(7);
        dialog->accept();
    });
    {
        ui::ScriptedAnswerer told;
        // No answer is queued for a job window: the range is refused before a job starts.
        EXPECT_EQ(PrintCurrentSheet(printer, state, nullptr), 0);
        ASSERT_EQ(told.messages.size(), 1);
        EXPECT_EQ(told.messages[0].text, QStringLiteral("印刷するページがありません。ページの範囲を確認してください。"));
    }
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_TRUE(answers.done());

    // A cancelled dialog prints nothing.
    QFile::remove(pdf);
    answers.then([](QWidget *w) { qobject_cast<QDialog *>(w)->reject(); });
    // The return value is 0 for a cancelled dialog too, but without a message to the user.
    EXPECT_EQ(PrintCurrentSheet(printer, state, nullptr), 0);
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST(PrintPositionDialog, StartsWithTheStandardRowAndOkWritesIt)
{
    // The scratch folder is new, so there is no file at this path. Loading still succeeds and
    // yields the standard row alone.
    const QString path = dt::test::NewScratchFolder() + QStringLiteral("/Data/PrtPos.dat");
    CPrintPositions list;
    ASSERT_TRUE(LoadPrintPositions(list, path).ok);
    frmPrtPos dialog(list, nullptr);
    ASSERT_EQ(dialog.Rows().size(), 1);
    EXPECT_EQ(dialog.Rows()[0], (PositionRow{QStringLiteral("標準印刷位置"), QStringLiteral("0.000"), QStringLiteral("0.000")}));
    // The standard row stays first: it can neither be deleted nor have a row put in before it.
    EXPECT_FALSE(dialog.button("cmdDel")->isEnabled());
    EXPECT_FALSE(dialog.button("cmdInsert")->isEnabled());

    // Typed numbers are limited; a new row is named and can be moved and deleted.
    dialog.cmdAdd_Click();
    EXPECT_EQ(dialog.vfaPos()->currentRow(), 1);
    EXPECT_EQ(dialog.Rows()[1].Name, QStringLiteral("印刷位置"));
    EXPECT_TRUE(dialog.button("cmdDel")->isEnabled());
    // Column 1 is the vertical offset and column 2 the horizontal one. 350 is cut to 300.000,
    // while -1 is within the limits and is only given its three decimals.
    dialog.vfaPos()->item(1, 1)->setText(QStringLiteral("350"));
    dialog.vfaPos()->item(1, 2)->setText(QStringLiteral("-1"));
    EXPECT_EQ(dialog.Rows()[1].Vertical, QStringLiteral("300.000"));
    EXPECT_EQ(dialog.Rows()[1].Horizontal, QStringLiteral("-1.000"));

    // OK replaces the list and writes this user's file.
    dialog.cmdOK_Click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(list.Count(), 2);
    // Table rows count from 0 and the list from 1, so row 1 is item 2. At 567 units to 1.000, -1
    // becomes -567 and 300 becomes 170100.
    EXPECT_EQ(list.Item(2)->Margin(), (CPoint{-567, 170100}));
    // The file written is the one at the user's own path, not the one the list was loaded from.
    EXPECT_EQ(dt::test::ReadFile(PrintPositionsPath()), PrintPositionsBytes(list));
}

TEST(PrintPositionDialog, DuplicateNamesAreRefusedAndTheEarlierRowIsSelected)
{
    CPrintPositions list;
    list.Add(nullptr, 0, QString(), kStandardPositionName);
    list.Add(nullptr, 0, QString(), QStringLiteral("A"));
    list.Add(nullptr, 0, QString(), QStringLiteral("B"));
    frmPrtPos dialog(list, nullptr);
    // The third row takes the second row's name, so rows 1 and 2 now clash.
    dialog.vfaPos()->item(2, 0)->setText(QStringLiteral("A"));
    // Puts the cursor on the later row and in another column, so that its move to the name of row
    // 1 can be seen.
    dialog.vfaPos()->setCurrentCell(2, 1);
    ui::ScriptedAnswerer answers;
    dialog.cmdOK_Click();
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].text, QStringLiteral("登録名が重複しています。違う登録名に変更してください。"));
    EXPECT_EQ(answers.messages[0].title, QStringLiteral("印刷位置の設定"));
    EXPECT_EQ(dialog.vfaPos()->currentRow(), 1);
    EXPECT_EQ(dialog.vfaPos()->currentColumn(), 0);
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    // The names are checked before anything is taken over, so the list still holds the third name
    // as it was.
    EXPECT_EQ(list.Item(3)->Name(), QStringLiteral("B"));
}

} // namespace
