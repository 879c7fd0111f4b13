// The data check as its user runs it: a project of every category, some of it not filled in yet, is
// checked from the main window with the real exchange and check libraries of the install folder; the
// result window lists what is missing with every caption whole, the shown list is saved as a CSV file,
// and a finding's jump brings its record up in the main window; standards chosen anew drop the result.
// The libraries ask their questions through the program's own message seam, over the main window.
#include "MainWindowProject.h"

#include "platform/codepage/CodePage932.h"
#include "shell/frmCheckBusy.h"
#include "shell/frmConfirmOKOnly.h"
#include "shell/frmSelectCheck.h"
#include "shell/frmSelectStandardC.h"
#include "support/DeliveryProject.h"
#include "support/ModalAnswers.h"
#include "support/Screenshots.h"

#include <QTreeWidgetItemIterator>
#include <QFocusEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <deque>
#include <functional>

using namespace dt;
using dt::test::MainWindowProject;

namespace DT_FILE_LOCAL {

using dt::test::ModalAnswers;

QWidget *VisibleWindowOfClass(const char *className)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && qstrcmp(w->metaObject()->className(), className) == 0)
            return w;
    return nullptr;
}

void GiveFocus(QWidget *widget)
{
    QFocusEvent event(QEvent::FocusIn);
    QCoreApplication::sendEvent(widget, &event);
}

class DataCheckRunTest : public MainWindowProject
{
protected:
    void SetUp() override
    {
        MainWindowProject::SetUp();
        // The components find the install folder where the program does, in the settings they share.
        WriteAppSetting(QStringLiteral("Common"), QStringLiteral("Path"), QStringLiteral(DT_APP_DIR));
        detail::ResetAppIdentityCaches();
        setIndexRule(7);
        ASSERT_EQ(test::AddEveryCategory(test::NewScratchFolder(QStringLiteral("src"))), QString());
        SetUpWindow(7, true);
    }

    // The check's target selection taken as offered and its notice confirmed, each counted; the
    // standards dialog confirmed as it opens.
    void answerTheCheckDialogs(int &selections, int &notices)
    {
        window->setModalRunner([&selections, &notices](QDialog *dialog) {
            if (auto *select = qobject_cast<frmSelectCheckC *>(dialog)) {
                ++selections;
                select->cmdOK()->click();
            } else if (auto *notice = qobject_cast<frmConfirmOKOnly *>(dialog)) {
                ++notices;
                notice->cmdOK->click();
            } else if (auto *standards = qobject_cast<frmSelectStandardC *>(dialog)) {
                standards->cmdOK()->click();
            } else {
                ADD_FAILURE() << dialog->metaObject()->className();
            }
        });
    }

    // The check's target selection taken as offered, counted.
    void takeTheOfferedTargets(int &selections)
    {
        window->setModalRunner([&selections](QDialog *dialog) {
            if (auto *select = qobject_cast<frmSelectCheckC *>(dialog)) {
                ++selections;
                select->cmdOK()->click();
            } else {
                ADD_FAILURE() << dialog->metaObject()->className();
            }
        });
    }
};

TEST_F(DataCheckRunTest, AMeetingLeftIncompleteIsListedSavedAndJumpedTo)
{
    int selections = 0, notices = 0;
    answerTheCheckDialogs(selections, notices);
    ModalAnswers modals;
    ui::ScriptedAnswerer answers;
    run("TOOL_DATACHK");
    EXPECT_EQ(selections, 1);
    EXPECT_TRUE(modals.unexpected.isEmpty()) << modals.unexpected.join(u'\n').toStdString();
    EXPECT_TRUE(answers.messages.isEmpty()) << answers.messages.value(0).text.toStdString();
    EXPECT_TRUE(window->isEnabled());
    EXPECT_TRUE(window->atbMain()->action(QStringLiteral("TOOL_CHKLIST"))->isChecked());

    QWidget *report = VisibleWindowOfClass("dt::xmlcc::viewer::frmCheckReportC");
    ASSERT_NE(report, nullptr);
    auto *resultTree = report->findChild<QTreeWidget *>(QStringLiteral("tvwMain"));
    auto *records = report->findChild<QTableWidget *>(QStringLiteral("faReport2"));
    ASSERT_NE(resultTree, nullptr);
    ASSERT_NE(records, nullptr);

    // The meeting was added without its maker: the record grid of its node says so.
    const QString finding = QStringLiteral("[作成者] 作成者を記入して下さい。");
    QTreeWidgetItem *meetNode = nullptr;
    int findingRow = -1;
    for (QTreeWidgetItemIterator it(resultTree); *it && !meetNode; ++it) {
        if (!ItemKey(*it).startsWith(QLatin1String("meet")))
            continue;
        resultTree->setCurrentItem(*it);
        QCoreApplication::processEvents();
        for (int row = 0; records->isVisible() && row < records->rowCount(); ++row)
            if (records->item(row, 0) && records->item(row, 0)->text() == finding) {
                meetNode = *it;
                findingRow = row;
                break;
            }
    }
    ASSERT_NE(meetNode, nullptr);
    // Every record grid of the list shows its captions whole at their default widths.
    for (QTreeWidgetItemIterator it(resultTree); *it; ++it) {
        resultTree->setCurrentItem(*it);
        QCoreApplication::processEvents();
        if (records->isVisible()) {
            EXPECT_EQ(test::CutCaptions(records->horizontalHeader()), QStringList()) << (*it)->text(0).toStdString();
        }
    }
    resultTree->setCurrentItem(meetNode);
    QCoreApplication::processEvents();
    // With DT_SCREENSHOT_DIR set (under a display server with the Japanese fonts) the result window
    // and the main window behind it are saved as the user sees them, to be looked at by eye.
    if (!test::ScreenshotFolder().isEmpty()) {
        test::Photograph(report, QStringLiteral("check-result"));
        test::Photograph(window.get(), QStringLiteral("check-main"));
    }

    // Save: the shown list, then the file's name in the save dialog, which the seam answers.
    const QString target = test::NewScratchFolder(QStringLiteral("out")) + QStringLiteral("/結果.csv");
    answers.choose({target});
    modals.then([](QWidget *modal) {
        for (QRadioButton *option : modal->findChildren<QRadioButton *>())
            if (option->text().startsWith(QStringLiteral("現在表示")))
                option->click();
        for (QPushButton *button : modal->findChildren<QPushButton *>())
            if (button->text() == QLatin1String("OK"))
                return button->click();
        ADD_FAILURE() << "no OK button on " << modal->metaObject()->className();
    });
    QAction *save = report->findChild<QAction *>(QStringLiteral("IDM_SAVEDATA"));
    ASSERT_NE(save, nullptr);
    ASSERT_TRUE(save->isEnabled());
    save->trigger();
    EXPECT_TRUE(modals.done());
    EXPECT_TRUE(modals.unexpected.isEmpty()) << modals.unexpected.join(u'\n').toStdString();
    ASSERT_EQ(answers.fileRequests.size(), 1);
    // The save dialog proposes the project's name.
    const QString kojiName = column(QStringLiteral("SELECT KojiName FROM tKOJI")).value(0);
    EXPECT_EQ(answers.fileRequests[0].fileName,
              (kojiName.isEmpty() ? QStringLiteral("チェック結果") : kojiName) + QStringLiteral(".csv"));
    const QByteArray csv = test::ReadFile(target);
    ASSERT_FALSE(csv.isEmpty());
    EXPECT_TRUE(csv.contains(codepage::ToCP932(finding)));
    EXPECT_EQ(codepage::ToCP932(codepage::FromCP932(csv)), csv);

    // The jump from the finding's row selects the meeting in the main window and puts the list away.
    const QStringList meetIds = column(QStringLiteral("SELECT [meetid] FROM [tMEET] ORDER BY [meetid]"));
    ASSERT_EQ(meetIds.size(), 1);
    GiveFocus(records);
    records->setCurrentCell(findingRow, 0);
    QAction *jump = report->findChild<QAction *>(QStringLiteral("IDM_JUMP"));
    ASSERT_NE(jump, nullptr);
    ASSERT_TRUE(jump->isEnabled());
    jump->trigger();
    // The main window becomes the active one again (on an X server a moment later), its grid focused.
    EXPECT_TRUE(test::WaitFor([&] { return grid->hasFocus(); }))
        << "the grid does not have the keyboard focus (it is at " << test::nameOf(QApplication::focusWidget()) << ")";
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(ItemKey(resultTree->currentItem()), ItemKey(meetNode));
    EXPECT_EQ(ItemKey(tree->currentItem()), QStringLiteral("meet"));
    EXPECT_EQ(selectedKey(docList), QStringLiteral("docmeet") + meetIds[0]);
    // The grid shows the item the finding names, with the focus and that item's description.
    EXPECT_TRUE(test::FocusComesTo(grid));
    ASSERT_GE(grid->Row(), 0);
    EXPECT_TRUE(grid->TextMatrix(grid->Row(), 1).startsWith(QStringLiteral("作成者"))) << grid->TextMatrix(grid->Row(), 1).toStdString();
    EXPECT_TRUE(window->lblInfoTitle()->text().contains(QStringLiteral("作成者"))) << window->lblInfoTitle()->text().toStdString();
    EXPECT_FALSE(report->isVisible());
    EXPECT_FALSE(window->atbMain()->action(QStringLiteral("TOOL_CHKLIST"))->isChecked());

    // As the notice says, [結果一覧] shows the list again; a second press puts it away, a third shows it.
    for (bool shown : {true, false, true}) {
        run("TOOL_CHKLIST");
        EXPECT_EQ(window->atbMain()->action(QStringLiteral("TOOL_CHKLIST"))->isChecked(), shown);
        EXPECT_EQ(report->isVisible(), shown);
    }
    EXPECT_TRUE(modals.unexpected.isEmpty()) << modals.unexpected.join(u'\n').toStdString();
}

} // namespace

namespace DT_FILE_LOCAL {

// Standards chosen anew after a check: the result goes with the standards it was checked against, so
// that the next export asks for a check again, and the result list it showed is put away.
TEST_F(DataCheckRunTest, NewStandardsLeaveNoResultOfTheCheckBefore)
{
    int selections = 0, notices = 0;
    answerTheCheckDialogs(selections, notices);
    ModalAnswers modals;
    ui::ScriptedAnswerer answers;
    run("TOOL_DATACHK");
    ASSERT_EQ(selections, 1);
    ASSERT_NE(window->checkObject(), nullptr);
    ASSERT_TRUE(window->checkObject()->property("DataChecked").toBool());
    ASSERT_NE(VisibleWindowOfClass("dt::xmlcc::viewer::frmCheckReportC"), nullptr);

    run("DATA_STANDARD");
    EXPECT_FALSE(window->checkObject()->property("DataChecked").toBool());
    EXPECT_EQ(VisibleWindowOfClass("dt::xmlcc::viewer::frmCheckReportC"), nullptr);
    EXPECT_FALSE(window->atbMain()->action(QStringLiteral("TOOL_CHKLIST"))->isChecked());
    EXPECT_TRUE(modals.unexpected.isEmpty()) << modals.unexpected.join(u'\n').toStdString();
}

// The user cancels the running check from its progress window: the exchange library asks whether to
// stop through the program's seam, over the main window, and says that the user stopped it.
TEST_F(DataCheckRunTest, CancellingTheRunAsksOverTheMainWindowThroughItsAnswerer)
{
    int selections = 0;
    takeTheOfferedTargets(selections);
    QTimer cancel;
    cancel.setInterval(5);
    QObject::connect(&cancel, &QTimer::timeout, [&cancel] {
        if (auto *busy = qobject_cast<frmCheckBusy *>(VisibleWindowOfClass("dt::frmCheckBusy"))) {
            cancel.stop();
            busy->cmdCancel()->click();
        }
    });
    cancel.start();
    ModalAnswers modals;
    ui::ScriptedAnswerer answers;
    answers.answer(ui::Answer::Yes);
    run("TOOL_DATACHK");
    EXPECT_EQ(selections, 1);
    EXPECT_TRUE(modals.unexpected.isEmpty()) << modals.unexpected.join(u'\n').toStdString();
    ASSERT_GE(answers.messages.size(), 2);
    EXPECT_EQ(answers.messages[0].text, QStringLiteral("現在データチェックを実行中です。データチェックを中断しますか?"));
    EXPECT_EQ(answers.messages[0].buttons, ui::Buttons::YesNo);
    EXPECT_TRUE(answers.messages[1].text.contains(QStringLiteral("ユーザーにより中断されました。")))
        << answers.messages[1].text.toStdString();
    for (const QPointer<QWidget> &owner : answers.messageOwners)
        EXPECT_EQ(owner.data(), window.get());
    // A stopped run checked nothing to its end: it is never reported as a clean pass.
    for (const auto &message : answers.messages)
        EXPECT_FALSE(message.text.contains(QStringLiteral("問題点は見つかりませんでした"))) << message.text.toStdString();
    EXPECT_TRUE(window->isEnabled());
    EXPECT_EQ(VisibleWindowOfClass("dt::xmlcc::viewer::frmCheckReportC"), nullptr);
}

} // namespace
