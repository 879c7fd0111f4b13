// The rows are the list's only state between loading and OK; nothing reaches the store before Save.
#include "dialogs/SubListModel.h"

#include "common/RuntimeError.h"

#include <utility>

namespace dt {

// The constructor that takes a description does not read any rows; this does, so rows and
// description change together.
void SubListModel::setSpec(SubListSpec spec)
{
    spec_ = std::move(spec);
    Load();
}

void SubListModel::Load()
{
    std::vector<SubListRow> rows;
    if (spec_.load) {
        try {
            rows = spec_.load();
        } catch (const RuntimeError &) {
            rows.clear(); // a list that cannot be read stays empty
        }
    }
    SetRows(std::move(rows));
}

void SubListModel::SetRows(std::vector<SubListRow> rows)
{
    rows_ = std::move(rows);
    // Both indexes refer to the replaced rows, so they are set anew: the first row or none is
    // selected, and no edit is pending.
    selected_ = rows_.empty() ? -1 : 0;
    editing_ = -1;
}

void SubListModel::Select(int index)
{
    selected_ = index >= 0 && index < count() ? index : -1;
}

const SubListRow *SubListModel::selectedRow() const
{
    return selected_ >= 0 ? &rows_[std::size_t(selected_)] : nullptr;
}

SubListButtons SubListModel::Buttons() const
{
    const int n = count();
    const int p = selected_ + 1; // 1-based position, 0 for none
    // With three rows and the second selected, p is 2 and both moves are open; at p = 1 Up is
    // closed, at p = 3 Down.
    return SubListButtons{p > 0, n > 0, n > 1 && p > 1, n > 1 && p > 0 && p < n};
}

QString SubListModel::BeginAdd()
{
    if (spec_.maxRows > 0 && count() >= spec_.maxRows)
        return spec_.tooMany;
    // Forgets an earlier edit; otherwise Accept would overwrite that row instead of appending.
    editing_ = -1;
    return {};
}

bool SubListModel::BeginEdit()
{
    if (selected_ < 0)
        return false;
    editing_ = selected_;
    return true;
}

QString SubListModel::Accept(const QStringList &columns)
{
    for (const UniqueColumn &u : spec_.unique) {
        const QString value = columns.value(u.column);
        for (int i = 0; i < count(); ++i) {
            // The edited row is skipped, so it may keep its own value. An empty value counts like
            // any other: two rows with an empty unique column clash.
            if (i != editing_ && rows_[std::size_t(i)].column(u.column).trimmed() == value)
                return u.message;
        }
    }
    if (editing_ >= 0 && editing_ < count()) {
        rows_[std::size_t(editing_)].columns = columns;
    } else {
        rows_.push_back(SubListRow{columns, 0});
        selected_ = count() - 1;
    }
    return {};
}

QString SubListModel::DeleteSelected()
{
    if (selected_ < 0)
        return {};
    if (spec_.deleteGuard) {
        const QString refusal = spec_.deleteGuard(rows_[std::size_t(selected_)]);
        if (!refusal.isEmpty())
            return refusal;
    }
    rows_.erase(rows_.begin() + selected_);
    // Deleting the last of three rows moves the selection from 2 to 1; deleting the only row gives
    // -1.
    if (selected_ >= count())
        selected_ = count() - 1;
    editing_ = -1;
    return {};
}

bool SubListModel::MoveUp()
{
    if (count() < 2 || selected_ < 1)
        return false;
    std::swap(rows_[std::size_t(selected_)], rows_[std::size_t(selected_ - 1)]);
    --selected_;
    return true;
}

bool SubListModel::MoveDown()
{
    if (count() < 2 || selected_ < 0 || selected_ >= count() - 1)
        return false;
    std::swap(rows_[std::size_t(selected_)], rows_[std::size_t(selected_ + 1)]);
    ++selected_;
    return true;
}

void SubListModel::SetColumn(int row, int column, const QString &text)
{
    if (row < 0 || row >= count() || column < 0)
        return;
    QStringList &columns = rows_[std::size_t(row)].columns;
    // A row may hold fewer columns than the list shows, so it is filled with empty texts up to the
    // wanted one.
    while (columns.size() <= column)
        columns << QString();
    columns[column] = text;
}

// The tags keep the numbers from loading even after a successful save. Call Load before saving
// again, because savers that compare tags with positions would otherwise work from outdated
// numbers.
bool SubListModel::Save() const
{
    return !spec_.save || spec_.save(rows_);
}

} // namespace dt
