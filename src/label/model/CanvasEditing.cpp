// The canvas's editing commands: adding a drawn element, deleting the selection, dropping text as a
// grid, the element clipboard with paste and duplicate, the one-step undo, alignment and picking
// order. An undo changes back exactly the elements the recorded operation changed: the record keeps
// their identities, so elements that merely lie in the same region are left alone.
#include "label/model/CanvasController.h"

#include "label/model/DesignerState.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cmath>

namespace dt::label {

namespace {

// Rounds to the nearest whole twip in the current rounding mode; in the default mode halves go to
// the even neighbour, so 2.5 gives 2 and 3.5 gives 4.
std::int32_t Twips(double v) { return std::int32_t(std::nearbyint(v)); }

// The cast is unchecked, so T must be the element's real class; CloneElement ensures this by
// choosing T from Kind(). The copy starts unselected whatever the source was, and PlaceCopies
// selects it once it is on a page.
template <typename T>
std::shared_ptr<LayoutElement> CloneAs(const LayoutElement &element)
{
    auto copy = std::make_shared<T>(static_cast<const T &>(element));
    copy->setSelected(false);
    return copy;
}

// Puts the element at the end of its kind's list on the page; false when the list is full.
bool PlaceOnPage(CDesignPage &page, const std::shared_ptr<LayoutElement> &element)
{
    // One generic lambda serves all six typed lists: it takes the element class from the list's
    // own Ptr type. The unchecked pointer cast holds because the switch below picks the list by
    // the element's Kind().
    auto place = [&](auto &list) {
        using T = typename std::remove_reference_t<decltype(list)>::Ptr::element_type;
        return list.Place(std::static_pointer_cast<T>(element)) != nullptr;
    };
    switch (element->Kind()) {
    case ElementKind::Label: return place(page.Labels());
    case ElementKind::Data: return place(page.Datas());
    case ElementKind::Line: return place(page.Lines());
    case ElementKind::Square: return place(page.Squares());
    case ElementKind::Picture: return place(page.Pics());
    case ElementKind::Arc: return place(page.Cirs());
    }
    return false;
}

bool RemoveFromList(auto &list, const LayoutElement *element)
{
    // The element is looked up by its pointer, so an equal copy elsewhere on the page does not
    // count as a match.
    const std::ptrdiff_t i = list.IndexOf(static_cast<const typename std::remove_reference_t<decltype(list)>::Ptr::element_type *>(element));
    if (i < 0)
        return false;
    // IndexOf counts from 0 and Remove from 1: the first element is found at index 0 and removed
    // as number 1.
    list.Remove(std::int32_t(i + 1));
    return true;
}

// An element that is no longer in its list is passed over silently, because the result of
// RemoveFromList is not used.
void RemoveElement(CDesignPage &page, const LayoutElement &element)
{
    switch (element.Kind()) {
    case ElementKind::Label: RemoveFromList(page.Labels(), &element); break;
    case ElementKind::Data: RemoveFromList(page.Datas(), &element); break;
    case ElementKind::Line: RemoveFromList(page.Lines(), &element); break;
    case ElementKind::Square: RemoveFromList(page.Squares(), &element); break;
    case ElementKind::Picture: RemoveFromList(page.Pics(), &element); break;
    case ElementKind::Arc: RemoveFromList(page.Cirs(), &element); break;
    }
}

// Undo and RemoveFromPage use this to tell whether an element they still hold a pointer to belongs
// to the page, since holding the pointer keeps it alive after its removal.
bool OnPage(const CDesignPage &page, const LayoutElement *element)
{
    switch (element->Kind()) {
    case ElementKind::Label: return page.Labels().IndexOf(static_cast<const CLabelPrintStyle *>(element)) >= 0;
    case ElementKind::Data: return page.Datas().IndexOf(static_cast<const CDataPrintStyle *>(element)) >= 0;
    case ElementKind::Line: return page.Lines().IndexOf(static_cast<const CLinePrintStyle *>(element)) >= 0;
    case ElementKind::Square: return page.Squares().IndexOf(static_cast<const CSquarePrintStyle *>(element)) >= 0;
    case ElementKind::Picture: return page.Pics().IndexOf(static_cast<const CPicPrintStyle *>(element)) >= 0;
    case ElementKind::Arc: return page.Cirs().IndexOf(static_cast<const CCirPrintStyle *>(element)) >= 0;
    }
    return false;
}

// Moves an element by (dx, dy) page twips, keeping its size.
void Offset(LayoutElement &element, std::int32_t dx, std::int32_t dy)
{
    // A line is placed by its two ends, so both take the same shift and its length and slope stay.
    // The other kinds are placed by corner and size.
    if (auto *line = dynamic_cast<CLinePrintStyle *>(&element))
        line->Move(line->X1() + dx, line->Y1() + dy, line->x2() + dx, line->y2() + dy);
    else if (auto *box = dynamic_cast<BoxElement *>(&element))
        box->Move(box->Left() + dx, box->Top() + dy, box->Width(), box->Height());
}

// Gives the element the geometry of its saved copy.
void RestoreGeometry(LayoutElement &element, const LayoutElement &saved)
{
    // The saved copy must be of the same class as the element, as the casts on it are unchecked.
    // Only the position and size come back; text, font and border changes made since then stay.
    if (auto *line = dynamic_cast<CLinePrintStyle *>(&element)) {
        const auto &from = static_cast<const CLinePrintStyle &>(saved);
        line->Move(from.X1(), from.Y1(), from.x2(), from.y2());
    } else if (auto *box = dynamic_cast<BoxElement *>(&element)) {
        const auto &from = static_cast<const BoxElement &>(saved);
        box->setLeft(from.Left());
        box->setTop(from.Top());
        box->setRight(from.Right());
        box->setBottom(from.Bottom());
    }
}

} // namespace

std::shared_ptr<LayoutElement> CloneElement(const LayoutElement &element)
{
    switch (element.Kind()) {
    case ElementKind::Label: return CloneAs<CLabelPrintStyle>(element);
    case ElementKind::Data: return CloneAs<CDataPrintStyle>(element);
    case ElementKind::Line: return CloneAs<CLinePrintStyle>(element);
    case ElementKind::Square: return CloneAs<CSquarePrintStyle>(element);
    case ElementKind::Picture: return CloneAs<CPicPrintStyle>(element);
    case ElementKind::Arc: {
        auto copy = CloneAs<CCirPrintStyle>(element);
        // An arc's copy gets pattern 0 whatever its source had. This holds for pasted arcs and for
        // arcs brought back by undoing a deletion, since both go through PlaceCopies.
        static_cast<CCirPrintStyle &>(*copy).setPattern(0);
        return copy;
    }
    }
    return nullptr;
}

dwRECT ElementRect(const LayoutElement &element)
{
    // Lines are tested first because they are not handled through BoxElement; anything else is
    // cast to BoxElement without a check.
    if (const auto *line = dynamic_cast<const CLinePrintStyle *>(&element))
        return {line->Left(), line->Top(), line->Left() + line->Width(), line->Top() + line->Height()};
    const auto &box = static_cast<const BoxElement &>(element);
    return {box.Left(), box.Top(), box.Left() + box.Width(), box.Top() + box.Height()};
}

// ---- Adding, deleting, dropping -------------------------------------------------------------------------

std::shared_ptr<LayoutElement> CanvasController::AddDesignControl(int insertKind, const dwRECT &box)
{
    CDesignPage *page = Page();
    if (!page)
        return nullptr;
    // The numbers an insert tool may pass. They are cast straight to ElementKind below, so they
    // must stay equal to that enum's values.
    static constexpr int kKinds[] = {1, 2, 3, 4, 7, 8};
    if (std::find(std::begin(kKinds), std::end(kKinds), insertKind) == std::end(kKinds))
        return nullptr;
    const auto kind = ElementKind(insertKind);
    // At the limit the user is warned here, once per call, and the null result tells the caller to
    // stop; DropText ends its loops on it.
    if (!page->CanAdd(kind)) {
        host_.Warn(kElementLimitMessage);
        return nullptr;
    }
    auto element = page->AddElement(kind);
    if (!element)
        return nullptr;
    element->setPrt(kPrinted);
    // For a line the box is not a rectangle but its start and end points, taken in the order
    // given, so Right may be smaller than Left. Lines return here, before the cast to BoxElement.
    if (auto *line = dynamic_cast<CLinePrintStyle *>(element.get())) {
        line->Move(box.Left, box.Top, box.Right, box.Bottom);
        line->setBorderStyle(0);
        line->setBorderWidth(1);
        return element;
    }
    auto &rect = static_cast<BoxElement &>(*element);
    rect.setLeft(box.Left);
    rect.setTop(box.Top);
    rect.setRight(box.Right);
    rect.setBottom(box.Bottom);
    // The text kinds take over five font settings one by one from the toolbar font; the element's
    // other font settings stay as AddElement made them.
    if (auto *text = dynamic_cast<TextBoxElement *>(element.get())) {
        CFont &font = text->Font();
        font.setName(toolbarFont_.Name());
        font.setSIZE(toolbarFont_.SIZE());
        font.setBold(toolbarFont_.Bold());
        font.setItalic(toolbarFont_.Italic());
        font.setUnderline(toolbarFont_.Underline());
    }
    // The count is read after the new label was added, so with three labels then in the list the
    // new one is numbered 2.
    if (auto *label = dynamic_cast<CLabelPrintStyle *>(element.get()))
        label->setText(QStringLiteral("ラベル%1").arg(page->Labels().Count() - 1));
    else if (auto *data = dynamic_cast<CDataPrintStyle *>(element.get()))
        data->setStartRow(1);
    else if (auto *square = dynamic_cast<CSquarePrintStyle *>(element.get())) {
        square->setShape(0);
        square->setBorderStyle(0);
        square->setBorderWidth(1);
        square->setPattern(1);
    } else if (auto *pic = dynamic_cast<CPicPrintStyle *>(element.get()))
        pic->setBorderStyle(0);
    else if (auto *arc = dynamic_cast<CCirPrintStyle *>(element.get())) {
        // The radius comes from the circle last drawn with the pointer, not from the box, so
        // drawnRadius_ must be set before an arc is added.
        arc->setRd(Twips(drawnRadius_));
        arc->setStAn(0);
        arc->setEdAn(0);
        arc->setBorderStyle(0);
        arc->setBorderWidth(1);
    }
    return element;
}

void CanvasController::DeleteSelection()
{
    CDesignPage *page = Page();
    if (!page)
        return;
    const auto selected = SelectedElements();
    // These shared pointers keep the deleted elements alive after they leave the page; Undo places
    // copies made from them.
    undoElements_ = selected;
    RemoveFromPage(selected);
    // Deleting nothing leaves the last undo record as it was.
    if (!selected.empty())
        RecordUndo(QStringLiteral("del"), selected);
    state_.LayoutChanged = true;
    ForgetCurrentElement();
}

void CanvasController::RemoveFromPage(const std::vector<std::shared_ptr<LayoutElement>> &elements)
{
    CDesignPage *page = Page();
    if (!page)
        return;
    for (const auto &e : elements)
        RemoveElement(*page, *e);
    // The current element and its handle are dropped only when the element itself was among those
    // removed; otherwise they stay set.
    if (currentElement_ && !OnPage(*page, currentElement_.get())) {
        currentElement_.reset();
        currentHandle_.reset();
        currentElementKind_ = 0;
    }
    // The handles are rebuilt after the lists have changed, so that none is left for a removed
    // element.
    BuildHandles();
}

void CanvasController::DropText(const QString &dropped, float x, float y)
{
    if (!Page())
        return;
    // Rows end with CR LF as the Windows clipboard gives them, or with LF alone as this platform's do.
    QString text = dropped;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Columns come from the tabs of the first row alone, rows from the line feeds of the whole
    // text. For "a", tab, "b", line feed, "c", tab, "d", line feed, n is 2 and r is 2.
    const qsizetype firstRowEnd = text.indexOf(u'\n');
    const int n = int(QStringView(text).left(firstRowEnd < 0 ? text.size() : firstRowEnd).count(u'\t')) + 1;
    const int r = int(text.count(u'\n'));
    const float cw = Movexmax(), ch = Moveymax();
    // The grid ends at the page's edges; a page that takes no more elements ends the whole drop after
    // its one warning, as a paste does.
    bool full = false;
    // Coordinates arrive in canvas twips and are divided by the zoom for the page, so the grid
    // keeps its size on the screen: at zoom 2 the 1200 pitch becomes 600 page twips. A refused
    // element sets full, which every loop below checks before going on.
    auto add = [&](int kind, float x1, float y1, float x2, float y2) -> std::shared_ptr<LayoutElement> {
        const dwRECT box{Twips(x1 / zoom_), Twips(y1 / zoom_), Twips(x2 / zoom_), Twips(y2 / zoom_)};
        auto element = AddDesignControl(kind, box);
        if (!element) {
            full = true;
            return nullptr;
        }
        element->setSelected(true);
        currentHandle_ = AddHandle(element, true);
        return element;
    };
    const int line = int(ElementKind::Line), data = int(ElementKind::Data);
    // The vertical lines stand 1200 canvas twips apart. One that would start beyond the right edge
    // ends the loop, and one that would run past the bottom is cut 50 short of it.
    for (int b = 0; b <= n + 1 && !full; ++b) {
        const float lx = x + 1200.0f * b;
        if (lx > cw)
            break;
        float bottom = y + 300.0f * r;
        if (bottom > ch)
            bottom = ch - 50;
        add(line, lx, y, lx, bottom);
    }
    // The r + 1 horizontal lines lie 300 apart, top and bottom edge included; their right end is
    // cut to 50 before the canvas edge.
    for (int e = 0; e <= r && !full; ++e) {
        const float ly = y + 300.0f * e;
        if (ly > ch)
            break;
        add(line, x, ly, std::min(x + 1200.0f * (n + 1), cw - 50), ly);
    }
    // Each data box is 1100 by 200 in a cell of 1200 by 300, which leaves 50 on every side. Unlike
    // the lines, a box is not cut at the edge: one that does not fit whole is left out.
    for (int e = 0; e < r && !full; ++e) {
        const float t = y + 300.0f * e + 50;
        if (t + 200 > ch)
            break;
        for (int b = 0; b <= n && !full; ++b) {
            const float l = x + 1200.0f * b + 50;
            if (l + 1100 > cw)
                break;
            if (auto box = add(data, l, t, l + 1100, t + 200))
                static_cast<CDataPrintStyle &>(*box).setShNo(40);
        }
    }
    state_.LayoutChanged = true;
    CalcSelCtrlRgn();
    host_.Repaint();
    UpdateEditCommands();
}

// ---- Clipboard ----------------------------------------------------------------------------------------

void CanvasController::Copy()
{
    // The region is computed afresh first, because it is stored with the elements; Paste and
    // Duplicate take the group's size from it, and Duplicate its starting place too.
    CalcSelCtrlRgn();
    const auto selected = SelectedElements();
    // The clipboard shares the selected elements themselves; clones are made in PlaceCopies at
    // each paste. After a cut these pointers keep the removed elements alive. With nothing
    // selected the clipboard becomes empty.
    clipboard_ = selected;
    clipboardRegion_ = selCtrlRgn_;
    if (!clipboard_.empty())
        host_.SwitchCommands({{"IDM_MNUEDITPASTE", true}, {"IDM_MNUPOPPASTE", true}});
}

void CanvasController::Cut()
{
    // Copy has to run first, while the elements are still selected and on the page.
    // DeleteSelection then records the operation as "del", so undoing a cut takes the same way as
    // undoing a deletion.
    Copy();
    DeleteSelection();
}

bool CanvasController::ClipboardFitsSheet()
{
    const float w = float(std::abs(clipboardRegion_.Right - clipboardRegion_.Left));
    const float h = float(std::abs(clipboardRegion_.Bottom - clipboardRegion_.Top));
    // The region is in page twips and the canvas limits include the zoom, so the region is scaled
    // before comparing. A group exactly as large as the sheet still fits.
    if (w * zoom_ > Movexmax() || h * zoom_ > Moveymax()) {
        host_.Warn(kPasteTooLargeMessage);
        return false;
    }
    return true;
}

std::vector<std::shared_ptr<LayoutElement>>
CanvasController::PlaceCopies(const std::vector<std::shared_ptr<LayoutElement>> &from)
{
    std::vector<std::shared_ptr<LayoutElement>> copies;
    CDesignPage *page = Page();
    if (!page)
        return copies;
    for (const auto &source : from) {
        auto copy = CloneElement(*source);
        if (!copy)
            continue;
        // A full list ends the whole run with one warning. The copies already placed stay and are
        // returned, so the undo record of a paste names just those.
        if (!PlaceOnPage(*page, copy)) {
            host_.Warn(kElementLimitMessage);
            break;
        }
        copy->setSelected(true);
        // Each handle goes to the front, so the copies are picked before the elements already
        // there, the last copy first.
        AddHandle(copy, true);
        copies.push_back(copy);
    }
    return copies;
}

void CanvasController::AfterNewSelection()
{
    state_.LayoutChanged = true;
    // The selection is made current before the window is told, because the window's font tools and
    // position fields read the current element when they follow the change.
    MakeSelectionCurrent();
    host_.CurrentElementChanged();
    host_.Repaint();
    UpdateEditCommands();
}

void CanvasController::Paste()
{
    if (clipboard_.empty() || !Page() || !ClipboardFitsSheet())
        return;
    const std::int32_t w = std::abs(clipboardRegion_.Right - clipboardRegion_.Left);
    const std::int32_t h = std::abs(clipboardRegion_.Bottom - clipboardRegion_.Top);
    // The old selection must go first: the region computed after placing the copies, and the Move
    // that follows, would otherwise take in elements that were selected before.
    ClearPageSelection();
    const auto copies = PlaceCopies(clipboard_);
    CalcSelCtrlRgn();
    const CSize page = Sheet()->SIZE();
    // The group's top left corner goes to the last press point, pulled back to stay on the sheet:
    // with a sheet 5000 wide, a group 2000 wide and a press at 4000, x becomes 3000.
    std::int32_t x = pressPoint_.X, y = pressPoint_.y;
    if (x + w > page.cx)
        x = page.cx - w;
    if (y + h > page.cy)
        y = page.cy - h;
    // The copies still lie where their sources are, so the shift is the target minus their present
    // corner. Move wants canvas twips, hence the zoom.
    Move(float(x - selCtrlRgn_.Left) * zoom_, float(y - selCtrlRgn_.Top) * zoom_);
    CalcSelCtrlRgn();
    // Set after Move and before RecordUndo, which writes lastMove_ into the record.
    lastMove_.Region = {x, y, x + w, y + h};
    AfterNewSelection();
    RecordUndo(QStringLiteral("paste"), copies);
}

void CanvasController::Duplicate(float fx, float fy)
{
    // A zero offset is refused in both directions together; one of the two may be zero.
    if ((fx == 0 && fy == 0) || clipboard_.empty() || !Page() || !ClipboardFitsSheet())
        return;
    const std::int32_t w = std::abs(clipboardRegion_.Right - clipboardRegion_.Left);
    const std::int32_t h = std::abs(clipboardRegion_.Bottom - clipboardRegion_.Top);
    ClearPageSelection();
    const auto copies = PlaceCopies(clipboard_);
    CalcSelCtrlRgn();
    const CSize page = Sheet()->SIZE();
    // The offset counts from where the clipboard was copied, not from the last duplicate, so
    // repeating the same offset gives the same place. The right edge keeps 90 twips free: on a
    // sheet 5000 wide, a group 1000 wide at 3500 moved by 800 would start at 4300 and is put at
    // 3910.
    std::int32_t x = std::max(Twips(clipboardRegion_.Left + fx), 0);
    if (x + w + 90 > page.cx)
        x = page.cx - w - 90;
    std::int32_t y = std::max(Twips(clipboardRegion_.Top + fy), 0);
    if (y + h + 90 > page.cy)
        y = page.cy - h - 90;
    Move(float(x - selCtrlRgn_.Left) * zoom_, float(y - selCtrlRgn_.Top) * zoom_);
    lastMove_.Region = {x, y, x + w, y + h};
    CalcSelCtrlRgn();
    AfterNewSelection();
    // Recorded as "paste", since undoing either means removing the copies.
    RecordUndo(QStringLiteral("paste"), copies);
}

// ---- Undo ---------------------------------------------------------------------------------------------

void CanvasController::RecordUndo(const QString &operation, std::vector<std::shared_ptr<LayoutElement>> targets)
{
    lastOperation_ = operation;
    // The targets are held weakly, so the record does not keep removed elements alive. Callers
    // must fill lastMove_, and undoElements_ and undoGeometry_ where their operation needs them,
    // before or apart from this call.
    undoTargets_.assign(targets.begin(), targets.end());
    if (undoFolder_.isEmpty())
        return;
    QDir().mkpath(undoFolder_);
    // The undo command is switched on only when writing gave a non-empty result. Without a folder
    // nothing is written and Undo returns false.
    if (!WriteUndoRecord(undoFolder_, operation, lastMove_).isEmpty())
        host_.SwitchCommands({{"IDM_MNUEDITUNDO", true}});
}

bool CanvasController::Undo()
{
    CDesignPage *page = Page();
    const QString path = UndoFilePath();
    // The file's existence decides whether there is something to undo, not the members in memory.
    if (!page || undoFolder_.isEmpty() || !QFile::exists(path))
        return false;
    const auto record = ReadUndoRecord(path);
    // Removing the file as soon as it is read makes the undo a single step: a second call finds no
    // file and returns false.
    QFile::remove(path);
    // The elements the operation changed that are still on the page.
    std::vector<std::shared_ptr<LayoutElement>> targets;
    for (const auto &weak : undoTargets_)
        if (auto e = weak.lock(); e && OnPage(*page, e.get()))
            targets.push_back(e);
    undoTargets_.clear();
    // A record that cannot be read gives an empty operation, which matches no branch; the page
    // stays as it is, but the undo command is still switched off.
    const QString op = record ? record->Operation : QString();
    if (op == u"cut" || op == u"del") {
        if (!undoElements_.empty()) {
            ClearPageSelection();
            // The deleted elements return as clones, selected and at the front of the picking
            // order, not as the original objects.
            PlaceCopies(undoElements_);
            CalcSelCtrlRgn();
            AfterNewSelection();
        }
    } else if (op == u"paste") {
        RemoveFromPage(targets);
        ResetSelRegion();
        state_.LayoutChanged = true;
        // The pasted elements were current: what shows them follows.
        host_.CurrentElementChanged();
        host_.Repaint();
        UpdateEditCommands();
    } else if (op == u"move" && !targets.empty()) {
        // Move works on the selection, so the selection is first made equal to the targets,
        // whatever the user selected since.
        ClearPageSelection();
        for (const auto &e : targets)
            e->setSelected(true);
        CalcSelCtrlRgn();
        // The record holds page twips and Move takes canvas twips, so today's zoom applies, not
        // the one during the move: a recorded dx of 300 undone at zoom 1.5 calls Move with -450.
        Move(-record->Move.dx * zoom_, -record->Move.dy * zoom_);
        CalcSelCtrlRgn();
        AfterNewSelection();
    } else if (op == u"pos") {
        ClearPageSelection();
        // The two lists run in parallel: entry i of undoGeometry_ is the earlier state of entry i
        // of undoElements_. Elements no longer on the page are skipped, without shifting the
        // pairs.
        for (std::size_t i = 0; i < undoElements_.size() && i < undoGeometry_.size(); ++i) {
            if (!OnPage(*page, undoElements_[i].get()))
                continue;
            RestoreGeometry(*undoElements_[i], *undoGeometry_[i]);
            undoElements_[i]->setSelected(true);
        }
        for (const auto &handle : handles_)
            handle->SetGrabPos();
        CalcSelCtrlRgn();
        AfterNewSelection();
    }
    host_.SwitchCommands({{"IDM_MNUEDITUNDO", false}});
    return true;
}

// ---- Alignment and picking order -----------------------------------------------------------------------

void CanvasController::Align(Edge edge)
{
    const auto selected = SelectedElements();
    if (selected.empty())
        return;
    // The clones must be taken before the loop below moves anything, in the same order as the
    // elements, because Undo pairs them by index.
    undoElements_ = selected;
    undoGeometry_.clear();
    for (const auto &e : selected)
        undoGeometry_.push_back(CloneElement(*e));
    // The frame of the selection is fixed once before the loop, so all elements align to the
    // original outer edge and the order of the loop does not matter.
    CalcSelCtrlRgn();
    for (const auto &e : selected) {
        const dwRECT r = ElementRect(*e);
        auto *line = dynamic_cast<CLinePrintStyle *>(e.get());
        switch (edge) {
        case Edge::Left:
            // The shift is the frame's edge minus the element's own: with the frame at 100 and an
            // element at 250, it moves by -150.
            Offset(*e, selCtrlRgn_.Left - (line ? r.Left : static_cast<BoxElement &>(*e).Left()), 0);
            break;
        case Edge::Top:
            Offset(*e, 0, selCtrlRgn_.Top - (line ? r.Top : static_cast<BoxElement &>(*e).Top()));
            break;
        case Edge::Right:
            // Either end of a line may be the right one, so the larger X counts.
            Offset(*e, selCtrlRgn_.Right - (line ? std::max(line->X1(), line->x2()) : r.Right), 0);
            break;
        case Edge::Bottom:
            Offset(*e, 0, selCtrlRgn_.Bottom - (line ? std::max(line->Y1(), line->y2()) : r.Bottom));
            break;
        }
    }
    for (const auto &handle : handles_)
        handle->SetGrabPos();
    CalcSelCtrlRgn();
    lastMove_.Region = selCtrlRgn_;
    RecordUndo(QStringLiteral("pos"), selected);
    state_.LayoutChanged = true;
    host_.CurrentElementChanged();
    host_.Repaint();
}

bool CanvasController::SetSelectionPosition(int field, double twips)
{
    CDesignPage *page = Page();
    CDesignSheet *sheet = Sheet();
    if (!page || !sheet)
        return false;
    // The setters below change the elements in place, so the earlier geometry is cloned before
    // they run; if the value is refused these clones are discarded and the previous undo data
    // stays.
    const auto selected = SelectedElements();
    std::vector<std::shared_ptr<LayoutElement>> before;
    for (const auto &e : selected)
        before.push_back(CloneElement(*e));
    const CSize size = sheet->SIZE();
    const auto v = float(twips);
    const auto whole = std::int32_t(std::nearbyint(twips));
    // The current element, not the whole selection, decides whether the four fields mean a line's
    // ends or a box's position and size. The line setters get the value as a float, the box
    // setters rounded to whole twips.
    const bool line = currentElementKind_ == int(ElementKind::Line);
    bool applied = false;
    switch (field) {
    case 0: applied = line ? SetLineX1(*page, v, size) : SetSelectionLeft(*page, whole, size); break;
    case 1: applied = line ? SetLineY1(*page, v, size) : SetSelectionTop(*page, whole, size); break;
    case 2: applied = line ? SetLineX2(*page, v, size) : SetSelectionWidth(*page, whole, size); break;
    default: applied = line ? SetLineY2(*page, v, size) : SetSelectionHeight(*page, whole, size); break;
    }
    if (!applied)
        return false;
    for (const auto &handle : handles_)
        handle->SetGrabPos();
    CalcSelCtrlRgn();
    if (!selected.empty()) {
        undoElements_ = selected;
        undoGeometry_ = std::move(before);
        // The movement is zero because undoing "pos" restores saved geometry instead of moving
        // back; only the region is of use in this record.
        lastMove_ = LastMove{0, 0, selCtrlRgn_};
        RecordUndo(QStringLiteral("pos"), selected);
    }
    state_.LayoutChanged = true;
    host_.Repaint();
    return true;
}

void CanvasController::ChangeZOrder(int n)
{
    if (handles_.Count() == 0 || !currentHandle_)
        return;
    const std::ptrdiff_t i = handles_.IndexOf(currentHandle_.get());
    if (i < 0)
        return;
    // The element is fetched before its handle leaves the list. Its new handle becomes the current
    // one, since the old one is no longer in the list; the page's own lists keep their order.
    const auto element = currentHandle_->source();
    handles_.Remove(std::int32_t(i + 1));
    currentHandle_ = AddHandle(element, n == 0);
}

void CanvasController::MoveSelectionBy(float dx, float dy)
{
    if (!Page())
        return;
    CalcSelCtrlRgn();
    // Move tells whether anything moved; only then are the region and the window's position fields
    // brought up to date.
    if (Move(dx * zoom_, dy * zoom_)) {
        CalcSelCtrlRgn();
        host_.CurrentElementChanged();
    }
    state_.LayoutChanged = true;
    host_.Repaint();
}

ZoomEntry ReadZoomEntry(const QString &entry)
{
    QString text = entry.trimmed();
    if (text.endsWith(u'%'))
        text.chop(1);
    bool ok = false;
    const double z = text.toDouble(&ok);
    if (text.isEmpty() || !ok || !std::isfinite(z))
        return {std::nullopt, kNumberWantedMessage};
    // The range is tested before rounding, so 74.9 and 500.2 are refused, while 149.6 is accepted
    // as 150.
    if (z < 75 || z > 500)
        return {std::nullopt, kZoomRangeMessage};
    return {int(std::nearbyint(z)), QString()};
}

double ClampDuplicateOffset(double millimetres)
{
    return std::clamp(millimetres, -90.0, 90.0);
}

void CanvasController::SetEditedLabelText(const QString &text)
{
    // The text goes to the element of the current handle, and the cast below needs that element to
    // be a label; in any other case the call does nothing. No undo is recorded for it.
    if (!currentHandle_ || !currentHandle_->source() || currentHandle_->source()->Kind() != ElementKind::Label)
        return;
    static_cast<CLabelPrintStyle &>(*currentHandle_->source()).setText(text);
    state_.LayoutChanged = true;
}

} // namespace dt::label
