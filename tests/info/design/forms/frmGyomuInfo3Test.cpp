// The design-work information window of version 3 offscreen over a design-work project opened as the
// information component opens it: every page filled with the pickers, a route with sub-tabs and
// stations, boundary boxes typed and pasted, saved by OK and back on reopening; Cancel writes
// nothing; a boundary value that does not fit or a failed save keeps the window open with what was
// entered; each field's typing limits, help line and input method; the list commands and keys of
// the address, code and route lists; typed candidates; the agricultural family's variant, its case
// number and the cursor position; photographs of the six pages.
#include "info/design/forms/GyomuWindowTest.h"

#include "common/basIMEMode.h"
#include "common/frmInputSokuten.h"
#include "common/mdlAppCommon.h"
#include "common/mdlStringConv.h"
#include "database/mdlDTDB.h"
#include "info/construction/db/mdlDT1DB.h"
#include "info/construction/pickerforms/frmSelectAnkenNo.h"
#include "info/construction/pickerforms/frmSelectBunya.h"
#include "info/construction/pickerforms/frmSelectKeyword.h"
#include "info/construction/pickerforms/frmSelectOrder.h"
#include "info/construction/readin/frmTecris.h"
#include "info/design/forms/frmGyomuInfo3.h"
#include "platform/ui/MessageSeam.h"
#include "support/ModalAnswers.h"
#include "support/Screenshots.h"
#include "support/WidgetChecks.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>

using namespace dt;
using namespace dt::test;

namespace DT_FILE_LOCAL {

// Ties the shared design-work fixture to the version 3 window. The tests below run under whatever
// rule() returns, so a derived fixture reuses the same window and helpers for another family by
// overriding that one method.
class GyomuInfo3Window : public GyomuWindowTest<frmGyomuInfo3>
{
protected:
    // The field test passes the same 4 to GyomuFieldHelp when it compares help lines, and the
    // opening test expects the June 2004 standard's title for it. Changing the number means
    // changing both expectations.
    std::int32_t rule() const override { return 4; }
};

// Runs one long round trip: entry page by page, OK, a look at the stored columns, then a second
// window that has to show the same values. Later steps rely on earlier ones, for example the two
// routes and the single message counted after saving.
TEST_F(GyomuInfo3Window, EveryPageFilledWithThePickersIsSavedByOkAndComesBackOnReopening)
{
    // Records the messages shown and hands out queued answers. It lives for the whole test, so the
    // count after OK covers everything from opening to saving.
    ui::ScriptedAnswerer answers;
    frmGyomuInfo3 &w = open();
    EXPECT_EQ(w.windowTitle(), "業務情報");
    EXPECT_EQ(w.txtStandardTypeName->text(), "土木設計業務等の電子納品要領(案) 平成16年6月 国土交通省");
    EXPECT_EQ(w.tabMain->count(), 6);
    EXPECT_EQ(w.txtGyomuNo->text(), "0");
    EXPECT_EQ(w.cboCompCode->currentText(), "0");
    EXPECT_EQ(w.cboGyomuNaiyo->count(), 4);
    EXPECT_EQ(w.cboGyomuNaiyo->currentIndex(), 0);
    // These are the least row counts of an empty window: 2 addresses, 3 field codes and 5
    // keywords. The list command test expects the same numbers after its deletions.
    EXPECT_EQ(w.vfaGyomuAddress->rowCount(), 2);
    EXPECT_EQ(w.vfaBunyaCode->rowCount(), 3);
    EXPECT_EQ(w.vfaKeyword->rowCount(), 5);
    // isHidden() reads the widget's own state. isVisible() would also be false merely because the
    // route page is not the page in front, so it could not tell a hidden tab bar from one on a
    // covered page.
    EXPECT_TRUE(w.routePage->tabRosenInfo->isHidden());
    EXPECT_FALSE(w.routePage->lblSuikeiInfo->isHidden());
    EXPECT_FALSE(w.routePage->txtRosenCode->isEnabled());
    EXPECT_FALSE(w.chkUseKKOrderCode->isVisible());
    EXPECT_FALSE(w.cmdAnkenNo->isVisible());

    // 業務件名等: typed and converted when left, the address from the real master.
    w.cboTecrisVer->setCurrentIndex(0);
    // Typed as full-width digits; the half-width form is expected only once the field has been
    // left, so leave() must come before the check.
    type(w.txtGyomuNo, QStringLiteral("１２３４５"));
    leave(w.txtGyomuNo);
    EXPECT_EQ(w.txtGyomuNo->text(), "12345");
    // setText() puts the value in without key events, so the typing guards play no part here. They
    // have their own test further down.
    w.txtGyomuCode->setText(QStringLiteral("D-2026-01"));
    w.txtGyomuName->setText(QStringLiteral("国道1号詳細設計業務"));
    // The expected code is the prefecture number followed by the municipality number: 13 and 104
    // give 13104. The name is joined in the same way.
    pickAddress(w.cmdAddAddress, QStringLiteral("13: 東京都"), QStringLiteral("104: 新宿区"));
    EXPECT_EQ(w.vfaGyomuAddress->item(0, 0)->text(), "13104");
    EXPECT_EQ(w.vfaGyomuAddress->item(0, 1)->text(), "東京都新宿区");
    w.dtpGyomuBegin->setDate(QDate(2026, 4, 1));
    w.dtpGyomuEnd->setDate(QDate(2027, 3, 31));

    // 場所情報: the east row typed (the boxes move on by themselves), the rest pasted.
    w.tabMain->setCurrentIndex(1);
    // Index 1 is the entry "01", which is what the Land column and the reopened window are checked
    // for.
    w.cboLand->setCurrentIndex(1);
    // Three digits complete these degrees, so the focus goes on to the minutes without a Tab. The
    // field test shows the exception: 99 stays put because it can still become 9999.
    type(box(w, BoundaryBoxSide::East, BoundaryBoxPart::Degrees), QStringLiteral("139"));
    EXPECT_TRUE(FocusComesTo(box(w, BoundaryBoxSide::East, BoundaryBoxPart::Minutes)));
    // The window is given instead of a box, so the text lands wherever the focus has moved. 45
    // fills the minutes, 39 the seconds, and the focus then has to arrive in the west row.
    typeOn(&w, QStringLiteral("45"));
    typeOn(&w, QStringLiteral("39"));
    EXPECT_TRUE(FocusComesTo(box(w, BoundaryBoxSide::West, BoundaryBoxPart::Degrees)));
    // The text has no east line on purpose: the east values typed above must survive the paste.
    // The full-width spaces, the degree, minute and second signs and the line breaks have to be
    // read past.
    QApplication::clipboard()->setText(QStringLiteral("　西端: 139°45′36″\r\n　北端: 35°40′45″\r\n　南端: 35°40′42″"));
    // Queued before the click because the paste asks its question while the click is still being
    // handled.
    answers.answer(ui::Answer::Ok);
    w.cmdRectPaste->click();
    settle();
    // The twelve texts run west, east, north, south, each as degrees, minutes, seconds. Latitude
    // degrees are padded to three digits, so the pasted 35 comes back as 035.
    EXPECT_EQ(w.BoundaryBoxTexts(), (BoundaryTexts{"139", "45", "36", "139", "45", "39", "035", "40", "45", "035", "40", "42"}));
    w.cboShisetsuName->setEditText(QStringLiteral("新宿出張所"));

    // 水系-路線情報: two routes; the first picked from the route master, with codes and stations.
    w.tabMain->setCurrentIndex(2);
    RoutePage &r = *w.routePage;
    // The route inputs are disabled until a route exists, so one is added before anything is
    // entered on this page.
    r.cmdAddRosen->click();
    EXPECT_FALSE(r.tabRosenInfo->isHidden());
    EXPECT_EQ(r.tabRosenInfo->tabText(0), "1");
    {
        // Handlers are queued before the click, since the click does not return to the test until
        // the dialog has closed. done() afterwards proves that the expected dialog really came up.
        ModalAnswers modal;
        answerPicker<frmSelectRosen>(modal, [](auto &p) { p.setSelectRosenCode(QStringLiteral("11001")); });
        r.cmdEditRosen->click();
        EXPECT_TRUE(modal.done());
    }
    EXPECT_EQ(r.txtRosenCode->text(), "11001");
    // Only the end of the master's name is fixed here. The full text is kept in rosen so that the
    // return to this tab can be compared exactly.
    EXPECT_TRUE(r.txtRosen->text().endsWith(QStringLiteral("利根川"))) << r.txtRosen->text().toStdString();
    const QString rosen = r.txtRosen->text();
    r.cboDivision->setEditText(QStringLiteral("1"));
    leave(r.cboDivision);
    r.vfaKasenCode->item(0, 1)->setText(QStringLiteral("8503010001"));
    // The meaning appears in column 2 as soon as the code changes. A single digit is enough; after
    // saving, the code reads 01.
    r.vfaLRCode->item(0, 1)->setText(QStringLiteral("1"));
    EXPECT_EQ(r.vfaLRCode->item(0, 2)->text(), "左岸");
    focusOn(r.vfaPlaceSokuten);
    // Grid row 1 holds the route's first station, with the start in column 1 and the end in column
    // 2. The route list test shows the same row arriving as stations.value(0).
    r.vfaPlaceSokuten->setCurrentCell(1, 1);
    {
        ModalAnswers modal;
        // Two handlers for two pop-ups, in the order they will open: 12 and 5 for the start, 13
        // and 20 for the end. Number and distance are captured by value because the handlers run
        // after the loop has finished.
        for (const auto &[number, distance] : {std::pair{"12", "5"}, {"13", "20"}})
            modal.then([number, distance](QWidget *popup) {
                auto *station = qobject_cast<frmInputSokuten *>(popup);
                ASSERT_NE(station, nullptr);
                station->txtPalam1()->setText(QString::fromLatin1(number));
                station->txtPalam2()->setText(QString::fromLatin1(distance));
                station->cmdOK()->click();
            });
        r.vfaPlaceSokuten->setCurrentCell(1, 1);
        // Emitting the signal replaces a mouse double-click, so the test does not depend on where
        // the cell is painted.
        emit r.vfaPlaceSokuten->cellDoubleClicked(1, 1);
        settle();
        // The window is the active one again before the pop-up opens the second time: an activation that
        // the first one's closing hands back late would reach the second and close it unanswered.
        SettleWindowSystem();
        ASSERT_TRUE(ShowActive(&w));
        emit r.vfaPlaceSokuten->cellDoubleClicked(1, 2);
        settle();
        EXPECT_TRUE(modal.done());
    }
    // The number is padded to four digits and the distance to three: 12 and 5 become 0012+005, 13
    // and 20 become 0013+020.
    EXPECT_EQ(r.vfaPlaceSokuten->item(1, 1)->text(), "0012+005");
    EXPECT_EQ(r.vfaPlaceSokuten->item(1, 2)->text(), "0013+020");
    // A route field hands its value to the route when it is left, so both lists are left before
    // the page turns to a second route.
    leave(r.vfaKasenCode);
    leave(r.vfaLRCode);
    r.cmdAddRosen->click();
    // The new route becomes the shown one at once, so the inputs below belong to route 2.
    EXPECT_EQ(r.tabRosenInfo->count(), 2);
    EXPECT_EQ(r.txtRosen->text(), "") << "a new route starts empty";
    r.txtRosenCode->setText(QStringLiteral("99999"));
    leave(r.txtRosenCode);
    r.txtRosen->setText(QStringLiteral("境川"));
    leave(r.txtRosen);
    // Going back has to reload route 1 from what was kept for it; the page has a single set of
    // inputs for all routes.
    r.tabRosenInfo->setCurrentIndex(0);
    EXPECT_EQ(r.txtRosen->text(), rosen);

    // 発注者/受注者: the orderer picked by its TECRIS code.
    w.tabMain->setCurrentIndex(3);
    // The code is entered first so that the picker can start from it.
    w.txtOrderCodeKKD->setText(QStringLiteral("10103001"));
    {
        ModalAnswers modal;
        // The handler selects nothing itself. An enabled add button therefore shows that the code
        // from the box already led the picker to an orderer.
        answerPicker<frmSelectOrder>(modal, [](auto &p) { ASSERT_TRUE(p.cmdAdd()->isEnabled()); });
        w.cmdOrder->click();
        EXPECT_TRUE(modal.done());
    }
    EXPECT_EQ(w.txtOrderCodeKKD->text(), "10103001");
    EXPECT_EQ(w.txtOrderName->text(), "国土交通省関東地方整備局東京国道事務所");
    w.txtOrderChargeName->setText(QStringLiteral("国交 太郎"));
    w.cboCompName->setEditText(QStringLiteral("新宿設計株式会社"));
    w.cboCompCode->setEditText(QStringLiteral("1234567890"));

    // 業務情報: the work content, a field code and a keyword from their pickers (a repeat adds nothing).
    w.tabMain->setCurrentIndex(4);
    w.cboGyomuNaiyo->setCurrentIndex(2);
    {
        ModalAnswers modal;
        // Queued in the order of the clicks below: two field code pickers, then the keyword
        // picker. A different order would give a handler the wrong type of dialog.
        for (int i = 0; i < 2; ++i)
            answerPicker<frmSelectBunya>(modal, [](auto &p) { p.setSelectCode(QStringLiteral("0112011")); });
        answerPicker<frmSelectKeyword>(modal, [](auto &p) { p.setSelectKeyword(QStringLiteral("護岸")); });
        w.cmdAddBunyaCode->click();
        w.cmdAddBunyaCode->click();
        w.cmdAddKeyword->click();
        EXPECT_TRUE(modal.done());
    }
    EXPECT_EQ(w.vfaBunyaCode->item(0, 0)->text(), "0112011");
    EXPECT_EQ(w.vfaBunyaCode->item(1, 0)->text(), "") << "the same code picked twice is one row";
    EXPECT_EQ(w.vfaKeyword->item(0, 0)->text(), "護岸");
    w.txtGyomuGaiyo->setPlainText(QStringLiteral("国道1号の詳細設計"));

    // その他: every reserve line is kept, the empty one too.
    w.txtGyomuReserve->setPlainText(QStringLiteral("備考一\r\n\r\n備考三"));

    // An assertion instead of an expectation, because the database checks and the reopening mean
    // nothing after a failed save.
    ASSERT_TRUE(pressOk());
    EXPECT_TRUE(w.Edit());
    // One message is expected, so value(1) names the first surplus one in the failure text.
    // value() returns an empty entry when there is none, where operator[] would run past the end.
    ASSERT_EQ(answers.messages.size(), 1) << answers.messages.value(1).text.toStdString(); // the paste question
    EXPECT_EQ(gyomuText("GyomuNo"), "12345");
    // Degrees, minutes and seconds are stored as one run of digits: 139, 45 and 39 give 1394539.
    EXPECT_EQ(gyomuText("PlaceDE"), "1394539");
    // Only the part before the plus sign of the first route's start station, 0012+005, goes into
    // this column.
    EXPECT_EQ(gyomuText("PlacePSn"), "0012");
    // The stored number is one above the list index: index 2 was chosen, so 3 is saved. Reopening
    // has to turn it back into index 2.
    EXPECT_EQ(gyomuText("GyomuNaiyo"), "3");
    EXPECT_EQ(gyomuText("GyomuBegin"), "20260401");
    EXPECT_EQ(gyomuText("Land"), "01");

    // Reopened: every value is back.
    frmGyomuInfo3 &again = reopen();
    // The expected values are those entered above, in their stored form. The reserve text comes
    // back with plain newlines and one after the last line, so the two line breaks typed become
    // three.
    expectShared(again, {.number = "12345", .code = "D-2026-01", .name = "国道1号詳細設計業務", .address = "東京都新宿区",
                         .end = QDate(2027, 3, 31),
                         .boundary = {"139", "45", "36", "139", "45", "39", "035", "40", "45", "035", "40", "42"},
                         .facility = "新宿出張所", .orderName = "国土交通省関東地方整備局東京国道事務所",
                         .compName = "新宿設計株式会社", .workContent = 2, .fieldCode = "0112011", .keyword = "護岸",
                         .outline = "国道1号の詳細設計", .reserve = "備考一\n\n備考三\n"});
    EXPECT_EQ(again.cboTecrisVer->currentText(), "4.0");
    EXPECT_EQ(again.cboLand->currentText(), "01");
    RoutePage &r2 = *again.routePage;
    ASSERT_EQ(r2.tabRosenInfo->count(), 2);
    EXPECT_EQ(r2.txtRosenCode->text(), "11001");
    EXPECT_TRUE(r2.txtRosen->text().endsWith(QStringLiteral("利根川")));
    EXPECT_EQ(r2.cboDivision->currentText(), "1");
    EXPECT_EQ(r2.vfaKasenCode->item(0, 1)->text(), "8503010001");
    // Entered as 1 and read back as 01, the two-digit form of the bank code.
    EXPECT_EQ(r2.vfaLRCode->item(0, 1)->text(), "01");
    EXPECT_EQ(r2.vfaPlaceSokuten->item(1, 2)->text(), "0013+020");
    r2.tabRosenInfo->setCurrentIndex(1);
    EXPECT_EQ(r2.txtRosen->text(), "境川");
    EXPECT_EQ(again.txtOrderChargeName->text(), "国交 太郎");
    EXPECT_GE(again.cboCompName->findText(QStringLiteral("新宿設計株式会社")), 0) << "a typed contractor is a candidate next time";
}

// Runs the import over a window that already holds typed values, to separate three outcomes: a
// ticked title overwrites, an unticked one leaves the field alone, and a value the window cannot
// take changes nothing.
TEST_F(GyomuInfo3Window, TheTecrisButtonPutsTheTickedValuesOfAFileIntoTheWindow)
{
    // A contract record as the registration software leaves it.
    const QString file = WriteTecrisFile(QFileInfo(path).absolutePath() + QStringLiteral("/KEIYAKU.FD"), TecrisContractLines());
    ASSERT_FALSE(file.isEmpty());
    ui::ScriptedAnswerer answers;
    frmGyomuInfo3 &w = open();
    // These two are the values whose titles are unticked in the list below. Without text typed
    // beforehand, a skipped title could not be told from an empty one.
    w.txtGyomuCode->setText(QStringLiteral("手入力のコード"));
    w.txtOrderName->setText(QStringLiteral("手入力の事務所"));
    w.cboGyomuNaiyo->setCurrentIndex(1);
    // Queues the path for the file question that the read button asks before its list opens.
    answers.choose({file});
    {
        ModalAnswers modal;
        modal.then([](QWidget *dialog) {
            auto *list = qobject_cast<frmTecris *>(dialog);
            ASSERT_NE(list, nullptr);
            // The titles start out ticked, so one click takes a title out. Index 1 is the code and
            // index 9 the office name.
            list->chkTitle[1]->click(); // the code and the office name are kept as typed
            list->chkTitle[9]->click();
            list->cmdOK->click();
        });
        w.cmdReadFileT->click();
        EXPECT_TRUE(modal.done());
    }
    EXPECT_TRUE(answers.messages.isEmpty());
    EXPECT_EQ(w.txtGyomuNo->text(), "1234567890");
    EXPECT_EQ(w.txtGyomuCode->text(), "手入力のコード");
    EXPECT_EQ(w.txtGyomuName->text(), "河川堤防設計業務");
    EXPECT_EQ(w.dtpGyomuBegin->date(), QDate(2005, 4, 1));
    EXPECT_EQ(w.dtpGyomuEnd->date(), QDate(2006, 3, 31));
    EXPECT_EQ(w.vfaGyomuAddress->item(0, 0)->text(), "13101");
    EXPECT_EQ(w.vfaGyomuAddress->item(0, 1)->text(), "千代田区");
    // The orderer's code is taken from the file although the name beside it was unticked; the two
    // do not share a title.
    EXPECT_EQ(w.txtOrderCodeKKD->text(), "T0103001");
    EXPECT_EQ(w.txtOrderName->text(), "手入力の事務所");
    EXPECT_EQ(w.cboGyomuNaiyo->currentIndex(), 1) << "「設計」 is no item of this window's list";
    EXPECT_EQ(w.vfaBunyaCode->item(0, 0)->text(), "0101");
    EXPECT_EQ(w.vfaBunyaCode->item(1, 0)->text(), "0102");
    EXPECT_EQ(w.vfaKeyword->item(0, 0)->text(), "堤防");
    EXPECT_EQ(w.vfaKeyword->item(1, 0)->text(), "護岸");
    EXPECT_EQ(w.txtGyomuGaiyo->toPlainText(), "堤防の詳細設計");
    EXPECT_EQ(w.cboTecrisVer->currentText(), "3.1.0");
    // Each route of the file is a new route of its own.
    RoutePage &r = *w.routePage;
    ASSERT_EQ(r.tabRosenInfo->count(), 2);
    EXPECT_FALSE(r.tabRosenInfo->isHidden());
    // The route imported last is the one shown, so 11002 is checked first and the tab is then
    // turned back to 11001.
    EXPECT_EQ(r.txtRosenCode->text(), "11002");
    EXPECT_EQ(r.txtRosen->text(), "荒川");
    r.tabRosenInfo->setCurrentIndex(0);
    EXPECT_EQ(r.txtRosenCode->text(), "11001");
    EXPECT_EQ(r.txtRosen->text(), "利根川");

    // Saved by OK with the rest.
    ASSERT_TRUE(pressOk());
    EXPECT_EQ(gyomuText("GyomuName"), "河川堤防設計業務");
    EXPECT_EQ(gyomuText("GyomuBegin"), "20050401");

    // A file that gives no record is refused and changes nothing.
    frmGyomuInfo3 &again = open();
    const QString before = again.txtGyomuName->text();
    const QString empty = QFileInfo(path).absolutePath() + QStringLiteral("/HENKO.FD");
    {
        // The inner block closes the file before the window reads it. Nothing is written, so it
        // has zero bytes.
        QFile f(empty);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    answers.choose({empty});
    again.cmdReadFileT->click();
    // Checked before last() is called, since last() on an empty list is undefined.
    ASSERT_FALSE(answers.messages.isEmpty());
    EXPECT_EQ(answers.messages.last().title, "TECRIS データ読み込み");
    EXPECT_EQ(again.txtGyomuName->text(), before);
}

TEST_F(GyomuInfo3Window, CancelAndTheCloseBoxWriteNothing)
{
    // Taken before the first window opens, so opening has to leave the database unchanged as well
    // as leaving it.
    const QStringList before = contents(design);
    // The first round uses the Cancel button, the second the window's own close. Both must end the
    // same way, with the window gone and Edit() false.
    for (int way = 0; way < 2; ++way) {
        frmGyomuInfo3 &w = open();
        w.txtGyomuName->setText(QStringLiteral("変更"));
        // A route adds a change outside the main record, so the comparison also covers the table
        // that keeps the routes.
        w.routePage->cmdAddRosen->click();
        if (way == 0)
            w.cmdCancel->click();
        else
            w.close();
        settle();
        EXPECT_FALSE(w.isVisible());
        EXPECT_FALSE(w.Edit());
    }
    EXPECT_EQ(contents(design), before);
}

// Separates two checks made on OK. The range check is a question that the user may override; a
// value too long for its place in the record is refused whatever was answered.
TEST_F(GyomuInfo3Window, ABoundaryValueThatDoesNotFitKeepsTheWindowOpenWithWhatWasEntered)
{
    ui::ScriptedAnswerer answers;
    frmGyomuInfo3 &w = open();
    // The comparison at each refused OK uses this state, so a partly written record would show up
    // even if the window stayed open.
    const QStringList before = contents(design);
    w.txtGyomuName->setText(QStringLiteral("保存されない"));
    // A value from a paste or a stored file, not typed: 1234 is neither cut to 234 when the box is
    // left nor saved.
    QLineEdit *westDegrees = box(w, BoundaryBoxSide::West, BoundaryBoxPart::Degrees);
    // The box needs the focus first; otherwise leaving it would not run the code that handles the
    // loss of focus.
    focusOn(westDegrees);
    settle();
    westDegrees->setText(QStringLiteral("1234"));
    leave(westDegrees);
    EXPECT_EQ(westDegrees->text(), "1234");
    answers.answer(ui::Answer::Ok); // the range question: save anyway
    EXPECT_FALSE(pressOk());
    // Both messages must come, in this order: the range question, answered with OK, and then the
    // refusal that names the side and the value 1234.
    ASSERT_EQ(answers.messages.size(), 2);
    EXPECT_TRUE(answers.messages[0].text.startsWith(QStringLiteral("・西経(度)が 180 度を超えています。")));
    EXPECT_TRUE(answers.messages[1].text.startsWith(QStringLiteral("西側経度「1234 度")));
    EXPECT_EQ(answers.messages[1].title, "業務情報");
    EXPECT_EQ(w.txtGyomuName->text(), "保存されない");
    EXPECT_EQ(box(w, BoundaryBoxSide::West, BoundaryBoxPart::Degrees)->text(), "1234");
    EXPECT_EQ(contents(design), before);
    // The range question answered with Cancel keeps the window as well.
    box(w, BoundaryBoxSide::West, BoundaryBoxPart::Degrees)->setText(QStringLiteral("181"));
    // 181 has three digits and would fit, so the range question is the only thing that can stop
    // this save. Cancel has to be enough.
    answers.answer(ui::Answer::Cancel);
    EXPECT_FALSE(pressOk());
    EXPECT_EQ(contents(design), before);
}

// Covers both sides of each limit: values exactly on it go through unasked, values one above it
// are named in the question.
TEST_F(GyomuInfo3Window, BoundaryValuesEqualToTheirLimitsAreSavedWithoutAQuestion)
{
    // A row gives the twelve boxes, the expected question, and the stored west and north values.
    // 180, 60, 60 sits on the limits and is saved as 1806060; the sign does not count towards the
    // limit, so -180 passes and -181 is asked about. 9999, 99, 99 is the no-area value and is
    // exempt. In the fourth row 61 minutes, 181, 091 and 61 seconds give four lines, while the
    // west seconds of 60 give none.
    expectRangesThroughSave({
        {{"180", "60", "60", "180", "59", "00", "090", "60", "60", "090", "00", "60"}, {}, "1806060", "0906060"},
        {{"-180", "00", "60", "", "", "", "-090", "60", "00", "", "", ""}, {}, "-1800060", "-0906000"},
        {{"9999", "99", "99", "", "", "", "", "", "", "", "", ""}, {}, "99999999", ""},
        {{"180", "61", "60", "181", "", "", "091", "", "61", "", "", ""},
         QStringLiteral("・西経(分)が 60 分を超えています。\r\n・東経(度)が 180 度を超えています。\r\n"
                        "・北緯(度)が 90 度を超えています。\r\n・北緯(秒)が 60 秒を超えています。\r\n")},
        {{"-181", "", "", "", "", "", "", "", "", "", "", ""}, QStringLiteral("・西経(度)が 180 度を超えています。\r\n")},
    });
}

// Makes the save fail after other tables have already been written, which is the case where a
// half-saved record could remain.
TEST_F(GyomuInfo3Window, AFailedSaveSaysSoAndKeepsTheWindowOpenWithTheUsersValues)
{
    frmGyomuInfo3 &w = open();
    w.txtGyomuName->setText(QStringLiteral("保存できない業務"));
    // The route and the reserve line give the save something to write both before the missing
    // table and into it.
    w.routePage->cmdAddRosen->click();
    w.txtGyomuReserve->setPlainText(QStringLiteral("予備の行"));
    // The disk loses the last table written under the window.
    withDatabase(design, [](const dao::DatabasePtr &db) { db->Execute(QStringLiteral("DROP TABLE tGYOMU_RESERVE")); });
    // Created after the window has opened, so the messages collected here belong to the save
    // alone.
    ui::ScriptedAnswerer answers;
    EXPECT_FALSE(pressOk());
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.Edit());
    ASSERT_FALSE(answers.messages.isEmpty());
    EXPECT_EQ(answers.messages.last().text, "業務情報の保存に失敗しました。");
    EXPECT_EQ(answers.messages.last().title, "業務情報");
    EXPECT_EQ(w.txtGyomuName->text(), "保存できない業務");
    EXPECT_EQ(w.routePage->tabRosenInfo->count(), 1);
    // The name belongs to the main record, written before the failure. Finding it empty shows that
    // the earlier writes were rolled back too.
    EXPECT_EQ(gyomuText("GyomuName"), "") << "nothing of the save remains";
}

// The file is removed before the window opens. Locking OK means that a user cannot reach a save
// with no database behind it.
TEST_F(GyomuInfo3Window, AMissingDesignWorkFileIsToldAndOkIsLocked)
{
    QFile::remove(design);
    ui::ScriptedAnswerer answers;
    frmGyomuInfo3 &w = open();
    EXPECT_FALSE(w.cmdOK->isEnabled());
    EXPECT_GE(answers.messages.size(), 1);
    EXPECT_FALSE(QFileInfo::exists(design)) << "opening the window makes no file";
}

class GyomuInfo3Agricultural : public GyomuInfo3Window
{
protected:
    // Overrides the parent fixture's 4. The same window then shows the agricultural wording,
    // buttons and work content list.
    std::int32_t rule() const override { return 10; }
};

// Uses the two ways into the dialog for the two outcomes: the button with Cancel, then the
// double-click with OK.
TEST_F(GyomuInfo3Agricultural, TheCaseNumberIsEnteredInItsDialogFromTheButtonOrADoubleClick)
{
    frmGyomuInfo3 &w = open();
    w.txtGyomuCode->setText(QStringLiteral("0920231000012"));
    QString preset, chosen;
    // Builds a handler for either button. preset and chosen are shared by reference so the test
    // can read them afterwards, but ok is copied, because the outer call has returned by the time
    // the handler runs.
    const auto answer = [&](bool ok) {
        return [&, ok](QWidget *dialog) {
            auto *d = qobject_cast<frmSelectAnkenNo *>(dialog);
            ASSERT_NE(d, nullptr);
            preset = d->txtSeiriNo->text();
            d->txtSeiriNo->setText(QStringLiteral("7"));
            (ok ? d->cmdOK : d->cmdCancel)->click();
            // Read after the click but still inside the handler, while the dialog object is
            // certain to exist.
            chosen = d->AnkenNo();
        };
    };
    {
        ModalAnswers modal;
        modal.then(answer(false));
        w.cmdAnkenNo->click();
        EXPECT_TRUE(modal.done());
    }
    // The last four digits of 0920231000012 are the case number, hence 0012.
    EXPECT_EQ(preset, "0012") << "the dialog starts from the box's case number";
    EXPECT_EQ(w.txtGyomuCode->text(), "0920231000012") << "Cancel keeps the box";
    {
        ModalAnswers modal;
        modal.then(answer(true));
        // Sent straight to the line edit, so the window's own double-click handling is exercised
        // without a real pointer.
        QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(2, 2), w.txtGyomuCode->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                        Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w.txtGyomuCode, &dbl);
        EXPECT_TRUE(modal.done());
    }
    // Compared with the dialog's own result, so the way the full number is put together is not
    // repeated in this test.
    EXPECT_EQ(w.txtGyomuCode->text(), chosen);
}

TEST_F(GyomuInfo3Agricultural, TheMinistrysOrdererCodeCaseNumberWordingAndCursor)
{
    frmGyomuInfo3 &w = open();
    EXPECT_FALSE(w.chkUseKKOrderCode->isHidden());
    EXPECT_FALSE(w.cmdAnkenNo->isHidden());
    // geometry() is relative to the parent widget, so this comparison holds only while the box and
    // the button share a parent.
    EXPECT_GT(w.cmdAnkenNo->geometry().left(), w.txtGyomuCode->geometry().right()) << "the window is wide enough for both";
    EXPECT_EQ(w.lblGyomuCode->text(), "案件番号(&N):");
    EXPECT_EQ(w.cboGyomuNaiyo->count(), 8);
    EXPECT_TRUE(w.txtOrderCodeKKD->isHidden());
    EXPECT_FALSE(w.txtOrderCodeNN->isHidden());
    // Ticking brings the other family's code box back. The second click below restores the first
    // state before the cursor checks.
    w.chkUseKKOrderCode->click();
    EXPECT_FALSE(w.txtOrderCodeKKD->isHidden());
    w.chkUseKKOrderCode->click();
    // Position numbers select the page: 53 leads to page index 3 and 63 to index 5. Starting from
    // a different page each time shows that the jump really happened.
    std::int32_t position = 53;
    w.SetFocusPos(position);
    EXPECT_EQ(w.tabMain->currentIndex(), 3);
    position = 63;
    w.SetFocusPos(position);
    EXPECT_EQ(w.tabMain->currentIndex(), 5);
    position = 19;
    w.SetFocusPos(position);
    EXPECT_EQ(w.tabMain->currentIndex(), 5) << "a number the window passes over changes nothing";
    focusOn(w.txtGyomuName);
    settle();
    // The field number 4 is the same one the standard family uses for the name; only the rule
    // number 10 selects the wording.
    EXPECT_EQ(w.lblContexts->text(), GyomuFieldHelp(GyomuVersion::V3, 10, 4));
    w.tabMain->setCurrentIndex(1);
    w.cmdResetKyokai->click();
    // Index 0 is the west degrees and index 11 the south seconds, so the two checks take the first
    // and the last box of the reset.
    EXPECT_EQ(w.BoundaryBoxTexts()[0], "9999");
    EXPECT_EQ(w.BoundaryBoxTexts()[11], "99");
}

// Takes the fields through typing, leaving, entering and the input method. The blocks share one
// window, so some values set by an earlier block are used by a later one.
TEST_F(GyomuInfo3Window, EachFieldGuardsWhatIsTypedAndExplainsItselfWhenEntered)
{
    ui::ScriptedAnswerer answers;
    frmGyomuInfo3 &w = open();
    RoutePage &r = *w.routePage;
    r.cmdAddRosen->click(); // the route inputs take the focus only with a route
    QLineEdit *westDegrees = box(w, BoundaryBoxSide::West, BoundaryBoxPart::Degrees);
    QLineEdit *westMinutes = box(w, BoundaryBoxSide::West, BoundaryBoxPart::Minutes);

    // Typing: the byte limit counts Shift_JIS bytes (a full-width character is two), codes take
    // digits only, and the work content and the outline's Enter take nothing.
    const QString full16 = QString(16, QChar(u'あ'));
    // Sixteen full-width characters are 32 bytes; 15 are kept, which puts the code's limit at 30
    // bytes. Five full-width digits fill the registration number's 10 bytes and six the version's
    // 12. Two fit the route code with 4 bytes, where a third would need 6. In a0x12 the letters
    // are skipped and the land box stops at two digits: 01.
    const struct
    {
        QWidget *field;
        QString typed, kept;
    } typing[] = {
        {w.txtGyomuCode, full16, QString(15, QChar(u'あ'))},
        {w.txtGyomuNo, QStringLiteral("１２３４５６"), QStringLiteral("１２３４５")},
        {w.cboTecrisVer, QStringLiteral("４４４４４４４"), QStringLiteral("４４４４４４")},
        {w.cboLand, QStringLiteral("a0x12"), QStringLiteral("01")},
        {r.txtRosenCode, QStringLiteral("１２３"), QStringLiteral("１２")},
        {r.cboDivision, QStringLiteral("x12"), QStringLiteral("1")},
        {westDegrees, QStringLiteral("99"), QStringLiteral("99")}, // may still grow into 9999
    };
    for (const auto &c : typing) {
        // A widget on a covered page cannot take the focus, so its page is brought to the front
        // before keys are sent.
        showPageOf(w, c.field);
        // Emptied first, so what remains at the end comes from the typed text alone.
        SetBoxText(c.field, QString());
        type(c.field, c.typed);
        EXPECT_EQ(BoxText(c.field), c.kept) << c.field->objectName().toStdString();
    }
    EXPECT_TRUE(FocusComesTo(westDegrees)) << "99 does not move on yet";
    // The second 99 completes 9999, so the focus may go on. A single 9 in the minutes is not yet
    // complete, and the focus has to stay there.
    type(westDegrees, QStringLiteral("99"));
    type(westMinutes, QStringLiteral("9"));
    EXPECT_TRUE(FocusComesTo(westMinutes));
    leave(westDegrees);
    EXPECT_EQ(westDegrees->text(), "9999") << "the no-area degrees stay when left";
    westMinutes->clear();
    // The minutes and the degrees are both emptied first, because Backspace moves back only from a
    // box with nothing left to delete.
    focus(w, westDegrees);
    westDegrees->clear();
    pressKey(w, Qt::Key_Backspace);
    EXPECT_TRUE(FocusComesTo(w.cboLand)) << "Backspace in the empty first box goes back to the geodetic system";
    // The typing block left 01 here. The one key press both moves the focus and deletes the last
    // character, leaving 0.
    EXPECT_EQ(w.cboLand->currentText(), "0");
    w.cboGyomuNaiyo->setCurrentIndex(1);
    // An ordinary combo box would search its entries for the typed letter; this list must be
    // changed by choosing only.
    type(w.cboGyomuNaiyo, QStringLiteral("そ"));
    EXPECT_EQ(w.cboGyomuNaiyo->currentIndex(), 1) << "typing chooses no work content";
    w.txtGyomuGaiyo->clear();
    type(w.txtGyomuGaiyo, QStringLiteral("a"));
    // Return is swallowed, so the next letter follows directly and the outline stays one line: ab.
    pressKey(w, Qt::Key_Return);
    type(w.txtGyomuGaiyo, QStringLiteral("b"));
    EXPECT_EQ(w.txtGyomuGaiyo->toPlainText(), "ab");

    // Leaving: the registration number and the contractor code are never empty, the system version
    // is kept as typed, codes are converted.
    const struct
    {
        // The values are set directly, so it is the leaving code that is tested. An empty number
        // becomes 0, the full-width route code turns into 12, and the version stays full-width.
        QWidget *field;
        QString typed, left;
    } leaving[] = {
        {w.txtGyomuNo, QString(), QStringLiteral("0")},
        {w.cboCompCode, QString(), QStringLiteral("0")},
        {w.cboTecrisVer, QStringLiteral("４．０"), QStringLiteral("４．０")},
        {r.txtRosenCode, QStringLiteral("１２"), QStringLiteral("12")},
    };
    for (const auto &c : leaving) {
        showPageOf(w, c.field);
        SetBoxText(c.field, c.typed);
        leave(c.field);
        EXPECT_EQ(BoxText(c.field), c.left) << c.field->objectName().toStdString();
    }
    EXPECT_EQ(w.model().record().routes.value(0).RosenCode, "12") << "the route code reaches its route when left";

    // Entering: the help line in this family's words, the whole text selected; leaving empties it.
    const struct
    {
        // The number is the field's place in the help table. The twelve boundary boxes take 9 to
        // 20 in box order, so box 5 is 9 + 5 = 14 and the facility name after them is 21.
        QWidget *field;
        int help;
    } help[] = {
        {w.cboTecrisVer, 1},        {w.txtGyomuNo, 2},          {w.txtGyomuCode, 3},        {w.txtGyomuName, 4},
        {w.vfaGyomuAddress, 5},     {w.dtpGyomuBegin, 6},       {w.dtpGyomuEnd, 7},         {w.cboLand, 8},
        {westDegrees, 9},           {w.boundaryBoxes[5], 14},   {w.cboShisetsuName, 21},    {r.tabRosenInfo, 22},
        {r.txtRosenCode, 23},       {r.txtRosen, 24},           {r.cboDivision, 25},        {r.vfaKasenCode, 26},
        {r.vfaLRCode, 27},          {r.vfaPlaceSokuten, 28},    {r.vfaPlaceKyorihyo, 29},   {w.txtOrderCodeKKD, 30},
        {w.txtOrderName, 31},       {w.cboCompCode, 32},        {w.cboCompName, 33},        {w.txtOrderChargeName, 34},
        {w.txtOrderChargeEmail, 35}, {w.cboGyomuNaiyo, 36},     {w.vfaBunyaCode, 37},       {w.vfaKeyword, 38},
        {w.txtGyomuGaiyo, 39},      {w.txtGyomuReserve, 40},
    };
    for (const auto &c : help) {
        focus(w, c.field);
        EXPECT_EQ(w.lblContexts->text(), GyomuFieldHelp(GyomuVersion::V3, 4, c.help)) << c.field->objectName().toStdString();
        // Each field is left again before the next, so an emptied line proves that the old text
        // does not linger.
        leave(c.field);
        EXPECT_EQ(w.lblContexts->text(), "") << c.field->objectName().toStdString();
    }
    w.txtGyomuName->setText(QStringLiteral("業務名"));
    focus(w, w.txtGyomuName);
    // With the whole text selected on entry, typing replaces the old value at once.
    EXPECT_EQ(w.txtGyomuName->selectedText(), "業務名");
    w.txtGyomuGaiyo->setPlainText(QStringLiteral("概要"));
    focus(w, w.txtGyomuGaiyo);
    EXPECT_EQ(w.txtGyomuGaiyo->textCursor().selectedText(), "概要");

    // The input method: off for codes and numbers, on for Japanese names and texts.
    const QList<QWidget *> off = {w.txtGyomuNo, w.txtGyomuCode, w.txtOrderCodeKKD, w.txtOrderCodeNN, w.cboCompCode,
                                  w.cboGyomuNaiyo, w.cboTecrisVer, w.cboLand, r.cboDivision, r.txtRosenCode,
                                  w.txtOrderChargeEmail, westDegrees, w.boundaryBoxes[11], w.dtpGyomuBegin};
    const QList<QWidget *> on = {w.txtGyomuName, w.txtOrderName, w.txtOrderChargeName, w.cboCompName, w.txtGyomuGaiyo,
                                 w.txtGyomuReserve, w.cboShisetsuName, r.txtRosen};
    // In this check 2 stands for the input method being off and 1 for on, as GetImeOpenMode
    // reports them.
    for (QWidget *field : off)
        EXPECT_EQ(GetImeOpenMode(field), 2) << field->objectName().toStdString();
    for (QWidget *field : on)
        EXPECT_EQ(GetImeOpenMode(field), 1) << field->objectName().toStdString();
    // The conversions and cut texts above must pass silently; a message here would be one the user
    // gets while merely typing.
    EXPECT_TRUE(answers.messages.isEmpty()) << answers.messages.value(0).text.toStdString();
}

TEST_F(GyomuInfo3Window, TheListCommandsWantACurrentRowAndTheListsKeepTheirLeastRows)
{
    ui::ScriptedAnswerer answers;
    frmGyomuInfo3 &w = open();
    // Without a current row each command says what it wants, under the component's title.
    const struct
    {
        // One row per command with the grid it works on. The wording differs: the address list's
        // edit command asks for the row to edit, the code lists' edit commands just for a row.
        QTableWidget *grid;
        QPushButton *command;
        const char16_t *message;
    } noRow[] = {
        {w.vfaGyomuAddress, w.cmdEditAddress, u"編集したい行を選択してください。"},
        {w.vfaGyomuAddress, w.cmdDelAddress, u"削除したい行を選択してください。"},
        {w.vfaBunyaCode, w.cmdEditBunyaCode, u"行を選択してください。"},
        {w.vfaBunyaCode, w.cmdDelBunyaCode, u"削除したい行を選択してください。"},
        {w.vfaKeyword, w.cmdEditKeyword, u"行を選択してください。"},
        {w.vfaKeyword, w.cmdDelKeyword, u"削除したい行を選択してください。"},
    };
    for (const auto &c : noRow) {
        // Cleared for each command, so that the size of 1 counts this click alone.
        answers.messages.clear();
        // A cell of -1, -1 leaves the grid with no current cell, which is the state being tested.
        c.grid->setCurrentCell(-1, -1);
        c.command->click();
        ASSERT_EQ(answers.messages.size(), 1) << c.command->objectName().toStdString();
        EXPECT_EQ(answers.messages[0].text, QString::fromUtf16(c.message));
        EXPECT_EQ(answers.messages[0].title, GetAppTitle());
    }

    // A jurisdiction's codes are one row each, the name on the first; deleting a row goes without a
    // question, and the list keeps its least rows.
    w.mSelectAddr_Selected(QStringLiteral("13101,13102, 13103"), QStringLiteral("東京都"));
    // Three codes need more than the two rows an empty list has, so the grid grows. The blank
    // after the second comma must not end up in 13103.
    ASSERT_EQ(w.vfaGyomuAddress->rowCount(), 3);
    EXPECT_EQ(w.vfaGyomuAddress->item(2, 0)->text(), "13103");
    EXPECT_EQ(w.vfaGyomuAddress->item(1, 1)->text(), "");
    w.AddFieldCode(QStringLiteral("0101"));
    w.AddKeyword(QStringLiteral("堤防"));
    answers.messages.clear();
    // Row 0 is deleted each time because the rows behind it move up. Three deletions of three rows
    // would leave none; the list still has its two.
    for (int i = 0; i < 3; ++i) {
        w.vfaGyomuAddress->setCurrentCell(0, 0);
        w.cmdDelAddress->click();
    }
    w.vfaBunyaCode->setCurrentCell(0, 0);
    w.cmdDelBunyaCode->click();
    w.vfaKeyword->setCurrentCell(0, 0);
    w.cmdDelKeyword->click();
    EXPECT_TRUE(answers.messages.isEmpty());
    EXPECT_EQ(w.vfaGyomuAddress->rowCount(), 2);
    EXPECT_EQ(w.vfaBunyaCode->rowCount(), 3);
    EXPECT_EQ(w.vfaKeyword->rowCount(), 5);
    EXPECT_EQ(w.vfaBunyaCode->item(0, 0)->text(), "");
    EXPECT_EQ(w.vfaKeyword->item(0, 0)->text(), "");

    // Delete clears the address list's selected cell and a code list's current cell.
    w.mSelectAddr_Selected(QStringLiteral("13101"), QStringLiteral("千代田区"));
    w.AddKeyword(QStringLiteral("護岸"));
    focus(w, w.vfaGyomuAddress);
    // Column 1 is the name. Only that cell may be emptied; the code in column 0 stays, and the
    // model has to follow the grid.
    w.vfaGyomuAddress->setCurrentCell(0, 1);
    pressKey(w, Qt::Key_Delete);
    EXPECT_EQ(w.vfaGyomuAddress->item(0, 0)->text(), "13101");
    EXPECT_EQ(w.vfaGyomuAddress->item(0, 1)->text(), "");
    EXPECT_EQ(w.model().AddressRows().value(0).Addr, "");
    focus(w, w.vfaKeyword);
    w.vfaKeyword->setCurrentCell(0, 0);
    pressKey(w, Qt::Key_Delete);
    EXPECT_EQ(w.vfaKeyword->item(0, 0)->text(), "");
    EXPECT_EQ(w.model().Codes(GyomuInfoModel::CodeGrid::Keyword).value(0), "");

    // The reserve text: a converted character is told at once in its own box, whatever the notice
    // setting says, and every line is kept.
    w.txtGyomuReserve->setPlainText(QStringLiteral("備考①\n\n三行目"));
    // Cleared so that the single message counted below is the one caused by leaving the reserve
    // text.
    answers.messages.clear();
    leave(w.txtGyomuReserve);
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].title, "文字の自動変換");
    EXPECT_TRUE(answers.messages[0].text.startsWith(QStringLiteral("要領・基準(案)に沿わない文字が入力されたため自動変換されました。\r\n\r\n詳細:\r\n")));
    EXPECT_FALSE(w.txtGyomuReserve->toPlainText().contains(u'①'));
    // The empty middle line survives and the last line ends with a newline, the same form in which
    // the saved text comes back on reopening.
    EXPECT_TRUE(w.txtGyomuReserve->toPlainText().endsWith(QStringLiteral("\n\n三行目\n"))) << w.txtGyomuReserve->toPlainText().toStdString();
}

// Follows one route from its creation to its deletion, so the order matters: the lists can be
// edited only while it exists, and the final save has to leave no trace of it.
TEST_F(GyomuInfo3Window, TheRoutePagesListsAreEditedByTheirKeysAndRowButtons)
{
    ui::ScriptedAnswerer answers;
    frmGyomuInfo3 &w = open();
    RoutePage &r = *w.routePage;
    w.tabMain->setCurrentIndex(2);
    EXPECT_FALSE(r.cmdDelRosen->isEnabled());
    r.cmdAddRosen->click();
    // Looks the route up anew at each call, so it shows the model's present state. It may be
    // called only while at least one route exists.
    const auto route = [&w]() -> const RosenInfo & { return w.model().record().routes[0]; };

    // River codes: "行追加" on the only, empty row adds none but edits it; Delete deletes a row.
    r.cmdAddKasenCode->click();
    EXPECT_EQ(r.vfaKasenCode->rowCount(), 1);
    // The cell editor is a child of the grid's viewport, so the focus is looked for inside the
    // viewport and not on the grid itself.
    EXPECT_TRUE(FocusComesInto(r.vfaKasenCode->viewport())) << "its cell editor is open";
    // Escape closes the open editor without taking its text; left open, it could later write its
    // old content over the value set next.
    pressKey(w, Qt::Key_Escape);
    r.vfaKasenCode->item(0, 1)->setText(QStringLiteral("8503010001"));
    r.cmdAddKasenCode->click();
    EXPECT_EQ(r.vfaKasenCode->rowCount(), 2);
    EXPECT_TRUE(r.cmdDelKasenCode->isEnabled());
    pressKey(w, Qt::Key_Escape);
    focus(w, r.vfaKasenCode);
    // Row 1 is the row just added and still empty. Deleting it must leave the code in row 0
    // untouched.
    r.vfaKasenCode->setCurrentCell(1, 1);
    pressKey(w, Qt::Key_Delete);
    ASSERT_EQ(r.vfaKasenCode->rowCount(), 1);
    EXPECT_EQ(r.vfaKasenCode->item(0, 1)->text(), "8503010001");

    // Bank codes: the meaning of the code as typed, formatted with two digits.
    const struct
    {
        // Codes with and without a leading zero are understood, so 1 and 03 both find a meaning.
        // 05 has none and must clear the meaning left by 03 before it.
        const char *typed, *meaning;
    } banks[] = {{"1", "左岸"}, {"03", "中州"}, {"05", ""}, {"30", "上下線共通"}};
    for (const auto &c : banks) {
        r.vfaLRCode->item(0, 1)->setText(QString::fromLatin1(c.typed));
        EXPECT_EQ(r.vfaLRCode->item(0, 2)->text(), QString::fromUtf8(c.meaning)) << c.typed;
    }

    // Stations: the dialog's answer moves on to the end cell; Delete empties that end only; Right on
    // the last end cell stays; a text too short to hold a station leaves the stored one.
    focus(w, r.vfaPlaceSokuten);
    r.vfaPlaceSokuten->setCurrentCell(1, 1);
    // Calls the slot directly with already padded parts, so no pop-up is needed. The focus cell
    // decides which end is filled: column 1 first, then column 2.
    r.StationEntered(RangeKind::Station, QStringLiteral("0012"), QStringLiteral("005"), 4, 3);
    EXPECT_EQ(r.vfaPlaceSokuten->currentColumn(), 2);
    r.StationEntered(RangeKind::Station, QStringLiteral("0013"), QStringLiteral("020"), 4, 3);
    EXPECT_EQ(r.vfaPlaceSokuten->item(1, 2)->text(), "0013+020");
    r.vfaPlaceSokuten->setCurrentCell(1, 2);
    // There is no further cell to go to, so Right must neither wrap to another row nor leave the
    // grid.
    pressKey(w, Qt::Key_Right);
    EXPECT_EQ(r.vfaPlaceSokuten->currentRow(), 1);
    EXPECT_EQ(r.vfaPlaceSokuten->currentColumn(), 2);
    pressKey(w, Qt::Key_Delete);
    EXPECT_EQ(r.vfaPlaceSokuten->item(1, 1)->text(), "0012+005");
    EXPECT_EQ(r.vfaPlaceSokuten->item(1, 2)->text(), "");
    // A full station such as 0012+005 has eight characters; 12+5 has four and cannot be split into
    // its parts.
    r.vfaPlaceSokuten->item(1, 1)->setText(QStringLiteral("12+5"));
    leave(r.vfaPlaceSokuten);
    // The start keeps its stored 0012 and 005. The end is empty because of the Delete key above,
    // not because of the short text.
    EXPECT_EQ(route().stations.value(0), (PlaceSection{"0012", "005", "", ""}));

    // Deleting the route: No keeps it; Yes on the only one leaves the page as it was before any.
    answers.answer(ui::Answer::No);
    r.cmdDelRosen->click();
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].title, "水系-路線情報の削除");
    EXPECT_TRUE(answers.messages[0].text.startsWith(QStringLiteral("水系-路線情報 「1」 番のデータを削除します。\r\n")));
    EXPECT_EQ(r.tabRosenInfo->count(), 1);
    answers.answer(ui::Answer::Yes);
    r.cmdDelRosen->click();
    // Lets the pending events run, so that the focus has reached its new place before it is
    // checked.
    settle();
    EXPECT_TRUE(r.tabRosenInfo->isHidden());
    EXPECT_FALSE(r.lblSuikeiInfo->isHidden());
    EXPECT_FALSE(r.txtRosenCode->isEnabled());
    EXPECT_FALSE(r.cmdDelRosen->isEnabled());
    EXPECT_TRUE(FocusComesTo(r.cmdAddRosen));
    ASSERT_TRUE(pressOk());
    // With no route left, the column that repeats the first route's start station has to be empty
    // too.
    EXPECT_EQ(gyomuText("PlacePSn"), "");
    // Starts at -1 so that a query that did not run cannot pass for a count of zero.
    int routes = -1;
    InfoTestBase::withDatabase(design, [&](const dao::DatabasePtr &db) {
        routes = db->OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM tGYOMU_ROSEN"))->Value(0).toInt();
    });
    EXPECT_EQ(routes, 0);
}

TEST_F(GyomuInfo3Window, ATypedCandidateIsOfferedNextTimeOnceWhateverItsLetterCase)
{
    // Each round opens a window, types one spelling and saves, so the later spellings meet a
    // candidate list that already holds the first.
    for (const char *typed : {"Alpha設計", "ALPHA設計", "alpha設計"}) {
        frmGyomuInfo3 &w = open();
        w.cboCompName->setEditText(QString::fromUtf8(typed));
        ASSERT_TRUE(pressOk());
    }
    frmGyomuInfo3 &w = open();
    int offered = 0;
    // The comparison gives 0 or 1, so offered counts the entries that match in any letter case.
    for (int i = 0; i < w.cboCompName->count(); ++i)
        offered += w.cboCompName->itemText(i).compare(QStringLiteral("alpha設計"), Qt::CaseInsensitive) == 0;
    EXPECT_EQ(offered, 1);
    // findText() is case-sensitive by default, so this finds the spelling of the first round and
    // not merely one like it.
    EXPECT_GE(w.cboCompName->findText(QStringLiteral("Alpha設計")), 0) << "the first spelling is the one kept";
    EXPECT_EQ(w.cboCompName->currentText(), "alpha設計") << "the record keeps what was typed last";
}

TEST_F(GyomuInfo3Window, EveryCaptionShowsWholeOnEveryPage)
{
    frmGyomuInfo3 &w = open();
    // A route is added first because the tab bar and the route inputs are shown in their working
    // state only then.
    w.routePage->cmdAddRosen->click();
    const QStringList clipped = ClippedCaptionsOfPages(w.tabMain);
    EXPECT_TRUE(clipped.isEmpty()) << clipped.join(u'\n').toStdString();
}

TEST_F(GyomuInfo3Window, Screenshots)
{
    DT_SKIP_UNLESS_PHOTOGRAPHING();
    frmGyomuInfo3 &w = open();
    w.routePage->cmdAddRosen->click();
    w.routePage->txtRosenCode->setText(QStringLiteral("11001"));
    w.routePage->txtRosen->setText(QStringLiteral("利根川"));
    w.txtGyomuName->setText(QStringLiteral("国道1号詳細設計業務"));
    // West is set greater than east, 140 against 139, so the photograph shows how the page marks a
    // reversed pair.
    box(w, BoundaryBoxSide::West, BoundaryBoxPart::Degrees)->setText(QStringLiteral("140"));
    box(w, BoundaryBoxSide::East, BoundaryBoxPart::Degrees)->setText(QStringLiteral("139"));
    // Indexes 1 and 2 are the west minutes and seconds, 4 and 5 the east ones; with these filled,
    // both longitudes are complete.
    for (int i : {1, 2, 4, 5})
        w.boundaryBoxes[i]->setText(QStringLiteral("00"));
    // Called by hand because the values were set directly and no box was left, so nothing else is
    // relied on to start the check.
    w.CheckBoundaryOrder();
    for (int page = 0; page < w.tabMain->count(); ++page) {
        w.tabMain->setCurrentIndex(page);
        settle();
        // Page indexes start at 0 and the picture names at 1, so the six pages become
        // frmGyomuInfo3-1 to frmGyomuInfo3-6.
        Photograph(&w, QStringLiteral("frmGyomuInfo3-%1").arg(page + 1));
    }
}

} // namespace
