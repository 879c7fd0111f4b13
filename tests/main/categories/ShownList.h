// What the window hands a renumbering of what its list shows: the layout's column keys and each
// row's texts under the number its key ends in, made here from a module's own list filler.
#pragma once

#include "categories/CategoryData.h"

namespace dt::test {

inline ShownRows ShownOf(const ListContent &list)
{
    ShownRows shown;
    for (const ListColumnDef &column : list.layout.columns)
        shown.columnKeys << QString::fromUtf16(column.key);
    for (const ListRow &row : list.rows) {
        qsizetype digits = row.key.size();
        while (digits > 0 && row.key.at(digits - 1).isDigit())
            --digits;
        shown.rows[row.key.mid(digits).toInt()] = row.texts;
    }
    return shown;
}

} // namespace dt::test
