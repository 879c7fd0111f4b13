// The print preview: its pages and zoom steps for one-up and two-up sheets, the page buttons and their
// pictures, the print position chosen and adjusted for the sheet, and the designer stepping aside
// while it is up.
#include "label/forms/DesignerFixture.h"
#include "label/forms/frmPageSet.h"
#include "label/forms/PrintDlg.h"
#include "label/forms/frmPreviewSheet.h"
#include "label/model/DesignerState.h"
#include "label/print/PreviewPager.h"

#include "label/LayoutFixture.h"
#include "platform/ui/MessageSeam.h"
#include "support/ModalAnswers.h"
#include "support/PdfProbe.h"
#include "support/TestEnv.h"
#include "support/Waits.h"
#include "support/QtPrinters.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QStyle>
#include <gtest/gtest.h>

using namespace dt;
using namespace dt::label;
using dt::test::WaitFor;

namespace DT_FILE_LOCAL {

// Checks the paging and zoom arithmetic on PreviewPager alone, then the preview window that shows
// the same results in its buttons and status panels. The window tests start a designer on a made
// project, change its state, and only then open the preview, which takes its pages, paper and
// print position from that state. Message boxes are caught by a ScriptedAnswerer that has to exist
// before the step that raises them. Answers to modal dialogs are queued before the triggering
// command, because that command does not return until the dialog has closed.
TEST(PreviewPaging, PagesOfOneUpAndTwoUpRuns)
{
    struct Case
    {
        int labelPages, prtMode, pages;
    };
    // Two-up rounds up to whole sheets: 5 labels give 3 pages, 6 also give 3, and a single label
    // still gives 1. The imposed mode counts like the normal one here, 3 labels on 3 pages.
    const Case cases[] = {{1, kPrintNormal, 1}, {4, kPrintNormal, 4}, {5, kPrintTwoUp, 3}, {6, kPrintTwoUp, 3},
                          {1, kPrintTwoUp, 1}, {3, kPrintImposed, 3}};
    for (const Case &c : cases) {
        PreviewPager pager;
        pager.Start(c.labelPages, c.prtMode);
        EXPECT_EQ(pager.PageCount(), c.pages) << c.labelPages << "/" << c.prtMode;
        // Start leaves the pager on the first page, so both ways back are off and both ways
        // forward depend on there being a second page.
        EXPECT_FALSE(pager.FirstEnabled());
        EXPECT_FALSE(pager.PreviousEnabled());
        EXPECT_EQ(pager.NextEnabled(), c.pages > 1);
        EXPECT_EQ(pager.LastEnabled(), c.pages > 1);
    }
    PreviewPager twoUp;
    twoUp.Start(5, kPrintTwoUp);
    // Page 3 of a two-up run begins with label 2 * (3 - 1) + 1 = 5.
    twoUp.Last();
    EXPECT_EQ(twoUp.CurrentPage(), 3);
    EXPECT_EQ(twoUp.LabelPage(), 5); // alone on the last page
    EXPECT_EQ(twoUp.PageText(), QStringLiteral("3/3ページ"));
    // One step more than there are pages to go back: 3 to 2, 2 to 1, and the third call stays on
    // 1.
    twoUp.Previous();
    twoUp.Previous();
    twoUp.Previous();
    EXPECT_EQ(twoUp.CurrentPage(), 1);
    EXPECT_FALSE(twoUp.PreviousEnabled());
    EXPECT_TRUE(twoUp.NextEnabled());
}

TEST(PreviewPaging, ZoomStepsStopAtTwoHundredAndTwenty)
{
    PreviewPager pager;
    pager.Start(1, kPrintNormal);
    QList<int> zooms;
    // Each step adds 20, so five calls go from 100 to 200 and the sixth is held there.
    for (int i = 0; i < 6; ++i) {
        pager.ZoomIn();
        zooms << pager.Zoom();
    }
    EXPECT_EQ(zooms, (QList<int>{120, 140, 160, 180, 200, 200}));
    EXPECT_FALSE(pager.ZoomInEnabled());
    EXPECT_TRUE(pager.ZoomOutEnabled());
    // Nine steps of 20 lead from 200 down to 20; the tenth shows that the lower limit holds.
    for (int i = 0; i < 10; ++i)
        pager.ZoomOut();
    EXPECT_EQ(pager.Zoom(), 20);
    EXPECT_FALSE(pager.ZoomOutEnabled());
    EXPECT_TRUE(pager.ZoomInEnabled());
    EXPECT_EQ(pager.ZoomText(), QStringLiteral("ズーム20%"));
    // The reset goes to 100 from wherever the zoom stands, which switches zooming out back on as
    // well.
    pager.ResetZoom();
    EXPECT_EQ(pager.Zoom(), 100);
    EXPECT_TRUE(pager.ZoomInEnabled());
}

// Adds to the designer fixture one way of opening the preview with a chosen number of label pages
// and print mode.
class PreviewWindow : public label::test::DesignerWindow
{
protected:
    // Goes through the menu command, as a user would, and returns the designer's own preview
    // pointer. That can be null if no preview came up, so callers assert on it first.
    frmPreviewSheet *openPreview(int labelPages, int prtMode)
    {
        const auto project = label::test::MakeProject(6, 0, 0);
        start(project.folder);
        // The page count is kept as text in the label data. It and the print mode must be set
        // before the command below, since the preview is opened from this state.
        design->state().LabelData.Disc.Page = QString::number(labelPages);
        design->state().LayoutSheets.Item(design->state().CurrentSheetName)->setPrtMode(prtMode);
        window->command(QStringLiteral("IDM_MNUFILEPREV"))->trigger();
        QCoreApplication::processEvents();
        return window->preview();
    }
};

TEST_F(PreviewWindow, TwoUpOfFiveLabelPagesShowsThreePagesAndTheButtonsFollow)
{
    // Opening the preview without an installed printer raises a notice, which this object has to
    // be there to catch.
    ui::ScriptedAnswerer answers;
    frmPreviewSheet *preview = openPreview(5, kPrintTwoUp);
    ASSERT_NE(preview, nullptr);
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].text, QStringLiteral("プリンタが追加されていません。"));
    EXPECT_TRUE(preview->isVisible());
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(preview->windowTitle(), QStringLiteral("印刷プレビュー"));
    EXPECT_EQ(preview->statusPanel(1)->text(), QStringLiteral("1/3ページ"));
    EXPECT_EQ(preview->statusPanel(2)->text(), QStringLiteral("ズーム100%"));
    // The keys run page0 first, page1 back, page2 on, page3 last. On page 1 of 3 the first is off
    // and the last is on.
    EXPECT_FALSE(preview->button(QStringLiteral("page0"))->isEnabled());
    EXPECT_TRUE(preview->button(QStringLiteral("page3"))->isEnabled());

    // The page is the printer's paper: A3 across for two A4 labels.
    const QSize at100 = preview->picPrev()->size();
    EXPECT_GT(at100.width(), at100.height());
    // Jumps straight to the last page, where going on is off and going back is on.
    preview->button(QStringLiteral("page3"))->trigger();
    EXPECT_EQ(preview->statusPanel(1)->text(), QStringLiteral("3/3ページ"));
    EXPECT_EQ(preview->pager().LabelPage(), 5);
    EXPECT_FALSE(preview->button(QStringLiteral("page2"))->isEnabled());
    EXPECT_TRUE(preview->button(QStringLiteral("page1"))->isEnabled());
    // Five steps of 20 take 100 % to the limit of 200 %, and the button goes off on reaching it,
    // without a further click.
    for (int i = 0; i < 5; ++i)
        preview->button(QStringLiteral("zoom0"))->trigger();
    EXPECT_FALSE(preview->button(QStringLiteral("zoom0"))->isEnabled());
    EXPECT_EQ(preview->statusPanel(2)->text(), QStringLiteral("ズーム200%"));
    // Twice the zoom is twice the width, give or take the rounding to whole pixels.
    EXPECT_NEAR(preview->picPrev()->width(), 2 * at100.width(), 2);

    // The designer drops its preview and shows itself again once the pending events have run, so
    // they are processed before the checks.
    preview->button(QStringLiteral("close"))->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(window->preview(), nullptr);
    EXPECT_TRUE(window->isVisible());
}

// Without a printer the label prints to a PDF file: the print dialog offers one in the documents
// folder when the home has one, else in the home itself, never in a folder that is not there.
TEST_F(PreviewWindow, PrintingWithoutAPrinterOffersAPdfFileInAFolderThatIsThere)
{
    if (PrintDlg::HasInstalledPrinter())
        GTEST_SKIP() << "a printer is installed";
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    ASSERT_FALSE(documents.isEmpty());
    // The loop below removes the documents folder with all it holds. Were it the home folder
    // itself, that would empty the home, and the two cases could not be told apart either.
    ASSERT_NE(QDir(documents), QDir::home());
    // The round without the folder comes first; the second creates it. Each round sets the folder
    // up before it starts its designer.
    for (const bool withDocuments : {false, true}) {
        if (withDocuments)
            QDir().mkpath(documents);
        else
            QDir(documents).removeRecursively();
        const auto project = label::test::MakeProject(6, 0, 0);
        start(project.folder);
        ui::ScriptedAnswerer answers;
        QString offered;
        dt::test::ModalAnswers modal;
        // Notes the file name the dialog came up with and accepts it unchanged. A failed ASSERT in
        // here leaves only this lambda, so the test itself has to check the result afterwards.
        modal.then([&offered](QWidget *w) {
            auto *dialog = qobject_cast<QPrintDialog *>(w);
            ASSERT_NE(dialog, nullptr);
            offered = dialog->printer()->outputFileName();
            dialog->accept();
        });
        window->command(QStringLiteral("IDM_MNUFILEPRINT"))->trigger();
        QCoreApplication::processEvents();
        EXPECT_TRUE(modal.done()) << withDocuments;
        // Still empty if the dialog never came up; stopping here keeps the path checks from
        // working on no name at all.
        ASSERT_FALSE(offered.isEmpty()) << withDocuments;
        EXPECT_EQ(QFileInfo(offered).absolutePath(), withDocuments ? QDir(documents).absolutePath() : QDir::homePath());
        // The job has run by now, so the offered name must be a file that was really written.
        EXPECT_TRUE(QFileInfo(offered).isFile()) << offered.toStdString();
        // Neither folder keeps the printed file, and the designer is ended so that the next round
        // can start its own.
        QFile::remove(offered);
        design.reset();
    }
    QDir(documents).removeRecursively();
}

// The zoom box and the font size box looked into (each shows a text that is not its current entry:
// "100%", the current label's size), then two prints to a PDF file, a print cancelled from the menu,
// three previews and a print from the preview. Nothing was edited: the layout is unchanged and
// closing asks nothing; every print, the preview's too, tells that no printer is installed.
TEST_F(PreviewWindow, PrintsAndPreviewsLeaveTheLayoutUnchangedAndEveryPrintGivesTheSameNotice)
{
    if (PrintDlg::HasInstalledPrinter())
        GTEST_SKIP() << "a printer is installed";
    const auto project = label::test::MakeProject(6, 0, 0);
    start(project.folder);
    DesignerState &state = design->state();
    const auto sheet = state.LayoutSheets.Item(state.CurrentSheetName);
    ASSERT_NE(sheet, nullptr);
    const auto page = sheet->DPages().Item(1);
    // Two labels are needed below, one for each font size.
    ASSERT_GT(page->Labels().Count(), 1);
    // The font size of every label in page order, to be compared before and after the printing.
    const auto sizes = [&] {
        QList<float> all;
        for (const auto &label : page->Labels())
            all << label->Font().SIZE();
        return all;
    };
    // One label selected and current, its font shown; the other with a size of its own.
    page->Labels().Item(1)->Font().setSIZE(11);
    // The sizes differ, so a box that wrote its own text into the labels would be noticed in at
    // least one of them.
    page->Labels().Item(2)->Font().setSIZE(24);
    window->SelectAll();
    const QList<float> before = sizes();
    window->activateWindow();
    // A widget has the keyboard focus only in the active window, so the focus checks have to wait
    // for that.
    ASSERT_TRUE(WaitFor([&] { return window->isActiveWindow(); }));
    // Moving on to the font size box also makes the zoom box lose the focus, so both entering and
    // leaving a box are covered.
    window->zoomBox()->setFocus(Qt::MouseFocusReason);
    window->fontSizeBox()->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(WaitFor([&] { return window->fontSizeBox()->hasFocus(); }));
    // Fixes the starting point: if this holds, a change found at the end came from the prints or
    // previews.
    ASSERT_FALSE(state.LayoutChanged);

    ui::ScriptedAnswerer answers;
    const QString folder = dt::test::NewScratchFolder();
    int files = 0;
    // Queues the answers for one print. `print` is captured by value because the answer runs after
    // this helper has returned. The file number goes up when the dialog is answered, cancelled or
    // not, so the cancelled third print uses up number 3.
    const auto printTo = [&](dt::test::ModalAnswers &modal, bool print) {
        modal.then([&, print](QWidget *w) {
            auto *dialog = qobject_cast<QPrintDialog *>(w);
            ASSERT_NE(dialog, nullptr);
            dialog->findChild<QLineEdit *>(QStringLiteral("filename"))->setText(folder + QStringLiteral("/%1.pdf").arg(++files));
            print ? dialog->accept() : dialog->reject();
        });
        // A cancelled dialog starts no job, so there is no job window to wait for.
        if (print)
            modal.then([](QWidget *) {}); // the job's window closes itself
    };
    for (const bool print : {true, true, false}) {
        dt::test::ModalAnswers modal;
        printTo(modal, print);
        window->command(QStringLiteral("IDM_MNUFILEPRINT"))->trigger();
        EXPECT_TRUE(modal.done());
    }
    // Only the third preview prints, which makes it the fourth answered dialog and its file 4.pdf.
    for (int i = 0; i < 3; ++i) {
        window->command(QStringLiteral("IDM_MNUFILEPREV"))->trigger();
        frmPreviewSheet *preview = window->preview();
        ASSERT_NE(preview, nullptr);
        if (i == 2) {
            dt::test::ModalAnswers modal;
            printTo(modal, true);
            preview->button(QStringLiteral("print"))->trigger();
            EXPECT_TRUE(modal.done());
        }
        preview->button(QStringLiteral("close"))->trigger();
        // The next round may open a preview only when this one is gone and the designer is back on
        // the screen.
        ASSERT_TRUE(WaitFor([&] { return window->preview() == nullptr && window->isVisible(); }));
    }
    EXPECT_EQ(dt::test::PdfPageCount(folder + QStringLiteral("/4.pdf")), 1);
    QStringList told;
    for (const auto &m : answers.messages)
        told << m.text;
    // Three prints from the menu, the cancelled one included, three previews opened and one print
    // from a preview: 3 + 3 + 1 = 7 notices.
    EXPECT_EQ(told, QStringList(7, QStringLiteral("プリンタが追加されていません。")));

    EXPECT_FALSE(state.LayoutChanged);
    EXPECT_EQ(sizes(), before);
    EXPECT_DOUBLE_EQ(window->ZoomFactor(), 1.0);
    window->close();
    // Still seven, so closing raised no question about saving.
    EXPECT_EQ(answers.messages.size(), 7);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(PreviewWindow, OneLabelPageLeavesEveryPageButtonOff)
{
    frmPreviewSheet *preview = openPreview(1, kPrintNormal);
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->statusPanel(1)->text(), QStringLiteral("1/1ページ"));
    // First, back, on and last: a single page leaves nowhere to go.
    for (const char *key : {"page0", "page1", "page2", "page3"})
        EXPECT_FALSE(preview->button(QString::fromLatin1(key))->isEnabled()) << key;
    const QSize at100 = preview->picPrev()->size();
    EXPECT_LT(at100.width(), at100.height()); // A4 standing
}

TEST_F(PreviewWindow, ThePrintButtonShowsAPictureOfItsOwnNotTheDiskThatSaves)
{
    ui::ScriptedAnswerer answers;
    frmPreviewSheet *preview = openPreview(1, kPrintNormal);
    ASSERT_NE(preview, nullptr);
    // Images of different sizes are never equal, so all the pictures are drawn at one size before
    // they are compared.
    const QSize side(24, 24);
    const QImage print = preview->button(QStringLiteral("print"))->icon().pixmap(side).toImage();
    // A null image would differ from every real picture, and the comparisons below would then pass
    // without a picture on the button.
    ASSERT_FALSE(print.isNull());
    EXPECT_FALSE(print == preview->style()->standardIcon(QStyle::SP_DialogSaveButton).pixmap(side).toImage())
        << "the print button shows the save picture";
    for (const char *key : {"close", "pageset", "page0", "page1", "page2", "page3", "zoom0", "zoom1"})
        EXPECT_FALSE(print == preview->button(QString::fromLatin1(key))->icon().pixmap(side).toImage())
            << "the print button shows the picture of " << key;
}

TEST_F(PreviewWindow, TheSheetTakesTheChosenPositionAndItsOffsetsAreLimited)
{
    const auto project = label::test::MakeProject(6, 0, 0);
    start(project.folder);
    // The position is added to the designer's list before the preview opens, and `second` is kept
    // to see at the end whether registering changed it.
    auto second = window->PrintPositions().Add(nullptr, 0, QString(), QStringLiteral("プリンタA"));
    second->Margin() = CPoint{567, -1134};
    const auto sheet = design->state().LayoutSheets.Item(design->state().CurrentSheetName);
    // An unknown name together with a margin that is not zero, so that both replacements can be
    // seen.
    sheet->setPosName(QStringLiteral("ない位置"));
    sheet->Margin() = CPoint{10, 10};
    window->mnuFilePreview_Click();
    frmPreviewSheet *preview = window->preview();
    ASSERT_NE(preview, nullptr);
    // A name not in the list: the first position, its name and margin.
    EXPECT_EQ(preview->cboPrtposi()->currentText(), QStringLiteral("標準印刷位置"));
    EXPECT_EQ(sheet->PosName(), QStringLiteral("標準印刷位置"));
    EXPECT_EQ(sheet->Margin(), CPoint{});

    preview->cboPrtposi()->setCurrentIndex(1);
    // Setting the index from code does not emit activated, which Qt sends only for a user's
    // choice, so the test emits it itself.
    emit preview->cboPrtposi()->activated(1);
    // Box 0 holds the vertical offset and box 1 the horizontal one, at 567 units to 1.000: -1134 /
    // 567 = -2 and 567 / 567 = 1.
    EXPECT_EQ(preview->txtMargin(0)->text(), QStringLiteral("-2.000"));
    EXPECT_EQ(preview->txtMargin(1)->text(), QStringLiteral("1.000"));
    EXPECT_EQ(sheet->PosName(), QStringLiteral("プリンタA"));
    EXPECT_EQ(sheet->Margin(), (CPoint{567, -1134}));

    preview->txtMargin(0)->setText(QStringLiteral("400"));
    // Text set from code does not count as finished editing, so the box is applied directly. 400
    // is cut to 300, and 300 * 567 = 170100.
    preview->ApplyMarginBox(0);
    EXPECT_EQ(preview->txtMargin(0)->text(), QStringLiteral("300.000"));
    EXPECT_EQ(sheet->Margin().y, 170100);
    // The sheet now departs from the registered position, which is what the button offers to
    // store.
    EXPECT_TRUE(preview->cmdSetPosi()->isEnabled());

    // Made only now, so that its messages are those of the registration alone; the Ok must be
    // queued before the click that asks.
    ui::ScriptedAnswerer answers;
    answers.answer(ui::Answer::Ok);
    preview->cmdSetPosi_Click();
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].text, QStringLiteral("'プリンタA'の印刷位置を変更します。\nよろしいですか？"));
    EXPECT_EQ(answers.messages[0].title, QStringLiteral("印刷位置の登録"));
    // Confirming copies the sheet's margin into the position: the edited vertical offset, with the
    // horizontal 567 as it was.
    EXPECT_EQ(second->Margin(), (CPoint{567, 170100}));
    EXPECT_FALSE(preview->cmdSetPosi()->isEnabled());
}

TEST_F(PreviewWindow, ThePageSetUpGivesThePageItsNewPaperAndTheMousePansIt)
{
    frmPreviewSheet *preview = openPreview(1, kPrintNormal);
    ASSERT_NE(preview, nullptr);
    // A window smaller than the page gives both scroll bars a range, which the dragging below
    // needs.
    preview->resize(500, 400);
    // Leaves 100 % first, so that the return to it after the page set-up can be seen.
    preview->button(QStringLiteral("zoom0"))->trigger();
    ASSERT_EQ(preview->pager().Zoom(), 120);
    // The size at 120 % worked back to 100 %, to compare with the turned page.
    const QSize standing = preview->picPrev()->size() * 100 / 120;

    dt::test::ModalAnswers modal;
    modal.then([](QWidget *w) {
        auto *dialog = qobject_cast<frmPageSet *>(w);
        ASSERT_NE(dialog, nullptr);
        dialog->optOrientation(1)->setChecked(true);
        dialog->cmdOK_Click();
    });
    preview->button(QStringLiteral("pageset"))->trigger();
    EXPECT_TRUE(modal.done());
    // The paper turned, at 100 %.
    EXPECT_EQ(preview->pager().Zoom(), 100);
    EXPECT_EQ(preview->statusPanel(2)->text(), QStringLiteral("ズーム100%"));
    // Turning the paper swaps the sides: the new width is the old height and the other way round.
    EXPECT_NEAR(preview->picPrev()->width(), standing.height(), 2);
    EXPECT_NEAR(preview->picPrev()->height(), standing.width(), 2);

    // Dragging the page moves the view the other way.
    QCoreApplication::processEvents();
    QScrollBar *across = preview->vpPrev()->horizontalScrollBar();
    QScrollBar *down = preview->vpPrev()->verticalScrollBar();
    // The drag covers 30 and 20 pixels; with a shorter range the bars would stop at their ends and
    // the values below would not be reached.
    ASSERT_GT(across->maximum(), 40);
    ASSERT_GT(down->maximum(), 40);
    const QPoint start(100, 100);
    QWidget *page = preview->picPrev();
    // Delivers the event to the page at once. The global position is worked out at each call,
    // since the page itself moves under the pointer during the drag.
    const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent event(type, QPointF(at), QPointF(page->mapToGlobal(at)), button, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(page, &event);
    };
    send(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    // During a move no button changes, so the left one appears only among those held down. 30 to
    // the left and 20 up scroll the view 30 right and 20 down.
    send(QEvent::MouseMove, start - QPoint(30, 20), Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, start - QPoint(30, 20), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(across->value(), 30);
    EXPECT_EQ(down->value(), 20);
}

} // namespace
