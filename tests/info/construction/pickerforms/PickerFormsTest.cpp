// The pickers' windows over the shipped masters, offscreen: a choice hides the window and is read
// back, Cancel and the close box return nothing and keep the window for its next use, continuous mode
// reports each choice and stays open, and a master that cannot be opened is told in the caller's words.
#include "info/construction/pickers/PickerFixtures.h"

#include "info/construction/pickers/CodePickerModel.h"
#include "info/construction/pickerforms/frmSelectAddress.h"
#include "info/construction/pickerforms/frmSelectAnkenNo.h"
#include "info/construction/pickerforms/frmSelectBunya.h"
#include "info/construction/pickerforms/frmSelectKeyword.h"
#include "info/construction/pickerforms/frmSelectKosyu.h"
#include "info/construction/pickerforms/frmSelectOrder.h"
#include "platform/ui/MessageSeam.h"
#include "support/Screenshots.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <functional>

using namespace dt;
using namespace dt::test;

namespace DT_FILE_LOCAL {

// Clicks the row of the list whose text is `text`, as the user does.
void clickRow(QListWidget *list, const QString &text)
{
    // The text must match exactly one row. A failed assertion leaves only this helper, not the
    // test, so the steps after it still run with the row that was current before.
    const QList<QListWidgetItem *> found = list->findItems(text, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << text.toStdString();
    // No mouse event is sent. Making the row current is enough for the picker to fill the next
    // list and to enable its button.
    list->setCurrentItem(found[0]);
}

// Runs the picker modally; `steps` is what the user does once it shows. The dialog's result.
int runModal(QDialog &dialog, const std::function<void()> &steps)
{
    // The timer is set before exec() but fires only once the dialog's event loop runs. Capturing
    // by reference is sound because exec() does not return to this function until the dialog has
    // ended.
    QTimer::singleShot(0, &dialog, [&] {
        steps();
        // A user who did not end the dialog closes it with its close box.
        if (dialog.isVisible())
            dialog.close();
    });
    return dialog.exec();
}

// One window is used three times, for a choice, Cancel and the close box. Each use starts with
// OpenDatabase, which must clear what the earlier one left.
TEST(AddressPickerWindow, AChoiceHidesTheWindowAndCancelOrTheCloseBoxReturnNothing)
{
    frmSelectAddress picker(hostWorkspace());
    EXPECT_EQ(picker.windowTitle(), "住所選択");
    EXPECT_EQ(picker.cmdAdd()->text(), "選択(&E)");
    EXPECT_EQ(picker.cmdClose()->text(), "キャンセル");
    ASSERT_TRUE(picker.OpenDatabase(AppFile("Address.dat")));
    // The captions depend on the mode: until it is set the button reads "選択(&E)", for a single
    // choice "OK" and in continuous mode "追加(&A)".
    picker.setSuccession(false);
    EXPECT_EQ(picker.cmdAdd()->text(), "OK");
    EXPECT_EQ(picker.cmdClose()->text(), "キャンセル");
    // The first two digits of the code choose the prefecture, so 13101 selects "13: 東京都" in the
    // first list.
    picker.setSelectCode(QStringLiteral("13101"));
    EXPECT_EQ(picker.lstData(0)->currentItem()->text(), "13: 東京都");
    EXPECT_EQ(picker.lstData(0)->toolTip(), "13: 東京都");

    int result = runModal(picker, [&] {
        clickRow(picker.lstData(1), QStringLiteral("104: 新宿区"));
        EXPECT_EQ(picker.lstData(1)->toolTip(), "104: 新宿区");
        EXPECT_TRUE(picker.cmdAdd()->isEnabled());
        // The code is put together from both lists, 13 and 104 giving 13104, and the name likewise
        // from prefecture and municipality.
        picker.cmdAdd()->click();
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_TRUE(picker.Selected());
    EXPECT_EQ(picker.SelectCode(), "13104");
    EXPECT_EQ(picker.SelectName(), "東京都新宿区");

    // The next use starts from a refilled first list; Cancel returns nothing.
    ASSERT_TRUE(picker.OpenDatabase(AppFile("Address.dat")));
    // Reopening empties the second list, as no prefecture is chosen yet.
    EXPECT_EQ(picker.lstData(1)->count(), 0);
    result = runModal(picker, [&] {
        clickRow(picker.lstData(0), QStringLiteral("27: 大阪府"));
        picker.cmdClose()->click();
    });
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_FALSE(picker.Selected());
    EXPECT_EQ(picker.SelectCode(), "");

    // The close box only hides the window: it stays for the next use.
    ASSERT_TRUE(picker.OpenDatabase(AppFile("Address.dat")));
    // A name is set beforehand so that the check below proves closing clears it, and does not
    // merely find a name that was never filled.
    picker.setSelectName(QStringLiteral("前の住所"));
    result = runModal(picker, [] {});
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_FALSE(picker.Selected());
    EXPECT_EQ(picker.SelectName(), "");
    // There are 47 prefectures, and the list also has an entry for jurisdictions, so the count is
    // only bounded from below.
    EXPECT_GE(picker.lstData(0)->count(), 47);
}

TEST(AddressPickerWindow, EnterDoesNothingUntilAMunicipalityIsChosenAndADoubleClickChooses)
{
    frmSelectAddress picker(hostWorkspace());
    ASSERT_TRUE(picker.OpenDatabase(AppFile("Address.dat")));
    // Visibility has to be noted while the steps run, since the window is hidden in any case once
    // runModal returns.
    bool stillOpen = false;
    const int result = runModal(picker, [&] {
        clickRow(picker.lstData(0), QStringLiteral("01: 北海道"));
        EXPECT_FALSE(picker.cmdAdd()->isEnabled());
        // With only a prefecture chosen the button is disabled, and Enter sent to the list must
        // not get round that by ending the dialog.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(picker.lstData(0), &enter);
        stillOpen = picker.isVisible();
        // A double click on the first list only chooses there.
        emit picker.lstData(0)->itemDoubleClicked(picker.lstData(0)->currentItem());
        stillOpen = stillOpen && picker.isVisible();
        clickRow(picker.lstData(1), QStringLiteral("202: 函館市"));
        // On the last list a double click does the same as OK. The signal is emitted directly,
        // which needs no mouse position on the row. The result joins 01 and 202.
        emit picker.lstData(1)->itemDoubleClicked(picker.lstData(1)->currentItem());
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(picker.SelectCode(), "01202");
}

TEST(AddressPickerWindow, ContinuousModeReportsEveryChoiceAndStaysOpenUntilClosed)
{
    frmSelectAddress picker(hostWorkspace());
    ASSERT_TRUE(picker.OpenDatabase(AppFile("Address.dat")));
    picker.setSuccession(true);
    EXPECT_EQ(picker.cmdAdd()->text(), "追加(&A)");
    EXPECT_EQ(picker.cmdClose()->text(), "閉じる(&C)");
    QList<QVariantList> chosen;
    // Selected is both a signal with two arguments and a plain query without any, so the overload
    // has to be named for the connection.
    QObject::connect(&picker, qOverload<const QString &, const QString &>(&frmSelectAddress::Selected), [&chosen](const QString &a, const QString &b) { chosen.append({a, b}); });
    bool openAfterChoices = false;
    runModal(picker, [&] {
        clickRow(picker.lstData(0), QStringLiteral("14: 神奈川県"));
        // Entry 000 stands for the whole prefecture: the code becomes 14000 and the name appears
        // once, not twice.
        clickRow(picker.lstData(1), QStringLiteral("000: 神奈川県"));
        picker.cmdAdd()->click();
        clickRow(picker.lstData(0), QStringLiteral("--: 管内"));
        // A jurisdiction reports the codes of all its prefectures in one text, separated by
        // commas, and its name gets "管内" added.
        clickRow(picker.lstData(1), QStringLiteral("002: 関東地方整備局"));
        picker.cmdAdd()->click();
        openAfterChoices = picker.isVisible();
        picker.cmdClose()->click();
    });
    EXPECT_TRUE(openAfterChoices);
    ASSERT_EQ(chosen.size(), 2);
    EXPECT_EQ(chosen[0], (QVariantList{"14000", "神奈川県"}));
    EXPECT_EQ(chosen[1], (QVariantList{"08000,09000,10000,11000,12000,13000,14000,19000,20000", "関東地方整備局管内"}));
    // The choices went out through the signal alone. The query for a single result stays false, so
    // a caller in continuous mode must not rely on it.
    EXPECT_FALSE(picker.Selected());
}

// Both ways of failing, a path without a file and a file that is no database, have to end in the
// same message, so the loop runs the same checks on each.
TEST(PickerWindows, AMasterThatCannotBeOpenedIsToldInTheCallersWords)
{
    QDialog caller;
    caller.setWindowTitle(QStringLiteral("工事情報"));
    const QString missing = NewScratchFolder() + QStringLiteral("/Address.dat");
    const QString broken = WriteFile(NewScratchFolder() + QStringLiteral("/Order3.dat"), "garbage, not a database");
    for (const QString &path : {missing, broken}) {
        // Made anew for each path, and before the pickers are opened, so that it collects exactly
        // the two messages of this round instead of showing them.
        ui::ScriptedAnswerer answers;
        frmSelectAddress address(hostWorkspace());
        frmSelectOrder order(hostWorkspace());
        // The title of the warning is taken from the calling window, so the user sees it as coming
        // from the form where the picker was requested.
        EXPECT_FALSE(address.OpenDatabaseFor(&caller, path));
        EXPECT_FALSE(order.OpenDatabaseFor(&caller, path));
        ASSERT_EQ(answers.messages.size(), 2);
        for (const ui::MessageRequest &m : answers.messages) {
            EXPECT_EQ(m.text, "ファイルが開けませんでした。ファイルが見つからないかまたは壊れています。");
            EXPECT_EQ(m.title, "工事情報");
            EXPECT_EQ(m.icon, ui::Icon::Warning);
        }
        // After a failed opening the window still exists, but with an empty list and a disabled
        // button, so nothing can be chosen in it.
        EXPECT_EQ(address.lstData(0)->count(), 0);
        EXPECT_FALSE(address.cmdAdd()->isEnabled());
    }
}

// No row is clicked here: the code alone selects an entry in each list down to the fourth, which
// is enough for OK to be accepted.
TEST(OrderPickerWindow, TheChosenOrdererIsReadBackFromTheWindow)
{
    frmSelectOrder picker(hostWorkspace());
    EXPECT_EQ(picker.windowTitle(), "発注者選択");
    ASSERT_TRUE(picker.OpenDatabaseFor(nullptr, AppFile("Order3.dat")));
    picker.setSelectOrder3(QString());
    picker.setSelectCodeKKC(QStringLiteral("10103002"));
    EXPECT_EQ(picker.lstData(3)->currentItem()->text(), "荒川下流河川事務所");
    const int result = runModal(picker, [&] { picker.cmdAdd()->click(); });
    EXPECT_EQ(result, QDialog::Accepted);
    // The full name is the parts written together without a separator, while the ministry and the
    // bureau can also be read singly.
    EXPECT_EQ(picker.SelectOrderName(), "国土交通省関東地方整備局荒川下流河川事務所");
    EXPECT_EQ(picker.SelectOrder1(), "国土交通省");
    EXPECT_EQ(picker.SelectOrder2(), "関東地方整備局");
    EXPECT_EQ(picker.SelectCodeKKD(), "10103002");
}

TEST(KosyuPickerWindow, AddingReportsEachPairAndEditingReturnsOne)
{
    frmSelectKosyu picker(hostWorkspace());
    EXPECT_EQ(picker.cmdAdd()->text(), "追加(&A)");
    ASSERT_TRUE(picker.OpenDatabase(AppFile("Corins.dat")));
    picker.setSuccession(true);
    QList<QVariantList> added;
    QObject::connect(&picker, qOverload<const QString &, const QString &>(&frmSelectKosyu::Selected), [&added](const QString &a, const QString &b) { added.append({a, b}); });
    runModal(picker, [&] {
        clickRow(picker.lstData(0), QStringLiteral("01: 河川土工"));
        clickRow(picker.lstData(1), QStringLiteral("102: 盛土工"));
        picker.cmdAdd()->click();
        // Only the first list is clicked this time. The second already has a current row, and its
        // "路体盛土工" is what the next click reports.
        clickRow(picker.lstData(0), QStringLiteral("02: 道路土工"));
        picker.cmdAdd()->click();
    });
    ASSERT_EQ(added.size(), 2);
    EXPECT_EQ(added[0], (QVariantList{"河川土工", "盛土工"}));
    EXPECT_EQ(added[1], (QVariantList{"道路土工", "路体盛土工"}));

    // The same window is opened again for editing a row. Single-choice mode returns the pair
    // through the properties, and OK works with the preset names alone.
    ASSERT_TRUE(picker.OpenDatabase(AppFile("Corins.dat")));
    picker.setSuccession(false);
    picker.setSelectKosyu1(QStringLiteral("舗装工"));
    picker.setSelectKosyu2(QStringLiteral("コンクリート舗装工"));
    const int result = runModal(picker, [&] { picker.cmdAdd()->click(); });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_TRUE(picker.Selected());
    EXPECT_EQ(picker.SelectKosyu2(), "コンクリート舗装工");
}

// A branch may skip a level. Under "排水" the third list is disabled and the fourth offers "(なし)",
// and the choice can still be added.
TEST(KeywordPickerWindow, TheMinistrysTreeGreysTheListsItDoesNotReach)
{
    frmSelectNNKeyword picker(hostWorkspace());
    ASSERT_TRUE(picker.OpenDatabase(AppFile("NNCode.dat")));
    clickRow(picker.lstData(0), QStringLiteral("農業水利"));
    clickRow(picker.lstData(1), QStringLiteral("排水"));
    EXPECT_FALSE(picker.lstData(2)->isEnabled());
    EXPECT_EQ(picker.lstData(3)->item(0)->text(), "(なし)");
    EXPECT_TRUE(picker.cmdAdd()->isEnabled());
    // Reopening must enable the skipped list again, or a branch that does use it could not be
    // chosen next time.
    ASSERT_TRUE(picker.OpenDatabase(AppFile("NNCode.dat")));
    EXPECT_TRUE(picker.lstData(2)->isEnabled());
    // The keyword alone is enough: the window finds it in the second list without being told the
    // entry above it.
    picker.setSelectKeyword(QStringLiteral("区画整理"));
    EXPECT_EQ(picker.lstData(1)->currentItem()->text(), "区画整理");
}

// The windows whose result is read back through their own properties: a preselected entry is
// returned by OK, and Cancel after another click returns nothing.
TEST(PickerWindows, FieldsRoutesKeywordsAndTheMinistrysOrderersAreReturnedByOkAndNothingByCancel)
{
    const dao::WorkspacePtr ws = hostWorkspace();
    frmSelectBunya bunya(ws);
    frmSelectNNBunya nnBunya(ws);
    frmSelectRosen rosen(ws);
    frmSelectKeyword keyword(ws);
    frmSelectNNOrder nnOrder(ws);
    // The pickers share a base class but name their properties differently, so each case brings
    // its own functions for presetting and reading back. The model and the lists are reached
    // through the base pointer.
    const struct
    {
        CodePickerForm *picker;
        const char *master;
        std::function<void()> preselect;
        std::function<QStringList()> result;
        // Empty where nothing is preset. The loop then checks only that each part of the result
        // has text.
        QString expected; // the first part of the result, where it is known
    } cases[] = {
        {&bunya, "Tecris.dat", [&] { bunya.setSelectCode(QStringLiteral("0112011")); },
         [&] { return QStringList{bunya.SelectCode(), bunya.SelectBunya()}; }, QStringLiteral("0112011")},
        {&nnBunya, "NNCode.dat", [] {}, [&] { return QStringList{nnBunya.SelectCode(), nnBunya.SelectBunya()}; }, QString()},
        {&rosen, "Tecris.dat", [&] { rosen.setSelectRosenCode(QStringLiteral("11002")); },
         [&] { return QStringList{rosen.SelectRosenCode(), rosen.SelectRosen()}; }, QStringLiteral("11002")},
        {&keyword, "Tecris.dat", [&] { keyword.setSelectKeyword(QStringLiteral("護岸")); },
         [&] { return QStringList{keyword.SelectKeyword()}; }, QStringLiteral("護岸")},
        {&nnOrder, "NNOrder3.dat", [&] { nnOrder.setSelectCodeNN(QStringLiteral("02Z00401")); },
         [&] { return QStringList{nnOrder.SelectCodeNN()}; }, QStringLiteral("02Z00401")},
    };
    for (const auto &c : cases) {
        CodePickerForm &picker = *c.picker;
        SCOPED_TRACE(picker.windowTitle().toStdString());
        ASSERT_TRUE(picker.OpenDatabase(AppFile(c.master)));
        c.preselect();
        // Where no entry is preselected, the first of each list is clicked.
        for (int level = 0; level < picker.model()->LevelCount(); ++level) {
            // Levels are taken from the first downwards, since a choice in one list decides what
            // the next holds. Disabled or empty lists are passed over, and a row that was
            // preselected is kept.
            QListWidget *list = picker.lstData(level);
            if (list->isEnabled() && list->count() > 0 && !list->currentItem())
                list->setCurrentRow(0);
        }
        int result = runModal(picker, [&] {
            // If this fails, only the steps end. runModal then closes the window, so the test
            // reports the failure and does not hang.
            ASSERT_TRUE(picker.cmdAdd()->isEnabled());
            picker.cmdAdd()->click();
        });
        EXPECT_EQ(result, QDialog::Accepted);
        EXPECT_TRUE(picker.Selected());
        const QStringList chosen = c.result();
        for (const QString &part : chosen)
            EXPECT_FALSE(part.isEmpty());
        if (!c.expected.isEmpty()) {
            EXPECT_EQ(chosen.first(), c.expected);
        }

        // The accepted choice of the first round must not survive: after reopening, a click on the
        // last entry followed by Cancel has to leave Selected() false.
        ASSERT_TRUE(picker.OpenDatabase(AppFile(c.master)));
        result = runModal(picker, [&] {
            picker.lstData(0)->setCurrentRow(picker.lstData(0)->count() - 1);
            picker.cmdClose()->click();
        });
        EXPECT_EQ(result, QDialog::Rejected);
        EXPECT_FALSE(picker.Selected());
    }
}

// The number has thirteen digits: two for the bureau, four for the year, three for the office and
// four for the serial number. 0920231000012 thus splits into 09, 2023, 100 and 0012.
TEST(AnkenNoWindow, TheListsShowTheModelAndOkOrCancelSetEdit)
{
    frmSelectAnkenNo dialog(nullptr, 2024);
    EXPECT_EQ(dialog.windowTitle(), "案件番号");
    EXPECT_EQ(dialog.cboKyoku->count(), 9);
    // No bureau is chosen at the start, whereas the year is already set from the value given to
    // the constructor.
    EXPECT_EQ(dialog.cboKyoku->currentIndex(), -1);
    EXPECT_EQ(dialog.cboYear->currentText(), "2024");
    dialog.setAnkenNo(QStringLiteral("0920231000012"));
    EXPECT_EQ(dialog.cboKyoku->currentText(), "09 内閣府沖縄総合事務局");
    EXPECT_EQ(dialog.cboJigyosho->count(), 7);
    EXPECT_EQ(dialog.cboJigyosho->currentText(), "100 農林水産部土地改良課");
    EXPECT_EQ(dialog.txtSeiriNo->text(), "0012");
    int result = runModal(dialog, [&] {
        // Another bureau refills the list of offices, ten here against seven before, so the office
        // has to be chosen after the bureau.
        dialog.cboKyoku->setCurrentIndex(4);
        EXPECT_EQ(dialog.cboJigyosho->count(), 10);
        dialog.cboJigyosho->setCurrentIndex(1);
        // The serial number is padded when the parts are joined: 04, 2023, 101 and "7" give
        // 0420231010007. The year is still the one from the number set above, not 2024.
        dialog.txtSeiriNo->setText(QStringLiteral("7"));
        dialog.cmdOK->click();
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_TRUE(dialog.Edit());
    EXPECT_EQ(dialog.AnkenNo(), "0420231010007");
    // The dialog was accepted just before, so Cancel has to set Edit() back to false, or the
    // caller would take over the old result.
    result = runModal(dialog, [&] { dialog.cmdCancel->click(); });
    EXPECT_FALSE(dialog.Edit());
}

TEST(PickerScreenshots, EachPickerWindow)
{
    // Ends the test here in an ordinary run, so the windows below are only built when pictures are
    // wanted.
    DT_SKIP_UNLESS_PHOTOGRAPHING();
    const dao::WorkspacePtr ws = hostWorkspace();
    frmSelectAddress address(ws);
    address.OpenDatabase(AppFile("Address.dat"));
    // Puts the window into continuous mode, so the picture shows its "追加" and "閉じる" captions.
    address.setSuccession(true);
    address.setSelectCode(QStringLiteral("13101"));
    Photograph(&address, QStringLiteral("frmSelectAddress"));
    frmSelectOrder order(ws);
    order.OpenDatabase(AppFile("Order3.dat"));
    order.setSelectCodeKKC(QStringLiteral("10103001"));
    Photograph(&order, QStringLiteral("frmSelectOrder"));
    frmSelectNNOrder nnOrder(ws);
    nnOrder.OpenDatabase(AppFile("NNOrder3.dat"));
    nnOrder.setSelectCodeNN(QStringLiteral("02Z00401"));
    Photograph(&nnOrder, QStringLiteral("frmSelectNNOrder"));
    frmSelectKosyu kosyu(ws);
    kosyu.OpenDatabase(AppFile("Corins.dat"));
    kosyu.setSelectKosyu1(QStringLiteral("河川土工"));
    Photograph(&kosyu, QStringLiteral("frmSelectKosyu"));
    frmSelectKeyword keyword(ws);
    keyword.OpenDatabase(AppFile("Tecris.dat"));
    keyword.setSelectKeyword(QStringLiteral("護岸"));
    Photograph(&keyword, QStringLiteral("frmSelectKeyword"));
    frmSelectNNKeyword nnKeyword(ws);
    nnKeyword.OpenDatabase(AppFile("NNCode.dat"));
    nnKeyword.setSelectKeyword(QStringLiteral("排水"));
    Photograph(&nnKeyword, QStringLiteral("frmSelectNNKeyword"));
    frmSelectBunya bunya(ws);
    bunya.OpenDatabase(AppFile("Tecris.dat"));
    bunya.setSelectCode(QStringLiteral("0112011"));
    Photograph(&bunya, QStringLiteral("frmSelectBunya"));
    frmSelectNNBunya nnBunya(ws);
    nnBunya.OpenDatabase(AppFile("NNCode.dat"));
    // Photographed without a preset entry, so the picture shows the window as it is right after
    // opening.
    Photograph(&nnBunya, QStringLiteral("frmSelectNNBunya"));
    frmSelectRosen rosen(ws);
    rosen.OpenDatabase(AppFile("Tecris.dat"));
    rosen.setSelectRosenCode(QStringLiteral("11002"));
    Photograph(&rosen, QStringLiteral("frmSelectRosen"));
    frmSelectAnkenNo anken(nullptr, 2024);
    // A year well before the given 2024: the number splits into 05, 2006, 407 and 0012.
    anken.setAnkenNo(QStringLiteral("0520064070012"));
    Photograph(&anken, QStringLiteral("frmSelectAnkenNo"));
}

} // namespace
