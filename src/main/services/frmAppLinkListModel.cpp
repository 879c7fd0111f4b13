// The table is read and rewritten by the software module of the database layer, in a workspace of
// its own and one transaction, so that a failure while the rows go back in cannot leave the user
// without the settings. The file is the user's copy of the shipped SoftInfo.dat.
#include "services/frmAppLinkListModel.h"

#include "common/mdlRegConst.h"
#include "database/mdlMasterSoftware.h"

#include <algorithm>

namespace dt {

// Returns true for a table that was read but holds no rows, and false only when the read gave
// nothing; rows is empty in both cases.
bool frmAppLinkListModel::LoadSoftwareRows()
{
    selected = -1;
    std::optional<std::vector<SoftwareRow>> read = ReadSoftwareRows();
    rows = read ? std::move(*read) : std::vector<SoftwareRow>();
    // Moving the vector out leaves the optional engaged, so this still tells whether the read
    // worked.
    return read.has_value();
}

bool frmAppLinkListModel::SaveSoftwareRows() const { return WriteSoftwareRows(rows); }

void frmAppLinkListModel::LoadSoftInfoSettings()
{
    const QString section = QStringLiteral("SoftInfo");
    separator = ReadAppSetting(section, QStringLiteral("Separator"), QStringLiteral(" ")).toString();
    // The flag is kept as a number, and any value but 0 switches it on; SaveSoftInfoSettings
    // writes 1 or 0.
    replaceSpace = ReadAppSettingLong(section, QStringLiteral("ReplaceSpace"), 0) != 0;
    replaceText = ReadAppSetting(section, QStringLiteral("ReplaceText"), QStringLiteral("_")).toString();
}

void frmAppLinkListModel::SaveSoftInfoSettings() const
{
    const QString section = QStringLiteral("SoftInfo");
    WriteAppSetting(section, QStringLiteral("Separator"), separator);
    WriteAppSetting(section, QStringLiteral("ReplaceSpace"), QString::number(replaceSpace ? 1 : 0));
    WriteAppSetting(section, QStringLiteral("ReplaceText"), replaceText);
}

void frmAppLinkListModel::Add(const SoftwareRow &row)
{
    rows.push_back(row);
    selected = int(rows.size()) - 1;
}

void frmAppLinkListModel::Insert(const SoftwareRow &row)
{
    if (!HasSelection()) {
        Add(row);
        return;
    }
    // selected stays as it is and so names the new row: with A, B, C and selected 1, the list
    // becomes A, N, B, C and N is selected.
    rows.insert(rows.begin() + selected, row);
}

// The insert pushes the original one place down, so the unchanged index names the copy.
// vector::insert allows its argument to be an element of the same vector.
void frmAppLinkListModel::Copy()
{
    if (HasSelection())
        rows.insert(rows.begin() + selected, rows[std::size_t(selected)]);
}

void frmAppLinkListModel::Edit(const SoftwareRow &row)
{
    if (HasSelection())
        rows[std::size_t(selected)] = row;
}

// The selection passes to the row that moves up into the gap, or to the new last row: of three
// rows with selected 2, deleting leaves min(2, 1) = 1.
void frmAppLinkListModel::Delete()
{
    if (!HasSelection())
        return;
    rows.erase(rows.begin() + selected);
    if (rows.empty())
        selected = -1;
    else
        selected = std::min(selected, int(rows.size()) - 1);
}

void frmAppLinkListModel::SetAllEnabled(bool enabled)
{
    for (SoftwareRow &row : rows)
        row.enabled = enabled;
}

void frmAppLinkListModel::MoveUp()
{
    if (!CanMoveUp())
        return;
    // CanMoveUp has made sure that selected is at least 1, so selected - 1 is a valid index.
    std::swap(rows[std::size_t(selected)], rows[std::size_t(selected - 1)]);
    --selected;
}

void frmAppLinkListModel::MoveDown()
{
    if (!CanMoveDown())
        return;
    std::swap(rows[std::size_t(selected)], rows[std::size_t(selected + 1)]);
    ++selected;
}

void frmAppLinkListModel::MoveTop()
{
    if (!CanMoveUp())
        return;
    // A rotation keeps the order of the other rows, which a swap with the first would not: A, B,
    // C, D with selected 2 becomes C, A, B, D.
    std::rotate(rows.begin(), rows.begin() + selected, rows.begin() + selected + 1);
    selected = 0;
}

void frmAppLinkListModel::MoveBottom()
{
    if (!CanMoveDown())
        return;
    // The mirror of MoveTop: A, B, C, D with selected 1 becomes A, C, D, B.
    std::rotate(rows.begin() + selected, rows.begin() + selected + 1, rows.end());
    selected = int(rows.size()) - 1;
}

bool frmAppLinkListModel::AllEnabled() const
{
    return std::all_of(rows.begin(), rows.end(), [](const SoftwareRow &r) { return r.enabled; });
}

QString frmAppLinkListModel::AllEnableCaption() const
{
    // all_of is true for an empty list, so the empty case is tested apart and keeps the enable
    // caption.
    return AllEnabled() && !rows.empty() ? QStringLiteral("全て無効(&L)") : QStringLiteral("全て有効(&L)");
}

} // namespace dt
