// The construction-information windows of a civil 02-family project and of a building-works project
// through the main window's command, with the real information library and masters of the install
// folder: every page filled with the pickers, saved by OK, every value back when the command opens the
// window again, the building form's contract price stored as digits and a price that is no number
// refused; then each project delivered through the export wizard, its XML valid against the DTDs it
// names, and the data check of the delivery with no finding about the project's information.
#include "MainWindowProject.h"
#include "ProjectTestSupport.h"

#include "categories/mdlRuleCommon.h"
#include "database/mdlDTDB.h"
#include "support/DeliveryValidation.h"
#include "support/ModalAnswers.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTimer>

using namespace dt;
using dt::test::MainWindowProject;
using dt::test::ModalAnswers;

namespace DT_FILE_LOCAL {

using test::AnswerWorkTypeAndOrderer;
using test::FormChild;
using test::TypeAndLeave;

// Both tests follow the same course: open the project's window with their own index standard,
// queue what to do in the form, run the command, run it again to read the values, and end with
// deliverAndCheck. The steps share one project and one main window, so the delivery checks what
// the first OK stored. A step moved or left out changes what the later ones see.
class ConstructionFormsWindow : public MainWindowProject
{
protected:
    // The base comes first, then the install folder is put in use. No main window is opened here,
    // as the two tests need different index standards; each starts with its own SetUpWindow call.
    void SetUp() override
    {
        MainWindowProject::SetUp();
        test::UseInstallFolder();
    }

    // The command opens the window; `look` sees it and closes it. The answers for the pickers the look
    // opens follow it in `modals`.
    void showInformation(ModalAnswers &modals)
    {
        // The answers must be queued before this call, as nothing is added between the command and
        // the checks after it. A queued answer that was never used fails done(), and a window
        // nobody expected is named in the failure text.
        run("SHOW_KOJIINFO");
        EXPECT_TRUE(modals.done());
        EXPECT_TRUE(modals.unexpected.isEmpty()) << modals.unexpected.join(u'\n').toStdString();
    }

    // The project delivered through the export wizard into a folder, every XML file of it valid against
    // the DTD it names, and the data check of the delivery: nothing found about the project's
    // information (工事管理).
    void deliverAndCheck(const QList<int> &pagesSeen)
    {
        // DELIVERY is just a name under the scratch folder at this point; nothing here creates it.
        const QString medium = test::NewScratchFolder(QStringLiteral("medium")) + QStringLiteral("/DELIVERY");
        // The command is passed as a lambda so that the helper starts the export itself, with its
        // answers for the wizard's modal pages around it.
        const test::WizardDelivery delivery = test::DeliverThroughWizard([this] { run("FILE_XMLEXPORT"); }, medium);
        EXPECT_TRUE(delivery.allAnswered);
        EXPECT_TRUE(delivery.unexpected.isEmpty()) << delivery.unexpected.join(u'\n').toStdString();
        // The comparison covers order as well as content. The two tests differ in one page: the
        // civil project passes page 2 where the building project passes page 3. Neither passes
        // page 7.
        EXPECT_EQ(delivery.pagesSeen, pagesSeen);
        EXPECT_EQ(delivery.asked.size(), 2) << delivery.asked.join(u'\n').toStdString();
        const QString disk = medium + QStringLiteral("/DISK1");
        // An assert, because validation and data check below both read this disk folder. On
        // failure the text lists what the medium folder does hold. The assert leaves this helper
        // alone and not the test, which does no harm while the call stays the last statement of
        // each test.
        ASSERT_TRUE(QFileInfo::exists(disk + QStringLiteral("/INDEX_C.XML"))) << QDir(medium).entryList().join(u' ').toStdString();
        const QStringList invalid = test::ValidateTree(disk);
        EXPECT_TRUE(invalid.isEmpty()) << invalid.join(u'\n').toStdString();

        // The standard types are read from the project's database, so the project must still be
        // open after the export.
        const test::IndexFindings found = test::CheckIndexOfDelivery(window.get(), disk, ReadStandardTypes(GetProjectDB()));
        // An empty list of findings proves something only if the check really ran and read the
        // index; hence this assert and the minimum of 7 nodes before the findings are looked at.
        ASSERT_TRUE(found.checked);
        EXPECT_GE(found.nodesRead, 7);
        EXPECT_TRUE(found.findings.isEmpty()) << found.findings.join(u'\n').toStdString();
        // Without this assert the loop below would pass on an empty list without having compared
        // anything.
        ASSERT_FALSE(found.counts.isEmpty());
        // The space in front of the zero matters: a text ending in " 10個" also ends in "0個", but
        // not in " 0個", so ten findings are not taken for none.
        for (const QString &count : found.counts)
            EXPECT_TRUE(count.endsWith(QStringLiteral(" 0個"))) << count.toStdString();
        EXPECT_TRUE(window->isEnabled());
    }
};

// The first block fills and saves the form, the second reopens and reads it, and each has its own
// ModalAnswers and ScriptedAnswerer so that no answer or message carries over. Between them the
// test checks that the project is open and has taken the new name.
TEST_F(ConstructionFormsWindow, A02FamilyProjectsInformationIsEnteredWithThePickersComesBackAndIsDelivered)
{
    SetUpWindow(1, true);
    {
        ModalAnswers modals;
        ui::ScriptedAnswerer answers;
        // The lambda is queued here and runs later, while showInformation has the window open.
        modals.then([](QWidget *form) {
                ASSERT_EQ(form->objectName(), "frmKojiInfoC2");
                FormChild<QComboBox>(form, "cboKojiNendo")->setEditText(QStringLiteral("2003"));
                // Full-width digits are entered on purpose: the reopened form must show 123 in
                // plain digits.
                TypeAndLeave(form, "txtKojiNo", QStringLiteral("１２３"));
                FormChild<QComboBox>(form, "cboKojiRosen")->setEditText(QStringLiteral("一般国道20号"));
                FormChild<QLineEdit>(form, "txtKojiName")->setText(QStringLiteral("国道20号舗装工事"));
                auto *bunya = FormChild<QComboBox>(form, "cboKojiBunya");
                // The entry is chosen by its text from the list the form has loaded. If the text
                // were missing, findText would give -1, the box would have no selection, and the
                // comparison after reopening would fail.
                bunya->setCurrentIndex(bunya->findText(QStringLiteral("道路")));
                auto *gyoshu = FormChild<QComboBox>(form, "cboKojiGyosyu");
                gyoshu->setCurrentIndex(gyoshu->findText(QStringLiteral("舗装工事")));
                // This button, cmdAddAddress and cmdOrder below open the pickers; their answers
                // stand in the queue behind this lambda, in the order of the clicks. The picked
                // texts are not typed anywhere in the test, so finding them after reopening shows
                // that the choice reached the form and was stored.
                FormChild<QPushButton>(form, "cmdAddKosyu")->click();
                FormChild<QPushButton>(form, "cmdAddAddress")->click();
                FormChild<QDateEdit>(form, "dtpKojiBegin")->setDate(QDate(2003, 4, 1));
                FormChild<QDateEdit>(form, "dtpKojiEnd")->setDate(QDate(2004, 3, 31));
                FormChild<QPlainTextEdit>(form, "txtKojiNaiyo")->setPlainText(QStringLiteral("舗装工 一式"));
                FormChild<QComboBox>(form, "cboKojiPlace")->setEditText(QStringLiteral("東京都新宿区西新宿地先"));
                const char *stations[] = {"txtPlacePSn", "txtPlacePSm", "txtPlacePEn", "txtPlacePEm",
                                          "txtPlaceMSn", "txtPlaceMSm", "txtPlaceMEn", "txtPlaceMEm"};
                // Paired by index with the names above, so both arrays must keep the same length
                // and order. The numbers are entered without leading zeros and come back padded to
                // the width of their box: 12 in txtPlacePSn as 0012, 5 in txtPlacePSm as 005, 7 in
                // txtPlaceMSn as 007.
                const char *typed[] = {"12", "5", "13", "40", "7", "100", "8", "200"};
                for (int i = 0; i < 8; ++i)
                    TypeAndLeave(form, stations[i], QString::fromLatin1(typed[i]));
                const char *boxes[] = {"txtPlaceDWDo", "txtPlaceDWFun", "txtPlaceDWByou", "txtPlaceDEDo", "txtPlaceDEFun", "txtPlaceDEByou",
                                       "txtPlaceDNDo", "txtPlaceDNFun", "txtPlaceDNByou", "txtPlaceDSDo", "txtPlaceDSFun", "txtPlaceDSByou"};
                // Three values for each side, in the order of the boxes: 139 41 50, 139 42 10, 035
                // 41 40 and 035 41 20. They are set with setText, which emits no editingFinished,
                // so they are given at once in the form expected back, such as 035 with its
                // leading zero.
                const char *values[] = {"139", "41", "50", "139", "42", "10", "035", "41", "40", "035", "41", "20"};
                for (int i = 0; i < 12; ++i)
                    FormChild<QLineEdit>(form, boxes[i])->setText(QString::fromLatin1(values[i]));
                FormChild<QComboBox>(form, "cboShisetsuName")->setEditText(QStringLiteral("新宿出張所"));
                FormChild<QLineEdit>(form, "txtOrderCodeKKC")->setText(QStringLiteral("10103001"));
                FormChild<QPushButton>(form, "cmdOrder")->click();
                FormChild<QComboBox>(form, "cboCompCode")->setEditText(QStringLiteral("1234567"));
                FormChild<QComboBox>(form, "cboCompName")->setEditText(QStringLiteral("新宿建設株式会社"));
                FormChild<QPlainTextEdit>(form, "txtKojiReserve")->setPlainText(QStringLiteral("夜間施工あり"));
                FormChild<QPushButton>(form, "cmdOK")->click();
            });
        // Queued after the form's lambda, since the pickers open from inside it. The flag is true
        // here, where cmdAddAddress is clicked as well; the building form has no such click and
        // passes false.
        AnswerWorkTypeAndOrderer(modals, true);
        showInformation(modals);
        EXPECT_TRUE(answers.messages.isEmpty()) << answers.messages.value(0).text.toStdString();
    }
    EXPECT_TRUE(window->projectOpen());
    EXPECT_EQ(GetKojiName(), QStringLiteral("国道20号舗装工事"));

    {
        ModalAnswers modals;
        QStringList seen;
        modals.then([&](QWidget *form) {
                // The values are collected by position: a field added or moved here needs the same
                // change in the expected list below. The list is compared after the window has
                // closed, so one failure shows all 22 values together.
                seen << FormChild<QComboBox>(form, "cboKojiNendo")->currentText() << FormChild<QLineEdit>(form, "txtKojiNo")->text()
                     << FormChild<QComboBox>(form, "cboKojiRosen")->currentText() << FormChild<QComboBox>(form, "cboKojiBunya")->currentText()
                     << FormChild<QTableWidget>(form, "vfaKojiKosyu")->item(0, 1)->text()
                     << FormChild<QTableWidget>(form, "vfaKojiAddress")->item(0, 1)->text()
                     << FormChild<QDateEdit>(form, "dtpKojiEnd")->date().toString(Qt::ISODate)
                     << FormChild<QLineEdit>(form, "txtPlacePSn")->text() << FormChild<QLineEdit>(form, "txtPlacePSm")->text()
                     << FormChild<QLineEdit>(form, "txtPlacePEn")->text() << FormChild<QLineEdit>(form, "txtPlaceMSn")->text()
                     << FormChild<QLineEdit>(form, "txtPlaceDNDo")->text() << FormChild<QComboBox>(form, "cboShisetsuName")->currentText()
                     << FormChild<QLineEdit>(form, "txtOrderS")->text() << FormChild<QComboBox>(form, "cboCompName")->currentText()
                     << FormChild<QComboBox>(form, "cboKojiGyosyu")->currentText() << FormChild<QComboBox>(form, "cboKojiPlace")->currentText()
                     << FormChild<QLineEdit>(form, "txtPlaceMEm")->text() << FormChild<QLineEdit>(form, "txtPlaceDWDo")->text()
                     << FormChild<QLineEdit>(form, "txtPlaceDSByou")->text() << FormChild<QComboBox>(form, "cboCompCode")->currentText()
                     << FormChild<QPlainTextEdit>(form, "txtKojiReserve")->toPlainText().trimmed();
                // Cancel closes the window without another save, so the delivery works on what the
                // first OK stored.
                FormChild<QPushButton>(form, "cmdCancel")->click();
            });
        showInformation(modals);
        EXPECT_EQ(seen, (QStringList{"2003", "123", "一般国道20号", "道路", "アスファルト舗装工", "東京都新宿区", "2004-03-31", "0012", "005", "0013", "007",
                                     "035", "新宿出張所", "東京国道事務所", "新宿建設株式会社", "舗装工事", "東京都新宿区西新宿地先", "200",
                                     "139", "20", "1234567", "夜間施工あり"}));
    }

    deliverAndCheck({0, 1, 2, 4, 5, 6, 8});
}

// Facilities and their buildings share one set of boxes, which show whichever tabs are current.
// The test therefore depends on the order of its steps: text goes to the facility and building
// current at that moment, and reading another one needs a change of tab first.
TEST_F(ConstructionFormsWindow, ABuildingWorksProjectsInformationWithItsFacilitiesAndPriceComesBackAndIsDelivered)
{
    SetUpWindow(14, true);
    {
        ModalAnswers modals;
        ui::ScriptedAnswerer answers;
        modals.then([](QWidget *form) {
                ASSERT_EQ(form->objectName(), "frmKojiInfoB1");
                FormChild<QLineEdit>(form, "txtKojiNo")->setText(QStringLiteral("0"));
                FormChild<QLineEdit>(form, "txtKojiName")->setText(QStringLiteral("庁舎改修工事"));
                FormChild<QComboBox>(form, "cboKojiBunya")->setEditText(QStringLiteral("建築"));
                FormChild<QComboBox>(form, "cboKojiGyosyu")->setEditText(QStringLiteral("建築一式工事"));
                FormChild<QPushButton>(form, "cmdAddKosyu")->click();
                // Yen sign, digits and commas are all full-width. On leaving the box they must
                // already read as a backslash, then 1,234,567 in plain characters, before anything
                // is saved.
                TypeAndLeave(form, "txtContractPrice", QStringLiteral("￥１，２３４，５６７"));
                EXPECT_EQ(FormChild<QLineEdit>(form, "txtContractPrice")->text(), "\\1,234,567");
                FormChild<QDateEdit>(form, "dtpKojiBegin")->setDate(QDate(2024, 4, 1));
                FormChild<QDateEdit>(form, "dtpKojiEnd")->setDate(QDate(2025, 3, 31));
                FormChild<QPlainTextEdit>(form, "txtKojiNaiyo")->setPlainText(QStringLiteral("庁舎改修 一式"));
                FormChild<QComboBox>(form, "cboKojiPlace")->setEditText(QStringLiteral("東京都新宿区西新宿"));
                FormChild<QLineEdit>(form, "txtOrderCodeKKC")->setText(QStringLiteral("10103001"));
                FormChild<QPushButton>(form, "cmdOrder")->click();
                FormChild<QComboBox>(form, "cboCompCode")->setEditText(QStringLiteral("1234567"));
                FormChild<QComboBox>(form, "cboCompName")->setEditText(QStringLiteral("新宿建設株式会社"));
                TypeAndLeave(form, "txtShisetsuCode", QStringLiteral("13104001"));
                TypeAndLeave(form, "txtShisetsuName", QStringLiteral("第一庁舎"));
                TypeAndLeave(form, "txtShisetsuLat", QStringLiteral("35.689500"));
                TypeAndLeave(form, "txtShisetsuLon", QStringLiteral("139.691700"));
                TypeAndLeave(form, "txtBuildingCode", QStringLiteral("13104001001"));
                TypeAndLeave(form, "txtBuildingName", QStringLiteral("本館"));
                TypeAndLeave(form, "txtBuildingAddr", QStringLiteral("東京都新宿区西新宿二丁目8番1号"));
                TypeAndLeave(form, "txtBuildingLat", QStringLiteral("35.689600"));
                TypeAndLeave(form, "txtBuildingLon", QStringLiteral("139.691800"));
                // From here the building boxes belong to a second building of the same facility.
                // Its latitude and longitude are left out, so its longitude must come back empty
                // and not with the 139.691800 of the first.
                FormChild<QPushButton>(form, "cmdAddBuilding")->click();
                TypeAndLeave(form, "txtBuildingCode", QStringLiteral("13104001002"));
                TypeAndLeave(form, "txtBuildingName", QStringLiteral("別館"));
                TypeAndLeave(form, "txtBuildingAddr", QStringLiteral("東京都新宿区西新宿二丁目8番2号"));
                // The new facility comes with a first building of its own: 車庫 is typed below
                // without another click on cmdAddBuilding, and the reopened form must count one
                // building there.
                FormChild<QPushButton>(form, "cmdAddShisetsu")->click();
                TypeAndLeave(form, "txtShisetsuCode", QStringLiteral("13104002"));
                TypeAndLeave(form, "txtShisetsuName", QStringLiteral("第二庁舎"));
                TypeAndLeave(form, "txtShisetsuLat", QStringLiteral("35.690100"));
                TypeAndLeave(form, "txtShisetsuLon", QStringLiteral("139.692200"));
                TypeAndLeave(form, "txtBuildingCode", QStringLiteral("13104002001"));
                TypeAndLeave(form, "txtBuildingName", QStringLiteral("車庫"));
                TypeAndLeave(form, "txtBuildingAddr", QStringLiteral("東京都新宿区西新宿二丁目9番1号"));
                FormChild<QPlainTextEdit>(form, "txtKojiReserve")->setPlainText(QStringLiteral("居ながら改修"));
                FormChild<QPushButton>(form, "cmdOK")->click();
            });
        AnswerWorkTypeAndOrderer(modals, false);
        showInformation(modals);
        EXPECT_TRUE(answers.messages.isEmpty()) << answers.messages.value(0).text.toStdString();
    }
    EXPECT_EQ(GetKojiName(), QStringLiteral("庁舎改修工事"));

    {
        // Reopened: every value is back; a price that is no number is refused and the window stays. The
        // library's own message box is the one modal window nobody answers.
        ModalAnswers modals;
        ui::ScriptedAnswerer answers;
        QStringList seen;
        modals.then([&](QWidget *form) {
                auto *facilities = FormChild<QTabBar>(form, "tabShisetsuInfo");
                auto *buildings = FormChild<QTabBar>(form, "tabBuildingInfo");
                // Read before any tab is changed, so these are the values of the first facility
                // and its first building; the building count of 2 is that facility's own.
                seen << FormChild<QLineEdit>(form, "txtKojiName")->text() << FormChild<QLineEdit>(form, "txtContractPrice")->text()
                     << FormChild<QTableWidget>(form, "vfaKojiKosyu")->item(0, 0)->text() << FormChild<QLineEdit>(form, "txtOrderL")->text()
                     << FormChild<QLineEdit>(form, "txtShisetsuName")->text() << QString::number(buildings->count())
                     << FormChild<QComboBox>(form, "cboKojiBunya")->currentText() << FormChild<QLineEdit>(form, "txtShisetsuCode")->text()
                     << FormChild<QLineEdit>(form, "txtShisetsuLat")->text() << FormChild<QLineEdit>(form, "txtBuildingLon")->text()
                     << FormChild<QComboBox>(form, "cboCompCode")->currentText()
                     << FormChild<QPlainTextEdit>(form, "txtKojiReserve")->toPlainText().trimmed();
                buildings->setCurrentIndex(1);
                QCoreApplication::processEvents();
                seen << FormChild<QLineEdit>(form, "txtBuildingName")->text() << FormChild<QLineEdit>(form, "txtBuildingAddr")->text()
                     << FormChild<QLineEdit>(form, "txtBuildingLon")->text() << QString::number(facilities->count());
                // Changing the facility must also exchange the building tabs: the count goes from
                // 2 to 1 and the boxes show 車庫, although the second building was selected a moment
                // ago.
                facilities->setCurrentIndex(1);
                QCoreApplication::processEvents();
                seen << FormChild<QLineEdit>(form, "txtShisetsuName")->text() << QString::number(buildings->count())
                     << FormChild<QLineEdit>(form, "txtBuildingName")->text();
                TypeAndLeave(form, "txtContractPrice", QStringLiteral("未定"));
                FormChild<QPushButton>(form, "cmdOK")->click();
                // The save runs in the tick of the window's save timer.
                auto *timer = form->findChild<QTimer *>(QStringLiteral("Timer"));
                // Cancel must not be clicked before the save has been tried, or the refusal would
                // never be seen. WaitForMoreEvents sleeps until an event arrives instead of
                // spinning, and the running timer supplies one. With no such timer the loop is
                // skipped.
                while (timer && timer->isActive())
                    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
                QCoreApplication::processEvents();
                // Noted before Cancel, which closes the window in either case and drops the
                // refused price.
                seen << (form->isVisible() ? "open" : "closed");
                FormChild<QPushButton>(form, "cmdCancel")->click();
            });
        // The command is run directly because showInformation demands that no unexpected window
        // appears, and here the refusal may come as one.
        run("SHOW_KOJIINFO");
        EXPECT_TRUE(modals.done());
        EXPECT_EQ(seen, (QStringList{"庁舎改修工事", "\\1,234,567", "舗装工", "国土交通省", "第一庁舎", "2", "建築", "13104001", "35.689500",
                                     "139.691800", "1234567", "居ながら改修", "別館", "東京都新宿区西新宿二丁目8番2号", "", "2", "第二庁舎", "1", "車庫", "open"}));
        // The refusal can arrive as a modal window or through the scripted answerer. Both lists
        // are joined, so the test asks for exactly one message and does not depend on its route.
        QStringList told = modals.unexpected;
        for (const auto &message : answers.messages)
            told << message.text;
        ASSERT_EQ(told.size(), 1);
        EXPECT_TRUE(told[0].contains(QStringLiteral("未定"))) << told[0].toStdString();
        EXPECT_EQ(GetKojiName(), QStringLiteral("庁舎改修工事"));
    }

    // The delivery comes after the refused save, so it also shows that the information stored
    // earlier is still fit for export.
    deliverAndCheck({0, 1, 3, 4, 5, 6, 8});
}

} // namespace
