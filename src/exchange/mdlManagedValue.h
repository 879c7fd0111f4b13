// A photo's table of managed values (施工管理値: item, design value, measured value) turned into the
// text that PHOTO.XML carries for it: one line per item, the numbers with one common number of
// decimal places and the columns aligned for a fixed-pitch font, as the user's settings ask.
#pragma once

#include "platform/dao/Dao.h"

#include <QString>
#include <array>
#include <cstdint>

namespace dt {

// The scratch table the text is laid out in: a header row (0) and 49 data rows, a fixed column (0)
// and nine more. Column 1 takes the item, columns 2 and 3 the two values.
struct ManagedValueGrid
{
    static constexpr int kRows = 50;
    static constexpr int kColumns = 10;
    std::array<std::array<QString, kColumns>, kRows> cells;

    QString &at(int row, int column) { return cells[size_t(row)][size_t(column)]; }
    const QString &at(int row, int column) const { return cells[size_t(row)][size_t(column)]; }
};

// The text of the table with this id in the photo database (tPicInfoTableRow, rows in id order,
// at most 49), lines separated by CR LF without one after the last; empty when the table has no
// rows or cannot be read. The grid is filled on the way.
QString BuildManagedValueText(const dao::DatabasePtr &photoDb, std::int32_t tableId, ManagedValueGrid &grid);
QString BuildManagedValueText(const dao::DatabasePtr &photoDb, std::int32_t tableId);

// The text of a filled grid under the settings KanriValueStyle, KanriValuePlace, KanriColTitle and
// KanriNoParentheses (section Options).
QString LayOutManagedValueTable(ManagedValueGrid &grid);

// The number of decimal places a value shows (up to 9): -1 for an empty or non-numeric text.
int CountDecimalPlaces(const QString &text);

// True for an empty text and one made only of CR, LF and TAB (a blank is text).
bool IsBlankText(const QString &text);

} // namespace dt
