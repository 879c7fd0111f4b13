// A new user's first delivery through the program's own windows, with the real libraries of the
// install folder: a new civil 03 project, its construction information entered page by page in the
// window that opens for it (with the pickers over the real masters), kept when the window is opened
// again, delivered into a folder through the export wizard, and the data check of that folder, which
// finds nothing about any field that was filled in.
#include "MainWindowProject.h"

#include "categories/mdlRuleCommon.h"
#include "common/basFileIO.h"
#include "common/mdlCreateObject.h"
#include "database/mdlDTDB.h"
#include "xmlcc/api/DataCheck.h"

#include "shell/frmConfirmOKOnly.h"
#include "shell/frmCreateNewC.h"
#include "shell/frmSelectCheck.h"
#include "shell/frmSelectStandardC.h"
#include "support/ModalAnswers.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidgetItemIterator>

using namespace dt;
using dt::test::MainWindowProject;
using dt::test::ModalAnswers;

namespace {

// The export wizard's pages by their place: the save target, the progress and the finish page.
constexpr int kSaveToPage = 4, kProgressPage = 7, kFinishPage = 8;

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

QWidget *visibleWindowOfClass(const char *className)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && qstrcmp(w->metaObject()->className(), className) == 0)
            return w;
    return nullptr;
}

class NewProjectToDelivery : public MainWindowProject
{
protected:
    void SetUp() override
    {
        MainWindowProject::SetUp();
        WriteAppSetting(QStringLiteral("Common"), QStringLiteral("Path"), QStringLiteral(DT_APP_DIR));
        WriteAppSetting(QStringLiteral("Options"), QStringLiteral("AutoConvertNoMessage"), 1);
        detail::ResetAppIdentityCaches();
        SetUpWindow(0, false);
    }

    // What the user enters on every page of the construction-information window.
    static void fillEveryPage(QWidget *form)
    {
        child<QComboBox>(form, "cboKojiNendo")->setEditText(QStringLiteral("2024"));
        child<QLineEdit>(form, "txtKojiNo")->setText(QStringLiteral("0123456789"));
        child<QLineEdit>(form, "txtKojiName")->setText(QStringLiteral("新宿舗装改良工事"));
        child<QComboBox>(form, "cboCorinsVer")->setCurrentIndex(0);
        auto *bunya = child<QComboBox>(form, "cboKojiBunya");
        bunya->setCurrentIndex(bunya->findText(QStringLiteral("道路")));
        auto *gyoshu = child<QComboBox>(form, "cboKojiGyosyu");
        gyoshu->setCurrentIndex(gyoshu->findText(QStringLiteral("舗装工事")));
        child<QPushButton>(form, "cmdAddKosyu")->click();
        child<QPushButton>(form, "cmdAddAddress")->click();
        child<QDateEdit>(form, "dtpKojiBegin")->setDate(QDate(2024, 4, 1));
        child<QDateEdit>(form, "dtpKojiEnd")->setDate(QDate(2025, 3, 31));
        child<QPlainTextEdit>(form, "txtKojiNaiyo")->setPlainText(QStringLiteral("舗装工 一式"));
        child<QComboBox>(form, "cboLand")->setCurrentIndex(1);
        const char *boxes[] = {"txtPlaceDWDo", "txtPlaceDWFun", "txtPlaceDWByou", "txtPlaceDEDo", "txtPlaceDEFun", "txtPlaceDEByou",
                               "txtPlaceDNDo", "txtPlaceDNFun", "txtPlaceDNByou", "txtPlaceDSDo", "txtPlaceDSFun", "txtPlaceDSByou"};
        const char *values[] = {"139", "41", "50", "139", "42", "10", "035", "41", "40", "035", "41", "20"};
        for (int i = 0; i < 12; ++i)
            child<QLineEdit>(form, boxes[i])->setText(QString::fromLatin1(values[i]));
        child<QPushButton>(form, "cmdAddRosen")->click();
        child<QComboBox>(form, "cboKojiRosen")->setEditText(QStringLiteral("一般国道20号"));
        child<QComboBox>(form, "cboDivision")->setEditText(QStringLiteral("1"));
        child<QLineEdit>(form, "txtOrderCodeKKC")->setText(QStringLiteral("10103001"));
        child<QPushButton>(form, "cmdOrder")->click();
        child<QComboBox>(form, "cboCompName")->setEditText(QStringLiteral("新宿建設株式会社"));
    }

    // Answers for the pickers the filling opens, in their order.
    static void answerThePickers(ModalAnswers &modals)
    {
        modals.then([](QWidget *kosyu) {
            pickRow(kosyu, 0, QStringLiteral("03: 舗装工"));
            pickRow(kosyu, 1, QStringLiteral("301: アスファルト舗装工"));
            buttonNamed(kosyu, QStringLiteral("追加(&A)"))->click();
            buttonNamed(kosyu, QStringLiteral("閉じる(&C)"))->click();
        });
        modals.then([](QWidget *address) {
            pickRow(address, 0, QStringLiteral("13: 東京都"));
            pickRow(address, 1, QStringLiteral("104: 新宿区"));
            buttonNamed(address, QStringLiteral("追加(&A)"))->click();
            buttonNamed(address, QStringLiteral("閉じる(&C)"))->click();
        });
        modals.then([](QWidget *orderer) { buttonNamed(orderer, QStringLiteral("選択(&E)"))->click(); });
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
            shownStandard = child<QLineEdit>(form, "txtStandardTypeName")->text();
            fillEveryPage(form);
            child<QPushButton>(form, "cmdOK")->click();
        });
        answerThePickers(modals);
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
            seen << child<QLineEdit>(form, "txtKojiNo")->text() << child<QComboBox>(form, "cboKojiGyosyu")->currentText()
                 << child<QTableWidget>(form, "vfaKojiKosyu")->item(0, 1)->text()
                 << child<QTableWidget>(form, "vfaKojiAddress")->item(0, 1)->text()
                 << child<QLineEdit>(form, "txtPlaceDNDo")->text() << child<QComboBox>(form, "cboKojiRosen")->currentText()
                 << child<QLineEdit>(form, "txtOrderS")->text() << child<QComboBox>(form, "cboCompName")->currentText();
            child<QPushButton>(form, "cmdCancel")->click();
        });
        run("SHOW_KOJIINFO");
        EXPECT_EQ(seen, (QStringList{"0123456789", "舗装工事", "アスファルト舗装工", "東京都新宿区", "035", "一般国道20号",
                                     "東京国道事務所", "新宿建設株式会社"}));
    }
    EXPECT_TRUE(window->projectOpen());
    EXPECT_EQ(GetKojiName(), name);

    // The delivery made through the export wizard as the user makes it, page by page with 次へ, into
    // a folder; the wizard ends on its finish page and is closed with 完了.
    const QString medium = test::NewScratchFolder(QStringLiteral("medium")) + QStringLiteral("/DELIVERY");
    {
        ModalAnswers modals;
        ui::ScriptedAnswerer answers;
        QList<int> pagesSeen;
        modals.then([&](QWidget *wizard) {
            auto *pages = wizard->findChild<QStackedWidget *>();
            ASSERT_NE(pages, nullptr);
            QPushButton *next = buttonNamed(wizard, QStringLiteral("次へ(&N) >"));
            for (int press = 0; press < 8 && next->isVisible(); ++press) {
                pagesSeen << pages->currentIndex();
                if (pages->currentIndex() == kSaveToPage) {
                    QLineEdit *saveTo = pages->currentWidget()->findChildren<QLineEdit *>().value(0);
                    ASSERT_NE(saveTo, nullptr);
                    saveTo->selectAll();
                    saveTo->insert(NativePath(medium));
                }
                next->click();
                while (pages->currentIndex() == kProgressPage)
                    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            }
            pagesSeen << pages->currentIndex();
            for (QCheckBox *open : pages->currentWidget()->findChildren<QCheckBox *>())
                if (open->isChecked())
                    open->click(); // the folder is not opened after the wizard
            if (QPushButton *finish = buttonNamed(wizard, QStringLiteral("完了(&F)")))
                finish->click();
        });
        // The kinds page tells what the chosen kinds lack (a new project has no drawings yet); the
        // user lets every such finding pass.
        modals.then([](QWidget *confirm) { buttonNamed(confirm, QStringLiteral("すべて無視(&Y)"))->click(); });
        // The data check is not wanted before this export; the delivery folder is made when asked.
        answers.answer(ui::Answer::No).answer(ui::Answer::Yes);
        run("FILE_XMLEXPORT");
        EXPECT_TRUE(modals.done());
        EXPECT_TRUE(modals.unexpected.isEmpty()) << modals.unexpected.join(u'\n').toStdString();
        EXPECT_EQ(pagesSeen, (QList<int>{0, 1, 2, kSaveToPage, kSaveToPage + 1, kSaveToPage + 2, kFinishPage}));
        QStringList asked;
        for (const ui::MessageRequest &request : answers.messages)
            asked << request.text;
        ASSERT_EQ(asked.size(), 2) << asked.join(u'\n').toStdString();
        EXPECT_TRUE(asked[0].startsWith(QStringLiteral("まだデータチェックが行なわれていません。"))) << asked[0].toStdString();
        EXPECT_TRUE(asked[1].endsWith(QStringLiteral("は存在しません。\r\n\r\n新しくフォルダを作成しますか?"))) << asked[1].toStdString();
    }
    // The division page's first choice puts the delivery on media of its own: all of it on one.
    const QString disk = medium + QStringLiteral("/DISK1");
    ASSERT_TRUE(QFileInfo::exists(disk + QStringLiteral("/INDEX_C.XML"))) << QDir(medium).entryList().join(u' ').toStdString();
    EXPECT_FALSE(QFileInfo::exists(medium + QStringLiteral("/DISK2")));

    // The real data check of the medium's folder: the project's information (工事管理) has no
    // finding in any of its categories.
    std::unique_ptr<QObject> checker = CreateComponent(QStringLiteral("DTXCHK3.DataCheck"), ComponentLibraryPath(QStringLiteral("DTXCHK3")));
    auto *check = qobject_cast<DataCheck *>(checker.get());
    ASSERT_NE(check, nullptr);
    const StandardTypes codes = ReadStandardTypes(GetProjectDB());
    check->setStandardTypeIndexC(codes[standard::IndexC]);
    check->setStandardTypePhoto(codes[standard::Photo]);
    check->setStandardTypeDrawingS(codes[standard::DrawingS]);
    check->setStandardTypeDrawingF(codes[standard::DrawingF]);
    check->setSourceFolder(disk);
    ui::ScriptedAnswerer answers;
    check->Start(disk);
    ASSERT_EQ(check->LastRunResult(), DataCheck::RunResult::Completed);
    check->ShowCheckList(window.get());
    QWidget *report = visibleWindowOfClass("dt::xmlcc::viewer::frmCheckReportC");
    ASSERT_NE(report, nullptr) << "the other categories of an empty delivery have findings";
    auto *tree = report->findChild<QTreeWidget *>(QStringLiteral("tvwMain"));
    ASSERT_NE(tree, nullptr);
    tree->setCurrentItem(tree->topLevelItem(0));
    QCoreApplication::processEvents();
    QStringList counts;
    for (const char *name : {"faReport0", "faReport1", "faReport2"}) {
        auto *grid = report->findChild<QTableWidget *>(QString::fromLatin1(name));
        for (int row = 0; grid && grid->isVisible() && row < grid->rowCount(); ++row) {
            const auto cell = [&](int c) { return grid->item(row, c) ? grid->item(row, c)->text() : QString(); };
            if (cell(1) == QStringLiteral("工事管理"))
                counts << cell(2) + QStringLiteral(" ") + cell(3);
        }
    }
    ASSERT_GE(counts.size(), 8) << counts.join(u'\n').toStdString();
    for (const QString &count : counts)
        EXPECT_TRUE(count.endsWith(QStringLiteral(" 0個"))) << count.toStdString();
    EXPECT_TRUE(window->isEnabled());
}

} // namespace
