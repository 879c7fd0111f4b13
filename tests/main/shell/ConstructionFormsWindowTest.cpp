// The construction-information windows of a civil 02-family project and of a building-works project
// through the main window's command, with the real information library and masters of the install
// folder: filled with the pickers, saved by OK, and every value back when the command opens the window
// again; the building form's contract price stored as digits and a price that is no number refused.
#include "MainWindowProject.h"

#include "categories/mdlRuleCommon.h"
#include "support/ModalAnswers.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTimer>

using namespace dt;
using dt::test::MainWindowProject;
using dt::test::ModalAnswers;

namespace {

template <typename T>
T *child(QWidget *window, const char *name)
{
    T *found = window->findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

void pickRow(QWidget *picker, int list, const QString &text)
{
    const QList<QListWidget *> lists = picker->findChildren<QListWidget *>();
    ASSERT_GT(lists.size(), list);
    const QList<QListWidgetItem *> found = lists[list]->findItems(text, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << text.toStdString();
    lists[list]->setCurrentItem(found[0]);
}

QPushButton *buttonNamed(QWidget *window, const QString &text)
{
    for (QPushButton *b : window->findChildren<QPushButton *>())
        if (b->text() == text)
            return b;
    ADD_FAILURE() << "no button " << text.toStdString();
    return nullptr;
}

// A box left as the user leaves it, so that its text is converted and kept.
void typeAndLeave(QWidget *form, const char *name, const QString &text)
{
    auto *box = child<QLineEdit>(form, name);
    QApplication::setActiveWindow(form->window());
    box->setFocus();
    box->setText(text);
    child<QPushButton>(form, "cmdCancel")->setFocus();
    QCoreApplication::processEvents();
}

class ConstructionFormsWindow : public MainWindowProject
{
protected:
    void SetUp() override
    {
        MainWindowProject::SetUp();
        WriteAppSetting(QStringLiteral("Common"), QStringLiteral("Path"), QStringLiteral(DT_APP_DIR));
        WriteAppSetting(QStringLiteral("Options"), QStringLiteral("AutoConvertNoMessage"), 1);
        detail::ResetAppIdentityCaches();
    }

    static void answerWorkTypeAndOrderer(ModalAnswers &modals, bool address)
    {
        modals.then([](QWidget *kosyu) {
            pickRow(kosyu, 0, QStringLiteral("03: 舗装工"));
            pickRow(kosyu, 1, QStringLiteral("301: アスファルト舗装工"));
            buttonNamed(kosyu, QStringLiteral("追加(&A)"))->click();
            buttonNamed(kosyu, QStringLiteral("閉じる(&C)"))->click();
        });
        if (address)
            modals.then([](QWidget *picker) {
                pickRow(picker, 0, QStringLiteral("13: 東京都"));
                pickRow(picker, 1, QStringLiteral("104: 新宿区"));
                buttonNamed(picker, QStringLiteral("追加(&A)"))->click();
                buttonNamed(picker, QStringLiteral("閉じる(&C)"))->click();
            });
        modals.then([](QWidget *orderer) { buttonNamed(orderer, QStringLiteral("選択(&E)"))->click(); });
    }

    // The command opens the window; `look` sees it and closes it. The answers for the pickers the look
    // opens follow it in `modals`.
    void showInformation(ModalAnswers &modals)
    {
        run("SHOW_KOJIINFO");
        EXPECT_TRUE(modals.done());
        EXPECT_TRUE(modals.unexpected.isEmpty()) << modals.unexpected.join(u'\n').toStdString();
    }
};

} // namespace

TEST_F(ConstructionFormsWindow, A02FamilyProjectsInformationIsEnteredWithThePickersAndComesBack)
{
    SetUpWindow(1, true);
    {
        ModalAnswers modals;
        ui::ScriptedAnswerer answers;
        modals.then([](QWidget *form) {
                ASSERT_EQ(form->objectName(), "frmKojiInfoC2");
                child<QComboBox>(form, "cboKojiNendo")->setEditText(QStringLiteral("2003"));
                typeAndLeave(form, "txtKojiNo", QStringLiteral("１２３"));
                child<QComboBox>(form, "cboKojiRosen")->setEditText(QStringLiteral("一般国道20号"));
                child<QLineEdit>(form, "txtKojiName")->setText(QStringLiteral("国道20号舗装工事"));
                auto *bunya = child<QComboBox>(form, "cboKojiBunya");
                bunya->setCurrentIndex(bunya->findText(QStringLiteral("道路")));
                child<QPushButton>(form, "cmdAddKosyu")->click();
                child<QPushButton>(form, "cmdAddAddress")->click();
                child<QDateEdit>(form, "dtpKojiBegin")->setDate(QDate(2003, 4, 1));
                child<QDateEdit>(form, "dtpKojiEnd")->setDate(QDate(2004, 3, 31));
                child<QPlainTextEdit>(form, "txtKojiNaiyo")->setPlainText(QStringLiteral("舗装工 一式"));
                typeAndLeave(form, "txtPlacePSn", QStringLiteral("12"));
                typeAndLeave(form, "txtPlaceMSn", QStringLiteral("7"));
                child<QLineEdit>(form, "txtPlaceDNDo")->setText(QStringLiteral("035"));
                child<QComboBox>(form, "cboShisetsuName")->setEditText(QStringLiteral("新宿出張所"));
                child<QLineEdit>(form, "txtOrderCodeKKC")->setText(QStringLiteral("10103001"));
                child<QPushButton>(form, "cmdOrder")->click();
                child<QComboBox>(form, "cboCompName")->setEditText(QStringLiteral("新宿建設株式会社"));
                child<QPushButton>(form, "cmdOK")->click();
            });
        answerWorkTypeAndOrderer(modals, true);
        showInformation(modals);
        EXPECT_TRUE(answers.messages.isEmpty()) << answers.messages.value(0).text.toStdString();
    }
    EXPECT_TRUE(window->projectOpen());
    EXPECT_EQ(GetKojiName(), QStringLiteral("国道20号舗装工事"));

    ModalAnswers modals;
    QStringList seen;
    modals.then([&](QWidget *form) {
            seen << child<QComboBox>(form, "cboKojiNendo")->currentText() << child<QLineEdit>(form, "txtKojiNo")->text()
                 << child<QComboBox>(form, "cboKojiRosen")->currentText() << child<QComboBox>(form, "cboKojiBunya")->currentText()
                 << child<QTableWidget>(form, "vfaKojiKosyu")->item(0, 1)->text()
                 << child<QTableWidget>(form, "vfaKojiAddress")->item(0, 1)->text()
                 << child<QDateEdit>(form, "dtpKojiEnd")->date().toString(Qt::ISODate)
                 << child<QLineEdit>(form, "txtPlacePSn")->text() << child<QLineEdit>(form, "txtPlaceMSn")->text()
                 << child<QLineEdit>(form, "txtPlaceDNDo")->text() << child<QComboBox>(form, "cboShisetsuName")->currentText()
                 << child<QLineEdit>(form, "txtOrderS")->text() << child<QComboBox>(form, "cboCompName")->currentText();
            child<QPushButton>(form, "cmdCancel")->click();
        });
    showInformation(modals);
    EXPECT_EQ(seen, (QStringList{"2003", "123", "一般国道20号", "道路", "アスファルト舗装工", "東京都新宿区", "2004-03-31", "0012", "007",
                                 "035", "新宿出張所", "東京国道事務所", "新宿建設株式会社"}));
}

TEST_F(ConstructionFormsWindow, ABuildingWorksProjectsInformationWithItsFacilitiesAndPriceComesBack)
{
    SetUpWindow(14, true);
    {
        ModalAnswers modals;
        ui::ScriptedAnswerer answers;
        modals.then([](QWidget *form) {
                ASSERT_EQ(form->objectName(), "frmKojiInfoB1");
                child<QLineEdit>(form, "txtKojiNo")->setText(QStringLiteral("0"));
                child<QLineEdit>(form, "txtKojiName")->setText(QStringLiteral("庁舎改修工事"));
                child<QPushButton>(form, "cmdAddKosyu")->click();
                typeAndLeave(form, "txtContractPrice", QStringLiteral("￥１，２３４，５６７"));
                EXPECT_EQ(child<QLineEdit>(form, "txtContractPrice")->text(), "\\1,234,567");
                child<QDateEdit>(form, "dtpKojiBegin")->setDate(QDate(2024, 4, 1));
                child<QDateEdit>(form, "dtpKojiEnd")->setDate(QDate(2025, 3, 31));
                child<QLineEdit>(form, "txtOrderCodeKKC")->setText(QStringLiteral("10103001"));
                child<QPushButton>(form, "cmdOrder")->click();
                child<QComboBox>(form, "cboCompName")->setEditText(QStringLiteral("新宿建設株式会社"));
                typeAndLeave(form, "txtShisetsuName", QStringLiteral("第一庁舎"));
                typeAndLeave(form, "txtBuildingName", QStringLiteral("本館"));
                child<QPushButton>(form, "cmdAddBuilding")->click();
                typeAndLeave(form, "txtBuildingName", QStringLiteral("別館"));
                child<QPushButton>(form, "cmdOK")->click();
            });
        answerWorkTypeAndOrderer(modals, false);
        showInformation(modals);
        EXPECT_TRUE(answers.messages.isEmpty()) << answers.messages.value(0).text.toStdString();
    }
    EXPECT_EQ(GetKojiName(), QStringLiteral("庁舎改修工事"));

    // Reopened: every value is back; a price that is no number is refused and the window stays. The
    // library's own message box is the one modal window nobody answers.
    ModalAnswers modals;
    ui::ScriptedAnswerer answers;
    QStringList seen;
    modals.then([&](QWidget *form) {
            auto *buildings = child<QTabBar>(form, "tabBuildingInfo");
            seen << child<QLineEdit>(form, "txtKojiName")->text() << child<QLineEdit>(form, "txtContractPrice")->text()
                 << child<QTableWidget>(form, "vfaKojiKosyu")->item(0, 0)->text() << child<QLineEdit>(form, "txtOrderL")->text()
                 << child<QLineEdit>(form, "txtShisetsuName")->text() << QString::number(buildings->count());
            buildings->setCurrentIndex(1);
            QCoreApplication::processEvents();
            seen << child<QLineEdit>(form, "txtBuildingName")->text();
            typeAndLeave(form, "txtContractPrice", QStringLiteral("未定"));
            child<QPushButton>(form, "cmdOK")->click();
            // The save runs in the tick of the window's save timer.
            auto *timer = form->findChild<QTimer *>(QStringLiteral("Timer"));
            while (timer && timer->isActive())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            QCoreApplication::processEvents();
            seen << (form->isVisible() ? "open" : "closed");
            child<QPushButton>(form, "cmdCancel")->click();
        });
    run("SHOW_KOJIINFO");
    EXPECT_TRUE(modals.done());
    EXPECT_EQ(seen, (QStringList{"庁舎改修工事", "\\1,234,567", "舗装工", "国土交通省", "第一庁舎", "2", "別館", "open"}));
    QStringList told = modals.unexpected;
    for (const auto &message : answers.messages)
        told << message.text;
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].contains(QStringLiteral("未定"))) << told[0].toStdString();
    EXPECT_EQ(GetKojiName(), QStringLiteral("庁舎改修工事"));
}
