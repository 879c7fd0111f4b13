// The civil 02 and building-works information windows offscreen over projects opened as the
// information component opens them: filled with the pickers and saved by OK, reopened with every
// value back; the 02 place page's small boxes; the building form's contract price and its facilities
// and buildings; a failed load and a failed save; CORINS and TECRIS files read in through the check
// list; photographs of every page.
#include "info/InfoWindowTest.h"

#include "info/construction/forms/frmKojiInfoB1.h"
#include "info/construction/forms/frmKojiInfoC2.h"
#include "info/construction/inputs/frmInputCoordinate2.h"
#include "info/construction/inputs/mdlFunctions.h"
#include "info/construction/pickerforms/frmSelectKosyu.h"
#include "info/construction/pickerforms/frmSelectOrder.h"
#include "info/construction/readin/RegistrationFileFixtures.h"
#include "info/construction/readin/frmCorinsC.h"
#include "info/construction/record/KojiRecord.h"
#include "info/construction/record/mdlKojiDB.h"
#include "platform/ui/MessageSeam.h"
#include "support/ModalAnswers.h"
#include "support/Screenshots.h"
#include "support/WidgetChecks.h"

#include <QApplication>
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

using namespace dt;
using namespace dt::test;

namespace DT_FILE_LOCAL {

// Drives the two information windows through whole sessions: values go in by typing, pickers or a
// registration file, OK saves them, and the project's tables or a freshly opened window show what
// was kept. InfoWindow holds the steps both forms share, and the two fixtures below bind it to a
// form and its rule number. Modal windows are answered by steps queued before the click that opens
// them, and message boxes are recorded by a ScriptedAnswerer that has to exist before the message
// appears. Since a window reads its record when it is opened, tests that write to the tables
// themselves reopen the project afterwards.
template <typename Form>
class InfoWindow : public KojiWindowTest<Form>
{
protected:
    // The form goes first, then the databases are closed and the project is opened again, so what
    // the next window shows has come from the stored project. References to the old form are
    // dangling after this call.
    void reopenProject()
    {
        // The base class depends on the template parameter, so its members are found only through
        // this->.
        this->form.reset();
        CloseInfoDatabases();
        this->openProject();
    }

    // Gives one string for each record, its fields joined by bars in the order of the SELECT; an
    // empty field leaves nothing between its bars, as in 2||第二庁舎|. No records give an empty list,
    // which differs from a list with one empty string, a record whose single field is empty.
    // Queries that may return several records need their own ORDER BY.
    QStringList rows(const QString &sql)
    {
        QStringList out;
        InfoTestBase::withDatabase(this->path, [&](const dao::DatabasePtr &db) {
            for (dao::RecordsetPtr rs = db->OpenRecordset(sql); !rs->Eof(); rs->MoveNext()) {
                QStringList fields;
                for (int i = 0; i < rs->FieldCount(); ++i)
                    fields << rs->Value(i).toString();
                out << fields.join(QLatin1Char('|'));
            }
        });
        return out;
    }

    // Adds one work type through the picker. The rows are clicked with their codes, but the form's
    // table receives the bare names, 舗装工 in column 0 and アスファルト舗装工 in column 1.
    void pickWorkType()
    {
        ModalAnswers modal;
        modal.then([](QWidget *picker) {
            auto *p = qobject_cast<frmSelectKosyu *>(picker);
            // A failed ASSERT in here leaves just the lambda, not the test, and the picker's
            // buttons are then not clicked.
            ASSERT_NE(p, nullptr);
            clickRow(p->lstData(0), QStringLiteral("03: 舗装工"));
            clickRow(p->lstData(1), QStringLiteral("301: アスファルト舗装工"));
            p->cmdAdd()->click();
            p->cmdClose()->click();
        });
        // The click does not return while the modal picker is open, so the answer had to be queued
        // above; done() then tells whether the picker really came up.
        this->form->cmdAddKosyu->click();
        EXPECT_TRUE(modal.done());
    }

    // Chooses the orderer by its code. The code is in the box before the picker opens, and the
    // picker must then have Add enabled without a row being clicked.
    void pickOrderer()
    {
        this->form->txtOrderCodeKKC->setText(QStringLiteral("10103001"));
        ModalAnswers modal;
        modal.then([](QWidget *picker) {
            auto *p = qobject_cast<frmSelectOrder *>(picker);
            ASSERT_NE(p, nullptr);
            ASSERT_TRUE(p->cmdAdd()->isEnabled());
            p->cmdAdd()->click();
        });
        this->form->cmdOrder->click();
        EXPECT_TRUE(modal.done());
        EXPECT_EQ(this->form->txtOrderS->text(), "東京国道事務所");
    }

};

class KojiInfoC2Window : public InfoWindow<frmKojiInfoC2>
{
protected:
    // TheCursorPositionChoosesThePageAndTheField builds its form without open() and passes the
    // same number to setRuleType; keep the two equal.
    std::int32_t rule() const override { return 1; }
};

class KojiInfoB1Window : public InfoWindow<frmKojiInfoB1>
{
protected:
    std::int32_t rule() const override { return 14; }
};

// Goes through the pages in order, saves, compares the raw table values and then reads the same
// values back in a second window. The table check comes before reopening, so an error in saving
// can be told from one in loading.
TEST_F(KojiInfoC2Window, EveryPageFilledWithThePickersIsSavedByOkAndComesBackOnReopening)
{
    // Created before the window opens so that messages from loading are recorded too; the check
    // after OK expects none from the whole session.
    ui::ScriptedAnswerer answers;
    frmKojiInfoC2 &w = open();
    EXPECT_EQ(w.windowTitle(), "工事情報");
    EXPECT_EQ(w.tabMain->count(), 5);
    EXPECT_EQ(w.tabMain->tabText(3), "発注者/請負者");
    EXPECT_FALSE(w.chkUseKKOrderCode->isVisible());
    EXPECT_TRUE(w.txtOrderCodeKKC->isEnabled());
    EXPECT_EQ(w.findChild<QPushButton *>(QStringLiteral("cmdResetKyokai")), nullptr);

    w.cboKojiNendo->setEditText(QStringLiteral("2003"));
    // Full-width digits turn into ASCII ones when the box is left. The leading zero stays, since
    // the number is kept as text.
    type(w.txtKojiNo, QStringLiteral("０１２３"));
    leave(w.txtKojiNo);
    EXPECT_EQ(w.txtKojiNo->text(), "0123");
    w.cboKojiRosen->setEditText(QStringLiteral("一般国道20号"));
    w.txtKojiName->setText(QStringLiteral("国道20号舗装工事"));
    w.cboKojiBunya->setCurrentIndex(w.cboKojiBunya->findText(QStringLiteral("道路")));
    // findText gives -1 for a missing entry, and setting that index would quietly leave the list
    // without a choice.
    ASSERT_GE(w.cboKojiBunya->currentIndex(), 0);
    pickWorkType();
    EXPECT_EQ(w.vfaKojiKosyu->item(0, 1)->text(), "アスファルト舗装工");
    pickAddress(w.cmdAddAddress, QStringLiteral("13: 東京都"), QStringLiteral("104: 新宿区"));
    // The address code is the prefecture's 13 followed by the city's 104.
    EXPECT_EQ(w.vfaKojiAddress->item(0, 0)->text(), "13104");
    w.dtpKojiBegin->setDate(QDate(2003, 4, 1));
    w.dtpKojiEnd->setDate(QDate(2004, 3, 31));
    w.txtKojiNaiyo->setPlainText(QStringLiteral("舗装工 一式"));

    // 場所情報: the small boxes move on when full, are padded when left; a point is refused.
    w.tabMain->setCurrentIndex(2);
    // Four digits fill box 0 and the focus moves to box 1, so the text typed on next lands there:
    // 5 is taken and the point dropped.
    type(w.placeBoxes[0], QStringLiteral("4567"));
    EXPECT_TRUE(FocusComesTo(w.placeBoxes[1]));
    typeOn(&w, QStringLiteral("5."));
    EXPECT_EQ(w.placeBoxes[1]->text(), "5");
    type(w.placeBoxes[2], QStringLiteral("7"));
    EXPECT_TRUE(FocusComesTo(w.placeBoxes[2])) << "one digit does not move on";
    // Typing here takes the focus away from box 2, which is what pads its 7 to 0007. This box is
    // three digits wide, so its own 7 becomes 007.
    type(w.placeBoxes[4], QStringLiteral("7"));
    leave(w.placeBoxes[4]);
    EXPECT_EQ(w.placeBoxes[4]->text(), "007");
    EXPECT_EQ(w.placeBoxes[2]->text(), "0007");
    // Backspace in the empty west degrees goes back to the last distance-marker box.
    w.placeBoxes[7]->setText(QStringLiteral("12"));
    QLineEdit *west = w.boundaryBoxes[BoundaryBoxIndex(BoundaryBoxSide::West, BoundaryBoxPart::Degrees)];
    focusOn(west);
    settle();
    key(west, QString(QChar(8)), Qt::Key_Backspace);
    EXPECT_TRUE(FocusComesTo(w.placeBoxes[7]));
    EXPECT_EQ(w.placeBoxes[7]->text(), "1");
    // Three boxes to a side, in the order west, east, north, south. setText goes round the key
    // handling, so the latitude degrees are put in as 35; the save must still store 0354045, and
    // the reopened window shows 035.
    for (const auto &[box, text] : {std::pair{0, "139"}, {1, "45"}, {2, "36"}, {3, "139"}, {4, "45"}, {5, "39"}, {6, "35"},
                                    {7, "40"}, {8, "45"}, {9, "35"}, {10, "40"}, {11, "42"}})
        w.boundaryBoxes[box]->setText(QString::fromLatin1(text));
    w.cboShisetsuName->setEditText(QStringLiteral("新宿出張所"));

    w.tabMain->setCurrentIndex(3);
    pickOrderer();
    w.cboCompName->setEditText(QStringLiteral("新宿建設株式会社"));
    w.txtKojiReserve->setPlainText(QStringLiteral("備考一"));

    ASSERT_TRUE(pressOk());
    // value(0) gives a default message when the list is empty, so the text can be streamed without
    // a check of its own.
    EXPECT_TRUE(answers.messages.isEmpty()) << answers.messages.value(0).text.toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT KojiNendo, KojiRosen, PlacePSn, PlacePSm, PlacePEn, PlaceMSn, PlaceMEm, PlaceDN FROM tKOJI")),
              QStringList{"2003|一般国道20号|4567|005|0007|007|001|0354045"});
    // The distance-marker values are expected in this table as well as in tKOJI, here under
    // RosenID 1.
    EXPECT_EQ(rows(QStringLiteral("SELECT RosenID, PlacePSn, PlacePEn FROM tKOJI_ROSENINFO_SOKUTEN")), QStringList{"1|4567|0007"});

    // w refers to a destroyed window from here on; the checks below use the new one.
    reopenProject();
    frmKojiInfoC2 &again = open();
    EXPECT_EQ(again.cboKojiNendo->currentText(), "2003");
    EXPECT_EQ(again.txtKojiNo->text(), "0123");
    EXPECT_EQ(again.cboKojiRosen->currentText(), "一般国道20号");
    EXPECT_EQ(again.vfaKojiKosyu->item(0, 0)->text(), "舗装工");
    EXPECT_EQ(again.vfaKojiAddress->item(0, 1)->text(), "東京都新宿区");
    EXPECT_EQ(again.dtpKojiEnd->date(), QDate(2004, 3, 31));
    EXPECT_EQ(again.placeBoxes[0]->text(), "4567");
    EXPECT_EQ(again.placeBoxes[4]->text(), "007");
    EXPECT_EQ(again.BoundaryBoxTexts(), (BoundaryTexts{"139", "45", "36", "139", "45", "39", "035", "40", "45", "035", "40", "42"}));
    EXPECT_EQ(again.cboShisetsuName->currentText(), "新宿出張所");
    EXPECT_EQ(again.txtOrderL->text(), "国土交通省");
    EXPECT_EQ(again.cboCompName->currentText(), "新宿建設株式会社");
    EXPECT_EQ(again.txtKojiReserve->toPlainText(), "備考一\n");
    EXPECT_GE(again.cboKojiRosen->findText(QStringLiteral("一般国道20号")), 0) << "the route name joined its candidates";
}

// Breaks the save from outside while the window is open and checks that the user loses nothing on
// the screen and that no part of the record is stored.
TEST_F(KojiInfoC2Window, AFailedSaveSaysSoAndKeepsTheWindowOpenWithTheUsersValues)
{
    frmKojiInfoC2 &w = open();
    w.txtKojiName->setText(QStringLiteral("保存できない工事"));
    // Dropped after open(), so the load has succeeded and it is the save that meets the missing
    // table.
    withDatabase(path, [](const dao::DatabasePtr &db) { db->Execute(QStringLiteral("DROP TABLE tKOJI_RESERVE")); });
    ui::ScriptedAnswerer answers;
    EXPECT_FALSE(pressOk());
    EXPECT_TRUE(w.isVisible());
    ASSERT_FALSE(answers.messages.isEmpty());
    EXPECT_EQ(answers.messages.last().text, "工事情報の保存に失敗しました。");
    EXPECT_EQ(w.txtKojiName->text(), "保存できない工事");
    // tKOJI itself is intact, so a name found here would mean that the save had kept its first
    // part although a later one failed.
    EXPECT_TRUE(rows(QStringLiteral("SELECT KojiName FROM tKOJI WHERE KojiName <> ''")).isEmpty());
}

// A pasted latitude of 1035 degrees has to stay visible as typed and stop the save; cut to three
// digits it would be stored as a different place.
TEST_F(KojiInfoC2Window, DegreesOfFourDigitsAreRefusedBySaveNeverCutToThree)
{
    frmKojiInfoC2 &w = open();
    QLineEdit *north = w.boundaryBoxes[BoundaryBoxIndex(BoundaryBoxSide::North, BoundaryBoxPart::Degrees)];
    ui::ScriptedAnswerer answers;
    // Answers are queued before the call that may ask for them, here the paste and further down
    // the save.
    answers.answer(ui::Answer::Ok);
    EXPECT_TRUE(PasteBoundaryText(&w, QStringLiteral("北端: 1035°40′45″"), ui::Seam()));
    leave(north);
    EXPECT_EQ(north->text(), "1035");
    // Messages from the paste are dropped, so the last one read below comes from the save.
    answers.messages.clear();
    answers.answer(ui::Answer::Ok);
    EXPECT_FALSE(pressOk());
    ASSERT_FALSE(answers.messages.isEmpty());
    EXPECT_EQ(answers.messages.last().text, "北側緯度「1035 度 40 分 45 秒」は桁数が多すぎるため保存できません。\r\n値を確認してください。");
    // An empty list means no record at all: the refused save has not even created an empty one.
    EXPECT_EQ(rows(QStringLiteral("SELECT PlaceDN FROM tKOJI")), QStringList{});
}

TEST_F(KojiInfoC2Window, TheCursorPositionChoosesThePageAndTheField)
{
    // Made here rather than by open(), so that the position can be set before the window is shown.
    form = std::make_unique<frmKojiInfoC2>();
    form->setRuleType(1);
    std::int32_t position = 37;
    // The page changes at once, while the focus can arrive only when the window is active, so it
    // is checked after ShowActive. Position 37 leads to page 2 and placeBoxes[4].
    form->SetFocusPos(position);
    EXPECT_EQ(form->tabMain->currentIndex(), 2);
    ASSERT_TRUE(ShowActive(form.get()));
    EXPECT_TRUE(FocusComesTo(form->placeBoxes[4]));
    std::int32_t none = 65;
    // Page 4 is chosen by hand first; position 65 must then leave it as it is.
    form->tabMain->setCurrentIndex(4);
    form->SetFocusPos(none);
    EXPECT_EQ(form->tabMain->currentIndex(), 4);
}

// Follows the two-level structure of facilities and their buildings: the boxes show one facility
// and one building at a time, so changing a tab must first keep what was typed and then show the
// other record.
TEST_F(KojiInfoB1Window, EveryPageWithFacilitiesAndBuildingsIsSavedByOkAndComesBackOnReopening)
{
    ui::ScriptedAnswerer answers;
    frmKojiInfoB1 &w = open();
    EXPECT_EQ(w.tabMain->count(), 5);
    EXPECT_EQ(w.tabMain->tabText(3), "施設情報");
    EXPECT_EQ(w.tabShisetsuInfo->count(), 1);
    EXPECT_EQ(w.tabBuildingInfo->count(), 1);
    // With a single facility and a single building there is nothing that may be deleted; the
    // facility button comes on when the second one is added.
    EXPECT_FALSE(w.cmdDelShisetsu->isEnabled());
    EXPECT_FALSE(w.cmdDelBuilding->isEnabled());

    w.txtKojiNo->setText(QStringLiteral("0"));
    w.txtKojiName->setText(QStringLiteral("庁舎改修工事"));
    pickWorkType();
    w.tabMain->setCurrentIndex(1);
    // Full-width yen sign, commas and digits are read as a number and shown again in ASCII, with a
    // backslash in place of the yen sign. The table holds the bare digits, 1234567.
    type(w.txtContractPrice, QStringLiteral("￥１，２３４，５６７"));
    leave(w.txtContractPrice);
    EXPECT_EQ(w.txtContractPrice->text(), "\\1,234,567");
    w.dtpKojiBegin->setDate(QDate(2024, 4, 1));
    w.txtKojiNaiyo->setPlainText(QStringLiteral("改修 一式"));
    w.tabMain->setCurrentIndex(2);
    pickOrderer();
    // The full name is the three levels joined without a separator; the last level alone is what
    // OrderName3 holds after the save.
    EXPECT_EQ(w.txtOrderName->text(), "国土交通省関東地方整備局東京国道事務所");
    w.cboCompName->setEditText(QStringLiteral("新宿建設株式会社"));

    // Two facilities, the second with two buildings; each box reaches its record when it is left.
    w.tabMain->setCurrentIndex(3);
    type(w.txtShisetsuCode, QStringLiteral("12345678"));
    type(w.txtShisetsuName, QStringLiteral("第一庁舎"));
    type(w.txtShisetsuLat, QStringLiteral("-35.6.8-"));
    EXPECT_EQ(w.txtShisetsuLat->text(), "-35.68") << "a second point or a second minus sign is refused";
    type(w.txtBuildingName, QStringLiteral("本館"));
    // click() does not itself move the focus to the button, so 本館 may still be in its box unsaved.
    // It has to reach the first facility before the boxes are emptied for the second, which the
    // return to the first tab below checks.
    w.cmdAddShisetsu->click();
    settle();
    EXPECT_EQ(w.tabShisetsuInfo->count(), 2);
    EXPECT_TRUE(w.cmdDelShisetsu->isEnabled());
    EXPECT_EQ(w.txtShisetsuCode->text(), "");
    type(w.txtShisetsuName, QStringLiteral("第二庁舎"));
    type(w.txtBuildingName, QStringLiteral("北棟"));
    w.cmdAddBuilding->click();
    settle();
    EXPECT_EQ(w.tabBuildingInfo->count(), 2);
    type(w.txtBuildingName, QStringLiteral("南棟"));
    // The first facility shows its own single building again.
    w.tabShisetsuInfo->setCurrentIndex(0);
    settle();
    EXPECT_EQ(w.tabBuildingInfo->count(), 1);
    EXPECT_EQ(w.txtBuildingName->text(), "本館");
    EXPECT_EQ(w.txtShisetsuLat->text(), "-35.68");

    ASSERT_TRUE(pressOk());
    EXPECT_TRUE(answers.messages.isEmpty()) << answers.messages.value(0).text.toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT KojiNo, ContractPrice, OrderName3 FROM tKOJI")), QStringList{"0|1234567|東京国道事務所"});
    // The second facility was given just a name, so its code and latitude are stored empty.
    EXPECT_EQ(rows(QStringLiteral("SELECT ShisetsuID, ShisetsuCode, ShisetsuName, ShisetsuLat FROM tKOJI_SHISETSUINFO ORDER BY ShisetsuID")),
              (QStringList{"1|12345678|第一庁舎|-35.68", "2||第二庁舎|"}));
    // Building numbers run on through the facilities, 1 and then 2 and 3, and do not start again;
    // ShisetsuID ties each building to its facility.
    EXPECT_EQ(rows(QStringLiteral("SELECT BuildingID, ShisetsuID, BuildingName FROM tKOJI_BUILDINGINFO ORDER BY BuildingID")),
              (QStringList{"1|1|本館", "2|2|北棟", "3|2|南棟"}));

    reopenProject();
    frmKojiInfoB1 &again = open();
    EXPECT_EQ(again.txtKojiName->text(), "庁舎改修工事");
    EXPECT_EQ(again.txtContractPrice->text(), "\\1,234,567");
    EXPECT_EQ(again.vfaKojiKosyu->item(0, 1)->text(), "アスファルト舗装工");
    EXPECT_EQ(again.txtOrderCodeKKC->text(), "10103001");
    EXPECT_EQ(again.tabShisetsuInfo->count(), 2);
    EXPECT_EQ(again.txtShisetsuName->text(), "第一庁舎");
    // The reopened window starts on the first facility, so the second and its buildings are
    // reached by their tabs.
    again.tabShisetsuInfo->setCurrentIndex(1);
    settle();
    EXPECT_EQ(again.tabBuildingInfo->count(), 2);
    again.tabBuildingInfo->setCurrentIndex(1);
    settle();
    EXPECT_EQ(again.txtBuildingName->text(), "南棟");
}

// Each case is typed, left, saved and read from the table, since the shown and the stored form
// differ. Text that is no number must stop the save instead of turning into 0.
TEST_F(KojiInfoB1Window, AContractPriceIsStoredAsDigitsAndANonNumberIsRefusedWithAMessage)
{
    const struct
    {
        const char *typed, *shown, *stored;
    } cases[] = {{"1234567", "\\1,234,567", "1234567"}, {"1,000", "\\1,000", "1000"}, {"￥５００", "\\500", "500"},
                 {"1234.5", "\\1,235", "1235"}, {"", "", ""}};
    for (const auto &c : cases) {
        // Each round works on the same project, so a save replaces the price stored by the round
        // before.
        reopenProject();
        ui::ScriptedAnswerer answers;
        frmKojiInfoB1 &w = open();
        w.tabMain->setCurrentIndex(1);
        w.txtContractPrice->setText(QString::fromUtf8(c.typed));
        leave(w.txtContractPrice);
        EXPECT_EQ(w.txtContractPrice->text(), QString::fromUtf8(c.shown)) << c.typed;
        ASSERT_TRUE(pressOk()) << c.typed;
        EXPECT_EQ(rows(QStringLiteral("SELECT ContractPrice FROM tKOJI")), QStringList{QString::fromUtf8(c.stored)}) << c.typed;
    }
    reopenProject();
    ui::ScriptedAnswerer answers;
    frmKojiInfoB1 &w = open();
    w.txtContractPrice->setText(QStringLiteral("百万円"));
    leave(w.txtContractPrice);
    // Leaving the box keeps text it cannot read, so the user still sees what the message at OK is
    // about.
    EXPECT_EQ(w.txtContractPrice->text(), "百万円");
    EXPECT_FALSE(pressOk());
    ASSERT_FALSE(answers.messages.isEmpty());
    EXPECT_EQ(answers.messages.last().text, ContractPriceRefusedText(QStringLiteral("百万円")));
    // This is the record saved by the last round of the loop, with its empty price; the refused
    // save has not changed it.
    EXPECT_EQ(rows(QStringLiteral("SELECT ContractPrice FROM tKOJI")), QStringList{""}) << "never stored as 0";
}

TEST_F(KojiInfoB1Window, AReferencePointFromTheCoordinateDialogIsRoundedToSixDecimalsAndKept)
{
    frmKojiInfoB1 &w = open();
    w.tabMain->setCurrentIndex(3);
    settle();
    // The click below stays inside the dialog's own loop until the dialog closes, so the steps are
    // put on a timer first and run once that loop is turning.
    QTimer::singleShot(0, &w, [&] {
        ASSERT_NE(w.coordinateInput(), nullptr);
        EXPECT_TRUE(w.coordinateInput()->isVisible());
        w.coordinateInput()->setValue(35.68123456);
        w.coordinateInput()->cmdOK()->click();
    });
    w.rbnShisetsuLat->click();
    // The seventh and eighth decimals, 56, round 35.681234 up to 35.681235.
    EXPECT_EQ(w.txtShisetsuLat->text(), "35.681235");
    // The facility record behind the boxes takes the value when the box is left, so it is read
    // after this step.
    leave(w.txtShisetsuLat);
    EXPECT_EQ(w.facilities().Facility().ShisetsuLat, "35.681235");
    // Cancelled, the box keeps its text.
    QTimer::singleShot(0, &w, [&] { w.coordinateInput()->cmdCancel()->click(); });
    w.rbnBuildingLon->click();
    EXPECT_EQ(w.txtBuildingLon->text(), "");
}

// Guards the stored record: if a window that had loaded only part of it could be saved, the
// missing part would be overwritten with blanks.
TEST_F(KojiInfoB1Window, ARecordThatCannotBeReadToItsEndLeavesOkDisabled)
{
    withDatabase(path, [](const dao::DatabasePtr &db) {
        // 2024AB01 has the length of a date but is none, so reading stops at KojiEnd.
        db->Execute(QStringLiteral("INSERT INTO tKOJI (KojiName, KojiEnd) VALUES (?, ?)"), {QStringLiteral("元の名前"), QStringLiteral("2024AB01")});
    });
    reopenProject();
    ui::ScriptedAnswerer answers;
    frmKojiInfoB1 &w = open();
    ASSERT_GE(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages.last().text, KojiLoadIncompleteText());
    EXPECT_FALSE(w.cmdOK->isEnabled());
    w.txtKojiName->setText(QStringLiteral("半端な名前"));
    // A click on a disabled button does nothing in Qt, so OK saves nothing and the original name
    // must still be in the table.
    EXPECT_FALSE(pressOk());
    EXPECT_EQ(rows(QStringLiteral("SELECT KojiName FROM tKOJI")), QStringList{"元の名前"});
}

TEST_F(KojiInfoC2Window, EveryCaptionShowsWholeOnEveryPage)
{
    frmKojiInfoC2 &w = open();
    const QStringList clipped = ClippedCaptionsOfPages(w.tabMain);
    EXPECT_TRUE(clipped.isEmpty()) << clipped.join(u'\n').toStdString();
}

TEST_F(KojiInfoC2Window, PhotographsOfEveryPage)
{
    DT_SKIP_UNLESS_PHOTOGRAPHING();
    withDatabase(path, [](const dao::DatabasePtr &db) {
        // The record is written straight to the tables in stored form: distance markers already
        // padded, dates as eight digits, and each side as one string, so 1394536 is 139 degrees 45
        // minutes 36 seconds.
        db->Execute(QStringLiteral("INSERT INTO tKOJI (KojiNendo, KojiNo, KojiRosen, KojiName, KojiBunya, KojiGyoshu, KojiBegin, KojiEnd, "
                                   "KojiNaiyo, PlacePSn, PlacePSm, PlacePEn, PlacePEm, PlaceMSn, PlaceMSm, PlaceMEn, PlaceMEm, PlaceDW, "
                                   "PlaceDE, PlaceDN, PlaceDS, ShisetsuName, OrderCode, OrderName1, OrderName2, OrderName3, CompName) "
                                   "VALUES ('2003', '0123', '一般国道20号', '国道20号舗装工事', '道路', '舗装工事', '20030401', '20040331', "
                                   "'舗装工 一式', '0012', '005', '0013', '020', '007', '100', '008', '000', '1394536', '1394539', "
                                   "'0354045', '0354042', '新宿出張所', '10103001', '国土交通省', '関東地方整備局', '東京国道事務所', "
                                   "'新宿建設株式会社')"));
        db->Execute(QStringLiteral("INSERT INTO tKOJI_KOSYU (id, Kosyu, Koho, vno) VALUES (1, '舗装工', 'アスファルト舗装工', 1)"));
        db->Execute(QStringLiteral("INSERT INTO tKOJI_ADDR (id, AddrCode, Addr, vno) VALUES (1, '13104', '東京都新宿区', 1)"));
        db->Execute(QStringLiteral("INSERT INTO tKOJI_RESERVE (id, Reserve, vno) VALUES (1, '備考一', 1)"));
    });
    // Opened again so that the window is filled from the records just inserted.
    reopenProject();
    frmKojiInfoC2 &w = open();
    // The names follow the order of the tabs and end up in the picture names, as in
    // frmKojiInfoC2-3-place; a new or moved page needs its entry here and the loop's limit
    // adjusted.
    const char *names[] = {"1-kenmei1", "2-kenmei2", "3-place", "4-orderer", "5-reserve"};
    for (int i = 0; i < 5; ++i) {
        w.tabMain->setCurrentIndex(i);
        Photograph(&w, QStringLiteral("frmKojiInfoC2-") + QString::fromLatin1(names[i]));
    }
}

TEST_F(KojiInfoB1Window, EveryCaptionShowsWholeOnEveryPage)
{
    frmKojiInfoB1 &w = open();
    const QStringList clipped = ClippedCaptionsOfPages(w.tabMain);
    EXPECT_TRUE(clipped.isEmpty()) << clipped.join(u'\n').toStdString();
}

TEST_F(KojiInfoB1Window, PhotographsOfEveryPage)
{
    DT_SKIP_UNLESS_PHOTOGRAPHING();
    withDatabase(path, [](const dao::DatabasePtr &db) {
        // The price is stored as bare digits; the form adds the sign and the commas when it shows
        // it.
        db->Execute(QStringLiteral("INSERT INTO tKOJI (KojiNo, KojiName, KojiBunya, KojiGyoshu, ContractPrice, KojiBegin, KojiEnd, KojiNaiyo, "
                                   "OrderCode, OrderName1, OrderName2, OrderName3, GyomuOrderName, CompCode, CompName) "
                                   "VALUES ('0', '庁舎改修工事', '建築', '建築一式工事', '1234567', '20240401', '20250331', '改修 一式', "
                                   "'10103001', '国土交通省', '関東地方整備局', '東京国道事務所', '国土交通省関東地方整備局', '123', "
                                   "'新宿建設株式会社')"));
        db->Execute(QStringLiteral("INSERT INTO tKOJI_SHISETSUINFO (ShisetsuID, ShisetsuCode, ShisetsuName, ShisetsuLat, ShisetsuLon) "
                                   "VALUES (1, '12345678', '第一庁舎', '35.689500', '139.691700')"));
        // ShisetsuID 1 puts the building under the facility inserted just above, so the facilities
        // page has both to show.
        db->Execute(QStringLiteral("INSERT INTO tKOJI_BUILDINGINFO (BuildingID, ShisetsuID, BuildingCode, BuildingName, BuildingAddr) "
                                   "VALUES (1, 1, '12345678901', '本館', '東京都新宿区西新宿2-8-1')"));
    });
    reopenProject();
    frmKojiInfoB1 &w = open();
    const char *names[] = {"1-kouji1", "2-kouji2", "3-orderer", "4-facilities", "5-reserve"};
    for (int i = 0; i < 5; ++i) {
        w.tabMain->setCurrentIndex(i);
        Photograph(&w, QStringLiteral("frmKojiInfoB1-") + QString::fromLatin1(names[i]));
    }
}

// Reads a CORINS file into the window by way of the check list, then looks at the boxes, at the
// model behind the address table and, after OK, at the stored record.
TEST_F(KojiInfoC2Window, ACorinsFileFillsTheRouteTextTheAddressesAndTheOrdererThroughTheCheckList)
{
    ui::ScriptedAnswerer answers;
    frmKojiInfoC2 &w = open();
    // The file to be picked is named before the button is clicked, because the file question comes
    // up during that click.
    answers.choose({WriteCorinsFile(NewScratchFolder(QStringLiteral("files")), QStringLiteral("CORINS,工事カルテ,6.0.0"), {FullCorinsRecord()})});
    ModalAnswers modal;
    modal.then([](QWidget *window) {
        auto *list = qobject_cast<frmCorinsC *>(window);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->Data(19), "") << "only the civil 03 form is offered the version";
        list->cmdOK->click();
    });
    w.cmdReadFileC->click();
    settle();
    EXPECT_TRUE(modal.done());
    EXPECT_TRUE(answers.messages.isEmpty());
    EXPECT_EQ(w.cboKojiRosen->currentText(), "一般国道1号");
    EXPECT_EQ(w.txtKojiName->text(), "国道1号改良工事");
    // At least two rows must exist before they are read by index below; the assertion ends the
    // test instead of reading past the end.
    ASSERT_GE(w.model().AddressRows().size(), 2);
    EXPECT_EQ(w.model().AddressRows()[0].AddrCode, "13101");
    EXPECT_EQ(w.model().AddressRows()[1].Addr, "中央区");
    EXPECT_EQ(w.vfaKojiKosyu->item(0, 0)->text(), "河川土工");
    EXPECT_EQ(w.dtpKojiBegin->date(), QDate(2005, 4, 1));
    EXPECT_EQ(w.txtOrderCodeKKC->text(), "10103001");
    EXPECT_EQ(w.txtOrderS->text(), "東京国道事務所");
    EXPECT_TRUE(pressOk());
    EXPECT_EQ(rows(QStringLiteral("SELECT KojiRosen, KojiName FROM tKOJI")), QStringList({"一般国道1号|国道1号改良工事"}));
}

// Uses the same check list with a TECRIS file on the building form, which takes over the name, the
// period and the orderer and leaves the rest aside.
TEST_F(KojiInfoB1Window, ATecrisFileFillsTheNamePeriodAndOrdererButNoRouteOrAddress)
{
    ui::ScriptedAnswerer answers;
    frmKojiInfoB1 &w = open();
    answers.choose({WriteTecrisFile(NewScratchFolder(QStringLiteral("files")), FullTecrisLines())});
    ModalAnswers modal;
    modal.then([](QWidget *window) {
        auto *list = qobject_cast<frmCorinsC *>(window);
        ASSERT_NE(list, nullptr);
        // The list shows these two names although the form has no use for them; the model still
        // ends with no route.
        EXPECT_EQ(list->Data(0), "利根川,荒川");
        EXPECT_EQ(list->Check(9), 1);
        list->cmdOK->click();
    });
    w.cmdReadFileT->click();
    settle();
    EXPECT_TRUE(modal.done());
    EXPECT_TRUE(answers.messages.isEmpty());
    EXPECT_EQ(w.txtKojiName->text(), "利根川護岸詳細設計業務");
    EXPECT_EQ(w.dtpKojiEnd->date(), QDate(2006, 3, 31));
    EXPECT_EQ(w.txtOrderCodeKKC->text(), "10103001");
    EXPECT_EQ(w.txtOrderL->text(), "国土交通省");
    // The model may hold blank rows, so each row is compared with a default one instead of
    // expecting an empty list.
    for (const AddressRow &row : w.model().AddressRows())
        EXPECT_EQ(row, AddressRow{}) << "the building-works form takes no address";
    EXPECT_EQ(w.model().RouteCount(), 0);
}

} // namespace
