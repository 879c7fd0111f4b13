// The civil 03 information window offscreen over a project opened as the information component opens
// it: filled page by page with the pickers and saved by OK, reopened with every value back; Cancel and
// the close box write nothing; the range question, a failed load and a failed save keep what the user
// has; the route page's descriptions, conversions, picker and read-only locks; the variant of the
// agriculture ministry's standards; the cursor position; photographs of the six pages; CORINS and TECRIS files read in through the check list, hostile ones refused.
#include "info/InfoWindowTest.h"

#include "common/frmInputSokuten.h"
#include "info/construction/forms/frmKojiInfoC3.h"
#include "info/construction/pickerforms/CodePickerForm.h"
#include "info/construction/pickerforms/frmSelectBunya.h"
#include "info/construction/pickerforms/frmSelectKosyu.h"
#include "info/construction/pickerforms/frmSelectOrder.h"
#include "info/construction/readin/RegistrationFileFixtures.h"
#include "info/construction/readin/frmCorinsC.h"
#include "info/construction/record/mdlKojiDB.h"
#include "platform/shell/Desktop.h"
#include "platform/ui/MessageSeam.h"
#include "support/CostRatio.h"
#include "support/ModalAnswers.h"
#include "support/Screenshots.h"
#include "support/WidgetChecks.h"

#include <QApplication>
#include <QClipboard>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>

#include <tuple>

using namespace dt;
using namespace dt::test;

namespace DT_FILE_LOCAL {

// A double click on a grid cell, as the grid reports it.
void QTest_doubleClick(QTableWidget *grid, int row, int column)
{
    // The signal is raised by hand with no mouse events behind it, so the cell is made current
    // first: a slot that asks the grid for its current cell then finds the one the signal names.
    grid->setCurrentCell(row, column);
    emit grid->cellDoubleClicked(row, column);
    settle();
}

// The fixture gives the shared window test its window class and the number of the standards to
// open under, and adds a look at the stored record. The tests change the window through its own
// widgets and then read the project database behind it, so a value that only reached the screen
// does not count as saved.
class KojiInfoWindow : public KojiWindowTest<frmKojiInfoC3>
{
protected:
    // The standards the window is opened under. The cursor position test builds its window by hand
    // and passes the same 6 to setRuleType(), so the two must agree.
    std::int32_t rule() const override { return 6; }

    // Reads one column of the first record of tKOJI straight from the project database. An empty
    // answer means either no record or an empty column; the tests that expect "" after a refused
    // save accept both.
    QString kojiText(const char *column)
    {
        QString value;
        // The lambda fills value by reference, and the column name goes into the statement as text
        // because SQL takes no parameter for a name. Callers pass literals only.
        withDatabase(path, [&](const dao::DatabasePtr &db) {
            dao::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT [%1] FROM tKOJI").arg(QString::fromLatin1(column)));
            if (!rs->Eof())
                value = rs->Value(0).toString();
        });
        return value;
    }
};

// One long pass through all six pages. Each page is filled the way a user would do it, and the
// order matters: the second half compares a reopened window with exactly what was entered in the
// first, including what leaving a box or saving turned it into.
TEST_F(KojiInfoWindow, EveryPageFilledWithThePickersIsSavedByOkAndComesBackOnReopening)
{
    ui::ScriptedAnswerer answers;
    frmKojiInfoC3 &w = open();
    EXPECT_EQ(w.windowTitle(), "工事情報");
    EXPECT_EQ(w.txtStandardTypeName->text(), "工事完成図書の電子納品要領(案) 平成16年6月 国土交通省");
    EXPECT_EQ(w.tabMain->count(), 6);
    EXPECT_EQ(w.cboKojiNendo->currentText(), QString::number(QDate::currentDate().year()));
    EXPECT_EQ(w.vfaKojiKosyu->rowCount(), 5);
    EXPECT_EQ(w.vfaKojiAddress->rowCount(), 2);
    // With no route yet the tab strip is hidden, the hint is shown and the detail is locked.
    // isHidden() tells a widget's own state, so it answers even while another page is in front,
    // where isVisible() would be false for everything on the route page.
    EXPECT_TRUE(w.routePage->tabRosenInfo->isHidden());
    EXPECT_FALSE(w.routePage->lblSuikeiInfo->isHidden());
    EXPECT_FALSE(w.routePage->cboRosen->isEnabled());

    // 工事件名等1: typed, chosen from the candidates, and the work types from their picker.
    w.cboKojiNendo->setEditText(QStringLiteral("2024"));
    type(w.txtKojiNo, QStringLiteral("０１２３４５６７８９"));
    leave(w.txtKojiNo);
    EXPECT_EQ(w.txtKojiNo->text(), "0123456789") << "the number is converted to half width when left";
    w.txtKojiName->setText(QStringLiteral("国道1号改良工事"));
    // Only the position is chosen here; the reopened window must show the text "6.0" for it.
    w.cboCorinsVer->setCurrentIndex(0);
    // findText() gives -1 for an entry that is not there, and setting index -1 merely clears the
    // choice, so the index is asserted before going on. The trade chosen after it has no such
    // check here; its text is compared after reopening.
    w.cboKojiBunya->setCurrentIndex(w.cboKojiBunya->findText(QStringLiteral("道路")));
    ASSERT_GE(w.cboKojiBunya->currentIndex(), 0) << "the CORINS fields are offered";
    w.cboKojiGyosyu->setCurrentIndex(w.cboKojiGyosyu->findText(QStringLiteral("舗装工事")));
    {
        // The answer is queued before the button is clicked, because the click returns only when
        // the picker has closed. Code placed after the click could no longer operate the picker.
        ModalAnswers modal;
        modal.then([](QWidget *picker) {
            auto *p = qobject_cast<frmSelectKosyu *>(picker);
            // A failed ASSERT inside a lambda leaves only the lambda. The test itself goes on, and
            // its later checks have to fail on their own.
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(p->cmdAdd()->text(), "追加(&A)");
            // Three additions with one pair repeated: 301, 301, 302. The work type is clicked
            // again before each method, and adding leaves the picker open, so it has to be closed
            // by its own button afterwards.
            for (const char *method : {"301: アスファルト舗装工", "301: アスファルト舗装工", "302: コンクリート舗装工"}) {
                clickRow(p->lstData(0), QStringLiteral("03: 舗装工"));
                clickRow(p->lstData(1), QString::fromUtf8(method));
                p->cmdAdd()->click();
            }
            p->cmdClose()->click();
        });
        w.cmdAddKosyu->click();
        EXPECT_TRUE(modal.done());
    }
    EXPECT_EQ(w.vfaKojiKosyu->item(0, 0)->text(), "舗装工");
    EXPECT_EQ(w.vfaKojiKosyu->item(0, 1)->text(), "アスファルト舗装工");
    EXPECT_EQ(w.vfaKojiKosyu->item(1, 1)->text(), "コンクリート舗装工");
    // The grid started with five rows and the three additions fill only rows 0 and 1, so row 2 is
    // still there and blank.
    EXPECT_EQ(w.vfaKojiKosyu->item(2, 0)->text(), "") << "the same pair chosen twice is one row";

    // 工事件名等2: the address from the real master, the period, content and place.
    pickAddress(w.cmdAddAddress, QStringLiteral("13: 東京都"), QStringLiteral("104: 新宿区"));
    // The stored code is the two chosen numbers joined: prefecture 13 and ward 104 give 13104.
    EXPECT_EQ(w.vfaKojiAddress->item(0, 0)->text(), "13104");
    EXPECT_EQ(w.vfaKojiAddress->item(0, 1)->text(), "東京都新宿区");
    w.dtpKojiBegin->setDate(QDate(2024, 4, 1));
    w.dtpKojiEnd->setDate(QDate(2025, 3, 31));
    w.txtKojiNaiyo->setPlainText(QStringLiteral("舗装工 一式"));
    w.tabMain->setCurrentIndex(1);
    // Seventy characters of two bytes each are 140 bytes. Cutting to 128 bytes leaves 128 / 2 = 64
    // characters.
    w.cboKojiPlace->setEditText(QString(70, u'宿'));
    leave(w.cboKojiPlace);
    EXPECT_EQ(w.cboKojiPlace->currentText().size(), 64) << "the place is cut to its 128 bytes when left";
    // Replaces the cut text with an ordinary place, which is what the save and the candidate list
    // are checked with after reopening.
    w.cboKojiPlace->setEditText(QStringLiteral("東京都新宿区西新宿"));

    // 場所情報: typed boxes move on by themselves.
    w.tabMain->setCurrentIndex(2);
    w.cboLand->setCurrentIndex(1);
    // Three digits fill the degrees box, and that alone must move the focus on to the minutes.
    type(w.boundaryBoxes[BoundaryBoxIndex(BoundaryBoxSide::East, BoundaryBoxPart::Degrees)], QStringLiteral("139"));
    EXPECT_TRUE(FocusComesTo(w.boundaryBoxes[BoundaryBoxIndex(BoundaryBoxSide::East, BoundaryBoxPart::Minutes)]));
    // typeOn() names no box, so the keys go wherever the focus is. The twelve values therefore
    // also test the moves between boxes: one box that failed to move on would put every later
    // value in the wrong place.
    typeOn(&w, QStringLiteral("45"));
    typeOn(&w, QStringLiteral("39"));
    EXPECT_TRUE(FocusComesTo(w.boundaryBoxes[BoundaryBoxIndex(BoundaryBoxSide::West, BoundaryBoxPart::Degrees)]));
    typeOn(&w, QStringLiteral("139"));
    typeOn(&w, QStringLiteral("45"));
    typeOn(&w, QStringLiteral("36"));
    // The latitude degrees move on after two digits; the missing leading zero is added when the
    // box is left, giving 035.
    typeOn(&w, QStringLiteral("35"));
    typeOn(&w, QStringLiteral("40"));
    typeOn(&w, QStringLiteral("45"));
    typeOn(&w, QStringLiteral("35"));
    typeOn(&w, QStringLiteral("40"));
    typeOn(&w, QStringLiteral("42"));
    EXPECT_TRUE(FocusComesTo(w.cboShisetsuName));
    // Each box was padded when it was left; the last one is left when OK is pressed.
    EXPECT_EQ(w.BoundaryBoxTexts(), (BoundaryTexts{"139", "45", "36", "139", "45", "39", "035", "40", "45", "035", "40", "42"}));
    // The texts are listed west, east, north, south although the east was typed first, which is
    // why 36 seconds comes before 39. West 139-45-36 is smaller than east 139-45-39, so there is
    // no caution.
    EXPECT_TRUE(w.lblCaution->isHidden());
    w.cboShisetsuName->setEditText(QStringLiteral("新宿出張所"));

    // 水系-路線情報: a route with a river code, a bank code and two stations.
    w.tabMain->setCurrentIndex(3);
    w.routePage->cmdAddRosen->click();
    EXPECT_FALSE(w.routePage->tabRosenInfo->isHidden());
    EXPECT_EQ(w.routePage->tabRosenInfo->tabText(0), "1");
    // Each field is left after it is filled, since leaving is what converts the text and hands it
    // to the route.
    w.routePage->cboRosen->setEditText(QStringLiteral("一般国道20号"));
    leave(w.routePage->cboRosen);
    w.routePage->cboDivision->setEditText(QStringLiteral("1"));
    leave(w.routePage->cboDivision);
    w.routePage->vfaKasenCode->item(0, 1)->setText(QStringLiteral("8603040001"));
    // A single digit is enough for the name column to find its entry. The code comes back from the
    // database as "03".
    w.routePage->vfaLRCode->item(0, 1)->setText(QStringLiteral("3"));
    EXPECT_EQ(w.routePage->vfaLRCode->item(0, 2)->text(), "中州");
    focusOn(w.routePage->vfaPlaceSokuten);
    // The grid has the focus and the start column of the second row is current, as it would be
    // when a user double-clicks there.
    w.routePage->vfaPlaceSokuten->setCurrentCell(1, 1);
    {
        // The station pop-up opens under the cell; its answer moves the entry to the end column,
        // where the pop-up opens again.
        ModalAnswers modal;
        // One answer is queued for each opening, in the order the pop-ups appear: 12 and 5 for the
        // start column, 13 and 20 for the end. The pair is captured by value because the handlers
        // run after the loop variables are gone.
        for (const auto &[number, distance] : {std::pair{"12", "5"}, {"13", "20"}})
            modal.then([number, distance](QWidget *popup) {
                auto *station = qobject_cast<frmInputSokuten *>(popup);
                ASSERT_NE(station, nullptr);
                station->txtPalam1()->setText(QString::fromLatin1(number));
                station->txtPalam2()->setText(QString::fromLatin1(distance));
                station->cmdOK()->click();
            });
        QTest_doubleClick(w.routePage->vfaPlaceSokuten, 1, 1);
        EXPECT_EQ(w.routePage->vfaPlaceSokuten->currentColumn(), 2) << "the entry moves to the end column";
        // The window is the active one again before the pop-up opens the second time: an activation that
        // the first one's closing hands back late would reach the second and close it unanswered.
        SettleWindowSystem();
        ASSERT_TRUE(ShowActive(&w));
        QTest_doubleClick(w.routePage->vfaPlaceSokuten, 1, 2);
        // True only when both queued answers were used, so a second pop-up that never opened is
        // caught here.
        EXPECT_TRUE(modal.done());
    }
    // The number is padded to four digits and the distance to three: 12 and 5 become 0012+005. The
    // save splits them again, which is why PlacePSn below is 0012 alone.
    EXPECT_EQ(w.routePage->vfaPlaceSokuten->item(1, 1)->text(), "0012+005");
    EXPECT_EQ(w.routePage->vfaPlaceSokuten->item(1, 2)->text(), "0013+020");

    // 発注者/請負者: the orderer chosen by its CORINS code.
    w.tabMain->setCurrentIndex(4);
    // The code is entered before the picker opens. The picker's add button must then be enabled at
    // once, with no row clicked, which shows that the code alone has found the orderer.
    w.txtOrderCodeKKC->setText(QStringLiteral("10103001"));
    {
        ModalAnswers modal;
        modal.then([](QWidget *picker) {
            auto *p = qobject_cast<frmSelectOrder *>(picker);
            ASSERT_NE(p, nullptr);
            ASSERT_TRUE(p->cmdAdd()->isEnabled());
            p->cmdAdd()->click();
        });
        w.cmdOrder->click();
        EXPECT_TRUE(modal.done());
    }
    // The one choice fills three levels of the name, the full name made by joining them, and the
    // second code box, which gets the same code.
    EXPECT_EQ(w.txtOrderL->text(), "国土交通省");
    EXPECT_EQ(w.txtOrderM->text(), "関東地方整備局");
    EXPECT_EQ(w.txtOrderS->text(), "東京国道事務所");
    EXPECT_EQ(w.txtOrderName->text(), "国土交通省関東地方整備局東京国道事務所");
    EXPECT_EQ(w.txtOrderCodeKKD->text(), "10103001");
    w.cboCompName->setEditText(QStringLiteral("新宿建設株式会社"));
    w.cboCompCode->setEditText(QStringLiteral("1234567890"));

    // その他: every reserve line is kept, the empty one too.
    w.txtKojiReserve->setPlainText(QStringLiteral("備考一\r\n\r\n備考三"));

    // Stops the test here if the save fails, since everything after it reads what was saved.
    ASSERT_TRUE(pressOk());
    EXPECT_TRUE(w.Edit());
    EXPECT_TRUE(answers.messages.isEmpty()) << answers.messages.value(0).text.toStdString();
    EXPECT_EQ(kojiText("KojiNo"), "0123456789");
    // The three boxes are stored as one run of digits, three for the degrees and two each for
    // minutes and seconds: 139, 45, 39 give 1394539.
    EXPECT_EQ(kojiText("PlaceDE"), "1394539");
    EXPECT_EQ(kojiText("KojiRosen"), "一般国道20号");
    EXPECT_EQ(kojiText("PlacePSn"), "0012");
    EXPECT_EQ(kojiText("KojiBegin"), "20240401");

    // Reopened: every value is back.
    frmKojiInfoC3 &again = reopen();
    EXPECT_EQ(again.cboKojiNendo->currentText(), "2024");
    EXPECT_EQ(again.txtKojiName->text(), "国道1号改良工事");
    EXPECT_EQ(again.cboCorinsVer->currentText(), "6.0");
    EXPECT_EQ(again.cboKojiBunya->currentText(), "道路");
    EXPECT_EQ(again.cboKojiGyosyu->currentText(), "舗装工事");
    EXPECT_EQ(again.vfaKojiKosyu->item(1, 1)->text(), "コンクリート舗装工");
    EXPECT_EQ(again.vfaKojiAddress->item(0, 0)->text(), "13104");
    EXPECT_EQ(again.dtpKojiEnd->date(), QDate(2025, 3, 31));
    EXPECT_EQ(again.txtKojiNaiyo->toPlainText(), "舗装工 一式");
    EXPECT_EQ(again.cboKojiPlace->currentText(), "東京都新宿区西新宿");
    EXPECT_EQ(again.cboLand->currentText(), "01");
    EXPECT_EQ(again.BoundaryBoxTexts(), (BoundaryTexts{"139", "45", "36", "139", "45", "39", "035", "40", "45", "035", "40", "42"}));
    EXPECT_EQ(again.cboShisetsuName->currentText(), "新宿出張所");
    EXPECT_EQ(again.routePage->tabRosenInfo->count(), 1);
    EXPECT_EQ(again.routePage->cboRosen->currentText(), "一般国道20号");
    EXPECT_EQ(again.routePage->cboDivision->currentText(), "1");
    EXPECT_EQ(again.routePage->vfaKasenCode->item(0, 1)->text(), "8603040001");
    EXPECT_EQ(again.routePage->vfaLRCode->item(0, 1)->text(), "03");
    EXPECT_EQ(again.routePage->vfaPlaceSokuten->item(1, 2)->text(), "0013+020");
    EXPECT_EQ(again.txtOrderCodeKKC->text(), "10103001");
    EXPECT_EQ(again.txtOrderS->text(), "東京国道事務所");
    EXPECT_EQ(again.cboCompName->currentText(), "新宿建設株式会社");
    EXPECT_EQ(again.cboCompCode->currentText(), "1234567890");
    // The text went in with CR LF and no break at its end. It comes back with plain line feeds and
    // one after every line, the last included, and the empty middle line is still there.
    EXPECT_EQ(again.txtKojiReserve->toPlainText(), "備考一\n\n備考三\n");
    // The new names joined their candidate lists.
    EXPECT_GE(again.cboKojiPlace->findText(QStringLiteral("東京都新宿区西新宿")), 0);
    // These names were typed and not picked, so finding them in the list means the window added
    // them.
    EXPECT_GE(again.cboCompName->findText(QStringLiteral("新宿建設株式会社")), 0);
    EXPECT_GE(again.routePage->cboRosen->findText(QStringLiteral("一般国道20号")), 0);
}

// Both ways out are tried on a fresh window with a changed name and an added route, so a stray
// write to the main record or to the route tables would show.
TEST_F(KojiInfoWindow, CancelAndTheCloseBoxWriteNothing)
{
    ui::ScriptedAnswerer answers;
    // The whole project is read before and after and compared, which also catches a change in a
    // table the test did not think of.
    const QStringList before = contents(path);
    for (bool closeBox : {false, true}) {
        frmKojiInfoC3 &w = open();
        w.txtKojiName->setText(QStringLiteral("書かれない名前"));
        w.routePage->cmdAddRosen->click();
        if (closeBox)
            w.close();
        else
            w.cmdCancel->click();
        settle();
        EXPECT_FALSE(w.isVisible());
        EXPECT_FALSE(w.Edit());
    }
    EXPECT_TRUE(answers.messages.isEmpty());
    // The databases the window used are closed before the second reading, so the comparison is
    // made on the project as it is left behind.
    CloseInfoDatabases();
    EXPECT_EQ(contents(path), before);
}

// The same bad value is saved twice in the same window: first the question is answered with
// Cancel, then with OK. The second save works only if the first left the window and its values as
// they were.
TEST_F(KojiInfoWindow, CoordinatesOutOfRangeAreAskedAboutAndCancelKeepsTheWindowOpenWithNothingWritten)
{
    frmKojiInfoC3 &w = open();
    w.txtKojiName->setText(QStringLiteral("範囲外の工事"));
    // 181 is one degree over the limit. The other boxes are not touched, so the question has a
    // single line to list.
    w.boundaryBoxes[BoundaryBoxIndex(BoundaryBoxSide::West, BoundaryBoxPart::Degrees)]->setText(QStringLiteral("181"));
    {
        ui::ScriptedAnswerer answers;
        answers.answer(ui::Answer::Cancel);
        EXPECT_FALSE(pressOk());
        ASSERT_EQ(answers.messages.size(), 1);
        EXPECT_EQ(answers.messages[0].text, "・西経(度)が 180 度を超えています。\r\n\r\nこのまま保存してよろしいですか?\r\n");
        EXPECT_EQ(answers.messages[0].title, "工事情報");
        EXPECT_EQ(answers.messages[0].buttons, ui::Buttons::OkCancel);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(kojiText("KojiName"), "");
    }
    {
        // A new answerer for the second attempt, so neither the answer nor the message of the
        // first is carried over.
        ui::ScriptedAnswerer answers;
        answers.answer(ui::Answer::Ok);
        EXPECT_TRUE(pressOk());
        EXPECT_EQ(kojiText("KojiName"), "範囲外の工事");
        // The minutes and seconds were left empty and are stored as 00 each: 181, 00, 00 give
        // 1810000.
        EXPECT_EQ(kojiText("PlaceDW"), "1810000");
    }
}

// First brings up the caution about west and east being the wrong way round, then checks that the
// button clears it and that its values are saved without the range question that 181 degrees gets.
TEST_F(KojiInfoWindow, TheNoRegionButtonFillsEveryBoxAndSavesWithoutAQuestion)
{
    frmKojiInfoC3 &w = open();
    // Boxes 0 to 2 are the west degrees, minutes and seconds, and 3 to 5 the east ones. West
    // 140-00-00 lies beyond east 139-00-00.
    w.boundaryBoxes[0]->setText(QStringLiteral("140"));
    w.boundaryBoxes[3]->setText(QStringLiteral("139"));
    for (int i : {1, 2, 4, 5})
        w.boundaryBoxes[i]->setText(QStringLiteral("00"));
    // Called directly, because setting the text from code does not make a box lose the focus.
    w.ShowBoundaryCaution();
    EXPECT_EQ(w.lblCaution->text(), "※西側経度が東側経度より大きくなっています。");
    EXPECT_FALSE(w.lblCaution->isHidden());
    w.cmdResetKyokai->click();
    EXPECT_TRUE(w.lblCaution->isHidden());
    ui::ScriptedAnswerer answers;
    EXPECT_TRUE(pressOk());
    EXPECT_TRUE(answers.messages.isEmpty());
    // The value for no region is eight nines, one digit longer than an ordinary coordinate of
    // seven.
    EXPECT_EQ(kojiText("PlaceDS"), "99999999");
}

// The copied text gives the east first and the latitudes with two-digit degrees. The boxes must
// still be filled by side, with 35 padded to 035 although no box was ever left.
TEST_F(KojiInfoWindow, CoordinatesCopiedFromTheServiceArePastedIntoTheBoxes)
{
    frmKojiInfoC3 &w = open();
    w.tabMain->setCurrentIndex(2);
    QApplication::clipboard()->setText(QStringLiteral("東端: 139°45′39″\r\n西端: 139°45′36″\r\n北端: 35°40′45″\r\n南端: 35°40′42″\r\n"));
    ui::ScriptedAnswerer answers;
    // The paste announces itself with a message first, so its answer has to be scripted before the
    // button is clicked.
    answers.answer(ui::Answer::Ok);
    w.cmdRectPaste->click();
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].text, "境界座標入力支援サービスのホームページにてコピーした経度緯度を貼り付けます。");
    EXPECT_EQ(w.BoundaryBoxTexts(), (BoundaryTexts{"139", "45", "36", "139", "45", "39", "035", "40", "45", "035", "40", "42"}));
    EXPECT_TRUE(w.lblCaution->isHidden());
    EXPECT_TRUE(pressOk());
    // Read from the database to show that pasted values are saved like typed ones: 035, 40, 45
    // give 0354045.
    EXPECT_EQ(kojiText("PlaceDN"), "0354045");
}

TEST_F(KojiInfoWindow, TheServiceMessagesHaveAHelpButtonThatOpensHelpAndAsksAgain)
{
    frmKojiInfoC3 &w = open();
    w.tabMain->setCurrentIndex(2);
    // With nothing on the clipboard the paste has to refuse, and that refusal is the message whose
    // help button is tried.
    QApplication::clipboard()->clear();
    ui::ScriptedAnswerer answers;
    // Only the first message gets a scripted answer. The two that follow take the answerer's own
    // reply, which ends the exchange after three.
    answers.answer(ui::Answer::Help);
    w.cmdRectPaste->click();
    // ヘルプ, then the word that help is not installed here, then the same message once more.
    ASSERT_EQ(answers.messages.size(), 3);
    EXPECT_EQ(answers.messages[0].text, "境界座標入力支援サービスのホームページにて経度緯度をコピーしてからおこなって下さい。");
    EXPECT_EQ(answers.messages[0].helpTopic, 206);
    EXPECT_TRUE(answers.messages[1].text.startsWith(QStringLiteral("ヘルプを表示できません。")));
    EXPECT_EQ(answers.messages[2].text, answers.messages[0].text);

    // From here on the desktop is replaced by one that records what it is asked to open, so the
    // test can see that Cancel opens nothing.
    shell::RecordingDesktop desktop;
    // Cleared so that the count and the positions below refer to the second button alone.
    answers.messages.clear();
    answers.answer(ui::Answer::Cancel);
    w.cmdRectService->click();
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].helpTopic, 206);
    EXPECT_TRUE(desktop.opened.isEmpty());
}

// Four-digit degrees do not fit the stored form of three digits. The window neither shortens them
// nor writes part of the record: it keeps the box as it is, refuses the save and lets the user
// correct it.
TEST_F(KojiInfoWindow, PastedDegreesOfFourDigitsStayAsTheyAreAndTheSaveRefusesThem)
{
    frmKojiInfoC3 &w = open();
    w.tabMain->setCurrentIndex(2);
    w.txtKojiName->setText(QStringLiteral("桁あふれの工事"));
    // Only the east line is on the clipboard, so only that side is filled and named in the
    // messages.
    QApplication::clipboard()->setText(QStringLiteral("東端: 1234°05′06″\r\n"));
    ui::ScriptedAnswerer answers;
    answers.answer(ui::Answer::Ok); // the paste
    w.cmdRectPaste->click();
    QLineEdit *east = w.boundaryBoxes[BoundaryBoxIndex(BoundaryBoxSide::East, BoundaryBoxPart::Degrees)];
    EXPECT_EQ(east->text(), "1234");
    // Leaving a box pads short values. Four digits have to pass through that step unchanged.
    leave(east);
    EXPECT_EQ(east->text(), "1234") << "the box keeps what was pasted";

    // Saved anyway after the range question: refused with its message, nothing written, the window open.
    answers.messages.clear();
    answers.answer(ui::Answer::Ok);
    EXPECT_FALSE(pressOk());
    // Two messages in a row: the range question, answered with OK, and then the refusal, which
    // takes no decision from the user.
    ASSERT_EQ(answers.messages.size(), 2);
    EXPECT_EQ(answers.messages[0].text, "・東経(度)が 180 度を超えています。\r\n\r\nこのまま保存してよろしいですか?\r\n");
    EXPECT_EQ(answers.messages[1].text, "東側経度「1234 度 05 分 06 秒」は桁数が多すぎるため保存できません。\r\n値を確認してください。");
    EXPECT_EQ(answers.messages[1].title, "工事情報");
    EXPECT_EQ(answers.messages[1].icon, ui::Icon::Warning);
    // The name is checked as well as the coordinate: the refusal must hold back the whole record
    // and not just the field at fault.
    EXPECT_EQ(kojiText("KojiName"), "");
    EXPECT_EQ(kojiText("PlaceDE"), "");
    EXPECT_EQ(east->text(), "1234");

    // Put right, it is saved as typed.
    east->setText(QStringLiteral("134"));
    // The earlier OK has been used up, and 134 is within 180 degrees, so this save must get by
    // with no message.
    answers.messages.clear();
    EXPECT_TRUE(pressOk());
    EXPECT_TRUE(answers.messages.isEmpty());
    // The minutes and seconds are still those of the paste: 134, 05, 06 give 1340506.
    EXPECT_EQ(kojiText("PlaceDE"), "1340506");
}

// A record that was read only in part must not be written back, since the fields not reached would
// replace good values with blanks. OK is therefore locked, and the test then goes round the button
// to the save behind it.
TEST_F(KojiInfoWindow, ARecordThatCannotBeReadToItsEndLeavesOkDisabledAndIsNeverSaved)
{
    // The start date 2024AB01 is not a date, which makes the reading break off at that column. The
    // name beside it is sound and must still be there at the end.
    withDatabase(path, [](const dao::DatabasePtr &db) {
        db->Execute(QStringLiteral("INSERT INTO tKOJI (KojiName, KojiBegin) VALUES (?, ?)"), {QStringLiteral("元の名前"), QStringLiteral("2024AB01")});
    });
    // The project is closed and opened again after the row is put in, so the window reads the
    // record as it now stands.
    CloseInfoDatabases();
    openProject();
    ui::ScriptedAnswerer answers;
    frmKojiInfoC3 &w = open();
    ASSERT_GE(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages.last().text, KojiLoadIncompleteText());
    EXPECT_FALSE(w.cmdOK->isEnabled());
    w.txtKojiName->setText(QStringLiteral("半端な名前"));
    EXPECT_FALSE(pressOk());
    // Nor does the deferred save behind OK try to write it when its timer is run directly.
    const qsizetype told = answers.messages.size();
    // The timer is found by its object name, so renaming it in the window makes this test fail at
    // the assertion below.
    auto *timer = w.findChild<QTimer *>(QStringLiteral("Timer"));
    ASSERT_NE(timer, nullptr);
    timer->start();
    // Waits for events until the timer has fired and gone inactive. The loop relies on that: a
    // repeating timer that nothing stops would keep the test here for good.
    while (timer->isActive())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.Edit());
    // The direct run must also stay silent: no second report, and no report of a failed save.
    EXPECT_EQ(answers.messages.size(), told);
    EXPECT_EQ(kojiText("KojiName"), "元の名前");
}

// The save breaks in the middle because one of its tables has gone. The user must be told and keep
// the window with the entries, and the main record must not hold the new name.
TEST_F(KojiInfoWindow, AFailedSaveSaysSoAndKeepsTheWindowOpenWithTheUsersValues)
{
    frmKojiInfoC3 &w = open();
    w.txtKojiName->setText(QStringLiteral("保存できない工事"));
    // A reserve line gives the save something to write to the table that is dropped next.
    w.txtKojiReserve->setPlainText(QStringLiteral("予備の行"));
    // The disk loses a table under the window.
    withDatabase(path, [](const dao::DatabasePtr &db) { db->Execute(QStringLiteral("DROP TABLE tKOJI_RESERVE")); });
    ui::ScriptedAnswerer answers;
    EXPECT_FALSE(pressOk());
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.Edit());
    ASSERT_FALSE(answers.messages.isEmpty());
    EXPECT_EQ(answers.messages.last().text, "工事情報の保存に失敗しました。");
    EXPECT_EQ(w.txtKojiName->text(), "保存できない工事");
    EXPECT_EQ(kojiText("KojiName"), "") << "nothing of the save remains";
}

// Three named routes, the middle one deleted. The remaining two must keep their own names while
// the numbers on the tabs close up, so a mix-up of tab position and route would show at once.
TEST_F(KojiInfoWindow, DeletingARouteKeepsTheOthersAndTheirNumbersCloseUp)
{
    frmKojiInfoC3 &w = open();
    w.tabMain->setCurrentIndex(3);
    // Each name is left before the next route is added, so it is stored in its own route before
    // the detail is emptied for the new one.
    for (const char *name : {"路線A", "路線B", "路線C"}) {
        w.routePage->cmdAddRosen->click();
        w.routePage->cboRosen->setEditText(QString::fromUtf8(name));
        leave(w.routePage->cboRosen);
    }
    w.routePage->tabRosenInfo->setCurrentIndex(1);
    EXPECT_EQ(w.routePage->cboRosen->currentText(), "路線B");
    ui::ScriptedAnswerer answers;
    answers.answer(ui::Answer::Yes);
    w.routePage->cmdDelRosen->click();
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].title, "水系-路線情報の削除");
    // The message counts from 1 while the tabs count from 0, so tab 1 is called number 2.
    EXPECT_TRUE(answers.messages[0].text.startsWith("水系-路線情報 「2」 番のデータを削除します。"));
    ASSERT_EQ(w.routePage->tabRosenInfo->count(), 2);
    EXPECT_EQ(w.routePage->tabRosenInfo->tabText(1), "2");
    // After the deletion the first tab is current. Tab 1 now carries the number 2 but holds route
    // C.
    EXPECT_EQ(w.routePage->tabRosenInfo->currentIndex(), 0);
    EXPECT_EQ(w.routePage->cboRosen->currentText(), "路線A");
    w.routePage->tabRosenInfo->setCurrentIndex(1);
    EXPECT_EQ(w.routePage->cboRosen->currentText(), "路線C");
    // The only route deleted: the detail is emptied and locked.
    answers.answer(ui::Answer::Yes).answer(ui::Answer::Yes);
    // Two routes are left, so there are two clicks, each taking one of the two answers queued
    // above.
    w.routePage->cmdDelRosen->click();
    w.routePage->cmdDelRosen->click();
    EXPECT_TRUE(w.routePage->tabRosenInfo->isHidden());
    EXPECT_FALSE(w.routePage->lblSuikeiInfo->isHidden());
    EXPECT_FALSE(w.routePage->cboRosen->isEnabled());
    EXPECT_EQ(w.routePage->cboRosen->currentText(), "");
    EXPECT_FALSE(w.routePage->vfaPlaceSokuten->isEnabled());
}

// Goes through what the route page does for each field: the description shown on focus, the keys
// let through, the conversion on leaving or editing, and the values handed to the station pop-up.
TEST_F(KojiInfoWindow, TheRoutePageDescribesAndConvertsItsFieldsByTheirOwnNumbers)
{
    frmKojiInfoC3 &w = open();
    w.tabMain->setCurrentIndex(3);
    w.routePage->cmdAddRosen->click();
    settle();
    // Only the beginning of each description is compared, enough to tell the seven controls apart.
    const std::pair<QWidget *, const char *> described[] = {
        {w.routePage->tabRosenInfo, "水系-路線情報を切り替えます。"},
        {w.routePage->cboRosen, "CORINSの「路線・水系名等」の入力規則に従い"},
        {w.routePage->cboDivision, "「現道: 1 」、「旧道: 2 」"},
        {w.routePage->vfaKasenCode, "「河川コード仕様書(案)」に準拠した"},
        {w.routePage->vfaLRCode, "河川の左岸・右岸の別または道路の上下線の別"},
        {w.routePage->vfaPlaceSokuten, "工事対象となる起点側測点及び終点側測点"},
        {w.routePage->vfaPlaceKyorihyo, "工事対象となる起点側距離標及び終点側距離標"},
    };
    for (const auto &[control, text] : described) {
        focusOn(control);
        settle();
        EXPECT_TRUE(w.lblContexts->text().startsWith(QString::fromUtf8(text)))
            << control->objectName().toStdString() << ": " << w.lblContexts->text().toStdString();
    }
    // The code grids switch the input method off, so digits go into the cells directly with no
    // conversion step in between.
    for (QTableWidget *codes : {w.routePage->vfaKasenCode, w.routePage->vfaLRCode}) {
        focusOn(codes);
        settle();
        EXPECT_FALSE(codes->testAttribute(Qt::WA_InputMethodEnabled)) << codes->objectName().toStdString();
    }

    // The road division takes digits and the point, one byte of them.
    w.routePage->cboDivision->setEditText(QString());
    // The keys are sent one at a time to the combo's inner edit. The letter is refused, the point
    // is taken and fills the one byte allowed, and the 1 finds no room, which leaves ".".
    for (const QChar c : QStringLiteral("a.1")) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w.routePage->cboDivision->lineEdit(), &press);
    }
    EXPECT_EQ(w.routePage->cboDivision->currentText(), ".");
    // Left or edited, the name, division and code cells are converted by their field and kept in the route.
    w.routePage->cboRosen->setEditText(QStringLiteral("ｺｸﾄﾞｳ"));
    leave(w.routePage->cboRosen);
    EXPECT_EQ(w.routePage->cboRosen->currentText(), "コクドウ");
    w.routePage->cboDivision->setEditText(QStringLiteral("２"));
    leave(w.routePage->cboDivision);
    EXPECT_EQ(w.routePage->cboDivision->currentText(), "2");
    w.routePage->vfaKasenCode->item(0, 1)->setText(QStringLiteral("８６０３"));
    // The cell is converted as soon as its text changes; the check comes before the grid is left.
    EXPECT_EQ(w.routePage->vfaKasenCode->item(0, 1)->text(), "8603");
    leave(w.routePage->vfaKasenCode);
    // The model is read as well as the widgets, because it is the model that holds the routes not
    // on show.
    EXPECT_EQ(w.model().Route(0).Rosen, "コクドウ");
    EXPECT_EQ(w.model().Route(0).RoadDivision, "2");
    EXPECT_EQ(w.model().Codes(KojiInfoModel::CodeList::River), QStringList{"8603"});

    // The station pop-up is preset with the cell's number and distance, converted by the cell's fields;
    // a marker's number has three digits.
    w.routePage->vfaPlaceSokuten->item(1, 1)->setText(QStringLiteral("０１２+５"));
    w.routePage->vfaPlaceKyorihyo->item(1, 2)->setText(QStringLiteral("１２+０３４"));
    ModalAnswers modal;
    // The first entry is the station with a four-digit number, the second the marker with three.
    // The digits are made half width but not padded: the pop-up gets 012 and 5 as they stood in
    // the cell. The order must match the two double clicks below.
    for (const auto &[length, number, distance] : {std::tuple{4, "012", "5"}, {3, "12", "034"}})
        modal.then([length, number, distance](QWidget *popup) {
            auto *station = qobject_cast<frmInputSokuten *>(popup);
            ASSERT_NE(station, nullptr);
            EXPECT_EQ(station->Palam1Len(), length);
            EXPECT_EQ(station->txtPalam1()->text(), QString::fromLatin1(number));
            EXPECT_EQ(station->txtPalam2()->text(), QString::fromLatin1(distance));
            station->cmdCancel()->click();
        });
    focusOn(w.routePage->vfaPlaceSokuten);
    QTest_doubleClick(w.routePage->vfaPlaceSokuten, 1, 1);
    focusOn(w.routePage->vfaPlaceKyorihyo);
    QTest_doubleClick(w.routePage->vfaPlaceKyorihyo, 1, 2);
    EXPECT_TRUE(modal.done());
}

// The picker returns both a code and a name. The name goes to the visible box and the route, while
// the code is kept in a hidden box from which the picker is preset the next time.
TEST_F(KojiInfoWindow, TheRoutePickerNamesTheRouteAndKeepsItsCodeOutOfSight)
{
    frmKojiInfoC3 &w = open();
    w.tabMain->setCurrentIndex(3);
    w.routePage->cmdAddRosen->click();
    // The box is looked up by its object name, which the window must therefore keep.
    auto *code = w.findChild<QLineEdit *>(QStringLiteral("txtKojiRosenCode"));
    ASSERT_NE(code, nullptr);
    EXPECT_TRUE(code->isHidden());
    ModalAnswers modal;
    modal.then([](QWidget *picker) {
        auto *p = qobject_cast<frmSelectRosen *>(picker);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->SelectRosenCode(), "-") << "the hidden box starts with no route code";
        p->setSelectRosenCode(QStringLiteral("11001"));
        p->cmdAdd()->click();
    });
    w.routePage->cmdEditRosen->click();
    EXPECT_TRUE(modal.done());
    EXPECT_EQ(code->text(), "11001");
    // Only the end of the name is compared, as the picker may put other parts in front of the
    // river's own.
    EXPECT_TRUE(w.routePage->cboRosen->currentText().endsWith(QStringLiteral("利根川"))) << w.routePage->cboRosen->currentText().toStdString();
    // The choice must reach the route at once: the name box has not been left.
    EXPECT_EQ(w.model().Route(0).Rosen, w.routePage->cboRosen->currentText());
}

// The name column has to follow the choice while the editor is still open, before the cell's own
// text is committed.
TEST_F(KojiInfoWindow, ABankCodeChosenFromTheListShowsItsNameWhileTheCellIsEdited)
{
    frmKojiInfoC3 &w = open();
    w.tabMain->setCurrentIndex(3);
    w.routePage->cmdAddRosen->click();
    focusOn(w.routePage->vfaLRCode);
    w.routePage->vfaLRCode->setCurrentCell(0, 1);
    w.routePage->vfaLRCode->editItem(w.routePage->vfaLRCode->item(0, 1));
    settle();
    // Qt makes a cell's editor a child of the grid's viewport, so it is searched for there and not
    // among the grid's cells.
    auto *editor = w.routePage->vfaLRCode->viewport()->findChild<QComboBox *>();
    ASSERT_NE(editor, nullptr);
    // Position 1 in the list is the code 02, the right bank.
    editor->setCurrentIndex(1);
    EXPECT_EQ(editor->currentText(), "02");
    EXPECT_EQ(w.routePage->vfaLRCode->item(0, 2)->text(), "右岸");
}

// The lock is set first and the route changed afterwards. Changing it refills the detail and its
// grids, and that must not switch the row buttons back on.
TEST_F(KojiInfoWindow, ARouteShownReadOnlyKeepsItsRowButtonsLocked)
{
    withDatabase(path, [](const dao::DatabasePtr &db) {
        for (int route : {1, 2}) {
            db->Execute(QStringLiteral("INSERT INTO tKOJI_ROSENINFO (id, Rosen, RoadDivision, vno) VALUES (?, ?, '1', ?)"),
                        {route, QStringLiteral("路線%1").arg(route), route});
            // Route 1 gets one river code and route 2 gets two, with ids 11, 21 and 22. Two rows
            // in the grid therefore prove that the second route is the one on show.
            for (int n = 1; n <= route; ++n)
                db->Execute(QStringLiteral("INSERT INTO tKOJI_ROSENINFO_KASENCODE (KasenCodeID, RosenID, KasenCode, vno) VALUES (?, ?, ?, ?)"),
                            {route * 10 + n, route, QStringLiteral("860304000%1").arg(n), route * 10 + n});
        }
    });
    frmKojiInfoC3 &w = reopen();
    w.setReadOnly(true);
    w.tabMain->setCurrentIndex(3);
    w.routePage->tabRosenInfo->setCurrentIndex(1);
    settle();
    EXPECT_EQ(w.routePage->cboRosen->currentText(), "路線2");
    EXPECT_EQ(w.routePage->vfaKasenCode->rowCount(), 2);
    EXPECT_FALSE(w.routePage->cmdDelKasenCode->isEnabled());
    EXPECT_FALSE(w.routePage->cmdAddKasenCode->isEnabled());
    EXPECT_FALSE(w.routePage->cboRosen->isEnabled());
}

// The strip is hidden while there are no routes. When the routes come with the load and not from
// the add button, it must appear just the same, with room for its tab.
TEST_F(KojiInfoWindow, RoutesLoadedWithTheWindowShowTheirTabs)
{
    withDatabase(path, [](const dao::DatabasePtr &db) {
        db->Execute(QStringLiteral("INSERT INTO tKOJI_ROSENINFO (id, Rosen, RoadDivision, vno) VALUES (1, '一般国道20号', '1', 1)"));
    });
    frmKojiInfoC3 &w = reopen();
    w.tabMain->setCurrentIndex(3);
    settle();
    QTabBar *tabs = w.routePage->tabRosenInfo;
    // isVisible() can be used here because the route page is in front. It is asserted first since
    // the size of a hidden strip would prove nothing.
    ASSERT_TRUE(tabs->isVisible());
    EXPECT_TRUE(tabs->rect().contains(tabs->tabRect(0))) << "the strip is as tall as its tab";
}

TEST_F(KojiInfoWindow, ASubTabClickedWhileARoutesFieldIsBeingEditedKeepsWhatWasTyped)
{
    frmKojiInfoC3 &w = open();
    w.tabMain->setCurrentIndex(3);
    w.routePage->cmdAddRosen->click();
    w.routePage->cboRosen->setEditText(QStringLiteral("路線A"));
    leave(w.routePage->cboRosen);
    w.routePage->cmdAddRosen->click();
    // A code in the second route's grid shows later that the switch keeps the grids as well as the
    // name.
    w.routePage->vfaKasenCode->item(0, 1)->setText(QStringLiteral("8503010002"));
    // The name typed and sub-tab 1 clicked: the focus stays in the name box.
    focusOn(w.routePage->cboRosen);
    settle();
    w.routePage->cboRosen->setEditText(QStringLiteral("路線B"));
    // The tab changes without the box being left, so the usual storing on leaving does not happen.
    // The switch itself has to store 路線B in the second route before it shows the first.
    w.routePage->tabRosenInfo->setCurrentIndex(0);
    settle();
    EXPECT_EQ(w.routePage->cboRosen->currentText(), "路線A");
    w.routePage->tabRosenInfo->setCurrentIndex(1);
    settle();
    EXPECT_EQ(w.routePage->cboRosen->currentText(), "路線B");
    EXPECT_EQ(w.routePage->vfaKasenCode->item(0, 1)->text(), "8503010002");
}

// Item 19 is the name of the work on the first page. The position is set before the window is
// shown, and the focus must be there once it is.
TEST_F(KojiInfoWindow, TheCursorPositionChoosesThePageAndTheFieldOfAnItem)
{
    std::int32_t item = 19;
    {
        frmKojiInfoC3 &w = open();
        Q_UNUSED(w);
    }
    // The window is built by hand because the position has to be given before it is shown. The new
    // one is complete before any window held by form is destroyed.
    form = std::make_unique<frmKojiInfoC3>();
    form->setRuleType(6);
    // Starts from the last page, so arriving at page 0 can only come from the item.
    form->tabMain->setCurrentIndex(5);
    form->SetFocusPos(item);
    EXPECT_EQ(form->tabMain->currentIndex(), 0);
    ASSERT_TRUE(ShowActive(form.get()));
    EXPECT_TRUE(FocusComesTo(form->txtKojiName));
    // 0 and an item the window has not leave the page alone.
    for (std::int32_t none : {0, 31}) {
        // Put back to the last page in each round, so the second value is not judged by what the
        // first one did.
        form->tabMain->setCurrentIndex(5);
        form->SetFocusPos(none);
        EXPECT_EQ(form->tabMain->currentIndex(), 5) << none;
    }
}

// A list's value typed in full is kept: typing is not completed from the list, so the first year
// or "00" never takes the place of what the user typed.
TEST_F(KojiInfoWindow, AListsValueTypedInFullIsKept)
{
    frmKojiInfoC3 &w = open();
    // With a single year in the list the last would also be the first, and a wrong completion to
    // the first could not be noticed.
    ASSERT_GT(w.cboKojiNendo->count(), 1);
    const QString lastYear = w.cboKojiNendo->itemText(w.cboKojiNendo->count() - 1);
    const struct
    {
        QComboBox *field;
        QString typed;
    } typing[] = {{w.cboKojiNendo, lastYear}, {w.cboLand, QStringLiteral("01")}};
    for (const auto &c : typing) {
        // Brings the page that holds the field to the front, as a field on a covered page cannot
        // take the focus and would get no keys.
        for (int page = 0; page < w.tabMain->count(); ++page)
            if (w.tabMain->widget(page)->isAncestorOf(c.field))
                w.tabMain->setCurrentIndex(page);
        // Emptied first, so the result is made of the typed characters alone.
        SetBoxText(c.field, QString());
        type(c.field, c.typed);
        EXPECT_EQ(BoxText(c.field), c.typed) << c.field->objectName().toStdString();
    }
}

// The same fixture under another rule number. Tests written for KojiInfoWindow are not run again
// for it; only those that name this class are.
class KojiInfoWindowAgricultural : public KojiInfoWindow
{
protected:
    std::int32_t rule() const override { return 10; }
};

// Under these standards the number is a case number with its own caption, button and description,
// and the ministry's orderer code stands where the CORINS code was. The check box swaps the two
// code boxes.
TEST_F(KojiInfoWindowAgricultural, TheMinistrysStandardsShowTheCaseNumberAndTheirOrdererCode)
{
    frmKojiInfoC3 &w = open();
    EXPECT_EQ(w.lblKojiNo->text(), "案件番号(&N):");
    EXPECT_FALSE(w.cmdAnkenNo->isHidden());
    EXPECT_FALSE(w.chkUseKKOrderCode->isHidden());
    EXPECT_FALSE(w.txtOrderCodeNN->isHidden());
    EXPECT_TRUE(w.txtOrderCodeKKC->isHidden());
    focusOn(w.txtKojiNo);
    settle();
    EXPECT_TRUE(w.lblContexts->text().startsWith("発注者が定める案件番号を記入します。"));
    // Clicked twice: the first click swaps in the CORINS box, the second restores the ministry's
    // box, which the last check needs.
    w.chkUseKKOrderCode->click();
    EXPECT_FALSE(w.txtOrderCodeKKC->isHidden());
    EXPECT_TRUE(w.txtOrderCodeNN->isHidden());
    w.chkUseKKOrderCode->click();
    // Item 67 goes to the ministry's box while the CORINS one is locked.
    std::int32_t item = 67;
    w.SetFocusPos(item);
    EXPECT_EQ(w.tabMain->currentIndex(), 4);
}

// Measures the captions on all pages and lists the ones that are cut off. A route is added first
// so that the route page is checked with its strip on show.
TEST_F(KojiInfoWindow, EveryCaptionShowsWholeOnEveryPage)
{
    frmKojiInfoC3 &w = open();
    w.routePage->cmdAddRosen->click();
    const QStringList clipped = ClippedCaptionsOfPages(w.tabMain);
    EXPECT_TRUE(clipped.isEmpty()) << clipped.join(u'\n').toStdString();
}

TEST_F(KojiInfoWindow, PhotographsOfEveryPage)
{
    // Comes before the project is touched, so an ordinary run does no work here.
    DT_SKIP_UNLESS_PHOTOGRAPHING();
    // Fills the tables directly with one sound entry each, which gives every page something to
    // show without going through the pickers.
    withDatabase(path, [](const dao::DatabasePtr &db) {
        db->Execute(QStringLiteral("INSERT INTO tKOJI (KojiNendo, KojiNo, KojiName, CorinsVersion, KojiBunya, KojiGyoshu, KojiBegin, KojiEnd, "
                                   "KojiNaiyo, Land, PlaceDW, PlaceDE, PlaceDN, PlaceDS, OrderCode, OrderName1, OrderName2, OrderName3, CompName) "
                                   "VALUES ('2024', '0123456789', '国道1号改良工事', '6.0', '道路', '舗装工事', '20240401', '20250331', "
                                   "'舗装工 一式', '01', '1394536', '1394539', '0354045', '0354042', '10103001', '国土交通省', "
                                   "'関東地方整備局', '東京国道事務所', '新宿建設株式会社')"));
        db->Execute(QStringLiteral("INSERT INTO tKOJI_KOSYU (id, Kosyu, Koho, vno) VALUES (1, '舗装工', 'アスファルト舗装工', 1)"));
        db->Execute(QStringLiteral("INSERT INTO tKOJI_ADDR (id, AddrCode, Addr, vno) VALUES (1, '13104', '東京都新宿区', 1)"));
        db->Execute(QStringLiteral("INSERT INTO tKOJI_ROSENINFO (id, Rosen, RoadDivision, vno) VALUES (1, '一般国道20号', '1', 1)"));
        db->Execute(QStringLiteral("INSERT INTO tKOJI_ROSENINFO_SOKUTEN (PlacePID, RosenID, PlacePSn, PlacePSm, PlacePEn, PlacePEm, vno) "
                                   "VALUES (1, 1, '12', '5', '13', '20', 1)"));
        db->Execute(QStringLiteral("INSERT INTO tKOJI_RESERVE (id, Reserve, vno) VALUES (1, '備考一', 1)"));
    });
    frmKojiInfoC3 &w = reopen();
    // One name for each page in tab order. The loop counts to the same six, so a page added to the
    // window needs a change in both places.
    const char *names[] = {"1-kenmei1", "2-kenmei2", "3-place", "4-routes", "5-orderer", "6-reserve"};
    for (int i = 0; i < 6; ++i) {
        w.tabMain->setCurrentIndex(i);
        Photograph(&w, QStringLiteral("frmKojiInfoC3-") + QString::fromLatin1(names[i]));
    }
}

// Reads a CORINS file into an empty window and then a TECRIS file on top of it. The single fields
// are replaced by the second file, while its route and its address are added to those already
// there.
TEST_F(KojiInfoWindow, CorinsAndTecrisFilesFillTheWindowThroughTheCheckList)
{
    ui::ScriptedAnswerer answers;
    frmKojiInfoC3 &w = open();
    const QString folder = NewScratchFolder(QStringLiteral("files"));
    // Answers the file dialog in advance with a file written for this test.
    answers.choose({WriteCorinsFile(folder, QStringLiteral("CORINS,工事カルテ,6.0.0"), {FullCorinsRecord()})});
    {
        ModalAnswers modal;
        modal.then([](QWidget *window) {
            auto *list = qobject_cast<frmCorinsC *>(window);
            ASSERT_NE(list, nullptr);
            EXPECT_EQ(list->SystemNameLabel(), "システム名 :");
            EXPECT_EQ(list->SystemName(), "CORINS");
            // The file says 6.0.0; the list shows the first two parts.
            EXPECT_EQ(list->SystemVersion(), "6.0");
            EXPECT_EQ(list->Data(1), "国道１号改良工事");
            // Takes the tick away from one item, so the contractor's box must still be empty after
            // OK while the rest is filled.
            list->chkTitle[18]->click(); // the contractor is not taken over
            list->cmdOK->click();
        });
        w.cmdReadFileC->click();
        settle();
        EXPECT_TRUE(modal.done());
        EXPECT_TRUE(modal.unexpected.isEmpty()) << modal.unexpected.join('\n').toStdString();
    }
    EXPECT_EQ(answers.fileRequests.size(), 1);
    EXPECT_TRUE(answers.messages.isEmpty());
    // The check list shows the name as it is in the file, with a full-width 1. It becomes half
    // width only on its way into the window.
    EXPECT_EQ(w.txtKojiName->text(), "国道1号改良工事") << "converted as typed";
    EXPECT_EQ(w.cboKojiBunya->currentText(), "河川");
    EXPECT_EQ(w.cboKojiGyosyu->currentText(), "土木一式工事");
    EXPECT_EQ(w.vfaKojiKosyu->item(0, 0)->text(), "河川土工");
    EXPECT_EQ(w.vfaKojiKosyu->item(0, 1)->text(), "掘削工");
    // The addresses are read from the model, where the two rows can be told apart by code and by
    // name.
    EXPECT_EQ(w.model().AddressRows()[0].AddrCode, "13101");
    EXPECT_EQ(w.model().AddressRows()[1].Addr, "中央区");
    EXPECT_EQ(w.dtpKojiBegin->date(), QDate(2005, 4, 1));
    EXPECT_EQ(w.dtpKojiEnd->date(), QDate(2007, 3, 2));
    // The place is made from the names of the address rows, joined with a comma and a space.
    EXPECT_EQ(w.cboKojiPlace->currentText(), "千代田区, 中央区");
    // The one code goes into both orderer boxes, whichever of them the standards show.
    EXPECT_EQ(w.txtOrderCodeKKC->text(), "10103001");
    EXPECT_EQ(w.txtOrderCodeNN->text(), "10103001");
    EXPECT_EQ(w.txtOrderS->text(), "東京国道事務所");
    EXPECT_EQ(w.cboCompName->currentText(), "");
    EXPECT_EQ(w.cboCorinsVer->currentText(), "6.0");
    // The route: a new tab, the hint hidden, the detail usable and named.
    ASSERT_EQ(w.model().RouteCount(), 1);
    EXPECT_EQ(w.model().Route(0).Rosen, "一般国道1号");
    EXPECT_EQ(w.routePage->tabRosenInfo->count(), 1);
    EXPECT_EQ(w.routePage->tabRosenInfo->tabText(0), "1");
    EXPECT_FALSE(w.routePage->tabRosenInfo->isHidden());
    EXPECT_TRUE(w.routePage->lblSuikeiInfo->isHidden());
    EXPECT_TRUE(w.routePage->cmdDelRosen->isEnabled());
    EXPECT_TRUE(w.routePage->cboRosen->isEnabled());
    EXPECT_EQ(w.routePage->cboRosen->currentText(), "一般国道1号");

    // A TECRIS file adds a second route named by both routes and the region as an address row.
    answers.choose({WriteTecrisFile(folder, FullTecrisLines())});
    {
        ModalAnswers modal;
        modal.then([](QWidget *window) {
            auto *list = qobject_cast<frmCorinsC *>(window);
            ASSERT_NE(list, nullptr);
            EXPECT_EQ(list->SystemNameLabel(), "");
            EXPECT_EQ(list->Data(0), "利根川,荒川");
            list->cmdOK->click();
        });
        w.cmdReadFileT->click();
        settle();
        EXPECT_TRUE(modal.done());
    }
    ASSERT_EQ(w.model().RouteCount(), 2);
    EXPECT_EQ(w.model().Route(1).Rosen, "利根川,荒川");
    EXPECT_EQ(w.routePage->tabRosenInfo->currentIndex(), 1);
    // Row 2 comes after the two rows of the CORINS file, so the region was appended and replaced
    // nothing.
    EXPECT_EQ(w.model().AddressRows()[2].Addr, "東京都千代田区");
    // Name and end date now come from the TECRIS file, unlike the addresses and routes.
    EXPECT_EQ(w.txtKojiName->text(), "利根川護岸詳細設計業務");
    EXPECT_EQ(w.dtpKojiEnd->date(), QDate(2006, 3, 31));

    // What was read in is saved by OK with the rest.
    EXPECT_TRUE(pressOk());
    EXPECT_EQ(kojiText("KojiName"), "利根川護岸詳細設計業務");
}

// Every broken file must end in the failure message, open no check list, cost no more than its
// bound and leave the window as it was. Sound files are read first to prove that the buttons work
// and to give the yardstick for the time.
TEST_F(KojiInfoWindow, HostileRegistrationFilesGiveTheFailureMessageAndChangeNothing)
{
    ui::ScriptedAnswerer answers;
    frmKojiInfoC3 &w = open();
    w.txtKojiName->setText(QStringLiteral("入力済みの工事名"));
    // A picture of the window as text: the line edits, which include those inside combo boxes, the
    // dates, and the number of routes, work types and addresses. For the rows it holds the counts,
    // not their contents.
    const auto state = [&w] {
        QStringList s;
        for (const QLineEdit *e : w.findChildren<QLineEdit *>())
            s << e->objectName() + u'=' + e->text();
        for (const QDateEdit *d : w.findChildren<QDateEdit *>())
            s << d->date().toString(Qt::ISODate);
        s << QString::number(w.model().RouteCount()) << QString::number(w.model().KosyuRows().size())
          << QString::number(w.model().AddressRows().size());
        return s;
    };
    // Each is refused at a small multiple of what reading the bytes of a sound file of its kind and its
    // own bytes once costs, plainly (up to 24 times seen on a loaded machine): a reading that shares no
    // code with the window's, so that no fault of the window's reading can make the yardstick dearer.
    // The sound file is read to its check list (which is cancelled) once, as the hostile ones are not.
    constexpr double kCostBound = 60;
    constexpr qint64 kCeilingMs = 1000;
    const QString sound = NewScratchFolder(QStringLiteral("sound"));
    // One entry for each kind of file. soundNs starts at 0 and is filled in by the first loop,
    // which therefore walks the entries by plain reference; the second loop only reads them.
    struct
    {
        const char *check;
        QList<HostileFile> files;
        QPushButton *button;
        QString name, soundFile;
        qint64 soundNs = 0;
    } kinds[] = {
        {"corins", HostileCorinsFiles(NewScratchFolder(QStringLiteral("c"))), w.cmdReadFileC, QStringLiteral("CORINS"),
         WriteCorinsFile(sound, QStringLiteral("CORINS,工事カルテ,6.0.0"), {FullCorinsRecord()})},
        {"tecris", HostileTecrisFiles(NewScratchFolder(QStringLiteral("t"))), w.cmdReadFileT, QStringLiteral("TECRIS"),
         WriteTecrisFile(sound, FullTecrisLines())},
    };
    for (auto &kind : kinds) {
        // A new set of answers for each kind, with one cancel. Cancelling keeps the sound file's
        // values out of the window.
        ModalAnswers checkList;
        checkList.then([](QWidget *window) {
            auto *list = qobject_cast<frmCorinsC *>(window);
            ASSERT_NE(list, nullptr);
            list->cmdCancel->click();
        });
        answers.choose({kind.soundFile});
        kind.button->click();
        settle();
        kind.soundNs = PlainReadingNs(kind.soundFile);
        ASSERT_TRUE(checkList.done());
        ASSERT_TRUE(checkList.unexpected.isEmpty()) << checkList.unexpected.join('\n').toStdString();
        // The streamed text is worked out only when the assertion fails, so first() is not called
        // on an empty list.
        ASSERT_TRUE(answers.messages.isEmpty()) << answers.messages.first().text.toStdString();
    }
    // Taken after the sound files and before the first broken one, so a difference at the end can
    // only come from the broken ones.
    const QStringList before = state();
    // No answer is queued. A check list that opens for a broken file is recorded as unexpected and
    // fails the test after the loops.
    ModalAnswers modal;
    for (const auto &kind : kinds) {
        for (const HostileFile &file : kind.files) {
            SCOPED_TRACE(file.name);
            // The action clears the messages and scripts the file choice itself, so it can be
            // repeated for the measurement, and the messages checked below are those of its last
            // run.
            const Cost hostile = FastestCost([&] {
                answers.messages.clear();
                answers.choose({file.path});
                kind.button->click();
                settle();
            });
            // The bound grows with the file. If the sound file takes 0.1 ms to read plainly and
            // the broken one another 0.1 ms, the refusal may cost 60 times 0.2 ms, which is 12 ms.
            EXPECT_TRUE(CostWithin(kind.check, hostile, kind.soundNs + PlainReadingNs(file.path), kCostBound, kCeilingMs, file.name));
            // Asserted, because the lines below take the last and the first message of the list.
            ASSERT_FALSE(answers.messages.isEmpty());
            // The failure message is the last one. A more exact reason may come before it, and the
            // check on folders and pipes looks for that in the first.
            EXPECT_EQ(answers.messages.last().title, kind.name + QStringLiteral(" データ読み込み"));
            EXPECT_TRUE(answers.messages.last().text.startsWith(kind.name + QStringLiteral(" ファイルからデータの読み込みに失敗しました。")));
            EXPECT_EQ(answers.messages.last().icon, ui::Icon::Warning);
            EXPECT_EQ(answers.messageOwners.last(), &w);
            // A folder or a pipe is told as what it is, not as a file that cannot be overwritten.
            if (QLatin1String(file.name) == QLatin1String("a directory") || QLatin1String(file.name) == QLatin1String("a pipe")) {
                EXPECT_TRUE(answers.messages.first().text.contains(QStringLiteral("」はファイルではありません。")))
                    << answers.messages.first().text.toStdString();
            }
        }
    }
    EXPECT_TRUE(modal.unexpected.isEmpty()) << "no check list for a file that was not read";
    // Compared once after all the files. It shows that one of them changed something, but not
    // which.
    EXPECT_EQ(state(), before);
}

} // namespace
