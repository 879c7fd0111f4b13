// An empty row is one whose cells are all empty; a pick fills the first of them before a row is added.
#include "info/construction/record/InfoGridRules.h"

#include "common/mdlStringConv.h"

namespace dt {

namespace {

// Edits the row lists behind the address grid, the code lists and the reserve box, working on
// plain data without a window. AddPickedAddress converts a choice and hands each code to
// AddAddressRow, which picks the row. Writing past the end first pads the list with empty rows.
bool bothEmpty(const AddressRow &row) { return row.AddrCode.isEmpty() && row.Addr.isEmpty(); }

} // namespace

void SetAddressCell(QList<AddressRow> &rows, int row, int column, const QString &text)
{
    if (row < 0)
        return;
    // Makes the index valid before the write: row 4 of a two-row list adds three empty rows.
    PadGridRows(rows, row + 1);
    (column == 0 ? rows[row].AddrCode : rows[row].Addr) = text;
}

int AddAddressRow(QList<AddressRow> &rows, const QString &code, const QString &name)
{
    int target = int(rows.size());
    for (int i = 0; i < rows.size(); ++i)
        if (bothEmpty(rows[i])) {
            target = i;
            break;
        }
    // The comparison code is looked up from the bottom before the new row is written. With 13101
    // as the last code, adding 13101 again stores the name with an empty code.
    QString lastCode;
    for (qsizetype i = rows.size() - 1; i >= 0; --i)
        if (!rows[i].AddrCode.isEmpty()) {
            lastCode = rows[i].AddrCode;
            break;
        }
    PadGridRows(rows, target + 1);
    rows[target] = AddressRow{code == lastCode ? QString() : code, name};
    return target;
}

int AddPickedAddress(QList<AddressRow> &rows, const QString &code, const QString &name, const FieldConversion &convertCode,
                     const FieldConversion &convertName)
{
    const QString convertedName = convertName(name);
    // The length decides between one code and several: "13101,13102" has 11 characters and becomes
    // two rows, the second without a name.
    if (code.size() <= 5)
        return AddAddressRow(rows, convertCode(code), convertedName);
    int last = -1;
    const QStringList parts = code.split(u',');
    for (int i = 0; i < parts.size(); ++i)
        last = AddAddressRow(rows, convertCode(parts[i].trimmed()), i == 0 ? convertedName : QString());
    return last;
}

AddressRow AddressPickerPreset(const QList<AddressRow> &rows)
{
    // Rows with only a code, or with a code left out as a repeat, are passed over on the way up.
    for (qsizetype i = rows.size() - 1; i >= 0; --i)
        if (!rows[i].AddrCode.isEmpty() && !rows[i].Addr.isEmpty())
            return rows[i];
    return AddressRow{};
}

void SetCodeCell(QStringList &rows, int row, const QString &text)
{
    if (row < 0)
        return;
    PadGridRows(rows, row + 1);
    rows[row] = text;
}

int AddUniqueCode(QStringList &rows, const QString &text)
{
    if (rows.contains(text))
        return -1;
    // The first empty row is reused, so a gap left in the list is filled before it grows.
    int target = int(rows.indexOf(QString()));
    if (target < 0) {
        target = int(rows.size());
        rows.append(QString());
    }
    rows[target] = text;
    return target;
}

ReserveConversion ConvertReserveText(const QString &text, const FieldConversion &convertLine)
{
    ReserveConversion result;
    if (text.isEmpty())
        return result;
    QStringList lines = ReserveLinesFromText(text);
    for (QString &line : lines) {
        line = convertLine(line);
        // The notes are fetched after each line's conversion, so those of every line end up in the
        // result.
        const QString notes = GetConversionMessages();
        if (!notes.isEmpty())
            result.notes += notes + QStringLiteral("\r\n");
    }
    result.text = ReserveTextFromLines(lines);
    return result;
}

} // namespace dt
