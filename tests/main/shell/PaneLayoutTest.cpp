// Pane geometry of the main window in twips, the limits of the four splitter bars, and the driver
// that moves real widgets. The window used throughout: 12000 × 8000 twips with a 300-twip status
// bar, 15 twips to a pixel, start sizes 5100 / 2400 / 2700 / 1890.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <QWidget>
#include <cmath>

#include "common/UVertSplitter.h"
#include "shell/PaneLayout.h"
#include "shell/PaneLayoutDriver.h"
#include "shell/UHorzSplitter.h"

using namespace dt;

namespace DT_FILE_LOCAL {

// Input shared by the layout tests. visiblePanes is a set of bits: 1 for the document list, 2 for
// the detail grid, 4 for the file list, so 7 shows all three and 6 the grid with the file list.
PaneLayoutInput Window(int visiblePanes)
{
    PaneLayoutInput in;
    in.layoutActive = true;
    in.visiblePanes = visiblePanes;
    in.clientWidth = 12000;
    in.clientHeight = 8000;
    // Taken off the client height, this leaves 7700 twips for the panes, the lower edge that most
    // expected values below are counted from.
    in.statusBarHeight = 300;
    in.folderLabelRight = 900;
    // Of these hint rectangles the layout keeps only what is fixed: the left edges, the picture's
    // size and the title's height. The zeros are filled in by the calculation, so the title's
    // width comes out as 4140 at the start sizes.
    in.hintPicture = QRectF(120, 0, 480, 480);
    in.hintTitle = QRectF(720, 0, 0, 240);
    in.hintDetail = QRectF(120, 0, 0, 0);
    return in;
}

SplitterContext Context()
{
    // In order: client width, client height, status bar height and document header height,
    // matching the window built above.
    return SplitterContext{12000, 8000, 300, 405};
}

TEST(PaneLayout, NoProjectHidesEveryPane)
{
    PaneLayoutInput in = Window(7);
    // All three pane bits stay set on purpose: an inactive layout must win over them and hide each
    // of the ten panes and bars.
    in.layoutActive = false;
    const PaneLayout out = ComputePaneLayout(in);
    EXPECT_TRUE(out.workspaceBackground);
    EXPECT_TRUE(out.hidePhotoPanel);
    for (const PanePlace *p : {&out.folderPane, &out.verticalSplitter, &out.docHeader, &out.docList,
                               &out.centerSplitter, &out.detailHeader, &out.detailGrid, &out.bottomSplitter,
                               &out.fileHeader, &out.fileList})
        EXPECT_FALSE(p->visible);
}

TEST(PaneLayout, AllThreePanesStackedOnTheRight)
{
    const PaneLayout out = ComputePaneLayout(Window(7));
    EXPECT_FALSE(out.workspaceBackground);
    // The bar is 60 wide and starts where the folder pane ends, so the right side begins at 5160
    // and has 12000 - 5160 = 6840 left. The expected widths on that side follow from this.
    EXPECT_EQ(out.verticalSplitter.rect, QRectF(5100, 0, 60, 7700));
    EXPECT_EQ(out.folderPane.rect, QRectF(0, 0, 5100, 7700));
    EXPECT_EQ(out.rightEdgeOfSplitter, 5160);
    EXPECT_EQ(out.docHeader.rect, QRectF(5160, 0, 6840, 405));
    // The list fills the space between its 405 header and the stored bottom edge: 2400 - 405 =
    // 1995. The 60-twip bar follows, and the detail frame takes the rest, 7700 - 2460 = 5240.
    EXPECT_EQ(out.docList.rect, QRectF(5160, 405, 6840, 1995));
    EXPECT_EQ(out.centerSplitter.rect, QRectF(5160, 2400, 6840, 60));
    EXPECT_EQ(out.detailHeader.rect, QRectF(5160, 2460, 6840, 5240));
    // Given in the detail header's own coordinates and not the window's, hence 6840 - 300 from its
    // left edge.
    EXPECT_EQ(out.attachButton, QRectF(6840 - 300, 15, 300, 300));
    // The grid lies inside the detail frame, 30 in from each side and under a 315 strip: 2460 +
    // 315 = 2775. It ends at 5795, which is 7700 less the bottom area of 1890 and a further 15.
    EXPECT_EQ(out.detailGrid.rect, QRectF(5190, 2775, 6780, 3020));
    EXPECT_EQ(out.bottomSplitter.rect, QRectF(5190, 5795, 6780, 75));
    EXPECT_EQ(out.fileHeader.rect, QRectF(5190, 5870, 6780, 375));
    // The file list ends at 6245 + 1425 = 7670, leaving a 30-twip border above the status bar.
    EXPECT_EQ(out.fileList.rect, QRectF(5190, 6245, 6780, 1425));
    EXPECT_TRUE(out.detailHeaderBox);
    EXPECT_FALSE(out.detailHeaderWhite);
    EXPECT_EQ(out.photoPanelPos, QPointF(5400, 720));
}

TEST(PaneLayout, LeftPaneTreeHintAreaAndRibbons)
{
    const PaneLayout out = ComputePaneLayout(Window(7));
    EXPECT_EQ(out.thumbnailLine, QLineF(30, 405, 5100, 405));
    EXPECT_EQ(out.folderTree, QRectF(30, 420, 5040, 4535));
    // The splitter stands at 7700 - 2700 = 5000, the hint area height counted up from the status
    // bar. The tree above it ends at 420 + 4535 = 4955, a gap of 45.
    EXPECT_EQ(out.folderSplitter, QRectF(75, 5000, 4935, 60));
    EXPECT_EQ(out.hintPicture, QRectF(120, 5180, 480, 480));
    // Title and detail share a right edge of 4860, which is the pane width less 240, although they
    // start at 720 and 120.
    EXPECT_EQ(out.hintTitle, QRectF(720, 5285, 4140, 240));
    EXPECT_EQ(out.hintDetail, QRectF(120, 5720, 4740, 1920));
    EXPECT_EQ(out.folderCombo, QRectF(990, 75, 3480, 300));
    ASSERT_EQ(out.folderRibbons.size(), 2);
    // The two buttons are placed from the right: they end at 5055, 45 short of the pane's edge.
    // The combo box gets what remains between the label and the first button, less a small gap on
    // both sides.
    EXPECT_EQ(out.folderRibbons[0], QRectF(4485, 90, 285, 285));
    EXPECT_EQ(out.folderRibbons[1], QRectF(4770, 90, 285, 285));

    // A narrow pane: the buttons do not go left of the label, and nothing gets a negative size.
    PaneLayoutInput narrow = Window(7);
    // At 1000 twips the first button would land at 1000 - 45 - 570 = 385, inside the label, so it
    // is held at the label's right edge of 900. That leaves less than nothing for the combo box,
    // whose width becomes 0, and 1000 - 240 - 720 = 40 for the title.
    narrow.sizes.folderPaneWidth = 1000;
    const PaneLayout n = ComputePaneLayout(narrow);
    EXPECT_EQ(n.folderRibbons[0].left(), 900);
    EXPECT_EQ(n.folderCombo.width(), 0);
    EXPECT_EQ(n.hintTitle.width(), 40);
}

TEST(PaneLayout, FolderSplitterStaysBelowTheTreeWhenTheHintAreaIsTall)
{
    PaneLayoutInput in = Window(1);
    // The splitter would belong at 7700 - 7500 = 200, above the tree's top of 420. The tree
    // shrinks to no height and the splitter stops 45 below its top, at 465, instead of crossing
    // it.
    in.sizes.hintAreaHeight = 7500;
    const PaneLayout out = ComputePaneLayout(in);
    EXPECT_EQ(out.folderTree.height(), 0);
    EXPECT_EQ(out.folderSplitter.top(), 420 + 45);
    EXPECT_GE(out.hintPicture.top(), 420);
}

TEST(PaneLayout, WhichPanesShowAndWhereTheyEnd)
{
    // Only the document list: it reaches down to the status bar.
    const PaneLayout list = ComputePaneLayout(Window(1));
    // With nothing below it the list ignores the stored bottom edge of 2400 and runs to 405 + 7295
    // = 7700.
    EXPECT_EQ(list.docList.rect, QRectF(5160, 405, 6840, 7295));
    EXPECT_FALSE(list.centerSplitter.visible);
    EXPECT_FALSE(list.detailHeader.visible);
    EXPECT_FALSE(list.detailGrid.visible);
    EXPECT_FALSE(list.fileList.visible);

    // List and grid: the list ends at docListBottom, the grid runs to the status bar.
    const PaneLayout listGrid = ComputePaneLayout(Window(3));
    EXPECT_EQ(listGrid.docList.rect.bottom(), 2400);
    EXPECT_TRUE(listGrid.centerSplitter.visible);
    EXPECT_EQ(listGrid.detailGrid.rect, QRectF(5190, 2775, 6780, 8000 - 2775 - 15 - 300));
    // The lower bar separates grid and file list, so it shows only when both are there; compare
    // the case with 6 at the end.
    EXPECT_FALSE(listGrid.bottomSplitter.visible);
    EXPECT_TRUE(listGrid.detailHeaderBox);

    // No pane selected: an empty white header area fills the right side, its box hidden.
    const PaneLayout empty = ComputePaneLayout(Window(0));
    EXPECT_TRUE(empty.workspaceBackground);
    EXPECT_TRUE(empty.detailHeaderWhite);
    EXPECT_FALSE(empty.detailHeaderBox);
    // The area starts at 405, still leaving the document header its strip even though no list is
    // shown.
    EXPECT_EQ(empty.detailHeader.rect, QRectF(5160, 405, 6840, 7295));
    EXPECT_FALSE(empty.detailGrid.visible);

    // Only the file list: no detail header, and the file header follows the document header.
    const PaneLayout files = ComputePaneLayout(Window(4));
    EXPECT_FALSE(files.detailHeader.visible);
    EXPECT_FALSE(files.bottomSplitter.visible);
    EXPECT_EQ(files.fileHeader.rect.top(), 405);
    // The header sits at 405 and is 375 high, so the list starts at 780 and uses the height the
    // missing panes would have taken.
    EXPECT_EQ(files.fileList.rect, QRectF(5190, 780, 6780, 8000 - 780 - 30 - 300));

    // Grid and file list without the document list.
    const PaneLayout gridFiles = ComputePaneLayout(Window(6));
    EXPECT_EQ(gridFiles.detailHeader.rect.top(), 405);
    EXPECT_EQ(gridFiles.detailGrid.rect.top(), 720);
    EXPECT_TRUE(gridFiles.bottomSplitter.visible);
}

TEST(PaneLayout, FrameBorderLines)
{
    // The border lines are given in each frame's own coordinates, so 0 is the frame's edge and not
    // the window's. The tests pick lines by index, which makes the order of the lines part of what
    // is checked.
    const PaneLayout all = ComputePaneLayout(Window(7));
    using C = BevelLine::Colour;
    ASSERT_EQ(all.folderBevel.size(), 8);
    // The folder frame is 5100 by 7700: this line lies two pixels (30) inside the right edge and
    // ends one pixel (15) above the bottom.
    EXPECT_EQ(all.folderBevel[4], (BevelLine{QLineF(5070, 15, 5070, 7685), C::ButtonShadow}));
    EXPECT_EQ(all.folderBevel[7], (BevelLine{QLineF(0, 7685, 5085, 7685), C::ButtonHighlight}));
    ASSERT_EQ(all.docHeaderBevel.size(), 6);
    EXPECT_EQ(all.docHeaderBevel[5], (BevelLine{QLineF(6810, 375, 6810, 15), C::ButtonShadow}));
    // Detail frame 6840 × 5240 with the raised box round its 315-twip strip.
    ASSERT_EQ(all.detailHeaderBevel.size(), 12);
    EXPECT_EQ(all.detailHeaderBevel[4], (BevelLine{QLineF(15, 15, 15, 5210), C::DarkShadow3D}));
    EXPECT_EQ(all.detailHeaderBevel[7], (BevelLine{QLineF(6810, 5210, 6810, 15), C::Light3D}));
    EXPECT_EQ(all.detailHeaderBevel[10], (BevelLine{QLineF(30, 300, 6855, 300), C::ButtonShadow}));
    ASSERT_EQ(all.fileHeaderBevel.size(), 4);
    EXPECT_EQ(all.fileHeaderBevel[2], (BevelLine{QLineF(0, 360, 6765, 360), C::ButtonShadow}));

    EXPECT_EQ(ComputePaneLayout(Window(0)).detailHeaderBevel.size(), 8); // no box without panes
    EXPECT_TRUE(ComputePaneLayout(Window(1)).fileHeaderBevel.isEmpty());
}

TEST(PaneLayout, TinyWindowGivesNoNegativeSizes)
{
    // The folder pane keeps its start width of 5100 although the window is only 2000 wide, and
    // only 300 twips of height remain above the status bar. Plain subtraction would go below zero
    // in both directions, so the sizes have to be held at 0.
    PaneLayoutInput in = Window(7);
    in.clientWidth = 2000;
    in.clientHeight = 600;
    const PaneLayout out = ComputePaneLayout(in);
    for (const PanePlace *p : {&out.docList, &out.detailHeader, &out.detailGrid, &out.fileList, &out.docHeader}) {
        EXPECT_GE(p->rect.width(), 0);
        EXPECT_GE(p->rect.height(), 0);
    }
    EXPECT_GE(out.folderTree.height(), 0);
    EXPECT_GE(out.hintDetail.height(), 0);
}

TEST(Splitters, MoveLimits)
{
    // Each row gives the wanted position, the present one and the result. Normally the wish is
    // held between two limits. If the window is too small for the bar to move, the present
    // position comes back, as in "center, window too small" (50). If the limits cross, the upper
    // one wins: for the center bar 1500 - 750 = 750 beats the lower limit of 810.
    const struct
    {
        const char *what;
        SplitterBar bar;
        SplitterContext context;
        double proposed;
        double current;
        double expected;
    } cases[] = {
        {"folder within", SplitterBar::Folder, Context(), 3000, 5000, 3000},
        {"folder too high", SplitterBar::Folder, Context(), 500, 5000, 1020},
        {"folder too low", SplitterBar::Folder, Context(), 7000, 5000, 6680},
        {"folder, pane under 2040", SplitterBar::Folder, {12000, 2300, 300, 405}, 1500, 1200, 1200},
        {"center within", SplitterBar::Center, Context(), 3000, 2400, 3000},
        {"center too low", SplitterBar::Center, Context(), 7500, 2400, 6950},
        {"center too high", SplitterBar::Center, Context(), 100, 2400, 810},
        {"center, window too small", SplitterBar::Center, {12000, 500, 300, 405}, 100, 50, 50},
        {"center, upper limit wins", SplitterBar::Center, {12000, 1500, 0, 405}, 800, 800, 750},
        {"bottom within", SplitterBar::Bottom, Context(), 5000, 5795, 5000},
        {"bottom too low", SplitterBar::Bottom, Context(), 7000, 5795, 6620},
        {"bottom too high", SplitterBar::Bottom, Context(), 1000, 5795, 3850},
        {"bottom, tiny window", SplitterBar::Bottom, {12000, 1000, 0, 405}, 600, 600, 0},
        {"vertical within", SplitterBar::Vertical, Context(), 6000, 5100, 6000},
        {"vertical far left", SplitterBar::Vertical, Context(), 100, 5100, 3000},
        {"vertical far right", SplitterBar::Vertical, Context(), 11990, 5100, 11925},
        {"vertical, window too narrow", SplitterBar::Vertical, {140, 8000, 300, 405}, 10, 60, 60},
        {"vertical, upper limit wins", SplitterBar::Vertical, {2000, 8000, 300, 405}, 2500, 1000, 1925},
    };
    for (const auto &c : cases)
        EXPECT_EQ(LimitSplitterMove(c.bar, c.proposed, c.current, c.context), c.expected) << c.what;
}

TEST(Splitters, ReleaseStoresTheNewSize)
{
    // A release stores a size, not a position. For the folder and lower bars that is the height
    // under the bar, so moving the bar down makes the number smaller; the center and vertical bars
    // store their position directly.
    PaneSizes sizes;
    // 7700 - 4000 = 3700. In the next two releases, 200 is raised to the minimum of 1020 and 7600
    // is cut to 6680, which is 7700 - 1020.
    StoreSplitterRelease(SplitterBar::Folder, 4000, true, Context(), sizes);
    EXPECT_EQ(sizes.hintAreaHeight, 3700);
    StoreSplitterRelease(SplitterBar::Folder, 7500, true, Context(), sizes);
    EXPECT_EQ(sizes.hintAreaHeight, 1020);
    StoreSplitterRelease(SplitterBar::Folder, 100, true, Context(), sizes);
    EXPECT_EQ(sizes.hintAreaHeight, 6680);

    StoreSplitterRelease(SplitterBar::Center, 3000, true, Context(), sizes);
    EXPECT_EQ(sizes.docListBottom, 3000);
    // Held at 7640, so the 60-twip bar still fits above the status bar. In the window only 50 high
    // that limit is negative and 0 is stored.
    StoreSplitterRelease(SplitterBar::Center, 9000, true, Context(), sizes);
    EXPECT_EQ(sizes.docListBottom, 7640);
    StoreSplitterRelease(SplitterBar::Center, 100, true, {12000, 50, 300, 405}, sizes);
    EXPECT_EQ(sizes.docListBottom, 0);

    StoreSplitterRelease(SplitterBar::Vertical, 3000, true, Context(), sizes);
    EXPECT_EQ(sizes.folderPaneWidth, 3000);
    StoreSplitterRelease(SplitterBar::Vertical, 13000, true, Context(), sizes);
    EXPECT_EQ(sizes.folderPaneWidth, 11940);

    StoreSplitterRelease(SplitterBar::Bottom, 5000, true, Context(), sizes);
    EXPECT_EQ(sizes.bottomAreaHeight, 2700);
    // 6700 would be left below the bar, but the area may take no more than half of 7700, hence
    // 3850. At 7690 only 10 would be left, and the minimum of 135 applies.
    StoreSplitterRelease(SplitterBar::Bottom, 1000, true, Context(), sizes);
    EXPECT_EQ(sizes.bottomAreaHeight, 3850); // at least half the client height stays above
    StoreSplitterRelease(SplitterBar::Bottom, 7690, true, Context(), sizes);
    EXPECT_EQ(sizes.bottomAreaHeight, 135);
    StoreSplitterRelease(SplitterBar::Bottom, 3000, false, Context(), sizes);
    EXPECT_EQ(sizes.bottomAreaHeight, 135); // not dragging: nothing stored
}

TEST(Splitters, DraggingTheVerticalBarToTheFarLeftPlacesTheRightPanesFrom3060)
{
    PaneSizes sizes;
    SplitterDrag drag;
    // Without a press the move hands back the present position unchanged, so a pointer passing
    // over the bar does nothing.
    EXPECT_EQ(drag.MouseMove(SplitterBar::Vertical, -4000, 5100, Context()), 5100); // no drag yet
    EXPECT_EQ(drag.MouseDown(SplitterBar::Vertical, 30, 5100, Context()), 5100);
    EXPECT_TRUE(drag.dragging());
    // The pointer is measured from the bar's own left edge, and the 30 where it was grabbed is
    // taken off: 5100 - 1970 - 30 = 3100. The bar has moved then, so the next call passes 3100 as
    // its position; 3100 - 4000 - 30 is far below the limit and gives 3000.
    EXPECT_EQ(drag.MouseMove(SplitterBar::Vertical, -1970, 5100, Context()), 3100);
    EXPECT_EQ(drag.MouseMove(SplitterBar::Vertical, -4000, 3100, Context()), 3000);
    drag.MouseUp(SplitterBar::Vertical, 3000, Context(), sizes);
    EXPECT_FALSE(drag.dragging());
    EXPECT_EQ(sizes.folderPaneWidth, 3000);

    PaneLayoutInput in = Window(7);
    in.sizes = sizes;
    // The right panes begin after the bar: 3000 + 60.
    EXPECT_EQ(ComputePaneLayout(in).docList.rect.left(), 3060);
}

TEST(Splitters, PressAndReleaseOfTheLowerBarStoresEverythingBelowIt)
{
    PaneSizes sizes;
    const double barTop = ComputePaneLayout(Window(7)).bottomSplitter.rect.top();
    SplitterDrag drag;
    // Pressing 40 twips into the bar must not make it jump so that its top meets the pointer.
    const double top = drag.MouseDown(SplitterBar::Bottom, 40, barTop, Context());
    EXPECT_EQ(top, barTop);
    drag.MouseUp(SplitterBar::Bottom, top, Context(), sizes);
    // Everything between the bar's top and the status bar is stored: 7700 - 5795 = 1905.
    EXPECT_EQ(sizes.bottomAreaHeight, 7700 - barTop);
}

TEST(PaneLayoutDriver, MovesWidgetsInPixelsAndHidesThemWithoutAProject)
{
    QWidget client;
    client.resize(800, 540); // 12000 × 8100 twips at 96 dpi
    MainPaneWidgets w;
    w.client = &client;
    QWidget folderPane(&client), docHeader(&client), docList(&client), detailHeader(&client), grid(&client),
        fileHeader(&client), fileList(&client), vertical(&client);
    QWidget tree(&folderPane);
    UHorzSplitter center(&client), bottom(&client), folderSplitter(&folderPane);
    // The heights are the pixel forms of the twips used above at 15 to a pixel: 5 is 75, 27 is 405
    // and 25 is 375. The width of 10 is only a start value that the layout replaces.
    bottom.resize(10, 5);
    docHeader.resize(10, 27);
    fileHeader.resize(10, 25);
    w.folderPane = &folderPane;
    w.folderTree = &tree;
    w.folderSplitter = &folderSplitter;
    w.verticalSplitter = &vertical;
    w.docHeader = &docHeader;
    w.docList = &docList;
    w.centerSplitter = &center;
    w.detailHeader = &detailHeader;
    w.detailGrid = &grid;
    w.bottomSplitter = &bottom;
    w.fileHeader = &fileHeader;
    w.fileList = &fileList;
    // Shown before the checks, since Qt calls a child visible only when its parents are shown too.
    client.show();

    const double px = PaneTwipsPerPixelX();
    ASSERT_GT(px, 0);
    const PaneLayout out = ApplyPaneLayout(w, true, 7, PaneSizes{});
    // Positions and sizes are rounded separately, and the scale is asked for and not assumed to be
    // 15, so the comparison holds on a screen with another resolution. The tree's rectangle needs
    // no shift, because it is relative to its parent, the folder pane.
    const auto pixels = [&](const QRectF &r) {
        return QRect(qRound(r.left() / px), qRound(r.top() / px), qRound(r.width() / px), qRound(r.height() / px));
    };
    EXPECT_EQ(docList.geometry(), pixels(out.docList.rect));
    EXPECT_EQ(grid.geometry(), pixels(out.detailGrid.rect));
    EXPECT_EQ(tree.geometry(), pixels(out.folderTree));
    EXPECT_TRUE(fileList.isVisible());
    EXPECT_TRUE(bottom.LineVisible());
    EXPECT_TRUE(grid.isEnabled());

    // The frames draw their border lines under their children: the header's top-left pixel is shadow.
    const QImage header = docHeader.grab().toImage();
    EXPECT_EQ(header.pixel(0, 0), docHeader.palette().color(QPalette::Dark).rgb());
    EXPECT_EQ(header.pixel(1, 1), docHeader.palette().color(QPalette::Light).rgb());

    ApplyPaneLayout(w, true, 1, PaneSizes{});
    EXPECT_FALSE(grid.isVisible());
    EXPECT_FALSE(center.isVisible());
    // QRect::bottom is the last row inside the rectangle, hence the + 1. No status bar is given
    // here, so the list reaches the client's full height.
    EXPECT_EQ(docList.geometry().bottom() + 1, client.height());

    ApplyPaneLayout(w, false, 7, PaneSizes{});
    for (QWidget *widget : {&folderPane, &docHeader, &docList, &detailHeader, &grid, &fileList, &vertical,
                            static_cast<QWidget *>(&center), static_cast<QWidget *>(&bottom)})
        EXPECT_FALSE(widget->isVisible());
}

TEST(PaneLayoutDriver, SplitterBarDragStoresTheSizeAndLaysOutAgain)
{
    QWidget client;
    client.resize(800, 540);
    MainPaneWidgets w;
    w.client = &client;
    UHorzSplitter center(&client);
    QWidget docHeader(&client);
    docHeader.resize(10, 27);
    w.centerSplitter = &center;
    w.docHeader = &docHeader;
    PaneSizes sizes;
    int layouts = 0;
    // The splitters write into the sizes variable of the test, and the callback stands for the
    // owner laying the window out again; here it only counts.
    PaneSplitters splitters(w, sizes, [&] { ++layouts; });
    splitters.connectBar(&center, SplitterBar::Center);
    client.show();
    center.setGeometry(0, 160, 400, 4); // top 2400 twips at 15 per pixel

    const double px = PaneTwipsPerPixelY();
    const QPointF inside(10, 2);
    // Real mouse events are sent to the bar, so the connection made by connectBar is tested
    // together with the arithmetic.
    QMouseEvent press(QEvent::MouseButtonPress, inside, center.mapToGlobal(inside), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&center, &press);
    EXPECT_TRUE(splitters.dragging());
    EXPECT_TRUE(center.LineVisible());

    const QPointF below(10, 2 + 40); // 40 pixels further down
    // The positions are local to the bar where it stood at the press: 42 - 2 = 40 pixels down,
    // from 160 to 200. As Qt does for a move, the left button is in the set of held buttons and
    // not the one that caused the event.
    QMouseEvent move(QEvent::MouseMove, below, center.mapToGlobal(below), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(&center, &move);
    EXPECT_EQ(center.y(), 200);
    EXPECT_EQ(sizes.docListBottom, 2400); // panes follow only on release

    QMouseEvent release(QEvent::MouseButtonRelease, below, center.mapToGlobal(below), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&center, &release);
    EXPECT_FALSE(splitters.dragging());
    // The stored value comes from where the bar now stands, although the release event carries the
    // same local position as the move before it.
    EXPECT_EQ(sizes.docListBottom, 200 * px);
    // One layout for the whole drag; the move itself must not trigger any.
    EXPECT_EQ(layouts, 1);
    EXPECT_FALSE(center.LineVisible());
}

TEST(PaneLayoutDriver, VerticalBarStopsAt3000Twips)
{
    QWidget client;
    client.resize(800, 540);
    MainPaneWidgets w;
    w.client = &client;
    UVertSplitter vertical(&client);
    w.verticalSplitter = &vertical;
    PaneSizes sizes;
    PaneSplitters splitters(w, sizes, [] {});
    splitters.connectBar(&vertical, SplitterBar::Vertical);
    client.show();
    const double px = PaneTwipsPerPixelX();
    vertical.setGeometry(int(5100 / px), 0, 4, 500);

    // The handlers are called directly here, with positions in twips. Grabbed at 30 and moved by
    // -5000, the bar would land near 70 and is stopped at 3000.
    splitters.MouseDown(SplitterBar::Vertical, 30);
    EXPECT_TRUE(vertical.LineVisible());
    splitters.MouseMove(SplitterBar::Vertical, -5000);
    EXPECT_EQ(vertical.x(), qRound(3000 / px));
    splitters.MouseUp(SplitterBar::Vertical);
    // The size is worked out from the widget's whole-pixel position, so pane and bar agree even
    // where 3000 twips are no whole number of pixels.
    EXPECT_EQ(sizes.folderPaneWidth, vertical.x() * px);
    EXPECT_FALSE(vertical.LineVisible());
}

TEST(UHorzSplitter, GrooveLinesSitOnePixelApartInTheMiddle)
{
    UHorzSplitter bar;
    const double py = PaneTwipsPerPixelY();
    // Even and odd heights are tried because the middle of an odd one falls on a half pixel. For 5
    // pixels the first line may sit at 1 to 3, and the second, one pixel lower, still lies inside
    // the bar.
    for (int pixels : {4, 5, 9}) {
        bar.resize(200, pixels);
        const double line1 = bar.Line1Y() / py;
        EXPECT_EQ(line1, std::floor(line1)) << pixels;  // on a whole pixel
        EXPECT_EQ(bar.Line2Y() - bar.Line1Y(), py);
        EXPECT_GE(line1, pixels / 2 - 1) << pixels;
        EXPECT_LE(line1 + 1, pixels - 1) << pixels;
    }
    EXPECT_FALSE(bar.LineVisible());
    EXPECT_EQ(bar.MousePointer(), UHorzSplitter::kCustomPointer);
    EXPECT_EQ(bar.cursor().shape(), Qt::SizeVerCursor);
    // Pointer 0 gives up the bar's own cursor and falls back to the plain arrow.
    bar.setMousePointer(0);
    EXPECT_EQ(bar.cursor().shape(), Qt::ArrowCursor);
}

} // namespace
