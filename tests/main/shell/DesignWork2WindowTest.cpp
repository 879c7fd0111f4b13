// The design-work information window of a 2001-standard design-work project through the main
// window's command, with the real information library and masters of the install folder: every page
// filled with the pickers, a route, station and boundary boxes typed and pasted, saved by OK; every
// value back when the command opens the window again, where a TECRIS file fills the ticked items.
#include "InfoWindowDriving.h"
#include "MainWindowProject.h"
#include "ProjectTestSupport.h"

#include "categories/mdlRuleCommon.h"
#include "info/design/record/mdlGyomuDB.h"
#include "support/ModalAnswers.h"
#include "support/RegistrationFiles.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QPlainTextEdit>
#include <QTableWidget>

using namespace dt;
using namespace dt::test;

namespace DT_FILE_LOCAL {

// Drives the information window through a full round trip: the fixture prepares a design-work
// project, the command opens the window, queued handlers fill it and its pickers, and the result
// is read back both from the design-work file and from the reopened window. ModalAnswers supplies
// the handlers for modal windows while ScriptedAnswerer takes the message questions and the file
// choice. Handlers have to be queued in the order in which the windows appear. The second pass
// depends on what the first one saved, so the two cannot be swapped or run alone.
class DesignWork2Window : public MainWindowProject
{
protected:
    void SetUp() override
    {
        MainWindowProject::SetUp();
        UseInstallFolder();
        // A design-work project of the August 2001 standard.
        SetUpWindow(0, true);
        StandardTypes types{};
        // The value 1 in this slot is what makes the command open frmGyomuInfo2; the remaining
        // slots stay zero from the braces.
        types[standard::IndexD] = 1;
        SetStandardTypes(types);
    }

    // The windows run inside run(), so their handlers must be queued before the call. Afterwards
    // done() tells whether the queue was used up, and `unexpected` names windows that came up with
    // no handler waiting.
    void showInformation(ModalAnswers &modals)
    {
        run("SHOW_KOJIINFO");
        EXPECT_TRUE(modals.done());
        EXPECT_TRUE(modals.unexpected.isEmpty()) << modals.unexpected.join(u'\n').toStdString();
    }

    // Opens the file through a workspace of its own, so the result shows what was written and not
    // what the window holds. A file that does not open fails the test but still yields an empty
    // record, because a fatal assertion cannot be used in a function that returns a value.
    GyomuRecord storedRecord() const
    {
        const dao::WorkspacePtr ws = dao::DBEngine::CreateWorkspace(QString(), QString(), QString());
        const dao::DatabasePtr db = OpenGyomuFile(ws, GetProjectFolder() + QStringLiteral("/design.dt"), ui::Seam());
        EXPECT_NE(db, nullptr);
        GyomuRecord record;
        if (db) {
            record = LoadGyomuRecord(db, GyomuVersion::V2, ui::Seam(), QDate(2026, 4, 1));
            db->Close();
        }
        ws->Close();
        return record;
    }

    // What the window shows of the record, page by page.
    static QStringList shown(QWidget *form)
    {
        auto *routes = child<QTableWidget>(form, "vfaGyomuRosen");
        auto *addresses = child<QTableWidget>(form, "vfaGyomuAddress");
        QStringList seen;
        seen << child<QLineEdit>(form, "txtGyomuNo")->text() << child<QLineEdit>(form, "txtGyomuCode")->text()
             << child<QLineEdit>(form, "txtGyomuName")->text();
        // Rows without a code are left out, so the length of the list depends on the rows filled:
        // 14 fixed entries plus one for each address and each route.
        for (int r = 0; r < addresses->rowCount(); ++r)
            if (addresses->item(r, 0) && !addresses->item(r, 0)->text().isEmpty())
                seen << addresses->item(r, 0)->text() + u' ' + addresses->item(r, 1)->text();
        for (int r = 0; r < routes->rowCount(); ++r)
            if (routes->item(r, 0) && !routes->item(r, 0)->text().isEmpty())
                seen << routes->item(r, 0)->text() + u' ' + routes->item(r, 1)->text();
        seen << child<QDateEdit>(form, "dtpGyomuBegin")->date().toString(Qt::ISODate)
             << child<QDateEdit>(form, "dtpGyomuEnd")->date().toString(Qt::ISODate);
        // The fourteen boxes become a single entry in the order station, east, west, north, south,
        // for example "0012 005 139 45 39 -05 10 02 035 40 45 035 40 42".
        QStringList boxes;
        for (const char *name : {"txtPlacePSn", "txtPlacePSm", "txtPlaceDEDo", "txtPlaceDEFun", "txtPlaceDEByou", "txtPlaceDWDo",
                                 "txtPlaceDWFun", "txtPlaceDWByou", "txtPlaceDNDo", "txtPlaceDNFun", "txtPlaceDNByou", "txtPlaceDSDo",
                                 "txtPlaceDSFun", "txtPlaceDSByou"})
            boxes << child<QLineEdit>(form, name)->text();
        seen << boxes.join(u' ') << child<QComboBox>(form, "cboShisetsuName")->currentText()
             << child<QLineEdit>(form, "txtOrderCodeKKD")->text() << child<QLineEdit>(form, "txtOrderName")->text()
             << child<QComboBox>(form, "cboCompName")->currentText() << child<QComboBox>(form, "cboGyomuNaiyo")->currentText();
        // Empty rows are kept here, unlike for addresses and routes, so the separators show which
        // row a value sits in: "0112011||" is the first of three rows filled.
        for (const char *list : {"vfaBunyaCode", "vfaKeyword"}) {
            QStringList cells;
            auto *grid = child<QTableWidget>(form, list);
            for (int r = 0; r < grid->rowCount(); ++r)
                cells << (grid->item(r, 0) ? grid->item(r, 0)->text() : QString());
            seen << cells.join(u'|');
        }
        seen << child<QPlainTextEdit>(form, "txtGyomuGaiyo")->toPlainText();
        return seen;
    }
};

TEST_F(DesignWork2Window, TheInformationIsEnteredWithThePickersComesBackAndTakesATecrisFile)
{
    {
        // The block ends the life of the first pass's handlers and answers before the second pass
        // creates its own.
        ModalAnswers modals;
        ui::ScriptedAnswerer answers; // the paste and the range question answered OK
        // Each picker button clicked here opens a nested modal window, so the handlers queued
        // below must follow the order of these clicks: address, route, orderer, field code,
        // keyword.
        modals.then([](QWidget *form) {
            ASSERT_EQ(form->objectName(), "frmGyomuInfo2");
            // Leaving the field converts it: the full-width digits come back as "12345".
            TypeAndLeave(form, "txtGyomuNo", QStringLiteral("１２３４５"));
            child<QLineEdit>(form, "txtGyomuCode")->setText(QStringLiteral("D-2002-01"));
            child<QLineEdit>(form, "txtGyomuName")->setText(QStringLiteral("利根川堤防設計業務"));
            child<QPushButton>(form, "cmdAddAddress")->click();
            child<QPushButton>(form, "cmdAddRosen")->click();
            child<QDateEdit>(form, "dtpGyomuBegin")->setDate(QDate(2002, 4, 1));
            child<QDateEdit>(form, "dtpGyomuEnd")->setDate(QDate(2003, 3, 31));
            // Leaving pads with zeros, so 12 and 5 come back as "0012" and "005".
            TypeAndLeave(form, "txtPlacePSn", QStringLiteral("12"));
            TypeAndLeave(form, "txtPlacePSm", QStringLiteral("5"));
            // The west degrees are negative on purpose, to bring up the range question when OK is
            // clicked.
            for (const auto &[name, text] : {std::pair{"txtPlaceDEDo", "139"}, {"txtPlaceDEFun", "45"}, {"txtPlaceDEByou", "39"},
                                             {"txtPlaceDWDo", "-5"}, {"txtPlaceDWFun", "10"}, {"txtPlaceDWByou", "2"}})
                TypeAndLeave(form, name, QString::fromUtf8(text));
            // The text holds only north and south, so the east and west values typed above must
            // survive the paste.
            QApplication::clipboard()->setText(QStringLiteral("　北端: 35°40′45″\r\n　南端: 35°40′42″"));
            child<QPushButton>(form, "cmdRectPaste")->click();
            child<QComboBox>(form, "cboShisetsuName")->setEditText(QStringLiteral("利根川出張所"));
            // The code has to be in place before cmdOrder is clicked: the orderer's handler
            // selects no row and just accepts what the picker offers for it.
            child<QLineEdit>(form, "txtOrderCodeKKD")->setText(QStringLiteral("10103001"));
            child<QPushButton>(form, "cmdOrder")->click();
            child<QComboBox>(form, "cboCompName")->setEditText(QStringLiteral("利根設計株式会社"));
            child<QComboBox>(form, "cboGyomuNaiyo")->setCurrentIndex(2);
            // The current row is set first, and the picked code is expected in that row.
            child<QTableWidget>(form, "vfaBunyaCode")->setCurrentCell(0, 0);
            child<QPushButton>(form, "cmdBunyaCode")->click();
            child<QTableWidget>(form, "vfaKeyword")->setCurrentCell(0, 0);
            child<QPushButton>(form, "cmdKeyword")->click();
            child<QPlainTextEdit>(form, "txtGyomuGaiyo")->setPlainText(QStringLiteral("利根川堤防の設計"));
            child<QPushButton>(form, "cmdOK")->click();
        });
        // This picker stays open after cmdAdd and is closed separately. Prefecture 13 and city 104
        // join to the address code 13104.
        modals.then([](QWidget *picker) {
            pickRow(picker, 0, QStringLiteral("13: 東京都"));
            pickRow(picker, 1, QStringLiteral("104: 新宿区"));
            child<QPushButton>(picker, "cmdAdd")->click();
            child<QPushButton>(picker, "cmdClose")->click();
        });
        // The three choices join to the route code: 1, 1 and 001 give 11001.
        modals.then([](QWidget *rosen) {
            pickRow(rosen, 0, QStringLiteral("1: 河川"));
            pickRow(rosen, 1, QStringLiteral("1: 一級水系"));
            pickRow(rosen, 2, QStringLiteral("001: 利根川"));
            child<QPushButton>(rosen, "cmdAdd")->click();
        });
        modals.then([](QWidget *orderer) { child<QPushButton>(orderer, "cmdAdd")->click(); });
        // The four levels join to one field code: 01, 1, 201 and 1 give 0112011.
        modals.then([](QWidget *bunya) {
            pickRow(bunya, 0, QStringLiteral("01: 河川、砂防及び海岸・海洋"));
            pickRow(bunya, 1, QStringLiteral("1: 河川"));
            pickRow(bunya, 2, QStringLiteral("201: 設計"));
            pickRow(bunya, 3, QStringLiteral("1: 堤防"));
            child<QPushButton>(bunya, "cmdAdd")->click();
        });
        // Only the choice in the second column is entered; the first narrows the list.
        modals.then([](QWidget *keyword) {
            pickRow(keyword, 0, QStringLiteral("河川"));
            pickRow(keyword, 1, QStringLiteral("護岸"));
            child<QPushButton>(keyword, "cmdAdd")->click();
        });
        showInformation(modals);
        // The paste asks first and OK asks second. The count is asserted because both entries are
        // indexed next.
        ASSERT_EQ(answers.messages.size(), 2);
        EXPECT_EQ(answers.messages[0].title, "境界座標の貼り付け");
        EXPECT_TRUE(answers.messages[1].text.startsWith(QStringLiteral("・西経(度)が 0 度を下回っています。")))
            << answers.messages[1].text.toStdString();
    }
    EXPECT_TRUE(window->projectOpen());
    const GyomuRecord saved = storedRecord();
    EXPECT_EQ(saved.GyomuName, "利根川堤防設計業務");
    // Degrees, minutes and seconds are stored without separators: -05, 10, 02 becomes "-051002",
    // and north 035, 40, 45 becomes "0354045".
    EXPECT_EQ(saved.PlaceDW, "-051002");
    EXPECT_EQ(saved.PlaceDN, "0354045");

    // Reopened: every value is back. Then a TECRIS file fills what is left ticked (not the office
    // name) and OK keeps it.
    const QString file = WriteTecrisFile(GetProjectFolder() + QStringLiteral("/KEIYAKU.FD"), TecrisContractLines());
    ASSERT_FALSE(file.isEmpty());
    QStringList before, after;
    ModalAnswers modals;
    ui::ScriptedAnswerer answers;
    answers.choose({file});
    // Both snapshots come from the same open window. The click on cmdReadFileT returns once the
    // item list has been answered, so `after` already holds the file's values.
    modals.then([&](QWidget *form) {
        before = shown(form);
        child<QPushButton>(form, "cmdReadFileT")->click();
        after = shown(form);
        child<QPushButton>(form, "cmdOK")->click();
    });
    modals.then([](QWidget *list) {
        EXPECT_STREQ(list->metaObject()->className(), "dt::frmTecris");
        child<QCheckBox>(list, "chkTitle_9")->click();
        child<QPushButton>(list, "cmdOK")->click();
    });
    showInformation(modals);
    // One address and one route on top of the 14 fixed entries make 16, which also puts the route
    // at index 4.
    ASSERT_EQ(before.size(), 16) << before.join(u'\n').toStdString();
    const QString rosen = before[4];
    // The name comes from the master and may have text before 利根川, so only its two ends are
    // checked.
    EXPECT_TRUE(rosen.startsWith(QStringLiteral("11001 ")) && rosen.endsWith(QStringLiteral("利根川"))) << rosen.toStdString();
    EXPECT_EQ(before, (QStringList{"12345", "D-2002-01", "利根川堤防設計業務", "13104 東京都新宿区", rosen, "2002-04-01", "2003-03-31",
                                   "0012 005 139 45 39 -05 10 02 035 40 45 035 40 42", "利根川出張所", "10103001",
                                   "国土交通省関東地方整備局東京国道事務所", "利根設計株式会社", "設計", "0112011||", "護岸||||",
                                   "利根川堤防の設計"}));
    // Field codes and keywords go into empty rows only, a listed keyword not twice; a route listed
    // with the same code and name is not listed again.
    QStringList expected{"1234567890", "D-001", "河川堤防設計業務", "13104 東京都新宿区", "13101 千代田区", rosen};
    // The file gives the route as plain 利根川. If the master's name is longer, the two differ and
    // code 11001 is expected twice.
    if (rosen != QStringLiteral("11001 利根川"))
        expected << QStringLiteral("11001 利根川");
    // The coordinates, office, company and work content are the same as before, while the dates,
    // orderer code and outline are now the file's.
    expected << "11002 荒川" << "2005-04-01" << "2006-03-31" << "0012 005 139 45 39 -05 10 02 035 40 45 035 40 42" << "利根川出張所"
             << "T0103001" << "国土交通省関東地方整備局東京国道事務所" << "利根設計株式会社" << "設計" << "0112011|0101|0102"
             << "護岸|堤防|||" << "堤防の詳細設計";
    EXPECT_EQ(after, expected);
    ASSERT_EQ(answers.messages.size(), 1); // the negative west value asked about again
    EXPECT_TRUE(answers.messages[0].text.startsWith(QStringLiteral("・西経(度)が 0 度を下回っています。")));
    const GyomuRecord read = storedRecord();
    // The file keeps dates as eight digits, where the window snapshot shows 2005-04-01.
    EXPECT_EQ(read.GyomuNo, "1234567890");
    EXPECT_EQ(read.GyomuBegin, "20050401");
    EXPECT_EQ(read.OrderName, "国土交通省関東地方整備局東京国道事務所");
    EXPECT_EQ(read.keywords.value(1), "堤防");
}

} // namespace
