// The design-work information window of version 2 offscreen over a design-work project of the 2001
// standard: every page filled with the pickers, the route list, the station boxes and the boundary
// boxes typed (moving on by themselves) and pasted, saved by OK and back on reopening; the degree
// boxes padded within their three characters; the route list's rows; the cursor position; each
// field's typing limits, help line and input method; photographs of the six pages.
#include "info/design/forms/GyomuWindowTest.h"

#include "common/basIMEMode.h"
#include "info/construction/pickerforms/frmSelectBunya.h"
#include "info/construction/pickerforms/frmSelectKeyword.h"
#include "info/construction/pickerforms/frmSelectOrder.h"
#include "info/design/forms/frmGyomuInfo2.h"
#include "platform/ui/MessageSeam.h"
#include "support/ModalAnswers.h"
#include "support/Screenshots.h"
#include "support/WidgetChecks.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>

using namespace dt;
using namespace dt::test;

namespace DT_FILE_LOCAL {

class GyomuInfo2Window : public GyomuWindowTest<frmGyomuInfo2>
{
protected:
    std::int32_t rule() const override { return 1; }
    bool tellsRuleType() const override { return false; }

    QLineEdit *place(const char *name) { return form->findChild<QLineEdit *>(QString::fromLatin1(name)); }
};

using S = BoundaryBoxSide;
using P = BoundaryBoxPart;

TEST_F(GyomuInfo2Window, EveryPageFilledWithThePickersIsSavedByOkAndComesBackOnReopening)
{
    ui::ScriptedAnswerer answers;
    frmGyomuInfo2 &w = open();
    EXPECT_EQ(w.windowTitle(), "業務情報");
    EXPECT_EQ(w.txtStandardTypeName->text(), "土木設計業務等の電子納品要領(案) 平成13年8月 国土交通省");
    ASSERT_EQ(w.tabMain->count(), 6);
    EXPECT_EQ(w.tabMain->tabText(1), "業務件名等2");
    EXPECT_EQ(w.vfaGyomuAddress->rowCount(), 2);
    EXPECT_EQ(w.vfaGyomuRosen->rowCount(), 5);
    EXPECT_EQ(w.vfaBunyaCode->rowCount(), 3);
    EXPECT_EQ(w.vfaKeyword->rowCount(), 5);
    EXPECT_EQ(w.cboGyomuNaiyo->count(), 4) << "the work contents of the TECRIS code master";
    EXPECT_FALSE(w.chkUseKKOrderCode->isVisible());
    EXPECT_FALSE(w.txtOrderCodeKKD->isHidden());
    EXPECT_EQ(w.findChild<QPushButton *>(QStringLiteral("cmdResetKyokai")), nullptr) << "version 2 knows no no-area value";
    EXPECT_EQ(box(w, S::West, P::Degrees)->maxLength(), 3);

    // 業務件名等1: typed and converted when left, the address from the real master.
    type(w.txtGyomuNo, QStringLiteral("１２３４５"));
    leave(w.txtGyomuNo);
    EXPECT_EQ(w.txtGyomuNo->text(), "12345");
    w.txtGyomuCode->setText(QStringLiteral("D-2002-01"));
    w.txtGyomuName->setText(QStringLiteral("利根川堤防設計業務"));
    pickAddress(w.cmdAddAddress, QStringLiteral("13: 東京都"), QStringLiteral("104: 新宿区"));
    EXPECT_EQ(w.vfaGyomuAddress->item(0, 0)->text(), "13104");

    // 業務件名等2: a route from the route master; the same route picked again adds no row.
    w.tabMain->setCurrentIndex(1);
    {
        ModalAnswers modal;
        for (int i = 0; i < 2; ++i)
            answerPicker<frmSelectRosen>(modal, [](auto &p) { p.setSelectRosenCode(QStringLiteral("11001")); });
        w.cmdAddRosen->click();
        w.cmdAddRosen->click();
        EXPECT_TRUE(modal.done());
    }
    EXPECT_EQ(w.vfaGyomuRosen->item(0, 0)->text(), "11001");
    const QString rosen = w.vfaGyomuRosen->item(0, 1)->text();
    EXPECT_TRUE(rosen.endsWith(QStringLiteral("利根川"))) << rosen.toStdString();
    EXPECT_EQ(w.vfaGyomuRosen->item(1, 0)->text(), "");
    w.vfaGyomuRosen->item(1, 1)->setText(QStringLiteral("境川"));
    w.dtpGyomuBegin->setDate(QDate(2002, 4, 1));
    w.dtpGyomuEnd->setDate(QDate(2003, 3, 31));

    // 場所情報: a full box moves on, a box left is padded; Backspace in the empty west degrees box
    // goes back to the last distance-marker box.
    w.tabMain->setCurrentIndex(2);
    type(place("txtPlacePSn"), QStringLiteral("1234"));
    EXPECT_TRUE(FocusComesTo(place("txtPlacePSm")));
    type(place("txtPlacePSm"), QStringLiteral("5"));
    type(place("txtPlaceMEm"), QStringLiteral("123"));
    EXPECT_EQ(place("txtPlacePSm")->text(), "005");
    EXPECT_TRUE(FocusComesTo(w.cmdRectService));
    focusOn(box(w, S::West, P::Degrees));
    settle();
    pressKey(w, Qt::Key_Backspace);
    EXPECT_TRUE(FocusComesTo(place("txtPlaceMEm")));
    EXPECT_EQ(place("txtPlaceMEm")->text(), "12");
    // East typed (19 reaches the threshold), west with its sign, north and south pasted.
    type(box(w, S::East, P::Degrees), QStringLiteral("19"));
    EXPECT_TRUE(FocusComesTo(box(w, S::East, P::Minutes)));
    typeOn(&w, QStringLiteral("45"));
    typeOn(&w, QStringLiteral("39"));
    EXPECT_TRUE(FocusComesTo(box(w, S::West, P::Degrees)));
    typeOn(&w, QStringLiteral("-5"));
    EXPECT_TRUE(FocusComesTo(box(w, S::West, P::Degrees)));
    type(box(w, S::West, P::Minutes), QStringLiteral("10"));
    typeOn(&w, QStringLiteral("20"));
    EXPECT_TRUE(FocusComesTo(box(w, S::North, P::Degrees)));
    QApplication::clipboard()->setText(QStringLiteral("　北端: 35°40′45″\r\n　南端: 35°40′42″"));
    answers.answer(ui::Answer::Ok);
    w.cmdRectPaste->click();
    settle();
    EXPECT_EQ(place("txtPlaceMEm")->text(), "012");
    const BoundaryTexts boundary{"-05", "10", "20", "019", "45", "39", "035", "40", "45", "035", "40", "42"};
    EXPECT_EQ(w.BoundaryBoxTexts(), boundary);
    EXPECT_TRUE(w.lblCaution->isHidden());
    w.cboShisetsuName->setEditText(QStringLiteral("利根川出張所"));

    // 発注者/受注者: the orderer picked by its TECRIS code.
    w.tabMain->setCurrentIndex(3);
    w.txtOrderCodeKKD->setText(QStringLiteral("10103001"));
    {
        ModalAnswers modal;
        answerPicker<frmSelectOrder>(modal, [](auto &) {});
        w.cmdOrder->click();
        EXPECT_TRUE(modal.done());
    }
    EXPECT_EQ(w.txtOrderName->text(), "国土交通省関東地方整備局東京国道事務所");
    w.cboCompName->setEditText(QStringLiteral("利根設計株式会社"));
    w.cboCompCode->setEditText(QStringLiteral("12345678"));

    // 業務情報: the choice buttons want a current row and fill it.
    w.tabMain->setCurrentIndex(4);
    w.cboGyomuNaiyo->setCurrentIndex(2);
    w.vfaBunyaCode->setCurrentCell(-1, -1);
    w.cmdBunyaCode->click();
    ASSERT_EQ(answers.messages.size(), 2);
    EXPECT_EQ(answers.messages[1].text, "行を選択してください。");
    {
        ModalAnswers modal;
        answerPicker<frmSelectBunya>(modal, [](auto &p) { p.setSelectCode(QStringLiteral("0112011")); });
        answerPicker<frmSelectKeyword>(modal, [](auto &p) { p.setSelectKeyword(QStringLiteral("護岸")); });
        w.vfaBunyaCode->setCurrentCell(1, 0);
        w.cmdBunyaCode->click();
        w.vfaKeyword->setCurrentCell(0, 0);
        w.cmdKeyword->click();
        EXPECT_TRUE(modal.done());
    }
    EXPECT_EQ(w.vfaBunyaCode->item(1, 0)->text(), "0112011");
    EXPECT_EQ(w.vfaKeyword->item(0, 0)->text(), "護岸");
    w.txtGyomuGaiyo->setPlainText(QStringLiteral("利根川堤防の設計"));
    w.txtGyomuReserve->setPlainText(QStringLiteral("備考一\r\n\r\n備考三"));

    // OK asks about the negative west value first.
    answers.answer(ui::Answer::Ok);
    ASSERT_TRUE(pressOk());
    EXPECT_TRUE(w.Edit());
    ASSERT_EQ(answers.messages.size(), 3);
    EXPECT_TRUE(answers.messages[2].text.startsWith(QStringLiteral("・西経(度)が 0 度を下回っています。\r\n")))
        << answers.messages[2].text.toStdString();
    EXPECT_EQ(gyomuText("GyomuNo"), "12345");
    EXPECT_EQ(gyomuText("PlaceDW"), "-051020");
    EXPECT_EQ(gyomuText("PlaceDE"), "0194539");
    EXPECT_EQ(gyomuText("PlacePSn"), "1234");
    EXPECT_EQ(gyomuText("PlaceMEm"), "012");
    EXPECT_EQ(gyomuText("GyomuNaiyo"), "3");

    // Reopened: every value is back.
    frmGyomuInfo2 &again = reopen();
    expectShared(again, {.number = "12345", .code = "D-2002-01", .name = "利根川堤防設計業務", .address = "東京都新宿区",
                         .end = QDate(2003, 3, 31), .boundary = boundary, .facility = "利根川出張所",
                         .orderName = "国土交通省関東地方整備局東京国道事務所", .compName = "利根設計株式会社", .workContent = 2,
                         .fieldCode = "0112011", .keyword = "護岸", .outline = "利根川堤防の設計", .reserve = "備考一\n\n備考三\n"});
    EXPECT_EQ(again.vfaGyomuRosen->item(0, 0)->text(), "11001");
    EXPECT_EQ(again.vfaGyomuRosen->item(0, 1)->text(), rosen);
    EXPECT_EQ(again.vfaGyomuRosen->item(1, 1)->text(), "境川");
    EXPECT_EQ(again.vfaGyomuRosen->rowCount(), 5);
    EXPECT_EQ(again.dtpGyomuBegin->date(), QDate(2002, 4, 1));
    EXPECT_EQ(again.findChild<QLineEdit *>(QStringLiteral("txtPlacePSn"))->text(), "1234");
    EXPECT_EQ(again.findChild<QLineEdit *>(QStringLiteral("txtPlacePSm"))->text(), "005");
    EXPECT_EQ(again.findChild<QLineEdit *>(QStringLiteral("txtPlaceMEm"))->text(), "012");
    EXPECT_EQ(again.txtOrderCodeKKD->text(), "10103001");
    EXPECT_EQ(again.cboCompCode->currentText(), "12345678");
}

TEST_F(GyomuInfo2Window, ADegreeBoxIsPaddedWithinItsThreeCharactersAndMovesOnWhenComplete)
{
    ui::ScriptedAnswerer answers;
    frmGyomuInfo2 &w = open();
    w.tabMain->setCurrentIndex(2);
    QLineEdit *west = box(w, S::West, P::Degrees);
    // Leaving: zeros after the sign, never in front of it; what is no number stays as typed.
    const struct
    {
        const char *typed, *left;
    } leaving[] = {{"5", "005"}, {"-5", "-05"}, {"-12", "-12"}, {"181", "181"}, {"-", "-"}};
    for (const auto &c : leaving) {
        west->setText(QString::fromLatin1(c.typed));
        leave(west);
        EXPECT_EQ(west->text(), c.left) << c.typed;
    }
    box(w, S::West, P::Seconds)->setText(QStringLiteral("7"));
    leave(box(w, S::West, P::Seconds));
    EXPECT_EQ(box(w, S::West, P::Seconds)->text(), "07");

    // Typing moves on at 18 and more (signed) or when the box is full; nothing typed is dropped.
    const struct
    {
        const char *typed;
        int movesAfter;   // characters typed when the focus moved on; 0: it stays
        const char *kept; // the box's text afterwards (padded when it was left)
    } typing[] = {{"19", 2, "019"}, {"175", 3, "175"}, {"99", 2, "099"}, {"-20", 3, "-20"}, {"17", 0, "17"}};
    for (const auto &c : typing) {
        QLineEdit *east = box(w, S::East, P::Degrees);
        east->clear();
        focusOn(east);
        settle();
        const QString typed = QString::fromLatin1(c.typed);
        int moved = 0;
        for (int i = 0; i < typed.size() && !moved; ++i) {
            typeOn(&w, typed.mid(i, 1));
            QWidget *focused = WaitForFocusWidget(&w);
            ASSERT_NE(focused, nullptr) << c.typed << ": no control of the window has the keyboard focus";
            if (focused != east)
                moved = i + 1;
        }
        EXPECT_EQ(moved, c.movesAfter) << c.typed;
        if (moved) {
            EXPECT_TRUE(FocusComesTo(box(w, S::East, P::Minutes))) << c.typed;
        }
        EXPECT_EQ(east->text(), c.kept) << c.typed;
    }

    // The range question names degrees below 0 and above the limit; a value that does not fit the
    // record is refused with the window kept open.
    west->setText(QStringLiteral("-12"));
    box(w, S::North, P::Degrees)->setText(QStringLiteral("091"));
    answers.answer(ui::Answer::Cancel);
    EXPECT_FALSE(pressOk());
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_TRUE(answers.messages[0].text.startsWith(QStringLiteral("・西経(度)が 0 度を下回っています。\r\n・北緯(度)が 90 度を超えています。\r\n")))
        << answers.messages[0].text.toStdString();
    EXPECT_EQ(answers.messages[0].title, "業務情報");
}

TEST_F(GyomuInfo2Window, BoundaryValuesEqualToTheirLimitsAreSavedWithoutAQuestion)
{
    expectRangesThroughSave({
        {{"180", "60", "60", "000", "00", "00", "090", "60", "60", "000", "00", "00"}, {}, "1806060", "0906060"},
        {{"-12", "", "", "", "", "", "", "", "", "", "", ""}, QStringLiteral("・西経(度)が 0 度を下回っています。\r\n")},
        {{"", "", "", "181", "60", "61", "999", "", "", "", "", ""},
         QStringLiteral("・東経(度)が 180 度を超えています。\r\n・東経(秒)が 60 秒を超えています。\r\n"
                        "・北緯(度)が 90 度を超えています。\r\n")},
    });
}

TEST_F(GyomuInfo2Window, TheRouteListKeepsFiveRowsAndListsAPairOnce)
{
    ui::ScriptedAnswerer answers;
    frmGyomuInfo2 &w = open();
    w.tabMain->setCurrentIndex(1);
    for (int i = 1; i <= 6; ++i)
        w.AddRouteRow(QStringLiteral("1100%1").arg(i), QStringLiteral("川%1").arg(i));
    w.AddRouteRow(QStringLiteral("11001"), QStringLiteral("川1"));
    ASSERT_EQ(w.vfaGyomuRosen->rowCount(), 6);
    EXPECT_EQ(w.vfaGyomuRosen->item(5, 1)->text(), "川6");
    EXPECT_EQ(w.vfaGyomuRosen->currentRow(), 5);
    // Edit and delete want a current row; a deleted row goes without a question.
    w.vfaGyomuRosen->setCurrentCell(-1, -1);
    w.cmdEditRosen->click();
    w.cmdDelRosen->click();
    ASSERT_EQ(answers.messages.size(), 2);
    EXPECT_EQ(answers.messages[0].text, "編集したい行を選択してください。");
    EXPECT_EQ(answers.messages[1].text, "削除したい行を選択してください。");
    for (int i = 0; i < 3; ++i) {
        w.vfaGyomuRosen->setCurrentCell(0, 0);
        w.cmdDelRosen->click();
    }
    EXPECT_EQ(w.vfaGyomuRosen->rowCount(), 5);
    EXPECT_EQ(w.vfaGyomuRosen->item(0, 1)->text(), "川4");
    EXPECT_EQ(w.vfaGyomuRosen->item(4, 1)->text(), "");
    EXPECT_EQ(answers.messages.size(), 2);
    // A code typed into a cell is converted as a route code when the cell is left.
    w.vfaGyomuRosen->item(4, 0)->setText(QStringLiteral("１２３"));
    EXPECT_EQ(w.vfaGyomuRosen->item(4, 0)->text(), "123");
}

TEST_F(GyomuInfo2Window, TheCursorPositionOpensThePageOfItsField)
{
    frmGyomuInfo2 &w = open();
    w.hide();
    const struct
    {
        std::int32_t position;
        int tab;          // -1: unchanged
        const char *focus; // the control that has the focus once the window shows
    } cases[] = {{34, 2, "txtPlaceDWDo"}, {21, 1, "dtpGyomuBegin"}, {58, 5, "txtGyomuReserve"}, {50, -1, nullptr}, {32, -1, nullptr}};
    for (const auto &c : cases) {
        w.tabMain->setCurrentIndex(0);
        std::int32_t position = c.position;
        w.SetFocusPos(position);
        EXPECT_EQ(w.tabMain->currentIndex(), c.tab < 0 ? 0 : c.tab) << c.position;
        if (!c.focus)
            continue;
        ASSERT_TRUE(ShowActive(&w)) << c.position;
        // The window moves the focus to the field once it is shown.
        EXPECT_TRUE(FocusComesTo(w.findChild<QWidget *>(QLatin1String(c.focus)))) << c.position;
        w.hide();
        settle();
    }
}

TEST_F(GyomuInfo2Window, EachFieldGuardsWhatIsTypedAndExplainsItselfWhenEntered)
{
    ui::ScriptedAnswerer answers;
    frmGyomuInfo2 &w = open();
    // Typing: this window's byte limits in Shift_JIS bytes; the station boxes take digits only.
    const struct
    {
        QWidget *field;
        QString typed, kept;
    } typing[] = {
        {w.txtGyomuNo, QStringLiteral("１２３４５６"), QStringLiteral("１２３４５")},
        {w.txtGyomuName, QString(46, QChar(u'あ')), QString(45, QChar(u'あ'))},
        {place("txtPlacePSn"), QStringLiteral("1a2"), QStringLiteral("12")},
    };
    for (const auto &c : typing) {
        showPageOf(w, c.field);
        type(c.field, c.typed);
        EXPECT_EQ(BoxText(c.field), c.kept) << c.field->objectName().toStdString();
    }

    // Entering: this window's help texts whatever its RuleType; every text box but the reserve
    // selects its text.
    const struct
    {
        QWidget *field;
        int help;
    } help[] = {
        {w.txtGyomuNo, 1},           {w.txtGyomuCode, 2},          {w.txtGyomuName, 3},        {w.vfaGyomuAddress, 4},
        {w.vfaGyomuRosen, 5},        {w.dtpGyomuBegin, 6},         {w.dtpGyomuEnd, 7},         {place("txtPlacePSn"), 8},
        {place("txtPlaceMEm"), 15},  {box(w, S::West, P::Degrees), 16}, {box(w, S::South, P::Seconds), 27},
        {w.cboShisetsuName, 28},     {w.txtOrderCodeKKD, 29},      {w.txtOrderName, 30},       {w.cboCompCode, 31},
        {w.cboCompName, 32},         {w.txtOrderChargeName, 33},   {w.txtOrderChargeEmail, 34}, {w.cboGyomuNaiyo, 35},
        {w.vfaBunyaCode, 36},        {w.vfaKeyword, 37},           {w.txtGyomuGaiyo, 38},      {w.txtGyomuReserve, 39},
    };
    for (const auto &c : help) {
        focus(w, c.field);
        EXPECT_EQ(w.lblContexts->text(), GyomuFieldHelp(GyomuVersion::V2, 0, c.help)) << c.field->objectName().toStdString();
        leave(c.field);
        EXPECT_EQ(w.lblContexts->text(), "") << c.field->objectName().toStdString();
    }
    w.txtGyomuGaiyo->setPlainText(QStringLiteral("概要"));
    focus(w, w.txtGyomuGaiyo);
    EXPECT_EQ(w.txtGyomuGaiyo->textCursor().selectedText(), "概要");
    w.txtGyomuReserve->setPlainText(QStringLiteral("予備\n"));
    focus(w, w.txtGyomuReserve);
    EXPECT_EQ(w.txtGyomuReserve->textCursor().selectedText(), "");

    // The address and route lists take codes in their first column and names in their second; the
    // field-code list takes codes, the keyword list Japanese.
    const struct
    {
        QTableWidget *grid;
        int column, open;
    } ime[] = {{w.vfaGyomuRosen, 0, 2}, {w.vfaGyomuRosen, 1, 1}, {w.vfaGyomuAddress, 0, 2}, {w.vfaGyomuAddress, 1, 1},
               {w.vfaBunyaCode, 0, 2}, {w.vfaKeyword, 0, 1}};
    for (const auto &c : ime) {
        leave(c.grid);
        c.grid->setCurrentCell(0, c.column);
        focus(w, c.grid);
        EXPECT_EQ(GetImeOpenMode(c.grid), c.open) << c.grid->objectName().toStdString() << " " << c.column;
    }

    // Told an agricultural standard, this window still has the one orderer code box.
    w.setRuleType(10);
    EXPECT_TRUE(w.chkUseKKOrderCode->isHidden());
    EXPECT_FALSE(w.txtOrderCodeKKD->isHidden());
    EXPECT_TRUE(w.txtOrderCodeNN->isHidden());
    EXPECT_TRUE(answers.messages.isEmpty()) << answers.messages.value(0).text.toStdString();
}

TEST_F(GyomuInfo2Window, EveryCaptionShowsWholeOnEveryPage)
{
    frmGyomuInfo2 &w = open();
    const QStringList clipped = ClippedCaptionsOfPages(w.tabMain);
    EXPECT_TRUE(clipped.isEmpty()) << clipped.join(u'\n').toStdString();
}

TEST_F(GyomuInfo2Window, Screenshots)
{
    DT_SKIP_UNLESS_PHOTOGRAPHING();
    frmGyomuInfo2 &w = open();
    w.txtGyomuName->setText(QStringLiteral("利根川堤防設計業務"));
    w.AddRouteRow(QStringLiteral("11001"), QStringLiteral("利根川"));
    box(w, S::West, P::Degrees)->setText(QStringLiteral("140"));
    box(w, S::East, P::Degrees)->setText(QStringLiteral("139"));
    for (int i : {1, 2, 4, 5})
        w.boundaryBoxes[std::size_t(i)]->setText(QStringLiteral("00"));
    w.CheckBoundaryOrder();
    for (int page = 0; page < w.tabMain->count(); ++page) {
        w.tabMain->setCurrentIndex(page);
        settle();
        Photograph(&w, QStringLiteral("frmGyomuInfo2-%1").arg(page + 1));
    }
}

} // namespace
