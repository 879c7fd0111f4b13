// The import wizard's window wired to its model: the index file chosen through the file dialog, the
// buttons of each page, the run on the progress page and the 完了 button on the last one, and what a
// stopped import says, offers and leaves.
#include "xmlxc/wizard/frmImportXML.h"

#include "xmlxc/import/ImportTestProject.h"
#include "support/ModalAnswers.h"
#include "support/RealMessageBoxes.h"
#include "support/Screenshots.h"
#include "support/Waits.h"
#include "support/WidgetChecks.h"

#include <QAbstractProxyModel>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace dt;
using namespace dt::test;

namespace DT_FILE_LOCAL {

class ImportWizardWindow : public ImportProject
{
protected:
    // A delivery of one medium with only its index file, and the wizard over it.
    void SetUp() override
    {
        ImportProject::SetUp();
        deliver(QStringLiteral("INDEX_C.XML"),
                Xml03(QStringLiteral("constdata"), QStringLiteral("<基礎情報><メディア番号>1</メディア番号><メディア総枚数>1</メディア総枚数></基礎情報>\r\n")));
        window = std::make_unique<frmImportXML>();
        window->setPrompts(&prompts);
    }

    void TearDown() override
    {
        window.reset();
        ImportProject::TearDown();
    }

    // The index file chosen through the file dialog.
    void chooseIndex()
    {
        answers.choose({medium + QStringLiteral("/INDEX_C.XML")});
        window->selectButton()->click();
    }

    // The wizard shown on its target page, the delivery's index file chosen.
    void showTargetPage()
    {
        window->show();
        window->nextButton()->click();
        chooseIndex();
        window->nextButton()->click();
        ASSERT_EQ(window->model().page(), ImportWizardModel::Page::SaveTo);
    }

    // A new folder typed in as the one to save to.
    QString typeTarget()
    {
        const QString target = NewScratchFolder(QStringLiteral("target"));
        window->saveToBox()->setText(target);
        emit window->saveToBox()->textEdited(target);
        return target;
    }

    ui::ScriptedAnswerer answers;
    ScriptedPrompts prompts;
    // Made once the test's settings are in place: the window reads them as it opens.
    std::unique_ptr<frmImportXML> window;
};

TEST_F(ImportWizardWindow, WalksFromTheIndexFileToAFinishedImport)
{
    frmImportXML &wizard = *window;
    EXPECT_FALSE(wizard.backButton()->isVisibleTo(&wizard));
    // Every access key of the pages belongs to a control, none shows as "&".
    EXPECT_EQ(test::LabelsShowingAmpersands(&wizard), QStringList());

    wizard.nextButton()->click();
    EXPECT_EQ(wizard.model().page(), ImportWizardModel::Page::IndexFile);
    EXPECT_FALSE(wizard.nextButton()->isEnabled());
    chooseIndex();
    EXPECT_EQ(wizard.indexBox()->text(), medium + QStringLiteral("/INDEX_C.XML"));
    EXPECT_TRUE(wizard.nextButton()->isEnabled());

    wizard.nextButton()->click();
    ASSERT_EQ(wizard.model().page(), ImportWizardModel::Page::SaveTo);
    EXPECT_FALSE(wizard.saveToBox()->text().isEmpty());
    const QString target = typeTarget();

    wizard.nextButton()->click();
    ASSERT_EQ(wizard.model().page(), ImportWizardModel::Page::Confirm);
    wizard.nextButton()->click();
    ASSERT_EQ(wizard.model().page(), ImportWizardModel::Page::Finish);
    EXPECT_TRUE(wizard.finishBox()->toPlainText().startsWith(QStringLiteral("提出データの読み込みは正常に終了しました。")));
    EXPECT_EQ(wizard.cancelButton()->text(), QStringLiteral("完了(&F)"));
    wizard.cancelButton()->click();
    EXPECT_TRUE(wizard.model().finished());
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
    EXPECT_EQ(wizard.model().ThisFile(), target);
}

// A target whose last folder's name holds spaces, an apostrophe, "%" and "&amp；": the target page's
// question for a folder that is not there, in the program's own box, breaks its path only after one of
// its separators, and the confirm page, at every width of the wizard, ends no paragraph on a character
// or two ("…&amp；全" / "角").
TEST_F(ImportWizardWindow, ATargetWithSpacesInItsLastNameIsShownWhole)
{
    test::RealMessageBoxes boxes(answers);
    frmImportXML &wizard = *window;
    ASSERT_NO_FATAL_FAILURE(showTargetPage());
    // Names of every length that move the breaks along the path, each refused but the last.
    const QString folder = NewScratchFolder(QStringLiteral("target"));
    const QString name = QStringLiteral("国道1号線改良工事");
    QString target;
    for (qsizetype length = 1; length <= name.size(); ++length) {
        target = folder + u'/' + name.left(length) + QStringLiteral("/取込 50% %1 #2 O'Brien x=y &amp；全角");
        const QStringList faults = test::PathFaultsInBox(
            target,
            [&] {
                wizard.saveToBox()->setText(target);
                emit wizard.saveToBox()->textEdited(target);
                wizard.nextButton()->click();
            },
            length < name.size() ? QMessageBox::No : QMessageBox::Yes);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    }
    ASSERT_EQ(wizard.model().page(), ImportWizardModel::Page::Confirm);

    QPlainTextEdit *confirm = nullptr;
    for (QPlainTextEdit *box : wizard.findChildren<QPlainTextEdit *>())
        if (box->isVisible() && box->toPlainText().contains(target))
            confirm = box;
    ASSERT_NE(confirm, nullptr);
    QStringList faults;
    const int first = wizard.width();
    for (int width = first - 40; width <= first + 200; width += 6) {
        wizard.resize(width, wizard.height());
        test::SettleWindowSystem();
        const QList<QStringList> shown = test::ShownLines(confirm);
        faults << test::ShortLastLines(shown);
    }
    faults.removeDuplicates();
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

// A stop confirmed while a delivery is read: the finish page offers nothing to open and 完了 opens
// nothing, and once the wizard has closed, the project folder its target page made for the import is
// gone, so that the next import proposes the same name again.
TEST_F(ImportWizardWindow, AStoppedImportOffersNothingToOpenAndTakesBackTheFolderItsTargetPageMade)
{
    const QString projects = NewScratchFolder(QStringLiteral("projects"));
    WriteAppSetting(QStringLiteral("Recentc"), QStringLiteral("Folder1"), projects);
    frmImportXML &wizard = *window;
    ASSERT_NO_FATAL_FAILURE(showTargetPage());
    const QString proposal = wizard.saveToBox()->text();
    const QString target = QDir::fromNativeSeparators(proposal);
    ASSERT_EQ(QFileInfo(target).path(), projects);
    answers.answer(ui::Answer::Yes); // the proposed folder is made
    wizard.nextButton()->click();
    ASSERT_EQ(wizard.model().page(), ImportWizardModel::Page::Confirm);
    ASSERT_TRUE(QFileInfo(target).isDir());

    // The user clicks キャンセル once the reading has begun, and answers はい.
    bool stopped = false;
    QObject::connect(&wizard.model(), &ImportWizardFlow::progressChanged, &wizard, [&] {
        if (stopped || wizard.model().progress() == 0)
            return;
        stopped = true;
        answers.answer(ui::Answer::Yes);
        wizard.cancelButton()->click();
    });
    wizard.nextButton()->click();
    ASSERT_TRUE(stopped) << "the import showed no progress to stop at";
    ASSERT_EQ(wizard.model().page(), ImportWizardModel::Page::Finish);
    EXPECT_TRUE(wizard.model().failed());
    EXPECT_FALSE(wizard.openThisFileBox()->isVisibleTo(&wizard)) << "the finish page offers to open an import that was stopped";
    EXPECT_FALSE(wizard.openThisFileBox()->isChecked());
    wizard.cancelButton()->click();
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
    EXPECT_TRUE(wizard.model().ThisFile().isEmpty());
    EXPECT_FALSE(ReadAppSetting(QStringLiteral("Import"), QStringLiteral("OpenFile"), true).toBool());

    wizard.model().DiscardFailedImport(); // as the component does once the wizard has closed
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_TRUE(QDir(projects).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
    ImportWizardModel next;
    ASSERT_TRUE(next.ValidateIndexFile(medium + QStringLiteral("/INDEX_C.XML")));
    EXPECT_EQ(next.ProposeSaveFolder(), proposal);
}

// The user stops the reading once it runs and answers はい: the finish page says so under its head,
// parted from it by one empty line, and holds no other empty line.
TEST_F(ImportWizardWindow, AStoppedImportSaysSoUnderItsHeadWithNoEmptyLinesBesideTheOne)
{
    frmImportXML &wizard = *window;
    wizard.nextButton()->click();
    chooseIndex();
    wizard.nextButton()->click();
    ASSERT_EQ(wizard.model().page(), ImportWizardModel::Page::SaveTo);
    typeTarget();
    wizard.nextButton()->click();
    ASSERT_EQ(wizard.model().page(), ImportWizardModel::Page::Confirm);
    bool stopped = false;
    QObject::connect(&wizard.model(), &ImportWizardFlow::progressChanged, &wizard, [&] {
        if (stopped || wizard.model().page() != ImportWizardModel::Page::Progress)
            return;
        stopped = true;
        wizard.model().requestCancel();
        answers.answer(ui::Answer::Yes);
    });
    wizard.nextButton()->click();
    ASSERT_TRUE(stopped) << "the reading showed no progress to stop at";
    ASSERT_EQ(wizard.model().page(), ImportWizardModel::Page::Finish);
    ASSERT_FALSE(answers.messages.isEmpty());
    EXPECT_TRUE(answers.messages.last().text.contains(QStringLiteral("提出データの読み込みを中断しますか?")));
    const QStringList lines = wizard.finishBox()->toPlainText().split(u'\n');
    ASSERT_GE(lines.size(), 3) << lines.join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("提出データの読み込み中にエラーが発生しました。"));
    EXPECT_EQ(lines[1], QString());
    EXPECT_EQ(lines[2], QStringLiteral("ユーザーにより提出データの読み込みが中断されました。"));
    EXPECT_EQ(lines.mid(2).indexOf(QString()), -1) << lines.join(QStringLiteral(" / ")).toStdString();
    wizard.cancelButton()->click();
}

// The program's own file dialog: the first choice of the index file starts on the computer's drives,
// not in a folder some earlier dialog left behind; the next in the folder of the file chosen.
TEST_F(ImportWizardWindow, TheIndexFileIsFirstSoughtOnTheComputersDrivesThenBesideTheOneChosen)
{
    ui::QtAnswerer qtDialogs;
    ui::setAnswerer(&qtDialogs);
    window->nextButton()->click();
    ModalAnswers modals;
    QString firstListed, nextFolder = QStringLiteral("(not shown)");
    // A window other than the file dialog is closed, so that the wizard goes on.
    const auto fileDialog = [](QWidget *shown) {
        auto *dialog = qobject_cast<QFileDialog *>(shown);
        if (!dialog) {
            const auto *box = qobject_cast<QMessageBox *>(shown);
            ADD_FAILURE() << (box ? box->text() : QString::fromLatin1(shown->metaObject()->className())).toStdString();
            qobject_cast<QDialog *>(shown)->reject();
        }
        return dialog;
    };
    modals.then([&](QWidget *shown) {
        auto *dialog = fileDialog(shown);
        if (!dialog)
            return;
        auto *list = dialog->findChild<QListView *>(QStringLiteral("listView"));
        auto *files = dialog->findChild<QFileSystemModel *>();
        const auto *shownFiles = list ? qobject_cast<const QAbstractProxyModel *>(list->model()) : nullptr;
        firstListed = shownFiles && files ? files->filePath(shownFiles->mapToSource(list->rootIndex())) : QStringLiteral("(no list)");
        // The path written into the name box, and 開く.
        if (auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
            name->setText(medium + QStringLiteral("/INDEX_C.XML"));
        static_cast<QDialog *>(dialog)->accept();
        if (dialog->isVisible()) {
            ADD_FAILURE() << "the file was not taken";
            dialog->reject();
        }
    });
    modals.then([&](QWidget *shown) {
        auto *dialog = fileDialog(shown);
        if (!dialog)
            return;
        nextFolder = dialog->directory().absolutePath();
        dialog->reject();
    });
    window->selectButton()->click();
    window->selectButton()->click();
    ui::setAnswerer(&answers);
    EXPECT_TRUE(modals.done());
    // The top of the file system, above every folder, is what the dialog lists as the computer.
    EXPECT_EQ(firstListed, QString());
    EXPECT_EQ(window->indexBox()->text(), medium + QStringLiteral("/INDEX_C.XML"));
    EXPECT_EQ(nextFolder, QDir(medium).absolutePath());
}

// With DT_SCREENSHOT_DIR set (under a display server with the Japanese fonts) the pages up to the
// finish are saved as the user sees them, to be looked at by eye.
TEST_F(ImportWizardWindow, ThePagesCanBePhotographed)
{
    DT_SKIP_UNLESS_PHOTOGRAPHING();
    frmImportXML &wizard = *window;
    const auto shoot = [&](const char *name) {
        Photograph(&wizard, QStringLiteral("import-xml-%1").arg(QLatin1String(name)));
    };
    shoot("welcome");
    wizard.nextButton()->click();
    chooseIndex();
    shoot("index");
    wizard.nextButton()->click();
    typeTarget();
    shoot("saveto");
    wizard.nextButton()->click();
    shoot("confirm");
    wizard.nextButton()->click();
    shoot("finish");
}

} // namespace
