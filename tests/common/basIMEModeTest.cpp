// Input-method modes on a field: on/off and the Latin hint; unknown modes change nothing; a grid
// keeps the mode it is given as it gets the focus and a new current cell.
#include "common/basIMEMode.h"
#include "support/Waits.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableWidget>
#include <gtest/gtest.h>

TEST(SetImeMode, OpensOrClosesTheInputMethodByMode)
{
    struct Case { int mode; int open; bool latin; };
    const Case cases[] = {{1, 1, false}, {2, 2, false}, {3, 2, false}, {4, 1, false},
                          {5, 1, false}, {6, 1, false}, {7, 1, true},  {8, 1, true}};
    for (const Case &c : cases) {
        QLineEdit box;
        box.setAttribute(Qt::WA_InputMethodEnabled, c.open != 1);
        EXPECT_EQ(dt::SetImeMode(&box, c.mode), 1) << c.mode;
        EXPECT_EQ(dt::GetImeOpenMode(&box), c.open) << c.mode;
        EXPECT_EQ(bool(box.inputMethodHints() & Qt::ImhPreferLatin), c.latin) << c.mode;
    }

    QLineEdit box;
    dt::SetImeMode(&box, 8);
    EXPECT_EQ(dt::SetImeMode(&box, 9), 0);
    EXPECT_EQ(dt::GetImeOpenMode(&box), 1);
    EXPECT_TRUE(box.inputMethodHints() & Qt::ImhPreferLatin);
    dt::SetImeMode(&box, 2);
    EXPECT_EQ(dt::SetImeMode(&box, 0), 0);
    EXPECT_EQ(dt::GetImeOpenMode(&box), 2);
    EXPECT_EQ(dt::GetImeOpenMode(nullptr), 2);
}

namespace DT_FILE_LOCAL {

// Sets a grid's mode as a window does: when the grid gets the focus and when its current cell moves.
class CodeColumnFirst : public QObject
{
public:
    explicit CodeColumnFirst(QTableWidget *grid) : grid_(grid)
    {
        grid->installEventFilter(this);
        connect(grid, &QTableWidget::currentCellChanged, this, [this](int, int column) { apply(column); });
    }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn)
            apply(grid_->currentColumn());
        return false;
    }

private:
    void apply(int column) { dt::SetImeMode(grid_, column == 0 ? 2 : 1); }
    QTableWidget *grid_;
};

void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

TEST(SetImeMode, AGridKeepsItsModeAsItGetsTheFocusAndANewCell)
{
    QWidget window;
    auto *grid = new QTableWidget(2, 2, &window);
    auto *other = new QLineEdit(&window);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c)
            grid->setItem(r, c, new QTableWidgetItem);
    CodeColumnFirst rule(grid);
    ASSERT_TRUE(dt::test::ShowActive(&window));
    grid->setCurrentCell(0, 0);
    ASSERT_TRUE(dt::test::FocusActive(other));
    settle();
    ASSERT_TRUE(dt::test::FocusActive(grid));
    settle();
    EXPECT_EQ(dt::GetImeOpenMode(grid), 2) << "the code column takes no input method";
    grid->setCurrentCell(0, 1);
    settle();
    EXPECT_EQ(dt::GetImeOpenMode(grid), 1);
    grid->setCurrentCell(1, 0);
    settle();
    EXPECT_EQ(dt::GetImeOpenMode(grid), 2);
}

} // namespace
