// What the window hands a renumbering of what its list shows: the layout's column keys and each
// row's texts under the number its key ends in, made here from a module's own list filler.
#pragma once

#include "categories/CategoryData.h"

namespace dt::test {

inline ShownRows ShownOf(const ListContent &list)
{
    QStringList columnKeys;
    for (const ListColumnDef &column : list.layout.columns)
        columnKeys << QString::fromUtf16(column.key);
    std::vector<std::pair<std::int32_t, QStringList>> rows;
    for (const ListRow &row : list.rows) {
        qsizetype digits = row.key.size();
        while (digits > 0 && row.key.at(digits - 1).isDigit())
            --digits;
        rows.emplace_back(row.key.mid(digits).toInt(), row.texts);
    }
    return ShownRows::Held(columnKeys, rows);
}

} // namespace dt::test
