// The rules of the information forms' small lists that need no window: the address list (the row a
// pick goes into, a jurisdiction's codes, the picker's preset), the one-column code lists (field
// codes, keywords) and the reserve box converted line by line. The construction and the design-work
// forms keep their lists by these rules.
#pragma once

#include "info/construction/record/KojiRecord.h"

#include <functional>

namespace dt {

using FieldConversion = std::function<QString(const QString &)>;

// The grid keeps at least `least` rows.
template <typename Row>
void PadGridRows(QList<Row> &rows, int least)
{
    while (rows.size() < least)
        rows.append(Row{});
}
// Removes a data row (nothing for a row that is none); the grid keeps its least number of rows.
template <typename Row>
void DeleteGridRow(QList<Row> &rows, int row, int least)
{
    if (row < 0 || row >= rows.size())
        return;
    rows.removeAt(row);
    PadGridRows(rows, least);
}

// ---- Address list -----------------------------------------------------------------------------------

void SetAddressCell(QList<AddressRow> &rows, int row, int column, const QString &text);
// The code and name into the first empty row (or a new one); the code stays out when it repeats the
// last code above. The row written.
int AddAddressRow(QList<AddressRow> &rows, const QString &code, const QString &name);
// A choice of the address picker: the name and each code converted; a jurisdiction's comma-separated
// codes (a code longer than 5 characters) give one row each, the name on the first. The last row
// written.
int AddPickedAddress(QList<AddressRow> &rows, const QString &code, const QString &name, const FieldConversion &convertCode,
                     const FieldConversion &convertName);
// The picker's preset: the last row whose code and address are both filled in.
AddressRow AddressPickerPreset(const QList<AddressRow> &rows);

// ---- One-column code lists --------------------------------------------------------------------------

void SetCodeCell(QStringList &rows, int row, const QString &text);
// The text into the first empty row (or a new one); -1 when a row holds exactly this text already.
int AddUniqueCode(QStringList &rows, const QString &text);

// ---- Reserve box --------------------------------------------------------------------------------------

// The reserve box's text converted line by line as it is left, every line kept, and the notes of the
// conversions (empty when nothing was changed).
struct ReserveConversion
{
    QString text;
    QString notes;
};
ReserveConversion ConvertReserveText(const QString &text, const FieldConversion &convertLine);

} // namespace dt
