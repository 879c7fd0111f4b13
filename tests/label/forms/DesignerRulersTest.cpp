// The designer window's rulers: drawn once a sheet is open, over the canvas's own millimetres, and
// drawn again as the canvas is zoomed and scrolled.
#include "label/forms/DesignRuler.h"
#include "label/forms/DesignerFixture.h"
#include "label/forms/DesignCanvas.h"
#include "label/forms/frmDesign.h"

#include "label/LayoutFixture.h"
#include "label/gdi/dwDeviceContext.h"
#include "platform/ui/MessageSeam.h"

#include <QImage>
#include <QScrollArea>
#include <QScrollBar>
#include <gtest/gtest.h>

using namespace dt;
using namespace dt::label;

namespace DT_FILE_LOCAL {

using label::test::DesignerWindow;

int Ink(const QImage &image)
{
    const QColor fore = RgbColor(kRulerForeColor);
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixelColor(x, y) == fore;
    return n;
}

// Whether the horizontal ruler has a tick at `x` (its bottom row inked there).
bool TickAt(const QImage &ruler, int x) { return ruler.pixelColor(x, ruler.height() - 1) == RgbColor(kRulerForeColor); }

// Where the canvas's left (top) edge lies on the ruler, as the user sees the two side by side.
int CanvasEdgeOn(QWidget *ruler, QWidget *canvas, bool horizontal)
{
    const QPoint p = ruler->mapFromGlobal(canvas->mapToGlobal(QPoint(0, 0)));
    return horizontal ? p.x() : p.y();
}

TEST_F(DesignerWindow, TheRulersMarkTheCanvasMillimetresAndFollowItsZoomAndScrolling)
{
    ui::ScriptedAnswerer answers;
    const auto project = label::test::MakeProject(6, 0, 0);
    start(project.folder);
    ASSERT_TRUE(window->SheetShown());
    QWidget *top = window->picTop2(), *left = window->picLeft(), *canvas = window->picEdit();
    ASSERT_TRUE(top->isVisible());
    ASSERT_TRUE(left->isVisible());

    const QImage top100 = top->grab().toImage(), left100 = left->grab().toImage();
    EXPECT_GT(Ink(top100), 0);
    EXPECT_GT(Ink(left100), 0);
    const int edge = CanvasEdgeOn(top, canvas, true);
    const double zoom = window->ZoomFactor();
    EXPECT_TRUE(TickAt(top100, edge + RulerTickPixels(RulerOrientation::Horizontal, 10, zoom)));
    const int leftEdge = CanvasEdgeOn(left, canvas, false);
    const int y10 = leftEdge + RulerTickPixels(RulerOrientation::Vertical, 10, zoom);
    EXPECT_EQ(left100.pixelColor(left100.width() - 1, y10), RgbColor(kRulerForeColor));

    // Zoomed to twice the size, the same millimetre stands twice as far along.
    window->ViewZoom(200);
    const QImage top200 = top->grab().toImage(), left200 = left->grab().toImage();
    EXPECT_NE(top200, top100);
    EXPECT_NE(left200, left100);
    const int x50 = RulerTickPixels(RulerOrientation::Horizontal, 50, 2.0);
    EXPECT_TRUE(TickAt(top200, edge + x50));

    // Scrolled, the ticks move with the canvas.
    QScrollBar *bar = window->vpBack()->horizontalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    bar->setValue(std::min(bar->maximum(), x50 / 2));
    const int scrolled = bar->value();
    const QImage topScrolled = top->grab().toImage();
    EXPECT_EQ(CanvasEdgeOn(top, canvas, true), edge - scrolled);
    EXPECT_TRUE(TickAt(topScrolled, edge + x50 - scrolled));
    EXPECT_NE(topScrolled, top200);
}

} // namespace
