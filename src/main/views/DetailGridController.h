// The editing cycle of the detail grid: before an edit (refuse code -1, input method by code, the
// category's drop-down), after an edit (save through the category, old text back when refused,
// cursor one row down), the "..." editors, pop-up results, the cell save routed by the selection,
// the row marker and row hint, and the grid's clipboard commands.
#pragma once

#include "categories/CategoryData.h"
#include "views/MainViews.h"

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

class QKeyEvent;

namespace dt {

class DetailGrid;
class DetailGridController;

// A special editor opened from a cell's "..." button: a record dialog or pop-up list, handed in by
// whoever wires the grid.
using SpecialEditor = std::function<void(DetailGridController &controller, int row, int col)>;

struct GridHooks
{
    std::function<void(const QString &hint)> showHint;
    std::function<void(bool on)> dbWatch;            // DBWatchEnabled
    std::function<void()> dataChanged;               // the search's data-changed flag
    std::function<void()> conversionNotice;          // arms tmrShowStrConvMessage
    std::function<void()> deleteSelection;           // DeleteSelection; default saves an empty value
    std::function<void(int rowIndex)> addFiles;      // AddFilesToCategory for code 0x80000006
    std::function<void()> refreshCommandStates;      // clipboard, delete, order and file states
};

class DetailGridController : public QObject
{
    Q_OBJECT

public:
    DetailGridController(const MainViews &views, GridHooks hooks = {}, QObject *parent = nullptr);

    const MainViews &views() const { return views_; }
    DetailGrid *grid() const { return views_.grid; }
    GridHooks &hooks() { return hooks_; }

    // SetUpDetailGrid: no fixed rows or columns, 3 columns, 10 empty rows.
    void SetUpDetailGrid();

    // Registers the editor of a code (replacing one registered before).
    static void RegisterSpecialEditor(std::int32_t code, SpecialEditor editor);
    static bool HasSpecialEditor(std::int32_t code);

    // Writes one value through the category of the selection; value may come back converted,
    // refused is set when the category does not take it. A value whose edit or dialog started on a
    // record that another program has since changed is refused and the grid shows the stored values
    // again.
    void SaveGridCell(int rowIndex, QString &value, bool &refused);
    // Notes the selected record as it stands now, for the next save to check against: called when an
    // edit or a cell's dialog starts.
    void NoteEditedRecord();
    // Whether the noted record is no longer stored as it was noted (another program changed it).
    bool EditedRecordChanged() const;
    // SetGridComboList by the selected node.
    void SetGridComboList();

    void RefreshGridRowMarker();
    // Puts the row marker on `row` (a jump to one of the record's items), wherever it stood before:
    // highlighted while the grid is active, else in the inactive colours until it becomes active.
    void MoveRowMarker(int row);
    void CopyGridCell();
    void CutGridCell();
    void PasteGridCell();
    // Saves an empty value into the current cell (the grid's part of the delete command).
    void DeleteGridCell();

    // The pop-up's cell: remembered at the button press, forgotten when the pop-up closes.
    int popupRow() const { return popupRow_; }
    int popupCol() const { return popupCol_; }
    void ForgetPopupCell() { popupRow_ = popupCol_ = -1; }
    // A pop-up's result: saved into the remembered cell while it is still inside the grid.
    void ApplyPopupResult(const QString &value);
    // A dialog's result: saved into the cell (the refusal is not consulted), the cursor steps down
    // when stepDown.
    void ApplyDialogResult(int row, int col, const QString &value, bool stepDown);

    // Whether the grid is the active control (tests and offscreen windows without focus set it).
    void setGridActiveOverride(int active) { activeOverride_ = active; }
    bool gridIsActive() const;

private:
    void onBeforeEdit(int row, int col, bool *cancel);
    void onAfterEdit(int row, int col, const QString &text, bool navigationKeyHeld);
    void onCellButton(int row, int col);
    void onRowMarker(int oldRow, int oldCol, int newRow, int newCol);
    void onCurrentCellChanged();
    void onKeyDown(QKeyEvent *event, bool *handled);
    std::int32_t currentCode(bool *ok = nullptr) const;
    void dbWatch(bool on);

    MainViews views_;
    GridHooks hooks_;
    QString textBeforeEdit_;
    bool editStarted_ = false;
    int popupRow_ = -1;
    int popupCol_ = -1;
    int activeOverride_ = -1;
    // The record an edit or dialog started on, with the item it was selected as.
    struct EditedRecord
    {
        CategoryItem item;
        ConfirmedRecord seen;
    };
    std::optional<EditedRecord> edited_;
    bool gridReloaded_ = false;
    bool committingEdit_ = false; // SaveGridCell runs for an editor being ended
};

} // namespace dt
