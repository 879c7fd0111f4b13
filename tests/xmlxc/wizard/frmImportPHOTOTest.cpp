// The photo import wizard's window on a building photo folder read into a new project: the folder's
// project number and name on the source page, the space its photos need on the target page, and the
// new project the reading leaves (its name, building-works standards, photos); the source's folder
// dialog as Qt shows it, with a short title and its instruction inside; and a stop, whose question
// leaves the screen at once while the wizard shows the taking back of what the reading copied; the
// wait for the disk named while it lasts; the close box while reading, which asks the stop question,
// and the finish page after a stop, which offers nothing to open.
#include "xmlxc/wizard/frmImportPHOTO.h"

#include "database/mdlDTDB.h"
#include "platform/fs/FsInternal.h"
#include "xmlxc/import/ImportScripts.h"
#include "xmlxc/import/ImportTestProject.h"
#include "xmlxc/photo/BuildingPhotoFolder.h"
#include "support/RealInput.h"
#include "support/Waits.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QWindow>
#include <algorithm>
#include <functional>

using namespace dt;
using namespace dt::test;

namespace DT_FILE_LOCAL {

class BuildingPhotoWizard : public ImportProject
{
protected:
    void SetUp() override
    {
        ImportProject::SetUp();
        root = medium + QStringLiteral("/新庁舎写真");
        photos = MakeBuildingPhotoFolder(root);
        // Targets are proposed below the folder last used.
        projects = NewScratchFolder(QStringLiteral("projects"));
        WriteAppSetting(QStringLiteral("Recentc"), QStringLiteral("Folder1"), projects);
        window = std::make_unique<frmImportPHOTO>();
        window->setPrompts(&prompts);
        window->setCurrentKojiFile(QString());
        window->setReadType(0);
    }

    void TearDown() override
    {
        window.reset();
        ImportProject::TearDown();
    }

    // From the first page to the source page, with the building photo folder chosen there.
    void chooseSource(ui::ScriptedAnswerer &answers)
    {
        window->nextButton()->click();
        answers.choose({root});
        window->selectButton()->click();
    }

    // From the first page to the confirm page of a reading into a new project, the target folder made
    // when asked; the folder the reading goes into.
    QString toConfirmPage(ui::ScriptedAnswerer &answers)
    {
        chooseSource(answers);
        window->nextButton()->click();
        answers.answer(ui::Answer::Yes); // the target folder is made
        window->nextButton()->click();
        EXPECT_EQ(window->model().page(), ImportWizardFlow::Page::Confirm);
        return QDir::fromNativeSeparators(window->saveToBox()->text());
    }

    QString root, projects;
    QStringList photos;
    ScriptedPrompts prompts;
    std::unique_ptr<frmImportPHOTO> window;
};

const QString kSourcePrompt = QStringLiteral("INDEX_C や INDEX_D など XML ファイルのあるフォルダ、または『工事写真の撮り方』に沿った"
                                             "営繕工事写真の場合は、工事名称の付いているルートフォルダを選択してください。");

TEST_F(BuildingPhotoWizard, ANewProjectIsNamedAndStandardisedAsTheFoldersProjectFileSays)
{
    ui::ScriptedAnswerer answers;
    frmImportPHOTO &wizard = *window;
    chooseSource(answers);
    ASSERT_EQ(wizard.sourceBox()->text(), root);
    // The source page: the number and the name of the folder's project file, not the folder's name.
    EXPECT_EQ(wizard.valueLabel(0)->text(), QString::fromUtf16(kBuildingKojiNo));
    EXPECT_EQ(wizard.valueLabel(1)->text(), QString::fromUtf16(kBuildingKojiName));

    // The target page: named after the project, with room for every photo the reading copies.
    wizard.nextButton()->click();
    const QString target = QDir::toNativeSeparators(projects + u'/' + QString::fromUtf16(kBuildingKojiName));
    EXPECT_EQ(wizard.saveToBox()->text(), target);
    qint64 needed = 0;
    for (const QString &photo : photos)
        needed += QFileInfo(photo).size() + 4096;
    EXPECT_GT(needed, 3 * 100 * 1024);
    EXPECT_TRUE(wizard.spaceNeededLabel()->text().contains(QLocale(QLocale::English).toString(needed) + QStringLiteral(" バイト")))
        << wizard.spaceNeededLabel()->text().toStdString();

    answers.answer(ui::Answer::Yes); // the target folder is made
    wizard.nextButton()->click();
    wizard.nextButton()->click();
    EXPECT_TRUE(wizard.finishBox()->toPlainText().startsWith(QStringLiteral("データの読み込みは正常に終了しました。")))
        << wizard.finishBox()->toPlainText().toStdString();
    // The finish page offers the new project.
    EXPECT_TRUE(wizard.openThisFileBox()->isVisibleTo(&wizard));
    EXPECT_TRUE(wizard.openThisFileBox()->isChecked());
    wizard.cancelButton()->click();
    ASSERT_EQ(wizard.model().ThisFile(), target);

    // The new project: the folder's project, building works with its photo standard, the photos in PHOTO\PIC.
    const QString folder = QDir::fromNativeSeparators(target);
    const auto index = dao::DBEngine::DefaultWorkspace()->OpenDatabase(folder + QStringLiteral("/index.dt"));
    EXPECT_EQ(QueryRows(index, QStringLiteral("SELECT KojiNo, KojiName FROM tKOJI")),
              QStringList{QString::fromUtf16(kBuildingKojiNo) + u'|' + QString::fromUtf16(kBuildingKojiName)});
    EXPECT_EQ(ReadStandardTypes(index), (StandardTypes{14, 0, 7, 0, 0, 9, 0, 0}));
    EXPECT_EQ(QDir(folder + QStringLiteral("/PHOTO/PIC")).entryList(QDir::Files),
              (QStringList{QStringLiteral("P0000001.JPG"), QStringLiteral("P0000002.JPG"), QStringLiteral("P0000003.JPG")}));
    EXPECT_EQ(ReadFile(folder + QStringLiteral("/PHOTO/PIC/P0000003.JPG")), ReadFile(photos[2]));
}

TEST_F(BuildingPhotoWizard, TheSourceFolderDialogHasAShortTitleAndItsInstructionAboveTheFolders)
{
    window->nextButton()->click();
    QString title;
    bool promptShown = false, promptWraps = false, promptAbove = false;
    // Qt's own folder dialog, shown modally over the wizard; looked at before it is cancelled.
    WhenReady(
        window.get(), [] { return qobject_cast<QFileDialog *>(QApplication::activeModalWidget()) != nullptr; },
        [&] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            title = dialog->windowTitle();
            const auto *list = dialog->findChild<QAbstractItemView *>();
            for (QLabel *label : dialog->findChildren<QLabel *>()) {
                if (label->text() != kSourcePrompt || !label->isVisible())
                    continue;
                promptShown = true;
                promptWraps = label->wordWrap();
                promptAbove = list && label->mapTo(dialog, QPoint(0, label->height())).y() <= list->mapTo(dialog, QPoint()).y();
            }
            dialog->reject();
        });
    // The program's own dialogs answer, not the tests' script.
    ui::Answerer *script = &ui::answerer();
    ui::QtAnswerer qtDialogs;
    ui::setAnswerer(&qtDialogs);
    window->selectButton()->click();
    ui::setAnswerer(script);
    EXPECT_EQ(title, QStringLiteral("読込元の選択"));
    EXPECT_TRUE(promptShown) << "the instruction is not shown in the dialog";
    EXPECT_TRUE(promptWraps);
    EXPECT_TRUE(promptAbove);
    EXPECT_TRUE(window->sourceBox()->text().isEmpty());
}

// With a photo list the reading copies the photos the list names, and the target page counts those
// alone: the space shown is the space the reading takes.
TEST_F(BuildingPhotoWizard, TheSpaceShownIsThatOfThePhotosTheReadingCopies)
{
    WriteFile(root + QStringLiteral("/写真一覧.TXT"), codepage::ToCP932(QStringLiteral("\\鉄骨工事\\IMG_0003.JPG\r\n")));
    ui::ScriptedAnswerer answers;
    frmImportPHOTO &wizard = *window;
    chooseSource(answers);
    wizard.nextButton()->click();
    const qint64 needed = QFileInfo(photos[2]).size() + 4096;
    EXPECT_TRUE(wizard.spaceNeededLabel()->text().contains(QLocale(QLocale::English).toString(needed) + QStringLiteral(" バイト")))
        << wizard.spaceNeededLabel()->text().toStdString();

    answers.answer(ui::Answer::Yes); // the target folder is made
    wizard.nextButton()->click();
    wizard.nextButton()->click();
    const QString folder = QDir::fromNativeSeparators(wizard.saveToBox()->text());
    EXPECT_EQ(QDir(folder + QStringLiteral("/PHOTO/PIC")).entryList(QDir::Files), QStringList{QStringLiteral("P0000001.JPG")});
    EXPECT_EQ(ReadFile(folder + QStringLiteral("/PHOTO/PIC/P0000001.JPG")), ReadFile(photos[2]));
    wizard.cancelButton()->click();
}

// The target page's count of what the reading copies runs inside the click on 次へ: nothing queued
// for the window meanwhile (a second click, a key) is handled before the click is done, so nothing
// re-enters the wizard while it counts.
TEST_F(BuildingPhotoWizard, NothingReachesTheWizardWhileItCountsWhatTheReadingCopies)
{
    ui::ScriptedAnswerer answers;
    frmImportPHOTO &wizard = *window;
    chooseSource(answers);
    ASSERT_EQ(wizard.sourceBox()->text(), root);

    bool clicking = false, delivered = false, deliveredWhileClicking = false;
    QMetaObject::invokeMethod(
        &wizard,
        [&] {
            delivered = true;
            deliveredWhileClicking = clicking;
        },
        Qt::QueuedConnection);
    clicking = true;
    wizard.nextButton()->click();
    clicking = false;
    EXPECT_EQ(wizard.model().page(), ImportWizardFlow::Page::SaveTo);
    EXPECT_FALSE(wizard.spaceNeededLabel()->text().isEmpty());
    ASSERT_TRUE(WaitFor([&] { return delivered; }));
    EXPECT_FALSE(deliveredWhileClicking) << "an event queued before the click was handled inside it, while the wizard counted";
}

// The photos copied wait in the system's cache until the reading flushes them to the disk, which on a
// first reading may take seconds with the bar standing still: while the flush runs, the window shows
// (painted, not only set) what it waits for.
TEST_F(BuildingPhotoWizard, WhileTheCopiedPhotosAreFlushedToTheDiskTheWindowSaysSo)
{
    ui::ScriptedAnswerer answers;
    frmImportPHOTO &wizard = *window;
    wizard.show();
    ASSERT_TRUE(WaitFor([&] { return wizard.windowHandle() && wizard.windowHandle()->isExposed(); })) << "the wizard was never shown";
    toConfirmPage(answers);
    ASSERT_EQ(wizard.model().page(), ImportWizardFlow::Page::Confirm);

    const QString flushing = QStringLiteral("ディスクへの書き込みを完了しています...");
    // Every label's paints are watched: the text counts as shown once a label has painted it.
    struct PaintWatch : QObject
    {
        QString text;
        bool painted = false;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Paint) {
                const auto *label = qobject_cast<QLabel *>(watched);
                painted = painted || (label && label->text() == text);
            }
            return false;
        }
    } paints;
    paints.text = flushing;
    for (QLabel *label : wizard.findChildren<QLabel *>())
        label->installEventFilter(&paints);
    QList<bool> shownAtFlush;
    fs::detail::SetBatchFlushSeam([&] {
        const QList<QLabel *> labels = wizard.findChildren<QLabel *>();
        const bool set = std::any_of(labels.begin(), labels.end(), [&](QLabel *l) { return l->isVisible() && l->text() == flushing; });
        shownAtFlush << (set && paints.painted);
    });
    wizard.nextButton()->click();
    fs::detail::SetBatchFlushSeam({});

    EXPECT_TRUE(wizard.finishBox()->toPlainText().startsWith(QStringLiteral("データの読み込みは正常に終了しました。")))
        << wizard.finishBox()->toPlainText().toStdString();
    ASSERT_FALSE(shownAtFlush.isEmpty()) << "the reading flushed nothing";
    for (bool shown : shownAtFlush)
        EXPECT_TRUE(shown) << "a flush ran without the window showing what it waits for";
    wizard.cancelButton()->click();
}

// The window's close box while the photos are read asks the stop question, not the wizard's closing
// question: closing there would leave the reading half done. After はい the finish page tells of the
// stop and offers nothing to open, and 完了 opens nothing.
TEST_F(BuildingPhotoWizard, TheCloseBoxWhileReadingAsksTheStopQuestionAndTheFinishThenOffersNothingToOpen)
{
    ui::ScriptedAnswerer answers;
    frmImportPHOTO &wizard = *window;
    wizard.show();
    const QString target = toConfirmPage(answers);
    ASSERT_EQ(wizard.model().page(), ImportWizardFlow::Page::Confirm);

    // Where a window manager runs, the close request comes from it, through its close key (the same
    // request as its close box); elsewhere it is the close event the request becomes.
    const bool throughManager = WindowManagerRuns() && RealInputAvailable();
    if (throughManager) {
        ASSERT_TRUE(FocusForRealInput(wizard.nextButton())) << "the wizard did not take the focus";
    }
    struct CloseWatch : QObject
    {
        int closes = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            closes += event->type() == QEvent::Close;
            return false;
        }
    } watch;
    wizard.installEventFilter(&watch);
    bool closed = false, stillOpen = false;
    QObject::connect(&wizard.model(), &ImportWizardFlow::progressChanged, &wizard, [&] {
        if (closed || wizard.model().progress() <= 10)
            return;
        closed = true;
        answers.messages.clear();
        answers.answer(ui::Answer::Yes);
        if (throughManager) {
            RealKeys({QStringLiteral("alt+F4")});
            SettleRealInput();
            (void)WaitFor([&] { return watch.closes > 0; });
        } else {
            wizard.close();
        }
        stillOpen = wizard.isVisible();
    });
    wizard.nextButton()->click();
    ASSERT_TRUE(closed) << "the reading showed no progress to close at";
    ASSERT_EQ(watch.closes, 1) << "the close request did not reach the wizard";
    EXPECT_TRUE(stillOpen) << "the close box closed the wizard in the middle of the reading";
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_TRUE(answers.messages[0].text.contains(QStringLiteral("中断した場合は最初からやり直す必要があります")))
        << answers.messages[0].text.toStdString();

    ASSERT_EQ(wizard.model().page(), ImportWizardFlow::Page::Finish);
    EXPECT_TRUE(wizard.isVisible());
    EXPECT_TRUE(wizard.finishBox()->toPlainText().endsWith(QStringLiteral("ユーザーにより写真提出データの読み込みが中断されました。")))
        << wizard.finishBox()->toPlainText().toStdString();
    EXPECT_FALSE(wizard.openThisFileBox()->isVisibleTo(&wizard)) << "the finish page offers to open a reading that was stopped";
    EXPECT_FALSE(wizard.openThisFileBox()->isChecked());
    wizard.cancelButton()->click();
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
    EXPECT_TRUE(wizard.model().ThisFile().isEmpty());
    EXPECT_FALSE(ReadAppSetting(QStringLiteral("Import"), QStringLiteral("OpenFile"), true).toBool());
    EXPECT_FALSE(QFileInfo::exists(target));
}

// After はい to the stop question the box is gone and the window's events run (an X server's repaint
// of where the box lay among them) before the taking back of the copied photos is done, and the
// wizard shows the taking back on its progress page as it goes.
TEST_F(BuildingPhotoWizard, AfterAConfirmedStopTheQuestionLeavesAtOnceAndTheTakingBackShowsItsProgress)
{
    ui::ScriptedAnswerer answers;
    frmImportPHOTO &wizard = *window;
    wizard.show();
    const QString target = toConfirmPage(answers);
    ASSERT_EQ(wizard.model().page(), ImportWizardFlow::Page::Confirm);
    auto *bar = wizard.findChild<QProgressBar *>();
    ASSERT_NE(bar, nullptr);

    const QString takingBack = QStringLiteral("取り消しています…");
    const auto showsTakingBack = [&] {
        const QList<QLabel *> labels = wizard.findChildren<QLabel *>();
        return std::any_of(labels.begin(), labels.end(), [&](QLabel *l) { return l->isVisible() && l->text() == takingBack; });
    };
    const auto questionShown = [] {
        const QWidgetList windows = QApplication::topLevelWidgets();
        return std::any_of(windows.begin(), windows.end(), [](QWidget *w) { return qobject_cast<QMessageBox *>(w) && w->isVisible(); });
    };
    // The user clicks キャンセル once the progress has moved past the reading's start.
    bool stopRequested = false, answered = false, eventsRan = false, eventsRanWhileTakingBack = false, questionSeen = false;
    QList<int> takingBackProgress;
    QObject::connect(&wizard.model(), &ImportWizardFlow::progressChanged, &wizard, [&] {
        if (showsTakingBack()) {
            takingBackProgress << bar->value();
            questionSeen = questionSeen || questionShown();
        } else if (!stopRequested && wizard.model().progress() > 10) {
            stopRequested = true;
            wizard.cancelButton()->click();
        }
    });
    // The stop question is the program's own box, answered はい as the user would; right after, an
    // event is queued to learn when the window's events run again.
    struct MarkingAnswerer : ui::QtAnswerer
    {
        std::function<void()> afterwards;
        ui::Answer message(QWidget *owner, const ui::MessageRequest &request) override
        {
            const ui::Answer answer = QtAnswerer::message(owner, request);
            afterwards();
            return answer;
        }
    } qtDialogs;
    qtDialogs.afterwards = [&] {
        QMetaObject::invokeMethod(
            &wizard,
            [&] {
                eventsRan = true;
                eventsRanWhileTakingBack = showsTakingBack() && bar->value() < 100;
            },
            Qt::QueuedConnection);
    };
    WhenReady(
        &wizard, [] { return qobject_cast<QMessageBox *>(QApplication::activeModalWidget()) != nullptr; },
        [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->button(QMessageBox::Yes))
                return;
            answered = box->text().contains(QStringLiteral("中断した場合は最初からやり直す必要があります"));
            box->button(QMessageBox::Yes)->click();
        });
    ui::Answerer *script = &ui::answerer();
    ui::setAnswerer(&qtDialogs);
    wizard.nextButton()->click();
    ui::setAnswerer(script);

    ASSERT_TRUE(stopRequested) << "the reading showed no progress to stop at";
    ASSERT_TRUE(answered) << "the stop question was not asked";
    (void)WaitFor([&] { return eventsRan; });
    EXPECT_TRUE(eventsRanWhileTakingBack) << (eventsRan ? "the window's events ran only after the taking back"
                                                        : "the window's events did not run after the question");
    EXPECT_FALSE(questionSeen) << "the stop question was still shown while the reading was taken back";
    ASSERT_GE(takingBackProgress.size(), 3) << "the taking back was not shown";
    EXPECT_TRUE(std::is_sorted(takingBackProgress.begin(), takingBackProgress.end()));
    EXPECT_EQ(takingBackProgress.first(), 0);
    EXPECT_EQ(takingBackProgress.last(), 100);

    EXPECT_EQ(wizard.model().page(), ImportWizardFlow::Page::Finish);
    EXPECT_TRUE(wizard.finishBox()->toPlainText().endsWith(QStringLiteral("ユーザーにより写真提出データの読み込みが中断されました。")))
        << wizard.finishBox()->toPlainText().toStdString();
    EXPECT_FALSE(QFileInfo::exists(target));
    wizard.cancelButton()->click();
}

} // namespace
