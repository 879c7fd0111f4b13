// The label command through the real main window and the real label designer of the install folder:
// the designer starts beside the main window over the project, gives the project its label from the
// default layout, shows its layout selection, and gives the main window back when it closes.
#include "MainWindowProject.h"

#include "database/mdlDTDB.h"
#include "shell/frmLabelPrintDummy.h"
#include "support/ModalAnswers.h"
#include "support/PdfProbe.h"
#include "support/QtPrinters.h"
#include "support/Screenshots.h"

#include "common/basScreen.h"
#include "label/model/DesignerState.h"
#include "label/model/LabelFont.h"
#include "label/model/LayoutFile.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QTreeWidget>
#include <QSpinBox>
#include <QMainWindow>

using namespace dt;
using dt::test::MainWindowProject;

namespace DT_FILE_LOCAL {

// Drives the installed label designer through the main window's label command and checks what it
// leaves on screen, in a PDF and in the project's layout file. SetUp gives the project known
// texts, startDesigner runs the command while EditSelectedLayout answers the layout selection, and
// designerWindow finds the result among the application's top-level widgets. The tests work the
// designer's controls by object name, send mouse and key events straight to its canvas, and read
// the saved label back with FirstDiscLabel. Positions are held in twips and become pixels only in
// Mouse. A baseline label must be read before the first edit is saved.
class LabelDesignerWindow : public MainWindowProject
{
protected:
    // Replaces the project's tKOJI rows with a single known one, after the window and its project
    // exist. The PDF test looks for these same three texts on the printed label, so a change here
    // must be made there too.
    void SetUp() override
    {
        MainWindowProject::SetUp();
        SetUpWindow(2, true);
        GetProjectDB()->Execute(QStringLiteral("DELETE FROM tKOJI"));
        GetProjectDB()->Execute(QStringLiteral("INSERT INTO tKOJI (ID, KojiName, GyomuOrderName, CompName) VALUES (1, ?, ?, ?)"),
                                {QStringLiteral("△△川護岸工事"), QStringLiteral("○○河川国道事務所長"),
                                 QStringLiteral("株式会社ドーブ建設")});
    }

    // The answer is queued before the command runs because the designer asks for its layout while
    // starting. Returns null when no visible designer came up, so callers assert on the result
    // before using it.
    QMainWindow *startDesigner()
    {
        dt::test::ModalAnswers selection;
        selection.then(EditSelectedLayout);
        run("TOOL_LABELPRINT");
        QCoreApplication::processEvents();
        return designerWindow();
    }

    // The layout selection the designer shows as it starts: the first layout is edited.
    static void EditSelectedLayout(QWidget *dialog)
    {
        EXPECT_EQ(dialog->objectName(), QStringLiteral("frmSelectLayout"));
        auto *list = dialog->findChild<QTreeWidget *>(QStringLiteral("lvFile"));
        // ASSERT macros return without a value, so they fit in this void function but could not
        // stand in startDesigner, which returns a pointer.
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("CD-Rラベル"));
        dialog->findChild<QPushButton *>(QStringLiteral("cmdEdit"))->click();
    }

    // Hidden windows are passed over, so null means "not open" both after a failed start and after
    // a close; the tests use it for either check.
    static QMainWindow *designerWindow()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == QStringLiteral("frmDesign") && w->isVisible())
                return qobject_cast<QMainWindow *>(w);
        return nullptr;
    }
};

TEST_F(LabelDesignerWindow, TheLabelCommandStartsTheDesignerOverTheProjectAndItsCloseGivesTheWindowBack)
{
    // Maximized on purpose: the end of the test expects exactly this state back once the designer
    // has closed.
    window->showMaximized();
    QCoreApplication::processEvents();
    ui::ScriptedAnswerer answers;
    // The start is written out here instead of calling startDesigner, so that the test can check
    // that the selection was really shown and answered.
    dt::test::ModalAnswers selection;
    selection.then(EditSelectedLayout);
    run("TOOL_LABELPRINT");
    QCoreApplication::processEvents();
    EXPECT_TRUE(selection.done());
    ASSERT_NE(window->labelHost(), nullptr);
    EXPECT_FALSE(window->labelHost()->LoadFailure());
    QMainWindow *designer = designerWindow();
    ASSERT_NE(designer, nullptr);
    // The layout file is there as soon as the designer is up, before any save command. The other
    // tests rely on this when they read their starting label from it.
    EXPECT_TRUE(QFile::exists(QDir(GetProjectFolder()).filePath(QStringLiteral("style/Klblstl.tvd"))));
    EXPECT_EQ(designer->windowTitle(), QStringLiteral("ラベル作成 －［デザイン　－　CD-Rラベル]"));
    EXPECT_FALSE(window->isEnabled());
    EXPECT_TRUE(answers.messages.isEmpty());

    QAction *exit = designer->findChild<QAction *>(QStringLiteral("IDM_MNUFILEEXIT"));
    ASSERT_NE(exit, nullptr);
    exit->trigger();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(window->labelHost(), nullptr);
    EXPECT_EQ(designerWindow(), nullptr);
    EXPECT_TRUE(window->isEnabled());
    EXPECT_EQ(window->windowState(), Qt::WindowMaximized);
    EXPECT_TRUE(answers.messages.isEmpty());
}

TEST_F(LabelDesignerWindow, WithoutAPrinterTheDiscLabelPrintsToAPdfFileWithTheProjectsName)
{
    ui::ScriptedAnswerer answers;
    QMainWindow *designer = startDesigner();
    ASSERT_NE(designer, nullptr);
    const QString pdf = dt::test::NewScratchFolder() + QStringLiteral("/disc.pdf");
    dt::test::ModalAnswers modal;
    // Queued before the print is triggered. The steps are used in order: first the print dialog,
    // then the job's window.
    modal.then([&](QWidget *w) {
        auto *dialog = qobject_cast<QPrintDialog *>(w);
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QLineEdit *>(QStringLiteral("filename"))->setText(pdf);
        // Two copies are asked for so that the page count below shows the number reached the
        // print: one page for each copy makes 2.
        dialog->findChild<QSpinBox *>(QStringLiteral("copies"))->setValue(2);
        dialog->accept();
    });
    modal.then([](QWidget *) {}); // the job's window closes itself
    QAction *print = designer->findChild<QAction *>(QStringLiteral("IDM_MNUFILEPRINT"));
    ASSERT_NE(print, nullptr);
    ASSERT_TRUE(print->isEnabled());
    print->trigger();
    EXPECT_TRUE(modal.done());
    EXPECT_TRUE(modal.unexpected.isEmpty()) << modal.unexpected.join(u',').toStdString();
    // Exactly one message: the missing printer is told once, and printing to the file still goes
    // on.
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].text, QStringLiteral("プリンタが追加されていません。"));
    EXPECT_EQ(answers.messages[0].icon, ui::Icon::Warning);
    EXPECT_EQ(dt::test::PdfPageCount(pdf), 2);
    const QString text = dt::test::PdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("△△川護岸工事"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("○○河川国道事務所長"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("株式会社ドーブ建設"))) << text.toStdString();
    designer->close();
    QCoreApplication::processEvents();
}

// The first label of the project's disc label as the layout file holds it.
std::shared_ptr<label::CLabelPrintStyle> FirstDiscLabel(const QString &layout)
{
    // Loads the file into a state of its own, so the tests compare what was written to disk and
    // not what the running designer holds. The result is null when the file does not load or has
    // no disc sheet. The returned shared pointer keeps the label alive after this local state is
    // gone.
    label::DesignerState saved;
    if (!label::LoadLayoutFile(saved, layout).ok())
        return nullptr;
    const auto sheet = saved.LayoutSheets.Item(QStringLiteral("CD-Rラベル"));
    return sheet ? sheet->DPages().Item(1)->Labels().Item(1) : nullptr;
}

// Takes canvas coordinates in twips and sends the event synchronously, so its effect can be
// checked on return. With 15 twips to a pixel, for example, x = 300 would arrive as 20. As in Qt's
// own events, a move names no button of its own but reports the left one as held, and a release
// reports none held.
void Mouse(QWidget *canvas, QEvent::Type type, double x, double y)
{
    const QPointF p(x / TwipsPerPixelX(), y / TwipsPerPixelY());
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, p, canvas->mapToGlobal(p), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held,
                  Qt::NoModifier);
    QCoreApplication::sendEvent(canvas, &e);
}

// Press and release fall on the same point, so the canvas sees no drag.
void Click(QWidget *canvas, double x, double y)
{
    Mouse(canvas, QEvent::MouseButtonPress, x, y);
    Mouse(canvas, QEvent::MouseButtonRelease, x, y);
}

// Goes directly to the target, whatever widget has the focus. The events carry a key code but no
// text, which suits arrows and Return but would not type characters.
void Key(QWidget *target, int key)
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &up);
}

TEST_F(LabelDesignerWindow, ALabelMovedResizedRetypedAndUndoneIsSavedAndReopenedAsLeft)
{
    ui::ScriptedAnswerer answers;
    window->showMaximized();
    QCoreApplication::processEvents();
    QMainWindow *designer = startDesigner();
    ASSERT_NE(designer, nullptr);
    const QString layout = QDir(GetProjectFolder()).filePath(QStringLiteral("style/Klblstl.tvd"));
    // The baseline for every later comparison, loaded as a separate copy, so edits in the designer
    // do not alter it.
    const auto before = FirstDiscLabel(layout);
    ASSERT_NE(before, nullptr);
    const double cx = before->Left() + before->Width() / 2.0, cy = before->Top() + before->Height() / 2.0;
    auto *canvas = designer->findChild<QWidget *>(QStringLiteral("picEdit"));
    ASSERT_NE(canvas, nullptr);
    auto action = [&](const char *key) {
        QAction *a = designer->findChild<QAction *>(QString::fromLatin1(key));
        EXPECT_NE(a, nullptr) << key;
        // The EXPECT above does not stop the test, so a missing action is reported and then
        // skipped rather than dereferenced.
        if (a)
            a->trigger();
    };

    // Select the label and move it one step right with the arrow key.
    Click(canvas, cx, cy);
    auto *x = designer->findChild<QLineEdit *>(QStringLiteral("IDM_MNUCTRLX"));
    ASSERT_NE(x, nullptr);
    // The box shows twips divided by 567 with three decimals: a Left of 1134 reads "2.000".
    EXPECT_EQ(x->text(), QString::number(before->Left() / 567.0, 'f', 3));
    if (!test::ScreenshotFolder().isEmpty())
        test::Photograph(designer, QStringLiteral("label-designer-selection"));
    Key(canvas, Qt::Key_Right);
    // One arrow step is 283.5 twips, half a unit of the box, rounded to a whole twip. In the
    // default rounding mode halves go to the even number: 1000 becomes 1283.5 and then 1284, and
    // 1001 becomes 1284.5 and also 1284.
    const std::int32_t moved = std::int32_t(std::nearbyint(before->Left() + 283.5));
    EXPECT_EQ(x->text(), QString::number(moved / 567.0, 'f', 3));

    // Stretch it by its bottom-right grab, 300 twips wider and 100 higher.
    const double gx = moved + before->Width() + 45, gy = before->Top() + before->Height() + 45;
    // The grab point lies 45 twips outside the corner and is reckoned from the moved left edge,
    // since the label is no longer where the file has it.
    Mouse(canvas, QEvent::MouseButtonPress, gx, gy);
    Mouse(canvas, QEvent::MouseMove, gx + 300, gy + 100);
    Mouse(canvas, QEvent::MouseButtonRelease, gx + 300, gy + 100);

    // Type its text in place; Enter ends the editing.
    action("IDM_MNUFMTLABEL");
    // Still inside the label: 50 twips in from its moved left edge, and at the old middle height,
    // which the stretch downwards left within it.
    Click(canvas, moved + 50, cy);
    auto *editor = designer->findChild<QPlainTextEdit *>(QStringLiteral("txtLabelEdit"));
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->isVisible());
    // Selecting everything first makes the insertion replace the old text instead of adding to it.
    editor->selectAll();
    editor->insertPlainText(QStringLiteral("新しい表題"));
    if (!test::ScreenshotFolder().isEmpty())
        test::Photograph(designer, QStringLiteral("label-designer-text-editor"));
    Key(editor, Qt::Key_Return);
    EXPECT_FALSE(editor->isVisible());

    // The undo takes back the last recorded change, the arrow move; size and text stay.
    action("IDM_MNUEDITUNDO");
    EXPECT_EQ(x->text(), QString::number(before->Left() / 567.0, 'f', 3));
    // Saved before leaving, so the exit has nothing to ask and the message list stays empty.
    action("IDM_MNUFILEOVWRITE");
    action("IDM_MNUFILEEXIT");
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(designerWindow(), nullptr);
    EXPECT_TRUE(answers.messages.isEmpty());

    const auto after = FirstDiscLabel(layout);
    ASSERT_NE(after, nullptr);
    // The position is the original one because the move was undone, while the size keeps the 300
    // and 100 twips of the drag.
    EXPECT_EQ(after->Left(), before->Left());
    EXPECT_EQ(after->Top(), before->Top());
    EXPECT_EQ(after->Width(), before->Width() + 300);
    EXPECT_EQ(after->Height(), before->Height() + 100);
    EXPECT_EQ(after->Text(), QStringLiteral("新しい表題"));

    // Reopened, the designer shows the label as it was left.
    designer = startDesigner();
    ASSERT_NE(designer, nullptr);
    canvas = designer->findChild<QWidget *>(QStringLiteral("picEdit"));
    // Counted from the original left edge, which the undo restored before the save.
    Click(canvas, before->Left() + 50, cy);
    EXPECT_EQ(designer->findChild<QLineEdit *>(QStringLiteral("IDM_MNUCTRLW"))->text(),
              QString::number((before->Width() + 300) / 567.0, 'f', 3));
    designer->close();
    QCoreApplication::processEvents();
}

// The font box names the face each label is drawn with, whatever name the locale gives it (run under C
// and ja_JP.UTF-8); prints and previews, the preview's own print too, tell that no printer is installed
// and change nothing of the label, also where the zoom and font size boxes had the focus.
TEST_F(LabelDesignerWindow, TheFontBoxNamesTheDrawnFaceAndPrintsAndPreviewsLeaveTheLabelUnchanged)
{
    ui::ScriptedAnswerer answers;
    QMainWindow *designer = startDesigner();
    ASSERT_NE(designer, nullptr);
    const auto label = FirstDiscLabel(QDir(GetProjectFolder()).filePath(QStringLiteral("style/Klblstl.tvd")));
    ASSERT_NE(label, nullptr);
    auto *canvas = designer->findChild<QWidget *>(QStringLiteral("picEdit"));
    auto *fonts = designer->findChild<QComboBox *>(QStringLiteral("IDM_FONT"));
    auto *zoom = designer->findChild<QComboBox *>(QStringLiteral("IDM_MNUFMTZOOM"));
    auto *size = designer->findChild<QComboBox *>(QStringLiteral("IDM_FONTSIZE"));
    ASSERT_TRUE(canvas && fonts && zoom && size);
    Click(canvas, label->Left() + label->Width() / 2.0, label->Top() + label->Height() / 2.0);
    const QString drawn = label::DrawnFaceName(label->Font().Name());
    // Without this check Qt could silently substitute another font for an unknown family, and the
    // comparison below might then hold for the substitute.
    ASSERT_TRUE(QFontDatabase::hasFamily(drawn)) << drawn.toStdString();
    // Both names are resolved through QFontInfo, so two names of the same face, such as a Japanese
    // and an English one, compare equal.
    EXPECT_EQ(QFontInfo(QFont(fonts->currentText())).family(), QFontInfo(QFont(drawn)).family());
    // Rules out a box that merely stayed on its first entry.
    EXPECT_NE(fonts->currentIndex(), 0);

    designer->activateWindow();
    // A widget gets the keyboard focus only in the active window, so the focus steps below have to
    // wait for this.
    ASSERT_TRUE(dt::test::WaitFor([designer] { return designer->isActiveWindow(); })) << "the designer never became active";
    // The focus passes through the zoom box into the size box, so both have held it before
    // anything is printed.
    zoom->setFocus(Qt::MouseFocusReason);
    size->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(dt::test::FocusComesTo(size));
    const auto trigger = [](QWidget *w, const char *key) {
        QAction *a = w->findChild<QAction *>(QString::fromLatin1(key));
        ASSERT_NE(a, nullptr) << key;
        a->trigger();
    };
    // Queues a cancel for the next print dialog. It must be called before the print is triggered.
    const auto cancelPrint = [](dt::test::ModalAnswers &modal) {
        modal.then([](QWidget *w) {
            ASSERT_NE(qobject_cast<QPrintDialog *>(w), nullptr);
            qobject_cast<QDialog *>(w)->reject();
        });
    };
    {
        dt::test::ModalAnswers modal;
        cancelPrint(modal);
        trigger(designer, "IDM_MNUFILEPRINT");
        EXPECT_TRUE(modal.done());
    }
    // The preview does not block: the trigger returns with its window open, and the loop below
    // finds it by name.
    trigger(designer, "IDM_MNUFILEPREV");
    QMainWindow *preview = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("frmPreviewSheet") && w->isVisible())
            preview = qobject_cast<QMainWindow *>(w);
    ASSERT_NE(preview, nullptr);
    {
        dt::test::ModalAnswers modal;
        cancelPrint(modal);
        trigger(preview, "print");
        EXPECT_TRUE(modal.done());
    }
    trigger(preview, "close");
    QCoreApplication::processEvents();

    // Nothing was edited: the designer closes without asking.
    trigger(designer, "IDM_MNUFILEEXIT");
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(designerWindow(), nullptr);
    QStringList told;
    for (const auto &m : answers.messages)
        told << m.text;
    // One message each from the designer's print, the preview and the preview's own print.
    // Comparing the whole list also shows that no question about saving came up on exit.
    EXPECT_EQ(told, QStringList(3, QStringLiteral("プリンタが追加されていません。")));
}

} // namespace
