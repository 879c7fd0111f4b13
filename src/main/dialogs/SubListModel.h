// The list dialogs that edit a record's short lists (layers, points, floors, sub-folders, added work
// types) all behave alike: the rows are a working copy until OK, one row is selected, Add, Edit,
// Delete, Up and Down act on it, and OK writes the copy back as a whole. This is that behaviour
// without a window; each list brings its description (columns, texts, where its rows live, which
// values must stay unique) and the generic list window shows the model.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

namespace dt {

// One row as the list shows it: its column texts, and the number it was stored under (0 for a row
// added since the list was read).
struct SubListRow
{
    QStringList columns;
    std::int32_t tag = 0;

    QString column(int index) const { return index >= 0 && index < columns.size() ? columns[index] : QString(); }
    bool operator==(const SubListRow &other) const = default;
};

struct SubListColumn
{
    QString caption;
    double widthShare = 0; // share of the list's inner width; 0 hides the column
};

// A value no two rows may share: the trimmed text of the column against the new value, exactly.
struct UniqueColumn
{
    int column = 0;
    QString message;
};

struct SubListSpec
{
    QString caption;
    QString listLabel;       // over the list, with its mnemonic
    QString note;            // under the list
    QString notSelected;     // Edit without a selected row
    long helpId = 0;
    std::vector<SubListColumn> columns;
    std::vector<UniqueColumn> unique;
    int maxRows = 0;         // 0: no limit
    QString tooMany;         // Add at maxRows
    // The stored rows; nothing for a list that is handed its rows.
    std::function<std::vector<SubListRow>()> load;
    // Writes the rows back as a whole; false when nothing was written (the user has been told why).
    // Empty for a list that keeps no table.
    std::function<bool(const std::vector<SubListRow> &rows)> save;
    // A message that refuses deleting the row (empty: it may go).
    std::function<QString(const SubListRow &row)> deleteGuard;
};

struct SubListButtons
{
    bool edit = false, remove = false, up = false, down = false;
    bool operator==(const SubListButtons &) const = default;
};

class SubListModel
{
public:
    SubListModel() = default;
    explicit SubListModel(SubListSpec spec) : spec_(std::move(spec)) {}

    const SubListSpec &spec() const { return spec_; }
    // A new description; the rows are read again (unsaved changes are dropped).
    void setSpec(SubListSpec spec);

    // Reads the rows from the description's store; a store that cannot be read gives none.
    void Load();
    // Rows handed in by the caller; the first is selected.
    void SetRows(std::vector<SubListRow> rows);
    const std::vector<SubListRow> &rows() const { return rows_; }
    int count() const { return int(rows_.size()); }

    // The selected row's index, -1 for none.
    int selected() const { return selected_; }
    void Select(int index);
    const SubListRow *selectedRow() const;
    SubListButtons Buttons() const;

    // Add and Edit. BeginAdd gives the message that refuses it (too many rows); BeginEdit is false
    // without a selected row (the description's notSelected tells the user). The row being edited
    // is remembered until the next begin.
    QString BeginAdd();
    bool BeginEdit();
    int editing() const { return editing_; }
    // Takes the item dialog's row: the message of the first unique column another row already holds
    // (nothing changed), else empty with the edited row replaced (its tag kept) or the new row
    // appended with tag 0 and selected.
    QString Accept(const QStringList &columns);

    // Removes the selected row unless the guard refuses (its message returned); the row then at its
    // place (or the new last) is selected.
    QString DeleteSelected();
    // Exchanges the selected row with its neighbour; the selection follows.
    bool MoveUp();
    bool MoveDown();
    // Overwrites one column of a row (the other-documents renumbering).
    void SetColumn(int row, int column, const QString &text);

    // Writes the rows through the description; true also for a list that keeps no table.
    bool Save() const;

private:
    SubListSpec spec_;
    std::vector<SubListRow> rows_;
    int selected_ = -1;
    int editing_ = -1;
};

} // namespace dt
