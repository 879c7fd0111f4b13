// The delivery road walked as a user walks it through the real main window: values typed, picked or
// chosen in the grid's pop-ups stay stored however the user leaves the cell, and the pop-ups open
// with what the cell holds.
#include "MainWindowProject.h"

#include "common/CString.h"
#include "dialogs/RecordDialogs.h"
#include "platform/dao/Dao.h"
#include "shell/RecordCommands.h"
#include "dialogs/frmDrawFileName.h"
#include "common/frmInputSokuten.h"
#include "views/DetailGridController.h"
#include "views/GridEditorRules.h"

#include "support/Screenshots.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFile>
#include <QGuiApplication>
#include <QtCore/qtestsupport_core.h>
#include <QTimer>
#include <QTreeView>
#include <QHeaderView>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLineEdit>
#include <QToolButton>
#include <functional>
#include <tuple>

using namespace dt;
using dt::test::MainWindowProject;

namespace DT_FILE_LOCAL {

class RoadWindow : public MainWindowProject
{
protected:
    void SetUp() override
    {
        CategoryProject::SetUp();
        WriteAppSetting(QStringLiteral("Options"), QStringLiteral("AutoConvertNoMessage"), 1);
        setDrawingRule(drawingRule());
        SetUpWindow(6, true);
    }
    virtual int drawingRule() const { return 5; }

    int rowOfCode(std::uint32_t code) const
    {
        for (int r = 0; r < grid->Rows(); ++r)
            if (EditorCodeOf(grid->CellData(r, 2)) == std::int32_t(code))
                return r;
        return -1;
    }

    static void settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    // The editor of a grid row opened as typing opens it; the open editor's widget.
    QWidget *openEditor(int row)
    {
        focus(grid);
        grid->setCurrentCell(row, 2);
        if (!grid->EditCell())
            return nullptr;
        settle();
        for (QWidget *w : grid->viewport()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (!w->isHidden() && (w->objectName().startsWith(u"detailGrid") || w->findChild<QLineEdit *>()))
                return w;
        return nullptr;
    }

    // Runs ファイル追加 on the plans node with the program's own file dialog, shows `folder` in it
    // and hands the dialog and its detail view to `look` once the list holds `entries` rows; the
    // dialog is then cancelled.
    void lookAtFileDialog(const QString &folder, int entries, const std::function<void(QFileDialog *, QTreeView *)> &look)
    {
        clickNode(QStringLiteral("plan"));
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            poll.stop();
            dialog->setDirectory(folder);
            auto *view = dialog->findChild<QTreeView *>();
            if (!view) {
                ADD_FAILURE() << "no detail view";
                dialog->reject();
                return;
            }
            // The listing is read by a thread of the dialog's model: wait for every entry.
            EXPECT_TRUE(QTest::qWaitFor([&] { return view->model()->rowCount(view->rootIndex()) >= entries; }, 10000));
            look(dialog, view);
            dialog->reject();
        });
        poll.start();
        // The program's own dialogs answer, not the tests' script.
        ui::Answerer *script = &ui::answerer();
        ui::QtAnswerer qtDialogs;
        ui::setAnswerer(&qtDialogs);
        run("DATA_FILEADD");
        ui::setAnswerer(script);
        poll.stop();
    }

    // The "..." button of the row pressed as the user presses it.
    void pressButton(std::uint32_t code)
    {
        QWidget *editor = openEditor(rowOfCode(code));
        ASSERT_NE(editor, nullptr) << std::hex << code;
        QToolButton *button = editor->findChild<QToolButton *>(QStringLiteral("detailGridButton"));
        ASSERT_NE(button, nullptr);
        button->click();
        settle();
    }

    static void key(QWidget *target, int code)
    {
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier);
        QApplication::sendEvent(target, &release);
        settle();
    }

    // A key pressed at the control with the focus in the window: a cell's editor, or where leaving it
    // took the focus.
    void keyAtFocus(int code)
    {
        QWidget *focused = test::WaitForFocusWidget(window.get());
        ASSERT_NE(focused, nullptr) << "no control of the window has the keyboard focus to press the key at";
        key(focused, code);
    }

    // A completion drawing made from a file, selected in the document list.
    void addDrawing(const QString &file)
    {
        ui::ScriptedAnswerer answers;
        clickNode(QStringLiteral("drawingf"));
        answers.choose({source(file)});
        run("DATA_FILEADD");
    }

    static QString stored(const char *field, int id)
    {
        return column(QStringLiteral("SELECT %1 FROM tDRAWING_F WHERE zumenid = ?").arg(QLatin1StringView(field)), {id})
            .value(0);
    }
};

// The file-name pop-up stores what its OK composes: in the record, shown again after another row
// was selected, and without a second copy of the drawing's file beside it.
TEST_F(RoadWindow, TheDrawingFileNamePopupStoresTheNameItComposes)
{
    addDrawing(QStringLiteral("zumen3.tif"));
    addDrawing(QStringLiteral("zumen4.tif"));
    ASSERT_EQ(docList->topLevelItemCount(), 2);
    clickRow(0);
    pressButton(0x80000005u);
    frmDrawFileName *popup = CurrentGridPopups().fileName;
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->isVisible());
    popup->cboType()->setEditText(QStringLiteral("PL"));
    popup->cmdOK_Click();
    settle();
    EXPECT_FALSE(popup->isVisible());
    const int row = rowOfCode(0x80000005u);
    EXPECT_EQ(grid->TextMatrix(row, 2), QStringLiteral("C1PL0010.TIF"));
    EXPECT_EQ(stored("OutputFileName", 1), QStringLiteral("C1PL0010.TIF"));
    clickRow(1);
    clickRow(0);
    EXPECT_EQ(grid->TextMatrix(row, 2), QStringLiteral("C1PL0010.TIF"));
    EXPECT_EQ(filesIn(QStringLiteral("DRAWINGF")), (QStringList{QStringLiteral("zumen3.tif"), QStringLiteral("zumen4.tif")}));
}

// A value typed or picked into a drop-down cell is stored however the editor is left: Enter, Tab,
// a click on another row, a command, or closing the window.
TEST_F(RoadWindow, ADropDownCellKeepsItsValueHoweverTheEditorIsLeft)
{
    addDrawing(QStringLiteral("a.tif"));
    addDrawing(QStringLiteral("b.tif"));
    struct Way
    {
        const char *name;
        std::function<void(QWidget *editor)> leave;
    };
    const Way ways[] = {
        {"Enter", [this](QWidget *) { keyAtFocus(Qt::Key_Return); }},
        {"Tab", [this](QWidget *) { keyAtFocus(Qt::Key_Tab); }},
        {"another row", [this](QWidget *) { clickRow(1); }},
        {"a command", [this](QWidget *) { run("DATA_DOCADD"); }},
    };
    int n = 0;
    for (const Way &way : ways) {
        SCOPED_TRACE(way.name);
        clickNode(QStringLiteral("drawingf"));
        clickRow(0);
        const QString maker = QStringLiteral("作成者%1").arg(++n);
        QWidget *editor = openEditor(3);
        ASSERT_NE(editor, nullptr);
        auto *combo = qobject_cast<QComboBox *>(editor);
        ASSERT_NE(combo, nullptr);
        ASSERT_TRUE(combo->isEditable());
        combo->lineEdit()->setFocus();
        ASSERT_TRUE(test::FocusComesTo(combo));
        combo->setEditText(maker);
        settle();
        way.leave(editor);
        EXPECT_EQ(stored("Maker", 1), maker);
        clickNode(QStringLiteral("drawingf"));
        clickRow(0);
        EXPECT_EQ(GridValue(grid, 3), maker);
    }
    // A scale picked with the mouse from the open list, then Enter or a click on another row.
    const std::pair<const char *, std::function<void(QWidget *)>> afterPicking[] = {
        {"picked, Enter", [this](QWidget *) { keyAtFocus(Qt::Key_Return); }},
        {"picked, another row", [this](QWidget *) { clickRow(1); }},
    };
    int pick = 0;
    for (const auto &[name, leave] : afterPicking) {
        SCOPED_TRACE(name);
        clickNode(QStringLiteral("drawingf"));
        clickRow(0);
        auto *combo = qobject_cast<QComboBox *>(openEditor(5));
        ASSERT_NE(combo, nullptr);
        ASSERT_GT(combo->count(), 2);
        combo->showPopup();
        // The window system takes the focus to the opened list, as a pop-up's focus: on an X server a
        // moment later, and the list is used only once it has it (a focus that came after the list had
        // closed would take the window's activation with it, and the editor with that).
        QWidget *const list = combo->view()->window();
        ASSERT_TRUE(test::WaitFor([list] { return QGuiApplication::focusWindow() == list->windowHandle(); }));
        QFocusEvent toList(QEvent::FocusOut, Qt::PopupFocusReason);
        QApplication::sendEvent(combo, &toList);
        settle();
        QAbstractItemView *entries = combo->view();
        const QRect item = entries->visualRect(entries->model()->index(++pick, 0));
        const QPoint at = item.center();
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent click(type, at, entries->viewport()->mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(entries->viewport(), &click);
        }
        // The list has closed; the focus comes back to the main window.
        ASSERT_TRUE(test::WaitFor([this] { return QGuiApplication::focusWindow() == window->windowHandle(); }));
        settle();
        const QString picked = combo->itemText(pick);
        ASSERT_EQ(combo->currentText(), picked);
        leave(combo);
        EXPECT_EQ(stored("ZumenSyakudo", 1), picked);
    }
    // A scale picked from the list, and the window closed while the editor is open.
    clickRow(0);
    QWidget *editor = openEditor(5);
    auto *combo = qobject_cast<QComboBox *>(editor);
    ASSERT_NE(combo, nullptr);
    ASSERT_GT(combo->count(), 1);
    combo->setCurrentIndex(combo->count() - 1);
    const QString scale = combo->currentText();
    settle();
    window->close();
    settle();
    // The window shut the database engine down with it: the project is read on a workspace of its own.
    dao::WorkspacePtr reader = dao::DBEngine::CreateWorkspace(QString(), QStringLiteral("admin"), QString());
    dao::DatabasePtr db = reader->OpenDatabase(project + QStringLiteral("/index.dt"));
    dao::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT ZumenSyakudo FROM tDRAWING_F WHERE zumenid = 1"));
    ASSERT_FALSE(rs->Eof());
    EXPECT_EQ(DBText(rs->Value(0)), scale);
    rs.reset();
    db->Close();
}

// A file added to the drawings names the software that made it once, maker first; a type the
// software list does not know leaves the field empty rather than naming the file type.
TEST_F(RoadWindow, AddedFilesNameTheirSoftwareAsTheSoftwareListGivesIt)
{
    addDrawing(QStringLiteral("plan.pdf"));
    addDrawing(QStringLiteral("scan.tif"));
    EXPECT_EQ(column(QStringLiteral("SELECT SoftwareName FROM tDRAWING_F ORDER BY zumenid")),
              (QStringList{QStringLiteral("Adobe Acrobat"), QString()}));
    clickRow(0);
    EXPECT_EQ(GridValue(grid, 4), QStringLiteral("Adobe Acrobat"));
    clickRow(1);
    EXPECT_EQ(GridValue(grid, 4), QString());
}

// A second project shows nothing of the first: its other-document folders, its lists and its grid are
// its own.
TEST_F(RoadWindow, ASecondProjectShowsNoneOfTheFirstProjectsRecords)
{
    clickNode(QStringLiteral("othrs_folder1"));
    run("DATA_DOCADD");
    ASSERT_EQ(docList->topLevelItemCount(), 1);
    const QString second = test::NewScratchFolder(QStringLiteral("second"));
    ASSERT_TRUE(window->projects()->CloseProject());
    ASSERT_TRUE(CreateProjectDB(second));
    CloseProjectDB();
    open(second);
    for (const char *node : {"othrs_folder1", "othrs", "othrs_folder1"}) {
        SCOPED_TRACE(node);
        clickNode(QString::fromLatin1(node));
        EXPECT_EQ(docList->topLevelItemCount(), 0);
        EXPECT_EQ(grid->Rows(), 0);
    }
    EXPECT_EQ(count("othrs_folder1"), QString());
}

// The photo node takes no files: the command is not offered there, and files dropped on it (or the
// command reached by any other way) are answered with where photos are registered, without a dialog.
TEST_F(RoadWindow, ThePhotoNodeSaysWherePhotosAreRegistered)
{
    clickNode(QStringLiteral("photo"));
    EXPECT_FALSE(offered("DATA_FILEADD"));
    ui::ScriptedAnswerer answers;
    EXPECT_FALSE(window->records()->AddFilesToCategory(false, 0, nullptr));
    CString dropped;
    dropped.Add(source(QStringLiteral("IMG_0001.JPG")));
    EXPECT_FALSE(window->records()->AddFilesToCategory(false, 0, &dropped));
    EXPECT_TRUE(answers.fileRequests.isEmpty());
    ASSERT_EQ(answers.messages.size(), 2);
    EXPECT_TRUE(answers.messages[0].text.startsWith(QStringLiteral("写真はファイル追加では登録できません。")));
    EXPECT_EQ(answers.messages[0].icon, ui::Icon::Information);
}

// The file dialog of ファイル追加 reads in Japanese whatever the system's language: a folder's type,
// a file's size.
TEST_F(RoadWindow, TheFileDialogNamesTypesAndSizesInJapanese)
{
    const QString folder = test::NewScratchFolder(QStringLiteral("choose"));
    QDir(folder).mkdir(QStringLiteral("写真"));
    test::WriteFile(folder + QStringLiteral("/計画書.pdf"), QByteArray(2048, 'x'));
    QStringList seen;
    lookAtFileDialog(folder, 2, [&](QFileDialog *dialog, QTreeView *view) {
        const QAbstractItemModel *model = view->model();
        for (int row = 0; row < model->rowCount(view->rootIndex()); ++row) {
            QStringList cells;
            for (int col = 0; col < 3; ++col)
                cells << model->index(row, col, view->rootIndex()).data().toString();
            seen << cells.join(u'|');
        }
        if (!test::ScreenshotFolder().isEmpty())
            test::Photograph(dialog, QStringLiteral("file-dialog"));
    });
    seen.sort();
    EXPECT_EQ(seen, (QStringList{QStringLiteral("写真||フォルダー"), QStringLiteral("計画書.pdf|2 KB|PDF ファイル")}))
        << seen.join(u'\n').toStdString();
    EXPECT_EQ(docList->topLevelItemCount(), 0);
}

// The file dialog's size and date columns show a file's whole size and date and time in the view's
// font, for the widest of them (a size of four digits in bytes, a day of December at a two-digit
// hour), inside the view as it opens.
TEST_F(RoadWindow, TheFileDialogShowsWholeSizesAndDates)
{
    const QString folder = test::NewScratchFolder(QStringLiteral("choose"));
    for (const auto &[name, bytes, when] : {std::tuple{"見積書.pdf", 1023, QDateTime(QDate(2026, 12, 16), QTime(13, 10))},
                                            std::tuple{"報告書.pdf", 1000, QDateTime(QDate(2026, 11, 28), QTime(22, 48))}}) {
        QFile file(test::WriteFile(folder + u'/' + QString::fromUtf8(name), QByteArray(bytes, 'x')));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(when, QFileDevice::FileModificationTime));
    }
    QStringList cut;
    lookAtFileDialog(folder, 2, [&](QFileDialog *, QTreeView *view) {
        const QAbstractItemModel *model = view->model();
        for (int col : {1, 3}) {
            // What the rows' texts ask, as the view measures them for a column fitted to its contents.
            const int needed = static_cast<const QAbstractItemView *>(view)->sizeHintForColumn(col);
            // The column lies inside the view as the dialog opens, not past its right edge.
            const int end = view->header()->sectionViewportPosition(col) + view->columnWidth(col);
            if (view->columnWidth(col) >= needed && end <= view->viewport()->width())
                continue;
            QStringList texts;
            for (int row = 0; row < model->rowCount(view->rootIndex()); ++row)
                texts << model->index(row, col, view->rootIndex()).data().toString();
            cut << QStringLiteral("%1 (width %2, needed %3, ends at %4 of %5)")
                       .arg(texts.join(u' ')).arg(view->columnWidth(col)).arg(needed).arg(end).arg(view->viewport()->width());
        }
    });
    EXPECT_TRUE(cut.isEmpty()) << cut.join(u'\n').toStdString();

    // A column the user widened stays as wide when the dialog opens again.
    int widened = 0;
    lookAtFileDialog(folder, 2, [&](QFileDialog *, QTreeView *view) {
        widened = view->columnWidth(1) + 120;
        view->header()->resizeSection(1, widened);
    });
    lookAtFileDialog(folder, 2, [&](QFileDialog *, QTreeView *view) { EXPECT_EQ(view->columnWidth(1), widened); });
}

// The 2003 drawings carry stations; a stored station opens its pop-up again with both its parts.
class StationWindow : public RoadWindow
{
protected:
    int drawingRule() const override { return 2; }
};

TEST_F(StationWindow, AStoredStationReopensItsPopupWithBothParts)
{
    clickNode(QStringLiteral("drawingf"));
    run("DATA_DOCADD");
    pressButton(0x80000002u);
    frmInputSokuten *popup = CurrentGridPopups().sokuten;
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->isVisible());
    popup->setPalam1(QStringLiteral("12"));
    popup->setPalam2(QStringLiteral("34"));
    popup->cmdOK_Click();
    settle();
    const int row = rowOfCode(0x80000002u);
    EXPECT_EQ(grid->TextMatrix(row, 2), QStringLiteral("0012 + 034"));
    EXPECT_EQ(stored("PlacePSn || ':' || PlacePSm", 1), QStringLiteral("0012:034"));

    pressButton(0x80000002u);
    ASSERT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->Palam1(), QStringLiteral("0012"));
    EXPECT_EQ(popup->Palam2(), QStringLiteral("034"));
    // OK unchanged keeps the station as it was.
    popup->cmdOK_Click();
    settle();
    EXPECT_EQ(stored("PlacePSn || ':' || PlacePSm", 1), QStringLiteral("0012:034"));
}

} // namespace
