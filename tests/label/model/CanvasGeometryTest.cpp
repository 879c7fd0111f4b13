// The canvas's geometry without a window: where the grabs of a selected element lie, what a click
// hits, how dragging a grab reshapes an element, and how the selection is moved and placed.
#include "label/model/CHandle.h"
#include "label/model/MoveControl.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace dt::label;

namespace DT_FILE_LOCAL {

// Checks the canvas geometry by calling it directly on elements built at known coordinates and
// comparing the outcome with literal twip values. Small builders supply the elements and the
// handles around them, so a test needs no window. Resizing runs in two stages: tracking turns
// pointer positions into a frame, and committing writes that frame into the element. Moves and
// placements are first held against margins from the page edges, and a refused one leaves the
// elements as they were. Many checks continue from the state the previous ones left, so their
// order matters.
template <typename T>
std::shared_ptr<T> Box(std::int32_t l, std::int32_t t, std::int32_t w, std::int32_t h, bool selected = true)
{
    auto e = std::make_shared<T>();
    e->Move(l, t, w, h);
    e->setSelected(selected);
    return e;
}

// For a line, Move takes the two end points, not a corner with a width and height as in Box.
std::shared_ptr<CLinePrintStyle> Line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, bool selected = true)
{
    auto e = std::make_shared<CLinePrintStyle>();
    e->Move(x1, y1, x2, y2);
    e->setSelected(selected);
    return e;
}

// The handle shares the element instead of copying it, so a test that keeps its own pointer can
// change the selection afterwards and see the next hit test follow.
CHandle HandleOf(std::shared_ptr<LayoutElement> e, float zoom = 1.0f)
{
    CHandle h;
    h.setZoom(zoom);
    h.setSource(std::move(e));
    return h;
}

// Page size in twips, from which the limits in the expected values derive: 12000 - 50 = 11950 is
// the furthest right edge the placement setters accept, and 8000 - 117 = 7883 the lowest bottom of
// a resized circle.
const CSize kPage{12000, 8000};

// A box's grabs are numbered in columns from the left, each column from the top down: 0 to 2 on
// the left edge, 3 and 4 at the middle of the top and bottom, 5 to 7 on the right edge.
TEST(CanvasHandles, GrabsSurroundTheElementAtEveryZoom)
{
    const auto box = Box<CLabelPrintStyle>(1000, 1000, 2000, 500);
    CHandle h = HandleOf(box);
    EXPECT_EQ(h.Grab(0), (dwRECT{910, 910, 1000, 1000}));
    // Centred on the middle of the bottom edge: x is 1000 + 2000 / 2 = 2000, give or take 45, and
    // the grab hangs 90 below y 1500.
    EXPECT_EQ(h.Grab(4), (dwRECT{1955, 1500, 2045, 1590}));
    EXPECT_EQ(h.Grab(7), (dwRECT{3000, 1500, 3090, 1590}));

    h.setZoom(2.0f); // still 90 canvas twips square, placed by the zoom
    EXPECT_EQ(h.Grab(0), (dwRECT{1910, 1910, 2000, 2000}));
    EXPECT_EQ(h.Grab(7), (dwRECT{6000, 3000, 6090, 3090}));

    h.setZoom(1.0f);
    h.setStretch(false); // on the inside corners
    EXPECT_EQ(h.Grab(0), (dwRECT{1000, 1000, 1090, 1090}));
    EXPECT_EQ(h.Grab(7), (dwRECT{2910, 1410, 3000, 1500}));

    // A line's two grabs are centred on its ends, halves rounded to the even twip.
    CHandle line = HandleOf(Line(1000, 1000, 3, 2000), 0.5f);
    EXPECT_EQ(line.Grab(0), (dwRECT{455, 455, 545, 545}));
    // The end at x 3 falls on 1.5 at half size. The edges are rounded separately, -43.5 to -44 and
    // 46.5 to 46, so the grab stays 90 wide.
    EXPECT_EQ(line.Grab(1), (dwRECT{-44, 955, 46, 1045}));
    EXPECT_EQ(line.GrabNumbers().size(), 2u);
    EXPECT_TRUE(CHandle().GrabNumbers().empty());
}

TEST(CanvasHandles, GrabHitNeedsASelectedStretchedElementOfThatKind)
{
    const auto box = Box<CSquarePrintStyle>(1000, 1000, 2000, 500);
    CHandle h = HandleOf(box);
    std::int16_t grab = -1;
    // Grab 0 ends at exactly 1000, 1000. Its right and bottom edges count as hits here, unlike in
    // dwRECT::PtInRect, which leaves them out.
    EXPECT_TRUE(h.InGrab(grab, 1000, 1000)); // an edge belongs to the grab
    EXPECT_EQ(grab, 0);
    EXPECT_TRUE(h.InGrab(grab, 955, 1250));
    EXPECT_EQ(grab, 1);
    EXPECT_TRUE(h.InGrab(grab, 3090, 1590));
    EXPECT_EQ(grab, 7);
    EXPECT_FALSE(h.InGrab(grab, 2000, 1250));

    box->setSelected(false);
    EXPECT_FALSE(h.InGrab(grab, 1000, 1000));
    box->setSelected(true);
    h.setStretch(false);
    // With stretching off, grab 0 covers 1000 to 1090 and still contains this point, so the
    // refusal comes from the setting and not from the position.
    EXPECT_FALSE(h.InGrab(grab, 1000, 1000));

    // An arc has only its corners.
    const auto arc = Box<CCirPrintStyle>(1000, 1000, 2000, 2000);
    CHandle a = HandleOf(arc);
    // On a box this point would lie in grab 1, halfway down the left edge. The corners of an arc
    // keep the box's numbers, so the bottom-right one below is still 7.
    EXPECT_FALSE(a.InGrab(grab, 955, 2000));
    EXPECT_TRUE(a.InGrab(grab, 3050, 3050));
    EXPECT_EQ(grab, 7);

    CHandle line = HandleOf(Line(1000, 1000, 3000, 1000));
    EXPECT_TRUE(line.InGrab(grab, 3040, 960));
    EXPECT_EQ(grab, 1);

    struct Pointer
    {
        ElementKind Kind;
        std::int16_t Grab;
        GrabPointer Expected;
    };
    // Opposite corners share a pointer: 0 and 7 lie on one diagonal, 2 and 5 on the other. Both
    // ends of a line give the cross, since an end can be dragged in any direction.
    for (const Pointer &p : {Pointer{ElementKind::Label, 0, GrabPointer::SizeNWSE}, {ElementKind::Data, 1, GrabPointer::SizeWE},
                             {ElementKind::Square, 2, GrabPointer::SizeNESW}, {ElementKind::Picture, 4, GrabPointer::SizeNS},
                             {ElementKind::Arc, 5, GrabPointer::SizeNESW}, {ElementKind::Arc, 7, GrabPointer::SizeNWSE},
                             {ElementKind::Line, 0, GrabPointer::Cross}, {ElementKind::Line, 1, GrabPointer::Cross}})
        EXPECT_EQ(GrabPointerOf(p.Kind, p.Grab), p.Expected) << int(p.Kind) << " " << p.Grab;
    EXPECT_FLOAT_EQ(ZoomFactorFromText(QStringLiteral("200%")), 2.0f);
    EXPECT_FLOAT_EQ(ZoomFactorFromText(QStringLiteral("75%")), 0.75f);
    EXPECT_FLOAT_EQ(ZoomFactorFromText(QString()), 1.0f);
}

TEST(CanvasHandles, ElementHitTestsByKind)
{
    // Border width 1 at 15 twips per pixel: a tolerance of 45.
    auto ellipse = Box<CSquarePrintStyle>(1000, 1000, 2000, 2000);
    // Shape 1 makes the square element hit-test as an ellipse inscribed in its box.
    ellipse->setShape(1);
    // Left and right both end up at 1000, so the horizontal radius is 0 and an ellipse equation
    // that divides by it has no usable value. The two cases below pin what must come out instead.
    auto flatEllipse = Box<CSquarePrintStyle>(1000, 1000, 0, 2000);
    flatEllipse->setShape(1);
    flatEllipse->setRight(1000);
    auto arc = Box<CCirPrintStyle>(1000, 1000, 2000, 2000);
    // The centre is 2000, 2000 and the radius 1000. The band excludes its own limits: distances
    // 956 and 1044 hit, 955 and 1045 miss, whereas a rectangle still hits at exactly 45.
    arc->setRd(1000);
    struct Case
    {
        const char *What;
        std::shared_ptr<LayoutElement> Element;
        float X, Y;
        bool Hit;
    };
    const auto rect = Box<CSquarePrintStyle>(1000, 1000, 3000, 2000);
    // The distance to this diagonal is the difference of the coordinates divided by the square
    // root of 2: 60 / 1.414 = 42.4 for the point 500, 560 and 70 / 1.414 = 49.5 for 500, 570.
    const auto oblique = Line(0, 0, 1000, 1000);
    const auto vertical = Line(1000, 0, 1000, 2000);
    const auto horizontal = Line(0, 500, 2000, 500);
    const auto label = Box<CLabelPrintStyle>(1000, 1000, 500, 300);
    // Points past a line's end need their own check: 1100, 1100 is at distance 0 from the endless
    // diagonal but still misses. Upright and level lines do reach 45 beyond their ends, as 1045,
    // 2045 shows. On the ellipse the band is wider than 45 towards the inside: 50 in from the
    // outline hits and 60 in misses.
    const Case cases[] = {
        {"rectangle middle", rect, 2500, 2000, false},
        {"rectangle 40 inside its border", rect, 1040, 2000, true},
        {"rectangle 45 outside", rect, 955, 2000, true},
        {"rectangle 46 outside", rect, 954, 2000, false},
        {"rectangle 46 inside", rect, 1046, 2000, false},
        {"ellipse centre", ellipse, 2000, 2000, false},
        {"ellipse outline", ellipse, 3000, 2000, true},
        {"ellipse just inside the band", ellipse, 2950, 2000, true},
        {"ellipse inside the band", ellipse, 2940, 2000, false},
        {"zero-width ellipse on its outline", flatEllipse, 1000, 2000, true},
        {"zero-width ellipse beside it", flatEllipse, 1100, 2000, false},
        {"circle 956 from its centre", arc, 2956, 2000, true},
        {"circle 1044 from its centre", arc, 2000, 3044, true},
        {"circle 955 from its centre", arc, 2955, 2000, false},
        {"circle 1045 from its centre", arc, 2000, 3045, false},
        {"circle centre", arc, 2000, 2000, false},
        {"oblique line 42.4 away", oblique, 500, 560, true},
        {"oblique line 49.5 away", oblique, 500, 570, false},
        {"oblique line beyond its end", oblique, 1100, 1100, false},
        {"vertical line 45 beside", vertical, 1045, 2045, true},
        {"vertical line 46 beside", vertical, 1046, 500, false},
        {"horizontal line 45 above", horizontal, 2045, 455, true},
        {"horizontal line 46 past its end", horizontal, 2046, 500, false},
        {"label 25 outside its corner", label, 975, 975, true},
        {"label 26 outside", label, 974, 1000, false},
        {"label far corner", label, 1525, 1325, true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(HandleOf(c.Element).InHandle(c.X, c.Y, 15.0f), c.Hit) << c.What;
    // A wider border widens the band.
    rect->setBorderWidth(3);
    // At width 1 a point 46 inside the border already missed; at width 3 one 70 inside hits. The
    // width changes after the loop because the cases hold this same element.
    EXPECT_TRUE(HandleOf(rect).InHandle(1070, 2000, 15.0f));
    EXPECT_FALSE(CHandle().InHandle(0, 0, 15.0f));
}

TEST(CanvasHandles, HandlesKeepTheirOrderAndPlaceTheirGrabs)
{
    CHandles handles;
    const auto first = AddHandle(handles, Box<CLabelPrintStyle>(1000, 1000, 2000, 500), 2.0f);
    // The fourth argument is a position counted from 1: the line goes in ahead of the label, which
    // is why Item(1) is the handle added second.
    const auto second = AddHandle(handles, Line(0, 0, 100, 100), 1.0f, 1, QStringLiteral("line"));
    ASSERT_EQ(handles.Count(), 2);
    EXPECT_EQ(handles.Item(1), second);
    // Names are matched without regard to case: the handle was added as "line".
    EXPECT_EQ(handles.Item(QStringLiteral("LINE")), second);
    // Each handle keeps the zoom it was added with: 1000 * 2 - 90 = 1910 for the label, whatever
    // zoom the line was given.
    EXPECT_EQ(first->Grab(0), (dwRECT{1910, 1910, 2000, 2000}));
}

TEST(CanvasResize, DraggingAGrabKeepsTheLimits)
{
    const auto box = Box<CLabelPrintStyle>(1000, 1000, 2000, 500); // right 3000, bottom 1500
    // Expected holds left, top, width and height, not four edges as a dwRECT does.
    struct Case
    {
        const char *What;
        std::int16_t Grab;
        float PressX, PressY, X, Y;
        ResizeFrame Expected;
    };
    // The side opposite the grab stays put. Dragged past it, the frame stops at 100 wide: the left
    // grab at 2950 gives left 2900 against right 3000. Towards the canvas edge it stops 90 short,
    // so the top-left drag gives 3000 - 90 = 2910 by 1500 - 90 = 1410. Close to that limit it goes
    // to the limit and not to the pointer: 11850 gives a right edge of 11910.
    const Case cases[] = {
        {"right grab past the left edge", 6, 3000, 1250, 500, 1250, {1000, 1000, 100, 500}},
        {"top-left beyond the page corner", 0, 1000, 1000, -500, -500, {90, 90, 2910, 1410}},
        {"bottom-right near the canvas corner", 7, 3000, 1500, 11850, 7850, {1000, 1000, 10910, 6910}},
        {"left grab past the right edge", 1, 1000, 1250, 2950, 1250, {2900, 1000, 100, 500}},
        {"top grab down", 3, 2000, 1000, 2000, 1100, {1000, 1100, 2000, 400}},
        {"bottom grab moves only the bottom", 4, 2000, 1500, 2500, 1700, {1000, 1000, 2000, 700}},
        {"bottom-left grab", 2, 1000, 1500, 800, 1600, {800, 1000, 2200, 600}},
        {"top-right grab", 5, 3000, 1000, 3200, 1200, {1000, 1200, 2200, 300}},
    };
    // Tracking leaves the element alone: the cases share one box and each expects to start from
    // its original frame.
    for (const Case &c : cases)
        EXPECT_EQ(TrackResize(*box, c.Grab, c.PressX, c.PressY, c.X, c.Y, 12000, 8000), c.Expected) << c.What;

    // The frame's width and height become edges again: 90 + 2910 = 3000 and 90 + 1410 = 1500.
    CommitResize(*box, {90, 90, 2910, 1410}, kPage);
    EXPECT_EQ(box->Left(), 90);
    EXPECT_EQ(box->Top(), 90);
    EXPECT_EQ(box->Right(), 3000);
    EXPECT_EQ(box->Bottom(), 1500);
}

TEST(CanvasResize, AnArcFrameBecomesACircleThatFitsThePage)
{
    auto arc = Box<CCirPrintStyle>(1000, 1000, 2000, 2000);
    // The longer side sets the diameter, so a frame of 3000 by 1000 becomes a circle 3000 across
    // with radius 1500.
    CommitResize(*arc, {1000, 1000, 3000, 1000}, kPage);
    EXPECT_EQ(arc->Width(), 3000);
    EXPECT_EQ(arc->Height(), 3000);
    EXPECT_EQ(arc->rd(), 1500);

    // Near the bottom the diameter stops 117 above the page edge, and half of an odd one rounds down.
    CommitResize(*arc, {1000, 6000, 3000, 1000}, kPage);
    // The wanted diameter of 3000 does not fit below y 6000: 8000 - 6000 - 117 = 1883, and half of
    // that, 941.5, is stored as 941.
    EXPECT_EQ(arc->Top(), 6000);
    EXPECT_EQ(arc->Width(), 1883);
    EXPECT_EQ(arc->Height(), 1883);
    EXPECT_EQ(arc->rd(), 941);

    // A frame taller than wide is limited by the room to the right.
    CommitResize(*arc, {11000, 1000, 500, 2000}, kPage);
    // The room to the right is 12000 - 11000 - 117 = 883, less than the 2000 asked for, although
    // that height would have fitted.
    EXPECT_EQ(arc->Width(), 883);
    EXPECT_EQ(arc->rd(), 441);
}

TEST(CanvasResize, DraggingALineEnd)
{
    auto line = Line(1000, 1000, 3000, 2000);
    // Pos2's grab with Shift and a mostly horizontal move: a horizontal line whose dragged end is Pos1.
    const RubberLine shifted = TrackLineEnd(*line, 1, true, 5000, 2500, 12000, 8000);
    // The pointer moved 4000 across and 1500 down from the fixed end at 1000, 1000, so the y is
    // held at 1000. Committing stores the dragged end as Pos1 and the fixed end as Pos2. The ends
    // thus trade places, and the checks below drag grab 0 against a fixed end that is still at
    // 1000, 1000.
    CommitLineEnd(*line, shifted);
    EXPECT_EQ(line->Pos1(), (CPoint{5000, 1000}));
    EXPECT_EQ(line->Pos2(), (CPoint{1000, 1000}));

    // A mostly vertical move keeps the x; without a modifier the end is only kept on the canvas.
    const RubberLine vertical = TrackLineEnd(*line, 0, true, 1500, 3000, 12000, 8000);
    // From the fixed end the pointer is 500 across and 2000 down, so the x is taken from that end
    // and the pointer's 1500 is dropped.
    EXPECT_FLOAT_EQ(vertical.DraggedX, 1000);
    EXPECT_FLOAT_EQ(vertical.DraggedY, 3000);
    const RubberLine clamped = TrackLineEnd(*line, 0, false, 10, 99999, 12000, 8000);
    EXPECT_FLOAT_EQ(clamped.DraggedX, 90);
    EXPECT_FLOAT_EQ(clamped.DraggedY, 7910);
    EXPECT_FLOAT_EQ(clamped.FixedX, 1000);
    EXPECT_FLOAT_EQ(clamped.FixedY, 1000);
}

TEST(CanvasMoves, MovesKeepClearOfThePageEdges)
{
    struct Case
    {
        const char *What;
        dwRECT Region;
        float X, Y;
        bool Keyboard;
        std::int32_t Direction;
        bool Refused;
    };
    // A mouse or move bar step must leave 90 to the edge, an arrow key step to the right or down
    // 180. So 11500 + 283.5 = 11783.5 passes under 12000 - 180 = 11820, while 11550 + 283.5 =
    // 11833.5 does not. An arrow key tests just the side it moves towards, which lets the up arrow
    // pass with its left edge at 10. A keyboard move without a direction is refused even at
    // distance 0.
    const Case cases[] = {
        {"left arrow from 100", {100, 1000, 1100, 1500}, -283.5f, 0, true, kMoveLeft, true},
        {"move bar 1 mm left from 100", {100, 1000, 1100, 1500}, -56.7f, 0, false, 0, true},
        {"left to exactly 90", {100, 1000, 1100, 1500}, -10, 0, false, 0, false},
        {"right arrow keeping 180", {1000, 1000, 11500, 1500}, 283.5f, 0, true, kMoveRight, false},
        {"right arrow inside 180", {1000, 1000, 11550, 1500}, 283.5f, 0, true, kMoveRight, true},
        {"mouse right to 90 from the edge", {1000, 1000, 11900, 1500}, 10, 0, false, 0, false},
        {"mouse right inside 90", {1000, 1000, 11900, 1500}, 20, 0, false, 0, true},
        {"down arrow inside 180", {1000, 1000, 2000, 7800}, 0, 100, true, kMoveDown, true},
        {"up arrow only tests the top", {10, 1000, 2000, 7990}, 0, -100, true, kMoveUp, false},
        {"keyboard without a direction", {1000, 1000, 2000, 2000}, 0, 0, true, 0, true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MoveRefused(c.Region, c.X, c.Y, 12000, 8000, 1.0f, c.Keyboard, c.Direction), c.Refused) << c.What;
    // At 200 % the same page limits hold in canvas twips.
    EXPECT_TRUE(MoveRefused({100, 1000, 1100, 1500}, -2 * 56.7f, 0, 24000, 16000, 2.0f));
    // The region is in page twips and the displacement in canvas twips. The left edge at 100 * 2 =
    // 200 may come down to 90 * 2 = 180, which a step of 20 just reaches.
    EXPECT_FALSE(MoveRefused({100, 1000, 1100, 1500}, -2 * 10.0f, 0, 24000, 16000, 2.0f));
}

TEST(CanvasMoves, ArrowKeysMoveTheSelectionAndRecordOnlyRealMoves)
{
    // Steps in page twips at 56.7 to the millimetre: 283.5 is 5 mm and 5.67 is 0.1 mm.
    const std::array<float, 3> steps{283.5f, 5.67f, 5.67f};
    CHandles handles;
    const auto label = Box<CLabelPrintStyle>(1000, 1000, 1000, 500);
    const auto line = Line(1500, 2000, 2500, 2000);
    const auto other = Box<CDataPrintStyle>(3000, 3000, 500, 500, false);
    for (const auto &e : std::initializer_list<std::shared_ptr<LayoutElement>>{label, line, other})
        AddHandle(handles, e, 2.0f);
    // The rectangle around the two selected elements, worked out by hand: the label gives left and
    // top, the line right and bottom.
    const dwRECT region{1000, 1000, 2500, 2000};

    // At 200 % one plain press still moves 283.5 page twips; the record holds 284.
    const auto moved = ArrowKeyMove(handles, region, 39, false, false, steps, 24000, 16000, 2.0f);
    ASSERT_TRUE(moved);
    // Key 39 is the right arrow, 38 up and 37 left. The step of 283.5 is rounded to 284 once, and
    // the elements, the region and the record all use that number, so turning the record back can
    // restore the exact positions.
    EXPECT_EQ(moved->dx, 284);
    EXPECT_EQ(moved->dy, 0);
    EXPECT_EQ(moved->Region, (dwRECT{1284, 1000, 2784, 2000}));
    EXPECT_EQ(label->Left(), 1284);
    EXPECT_EQ(label->Width(), 1000);
    EXPECT_EQ(line->Pos1(), (CPoint{1784, 2000}));
    EXPECT_EQ(line->Pos2(), (CPoint{2784, 2000}));
    EXPECT_EQ(other->Left(), 3000); // not selected
    // Item counts from 1, so this is the label. Its grab has followed the move at the handle's
    // zoom: 1284 * 2 - 90 = 2478.
    EXPECT_EQ(handles.Item(1)->Grab(0), (dwRECT{2478, 1910, 2568, 2000}));

    // Shift+Ctrl moves by 0 and is still a move.
    const auto still = ArrowKeyMove(handles, region, 38, true, true, steps, 24000, 16000, 2.0f);
    // An empty result means refused or no arrow key, so a move by 0 has to come back as a value
    // holding zeros.
    ASSERT_TRUE(still);
    EXPECT_EQ(still->dx, 0);
    EXPECT_EQ(still->dy, 0);
    // Shift alone steps 0.1 mm upwards.
    const auto up = ArrowKeyMove(handles, region, 38, true, false, steps, 24000, 16000, 2.0f);
    ASSERT_TRUE(up);
    EXPECT_EQ(up->dy, -6);

    // A refused press moves nothing and leaves nothing to record; another key is no move.
    EXPECT_FALSE(ArrowKeyMove(handles, {100, 1000, 1100, 1500}, 37, false, false, steps, 24000, 16000, 2.0f));
    // The refusal is judged on the region handed in, whose left edge is at 100. The label itself
    // stands at 1284 and would have had room.
    EXPECT_EQ(label->Left(), 1284);
    EXPECT_FALSE(ArrowKeyMove(handles, region, 46, false, false, steps, 24000, 16000, 2.0f));
    EXPECT_FLOAT_EQ(KeyMoveStep(steps, false, true), 5.67f);
}

TEST(CanvasMoves, MoveBarDistance)
{
    struct Case
    {
        const char *Text;
        double Millimetres;
        const char *Shown;
    };
    // The leading number is read and the rest ignored, so "12.5abc" gives 12.5. Text without a
    // number gives 0, and 150 is cut to 99.99. Shown is the accepted value with two decimals.
    for (const Case &c : {Case{"10.00", 10, "10.00"}, {"150", 99.99, "99.99"}, {"", 0, "0.00"}, {".", 0, "0.00"},
                          {"12.5abc", 12.5, "12.50"}, {"abc", 0, "0.00"}, {"99.99", 99.99, "99.99"}}) {
        const MoveBarDistance d = ReadMoveBarDistance(QString::fromLatin1(c.Text));
        EXPECT_DOUBLE_EQ(d.Millimetres, c.Millimetres) << c.Text;
        EXPECT_EQ(d.Shown, QString::fromLatin1(c.Shown)) << c.Text;
    }
    // Directions 0 to 3 are up, down, left and right, with y growing downwards. Millimetres times
    // 56.7 are rounded to whole twips: 56.7 gives 57 and 99.99 mm, or 5669.4, gives 5669.
    EXPECT_EQ(MoveBarDisplacement(0, 10), (dwPoint{0, -567}));
    EXPECT_EQ(MoveBarDisplacement(1, 1), (dwPoint{0, 57}));
    EXPECT_EQ(MoveBarDisplacement(2, 1), (dwPoint{-57, 0}));
    EXPECT_EQ(MoveBarDisplacement(3, 99.99), (dwPoint{5669, 0}));
    EXPECT_TRUE(MoveBarAccepts(u'7'));
    EXPECT_TRUE(MoveBarAccepts(u'.'));
    // Character 8 is the backspace, without which a typed digit could not be taken back.
    EXPECT_TRUE(MoveBarAccepts(QChar(8)));
    EXPECT_FALSE(MoveBarAccepts(u'-'));
    EXPECT_FALSE(MoveBarAccepts(u'a'));
    EXPECT_FALSE(MoveBarAccepts(QChar(0xFF17))); // a full-width digit
}

TEST(CanvasMoves, UndoRecordIsReplacedByTheNextMove)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = WriteUndoRecord(dir.path(), QStringLiteral("move"), {284, 0, {1284, 1000, 2784, 2000}});
    ASSERT_FALSE(path.isEmpty());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Seven lines, each closed by CR LF: the operation, dx, dy, then left, top, right and bottom
    // of the region.
    EXPECT_EQ(file.readAll(), QByteArray("move\r\n284\r\n0\r\n1284\r\n1000\r\n2784\r\n2000\r\n"));
    file.close();

    WriteUndoRecord(dir.path(), QStringLiteral("pos"), {-6, -284, {1, 2, 3, 4}});
    // Read through the path from the first write: both records share one file per folder, and the
    // later replaces the earlier.
    const auto record = ReadUndoRecord(path);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->Operation, QStringLiteral("pos"));
    EXPECT_EQ(record->Move, (LastMove{-6, -284, {1, 2, 3, 4}}));

    EXPECT_FALSE(ReadUndoRecord(dir.filePath(QStringLiteral("none.und"))));
    EXPECT_TRUE(WriteUndoRecord(dir.filePath(QStringLiteral("missing/folder")), QStringLiteral("move"), {}).isEmpty());
}

TEST(CanvasMoves, AnUndoRecordThatIsNoFileOrCannotBeUndoneIsRefused)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The file closes when the lambda returns, so its bytes are on disk before anything reads the
    // path.
    const auto write = [&](const char *name, const QByteArray &bytes) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    // Starts with the line break that ends the dy line, so it can be appended straight after the
    // number.
    const QByteArray region = "\r\n1000\r\n1000\r\n2000\r\n2000\r\n";
    const std::pair<const char *, QString> refused[] = {
        {"a folder", dir.path()},
        // Turned back, a move of the most negative 32-bit number has no 32-bit value.
        {"dx of -2147483648", write("dx.und", "move\r\n-2147483648\r\n0" + region)},
        {"dy of -2147483648", write("dy.und", "move\r\n0\r\n-2147483648" + region)},
        {"a number too large", write("big.und", "move\r\n2147483648\r\n0" + region)},
        {"six lines", write("short.und", "move\r\n1\r\n2\r\n3\r\n4\r\n5\r\n")},
    };
    for (const auto &[what, path] : refused)
        EXPECT_FALSE(ReadUndoRecord(path)) << what;
    // One step inside the limit is accepted, because -2147483647 turned back is 2147483647, the
    // largest 32-bit value.
    const auto largest = ReadUndoRecord(write("max.und", "move\r\n-2147483647\r\n2147483647" + region));
    ASSERT_TRUE(largest);
    EXPECT_EQ(largest->Move.dx, -2147483647);

    // A pipe in the record's place is refused at once; before, its reading waited for a writer. The
    // writer here answers a reading that opens the pipe, so that a failing run ends too.
    const QByteArray fifo = dir.filePath(QStringLiteral("pipe.und")).toLocal8Bit();
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    // Opening a pipe for writing blocks until someone opens it for reading, hence the separate
    // thread. It uses fifo and region by reference and must be joined before they go out of scope.
    std::thread writer([&] {
        const int fd = ::open(fifo.constData(), O_WRONLY);
        if (fd < 0)
            return;
        const QByteArray record = "move\r\n1\r\n1" + region;
        EXPECT_EQ(::write(fd, record.constData(), std::size_t(record.size())), record.size());
        ::close(fd);
    });
    // The writer offers a complete seven-line record, so a refusal can only come from the path
    // being a pipe and not from its content.
    EXPECT_FALSE(ReadUndoRecord(QString::fromLocal8Bit(fifo)));
    // Lets the writer go when nothing opened the pipe.
    const int release = ::open(fifo.constData(), O_RDONLY | O_NONBLOCK);
    // The join comes after the read end is opened, since the writer may still be waiting in its
    // own open. That read end stays open until the thread is done: writing to a pipe without a
    // reader raises SIGPIPE, which by default ends the process.
    writer.join();
    if (release >= 0)
        ::close(release);
}

TEST(CanvasPlacement, SettersPlaceTheSelectionOrRefuseIt)
{
    CDesignPage page;
    // AddElement returns the base type. The static cast checks nothing, so the class named must
    // match the kind asked for.
    auto wide = std::static_pointer_cast<CLabelPrintStyle>(page.AddElement(ElementKind::Label));
    wide->Move(1000, 1000, 3000, 500);
    wide->setSelected(true);
    auto arc = std::static_pointer_cast<CCirPrintStyle>(page.AddElement(ElementKind::Arc));
    arc->Move(2000, 2000, 500, 500);
    arc->setSelected(true);
    auto line = std::static_pointer_cast<CLinePrintStyle>(page.AddElement(ElementKind::Line));
    line->Move(1000, 3000, 2000, 3000);
    line->setSelected(true);
    auto unselected = std::static_pointer_cast<CSquarePrintStyle>(page.AddElement(ElementKind::Square));
    unselected->Move(500, 500, 100, 100);

    EXPECT_FALSE(SetSelectionWidth(page, 40, kPage));
    // 9000 + 3000 = 12000 passes the limit of 11950. The arc alone would fit, but one element that
    // does not fit refuses the whole selection, and neither is moved.
    EXPECT_FALSE(SetSelectionLeft(page, 9000, kPage)); // the wide label would pass W - 50
    EXPECT_EQ(wide->Left(), 1000);
    EXPECT_EQ(arc->Left(), 2000);

    // The largest left that fits: 8950 + 3000 = 11950. The checks of width further down start from
    // this position.
    EXPECT_TRUE(SetSelectionLeft(page, 8950, kPage));
    EXPECT_EQ(wide->Left(), 8950);
    EXPECT_EQ(wide->Width(), 3000);
    EXPECT_EQ(arc->Left(), 8950);
    EXPECT_EQ(arc->Width(), 500);
    EXPECT_EQ(line->Pos1(), (CPoint{1000, 3000})); // lines are not boxes
    EXPECT_EQ(unselected->Left(), 500);

    EXPECT_TRUE(SetSelectionTop(page, 7450, kPage));
    EXPECT_EQ(wide->Bottom(), 7950);
    EXPECT_FALSE(SetSelectionTop(page, 7451, kPage));
    // With the top now at 7450, a height of 500 ends exactly on 8000 - 50 = 7950, and 501 is one
    // too many.
    EXPECT_TRUE(SetSelectionHeight(page, 500, kPage));
    EXPECT_FALSE(SetSelectionHeight(page, 501, kPage));
    EXPECT_FALSE(SetSelectionWidth(page, 3001, kPage));
    EXPECT_TRUE(SetSelectionWidth(page, 1000, kPage));
    EXPECT_EQ(wide->Right(), 9950);
    EXPECT_EQ(arc->Right(), 9950);

    EXPECT_TRUE(SetLineX1(page, 60, kPage));
    EXPECT_EQ(line->X1(), 60);
    EXPECT_EQ(wide->Left(), 8950); // boxes are not lines
    // Coordinates are stored as whole twips: 100.5 becomes 100.
    EXPECT_TRUE(SetLineY2(page, 100.5f, kPage));
    EXPECT_EQ(line->y2(), 100);
    EXPECT_FALSE(SetLineX2(page, 11951, kPage));
    EXPECT_FALSE(SetLineY1(page, 7951, kPage));
    EXPECT_TRUE(SetLineY1(page, 7950, kPage));

    // Nothing selected: accepted and nothing changes, unless the value is below 50.
    for (const auto &e : {std::shared_ptr<LayoutElement>(wide), std::shared_ptr<LayoutElement>(arc), std::shared_ptr<LayoutElement>(line)})
        e->setSelected(false);
    EXPECT_TRUE(SetSelectionLeft(page, 100, kPage));
    EXPECT_EQ(wide->Left(), 8950);
    // The lower limit of 50 applies to the value itself, so 40 is refused even with nothing
    // selected to place.
    EXPECT_FALSE(SetSelectionLeft(page, 40, kPage));
}

} // namespace
