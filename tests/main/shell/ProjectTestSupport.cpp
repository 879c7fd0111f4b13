// The file-name converter of the project tests, and the user's steps the window tests of the
// construction information and of a delivery share.
#include "ProjectTestSupport.h"
#include "support/StubStringConverter.h"
#include "support/Waits.h"

#include "common/basFileIO.h"
#include "common/basMSComctlLib.h"
#include "common/mdlCreateObject.h"
#include "xmlcc/api/DataCheck.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTreeWidget>

namespace dt::test {

namespace {

// Only ConvertString is overridden: every conversion type gets the byte cut, but just
// WindowsFileNameString loses characters.
class FileNameConverter : public StubStringConverter
{
public:
    int ConvertString(QString &NewText, const QString &SrcText, ConvertTypeOption ConvertType, int MaxLength,
                      ConvertStringFlags) override
    {
        QString text = SrcText;
        if (ConvertType == ConvertTypeOption::WindowsFileNameString)
            text.remove(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|]")));
        // The cut comes after the removal, so removed characters use up none of the limit: the
        // file name "a:bcd" with a limit of 4 gives "abcd", where cutting first would leave "abc".
        // A limit of zero or less means no cut.
        if (MaxLength > 0)
            text = codepage::CutToBytes(text, MaxLength);
        // Set on every call, so the note of an earlier conversion does not outlast a text that
        // passes unchanged.
        note_ = text == SrcText ? QString() : QStringLiteral("変換しました");
        // Written last, after the comparison, so a caller may pass the same string as source and
        // result.
        NewText = text;
        return 1;
    }
};

// The export wizard's pages by their place: the save target and the progress page.
constexpr int kSaveToPage = 4, kProgressPage = 7;

} // namespace

std::unique_ptr<QObject> MakeFileNameConverter()
{
    return std::make_unique<FileNameConverter>();
}

// The number counts the lists in findChildren order, not by their place on the screen. A failed
// assertion leaves only this function; the caller goes on with its next step.
void PickRow(QWidget *picker, int list, const QString &text)
{
    const QList<QListWidget *> lists = picker->findChildren<QListWidget *>();
    ASSERT_GT(lists.size(), list);
    const QList<QListWidgetItem *> found = lists[list]->findItems(text, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << text.toStdString();
    lists[list]->setCurrentItem(found[0]);
}

// The text must match whole, with its ampersand and access key. A miss records a non-fatal failure
// and returns null.
QPushButton *ButtonNamed(QWidget *window, const QString &text)
{
    for (QPushButton *b : window->findChildren<QPushButton *>())
        if (b->text() == text)
            return b;
    ADD_FAILURE() << "no button " << text.toStdString();
    return nullptr;
}

void TypeAndLeave(QWidget *form, const char *name, const QString &text)
{
    auto *box = FormChild<QLineEdit>(form, name);
    ASSERT_NE(box, nullptr);
    // The box must hold the focus first, or moving to cmdCancel would send it no focus-out event,
    // and setText alone does not count as the user leaving it. cmdCancel is only focused, never
    // clicked.
    ASSERT_TRUE(FocusActive(box)) << name << " did not take the keyboard focus";
    box->setText(text);
    auto *cancel = FormChild<QPushButton>(form, "cmdCancel");
    ASSERT_NE(cancel, nullptr);
    ASSERT_TRUE(FocusActive(cancel)) << name << " was not left: cmdCancel did not take the keyboard focus";
    QCoreApplication::processEvents();
}

// The name is compared with the meta-object's, so it needs its namespaces, and a subclass does not
// match. No match returns null without a test failure, which lets CheckIndexOfDelivery try a
// second class.
QWidget *VisibleWindowOfClass(const char *className)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && qstrcmp(w->metaObject()->className(), className) == 0)
            return w;
    return nullptr;
}

void UseInstallFolder()
{
    WriteAppSetting(QStringLiteral("Common"), QStringLiteral("Path"), QStringLiteral(DT_APP_DIR));
    WriteAppSetting(QStringLiteral("Options"), QStringLiteral("AutoConvertNoMessage"), 1);
    // Reset after the writes, so that a path cached earlier does not hide the new one.
    // ProjectEnv::SetUp writes the same Path key, so this function has to run after it.
    detail::ResetAppIdentityCaches();
}

// The answers are queued in the order the form opens its pickers, so address must be true exactly
// when the place picker will open; otherwise the orderer's answer would meet the wrong window.
void AnswerWorkTypeAndOrderer(ModalAnswers &modals, bool address)
{
    modals.then([](QWidget *kosyu) {
        PickRow(kosyu, 0, QStringLiteral("03: 舗装工"));
        PickRow(kosyu, 1, QStringLiteral("301: アスファルト舗装工"));
        ButtonNamed(kosyu, QStringLiteral("追加(&A)"))->click();
        ButtonNamed(kosyu, QStringLiteral("閉じる(&C)"))->click();
    });
    if (address)
        modals.then([](QWidget *picker) {
            PickRow(picker, 0, QStringLiteral("13: 東京都"));
            PickRow(picker, 1, QStringLiteral("104: 新宿区"));
            ButtonNamed(picker, QStringLiteral("追加(&A)"))->click();
            ButtonNamed(picker, QStringLiteral("閉じる(&C)"))->click();
        });
    modals.then([](QWidget *orderer) { ButtonNamed(orderer, QStringLiteral("選択(&E)"))->click(); });
}

// Both window handlers and the message answers are set up before start() runs, because the wizard
// is worked while start() is still under way. The confirmation opens during a press of the next
// button, so its handler runs inside the wizard's.
WizardDelivery DeliverThroughWizard(const std::function<void()> &start, const QString &medium)
{
    WizardDelivery run;
    ModalAnswers modals;
    ui::ScriptedAnswerer answers;
    modals.then([&](QWidget *wizard) {
        auto *pages = wizard->findChild<QStackedWidget *>();
        ASSERT_NE(pages, nullptr);
        QPushButton *next = ButtonNamed(wizard, QStringLiteral("次へ(&N) >"));
        ASSERT_NE(next, nullptr);
        // The finish page hides the next button and ends the loop; the limit of 8 stops a wizard
        // that does not advance. A page that refuses to move on shows up in pagesSeen twice in a
        // row.
        for (int press = 0; press < 8 && next->isVisible(); ++press) {
            run.pagesSeen << pages->currentIndex();
            if (pages->currentIndex() == kSaveToPage) {
                QLineEdit *saveTo = pages->currentWidget()->findChildren<QLineEdit *>().value(0);
                ASSERT_NE(saveTo, nullptr);
                // With everything selected, insert replaces the path already in the box instead of
                // adding to it.
                saveTo->selectAll();
                saveTo->insert(NativePath(medium));
            }
            next->click();
            // Keeps the export's events running and sleeps between them. The page is left before
            // the next round, so 7 is not recorded after a press.
            while (pages->currentIndex() == kProgressPage)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        run.pagesSeen << pages->currentIndex();
        for (QCheckBox *open : pages->currentWidget()->findChildren<QCheckBox *>())
            if (open->isChecked())
                open->click(); // the folder is not opened after the wizard
        if (QPushButton *finish = ButtonNamed(wizard, QStringLiteral("完了(&F)")))
            finish->click();
    });
    // The kinds page tells what the chosen kinds lack (a new project has no documents yet): the civil
    // and the building confirmation each have a button that lets every such finding pass.
    modals.then([](QWidget *confirm) {
        // The prefix ends at the ampersand, so the button is found whatever its access key is.
        for (QPushButton *b : confirm->findChildren<QPushButton *>())
            if (b->text().startsWith(QStringLiteral("すべて無視(&"))) {
                b->click();
                return;
            }
        ADD_FAILURE() << "no button to let every finding pass";
    });
    // Replies are used in order: No to the data check, then Yes to making the folder. This counts
    // on a medium that does not exist yet.
    answers.answer(ui::Answer::No).answer(ui::Answer::Yes);
    start();
    run.allAnswered = modals.done();
    run.unexpected = modals.unexpected;
    for (const ui::MessageRequest &request : answers.messages)
        run.asked << request.text;
    return run;
}

IndexFindings CheckIndexOfDelivery(QWidget *owner, const QString &disk, const StandardTypes &standards)
{
    IndexFindings result;
    std::unique_ptr<QObject> checker = CreateComponent(QStringLiteral("DTXCHK3.DataCheck"), ComponentLibraryPath(QStringLiteral("DTXCHK3")));
    auto *check = qobject_cast<DataCheck *>(checker.get());
    if (!check)
        return result;
    check->setStandardTypeIndexC(standards[standard::IndexC]);
    check->setStandardTypePhoto(standards[standard::Photo]);
    check->setStandardTypeDrawingS(standards[standard::DrawingS]);
    check->setStandardTypeDrawingF(standards[standard::DrawingF]);
    check->setSourceFolder(disk);
    ui::ScriptedAnswerer answers;
    check->Start(disk);
    if (check->LastRunResult() != DataCheck::RunResult::Completed)
        return result;
    check->ShowCheckList(owner);
    QWidget *report = VisibleWindowOfClass("dt::xmlcc::viewer::frmCheckReportC");
    if (!report)
        report = VisibleWindowOfClass("dt::xmlcc::viewer::frmCheckReportB");
    auto *tree = report ? report->findChild<QTreeWidget *>(QStringLiteral("tvwMain")) : nullptr;
    QTreeWidgetItem *index = tree ? FindNodeByKey(tree, QStringLiteral("index")) : nullptr;
    if (!index)
        return result;
    // Set only once the index node is found, so every earlier return leaves checked false and the
    // lists empty.
    result.checked = true;
    const auto cellsOf = [](QTableWidget *grid, int row) {
        QStringList cells;
        // A cell without an item becomes an empty string, which keeps each text at its column's
        // position.
        for (int c = 0; c < grid->columnCount(); ++c)
            cells << (grid->item(row, c) ? grid->item(row, c)->text() : QString());
        return cells;
    };

    // The summary of the whole check: the rows of the 工事管理 block.
    tree->setCurrentItem(tree->topLevelItem(0));
    QCoreApplication::processEvents();
    if (auto *summary = report->findChild<QTableWidget *>(QStringLiteral("faReport0")); summary && summary->isVisible())
        for (int row = 0; row < summary->rowCount(); ++row) {
            const QStringList cells = cellsOf(summary, row);
            if (cells.value(1) == QStringLiteral("工事管理"))
                result.counts << cells.value(2) + u' ' + cells.value(3);
        }

    // Every node under 工事管理 with the list it shows.
    QList<QTreeWidgetItem *> nodes{index};
    // The list grows while it is walked, so the loop goes by index and reads the size anew each
    // round; an iterator could be invalidated by the append. The order is level by level: a node
    // with children A and B, where A has a child A1, gives node, A, B, A1.
    for (qsizetype i = 0; i < nodes.size(); ++i)
        for (int c = 0; c < nodes[i]->childCount(); ++c)
            nodes << nodes[i]->child(c);
    for (QTreeWidgetItem *node : nodes) {
        tree->setCurrentItem(node);
        QCoreApplication::processEvents();
        // Nodes without findings count too, which tells a clean result from a tree that was not
        // read.
        ++result.nodesRead;
        for (const char *name : {"faReport1", "faReport2"}) {
            auto *list = report->findChild<QTableWidget *>(QString::fromLatin1(name));
            // Visibility decides which table belongs to the selected node; a hidden one may still
            // hold another node's rows.
            for (int row = 0; list && list->isVisible() && row < list->rowCount(); ++row)
                result.findings << node->text(0) + QStringLiteral(": ") + cellsOf(list, row).join(QStringLiteral(" | "));
        }
    }
    // Closed while the checker still exists, and so that a later search by class does not find
    // this window again.
    report->close();
    return result;
}

} // namespace dt::test
