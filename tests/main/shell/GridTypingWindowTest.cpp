// Typing into the real main window's detail grid as a user does: a selected cell that is not yet being
// edited takes what is typed in place of its value, whether the first character is a digit, a letter,
// Japanese text or an input method's commit. The tests with real keys run in the under-x run only.
#include "MainWindowProject.h"

#include "support/RealInput.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>

using namespace dt;
using dt::test::MainWindowProject;

namespace {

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

    // Enter on the focused widget, as the key ends an edit.
    static void enter()
    {
        QWidget *focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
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
        EXPECT_EQ(GridValue(grid, c.row), typed) << c.typed;
        EXPECT_EQ(stored(c.field), typed) << c.typed;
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
            QInputMethodEvent composing(QStringLiteral("へいめんず"), {});
            QApplication::sendEvent(QApplication::focusWidget(), &composing);
            QCoreApplication::processEvents();
        }
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(QApplication::focusWidget(), &commit);
        QCoreApplication::processEvents();
        ASSERT_TRUE(grid->isEditing()) << c.row;
        enter();
        EXPECT_EQ(GridValue(grid, c.row), text) << c.row << " " << c.composed;
        EXPECT_EQ(stored(c.field), text) << c.row << " " << c.composed;
        // The drawing's old value comes back for the next case.
        exec(QStringLiteral("UPDATE tDRAWING_F SET ZumenName='drawing2', Maker='yamada' WHERE ZumenID=1"));
        clickRow(0);
    }
}

} // namespace
