// The editing on the designer's canvas, without a widget: which element a press hits, selecting
// (click, Shift-click, rubber band, select all), moving the selection by dragging and by the arrow
// keys, resizing by the grabs, drawing new elements with the insert tools, deleting, dropping text as
// a grid, the element clipboard with paste and duplicate, the one-step undo, alignment, picking order
// and zoom. The window feeds it pointer and key events in canvas twips (page twips times the zoom)
// and is told through CanvasHost what to repaint and which commands to switch; the overlays and the
// pointer shape are values the window draws.
#pragma once

#include "label/gdi/dwGeometry.h"
#include "label/model/CHandle.h"
#include "label/model/LayoutSheets.h"
#include "label/model/MoveControl.h"
#include "label/model/SelectionCommands.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace dt::label {

struct DesignerState;

// What the canvas asks of its window. Every member does nothing unless the window overrides it.
class CanvasHost
{
public:
    virtual ~CanvasHost() = default;
    // The page, the grabs and the overlays are to be drawn again.
    virtual void Repaint() {}
    // Commands to enable or disable (the selection-dependent ones, paste, undo).
    virtual void SwitchCommands(const std::vector<CommandEnabling> &) {}
    // The current element changed: font tools, position fields and the property window follow it.
    virtual void CurrentElementChanged() {}
    // The insert tool fell back to the selection tool.
    virtual void InsertToolReset() {}
    // A second press on the current label with the direct editing mode on.
    virtual void BeginLabelEdit(CLabelPrintStyle &) {}
    // The right button was released at (x, y) canvas twips.
    virtual void ShowPopup(float, float) {}
    // A warning to the user (the per-page limit, a paste larger than the sheet).
    virtual void Warn(const QString &) {}
};

// Modifier keys as the designer numbers them.
enum Modifier : int { kShift = 1, kCtrl = 2, kAlt = 4 };

// The pointer the canvas shows.
enum class CanvasPointer { Arrow, SizeAll, MoveLock, MoveCopy, SizeNWSE, SizeWE, SizeNESW, SizeNS, Cross };

// The grey overlay: nothing, the dotted rubber band, a solid frame (moved, resized or drawn), the
// circle being drawn; and the rubber line. Canvas twips.
struct CanvasOverlay
{
    enum Shape { None, DottedRect, SolidRect, Circle };
    Shape shape = None;
    float Left = 0, Top = 0, Width = 0, Height = 0;
    bool LineShown = false;
    float X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
};

// The text that pastes: the messages of the clipboard commands.
inline const QString kPasteTooLargeMessage =
    QStringLiteral("貼り付けるコントロールの選択範囲が、シートのサイズよりも大きいので貼り付けを実行できません。");

class CanvasController
{
public:
    CanvasController(DesignerState &state, CanvasHost &host);

    // Shows page 1 of the sheet (empty: none) at the zoom; the handle list is built afresh.
    void OpenSheet(const QString &sheetName, float zoom);
    void CloseSheet();
    // The shown sheet was renamed: the canvas keeps showing it under its new name.
    void SheetRenamed(const QString &sheetName) { sheetName_ = sheetName; }
    const QString &SheetName() const { return sheetName_; }
    CDesignSheet *Sheet() const;
    CDesignPage *Page() const;
    float ZoomFactor() const { return zoom_; }
    // Zoom in percent; the grabs follow.
    void ViewZoom(float percent);
    // The canvas size at the zoom (Movexmax, Moveymax), canvas twips.
    float Movexmax() const;
    float Moveymax() const;
    // Twips per screen pixel, for the border tolerance of the hit tests.
    void setTwipsPerPixel(float v) { twipsPerPixel_ = v; }
    // Where Undo.und is kept.
    void setUndoFolder(const QString &folder) { undoFolder_ = folder; }
    QString UndoFilePath() const;

    // ---- Pointer and keys (canvas twips) ----
    void MouseDown(Qt::MouseButton button, int modifiers, float x, float y);
    void MouseMove(Qt::MouseButtons buttons, int modifiers, float x, float y);
    void MouseUp(Qt::MouseButton button, int modifiers, float x, float y);
    // Arrow keys, Delete and Ctrl; true when the key was used. Nothing while a label is edited in place.
    bool KeyDown(int keyCode, int modifiers);
    void KeyUp(int keyCode);
    void setLabelEditing(bool on) { labelEditing_ = on; }
    bool LabelEditing() const { return labelEditing_; }

    // ---- State ----
    const CHandles &Handles() const { return handles_; }
    const std::shared_ptr<CHandle> &CurrentHandle() const { return currentHandle_; }
    const std::shared_ptr<LayoutElement> &CurrentElement() const { return currentElement_; }
    int CurrentElementKind() const { return currentElementKind_; }
    int InsertKind() const { return insertKind_; }
    void setInsertKind(int kind) { insertKind_ = kind; }
    bool DirectLabelEdit() const { return directLabelEdit_; }
    void setDirectLabelEdit(bool on) { directLabelEdit_ = on; }
    bool ControlsLocked() const { return controlsLocked_; }
    void setControlsLocked(bool on) { controlsLocked_ = on; }
    const dwRECT &SelCtrlRgn() const { return selCtrlRgn_; }
    const CPoint &PressPoint() const { return pressPoint_; }
    const CanvasOverlay &Overlay() const { return overlay_; }
    CanvasPointer Pointer() const { return pointer_; }
    const LastMove &LastRecordedMove() const { return lastMove_; }
    // The font the toolbar's font tools give new labels and data boxes.
    CFont &ToolbarFont() { return toolbarFont_; }
    int ElementCount() const { return handles_.Count(); }
    std::vector<std::shared_ptr<LayoutElement>> SelectedElements() const;
    int ClipboardCount() const { return int(clipboard_.size()); }

    // ---- Selection ----
    void ClearPageSelection();
    void SelectInRect(dwRECT box, bool add);
    void SelectAll();
    bool CalcSelCtrlRgn();
    std::shared_ptr<CHandle> FirstSelectedHandle() const;
    // Selects exactly the element and makes it current, as a click on it does.
    void SelectElement(const std::shared_ptr<LayoutElement> &element);
    // Nothing selected and the sheet itself current (the property window shows the sheet).
    void MakeSheetCurrent();

    // ---- Adding, deleting, dropping ----
    // A new element of the insert tool's kind over the box (page twips; for a line its two ends),
    // with the values a drawn element gets; nothing (and a warning at the per-page limit) when it
    // cannot be added. The caller selects it and puts its handle at the front.
    std::shared_ptr<LayoutElement> AddDesignControl(int insertKind, const dwRECT &box);
    // The Delete key: the selection removed after it was kept for undo.
    void DeleteSelection();
    // Text dropped at (x, y) canvas twips: a grid of lines and data boxes for its rows and columns,
    // ending at the page's edges; a full page ends the drop with one warning.
    void DropText(const QString &text, float x, float y);

    // ---- Editing commands ----
    void Copy();
    void Cut();
    void Paste();
    // Copies of the clipboard's elements, the clipboard region moved by (fx, fy) page twips.
    void Duplicate(float fx, float fy);
    // The one-step undo of the last recorded operation; false when there was none.
    bool Undo();
    enum class Edge { Left, Right, Top, Bottom };
    void Align(Edge edge);
    // 0 to the front of the picking order, 1 to the back.
    void ChangeZOrder(int n);
    // A position box's value (page twips) applied to the selection: field 0 to 3 is X, Y, width and
    // height, for a current line its ends X1, Y1, X2 and Y2. The earlier geometry is kept for the
    // undo ("pos"). False when the value is refused; nothing changes then.
    bool SetSelectionPosition(int field, double twips);
    // The move bar's move of the selection by (dx, dy) page twips: within the margins, not recorded.
    void MoveSelectionBy(float dx, float dy);
    // The in-place box's text stored into the label being edited.
    void SetEditedLabelText(const QString &text);

    // The commands a selection change sets, from the page and the clipboard.
    void UpdateEditCommands();

private:
    void BuildHandles();
    std::shared_ptr<CHandle> AddHandle(const std::shared_ptr<LayoutElement> &element, bool front);
    std::shared_ptr<CHandle> FindGrabAt(float x, float y, std::int16_t &grabNo) const;
    std::shared_ptr<CHandle> FindElementAt(float px, float py) const;
    void SetCurrentElementKind();
    // No element current any more: the selection frame, the grabbed handle and the current element
    // are forgotten, and the window is told.
    void ForgetCurrentElement();
    void ResetInsertTool();
    void ResetSelRegion() { selCtrlRgn_ = {0, 0, 10, 10}; }
    void MakeSelectionCurrent();
    void RecordUndo(const QString &operation, std::vector<std::shared_ptr<LayoutElement>> targets);
    bool Move(float xMove, float yMove, bool keyboard = false, std::int32_t direction = 0);
    void ReleaseMove(int modifiers, float px, float py);
    void ReleaseRubberBand(int modifiers, float px, float py);
    void HoverPointer(float x, float y);
    // Copies of the elements placed on the page, selected, with their handles at the front.
    std::vector<std::shared_ptr<LayoutElement>> PlaceCopies(const std::vector<std::shared_ptr<LayoutElement>> &from);
    bool ClipboardFitsSheet();
    void RemoveFromPage(const std::vector<std::shared_ptr<LayoutElement>> &elements);
    void AfterNewSelection();

    DesignerState &state_;
    CanvasHost &host_;
    QString sheetName_;
    float zoom_ = 1.0f;
    float twipsPerPixel_ = 15.0f;
    QString undoFolder_;
    CHandles handles_;
    std::shared_ptr<CHandle> currentHandle_;
    std::shared_ptr<LayoutElement> currentElement_;
    int currentElementKind_ = 0;
    int insertKind_ = 0;
    std::int16_t grabNo_ = 0;
    CPoint pressPoint_;
    dwRECT selCtrlRgn_{0, 0, 10, 10};
    bool rubberBand_ = false, moveArmed_ = false, resizing_ = false;
    bool directLabelEdit_ = false, controlsLocked_ = false, labelEditing_ = false;
    float drawnRadius_ = 0;
    ResizeFrame frame_;
    RubberLine rubberLine_;
    CanvasOverlay overlay_;
    CanvasPointer pointer_ = CanvasPointer::Arrow;
    CFont toolbarFont_;

    // The element clipboard and the region it was copied from; it outlives the sheet shown.
    std::vector<std::shared_ptr<LayoutElement>> clipboard_;
    dwRECT clipboardRegion_;
    // The last undoable operation: its record, the elements it changed, and for a deletion or an
    // alignment the elements as they were (for an alignment, with their earlier geometry).
    LastMove lastMove_;
    QString lastOperation_;
    std::vector<std::weak_ptr<LayoutElement>> undoTargets_;
    std::vector<std::shared_ptr<LayoutElement>> undoElements_;
    std::vector<std::shared_ptr<LayoutElement>> undoGeometry_;
};

// The in-place text box over a label: canvas twips, offset by 10 from the label's zoomed rectangle.
struct LabelEditBox
{
    std::int32_t Left = 0, Top = 0, Width = 0, Height = 0;
};
LabelEditBox LabelEditBoxFor(const CLabelPrintStyle &label, float zoom);

// The zoom a typed entry asks for ("150" or "150%"), 75 to 500; or the warning that refuses it.
struct ZoomEntry
{
    std::optional<int> Percent;
    QString Refusal;
};
ZoomEntry ReadZoomEntry(const QString &text);
inline const QString kNumberWantedMessage = QStringLiteral("数値を入力してください。");
inline const QString kZoomRangeMessage = QStringLiteral("75 ～ 500%の間で入力してください");

// A duplicate offset typed in millimetres, kept within -90 to 90.
double ClampDuplicateOffset(double millimetres);

// A copy of an element of any kind with every property (a picture element shares its picture),
// not selected.
std::shared_ptr<LayoutElement> CloneElement(const LayoutElement &element);
// The element's rectangle (Left, Top, Left + Width, Top + Height), page twips.
dwRECT ElementRect(const LayoutElement &element);

} // namespace dt::label
