// The canvas's pointer and key state machine and its selection: press, drag and release over the
// handle list, the arrow keys and the Delete key. The editing commands are in CanvasEditing.cpp.
#include "label/model/CanvasController.h"

#include "label/model/DesignerState.h"

#include <QFile>
#include <algorithm>
#include <cmath>

namespace dt::label {

namespace {

std::int32_t Twips(double v) { return std::int32_t(std::nearbyint(v)); }

CanvasPointer PointerOfGrab(GrabPointer g)
{
    switch (g) {
    case GrabPointer::SizeNWSE: return CanvasPointer::SizeNWSE;
    case GrabPointer::SizeWE: return CanvasPointer::SizeWE;
    case GrabPointer::SizeNESW: return CanvasPointer::SizeNESW;
    case GrabPointer::SizeNS: return CanvasPointer::SizeNS;
    case GrabPointer::Cross: return CanvasPointer::Cross;
    }
    return CanvasPointer::Arrow;
}

} // namespace

CanvasController::CanvasController(DesignerState &state, CanvasHost &host) : state_(state), host_(host) {}

// Drops the current element, any drag and its overlay, then builds the handles. The name and zoom
// must be set before BuildHandles, which finds the page by the one and places the grabs by the
// other. The elements keep their Selected flags.
void CanvasController::OpenSheet(const QString &sheetName, float zoom)
{
    sheetName_ = sheetName;
    // Pointer positions are divided by the zoom, so 0 or a negative value is replaced by 1.
    zoom_ = zoom > 0 ? zoom : 1.0f;
    currentHandle_.reset();
    currentElement_.reset();
    currentElementKind_ = 0;
    directLabelEdit_ = false;
    labelEditing_ = false;
    rubberBand_ = moveArmed_ = resizing_ = false;
    overlay_ = {};
    ResetSelRegion();
    BuildHandles();
}

void CanvasController::CloseSheet()
{
    // An empty name makes Sheet and Page answer null, so the handle list stays empty and the
    // pointer and key handlers return at once.
    OpenSheet(QString(), zoom_);
}

CDesignSheet *CanvasController::Sheet() const
{
    if (sheetName_.isEmpty())
        return nullptr;
    return state_.LayoutSheets.Item(sheetName_).get();
}

CDesignPage *CanvasController::Page() const
{
    CDesignSheet *sheet = Sheet();
    return sheet ? sheet->DPages().Item(1).get() : nullptr;
}

void CanvasController::ViewZoom(float percent)
{
    if (percent <= 0)
        return;
    // 150 gives 1.5. Grabs lie in canvas twips and are placed anew; the selection region is in
    // page twips and needs no change.
    zoom_ = percent / 100.0f;
    for (const auto &h : handles_)
        h->setZoom(zoom_);
    host_.Repaint();
}

float CanvasController::Movexmax() const
{
    const CDesignSheet *sheet = Sheet();
    return sheet ? float(sheet->SIZE().cx) * zoom_ : 0;
}

float CanvasController::Moveymax() const
{
    const CDesignSheet *sheet = Sheet();
    return sheet ? float(sheet->SIZE().cy) * zoom_ : 0;
}

QString CanvasController::UndoFilePath() const
{
    return undoFolder_ + QStringLiteral("/") + kUndoFileName;
}

// ---- Handles and selection ---------------------------------------------------------------------------

void CanvasController::BuildHandles()
{
    handles_.Clear();
    CDesignPage *page = Page();
    if (!page)
        return;
    auto addAll = [&](const auto &list) {
        for (const auto &e : list)
            AddHandle(e, false);
    };
    addAll(page->Labels());
    addAll(page->Datas());
    addAll(page->Lines());
    addAll(page->Squares());
    addAll(page->Pics());
    addAll(page->Cirs());
}

std::shared_ptr<CHandle> CanvasController::AddHandle(const std::shared_ptr<LayoutElement> &element, bool front)
{
    return dt::label::AddHandle(handles_, element, zoom_, front ? 1 : 0);
}

// Takes canvas twips, as grabs are stored so, while FindElementAt takes page twips. The first hit
// in list order wins; grabNo has meaning only when a handle is returned.
std::shared_ptr<CHandle> CanvasController::FindGrabAt(float x, float y, std::int16_t &grabNo) const
{
    for (const auto &h : handles_)
        if (h->InGrab(grabNo, x, y))
            return h;
    return nullptr;
}

std::shared_ptr<CHandle> CanvasController::FindElementAt(float px, float py) const
{
    for (const auto &h : handles_)
        if (h->InHandle(px, py, twipsPerPixel_))
            return h;
    return nullptr;
}

std::shared_ptr<CHandle> CanvasController::FirstSelectedHandle() const
{
    for (const auto &h : handles_)
        if (h->source() && h->source()->Selected())
            return h;
    return nullptr;
}

std::vector<std::shared_ptr<LayoutElement>> CanvasController::SelectedElements() const
{
    std::vector<std::shared_ptr<LayoutElement>> selected;
    for (const auto &h : handles_)
        if (h->source() && h->source()->Selected())
            selected.push_back(h->source());
    return selected;
}

// Clears the flags on the page's elements only; the current element and the selection region are
// the caller's to update.
void CanvasController::ClearPageSelection()
{
    CDesignPage *page = Page();
    if (!page)
        return;
    auto clear = [](const auto &list) {
        for (const auto &e : list)
            e->setSelected(false);
    };
    clear(page->Labels());
    clear(page->Datas());
    clear(page->Lines());
    clear(page->Squares());
    clear(page->Pics());
    clear(page->Cirs());
}

bool CanvasController::CalcSelCtrlRgn()
{
    ResetSelRegion();
    bool found = false;
    for (const auto &h : handles_) {
        if (!h->source() || !h->source()->Selected())
            continue;
        const dwRECT r = ElementRect(*h->source());
        // The first rectangle is copied, not united: UnionRect gives empty rectangles no part, so
        // one of zero height would become all zeros.
        if (!found)
            selCtrlRgn_ = r;
        else
            selCtrlRgn_.UnionRect(selCtrlRgn_, r);
        found = true;
    }
    return found;
}

void CanvasController::SelectInRect(dwRECT box, bool add)
{
    if (!add)
        ClearPageSelection();
    ResetSelRegion();
    // A box without size stands for the whole sheet, as SelectAll passes it; the 1000 added on
    // each side takes in elements that reach a little past the page edge.
    if (box.Left == box.Right && box.Top == box.Bottom)
        box = {-1000, -1000, Twips(Movexmax() / zoom_) + 1000, Twips(Moveymax() / zoom_) + 1000};
    std::shared_ptr<CHandle> first;
    for (const auto &h : handles_) {
        const auto &e = h->source();
        if (!e)
            continue;
        const dwRECT r = ElementRect(*e);
        if (r.Left >= box.Left && r.Top >= box.Top && r.Right <= box.Right && r.Bottom <= box.Bottom) {
            e->setSelected(true);
            if (!first)
                first = h;
        }
    }
    // The first element found in hit-test order becomes current. When nothing lies in the box the
    // current element stays as it was.
    if (first) {
        currentHandle_ = first;
        currentElement_ = first->source();
        SetCurrentElementKind();
        host_.CurrentElementChanged();
    }
    CalcSelCtrlRgn();
}

void CanvasController::SelectAll()
{
    SelectInRect({0, 0, 0, 0}, false);
    host_.Repaint();
    UpdateEditCommands();
}

void CanvasController::SelectElement(const std::shared_ptr<LayoutElement> &element)
{
    ClearPageSelection();
    element->setSelected(true);
    CalcSelCtrlRgn();
    // The element must be in the handle list already: without a handle of its own, currentHandle_
    // would still point to the one before, and CalcSelCtrlRgn would pass the element over.
    for (const auto &h : handles_)
        if (h->source() == element)
            currentHandle_ = h;
    currentElement_ = element;
    SetCurrentElementKind();
    host_.CurrentElementChanged();
    host_.Repaint();
    UpdateEditCommands();
}

void CanvasController::MakeSheetCurrent()
{
    // ForgetCurrentElement does not touch the Selected flags, so they are cleared here first,
    // before its repaint.
    ClearPageSelection();
    ForgetCurrentElement();
}

void CanvasController::ForgetCurrentElement()
{
    ResetSelRegion();
    currentHandle_.reset();
    currentElement_.reset();
    currentElementKind_ = 0;
    host_.CurrentElementChanged();
    host_.Repaint();
    UpdateEditCommands();
}

void CanvasController::SetCurrentElementKind()
{
    if (!currentElement_)
        return;
    currentElementKind_ = int(currentElement_->Kind());
    if (currentElementKind_ != 0)
        host_.SwitchCommands(CurrentElementCommands(currentElement_.get()));
}

void CanvasController::ResetInsertTool()
{
    if (insertKind_ > 0) {
        insertKind_ = 0;
        host_.InsertToolReset();
    }
}

void CanvasController::UpdateEditCommands()
{
    host_.SwitchCommands(dt::label::UpdateEditCommands(handles_.Count(), ElementCount(), ClipboardCount()));
}

void CanvasController::MakeSelectionCurrent()
{
    currentHandle_ = FirstSelectedHandle();
    currentElement_ = currentHandle_ ? currentHandle_->source() : nullptr;
    if (currentElement_)
        SetCurrentElementKind();
    else
        currentElementKind_ = 0;
}

// ---- Pointer -----------------------------------------------------------------------------------------

void CanvasController::MouseDown(Qt::MouseButton button, int modifiers, float x, float y)
{
    if (button != Qt::LeftButton || !Page())
        return;
    // Grabs are tested with the canvas point, elements with the page point: at zoom 2 a press at
    // 3000 is 1500 on the page.
    const float px = x / zoom_, py = y / zoom_;
    pressPoint_ = {Twips(px), Twips(py)};

    std::int16_t grabNo = 0;
    // Grabs come before elements, since those of a stretched handle lie outside their element and
    // may cover a neighbour.
    if (auto grab = FindGrabAt(x, y, grabNo)) {
        grabNo_ = grabNo;
        currentHandle_ = grab;
        resizing_ = true;
        currentElement_ = grab->source();
        // Run once as a drag with no distance, so that frame_ or rubberLine_ belongs to this
        // element: MouseUp commits them even when the pointer never moves, and would otherwise
        // store the last drag's. The press point, grab number, handle and resizing_ must be set
        // before it.
        MouseMove(Qt::LeftButton, modifiers, x, y);
        SetCurrentElementKind();
        host_.CurrentElementChanged();
        ResetInsertTool();
        return;
    }

    const auto hit = FindElementAt(px, py);
    if (currentHandle_) {
        // A press on the label that is already current opens its editor instead of starting a
        // drag, when direct editing is on.
        if (hit && directLabelEdit_ && hit == currentHandle_ && hit->source()->Kind() == ElementKind::Label) {
            host_.BeginLabelEdit(static_cast<CLabelPrintStyle &>(*hit->source()));
            return;
        }
        currentHandle_.reset();
    }
    currentHandle_ = hit;

    if (!hit) {
        // With a modifier held the selection survives, so a band drawn with Shift can add to it.
        if (modifiers == 0) {
            ClearPageSelection();
            host_.Repaint();
        }
        currentElementKind_ = 0;
        host_.CurrentElementChanged();
        ResetSelRegion();
        overlay_.shape = insertKind_ == 0 ? CanvasOverlay::DottedRect : CanvasOverlay::SolidRect;
        overlay_.Left = x, overlay_.Top = y, overlay_.Width = 1, overlay_.Height = 1;
        rubberBand_ = true;
        return;
    }

    const auto &element = hit->source();
    bool s = element->Selected();
    // A plain press on a selected element leaves the selection alone, so that several elements can
    // be dragged together. On an unselected one it selects that element alone. Shift turns the
    // flag round; Ctrl or Alt without Shift keeps it.
    if (modifiers != 0 || !s) {
        if (modifiers == 0) {
            ClearPageSelection();
            s = true;
        } else if (modifiers & kShift) {
            s = !s;
        }
        element->setSelected(s);
    }
    // The overlay starts exactly on the selection, because ReleaseMove takes the move as overlay
    // less region: a press without a drag then gives 0.
    if (CalcSelCtrlRgn()) {
        overlay_.shape = CanvasOverlay::SolidRect;
        overlay_.Left = selCtrlRgn_.Left * zoom_;
        overlay_.Top = selCtrlRgn_.Top * zoom_;
        overlay_.Width = selCtrlRgn_.Width() * zoom_;
        overlay_.Height = selCtrlRgn_.Height() * zoom_;
    }
    if (!controlsLocked_)
        moveArmed_ = true;
    if (s) {
        currentElement_ = element;
        SetCurrentElementKind();
    } else {
        currentElementKind_ = 0;
        currentHandle_ = FirstSelectedHandle();
        if (currentHandle_) {
            currentElement_ = currentHandle_->source();
            SetCurrentElementKind();
        }
    }
    host_.CurrentElementChanged();
    ResetInsertTool();
    host_.Repaint();
    UpdateEditCommands();
}

void CanvasController::MouseMove(Qt::MouseButtons buttons, int modifiers, float x, float y)
{
    if (!Page())
        return;
    const float px = x / zoom_, py = y / zoom_;
    const float cw = Movexmax() / zoom_, ch = Moveymax() / zoom_;
    const bool leftDown = buttons & Qt::LeftButton;
    // A drag in progress is only drawn: the overlay and frame_ or rubberLine_ change here, the
    // element itself in MouseUp.
    if (resizing_ && leftDown && currentHandle_) {
        const auto &element = currentHandle_->source();
        if (auto *line = dynamic_cast<CLinePrintStyle *>(element.get())) {
            rubberLine_ = TrackLineEnd(*line, grabNo_, modifiers != 0, px, py, cw, ch);
            overlay_.LineShown = true;
            overlay_.X1 = rubberLine_.DraggedX * zoom_, overlay_.Y1 = rubberLine_.DraggedY * zoom_;
            overlay_.X2 = rubberLine_.FixedX * zoom_, overlay_.Y2 = rubberLine_.FixedY * zoom_;
        } else if (auto *box = dynamic_cast<BoxElement *>(element.get())) {
            frame_ = TrackResize(*box, grabNo_, float(pressPoint_.X), float(pressPoint_.y), px, py, cw, ch);
            overlay_.shape = CanvasOverlay::SolidRect;
            overlay_.Left = frame_.Left * zoom_, overlay_.Top = frame_.Top * zoom_;
            overlay_.Width = frame_.Width * zoom_, overlay_.Height = frame_.Height * zoom_;
        }
        host_.Repaint();
        return;
    }
    if (moveArmed_ && leftDown) {
        const float w = float(selCtrlRgn_.Width()), h = float(selCtrlRgn_.Height());
        // Moves the region by the pointer's way and keeps it 90 inside the sheet. With Left 1000,
        // width 500 and cw 12000, a drag of 10600 gives 11600, which is cut to 11410. The far
        // limit is applied last and wins when the selection is too large for the sheet.
        float nl = std::max(selCtrlRgn_.Left + px - pressPoint_.X, 90.0f);
        float nt = std::max(selCtrlRgn_.Top + py - pressPoint_.y, 90.0f);
        if (nl + w > cw - 90)
            nl = cw - 90 - w;
        if (nt + h > ch - 90)
            nt = ch - 90 - h;
        if (modifiers & kShift) {
            if (std::abs(nl - selCtrlRgn_.Left) > std::abs(nt - selCtrlRgn_.Top))
                nt = float(selCtrlRgn_.Top);
            else
                nl = float(selCtrlRgn_.Left);
        }
        overlay_.shape = CanvasOverlay::SolidRect;
        overlay_.Left = nl * zoom_, overlay_.Top = nt * zoom_;
        host_.Repaint();
        return;
    }
    if (rubberBand_ && leftDown) {
        // New elements keep 90 from the sheet's edges; a selection band may reach them.
        const float m = insertKind_ != 0 ? 90.0f : 0.0f;
        float gx = std::clamp(px, m, std::max(m, cw - m)), gy = std::clamp(py, m, std::max(m, ch - m));
        const float sx = float(pressPoint_.X), sy = float(pressPoint_.y);
        if (insertKind_ == int(ElementKind::Line)) {
            if (modifiers & kShift) {
                if (std::abs(gx - sx) > std::abs(gy - sy))
                    gy = sy;
                else
                    gx = sx;
            }
            overlay_.shape = CanvasOverlay::None;
            overlay_.LineShown = true;
            overlay_.X1 = sx * zoom_, overlay_.Y1 = sy * zoom_, overlay_.X2 = gx * zoom_, overlay_.Y2 = gy * zoom_;
        } else if (insertKind_ == int(ElementKind::Arc)) {
            const double W = cw, H = ch;
            double r = Twips(std::hypot(gx - sx, gy - sy));
            // The press point is the centre, and the radius is cut so that the circle stays 90
            // inside the sheet's edges: pressed at 1000, 5000 on a 10000 square sheet, a pull of
            // 3000 gives 910.
            r = std::min({r, std::abs(sy - 90.0), H - sy - 90, std::abs(sx - 90.0), W - sx - 90});
            overlay_.shape = CanvasOverlay::Circle;
            overlay_.Left = float((sx - r) * zoom_), overlay_.Top = float((sy - r) * zoom_);
            overlay_.Width = overlay_.Height = float(2 * r * zoom_);
            drawnRadius_ = float(r);
        } else {
            const float l = std::min(sx, gx), t = std::min(sy, gy);
            const float w = std::abs(gx - sx), h = std::abs(gy - sy);
            overlay_.Left = l * zoom_, overlay_.Top = t * zoom_;
            if (insertKind_ == 0) {
                overlay_.shape = CanvasOverlay::DottedRect;
                overlay_.Width = w * zoom_, overlay_.Height = h * zoom_;
            } else {
                overlay_.shape = CanvasOverlay::SolidRect;
                // A new element is shown at no less than 100 each way, though ReleaseRubberBand
                // still asks for that much pointer travel before it adds one.
                overlay_.Width = std::max(w, 100.0f) * zoom_, overlay_.Height = std::max(h, 100.0f) * zoom_;
            }
        }
        host_.Repaint();
        return;
    }
    HoverPointer(x, y);
}

void CanvasController::HoverPointer(float x, float y)
{
    std::int16_t grabNo = 0;
    // Same order as in MouseDown, so the pointer shows what a press would take hold of.
    if (auto grab = FindGrabAt(x, y, grabNo))
        pointer_ = PointerOfGrab(GrabPointerOf(grab->source()->Kind(), grabNo));
    else if (FindElementAt(x / zoom_, y / zoom_))
        pointer_ = controlsLocked_ ? CanvasPointer::MoveLock : CanvasPointer::SizeAll;
    else
        pointer_ = CanvasPointer::Arrow;
}

void CanvasController::MouseUp(Qt::MouseButton button, int modifiers, float x, float y)
{
    if (!Page())
        return;
    if (button == Qt::RightButton) {
        CalcSelCtrlRgn();
        host_.ShowPopup(x, y);
        return;
    }
    if (button != Qt::LeftButton)
        return;
    // The overlay is emptied first so that the ways out below leave none behind; the two release
    // methods read the drawn one, so it is put back for them. A resize needs only frame_ or
    // rubberLine_.
    const CanvasOverlay shown = overlay_;
    overlay_ = {};
    const float px = x / zoom_, py = y / zoom_;
    if (resizing_) {
        resizing_ = false;
        if (!currentHandle_) {
            UpdateEditCommands();
            return;
        }
        const auto &element = currentHandle_->source();
        // Cannot be null, since Page found a page on it above.
        const CDesignSheet *sheet = Sheet();
        if (auto *line = dynamic_cast<CLinePrintStyle *>(element.get()))
            CommitLineEnd(*line, rubberLine_);
        else if (auto *box = dynamic_cast<BoxElement *>(element.get()))
            CommitResize(*box, frame_, sheet->SIZE());
        // The handle does not follow its element by itself: the grabs must be placed again after
        // the change, and the region computed, before the repaint.
        currentHandle_->SetGrabPos();
        CalcSelCtrlRgn();
        host_.CurrentElementChanged();
        state_.LayoutChanged = true;
        host_.Repaint();
        return;
    }
    if (moveArmed_) {
        moveArmed_ = false;
        overlay_ = shown;
        ReleaseMove(modifiers, px, py);
        overlay_ = {};
        host_.Repaint();
        return;
    }
    if (rubberBand_) {
        rubberBand_ = false;
        overlay_ = shown;
        ReleaseRubberBand(modifiers, px, py);
        overlay_ = {};
        host_.Repaint();
        UpdateEditCommands();
    }
}

void CanvasController::ReleaseMove(int modifiers, float px, float py)
{
    // With Ctrl held at release the drag goes through Copy and Duplicate instead of Move. The
    // offset is the pointer's own way in page twips, not the overlay's, so the 90 margin of the
    // drag does not enter into it.
    if (modifiers & kCtrl) {
        if ((modifiers & (kShift | kCtrl | kAlt)) == (kShift | kCtrl)) {
            if (std::abs(px - pressPoint_.X) > std::abs(py - pressPoint_.y))
                py = float(pressPoint_.y);
            else
                px = float(pressPoint_.X);
        }
        Copy();
        Duplicate(px - pressPoint_.X, py - pressPoint_.y);
        host_.CurrentElementChanged();
        return;
    }
    // A move the page edges refuse changes nothing and leaves no undo record.
    const float xMove = overlay_.Left - selCtrlRgn_.Left * zoom_, yMove = overlay_.Top - selCtrlRgn_.Top * zoom_;
    // The offsets are in canvas twips and are divided by the zoom for the undo record: at zoom 2,
    // a region Left of 1000 and an overlay at 2600 give 600, stored as 300.
    if (Move(xMove, yMove)) {
        lastMove_.dx = Twips(xMove / zoom_);
        lastMove_.dy = Twips(yMove / zoom_);
        // Computed again before it is stored, so the record holds the region after the move.
        CalcSelCtrlRgn();
        lastMove_.Region = selCtrlRgn_;
        RecordUndo(QStringLiteral("move"), SelectedElements());
        state_.LayoutChanged = true;
    }
    host_.CurrentElementChanged();
}

void CanvasController::ReleaseRubberBand(int modifiers, float px, float py)
{
    dwRECT box;
    // A line keeps its direction, so Right may be less than Left; hence the std::abs in the size
    // test.
    if (insertKind_ == int(ElementKind::Line) && overlay_.LineShown)
        box = {Twips(overlay_.X1 / zoom_), Twips(overlay_.Y1 / zoom_), Twips(overlay_.X2 / zoom_),
               Twips(overlay_.Y2 / zoom_)};
    else
        box = {Twips(overlay_.Left / zoom_), Twips(overlay_.Top / zoom_), Twips((overlay_.Left + overlay_.Width) / zoom_),
               Twips((overlay_.Top + overlay_.Height) / zoom_)};
    if (insertKind_ != 0) {
        const bool bigEnough = std::abs(box.Right - box.Left) > 99 || std::abs(box.Bottom - box.Top) > 99;
        // For a box tool the overlay is at least 100 wide once the pointer has moved, so the size
        // alone would let a twitch through; the way from the press point must reach 100 too, along
        // one axis.
        const bool farEnough = std::abs(px - pressPoint_.X) >= 100 || std::abs(py - pressPoint_.y) >= 100;
        if (!bigEnough || !farEnough)
            return;
        auto element = AddDesignControl(insertKind_, box);
        if (!element)
            return;
        element->setSelected(true);
        currentHandle_ = AddHandle(element, true);
        state_.LayoutChanged = true;
        currentElement_ = element;
        currentElementKind_ = insertKind_;
        host_.CurrentElementChanged();
        return;
    }
    // Only no modifier or Shift alone selects; with Ctrl or Alt held the band has no effect.
    if (modifiers == 0)
        SelectInRect(box, false);
    else if (modifiers == kShift)
        SelectInRect(box, true);
}

bool CanvasController::Move(float xMove, float yMove, bool keyboard, std::int32_t direction)
{
    return MoveControl(handles_, selCtrlRgn_, xMove, yMove, Movexmax(), Moveymax(), zoom_, keyboard, direction);
}

// ---- Keys --------------------------------------------------------------------------------------------

bool CanvasController::KeyDown(int keyCode, int modifiers)
{
    // While a label is being edited the keys are left to its editor.
    if (labelEditing_ || !Page())
        return false;
    if (keyCode == 46) {
        DeleteSelection();
        return true;
    }
    if (keyCode == 17) {
        // Shows that a drag would copy; KeyUp turns the pointer back.
        if (pointer_ == CanvasPointer::SizeAll)
            pointer_ = CanvasPointer::MoveCopy;
        return true;
    }
    if (keyCode < 37 || keyCode > 40)
        return false;
    // Only a move that happened is recorded for undo.
    const auto moved = ArrowKeyMove(handles_, selCtrlRgn_, keyCode, modifiers & kShift, modifiers & kCtrl,
                                    state_.KeyMoveSteps, Movexmax(), Moveymax(), zoom_);
    if (moved) {
        CalcSelCtrlRgn();
        lastMove_ = *moved;
        lastMove_.Region = selCtrlRgn_;
        RecordUndo(QStringLiteral("move"), SelectedElements());
        state_.LayoutChanged = true;
        host_.CurrentElementChanged();
        host_.Repaint();
    }
    // An arrow key counts as handled even when nothing moved.
    return true;
}

void CanvasController::KeyUp(int keyCode)
{
    if (keyCode == 17 && (pointer_ == CanvasPointer::MoveCopy || pointer_ == CanvasPointer::MoveLock))
        pointer_ = CanvasPointer::SizeAll;
}

LabelEditBox LabelEditBoxFor(const CLabelPrintStyle &label, float zoom)
{
    // The offset of 10 is added after the zoom, so it stays the same at each zoom: a label at 1000
    // at zoom 1.5 gives 1510. The size is scaled without it.
    return {Twips(label.Left() * zoom + 10), Twips(label.Top() * zoom + 10), Twips(label.Width() * zoom),
            Twips(label.Height() * zoom)};
}

} // namespace dt::label
