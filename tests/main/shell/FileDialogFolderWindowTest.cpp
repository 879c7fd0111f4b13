// Where the program's own file dialog opens for ファイル追加, as a user meets it: in the folder of the
// file chosen last, also when the user reached that file by typing its path into the name box, and not
// in a folder only looked into in a dialog that was then cancelled.
#include "MainWindowProject.h"

#include "support/ModalAnswers.h"
#include "support/RealInput.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <functional>

using namespace dt;
using dt::test::MainWindowProject;
using dt::test::ModalAnswers;

namespace DT_FILE_LOCAL {

// `text` typed into the dialog's name box and Enter pressed, as a user types: through the X server
// where there is one, else as the box's own key events.
void TypePathAndEnter(QFileDialog *dialog, const QString &text)
{
    auto *box = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(box, nullptr);
    if (test::RealInputAvailable()) {
        ASSERT_TRUE(test::FocusForRealInput(box)) << "the name box never had the focus";
        test::RealType(text);
        test::RealKeys({QStringLiteral("Return")});
        return;
    }
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &release);
    }
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(box, &enter);
}

class FileDialogFolderWindow : public MainWindowProject
{
protected:
    void SetUp() override
    {
        MainWindowProject::SetUp();
        SetUpWindow(6, true);
        // The program's own dialogs answer, not the tests' script.
        script_ = &ui::answerer();
        ui::setAnswerer(&qtDialogs_);
    }

    void TearDown() override
    {
        ui::setAnswerer(script_);
        MainWindowProject::TearDown();
    }

    // ファイル追加 on what is selected, the dialog handed to `act` once it is up; the folder it opened in.
    QString addFiles(const std::function<void(QFileDialog *)> &act)
    {
        ModalAnswers modals;
        QString openedIn;
        modals.then([&](QWidget *shown) {
            auto *dialog = qobject_cast<QFileDialog *>(shown);
            ASSERT_NE(dialog, nullptr) << shown->metaObject()->className();
            openedIn = dialog->directory().absolutePath();
            act(dialog);
            // A dialog the step left open is cancelled, so that a failed step does not hang the test.
            if (dialog->isVisible())
                dialog->reject();
        });
        run("DATA_FILEADD");
        EXPECT_TRUE(modals.done());
        EXPECT_TRUE(modals.unexpected.isEmpty()) << modals.unexpected.join(u'\n').toStdString();
        return openedIn;
    }

private:
    ui::Answerer *script_ = nullptr;
    ui::QtAnswerer qtDialogs_;
};

TEST_F(FileDialogFolderWindow, AddingFilesOpensInTheFolderOfTheFileChosenLastHoweverItWasReached)
{
    const QString home = QDir::homePath();
    const QString material = home + QStringLiteral("/Documents/素材");
    ASSERT_TRUE(QDir().mkpath(material));
    QFile drawing(material + QStringLiteral("/heimen.p21"));
    ASSERT_TRUE(drawing.open(QIODevice::WriteOnly));
    drawing.write("ISO-10303-21;\n");
    drawing.close();
    const QString elsewhere = test::NewScratchFolder(QStringLiteral("another-project"));

    // On the plans node the user starts in the home folder and types the drawing's path from there.
    clickNode(QStringLiteral("plan"));
    addFiles([&](QFileDialog *dialog) {
        dialog->setDirectory(home);
        TypePathAndEnter(dialog, QStringLiteral("Documents/素材/heimen.p21"));
        EXPECT_TRUE(test::WaitFor([dialog] { return !dialog->isVisible(); })) << "the typed path was not taken";
    });
    ASSERT_EQ(docList->topLevelItemCount(), 1);

    // The next dialog (for the plan just made) opens beside the drawing; the user looks into another
    // folder and cancels.
    EXPECT_EQ(addFiles([&](QFileDialog *dialog) { dialog->setDirectory(elsewhere); }), material);
    // What was only looked into is not where the next dialog opens.
    EXPECT_EQ(addFiles([](QFileDialog *) {}), material);
    EXPECT_EQ(docList->topLevelItemCount(), 1);
}

} // namespace
