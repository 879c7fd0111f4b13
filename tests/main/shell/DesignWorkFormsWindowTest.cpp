// The version-3 design-work information window of a design-work project through the main window's
// command, with the real information library and masters of the install folder: every page filled
// with the pickers, a route with its sub-tabs and stations, boundary boxes typed and pasted, saved by
// OK; the record in the project's design-work file and every control as entered when the command
// opens the window again.
#include "MainWindowProject.h"
#include "ProjectTestSupport.h"

#include "categories/mdlRuleCommon.h"
#include "info/design/record/mdlGyomuDB.h"
#include "support/ModalAnswers.h"
#include "support/Waits.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>

using namespace dt;
using dt::test::ButtonNamed;
using dt::test::MainWindowProject;
using dt::test::PickRow;
using dt::test::ModalAnswers;

namespace DT_FILE_LOCAL {

// Enters a version-3 design-work record through the real window, checks it in the project's file,
// then reopens the window and compares its controls. The free helpers imitate the user: they move
// the keyboard focus, send keys or set text, and run the event loop a few times so that focus and
// conversion handlers finish before the next step. The fixture's fill() goes through the pages in
// tab order and queues each picker's handler in the shared ModalAnswers as it goes. The second
// opening ends with cancel, so the stored record must equal the one read before it.
void settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// A control of the window itself, not of a pop-up it made (the station pop-up has its own cmdOK).
template <typename T>
T *ownChild(QWidget *window, const char *name)
{
    for (T *found : window->findChildren<T *>(QString::fromLatin1(name)))
        if (found->window() == window)
            return found;
    // A missing control is reported as a non-fatal failure, because a fatal assertion cannot be
    // used in a function that returns a value.
    ADD_FAILURE() << "no control " << name;
    return nullptr;
}

// A table cell that was never given an item reads as empty text, the same as a cell holding an
// empty string.
QString cell(QWidget *window, const char *grid, int row, int column)
{
    const QTableWidgetItem *item = ownChild<QTableWidget>(window, grid)->item(row, column);
    return item ? item->text() : QString();
}

// Keys typed one by one, as the user types them, into the control that has the focus in the window
// of `in` (first `in` itself, then wherever the keys before moved the focus).
void typeKeys(QWidget *in, const QString &text)
{
    // A fatal assertion leaves only this helper; the caller carries on with its next statement.
    ASSERT_TRUE(test::FocusActive(in)) << in->objectName().toStdString() << " did not take the keyboard focus";
    settle();
    for (const QChar c : text) {
        // The target is looked up again for each character, because a box that is full passes the
        // focus on. Typing 1394539 thus spreads over three boxes as 139, 45 and 39.
        QWidget *focused = test::WaitForFocusWidget(in->window());
        ASSERT_NE(focused, nullptr) << "no control has the keyboard focus to type \"" << QString(c).toStdString() << "\" into";
        // The event carries key code 0, so the receiver has only the character's text to go by.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(focused, &press);
        settle();
    }
}

// A field entered, given its text and left, so that it is converted and kept.
void typeAndLeave(QWidget *form, QWidget *field, const QString &text)
{
    ASSERT_TRUE(test::FocusActive(field)) << test::nameOf(field) << " did not take the keyboard focus";
    settle();
    // A combo box gets its edit text and not a list choice, so values outside its list can be
    // entered too.
    if (auto *combo = qobject_cast<QComboBox *>(field))
        combo->setEditText(text);
    else if (auto *edit = qobject_cast<QLineEdit *>(field))
        edit->setText(text);
    // The cancel button serves only as a place to move the focus to. It is never clicked here, so
    // the window stays open.
    QPushButton *cancel = ownChild<QPushButton>(form, "cmdCancel");
    ASSERT_TRUE(test::FocusActive(cancel)) << "the field was not left: " << test::nameOf(cancel) << " did not take the keyboard focus";
    settle();
}

class DesignWorkFormsWindow : public MainWindowProject
{
protected:
    // The window itself is set up in the test and not here, since that is where the standard's
    // version is chosen.
    void SetUp() override
    {
        MainWindowProject::SetUp();
        test::UseInstallFolder();
    }

    // The record as the version-3 window reads it from the project's design-work file.
    GyomuRecord storedRecord()
    {
        // Each call opens and closes the file anew, so the test can compare the state before and
        // after the second opening.
        const dao::WorkspacePtr ws = dao::DBEngine::CreateWorkspace(QString(), QString(), QString());
        const dao::DatabasePtr db = OpenGyomuFile(ws, GetProjectFolder() + QStringLiteral("/design.dt"), ui::Seam());
        EXPECT_NE(db, nullptr);
        const GyomuRecord record = LoadGyomuRecord(db, GyomuVersion::V3, ui::Seam());
        if (db)
            db->Close();
        ws->Close();
        return record;
    }

    // The command opens the window; the answers for the window and the pickers it opens are in `modals`.
    void showInformation(ModalAnswers &modals)
    {
        // Returns when the window has closed. Handlers may still be added during the call, as
        // fill() does, provided they are queued before the window they answer opens.
        run("SHOW_KOJIINFO");
        EXPECT_TRUE(modals.done());
        EXPECT_TRUE(modals.unexpected.isEmpty()) << modals.unexpected.join(u'\n').toStdString();
    }

    // Every page of the window filled; the pickers' answers follow in `modals`.
    static void fill(QWidget *form, ModalAnswers &modals, ui::ScriptedAnswerer &answers)
    {
        // Standard type 4, set by the test, is what leads to this form.
        ASSERT_EQ(form->objectName(), "frmGyomuInfo3");
        auto *pages = ownChild<QTabWidget>(form, "tabMain");

        // 業務件名等
        ownChild<QComboBox>(form, "cboTecrisVer")->setCurrentIndex(0);
        // The full-width digits are converted when the field is left and are stored as "12345".
        typeAndLeave(form, ownChild<QLineEdit>(form, "txtGyomuNo"), QStringLiteral("１２３４５"));
        ownChild<QLineEdit>(form, "txtGyomuCode")->setText(QStringLiteral("D-2026-01"));
        ownChild<QLineEdit>(form, "txtGyomuName")->setText(QStringLiteral("国道1号詳細設計業務"));
        // The handler must be queued before the click below, because the click does not return
        // until the picker is closed. Adding leaves this picker open, hence the separate close
        // button. The codes 13 and 104 join to 13104.
        modals.then([](QWidget *picker) {
            PickRow(picker, 0, QStringLiteral("13: 東京都"));
            PickRow(picker, 1, QStringLiteral("104: 新宿区"));
            ButtonNamed(picker, QStringLiteral("追加(&A)"))->click();
            ButtonNamed(picker, QStringLiteral("閉じる(&C)"))->click();
        });
        ownChild<QPushButton>(form, "cmdAddAddress")->click();
        ownChild<QDateEdit>(form, "dtpGyomuBegin")->setDate(QDate(2026, 4, 1));
        ownChild<QDateEdit>(form, "dtpGyomuEnd")->setDate(QDate(2027, 3, 31));

        // 場所情報/施設情報: the east row typed (the boxes move on by themselves), the others pasted.
        pages->setCurrentIndex(1);
        // The entry at index 1 is the one shown and stored as "01".
        ownChild<QComboBox>(form, "cboLand")->setCurrentIndex(1);
        // Key by key and not by setting text, because the automatic move between boxes is under
        // test: after the seventh digit the focus must have reached the west degrees.
        typeKeys(ownChild<QLineEdit>(form, "txtPlaceDEDo"), QStringLiteral("1394539"));
        EXPECT_TRUE(test::FocusComesTo(ownChild<QLineEdit>(form, "txtPlaceDWDo")));
        // The text has no east line, so the typed 139°45′39″ must remain while west, north and
        // south are filled from it.
        QApplication::clipboard()->setText(QStringLiteral("　西端: 139°45′36″\r\n　北端: 35°40′45″\r\n　南端: 35°40′42″"));
        // The paste asks a question, so its answer has to be scripted before the click.
        answers.answer(ui::Answer::Ok);
        ownChild<QPushButton>(form, "cmdRectPaste")->click();
        settle();
        ownChild<QComboBox>(form, "cboShisetsuName")->setEditText(QStringLiteral("新宿出張所"));

        // 水系-路線情報: a route picked from the master with its codes and two station rows, and a
        // second route typed.
        pages->setCurrentIndex(2);
        // In this form the add button makes an empty route without a picker; the picker belongs to
        // cmdEditRosen, which fills the current route.
        ownChild<QPushButton>(form, "cmdAddRosen")->click();
        // The chosen levels 1, 1 and 001 join to the route code 11001.
        modals.then([](QWidget *picker) {
            PickRow(picker, 0, QStringLiteral("1: 河川"));
            PickRow(picker, 1, QStringLiteral("1: 一級水系"));
            PickRow(picker, 2, QStringLiteral("001: 利根川"));
            ButtonNamed(picker, QStringLiteral("選択(&E)"))->click();
        });
        ownChild<QPushButton>(form, "cmdEditRosen")->click();
        typeAndLeave(form, ownChild<QComboBox>(form, "cboDivision"), QStringLiteral("1"));
        // These grids serve whichever route is current, so the same three pointers stay in use
        // after the second route is added.
        auto *kasen = ownChild<QTableWidget>(form, "vfaKasenCode");
        auto *lr = ownChild<QTableWidget>(form, "vfaLRCode");
        auto *sokuten = ownChild<QTableWidget>(form, "vfaPlaceSokuten");
        kasen->item(0, 1)->setText(QStringLiteral("8503010001"));
        // The single digit is padded and comes back as "01".
        lr->item(0, 1)->setText(QStringLiteral("1"));
        sokuten->setFocus();
        // One pop-up follows for the start and one for the end of the range. The handlers run
        // after the loop has finished, so they capture the two values by copy.
        for (const auto &[number, metres] : {std::pair{"12", "5"}, {"13", "20"}})
            modals.then([number, metres](QWidget *popup) {
                ASSERT_EQ(popup->objectName(), "frmInputSokuten");
                ownChild<QLineEdit>(popup, "txtPalam1")->setText(QString::fromLatin1(number));
                ownChild<QLineEdit>(popup, "txtPalam2")->setText(QString::fromLatin1(metres));
                ownChild<QPushButton>(popup, "cmdOK")->click();
            });
        // Columns 1 and 2 of this row are the start and end of one range. The double click is
        // emitted by hand, with the current cell set first as a real click would do.
        sokuten->setCurrentCell(1, 1);
        emit sokuten->cellDoubleClicked(1, 1);
        settle();
        // The first pop-up must be answered before the second cell is opened, as the answers are
        // taken in order: 12 and 5 for the start, 13 and 20 for the end.
        sokuten->setCurrentCell(1, 2);
        emit sokuten->cellDoubleClicked(1, 2);
        settle();
        // The second route's boxes and river code typed, and sub-tab 1 clicked with the focus still in
        // the name box (a sub-tab takes no focus of its own).
        ownChild<QPushButton>(form, "cmdAddRosen")->click();
        typeAndLeave(form, ownChild<QLineEdit>(form, "txtGyomuRosenCode"), QStringLiteral("99999"));
        // The grid now belongs to the second route. Writing here must leave the first route's
        // 8503010001 alone, which the stored record confirms later.
        kasen->item(0, 1)->setText(QStringLiteral("8503010002"));
        auto *name = ownChild<QLineEdit>(form, "txtGyomuRosen");
        ASSERT_TRUE(test::FocusActive(name)) << "the route's name box did not take the keyboard focus";
        settle();
        // The name is set while the box keeps the focus, so no leaving event stores it; switching
        // the sub-tab has to do that.
        name->setText(QStringLiteral("境川"));
        auto *routes = ownChild<QTabBar>(form, "tabRosenInfo");
        routes->setCurrentIndex(0);
        settle();
        // The shared name box must now show the first route again, and switching back must bring
        // 境川 and its river code from what was kept.
        EXPECT_TRUE(name->text().endsWith(QStringLiteral("利根川"))) << name->text().toStdString();
        routes->setCurrentIndex(1);
        settle();
        EXPECT_EQ(name->text(), "境川");
        EXPECT_EQ(kasen->item(0, 1)->text(), "8503010002");
        // OK is later clicked with the first route current, so the second must be saved from the
        // kept data and not from the boxes on screen.
        routes->setCurrentIndex(0);
        settle();

        // 発注者/受注者: the orderer picked by its TECRIS code.
        pages->setCurrentIndex(3);
        // The picker starts from this code, so its handler accepts the offered orderer without
        // choosing a row.
        ownChild<QLineEdit>(form, "txtOrderCodeKKD")->setText(QStringLiteral("10103001"));
        modals.then([](QWidget *orderer) { ButtonNamed(orderer, QStringLiteral("選択(&E)"))->click(); });
        ownChild<QPushButton>(form, "cmdOrder")->click();
        ownChild<QLineEdit>(form, "txtOrderChargeName")->setText(QStringLiteral("国交 太郎"));
        // This combo box is left again after typing, while the company name below is set directly.
        typeAndLeave(form, ownChild<QComboBox>(form, "cboCompCode"), QStringLiteral("1234567890"));
        ownChild<QComboBox>(form, "cboCompName")->setEditText(QStringLiteral("新宿設計株式会社"));

        // 業務情報: the work content, a field code and a keyword from their pickers.
        pages->setCurrentIndex(4);
        // The index counts from 0 but the record from 1: index 2 is stored as 3.
        ownChild<QComboBox>(form, "cboGyomuNaiyo")->setCurrentIndex(2);
        // The four levels 01, 1, 201 and 1 join to the field code 0112011.
        modals.then([](QWidget *picker) {
            PickRow(picker, 0, QStringLiteral("01: 河川、砂防及び海岸・海洋"));
            PickRow(picker, 1, QStringLiteral("1: 河川"));
            PickRow(picker, 2, QStringLiteral("201: 設計"));
            PickRow(picker, 3, QStringLiteral("1: 堤防"));
            ButtonNamed(picker, QStringLiteral("選択(&E)"))->click();
        });
        ownChild<QPushButton>(form, "cmdAddBunyaCode")->click();
        // The first column only narrows the list; the keyword entered is the second choice, 護岸.
        modals.then([](QWidget *picker) {
            PickRow(picker, 0, QStringLiteral("河川"));
            PickRow(picker, 1, QStringLiteral("護岸"));
            ButtonNamed(picker, QStringLiteral("選択(&E)"))->click();
        });
        ownChild<QPushButton>(form, "cmdAddKeyword")->click();
        ownChild<QPlainTextEdit>(form, "txtGyomuGaiyo")->setPlainText(QStringLiteral("国道1号の詳細設計"));

        // その他: every reserve line, the empty one too.
        ownChild<QPlainTextEdit>(form, "txtGyomuReserve")->setPlainText(QStringLiteral("備考一\n\n備考三"));
        // Closes the window and saves, with no further question expected: the coordinates entered
        // here are in range.
        ownChild<QPushButton>(form, "cmdOK")->click();
    }
};

// The first opening writes the record, the second only reads it. The block in between ends the
// first pass's handlers and answers before new ones are made.
TEST_F(DesignWorkFormsWindow, AVersion3ProjectsInformationIsEnteredWithThePickersAndComesBack)
{
    SetUpWindow(0, true);
    StandardTypes types{};
    // The value 4 selects the version-3 form, and storedRecord() reads with the matching
    // GyomuVersion::V3.
    types[standard::IndexD] = 4;
    SetStandardTypes(types);
    {
        ModalAnswers modals;
        ui::ScriptedAnswerer answers;
        // `modals` is captured by reference because fill() adds the pickers' handlers to it while
        // this one is still running.
        modals.then([&](QWidget *form) { fill(form, modals, answers); });
        showInformation(modals);
        // The paste's question is the one message.
        EXPECT_EQ(answers.messages.size(), 1) << answers.messages.value(1).text.toStdString();
    }
    EXPECT_TRUE(window->projectOpen());

    // The record in the design-work file.
    const GyomuRecord r = storedRecord();
    EXPECT_TRUE(r.complete);
    // Compared as one list, so a failure shows the neighbouring fields as well. Dates are stored
    // as eight digits without separators.
    EXPECT_EQ((QStringList{r.TecrisVersion, r.GyomuNo, r.GyomuCode, r.GyomuName, r.GyomuBegin, r.GyomuEnd, r.Land}),
              (QStringList{"4.0", "12345", "D-2026-01", "国道1号詳細設計業務", "20260401", "20270331", "01"}));
    // Degrees take three digits, so north 35°40′45″ is stored as "0354045" and west 139°45′36″ as
    // "1394536".
    EXPECT_EQ((QStringList{r.PlaceDW, r.PlaceDE, r.PlaceDN, r.PlaceDS}), (QStringList{"1394536", "1394539", "0354045", "0354042"}));
    EXPECT_EQ((QStringList{r.ShisetsuName, r.OrderCode, r.OrderName, r.OrderChargeName, r.CompCode, r.CompName}),
              (QStringList{"新宿出張所", "10103001", "国土交通省関東地方整備局東京国道事務所", "国交 太郎", "1234567890", "新宿設計株式会社"}));
    EXPECT_EQ(r.GyomuNaiyo, 3);
    EXPECT_EQ(r.GyomuGaiyo, "国道1号の詳細設計");
    // The sizes are asserted, not merely expected, because the entries are indexed right after.
    ASSERT_EQ(r.addresses.size(), 1);
    EXPECT_EQ(r.addresses[0].AddrCode, "13104");
    EXPECT_EQ(r.addresses[0].Addr, "東京都新宿区");
    ASSERT_EQ(r.routes.size(), 2);
    EXPECT_EQ(r.routes[0].RosenCode, "11001");
    EXPECT_TRUE(r.routes[0].Rosen.endsWith(QStringLiteral("利根川"))) << r.routes[0].Rosen.toStdString();
    EXPECT_EQ(r.routes[0].RoadDivision, "1");
    EXPECT_EQ(r.routes[0].riverCodes, QStringList{"8503010001"});
    EXPECT_EQ(r.routes[0].lrCodes, QStringList{"01"});
    ASSERT_EQ(r.routes[0].stations.size(), 1);
    const PlaceRangeEntry &station = r.routes[0].stations[0];
    // Number and metres are stored apart and padded to four and three digits; the grid shows the
    // same start as "0012+005".
    EXPECT_EQ((QStringList{station.startNumber, station.startMetres, station.endNumber, station.endMetres}),
              (QStringList{"0012", "005", "0013", "020"}));
    EXPECT_EQ(r.routes[1].RosenCode, "99999");
    EXPECT_EQ(r.routes[1].Rosen, "境川");
    EXPECT_EQ(r.routes[1].riverCodes, QStringList{"8503010002"});
    EXPECT_EQ(r.bunyaCodes, QStringList{"0112011"});
    EXPECT_EQ(r.keywords, QStringList{"護岸"});
    // The blank line in the middle must survive as an empty entry, or the third line would move
    // up.
    EXPECT_EQ(r.reserveLines, (QStringList{"備考一", "", "備考三"}));

    // Reopened by the command: every control as entered.
    ModalAnswers modals;
    QStringList seen;
    modals.then([&](QWidget *form) {
        // The values are collected in a fixed sequence that has to match the expected list below
        // entry by entry.
        seen << ownChild<QComboBox>(form, "cboTecrisVer")->currentText() << ownChild<QLineEdit>(form, "txtGyomuNo")->text()
             << ownChild<QLineEdit>(form, "txtGyomuCode")->text() << ownChild<QLineEdit>(form, "txtGyomuName")->text()
             << cell(form, "vfaGyomuAddress", 0, 0) << cell(form, "vfaGyomuAddress", 0, 1)
             << ownChild<QDateEdit>(form, "dtpGyomuBegin")->date().toString(Qt::ISODate)
             << ownChild<QDateEdit>(form, "dtpGyomuEnd")->date().toString(Qt::ISODate) << ownChild<QComboBox>(form, "cboLand")->currentText();
        for (const char *name : {"txtPlaceDWDo", "txtPlaceDWFun", "txtPlaceDWByou", "txtPlaceDEDo", "txtPlaceDEFun", "txtPlaceDEByou",
                                 "txtPlaceDNDo", "txtPlaceDNFun", "txtPlaceDNByou", "txtPlaceDSDo", "txtPlaceDSFun", "txtPlaceDSByou"})
            seen << ownChild<QLineEdit>(form, name)->text();
        seen << ownChild<QComboBox>(form, "cboShisetsuName")->currentText();
        auto *routes = ownChild<QTabBar>(form, "tabRosenInfo");
        // The window opens with the first route current, so these boxes are read before any
        // switch. The route name is cut to its last three characters because the master may put
        // text before 利根川.
        seen << QString::number(routes->count()) << ownChild<QLineEdit>(form, "txtGyomuRosenCode")->text()
             << ownChild<QLineEdit>(form, "txtGyomuRosen")->text().right(3) << ownChild<QComboBox>(form, "cboDivision")->currentText()
             << cell(form, "vfaKasenCode", 0, 1) << cell(form, "vfaLRCode", 0, 1) << cell(form, "vfaPlaceSokuten", 1, 1)
             << cell(form, "vfaPlaceSokuten", 1, 2);
        // The second route's values appear in the same boxes, so the switch has to be settled
        // before they are read.
        routes->setCurrentIndex(1);
        settle();
        seen << ownChild<QLineEdit>(form, "txtGyomuRosenCode")->text() << ownChild<QLineEdit>(form, "txtGyomuRosen")->text()
             << cell(form, "vfaKasenCode", 0, 1) << ownChild<QLineEdit>(form, "txtOrderCodeKKD")->text() << ownChild<QLineEdit>(form, "txtOrderName")->text()
             << ownChild<QLineEdit>(form, "txtOrderChargeName")->text() << ownChild<QComboBox>(form, "cboCompCode")->currentText()
             << ownChild<QComboBox>(form, "cboCompName")->currentText()
             << QString::number(ownChild<QComboBox>(form, "cboGyomuNaiyo")->currentIndex()) << cell(form, "vfaBunyaCode", 0, 0)
             << cell(form, "vfaKeyword", 0, 0) << ownChild<QPlainTextEdit>(form, "txtGyomuGaiyo")->toPlainText()
             << ownChild<QPlainTextEdit>(form, "txtGyomuReserve")->toPlainText();
        // Leaves by cancel, so that the last check can show the file unchanged.
        ownChild<QPushButton>(form, "cmdCancel")->click();
    });
    showInformation(modals);
    // Joined to one string so that a mismatch shows the whole sequence. The reserve text comes
    // back with a line break after its last line as well, which was not in the text entered.
    EXPECT_EQ(seen.join(u'|').toStdString(), QStringList({"4.0", "12345", "D-2026-01", "国道1号詳細設計業務", "13104", "東京都新宿区", "2026-04-01", "2027-03-31", "01",
                                 "139", "45", "36", "139", "45", "39", "035", "40", "45", "035", "40", "42", "新宿出張所",
                                 "2", "11001", "利根川", "1", "8503010001", "01", "0012+005", "0013+020",
                                 "99999", "境川", "8503010002", "10103001", "国土交通省関東地方整備局東京国道事務所", "国交 太郎", "1234567890",
                                 "新宿設計株式会社", "2", "0112011", "護岸", "国道1号の詳細設計", "備考一\n\n備考三\n"}).join(u'|').toStdString());
    EXPECT_EQ(storedRecord(), r) << "cancel writes nothing";
}

} // namespace
