// Both lists are extensions joined by "|". Only OK writes, and only the known list: the permitted
// list belongs to the caller, which stores it with its own settings when those are confirmed.
#include "xmlcc/settings/SetFileTypesModel.h"

#include "common/basFileIO.h"
#include "common/mdlValueRules.h"
#include "xmlcc/settings/mdlCheckSettings.h"

#include <QStringList>

namespace dt::xmlcc {

namespace {

const QString kKnownTypesName = QStringLiteral("SetFileTypes");
const QString kFactoryTypes = QStringLiteral("P21|SFC");

// Empty parts are dropped, so "P21||SFC" gives two extensions and an empty text gives none.
QStringList parts(const QString &types)
{
    return types.split(QLatin1Char('|'), Qt::SkipEmptyParts);
}

} // namespace

void SetFileTypesModel::Load()
{
    fill(VariantToText(GetCheckSetting(kCheckSection, kKnownTypesName, kFactoryTypes)));
}

// Starts the list afresh with no row permitted or selected, so marks have to be applied after it:
// Load comes before setPermitFileTypes. An extension listed twice keeps its first place, as
// "P21|SFC|P21" gives two rows.
void SetFileTypesModel::fill(const QString &types)
{
    rows_.clear();
    selected_ = 0;
    for (const QString &ext : parts(types)) {
        bool listed = false;
        for (const Row &row : rows_)
            listed = listed || row.key == ext;
        if (!listed)
            rows_.push_back({ext, ext, false});
    }
}

void SetFileTypesModel::mark(const QString &types)
{
    for (const QString &ext : parts(types)) {
        Row *found = nullptr;
        for (Row &row : rows_)
            if (!found && row.key == ext)
                found = &row;
        if (!found) {
            rows_.push_back({ext, ext, false});
            // push_back may move the rows in memory, so the pointer is taken only after it.
            found = &rows_.back();
        }
        found->permitted = true;
    }
}

void SetFileTypesModel::setPermitFileTypes(const QString &types)
{
    permit_ = types;
    mark(types);
}

QString SetFileTypesModel::TypeName(const QString &ext)
{
    return MakeFileTypeName(ext);
}

bool SetFileTypesModel::ApplyItem(int editedRow, const QString &ext, bool permitted)
{
    // The edited row is passed over so that it can be confirmed with its extension unchanged; 0
    // matches no row, so a new extension is compared with them all.
    for (int r = 1; r <= RowCount(); ++r)
        if (r != editedRow && rows_[std::size_t(r - 1)].ext.trimmed() == ext)
            return false;
    if (editedRow >= 1 && editedRow <= RowCount()) {
        Row &row = rows_[std::size_t(editedRow - 1)];
        row.ext = ext;
        row.permitted = permitted;
    } else {
        rows_.push_back({ext, QString(), permitted});
        selected_ = RowCount();
    }
    return true;
}

void SetFileTypesModel::DeleteSelected()
{
    if (selected_ == 0)
        return;
    // With three rows and the third selected, the count drops to 2 and the selection follows to 2;
    // deleting the sole row brings it to 0, none selected.
    rows_.erase(rows_.begin() + (selected_ - 1));
    // The row that moved into the place stays selected; after the last row, the new last one.
    if (selected_ > RowCount())
        selected_ = RowCount();
}

void SetFileTypesModel::MoveSelected(int step)
{
    const int target = selected_ + step;
    if (selected_ == 0 || target < 1 || target > RowCount())
        return;
    std::swap(rows_[std::size_t(selected_ - 1)], rows_[std::size_t(target - 1)]);
    selected_ = target;
}

// fill clears the marks, so the permitted text last set or saved is applied again; boxes clicked
// since then are lost.
void SetFileTypesModel::Reset()
{
    fill(kFactoryTypes);
    mark(permit_);
}

// Both texts follow the order of the rows, so moving a row changes what is stored.
void SetFileTypesModel::Save()
{
    QStringList known, permitted;
    for (const Row &row : rows_) {
        if (row.ext.trimmed().isEmpty())
            continue;
        known << row.ext;
        if (row.permitted)
            permitted << row.ext;
    }
    SaveCheckSetting(kCheckSection, kKnownTypesName, known.join(QLatin1Char('|')));
    permit_ = permitted.join(QLatin1Char('|'));
}

} // namespace dt::xmlcc
