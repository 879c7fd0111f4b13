// The data check as its user runs it: a project of every category, some of it not filled in yet, is
// checked from the main window with the real exchange and check libraries of the install folder; the
// result window lists what is missing, the shown list is saved as a CSV file, and a finding's jump
// brings its record up in the main window.
#include "MainWindowProject.h"

#include "platform/codepage/CodePage932.h"
#include "shell/frmConfirmOKOnly.h"
#include "shell/frmSelectCheck.h"
#include "xmlxc/export/DeliveryProject.h"

#include <QFileDialog>
#include <QFocusEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <deque>
#include <functional>

using namespace dt;
using dt::test::MainWindowProject;

namespace {

// The components are libraries of their own with their own copy of the message seam: what they ask
// comes up as real modal windows, answered here as the user answers them, in the order they come.
class ModalAnswers
{
public:
    using Answer = std::function<void(QWidget *)>;

    ModalAnswers()
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        timer_.start();
    }

    void then(Answer answer) { answers_.push_back(std::move(answer)); }
    bool done() const { return answers_.empty(); }
    // Modal windows nobody expected (a message box, most often): their texts, closed unanswered.
    QStringList unexpected;

private:
    void poll()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || modal == answered_)
            return;
        answered_ = modal;
        if (answers_.empty()) {
            const auto *box = qobject_cast<QMessageBox *>(modal);
            unexpected << (box ? box->text() : QString::fromLatin1(modal->metaObject()->className()));
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->reject();
            return;
        }
        Answer answer = std::move(answers_.front());
        answers_.pop_front();
        answer(modal);
    }

    QTimer timer_;
    std::deque<Answer> answers_;
    QPointer<QWidget> answered_;
};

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
        // The components read the settings where every deliverable finds them by default, so the
        // program's side writes there too.
        registry::SetFolder(QString());
        QDir(registry::Folder()).removeRecursively();
        WriteAppSetting(QStringLiteral("Common"), QStringLiteral("Path"), QStringLiteral(DT_APP_DIR));
        detail::ResetAppIdentityCaches();
        setIndexRule(7);
        ASSERT_EQ(test::AddEveryCategory(test::NewScratchFolder(QStringLiteral("src"))), QString());
        SetUpWindow(7, true);
    }

    void TearDown() override
    {
        MainWindowProject::TearDown();
        QDir(registry::Folder()).removeRecursively();
    }
};

TEST_F(DataCheckRunTest, AMeetingLeftIncompleteIsListedSavedAndJumpedTo)
{
    int selections = 0, notices = 0;
    window->setModalRunner([&](QDialog *dialog) {
        if (auto *select = qobject_cast<frmSelectCheckC *>(dialog)) {
            ++selections;
            select->cmdOK()->click();
        } else if (auto *notice = qobject_cast<frmConfirmOKOnly *>(dialog)) {
            ++notices;
            notice->cmdOK->click();
        } else {
            ADD_FAILURE() << dialog->metaObject()->className();
        }
    });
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
    // With DT_SCREENSHOT_DIR set (under a display server with the Japanese fonts) the result window
    // and the main window behind it are saved as the user sees them, to be looked at by eye.
    if (const QString shots = qEnvironmentVariable("DT_SCREENSHOT_DIR"); !shots.isEmpty()) {
        EXPECT_TRUE(report->grab().save(shots + QStringLiteral("/check-result.png")));
        EXPECT_TRUE(window->grab().save(shots + QStringLiteral("/check-main.png")));
    }

    // Save: the shown list, then the file's name in the save dialog.
    const QString target = test::NewScratchFolder(QStringLiteral("out")) + QStringLiteral("/結果.csv");
    modals.then([](QWidget *modal) {
        for (QRadioButton *option : modal->findChildren<QRadioButton *>())
            if (option->text().startsWith(QStringLiteral("現在表示")))
                option->click();
        for (QPushButton *button : modal->findChildren<QPushButton *>())
            if (button->text() == QLatin1String("OK"))
                return button->click();
        ADD_FAILURE() << "no OK button on " << modal->metaObject()->className();
    });
    modals.then([target](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        ASSERT_NE(dialog, nullptr) << modal->metaObject()->className();
        dialog->selectFile(target);
        static_cast<QDialog *>(dialog)->accept();
    });
    QAction *save = report->findChild<QAction *>(QStringLiteral("IDM_SAVEDATA"));
    ASSERT_NE(save, nullptr);
    ASSERT_TRUE(save->isEnabled());
    save->trigger();
    EXPECT_TRUE(modals.done());
    EXPECT_TRUE(modals.unexpected.isEmpty()) << modals.unexpected.join(u'\n').toStdString();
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
    QCoreApplication::processEvents();
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(ItemKey(resultTree->currentItem()), ItemKey(meetNode));
    EXPECT_EQ(ItemKey(tree->currentItem()), QStringLiteral("meet"));
    EXPECT_EQ(selectedKey(docList), QStringLiteral("docmeet") + meetIds[0]);
    EXPECT_FALSE(report->isVisible());
    EXPECT_FALSE(window->atbMain()->action(QStringLiteral("TOOL_CHKLIST"))->isChecked());
}

} // namespace
