// The options and page set-up dialogs: the arrow-key steps typed in millimetres and kept in the
// settings when the designer closes, and the printer's paper, orientation and margins checked.
#include "label/forms/CDesign.h"
#include "label/forms/PrintDlg.h"
#include "label/forms/frmDesign.h"
#include "label/forms/frmOption.h"
#include "label/forms/frmPageSet.h"
#include "label/model/OptionRules.h"

#include "common/basRegCtrl2.h"
#include "platform/registry/Registry.h"
#include "platform/ui/MessageSeam.h"
#include "support/ModalAnswers.h"
#include "support/QtPrinters.h"
#include "support/TestEnv.h"
#include "support/Waits.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QTabWidget>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QValidator>
#include <gtest/gtest.h>

using namespace dt;
using namespace dt::label;

namespace DT_FILE_LOCAL {

// Checks the rules for typed steps and margins, then the two dialogs that apply them. The options
// dialog shows steps in millimetres and keeps them in twips; the page set-up dialog passes paper
// and orientation to the printer on OK and marks the margin being entered on a picture of the
// page. Most tests build the dialog directly and call its click methods, so no modal loop runs.
// One goes through the whole designer to see the steps written to the settings, and the last shows
// the dialog because it needs the keyboard focus.
TEST(OptionRules, StepsAndMargins)
{
    // Steps are held between 0.1 and 99.9 and rounded to one decimal: 150 becomes 99.9, 0.04
    // becomes 0.1 and 2.25 becomes 2.3. Only the leading number counts, so "12abc" gives 12.0, and
    // empty text gives the minimum.
    const std::pair<const char *, const char *> steps[] = {
        {"", "0.1"}, {"150", "99.9"}, {"0.04", "0.1"}, {"2.25", "2.3"}, {"5", "5.0"}, {"12abc", "12.0"}};
    for (const auto &[typed, shown] : steps)
        EXPECT_EQ(CheckedMoveStepText(QString::fromUtf8(typed)), QString::fromUtf8(shown)) << typed;
    EXPECT_EQ(CheckedMarginText(QStringLiteral("100")), QStringLiteral("100"));
    EXPECT_EQ(CheckedMarginText(QStringLiteral("0")), QStringLiteral("0"));
    // A number outside 0 to 100 is refused with no value, while text that is not a number is
    // replaced by the default of 12.7.
    EXPECT_EQ(CheckedMarginText(QStringLiteral("100.5")), std::nullopt);
    EXPECT_EQ(CheckedMarginText(QStringLiteral("-1")), std::nullopt);
    EXPECT_EQ(CheckedMarginText(QStringLiteral("abc")), QStringLiteral("12.7"));
}

TEST(OptionDialog, ShowsTheStepsInMillimetresAndOkTurnsThemIntoTwips)
{
    DesignerState state;
    // At 56.7 twips to the millimetre, 283.5 shows as 5.0 and 5.67 as 0.1.
    state.KeyMoveSteps = {283.5f, 5.67f, 5.67f};
    frmOption dialog(state, nullptr);
    EXPECT_EQ(dialog.txtCtrlMove(0)->text(), QStringLiteral("5.0"));
    EXPECT_EQ(dialog.txtCtrlMove(1)->text(), QStringLiteral("0.1"));
    EXPECT_EQ(dialog.txtCtrlMove(2)->text(), QStringLiteral("0.1"));
    QString typed = QStringLiteral("abc");
    int at = 0;
    // The validator guards typing only; setText() goes past it in Qt. Four characters are enough
    // for the largest step, 99.9.
    EXPECT_EQ(dialog.txtCtrlMove(0)->validator()->validate(typed, at), QValidator::Invalid);
    EXPECT_EQ(dialog.txtCtrlMove(0)->maxLength(), 4);
    // OK with nothing changed must give back the same twips, so opening the dialog does not shift
    // the steps.
    dialog.cmdOK_Click();
    EXPECT_FLOAT_EQ(state.KeyMoveSteps[0], 283.5f);
    EXPECT_FLOAT_EQ(state.KeyMoveSteps[1], 5.67f);
    EXPECT_FLOAT_EQ(state.KeyMoveSteps[2], 5.67f);
}

TEST(OptionDialog, TheDesignersOptionsCommandKeepsTheStepsInTheSettingsWhenItCloses)
{
    // A scratch folder keeps the designer away from the real settings; it is reset at the end of
    // the test.
    registry::SetFolder(dt::test::NewScratchFolder(QStringLiteral("reg")));
    {
        ui::ScriptedAnswerer answers; // no project: the layout file dialog is cancelled
        CDesign design;
        design.Show();
        // Lets the designer handle its first activation before the handler for the options dialog
        // is queued.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        dt::test::ModalAnswers modal;
        modal.then([](QWidget *w) {
            auto *dialog = qobject_cast<frmOption *>(w);
            ASSERT_NE(dialog, nullptr);
            dialog->txtCtrlMove(0)->setText(QStringLiteral("2"));
            dialog->cmdOK_Click();
        });
        QAction *options = design.window()->command(QStringLiteral("IDM_MNUTOOLOPT"));
        ASSERT_TRUE(options->isEnabled());
        options->trigger();
        EXPECT_TRUE(modal.done());
        // 2 mm × 56.7 = 113.4 twips.
        EXPECT_FLOAT_EQ(design.state().KeyMoveSteps[0], 113.4f);
        // The steps are written when the window closes, so the settings are read only after this
        // block.
        ASSERT_TRUE(design.window()->close());
    }
    EXPECT_EQ(GetRegistryValue(kLabelEditorKey, QStringLiteral("Options"), QStringLiteral("KeyMvNoShift")).toString(),
              QStringLiteral("113.4"));
    registry::SetFolder(QString());
}

TEST(PageSetDialog, SetsThePrintersPaperAndOrientationOnOkOnly)
{
    PrintDlg printer;
    ASSERT_TRUE(printer.ApplyPaper(PaperRequest{9, 1}));
    {
        frmPageSet dialog(printer, nullptr);
        EXPECT_EQ(dialog.cboPapar()->currentData().toInt(), 9);
        EXPECT_TRUE(dialog.optOrientation(0)->isChecked());
        // The file printer names no paper sources.
        EXPECT_FALSE(dialog.cboBin()->isEnabled());
        // Entries are found by paper code, because the position in the list need not match it.
        dialog.cboPapar()->setCurrentIndex(dialog.cboPapar()->findData(8));
        dialog.optOrientation(1)->setChecked(true);
        dialog.reject();
        EXPECT_FALSE(dialog.Edit());
        // Cancelling must leave the printer as it was, although both controls had been changed.
        EXPECT_EQ(printer.PaperCode(), 9);
    }
    frmPageSet dialog(printer, nullptr);
    dialog.cboPapar()->setCurrentIndex(dialog.cboPapar()->findData(8));
    dialog.optOrientation(1)->setChecked(true);
    dialog.cmdOK_Click();
    EXPECT_TRUE(dialog.Edit());
    EXPECT_EQ(printer.PaperCode(), 8);
    // The option buttons count from 0 and the printer's orientation from 1, so button 1 gives 2.
    EXPECT_EQ(printer.Orientation(), 2);
}

TEST(PageSetDialog, MarginsAreCheckedAndReset)
{
    PrintDlg printer;
    frmPageSet dialog(printer, nullptr);
    ui::ScriptedAnswerer answers;
    dialog.txtMargin(0)->setText(QStringLiteral("100"));
    EXPECT_TRUE(dialog.CheckMargin(0));
    dialog.txtMargin(1)->setText(QStringLiteral("100.5"));
    EXPECT_FALSE(dialog.CheckMargin(1));
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].text, QStringLiteral("余白の位置は 0 ～ 100 mm の範囲にしてください。"));
    EXPECT_EQ(answers.messages[0].title, QStringLiteral("ページ設定"));
    dialog.txtMargin(2)->setText(QStringLiteral("abc"));
    // Unlike the value out of range, this text passes without a message and is replaced by 12.7.
    EXPECT_TRUE(dialog.CheckMargin(2));
    EXPECT_EQ(dialog.txtMargin(2)->text(), QStringLiteral("12.7"));

    // Answers for the two resets below: the first is declined and keeps the 100, the second sets
    // all four margins to 12.7.
    answers.answer(ui::Answer::No).answer(ui::Answer::Yes);
    dialog.cmdReset_Click();
    EXPECT_EQ(dialog.txtMargin(0)->text(), QStringLiteral("100"));
    dialog.cmdReset_Click();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(dialog.txtMargin(i)->text(), QStringLiteral("12.7")) << i;
    EXPECT_EQ(answers.messages.last().text, QStringLiteral("余白の設定を初期値に戻します。\nよろしいですか？"));
    EXPECT_EQ(answers.messages.last().buttons, ui::Buttons::YesNo);
}

// The red pixels of the page picture, counted in its left, right, top and bottom halves.
struct RedPixels
{
    int left = 0, right = 0, top = 0, bottom = 0;
    // Each red pixel is counted once by side and once by height, so adding all four would double
    // the total.
    int total() const { return left + right; }
};

RedPixels CountRed(QWidget *picture)
{
    // grab() paints the widget as it is now, so pending events must be handled before counting.
    const QImage image = picture->grab().toImage();
    RedPixels red;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 80 && c.blue() < 80) {
                // In a picture of odd width the middle column counts as right: with 5 columns, 5 /
                // 2 is 2 and x = 2 falls on the right.
                ++(x < image.width() / 2 ? red.left : red.right);
                ++(y < image.height() / 2 ? red.top : red.bottom);
            }
        }
    return red;
}

TEST(PageSetDialog, TheMarginBeingEnteredIsMarkedInRedOnThePagePicture)
{
    PrintDlg printer;
    frmPageSet dialog(printer, nullptr);
    // The margin boxes are on the second tab, and a widget on a hidden tab cannot take the focus.
    dialog.findChild<QTabWidget *>()->setCurrentIndex(1);
    ASSERT_TRUE(dt::test::ShowActive(&dialog));
    QCoreApplication::processEvents();
    ASSERT_NE(dialog.picMargin(), nullptr);
    // -1 means that no margin box has the focus and no line is drawn.
    EXPECT_EQ(dialog.MarginGuide(), -1);
    EXPECT_EQ(CountRed(dialog.picMargin()).total(), 0);

    const auto enter = [&](int box) {
        ASSERT_TRUE(dt::test::FocusActive(dialog.txtMargin(box))) << "margin box " << box << " did not take the keyboard focus";
        QCoreApplication::processEvents();
    };
    // Boxes 0 to 3 stand for top, bottom, left and right. Each check also wants the opposite half
    // free of red, so a line left from the box before would fail it.
    enter(2);
    EXPECT_EQ(dialog.MarginGuide(), 2);
    RedPixels red = CountRed(dialog.picMargin());
    EXPECT_GT(red.left, 0);
    EXPECT_EQ(red.right, 0);
    enter(3);
    EXPECT_EQ(dialog.MarginGuide(), 3);
    red = CountRed(dialog.picMargin());
    EXPECT_EQ(red.left, 0);
    EXPECT_GT(red.right, 0);
    enter(0);
    red = CountRed(dialog.picMargin());
    EXPECT_GT(red.top, 0);
    EXPECT_EQ(red.bottom, 0);
    enter(1);
    red = CountRed(dialog.picMargin());
    EXPECT_EQ(red.top, 0);
    EXPECT_GT(red.bottom, 0);

    // Leaving the boxes hides the line.
    ASSERT_TRUE(dt::test::FocusActive(dialog.findChild<QPushButton *>(QStringLiteral("cmdReset"))));
    // The reset button only takes the focus here; it is not clicked, so no question is asked.
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog.MarginGuide(), -1);
    EXPECT_EQ(CountRed(dialog.picMargin()).total(), 0);
}

} // namespace
