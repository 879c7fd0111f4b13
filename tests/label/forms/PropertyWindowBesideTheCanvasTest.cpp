// The designer and its property window on a desktop with a window manager, with the real mouse and
// keyboard: a click on an element of the page makes the designer the active window, so that the arrow
// keys move what was clicked and Delete removes it, while the property window follows the selection
// and stays above the designer as its tool window; a click into the property window takes the keys back.
#include "label/forms/DesignCanvas.h"
#include "label/forms/DesignerDialogs.h"
#include "label/forms/DesignerFixture.h"
#include "label/forms/frmProperty.h"
#include "label/model/DesignerState.h"
#include "label/model/LayoutElements.h"
#include "label/model/LayoutSheets.h"

#include "common/basScreen.h"
#include "label/LayoutFixture.h"
#include "platform/ui/MessageSeam.h"
#include "support/RealInput.h"
#include "support/Waits.h"

#include <QApplication>
#include <QTableWidget>
#include <gtest/gtest.h>

using namespace dt;
using namespace dt::label;

namespace DT_FILE_LOCAL {

class PropertyWindowBesideTheCanvas : public label::test::DesignerWindow
{
protected:
    void SetUp() override
    {
        DesignerWindow::SetUp();
        QString why;
        if (!dt::test::WindowManagerRuns(&why))
            GTEST_SKIP() << why.toStdString();
    }

    // The data box of the shown page that shows the item `dtNo` of the group `shNo`.
    std::shared_ptr<CDataPrintStyle> dataBox(int shNo, int dtNo) const
    {
        const auto page = DesignerCurrentPage(*window);
        for (int i = 1; page && i <= page->Datas().Count(); ++i)
            if (const auto data = page->Datas().Item(i); data->shNo() == shNo && data->dtNo() == dtNo)
                return data;
        return nullptr;
    }
    // A real click in the middle of an element on the canvas.
    void clickOn(const BoxElement &element) const
    {
        const double z = window->ZoomFactor();
        const QPoint middle(TwipsToPixelsX((element.Left() + element.Width() / 2.0) * z),
                            TwipsToPixelsY((element.Top() + element.Height() / 2.0) * z));
        dt::test::RealClick(window->picEdit(), middle);
    }
    static QString value(frmProperty *property, const char *code)
    {
        const int row = property->RowOf(QString::fromLatin1(code));
        return row < 0 ? QStringLiteral("(no row)") : property->faProperty()->item(row, 2)->text();
    }
    // Which window is active and which widget has the keys, for a failure's message.
    static std::string keyboard()
    {
        const QWidget *active = QApplication::activeWindow();
        const QWidget *focus = QApplication::focusWidget();
        return "active: " + (active ? active->objectName().toStdString() : std::string("none")) +
               ", focus: " + (focus ? focus->objectName().toStdString() + " (" + focus->metaObject()->className() + ")"
                                    : std::string("none"));
    }
};

TEST_F(PropertyWindowBesideTheCanvas, AClickOnAnElementGivesTheKeysToTheCanvasAndThePropertyWindowFollowsAbove)
{
    ui::ScriptedAnswerer answers;
    const auto project = label::test::MakeProject(6, 0, 0);
    start(project.folder);
    ASSERT_EQ(window->property("Tag").toString(), QStringLiteral("CD-Rラベル"));
    window->showNormal();
    window->setGeometry(20, 40, 1200, 950);
    dt::test::SettleWindowSystem();

    // The property window by its command, over the grey right of the designer, beside the page: which
    // of the two is seen there tells their stacking.
    ASSERT_TRUE(window->runCommand(QStringLiteral("IDM_MNUVIEWPRO")));
    frmProperty *property = PropertyWindowOf(*window);
    ASSERT_NE(property, nullptr);
    ASSERT_TRUE(dt::test::WaitFor([&] { return property->isActiveWindow(); })) << keyboard();
    // Placed once the window manager has framed and placed it.
    const QRect beside(940, 140, 320, 600);
    property->setGeometry(beside);
    ASSERT_TRUE(dt::test::WaitFor([&] {
        dt::test::SettleWindowSystem();
        return property->geometry() == beside;
    }));
    const QPoint overlap(1000, 400);
    ASSERT_TRUE(window->frameGeometry().contains(overlap));
    ASSERT_LT(window->picEdit()->mapToGlobal(QPoint(window->picEdit()->width(), 0)).x(), overlap.x())
        << "the page reaches under the property window";
    const auto aboveTheDesigner = [&] {
        return property->isVisible() && QApplication::topLevelAt(overlap) == property;
    };
    EXPECT_TRUE(dt::test::WaitFor(aboveTheDesigner));

    // The title: selected, shown in the property window, and the designer takes the keys.
    const auto title = dataBox(0, 3);
    ASSERT_NE(title, nullptr);
    const int left = title->Left();
    clickOn(*title);
    EXPECT_TRUE(dt::test::ActiveForRealInput(window->picEdit()))
        << keyboard();
    EXPECT_TRUE(title->Selected());
    EXPECT_EQ(property->windowTitle(), QStringLiteral("データボックスのプロパティ"));
    EXPECT_EQ(value(property, "ID0103"), QStringLiteral("6.801"));
    EXPECT_TRUE(dt::test::WaitFor(aboveTheDesigner)) << "the property window went behind the designer";
    EXPECT_EQ(property->windowType(), Qt::Tool);
    EXPECT_EQ(property->parentWidget(), window);

    // Right moves it by the key's step; the property window shows the new place and stays where it was.
    dt::test::RealKeys({QStringLiteral("Right")});
    EXPECT_TRUE(dt::test::WaitFor([&] { return title->Left() > left; })) << keyboard();
    EXPECT_EQ(value(property, "ID0103"), QString::number(title->Left() / 567.0, 'f', 3));
    EXPECT_TRUE(window->isActiveWindow()) << keyboard();
    EXPECT_TRUE(aboveTheDesigner());

    // The contractor's box, clicked and deleted.
    const auto contractor = dataBox(1, 9);
    ASSERT_NE(contractor, nullptr);
    const int boxes = DesignerCurrentPage(*window)->Datas().Count();
    clickOn(*contractor);
    EXPECT_TRUE(dt::test::WaitFor([&] { return contractor->Selected() && window->picEdit()->hasFocus(); }))
        << keyboard();
    EXPECT_EQ(value(property, "ID0103"), QString::number(contractor->Left() / 567.0, 'f', 3));
    dt::test::RealKeys({QStringLiteral("Delete")});
    EXPECT_TRUE(dt::test::WaitFor([&] { return DesignerCurrentPage(*window)->Datas().Count() == boxes - 1; }))
        << keyboard();
    EXPECT_EQ(DesignerCurrentPage(*window)->Datas().IndexOf(contractor.get()), -1);
    EXPECT_EQ(property->windowTitle(), QStringLiteral("シートのプロパティ"));
    EXPECT_TRUE(aboveTheDesigner());

    // A click into the property window gives it the keys: Delete there removes nothing from the page.
    clickOn(*title);
    ASSERT_TRUE(dt::test::WaitFor([&] { return title->Selected() && window->isActiveWindow(); })) << keyboard();
    QTableWidget *grid = property->faProperty();
    const int row = property->RowOf(QStringLiteral("ID0104"));
    ASSERT_GE(row, 0);
    dt::test::RealClick(grid->viewport(), grid->visualRect(grid->model()->index(row, 1)).center());
    EXPECT_TRUE(dt::test::ActiveForRealInput(grid)) << keyboard();
    dt::test::RealKeys({QStringLiteral("Delete")});
    EXPECT_EQ(DesignerCurrentPage(*window)->Datas().Count(), boxes - 1);
    EXPECT_GE(DesignerCurrentPage(*window)->Datas().IndexOf(title.get()), 0);
    EXPECT_TRUE(answers.messages.isEmpty());
    window->state().LayoutChanged = false;
}

} // namespace
