// The rules of the permitted drawing file types windows without the windows: the list of known
// types (kept for every caller in "xmlchk\SetFileTypes"), the caller's permitted subset marked in it,
// adding and editing an extension (no two rows alike), deleting, moving, the reset to the factory
// list, the buttons each state allows, and what OK stores and hands back.
#pragma once

#include <QString>
#include <vector>

namespace dt::xmlcc {

class SetFileTypesModel
{
public:
    struct Row
    {
        QString ext;
        QString key; // the extension it was made from when it came from a stored list
        bool permitted = false;
    };

    // Reads the known types ("P21|SFC" when none are stored) into unchecked rows.
    void Load();
    // The caller's permitted types: each one's row is checked (a type the list lacks joins it).
    void setPermitFileTypes(const QString &types);
    // The text last set, or the checked rows after Save.
    QString PermitFileTypes() const { return permit_; }

    const std::vector<Row> &Rows() const { return rows_; }
    int RowCount() const { return int(rows_.size()); }
    // The selected row, 1-based; 0 when none.
    int Selected() const { return selected_; }
    void select(int row) { selected_ = row >= 1 && row <= RowCount() ? row : 0; }
    void setPermitted(int row, bool permitted) { rows_[std::size_t(row - 1)].permitted = permitted; }
    static QString TypeName(const QString &ext);

    // The item window's OK for the edited row (0: a new one). False when another row already holds
    // the extension: nothing changes and the item window stays open.
    bool ApplyItem(int editedRow, const QString &ext, bool permitted);
    void DeleteSelected();
    void MoveSelected(int step); // -1 up, +1 down
    // The factory list, with the caller's permitted types marked again.
    void Reset();

    bool EditEnabled() const { return selected_ > 0; }
    bool DeleteEnabled() const { return RowCount() > 0; }
    bool UpEnabled() const { return RowCount() > 1 && selected_ > 1; }
    bool DownEnabled() const { return RowCount() > 1 && selected_ > 0 && selected_ < RowCount(); }

    // OK: stores the known types (blank rows left out) and takes the checked ones as permitted.
    void Save();

private:
    void fill(const QString &types);
    void mark(const QString &types);

    std::vector<Row> rows_;
    int selected_ = 0;
    QString permit_;
};

} // namespace dt::xmlcc
