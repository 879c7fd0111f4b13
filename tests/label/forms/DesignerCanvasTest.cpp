// Editing on the real designer window's canvas with the pointer and the keys: selecting, the rubber
// band, moving and its limits, grabs, drawing new elements, nudges and their undo records, deleting,
// the text drop's grid, the clipboard, duplicate, undo and alignment, and typing into a label.
#include "label/forms/CanvasFixture.h"

#include "label/forms/DesignerDialogs.h"
#include "label/forms/frmFukusha.h"
#include "label/forms/frmMoveBar.h"
#include "label/forms/frmProperty.h"
#include "label/forms/frmViewZoom.h"
#include "label/model/MoveControl.h"
#include "support/Screenshots.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <utility>

using namespace dt;
using namespace dt::label;
using dt::label::test::CanvasWindow;

namespace DT_FILE_LOCAL {

std::optional<UndoRecord> Record(const QString &path) { return ReadUndoRecord(path); }

// Plain text dropped on the canvas at a page point, as a drag from another program drops it.
void DropText(frmDesign &window, QPointF at, const QString &text)
{
    QMimeData data;
    data.setText(text);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window.picEdit(), &enter);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window.picEdit(), &drop);
}

TEST_F(CanvasWindow, ClicksShiftClicksAndTheRubberBandSelect)
{
    auto label = addLabel(1000, 1000, 3000, 1500);
    auto box = addBox(4000, 1000, 6000, 3000);
    auto line = addLine(1000, 4000, 5000, 4000);
    open();
    CanvasController &canvas = window->canvas();

    click(2000, 1200);
    EXPECT_TRUE(label->Selected());
    EXPECT_EQ(canvas.CurrentElementKind(), 1);
    // The middle of a wide rectangle misses it; its border hits it.
    click(5000, 2000, Qt::ShiftModifier);
    EXPECT_FALSE(box->Selected());
    click(4010, 2000, Qt::ShiftModifier);
    EXPECT_TRUE(box->Selected() && label->Selected());
    // Shift-click on a selected element deselects it; the first selected one becomes current.
    click(2000, 1200, Qt::ShiftModifier);
    EXPECT_FALSE(label->Selected());
    EXPECT_EQ(canvas.CurrentElement(), box);
    // Ctrl-click does not select.
    click(3000, 4000, Qt::ControlModifier);
    EXPECT_FALSE(line->Selected());

    // A band around the label and the line, not wholly around the box.
    drag(500, 500, 5500, 4500);
    EXPECT_TRUE(label->Selected() && line->Selected());
    EXPECT_FALSE(box->Selected());
    // With Ctrl the band changes nothing; with Shift it adds.
    drag(3500, 500, 6500, 3500, Qt::ControlModifier);
    EXPECT_FALSE(box->Selected());
    drag(3500, 500, 6500, 3500, Qt::ShiftModifier);
    EXPECT_TRUE(box->Selected() && label->Selected());
    EXPECT_EQ(canvas.SelCtrlRgn(), (dwRECT{999, 1000, 6000, 4000}));
    // An empty click clears; select all takes everything.
    click(9000, 7000);
    EXPECT_TRUE(canvas.SelectedElements().empty());
    trigger("IDM_MNUEDITALL");
    EXPECT_EQ(canvas.SelectedElements().size(), 3u);
}

TEST_F(CanvasWindow, DraggingMovesTheSelectionWithinTheMarginsAndUndoMovesItBack)
{
    auto label = addLabel(1000, 1000, 3000, 1500);
    auto other = addLabel(5000, 5000, 6000, 5500);
    open();
    // Locked, a drag does not move.
    trigger("IDM_MNUFMTROCK");
    drag(2000, 1200, 3000, 2200);
    EXPECT_EQ(label->Left(), 1000);
    trigger("IDM_MNUFMTROCK");

    drag(2000, 1200, 2500, 2200);
    EXPECT_EQ(label->Left(), 1500);
    EXPECT_EQ(label->Top(), 2000);
    EXPECT_EQ(label->Width(), 2000);
    EXPECT_TRUE(state.LayoutChanged);
    auto record = Record(undoFile());
    ASSERT_TRUE(record);
    EXPECT_EQ(record->Operation, QStringLiteral("move"));
    EXPECT_EQ(record->Move, (LastMove{500, 1000, {1500, 2000, 3500, 2500}}));
    EXPECT_TRUE(enabled("IDM_MNUEDITUNDO"));

    // Dragged far to the left and up, the frame stops 90 twips from the page's edges.
    drag(2000, 2200, -3000, -3000);
    EXPECT_EQ(label->Left(), 90);
    EXPECT_EQ(label->Top(), 90);

    // The other label, moved by the same region, stays where it is when the move is undone.
    trigger("IDM_MNUEDITUNDO");
    EXPECT_EQ(label->Left(), 1500);
    EXPECT_EQ(label->Top(), 2000);
    EXPECT_EQ(other->Left(), 5000);
    EXPECT_FALSE(QFile::exists(undoFile()));
    EXPECT_FALSE(enabled("IDM_MNUEDITUNDO"));
}

TEST_F(CanvasWindow, GrabsResizeBoxesAndMoveLineEnds)
{
    auto box = addBox(1000, 1000, 3000, 1500);
    auto line = addLine(1000, 4000, 5000, 4500);
    auto under = addLabel(2950, 1450, 3500, 1800);
    open();
    click(1010, 1200);
    ASSERT_TRUE(box->Selected());
    // Grab 7 (bottom-right, at (3000, 1500)-(3090, 1590)) wins over the label lying under it.
    mouse(QEvent::MouseMove, 3045, 1545, Qt::NoButton, Qt::NoButton, {});
    EXPECT_EQ(window->canvas().Pointer(), CanvasPointer::SizeNWSE);
    drag(3045, 1545, 4045, 2045);
    EXPECT_EQ((dwRECT{box->Left(), box->Top(), box->Right(), box->Bottom()}), (dwRECT{1000, 1000, 4000, 2000}));
    EXPECT_FALSE(under->Selected());
    // Grab 6 dragged past the left edge leaves 100 twips.
    drag(4045, 1500, 0, 1500);
    EXPECT_EQ(box->Left(), 1000);
    EXPECT_EQ(box->Width(), 100);

    // A line's end dragged with Shift keeps to the dominant axis and becomes Pos1.
    click(3000, 4250);
    ASSERT_TRUE(line->Selected());
    drag(5000, 4500, 7000, 4600, Qt::ShiftModifier);
    EXPECT_EQ(line->Pos1(), (CPoint{7000, 4000}));
    EXPECT_EQ(line->Pos2(), (CPoint{1000, 4000}));
    EXPECT_TRUE(state.LayoutChanged);
}

TEST_F(CanvasWindow, InsertToolsDrawNewElementsPastTheThresholds)
{
    addLabel(1000, 1000, 2000, 1500);
    addLabel(1000, 2000, 2000, 2500);
    open();
    trigger("IDM_MNUINSCTRL1");
    // Less than 100 twips in both directions: nothing.
    drag(3000, 3000, 3080, 3050);
    EXPECT_EQ(page->Labels().Count(), 2);
    // 150 to the right: a label of at least 100 x 100, the third reads ラベル2; the tool stays chosen.
    drag(3000, 3000, 3150, 3000);
    ASSERT_EQ(page->Labels().Count(), 3);
    const auto drawn = page->Labels().Item(3);
    EXPECT_EQ(drawn->Text(), QStringLiteral("ラベル2"));
    EXPECT_EQ((dwRECT{drawn->Left(), drawn->Top(), drawn->Right(), drawn->Bottom()}), (dwRECT{3000, 3000, 3150, 3100}));
    EXPECT_TRUE(drawn->Selected());
    EXPECT_EQ(window->canvas().Handles().Item(1)->source(), drawn);
    EXPECT_EQ(window->canvas().InsertKind(), 1);
    // A line drawn with Shift is horizontal; a press on an element goes back to the selection tool.
    trigger("IDM_MNUINSCTRL3");
    drag(3000, 5000, 6000, 5400, Qt::ShiftModifier);
    ASSERT_EQ(page->Lines().Count(), 1);
    EXPECT_EQ(page->Lines().Item(1)->Pos1(), (CPoint{3000, 5000}));
    EXPECT_EQ(page->Lines().Item(1)->Pos2(), (CPoint{6000, 5000}));
    click(1500, 1200);
    EXPECT_EQ(window->canvas().InsertKind(), 0);
    EXPECT_TRUE(window->command(QStringLiteral("IDM_MNUINSCTRL0"))->isChecked());
}

TEST_F(CanvasWindow, ArrowKeysNudgeAndOnlyRealMovesAreRecorded)
{
    auto label = addLabel(100, 1000, 1100, 1500);
    open();
    // A click is a move by nothing, and recorded as one.
    click(600, 1200);
    EXPECT_EQ(Record(undoFile())->Move, (LastMove{0, 0, {100, 1000, 1100, 1500}}));
    // 100 twips from the left edge: the step of 283.5 is refused and the record stays as it was.
    key(Qt::Key_Left);
    EXPECT_EQ(label->Left(), 100);
    EXPECT_EQ(Record(undoFile())->Move, (LastMove{0, 0, {100, 1000, 1100, 1500}}));
    key(Qt::Key_Right);
    EXPECT_EQ(label->Left(), 384);
    auto record = Record(undoFile());
    ASSERT_TRUE(record);
    EXPECT_EQ(record->Move.dx, 284);
    // Shift moves by 0.1 mm; the undo goes back by the recorded step.
    key(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(label->Top(), 1006);
    trigger("IDM_MNUEDITUNDO");
    EXPECT_EQ(label->Top(), 1000);
    EXPECT_EQ(label->Left(), 384);
}

TEST_F(CanvasWindow, DeleteAndItsUndoAndTheDropGrid)
{
    auto label = addLabel(1000, 1000, 3000, 1500, QStringLiteral("残す"));
    open();
    click(2000, 1200);
    key(Qt::Key_Delete);
    EXPECT_EQ(page->Labels().Count(), 0);
    EXPECT_EQ(Record(undoFile())->Operation, QStringLiteral("del"));
    trigger("IDM_MNUEDITUNDO");
    ASSERT_EQ(page->Labels().Count(), 1);
    EXPECT_EQ(page->Labels().Item(1)->Text(), QStringLiteral("残す"));
    EXPECT_EQ(page->Labels().Item(1)->Left(), 1000);

    // A table of two rows of two columns dropped at (1000, 3000).
    DropText(*window, at(1000, 3000), QStringLiteral("a\tb\r\nc\td\r\n"));
    ASSERT_EQ(page->Lines().Count(), 7);
    ASSERT_EQ(page->Datas().Count(), 6);
    std::vector<std::int32_t> verticals, horizontals;
    for (const auto &l : page->Lines()) {
        if (l->X1() == l->x2()) {
            verticals.push_back(l->X1());
            EXPECT_EQ(l->Y1(), 3000);
            EXPECT_EQ(l->y2(), 3600);
        } else {
            horizontals.push_back(l->Y1());
            EXPECT_EQ(l->X1(), 1000);
            EXPECT_EQ(l->x2(), 4600);
        }
    }
    EXPECT_EQ(verticals, (std::vector<std::int32_t>{1000, 2200, 3400, 4600}));
    EXPECT_EQ(horizontals, (std::vector<std::int32_t>{3000, 3300, 3600}));
    const auto first = page->Datas().Item(1);
    EXPECT_EQ((dwRECT{first->Left(), first->Top(), first->Width(), first->Height()}), (dwRECT{1050, 3050, 1100, 200}));
    EXPECT_EQ(first->shNo(), 40);
    EXPECT_TRUE(first->Selected());
}

TEST_F(CanvasWindow, ADropStopsAtThePagesEdgeAndWarnsOnceWhenThePageIsFull)
{
    open();
    ui::ScriptedAnswerer answers;
    // One word and 40,000 tabs: the grid's columns end at the page's right edge, its line with them.
    DropText(*window, at(1000, 1000), QStringLiteral("a") + QString(40000, u'\t'));
    EXPECT_TRUE(answers.messages.isEmpty());
    ASSERT_EQ(page->Lines().Count(), 9);
    for (const auto &l : page->Lines()) {
        EXPECT_LE(std::max(l->X1(), l->x2()), 10000);
        EXPECT_LE(std::max(l->Y1(), l->y2()), 8000);
    }
    EXPECT_EQ(page->Lines().Item(8)->X1(), 9400);
    EXPECT_EQ(page->Datas().Count(), 0);
    // Ten thousand rows: the rows end at the bottom edge.
    DropText(*window, at(1000, 1000), QString(10000, u'\n'));
    EXPECT_TRUE(answers.messages.isEmpty());
    for (const auto &d : page->Datas())
        EXPECT_LE(d->Bottom(), 8000);
    EXPECT_EQ(page->Datas().Count(), 2 * 23);

    // On a page that takes two more lines only, one warning for the whole drop.
    window.reset();
    sheet->DPages().Remove(1);
    page = sheet->DPages().Add().get();
    while (page->Lines().Count() < kMaxListCount - 2)
        addLine(100, 100, 200, 100);
    open();
    DropText(*window, at(1000, 1000), QStringLiteral("a\tb\r\nc\td\r\n"));
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].text, kElementLimitMessage);
    EXPECT_EQ(page->Lines().Count(), kMaxListCount);
}

TEST_F(CanvasWindow, PasteDuplicateUndoAndAlignOnSeveralElements)
{
    auto a = addLabel(1000, 1000, 2000, 1500, QStringLiteral("A"));
    auto b = addBox(1500, 2000, 3000, 3000);
    auto bystander = addLabel(5200, 5200, 5400, 5400, QStringLiteral("そのまま"));
    open();
    drag(500, 500, 3500, 3500);
    ASSERT_EQ(window->canvas().SelectedElements().size(), 2u);
    trigger("IDM_MNUEDITCOPY");
    // The copy carries the text the element has at the time of the paste.
    a->setText(QStringLiteral("A2"));
    click(5000, 5000);
    trigger("IDM_MNUEDITPASTE");
    ASSERT_EQ(page->Labels().Count(), 3);
    const auto pasted = page->Labels().Item(3);
    EXPECT_EQ(pasted->Text(), QStringLiteral("A2"));
    EXPECT_EQ(pasted->Left(), 5000);
    EXPECT_EQ(page->Squares().Item(2)->Left(), 5500);
    EXPECT_EQ(Record(undoFile())->Operation, QStringLiteral("paste"));
    // Undo removes the pasted elements and nothing else lying in their region.
    trigger("IDM_MNUEDITUNDO");
    EXPECT_EQ(page->Labels().Count(), 2);
    EXPECT_EQ(page->Squares().Count(), 1);
    EXPECT_EQ(page->Labels().Item(2), bystander);

    // A Ctrl-drag duplicates the selection at the drag's displacement.
    drag(500, 500, 3500, 3500);
    drag(1500, 1200, 1500, 4200, Qt::ControlModifier);
    ASSERT_EQ(page->Labels().Count(), 3);
    EXPECT_EQ(page->Labels().Item(3)->Top(), 4000);
    EXPECT_EQ(a->Top(), 1000);

    // Align left and its undo.
    drag(500, 500, 3500, 3500);
    trigger("IDM_MNUALIGNL");
    EXPECT_EQ(b->Left(), 1000);
    EXPECT_EQ(b->Width(), 1500);
    EXPECT_EQ(Record(undoFile())->Operation, QStringLiteral("pos"));
    trigger("IDM_MNUALIGNB");
    EXPECT_EQ(a->Bottom(), 3000);
    trigger("IDM_MNUEDITUNDO");
    EXPECT_EQ(a->Bottom(), 1500);
    EXPECT_EQ(b->Left(), 1000);
}

TEST_F(CanvasWindow, AClipboardLargerThanTheSheetIsNotPasted)
{
    addBox(100, 100, 9900, 7900);
    open();
    click(110, 4000);
    trigger("IDM_MNUEDITCOPY");
    sheet->SIZE() = {5000, 5000};
    window->OpenSheetInDesigner();
    ui::ScriptedAnswerer answers;
    trigger("IDM_MNUEDITPASTE");
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_EQ(answers.messages[0].text, kPasteTooLargeMessage);
    EXPECT_EQ(page->Squares().Count(), 1);
}

TEST_F(CanvasWindow, ASecondPressOnALabelEditsItsTextInPlace)
{
    auto label = addLabel(1000, 1000, 3000, 1500, QStringLiteral("前"));
    open();
    QPlainTextEdit *box = window->txtLabelEdit();
    click(2000, 1200);
    click(2000, 1200);
    EXPECT_FALSE(box->isVisible());
    trigger("IDM_MNUFMTLABEL");
    click(2000, 1200);
    ASSERT_TRUE(box->isVisible());
    EXPECT_EQ(box->toPlainText(), QStringLiteral("前"));
    EXPECT_EQ(box->geometry().topLeft(), QPoint(TwipsToPixelsX(1010), TwipsToPixelsY(1010)));
    box->selectAll();
    box->insertPlainText(QStringLiteral("ABC"));
    EXPECT_EQ(label->Text(), QStringLiteral("ABC"));
    // Arrow keys do nothing to the canvas while the box is open; Ctrl+Enter breaks the line.
    key(Qt::Key_Left);
    EXPECT_EQ(label->Left(), 1000);
    key(box, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(box->isVisible());
    key(box, Qt::Key_D, {}, QStringLiteral("D"));
    EXPECT_EQ(label->Text(), QStringLiteral("ABC\nD"));
    key(box, Qt::Key_Return);
    EXPECT_FALSE(box->isVisible());
    EXPECT_TRUE(state.LayoutChanged);
}

TEST_F(CanvasWindow, ZoomAndPositionBoxesCheckWhatIsTyped)
{
    auto box = addBox(1000, 1000, 3000, 1500);
    open();
    click(1010, 1200);
    EXPECT_EQ(window->positionField(0)->text(), QStringLiteral("1.764"));
    EXPECT_EQ(window->positionCaption(2)->text(), QStringLiteral("幅(cm)"));
    {
        ui::ScriptedAnswerer answers;
        window->positionField(2)->setText(QStringLiteral("0.05"));
        emit window->positionField(2)->returnPressed();
        ASSERT_EQ(answers.messages.size(), 1);
        EXPECT_EQ(answers.messages[0].text, QStringLiteral("入力した値が不正です。適切な値を入力してください"));
        EXPECT_EQ(window->positionField(2)->text(), QStringLiteral("3.527"));
    }
    window->positionField(0)->setText(QStringLiteral("2"));
    emit window->positionField(0)->returnPressed();
    EXPECT_EQ(box->Left(), 1134);
    EXPECT_EQ(box->Width(), 2000);

    QComboBox *zoom = window->zoomBox();
    {
        ui::ScriptedAnswerer answers;
        zoom->setCurrentText(QStringLiteral("600"));
        emit zoom->lineEdit()->returnPressed();
        ASSERT_EQ(answers.messages.size(), 1);
        EXPECT_EQ(answers.messages[0].text, QStringLiteral("75 ～ 500%の間で入力してください"));
    }
    zoom->setCurrentText(QStringLiteral("200"));
    emit zoom->lineEdit()->returnPressed();
    EXPECT_EQ(zoom->currentText(), QStringLiteral("200%"));
    EXPECT_DOUBLE_EQ(window->ZoomFactor(), 2.0);
    EXPECT_EQ(window->picEdit()->width(), TwipsToPixelsX(20000));
    // At 200 % one arrow step still moves 283.5 page twips.
    key(Qt::Key_Right);
    EXPECT_EQ(box->Left(), 1418);
    EXPECT_EQ(Record(undoFile())->Move.dx, 284);
}

TEST_F(CanvasWindow, TheDuplicateDialogLaysOutARowOfCopies)
{
    auto a = addLabel(1000, 1000, 2000, 1500, QStringLiteral("A"));
    open();
    click(1500, 1200);
    trigger("IDM_MNUEDITFUKUSHA");
    auto *dialog = window->findChild<frmFukusha *>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("複写"));
    // Offsets beyond 90 mm either way are held at 90.
    dialog->txt(0)->setText(QStringLiteral("150"));
    dialog->ApplyBox(0);
    EXPECT_EQ(dialog->txt(0)->text(), QStringLiteral("90.00"));
    dialog->txt(0)->setText(QStringLiteral("-95"));
    dialog->ApplyBox(0);
    EXPECT_EQ(dialog->txt(0)->text(), QStringLiteral("-90.00"));
    // 10 mm to the right, three presses: three copies 567 twips apart.
    dialog->txt(0)->setText(QStringLiteral("10"));
    for (int i = 0; i < 3; ++i)
        dialog->cmdAction_Click();
    ASSERT_EQ(page->Labels().Count(), 4);
    for (int i = 2; i <= 4; ++i)
        EXPECT_EQ(page->Labels().Item(i)->Left(), 1000 + 567 * (i - 1));
    EXPECT_EQ(a->Left(), 1000);
    dialog->findChild<QPushButton *>(QStringLiteral("cmdCancel"))->click();
    EXPECT_TRUE(dialog->pbCancel());
}

TEST_F(CanvasWindow, TheZoomDialogAndTheMoveBar)
{
    auto a = addLabel(1000, 1000, 2000, 1500);
    open();
    trigger("IDM_MNUVIEWZOOM");
    auto *zoom = window->findChild<frmViewZoom *>();
    ASSERT_NE(zoom, nullptr);
    EXPECT_EQ(zoom->cboZoom()->currentText(), QStringLiteral("100"));
    {
        ui::ScriptedAnswerer answers;
        zoom->cboZoom()->setCurrentText(QStringLiteral("50"));
        zoom->cmdOK_Click();
        ASSERT_EQ(answers.messages.size(), 1);
        EXPECT_EQ(answers.messages[0].text, QStringLiteral("75 ～ 500%の間で入力してください"));
        EXPECT_TRUE(zoom->isVisible());
    }
    zoom->cboZoom()->setCurrentText(QStringLiteral("150"));
    zoom->cmdOK_Click();
    EXPECT_EQ(window->zoomBox()->currentText(), QStringLiteral("150%"));
    EXPECT_DOUBLE_EQ(window->ZoomFactor(), 1.5);

    click(1500, 1200);
    trigger("IDM_MNUVIEWMOVETOOL");
    auto *bar = qobject_cast<frmMoveBar *>(window->moveBar());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->windowTitle(), QStringLiteral("移動ツールバー"));
    // 150 mm becomes 99.99; at any zoom the page distance is what was typed.
    bar->txt()->setText(QStringLiteral("150"));
    bar->imgMove_Click(3);
    EXPECT_EQ(bar->txt()->text(), QStringLiteral("99.99"));
    EXPECT_EQ(a->Left(), 6669);
    bar->txt()->setText(QStringLiteral("10"));
    bar->imgMove_Click(1);
    EXPECT_EQ(a->Top(), 1567);
    // Back to the left by the same 99.99 mm, then refused at the margin.
    bar->txt()->setText(QStringLiteral("99.99"));
    bar->imgMove_Click(2);
    EXPECT_EQ(a->Left(), 1000);
    bar->imgMove_Click(2);
    EXPECT_EQ(a->Left(), 1000);
    // Closing the sheet closes the bar.
    state.LayoutChanged = false;
    window->CloseShownSheet();
    QCoreApplication::processEvents();
    EXPECT_EQ(window->moveBar(), nullptr);
}

TEST_F(CanvasWindow, ValueBoxesFollowTheSelectionChangeItUndoablyAndThePropertyWindowFollows)
{
    auto box = addBox(1000, 1000, 3000, 1500);
    auto label = addLabel(1000, 3000, 4000, 3600);
    auto line = addLine(1000, 5000, 6000, 5000);
    open();
    const auto field = [&](int i) { return window->positionField(i)->text(); };
    // A selection change fills the boxes with the new current element's place.
    click(1010, 1200);
    EXPECT_EQ(field(0), QStringLiteral("1.764"));
    click(2000, 3300);
    EXPECT_EQ(field(1), QStringLiteral("5.291"));
    EXPECT_EQ(window->positionCaption(0)->text(), QStringLiteral("X(cm)"));
    click(3000, 5000);
    EXPECT_EQ(window->positionCaption(2)->text(), QStringLiteral("X2(cm)"));
    click(2000, 3300);

    trigger("IDM_MNUVIEWPRO");
    frmProperty *property = PropertyWindowOf(*window);
    ASSERT_NE(property, nullptr);
    const auto row = [&](const char *code) {
        const int r = property->RowOf(QString::fromLatin1(code));
        return r < 0 ? QString() : property->faProperty()->item(r, 2)->text();
    };

    // Only digits, "%", "-" and "." reach a box.
    QLineEdit *x = window->positionField(0);
    x->clear();
    for (const auto &[k, text] : {std::pair{Qt::Key_A, "a"}, {Qt::Key_2, "2"}, {Qt::Key_Comma, ","}, {Qt::Key_Period, "."},
                                  {Qt::Key_5, "5"}})
        key(x, k, {}, QString::fromLatin1(text));
    EXPECT_EQ(x->text(), QStringLiteral("2.5"));
    emit x->returnPressed();
    EXPECT_EQ(label->Left(), 1418);
    EXPECT_EQ(label->Width(), 3000);
    EXPECT_EQ(field(0), QStringLiteral("2.501"));
    EXPECT_EQ(row("ID0103"), QStringLiteral("2.501"));
    EXPECT_TRUE(state.LayoutChanged);
    ASSERT_TRUE(enabled("IDM_MNUEDITUNDO"));
    window->positionField(3)->setText(QStringLiteral("2"));
    emit window->positionField(3)->returnPressed();
    EXPECT_EQ(label->Height(), 1134);
    EXPECT_EQ(row("ID0106"), QStringLiteral("2.000"));
    // The undo gives back the height; the left stays where the box put it.
    trigger("IDM_MNUEDITUNDO");
    EXPECT_EQ(label->Height(), 600);
    EXPECT_EQ(label->Left(), 1418);
    EXPECT_FALSE(enabled("IDM_MNUEDITUNDO"));

    // A refused value is told, changes nothing and records nothing.
    {
        ui::ScriptedAnswerer answers;
        window->positionField(0)->setText(QStringLiteral("-"));
        emit window->positionField(0)->returnPressed();
        window->positionField(0)->setText(QStringLiteral("100"));
        emit window->positionField(0)->returnPressed();
        ASSERT_EQ(answers.messages.size(), 2);
        EXPECT_EQ(answers.messages[0].text, QStringLiteral("数値を入力してください。"));
        EXPECT_EQ(answers.messages[0].title, QStringLiteral("X(cm)"));
        EXPECT_EQ(answers.messages[1].text, QStringLiteral("入力した値が不正です。適切な値を入力してください"));
        EXPECT_EQ(field(0), QStringLiteral("2.501"));
        EXPECT_EQ(label->Left(), 1418);
        EXPECT_FALSE(enabled("IDM_MNUEDITUNDO"));
    }
    // The font tools reach the property window's rows too.
    window->fontSizeBox()->setCurrentText(QStringLiteral("30"));
    emit window->fontSizeBox()->lineEdit()->returnPressed();
    EXPECT_EQ(label->Font().SIZE(), 30.0f);
    EXPECT_EQ(row("ID0113"), QStringLiteral("30"));
    trigger("IDM_BOLD");
    EXPECT_EQ(row("ID0114"), QStringLiteral("1 - する"));
    EXPECT_EQ(box->Left(), 1000);
    EXPECT_EQ(line->X1(), 1000);
}

TEST_F(CanvasWindow, FontToolsFollowTheCurrentLabelAndChangeTheSelectedOnes)
{
    auto a = addLabel(1000, 1000, 3000, 1500);
    a->Font().setSIZE(20);
    a->Font().setBold(1);
    auto b = addLabel(1000, 2000, 3000, 2500);
    open();
    click(2000, 1200);
    EXPECT_EQ(window->fontSizeBox()->currentText(), QStringLiteral("20"));
    EXPECT_TRUE(window->command(QStringLiteral("IDM_BOLD"))->isChecked());
    trigger("IDM_MNUEDITALL");
    // 500 typed becomes 400, in the box and in every selected text.
    window->fontSizeBox()->setCurrentText(QStringLiteral("500"));
    emit window->fontSizeBox()->lineEdit()->returnPressed();
    EXPECT_EQ(window->fontSizeBox()->currentText(), QStringLiteral("400"));
    EXPECT_EQ(a->Font().SIZE(), 400.0f);
    EXPECT_EQ(b->Font().SIZE(), 400.0f);
    // The step up from 100 or more is 72; the step down stops at 2.
    trigger("IDM_MNUFONTZOOM0");
    EXPECT_EQ(b->Font().SIZE(), 72.0f);
    window->fontSizeBox()->setCurrentText(QStringLiteral("2"));
    trigger("IDM_MNUFONTZOOM1");
    EXPECT_EQ(window->fontSizeBox()->currentText(), QStringLiteral("2"));
    trigger("IDM_ITALIC");
    EXPECT_NE(a->Font().Italic(), 0);
    EXPECT_NE(b->Font().Italic(), 0);
    {
        ui::ScriptedAnswerer answers;
        window->fontSizeBox()->setCurrentText(QStringLiteral("-"));
        emit window->fontSizeBox()->lineEdit()->returnPressed();
        ASSERT_EQ(answers.messages.size(), 1);
        EXPECT_EQ(answers.messages[0].text, QStringLiteral("数値を入力してください。"));
        EXPECT_EQ(answers.messages[0].title, QStringLiteral("フォントサイズ"));
    }
    EXPECT_TRUE(state.LayoutChanged);
}

TEST_F(CanvasWindow, Photographs)
{
    DT_SKIP_UNLESS_PHOTOGRAPHING();
    addLabel(1000, 1000, 4000, 1600, QStringLiteral("工事名"));
    addBox(1000, 2500, 6000, 4500);
    addLine(1000, 5000, 6000, 5000);
    open();
    window->showNormal();
    window->resize(1200, 800);
    drag(500, 500, 6500, 4700);
    dt::test::Photograph(window.get(), QStringLiteral("label-canvas-selection"));
    trigger("IDM_MNUEDITFUKUSHA");
    dt::test::Photograph(window->findChild<frmFukusha *>(), QStringLiteral("label-frmFukusha"));
    window->findChild<frmFukusha *>()->close();
    trigger("IDM_MNUVIEWZOOM");
    dt::test::Photograph(window->findChild<frmViewZoom *>(), QStringLiteral("label-frmViewZoom"));
    window->findChild<frmViewZoom *>()->reject();
    trigger("IDM_MNUVIEWMOVETOOL");
    dt::test::Photograph(window->moveBar(), QStringLiteral("label-frmMoveBar"));
}

} // namespace
