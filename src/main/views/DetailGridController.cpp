// The cell save is routed by the selected node first and the document list's row second, as the
// grid shows either a record node's record or the list row's. Category savers may raise; a raise
// counts as a refusal so the cell never shows a value that was not stored.
#include "views/DetailGridController.h"

#include "categories/CategoryModule.h"
#include "categories/CategoryRows.h"
#include "common/basErrTrap.h"
#include "common/basIMEMode.h"
#include "common/mdlStringConv.h"
#include "views/CategoryContentView.h"
#include "views/DetailGrid.h"
#include "views/GridEditorRules.h"

#include <QApplication>
#include <QClipboard>
#include <QHash>
#include <QKeyEvent>
#include <QPalette>

#include <utility>

namespace dt {

namespace {

// One table serves all controllers and is built on the first call, so an editor can be registered
// before a controller exists.
QHash<std::int32_t, SpecialEditor> &SpecialEditors()
{
    static QHash<std::int32_t, SpecialEditor> editors;
    return editors;
}

} // namespace

// The hooks are optional: each is tested before it is called, since calling an empty std::function
// throws.
DetailGridController::DetailGridController(const MainViews &views, GridHooks hooks, QObject *parent)
    : QObject(parent), views_(views), hooks_(std::move(hooks))
{
    DetailGrid *g = views_.grid;
    // The handlers connected below use the grid without a null check, which holds because they are
    // not connected when there is none.
    if (!g)
        return;
    connect(g, &DetailGrid::BeforeEdit, this, &DetailGridController::onBeforeEdit);
    // Marks that an editor really opened. onBeforeEdit clears the flag and onAfterEdit ignores an
    // end of edit that finds it unset.
    connect(g, &DetailGrid::StartEdit, this, [this](int, int) { editStarted_ = true; });
    connect(g, &DetailGrid::AfterEdit, this, &DetailGridController::onAfterEdit);
    connect(g, &DetailGrid::CellButtonClick, this, &DetailGridController::onCellButton);
    connect(g, &DetailGrid::BeforeRowColChange, this, &DetailGridController::onRowMarker);
    connect(g, &DetailGrid::RowColChange, this, &DetailGridController::onCurrentCellChanged);
    connect(g, &DetailGrid::KeyDown, this, &DetailGridController::onKeyDown);
}

void DetailGridController::RegisterSpecialEditor(std::int32_t code, SpecialEditor editor)
{
    // An empty function takes the entry out, so onCellButton never finds a code whose editor
    // cannot be called.
    if (editor)
        SpecialEditors().insert(code, std::move(editor));
    else
        SpecialEditors().remove(code);
}

bool DetailGridController::HasSpecialEditor(std::int32_t code) { return SpecialEditors().contains(code); }

void DetailGridController::SetUpDetailGrid()
{
    if (DetailGrid *g = views_.grid) {
        g->setCols(3);
        g->setFixedCols(0);
        g->setRows(10);
    }
}

bool DetailGridController::gridIsActive() const
{
    // A negative override means none is set and the focus decides; 1 forces active, and 0 or a
    // higher number forces inactive.
    if (activeOverride_ >= 0)
        return activeOverride_ == 1;
    return views_.grid && views_.grid->hasFocus();
}

void DetailGridController::dbWatch(bool on)
{
    if (hooks_.dbWatch)
        hooks_.dbWatch(on);
}

std::int32_t DetailGridController::currentCode(bool *ok) const
{
    DetailGrid *g = views_.grid;
    return g ? EditorCodeOf(g->CellData(g->Row(), g->Col()), ok) : 0;
}

// ---- Editing cycle ------------------------------------------------------------------------------

void DetailGridController::onBeforeEdit(int row, int col, bool *cancel)
{
    DetailGrid *g = views_.grid;
    // Kept for two uses in onAfterEdit: telling whether the text changed, and putting it back
    // after a refusal.
    textBeforeEdit_ = g->TextMatrix(row, col);
    editStarted_ = false;
    // A conversion note left over from an earlier edit would otherwise raise the notice at the end
    // of this one.
    SetConversionPending(false);
    bool isNumber = false;
    // The flag is needed because unreadable cell data also gives code 0, and a real 0 may be
    // edited.
    const std::int32_t code = EditorCodeOf(g->CellData(row, col), &isNumber);
    if (!isNumber || code == editor::NotEditable) {
        *cancel = true;
        return;
    }
    // A positive code is itself the input mode; 0 and the negative codes, which stand for the
    // special editors, switch it off.
    SetImeMode(g, code > 0 ? code : ImeOff);
    SetGridComboList();
    NoteEditedRecord();
}

void DetailGridController::onAfterEdit(int row, int col, const QString &text, bool navigationKeyHeld)
{
    if (!editStarted_)
        return;
    editStarted_ = false;
    DetailGrid *g = views_.grid;
    // Dates are normalised before the comparison, so retyping a shown 2024-03-05 in another form
    // that ParseDateText reads is no change and causes no save.
    QString value = EditorCodeOf(g->CellData(row, col)) == editor::Date ? TypedDateText(text) : text;
    bool refused = false;
    // Cleared here as well as in SaveGridCell, because unchanged text skips the save and a flag
    // left from an earlier one would keep the text from being written back.
    gridReloaded_ = false;
    if (value != textBeforeEdit_) {
        // Lets SaveGridCell store into the record the edit began on even if the selection has
        // moved. The flag covers this call only, so pastes and dialog results go to the current
        // selection.
        committingEdit_ = true;
        // Categories count rows without the fixed ones: with one fixed row, grid row 3 is record
        // row 2.
        SaveGridCell(row - g->FixedRows(), value, refused);
        committingEdit_ = false;
    } else {
        // No save will use up the note, so it is dropped here; otherwise the next paste or delete
        // on this record would be checked against an outdated state.
        edited_.reset();
    }
    if (gridReloaded_) {
        // The grid shows another record's stored values now; the typed text belongs to none.
    } else if (refused) {
        g->setTextMatrix(row, col, textBeforeEdit_);
    } else {
        g->setTextMatrix(row, col, value);
        // The notes are shown when the text was changed, and also when it was kept but noted (a date
        // check that fails on a value left as typed); emptying a cell needs no note.
        if (IsConversionPending() && (value != text || !value.isEmpty()) && hooks_.conversionNotice)
            hooks_.conversionNotice();
    }
    if (!navigationKeyHeld)
        g->StepDownLater();
}

void DetailGridController::SetGridComboList()
{
    DetailGrid *g = views_.grid;
    if (!g)
        return;
    // Emptied first, so that the return below for a node without a category does not leave the
    // previous cell's choices in place.
    g->setComboList(QString());
    const ViewSelection selection = CurrentSelection(views_);
    if (!selection.node.IsCategory())
        return;
    CategoryModule &module = CategoryModuleOf(selection.node.category);
    const CategoryItem record = selection.gridRecord();
    Ignoring([&] { g->setComboList(module.GridChoices(record.recordId, g->Row() - g->FixedRows(), record.scope)); });
}

// ---- Cell save ----------------------------------------------------------------------------------

void DetailGridController::NoteEditedRecord()
{
    // Reset before the lookups: if the selection has no category or no target record, the next
    // save runs without a comparison instead of against an older note.
    edited_.reset();
    const CategoryItem record = CurrentSelection(views_).gridRecord();
    if (!record.IsCategory())
        return;
    CategoryModule &module = CategoryModuleOf(record.category);
    Ignoring([&] {
        if (std::optional<ConfirmedRecord> seen = module.GridTarget(record.recordId, record.scope))
            edited_ = EditedRecord{record, std::move(*seen)};
    });
}

// Reads the record again and compares its fields, leaving the note in place for the save that
// follows. No note counts as unchanged; a noted record that can no longer be read counts as
// changed.
bool DetailGridController::EditedRecordChanged() const
{
    if (!edited_)
        return false;
    std::optional<ConfirmedRecord> now;
    Ignoring([&] { now = CategoryModuleOf(edited_->item.category).GridTarget(edited_->item.recordId, edited_->item.scope); });
    return !now || now->fields != edited_->seen.fields;
}

void DetailGridController::SaveGridCell(int r, QString &V, bool &refused)
{
    // Tells the callers whether this save refilled the grid, in which case they must not write
    // their text into the cell.
    gridReloaded_ = false;
    // The note belongs to this save only: a later paste or delete starts no edit of its own.
    const std::optional<EditedRecord> edited = std::exchange(edited_, std::nullopt);
    // Called before the category has answered, so a save that ends in a refusal raises it too.
    if (hooks_.dataChanged)
        hooks_.dataChanged();
    const ViewSelection selection = CurrentSelection(views_);
    // A typed value belongs to the record its edit began on, also when the selection has moved on
    // before the editor was ended (a new layout of the grid ends it as it starts).
    const bool editOfOtherRecord = committingEdit_ && edited && !(edited->item == selection.gridRecord());
    // With nothing to save to, the value and the refusal flag go back as the caller set them.
    if (!selection.node.IsCategory() && !editOfOtherRecord)
        return;
    const CategoryItem record = editOfOtherRecord ? edited->item : selection.gridRecord();
    CategoryModule &module = CategoryModuleOf(record.category);
    // Stays empty when the note is missing or belongs to another record; the category then gets
    // nothing to compare with, and a refusal does not refill the grid.
    std::optional<ConfirmedRecord> seen;
    if (edited && edited->item == record)
        seen = edited->seen;
    DetailGrid *g = views_.grid;
    // Switched off only after the early return above and on again at the end, past the catch, so a
    // raising category cannot leave it off.
    dbWatch(false);
    try {
        const GridSave saved = module.SaveGridValue(record.recordId, r, V, record.scope, seen);
        refused = saved.refused;
        if (!refused) {
            // The category may store another form than the one typed, and the cell is to show that
            // form. After a refusal V keeps what the caller passed.
            V = saved.value;
            // One value can change further rows of the record; their indexes lack the fixed rows,
            // which are added back here.
            for (const auto &[row, text] : saved.otherRows)
                SetGridValue(g, row + g->FixedRows(), text);
        }
    } catch (...) {
        // Callers see a raise as an ordinary refusal, so onAfterEdit puts the old text back.
        refused = true;
    }
    // A refusal because the record moved on: show what the database holds under the selection now.
    if (refused && seen && !editOfOtherRecord) {
        // A refusal may also concern the value alone. The record is read again, and the grid is
        // refilled only when its fields differ from the noted ones or it is gone.
        std::optional<ConfirmedRecord> now;
        Ignoring([&] { now = module.GridTarget(record.recordId, record.scope); });
        if (!now || now->fields != seen->fields) {
            Ignoring([&] { ShowGridContent(g, module.Grid(record.recordId, record.scope)); });
            gridReloaded_ = true;
        }
    }
    dbWatch(true);
}

// ---- Special editors ----------------------------------------------------------------------------

void DetailGridController::onCellButton(int row, int col)
{
    DetailGrid *g = views_.grid;
    // Remembered before the editor opens, because a pop-up hands in its value later through
    // ApplyPopupResult, which has no cell argument.
    popupRow_ = row;
    popupCol_ = col;
    // Noted at the button press, so a change made by another program while the dialog is open is
    // noticed at the save.
    NoteEditedRecord();
    const std::int32_t code = EditorCodeOf(g->CellData(row, col));
    // This code goes to the hook and returns before the table is searched, so an editor registered
    // for it is not reached.
    if (code == editor::OrgFile) {
        if (hooks_.addFiles)
            hooks_.addFiles(row - g->FixedRows());
        g->StepDownLater();
        return;
    }
    const auto it = SpecialEditors().constFind(code);
    // The editor receives grid coordinates with the fixed rows included; ApplyDialogResult takes
    // them off again.
    if (it != SpecialEditors().constEnd())
        Ignoring([&] { it.value()(*this, row, col); });
}

void DetailGridController::ApplyPopupResult(const QString &value)
{
    DetailGrid *g = views_.grid;
    // The grid may have been refilled since the press: a result for row 7 is dropped when only 5
    // rows remain, as is one for the forgotten cell (-1, -1).
    const int row = popupRow_, col = popupCol_;
    if (!g || row < g->FixedRows() || row >= g->Rows() || col < g->FixedCols() || col >= g->Cols())
        return;
    ApplyDialogResult(row, col, value, true);
}

void DetailGridController::ApplyDialogResult(int row, int col, const QString &value, bool stepDown)
{
    DetailGrid *g = views_.grid;
    if (!g)
        return;
    // A copy, since the save may replace it with the converted form, which is the text the cell
    // then shows.
    QString v = value;
    bool refused = false;
    SaveGridCell(row - g->FixedRows(), v, refused);
    if (!gridReloaded_)
        g->setTextMatrix(row, col, v);
    if (stepDown)
        g->StepDownLater();
}

// ---- Row marker and hint ------------------------------------------------------------------------

void DetailGridController::onRowMarker(int r0, int, int r1, int)
{
    DetailGrid *g = views_.grid;
    // The marker is drawn across the fixed columns, c being the last of them. Without fixed
    // columns c is -1 and nothing is painted.
    const int c = g->FixedCols() - 1;
    if (g->Rows() == 0 || g->Cols() == 0 || c < 0)
        return;
    auto paintRow = [&](int row, const QColor &back, const QColor &fore) {
        if (row < 0 || row >= g->Rows())
            return;
        for (int col = 0; col <= c; ++col)
            g->setCellColors(row, col, back, fore);
    };
    // A grid without a current cell before (refilled for another record) has its marker go to the
    // new current row, as any other move does.
    if (r0 < 0)
        r0 = r1 = qMax(r1, 0);
    // One row carries the marker, whichever row the grid marked before: the one left, the one the tag
    // names, or one an edit and a refill in between left marked.
    const bool active = gridIsActive();
    // For a move from row 2 to row 5, an active grid marks 5 and stores it in the tag; an inactive
    // one keeps 2 in the button colours and leaves the tag alone.
    const int marked = active ? r1 : r0;
    for (int row = 0; row < g->Rows(); ++row)
        if (row != marked)
            paintRow(row, QColor(), QColor());
    const QPalette pal = g->palette();
    if (active) {
        paintRow(r1, pal.color(QPalette::Highlight), pal.color(QPalette::HighlightedText));
        g->setTag(QString::number(r1));
    } else {
        paintRow(r0, pal.color(QPalette::Button), pal.color(QPalette::ButtonText));
    }
}

void DetailGridController::RefreshGridRowMarker()
{
    DetailGrid *g = views_.grid;
    if (!g)
        return;
    bool ok = false;
    // The tag holds the row last marked while active or set by MoveRowMarker; one that is no
    // number falls back to row 0.
    int r = g->Tag().toInt(&ok);
    if (!ok)
        r = 0;
    // The same row is passed as old and new, so onRowMarker picks it whether the grid is active or
    // not.
    onRowMarker(r, g->Col(), r, g->Col());
    onCurrentCellChanged();
}

void DetailGridController::MoveRowMarker(int row)
{
    DetailGrid *g = views_.grid;
    if (!g || row < 0 || row >= g->Rows())
        return;
    for (int r = 0; r < g->Rows(); ++r)
        for (int c = 0; c < g->FixedCols(); ++c)
            g->setCellColors(r, c, QColor(), QColor());
    // Must precede the refresh, which reads its row from the tag; an inactive grid would not store
    // the row by itself.
    g->setTag(QString::number(row));
    RefreshGridRowMarker();
}

void DetailGridController::onCurrentCellChanged()
{
    DetailGrid *g = views_.grid;
    if (gridIsActive() && g->Row() >= 0 && g->Col() >= 0 && g->Rows() > g->FixedRows() && hooks_.showHint)
        hooks_.showHint(g->CellData(g->Row(), 0).toString());
    if (hooks_.refreshCommandStates)
        hooks_.refreshCommandStates();
}

// ---- Keys and clipboard -------------------------------------------------------------------------

void DetailGridController::onKeyDown(QKeyEvent *e, bool *handled)
{
    // Other modifiers are masked out, so Ctrl+Insert on the keypad matches too, while Ctrl+Shift+X
    // does not.
    const Qt::KeyboardModifiers mods = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const int key = e->key();
    *handled = true;
    if (mods == Qt::ControlModifier && key == Qt::Key_X)
        CutGridCell();
    else if (mods == Qt::ControlModifier && (key == Qt::Key_C || key == Qt::Key_Insert))
        CopyGridCell();
    else if ((mods == Qt::ControlModifier && key == Qt::Key_V) || (mods == Qt::ShiftModifier && key == Qt::Key_Insert))
        PasteGridCell();
    else if (mods == Qt::NoModifier && (key == Qt::Key_Delete || key == Qt::Key_Backspace)) {
        if (hooks_.deleteSelection)
            hooks_.deleteSelection();
        else
            DeleteGridCell();
    } else
        *handled = false;
}

void DetailGridController::CopyGridCell()
{
    DetailGrid *g = views_.grid;
    if (!g || !gridIsActive())
        return;
    const QString text = g->TextMatrix(g->Row(), g->Col());
    // An empty cell leaves the clipboard's earlier content alone.
    if (!text.isEmpty()) {
        QApplication::clipboard()->clear();
        QApplication::clipboard()->setText(text);
    }
}

void DetailGridController::CutGridCell()
{
    bool ok = false;
    const std::int32_t code = currentCode(&ok);
    if (!gridIsActive() || !CanCutOrPaste(code))
        return;
    // Copied before the deletion empties the cell, and only after the check above, so a cell that
    // may not be cut does not reach the clipboard either.
    CopyGridCell();
    if (hooks_.deleteSelection)
        hooks_.deleteSelection();
    else
        DeleteGridCell();
}

void DetailGridController::PasteGridCell()
{
    DetailGrid *g = views_.grid;
    const std::int32_t code = currentCode();
    if (!g || !gridIsActive() || !CanCutOrPaste(code) || g->Row() < 0)
        return;
    QString value = QApplication::clipboard()->text();
    // An empty clipboard, or one without text, saves nothing, so a paste cannot clear a cell.
    if (value.isEmpty())
        return;
    if (code == editor::Date)
        value = TypedDateText(value);
    bool refused = false;
    SaveGridCell(g->Row() - g->FixedRows(), value, refused);
    if (!refused)
        g->setTextMatrix(g->Row(), g->Col(), value);
}

void DetailGridController::DeleteGridCell()
{
    DetailGrid *g = views_.grid;
    // A cell that is already empty is left out, which spares a save and the data-changed call.
    if (!g || g->Row() < 0 || g->Col() < g->FixedCols() || g->TextMatrix(g->Row(), g->Col()).isEmpty() ||
        !CanDeleteGridValue(currentCode()))
        return;
    QString value;
    bool refused = false;
    SaveGridCell(g->Row() - g->FixedRows(), value, refused);
    // Shows what the category handed back, which need not be the empty text that was sent.
    if (!refused)
        g->setTextMatrix(g->Row(), g->Col(), value);
}

} // namespace dt
