// A new user's first delivery through the program's own windows, with the real libraries of the
// install folder: a new civil 03 project, its construction information entered page by page in the
// window that opens for it (with the pickers over the real masters), kept when the window is opened
// again, delivered into a folder through the export wizard, and the data check of that folder, which
// finds nothing about any field that was filled in.
#include "MainWindowProject.h"
#include "ProjectTestSupport.h"

#include "categories/mdlRuleCommon.h"
#include "database/mdlDTDB.h"
#include "shell/frmConfirmOKOnly.h"
#include "shell/frmCreateNewC.h"
#include "shell/frmSelectCheck.h"
#include "shell/frmSelectStandardC.h"
#include "support/DeliveryValidation.h"
#include "support/ModalAnswers.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

using namespace dt;
using dt::test::MainWindowProject;
using dt::test::ModalAnswers;

namespace DT_FILE_LOCAL {

using test::ButtonNamed;
using test::FormChild;

class NewProjectToDelivery : public MainWindowProject
{
protected:
    void SetUp() override
    {
        MainWindowProject::SetUp();
        test::UseInstallFolder();
        SetUpWindow(0, false);
    }

    // What the user enters on every page of the construction-information window.
    static void fillEveryPage(QWidget *form)
    {
        FormChild<QComboBox>(form, "cboKojiNendo")->setEditText(QStringLiteral("2024"));
        FormChild<QLineEdit>(form, "txtKojiNo")->setText(QStringLiteral("0123456789"));
        FormChild<QLineEdit>(form, "txtKojiName")->setText(QStringLiteral("新宿舗装改良工事"));
        FormChild<QComboBox>(form, "cboCorinsVer")->setCurrentIndex(0);
        auto *bunya = FormChild<QComboBox>(form, "cboKojiBunya");
        bunya->setCurrentIndex(bunya->findText(QStringLiteral("道路")));
        auto *gyoshu = FormChild<QComboBox>(form, "cboKojiGyosyu");
        gyoshu->setCurrentIndex(gyoshu->findText(QStringLiteral("舗装工事")));
        FormChild<QPushButton>(form, "cmdAddKosyu")->click();
        FormChild<QPushButton>(form, "cmdAddAddress")->click();
        FormChild<QDateEdit>(form, "dtpKojiBegin")->setDate(QDate(2024, 4, 1));
        FormChild<QDateEdit>(form, "dtpKojiEnd")->setDate(QDate(2025, 3, 31));
        FormChild<QPlainTextEdit>(form, "txtKojiNaiyo")->setPlainText(QStringLiteral("舗装工 一式"));
        FormChild<QComboBox>(form, "cboLand")->setCurrentIndex(1);
        const char *boxes[] = {"txtPlaceDWDo", "txtPlaceDWFun", "txtPlaceDWByou", "txtPlaceDEDo", "txtPlaceDEFun", "txtPlaceDEByou",
                               "txtPlaceDNDo", "txtPlaceDNFun", "txtPlaceDNByou", "txtPlaceDSDo", "txtPlaceDSFun", "txtPlaceDSByou"};
        const char *values[] = {"139", "41", "50", "139", "42", "10", "035", "41", "40", "035", "41", "20"};
        for (int i = 0; i < 12; ++i)
            FormChild<QLineEdit>(form, boxes[i])->setText(QString::fromLatin1(values[i]));
        FormChild<QPushButton>(form, "cmdAddRosen")->click();
        FormChild<QComboBox>(form, "cboKojiRosen")->setEditText(QStringLiteral("一般国道20号"));
        FormChild<QComboBox>(form, "cboDivision")->setEditText(QStringLiteral("1"));
        FormChild<QLineEdit>(form, "txtOrderCodeKKC")->setText(QStringLiteral("10103001"));
        FormChild<QPushButton>(form, "cmdOrder")->click();
        FormChild<QComboBox>(form, "cboCompName")->setEditText(QStringLiteral("新宿建設株式会社"));
    }
};

TEST_F(NewProjectToDelivery, ANewProjectsInformationIsEnteredInItsWindowKeptAndDeliveredWithoutFindings)
{
    const QString name = QStringLiteral("新宿舗装改良工事");
    window->setModalRunner([&](QDialog *dialog) {
        if (auto *create = qobject_cast<frmCreateNewC *>(dialog)) {
            create->txtName()->setText(name);
            create->tmrCreate_Timer();
        } else if (auto *standards = qobject_cast<frmSelectStandardC *>(dialog)) {
            QComboBox *setting = standards->cboSetting();
            setting->setCurrentIndex(setting->findText(QStringLiteral("国土交通省 土木工事 (H16.6)")));
            ASSERT_GE(setting->currentIndex(), 0);
            standards->cmdOK()->click();
        } else if (auto *select = qobject_cast<frmSelectCheckC *>(dialog)) {
            select->cmdOK()->click();
        } else if (auto *notice = qobject_cast<frmConfirmOKOnly *>(dialog)) {
            notice->cmdOK->click();
        } else {
            ADD_FAILURE() << dialog->metaObject()->className();
        }
    });

    // The new project opens the construction-information window by itself.
    QString shownStandard;
    {
        ModalAnswers modals;
        ui::ScriptedAnswerer answers;
        modals.then([&](QWidget *form) {
            ASSERT_EQ(form->objectName(), "frmKojiInfoC3");
            shownStandard = FormChild<QLineEdit>(form, "txtStandardTypeName")->text();
            fillEveryPage(form);
            FormChild<QPushButton>(form, "cmdOK")->click();
        });
        test::AnswerWorkTypeAndOrderer(modals, true);
        run("FILE_NEW");
        EXPECT_TRUE(modals.done());
        EXPECT_TRUE(modals.unexpected.isEmpty()) << modals.unexpected.join(u'\n').toStdString();
        EXPECT_TRUE(answers.messages.isEmpty()) << answers.messages.value(0).text.toStdString();
    }
    ASSERT_TRUE(window->projectOpen());
    EXPECT_EQ(shownStandard, QStringLiteral("工事完成図書の電子納品要領(案) 平成16年6月 国土交通省"));
    EXPECT_TRUE(window->windowTitle().endsWith(name)) << window->windowTitle().toStdString();
    EXPECT_EQ(GetKojiName(), name);

    // Opened again from the window's command: every value is back.
    {
        ModalAnswers modals;
        QStringList seen;
        modals.then([&](QWidget *form) {
            seen << FormChild<QLineEdit>(form, "txtKojiNo")->text() << FormChild<QComboBox>(form, "cboKojiGyosyu")->currentText()
                 << FormChild<QTableWidget>(form, "vfaKojiKosyu")->item(0, 1)->text()
                 << FormChild<QTableWidget>(form, "vfaKojiAddress")->item(0, 1)->text()
                 << FormChild<QLineEdit>(form, "txtPlaceDNDo")->text() << FormChild<QComboBox>(form, "cboKojiRosen")->currentText()
                 << FormChild<QLineEdit>(form, "txtOrderS")->text() << FormChild<QComboBox>(form, "cboCompName")->currentText();
            FormChild<QPushButton>(form, "cmdCancel")->click();
        });
        run("SHOW_KOJIINFO");
        EXPECT_EQ(seen, (QStringList{"0123456789", "舗装工事", "アスファルト舗装工", "東京都新宿区", "035", "一般国道20号",
                                     "東京国道事務所", "新宿建設株式会社"}));
    }
    EXPECT_TRUE(window->projectOpen());
    EXPECT_EQ(GetKojiName(), name);

    // The delivery made through the export wizard as the user makes it, into a folder: the wizard
    // ends on its finish page and is closed with 完了.
    const QString medium = test::NewScratchFolder(QStringLiteral("medium")) + QStringLiteral("/DELIVERY");
    const test::WizardDelivery delivery = test::DeliverThroughWizard([this] { run("FILE_XMLEXPORT"); }, medium);
    EXPECT_TRUE(delivery.allAnswered);
    EXPECT_TRUE(delivery.unexpected.isEmpty()) << delivery.unexpected.join(u'\n').toStdString();
    EXPECT_EQ(delivery.pagesSeen, (QList<int>{0, 1, 2, 4, 5, 6, 8}));
    ASSERT_EQ(delivery.asked.size(), 2) << delivery.asked.join(u'\n').toStdString();
    EXPECT_TRUE(delivery.asked[0].startsWith(QStringLiteral("まだデータチェックが行なわれていません。"))) << delivery.asked[0].toStdString();
    EXPECT_TRUE(delivery.asked[1].endsWith(QStringLiteral("は存在しません。\r\n\r\n新しくフォルダを作成しますか?")))
        << delivery.asked[1].toStdString();
    // The division page's first choice puts the delivery on media of its own: all of it on one.
    const QString disk = medium + QStringLiteral("/DISK1");
    ASSERT_TRUE(QFileInfo::exists(disk + QStringLiteral("/INDEX_C.XML"))) << QDir(medium).entryList().join(u' ').toStdString();
    EXPECT_FALSE(QFileInfo::exists(medium + QStringLiteral("/DISK2")));
    const QStringList invalid = test::ValidateTree(disk);
    EXPECT_TRUE(invalid.isEmpty()) << invalid.join(u'\n').toStdString();

    // The real data check of the medium's folder: the project's information (工事管理) has no
    // finding in any of its categories.
    const test::IndexFindings found = test::CheckIndexOfDelivery(window.get(), disk, ReadStandardTypes(GetProjectDB()));
    ASSERT_TRUE(found.checked);
    EXPECT_GE(found.nodesRead, 8);
    EXPECT_TRUE(found.findings.isEmpty()) << found.findings.join(u'\n').toStdString();
    ASSERT_GE(found.counts.size(), 8) << found.counts.join(u'\n').toStdString();
    for (const QString &count : found.counts)
        EXPECT_TRUE(count.endsWith(QStringLiteral(" 0個"))) << count.toStdString();
    EXPECT_TRUE(window->isEnabled());
}

} // namespace
