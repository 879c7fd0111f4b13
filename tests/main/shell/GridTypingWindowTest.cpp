// Typing into the real main window's detail grid as a user does: a selected cell that is not yet being
// edited takes what is typed in place of its value, whether the first character is a digit, a letter,
// Japanese text or an input method's commit; a date typed in another form is written in the grid's
// form, and one that is no date is told. The tests with real keys run in the under-x run only.
#include "MainWindowProject.h"

#include "common/frmStringConvMsg.h"
#include "shell/frmCreateNewC.h"
#include "shell/RecordJump.h"
#include "support/ModalAnswers.h"
#include "support/RealInput.h"
#include "support/Waits.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QTimer>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPalette>
#include <QToolButton>

#include <algorithm>

using namespace dt;
using dt::test::MainWindowProject;

namespace DT_FILE_LOCAL {

class GridTyping : public MainWindowProject
{
protected:
    void SetUp() override
    {
        CategoryProject::SetUp();
        SetUpWindow(0, true);
        clickNode(QStringLiteral("drawingf"));
        run("DATA_DOCADD");
        exec(QStringLiteral("UPDATE tDRAWING_F SET ZumenName='drawing2', Maker='yamada', ZumenNo='7' WHERE ZumenID=1"));
        clickRow(0);
        ASSERT_EQ(GridValue(grid, 0), QStringLiteral("drawing2"));
    }

    static QString stored(const char *field)
    {
        return column(QStringLiteral("SELECT %1 FROM tDRAWING_F WHERE ZumenID=1").arg(QLatin1String(field))).value(0);
    }

    // The open editor's own line edit: where the next keys go.
    QLineEdit *editor() const
    {
        for (QLineEdit *e : grid->viewport()->findChildren<QLineEdit *>())
            if (e->isVisible())
                return e;
        return nullptr;
    }

    // A dialog shown as exec shows it, but without its own event loop, so that the test goes on in it.
    static void showModal(QDialog *dialog)
    {
        dialog->setWindowModality(Qt::ApplicationModal);
        dialog->show();
    }

    // Enter on the focused widget, as the key ends an edit.
    void enter()
    {
        QWidget *focused = test::WaitForFocusWidget(window.get());
        ASSERT_NE(focused, nullptr) << "no control of the window has the keyboard focus for Enter";
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(focused, &down);
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
};

// The grid's rows of a completion drawing: 0 図面名 (names offered), 3 作成者名 (makers offered),
// 6 図面番号 (typed only).
struct TypedCase
{
    int row;
    const char *typed;
    const char *field;
};
constexpr TypedCase kTypedCases[] = {
    {0, "平面図", "ZumenName"},
    {0, "plan", "ZumenName"},
    {3, "佐藤", "Maker"},
    {6, "12", "ZumenNo"},
};

TEST_F(GridTyping, KeysTypedIntoASelectedCellReplaceItsValue)
{
    QString why;
    if (!test::RealInputAvailable(&why))
        GTEST_SKIP() << why.toStdString();
    for (const TypedCase &c : kTypedCases) {
        const QString typed = QString::fromUtf8(c.typed);
        ASSERT_TRUE(test::FocusForRealInput(grid)) << c.typed;
        grid->setCurrentCell(c.row, 2);
        ASSERT_FALSE(grid->isEditing());
        test::RealType(typed);
        test::RealKeys({QStringLiteral("Return")});
        // The committed cell steps down to the next row once the commit is done; the next case
        // chooses its cell after that, not before.
        ASSERT_TRUE(test::WaitFor([&] { return grid->Row() == c.row + 1; })) << c.typed;
        EXPECT_EQ(GridValue(grid, c.row).toStdString(), c.typed);
        EXPECT_EQ(stored(c.field).toStdString(), c.typed);
    }
}

TEST_F(GridTyping, AnInputMethodsCommitIntoASelectedCellReplacesItsValue)
{
    const struct
    {
        int row;
        bool composed; // a composition shown first, then committed
        const char *field;
    } cases[] = {{0, false, "ZumenName"}, {0, true, "ZumenName"}, {3, true, "Maker"}};
    for (const auto &c : cases) {
        const QString text = c.row == 0 ? QStringLiteral("平面図") : QStringLiteral("佐藤");
        focus(grid);
        grid->setCurrentCell(c.row, 2);
        ASSERT_FALSE(grid->isEditing());
        if (c.composed) {
            QWidget *focused = test::WaitForFocusWidget(window.get());
            ASSERT_NE(focused, nullptr) << "no control has the keyboard focus for the composition";
            QInputMethodEvent composing(QStringLiteral("へいめんず"), {});
            QApplication::sendEvent(focused, &composing);
            QCoreApplication::processEvents();
        }
        QWidget *focused = test::WaitForFocusWidget(window.get());
        ASSERT_NE(focused, nullptr) << "no control has the keyboard focus for the commit";
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(focused, &commit);
        QCoreApplication::processEvents();
        ASSERT_TRUE(grid->isEditing()) << c.row;
        enter();
        EXPECT_EQ(GridValue(grid, c.row).toStdString(), text.toStdString()) << c.composed;
        EXPECT_EQ(stored(c.field).toStdString(), text.toStdString()) << c.composed;
        // The drawing's old value comes back for the next case.
        exec(QStringLiteral("UPDATE tDRAWING_F SET ZumenName='drawing2', Maker='yamada' WHERE ZumenID=1"));
        clickRow(0);
    }
}

// Ctrl+N starts a new project whatever control of the window has the focus, the grid with its editor
// open or closed among them; the name typed next goes into the new-project window, and the grid's
// cells keep what they held (a value being typed is stored first).
TEST_F(GridTyping, CtrlNStartsANewProjectWhateverHasTheFocus)
{
    QString why;
    if (!test::RealInputAvailable(&why))
        GTEST_SKIP() << why.toStdString();
    // The grid's cells: 5 縮尺 (a drop-down editor), 6 図面番号 (a plain one).
    const struct
    {
        const char *focused;
        int row;
        const char *field;
        const char *typedFirst; // into the selected cell before Ctrl+N; nullptr: its editor stays closed
    } cases[] = {{"tree", 5, "ZumenSyakudo", nullptr}, {"list", 5, "ZumenSyakudo", nullptr},
                 {"grid", 5, "ZumenSyakudo", nullptr}, {"grid", 5, "ZumenSyakudo", "1:200"},
                 {"grid", 6, "ZumenNo", nullptr},      {"grid", 6, "ZumenNo", "15"}};
    for (const auto &c : cases) {
        const std::string at = std::string(c.focused) + " " + c.field + " " + (c.typedFirst ? c.typedFirst : "-");
        const QString was = GridValue(grid, c.row);
        QWidget *view = QByteArray(c.focused) == "tree" ? static_cast<QWidget *>(tree)
                        : QByteArray(c.focused) == "list" ? static_cast<QWidget *>(docList)
                                                           : static_cast<QWidget *>(grid);
        ASSERT_TRUE(test::FocusForRealInput(view)) << at;
        if (view == grid) {
            grid->setCurrentCell(c.row, 2);
            if (c.typedFirst) {
                test::RealType(QString::fromLatin1(c.typedFirst));
                ASSERT_TRUE(grid->isEditing()) << at;
            }
        }
        QString typedName;
        std::string keysWent;
        int asked = 0;
        window->projects()->setModalRunner([&](QDialog *dialog) {
            auto *create = qobject_cast<frmCreateNewC *>(dialog);
            ASSERT_NE(create, nullptr);
            ++asked;
            showModal(dialog);
            ASSERT_TRUE(test::FocusForRealInput(create->txtName()));
            const test::KeyLandings landings;
            test::RealType(QStringLiteral("新しい工事"));
            typedName = create->txtName()->text();
            if (typedName != QStringLiteral("新しい工事"))
                keysWent = landings.Where();
            dialog->reject();
        });
        test::RealKeys({QStringLiteral("ctrl+n")});
        EXPECT_EQ(asked, 1) << at;
        EXPECT_EQ(typedName.toStdString(), "新しい工事") << at << ": " << keysWent;
        const std::string kept = c.typedFirst ? std::string(c.typedFirst) : was.toStdString();
        EXPECT_EQ(GridValue(grid, c.row).toStdString(), kept) << at;
        EXPECT_EQ(stored(c.field).toStdString(), kept) << at;
        EXPECT_FALSE(grid->isEditing()) << at;
        ASSERT_TRUE(window->projectOpen());
    }
}

TEST_F(GridTyping, KeysTypedRightAfterCtrlNGoToTheNewProjectWindow)
{
    QString why;
    if (!test::RealInputAvailable(&why))
        GTEST_SKIP() << why.toStdString();
    const QString was = GridValue(grid, 5);
    ASSERT_TRUE(test::FocusForRealInput(grid));
    grid->setCurrentCell(5, 2);
    QString typedName;
    window->projects()->setModalRunner([&](QDialog *dialog) {
        auto *create = qobject_cast<frmCreateNewC *>(dialog);
        ASSERT_NE(create, nullptr);
        showModal(dialog);
        test::FocusForRealInput(create->txtName());
        test::SettleRealInput();
        typedName = create->txtName()->text();
        dialog->reject();
    });
    // One run of keys, as a quick typist's: the name follows Ctrl+N before the window has come up.
    test::RealKeys({QStringLiteral("ctrl+n"), QStringLiteral("k"), QStringLiteral("o"), QStringLiteral("j"), QStringLiteral("i")});
    EXPECT_EQ(GridValue(grid, 5).toStdString(), was.toStdString());
    EXPECT_EQ(stored("ZumenSyakudo").toStdString(), was.toStdString());
    EXPECT_EQ(typedName.toStdString(), "koji");
}

// Tab leaves the grid for the window's next control and Shift+Tab comes back to it, as between any of
// the window's controls; a digit typed after coming back goes into the current cell. Tab out of a cell
// being typed into stores the value and steps down a row, as Enter does, the focus staying on the grid.
TEST_F(GridTyping, TabLeavesTheGridAndShiftTabComesBackToItsCell)
{
    QString why;
    if (!test::RealInputAvailable(&why))
        GTEST_SKIP() << why.toStdString();
    const int number = 6; // 図面番号, typed only
    const auto leftTheGrid = [&] {
        QWidget *focused = QApplication::focusWidget();
        return focused && focused != grid && !grid->isAncestorOf(focused) && focused->window() == window.get();
    };
    const auto comeBack = [&](int row) {
        test::RealKeys({QStringLiteral("shift+Tab")});
        ASSERT_TRUE(test::WaitFor([&] { return grid->hasFocus(); })) << "Shift+Tab did not come back to the grid";
        EXPECT_EQ(grid->Row(), row);
        EXPECT_EQ(grid->Col(), 2);
    };
    ASSERT_TRUE(test::FocusForRealInput(grid));
    grid->setCurrentCell(number, 2);
    test::RealKeys({QStringLiteral("Tab")});
    ASSERT_TRUE(test::WaitFor(leftTheGrid)) << "Tab left the focus on "
                                            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "nothing");
    EXPECT_EQ(grid->Row(), number);
    ASSERT_NO_FATAL_FAILURE(comeBack(number));
    test::RealType(QStringLiteral("7"));
    test::RealKeys({QStringLiteral("Return")});
    ASSERT_TRUE(test::WaitFor([&] { return grid->Row() == number + 1; })) << "the digit reached no editor";
    EXPECT_EQ(stored("ZumenNo").toStdString(), "7");

    // Out of a plain editor and out of a drop-down's edit part (3 作成者名).
    for (const TypedCase &c : {TypedCase{number, "12", "ZumenNo"}, TypedCase{3, "suzuki", "Maker"}}) {
        grid->setCurrentCell(c.row, 2);
        test::RealType(QString::fromUtf8(c.typed));
        test::RealKeys({QStringLiteral("Tab")});
        ASSERT_TRUE(test::WaitFor([&] { return grid->hasFocus() && grid->Row() == c.row + 1; }))
            << "Tab out of the editor: " << c.typed << " left the focus on " << test::nameOf(QApplication::focusWidget());
        EXPECT_FALSE(grid->isEditing());
        EXPECT_EQ(GridValue(grid, c.row).toStdString(), c.typed);
        EXPECT_EQ(stored(c.field).toStdString(), c.typed);
    }
}

// A new title is there to be filled in: after 標題の追加 the grid has the focus on the new record's name
// row, marked as the current row whatever row was current before, so that what is typed next is its
// name. The command is the same from the document list's button, the menu and Ctrl+T.
class NewTitle : public MainWindowProject
{
protected:
    void SetUp() override
    {
        CategoryProject::SetUp();
        SetUpWindow(0, true);
    }

    // The rows whose fixed cells are marked as the current row of a focused grid.
    QList<int> markedRows() const
    {
        QList<int> marked;
        for (int row = 0; row < grid->Rows(); ++row)
            if (grid->CellBackColor(row, 0) == grid->palette().color(QPalette::Highlight))
                marked << row;
        return marked;
    }

    // A record of the folder shown with its last row current, and the focus in the tree on `key`.
    void showAnotherRecordThenSelect(const QString &key)
    {
        if (docList->topLevelItemCount() > 0) {
            clickRow(0);
            focus(grid);
            grid->setCurrentCell(grid->Rows() - 1, 2);
        }
        clickNode(key);
        ASSERT_TRUE(test::FocusComesTo(tree));
    }
};

TEST_F(NewTitle, TheGridTakesTheFocusOnTheNewRecordsNameRow)
{
    const struct
    {
        const char *node;
        bool recordNode; // the command given on a record node of the folder (its new record has a node)
        bool fromButton; // the document list's button, else the command's action (menu, toolbar, Ctrl+T)
        const char *nameItem;
        const char *names; // the records' names, the newest first
    } cases[] = {
        {"drawingf", false, true, "図面名", "SELECT ZumenName FROM tDRAWING_F ORDER BY ZumenID DESC"},
        {"drawingf", false, false, "図面名", "SELECT ZumenName FROM tDRAWING_F ORDER BY ZumenID DESC"},
        {"meet_kyogi", false, false, "打合せ簿名称", "SELECT meetname FROM tMEET ORDER BY meetid DESC"},
        {"meet_teiji", true, false, "打合せ簿名称", "SELECT meetname FROM tMEET ORDER BY meetid DESC"},
        {"plan", false, true, "施工計画書名称", "SELECT planname FROM tPLAN ORDER BY planid DESC"},
    };
    for (const auto &c : cases) {
        const std::string at = std::string(c.node) + (c.recordNode ? " record" : "") + (c.fromButton ? " button" : " action");
        clickNode(QString::fromLatin1(c.node));
        if (docList->topLevelItemCount() == 0)
            run("DATA_DOCADD");
        QString key = QString::fromLatin1(c.node);
        if (c.recordNode) {
            QTreeWidgetItem *folder = FindNodeByKey(tree, key);
            ASSERT_TRUE(folder && folder->childCount() > 0) << at;
            key = ItemKey(folder->child(0));
        }
        ASSERT_NO_FATAL_FAILURE(showAnotherRecordThenSelect(key)) << at;
        const qsizetype before = column(QString::fromLatin1(c.names)).size();
        if (c.fromButton)
            window->rbnFile(0)->click();
        else
            run("DATA_DOCADD");
        QCoreApplication::processEvents();
        const QStringList names = column(QString::fromLatin1(c.names));
        ASSERT_EQ(names.size(), before + 1) << at;
        const int nameRow = GridRowOfField(grid, QString::fromUtf8(c.nameItem));
        ASSERT_GE(nameRow, 0) << at;
        // The grid shows the new record, its name current and marked.
        EXPECT_EQ(GridValue(grid, nameRow).toStdString(), names.first().toStdString()) << at;
        EXPECT_TRUE(test::FocusComesTo(grid)) << at;
        EXPECT_EQ(grid->Row(), nameRow) << at;
        EXPECT_EQ(grid->Col(), 2) << at;
        EXPECT_EQ(markedRows(), QList<int>{nameRow}) << at;
        EXPECT_FALSE(grid->isEditing()) << at;
    }
}

// With real keys, as a quick typist gives them: Ctrl+T in the tree, the name and Enter in one run. (The
// names are ones no other test stores, which the name cell would offer to complete.)
TEST_F(NewTitle, TheNameTypedRightAfterCtrlTIsTheNewRecordsName)
{
    QString why;
    if (!test::RealInputAvailable(&why))
        GTEST_SKIP() << why.toStdString();
    const struct
    {
        const char *node;
        const char *names;
        const char *typed;
    } cases[] = {{"drawingf", "SELECT ZumenName FROM tDRAWING_F", "heimen"},
                 {"meet_kyogi", "SELECT meetname FROM tMEET", "uchiawase"}};
    for (const auto &c : cases) {
        clickNode(QString::fromLatin1(c.node));
        ASSERT_TRUE(test::FocusForRealInput(tree)) << c.node;
        QStringList keys{QStringLiteral("ctrl+t")};
        for (const char *k = c.typed; *k; ++k)
            keys << QString(QLatin1Char(*k));
        test::RealKeys(keys << QStringLiteral("Return"));
        const auto names = [&] { return column(QString::fromLatin1(c.names)).join(u'|').toStdString(); };
        QDeadlineTimer limit(10000);
        while (names() != c.typed && !limit.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        EXPECT_EQ(names(), c.typed) << c.node;
    }
}

// The row marker of the grid (the fixed cells of the current row in the highlight colours) stands on
// one row, the current one, after the user's clicks, typing and Enter: also when the grid shows another
// drawing in between. Under X the clicks and keys are real; elsewhere they are sent to the widgets.
class GridRowMarker : public MainWindowProject
{
protected:
    void SetUp() override
    {
        CategoryProject::SetUp();
        SetUpWindow(0, true);
        clickNode(QStringLiteral("drawingf"));
        run("DATA_DOCADD");
        run("DATA_DOCADD");
        ASSERT_EQ(docList->topLevelItemCount(), 2);
        real = test::RealInputAvailable();
    }

    // A left click as the user gives it.
    void click(QWidget *area, QPoint at)
    {
        if (real) {
            test::RealClick(area, at);
            return;
        }
        // A sent press is given no focus: the view takes it as a click's press would.
        if (QWidget *view = area->parentWidget(); view && view->focusPolicy() & Qt::ClickFocus)
            view->setFocus(Qt::MouseFocusReason);
        const QPoint global = area->mapToGlobal(at);
        QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(area, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(area, &release);
        QCoreApplication::processEvents();
    }

    void clickDrawing(int index)
    {
        QTreeWidgetItem *item = docList->topLevelItem(index);
        ASSERT_NE(item, nullptr);
        docList->activateWindow();
        ASSERT_TRUE(test::WaitFor([this] { return window->isActiveWindow(); })) << "the window never became active";
        const QPoint at = docList->visualItemRect(item).center();
        click(docList->viewport(), at);
        // A click the X server passes on late (it takes another program's input in its own time) is
        // waited for, not taken for a click that missed.
        ASSERT_TRUE(test::WaitFor([&] { return docList->hasFocus() && SelectedRow(docList) == item; }))
            << "the click at " << at.x() << "," << at.y() << " selected no drawing " << index;
    }

    void clickValue(int row)
    {
        ASSERT_GE(row, 0);
        const QPoint at = grid->visualRect(grid->gridModel()->index(row, 2)).center();
        click(grid->viewport(), at);
        // The focus is in the grid, or in the editor a click on the current value opens a moment later.
        const auto focused = [&] {
            QWidget *focus = QApplication::focusWidget();
            return focus && (focus == grid || grid->isAncestorOf(focus));
        };
        ASSERT_TRUE(test::WaitFor([&] { return focused() && grid->Row() == row; }))
            << "the click at " << at.x() << "," << at.y() << " left the focus on " << test::nameOf(QApplication::focusWidget())
            << " and the grid on row " << grid->Row() << ", not " << row << " (row " << grid->indexAt(at).row() << " stands there now)";
    }

    // Text typed into the current cell and ended with Enter, which steps down a row.
    void typeAndEnter(const QString &text)
    {
        const int row = grid->Row();
        if (real) {
            test::RealType(text);
            test::RealKeys({QStringLiteral("Return")});
        } else {
            ASSERT_TRUE(grid->EditCell());
            QWidget *focused = test::WaitForFocusWidget(window.get());
            QLineEdit *editor = DetailGrid::editorInput(focused);
            ASSERT_NE(editor, nullptr) << "no editor took the focus (it is at " << test::nameOf(focused) << ")";
            editor->setText(text);
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(editor, &enter);
        }
        ASSERT_TRUE(test::WaitFor([&] { return grid->Row() == row + 1; })) << "Enter never stepped down";
    }

    // Text typed where the keyboard focus is, as the user types it: key by key, and text of no key
    // (Japanese) as an input method commits it.
    void type(const QString &text)
    {
        if (real) {
            test::RealType(text);
            return;
        }
        if (std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 128; })) {
            QWidget *focused = test::WaitForFocusWidget(window.get());
            ASSERT_NE(focused, nullptr) << "no control of the window has the keyboard focus for " << text.toStdString();
            QInputMethodEvent commit;
            commit.setCommitString(text);
            QApplication::sendEvent(focused, &commit);
            QCoreApplication::processEvents();
            return;
        }
        for (const QChar c : text) {
            QWidget *focused = test::WaitForFocusWidget(window.get());
            ASSERT_NE(focused, nullptr) << "no control of the window has the keyboard focus for " << QString(c).toStdString();
            const int key = c.unicode() < 128 && c.isLetterOrNumber() ? c.toUpper().unicode() : int(Qt::Key_unknown);
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
            QApplication::sendEvent(focused, &press);
            QCoreApplication::processEvents();
        }
    }

    // A drawing chosen in its folder, come to from another category's: the grid shows it with the
    // value of its name current.
    void chooseDrawingFromItsFolder(int index)
    {
        ASSERT_NO_FATAL_FAILURE(clickNode(QStringLiteral("meet")));
        ASSERT_NO_FATAL_FAILURE(clickNode(QStringLiteral("drawingf")));
        ASSERT_NO_FATAL_FAILURE(clickDrawing(index));
        ASSERT_FALSE(grid->isEditing());
        ASSERT_EQ(grid->Row(), rowOf("図面名"));
        ASSERT_EQ(grid->Col(), 2);
    }

    // Two clicks on the value of `row` as quick as a double click; returns once the grid has been
    // handed the double click (the X server may pass the clicks on late).
    void doubleClickValue(int row)
    {
        struct DoubleClickSeen : QObject
        {
            bool seen = false;
            bool eventFilter(QObject *, QEvent *event) override
            {
                seen = seen || event->type() == QEvent::MouseButtonDblClick;
                return false;
            }
        } watch;
        QWidget *area = grid->viewport();
        area->installEventFilter(&watch);
        const QPoint at = grid->visualRect(grid->gridModel()->index(row, 2)).center();
        if (real) {
            test::RealClick(area, at);
            test::RealClick(area, at);
        } else {
            grid->setFocus(Qt::MouseFocusReason);
            const QPoint global = area->mapToGlobal(at);
            for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonPress,
                                      QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
                const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
                QMouseEvent event(type, at, global, Qt::LeftButton, held, Qt::NoModifier);
                QApplication::sendEvent(area, &event);
            }
        }
        const bool came = test::WaitFor([&] { return watch.seen; });
        area->removeEventFilter(&watch);
        ASSERT_TRUE(came) << "the two clicks at " << at.x() << "," << at.y() << " made no double click";
    }

    // One key pressed where the keyboard focus is: "Return", "Tab" or "shift+Tab".
    void press(const char *chord)
    {
        if (real) {
            test::RealKeys({QString::fromLatin1(chord)});
            return;
        }
        const QString name = QString::fromLatin1(chord);
        const bool shift = name.startsWith(u"shift+");
        const int key = name.endsWith(u"Tab") ? (shift ? Qt::Key_Backtab : Qt::Key_Tab) : Qt::Key_Return;
        QWidget *focused = test::WaitForFocusWidget(window.get());
        ASSERT_NE(focused, nullptr) << "no control of the window has the keyboard focus for " << chord;
        QKeyEvent event(QEvent::KeyPress, key, shift ? Qt::ShiftModifier : Qt::NoModifier);
        QApplication::sendEvent(focused, &event);
        QCoreApplication::processEvents();
    }

    // The rows whose fixed cells carry the marker of a focused grid.
    QList<int> markedRows() const
    {
        QList<int> marked;
        const QColor marker = grid->palette().color(QPalette::Highlight);
        for (int row = 0; row < grid->Rows(); ++row)
            if (grid->CellBackColor(row, 0) == marker || grid->CellBackColor(row, 1) == marker)
                marked << row;
        return marked;
    }

    int rowOf(const char *item) const { return GridRowOfField(grid, QString::fromUtf8(item)); }

    bool real = false;
};

TEST_F(GridRowMarker, OneMarkerOnTheClickedRowWhateverTheGridShowedBefore)
{
    const struct
    {
        const char *what;
        const char *edited; // the item whose value is typed and ended with Enter first; nullptr: none
        const char *clicked; // the item clicked in the other drawing
    } cases[] = {
        {"edit, then 縮尺", "作成者名", "縮尺"},
        {"edit, then 図面名", "作成者名", "図面名"},
        {"edit of the name, then 縮尺", "図面名", "縮尺"},
        {"no edit, then 縮尺", nullptr, "縮尺"},
    };
    int typed = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(clickDrawing(0));
        if (c.edited) {
            ASSERT_NO_FATAL_FAILURE(clickValue(rowOf(c.edited)));
            ASSERT_NO_FATAL_FAILURE(typeAndEnter(QStringLiteral("sato%1").arg(++typed)));
            EXPECT_EQ(markedRows(), QList<int>{grid->Row()});
        }
        ASSERT_NO_FATAL_FAILURE(clickDrawing(1));
        const int clicked = rowOf(c.clicked);
        ASSERT_NO_FATAL_FAILURE(clickValue(clicked));
        EXPECT_EQ(markedRows(), QList<int>{clicked});
        // The marker goes on following the clicks.
        ASSERT_NO_FATAL_FAILURE(clickValue(clicked + 1));
        EXPECT_EQ(markedRows(), QList<int>{clicked + 1});
    }
}

// Tab out of a value being typed ends the edit as Enter does: the value is stored, and the next row's
// value is marked and holds the focus, so that what is typed next starts its edit and Enter stores it.
// Shift+Tab goes to the row before in the same way.
TEST_F(GridRowMarker, TheKeysTypedAfterTabGoToTheNextRowsValue)
{
    const struct
    {
        const char *key;
        const char *from; // the item typed into first
        const char *to;   // the item the key goes on to
    } cases[] = {
        {"Return", "作成者名", "図面ファイル作成ソフトウェア名"},
        {"Tab", "作成者名", "図面ファイル作成ソフトウェア名"},
        {"shift+Tab", "図面ファイル作成ソフトウェア名", "作成者名"},
    };
    int typed = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        ASSERT_NO_FATAL_FAILURE(clickDrawing(0));
        const int from = rowOf(c.from), to = rowOf(c.to);
        ASSERT_NO_FATAL_FAILURE(clickValue(from));
        const QString first = QStringLiteral("sato%1").arg(++typed), next = QStringLiteral("soft%1").arg(typed);
        ASSERT_NO_FATAL_FAILURE(type(first));
        ASSERT_TRUE(grid->isEditing()) << "the keys typed into the clicked value started no edit";
        ASSERT_NO_FATAL_FAILURE(press(c.key));
        ASSERT_TRUE(test::WaitFor([&] { return grid->Row() == to && !grid->isEditing(); })) << "the edit did not end on the next row";
        EXPECT_EQ(GridValue(grid, from), first);
        // Where the focus is shows: on the grid, its marker on the row it stands on.
        EXPECT_TRUE(test::FocusComesTo(grid));
        EXPECT_EQ(markedRows(), QList<int>{to});
        EXPECT_EQ(grid->Col(), 2);

        ASSERT_NO_FATAL_FAILURE(type(next));
        EXPECT_TRUE(grid->isEditing()) << "the keys typed next reached " << test::nameOf(QApplication::focusWidget());
        ASSERT_NO_FATAL_FAILURE(press("Return"));
        ASSERT_TRUE(test::WaitFor([&] { return grid->Row() == to + 1; })) << "Enter on the next row's value did not step down";
        EXPECT_EQ(markedRows(), QList<int>{to + 1});

        // Both values are the drawing's: they are there when it is shown again.
        ASSERT_NO_FATAL_FAILURE(clickDrawing(1));
        ASSERT_NO_FATAL_FAILURE(clickDrawing(0));
        EXPECT_EQ(GridValue(grid, from), first);
        EXPECT_EQ(GridValue(grid, to), next);
    }
}

// The time the window system gives a double click, for one test.
class DoubleClickInterval
{
public:
    explicit DoubleClickInterval(int ms) : was_(QApplication::doubleClickInterval()) { QApplication::setDoubleClickInterval(ms); }
    ~DoubleClickInterval() { QApplication::setDoubleClickInterval(was_); }
    DoubleClickInterval(const DoubleClickInterval &) = delete;
    DoubleClickInterval &operator=(const DoubleClickInterval &) = delete;

private:
    int was_;
};

// Right after a drawing is chosen its name's value is the grid's current cell. A click on it and the
// keys typed at once, before a double click could have come, go into its editor: none is lost, however
// long the time for a double click is. (That time is long here, so that the keys always come within it.)
TEST_F(GridRowMarker, KeysTypedRightAfterAClickOnTheCurrentValueGoIntoIt)
{
    const DoubleClickInterval longWait(10000);
    const int name = rowOf("図面名");
    for (const char *typed : {"abc", "平面図"}) {
        SCOPED_TRACE(typed);
        ASSERT_NO_FATAL_FAILURE(chooseDrawingFromItsFolder(0));
        ASSERT_NO_FATAL_FAILURE(clickValue(name));
        ASSERT_FALSE(grid->isEditing()) << "the click opened the editor at once, where a double click may still come";
        ASSERT_NO_FATAL_FAILURE(type(QString::fromUtf8(typed)));
        ASSERT_TRUE(grid->isEditing()) << "the keys typed right after the click reached " << test::nameOf(QApplication::focusWidget());
        ASSERT_NO_FATAL_FAILURE(press("Return"));
        ASSERT_TRUE(test::WaitFor([&] { return grid->Row() == name + 1 && !grid->isEditing(); })) << "Enter did not end the edit";
        EXPECT_EQ(GridValue(grid, name).toStdString(), typed);
        EXPECT_TRUE(column(QStringLiteral("SELECT ZumenName FROM tDRAWING_F")).contains(QString::fromUtf8(typed)));
    }
}

// A double click on the current value opens its editor at once; a lone click opens it once the time
// for a double click is over, with the value it holds.
TEST_F(GridRowMarker, AClickOnTheCurrentValueOpensItsEditor)
{
    const int name = rowOf("図面名");
    {
        const DoubleClickInterval longWait(10000);
        ASSERT_NO_FATAL_FAILURE(chooseDrawingFromItsFolder(0));
        ASSERT_NO_FATAL_FAILURE(doubleClickValue(name));
        EXPECT_TRUE(grid->isEditing()) << "a double click left the editor closed";
        EXPECT_EQ(grid->EditText(), GridValue(grid, name));
    }
    {
        const DoubleClickInterval shortWait(50);
        ASSERT_NO_FATAL_FAILURE(chooseDrawingFromItsFolder(1));
        ASSERT_NO_FATAL_FAILURE(clickValue(name));
        EXPECT_TRUE(test::WaitFor([&] { return grid->isEditing(); })) << "a lone click never opened the editor";
        EXPECT_EQ(grid->EditText(), GridValue(grid, name));
    }
}

// A meeting record's dates, typed as users type them.
class GridDates : public MainWindowProject
{
protected:
    void SetUp() override
    {
        CategoryProject::SetUp();
        // The shipped converter, whose date check judges what is typed.
        SetStringConverterMaker({});
        OpenStringConverter();
        SetUpWindow(0, true);
        clickNode(QStringLiteral("meet"));
        run("DATA_DOCADD");
        ASSERT_EQ(docList->topLevelItemCount(), 1);
        // The conversion notice comes up as soon as the edit is over, not a moment later.
        window->tmrShowStrConvMessage()->setInterval(0);
    }

    void TearDown() override
    {
        MainWindowProject::TearDown();
        CloseStringConverter();
    }

    int rowOf(const char *item) const { return GridRowOfField(grid, QString::fromUtf8(item)); }
    static QString stored(const char *field)
    {
        return column(QStringLiteral("SELECT %1 FROM tMEET").arg(QLatin1String(field))).value(0);
    }

    // The text typed into the cell's editor and confirmed with Enter; the notes of a conversion notice
    // that came up, empty when none did.
    QString type(int row, const QString &text)
    {
        test::ModalAnswers modals;
        QString notes;
        modals.then([&](QWidget *notice) {
            if (auto *window = qobject_cast<frmStringConvMsg *>(notice))
                notes = window->DetailMessage();
            notice->close();
        });
        focus(grid);
        grid->setCurrentCell(row, 2);
        EXPECT_TRUE(grid->EditCell());
        QLineEdit *editor = nullptr;
        for (QLineEdit *e : grid->viewport()->findChildren<QLineEdit *>())
            if (e->isVisible())
                editor = e;
        EXPECT_NE(editor, nullptr);
        if (!editor)
            return QString();
        editor->setText(text);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(editor, &enter);
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        return notes;
    }
};

constexpr const char *kDateNote = "書式が正しくありません。日付の書式は 'CCYY-MM-DD' 方式 (西暦年月日) で記入します。";

TEST_F(GridDates, ADateIsWrittenInTheGridsFormAndAnImpossibleOneIsTold)
{
    const struct
    {
        const char *item;
        const char *field;
        const char *typed;
        const char *shown; // and stored
        bool told;
    } cases[] = {
        {"受理日付", "acceptdate", "2026/05/20", "2026-05-20", false},
        {"発行日付", "issuedate", "2026-5-1", "2026-05-01", false},
        {"発行日付", "issuedate", "2026-05-02", "2026-05-02", false},
        {"完了日付", "completedate", "2026-13-45", "2026-13-45", true},
        {"完了日付", "completedate", "2026/02/30", "20260230", true},
        {"完了日付", "completedate", "", "", false},
    };
    for (const auto &c : cases) {
        const int row = rowOf(c.item);
        ASSERT_GE(row, 0) << c.item;
        const QString notes = type(row, QString::fromUtf8(c.typed));
        EXPECT_EQ(GridValue(grid, row).toStdString(), c.shown) << c.typed;
        EXPECT_EQ(stored(c.field).toStdString(), c.shown) << c.typed;
        EXPECT_EQ(notes.contains(QString::fromUtf8(kDateNote)), c.told) << c.typed << ": " << notes.toStdString();
    }
}

TEST_F(GridDates, AnImpossibleDateTypedWithKeysIsKeptAndTold)
{
    QString why;
    if (!test::RealInputAvailable(&why))
        GTEST_SKIP() << why.toStdString();
    test::ModalAnswers modals;
    QString notes;
    modals.then([&](QWidget *notice) {
        if (auto *window = qobject_cast<frmStringConvMsg *>(notice))
            notes = window->DetailMessage();
        notice->close();
    });
    const int row = rowOf("完了日付");
    ASSERT_GE(row, 0);
    ASSERT_TRUE(test::FocusForRealInput(grid));
    grid->setCurrentCell(row, 2);
    test::RealType(QStringLiteral("2026-13-45"));
    test::RealKeys({QStringLiteral("Return")});
    // The notice comes up from a timer once the edit is over: the next keys are typed after it has
    // come and gone, as the user's are.
    EXPECT_TRUE(test::WaitFor([&] { return modals.done(); })) << "no conversion notice came up";
    EXPECT_EQ(GridValue(grid, row).toStdString(), "2026-13-45");
    EXPECT_EQ(stored("completedate").toStdString(), "2026-13-45");
    EXPECT_TRUE(notes.contains(QString::fromUtf8(kDateNote))) << notes.toStdString();

    const int accepted = rowOf("受理日付");
    ASSERT_TRUE(test::FocusForRealInput(grid));
    grid->setCurrentCell(accepted, 2);
    test::RealType(QStringLiteral("2026/05/20"));
    test::RealKeys({QStringLiteral("Return")});
    EXPECT_EQ(GridValue(grid, accepted).toStdString(), "2026-05-20");
    EXPECT_EQ(stored("acceptdate").toStdString(), "2026-05-20");
}

} // namespace
